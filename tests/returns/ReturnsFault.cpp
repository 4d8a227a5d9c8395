// Writes that fail midway: a header save, a deletion, a copy and the repair
// of a damaged book under a failing database write leave rows and book files
// as they were, and an official file that cannot be written in full leaves
// no file at its name.
#include "returns/clsDeclaracion340.h"

#include "returns/ReturnsFixture.h"

#include <filesystem>

#include "messages/clsListaErrores.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/FaultInjection.h"
#include "support/DamagedPages.h"
#include "support/FileSizeLimit.h"

namespace {

namespace fs = std::filesystem;
using returns::clsDeclaracion340;
using returnstest::Values;

// All three tests save their return under this header. Its IDENTIFICATIVO is also what bookFile is
// given, so the same text finds the row in DECLARACIONES and the book's file on disk.
const Values kHeader{{"IDENTIFICATIVO", "B48123459_20140309170503_042"}, {"NIF", "B48123459"}, {"PERIODO", "03"},
                     {"TIPO", "N"}, {"MOTIVO", "D"}, {"CODIGO_ELECTRONICO", "A1B2C3D4E"}};

class ReturnsFault : public returnstest::ReturnsTest {
protected:
    void SetUp() override
    {
        // This comes before the base set-up because that set-up already works with an open
        // database, from which it loads the surcharge relations.
        db::testing::installFaultInjection();
        ReturnsTest::SetUp();
    }
};

// A return with one record is made while writes still work. Then a deletion, a copy and the save
// of a second return are tried under one fault. Afterwards the rows, the bytes of the book and the
// list of book files are each compared with what stood before.
TEST_F(ReturnsFault, AFailingWriteLosesNothing)
{
    clsDeclaracion340 record;
    const auto declarant = sampleDeclarant();
    const auto header = this->header(kHeader);
    auto book = newReturn(declarant, header);
    ASSERT_TRUE(book);
    addRecord(*book, "E", {{"COM_NUM_REGISTRO", "1"}}, {});
    // The test lets go of its own hold on the book before the file is read for comparison and
    // before the deletion and the copy are tried on it.
    book.reset();
    const fs::path file = bookFile("B48123459_20140309170503_042");
    const std::string before = fileText(file.string());
    // Only the identifier differs, so the save below asks for a new return, and a row or a book
    // left behind by it would show up under 043.
    Values other = kHeader;
    other["IDENTIFICATIVO"] = "B48123459_20140309170503_043";
    {
        // The fault stands until the end of this block, so the checks after it read rows and files
        // without it. Checking fired() keeps the test from passing on refusals that came before
        // any write was reached.
        db::testing::ScopedFault fault(db::testing::FaultPoint::Write, 1, db::testing::FaultKind::IoError);
        testsupport::ui().answerMessage(platform::vb::OK);
        testsupport::ui().answerMessage(platform::vb::OK);
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(record.booEliminar(declarant, header));
        runtime::CollectionPtr copy;
        EXPECT_FALSE(record.booCOPIAR(declarant, header, copy));
        EXPECT_FALSE(record.booMEM_BAS(true, declarant, this->header(other)));
        EXPECT_TRUE(fault.fired());
        testsupport::ui().clear();
    }
    EXPECT_EQ(rows("SELECT IDENTIFICATIVO FROM DECLARACIONES"),
              std::vector<std::string>{"B48123459_20140309170503_042"});
    EXPECT_EQ(fileText(file.string()), before);
    // The folder must hold the one book and nothing else: neither a book for 043 nor a half-made
    // copy.
    std::vector<std::string> books;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) books.push_back(entry.path().filename());
    EXPECT_EQ(books, std::vector<std::string>{file.filename()});
}

