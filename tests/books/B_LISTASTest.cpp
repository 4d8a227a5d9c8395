// The code lists loaded from the shipped reference database and the lookups.
#include "BooksFixture.h"

#include "books/B_LISTAS.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/db/Database.h"
#include "runtime/Text.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Adds nothing to the base fixture. The tests read the lists held in bookServices(), except for
// two that load lists of their own from a database in the temporary folder.
class CodeLists : public bookstest::BooksTest {};

TEST_F(CodeLists, LoadsTheTwentySixListsAndMonthsInOrder)
{
    const runtime::Collection& lists = *books::bookServices().listas;
    EXPECT_EQ(lists.count(), 26);
    const runtime::Collection& months = *lists.find("LISTA_MESES")->collectionPtr();
    // Asserted before the third month is dereferenced further down.
    ASSERT_EQ(months.count(), 12);
    std::string order;
    for (const runtime::Variant& month : months) {
        std::string code;
        month.collectionPtr()->find("CODIGO")->toString(code);
        order += code + " ";
    }
    EXPECT_EQ(order, "01 02 03 04 05 06 07 08 09 10 11 12 ");
    // Looked up by position, so this holds just because the months are in order; DES_EUS is the
    // Basque description.
    std::string march;
    months.find(3)->collectionPtr()->find("DES_EUS")->toString(march);
    EXPECT_EQ(march, "Martxoa");
}

TEST_F(CodeLists, MonthsComeInMonthOrderWhateverOrderTheTableGives)
{
    // Works on a copy, because the table is dropped and made anew below and the shipped database
    // must stay as it is.
    const std::filesystem::path copy = testsupport::tempRoot() / "TQ340R14.MDB";
    std::filesystem::copy_file(testsupport::programFolder() / "TQ340R14.MDB", copy);
    {
        // The inner block closes the database before the storage object opens the same file.
        db::Database database;
        db::Error error;
        ASSERT_TRUE(database.open(copy.string(), {}, error));
        std::string script = "DROP TABLE LISTA_MESES; CREATE TABLE LISTA_MESES (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT);";
        // Rows go in from 12 down to 1, the reverse of the order wanted. The code is padded to two
        // figures, so 9 becomes "09" and sorts before "10" as text.
        for (int month = 12; month >= 1; --month) {
            const std::string code = (month < 10 ? "0" : "") + std::to_string(month);
            script += "INSERT INTO LISTA_MESES VALUES ('" + code + "', 'm" + code + "', 'h" + code + "');";
        }
        ASSERT_TRUE(database.executeNative(script, error)) << error.description;
    }
    data::clsInterfazAlmacDAO36 storage;
    ASSERT_TRUE(storage.booConectar(copy.string(), false, true, 2014));
    runtime::Collection lists;
    ASSERT_TRUE(B_LISTAS::booCargarListas(storage, lists));
    const runtime::Collection& months = *lists.find("LISTA_MESES")->collectionPtr();
    std::string first, last;
    // DES_CAS is filled from the column TXT_CAS. Position 1 holds "m01" although that row was
    // inserted last, so the order comes from loading and not from the table.
    months.find(1)->collectionPtr()->find("DES_CAS")->toString(first);
    months.find(12)->collectionPtr()->find("DES_CAS")->toString(last);
    EXPECT_EQ(first, "m01");
    EXPECT_EQ(last, "m12");
}

// As a numeric code "048" is looked up as "48" and found; taken as text it isn't, and the answer
// is empty. List name, code and language are trimmed and may be in small letters. An empty
// language gives the Spanish text.
TEST_F(CodeLists, DescriptionNormalisesNumericCodesAndLanguage)
{
    struct Case {
        const char* list;
        const char* code;
        bool numeric;
        const char* language;
        const char* description;
    } cases[] = {{"LISTA_PROVINCIAS", "048", true, "C", "Bizkaia"},
                 {"LISTA_PROVINCIAS", "048", false, "C", ""},
                 {"lista_libros", " e ", false, " e ", "Igorritako fakturen erregistro-liburua"},
                 {"LISTA_LIBROS", "e", false, "", "Libro registro de facturas expedidas"},
                 {"LISTA_RELACION_COD_PAIS", "FR", false, "C", "FR"}};
    for (const Case& c : cases)
        EXPECT_EQ(B_LISTAS::strLista_ObtenerDescripcion(c.list, c.code, c.numeric, c.language), c.description)
            << c.list << " " << c.code;
    // A code that isn't in its list gives empty text without telling the user.
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// A missing list is told in a box when its description is asked for, while the membership check
// just answers false. The count of boxes staying at 1 covers both of its calls.
TEST_F(CodeLists, MissingListIsToldOnlyByTheDescription)
{
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(B_LISTAS::strLista_ObtenerDescripcion("LISTA_NADA", "A", false, "C"), "");
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "No se pudo localizar la lista 'LISTA_NADA'.");
    EXPECT_FALSE(B_LISTAS::booValidarElementoLista("LISTA_NADA", "A"));
    EXPECT_FALSE(B_LISTAS::booValidarElementoLista("", "A"));
    EXPECT_EQ(testsupport::ui().boxes().size(), 1u);
}

