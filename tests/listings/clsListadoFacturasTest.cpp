// A listing's definition: alignment codes, the IGIC flag, widths and the line
// width, columns by name and by position, texts by language.
#include "ListingsFixture.h"

#include "platform/UserInterface.h"

namespace listingstest {
namespace {

using listings::clsListadoFacturas;

// Checks what a loaded listing answers about itself: codes, widths, names and texts. The tests
// build a Listing, load it through the fixture's catalogue and question the resulting object,
// apart from the alignment codes, which come from a static function. Column names are looked up
// without regard to case, positions count from 1, and a name or position that does not exist gives
// an empty answer instead of a failure.
class DefinitionTest : public ListingsTest {};

TEST_F(DefinitionTest, TurnsAlignmentsIntoJustificationCodes)
{
    // Only an exact capital "C" or "D" gets its own code. Lower case, surrounding blanks, unknown
    // letters and an empty value all fall to 11, the code of "I".
    const struct {
        const char* stored;
        std::int16_t code;
    } cases[] = {{"C", 12}, {"D", 10}, {"I", 11}, {"", 11}, {"c", 11}, {" D", 11}, {"D ", 11}, {"X", 11}};
    for (const auto& c : cases) EXPECT_EQ(clsListadoFacturas::intAlineacion(c.stored), c.code) << "'" << c.stored << "'";
}

TEST_F(DefinitionTest, OffersTheIgicVariantOnlyForAnS)
{
    // Unlike the alignment, this flag is read without regard to case or surrounding blanks, but it
    // must be that one letter: "SI" does not count.
    const struct {
        const char* igic;
        bool offered;
    } cases[] = {{" s ", true}, {"S", true}, {"N", false}, {"", false}, {"SI", false}};
    for (const auto& c : cases) {
        // A listing without columns is still loaded, so the flag can be tested alone.
        Listing listing = issuedListing({});
        listing.igic = c.igic;
        auto loaded = catalogue({listing});
        ASSERT_EQ(loaded->colListados().size(), 1u);
        EXPECT_EQ(loaded->colListados()[0]->booIGIC(), c.offered) << "'" << c.igic << "'";
    }
}

TEST_F(DefinitionTest, LineWidthCountsMarginsAndOneBlankAfterEachColumn)
{
    auto loaded = catalogue({issuedListing({{"NUM", 10, "LF_COM", "COM_NUM_REGISTRO", "D", "Nº", "Zk."},
                                            {"TIPO", 5, "LF_COM", "COM_TIPO_IMPOSITIVO", "D", "Tipo", "Tasa"},
                                            {"NOMBRE", 20, "LF_COM", "COM_NOMBRE", "I", "Nombre", "Izena"}}),
                             Listing{"VACIO", 20, "LF_REC", "", "", "", "", {}}});
    clsListadoFacturas& listing = *loaded->colListados()[0];
    // 4 for the margins, then each width plus one blank: 4 + 11 + 6 + 21 = 42. The listing without
    // columns keeps just the 4.
    EXPECT_EQ(listing.lngAnchoLinea(), 42);
    EXPECT_EQ(listing.strLineaSeparacion(), std::string(42, '-'));
    EXPECT_EQ(loaded->colListados()[1]->lngAnchoLinea(), 4);

    // Widening the last column from 20 to 30 takes the line from 42 to 52, so the width follows
    // later changes and is not fixed at loading.
    listing.lngCampo_Longitud("nombre", 30);
    EXPECT_EQ(listing.lngCampo_Longitud("NOMBRE"), 30);
    EXPECT_EQ(listing.lngAnchoLinea(), 52);
    // Setting the width of an unknown column must not add one: the line stays at 52 and the name
    // still reads as 0.
    listing.lngCampo_Longitud("OTRO", 99);
    EXPECT_EQ(listing.lngAnchoLinea(), 52);
    EXPECT_EQ(listing.lngCampo_Longitud("OTRO"), 0);
    EXPECT_EQ(listing.strCampo_Propiedad("OTRO"), "");
}

TEST_F(DefinitionTest, WalksColumnsInOrderAndReadsTextsInTheLanguage)
{
    Listing listing = issuedListing({{"ZETA", 4, "LF_COM", "COM_NUM_REGISTRO", "D", "Nº", "Zk."},
                                     {"ALFA", 9, "LF_COM", "COM_NOMBRE", "C", "Nombre", "Izena"}});
    auto loaded = catalogue({listing});
    const clsListadoFacturas& l = *loaded->colListados()[0];
    ASSERT_EQ(l.lngNumCampos(), 2);
    // ZETA comes first because the definition puts it first; sorting by name would swap the two.
    EXPECT_EQ(l.strCampo_Nombre(1), "ZETA");
    EXPECT_EQ(l.strCampo_Nombre(2), "ALFA");
    EXPECT_EQ(l.strCampo_Nombre(3), "");
    // The fixture numbers columns in tens, so the second one has order 20.
    EXPECT_EQ(l.lngCampo_Orden("alfa"), 20);
    EXPECT_EQ(l.intCampo_Alineacion("Alfa"), 12);
    EXPECT_TRUE(l.booCampo_Obligatorio("ALFA"));
    EXPECT_EQ(l.strDescripcion(), "Facturas expedidas");
    EXPECT_EQ(l.strCampo_Descripcion("ALFA"), "Nombre");
    // The language is changed after loading and the same object is asked again, so texts must be
    // chosen at each call and not kept from the load.
    books::BookServices services = books::bookServices();
    services.idioma = "E";
    books::installBookServices(services);
    EXPECT_EQ(l.strDescripcion(), "Igorritako fakturak");
    EXPECT_EQ(l.strCampo_Descripcion("ALFA"), "Izena");
}

TEST_F(DefinitionTest, TwoColumnsOfOneNameLeaveTheListingOut)
{
    // The loader is called directly because catalogue() would report the expected refusal as a
    // failure.
    auto loaded = std::make_unique<listings::clsGestorListados>();
    Listing listing = issuedListing({{"NOMBRE", 4, "LF_COM", "COM_NOMBRE", "", "", ""},
                                     {"nombre", 4, "LF_COM", "COM_NIF", "", "", ""}});
    db::Database& dtb = reference({listing});
    // The answer is queued first, since the box appears while booCargar is still running.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(loaded->booCargar(nullptr, &dtb));
    EXPECT_TRUE(loaded->colListados().empty());
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Consulta Base Datos");
}

}  // namespace
}  // namespace listingstest
