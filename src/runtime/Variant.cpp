// Conversions and comparisons of Variant values. Texts are read and written in
// the program's plain form with "." as decimal mark, never through the C
// locale (std::from_chars / std::to_chars), so a user's regional settings
// cannot change a value.
#include "runtime/Variant.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "runtime/Collection.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace runtime {

namespace {

// A plain number text: blanks around, optional sign, digits with an optional
// "." and an optional exponent. No "inf", "nan" or hexadecimal forms.
bool parseDouble(std::string_view text, double& out)
{
    // Trims, takes the sign off by hand and gives the rest to std::from_chars, which reads a
    // leading "-" but refuses "+". `out` is written only on success.
    text = trimSpacesAndTabs(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The first character after the sign must be a digit or ".", which shuts out "inf" and "nan"
    // and also a second sign, as in "--5".
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.'))
        return false;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The number must use up the whole text: "12abc" stops at "a", and "0x10" stops at "x" after
    // reading 0, so both fail. "1e999" fails as out of range.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    out = negative ? -value : value;
    return true;
}

// The nearest integer, a half to the even one, whatever the rounding mode.
double roundHalfEven(double value)
{
    double nearest = std::round(value);  // halves away from zero
    // On an exact half, rounding half the value and doubling it always lands on an even number:
    // 2.5 gives round(1.25) * 2 = 2, and 3.5 gives round(1.75) * 2 = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5) nearest = 2.0 * std::round(value / 2.0);
    return nearest;
}

// The range is tested after rounding and before the cast, because casting a double that the
// integer type cannot hold is undefined. With the 16-bit limits 32767.4 becomes 32767 and fits,
// while 32767.5 rounds to 32768 and overflows. Callers pass 16-bit or 32-bit limits, which a
// double holds exactly.
bool doubleToInteger(double value, std::int64_t low, std::int64_t high, std::int64_t& out, Error* error)
{
    if (!std::isfinite(value)) return fail(error, err::Overflow);
    const double rounded = roundHalfEven(value);
    if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high))
        return fail(error, err::Overflow);
    out = static_cast<std::int64_t>(rounded);
    return true;
}

// Whole units of an amount, a half to the even one.
std::int64_t currencyToWhole(Currency value)
{
    // Works in integers only, so no binary rounding enters. At exactly half, only an odd whole
    // part moves away from zero: 2.5 stays 2, 3.5 becomes 4 and -3.5 becomes -4. The fraction has
    // one sign, so at most one of the two adjustments below applies.
    std::int64_t whole = value.wholePart();
    const std::int64_t fraction = value.fractionRaw();  // same sign as the amount
    const std::int64_t half = Currency::Scale / 2;
    // The parity test is "!= 0" and not "== 1", since the remainder of a negative odd number is -1
    // in C++.
    if (fraction > half || (fraction == half && (whole % 2 != 0))) ++whole;
    if (fraction < -half || (fraction == -half && (whole % 2 != 0))) --whole;
    return whole;
}

// Writes up to 15 significant digits, which hides binary noise: 0.1 + 0.2 reads "0.3". The price
// is that the text of a Double may not read back as exactly the same value.
std::string doubleText(double value)
{
    // Negative zero also equals 0, so it is written "0" and not "-0".
    if (value == 0) return "0";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (ec != std::errc()) return "0";
    std::string text(buffer, end);
    // to_chars writes a small exponent letter; 1e20 comes out as "1e+20" and is returned as
    // "1E+20".
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

}  // namespace

// A Collection that arrives as a plain object pointer is stored as a collection, so
// tryGetCollection finds it and operator== sees the same alternative whichever constructor was
// used. A null pointer fails the cast and is kept as a null ObjectPtr.
Variant::Variant(ObjectPtr object)
{
    if (auto collection = std::dynamic_pointer_cast<Collection>(object))
        m_value = std::move(collection);
    else
        m_value = std::move(object);
}

// A null collection is stored as a null ObjectPtr, the one form isNothing recognizes. debugText
// relies on this when it uses collectionPtr() without a null test.
Variant::Variant(CollectionPtr collection)
{
    if (collection)
        m_value = std::move(collection);
    else
        m_value = ObjectPtr();
}

// Null is not Empty: the conversions below refuse Null with InvalidUseOfNull, while Empty converts
// to 0, an empty text or False.
Variant Variant::makeNull()
{
    Variant v;
    v.m_value = NullTag{};
    return v;
}

