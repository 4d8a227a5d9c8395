// Tax identifiers: the probes of the validator's rules, the kinds, the test
// identifiers of test builds, and generated tables checking the published
// NIF, NIE and CIF check characters against every other character.
#include "validation/clsValNIF.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using validation::clsValNIF;

namespace {

// The published NIF/NIE check-letter table, by remainder modulo 23.
const std::string kNifTable = "TRWAGMYFPDXBNJZSQVHLCKE";

// The remainder picks the letter: 12345678 leaves 14 when divided by 23, and position 14, counted
// from 0, is Z. The number must not be negative, or the index would fall outside the table.
char nifLetter(long number) { return kNifTable[static_cast<std::size_t>(number % 23)]; }

// The published CIF control value of seven digits: digits in odd places
// (first, third...) doubled with the product's digits added, the others added.
int cifControl(const std::string& digits)
{
    // For 1234567 the odd places give 2 + 6 + 1 + 5 = 14 and the even ones 2 + 4 + 6 = 12. The
    // total 26 ends in 6, so the control is 10 - 6 = 4.
    int even = 0, odd = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        const int d = digits[i] - '0';
        // The index starts at 0, so an even index is an odd place in the published rule. Doubling
        // gives at most 18, and its two digits are added: 7 becomes 14 and then 5.
        if (i % 2 == 0) odd += (2 * d) % 10 + (2 * d) / 10;
        else even += d;
    }
    // The outer remainder turns 10 into 0 when the total already ends in 0.
    return (10 - (even + odd) % 10) % 10;
}

// Digits are drawn one by one so that leading zeros are kept. The generator comes by reference, so
// successive calls go on along one sequence instead of repeating the same digits.
std::string sevenDigits(std::mt19937& random)
{
    std::uniform_int_distribution<int> digit(0, 9);
    std::string digits;
    for (int i = 0; i < 7; ++i) digits.push_back(static_cast<char>('0' + digit(random)));
    return digits;
}

// Runs one value through a new validator. Build revision 0 shuts out the test identifiers, so the
// generated tables measure the published rules alone.
bool accepted(const std::string& value)
{
    clsValNIF nif(0);
    nif.strValor(value);
    return nif.booVal_Correcto();
}

}  // namespace

