// The Basque texts keep to refdata/GLOSARIO_EUS.md: no barred form in any
// Basque column of the reference and letters' databases, in the program's own
// texts or on the Basque blank forms; a Castilian wording the glossary pairs
// with a term has that term in Basque; the access keys of one window are
// distinct in each language.
#include "TextsDatabase.h"

#include "runtime/SystemTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace refdatatexts;

namespace {

struct Barred {
    const char* form;  // small letters, as found inside a word
    const char* term;  // what the glossary says instead
};

const Barred kBarred[] = {
    {"errore", "akats"},
    {"abisu", "ohar"},
    {"erkidego barneko", "erkidego barruko"},
    {"entrega", "ematea"},
    {"mendeko", "lotutako"},
    {"grabat", "gorde"},
    {"aukeratu", "hautatu"},
    {"zenbatzen hasteko", "zenbakitzen"},
    {"aingira", "Anguilla"},
    {"aurkeztaile", "aurkezle"},
    {"sukurtsal", "bulego"},
    {"lekua eta data", "tokia eta data"},
    {"gezurra", "faltsua"},
    {"e-posta", "helbide elektronikoa"},
    {"posta elektroniko", "helbide elektronikoa"},
    {"aurreikus", "aurrebista"},
    {"oraingot", "eguneratu"},
};

// A Castilian wording whose Basque text must hold the glossary's term, unless
// the Castilian text also holds a word that marks the other sense.
struct Paired {
    const char* castilian;  // small letters
    const char* term;       // small letters
    std::vector<const char*> otherSense;
};

const Paired kPaired[] = {
    {"presentador", "aurkezle", {}},
    {"datos bancarios", "banku-datu", {}},
    {"sucursal", "bulego", {}},
    {"lugar y fecha", "tokia eta data", {}},
    {"correo electrónico", "helbide elektroniko", {}},
    // Papers handed in (an original, identity papers, proofs) are "agiriak".
    {"documento", "dokumentu", {"original", "identificación", "probatorio"}},
};

// Texts the program shows word for word as they were given to it; the
// glossary lists them under its quoted texts.
const std::set<std::string> kGivenWordForWord = {
    "app.selectFolderCaption",
    "app.selectFolderSelect",
    "filing.optionsOpenPdf",
    "filing.optionsPreview",
    "filing.optionsPreviewPaper",
    "filing.printerPrompt",
    "help.refresh",
};

std::string small(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> barredFormsIn(const std::string& basque)
{
    std::vector<std::string> found;
    const std::string lower = small(basque);
    for (const Barred& b : kBarred)
        if (lower.find(b.form) != std::string::npos) found.push_back(std::string(b.form) + " -> " + b.term);
    return found;
}

std::vector<std::string> missingTermsIn(const std::string& castilian, const std::string& basque)
{
    std::vector<std::string> missing;
    const std::string spanish = small(castilian);
    const std::string lower = small(basque);
    for (const Paired& p : kPaired) {
        if (spanish.find(p.castilian) == std::string::npos || lower.find(p.term) != std::string::npos) continue;
        bool other = false;
        for (const char* word : p.otherSense) other = other || spanish.find(word) != std::string::npos;
        if (!other) missing.push_back(std::string(p.castilian) + " -> " + p.term);
    }
    return missing;
}

// The texts of the <text> elements of an SVG file.
std::vector<std::string> svgTexts(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> texts;
    for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
        const std::size_t open = svg.find('>', at);
        const std::size_t close = svg.find("</text>", open);
        if (open == std::string::npos || close == std::string::npos) break;
        texts.push_back(svg.substr(open + 1, close - open - 1));
    }
    return texts;
}

// The access key of a caption: the letter after a single "&", or 0.
char accessKey(const std::string& caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

class BasqueTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error();
        ASSERT_TRUE(letters.ok()) << letters.error();
    }
    TextsDatabase db;
    TextsDatabase letters{"_DA/DAR13.MDB"};
};

TEST(BasqueTextCheck, FindsBarredFormsInsideWords)
{
    EXPECT_EQ(barredFormsIn("Akatsen eta oharren zerrenda"), std::vector<std::string>{});
    EXPECT_EQ(barredFormsIn("&Erroreak").size(), 1u);
    EXPECT_EQ(barredFormsIn("Abisuak bakarrik erakutsi").size(), 1u);
    EXPECT_EQ(barredFormsIn("Erkidego barneko eragiketak").size(), 1u);
    EXPECT_EQ(barredFormsIn("Aurkeztailearen IFZ").size(), 1u);
    EXPECT_EQ(missingTermsIn("Código de sucursal", "Bulegoaren kodea"), std::vector<std::string>{});
    EXPECT_EQ(missingTermsIn("Documentos guardados", "Gordetako agiriak").size(), 1u);
    EXPECT_EQ(missingTermsIn("Otro documento probatorio", "Beste egiaztagiri bat"), std::vector<std::string>{});
    EXPECT_FALSE(svgTexts(std::filesystem::path(OSTRELO_PROGRAM_BUILD_DIR) / "VEXDIR/_WMF/34011E.SVG").empty());
    EXPECT_EQ(accessKey("I&rten"), 'r');
    EXPECT_EQ(accessKey("A && B &Cerrar"), 'c');
    EXPECT_EQ(accessKey("Sin tecla"), 0);
}

