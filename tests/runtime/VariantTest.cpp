// Variant values: kinds, exact reads, the runtime's conversions with their
// failures, and the runtime's comparison rules.
#include "runtime/Variant.h"

#include <gtest/gtest.h>

#include "runtime/Collection.h"

using namespace runtime;

namespace {

// Reads the amount from text with a point for the decimals, so that a table states an exact
// Currency and not a rounded double. A text that fromText refuses marks the test as failed but
// does not stop it, as EXPECT_TRUE goes on, and value is still returned.
Currency cur(const char* text)
{
    Currency value;
    EXPECT_TRUE(Currency::fromText(text, value)) << text;
    return value;
}

// Takes the day first, then month and year; the time defaults to midnight, so dmy(1, 1, 2014) is
// the whole day number 41640. Parts that make no date fail the test without ending it.
Date dmy(int d, int m, int y, int hh = 0, int mm = 0, int ss = 0)
{
    Date date;
    EXPECT_TRUE(Date::fromParts(d, m, y, hh, mm, ss, date));
    return date;
}

// The smallest possible Object. Its typeName differs from the C++ class name, which shows that a
// Variant asks the object it holds for the name.
class Invoice : public Object {
public:
    std::string typeName() const override { return "clsFactura"; }
};

}  // namespace

// Three answers describe one value and are not interchangeable. varType is 9 for an object, for
// Nothing and for a collection alike; kind sets only the collection apart, and typeName is needed
// to tell Nothing from an object.
TEST(Variant, KnowsItsKind)
{
    auto object = std::make_shared<Invoice>();
    struct Case {
        Variant value;
        VariantKind kind;
        int varType;
        const char* typeName;
    } cases[] = {
        {Variant(), VariantKind::Empty, 0, "Empty"},
        {Variant::makeNull(), VariantKind::Null, 1, "Null"},
        {Variant(std::int16_t(7)), VariantKind::Integer, 2, "Integer"},
        {Variant(7), VariantKind::Long, 3, "Long"},
        {Variant(cur("1.5")), VariantKind::Currency, 6, "Currency"},
        {Variant(1.5), VariantKind::Double, 5, "Double"},
        {Variant(dmy(1, 1, 2014)), VariantKind::Date, 7, "Date"},
        {Variant("text"), VariantKind::String, 8, "String"},
        {Variant(true), VariantKind::Boolean, 11, "Boolean"},
        {Variant(object), VariantKind::Object, 9, "clsFactura"},
        {Variant::makeNothing(), VariantKind::Object, 9, "Nothing"},
        {Variant(Collection::create()), VariantKind::Collection, 9, "Collection"},
        // An object that is a collection is held as one.
        {Variant(ObjectPtr(Collection::create())), VariantKind::Collection, 9, "Collection"},
        // A null collection reference is Nothing.
        {Variant(CollectionPtr()), VariantKind::Object, 9, "Nothing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.kind(), c.kind) << c.typeName;
        EXPECT_EQ(c.value.varType(), c.varType) << c.typeName;
        EXPECT_EQ(c.value.typeName(), c.typeName);
    }
    EXPECT_TRUE(Variant::makeNothing().isNothing());
    EXPECT_TRUE(Variant::makeNothing().isObject());
    EXPECT_FALSE(Variant(object).isNothing());
    EXPECT_TRUE(Variant(Collection::create()).isObject());
    EXPECT_FALSE(Variant("x").isObject());
}

// The tryGet reads never convert: a String "12" is refused as a Long, although toLong accepts such
// a text. They answer with their return value alone and set no error number.
TEST(Variant, ExactReadsTakeOnlyTheirOwnKind)
{
    const Variant text("12");
    std::int32_t number = 99;
    EXPECT_FALSE(text.tryGetLong(number));
    // A refused read leaves the caller's variable as it was, so 99 is still there.
    EXPECT_EQ(number, 99);
    std::string s;
    ASSERT_TRUE(text.tryGetString(s));
    EXPECT_EQ(s, "12");
    EXPECT_EQ(*text.stringPtr(), "12");
    // Any kind but String gives a null pointer here, so a caller must test it before reading
    // through it.
    EXPECT_EQ(Variant(12).stringPtr(), nullptr);

    std::int16_t small = 0;
    EXPECT_FALSE(Variant(12).tryGetInteger(small));  // a Long is not an Integer
    ASSERT_TRUE(Variant(std::int16_t(12)).tryGetInteger(small));
    EXPECT_EQ(small, 12);

    auto invoice = std::make_shared<Invoice>();
    const Variant held(invoice);
    // The pointer that comes back shares ownership of the very object put in. Asking for a class
    // the object does not have gives null, not an error.
    EXPECT_EQ(held.objectAs<Invoice>(), invoice);
    EXPECT_EQ(held.objectAs<Collection>(), nullptr);
    CollectionPtr col;
    EXPECT_FALSE(held.tryGetCollection(col));
    // Starts out pointing at an object so that the null below can only have been written by the
    // read. Nothing is a successful read of a null reference; a number, by contrast, is refused.
    ObjectPtr nothing = invoice;
    ASSERT_TRUE(Variant::makeNothing().tryGetObject(nothing));
    EXPECT_EQ(nothing, nullptr);
    EXPECT_FALSE(Variant(5).tryGetObject(nothing));
}

// Setting a number or a flag gives what assigning a Variant of it gives,
// over a value of the same kind or of any other.
TEST(Variant, SettingANumberOrFlagIsAssigningIt)
{
    // The earlier values cover plain numbers and also a text and a collection, which own something
    // that the setter has to replace along with the kind.
    const Variant before[] = {Variant(), Variant::makeNull(), Variant(std::int16_t(3)), Variant(7),
                              Variant(Currency::fromRaw(-12345)), Variant(2.5), Variant("texto largo de una fila"),
                              Variant(true), Variant(Collection::create())};
    for (const Variant& held : before) {
        // Each setter overwrites its target, so each gets its own copy, and held stays unchanged
        // to name its kind in the failure messages.
        Variant whole = held, amount = held, flag = held;
        whole.setLong(-42);
        amount.setCurrency(Currency::fromRaw(98765));
        flag.setBoolean(false);
        // Equality of Variants compares the kind too, so this proves that the value became a Long,
        // not merely that it is worth -42.
        EXPECT_EQ(whole, Variant(-42)) << static_cast<int>(held.kind());
        EXPECT_EQ(amount, Variant(Currency::fromRaw(98765))) << static_cast<int>(held.kind());
        EXPECT_EQ(flag, Variant(false)) << static_cast<int>(held.kind());
    }
}

TEST(Variant, ConvertsToWholeNumbersWithHalvesToEven)
{
    struct Case {
        Variant value;
        bool ok;
        std::int32_t expected;  // or the error number
    } cases[] = {
        {Variant(2.5), true, 2},           {Variant(3.5), true, 4},
        {Variant(-2.5), true, -2},         {Variant(2.6), true, 3},
        {Variant(cur("2.5")), true, 2},    {Variant(cur("3.5")), true, 4},
        {Variant(cur("-3.5")), true, -4},  {Variant(cur("-2.5001")), true, -3},
        {Variant(" 12.5 "), true, 12},     {Variant("13.5"), true, 14},
        {Variant("-42"), true, -42},       {Variant("+7"), true, 7},
        {Variant("1e3"), true, 1000},      {Variant(true), true, -1},
        {Variant(), true, 0},              {Variant(dmy(1, 1, 2014, 18, 0, 0)), true, 41641},
        {Variant("abc"), false, err::TypeMismatch},   {Variant(""), false, err::TypeMismatch},
        {Variant("1.234,5"), false, err::TypeMismatch}, {Variant("12abc"), false, err::TypeMismatch},
        {Variant::makeNull(), false, err::InvalidUseOfNull},
        {Variant(Collection::create()), false, err::TypeMismatch},
        {Variant(2147483647.5), false, err::Overflow},  {Variant("2147483648"), false, err::Overflow},
        {Variant(-2147483648.6), false, err::Overflow}, {Variant(1e300), false, err::Overflow},
    };
    for (const Case& c : cases) {
        // 5555 is no expected result in the table, so a conversion that reports success without
        // writing its output is caught.
        std::int32_t out = 5555;
        Error error;
        EXPECT_EQ(c.value.toLong(out, &error), c.ok) << c.value.debugText();
        if (c.ok)
            EXPECT_EQ(out, c.expected) << c.value.debugText();
        else
            EXPECT_EQ(error.number, c.expected) << c.value.debugText();
    }
    std::int16_t small;
    Error error;
    // 32767.5 lies between 32767 and the even 32768, so it rounds up out of the range of an
    // Integer. The next call passes no Error, which is optional, and -32768 is the lowest value
    // that still fits.
    EXPECT_FALSE(Variant(32767.5).toInteger(small, &error));
    EXPECT_EQ(error.number, err::Overflow);
    EXPECT_FALSE(Variant(40000).toInteger(small));
    ASSERT_TRUE(Variant(-32768).toInteger(small));
    EXPECT_EQ(small, -32768);
}

// Currency keeps four decimals, and longer amounts are rounded, not cut: -12.34567 gives -12.3457.
// Texts may have blanks around them and an exponent, but the decimal sign is the point; "1,5" is a
// TypeMismatch.
TEST(Variant, ConvertsToCurrencyAndDouble)
{
    Currency amount;
    ASSERT_TRUE(Variant(1234.56785).toCurrency(amount));
    EXPECT_EQ(amount, cur("1234.5679"));
    ASSERT_TRUE(Variant(" -12.34567 ").toCurrency(amount));
    EXPECT_EQ(amount, cur("-12.3457"));
    ASSERT_TRUE(Variant("1.5e3").toCurrency(amount));
    EXPECT_EQ(amount, cur("1500"));
    ASSERT_TRUE(Variant(std::int16_t(-3)).toCurrency(amount));
    EXPECT_EQ(amount, cur("-3"));
    Error error;
    EXPECT_FALSE(Variant("1,5").toCurrency(amount, &error));
    EXPECT_EQ(error.number, err::TypeMismatch);
    // This text is a proper number, so the failure is Overflow and not TypeMismatch. With four
    // decimals in 64 bits it would need 10^19 units, and the limit is about 9.22 * 10^18.
    EXPECT_FALSE(Variant("1000000000000000").toCurrency(amount, &error));
    EXPECT_EQ(error.number, err::Overflow);
    EXPECT_FALSE(Variant(1e16).toCurrency(amount, &error));
    EXPECT_EQ(error.number, err::Overflow);

    double real = 0;
    ASSERT_TRUE(Variant(" -.5 ").toDouble(real));
    EXPECT_EQ(real, -0.5);
    ASSERT_TRUE(Variant(cur("0.0001")).toDouble(real));
    EXPECT_EQ(real, 0.0001);
    ASSERT_TRUE(Variant(false).toDouble(real));
    EXPECT_EQ(real, 0.0);
    for (const char* bad : {"inf", "nan", "0x10", "1.5.2", "", "  ", "1e999"}) {
        EXPECT_FALSE(Variant(bad).toDouble(real, &error)) << bad;
        EXPECT_EQ(error.number, err::TypeMismatch) << bad;
        EXPECT_FALSE(Variant(bad).isNumeric()) << bad;
    }
    EXPECT_TRUE(Variant("12.5").isNumeric());
    EXPECT_TRUE(Variant().isNumeric());
    EXPECT_TRUE(Variant(true).isNumeric());
    EXPECT_FALSE(Variant::makeNull().isNumeric());
}

// Doubles show at most fifteen significant digits, so a third ends after fifteen threes, and minus
// zero loses its sign. A date shows its time only when that is not midnight, and on day 0 the date
// part is dropped instead.
TEST(Variant, ConvertsToTextInThePlainForm)
{
    struct Case {
        Variant value;
        const char* text;
    } cases[] = {
        {Variant(), ""},
        {Variant(std::int16_t(-12)), "-12"},
        {Variant(2147483647), "2147483647"},
        {Variant(cur("1234.50")), "1234.5"},
        {Variant(0.1), "0.1"},
        {Variant(1.0 / 3.0), "0.333333333333333"},
        {Variant(-0.0), "0"},
        {Variant(1e20), "1E+20"},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(dmy(5, 3, 2014)), "05/03/2014"},
        {Variant(dmy(5, 3, 2014, 9, 5, 0)), "05/03/2014 09:05:00"},
        {Variant(dmy(30, 12, 1899, 6, 0, 0)), "06:00:00"},  // day 0: only the time
        {Variant("as is "), "as is "},
    };
    for (const Case& c : cases) {
        // The old text shows that the result replaces what was there: Empty must leave "", not
        // "old".
        std::string out = "old";
        ASSERT_TRUE(c.value.toString(out)) << c.text;
        EXPECT_EQ(out, c.text);
    }
    std::string out;
    Error error;
    // Null and Empty part ways here: Empty becomes an empty text, whereas Null has no text form
    // and fails.
    EXPECT_FALSE(Variant::makeNull().toString(out, &error));
    EXPECT_EQ(error.number, err::InvalidUseOfNull);
    EXPECT_EQ(error.description, "Uso no válido de Null");
    EXPECT_FALSE(Variant(std::make_shared<Invoice>()).toString(out, &error));
    EXPECT_EQ(error.number, err::TypeMismatch);
}