TEST(clsValNIF, ProbesOfTheRules)
{
    // Written is the input and stored what strValor gives back after normalising. Letter and digit
    // are the control characters worked out by the validator, so they are expected even when the
    // value ends in a wrong one.
    struct Case {
        const char* written;
        bool autoFormat;
        const char* stored;
        bool format;
        bool correct;
        int error;
        bool pf;
        bool pj;
        const char* letter;
        const char* digit;
    };
    // With automatic format " 123z " is trimmed, put in capitals and filled to 00000123Z; 123
    // leaves 8 by 23, so the letter should be P and the value is wrong. "A" fills up to A00000000,
    // whose control is 0, and so passes. B1234567D ends in the right control letter, but kind B
    // takes the digit, which gives error 4; Q28260008 is the reverse case.
    const Case cases[] = {
        {"12345678Z", false, "12345678Z", true, true, 0, true, false, "Z", ""},
        {"12345678A", false, "12345678A", true, false, 0, true, false, "Z", ""},
        {"123456789", false, "123456789", true, false, 0, true, false, "Z", ""},
        {"x1234567l", false, "X1234567L", true, true, 0, true, false, "L", ""},
        {"Y1234567X", false, "Y1234567X", true, true, 0, true, false, "X", ""},
        {"Z1234567R", false, "Z1234567R", true, true, 0, true, false, "R", ""},
        {"B12345674", false, "B12345674", true, true, 0, false, true, "D", "4"},
        {"B1234567D", false, "B1234567D", true, false, 4, false, true, "D", "4"},
        {"Q2826000H", false, "Q2826000H", true, true, 0, false, true, "H", "8"},
        {"Q28260008", false, "Q28260008", true, false, 4, false, true, "H", "8"},
        {"N0012345E", false, "N0012345E", true, true, 0, false, true, "E", ""},
        {" 123z ", true, "00000123Z", true, false, 0, true, false, "P", ""},
        {"X123L", true, "X0000123L", true, false, 0, true, false, "P", ""},
        {"X123P", true, "X0000123P", true, true, 0, true, false, "P", ""},
        {"1234567", true, "01234567", false, false, 2, false, false, "", ""},
        {"A", true, "A00000000", true, true, 0, false, true, "J", "0"},
        {"b12345674 ", true, "B12345674", true, true, 0, false, true, "D", "4"},
        {"123456789X", true, "123456789X", false, false, 1, false, false, "", ""},
        {"123Z", false, "123Z", false, false, 2, false, false, "", ""},
        {"12345678-Z", false, "12345678-Z", false, false, 1, false, false, "", ""},
        {"12 45678Z", false, "12 45678Z", false, false, 3, false, false, "", ""},  // NIF: 5, then CIF: 3
        {"B12 45674", false, "B12 45674", false, false, 5, false, false, "", ""},
        {"I12345678", false, "I12345678", false, false, 4, false, false, "", ""},
        {"", false, "", false, false, 0, false, false, "", ""},
        {"    ", true, "", false, false, 0, false, false, "", ""},
        // Number 1 has a letter like every other number (and 0 too).
        {"00000001R", false, "00000001R", true, true, 0, true, false, "R", ""},
        {"X0000001R", false, "X0000001R", true, true, 0, true, false, "R", ""},
        {"X0000001W", false, "X0000001W", true, false, 0, true, false, "R", ""},
        {"Y0000001S", false, "Y0000001S", true, true, 0, true, false, "S", ""},
        {"00000000T", false, "00000000T", true, true, 0, true, false, "T", ""},
    };
    for (const Case& c : cases) {
        clsValNIF nif(0);
        // Set before the value, so that the filling with zeros applies when strValor stores it.
        nif.booAutoFormato(c.autoFormat);
        nif.strValor(c.written);
        SCOPED_TRACE(std::string("value '") + c.written + "'");
        EXPECT_EQ(nif.strValor(), c.stored);
        EXPECT_EQ(nif.booFmt_Correcto(), c.format);
        EXPECT_EQ(nif.booVal_Correcto(), c.correct);
        EXPECT_EQ(nif.intError(), c.error);
        EXPECT_EQ(nif.booPF(), c.pf);
        EXPECT_EQ(nif.booPJ(), c.pj);
        EXPECT_EQ(nif.strLetra_Control(), c.letter);
        EXPECT_EQ(nif.strDigito_Control(), c.digit);
    }
}

TEST(clsValNIF, KindOfAnalysisCanBeForced)
{
    // One object goes through the whole series, so an accepted value also has to replace the
    // outcome of the refused one before it.
    clsValNIF nif(0);
    // The forced CIF analysis does not fall back on the NIF rules, which would accept this value.
    nif.strValorCIF("12345678Z");
    EXPECT_FALSE(nif.booFmt_Correcto());
    EXPECT_EQ(nif.intError(), 3);
    // Likewise the forced NIF analysis refuses a good legal-entity identifier, here with error 4.
    nif.strValorNIF("B12345674");
    EXPECT_FALSE(nif.booFmt_Correcto());
    EXPECT_EQ(nif.intError(), 4);
    nif.strValorNIF("12345678Z");
    EXPECT_TRUE(nif.booVal_Correcto());
    nif.strValorCIF("Q2826000H");
    EXPECT_TRUE(nif.booVal_Correcto());
    EXPECT_TRUE(nif.booPJOrganismoAutonomo());
}