// Every Basque column (a name ending in EUS) of a database, beside its
// Castilian column (the same name ending in CAS) where there is one.
int expectGlossaryTermsIn(TextsDatabase& texts, const std::string& database)
{
    int columnsSeen = 0;
    for (const Row& table : texts.query("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        const std::string name = text(table[0]);
        const std::vector<std::string> columns = texts.columns(name);
        for (const std::string& column : columns) {
            if (column.size() < 3 || column.compare(column.size() - 3, 3, "EUS") != 0) continue;
            ++columnsSeen;
            const std::string castilian = column.substr(0, column.size() - 3) + "CAS";
            const bool paired = std::find(columns.begin(), columns.end(), castilian) != columns.end();
            const std::string sql = "SELECT \"" + column + "\", " + (paired ? "\"" + castilian + "\"" : "''") +
                                    " FROM \"" + name + "\"";
            for (const Row& r : texts.query(sql)) {
                const std::string basque = text(r[0]);
                std::vector<std::string> problems = barredFormsIn(basque);
                for (const std::string& missing : missingTermsIn(text(r[1]), basque)) problems.push_back(missing);
                for (const std::string& problem : problems)
                    ADD_FAILURE() << database << " " << name << "." << column << ": \"" << basque << "\" (" << problem
                                  << ")";
            }
        }
    }
    return columnsSeen;
}

TEST_F(BasqueTexts, ReferenceTextsUseTheGlossaryTerms)
{
    EXPECT_GT(expectGlossaryTermsIn(db, "TQ340R14"), 10);
    EXPECT_GT(expectGlossaryTermsIn(letters, "DAR13"), 3);
}

TEST_F(BasqueTexts, ProgramTextsUseTheGlossaryTerms)
{
    for (const runtime::SystemTextEntry& entry : runtime::systemTextEntries()) {
        if (kGivenWordForWord.count(entry.key)) continue;
        std::vector<std::string> problems = barredFormsIn(entry.basque);
        for (const std::string& missing : missingTermsIn(entry.castilian, entry.basque)) problems.push_back(missing);
        for (const std::string& problem : problems)
            ADD_FAILURE() << entry.key << ": \"" << entry.basque << "\" (" << problem << ")";
    }
}

TEST_F(BasqueTexts, BasqueFormsUseTheGlossaryTerms)
{
    // The blank forms of the print module and of the letters, as the build
    // installs them in the program folder.
    const std::filesystem::path program(OSTRELO_PROGRAM_BUILD_DIR);
    int formsSeen = 0;
    for (const std::filesystem::path& folder : {program / "VEXDIR/_WMF", program / "_DA/_WMF"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            const auto endsWith = [&](const std::string& tail) {
                return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
            };
            if (!endsWith("E.SVG") && !endsWith("_EUS.SVG")) continue;
            ++formsSeen;
            for (const std::string& basque : svgTexts(entry.path()))
                for (const std::string& problem : barredFormsIn(basque))
                    ADD_FAILURE() << name << ": \"" << basque << "\" (" << problem << ")";
        }
    }
    EXPECT_GE(formsSeen, 14);
}

TEST_F(BasqueTexts, ProvinceNamesHaveTheBasqueSpelling)
{
    const auto rows = db.query("SELECT CODIGO, TXT_EUS FROM LISTA_PROVINCIAS");
    ASSERT_EQ(rows.size(), 52u);
    std::map<std::string, std::string> names;
    for (const Row& r : rows) {
        const std::string basque = text(r[1]);
        names[text(r[0])] = basque;
        for (const char* accented : {"á", "é", "í", "ó", "ú", "Á", "É", "Í", "Ó", "Ú", "ò"})
            EXPECT_EQ(basque.find(accented), std::string::npos) << text(r[0]) << " " << basque;
    }
    EXPECT_EQ(names["04"], "Almeria");
    EXPECT_EQ(names["05"], "Avila");
    EXPECT_EQ(names["14"], "Kordoba");
    EXPECT_EQ(names["23"], "Jaen");
    EXPECT_EQ(names["24"], "Leon");
    EXPECT_EQ(names["29"], "Malaga");
}

TEST_F(BasqueTexts, AccessKeysAreDistinctWithinAWindow)
{
    // The buttons, boxes and labels of a form share one set of keys; the items
    // of a menu (one control name) share another.
    std::map<std::string, std::map<char, std::string>> keys;
    for (const Row& r : db.query("SELECT PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS, TIPOCONTROL FROM DEFINICIONES_PAN")) {
        const std::string form = text(r[0]);
        const std::string control = text(r[1]);
        const std::string group = form + (text(r[5]) == "MENU" ? " menu " + control : "");
        for (const auto& [language, column] : {std::pair{"C", 3}, std::pair{"E", 4}}) {
            const std::string caption = text(r[column]);
            const char key = accessKey(caption);
            if (!key) continue;
            auto& taken = keys[group + " " + language];
            const auto [it, fresh] = taken.emplace(key, caption);
            EXPECT_TRUE(fresh) << group << " (" << language << "): \"" << caption << "\" and \"" << it->second
                               << "\" share the key " << key;
        }
    }
    EXPECT_FALSE(keys.empty());
}

}  // namespace
