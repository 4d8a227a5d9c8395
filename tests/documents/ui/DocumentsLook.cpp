// The letters' windows for a look under a real display: each form of the
// three letters opened in Castilian and in Basque, a picture of each written
// to the folder named by DOCUMENTS_LOOK_DIR. ctest starts it once.
// Usage: DISPLAY=:N QT_QPA_PLATFORM=xcb DOCUMENTS_LOOK_DIR=<folder> [DOCUMENTS_LOOK_PRINT=1] documents_look
#include <cstdlib>
#include <functional>

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include "DocumentFormsFixture.h"
#include "documents/ui/F_ALEG_DOCU.h"
#include "documents/ui/F_LISTA.h"
#include "documents/ui/F_PERSONAS.h"
#include "documents/ui/F_SOL_SUSPENSION.h"
#include "documents/ui/FormCabecera.h"
#include "documents/ui/VentanaCarta.h"

namespace documentstest {
namespace {

// all() starts the world itself, since kind and language differ per test; only the taking down is
// shared. It must therefore be called once in a test.
class Look : public testsupport::FormTest, public DocumentsWorld {
protected:
    // The letter's world goes first and the form environment last, as it was there before.
    void TearDown() override
    {
        tearDownWorld();
        FormTest::TearDown();
    }
    void picture(QWidget& form, const std::string& name, const std::function<void()>& p_Before = {})
    {
        // With this attribute set Qt would not put the window on the screen; it is cleared so that
        // the form can be seen on a real display.
        form.setAttribute(Qt::WA_DontShowOnScreen, false);
        show(form);
        // Waiting runs the event loop, which lets the window be laid out and painted before it is
        // grabbed.
        QTest::qWait(300);
        // The optional step needs a form already on screen, as it types and moves the focus. The
        // second wait lets its effects be painted.
        if (p_Before) {
            p_Before();
            QTest::qWait(200);
        }
        // Without the variable the pictures go to the current folder. The folder has to exist:
        // saving does not create it, and the check then fails with the path.
        const char* folder = std::getenv("DOCUMENTS_LOOK_DIR");
        const std::string path = std::string(folder ? folder : ".") + "/" + name + ".png";
        EXPECT_TRUE(form.grab().save(QString::fromStdString(path))) << path;
        form.close();
    }
    // Opens the forms of one letter one after another over the same world. Each picture is named
    // by tag, form and language, such as reply-main-C.png, so the six tests do not overwrite one
    // another's files.
    void all(documents::TipoDocumento kind, const std::string& language, const std::string& tag)
    {
        setUpWorld(kind, language);
        const documents::DefinicionDocumento& d = letter->Definicion();
        // The main window is held until the end of the method, because the list further down takes
        // its title from it.
        std::unique_ptr<documentsui::VentanaCarta> window;
        switch (kind) {
        case documents::TipoDocumento::Requerimiento: window = std::make_unique<documentsui::F_REQUER>(); break;
        case documents::TipoDocumento::Rectificacion: window = std::make_unique<documentsui::F_RECTIF>(); break;
        case documents::TipoDocumento::Recurso: window = std::make_unique<documentsui::F_RECURSO>(); break;
        }
        window->Inicializar(*letter, nullptr, nullptr, language, "340");
        // A form left modal would block input to the other windows while it is open.
        window->setModal(false);
        picture(*window, tag + "-main-" + language);

        documentsui::FormCabecera header(kind);
        header.Inicializar(*letter, language, "340", true);
        header.setModal(false);
        picture(header, tag + "-header-" + language);

        documentsui::F_PERSONAS persons;
        persons.Inicializar(*letter, d.strObjeto, language, true, d.strConexionContribuyente,
                            d.strConexionRepresentante, d.strConexionCarta, d.strPantallaPersonas,
                            d.strPrefijoContribuyente, d.strPrefijoRepresentante,
                            kind == documents::TipoDocumento::Recurso, nullptr, nullptr);
        persons.setModal(false);
        picture(persons, tag + "-persons-" + language);
        // A postal code typed and left by Tab: widened, and the focus on the next box of the row.
        picture(persons, tag + "-persons-tab-" + language, [&] {
            QWidget* postal = control(persons, "txt", 9);
            type(postal, "4800");
            // The key goes to whichever widget has the focus, as it would from a real keyboard, so
            // leaving the box runs its usual handling.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        });

        documentsui::F_ALEG_DOCU text;
        // This form takes its input through public members, which have to be set before it is
        // shown. The text has an accent and quotes so that both can be seen in the picture.
        text.booAlegacion = true;
        text.strIdioma = language;
        text.strTexto = "Alegación con 'comillas'";
        text.setModal(false);
        picture(text, tag + "-text-" + language);

        // Only an appeal has the form for asking for a suspension.
        if (kind == documents::TipoDocumento::Recurso) {
            documentsui::F_SOL_SUSPENSION suspension;
            suspension.Inicializar(*letter, language, true);
            suspension.setModal(false);
            picture(suspension, tag + "-suspension-" + language);
        }

        if (kind == documents::TipoDocumento::Requerimiento) {
            // Gives the list rows to show: 1 to 3 become the NIFs B48123451 to B48123453 with
            // periods 5 to 7. The other two kinds get no rows here.
            for (int i = 1; i <= 3; ++i) {
                const std::string nif = std::string("B4812345") + char('0' + i);
                execute("INSERT INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('" + nif + "', 'CONTRIBUYENTE " +
                        std::to_string(i) + "')");
                execute("INSERT INTO DA_REQUERIMIENTO (SECUENCIA, MODELO, CONC_IMP, EJERCICIO, PERIODO, CON_NIF) "
                        "VALUES (" + std::to_string(i) + ", '340', 'Impuesto sobre el Valor Añadido', 2014, '" +
                        std::to_string(i + 4) + "', '" + nif + "')");
            }
        }
        // Exactly one of the three flags is true for a given kind, and it selects which letters
        // are listed.
        documentsui::F_LISTA list;
        list.Inicializar(kind == documents::TipoDocumento::Rectificacion, kind == documents::TipoDocumento::Requerimiento,
                         kind == documents::TipoDocumento::Recurso, "", window->windowTitle().toStdString(), language);
        list.setModal(false);
        picture(list, tag + "-list-" + language);
        // With DOCUMENTS_LOOK_PRINT set the list goes to the default printer
        // as well (a PDF queue, to look at through pdftoppm).
        if (std::getenv("DOCUMENTS_LOOK_PRINT")) list.cmd_Click(0);
    }
};

// Each combination is a test of its own, so it starts from a new fixture and one failing does not
// keep the others from being drawn.
TEST_F(Look, ReplyInCastilian) { all(documents::TipoDocumento::Requerimiento, "C", "reply"); }
TEST_F(Look, ReplyInBasque) { all(documents::TipoDocumento::Requerimiento, "E", "reply"); }
TEST_F(Look, RectificationInCastilian) { all(documents::TipoDocumento::Rectificacion, "C", "rectification"); }
TEST_F(Look, RectificationInBasque) { all(documents::TipoDocumento::Rectificacion, "E", "rectification"); }
TEST_F(Look, AppealInCastilian) { all(documents::TipoDocumento::Recurso, "C", "appeal"); }
TEST_F(Look, AppealInBasque) { all(documents::TipoDocumento::Recurso, "E", "appeal"); }

}  // namespace
}  // namespace documentstest
