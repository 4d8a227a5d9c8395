// The catalogue of the program's own texts: the language switch, the
// arguments, and the consistency of the table with the keys the code asks for.
#include "runtime/SystemTexts.h"

#include "runtime/Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using runtime::setSystemLanguage;
using runtime::systemLanguage;
using runtime::systemText;
using runtime::systemTextIn;

TEST(SystemTexts, LanguageCodesChooseTheTexts)
{
    // Codes other than E, once trimmed and upper-cased, fall back to C; that includes the empty
    // code and a longer one such as EU that merely begins with E.
    struct Case {
        const char* code;
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"E", "E", "Motak ez datoz bat"},
        {" e ", "E", "Motak ez datoz bat"},  // trimmed and upper-cased, as the main window stores it
        {"C", "C", "No coinciden los tipos"},
        {"", "C", "No coinciden los tipos"},
        {"EU", "C", "No coinciden los tipos"},
    };
    for (const Case& c : cases) {
        // The language is a setting shared by the whole program: both systemText and the standard
        // descriptions of errors follow it, and it stays in force until it is set again.
        setSystemLanguage(c.code);
        EXPECT_EQ(systemLanguage(), c.language) << "'" << c.code << "'";
        EXPECT_EQ(systemText("runtime.typeMismatch"), c.text) << "'" << c.code << "'";
        EXPECT_EQ(runtime::standardDescription(runtime::err::TypeMismatch), c.text) << "'" << c.code << "'";
    }
}

TEST(SystemTexts, FileErrorNumbersHaveTheirOwnDescriptions)
{
    // 54 stands for the numbers without a text of their own and must give the general description
    // of an application-defined error.
    struct Case {
        long number;
        const char* castilian;
        const char* basque;
    };
    const Case cases[] = {
        {53, "No se encontró el archivo", "Ez da aurkitu fitxategia"},
        {57, "Error de E/S de dispositivo", "Gailuaren S/I akatsa"},
        {61, "Disco lleno", "Diskoa beteta dago"},
        {75, "Error de acceso a la ruta o el archivo", "Akatsa bidera edo fitxategira sartzean"},
        {54, "Error definido por la aplicación o por el objeto", "Aplikazioak edo objektuak definitutako akatsa"},
    };
    for (const Case& c : cases) {
        // Each number is asked for in one language and straight after in the other, so a
        // description kept from the first call would be noticed.
        setSystemLanguage("C");
        EXPECT_EQ(runtime::standardDescription(c.number), c.castilian) << c.number;
        setSystemLanguage("E");
        EXPECT_EQ(runtime::standardDescription(c.number), c.basque) << c.number;
    }
}

TEST(SystemTexts, EscapesOfTheTableBecomeTheirCharacters)
{
    // Line breaks inside a text and at its very end, in both languages.
    EXPECT_EQ(systemTextIn("C", "data.databaseInUse", {"X"}),
              "No se ha podido abrir la base de datos \r\nX\r\nporque está siendo utilizada por otro usuario");
    // The text ends in a line break, which must be kept: trimming the entry would join it to
    // whatever the caller adds next.
    EXPECT_EQ(systemTextIn("C", "base.tabFailedIn", {"X"}), "X\r\nen B_Utilidades_Comun.EnviarTecla_Tab.\r\n");
    EXPECT_EQ(systemTextIn("E", "base.tabFailedIn", {"X"}), "X\r\nB_Utilidades_Comun.EnviarTecla_Tab-en.\r\n");
}

TEST(SystemTexts, ArgumentsFillTheirPlacesOnce)
{
    // The first argument takes the place of %1. Places are filled in a single pass, which is why
    // the text of an argument is not searched for further places.
    EXPECT_EQ(systemText("platform.cannotCreateFolder", {"/tmp/a"}), "No se ha podido crear la carpeta /tmp/a");
    // An argument that itself looks like a place is left as it is.
    EXPECT_EQ(systemText("platform.cannotCreateFolder", {"%1 %2"}), "No se ha podido crear la carpeta %1 %2");
    // A place without an argument stays visible rather than vanishing.
    EXPECT_EQ(systemText("platform.cannotCreateFolder"), "No se ha podido crear la carpeta %1");
    setSystemLanguage("E");
    // Each language puts the place where its own grammar needs it: here the folder stands in the
    // middle of the sentence, not at its end.
    EXPECT_EQ(systemText("platform.cannotCreateFolder", {"/tmp/a"}), "Ezin izan da /tmp/a karpeta sortu");
}

TEST(SystemTexts, CallersWithTheirOwnLanguageAndUnknownKeys)
{
    // The language named in the call wins over the current one, in both directions, and does not
    // change it.
    setSystemLanguage("E");
    EXPECT_EQ(systemTextIn("C", "runtime.overflow"), "Desbordamiento");
    EXPECT_EQ(systemTextIn("e", "runtime.overflow"), "Desbordamiento");  // an exact code, as those callers test it
    setSystemLanguage("C");
    EXPECT_EQ(systemTextIn("E", "runtime.overflow"), "Gainezkatzea");
    // An unknown key comes back as its own text, so a missing entry can be seen on the screen and
    // is not an empty message.
    EXPECT_EQ(systemText("no.such.key"), "no.such.key");
}

