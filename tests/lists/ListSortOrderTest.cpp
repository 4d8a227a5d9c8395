/*
 * A sort order reaches ListSortOrder either from the host, through booEstablecerOrden, or from the
 * user, through Orden with a collection. The host's order stays in memory, while the user's is
 * written to the INI section of the list when booGuardarOrden is set. Reading Orden() prefers the
 * stored order and checks it against the columns in Definicion. paraConsulta then turns an order
 * into the fields and directions a query sorts by.
 */
#include "lists/ListSortOrder.h"

#include <fstream>

#include <gtest/gtest.h>

#include "ListFixture.h"
#include "lists/ListDefinitions.h"
#include "platform/IniFile.h"
#include "support/TestEnvironment.h"

namespace {

using lists::ListSortOrder;

class ListSortOrderTest : public ::testing::Test {
protected:
    // The INI path, list name and definitions are set before any order is given or read. The list
    // name also forms the section name, "CONF_LST01_ITEM".
    void SetUp() override
    {
        database = liststest::makeDatabase(1);
        definitions = lists::ListDefinitions::colLeerDefinicion(database.get(), "LST_PRUEBA", "DefGListas", "CAS", keys);
        order.FicheroINI = ini;
        order.strNombreLista = "LST01_ITEM";
        order.Definicion = definitions.get();
    }
    void write(const std::string& key, const std::string& value)
    {
        ASSERT_TRUE(platform::IniFile::writeString(ini, "CONF_LST01_ITEM", key, value));
    }
    // The default "-" tells a missing key from one stored empty.
    std::string read(const std::string& key) { return platform::IniFile::readString(ini, "CONF_LST01_ITEM", key, "-"); }
    // "FIELD DIR, FIELD DIR" of an order; "none" for no order.
    static std::string describe(const runtime::CollectionPtr& o)
    {
        // Null, meaning no order at all, is kept apart from a collection without entries, which
        // gives "".
        if (!o) return "none";
        std::string text;
        for (const runtime::Variant& entry : *o) {
            std::string field, direction;
            ListSortOrder::entrada(entry, field, direction);
            text += (text.empty() ? "" : ", ") + field + " " + direction;
        }
        return text;
    }

