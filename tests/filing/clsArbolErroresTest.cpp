// The error tree: keys, parent links, the limit on errors, entries completed
// in place, counts over a subtree and the pruning of empty groups.
#include "filing/clsArbolErrores.h"

#include "FilingFixture.h"
#include "PresentationMessages.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ui;

// Builds error trees and checks how they hold together. The tree is one flat, ordered collection
// of groups, and the hierarchy lives in key strings: a group carries its parent's key and a list
// of its children's keys. Errors are filed into a group by key, and counting is handed the whole
// collection so that it can follow the child keys. Refusals appear as message boxes, which the
// tests answer in advance. A recording window takes the place of the installed one where the
// display is tested.
std::vector<std::string> keysOf(const clsArbolErrores& tree)
{
    std::vector<std::string> keys;
    for (const runtime::Variant& item : *tree.colErrores()) keys.push_back(item.objectAs<clsGrupoErrores>()->strClave);
    return keys;
}

// The items of colHijos are key texts, not groups, so a key listed here need not belong to an
// existing group.
std::vector<std::string> childrenOf(const clsGrupoErrores& group)
{
    std::vector<std::string> keys;
    for (const runtime::Variant& item : *group.colHijos) {
        std::string key;
        item.toString(key);
        keys.push_back(key);
    }
    return keys;
}

// Builds an error entry as the tree takes it: texts without keys, read by position as description,
// field and value.
runtime::CollectionPtr entry(std::initializer_list<const char*> texts)
{
    auto item = runtime::Collection::create();
    for (const char* text : texts) item->add(runtime::Variant(text));
    return item;
}

TEST(clsArbolErrores, KeysAreStoredTrimmedInCapitalsAndARepeatedOneIsRefused)
{
    clsArbolErrores tree;
    tree.AgregarGrupo("Primero", "a", "", true, "GRUPO");
    ui().answerMessage(platform::vb::OK);
    // " A " becomes "A", the same key that "a" was stored under, so the second group is refused
    // and the first keeps its description and its unfolded state.
    tree.AgregarGrupo("Segundo", " A ", "", false, "ERROR");
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text, "Ya existe un grupo de errores con la clave 'A'");
    EXPECT_EQ(ui().boxes()[0].style, platform::vb::OKOnly);
    EXPECT_EQ(ui().boxes()[0].title, "");
    ASSERT_EQ(keysOf(tree), std::vector<std::string>{"A"});
    EXPECT_EQ(tree.group("a")->strDescripcion, "Primero");
    EXPECT_TRUE(tree.group("A")->booDesplegado);
}

TEST(clsArbolErrores, AGroupWhoseParentIsMissingStaysWithoutALink)
{
    clsArbolErrores tree;
    tree.AgregarGrupo("Padre", "P", "", true, "GRUPO");
    // The parent key is trimmed and put in capitals like the group's own, so " p " finds "P".
    tree.AgregarGrupo("Hijo", "h1", " p ", true, "ERROR");
    ui().answerMessage(platform::vb::OK);
    tree.AgregarGrupo("Huerfano", "B", "x", true, "ERROR");
    ASSERT_EQ(ui().messageTexts(), std::vector<std::string>{"No se encuentra el grupo padre 'X'."});
    EXPECT_EQ(ui().boxes()[0].style, platform::vb::Information);
    EXPECT_EQ(keysOf(tree), (std::vector<std::string>{"P", "H1", "B"}));
    EXPECT_EQ(childrenOf(*tree.group("P")), std::vector<std::string>{"H1"});
    // The group keeps the key of the parent that was not found; what is absent is the entry in a
    // parent's child list.
    EXPECT_EQ(tree.group("B")->strClavePadre, "X");

    ui().answerMessage(platform::vb::OK);
    // A key of blanks alone adds no group, so the count stays at three.
    tree.AgregarGrupo("Sin clave", "  ", "", true, "GRUPO");
    EXPECT_EQ(keysOf(tree).size(), 3u);
}

TEST(clsArbolErrores, PicturesFollowTheKindOfTheGroup)
{
    // The kind is compared trimmed and without case. Kinds other than the three known ones, and an
    // empty one, give picture 0.
    const std::pair<const char*, int> kinds[] = {
        {"ERROR", 1}, {" grupo ", 2}, {"Informativo", 3}, {"AVISO", 0}, {"", 0}};
    for (const auto& [kind, picture] : kinds) {
        clsGrupoErrores group;
        group.strTipoGrupo = kind;
        EXPECT_EQ(group.intImagen(), picture) << kind;
    }
}

