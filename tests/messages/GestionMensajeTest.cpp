// The error list's message dialogue through the scripted user interface.
#include <gtest/gtest.h>

#include "MessagesFixture.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"

namespace {

using platform::vb::No;
using platform::vb::Yes;

// One entry to put in the list. The code takes its kind and texts from the shared catalogue, so 3
// is a warning reading "Nombre dudoso en 2014". A field name starting with $ stands for no real
// field: its box text opens with "Error: " or "Aviso: " instead of "Campo: " and the field's
// description.
struct Finding {
    std::int32_t code;  // 1, 2 serious; 3, 4 warnings; 5 message
    const char* field;
};

// The answers are queued in the order of the boxes, so their number has to match the texts. The
// last five members are the outputs GestionMensaje has to leave behind.
struct Case {
    const char* what;
    std::vector<Finding> findings;
    const char* language;
    std::vector<int> answers;       // one per question box
    std::vector<std::string> texts;  // the boxes shown
    bool grave, continuar, enfocar;
    const char* objeto;
    const char* propiedad;
};

TEST(GestionMensaje, ShowsTheFirstSeriousErrorOrAsksAboutEachWarning)
{
    const std::string q = "\r\n\r\n¿Desea continuar?";
    // A serious error ends the dialogue in its own box: with codes 3 and 2 in the list, only 2 is
    // shown. Otherwise warnings are asked in catalogue order, so code 3 (order 30) comes before
    // code 4 (order 40) even when added later. Codes 3, 3, 4 give two questions, but 3, 4, 4 give
    // three: a repetition is skipped for the first code asked about, not for a later one.
    const Case cases[] = {
        {"empty list", {}, "C", {}, {}, false, true, false, "", ""},
        {"messages only", {{5, "NIF"}}, "C", {}, {}, false, true, false, "", ""},
        {"serious on a real field, warnings too",
         {{3, "NIF"}, {2, "NOMBRE"}}, "C", {platform::vb::OK},
         {"Campo: Nombre\rNIF incorrecto"}, true, false, true, "DECLARANTE", "NOMBRE"},
        {"serious on $GENERAL", {{1, "$GENERAL"}}, "C", {platform::vb::OK}, {"Error: Dato obligatorio"}, true, false,
         false, "DECLARANTE", ""},
        {"codes A, A, B: two questions", {{3, "NIF"}, {3, "NOMBRE"}, {4, "$AVISO"}}, "C", {Yes, Yes},
         {"Campo: NIF\rNombre dudoso en 2014" + q, "Aviso: Fecha dudosa" + q}, false, true, false, "DECLARANTE", "NIF"},
        {"codes A, B, B: three questions", {{3, "NIF"}, {4, "NIF"}, {4, "NOMBRE"}}, "C", {Yes, Yes, Yes},
         {"Campo: NIF\rNombre dudoso en 2014" + q, "Campo: NIF\rFecha dudosa" + q, "Campo: Nombre\rFecha dudosa" + q},
         false, true, false, "DECLARANTE", "NOMBRE"},
        {"No to the first warning", {{4, "NOMBRE"}, {3, "NIF"}}, "C", {No}, {"Campo: NIF\rNombre dudoso en 2014" + q},
         false, false, true, "DECLARANTE", "NIF"},
        // The real field comes first; the later question on a pseudo-field
        // leaves the field handed back by the first one.
        {"No to the second warning", {{3, "$AVISO"}, {4, "NOMBRE"}}, "C", {Yes, No},
         {"Campo: Nombre\rFecha dudosa" + q, "Aviso: Nombre dudoso en 2014" + q}, false, false, true, "DECLARANTE",
         "NOMBRE"},
        {"Basque", {{4, "$AVISO"}}, "E", {Yes}, {"Oharra: Data zalantzazkoa\r\n\r\nJarraitu nahi duzu?"}, false, true,
         false, "DECLARANTE", ""},
    };
    const auto manager = messagestest::loadedManager();
    for (const Case& c : cases) {
        // Boxes pile up in the scripted interface, so without this the texts of the previous case
        // would be compared again.
        testsupport::ui().clear();
        const auto list = manager->objCrearListaErrores();
        for (const Finding& f : c.findings) ASSERT_TRUE(list->booAgregarError(f.code, "DECLARANTE", 0, f.field));
        for (int answer : c.answers) testsupport::ui().answerMessage(answer);
        // The start values are the opposite of what an empty list must give (false, true, false
        // and two empty strings), so the first cases fail if GestionMensaje returns early without
        // writing its outputs.
        bool grave = true, continuar = false, enfocar = true;
        std::string objeto = "x", propiedad = "x";
        list->GestionMensaje(c.language, "Comprobar", grave, continuar, enfocar, objeto, propiedad);
        // Comparing the whole vector catches a missing box, an extra one and a wrong order at
        // once.
        EXPECT_EQ(testsupport::ui().messageTexts(), c.texts) << c.what;
        for (const auto& box : testsupport::ui().boxes()) EXPECT_EQ(box.title, "Comprobar") << c.what;
        EXPECT_EQ(grave, c.grave) << c.what;
        EXPECT_EQ(continuar, c.continuar) << c.what;
        EXPECT_EQ(enfocar, c.enfocar) << c.what;
        EXPECT_EQ(objeto, c.objeto) << c.what;
        EXPECT_EQ(propiedad, c.propiedad) << c.what;
    }
}

TEST(GestionMensaje, IconsOfTheBoxes)
{
    const auto manager = messagestest::loadedManager();
    const auto list = manager->objCrearListaErrores();
    ASSERT_TRUE(list->booAgregarError(1, "DECLARANTE", 0, "NIF"));
    bool grave, continuar, enfocar;
    std::string objeto, propiedad;
    // The last argument picks the icon of a serious error: true gives the critical one, false the
    // exclamation. Both passes use the same list, which shows that the dialogue leaves its entries
    // in place.
    for (bool stop : {true, false}) {
        testsupport::ui().answerMessage(platform::vb::OK);
        list->GestionMensaje("C", "T", grave, continuar, enfocar, objeto, propiedad, stop);
    }
    const auto& boxes = testsupport::ui().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].style, platform::vb::OKOnly + platform::vb::Critical);
    EXPECT_EQ(boxes[1].style, platform::vb::OKOnly + platform::vb::Exclamation);

    const auto warnings = manager->objCrearListaErrores();
    ASSERT_TRUE(warnings->booAgregarError(3, "DECLARANTE", 0, "NIF"));
    testsupport::ui().answerMessage(Yes);
    warnings->GestionMensaje("C", "T", grave, continuar, enfocar, objeto, propiedad);
    // Nothing is cleared in this test, so the question is the third box, at index 2.
    EXPECT_EQ(testsupport::ui().boxes()[2].style, platform::vb::YesNo + platform::vb::Question);
}

}  // namespace