TEST(clsValNIF, KindsFollowTheFirstCharacter)
{
    using Kind = bool (clsValNIF::*)() const;
    // Some letters answer to two properties, a broad one and a narrow one: X, Y and Z share
    // booPFExtranjeroConNie, and P, Q and S share booPJOrganismoEstatalLocal.
    struct Case {
        const char* value;
        std::vector<Kind> kinds;  // exactly these are True
    };
    const Case cases[] = {
        {"12345678Z", {&clsValNIF::booPFNormal}},
        {"K1234567L", {&clsValNIF::booPFMenorDeEdad}},
        {"L1234567L", {&clsValNIF::booPFResidenteEnExtranjero}},
        {"X1234567L", {&clsValNIF::booPFExtranjeroConNie, &clsValNIF::booPFExtranjeroConNie_X}},
        {"Y1234567X", {&clsValNIF::booPFExtranjeroConNie, &clsValNIF::booPFExtranjeroConNie_Y}},
        {"Z1234567R", {&clsValNIF::booPFExtranjeroConNie, &clsValNIF::booPFExtranjeroConNie_Z}},
        {"M1234567L", {&clsValNIF::booPFExtranjeroConNieNoResidente}},
        {"T1234567L", {&clsValNIF::booPFExtranjeroSinNie}},
        {"A12345674", {&clsValNIF::booPJSociedadAnonima}},
        {"B12345674", {&clsValNIF::booPJSociedadLimitada}},
        {"C12345674", {&clsValNIF::booPJSociedadColectiva}},
        {"D12345674", {&clsValNIF::booPJSociedadComanditaria}},
        {"E12345674", {&clsValNIF::booPJComunidadDeBienes, &clsValNIF::booPJEntidadRegimenAtribucionRentas}},
        {"F12345674", {&clsValNIF::booPJSociedadCooperativa}},
        {"G12345674", {&clsValNIF::booPJAsociacion}},
        {"H12345674", {&clsValNIF::booPJComunidadDePropietarios}},
        {"J12345674", {&clsValNIF::booPJSociedadCivil, &clsValNIF::booPJEntidadRegimenAtribucionRentas}},
        {"N1234567D", {&clsValNIF::booPJEntidadNoResidente}},
        {"P1234567D", {&clsValNIF::booPJCorporacionLocal, &clsValNIF::booPJOrganismoEstatalLocal}},
        {"Q1234567D", {&clsValNIF::booPJOrganismoAutonomo, &clsValNIF::booPJOrganismoEstatalLocal}},
        {"S1234567D", {&clsValNIF::booPJOrganoDeLaAdministracion, &clsValNIF::booPJOrganismoEstatalLocal}},
        {"U12345674", {&clsValNIF::booPJUnionTemporalEmpresas}},
        {"V12345674", {&clsValNIF::booPJOtrasAsociaciones}},
        {"W1234567D", {&clsValNIF::booPJEstablecimientoNOResidente, &clsValNIF::booPJEntidadNoResidente}},
        {"R1234567D", {&clsValNIF::booPJInstitucionReligiosa}},
        {"12345678", {}},  // not well formed: no kind at all
    };
    // A kind property missing from this list would not be checked for any row, so a new one has to
    // be added here too.
    const Kind all[] = {
        &clsValNIF::booPFNormal, &clsValNIF::booPFMenorDeEdad, &clsValNIF::booPFResidenteEnExtranjero,
        &clsValNIF::booPFExtranjeroConNie, &clsValNIF::booPFExtranjeroConNie_X, &clsValNIF::booPFExtranjeroConNie_Y,
        &clsValNIF::booPFExtranjeroConNie_Z, &clsValNIF::booPFExtranjeroConNieNoResidente,
        &clsValNIF::booPFExtranjeroSinNie, &clsValNIF::booPJSociedadAnonima, &clsValNIF::booPJSociedadLimitada,
        &clsValNIF::booPJSociedadColectiva, &clsValNIF::booPJSociedadComanditaria,
        &clsValNIF::booPJComunidadDeBienes, &clsValNIF::booPJSociedadCooperativa, &clsValNIF::booPJAsociacion,
        &clsValNIF::booPJSociedadCivil, &clsValNIF::booPJComunidadDePropietarios,
        &clsValNIF::booPJEntidadRegimenAtribucionRentas, &clsValNIF::booPJEntidadNoResidente,
        &clsValNIF::booPJCorporacionLocal, &clsValNIF::booPJOrganismoAutonomo,
        &clsValNIF::booPJOrganoDeLaAdministracion, &clsValNIF::booPJOrganismoEstatalLocal,
        &clsValNIF::booPJUnionTemporalEmpresas, &clsValNIF::booPJOtrasAsociaciones,
        &clsValNIF::booPJEstablecimientoNOResidente, &clsValNIF::booPJInstitucionReligiosa,
    };
    for (const Case& c : cases) {
        clsValNIF nif(0);
        nif.strValor(c.value);
        for (std::size_t k = 0; k < std::size(all); ++k) {
            // Properties not listed in the row must be false, so one that answers to too many
            // letters fails as well as one that misses its own.
            const bool expected = std::find(c.kinds.begin(), c.kinds.end(), all[k]) != c.kinds.end();
            // Pointers to members have no printable name, so the message gives the place in the
            // list above, counted from 1.
            EXPECT_EQ((nif.*all[k])(), expected) << c.value << " kind property #" << k + 1;
        }
    }
}