// The places of a text: "%1".."%9" and the database layer's "|".
std::multiset<std::string> placesOf(const std::string& text)
{
    // A multiset, because a place used twice must appear twice in the other language as well,
    // while the order may differ from one language to the other.
    std::multiset<std::string> places;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '|') places.insert("|");
        // The length is tested first, so a percent sign at the very end is not read past, and %0
        // or a bare percent sign is not a place.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9')
            places.insert(text.substr(i, 2));
    }
    return places;
}

struct KeyUse {
    std::string key;  // empty when the call does not name its key with a literal
    // File and line as "folder/file.cpp:12", relative to the scanned root; it serves the failure
    // messages.
    std::string where;
};

// Every call of systemText / systemTextIn in the sources, with the key it names.
std::vector<KeyUse> keyUses(const std::filesystem::path& root)
{
    std::vector<KeyUse> uses;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        const auto extension = item.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        // The catalogue's own header and source share this stem and are left out, so their own
        // mentions of these functions do not count as uses of a key.
        if (item.path().stem() == "SystemTexts") continue;
        std::ifstream in(item.path());
        std::string line;
        int number = 0;
        // Calls may break their arguments over lines: keep the text from the
        // call on until the key is read.
        std::string pending;
        std::string pendingWhere;
        while (std::getline(in, line)) {
            ++number;
            const std::string where = item.path().lexically_relative(root).string() + ":" + std::to_string(number);
            // An unfinished call from the line before is joined to this one by a space and scanned
            // again from its beginning. The place reported stays that of the line where the call
            // began, however many lines it takes.
            std::string text = pending.empty() ? line : pending + " " + line;
            const std::string from = pending.empty() ? where : pendingWhere;
            // Cleared before scanning, so that a finished call is not carried into the next line
            // and counted again.
            pending.clear();
            std::size_t at = 0;
            while ((at = text.find("systemText", at)) != std::string::npos) {
                // Whatever follows the slashes belongs to the comment, so the rest of the line is
                // given up and not just this one mention.
                if (text.rfind("//", at) != std::string::npos) break;  // a call named in a comment
                // 10 is the length of "systemText"; i then stands on the character just after the
                // name.
                std::size_t i = at + 10;
                const bool withLanguage = text.compare(i, 2, "In") == 0;
                if (withLanguage) i += 2;
                // Longer names that begin the same way, such as systemTextEntries, have no
                // parenthesis here and are passed over. The search goes on from i, because staying
                // at the same position would find the same name for ever.
                if (i >= text.size() || text[i] != '(') {
                    at = i;
                    continue;
                }
                ++i;
                if (withLanguage) {
                    // The key is the second argument of systemTextIn, so the language before it is
                    // skipped up to the first comma. If the line ends sooner, the call waits for
                    // the next one.
                    const std::size_t comma = text.find(',', i);
                    if (comma == std::string::npos) {
                        pending = text.substr(at);
                        pendingWhere = from;
                        break;
                    }
                    i = comma + 1;
                }
                while (i < text.size() && text[i] == ' ') ++i;
                // The line ends before the key begins, so the call is kept from its name on and
                // read again with the next line.
                if (i == text.size()) {
                    pending = text.substr(at);
                    pendingWhere = from;
                    break;
                }
                if (text[i] != '"') {
                    // A variable or an expression cannot be checked against the table. The empty
                    // key records that, and the test below reports it as a failure.
                    uses.push_back({"", from});
                } else {
                    const std::size_t close = text.find('"', i + 1);
                    // From the opening quote at i to the closing one there are close - i - 1
                    // characters, which is the key without its quotes.
                    uses.push_back({text.substr(i + 1, close - i - 1), from});
                    i = close;
                }
                // Going on from the end of this call lets several calls on one line be found.
                at = i;
            }
        }
    }
    return uses;
}

TEST(SystemTexts, TableIsWholeAndAgreesWithTheCode)
{
    // The catalogue lists its own problems, and each of them becomes a separate failure, so a
    // single run shows them together.
    for (const std::string& problem : runtime::systemTextProblems()) ADD_FAILURE() << problem;

    std::map<std::string, const runtime::SystemTextEntry*> table;
    for (const auto& entry : runtime::systemTextEntries()) {
        table[entry.key] = &entry;
        // Both languages must have the same places, or an argument given by the caller would be
        // missing from one of the texts.
        EXPECT_EQ(placesOf(entry.castilian), placesOf(entry.basque)) << entry.key;
    }
    // With no entries the final check for unused texts would have nothing to look at and would
    // pass without saying anything.
    ASSERT_FALSE(table.empty());

    // The sources are read when the test runs, so the source folder fixed at build time must still
    // exist. Just the src folder is scanned: a key asked for by tests alone counts as unused.
    const auto uses = keyUses(std::filesystem::path(OSTRELO_SOURCE_DIR) / "src");
    std::set<std::string> used;
    for (const KeyUse& use : uses) {
        if (use.key.empty()) {
            ADD_FAILURE() << use.where << ": the key must be written out, so that this test can check it";
            // The empty key must not reach the set of used keys, and looking it up would add a
            // second, misleading failure.
            continue;
        }
        used.insert(use.key);
        EXPECT_TRUE(table.count(use.key)) << use.where << ": no text for " << use.key;
    }
    // The opposite check to the one above: a text that no call asks for is reported, so entries
    // are removed together with the code that used them.
    for (const auto& [key, entry] : table) EXPECT_TRUE(used.count(key)) << key << " is not used by the code";
}

}  // namespace
