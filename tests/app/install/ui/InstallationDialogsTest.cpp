// The installation dialogs as a user meets them: the type dialog's default,
// the network folder's checks, the folder chooser's captions and shortened
// path, and the previous year's database chooser's checks of the file.
// With OSTRELO_SCREENSHOTS naming a folder (and a real display), each dialog
// is photographed while it is open, in the language OSTRELO_SCREENSHOTS_LANGUAGE
// names (the checks of Castilian texts then fail, as they should).

#include "app/ui/F_BUSCAR_BD.h"
#include "app/ui/F_RED.h"
#include "app/ui/F_RUTA_BD.h"
#include "base/ui/F_SELECDIRECT.h"
#include "runtime/SystemTexts.h"
#include "support/FormTest.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Each test builds a form, drives it from a lambda that runModal executes while the form is open,
// and checks the form's public fields after it has closed.
class InstallationDialogsTest : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Set before a test builds its form, because the captions follow the language. Without the
        // variable the language is left alone.
        if (const char* language = std::getenv("OSTRELO_SCREENSHOTS_LANGUAGE")) runtime::setSystemLanguage(language);
    }
    // Does nothing unless the folder variable is set, so the calls cost ordinary runs nothing.
    void screenshot(const std::string& name)
    {
        const char* folder = std::getenv("OSTRELO_SCREENSHOTS");
        if (!folder) return;
        // Runs the event loop for a moment so that the form can be painted before the capture.
        QTest::qWait(300);
        // Captures the root window, so the picture shows the whole display. The language in the
        // file name keeps runs in different languages apart.
        const std::string command = "import -window root '" + std::string(folder) + "/" + name + "_" +
                                    runtime::systemLanguage() + ".png'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }
};

TEST_F(InstallationDialogsTest, TheTypeDialogChoosesALocalInstallationUnlessTheNetworkIsTicked)
{
    F_RED untouched;
    runModal(untouched, [&] {
        screenshot("F_RED");
        click(control(untouched, "Cmd"));
    });
    // The option buttons were not touched, so this checks the default that the form itself sets.
    EXPECT_FALSE(untouched.booRed);
    EXPECT_EQ(text(control(untouched, "optRed", 1)), "Instalación en Red");

    // A fresh form, because the first one has already been answered.
    F_RED network;
    runModal(network, [&] {
        click(control(network, "optRed", 1));
        click(control(network, "Cmd"));
    });
    EXPECT_TRUE(network.booRed);
}

TEST_F(InstallationDialogsTest, TheNetworkFolderIsRequiredAndCreatedWithOneFinalSlashRemoved)
{
    const fs::path target = testsupport::tempRoot() / "Red" / "Datos Compartidos";
    F_RUTA_BD dialog;
    // One answer for one message: the blank path is refused, and the second attempt must raise
    // none.
    testsupport::ui().answerMessage(platform::vb::OK);
    runModal(dialog, [&] {
        screenshot("F_RUTA_BD");
        // Blanks alone count as no path, so the click brings the message and the form stays open.
        type(control(dialog, "Txt", 0), "   ");
        click(control(dialog, "Cmd", 1));
        EXPECT_TRUE(dialog.isVisible());
        // The field still holds the three blanks, which would otherwise mix with the path typed
        // next.
        control<QLineEdit>(dialog, "Txt", 0)->clear();
        // Two slashes tell removing one from removing all: "Datos Compartidos//" must come back as
        // "Datos Compartidos/".
        type(control(dialog, "Txt", 0), QString::fromStdString(target.string() + "//"));
        click(control(dialog, "Cmd", 1));
    });
    EXPECT_EQ(testsupport::ui().messageTexts(), std::vector<std::string>{"Debe especificar la ruta."});
    EXPECT_TRUE(dialog.booAceptado);
    EXPECT_EQ(dialog.strRuta, target.string() + "/");
    EXPECT_TRUE(fs::is_directory(target));
}

TEST_F(InstallationDialogsTest, AFolderThatCannotBeCreatedKeepsTheDialogOpen)
{
    // A regular file stands where a parent folder would be needed, so creation fails whatever
    // rights the account has.
    const fs::path blocker = testsupport::tempRoot() / "fichero";
    std::ofstream(blocker) << "x";
    F_RUTA_BD dialog;
    testsupport::ui().answerMessage(platform::vb::OK);
    runModal(dialog, [&] {
        type(control(dialog, "Txt", 0), QString::fromStdString((blocker / "sub").string()));
        click(control(dialog, "Cmd", 1));
        EXPECT_TRUE(dialog.isVisible());
    });
    // A failed creation must not leave the form marked as accepted.
    EXPECT_FALSE(dialog.booAceptado);
    EXPECT_EQ(testsupport::ui().boxes().at(0).text, "No se ha podido crear la carpeta " + (blocker / "sub").string());
    EXPECT_EQ(testsupport::ui().boxes().at(0).title, "Buscar Base de Datos");
}

