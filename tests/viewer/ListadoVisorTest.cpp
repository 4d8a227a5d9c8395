// The listing of a viewed file: column widths and texts by viewer type, the
// header blocks and indentation, the file name, and a whole listing against
// one written by hand.
#include "viewer/ListadoVisor.h"

#include "VisorFixture.h"
#include "base/QLG_STR.h"
#include "platform/CodePage.h"
#include "platform/db/Database.h"
#include "runtime/Collection.h"
#include "runtime/Text.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using viewer::clsVisor;

// Reads the bytes as they are, without translating line ends, so two files compare equal only when
// they match byte by byte.
std::string leer(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TEST(ViewerListing, AmountsTakeRoomForTheirSeparators)
{
    // IMPORTE counts as one piece of the type, wherever it stands between commas, and only in
    // capitals. It widens 15 to 21 and 2 to 3, while the other types keep the field's length.
    struct Case {
        const char* tipo;
        int longitud;
        int ancho;
    } cases[] = {{"IMPORTE", 15, 21}, {"X,IMPORTE", 15, 21}, {"", 15, 15}, {"importe", 15, 15}, {"IMPORTE", 2, 3}};
    for (const Case& c : cases) EXPECT_EQ(viewer::lngLongitudCampo(c.tipo, c.longitud), c.ancho) << c.tipo;
}

// A field's viewer type cut into its pieces as the base library splits a
// text at "," with trimming, at least ten of them: the listing asks it for
// every field of every record, so it no longer goes through a collection.
TEST(ViewerListing, TheViewerTypesPiecesAreTheBaseLibrarysSplit)
{
    // Empty pieces at the start, middle and end, blanks and tabs around them, letters beyond
    // ASCII, and a list of twelve pieces that goes past the minimum of ten.
    const char* tipos[] = {
        "", " ", ",", ",,", " , ", "IMPORTE", " IMPORTE ", "IMPORTE,", "IMPORTE, ", ",IMPORTE", "a,,b",
        "a , b ,c", "  a,b  ", "NUMERO_CERO, FILLER ,OCULTO", "1,2,3,4,5,6,7,8,9,10,11,12", "x,\ty", "ñ, é ,ü",
        "a,b,", "a,b, ,", "\t,\t",
    };
    for (const char* tipo : tipos) {
        runtime::Collection partes;
        // The expected pieces come from the library itself and not from a list written by hand, so
        // doubtful cases such as tabs follow whatever it does.
        QLG_STR::DescomponerCadena(tipo, ",", partes, 10, true, false);
        std::vector<std::string> esperadas;
        for (const runtime::Variant& parte : partes) {
            std::string text;
            parte.toString(text);
            esperadas.push_back(runtime::trim(text));
        }
        EXPECT_EQ(viewer::PiezasTipoVisor(tipo), esperadas) << "[" << tipo << "]";
    }
}

TEST(ViewerListing, IndentationFollowsTheFormatsNumber)
{
    EXPECT_EQ(viewer::intNivelFormato("1", ""), 1);
    EXPECT_EQ(viewer::intNivelFormato("2", "Q"), 2);
    // A format that is not a number has level 0, unless it equals the second argument, which gives
    // level 2.
    EXPECT_EQ(viewer::intNivelFormato("A", ""), 0);
    EXPECT_EQ(viewer::intNivelFormato("Q", "Q"), 2);
}

TEST(ViewerListing, FileIsNamedByPrefixAndStartInTheLanguagesFolder)
{
    runtime::Date moment;
    // The parts go day, month, year and then the time: 5, 3, 2014 and 9:07:02 become
    // 20140305090702 in the name, each part filled with zeros. The blanks around the prefix are
    // dropped.
    ASSERT_TRUE(runtime::Date::fromParts(5, 3, 2014, 9, 7, 2, moment));
    EXPECT_EQ(viewer::strNombreListado(" X ", moment), "X_20140305090702.txt");
    clsVisor visor;
    visor.strRutaFicImp = "/datos/listados";
    EXPECT_EQ(viewer::strCarpetaListado(visor), "/datos/listados/VISOR");
    visor.strIdioma = "E";
    EXPECT_EQ(viewer::strCarpetaListado(visor), "/datos/listados/BISOREA");
    // Without a folder of its own, the per-user installation folder.
    visor.strRutaFicImp = "  ";
    // Two blanks count as no folder, and the language still decides the name of the last part.
    EXPECT_EQ(viewer::strCarpetaListado(visor), (testsupport::installFolder() / "BISOREA").string());
}

TEST(ViewerListing, ListsTheFileAsWrittenByHand)
{
    clsVisor visor;
    ASSERT_TRUE(viewertest::prepararVisor(visor));
    // Covers a line of no known format, an empty line and a name with the single byte F1. That
    // literal is split in two because the "a" after it would otherwise be read as part of the
    // hexadecimal escape.
    const std::string fichero = viewertest::escribirFichero(
        "DATOS.340", {viewertest::registro1("12345678Z"), viewertest::registro2("FAC001"), "ZZZ desconocido", "",
                      viewertest::registro2("FAC002"),
                      viewertest::registro1("87654321X", "000000000000000", "0012", "000", "I\xf1" "aki")});
    const fs::path carpeta = testsupport::tempFolder() / "VISOR";
    viewer::ListadoFichero salida;
    ASSERT_TRUE(salida.booAbrir(carpeta.string(), "X_20140305090702.txt"));
    ASSERT_TRUE(viewer::booListarFichero(visor, fichero, false, salida));
    // Nothing under the final name until the listing is complete.
    EXPECT_FALSE(fs::exists(carpeta / "X_20140305090702.txt"));
    // Finishing is a step of its own: this call is what makes the file appear under its final
    // name.
    ASSERT_TRUE(salida.booTerminar());
    EXPECT_EQ(leer(carpeta / "X_20140305090702.txt"),
              leer(fs::path(OSTRELO_SOURCE_DIR) / "tests/viewer/golden/listado_visor.txt"));
    // The finished listing is the one entry in the folder, so no working file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(carpeta), fs::directory_iterator()), 1);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST(ViewerListing, AnOnlineFilingFileListsOnlyItsRecords)
{
    clsVisor visor;
    ASSERT_TRUE(viewertest::prepararVisor(visor));
    // The last record is well formed but outside a SUBREG, so it must not be listed. The opening
    // tag in small letters is accepted.
    const std::string fichero = viewertest::escribirFichero(
        "XUQNET.TXT", {"<ENVIO>", "<subreg>" + viewertest::registro2("FAC009") + "</SUBREG>",
                       viewertest::registro2("FAC010")});
    struct Lineas : viewer::SalidaListado {
        void Linea(bool negrita, const std::string& texto, std::int32_t tamano) override
        {
            // Folds weight, size and text into one string, such as "B9|text" for a bold line of
            // size 9, so one comparison checks all three.
            lineas.push_back((negrita ? "B" : "R") + std::to_string(tamano) + "|" + texto);
        }
        std::vector<std::string> lineas;
    } salida;
    visor.lngTamaño = 9;
    ASSERT_TRUE(viewer::booListarFichero(visor, fichero, true, salida));
    // The blank line ahead of the header keeps size 7 although the viewer's size is 9. The four
    // blanks are two for each level of format 2.
    EXPECT_EQ(salida.lineas, (std::vector<std::string>{"B7|", "B9|    T Refere ", "B9|    --------",
                                                       "R9|    2 FAC009 "}));
}

TEST(ViewerListing, RecordsOfOneFormatInARowShareOneHeader)
{
    clsVisor visor;
    ASSERT_TRUE(viewertest::prepararVisor(visor));
    // The empty line between the second and the third record does not break the run, so the header
    // is not written again.
    const std::string fichero = viewertest::escribirFichero(
        "SEGUIDOS.340", {viewertest::registro2("FAC001"), viewertest::registro2("FAC002"), "",
                         viewertest::registro2("FAC003")});
    struct Lineas : viewer::SalidaListado {
        void Linea(bool negrita, const std::string& texto, std::int32_t tamano) override
        {
            lineas.push_back((negrita ? "B" : "R") + std::to_string(tamano) + "|" + texto);
        }
        std::vector<std::string> lineas;
    } salida;
    visor.lngTamaño = 9;
    ASSERT_TRUE(viewer::booListarFichero(visor, fichero, false, salida));
    EXPECT_EQ(salida.lineas, (std::vector<std::string>{"B7|", "B9|    T Refere ", "B9|    --------",
                                                       "R9|    2 FAC001 ", "R9|    2 FAC002 ", "R9|    2 FAC003 "}));
}

// Keeps each line as weight, size and text in one string, for the tests below that compare whole
// listings.
struct LineasListadas : viewer::SalidaListado {
    void Linea(bool negrita, const std::string& texto, std::int32_t tamano) override
    {
        lineas.push_back((negrita ? "B" : "R") + std::to_string(tamano) + "|" + texto);
    }
    std::vector<std::string> lineas;
};

// Takes the viewer by reference so that what it keeps from one listing is still there in the next.
// A failed listing marks the test and still returns the lines written until then.
std::vector<std::string> listar(clsVisor& visor, const std::string& fichero)
{
    LineasListadas salida;
    EXPECT_TRUE(viewer::booListarFichero(visor, fichero, false, salida));
    return salida.lineas;
}

// A viewer keeps the headings of the formats it listed: listing file after
// file, in any order of formats, gives what a viewer listing each first
// gives, and once the formats are loaded again the headings are theirs.
TEST(ViewerListing, AViewerListingFileAfterFileListsAsAFreshOne)
{
    // The files start with different formats and mix them in different orders, with an empty line,
    // an unknown line and a record of format 3 among them.
    const std::vector<std::vector<std::string>> ficheros = {
        {viewertest::registro1("12345678Z"), viewertest::registro2("FAC001"), viewertest::registro2("FAC002"),
         viewertest::registro1("87654321X"), viewertest::registro2("FAC003")},
        {viewertest::registro2("FAC004"), "", viewertest::registro1("11111111H"), "3" + std::string(499, 'R')},
        {"ZZZ desconocido", viewertest::registro2("FAC005")},
        {viewertest::registro1("22222222J"), viewertest::registro1("33333333P")}};
    clsVisor visor;
    ASSERT_TRUE(viewertest::prepararVisor(visor));
    visor.strFormatoDesconocido = "3";
    // In the second round the viewer has already listed every one of these formats, so its
    // listings rest on headings it kept.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (std::size_t f = 0; f < ficheros.size(); ++f) {
            const std::string fichero = viewertest::escribirFichero("F" + std::to_string(f) + ".340", ficheros[f]);
            // A new viewer for each file has no headings from earlier files, which makes its
            // listing the reference.
            clsVisor nuevo;
            ASSERT_TRUE(viewertest::prepararVisor(nuevo));
            nuevo.strFormatoDesconocido = "3";
            EXPECT_EQ(listar(visor, fichero), listar(nuevo, fichero)) << "file " << f << ", round " << vuelta;
        }
    }
    // New descriptions and lengths in the definitions, loaded again into the same formats.
    {
        db::Database base;
        db::Error error;
        ASSERT_TRUE(base.open(visor.strBDL, db::OpenOptions{false, false}, error)) << error.description;
        // Changes a length as well as descriptions, so both the texts and the column widths of
        // kept headings become outdated.
        ASSERT_TRUE(base.executeNative("UPDATE PRUEBA_FORMATOS SET DESCRIPCION = 'Ref nueva', LONGITUD = '8' "
                                       "WHERE TIPO_REG = '2' AND NOMBRE = 'REF';"
                                       "UPDATE PRUEBA_FORMATOS SET DESCRIPCION = 'Clase' WHERE NOMBRE = 'TIPO_REG';",
                                       error))
            << error.description;
    }
    const std::string fichero = viewertest::escribirFichero("CAMBIADO.340", ficheros[0]);
    // The database has changed but the viewer has not loaded its formats again, so this listing
    // still shows the old headings.
    const std::vector<std::string> antes = listar(visor, fichero);
    {
        db::Database base;
        db::Error error;
        ASSERT_TRUE(base.open(visor.strBDL, db::OpenOptions{false, true}, error)) << error.description;
        // Loads into the same formats object the viewer already uses. Headings kept from before
        // have to give way here.
        ASSERT_TRUE(visor.GesFicheros->booFormatos_Cargar(&base, visor.strTablaFormatoEntrada));
    }
    const std::vector<std::string> despues = listar(visor, fichero);
    // Makes sure the change can be seen in the listing. Otherwise the comparison with a fresh
    // viewer could pass without testing the reload.
    EXPECT_NE(antes, despues);
    // A fresh viewer over the changed definitions.
    clsVisor nuevo;
    // Set up by hand to read the very database changed above. All the names go in before
    // booInicializar, which works from them.
    nuevo.strBDL = visor.strBDL;
    nuevo.strNombre = visor.strNombre;
    nuevo.strTablaFormatoEntrada = visor.strTablaFormatoEntrada;
    nuevo.strMascaraFicDisquete = visor.strMascaraFicDisquete;
    nuevo.strFormatoDesconocido = "3";
    ASSERT_TRUE(nuevo.booInicializar());
    EXPECT_EQ(despues, listar(nuevo, fichero));
}