// The codes are written out and do not follow the order of the cases (Currency is 6, Double 5).
// Objects and collections share 9, so only typeName or the kind tells them apart.
int Variant::varType() const
{
    switch (kind()) {
    case VariantKind::Empty: return 0;
    case VariantKind::Null: return 1;
    case VariantKind::Integer: return 2;
    case VariantKind::Long: return 3;
    case VariantKind::Currency: return 6;
    case VariantKind::Double: return 5;
    case VariantKind::Date: return 7;
    case VariantKind::String: return 8;
    case VariantKind::Boolean: return 11;
    case VariantKind::Object:
    case VariantKind::Collection: return 9;
    }
    return 0;
}

std::string Variant::typeName() const
{
    switch (kind()) {
    case VariantKind::Empty: return "Empty";
    case VariantKind::Null: return "Null";
    case VariantKind::Integer: return "Integer";
    case VariantKind::Long: return "Long";
    case VariantKind::Currency: return "Currency";
    case VariantKind::Double: return "Double";
    case VariantKind::Date: return "Date";
    case VariantKind::String: return "String";
    case VariantKind::Boolean: return "Boolean";
    case VariantKind::Object: {
        // A held object names its own type; a null pointer has none to ask and reads "Nothing".
        const Object* object = objectPtr();
        return object ? object->typeName() : "Nothing";
    }
    case VariantKind::Collection: return "Collection";
    }
    return "Empty";
}

// Goes by the stored kind alone, so Boolean, Date, Empty and number texts are excluded; isNumeric
// is the wider test.
bool Variant::isNumber() const
{
    switch (kind()) {
    case VariantKind::Integer:
    case VariantKind::Long:
    case VariantKind::Currency:
    case VariantKind::Double: return true;
    default: return false;
    }
}

bool Variant::isNumeric() const
{
    if (isNumber() || isBoolean() || isEmpty()) return true;
    double ignored;
    return isString() && parseDouble(*stringPtr(), ignored);
}

bool Variant::isNothing() const
{
    const ObjectPtr* object = std::get_if<ObjectPtr>(&m_value);
    return object && !*object;
}

// The tryGet methods read the stored kind without converting: a Long holding 5 is not given as an
// Integer. When the kind differs they return false and leave `out` untouched.
bool Variant::tryGetInteger(std::int16_t& out) const
{
    if (auto p = std::get_if<std::int16_t>(&m_value)) return out = *p, true;
    return false;
}

bool Variant::tryGetDouble(double& out) const
{
    if (auto p = std::get_if<double>(&m_value)) return out = *p, true;
    return false;
}

bool Variant::tryGetDate(Date& out) const
{
    if (auto p = std::get_if<Date>(&m_value)) return out = *p, true;
    return false;
}

bool Variant::tryGetString(std::string& out) const
{
    if (auto p = std::get_if<std::string>(&m_value)) return out = *p, true;
    return false;
}

// A collection is also given out as its base object, so callers that treat objects alike need no
// separate case.
bool Variant::tryGetObject(ObjectPtr& out) const
{
    if (auto p = std::get_if<ObjectPtr>(&m_value)) return out = *p, true;
    if (auto p = std::get_if<CollectionPtr>(&m_value)) return out = *p, true;
    return false;
}

bool Variant::tryGetCollection(CollectionPtr& out) const
{
    if (auto p = std::get_if<CollectionPtr>(&m_value)) return out = *p, true;
    return false;
}

// The pointer is borrowed: it stays valid only while some shared pointer, such as the one in this
// Variant, keeps the collection alive.
Collection* Variant::collectionPtr() const
{
    auto p = std::get_if<CollectionPtr>(&m_value);
    return p ? p->get() : nullptr;
}

// nullptr means either that the value is no object or that it is a null one; isNothing tells the
// two apart.
Object* Variant::objectPtr() const
{
    if (auto p = std::get_if<ObjectPtr>(&m_value)) return p->get();
    if (auto p = std::get_if<CollectionPtr>(&m_value)) return p->get();
    return nullptr;
}

// ---- conversions -----------------------------------------------------------