TEST(clsValNIF, AcceptAnyValueSwitchAnalysesTheValueAgain)
{
    clsValNIF nif(0);
    nif.strValor("ABC");
    EXPECT_FALSE(nif.booFmt_Correcto());
    EXPECT_EQ(nif.intError(), 2);
    // Turning the switch on analyses the held "ABC" again without a new strValor. The value
    // becomes acceptable but gets no kind: it is neither a natural person nor a legal entity.
    nif.booDesconocido(true);
    EXPECT_TRUE(nif.booFmt_Correcto());
    EXPECT_TRUE(nif.booVal_Correcto());
    EXPECT_EQ(nif.intError(), 0);
    EXPECT_FALSE(nif.booPF());
    EXPECT_FALSE(nif.booPJ());
    EXPECT_FALSE(nif.booPJSociedadAnonima());
    // Turning it off must bring back the refusal and its error 2, not leave the acceptance
    // standing.
    nif.booDesconocido(false);
    EXPECT_FALSE(nif.booFmt_Correcto());
    EXPECT_EQ(nif.intError(), 2);
}

TEST(clsValNIF, SameValueAgainKeepsTheOutcome)
{
    clsValNIF nif(0);
    nif.strValor("B1234567D");
    EXPECT_EQ(nif.intError(), 4);
    nif.booAutoFormato(true);  // the normalised form stays the same
    // Put in capitals, this is the B1234567D already held. Error 4 and the kind must still be
    // there afterwards, whether or not the value is analysed again.
    nif.strValor("b1234567d");
    EXPECT_EQ(nif.intError(), 4);
    EXPECT_TRUE(nif.booPJSociedadLimitada());
    // An empty value is a real change and clears the whole outcome, control characters included.
    nif.strValor("");
    EXPECT_EQ(nif.strValor(), "");
    EXPECT_FALSE(nif.booFmt_Correcto());
    EXPECT_FALSE(nif.booPJ());
    EXPECT_EQ(nif.strDigito_Control(), "");
}