// Membership trims the code and ignores case, so " j" and "t021000" are found, but it has no
// numeric mode: "048" stays a different code from "48".
TEST_F(CodeLists, MembershipDoesNotNormaliseNumbers)
{
    EXPECT_TRUE(B_LISTAS::booValidarElementoLista("LISTA_PROVINCIAS", "48"));
    EXPECT_FALSE(B_LISTAS::booValidarElementoLista("LISTA_PROVINCIAS", "048"));
    EXPECT_TRUE(B_LISTAS::booValidarElementoLista("LISTA_LIBROS", " j"));
    EXPECT_TRUE(B_LISTAS::booValidarElementoLista("LISTA_OPERACION_EXPEDIDAS", "1"));
    EXPECT_TRUE(B_LISTAS::booValidarElementoLista("LISTA_TIPOS_IMPOSITIVOS_XUQ", "t021000"));
}

// Answers are kept for the codes asked again and again: they must follow the
// lists as they change, are replaced or go.
TEST_F(CodeLists, MembershipFollowsTheListsAsTheyChange)
{
    // A reference to the shared collection, not a copy: the changes below are made to the very
    // lists that booValidarElementoLista consults.
    runtime::Collection& lists = *books::bookServices().listas;
    runtime::Collection& books = *lists.find("LISTA_LIBROS")->collectionPtr();
    // Asked before the code is added, so that an answer of false is already kept and has to turn
    // into true.
    EXPECT_FALSE(B_LISTAS::booValidarElementoLista("LISTA_LIBROS", "Q"));
    // Elements are keyed "K_" plus the code. An empty collection is enough, as membership goes by
    // the key and not by the content.
    ASSERT_TRUE(books.add(runtime::Variant(runtime::Collection::create()), "K_Q"));
    EXPECT_TRUE(B_LISTAS::booValidarElementoLista("LISTA_LIBROS", "Q"));
    EXPECT_TRUE(B_LISTAS::booValidarElementoLista("LISTA_LIBROS", "E"));
    ASSERT_TRUE(books.remove("K_Q"));
    EXPECT_FALSE(B_LISTAS::booValidarElementoLista("LISTA_LIBROS", "Q"));

    auto other = runtime::Collection::create();
    ASSERT_TRUE(other->add(runtime::Variant(runtime::Collection::create()), "K_Q"));
    // Another collection under the same name: "Q" turns true and "E", found a moment ago, turns
    // false. The reference books isn't used from here on, since the collection it refers to may be
    // gone with the replacement.
    ASSERT_TRUE(lists.replace("LISTA_LIBROS", runtime::Variant(other)));
    EXPECT_TRUE(B_LISTAS::booValidarElementoLista("LISTA_LIBROS", "Q"));
    EXPECT_FALSE(B_LISTAS::booValidarElementoLista("LISTA_LIBROS", "E"));
    // With the whole list gone, the true kept for "Q" must not outlive it.
    ASSERT_TRUE(lists.remove("LISTA_LIBROS"));
    EXPECT_FALSE(B_LISTAS::booValidarElementoLista("LISTA_LIBROS", "Q"));
}

