// A listing whose lines are made by workers, a few rows each, against the
// same listing made on one thread: the same pages, boxes and progress,
// whatever the records bring and wherever the run stops.
#include "ListingsFixture.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/UserInterface.h"
#include "support/TestEnvironment.h"

namespace listingstest {
namespace {

using listings::clsListadoFacturas;

// Numbers, texts and amounts of both instances, and the rate the totals go by.
const std::vector<Column> WorkedColumns = {
    {"NUM", 4, "LF_COM", "COM_NUM_REGISTRO", "D", "Nº", "Zk."},
    {"NOMBRE", 30, "LF_COM", "COM_NOMBRE", "I", "Nombre", "Izena"},
    {"BASE", 14, "LF_COM", "COM_BASE_IMPONIBLE", "D", "Base", "Oinarria"},
    {"TIPO", 7, "LF_COM", "COM_TIPO_IMPOSITIVO", "D", "Tipo", "Tasa"},
    {"FACTURAS", 8, "LF_EXP", "EXP_NUM_FACTURAS", "D", "Facturas", "Fakturak"},
};

struct Outcome {
    std::vector<std::vector<std::string>> pages;
    std::vector<std::string> boxes;  // each box's title and text
    std::vector<std::string> told;   // the progress the window was left with
    bool stopped = false;
    std::int64_t fromWorkers = 0;
};

struct Case {
    const char* name;
    std::vector<int> refused;     // records with a number their property does not take
    std::vector<int> unreadable;  // records with a name that is no text, listed as stored
    int stopAt;                   // the record after which Stop is confirmed, or -1
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ListingWorkersTest : public ListingsTest, public ::testing::WithParamInterface<Case> {
protected:
    void prepare(const Case& c)
    {
        addNumberedInvoices(Records, {"21", "10", "4"});
        db::Error error;
        for (int n : c.refused)
            ASSERT_TRUE(book->Dtb()->executeNative("UPDATE XUQTDAT_LF_EXP SET EXP_NUM_FACTURAS = 9999999999 WHERE "
                                                   "COM_NUM_REGISTRO = " + std::to_string(n), error))
                << error.description;
        for (int n : c.unreadable)
            ASSERT_TRUE(book->Dtb()->executeNative("UPDATE XUQTDAT_LF_EXP SET COM_NOMBRE = CAST(X'C328FF' AS TEXT) "
                                                   "WHERE COM_NUM_REGISTRO = " + std::to_string(n), error))
                << error.description;
    }

    // The listing made with so many workers (0: by the loop alone), blocks
    // of a few rows; each record's failure is answered OK, the Stop Yes.
    Outcome produce(const Case& c, int workers)
    {
        testsupport::ui().clear();
        for (int n : c.refused)
            if (c.stopAt < 0 || n <= c.stopAt) testsupport::ui().answerMessage(platform::vb::OK);
        if (c.stopAt > 0) testsupport::ui().answerMessage(platform::vb::Yes);
        StoppingWindow window(c.stopAt);
        auto loaded = catalogue({issuedListing(WorkedColumns, issuedRates())}, &window);
        clsListadoFacturas& listing = *loaded->colListados()[0];
        listing.workerSettings = {workers, 7, 0};
        Outcome out;
        PageCapture pages;
        listing.GenerarInforme(book->Dtb(), false, false, "", "", "", pages, out.stopped);
        out.pages = pages.pages;
        for (const auto& box : testsupport::ui().boxes()) out.boxes.push_back(box.title + "|" + box.text);
        if (!window.told.empty()) out.told.push_back(window.told.back());
        out.fromWorkers = listing.recordsFromWorkers;
        return out;
    }

    static constexpr int Records = 300;
};

TEST_P(ListingWorkersTest, MakeTheListingTheLoopMakesAlone)
{
    const Case& c = GetParam();
    prepare(c);
    const Outcome alone = produce(c, 0);
    ASSERT_EQ(alone.pages.empty(), c.stopAt == 1);
    EXPECT_EQ(alone.fromWorkers, 0);
    EXPECT_EQ(alone.stopped, c.stopAt > 0);
    EXPECT_EQ(testsupport::ui().pendingAnswers(), 0u);
    for (int workers : {1, 3}) {
        SCOPED_TRACE(workers);
        const Outcome made = produce(c, workers);
        EXPECT_EQ(made.pages, alone.pages);
        EXPECT_EQ(made.boxes, alone.boxes);
        EXPECT_EQ(made.told, alone.told);
        EXPECT_EQ(made.stopped, alone.stopped);
        // Every record the loop took in was made by the workers, but for those that failed.
        if (c.stopAt < 0)
            EXPECT_EQ(made.fromWorkers, Records - static_cast<std::int64_t>(c.refused.size()));
        else
            EXPECT_GT(made.fromWorkers, 0);
    }
}

const Case Cases[] = {
    {"EveryRecord", {}, {}, -1},
    {"RefusedNumbers", {1, 58, 59, 300}, {}, -1},
    {"UnreadableNames", {}, {2, 150}, -1},
    {"AStopInsideABlockAfterAFailure", {40}, {}, 123},
    {"AStopOnTheFirstRecord", {}, {}, 1},
};

INSTANTIATE_TEST_SUITE_P(Books, ListingWorkersTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// With more than two CPUs a large book is read by two threads taking turns
// over ranges of record numbers: the listing is the one a single reading
// thread gives, with a range of no records between, and a record whose
// number fails in the second thread's range told at its own turn.
TEST_F(ListingsTest, ABookReadByTwoThreadsGivesTheListingOneGives)
{
    // Ranges of 1,024 numbers from the lowest: 1-200, none in the second
    // (the second thread's first), 2101-2300 and 3101-3300.
    addNumberedInvoices(600, {"21", "10", "4"});
    db::Error error;
    for (const char* renumber : {"UPDATE XUQTDAT_LF_EXP SET COM_NUM_REGISTRO = COM_NUM_REGISTRO + 2700 "
                                 "WHERE COM_NUM_REGISTRO > 400",
                                 "UPDATE XUQTDAT_LF_EXP SET COM_NUM_REGISTRO = COM_NUM_REGISTRO + 1900 "
                                 "WHERE COM_NUM_REGISTRO > 200 AND COM_NUM_REGISTRO <= 400",
                                 "UPDATE XUQTDAT_LF_EXP SET EXP_NUM_FACTURAS = 9999999999 "
                                 "WHERE COM_NUM_REGISTRO = 3150"})
        ASSERT_TRUE(book->Dtb()->executeNative(renumber, error)) << error.description;
    const char* before = std::getenv("OSTRELO_WORKERS");
    const std::string kept = before ? before : "";
    const auto onCpus = [&](const char* cpus, bool& inRanges) {
        setenv("OSTRELO_WORKERS", cpus, 1);
        testsupport::ui().clear();
        testsupport::ui().answerMessage(platform::vb::OK);
        auto loaded = catalogue({issuedListing(WorkedColumns, issuedRates())});
        clsListadoFacturas& listing = *loaded->colListados()[0];
        listing.workerSettings = {2, 7, 0};
        PageCapture pages;
        bool stopped = false;
        EXPECT_TRUE(listing.GenerarInforme(book->Dtb(), false, false, "", "", "", pages, stopped));
        inRanges = listing.readInRanges;
        if (before) setenv("OSTRELO_WORKERS", kept.c_str(), 1); else unsetenv("OSTRELO_WORKERS");
        std::vector<std::string> seen;
        for (const auto& page : pages.pages) seen.insert(seen.end(), page.begin(), page.end());
        for (const auto& box : testsupport::ui().boxes()) seen.push_back(box.title + "|" + box.text);
        return seen;
    };
    bool oneInRanges = true, twoInRanges = false;
    const std::vector<std::string> one = onCpus("2", oneInRanges);
    const std::vector<std::string> two = onCpus("4", twoInRanges);
    EXPECT_FALSE(oneInRanges);
    EXPECT_TRUE(twoInRanges);
    EXPECT_EQ(two, one);
    // The fixture shows what it is meant to: every record and the failing one's box.
    const auto listed = [&](const std::string& name) {
        return std::any_of(one.begin(), one.end(),
                           [&](const std::string& line) { return line.find(name) != std::string::npos; });
    };
    EXPECT_TRUE(listed("CLIENTE 1 ") && listed("CLIENTE 200 ") && listed("CLIENTE 201 ") && listed("CLIENTE 600 "));
    EXPECT_EQ(testsupport::ui().pendingAnswers(), 0u);
}

}  // namespace
}  // namespace listingstest
