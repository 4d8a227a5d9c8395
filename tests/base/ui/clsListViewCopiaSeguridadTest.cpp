// The backup manager's list view: only column widths in its settings file,
// bad widths ignored, amounts shown in the program's form, sorting off.
#include "base/ui/clsListView.h"

#include <QTreeWidget>

#include "platform/IniFile.h"
#include "support/FormTest.h"

namespace {

// Checks the backup variant of the list view on a real tree: what it writes to its settings file,
// which saved widths it accepts, how it shows amounts, and that clicks on a title do not sort.
// Each test starts from a connected list with two columns, whose settings path and name are set
// before anything is saved or loaded. The tests read and write the same file directly to see or
// change what the list stores.
runtime::CollectionPtr backupCells(std::initializer_list<const char*> texts)
{
    auto row = runtime::Collection::create();
    for (const char* t : texts) row->add(std::string(t));
    return row;
}

class BackupListView : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        form.resize(400, 200);
        tree = new QTreeWidget(&form);
        tree->setObjectName(QStringLiteral("LtCS"));
        tree->setGeometry(0, 0, 400, 200);
        show(form);
        settings = (testsupport::tempRoot() / "lista.ini").string();
        list.strFicheroConfiguracion = settings;
        list.strNombre = "Lista";
        list.Conectar(tree, true, false, true);
        ASSERT_TRUE(list.booAgregarColumna("Uno", 1500, 0));
        ASSERT_TRUE(list.booAgregarColumna("Dos", 1200, 1));
    }
    QWidget form;
    QTreeWidget* tree = nullptr;
    clsListView list{clsListView::Variante::CopiaSeguridad};
    std::string settings;
};

TEST_F(BackupListView, SavesWidthsUnderTheListsSectionsOnly)
{
    std::string file;
    // The empty name passed in means the list's own file, and its path is handed back in the same
    // variable.
    list.GuardarConfiguracion(file);
    EXPECT_EQ(file, settings);
    EXPECT_EQ(platform::IniFile::readString(settings, "Lista - Configuracion", "Columnas", "?"), "2");
    EXPECT_EQ(platform::IniFile::readString(settings, "Lista - Columna1", "Ancho", "?"), "1500");
    EXPECT_EQ(platform::IniFile::readString(settings, "Lista - Columna2", "Ancho", "?"), "1200");
    // The "?" default comes back only when the key is absent, so no sorting entry was written.
    EXPECT_EQ(platform::IniFile::readString(settings, "Lista - Configuracion", "Sorted", "?"), "?");

    // Without a name the sections lose their "Lista - " prefix and begin at "Columna1".
    list.strNombre.clear();
    list.GuardarConfiguracion(file);
    EXPECT_EQ(platform::IniFile::readString(settings, "Columna1", "Ancho", "?"), "1500");
}

TEST_F(BackupListView, BadWidthsKeepTheColumn)
{
    for (const char* width : {"0", "-5", "abc"}) {
        SCOPED_TRACE(width);
        platform::IniFile::writeString(settings, "Lista - Columna1", "Ancho", width);
        const int before = tree->columnWidth(0);
        std::string file;
        list.CargarConfiguracion(file);
        EXPECT_EQ(tree->columnWidth(0), before);
    }
    // Widths are stored at 15 units to the pixel: 3000 / 15 = 200, and the decimals after the
    // comma make no difference.
    platform::IniFile::writeString(settings, "Lista - Columna1", "Ancho", "3000,7");
    // An "S" here would switch sorting on in the general variant; this one leaves it off.
    platform::IniFile::writeString(settings, "Lista - Configuracion", "Sorted", "S");
    std::string file;
    list.CargarConfiguracion(file);
    EXPECT_EQ(tree->columnWidth(0), 200);
    EXPECT_FALSE(list.booOrdenado());
}

TEST_F(BackupListView, NumberDetectionShowsAmounts)
{
    ASSERT_TRUE(list.booAgregarFila(*backupCells({"1234,5", "0,50"}), "", "", false, "", true));
    // A text is left as it is, and an empty cell is shown as one blank.
    ASSERT_TRUE(list.booAgregarFila(*backupCells({"texto", ""}), "", "", false, "", true));
    EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "1.234,50");
    EXPECT_EQ(tree->topLevelItem(0)->text(1).toStdString(), "0,50");
    EXPECT_EQ(tree->topLevelItem(1)->text(0).toStdString(), "texto");
    EXPECT_EQ(tree->topLevelItem(1)->text(1).toStdString(), " ");
}

TEST_F(BackupListView, ClicksWithSortingOffLeaveRowsAndTitles)
{
    list.booAgregarFila(*backupCells({"b", "1"}), "");
    list.booAgregarFila(*backupCells({"a", "2"}), "");
    list.ColumnClick(1);
    list.ColumnClick(1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "b");
    // Two working clicks could go up and then down and leave "b" first as well, so the title
    // without a marker is what shows that no sorting took place.
    EXPECT_EQ(tree->headerItem()->text(0).toStdString(), "Uno");
}

}  // namespace