// The kept answers against each list asked directly, for more questions than
// places kept, so that questions share places and push one another out;
// asked again in other orders, as records of mixed books ask them.
TEST_F(CodeLists, KeptAnswersAreTheListsOwn)
{
    const runtime::Collection& lists = *books::bookServices().listas;
    // The last name is the first one again, padded and in small letters, so the same list is asked
    // under two spellings.
    const char* names[] = {"LISTA_LIBROS", "LISTA_PROVINCIAS", "LISTA_OPERACION_EXPEDIDAS",
                           "LISTA_OPERACION_RECIBIDAS", "LISTA_RELACION_COD_PAIS", " lista_libros "};
    std::vector<std::pair<std::string, std::string>> questions;
    for (const char* name : names) {
        const runtime::Collection& list = *lists.find(runtime::trim(name))->collectionPtr();
        int taken = 0;
        for (const runtime::Variant& element : list) {
            // Takes at most 30 elements of each list, which with five spellings apiece makes up to
            // 150 questions a name.
            if (taken++ == 30) break;
            std::string code;
            element.collectionPtr()->find("CODIGO")->toString(code);
            // The code itself, in small letters and padded (both found), and codes that are not there.
            for (const std::string& asked : {std::string(code), runtime::toLower(code), " " + code + " ", code + "9", "0" + code})
                questions.emplace_back(name, asked);
        }
    }
    // Two questions that have no list behind them, a name that doesn't exist and an empty one;
    // both must answer false.
    questions.emplace_back("LISTA_NADA", "A");
    questions.emplace_back("", "");
    ASSERT_GT(questions.size(), 300u);
    // The expected answer, worked out from the collection each time and never kept: the trimmed
    // name finds the list, and "K_" plus the trimmed code in capitals is its key.
    const auto direct = [&](const std::string& name, const std::string& code) {
        const runtime::Variant* list = lists.find(runtime::trim(name));
        return list && list->collectionPtr()->contains("K_" + runtime::toUpper(runtime::trim(code)));
    };
    // Holds indexes into the questions, so the rounds can rearrange the order without moving the
    // questions.
    std::vector<std::size_t> order(questions.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    int found = 0;
    // The order is changed at the end of a round for the next one: round 0 goes forward, 1
    // backward, 2 in steps of seven, and 3 through the even indexes and then the odd ones.
    for (int round = 0; round < 4; ++round) {
        for (std::size_t i : order) {
            const auto& [name, code] = questions[i];
            const bool expected = direct(name, code);
            found += expected;
            // Stops at the first difference and gives round, name and code, since what is kept at
            // that point depends on all the questions before it.
            ASSERT_EQ(B_LISTAS::booValidarElementoLista(name, code), expected) << round << " '" << name << "' '" << code << "'";
        }
        // Forward, backward, then every seventh and every other in turn.
        std::reverse(order.begin(), order.end());
        // Overwrites the reversed order. With 10 questions it would give 0 7 4 1 8 5 2 9 6 3; each
        // index comes up once as long as the count isn't a multiple of 7.
        if (round == 1)
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = (i * 7) % order.size();
        if (round == 2) std::stable_partition(order.begin(), order.end(), [](std::size_t i) { return i % 2 == 0; });
    }
    // Both answers were asked for.
    EXPECT_GT(found, 0);
    // Four rounds of all questions is the most that could be found, so staying below it means some
    // answers were false.
    EXPECT_LT(found, static_cast<int>(4 * questions.size()));
}

// Needs no fixture, as the name of the list follows from the name of the book alone. Unlike the
// lookups, the comparison heeds case: "lf_exp" gives empty text, as does a book without such a
// list.
TEST(B_LISTAS, OperationKeyListOfABookComparesExactly)
{
    EXPECT_EQ(B_LISTAS::strListaOperacionesLibro("LF_EXP"), "LISTA_OPERACION_EXPEDIDAS");
    EXPECT_EQ(B_LISTAS::strListaOperacionesLibro("LF_BIN"), "LISTA_OPERACION_BIENES_INVERSION");
    EXPECT_EQ(B_LISTAS::strListaOperacionesLibro("lf_exp"), "");
    EXPECT_EQ(B_LISTAS::strListaOperacionesLibro("LF_OPI"), "");
}

TEST_F(CodeLists, FirstListMissingAddsNothing)
{
    const std::string path = (testsupport::tempRoot() / "empty.MDB").string();
    {
        db::Database database;
        db::Error error;
        // Creates a database without tables, so loading fails at the very first list. The block
        // closes it before the storage object connects.
        ASSERT_TRUE(database.create(path, error));
    }
    data::clsInterfazAlmacDAO36 storage;
    ASSERT_TRUE(storage.booConectar(path, false, true, 2014));
    runtime::Collection lists;
    // More replies than the test insists on: it asks for at least one box and leaves the exact
    // number open.
    for (int i = 0; i < 4; ++i) testsupport::ui().answerMessage(platform::vb::OK);
    // Counted after connecting, so that a box shown before the load isn't taken for one of its
    // own.
    const std::size_t before = testsupport::ui().boxes().size();
    EXPECT_FALSE(B_LISTAS::booCargarListas(storage, lists));
    // A failed load leaves the caller's collection empty, with no list half filled.
    EXPECT_EQ(lists.count(), 0);
    EXPECT_GE(testsupport::ui().boxes().size(), before + 1);
    // Done last because the number of boxes isn't fixed and some of the four replies may not have
    // been used.
    testsupport::ui().clear();
}

}  // namespace
