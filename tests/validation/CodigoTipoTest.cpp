// The code of a rate in the rate lists.
#include <gtest/gtest.h>

#include "validation/CodigoTipo.h"

namespace {

TEST(CodigoTipo, ThousandthsOfAPercentWithSixDigits)
{
    struct Case {
        std::int64_t milesimas;
        const char* codigo;
    };
    // 5200 thousandths are 5.2 %, giving T005200. Six is a minimum width: a larger count keeps its
    // digits, and a minus sign uses one of the six places.
    const Case cases[] = {
        {21000, "T021000"}, {5200, "T005200"}, {500, "T000500"}, {0, "T000000"},
        {999999, "T999999"}, {1000000, "T1000000"}, {-5, "T-00005"},
    };
    for (const Case& c : cases) EXPECT_EQ(validation::strComponerCodigoTipo(c.milesimas), c.codigo) << c.milesimas;
}

TEST(CodigoTipo, LargestCountFitsItsRoom)
{
    // The longest text: T, the sign and 19 digits make 21 characters, plus the closing zero.
    char codigo[validation::kLongitudCodigoTipo];
    EXPECT_EQ(validation::lngComponerCodigoTipo(INT64_MIN, codigo), 21u);
    EXPECT_STREQ(codigo, "T-9223372036854775808");
}

}  // namespace
