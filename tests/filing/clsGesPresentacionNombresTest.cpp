// The names of the internet and PDF files of a filing, with the messages that
// correct a wrong year, periodicity or period.
#include "filing/clsGesPresentacion.h"

#include "platform/Clock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using testsupport::ui;

// Checks the names built for the internet and PDF files of a filing: a four-digit year, the
// periodicity letter, a two-digit period, then either "i" with eight characters of the tax number
// for a single return or "c" with a running number. A table of cases runs through both naming
// functions and pairs each corrected input with the box that announces it. The fixture supplies a
// real folder and a fixed clock, because the result depends on the files already present and on
// the current year.
struct NameCase {
    int year;
    const char* periodicity;
    int period;
    int returns;
    const char* nif;
    bool pdf;
    const char* expected;  // after the folder and "/"
    const char* message;   // "" for none
};

// Small letters become capitals, and the tax number is trimmed before it is cut to eight
// characters. A period that does not fit becomes 00 with a message, except for "A", where 5 turns
// into 00 silently. The unknown "Q" becomes X and keeps its period 05. Year 14 is padded to 0014,
// not read as 2014; only the negative year is replaced by the clock's.
const NameCase kCases[] = {
    {2014, "t", 2, 1, "12345678Z", false, "2014T02i12345678.340", ""},
    {2014, "t", 2, 1, "12345678Z", true, "2014T02i12345678_340.PDF", ""},
    {2014, "t", 2, 3, "12345678Z", false, "2014T02cE000001.340", ""},
    {2014, "t", 2, 0, "12345678Z", true, "2014T02cE000001_340.PDF", ""},
    {2014, "m", 11, 1, "  12345678zab ", false, "2014M11i12345678.340", ""},
    {2014, "T", 13, 1, "12345678Z", false, "2014T00i12345678.340", "Número de periodo erróneo '13' se asume 0"},
    {2014, "M", 0, 1, "12345678Z", false, "2014M00i12345678.340",
     "Número de periodo erróneo '0' para una periodicidad 'M'.(Se asume 0)."},
    {2014, "S", 3, 1, "12345678Z", false, "2014S00i12345678.340",
     "Número de periodo erróneo '3' para una periodicidad 'S'.(Se asume 0)."},
    {2014, "A", 5, 1, "12345678Z", false, "2014A00i12345678.340", ""},
    {2014, "Q", 5, 1, "12345678Z", false, "2014X05i12345678.340",
     "Periodicidad para el nombre del fichero de internet incorrecta: 'Q'"},
    {14, "T", 1, 1, "12345678Z", false, "0014T01i12345678.340", ""},
    {-1, "T", 1, 1, "12345678Z", false, "2014T01i12345678.340", "Ejercicio incorrecto '-1' se asume '2014'"},
};

class OutputNames : public ::testing::Test {
protected:
    std::string folder = (testsupport::tempRoot() / "Nubaro").string();
    // Constructed before SetUp installs the fixed clock, so the 2014 that replaces year -1 has to
    // be read from the clock when the name is built.
    clsGesPresentacion manager;

    // Holds the clock that was installed before, so that TearDown can put it back for later tests.
    std::unique_ptr<platform::Clock> previousClock;

    void SetUp() override
    {
        std::filesystem::create_directories(folder);
        runtime::Date moment;
        runtime::Date::fromParts(17, 12, 2014, 10, 30, 0, moment);
        previousClock = platform::installClock(std::make_unique<platform::FixedClock>(moment));
    }
    void TearDown() override { platform::installClock(std::move(previousClock)); }
};

TEST_F(OutputNames, FollowTheNamingRule)
{
    for (const NameCase& c : kCases) {
        SCOPED_TRACE(c.expected);
        // All rows share one fixture, so boxes from the previous row have to go before this row's
        // are counted.
        ui().clear();
        if (*c.message) ui().answerMessage(platform::vb::OK);
        const std::string name =
            c.pdf ? manager.strNombreFicheroPDF(static_cast<std::int16_t>(c.year), c.periodicity,
                                                static_cast<std::int16_t>(c.period), c.returns, c.nif, "340", folder)
                  : manager.strNombreFicheroInternet(static_cast<std::int16_t>(c.year), c.periodicity,
                                                     static_cast<std::int16_t>(c.period), c.returns, c.nif, "340",
                                                     folder);
        EXPECT_EQ(name, folder + "/" + c.expected);
        if (*c.message) {
            ASSERT_EQ(ui().boxes().size(), 1u);
            EXPECT_EQ(ui().boxes()[0].text, c.message);
            EXPECT_EQ(ui().boxes()[0].style, platform::vb::OKOnly);
        } else {
            EXPECT_TRUE(ui().boxes().empty());
        }
    }
}

TEST_F(OutputNames, CollectivePdfTakesThePrefixAndIgnoresThePeriod)
{
    // Year -5, periodicity "Q" and period 40 would each matter in an ordinary name; here they are
    // not looked at and raise no box. The tax number is used whole, with its letter.
    EXPECT_EQ(manager.strNombreFicheroPDF(-5, "Q", 40, 1, "12345678Z", "340", folder, true, "LOTE"),
              folder + "/LOTE_12345678Z.PDF");
    // With more than one return a running number takes the place of the tax number.
    EXPECT_EQ(manager.strNombreFicheroPDF(2014, "T", 2, 2, "12345678Z", "340", folder, true, "LOTE"),
              folder + "/LOTE_E000001.PDF");
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(OutputNames, SeveralReturnsTakeTheFirstFreeNumber)
{
    // The temporary stream creates an empty file and closes it at once. Its existence is enough to
    // take the number, so with 1 and 2 gone the next name gets 3.
    std::ofstream(folder + "/2014T02cE000001.340");
    std::ofstream(folder + "/2014T02cE000002.340");
    EXPECT_EQ(manager.strNombreFicheroInternet(2014, "T", 2, 2, "", "340", folder), folder + "/2014T02cE000003.340");
}

TEST_F(OutputNames, AllNumberedNamesTakenGiveNoNameAndSaySo)
{
    // Occupies each number from 1 to 4999; with all of these taken the search gives up and returns
    // an empty name.
    for (int n = 1; n <= 4999; ++n) {
        char name[32];
        // The zero-padded six digits must match the manager's own format, or the files would not
        // block its names. The text has 20 characters and fits the buffer.
        std::snprintf(name, sizeof name, "/2014T02cE%06d.340", n);
        std::ofstream(folder + name);
    }
    ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(manager.strNombreFicheroInternet(2014, "T", 2, 2, "", "340", folder), "");
    ASSERT_EQ(ui().boxes().size(), 1u);
    // The message names the whole series, with an asterisk in place of the number.
    EXPECT_NE(ui().boxes()[0].text.find("2014T02cE*.340"), std::string::npos);
}

}  // namespace
