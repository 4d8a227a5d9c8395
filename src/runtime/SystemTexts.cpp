// The catalogue of the program's own texts. The table is SystemTexts.tsv
// beside this file, included as a raw string and read once on first use: one
// row per key with its Castilian and Basque text; "\n", "\r", "\t" and "\\"
// stand for line breaks, tabs and the backslash.
#include "runtime/SystemTexts.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <map>

namespace runtime {

namespace {

// The included file stands as the whole initializer, so it must itself be a valid string literal,
// delimiters included.
const char* const kTable =
#include "runtime/SystemTexts.tsv"
    ;

// Read once per lookup and handed to compose() as a plain bool, so a change made meanwhile on
// another thread cannot mix two languages in one text.
std::atomic<bool> g_basque{false};
std::atomic<SystemLanguageListener> g_listener{nullptr};

struct Catalogue {
    std::vector<SystemTextEntry> entries;
    std::vector<std::string> problems;
    // Maps a key to its position in entries, which must therefore never be reordered. The
    // transparent comparison lets compose() search with a string_view without building a string.
    std::map<std::string, std::size_t, std::less<>> index;
};

// Returns false on an unknown escape or a lone backslash at the end; out then holds only the part
// decoded so far.
bool decode(std::string_view field, std::string& out)
{
    out.clear();
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            // The run up to the next escape in one piece.
            const std::size_t escape = std::min(field.find('\\', i), field.size());
            out.append(field, i, escape - i);
            // The loop's own ++i then lands on the backslash, or on the end: in ab\n the run is 2
            // bytes, i becomes 1 and the next round starts at 2.
            i = escape - 1;
            continue;
        }
        if (++i == field.size()) return false;
        switch (field[i]) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        default: return false;
        }
    }
    return true;
}

// A bad row is left out whole and noted in problems, and reading goes on with the next one.
void readRow(Catalogue& catalogue, std::string_view line, std::size_t number)
{
    // The row's place, only written into a problem.
    const auto where = [number] { return "line " + std::to_string(number) + ": "; };
    std::vector<std::string_view> fields;
    fields.reserve(3);
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // Empty fields are kept, so a row with a missing text but both tabs still counts three
        // fields and is reported below as empty.
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (fields.size() != 3) {
        catalogue.problems.push_back(where() + "expected 3 fields, found " + std::to_string(fields.size()));
        return;
    }
    SystemTextEntry entry;
    entry.key = std::string(fields[0]);
    if (!decode(fields[1], entry.castilian) || !decode(fields[2], entry.basque)) {
        catalogue.problems.push_back(where() + "bad escape in " + entry.key);
        return;
    }
    if (entry.key.empty() || entry.castilian.empty() || entry.basque.empty()) {
        catalogue.problems.push_back(where() + "empty key or text in '" + entry.key + "'");
        return;
    }
    // The position is taken before the entry is appended, so it is the one the entry is about to
    // get. For a repeated key emplace changes nothing and the first row stays in force.
    if (!catalogue.index.emplace(entry.key, catalogue.entries.size()).second) {
        catalogue.problems.push_back(where() + "key " + entry.key + " appears twice");
        return;
    }
    catalogue.entries.push_back(std::move(entry));
}

Catalogue readCatalogue()
{
    Catalogue catalogue;
    const std::string_view table(kTable);
    bool header = true;
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < table.size()) {
        std::size_t end = table.find('\n', start);
        if (end == std::string_view::npos) end = table.size();
        std::string_view line = table.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines count too, so the number in a problem is the line's place in the
        // whole table.
        ++number;
        // With CRLF line ends the carriage return would otherwise stick to the Basque text and
        // make the header comparison fail.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (header) {
            header = false;
            // The first line that is neither blank nor a comment is used up as the header even
            // when it does not match.
            if (line != "CLAVE\tTXT_CAS\tTXT_EUS") catalogue.problems.push_back("the header row is missing");
            continue;
        }
        readRow(catalogue, line, number);
    }
    return catalogue;
}

const Catalogue& catalogue()
{
    // Initialised once, even if several threads ask first together, and never changed afterwards,
    // so the references handed out stay valid while the program runs.
    static const Catalogue read = readCatalogue();
    return read;
}

bool isBasque(std::string_view code)
{
    while (!code.empty() && (code.front() == ' ' || code.front() == '\t')) code.remove_prefix(1);
    while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) code.remove_suffix(1);
    return code == "E" || code == "e";
}

std::string compose(bool basque, std::string_view key, std::initializer_list<std::string_view> arguments)
{
    const Catalogue& texts = catalogue();
    const auto found = texts.index.find(key);
    if (found == texts.index.end()) return std::string(key);
    const SystemTextEntry& entry = texts.entries[found->second];
    const std::string& text = basque ? entry.basque : entry.castilian;
    // With no arguments, any "%1" in the text stays as written.
    if (arguments.size() == 0) return text;

    std::string out;
    out.reserve(text.size() + 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const auto n = static_cast<std::size_t>(next - '0');
        // n is meaningful only once next is known to be a digit from 1 to 9. With two arguments
        // "%2" takes the second, while "%3" and a final "%" are copied as they are.
        if (text[i] == '%' && next >= '1' && next <= '9' && n <= arguments.size()) {
            out += arguments.begin()[n - 1];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

void setSystemLanguage(std::string_view code)
{
    g_basque.store(isBasque(code));
    // The new language is stored first, so a listener that calls systemText() already gets it. It
    // runs on the caller's thread, also when the language has not changed.
    if (const SystemLanguageListener listener = g_listener.load()) listener(g_basque.load());
}

// The listener is not called here; it first hears of the language at the next setSystemLanguage().
void setSystemLanguageListener(SystemLanguageListener listener) { g_listener.store(listener); }

std::string systemLanguage() { return g_basque.load() ? "E" : "C"; }

std::string systemText(std::string_view key, std::initializer_list<std::string_view> arguments)
{
    return compose(g_basque.load(), key, arguments);
}

std::string systemTextIn(std::string_view language, std::string_view key,
                         std::initializer_list<std::string_view> arguments)
{
    // The code is compared exactly, without the trimming and case folding of isBasque(): "e" gives
    // Castilian here.
    return compose(language == "E", key, arguments);
}

const std::vector<SystemTextEntry>& systemTextEntries() { return catalogue().entries; }

const std::vector<std::string>& systemTextProblems() { return catalogue().problems; }

}  // namespace runtime