TEST_F(InstallationDialogsTest, TheFolderChooserSpeaksItsLanguageEntersFoldersAndCreatesOne)
{
    const fs::path start = testsupport::tempRoot() / "Inicio";
    fs::create_directories(start / "Hija");
    // The first row gives the language in lower case and still expects Castilian, so the case of
    // the letter must not matter.
    const struct {
        const char* idioma;
        const char* caption;
        const char* create;
    } languages[] = {{"c", "Seleccionar directorio", "Crear Carpeta"},
                     {"E", "Aukeratu Direktorioa", "Sortu Karpeta"},
                     {"", "Aukeratu Direktorioa", "Sortu Karpeta"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.idioma);
        F_SELECDIRECT chooser;
        chooser.strIdioma = l.idioma;
        chooser.strArchivoDefecto = start.string();
        runModal(chooser, [&] {
            EXPECT_EQ(chooser.windowTitle().toStdString(), l.caption);
            EXPECT_EQ(text(control(chooser, "Cmd", 2)), l.create);
        });
    }

    F_SELECDIRECT chooser;
    chooser.strIdioma = runtime::systemLanguage();
    chooser.strArchivoDefecto = start.string();
    // The two answers are used in this order by the two clicks on the create button: first the
    // blank name, then the real one.
    testsupport::ui().answerInput("  ");
    testsupport::ui().answerInput("Nueva Carpeta");
    runModal(chooser, [&] {
        screenshot("F_SELECDIRECT");
        auto* list = control<QListWidget>(chooser, "Dir");
        ASSERT_EQ(list->count(), 2);  // ".." and "Hija"
        // A list item is no widget of its own, so the click goes to the viewport at the centre of
        // the item's rectangle. One click is enough to enter the folder.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        EXPECT_EQ(chooser.carpetaActual(), (start / "Hija").string());
        click(control(chooser, "Cmd", 2));  // a blank name creates nothing
        click(control(chooser, "Cmd", 2));
        click(control(chooser, "Cmd", 0));
    });
    EXPECT_TRUE(chooser.booAceptado);
    // The new folder is made inside the one entered, not in the starting one, and the chooser
    // moves into it, so accepting straight away returns it.
    EXPECT_EQ(chooser.strPath, (start / "Hija" / "Nueva Carpeta").string());
    EXPECT_TRUE(fs::is_directory(start / "Hija" / "Nueva Carpeta"));
}

TEST_F(InstallationDialogsTest, ALongPathIsShortenedToItsRootAndLastFolders)
{
    // The label serves just to supply font metrics; it is never shown.
    QLabel label;
    const QFontMetrics metrics = label.fontMetrics();
    const std::string path = "/srv/compartido/contabilidad/ejercicios/dos mil catorce/datos";
    // Measured with the same font as the call, so the result does not depend on the machine's
    // fonts. The extra pixel lets this text fit, while any form that keeps more folders is wider.
    // The path has six folders: here the first four become "..", and the last two stay.
    const int width = metrics.horizontalAdvance("/../../../../dos mil catorce/datos") + 1;
    EXPECT_EQ(F_SELECDIRECT::strRutaAcortada(path, width, metrics), "/../../../../dos mil catorce/datos");
    // The last folder is kept even when nothing fits, so the result can be wider than the limit.
    EXPECT_EQ(F_SELECDIRECT::strRutaAcortada(path, 1, metrics), "/../../../../../datos");
    EXPECT_EQ(F_SELECDIRECT::strRutaAcortada(path, 10000, metrics), path);
}

TEST_F(InstallationDialogsTest, ThePreviousYearsChooserWantsAnExistingFileOfTheExpectedName)
{
    const fs::path other = testsupport::tempRoot() / "TQ340W12.MDB";
    // Lower case on purpose of the check: the expected name is in capitals, and this file must
    // still be accepted.
    const fs::path right = testsupport::tempRoot() / "copias" / "tq340w13.mdb";
    fs::create_directories(right.parent_path());
    // One byte of text is enough, because the chooser looks at the file's existence and name and
    // not at its contents.
    std::ofstream(other) << "x";
    std::ofstream(right) << "x";
    F_BUSCAR_BD chooser;
    chooser.strAplicacion = "Modelo 340";
    // Goes in as the proposed path and comes out as the chosen one. The label takes its file name
    // from here too: the last part, TQ340W13.MDB.
    chooser.strBDE = "/XUQ/MOD_340/2013/TQ340W13.MDB";
    // One answer for each of the three refused clicks; the fourth click must succeed without a
    // message.
    for (int i = 0; i < 3; ++i) testsupport::ui().answerMessage(platform::vb::OK);
    runModal(chooser, [&] {
        screenshot("F_BUSCAR_BD");
        EXPECT_EQ(chooser.windowTitle().toStdString(), "Modelo 340 - Recuperación de datos de la versión anterior.");
        EXPECT_EQ(text(control(chooser, "Lbl", 0)),
                  "Indique la ubicación del archivo TQ340W13.MDB si desea importar los datos que tenía grabados "
                  "en la versión anterior.");
        click(control(chooser, "Cmd", 1));  // the proposed file does not exist
        auto* box = control<QLineEdit>(chooser, "Txt", 0);
        box->clear();
        click(control(chooser, "Cmd", 1));  // nor does an empty path
        box->setText(QString::fromStdString(other.string()));
        click(control(chooser, "Cmd", 1));  // another year's name
        box->setText(QString::fromStdString(right.string()));
        click(control(chooser, "Cmd", 1));
    });
    // The exact list proves the order of the checks' results and that the accepted file raised no
    // message.
    EXPECT_EQ(testsupport::ui().messageTexts(),
              (std::vector<std::string>{"No existe el fichero.", "No existe el fichero.",
                                        "Nombre de Fichero incorrecto. 'TQ340W13.MDB'"}));
    EXPECT_TRUE(chooser.booAceptado);
    // The path is returned as entered, not rewritten to the capitals of the expected name.
    EXPECT_EQ(chooser.strBDE, right.string());
}

}  // namespace
