// Record building sketch for the reference-data tests.

#include "refdata/RecordSketch.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace refdata {
namespace {

// Exact amount in ten-thousandths from a decimal text such as "-1234.5".
long long units(const std::string& text) {
    std::string t = trim(text);
    if (t.empty()) return 0;
    // The sign is taken off before the split, so "-0.5" stays negative although its whole part is
    // 0.
    bool negative = t[0] == '-';
    if (negative || t[0] == '+') t.erase(0, 1);
    size_t point = t.find('.');
    std::string whole = t.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : t.substr(point + 1);
    // Pads or cuts to four digits without rounding: "5" becomes "5000" and "12345" becomes "1234".
    // So "-1234.5" gives 1234 * 10000 + 5000, negated: -12345000.
    fraction = (fraction + "0000").substr(0, 4);
    long long value = (whole.empty() ? 0 : std::stoll(whole)) * 10000 + std::stoll(fraction);
    return negative ? -value : value;
}

// Amount rounded half away from zero to k decimals, as digits without point.
std::string scaled(long long u, int decimals) {
    // For two decimals the divisor is 100: 12345678 (1234.5678) gives (12345678 + 50) / 100 =
    // 123457. The sign is dropped here and put back by curFic.
    long long divisor = 1;
    for (int i = decimals; i < 4; ++i) divisor *= 10;
    long long magnitude = std::llabs(u);
    long long rounded = (magnitude + divisor / 2) / divisor;
    return std::to_string(rounded);
}

// FCC.strCUR_FIC: "." as decimal point, "-" when negative, empty for zero.
std::string curFic(long long u, int decimals) {
    // Tests the exact amount, not the rounded one: 0.004 is not zero and comes out as "0.00".
    if (u == 0) return "";
    std::string digits = scaled(u, decimals);
    // Zeros are added until a digit is left before the point: 5 cents go from "5" to "005" to
    // "0.05".
    if (decimals > 0) {
        while (int(digits.size()) <= decimals) digits = "0" + digits;
        digits.insert(digits.size() - decimals, ".");
    }
    return (u < 0 ? "-" : "") + digits;
}

// Turns the empty text that curFic gives for zero into "0". The tag conversions in build don't use
// it and leave zero empty.
std::string orZero(const std::string& text) { return text.empty() ? "0" : text; }

// File form of an ordinary property by its data type.
std::string fileForm(const Property& p, const std::string& value) {
    const std::string& type = p.dataType;
    if (type == "IMPORTE") return orZero(curFic(units(value), 2));
    if (type == "ENTERO_EDIT") return orZero(curFic(units(value), 0));
    if (type == "REAL" || type == "PORCENTAJE") return orZero(curFic(units(value), int(p.decimals)));
    // "31-12-2024" becomes "20241231"; a text that isn't ten characters long becomes empty.
    if (type == "FECHA")
        return value.size() == 10 ? value.substr(6, 4) + value.substr(3, 2) + value.substr(0, 2) : "";
    if (type == "LOGICO") return value == "S" ? "X" : "";
    // Kept as text, so leading zeros survive.
    if (type == "CODIGO" || type == "ENTERO") return orZero(trim(value));
    return trim(value);
}

// Field layout of the two field types the official file uses.
bool layout(const Field& f, const std::string& value, std::string& text) {
    std::string v = trim(value);
    if (f.type == "TXT") {
        // Text that is too long is cut without an error; short text is padded on the right.
        text = v.size() >= size_t(f.length) ? v.substr(0, f.length) : v + std::string(f.length - v.size(), ' ');
        return true;
    }
    // Set before the checks, so that a refused value still fills its length and the fields after
    // it keep their positions.
    text = std::string(f.length, '0');
    // True for an empty value, which therefore becomes all zeros; a point or a minus sign is
    // refused.
    if (!std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c); })) return false;
    // Leading zeros go before the length is checked, so "000123" fits three digits. The min covers
    // a value with no other digit, where find_first_not_of returns npos.
    v.erase(0, std::min(v.find_first_not_of('0'), v.size()));
    if (v.size() > size_t(f.length)) return false;
    text = std::string(f.length - v.size(), '0') + v;
    return true;
}

}  // namespace

// Both tables are loaded once and build only reads them, so one object can build many records. A
// database failure throws from here.
RecordSketch::RecordSketch()
    : dictionary_(loadDictionary()), formats_(loadFormats("WV_FORMATO_ENTRADA")) {}