bool Variant::toDouble(double& out, Error* error) const
{
    switch (kind()) {
    case VariantKind::Empty: out = 0; return true;
    case VariantKind::Integer: out = std::get<std::int16_t>(m_value); return true;
    case VariantKind::Long: out = std::get<std::int32_t>(m_value); return true;
    case VariantKind::Currency: out = std::get<Currency>(m_value).toDouble(); return true;
    case VariantKind::Double: out = std::get<double>(m_value); return true;
    case VariantKind::Date: out = std::get<Date>(m_value).serial(); return true;
    // True counts as -1, here and in toWholeNumber and toCurrency, so the numeric conversions
    // agree.
    case VariantKind::Boolean: out = std::get<bool>(m_value) ? -1.0 : 0.0; return true;
    case VariantKind::String:
        if (parseDouble(std::get<std::string>(m_value), out)) return true;
        return fail(error, err::TypeMismatch);
    case VariantKind::Null: return fail(error, err::InvalidUseOfNull);
    default: return fail(error, err::TypeMismatch);
    }
}

// Integer kinds share one path: exact for whole numbers, halves to even for
// reals and amounts, overflow outside [low, high].
static bool toWholeNumber(const Variant& value, std::int64_t low, std::int64_t high,
                          std::int64_t& out, Error* error)
{
    // Kinds that are whole numbers or amounts never pass through a double. They set `whole` and
    // share the range check at the end, whereas reals return early through doubleToInteger, which
    // checks the range itself.
    std::int64_t whole = 0;
    Currency amount;
    std::int16_t i16;
    std::int32_t i32;
    bool flag;
    if (value.tryGetInteger(i16)) {
        whole = i16;
    } else if (value.tryGetLong(i32)) {
        whole = i32;
    } else if (value.tryGetCurrency(amount)) {
        whole = currencyToWhole(amount);
    } else if (value.tryGetBoolean(flag)) {
        whole = flag ? -1 : 0;
    } else if (value.isEmpty()) {
        whole = 0;
    } else if (const std::string* text = value.stringPtr()) {
        // Plain whole numbers exactly; anything else read as a real.
        std::string_view t = trimSpacesAndTabs(*text);
        // from_chars does not accept a leading "+", so it is dropped first; a "-" is read as part
        // of the number.
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), whole);
        // A text that is not entirely a 64-bit whole number is read again as a real: "2.5" stops
        // at "." and ends as 2 by half-to-even, and "1E3" gives 1000. A digit string too long for
        // 64 bits also comes here and then overflows in doubleToInteger.
        if (t.empty() || end != t.data() + t.size() || ec != std::errc()) {
            double real;
            if (!value.toDouble(real, error)) return false;
            return doubleToInteger(real, low, high, out, error);
        }
    } else {
        double real;
        if (!value.toDouble(real, error)) return false;
        return doubleToInteger(real, low, high, out, error);
    }
    if (whole < low || whole > high) return fail(error, err::Overflow);
    out = whole;
    return true;
}

bool Variant::toInteger(std::int16_t& out, Error* error) const
{
    // The limits passed on make the cast below lossless: 40000 fails with Overflow and is not
    // wrapped to a negative number.
    std::int64_t whole;
    if (!toWholeNumber(*this, INT16_MIN, INT16_MAX, whole, error)) return false;
    out = static_cast<std::int16_t>(whole);
    return true;
}

bool Variant::toLong(std::int32_t& out, Error* error) const
{
    std::int64_t whole;
    if (!toWholeNumber(*this, INT32_MIN, INT32_MAX, whole, error)) return false;
    out = static_cast<std::int32_t>(whole);
    return true;
}

bool Variant::toCurrency(Currency& out, Error* error) const
{
    switch (kind()) {
    case VariantKind::Empty: out = Currency(); return true;
    case VariantKind::Integer: return Currency::fromWhole(std::get<std::int16_t>(m_value), out, error);
    case VariantKind::Long: return Currency::fromWhole(std::get<std::int32_t>(m_value), out, error);
    case VariantKind::Currency: out = std::get<Currency>(m_value); return true;
    case VariantKind::Boolean: return Currency::fromWhole(std::get<bool>(m_value) ? -1 : 0, out, error);
    case VariantKind::Double: return Currency::fromDouble(std::get<double>(m_value), out, error);
    case VariantKind::Date: return Currency::fromDouble(std::get<Date>(m_value).serial(), out, error);
    case VariantKind::String: {
        const std::string& text = std::get<std::string>(m_value);
        // The first attempt reports into a local error, so the caller does not see a mismatch that
        // the second reading may still resolve. Overflow is final and passed on at once; otherwise
        // a text such as "1.5E3" is read as a real and becomes 1500.
        Error own;
        if (Currency::fromText(text, out, &own)) return true;
        if (own.number == err::Overflow) return fail(error, own.number);
        double real;  // an exponent form
        if (!parseDouble(text, real)) return fail(error, err::TypeMismatch);
        return Currency::fromDouble(real, out, error);
    }
    case VariantKind::Null: return fail(error, err::InvalidUseOfNull);
    default: return fail(error, err::TypeMismatch);
    }
}

