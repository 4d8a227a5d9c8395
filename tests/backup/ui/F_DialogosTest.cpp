// The file dialogs: the filters offered, accept only after a click, the
// chosen path with its ".XUQ" and no doubled separator, both languages.
#include "backup/ui/F_ELEGIR.h"
#include "backup/ui/F_GUARDAR.h"

#include "support/FormTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Gives each test a folder with one subfolder, one archive and one text file, so that a filter, or
// its absence, shows in the list of names.
class FileDialogs : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        folder = testsupport::tempRoot() / "copias";
        fs::create_directories(folder / "sub");
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // a dialog lists the folder.
        std::ofstream(folder / "lunes.XUQ") << "x";
        std::ofstream(folder / "notas.txt") << "x";
    }
    // The names in the order shown, so the comparisons below check the sorting as well as the
    // filtering.
    std::vector<std::string> items(QListWidget* list) const
    {
        std::vector<std::string> names;
        for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
        return names;
    }
    fs::path folder;
};

// Without a call to AddExtension the dialog supplies the "*.*" entry itself, and both files are
// listed.
TEST_F(FileDialogs, ElegirOffersOnlyAllFilesWithoutFilters)
{
    F_ELEGIR dialog;
    dialog.strPathDefecto = folder.string();
    show(dialog);
    auto* filters = control<QComboBox>(dialog, "cboExtension");
    ASSERT_EQ(filters->count(), 1);
    EXPECT_EQ(filters->itemText(0).toStdString(), "Todos los archivos (*.*)");
    EXPECT_EQ(items(control<QListWidget>(dialog, "Archivo")), (std::vector<std::string>{"lunes.XUQ", "notas.txt"}));
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Seleccionar el fichero de copia de seguridad para restaurar");
}

// The filter hides notas.txt, and the accept button stays disabled until a file is clicked.
TEST_F(FileDialogs, ElegirAcceptsOnlyAfterAClickOnAFile)
{
    F_ELEGIR dialog;
    dialog.strPathDefecto = folder.string();
    dialog.AddExtension("*.XUQ", "Copia de seguridad", "Segurtasun  kopia");
    show(dialog);
    auto* accept = control<QPushButton>(dialog, "cmd", 0);
    auto* files = control<QListWidget>(dialog, "Archivo");
    EXPECT_FALSE(accept->isEnabled());
    EXPECT_EQ(control<QComboBox>(dialog, "cboExtension")->itemText(0).toStdString(), "Copia de seguridad (*.XUQ)");
    // An ASSERT, because the lines below use row 0 and would have no item to work with in an empty
    // list.
    ASSERT_EQ(items(files), std::vector<std::string>{"lunes.XUQ"});
    files->setCurrentRow(0);
    // The signal is what a mouse click would send; setCurrentRow changes the selection without it.
    emit files->itemClicked(files->item(0));
    EXPECT_TRUE(accept->isEnabled());
    click(accept);
    EXPECT_TRUE(dialog.booAceptar);
    EXPECT_EQ(dialog.strArchivoEscogido(), (folder / "lunes.XUQ").string());
}

// A file picked before the change of folder is forgotten. Accept still works and gives the new
// folder with a closing "/" and no file name, so a caller has to expect a path without a file.
TEST_F(FileDialogs, ElegirAfterAFolderChangeGivesTheFolderAlone)
{
    F_ELEGIR dialog;
    dialog.strPathDefecto = folder.string();
    show(dialog);
    auto* files = control<QListWidget>(dialog, "Archivo");
    files->setCurrentRow(0);
    emit files->itemClicked(files->item(0));
    auto* folders = control<QListWidget>(dialog, "Carpeta");
    // Matched by its ending, so that text in front of the folder name does not matter. value(0)
    // gives null when nothing is found, which the ASSERT below catches.
    QListWidgetItem* sub = folders->findItems("sub", Qt::MatchEndsWith).value(0);
    ASSERT_NE(sub, nullptr);
    emit folders->itemClicked(sub);
    EXPECT_EQ(dialog.carpetaActual(), (folder / "sub").string());
    click(control<QPushButton>(dialog, "cmd", 0));
    EXPECT_EQ(dialog.strArchivoEscogido(), (folder / "sub").string() + "/");
}