// Each record's line is its values laid out by its format's descriptions,
// as strComponerRegistro does it, whatever the values.
TEST(ViewerListing, ARecordsLineIsItsValuesComposedByTheDescriptions)
{
    clsVisor visor;
    ASSERT_TRUE(viewertest::prepararVisor(visor));
    // A fixed seed, so a failing run can be repeated with the same build. The order in which the
    // arguments of registro1 are drawn is up to the compiler, but the expected lines are built
    // from the records themselves and hold for any order.
    std::mt19937 azar(59);
    // Draws n characters from the given set. A character written twice comes up twice as often, as
    // the zeros in "0019 A" do.
    const auto cifras = [&](std::size_t n, std::string_view de) {
        std::string out;
        while (out.size() < n) out += de[azar() % de.size()];
        return out;
    };
    std::vector<std::string> registros;
    for (int n = 0; n < 120; ++n) {
        // Every fourth record is of type 2, which makes 30 of the 120.
        if (n % 4 == 3) {
            registros.push_back(viewertest::registro2(cifras(6, "AZ09 -")));
            continue;
        }
        // Amounts are plain digits for odd n. For even n they mix zeros with blanks, commas,
        // points and signs, to reach values that are not proper numbers.
        registros.push_back(viewertest::registro1(cifras(9, "0123456789XZ "), cifras(15, n % 2 ? "0123456789" : "00009 ,.-"),
                                                  cifras(4, "0019 A"), cifras(3, "0090 "), cifras(10, "Juan \xf1")));
    }
    const std::string fichero = viewertest::escribirFichero("VALORES.340", registros);
    const std::vector<std::string> lineas = listar(visor, fichero);
    std::vector<std::string> esperadas;
    for (const std::string& registro : registros) {
        // The file holds ANSI bytes, while formats and values are worked out on UTF-8 text: the
        // byte F1 becomes the two bytes of "ñ".
        const std::string linea = platform::toUtf8(platform::CodePage::Ansi, registro);
        const std::string formato = visor.strObtenerFormato(linea);
        ASSERT_FALSE(formato.empty()) << registro;
        runtime::Collection descripciones;
        visor.GesFicheros->ObtenerDatosFormato(formato, descripciones);
        runtime::Collection valores;
        ASSERT_TRUE(visor.GesFicheros->booFTO_CamposValoresCOL(linea, valores, formato));
        // Two blanks for each level: two for format 1 and four for format 2.
        const std::string sangria(static_cast<std::size_t>(2 * viewer::intNivelFormato(formato, "")), ' ');
        esperadas.push_back("R7|" + sangria + viewer::strComponerRegistro(valores, descripciones));
    }
    std::vector<std::string> registrosListados;
    // Headings are bold and start with "B", so this leaves just the records, in the order they
    // were listed. Each string has its prefix, so front() never meets an empty one.
    for (const std::string& l : lineas)
        if (l.front() == 'R') registrosListados.push_back(l);
    EXPECT_EQ(registrosListados, esperadas);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST(ViewerListing, AnUnfinishedFileLeavesNothingBehind)
{
    const fs::path carpeta = testsupport::tempFolder() / "BISOREA";
    {
        // The block ends without a call to booTerminar, so the destructor has to clear away the
        // unfinished file.
        viewer::ListadoFichero salida;
        ASSERT_TRUE(salida.booAbrir(carpeta.string(), "X.txt"));
        salida.Linea(false, "una", 7);
    }
    // The folder itself must still be there, since is_empty throws for a path that does not exist.
    EXPECT_TRUE(fs::is_empty(carpeta));
}

}  // namespace