// Any number other than zero is true, even 0.0001, and a numeric text follows the same rule, so
// "2" is true. Other texts must be true or false in any case, blanks around them allowed. "S" is
// refused here, though FCC::varPAN_MEM reads it as true.
TEST(Variant, ConvertsToBooleanAndDate)
{
    struct Case {
        Variant value;
        bool ok;
        bool expected;
    } flags[] = {
        {Variant("TRUE"), true, true}, {Variant(" false "), true, false}, {Variant("0"), true, false},
        {Variant("2"), true, true},    {Variant(0.0), true, false},       {Variant(cur("0.0001")), true, true},
        {Variant(), true, false},      {Variant("S"), false, false},      {Variant::makeNull(), false, false},
    };
    for (const Case& c : flags) {
        bool out = false;
        EXPECT_EQ(c.value.toBoolean(out), c.ok) << c.value.debugText();
        // The output is looked at only after a success; on a refusal the test relies on nothing
        // about it.
        if (c.ok) {
            EXPECT_EQ(out, c.expected) << c.value.debugText();
        }
    }

    Date date;
    // With slashes the day comes first, with dashes and a leading year the year does; both texts
    // give 5 March 2014.
    ASSERT_TRUE(Variant("05/03/2014").toDate(date));
    EXPECT_EQ(date, dmy(5, 3, 2014));
    ASSERT_TRUE(Variant("2014-03-05").toDate(date));
    EXPECT_EQ(date, dmy(5, 3, 2014));
    ASSERT_TRUE(Variant(41640).toDate(date));
    EXPECT_EQ(date, dmy(1, 1, 2014));
    Error error;
    // A day that the month lacks is refused and not carried over into March. A day number too far
    // off, such as 1e9 below, is an Overflow instead.
    EXPECT_FALSE(Variant("31/02/2014").toDate(date, &error));
    EXPECT_EQ(error.number, err::TypeMismatch);
    EXPECT_FALSE(Variant(1e9).toDate(date, &error));
    EXPECT_EQ(error.number, err::Overflow);
}