TEST(clsArbolErrores, ErrorsFindTheirGroupByTheKeyAsPassedAndStopAtTheLimit)
{
    clsArbolErrores tree;
    tree.AgregarGrupo("Uno", "G1", "", true, "ERROR");
    // The case of the key does not matter here, but unlike in AgregarGrupo it is not trimmed: "
    // G1" below finds nothing. The three texts are stored trimmed.
    EXPECT_TRUE(tree.booAgregarError("g1", "  Mal  ", " NIF ", " 123 "));
    const ErrorEntry& stored = tree.group("G1")->colErrores.at(0);
    EXPECT_EQ(stored.strDescripcion, "Mal");
    EXPECT_EQ(stored.strCampo, "NIF");
    EXPECT_EQ(stored.strValor, "123");

    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(tree.booAgregarError(" G1", "x", "", ""));
    EXPECT_EQ(ui().messageTexts(), std::vector<std::string>{"No existe el grupo de errores ' G1'"});
    // The refused error was not counted.
    EXPECT_EQ(tree.lngNumErrores(), 1);

    // Starts at 1 because one error is already stored: 499 more make 500, the limit when none is
    // set. Reaching it does not yet count as too many.
    for (int i = 1; i < 500; ++i) ASSERT_TRUE(tree.booAgregarError("G1", "e", "", ""));
    EXPECT_EQ(tree.lngNumErrores(), 500);
    EXPECT_FALSE(tree.booDemasiadosErrores());
    // The 501st error reports success but is dropped. Only the flag tells the caller that
    // something was left out, so the return value alone does not prove that an error was stored.
    EXPECT_TRUE(tree.booAgregarError("G1", "one too many", "", ""));
    EXPECT_EQ(tree.lngNumErrores(), 500);
    EXPECT_EQ(tree.group("G1")->colErrores.size(), 500u);
    EXPECT_TRUE(tree.booDemasiadosErrores());
    // Beyond the limit even a missing group is no failure.
    EXPECT_TRUE(tree.booAgregarError("NONE", "x", "", ""));

    // Both are set before Inicializar to show that the limit and the model survive it, while
    // groups, count and flag are reset.
    tree.lngNumeroMaximoErrores(10);
    tree.strModelo("340");
    tree.Inicializar();
    EXPECT_TRUE(tree.colErrores()->isEmpty());
    EXPECT_EQ(tree.lngNumErrores(), 0);
    EXPECT_FALSE(tree.booDemasiadosErrores());
    EXPECT_EQ(tree.lngNumeroMaximoErrores(), 10);
    EXPECT_EQ(tree.modelName(), "340");
}

TEST(clsArbolErrores, ACollectionOfEntriesIsCompletedInPlaceAndStopsAtAMissingGroup)
{
    clsArbolErrores tree;
    tree.AgregarGrupo("Uno", "G1", "", true, "ERROR");
    runtime::Collection entries;
    // The pointer is kept so that the test can see its own entry grow from one item to three, the
    // absent field and value being added as empty texts.
    const runtime::CollectionPtr shortEntry = entry({"solo"});
    entries.add(runtime::Variant(shortEntry));
    entries.add(runtime::Variant(entry({"d", "c", "v", "ignored"})));
    tree.AgregarColeccionErrores("G1", entries);
    EXPECT_EQ(shortEntry->count(), 3);
    const auto& stored = tree.group("G1")->colErrores;
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].strDescripcion, "solo");
    EXPECT_EQ(stored[0].strCampo, "");
    EXPECT_EQ(stored[0].strValor, "");
    EXPECT_EQ(stored[1].strValor, "v");

    // A missing group stops the walk at its first entry: one box only.
    ui().answerMessage(platform::vb::OK);
    tree.AgregarColeccionErrores("G2", entries);
    EXPECT_EQ(ui().boxes().size(), 1u);

    // The limit does not stop the walk: every later entry is refused.
    tree.lngNumeroMaximoErrores(3);
    // Two errors are already stored and the limit is three: the first of these entries still fits,
    // the second is dropped and raises the flag.
    tree.AgregarColeccionErrores("G1", entries);
    EXPECT_EQ(tree.group("G1")->colErrores.size(), 3u);
    EXPECT_TRUE(tree.booDemasiadosErrores());
}