TEST_F(ReturnsFault, AFileThatCannotBeWrittenInFullLeavesNoFileAtItsName)
{
    const auto declarant = sampleDeclarant();
    const auto header = this->header(kHeader);
    auto book = newReturn(declarant, header);
    ASSERT_TRUE(book);
    // More records than the file's writer hands on at once, so that the
    // failure meets the run while it is still writing records.
    for (int n = 1; n <= 400; ++n) addRecord(*book, "E", {{"COM_NUM_REGISTRO", std::to_string(n)}}, {});
    const std::string target = (workFolder / "XUQ340.TMP").string();
    // Also with the records' lines laid by workers and handed to the writer.
    for (const int workers : {0, 3}) {
        SCOPED_TRACE(workers);
        // With a file already at the target, the check that nothing exists there afterwards also
        // covers the older content: a failed run must not leave it to be taken for the new
        // declaration.
        writeFile(target, "an older file");
        // The disk fills after 8,000 bytes: the sixteenth record cannot be written.
        testsupport::FileSizeLimit full(8000);
        // Records are 500 characters long, so fifteen take at least 7,500 bytes, and the sixteenth
        // passes 8,000 once line ends are counted. Without the limit in force the run would
        // succeed and show nothing about a full disk.
        ASSERT_TRUE(full.active());
        testsupport::ui().answerMessage(platform::vb::OK);
        const auto list = errorList();
        list->lngNumMax_Errores(100000);  // these records' findings never stop the run
        clsDeclaracion340 record;
        record.workerSettings.workers = workers;
        // Blocks of 16 rows and no least number of rows let 400 records go through the workers.
        // The check on recordsFromWorkers below confirms that they did with 3 workers and did not
        // with 0.
        record.workerSettings.blockRows = 16;
        record.workerSettings.leastRows = 0;
        const bool written =
            record.booGenerarFicheroDeclaracion(*book->Dtb(), *dataOf(declarant, header), target, *list);
        // The limit covers the run alone and is lifted before the results are checked.
        full.lift();
        EXPECT_FALSE(written);
        EXPECT_EQ(record.recordsFromWorkers > 0, workers > 0);
        // The box names the file that could not be written.
        ASSERT_FALSE(testsupport::ui().boxes().empty());
        EXPECT_NE(testsupport::ui().boxes().back().text.find("XUQ340.TMP"), std::string::npos)
            << testsupport::ui().boxes().back().text;
        EXPECT_FALSE(fs::exists(target));
        // A partly written file under some other name would be found here, since only the data
        // folder and the database may remain.
        for (const auto& entry : fs::directory_iterator(workFolder))
            EXPECT_TRUE(entry.path().filename() == "Datos" || entry.path().filename() == "TQ340W14.MDB")
                << entry.path();
        testsupport::ui().clear();
    }
}

TEST_F(ReturnsFault, ARepairOfADamagedBookThatCannotBeWrittenLeavesTheBookAsItWas)
{
    const auto declarant = sampleDeclarant();
    const auto header = this->header(kHeader);
    auto book = newReturn(declarant, header);
    ASSERT_TRUE(book);
    db::Error error;
    // The rows go straight into the table, enough of them for its tree to have both leaf pages and
    // an interior page, which the damage below needs.
    ASSERT_TRUE(book->Dtb()->executeNative(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) INSERT INTO XUQTDAT_LF_EXP "
        "(COM_NUM_REGISTRO, COM_NOMBRE, COM_ID_FACTURA) SELECT i, 'CLIENTE ' || i, 'F-' || i FROM n",
        error));
    db::Recordset rs;
    // In SQLite, rootpage is the number of the page where the table's tree begins; the table's
    // pages are looked up from it. It has to be read while the book is still open and whole.
    ASSERT_TRUE(book->Dtb()->openRecordset("SELECT rootpage FROM sqlite_master WHERE name = 'XUQTDAT_LF_EXP'", rs, error));
    std::int64_t root = 0;
    rs.int64(0, root);
    rs.close();
    book.reset();
    const fs::path file = bookFile("B48123459_20140309170503_042");
    const testsupport::TablePages pages = testsupport::tablePages(file.string(), static_cast<std::uint32_t>(root));
    testsupport::damageLeafAndInterior(file.string(), pages, 1, 0);
    // Taken after the damage, so "as it was" means the damaged book, byte for byte.
    const std::string before = fileText(file.string());

    // Each fault meets the rebuild, the first thing that writes.
    struct Case {
        db::testing::FaultPoint point;
        int nth;
        db::testing::FaultKind kind;
    };
    // The repair is stopped at its first write, at its fourth, when three have already gone
    // through, and at its first sync, when data has been written but not yet made durable.
    const Case cases[] = {{db::testing::FaultPoint::Write, 1, db::testing::FaultKind::DiskFull},
                          {db::testing::FaultPoint::Write, 4, db::testing::FaultKind::IoError},
                          {db::testing::FaultPoint::Sync, 1, db::testing::FaultKind::FullDiskIoError}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nth);
        clsDeclaracion340 record;
        {
            db::testing::ScopedFault fault(c.point, c.nth, c.kind);
            testsupport::ui().answerMessage(platform::vb::OK);
            EXPECT_FALSE(record.booRepararCompactar(header));
            EXPECT_TRUE(fault.fired());
        }
        EXPECT_EQ(testsupport::ui().boxes().back().title, "");
        testsupport::ui().clear();
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole database files. As
        // the book must be unchanged, each case starts from the same damage as the one before.
        EXPECT_TRUE(fileText(file.string()) == before);
        std::vector<std::string> books;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) books.push_back(entry.path().filename());
        EXPECT_EQ(books, std::vector<std::string>{file.filename()}) << "no original kept, no temporary left";
    }
}

}  // namespace
