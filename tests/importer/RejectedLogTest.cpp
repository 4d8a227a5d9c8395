// The rejected-records log: its layout, byte for byte, and no file at all
// when nothing was rejected.
#include "importer/RejectedLog.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// One rejected record gives its heading line, a blank line, a line for each message and a closing
// blank line: 1 + 1 + 3 + 1 = 6.
TEST(RejectedLog, ARecordWithThreeMessagesTakesSixLines)
{
    const std::string ruta = (testsupport::installFolder() / "Importacion.Log").string();
    {
        importer::RejectedLog log(ruta);
        // The number is right-aligned in seven columns, so 12 gets five leading spaces. The ñ goes
        // in as UTF-8 and comes out as the single byte F1.
        log.write(12, "2C11  ñ", {"uno", "dos", "tres"});
        EXPECT_FALSE(std::filesystem::exists(ruta));  // only when whole
        log.finish();
    }
    std::ifstream in(ruta, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(),
              "     12  2C11  \xF1\r\n"
              " \r\n"
              "          * uno\r\n"
              "          * dos\r\n"
              "          * tres\r\n"
              " \r\n");
    // The log is the one entry in the folder, so no working file stays behind next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(testsupport::installFolder()), {}), 1);
}

TEST(RejectedLog, NothingRejectedLeavesNoFile)
{
    const std::string ruta = (testsupport::installFolder() / "Importacion.Log").string();
    {
        importer::RejectedLog log(ruta);
        log.finish();
    }
    EXPECT_FALSE(std::filesystem::exists(ruta));
}

}  // namespace