TEST(clsArbolErrores, TheCountOfAGroupCoversItsSubtree)
{
    // A chain A, B, C with 2, 1 and 2 errors of their own: A counts 2 + 1 + 2 = 5 and B counts 1 +
    // 2 = 3.
    clsArbolErrores tree;
    tree.AgregarGrupo("A", "A", "", true, "GRUPO");
    tree.AgregarGrupo("B", "B", "A", true, "GRUPO");
    tree.AgregarGrupo("C", "C", "B", true, "ERROR");
    tree.booAgregarError("A", "1", "", "");
    tree.booAgregarError("A", "2", "", "");
    tree.booAgregarError("B", "3", "", "");
    tree.booAgregarError("C", "4", "", "");
    tree.booAgregarError("C", "5", "", "");
    EXPECT_EQ(tree.group("A")->lngNumeroErrores(*tree.colErrores()), 5);
    EXPECT_EQ(tree.group("B")->lngNumeroErrores(*tree.colErrores()), 3);

    // A child key that names no group: a box and nothing counted.
    tree.group("C")->colHijos->add(runtime::Variant("Z"), "Z");
    ui().answerMessage(platform::vb::OK);
    // C has two errors of its own, yet the result is 0: a broken child key voids the whole count
    // instead of giving a partial one.
    EXPECT_EQ(tree.group("C")->lngNumeroErrores(*tree.colErrores()), 0);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].title, "");

    ui().answerMessage(platform::vb::OK);
    tree.group("A")->EliminarHijo("nope");
    EXPECT_EQ(ui().boxes().back().title, "Eliminar Hijo");
    // The child key is trimmed and compared without case, so " b " removes the link to B.
    tree.group("A")->EliminarHijo(" b ");
    EXPECT_TRUE(tree.group("A")->colHijos->isEmpty());
}

TEST(clsArbolErrores, PruningRemovesEmptyChainsLeavesFirstAndKeepsWhatHoldsErrors)
{
    auto messages = filingtest::presentationMessages();
    clsArbolErrores tree;
    // A holds B and D, and B holds C. C is empty and goes; B is then left without errors or
    // children and goes too. A stays because D holds an error, and the empty root E goes.
    tree.AgregarGrupo("A", "A", "", true, "GRUPO");
    tree.AgregarGrupo("B", "B", "A", true, "GRUPO");
    tree.AgregarGrupo("C", "C", "B", true, "ERROR");
    tree.AgregarGrupo("D", "D", "A", true, "ERROR");
    tree.AgregarGrupo("E", "E", "", true, "INFORMATIVO");
    tree.booAgregarError("D", "mal", "", "");
    tree.EliminarNodosVacios(*messages);
    EXPECT_EQ(keysOf(tree), (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(childrenOf(*tree.group("A")), std::vector<std::string>{"D"});
    EXPECT_TRUE(ui().boxes().empty());
}

// The window seam as a test sees it: what it was handed.
class RecordingWindow : public filing::ErrorTreeWindow {
public:
    // Keeps references to the caller's counters, because the window itself is handed over on
    // installation. The counters must therefore outlive the time it stays installed.
    explicit RecordingWindow(int& shown, int& groups) : m_shown(shown), m_groups(groups) {}
    void show(const clsGesMSG&, const runtime::CollectionPtr& groups, const std::string&) override
    {
        ++m_shown;
        // Notes the number at the time of the call; the collection itself is not kept.
        m_groups = groups->count();
    }

private:
    int& m_shown;
    int& m_groups;
};

TEST(clsArbolErrores, TheWindowOpensOnlyForATreeWithGroupsEvenWhenPrunedToNothing)
{
    auto messages = filingtest::presentationMessages();
    // The -1 tells a window that was never shown from one shown with no groups.
    int shown = 0, groups = -1;
    auto previous = filing::installErrorTreeWindow(std::make_unique<RecordingWindow>(shown, groups));
    clsArbolErrores tree;
    tree.MostrarVentana(*messages);
    EXPECT_EQ(shown, 0);

    tree.AgregarGrupo("Vacio", "V", "", true, "GRUPO");
    // With false the empty group is left in and shown. The call further down leaves the argument
    // out, which prunes first: the window still opens, now with zero groups.
    tree.MostrarVentana(*messages, false);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(groups, 1);
    tree.MostrarVentana(*messages);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(groups, 0);
    // The previous window has to go back before the test ends, since the recording one refers to
    // local variables.
    filing::installErrorTreeWindow(std::move(previous));
}

TEST(clsArbolErrores, TenThousandFindingsBuildAndPrune)
{
    auto messages = filingtest::presentationMessages();
    clsArbolErrores tree;
    // Exactly as many as are added below, 100 books of 100 errors, so that each addition succeeds
    // and none is dropped.
    tree.lngNumeroMaximoErrores(10000);
    tree.AgregarGrupo("Declaración", "DEC", "", true, "GRUPO");
    for (int book = 0; book < 100; ++book) {
        const std::string key = "L" + std::to_string(book);
        tree.AgregarGrupo("Libro " + key, key, "DEC", false, "GRUPO");
        // Gives each book an empty child group for the pruning to find.
        tree.AgregarGrupo("Vacío", key + "V", key, false, "GRUPO");
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(tree.booAgregarError(key, "Error", "NIF", std::to_string(i)));
    }
    EXPECT_EQ(tree.lngNumErrores(), 10000);
    EXPECT_EQ(tree.group("DEC")->lngNumeroErrores(*tree.colErrores()), 10000);
    tree.EliminarNodosVacios(*messages);
    // Of the 201 groups the 100 empty ones go, which leaves the root and its 100 books.
    EXPECT_EQ(tree.colErrores()->count(), 101);
}

}  // namespace