bool Variant::toDate(Date& out, Error* error) const
{
    switch (kind()) {
    case VariantKind::Date: out = std::get<Date>(m_value); return true;
    case VariantKind::String: {
        const std::string_view text = trimSpacesAndTabs(std::get<std::string>(m_value));
        // The day-first form is tried before the ISO form. A text that neither reads is a
        // mismatch; unlike a number, it is not tried as a date serial.
        if (Date::parseDMY(text, out) || Date::parseISO(text, out)) return true;
        return fail(error, err::TypeMismatch);
    }
    case VariantKind::Null: return fail(error, err::InvalidUseOfNull);
    case VariantKind::Object:
    case VariantKind::Collection: return fail(error, err::TypeMismatch);
    default: {
        double serial;
        if (!toDouble(serial, error)) return false;
        return Date::fromSerial(serial, out, error);
    }
    }
}

bool Variant::toString(std::string& out, Error* error) const
{
    switch (kind()) {
    case VariantKind::Empty: out.clear(); return true;
    case VariantKind::Integer: out = std::to_string(std::get<std::int16_t>(m_value)); return true;
    case VariantKind::Long: out = std::to_string(std::get<std::int32_t>(m_value)); return true;
    case VariantKind::Currency: out = std::get<Currency>(m_value).toText(); return true;
    case VariantKind::Double: out = doubleText(std::get<double>(m_value)); return true;
    case VariantKind::Boolean: out = std::get<bool>(m_value) ? "True" : "False"; return true;
    case VariantKind::String: out = std::get<std::string>(m_value); return true;
    case VariantKind::Date: {
        const Date& date = std::get<Date>(m_value);
        // Day 0 stands for "no date": only the time is shown.
        if (date.dayNumber() == 0) {
            // The time is written even at midnight, so a day 0 value never yields only a date.
            out = date.toTime();
        } else {
            out = date.toDMY();
            // A time of exactly midnight is left out, so a pure date reads as the date alone.
            if (date.hour() != 0 || date.minute() != 0 || date.second() != 0) {
                out += ' ';
                out += date.toTime();
            }
        }
        return true;
    }
    case VariantKind::Null: return fail(error, err::InvalidUseOfNull);
    default: return fail(error, err::TypeMismatch);
    }
}

bool Variant::toBoolean(bool& out, Error* error) const
{
    if (auto flag = std::get_if<bool>(&m_value)) return out = *flag, true;
    // The words are tried first, in any letter case; other texts must be numbers. "0" gives False,
    // "2.5" gives True and "yes" fails with TypeMismatch.
    if (const std::string* text = stringPtr()) {
        const std::string_view t = trimSpacesAndTabs(*text);
        if (equalsNoCase(t, "true")) return out = true, true;
        if (equalsNoCase(t, "false")) return out = false, true;
    }
    double value;
    if (!toDouble(value, error)) return false;
    out = value != 0;
    return true;
}

// Strict equality: the stored kinds must match before the values are compared, so Integer 1 and
// Long 1 differ here although valuesEqual finds them equal. Objects are equal when they are the
// same object.
bool operator==(const Variant& a, const Variant& b)
{
    return a.m_value == b.m_value;
}

std::string Variant::debugText() const
{
    std::string text;
    switch (kind()) {
    case VariantKind::Empty:
    case VariantKind::Null: return typeName();
    case VariantKind::String: return "String(\"" + std::get<std::string>(m_value) + "\")";
    case VariantKind::Object: return isNothing() ? "Nothing" : "Object(" + typeName() + ")";
    case VariantKind::Collection:
        return "Collection(" + std::to_string(collectionPtr()->count()) + " items)";
    // toString fails only for Null and the object kinds, all handled above, so its result need not
    // be checked.
    default: toString(text); return typeName() + "(" + text + ")";
    }
}