// The result is -1, 0 or 1. Numbers compare by value across kinds, and Empty equals both 0 and "".
// The two largest amounts differ by one raw unit; turned into doubles both would become 2^63 and
// look equal, so Currency must be compared exactly. Binary order puts "B" (0x42) before "a"
// (0x61); Text order ignores case.
TEST(Variant, ComparesAsTheRuntimeDoes)
{
    struct Case {
        Variant a, b;
        CompareMethod method;
        int expected;
    } cases[] = {
        {Variant(2), Variant(2.0), CompareMethod::Binary, 0},
        {Variant(cur("2.5")), Variant(std::int16_t(3)), CompareMethod::Binary, -1},
        {Variant(Currency::max()), Variant(Currency::fromRaw(INT64_MAX - 1)), CompareMethod::Binary, 1},
        {Variant(), Variant(0), CompareMethod::Binary, 0},
        {Variant(), Variant(""), CompareMethod::Binary, 0},
        {Variant(true), Variant(-1), CompareMethod::Binary, 0},
        {Variant(dmy(1, 1, 2014)), Variant(41640.0), CompareMethod::Binary, 0},
        {Variant("a"), Variant("B"), CompareMethod::Binary, 1},
        {Variant("a"), Variant("B"), CompareMethod::Text, -1},
        {Variant("ñ"), Variant("Ñ"), CompareMethod::Text, 0},
        {Variant(100), Variant("5"), CompareMethod::Binary, -1},  // numbers before texts
        {Variant("5"), Variant(100), CompareMethod::Binary, 1},
    };
    for (const Case& c : cases) {
        int result = 99;
        ASSERT_TRUE(compare(c.a, c.b, result, c.method)) << c.a.debugText() << " vs " << c.b.debugText();
        EXPECT_EQ(result, c.expected) << c.a.debugText() << " vs " << c.b.debugText();
    }
    int result;
    Error error;
    EXPECT_FALSE(compare(Variant::makeNull(), Variant(1), result, CompareMethod::Binary, &error));
    EXPECT_EQ(error.number, err::InvalidUseOfNull);
    EXPECT_FALSE(compare(Variant(Collection::create()), Variant(1), result, CompareMethod::Binary, &error));
    EXPECT_EQ(error.number, err::TypeMismatch);
    // valuesEqual answers with a plain bool, so a comparison that Null makes impossible comes out
    // as false, even between two Nulls.
    EXPECT_FALSE(valuesEqual(Variant::makeNull(), Variant::makeNull()));
    EXPECT_TRUE(valuesEqual(Variant("abc"), Variant("ABC"), CompareMethod::Text));

    auto shared = Collection::create();
    // Identity of the reference counts, not contents: two empty collections differ. Nothing is the
    // same as Nothing, but two equal Longs are not, since they hold no object.
    EXPECT_TRUE(sameObject(Variant(shared), Variant(shared)));
    EXPECT_FALSE(sameObject(Variant(shared), Variant(Collection::create())));
    EXPECT_TRUE(sameObject(Variant::makeNothing(), Variant::makeNothing()));
    EXPECT_FALSE(sameObject(Variant(1), Variant(1)));

    // Identity, for tests and lookups: kind matters.
    EXPECT_EQ(Variant(2), Variant(2));
    // compare gives 0 for 2 and 2.0, while == tells them apart. Code that looks for equal values
    // across kinds needs compare or valuesEqual.
    EXPECT_FALSE(Variant(2) == Variant(std::int16_t(2)));
    EXPECT_FALSE(Variant(2) == Variant(2.0));
}
