// The record of the last problem met with PDF output.
#include "filing/B_IMPRESION_PDF.h"

#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Both calls write the same three keys of XUQ.INI, so each value read back belongs to the second.
TEST(PdfIncident, KeepsOnlyTheLastOneWithItsDateAndTime)
{
    runtime::Date moment;
    ASSERT_TRUE(runtime::Date::fromParts(5, 3, 2014, 9, 7, 30, moment));
    // installClock takes the clock over, so a plain pointer is kept to move the time; it is used
    // only until the previous clock is put back.
    auto clock = std::make_unique<platform::FixedClock>(moment);
    platform::FixedClock* fixed = clock.get();
    auto previous = platform::installClock(std::move(clock));
    B_IMPRESION_PDF::RegistrarIncidenciaPdf("primera");
    // 3600 seconds take 09:07:30 to 10:07:30, still on the same date.
    fixed->advanceSeconds(3600);
    B_IMPRESION_PDF::RegistrarIncidenciaPdf("segunda");
    platform::installClock(std::move(previous));

    const std::string ini = (testsupport::settingsFolder() / "XUQ.INI").string();
    EXPECT_EQ(platform::IniFile::readString(ini, "ImpresionPDF", "Fecha", ""), "2014/03/05");
    EXPECT_EQ(platform::IniFile::readString(ini, "ImpresionPDF", "Hora", ""), "10:07:30");
    EXPECT_EQ(platform::IniFile::readString(ini, "ImpresionPDF", "Error", ""), "segunda");
}

}  // namespace
