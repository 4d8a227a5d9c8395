// An import into the open return or into a new one under a database write
// that fails at each point in turn, and an import killed midway: the
// return's books are as they were before (a new one's whole or empty), every
// time.
#include "RoundTripFixture.h"

#include "platform/db/FaultInjection.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

using namespace transfertest;

namespace {

class ImportFault : public RoundTrip {
protected:
    void SetUp() override
    {
        db::testing::installFaultInjection();
        RoundTrip::SetUp();
        // The file replaces the books with fewer records than they hold now.
        db::Error error;
        ASSERT_TRUE(book->Dtb()->execute("DELETE FROM XUQTDAT_LF_EXP", error));
        ASSERT_TRUE(book->Dtb()->execute("DELETE FROM XUQTDAT_LF_REC", error));
        std::string text = fileText(original);
        writeFile(original, text.substr(0, 502 * 3));  // the declarant and the two E records
        before = bookRows(*book->Dtb());
    }
    std::vector<std::string> before;

    // The rows of the book of the return with that header; none when it has no book.
    std::vector<std::string> rowsOfNewBook(const runtime::CollectionPtr& header)
    {
        const std::string path = books::clsGestorLibros().strArchivoDeclaracion(*header);
        db::Database database;
        db::Error error;
        std::vector<std::string> rows;
        if (std::filesystem::exists(path) && database.open(path, {.readOnly = true}, error)) rows = bookRows(database);
        return rows;
    }
};

}  // namespace

TEST_F(ImportFault, AWriteThatFailsAnywhereLeavesTheBooksAsTheyWere)
{
    // The failed runs show their boxes; whichever they are, they are answered.
    testsupport::ui().setFailureCallback([](const std::string&) {});
    int failures = 0;
    bool done = false;
    for (int nth = 1; nth <= 400 && !done; ++nth) {
        runtime::CollectionPtr d = owner, h = headerInstance;
        bool changed = false;
        bool ok = false;
        {
            db::testing::ScopedFault fault(db::testing::FaultPoint::Write, nth, db::testing::FaultKind::IoError);
            ok = transfer::clsImportador340().booImportar(original, book->Dtb(), changed, d, h);
            if (!fault.fired()) done = true;
        }
        if (!ok) {
            ++failures;
            ASSERT_EQ(bookRows(*book->Dtb()), before) << "write " << nth;
        }
    }
    testsupport::ui().setFailureCallback([](const std::string& what) { ADD_FAILURE() << what; });
    testsupport::ui().clear();
    EXPECT_TRUE(done);
    EXPECT_GT(failures, 2);
}

// The same into a new return, whose book is made from the template and then
// takes the work copy whole: whichever write fails, the import goes through
// whole or leaves no return behind, and the work copy is left for the user
// either way.
TEST_F(ImportFault, AWriteThatFailsAnywhereLeavesANewReturnsBookWholeOrEmpty)
{
    testsupport::ui().setFailureCallback([](const std::string&) {});
    std::vector<std::string> whole;
    {
        runtime::CollectionPtr d, h;
        bool changed = false;
        ASSERT_TRUE(transfer::clsImportador340().booImportar(original, nullptr, changed, d, h));
        whole = rowsOfNewBook(h);
    }
    ASSERT_EQ(whole.size(), 2u);
    const std::vector<std::string> stored = rows("SELECT COUNT(*) FROM DECLARACIONES");
    int failures = 0;
    bool done = false;
    for (int nth = 1; nth <= 400 && !done; ++nth) {
        runtime::CollectionPtr d, h;
        bool changed = false;
        bool ok = false;
        const std::string left = transfer::clsImportador340::strBaseImportada();
        std::filesystem::remove(left);
        {
            db::testing::ScopedFault fault(db::testing::FaultPoint::Write, nth, db::testing::FaultKind::IoError);
            ok = transfer::clsImportador340().booImportar(original, nullptr, changed, d, h);
            if (!fault.fired()) done = true;
        }
        EXPECT_TRUE(std::filesystem::exists(left)) << "write " << nth;
        // The caller refreshes its views when told of a change: it is told
        // exactly when the import went through.
        EXPECT_EQ(changed, ok) << "write " << nth;
        if (ok) {
            EXPECT_EQ(rowsOfNewBook(h), whole) << "write " << nth;
            continue;
        }
        ++failures;
        // A failed import leaves no return behind: no header, no book.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM DECLARACIONES"), stored) << "write " << nth;
        if (h) {
            EXPECT_FALSE(std::filesystem::exists(books::clsGestorLibros().strArchivoDeclaracion(*h))) << "write " << nth;
        }
    }
    testsupport::ui().setFailureCallback([](const std::string& what) { ADD_FAILURE() << what; });
    testsupport::ui().clear();
    EXPECT_TRUE(done);
    EXPECT_GT(failures, 2);
}