    std::string ini = (testsupport::tempRoot() / "Ostrelo.INI").string();
    std::shared_ptr<db::Database> database;
    runtime::CollectionPtr definitions;
    runtime::Collection keys;
    ListSortOrder order;
};

TEST_F(ListSortOrderTest, HostOrderStaysInMemoryUntilTheUserSorts)
{
    EXPECT_EQ(describe(order.Orden()), "none");
    ASSERT_TRUE(order.booEstablecerOrden("NOMBRE", nullptr, "ASC"));
    EXPECT_EQ(describe(order.Orden()), "NOMBRE ASC");
    EXPECT_FALSE(std::filesystem::exists(ini));

    // Without this flag the chosen order would not be expected in the file; it is set before Orden
    // is called.
    order.booGuardarOrden = true;
    auto chosen = runtime::Collection::create();
    clsControlLista::booEstablecerOrden("IMPORTE", *chosen, "DESC");
    clsControlLista::booEstablecerOrden("NIF", *chosen, "ASC");
    clsControlLista::booEstablecerOrden("FECHA", *chosen, "ASC");
    order.Orden(chosen);
    EXPECT_EQ(read("NUMEROCAMPOS"), "3");
    EXPECT_EQ(read("CAMPO_1"), "IMPORTE");
    EXPECT_EQ(read("ORDEN_1"), "DESC");
    // Storing one field after three rewrites the count and the first entry only. Readers must
    // therefore go by NUMEROCAMPOS and not by which keys exist.
    auto one = runtime::Collection::create();
    clsControlLista::booEstablecerOrden("NOMBRE", *one, "ASC");
    order.Orden(one);
    EXPECT_EQ(read("NUMEROCAMPOS"), "1");
    EXPECT_EQ(read("CAMPO_3"), "FECHA");  // left in the file, not read

    // A new control of the same list prefers the stored order to the host's.
    ListSortOrder later;
    later.FicheroINI = ini;
    later.strNombreLista = "LST01_ITEM";
    later.Definicion = definitions.get();
    later.booEstablecerOrden("NIF", nullptr, "DESC");
    EXPECT_EQ(describe(later.Orden()), "NOMBRE ASC");
    // An empty order stored gives the host's order back.
    later.booGuardarOrden = true;
    later.Orden(runtime::Collection::create());
    EXPECT_EQ(read("NUMEROCAMPOS"), "0");
    // The "" is an order without entries, neither null nor the "NIF DESC" given above.
    EXPECT_EQ(describe(later.Orden()), "");
}

TEST_F(ListSortOrderTest, StoredEntriesAreCheckedAgainstTheColumns)
{
    // Four entries are announced. The first has "desc" in small letters and sorts ascending, the
    // second is missing and skipped without ending the reading, the third is taken, and the fourth
    // names no column and is left out.
    write("NUMEROCAMPOS", "4");
    write("CAMPO_1", "NOMBRE");
    write("ORDEN_1", "desc");
    write("CAMPO_3", "IMPORTE");
    write("ORDEN_3", "DESC");
    write("CAMPO_4", "NOMBRE; DROP TABLE PERSONAS_PRUEBA");
    EXPECT_EQ(describe(order.Orden()), "NOMBRE ASC, IMPORTE DESC");
    // A count that is no number yields an order without entries, even though CAMPO_1 is still
    // there.
    write("NUMEROCAMPOS", "x");
    EXPECT_EQ(describe(order.Orden()), "");
    // Values read through this function are cut to 254 characters.
    write("CAMPO_1", std::string(300, 'A'));
    EXPECT_EQ(ListSortOrder::INI_strLeerString(ini, "CONF_LST01_ITEM", "CAMPO_1", "").size(), 254u);
}

TEST_F(ListSortOrderTest, MarkerKeepsTheHostOrderOut)
{
    // An "S" under the list's name in this section makes booEstablecerOrden refuse the host's
    // order and keep nothing of it.
    ASSERT_TRUE(platform::IniFile::writeString(ini, "CONFIGURACIONLISTAS", "LST01_ITEM", "S"));
    EXPECT_FALSE(order.booEstablecerOrden("NOMBRE", nullptr, "ASC"));
    EXPECT_EQ(describe(order.Orden()), "none");
}

TEST_F(ListSortOrderTest, WithoutAnIniFileEveryUseWarns)
{
    // A path of blanks counts as none.
    order.FicheroINI = "  ";
    // Two answers are queued because both calls below show the warning; the box checked afterwards
    // is the second.
    for (int i = 0; i < 2; ++i) testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(order.booEstablecerOrden("NOMBRE", nullptr, "ASC"));
    EXPECT_EQ(describe(order.Orden()), "none");
    const auto& box = testsupport::ui().boxes().back();
    EXPECT_EQ(box.title, "");
    EXPECT_EQ(box.text, "Debe indicar primero el Fichero INI del programa.");
    EXPECT_EQ(box.style, platform::vb::Exclamation);
}

TEST(ListSortOrderQuery, DirectionsOtherThanAscOrDescSortAscending)
{
    auto definitions = runtime::Collection::create();
    runtime::Collection keys;
    auto database = liststest::makeDatabase(1);
    definitions = lists::ListDefinitions::colLeerDefinicion(database.get(), "LST_PRUEBA", "DefGListas", "CAS", keys);
    auto o = runtime::Collection::create();
    // Only the exact word counts as descending, so this text becomes an ascending sort and nothing
    // of it is passed on.
    clsControlLista::booEstablecerOrden("NOMBRE", *o, "DESC; DROP TABLE X");
    clsControlLista::booEstablecerOrden("IMPORTE", *o, "DESC");
    // OTRO is no column of the list, so three entries give two fields.
    clsControlLista::booEstablecerOrden("OTRO", *o, "ASC");
    const auto q = ListSortOrder::paraConsulta(o.get(), definitions.get());
    ASSERT_EQ(q.size(), 2u);
    EXPECT_FALSE(q[0].descendente);
    EXPECT_TRUE(q[1].descendente);
}

}  // namespace
