// Bank accounts: storing the parts and the CCC control digits.
#include "validation/clsValBanco.h"

#include <gtest/gtest.h>

using validation::clsValBanco;

namespace {

// Fills the four parts through their setters, so the values pass through the same trimming and
// padding as in normal use before booValidar sees them.
bool valid(const char* entity, const char* branch, const char* dc, const char* account)
{
    clsValBanco bank;
    bank.strEntidad(entity);
    bank.strSucursal(branch);
    bank.strDC(dc);
    bank.strCuenta(account);
    return bank.booValidar();
}

}  // namespace

TEST(clsValBanco, NewObjectHoldsZerosAndIsNotValid)
{
    clsValBanco bank;
    EXPECT_EQ(bank.strEntidad(), "0000");
    EXPECT_EQ(bank.strSucursal(), "0000");
    EXPECT_EQ(bank.strDC(), "00");
    EXPECT_EQ(bank.strCuenta(), "0000000000");
    // The zeros need a refusal of their own: their weighted sums are 0, and 11 - 0 = 11 is written
    // as 0, so 00 would match as control digits.
    EXPECT_FALSE(bank.booValidar());
}

TEST(clsValBanco, ControlDigits)
{
    // Entity and branch give the weighted sum 231, remainder 0 by 11, so the first digit is 0. The
    // account gives 280, remainder 5, so the second is 11 - 5 = 6.
    EXPECT_TRUE(valid("1234", "5678", "06", "1234567890"));
    EXPECT_TRUE(valid("1234", "5678", "6", "1234567890"));  // stored as 06
    EXPECT_FALSE(valid("1234", "5678", "60", "1234567890"));
    EXPECT_FALSE(valid("1234", "5678", "06", "0000000000"));
    EXPECT_FALSE(valid("ABCD", "5678", "06", "1234567890"));
    // Published examples of the CCC rule.
    EXPECT_TRUE(valid("2100", "0418", "45", "0200051332"));
    EXPECT_TRUE(valid("2100", "0813", "61", "0123456789"));
    EXPECT_FALSE(valid("2100", "0418", "54", "0200051332"));
    // An entity of five digits pushes the branch's last digit out of the sum.
    EXPECT_EQ(valid("12345", "6789", "06", "1234567890"), valid("12345", "6780", "06", "1234567890"));
}

TEST(clsValBanco, StoresNumbersWithTheirWidth)
{
    clsValBanco bank;
    // Short numbers are filled with zeros on the left, while longer ones are kept whole.
    bank.strEntidad("123");
    EXPECT_EQ(bank.strEntidad(), "0123");
    bank.strEntidad("12345");
    EXPECT_EQ(bank.strEntidad(), "12345");
    bank.strEntidad(" 0012 ");
    EXPECT_EQ(bank.strEntidad(), "0012");
    // Text that is not a number is stored as it is; booValidar is what refuses it.
    bank.strEntidad("ABCD");
    EXPECT_EQ(bank.strEntidad(), "ABCD");
    // An empty part stays empty and does not become 0000.
    bank.strEntidad("");
    EXPECT_EQ(bank.strEntidad(), "");
    bank.strCuenta("42");
    EXPECT_EQ(bank.strCuenta(), "0000000042");
    bank.strDC("-1");
    EXPECT_EQ(bank.strDC(), "-1");
}
