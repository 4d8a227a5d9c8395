// The print module's list view: rows always appended, and the listing with
// Castilian labels, against a golden file written by hand.
#include "base/ui/clsListView.h"

#include <QTreeWidget>

#include <fstream>
#include <iterator>

#include "platform/Clock.h"
#include "support/FormTest.h"

namespace {

// Checks the print variant of the list view: rows go to the end whatever position is asked for,
// and the listing file matches a stored one byte for byte. The fixture connects a tree and adds
// two columns whose last argument is their width in the listing. The listing test fixes the clock
// first, so that the file does not depend on when it runs.
runtime::CollectionPtr cells(std::initializer_list<const char*> texts)
{
    auto row = runtime::Collection::create();
    for (const char* t : texts) row->add(std::string(t));
    return row;
}

std::string readFile(const std::string& path)
{
    // Binary mode keeps the "\r\n" line ends, which the comparisons rely on.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

runtime::Date listingMoment()
{
    runtime::Date day, at;
    runtime::Date::fromDMY(15, 3, 2014, day);
    // The time is a fraction of a day added to the serial: 10:05:30 is 36330 seconds, and 36330 /
    // 86400 is about 0.4205.
    runtime::Date::fromSerial(day.serial() + (10 * 3600 + 5 * 60 + 30) / 86400.0, at);
    return at;
}

class PrintListView : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        tree = new QTreeWidget(&window);
        tree->setObjectName(QStringLiteral("lvwPaginas"));
        list.strNombre = "Paginas";
        list.Conectar(tree, true, false, false);
        ASSERT_TRUE(list.booAgregarColumna("Nombre", -1, 0, true, 0, "8"));
        ASSERT_TRUE(list.booAgregarColumna("Importe", -1, 1, true, 0, "5"));
    }
    QWidget window;
    clsListView list{clsListView::Variante::Impresion};
    QTreeWidget* tree = nullptr;
};

TEST_F(PrintListView, RowsAreAppendedWhateverThePosition)
{
    ASSERT_TRUE(list.booAgregarFila(*cells({"uno", "1"}), "", {}, false, {}, false, -1, 0));
    // Asks for place 1, where "uno" already stands, and still ends up below it.
    ASSERT_TRUE(list.booAgregarFila(*cells({"dos", "2"}), "", {}, false, {}, false, -1, 1));
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), "uno");
    EXPECT_EQ(tree->topLevelItem(1)->text(0).toStdString(), "dos");
}

TEST_F(PrintListView, TheListingFileHasCastilianLabels)
{
    auto previous = platform::installClock(std::make_unique<platform::FixedClock>(listingMoment()));
    ASSERT_TRUE(list.booAgregarFila(*cells({"Ana", "12,50"}), ""));
    // Ten letters in a column of eight, so the stored listing also covers a text longer than its
    // column.
    ASSERT_TRUE(list.booAgregarFila(*cells({"Bartolomeu", "7"}), ""));
    const std::string path = (testsupport::tempRoot() / "LISTADO.TXT").string();
    list.Imprimir("Paginas", nullptr, 1, "Courier New", 9, nullptr, path);
    EXPECT_EQ(readFile(path), readFile(OSTRELO_SOURCE_DIR "/tests/base/golden/listado_impresion.txt"));

    // A width of 0 drops the column and shortens the rule by its width and a blank.
    auto widths = runtime::Collection::create();
    widths->add(runtime::Variant::makeLong(0));
    widths->add(runtime::Variant::makeLong(5));
    list.Imprimir("Paginas", widths.get(), 1, "Courier New", 9, nullptr, path);
    platform::installClock(std::move(previous));
    const std::string content = readFile(path);
    // With widths 8 and 5 the rule has 10 + 9 + 6 = 25 dashes; without the first column 25 - 9 =
    // 16 are left. Searching back from position 0 accepts a match only at the very start of the
    // file.
    EXPECT_EQ(content.rfind("     " + std::string(16, '-') + "\r\n", 0), 0u);
    // The title is cut to its width of 5, so "Importe" becomes "Impor".
    EXPECT_NE(content.find("\r\n          Impor      \r\n"), std::string::npos);
    EXPECT_NE(content.find("\r\n          12,50 \r\n"), std::string::npos);
}

}  // namespace