// GoogleTest looks up a function of this name and signature in the value's own namespace to print
// it in failure messages, so it must stay in this one.
void PrintTo(const Variant& value, std::ostream* os)
{
    *os << value.debugText();
}

// ---- comparison ------------------------------------------------------------

namespace {

// Decides how two values are compared: Exact as scaled integers, Real as doubles, Text as strings.
// Bad values have no order.
enum class CompareClass { Exact, Real, Text, Bad };

CompareClass classOf(const Variant& v)
{
    switch (v.kind()) {
    case VariantKind::Empty:
    case VariantKind::Integer:
    case VariantKind::Long:
    case VariantKind::Currency:
    case VariantKind::Boolean: return CompareClass::Exact;
    case VariantKind::Double:
    case VariantKind::Date: return CompareClass::Real;
    case VariantKind::String: return CompareClass::Text;
    default: return CompareClass::Bad;
    }
}

// Values of the Exact class as ten-thousandths: always fit in 64 bits.
std::int64_t exactRaw(const Variant& v)
{
    // The result of toCurrency can be ignored because callers pass Exact values only, and even the
    // largest Long fits once scaled.
    Currency amount;
    v.toCurrency(amount);
    return amount.raw();
}

}  // namespace

// Sets `result` to -1, 0 or 1 and returns true, or returns false with `result` untouched. Null is
// tested first, so Null against an object reports InvalidUseOfNull and not TypeMismatch.
bool compare(const Variant& a, const Variant& b, int& result, CompareMethod method, Error* error)
{
    if (a.isNull() || b.isNull()) return fail(error, err::InvalidUseOfNull);
    const CompareClass ca = classOf(a), cb = classOf(b);
    if (ca == CompareClass::Bad || cb == CompareClass::Bad) return fail(error, err::TypeMismatch);

    if (ca == CompareClass::Text || cb == CompareClass::Text) {
        // Empty against a text is the empty text; any other value is a number
        // and numbers sort before texts.
        const bool aText = ca == CompareClass::Text || a.isEmpty();
        const bool bText = cb == CompareClass::Text || b.isEmpty();
        // At least one side is a text here, so if `a` is not, `b` is. A number is not converted: 5
        // against "3" gives -1.
        if (!aText) return result = -1, true;
        if (!bText) return result = 1, true;
        // Empty has no stored string, so stringPtr() must not be dereferenced for it. Empty equals
        // "" and sorts before any longer text.
        const std::string_view x = a.isEmpty() ? std::string_view() : std::string_view(*a.stringPtr());
        const std::string_view y = b.isEmpty() ? std::string_view() : std::string_view(*b.stringPtr());
        const int c = method == CompareMethod::Text ? compareNoCase(x, y) : x.compare(y);
        // string_view::compare promises only the sign of its result, so it is brought to -1, 0 or
        // 1.
        result = c < 0 ? -1 : (c > 0 ? 1 : 0);
        return true;
    }
    if (ca == CompareClass::Exact && cb == CompareClass::Exact) {
        // Integers keep small differences exact: 1 against the amount 1.0001 is compared as 10000
        // against 10001.
        const std::int64_t x = exactRaw(a), y = exactRaw(b);
        result = x < y ? -1 : (x > y ? 1 : 0);
        return true;
    }
    // At least one side is a Double or a Date, so both are compared as doubles. Texts, Null and
    // objects are gone by now, so neither conversion can fail.
    double x = 0, y = 0;
    a.toDouble(x);
    b.toDouble(y);
    // NaN is neither less nor greater than any number and would come out as 0, that is equal,
    // without this test.
    if (std::isnan(x) || std::isnan(y)) return fail(error, err::InvalidCall);
    result = x < y ? -1 : (x > y ? 1 : 0);
    return true;
}

// A comparison that fails counts as not equal, so Null does not equal Null, and two objects are
// never equal here; sameObject serves for those.
bool valuesEqual(const Variant& a, const Variant& b, CompareMethod method)
{
    int result = 0;
    return compare(a, b, result, method) && result == 0;
}

// Compares identity, not content: both pointers are taken as the base Object, so a collection and
// a plain object can be compared as well.
bool sameObject(const Variant& a, const Variant& b)
{
    return a.isObject() && b.isObject() && a.objectPtr() == b.objectPtr();
}

}  // namespace runtime
