// The system's Variant: a value of one of the runtime's kinds (Empty, Null,
// Integer, Long, Currency, Double, Date, String, Boolean, Object, Collection).
// Objects and collections are held by shared reference, as the system holds
// them. Conversions follow the runtime's C* functions but report a failure
// (13 type mismatch, 6 overflow, 94 Null) instead of raising it; reals become
// integers at the nearest integer, halves to the even one.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "runtime/Currency.h"
#include "runtime/Date.h"
#include "runtime/Error.h"
#include "runtime/Object.h"

namespace runtime {

class Collection;
using CollectionPtr = std::shared_ptr<Collection>;

// Kinds in the order of the stored alternatives.
enum class VariantKind {
    Empty,
    Null,
    Integer,     // 16-bit
    Long,        // 32-bit
    Currency,
    Double,
    Date,
    String,      // UTF-8
    Boolean,
    Object,      // any Object, or Nothing (no object)
    Collection,  // a Collection (always a real one: a null reference is Nothing)
};

enum class CompareMethod {
    Binary,  // texts compared byte by byte
    Text,    // texts compared without regard to case (see TextCase.h)
};

class Variant {
public:
    Variant() = default;  // Empty
    Variant(std::int16_t value) : m_value(value) {}
    Variant(std::int32_t value) : m_value(value) {}
    Variant(Currency value) : m_value(value) {}
    Variant(double value) : m_value(value) {}
    Variant(Date value) : m_value(value) {}
    Variant(std::string value) : m_value(std::move(value)) {}
    Variant(std::string_view value) : m_value(std::string(value)) {}
    Variant(const char* value) : m_value(std::string(value ? value : "")) {}
    Variant(bool value) : m_value(value) {}
    // A null pointer gives Nothing; an Object that is a Collection is held as
    // a Collection.
    Variant(ObjectPtr object);
    Variant(CollectionPtr collection);
    template <class T>
        requires(std::is_convertible_v<T*, Object*> && !std::is_same_v<T, Object> &&
                 !std::is_same_v<T, Collection>)
    Variant(std::shared_ptr<T> object) : Variant(ObjectPtr(std::move(object)))
    {
    }
    // Other integer types must say which kind they mean (makeInteger, makeLong,
    // or a cast), so that no value lands in a kind too narrow for it.
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                 !std::is_same_v<T, std::int16_t> && !std::is_same_v<T, std::int32_t>)
    Variant(T) = delete;

    static Variant makeNull();
    static Variant makeNothing() { return Variant(ObjectPtr()); }
    static Variant makeInteger(std::int16_t value) { return Variant(value); }
    static Variant makeLong(std::int32_t value) { return Variant(value); }

    // ---- type tests --------------------------------------------------------
    VariantKind kind() const { return static_cast<VariantKind>(m_value.index()); }
    // The runtime's VarType numbers: 0 Empty, 1 Null, 2 Integer, 3 Long,
    // 5 Double, 6 Currency, 7 Date, 8 String, 9 Object (and Collection), 11 Boolean.
    int varType() const;
    // The runtime's TypeName: "Empty", "Null", "Integer", "Long", "Currency",
    // "Double", "Date", "String", "Boolean", "Nothing", the object's own name.
    std::string typeName() const;
    bool isEmpty() const { return kind() == VariantKind::Empty; }
    bool isNull() const { return kind() == VariantKind::Null; }
    bool isString() const { return kind() == VariantKind::String; }
    bool isBoolean() const { return kind() == VariantKind::Boolean; }
    bool isDate() const { return kind() == VariantKind::Date; }
    // Integer, Long, Currency or Double.
    bool isNumber() const;
    // The runtime's IsNumeric: a number, a Boolean, Empty, or a text that
    // toDouble reads.
    bool isNumeric() const;
    // The runtime's IsObject: an object, a collection or Nothing.
    bool isObject() const
    {
        return std::holds_alternative<ObjectPtr>(m_value) || std::holds_alternative<CollectionPtr>(m_value);
    }
    bool isNothing() const;
    bool isCollection() const { return kind() == VariantKind::Collection; }

