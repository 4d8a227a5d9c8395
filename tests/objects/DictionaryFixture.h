// A small dictionary table of the test's own, written into a database in the
// test's temporary tree, and the checks of the boxes an operation shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "support/TestEnvironment.h"

namespace objtest {

// One row of the dictionary table; the columns a test does not name keep
// the values a row of no particular kind has.
struct Row {
    std::string objeto;
    int orden = 0;
    std::string campo;
    std::string tipo = "STR";
    std::string tipoDato = "TEXTO";
    std::string num = "0";
    std::string contador = "0";
    std::string contadorAlternativo = "0";
    std::string partida;
    std::string decimales;
    std::string valDef;
    std::string obligatorio;
    std::string admiteNeg;
    std::string desCas;
    std::string desEus;
    std::string varXml;
    std::string tag;
    std::string subPartida;
};

// A new database file holding the table with the rows (in the order given).
std::unique_ptr<db::Database> dictionaryDatabase(const std::vector<Row>& rows, const std::string& table = "OBJETOS");

struct Box {
    std::string title;
    std::string text;  // the start of the box's text; empty checks nothing
};

// Answers each expected box with OK, runs the work and checks the boxes shown.
template <class Work>
void expectBoxes(const std::vector<Box>& expected, Work&& work)
{
    for (std::size_t i = 0; i < expected.size(); ++i) testsupport::ui().answerMessage(platform::vb::OK);
    const std::size_t before = testsupport::ui().boxes().size();
    work();
    const auto& boxes = testsupport::ui().boxes();
    ASSERT_EQ(boxes.size() - before, expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& box = boxes[before + i];
        // A name of the code is never a box's title: the box takes the program's.
        const std::string title = platform::looksLikeOperationName(expected[i].title) ? "" : expected[i].title;
        EXPECT_EQ(box.title, title) << "box " << i << ": " << box.text;
        EXPECT_EQ(box.text.rfind(expected[i].text, 0), 0u) << "box " << i << ": " << box.text;
    }
}

// A manager loaded from the rows without any box.
void loadQuietly(objects::clsgestorObjetos& manager, const std::vector<Row>& rows);

runtime::Currency cur(const char* text);

// Keys of a collection in order ("" for an item without key).
std::vector<std::string> keysOf(const runtime::Collection& collection);
// Texts of a collection's items in order.
std::vector<std::string> textsOf(const runtime::Collection& collection);

}  // namespace objtest
