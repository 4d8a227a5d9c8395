// Shared pieces of the object dictionary: failures and value texts.
#include "objects/ObjectsSupport.h"

#include <charconv>

#include "platform/Failure.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

namespace objects::detail {

// Failures leave these helpers as exceptions, so a caller's guarded step ends at the first one,
// while toMemoryType reports a value it cannot convert by returning false. Conversion first asks
// matchesMemoryType whether the value already has the wanted kind. The helpers keep no state
// between calls.
void raiseMissingObject(std::string_view entity)
{
    throw platform::Failure(runtime::systemText("objects.notInDictionary", {entity}),
                            static_cast<int>(runtime::err::InvalidCall));
}

void raiseMissingProperty(std::string_view entity, std::string_view property)
{
    // An empty entity selects the shorter message, which names the property alone.
    const std::string text = entity.empty() ? runtime::systemText("objects.noProperty", {property})
                                            : runtime::systemText("objects.noPropertyInObject", {property, entity});
    throw platform::Failure(text, static_cast<int>(runtime::err::InvalidCall));
}

void raiseMissingDefinition(std::string_view entity)
{
    throw platform::Failure(runtime::systemText("objects.noDefinition", {entity}),
                            static_cast<int>(runtime::err::ObjectNotSet));
}

void raiseMissingValue(std::string_view property)
{
    throw platform::Failure(runtime::systemText("objects.noValue", {property}),
                            static_cast<int>(runtime::err::InvalidCall));
}

std::int32_t parseLong(std::string_view text)
{
    std::string_view digits = runtime::trimView(text);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Catches blank text and a lone sign, which would otherwise read as 0.
    if (digits.empty()) platform::raiseFailure(runtime::err::TypeMismatch);
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') platform::raiseFailure(runtime::err::TypeMismatch);
        value = value * 10 + (c - '0');
        // The limit is one above INT32_MAX so that "-2147483648" passes; without a minus the same
        // digits are stopped by the check after the loop. Testing at each digit also keeps the
        // 64-bit value from overflowing, however long the text is.
        if (value > 2147483648LL) platform::raiseFailure(runtime::err::Overflow);
    }
    if (negative) value = -value;
    if (value > INT32_MAX) platform::raiseFailure(runtime::err::Overflow);
    return static_cast<std::int32_t>(value);
}

std::string valueText(const runtime::Variant& value)
{
    if (const std::string* text = value.stringPtr()) return *text;
    std::string text;
    runtime::Error error;
    if (!value.toString(text, &error)) platform::raiseFailure(error);
    return text;
}

bool toMemoryType(const runtime::Variant& value, std::string_view memoryType, runtime::Variant& out)
{
    // A memory type outside the four matches too, so its value is copied unchanged.
    if (matchesMemoryType(value, memoryType)) {
        out = value;
        return true;
    }
    if (memoryType == "LNG") {
        std::int32_t number = 0;
        // On a failed conversion out keeps what it held, because it is assigned only after
        // success; the other kinds do the same.
        if (!value.toLong(number)) return false;
        out = number;
    } else if (memoryType == "CUR") {
        runtime::Currency amount;
        if (!value.toCurrency(amount)) return false;
        out = amount;
    } else if (memoryType == "BOO") {
        bool flag = false;
        if (!value.toBoolean(flag)) return false;
        out = flag;
    } else if (memoryType == "STR") {
        std::string text;
        if (!value.toString(text)) return false;
        out = std::move(text);
    } else {
        out = value;
    }
    return true;
}

bool matchesMemoryType(const runtime::Variant& value, std::string_view memoryType)
{
    if (memoryType == "LNG") return value.kind() == runtime::VariantKind::Long;
    if (memoryType == "CUR") return value.kind() == runtime::VariantKind::Currency;
    if (memoryType == "BOO") return value.kind() == runtime::VariantKind::Boolean;
    if (memoryType == "STR") return value.kind() == runtime::VariantKind::String;
    return true;
}

std::string counterKey(std::int64_t number)
{
    // The longest 64-bit number takes 20 characters with its sign, so to_chars cannot run out of
    // room. It writes no terminator, hence the append up to result.ptr. The number is not padded:
    // 7 gives "K_7".
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    std::string key = "K_";
    key.append(buffer, result.ptr);
    return key;
}

const runtime::Variant& itemByKey(const runtime::Collection& collection, std::string_view key)
{
    const runtime::Variant* item = collection.find(key);
    if (!item) platform::raiseFailure(runtime::err::InvalidCall);
    // The caller gets the collection's own item, not a copy, so the reference must not outlive
    // that item.
    return *item;
}

void emptyCollection(runtime::Collection& collection)
{
    collection.clear();
}

}  // namespace objects::detail