// The work copy is left for the user first, then taken as a new return's
// book by its name. Where it cannot be left (a folder stands under its
// name), the book is filled from it page by page instead, just as whole.
TEST_F(ImportFault, ANewReturnsBookIsWholeWhenTheWorkCopyCannotBeLeftFirst)
{
    std::vector<std::string> whole;
    {
        runtime::CollectionPtr d, h;
        bool changed = false;
        testsupport::ui().answerMessage(platform::vb::No);  // a return of its own, beside the fixture's
        ASSERT_TRUE(transfer::clsImportador340().booImportar(original, nullptr, changed, d, h));
        testsupport::ui().clear();
        whole = rowsOfNewBook(h);
    }
    ASSERT_EQ(whole.size(), 2u);
    const std::filesystem::path left = transfer::clsImportador340::strBaseImportada();
    std::filesystem::remove(left);
    std::filesystem::create_directories(left / "held");
    runtime::CollectionPtr d, h;
    bool changed = false;
    testsupport::ui().answerMessage(platform::vb::No);
    EXPECT_TRUE(transfer::clsImportador340().booImportar(original, nullptr, changed, d, h));
    testsupport::ui().clear();
    ASSERT_TRUE(h);
    EXPECT_EQ(rowsOfNewBook(h), whole);
    std::filesystem::remove_all(left);
}

// A full disk while the analysis stores the records ends the import at once:
// no report, the books as they were. A row a constraint refuses would be
// rejected and the import would go on (ImportTest); a failing storage is no
// refused row.
TEST_F(ImportFault, AFullDiskDuringTheAnalysisEndsTheImportAndStoresNothing)
{
    int reports = 0;
    windows->onReport = [&] { ++reports; };
    testsupport::ui().setFailureCallback([](const std::string&) {});
    runtime::CollectionPtr d = owner, h = headerInstance;
    bool changed = true;
    bool ok = true;
    {
        db::testing::ScopedFault fault(db::testing::FaultPoint::Write, 1, db::testing::FaultKind::DiskFull);
        ok = transfer::clsImportador340().booImportar(original, book->Dtb(), changed, d, h);
        EXPECT_TRUE(fault.fired());
    }
    testsupport::ui().setFailureCallback([](const std::string& what) { ADD_FAILURE() << what; });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(changed);
    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(testsupport::ui().boxes().empty());
    testsupport::ui().clear();
    EXPECT_EQ(bookRows(*book->Dtb()), before);
}

// A child process imports and is killed while it reads the records. The
// books it was importing into are as they were.
TEST_F(ImportFault, AnImportKilledMidwayLeavesTheBooksAsTheyWere)
{
    const std::string path = book->Dtb()->path();
    book->Cerrar();
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto reopened = books::clsGestorLibros().objLibroFacturas(owner, headerInstance, false);
            if (!reopened) _exit(3);
            windows->onReport = [] { raise(SIGKILL); };
            // Killed while it reads the records, or at the latest when the
            // report would ask.
            std::string text = fileText(original);
            std::string many = text.substr(0, 502);
            for (int i = 0; i < 3000; ++i) many += text.substr(502, 502);
            writeFile(original, many);
            std::signal(SIGALRM, SIG_DFL);
            alarm(1);
            runtime::CollectionPtr d = owner, h = headerInstance;
            bool changed = false;
            transfer::clsImportador340().booImportar(original, reopened->Dtb(), changed, d, h);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        auto reopened = books::clsGestorLibros().objLibroFacturas(owner, headerInstance, false);
        ASSERT_TRUE(reopened && reopened->Dtb());
        EXPECT_EQ(bookRows(*reopened->Dtb()), before);
        EXPECT_EQ(reopened->Dtb()->path(), path);
    }
}
