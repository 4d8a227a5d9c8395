// The Basque texts keep to refdata/GLOSARIO_EUS.md: no barred form in any
// Basque column of the reference database or in the program's own texts, and
// the access keys of one window are distinct in each language.
#include "TextsDatabase.h"

#include "runtime/SystemTexts.h"

#include <gtest/gtest.h>

#include <cctype>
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
};

// Texts the program shows word for word as they were given to it.
const std::set<std::string> kGivenWordForWord = {
    "app.selectFolderCaption",
    "app.selectFolderSelect",
    "filing.printerPrompt",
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
    void SetUp() override { ASSERT_TRUE(db.ok()) << db.error(); }
    TextsDatabase db;
};

TEST(BasqueTextCheck, FindsBarredFormsInsideWords)
{
    EXPECT_EQ(barredFormsIn("Akatsen eta oharren zerrenda"), std::vector<std::string>{});
    EXPECT_EQ(barredFormsIn("&Erroreak").size(), 1u);
    EXPECT_EQ(barredFormsIn("Abisuak bakarrik erakutsi").size(), 1u);
    EXPECT_EQ(barredFormsIn("Erkidego barneko eragiketak").size(), 1u);
    EXPECT_EQ(accessKey("I&rten"), 'r');
    EXPECT_EQ(accessKey("A && B &Cerrar"), 'c');
    EXPECT_EQ(accessKey("Sin tecla"), 0);
}

TEST_F(BasqueTexts, ReferenceTextsUseTheGlossaryTerms)
{
    int columnsSeen = 0;
    for (const Row& table : db.query("SELECT name FROM sqlite_master WHERE type = 'table'")) {
        const std::string name = text(table[0]);
        for (const std::string& column : db.columns(name)) {
            if (small(column).size() < 3 || small(column).compare(small(column).size() - 3, 3, "eus") != 0) continue;
            ++columnsSeen;
            for (const Row& r : db.query("SELECT \"" + column + "\" FROM \"" + name + "\"")) {
                const std::string basque = text(r[0]);
                for (const std::string& problem : barredFormsIn(basque))
                    ADD_FAILURE() << name << "." << column << ": \"" << basque << "\" (" << problem << ")";
            }
        }
    }
    EXPECT_GT(columnsSeen, 10);
}

TEST_F(BasqueTexts, ProgramTextsUseTheGlossaryTerms)
{
    for (const runtime::SystemTextEntry& entry : runtime::systemTextEntries()) {
        if (kGivenWordForWord.count(entry.key)) continue;
        for (const std::string& problem : barredFormsIn(entry.basque))
            ADD_FAILURE() << entry.key << ": \"" << entry.basque << "\" (" << problem << ")";
    }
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