TEST(clsValNIF, TestIdentifiersPassOnlyInTestBuildsWithARevision)
{
    // Two revisions decide together: the one passed to the constructor for the build, and the one
    // the caller sets with intAppRevision.
    struct Case {
        int buildRevision;
        std::int16_t appRevision;
        bool accepted;
    };
    // The four combinations of zero and non-zero show that both revisions are needed; either one
    // at 0 is enough to refuse the identifier.
    const Case cases[] = {{3, 1, true}, {3, 0, false}, {0, 1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("build " + std::to_string(c.buildRevision) + ", caller " + std::to_string(c.appRevision));
        clsValNIF automatic(c.buildRevision);
        automatic.intAppRevision(c.appRevision);
        automatic.strValor("QZRA12345");
        EXPECT_EQ(automatic.booFmt_Correcto(), c.accepted);
        EXPECT_EQ(automatic.booVal_Correcto(), c.accepted);
        // In automatic analysis an accepted test identifier counts as natural person and legal
        // entity at once, which no ordinary value in these tests does.
        EXPECT_EQ(automatic.booPF(), c.accepted);
        EXPECT_EQ(automatic.booPJ(), c.accepted);
        EXPECT_EQ(automatic.intError(), c.accepted ? 0 : 5);
        EXPECT_FALSE(automatic.booPJOrganismoAutonomo()) << "a test identifier has no kind";

        clsValNIF asNif(c.buildRevision);
        asNif.intAppRevision(c.appRevision);
        // A forced analysis narrows that down: as a NIF it is a natural person alone, and as a
        // CIF, further down, a legal entity alone.
        asNif.strValorNIF("QZRA12345");
        EXPECT_EQ(asNif.booVal_Correcto(), c.accepted);
        EXPECT_EQ(asNif.booPF(), c.accepted);
        EXPECT_FALSE(asNif.booPJ());

        clsValNIF asCif(c.buildRevision);
        asCif.intAppRevision(c.appRevision);
        asCif.strValorCIF("QZRA12345");
        EXPECT_EQ(asCif.booVal_Correcto(), c.accepted);
        EXPECT_EQ(asCif.booPJ(), c.accepted);
        EXPECT_FALSE(asCif.booPF());
    }
}

TEST(clsValNIF, ThisBuildsRevisionDecidesByDefault)
{
    // The default constructor takes the revision of the build under test, unlike the other tests
    // here, which pass one in.
    clsValNIF nif;
    EXPECT_EQ(nif.intBuildRevision(), clsValNIF::buildRevision());
    nif.intAppRevision(1);
    nif.strValor("QZRA12345");
    // The expected result is worked out from buildRevision(), so the test holds in builds with a
    // revision and in builds without one. The caller's 1 leaves the build's revision as the
    // deciding factor.
    EXPECT_EQ(nif.booVal_Correcto(), clsValNIF::buildRevision() != 0);
}

TEST(clsValNIF, GeneratedNifTableAcceptsOnlyThePublishedLetter)
{
    // The fixed seed makes a failing number come up again on the next run with the same library.
    std::mt19937 random(20140101);
    std::uniform_int_distribution<long> number(0, 99999999);
    for (int i = 0; i < 10000; ++i) {
        const long n = number(random);
        // Eight digits and the closing zero byte. The upper limit of 99999999 keeps the printed
        // number within that size.
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08ld", n);
        const char right = nifLetter(n);
        // Trying all 26 letters checks refusals too: exactly one may pass for a number, so a
        // validator that accepted too much would fail.
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            const std::string value = std::string(digits) + letter;
            // A fatal check stops at the first wrong value, which keeps one broken rule from
            // printing thousands of failures.
            ASSERT_EQ(accepted(value), letter == right) << value;
        }
    }
}

TEST(clsValNIF, GeneratedNieTableAcceptsOnlyThePublishedLetter)
{
    std::mt19937 random(20140202);
    for (const char prefix : {'X', 'Y', 'Z'}) {
        const long lead = prefix - 'X';  // X, Y and Z stand for 0, 1 and 2
        for (int i = 0; i < 10000; ++i) {
            const std::string digits = sevenDigits(random);
            // The prefix acts as the leading digit of an eight-digit number: Y1234567 counts as
            // 11234567, which leaves 10 by 23 and so takes X.
            const char right = nifLetter(lead * 10000000 + std::stol(digits));
            for (char letter = 'A'; letter <= 'Z'; ++letter) {
                const std::string value = prefix + digits + letter;
                ASSERT_EQ(accepted(value), letter == right) << value;
            }
        }
    }
}

