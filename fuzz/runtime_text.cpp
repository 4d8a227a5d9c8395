// Conversions of the runtime values from text: each line of the input is a
// text read as the C* functions, Currency and Date read it. A value that
// converts must convert back to a text that reads as the same value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "runtime/Currency.h"
#include "runtime/Date.h"
#include "runtime/Variant.h"

namespace {

void readText(std::string_view line)
{
    const runtime::Variant value{std::string(line)};
    runtime::Error error;
    std::int16_t integer = 0;
    std::int32_t whole = 0;
    runtime::Currency amount;
    double real = 0;
    runtime::Date date;
    bool flag = false;
    std::string text;
    value.toInteger(integer, &error);
    value.toLong(whole, &error);
    value.toDouble(real, &error);
    value.toBoolean(flag, &error);
    value.isNumeric();
    if (value.toCurrency(amount, &error)) {
        runtime::Currency again;
        if (!runtime::Currency::fromText(amount.toText(), again) || again != amount) std::abort();
        runtime::Variant(amount).toString(text);
        for (int decimals = 0; decimals <= 4; ++decimals) amount.toFixed(decimals);
    }
    if (value.toDate(date, &error)) {
        runtime::Variant(date).toString(text);
        runtime::Date again;
        if (!runtime::Date::parseISO(date.toISO(), again) || again.dayNumber() != date.dayNumber()) std::abort();
        date.toDMY();
        date.toYYYYMMDD();
        date.toTime();
        date.weekday();
    }

    runtime::Currency::fromText(line, amount, &error);
    runtime::Date::parseDMY(line, date, &error);
    runtime::Date::parseISO(line, date, &error);
    runtime::Date::parseYYYYMMDD(line, date, &error);

    int order = 0;
    runtime::compare(value, runtime::Variant(1.5), order, runtime::CompareMethod::Text);
    runtime::compare(value, runtime::Variant("abc"), order, runtime::CompareMethod::Text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (std::string_view line : fuzzsupport::lines(fuzzsupport::text(data, size))) readText(line);
    return 0;
}
