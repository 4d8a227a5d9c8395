// Simple messages and screen texts: keys, languages, loads from a table and
// the captions put on a window, seen through a recording window.
#include "base/clsGesMsgSencillo.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"

namespace {

using platform::vb::Information;

// A window with a caption and the controls named "name(index)".
class RecordingWindow : public CaptionTarget {
public:
    explicit RecordingWindow(std::vector<std::string> controls)
    {
        for (auto& c : controls) captions[c] = "";
    }
    void setWindowCaption(const std::string& text) override { caption = text; }
    bool setControlCaption(const std::string& name, std::int32_t index, const std::string& text) override
    {
        std::string upper;
        for (char c : name) upper += char(std::toupper(static_cast<unsigned char>(c)));
        const std::string id = upper + "(" + std::to_string(index) + ")";
        const auto it = captions.find(id);
        if (it == captions.end()) return false;
        if (id == "IMG(0)") throw platform::Failure("El objeto no admite esta propiedad o método", 438);
        it->second = text;
        return true;
    }
    std::string caption;
    std::map<std::string, std::string> captions;
};

TEST(clsGesMsgSencillo, SimpleMessagesByCodeInEitherLanguage)
{
    clsGesMsgSencillo messages;
    EXPECT_EQ(messages.strIdioma, "C");
    ASSERT_TRUE(messages.booAgregarMensajeSimple(" a1 ", "Hola", "Kaixo"));
    EXPECT_EQ(messages.strObtenerMensaje("A1"), "Hola");
    EXPECT_EQ(messages.strObtenerMensaje("a1"), "Hola");
    messages.strIdioma = "E";
    EXPECT_EQ(messages.strObtenerMensaje("a1"), "Kaixo");
    messages.strIdioma = "e";  // only a capital E is Basque
    EXPECT_EQ(messages.strObtenerMensaje("a1"), "Hola");
}

TEST(clsGesMsgSencillo, RepeatedCodeAndUnknownCodeAreShown)
{
    clsGesMsgSencillo messages;
    ASSERT_TRUE(messages.booAgregarMensajeSimple("a1", "Uno", "Bat"));
    basetest::answerBoxes(2);
    EXPECT_FALSE(messages.booAgregarMensajeSimple("A1", "Otro", "Beste"));
    EXPECT_FALSE(messages.booAgregarMensajeSimple("A1 ", "Otro", "Beste"));
    ASSERT_EQ(basetest::boxCount(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    EXPECT_EQ(testsupport::ui().boxes()[0].style, Information);

    // The lookup does not trim: the code with a blank is not found.
    basetest::answerBoxes(1);
    messages.strIdioma = "E";
    EXPECT_EQ(messages.strObtenerMensaje("a1 "), "a1 ");
    const auto& box = testsupport::ui().boxes().back();
    EXPECT_EQ(box.text, "No se pudo encontrar el mensaje 'a1 ' en el idioma 'E'.");
    EXPECT_EQ(box.title, "");
    EXPECT_EQ(box.style, Information);
}

TEST(clsGesMsgSencillo, ScreenTextsBecomeCaptionsInTheLanguageOfTheMoment)
{
    clsGesMsgSencillo messages;
    ASSERT_TRUE(messages.booAgregarMensajePantalla("f_prueba", "", 0, "Prueba", "Proba"));
    ASSERT_TRUE(messages.booAgregarMensajePantalla("F_PRUEBA", "lbl", 1, "Nombre", "Izena"));
    ASSERT_TRUE(messages.booAgregarMensajePantalla("F_PRUEBA", "Lbl", 1, "Nombre y apellidos", "Izen-abizenak"));
    ASSERT_TRUE(messages.booAgregarMensajePantalla("F_OTRA", "Lbl", 2, "Otra", "Beste"));
    ASSERT_TRUE(messages.booAgregarMensajePantalla("F_PRUEBA", "", 3, "Sin control", "Kontrolik gabe"));
    ASSERT_TRUE(messages.booAgregarMensajePantalla("F_PRUEBA", "img", 0, "Imagen", "Irudia"));
    ASSERT_TRUE(messages.booAgregarMensajePantalla("F_PRUEBA", "Lbl", 2, "Apellido", "Abizena"));

    RecordingWindow window({"LBL(1)", "LBL(2)", "IMG(0)"});
    messages.strIdioma = "E";
    basetest::answerBoxes(1);
    messages.Pantalla_CargarMensajes(window, " f_prueba ");
    EXPECT_EQ(window.caption, "Proba");
    EXPECT_EQ(window.captions["LBL(1)"], "Izen-abizenak");  // the last text of a control wins
    EXPECT_EQ(window.captions["LBL(2)"], "Abizena");        // a control without caption did not stop the rest
    ASSERT_EQ(basetest::boxCount(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "No se encuentra el control (3) de la pantalla 'F_PRUEBA'.");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");

    messages.strIdioma = "C";
    basetest::answerBoxes(1);
    messages.Pantalla_CargarMensajes(window, "F_PRUEBA");
    EXPECT_EQ(window.caption, "Prueba");
    EXPECT_EQ(window.captions["LBL(1)"], "Nombre y apellidos");
}

TEST(clsGesMsgSencillo, LoadsFromATableAndStopsAtTheFirstRowItCannotAdd)
{
    db::Database database;
    db::Error error;
    ASSERT_TRUE(database.create((testsupport::tempRoot() / "T.MDB").string(), error)) << error.description;
    ASSERT_TRUE(database.executeNative(
        "CREATE TABLE M (CODIGO TEXT COLLATE NOCASE, TXT_CAS TEXT, TXT_EUS TEXT, ORDEN INTEGER);"
        "INSERT INTO M VALUES ('uno', 'Uno', 'Bat', 1);"
        "INSERT INTO M VALUES ('dos', 'Dos', 'Bi', 2);"
        "CREATE TABLE P (PANTALLA TEXT, CONTROL TEXT, IDX TEXT, TXT_CAS TEXT, TXT_EUS TEXT, CODIGO INTEGER);"
        "INSERT INTO P VALUES ('F_PRUEBA', '', '0', 'Ventana', 'Leihoa', 1);"
        "INSERT INTO P VALUES ('F_PRUEBA', 'Lbl', '2', 'Etiqueta', 'Etiketa', 2);",
        error))
        << error.description;

    clsGesMsgSencillo messages;
    ASSERT_TRUE(messages.booCargarMensajesSimplesBD(&database, "SELECT CODIGO, TXT_CAS, TXT_EUS FROM M ORDER BY ORDEN"));
    EXPECT_EQ(messages.strObtenerMensaje("DOS"), "Dos");
    // Loaded again: the first row is already there and the load stops.
    basetest::answerBoxes(1);
    EXPECT_FALSE(messages.booCargarMensajesSimplesBD(&database, "SELECT CODIGO, TXT_CAS, TXT_EUS FROM M"));
    EXPECT_EQ(messages.mensajesSimples().count(), 2);

    ASSERT_TRUE(messages.booCargarMensajesPantallaBD(&database, "SELECT * FROM P"));
    RecordingWindow window({"LBL(2)"});
    messages.Pantalla_CargarMensajes(window, "F_PRUEBA");
    EXPECT_EQ(window.caption, "Ventana");
    EXPECT_EQ(window.captions["LBL(2)"], "Etiqueta");
}

}  // namespace
