// The catalogue: listings in ORDEN and the settings of Listados.ini.
#include "ListingsFixture.h"

namespace listingstest {
namespace {

// Loads catalogues from a small reference database together with Listados.ini and checks what the
// loaded objects hold. The settings file has to be written before the catalogue is loaded, so each
// case writes, loads and then compares. One test goes the other way, saving changed values and
// loading again, and the last one reads the shipped definitions instead of made-up ones.
class CatalogueTest : public ListingsTest {};

const Column NombreColumn{"NOMBRE", 40, "LF_COM", "COM_NOMBRE", "I", "Nombre", "Izena"};

TEST_F(CatalogueTest, TakesPageSettingsOnlyWithinTheirRanges)
{
    // Lines per page are taken from 1 to 250 and preview lines up to 100; outside that the
    // defaults 85 and 25 stay. A leading number is enough, so "60 lines" gives 60, while "abc"
    // gives the default.
    const struct {
        const char* setting;
        std::int32_t lines;
        std::int32_t preview;
    } cases[] = {
        {"", 85, 25},
        {"LineasPagina=250", 250, 25},
        {"LineasPagina=60 lines", 60, 25},
        {"LineasPagina=251", 85, 25},
        {"LineasPagina=0", 85, 25},
        {"LineasPagina=abc", 85, 25},
        {"LineasPagina=1\r\nLineasPreview=100", 1, 100},
        {"LineasPreview=101", 85, 25},
    };
    for (const auto& c : cases) {
        writeSettings(std::string("[Configuracion]\r\n") + c.setting + "\r\n");
        auto loaded = catalogue({issuedListing({NombreColumn})});
        EXPECT_EQ(loaded->lngNumLineasPagina, c.lines) << c.setting;
        EXPECT_EQ(loaded->lngNumMaxDetallesPreview, c.preview) << c.setting;
        EXPECT_EQ(loaded->lngNumLineasPiePagina, 1);
    }
}

TEST_F(CatalogueTest, TakesColumnWidthsFromOneTo165)
{
    // The refused values fall back to 40, the width in the column's own definition, and not to the
    // nearest limit: 166 gives 40, not 165.
    const struct {
        const char* value;
        std::int32_t width;
    } cases[] = {{"165", 165}, {"166", 40}, {"-3", 40}, {"0", 40}, {"1", 1}, {"", 40}};
    for (const auto& c : cases) {
        // The section is the listing's code and the key is the column's name, written here in
        // lower case to show that case does not matter.
        writeSettings(std::string("[L_EXP]\r\nnombre=") + c.value + "\r\n");
        auto loaded = catalogue({issuedListing({NombreColumn})});
        EXPECT_EQ(loaded->colListados()[0]->lngCampo_Longitud("NOMBRE"), c.width) << c.value;
    }
}

TEST_F(CatalogueTest, ListsInOrderWhateverTheCodes)
{
    // The listing that must come second is inserted first and has the code that sorts first, so
    // neither insertion order nor code order can pass for ORDEN.
    Listing b = issuedListing({NombreColumn});
    b.codigo = "A_SEGUNDO";
    b.orden = 20;
    Listing a = issuedListing({NombreColumn});
    a.codigo = "Z_PRIMERO";
    a.orden = 10;
    auto loaded = catalogue({b, a});
    ASSERT_EQ(loaded->colListados().size(), 2u);
    EXPECT_EQ(loaded->colListados()[0]->strListado(), "Z_PRIMERO");
    EXPECT_EQ(loaded->colListados()[1]->strListado(), "A_SEGUNDO");
    EXPECT_EQ(loaded->colListados()[0]->objGestorListados, loaded.get());
    // A catalogue with no listings still loads successfully, as catalogue() itself expects, and is
    // simply empty.
    EXPECT_TRUE(catalogue({})->colListados().empty());
}

TEST_F(CatalogueTest, SavedSettingsReadBackTheSame)
{
    auto loaded = catalogue({issuedListing({NombreColumn})});
    loaded->lngNumLineasPagina = 120;
    loaded->colListados()[0]->lngCampo_Longitud("NOMBRE", 33);
    loaded->GuardarConfiguracion();
    // The second load rebuilds the reference database with the column at 40, so 120 and 33 can
    // only have come from the saved file.
    auto again = catalogue({issuedListing({NombreColumn})});
    EXPECT_EQ(again->lngNumLineasPagina, 120);
    EXPECT_EQ(again->colListados()[0]->lngCampo_Longitud("NOMBRE"), 33);
}

TEST_F(CatalogueTest, ShippedListingsLoadFromTheReferenceDatabase)
{
    db::Database shipped;
    db::Error error;
    ASSERT_TRUE(shipped.open((testsupport::programFolder() / "TQ340R14.MDB").string(), db::OpenOptions{false, true},
                             error));
    listings::clsGestorListados loaded;
    ASSERT_TRUE(loaded.booCargar(nullptr, &shipped));
    ASSERT_EQ(loaded.colListados().size(), 4u);
    // The listings must come in this order, one for each book.
    const char* books[] = {"LF_EXP", "LF_REC", "LF_BIN", "LF_OPI"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(loaded.colListados()[i]->strObjeto(), books[i]);
        EXPECT_GT(loaded.colListados()[i]->lngNumCampos(), 5);
    }
}

}  // namespace
}  // namespace listingstest
