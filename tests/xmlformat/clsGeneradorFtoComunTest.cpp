// The envelope generator's catalogue: every generator starts with the two
// header sections, and a section one of them is given stays its own.
#include <gtest/gtest.h>

#include "platform/UserInterface.h"
#include "support/TestEnvironment.h"
#include "xmlformat/clsGeneradorFtoComun.h"

namespace {

TEST(EnvelopeCatalogue, EveryGeneratorHasTheHeaderSectionsAndKeepsItsOwnAdditions)
{
    for (int i = 0; i < 3; ++i) testsupport::ui().answerMessage(platform::vb::OK);
    xmlformat::clsGeneradorFtoComun first;
    EXPECT_FALSE(first.booAgregarSeccion("E_CABECERA", "otra"));  // already there
    EXPECT_TRUE(first.booAgregarSeccion("extra", "una más"));
    xmlformat::clsGeneradorFtoComun second;
    EXPECT_FALSE(second.booAgregarSeccion("d_cabecera", "otra"));
    EXPECT_TRUE(second.booAgregarSeccion("EXTRA", "la suya"));
    EXPECT_FALSE(first.booAgregarSeccion("Extra", "otra vez"));
    EXPECT_EQ(testsupport::ui().boxes().size(), 3u);
}

}  // namespace