    // ---- exact reads: true only when the value is of that kind -------------
    // (The kinds of the typed property reads inline: records read scores of them.)
    bool tryGetInteger(std::int16_t& out) const;
    bool tryGetLong(std::int32_t& out) const
    {
        if (auto p = std::get_if<std::int32_t>(&m_value)) return out = *p, true;
        return false;
    }
    bool tryGetCurrency(Currency& out) const
    {
        if (auto p = std::get_if<Currency>(&m_value)) return out = *p, true;
        return false;
    }
    bool tryGetDouble(double& out) const;
    bool tryGetDate(Date& out) const;
    bool tryGetString(std::string& out) const;
    bool tryGetBoolean(bool& out) const
    {
        if (auto p = std::get_if<bool>(&m_value)) return out = *p, true;
        return false;
    }
    // Object or Collection kind; Nothing gives true with a null pointer.
    bool tryGetObject(ObjectPtr& out) const;
    bool tryGetCollection(CollectionPtr& out) const;
    // Reads without copying; null when the value is not of that kind.
    const std::string* stringPtr() const { return std::get_if<std::string>(&m_value); }
    // The text itself, to change it where it stands; null when not a String.
    std::string* stringPtr() { return std::get_if<std::string>(&m_value); }
    // As assigning a Variant of that kind, written where a value of the same
    // kind stands without the general assignment (records write scores of them).
    void setLong(std::int32_t value) { setAs(value); }
    void setCurrency(Currency value) { setAs(value); }
    void setBoolean(bool value) { setAs(value); }
    Collection* collectionPtr() const;
    Object* objectPtr() const;  // Object or Collection kind; null for Nothing
    // The held object as one of its classes; null when it is not one.
    template <class T>
    std::shared_ptr<T> objectAs() const
    {
        ObjectPtr object;
        if (!tryGetObject(object)) return nullptr;
        return std::dynamic_pointer_cast<T>(object);
    }

    // ---- conversions (the runtime's CInt, CLng, CCur, CDbl, CDate, CStr, CBool)
    // Empty reads as 0, "" or false; Null fails with 94; an object with 13.
    // Booleans are -1 (true) and 0 as numbers; a Date is its serial. Texts are
    // read in the program's own plain form ("." decimal, optional sign and
    // blanks around, an exponent for reals), never by the locale: 13 otherwise.
    bool toInteger(std::int16_t& out, Error* error = nullptr) const;
    bool toLong(std::int32_t& out, Error* error = nullptr) const;
    bool toCurrency(Currency& out, Error* error = nullptr) const;
    bool toDouble(double& out, Error* error = nullptr) const;
    // Numbers are serials (6 outside the date range); texts "DD/MM/YYYY" (or
    // with "-" or ".") or "YYYY-MM-DD", any other text (31/02 too) fails with 13.
    bool toDate(Date& out, Error* error = nullptr) const;
    // Numbers in their plain form ("." decimal; reals with up to 15 significant
    // digits), Booleans "True"/"False", dates "DD/MM/YYYY", with " HH:MM:SS"
    // when there is a time (only the time for day 0).
    bool toString(std::string& out, Error* error = nullptr) const;
    // Numbers: not zero is true; texts "True"/"False" in any case or a number.
    bool toBoolean(bool& out, Error* error = nullptr) const;

    // Same kind and same value; objects by identity. For tests and lookups,
    // not the runtime's "=" (see compare).
    friend bool operator==(const Variant& a, const Variant& b);

    // A short readable form for logs and test failures: kind and value.
    std::string debugText() const;

private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    using Storage = std::variant<std::monostate, NullTag, std::int16_t, std::int32_t, Currency,
                                 double, Date, std::string, bool, ObjectPtr, CollectionPtr>;
    Storage m_value;
    template <class T>
    void setAs(T value)
    {
        if (T* held = std::get_if<T>(&m_value)) *held = value;
        else m_value.template emplace<T>(value);
    }
};

// The runtime's relational comparison of two values: Empty, Booleans, numbers
// and dates compare by value, texts with the given method, Empty against a
// text as "", and a number against a text puts the number first. Fails with
// 94 when either is Null and with 13 for objects. result is <0, 0 or >0.
bool compare(const Variant& a, const Variant& b, int& result,
             CompareMethod method = CompareMethod::Binary, Error* error = nullptr);
// compare() giving 0; false when the values cannot be compared.
bool valuesEqual(const Variant& a, const Variant& b, CompareMethod method = CompareMethod::Binary);
// The runtime's "Is": both hold the same object, or both are Nothing.
bool sameObject(const Variant& a, const Variant& b);

// GoogleTest printer.
void PrintTo(const Variant& value, std::ostream* os);

}  // namespace runtime