// Works in two passes: the entities fill mac with texts by field number, then the fields of the
// format draw from it in order. Problems are collected without stopping, except for a missing
// format, which returns an empty record.
std::string RecordSketch::build(const std::string& format, const std::vector<std::string>& entities,
                                const Values& values, std::vector<std::string>& errors) const {
    std::map<long, std::string> mac;
    bool endsInX = false;
    auto add = [&](long number, const std::string& text, const std::string& who) {
        // emplace keeps the first text; the second is reported and dropped.
        if (!mac.emplace(number, text).second) errors.push_back("field number " + std::to_string(number) +
                                                                " given twice, again by " + who);
    };
    // A given value wins even when it is empty; the dictionary's default serves only properties
    // that are not in values.
    auto valueOf = [&](const std::string& entity, const Property& p) {
        auto e = values.find(entity);
        if (e != values.end()) {
            auto v = e->second.find(p.name);
            if (v != e->second.end()) return v->second;
        }
        return p.defaultValue;
    };
    for (const std::string& entity : entities) {
        auto definition = dictionary_.find(entity);
        if (definition == dictionary_.end()) {
            errors.push_back("entity " + entity + " missing");
            continue;
        }
        for (const Property& p : definition->second) {
            const std::string value = valueOf(entity, p);
            const std::string who = entity + "." + p.name;
            // A property can supply its own counter and also the field numbers of its tag. Both go
            // into the same map, so the numbers must differ.
            if (p.counter > 0) add(p.counter, fileForm(p, value), who);
            const Conversion c = conversionOf(p.tag);
            if (c.kind.empty()) continue;
            const long long u = units(value);
            if (c.kind == "FECHA") {
                add(c.fields.at(0), value.size() == 10 ? value.substr(6, 4) + value.substr(3, 2) + value.substr(0, 2) : "", who);
            } else if (c.kind == "PORCENTAJE") {
                // Gives the rate in hundredths: "21.5" is 215000 units, times 100 and rounded to a
                // whole number, 2150. Only the last five characters are kept.
                std::string t = curFic(u * 100, 0);
                add(c.fields.at(0), t.size() > 5 ? t.substr(t.size() - 5) : t, who);
            } else if (c.kind == "IMPORTE_SIGNO") {
                // "-12.34" puts "N" in the first field and "1234" in the second. The tag must list
                // two field numbers, or at throws.
                add(c.fields.at(0), u < 0 ? "N" : "", who);
                add(c.fields.at(1), curFic(std::llabs(u) * 100, 0), who);
            } else if (c.kind == "IMPORTE_SIN_SIGNO") {
                // Only the separators are removed; a negative amount keeps its minus, which a
                // numeric field then refuses.
                std::string t = curFic(u, 2);
                t.erase(std::remove_if(t.begin(), t.end(), [](char ch) { return ch == '.' || ch == ','; }), t.end());
                add(c.fields.at(0), t, who);
            } else if (c.kind == "SUPLIDOS") {
                add(c.fields.at(0), value, who);
                const auto& common = values.count("LF_COM") ? values.at("LF_COM") : std::map<std::string, std::string>{};
                auto get = [&](const char* name) { auto i = common.find(name); return i == common.end() ? std::string() : i->second; };
                const std::string key = upper(trim(get("COM_CLAVE_OPERACION")));
                // find on an empty text returns 0 and would count as listed, so a blank key is
                // replaced by "-", which is not in the list. With COM_SUPLIDOS filled, key "A" or
                // a blank one sets the mark and "3" does not.
                if (!trim(get("COM_SUPLIDOS")).empty() && std::string("Z12345678").find(key.empty() ? "-" : key) == std::string::npos)
                    endsInX = true;
            } else {
                errors.push_back("unknown conversion " + p.tag);
            }
        }
    }
    auto fmt = formats_.find(format);
    if (fmt == formats_.end()) {
        errors.push_back("format " + format + " missing");
        return "";
    }
    std::string record;
    for (const Field& f : fmt->second) {
        // FILLER stands for an empty value, which layout turns into spaces or zeros by the field's
        // type.
        std::string value = f.defaultValue == "FILLER" ? "" : f.defaultValue;
        if (f.counter > 0) {
            auto found = mac.find(f.counter);
            if (found == mac.end()) errors.push_back("no value for field " + f.name + " (" + std::to_string(f.counter) + ")");
            else value = found->second;
        }
        std::string text;
        if (!layout(f, value, text)) errors.push_back("field " + f.name + " refuses '" + value + "'");
        record += text;
    }
    // Done last because it overwrites position 500, whatever the last field put there.
    if (endsInX && record.size() == 500) record[499] = 'X';
    return record;
}

}  // namespace refdata