TEST_F(FileDialogs, ElegirInBasqueAndCancelled)
{
    F_ELEGIR dialog;
    dialog.strIdioma = "E";
    dialog.strPathDefecto = folder.string();
    dialog.AddExtension("*.XUQ", "Copia de seguridad", "Segurtasun  kopia");
    show(dialog);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia");
    // The added filter comes first and the entry for all files follows it, hence index 1.
    EXPECT_EQ(control<QComboBox>(dialog, "cboExtension")->itemText(1).toStdString(), "Artxibo Guztiak (*.*)");
    EXPECT_EQ(text(control<QPushButton>(dialog, "cmd", 1)), "&Ezeztatu");
    click(control<QPushButton>(dialog, "cmd", 1));
    EXPECT_FALSE(dialog.booAceptar);
    // A cancelled dialog gives an empty path and not its starting folder.
    EXPECT_EQ(dialog.strArchivoEscogido(), "");
}

// The language code is compared with its case: "e" is not "E" and leaves the Spanish captions.
TEST_F(FileDialogs, LowerCaseBasqueCodeKeepsSpanishCaptions)
{
    F_ELEGIR dialog;
    dialog.strIdioma = "e";
    dialog.strPathDefecto = folder.string();
    show(dialog);
    EXPECT_EQ(text(control<QPushButton>(dialog, "cmd", 0)), "&Aceptar");
}

// The name is trimmed, cut at its first point and given ".XUQ". So " copia.2014.bak " becomes
// "copia.XUQ", and ".oculta", with nothing before its point, becomes ".XUQ". The folder "/"
// already ends in a separator and gets no second one.
TEST_F(FileDialogs, GuardarForcesTheExtension)
{
    struct Case {
        std::string folder;
        std::string name;
        std::string path;
    } cases[] = {
        {folder.string(), "copia", (folder / "copia.XUQ").string()},
        {"/", "copia", "/copia.XUQ"},
        {folder.string(), " copia.2014.bak ", (folder / "copia.XUQ").string()},
        {folder.string(), ".oculta", (folder / ".XUQ").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case, since the first check needs the disabled button of a dialog
        // without a name.
        F_GUARDAR dialog;
        dialog.strPathDefecto = c.folder;
        show(dialog);
        auto* accept = control<QPushButton>(dialog, "cmd", 0);
        EXPECT_FALSE(accept->isEnabled());
        // Blanks do not count as a name, so the button stays disabled.
        control<QLineEdit>(dialog, "txtArchivo")->setText("   ");
        EXPECT_FALSE(accept->isEnabled());
        control<QLineEdit>(dialog, "txtArchivo")->setText(QString::fromStdString(c.name));
        EXPECT_TRUE(accept->isEnabled());
        click(accept);
        EXPECT_TRUE(dialog.booAceptar);
        EXPECT_EQ(dialog.strArchivoEscogido(), c.path);
    }
}

// A proposed name is enough to enable the accept button without typing. Cancelling drops the
// proposal, and the path is empty.
TEST_F(FileDialogs, GuardarProposesTheDefaultNameInBasque)
{
    F_GUARDAR dialog;
    dialog.strIdioma = "E";
    dialog.strPathDefecto = folder.string();
    dialog.strArchivoDefecto = "Copia Seguridad 340 2014";
    show(dialog);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Adierazi segurtasun kopia gordeko den fitxategiaren izena");
    EXPECT_TRUE(control<QPushButton>(dialog, "cmd", 0)->isEnabled());
    EXPECT_EQ(text(control<QPushButton>(dialog, "cmd", 0)), "&Onartu");
    click(control<QPushButton>(dialog, "cmd", 1));
    EXPECT_FALSE(dialog.booAceptar);
    EXPECT_EQ(dialog.strArchivoEscogido(), "");
}

}  // namespace