TEST(clsValNIF, GeneratedCifTableAcceptsOnlyTheControlOfItsKind)
{
    // These kinds end in the control digit, the ones on the next line in a control letter. The
    // form that belongs to the other group is refused even when its value is right.
    const std::string digitKinds = "ABCDEFGHJUV";
    const std::string letterKinds = "NPQRSW";
    // The control value is the position in this text: 0 gives J, 1 gives A and 4 gives D.
    const std::string letters = "JABCDEFGHI";
    const std::string kinds = digitKinds + letterKinds;
    std::mt19937 random(20140303);
    // Both limits of the distribution are included, hence the size less one.
    std::uniform_int_distribution<std::size_t> kindOf(0, kinds.size() - 1);
    for (int i = 0; i < 10000; ++i) {
        const char kind = kinds[kindOf(random)];
        const std::string digits = sevenDigits(random);
        const int control = cifControl(digits);
        const bool takesDigit = digitKinds.find(kind) != std::string::npos;
        const char right = takesDigit ? static_cast<char>('0' + control) : letters[static_cast<std::size_t>(control)];
        // Digits and letters are both tried for each number. With control 4, kind B may pass with
        // "4" but not with "D", and kind N the other way round.
        for (const char check : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
            const std::string value = kind + digits + check;
            ASSERT_EQ(accepted(value), check == right) << value;
        }
    }
}

// Every first character, in capitals and small letters, before seven digits
// and every last character, against the published rules: digits and K, L, M,
// T, X, Y and Z are natural persons checked by the letter table, the legal
// entities' letters take the control digit or the control letter of their
// kind, and any other first character has no kind and is refused. A last
// character of two bytes is never a control character.
TEST(clsValNIF, EveryFirstCharacterGivesItsKindAndItsCheck)
{
    const std::string natural = "0123456789KLMTXYZ";
    const std::string digitKinds = "ABCDEFGHJUV";
    const std::string letterKinds = "NPQRSW";
    const std::string cifLetters = "JABCDEFGHI";
    // Changes ASCII letters alone and leaves other characters as they are, so the expectations
    // below do not depend on the locale.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    std::vector<std::string> firsts, lasts;
    // Runs through the printable ASCII characters, so punctuation is tried as a first character as
    // well as digits and letters.
    for (char c = ' '; c <= '~'; ++c) firsts.emplace_back(1, c);
    firsts.emplace_back("\xC3\xB1");  // ñ
    for (const char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-")) lasts.emplace_back(1, c);
    lasts.emplace_back("\xC3\x91");  // Ñ
    std::mt19937 random(20141231);
    for (const std::string& first : firsts) {
        if (first == " ") continue;  // trimmed away: too short
        const std::string digits = sevenDigits(random);
        // A first character of two bytes is marked with a zero, which matches none of the kinds
        // below.
        const char u = first.size() == 1 ? upper(first[0]) : '\0';
        const bool person = u != '\0' && natural.find(u) != std::string::npos;
        const bool entity = u != '\0' && (digitKinds + letterKinds).find(u) != std::string::npos;
        // Zero means that no last character can be right; it stays so when the first character has
        // no kind.
        char right = 0;
        if (person) {
            // A leading digit is part of the number itself, so 1 before 2345678 gives 12345678. Y
            // and Z count as 1 and 2, and the other letters, X among them, as 0.
            const long lead = u >= '0' && u <= '9' ? u - '0' : (u == 'Y' ? 1 : (u == 'Z' ? 2 : 0));
            right = nifLetter(lead * 10000000 + std::stol(digits));
        } else if (entity) {
            const int control = cifControl(digits);
            right = digitKinds.find(u) != std::string::npos ? static_cast<char>('0' + control)
                                                             : cifLetters[static_cast<std::size_t>(control)];
        }
        for (const std::string& last : lasts) {
            const std::string value = first + digits + last;
            // A validator is built here instead of calling accepted, because the format and the
            // two kinds are compared as well.
            clsValNIF nif(0);
            nif.strValor(value);
            // A small control letter counts like its capital, since strValor puts the value in
            // capitals.
            const bool expected = right != 0 && last.size() == 1 && upper(last[0]) == right;
            EXPECT_EQ(nif.booVal_Correcto(), expected) << value;
            // Format and kind hang on the first character alone in this table. A wrong last
            // character, even a hyphen or one of two bytes, affects just booVal_Correcto.
            EXPECT_EQ(nif.booFmt_Correcto(), person || entity) << value;
            EXPECT_EQ(nif.booPF(), person) << value;
            EXPECT_EQ(nif.booPJ(), entity) << value;
        }
    }
}
