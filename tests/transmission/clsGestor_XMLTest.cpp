/*
 * Exercises clsGestor_XML from loading its element definitions to the finished envelope, zipped or
 * plain. A test fills a WV_FORMATO_XML table and has the generator load it, then adds declarations
 * with their values, data lines and page file, and generates last. The fixture replaces two things
 * shared by the whole process, the clock and OSTRELO_PROGRAM_DIR, and puts them back afterwards.
 * Message boxes are answered from a queue, so an answer is set before the call that shows the box.
 * Refusals are checked through strCodigoError or the box text, together with what is left on disk.
 */
#include "transmission/clsGestor_XML.h"

#include "packed/clsMD5.h"
#include "platform/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/zip/clsCompresorZip.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using transmission::clsGestor_XML;

// Exactly 22 characters, so bloqueClave() adds 42 spaces to fill 64 bytes. The key must not grow
// past 64.
const std::string kClavePrueba = "CLAVE DE PRUEBA XML 22";

// Binary mode keeps the CR LF pairs that the envelope comparisons depend on. A file that cannot be
// opened reads as an empty string.
std::string xmlLeer(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces an existing file. The stream is a temporary, so it is flushed and closed at the end of
// its statement and the bytes can be read back at once.
void xmlEscribir(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// One row of WV_FORMATO_XML; ORDEN is missing because cargar() numbers the rows by position. The
// defaults describe a generated element without fixed text, so a test names just what differs.
// Designated initializers must follow the order of these fields.
struct Definicion {
    std::string tipo;
    std::string nombre;
    std::string contador = "0";
    std::string valor;
    std::string imprimible = "N";
    std::string tratable = "N";
    std::string tabla;
    std::string fto;
    std::string generable = "S";
};

// The worked example's elements.
std::vector<Definicion> definicionesEjemplo()
{
    return {
        {.tipo = "RC", .nombre = "FCREAC"},
        {.tipo = "RC", .nombre = "HCREAC"},
        {.tipo = "RC", .nombre = "HASH"},
        {.tipo = "R0", .nombre = "VERSION"},
        {.tipo = "RI", .nombre = "A", .contador = "10"},
        {.tipo = "RP", .nombre = "B", .contador = "11", .imprimible = "S", .tratable = "S"},
        {.tipo = "RP", .nombre = "C", .contador = "12"},
    };
}

// Builds the values of one declaration or table row. The key is "K_" followed by the CONTADOR of
// the definition it feeds, so K_10 belongs to the element whose counter is 10.
runtime::CollectionPtr valores(const std::vector<std::pair<std::string, std::string>>& pares)
{
    auto coleccion = runtime::Collection::create();
    for (const auto& [clave, valor] : pares) coleccion->add(runtime::Variant(valor), clave);
    return coleccion;
}

// Matches definicionesEjemplo(): counters 10, 11 and 12 are A, B and C. C gets two spaces, the
// case of a value that is present but blank.
runtime::CollectionPtr valoresEjemplo(const std::string& a = "Valor de A")
{
    return valores({{"K_10", a}, {"K_11", "Valor de B"}, {"K_12", "  "}});
}

const transmission::LineasDatos kLineasEjemplo = {"1340 PRIMERA LÍNEA", "2340 SEGUNDA LÍNEA"};

// Two pages of the sheet, as the document writer leaves them (Windows-1252).
std::string hojaDosPaginas()
{
    // The escape \xF1 is a single byte, ñ in Windows-1252. It ends there because the following "o"
    // is not a hexadecimal digit; a letter from a to f would be taken into the escape.
    return "DOC: CODIGO_APLICACION='M340'\r\n"
           "PAG: IDENTIFICATIVO='34005' GRUPO='1'\r\n"
           "CAM: PX='100' PY='200' VALOR='B48123459'\r\n"
           "PAG: IDENTIFICATIVO='34005' GRUPO='1'\r\n"
           "CAM: PX='100' PY='300' VALOR='A\xF1o 2014'\r\n";
}

// Gives a test a marking key, a fixed time and an output folder of its own, plus helpers to load
// definitions, generate, and take an envelope apart again.
class GestorXML : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path programa = testsupport::tempRoot() / "programa";
        // The key stands in quotes in the ini, yet the expected digest is computed from the text
        // between them.
        xmlEscribir(programa / "Marcas.ini", "[Marca]\r\nClave=\"" + kClavePrueba + "\"\r\n");
        const char* antes = std::getenv("OSTRELO_PROGRAM_DIR");
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned. An unset variable leaves the optional empty, which TearDown tells apart from
        // one set to empty text.
        if (antes) m_programaAnterior = antes;
        ::setenv("OSTRELO_PROGRAM_DIR", programa.c_str(), 1);
        runtime::Date momento;
        runtime::Date::fromParts(15, 3, 2014, 10, 20, 30, momento);
        // With the time held at 15 March 2014, 10:20:30, an envelope can be compared byte for byte
        // with a stored one. The clock handed back is kept for TearDown.
        m_relojAnterior = platform::installClock(std::make_unique<platform::FixedClock>(momento));
        m_salida = testsupport::tempRoot() / "salida";
        fs::create_directories(m_salida);
    }
    void TearDown() override
    {
        // Clock and environment outlive the fixture object, so later tests in the same process
        // would see this key folder and this date if they were not restored.
        platform::installClock(std::move(m_relojAnterior));
        if (m_programaAnterior)
            ::setenv("OSTRELO_PROGRAM_DIR", m_programaAnterior->c_str(), 1);
        else
            ::unsetenv("OSTRELO_PROGRAM_DIR");
    }

    // The definitions in a database of their own, in the table's real layout.
    void cargar(clsGestor_XML& gestor, const std::vector<Definicion>& filas, bool esperado = true)
    {
        // The counter gives each call a new database file, since several tests load one generator
        // after another in a loop.
        const fs::path ruta = testsupport::tempRoot() / ("def" + std::to_string(++m_bases) + ".MDB");
        db::Database base;
        db::Error error;
        // A failed ASSERT here leaves cargar() but not the calling test, which goes on with a
        // generator that has no definitions.
        ASSERT_TRUE(base.create(ruta.string(), error)) << error.description;
        ASSERT_TRUE(base.executeNative(xmlLeer(fs::path(OSTRELO_SOURCE_DIR) / "refdata/TQ340R14/WV_FORMATO_XML.sql"),
                                       error))
            << error.description;
        // ORDEN runs 10, 20, 30 and so on, so the table's order is that of the vector.
        int orden = 0;
        for (const Definicion& d : filas) {
            const std::string sql = "INSERT INTO WV_FORMATO_XML (TIPO_REG, ORDEN, NOMBRE, CONTADOR, VALOR, IMPRIMIBLE, "
                                    "TRATABLE, TABLA, FTO, GENERABLE) VALUES (" +
                                    db::quoteSqlText(d.tipo) + ", " + std::to_string(orden += 10) + ", " +
                                    db::quoteSqlText(d.nombre) + ", " + db::quoteSqlText(d.contador) + ", " +
                                    db::quoteSqlText(d.valor) + ", " + db::quoteSqlText(d.imprimible) + ", " +
                                    db::quoteSqlText(d.tratable) + ", " + db::quoteSqlText(d.tabla) + ", " +
                                    db::quoteSqlText(d.fto) + ", " + db::quoteSqlText(d.generable) + ")";
            ASSERT_TRUE(base.execute(sql, error)) << error.description;
        }
        // The database is local and gone when this returns, so the generator must answer
        // colDefiniciones() and generate from what it loaded here.
        EXPECT_EQ(gestor.booCargarFormato(&base, "WV_FORMATO_XML"), esperado);
    }

    // Writes a page file and returns its path. The generator deletes the page file once the
    // envelope is written, so a test that generates repeatedly has to call this again for each
    // run.
    fs::path hoja(const std::string& nombre, const std::string& contenido = hojaDosPaginas())
    {
        const fs::path ruta = testsupport::tempRoot() / "hojas" / nombre;
        xmlEscribir(ruta, contenido);
        return ruta;
    }

    // Fixes the arguments the tests don't vary. "1", "0", "3" are the version parts, which
    // strTextoVersion() joins as 010003. partes must equal the number of declarations added,
    // presenter included, or the generation is refused with E3.
    bool generar(clsGestor_XML& gestor, const fs::path& final, std::int32_t partes, bool comprimir)
    {
        return gestor.booGenerarFichero(final.string(), runtime::Collection::create(), true, partes, "1", "0", "3",
                                        comprimir);
    }

    // The one entry of a zip archive.
    std::string entradaZip(const fs::path& zip, std::string* nombre = nullptr)
    {
        // Unpacks into a folder not used before, so an entry from an earlier archive can't be
        // mistaken for this one's.
        const fs::path carpeta = testsupport::tempRoot() / ("zip" + std::to_string(++m_zips));
        fs::create_directories(carpeta);
        platform::clsCompresorZip compresor;
        EXPECT_TRUE(compresor.booDescomprimir(zip.string(), carpeta.string()));
        // EXPECT and an early return are used because ASSERT works only in functions that return
        // void.
        EXPECT_EQ(compresor.colFiles.size(), 1u);
        if (compresor.colFiles.empty()) return {};
        if (nombre) *nombre = compresor.colFiles[0];
        return xmlLeer(carpeta / compresor.colFiles[0]);
    }

    // The key padded to 64 bytes, one whole MD5 block. What follows it in the digest therefore
    // keeps its own length modulo 64.
    static std::string bloqueClave() { return kClavePrueba + std::string(64 - kClavePrueba.size(), ' '); }

    // The data part of an envelope: from "<R0>" up to the envelope's line end.
    static std::string parteDatos(const std::string& sobre)
    {
        const std::size_t desde = sobre.find("<R0>\r\n");
        // The last closing tag is searched from the end, and the line break before it stays
        // outside the data part. Both markers must be present, otherwise the positions mean
        // nothing.
        const std::size_t hasta = sobre.rfind("\r\n</ENVIO>\r\n");
        return sobre.substr(desde, hasta - desde);
    }

    // The 6 is the length of "<HASH>", so the text starts just behind the tag. The envelope must
    // contain that element.
    static std::string hashDe(const std::string& sobre)
    {
        const std::size_t desde = sobre.find("<HASH>") + 6;
        return sobre.substr(desde, sobre.find("</HASH>") - desde);
    }

    // The standard digest of the bytes, by the system's md5sum.
    std::string md5sum(const std::string& bytes)
    {
        const fs::path ruta = testsupport::tempRoot() / "md5.bin";
        xmlEscribir(ruta, bytes);
        std::FILE* proceso = ::popen(("md5sum " + ruta.string()).c_str(), "r");
        if (!proceso) return {};
        // md5sum prints 32 hexadecimal digits first and the file name after them; reading 32
        // characters takes the digest alone.
        char digito[33] = {};
        const std::size_t leidos = std::fread(digito, 1, 32, proceso);
        ::pclose(proceso);
        std::string texto(digito, leidos);
        // md5sum writes lower case while the envelope's hash is in upper case. The cast is needed
        // because toupper is undefined for negative char values.
        for (char& c : texto) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return texto;
    }

    // Names of what is left in a folder.
    static std::vector<std::string> contenido(const fs::path& carpeta)
    {
        std::vector<std::string> nombres;
        for (const auto& entrada : fs::directory_iterator(carpeta)) nombres.push_back(entrada.path().filename());
        // A directory is listed in no fixed order, so the names are sorted to make two listings
        // comparable.
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }

    // Holds final files and nothing else, so its listing reveals any temporary file left beside
    // them.
    fs::path m_salida;

private:
    std::unique_ptr<platform::Clock> m_relojAnterior;
    std::optional<std::string> m_programaAnterior;
    int m_bases = 0;
    int m_zips = 0;
};

// One run must give the same bytes three times over: the stored golden file, the single zip entry
// and the copy kept at strXUQNET.
TEST_F(GestorXML, WorkedExampleIsWrittenByteForByte)
{
    const std::string golden = xmlLeer(fs::path(OSTRELO_SOURCE_DIR) / "tests/transmission/golden/envio_ejemplo.txt");
    clsGestor_XML gestor;
    gestor.strXUQNET = (testsupport::installFolder() / "VEXDIR" / "XUQNET.TXT").string();
    cargar(gestor, definicionesEjemplo());
    const fs::path pagina = hoja("hoja.doc");
    gestor.AddDeclaracion(valoresEjemplo(), runtime::Collection::create(), kLineasEjemplo, false, pagina.string());
    const fs::path final = m_salida / "M340.xuq";
    ASSERT_TRUE(generar(gestor, final, 1, true));
    EXPECT_EQ(gestor.strCodigoError, "");

    std::string nombre;
    EXPECT_EQ(entradaZip(final, &nombre), golden);
    // The entry is named after the final file, with its dot turned into an underscore and .tmp
    // added: M340.xuq gives M340_xuq.tmp.
    EXPECT_EQ(nombre, "M340_xuq.tmp");
    EXPECT_EQ(xmlLeer(gestor.strXUQNET), golden);
    // The kept envelope is the taxpayer's data: for its owner only.
    EXPECT_EQ(fs::status(gestor.strXUQNET).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // The pages were the generator's: gone once written.
    EXPECT_FALSE(fs::exists(pagina));

    const std::string datos = parteDatos(golden);
    // The example's 810 bytes are 12 * 64 + 42. Up to 55 leftover bytes, MD5's end mark and 8-byte
    // length still fit the same block: 55 + 1 + 8 = 64. This is the range in which the hash is
    // compared with md5sum.
    ASSERT_GE(datos.size() % 64, 1u);
    ASSERT_LE(datos.size() % 64, 55u);
    // The digest covers the key block and the part from <R0> on. The HASH element lies before that
    // part, so writing it does not change what was hashed.
    EXPECT_EQ(hashDe(golden), md5sum(bloqueClave() + datos));
    EXPECT_EQ(contenido(m_salida), std::vector<std::string>{"M340.xuq"});
}

// The last filing's inspection copy is replaced by the new envelope, and
// nothing it was held under while the new one went there is left beside it.
TEST_F(GestorXML, TheLastInspectionCopyIsReplacedWithNothingLeftBesideIt)
{
    const std::string golden = xmlLeer(fs::path(OSTRELO_SOURCE_DIR) / "tests/transmission/golden/envio_ejemplo.txt");
    clsGestor_XML gestor;
    const fs::path copia = testsupport::installFolder() / "VEXDIR" / "XUQNET.TXT";
    gestor.strXUQNET = copia.string();
    fs::create_directories(copia.parent_path());
    xmlEscribir(copia, "anterior");
    // Listed with the old copy already there, so an equal listing afterwards means the same name
    // was reused and nothing was added.
    const std::vector<std::string> antes = contenido(copia.parent_path());
    cargar(gestor, definicionesEjemplo());
    gestor.AddDeclaracion(valoresEjemplo(), runtime::Collection::create(), kLineasEjemplo, false,
                          hoja("hoja.doc").string());
    ASSERT_TRUE(generar(gestor, m_salida / "M340.xuq", 1, true)) << gestor.strCodigoError;
    EXPECT_EQ(xmlLeer(copia), golden);
    // The old copy was created with the process's default mode; the new one must end with owner
    // read and write whatever that mode was.
    EXPECT_EQ(fs::status(copia).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(contenido(copia.parent_path()), antes);
}

// With 56 leftover bytes, end mark and length no longer fit the block: 56 + 1 + 8 = 65. Here the
// envelope must carry the digest of clsMD5, which differs from md5sum's. Replacing clsMD5 with
// another MD5 implementation would change the hash of such envelopes and fail this test.
TEST_F(GestorXML, HashOfADataPartOf56ModuloFollowsTheSystemDigest)
{
    clsGestor_XML gestor;
    cargar(gestor, definicionesEjemplo());
    // Fourteen more characters make the example's 810 bytes 824 = 12 * 64 + 56.
    gestor.AddDeclaracion(valoresEjemplo("Valor de A, bastante más"), runtime::Collection::create(), kLineasEjemplo,
                          false, hoja("hoja.doc").string());
    const fs::path final = m_salida / "M340.txt";
    ASSERT_TRUE(generar(gestor, final, 1, false));
    const std::string sobre = xmlLeer(final);
    const std::string datos = parteDatos(sobre);
    // Also shows that the accented letter takes one byte in the envelope. With two bytes the part
    // would be 825 long and the remainder 57.
    ASSERT_EQ(datos.size() % 64, 56u);
    EXPECT_EQ(hashDe(sobre), clsMD5().DigestBytesToHexStr(bloqueClave() + datos));
    EXPECT_NE(hashDe(sobre), md5sum(bloqueClave() + datos));
}

// The presenter is added first and counts as a declaration: it becomes number 1 and the three
// declarants become 2 to 4, hence four parts.
TEST_F(GestorXML, PresenterAndThreeDeclarationsCarryOnlyThePresentersSheet)
{
    clsGestor_XML gestor;
    cargar(gestor, definicionesEjemplo());
    const runtime::CollectionPtr presentador = valoresEjemplo("Presentador");
    gestor.AddDeclaracion(presentador, runtime::Collection::create(), {"0340 PRESENTADOR"}, true,
                          hoja("presentador.doc").string());
    std::vector<runtime::CollectionPtr> declarantes;
    for (int i = 1; i <= 3; ++i) {
        declarantes.push_back(valoresEjemplo("Declarante " + std::to_string(i)));
        gestor.AddDeclaracion(declarantes.back(), runtime::Collection::create(), {"1340 D" + std::to_string(i)},
                              false, "");
    }
    // For the presenter the number is ignored, here 7. For declarants it counts from 1 without the
    // presenter, so 2 returns the second one added.
    EXPECT_EQ(gestor.colObtenerMAC_RP(true, 7), presentador);
    EXPECT_EQ(gestor.colObtenerMAC_RP(false, 2), declarantes[1]);

    const fs::path final = m_salida / "M340.txt";
    ASSERT_TRUE(generar(gestor, final, 4, false));
    const std::string sobre = xmlLeer(final);
    EXPECT_NE(sobre.find("<RD NUMERO='4'>\r\n<DECLAR NAME='1'>\r\n<RI>\r\n<A>Presentador</A>"), std::string::npos);
    EXPECT_NE(sobre.find("<DECLAR NAME='4'>\r\n<RI>\r\n<A>Declarante 3</A>"), std::string::npos);
    EXPECT_NE(sobre.find("<DATOS>\r\n<REG NAME='1'>\r\n<SUBREG ORDEN='1'>0340 PRESENTADOR</SUBREG>\r\n</REG>\r\n"
                         "<REG NAME='2'>"),
              std::string::npos);
    const std::size_t impresos = sobre.find("<IMPRESOS>");
    ASSERT_NE(impresos, std::string::npos);
    // Searched from <IMPRESOS> on, because the data section numbers its REG elements in the same
    // way. The presenter's sheet has two pages and the declarants have none, so there is a REG 2
    // and no REG 3.
    EXPECT_NE(sobre.find("<REG NAME='2'>", impresos), std::string::npos);
    EXPECT_EQ(sobre.find("<REG NAME='3'>", impresos), std::string::npos);
    // 23 is the length of the expected ending: 11 for </IMPRESOS>, 8 for </ENVIO> and two line
    // breaks of 2 bytes.
    EXPECT_EQ(sobre.substr(sobre.size() - 23), "</IMPRESOS>\r\n</ENVIO>\r\n");
}

// An empty path means no sheet. The IMPRESOS section is then left out, but the line break after
// the data section stays and shows as a blank line before </ENVIO>.
TEST_F(GestorXML, WithoutPageFilesTheDataEndsWithAnEmptyLine)
{
    clsGestor_XML gestor;
    cargar(gestor, definicionesEjemplo());
    gestor.AddDeclaracion(valoresEjemplo(), runtime::Collection::create(), kLineasEjemplo, false, "");
    const fs::path final = m_salida / "M340.txt";
    ASSERT_TRUE(generar(gestor, final, 1, false));
    const std::string sobre = xmlLeer(final);
    EXPECT_EQ(sobre.find("<IMPRESOS>"), std::string::npos);
    const std::string fin = "</REG>\r\n</DATOS>\r\n\r\n</ENVIO>\r\n";
    EXPECT_EQ(sobre.substr(sobre.size() - fin.size()), fin);
}

TEST_F(GestorXML, RefusedGenerationsLeaveNoFinalFileAndTheOlderOneUntouched)
{
    struct Caso {
        const char* nombre;
        int declaraciones;
        int partes;
        const char* paginas;  // null: no sheet
        const char* codigo;
    };
    // Each row breaks one rule. In the first, 102 declarations match the 102 parts, so nothing but
    // the maximum of 101 can refuse it; in the second, one declaration is announced as two.
    const Caso casos[] = {
        {"E1 too many declarations", 102, 102, nullptr, "E1"},
        {"E3 count mismatch", 1, 2, nullptr, "E3"},
        {"E3 a sheet without DOC or PAG", 1, 1, "CAM: PX='1' VALOR='x'\r\n", "E3"},
    };
    for (const Caso& caso : casos) {
        clsGestor_XML gestor;
        gestor.lngMaxDeclaraciones = 101;
        cargar(gestor, definicionesEjemplo());
        for (int i = 0; i < caso.declaraciones; ++i)
            gestor.AddDeclaracion(valoresEjemplo(), runtime::Collection::create(), kLineasEjemplo, false,
                                  caso.paginas && i == 0 ? hoja("hoja.doc", caso.paginas).string() : "");
        const fs::path final = m_salida / "M340.xuq";
        // An earlier filing under the same name must survive a refusal, so the new envelope may
        // not touch this path before all checks have passed.
        xmlEscribir(final, "anterior");
        EXPECT_FALSE(generar(gestor, final, caso.partes, true)) << caso.nombre;
        EXPECT_EQ(gestor.strCodigoError, caso.codigo) << caso.nombre;
        EXPECT_EQ(xmlLeer(final), "anterior") << caso.nombre;
        EXPECT_EQ(contenido(m_salida), std::vector<std::string>{"M340.xuq"}) << caso.nombre;
    }
}

// The first run, plain and without a sheet, measures the envelope. The same input is then
// generated with that size as the limit, which must pass, and with one byte less, which must give
// E2.
TEST_F(GestorXML, SizeLimitKeepsAFileOfExactlyTheLimitAndRefusesOneByteMore)
{
    std::uintmax_t tamano = 0;
    {
        clsGestor_XML gestor;
        cargar(gestor, definicionesEjemplo());
        gestor.AddDeclaracion(valoresEjemplo(), runtime::Collection::create(), kLineasEjemplo, false, "");
        ASSERT_TRUE(generar(gestor, m_salida / "medida.txt", 1, false));
        tamano = fs::file_size(m_salida / "medida.txt");
    }
    for (const bool cabe : {true, false}) {
        // A new generator for each round, because one that has already generated refuses to do so
        // again.
        clsGestor_XML gestor;
        gestor.lngMaxTamaño = static_cast<std::int32_t>(cabe ? tamano : tamano - 1);
        cargar(gestor, definicionesEjemplo());
        gestor.AddDeclaracion(valoresEjemplo(), runtime::Collection::create(), kLineasEjemplo, false, "");
        const fs::path final = m_salida / "M340.txt";
        xmlEscribir(final, "anterior");
        EXPECT_EQ(generar(gestor, final, 1, false), cabe);
        EXPECT_EQ(gestor.strCodigoError, cabe ? "" : "E2");
        EXPECT_EQ(xmlLeer(final), cabe ? xmlLeer(m_salida / "medida.txt") : std::string("anterior"));
    }
}

TEST_F(GestorXML, SecondGenerationIsRefusedAndAStartClearsTheCode)
{
    clsGestor_XML gestor;
    cargar(gestor, definicionesEjemplo());
    gestor.AddDeclaracion(valoresEjemplo(), runtime::Collection::create(), kLineasEjemplo, false, "");
    // Stands for a code left by an earlier attempt; the successful start has to clear it.
    gestor.strCodigoError = "E2";
    ASSERT_TRUE(generar(gestor, m_salida / "uno.txt", 1, false));
    EXPECT_EQ(gestor.strCodigoError, "");
    // The second attempt is reported in a message box and not by a code, so an answer must be
    // waiting.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(generar(gestor, m_salida / "dos.txt", 1, false));
    EXPECT_FALSE(fs::exists(m_salida / "dos.txt"));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Generar fichero");
}

// SetUp has written the key file, so it is removed again while the program folder still points
// there. The failure must come as one box naming the file, with nothing written to the output
// folder.
TEST_F(GestorXML, MissingMarkingKeyFailsWithoutAFile)
{
    fs::remove(testsupport::tempRoot() / "programa" / "Marcas.ini");
    clsGestor_XML gestor;
    cargar(gestor, definicionesEjemplo());
    gestor.AddDeclaracion(valoresEjemplo(), runtime::Collection::create(), kLineasEjemplo, false, "");
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(generar(gestor, m_salida / "M340.xuq", 1, true));
    ASSERT_EQ(testsupport::ui().messageTexts().size(), 1u);
    EXPECT_NE(testsupport::ui().messageTexts()[0].find("Marcas.ini"), std::string::npos);
    EXPECT_TRUE(contenido(m_salida).empty());
}

// A "<" in any of the three inputs stops the generation with one box that names the place and
// quotes the text. The other characters of the input are not at issue here.
TEST_F(GestorXML, AValuePageOrDataLineHoldingALessThanSignStopsBeforeWriting)
{
    struct Caso {
        const char* nombre;
        std::string valorA;
        std::string paginas;
        std::string nombrado;  // what the box must name
        transmission::LineasDatos lineas = kLineasEjemplo;
        std::string citado;  // what the box must quote
    };
    const Caso casos[] = {
        {"element value", "a<b", hojaDosPaginas(), "'A'", kLineasEjemplo, "a<b"},
        {"page line", "Valor de A", "DOC: X='1'\r\nPAG: IDENTIFICATIVO='1'\r\nCAM: VALOR='x<y'\r\n", "1",
         kLineasEjemplo, "x<y"},
        // The line is quoted alone, not with its neighbours in the buffer.
        {"data line", "Valor de A", hojaDosPaginas(), "La línea 2 de los datos de la declaración 1",
         {"1340 PRIMERA", "2340 SEG<UNDA", "2340 TERCERA"}, "no admite: 2340 SEG<UNDA"},
    };
    for (const Caso& caso : casos) {
        // Boxes are counted per round, so those of the previous case have to be dropped.
        testsupport::ui().clear();
        clsGestor_XML gestor;
        cargar(gestor, definicionesEjemplo());
        // Queued before AddDeclaracion, so the answer is ready whichever of the two calls shows
        // the box.
        testsupport::ui().answerMessage(platform::vb::OK);
        gestor.AddDeclaracion(valoresEjemplo(caso.valorA), runtime::Collection::create(), caso.lineas, false,
                              hoja("hoja.doc", caso.paginas).string());
        const fs::path final = m_salida / "M340.xuq";
        EXPECT_FALSE(generar(gestor, final, 1, true)) << caso.nombre;
        EXPECT_FALSE(fs::exists(final)) << caso.nombre;
        ASSERT_EQ(testsupport::ui().messageTexts().size(), 1u) << caso.nombre;
        const std::string texto = testsupport::ui().messageTexts()[0];
        EXPECT_NE(texto.find("'<'"), std::string::npos) << texto;
        EXPECT_NE(texto.find(caso.nombrado), std::string::npos) << texto;
        EXPECT_NE(texto.find(caso.citado), std::string::npos) << texto;
        // Matters for the last case, whose third line must not be drawn into the quotation of the
        // second. The other cases have no such line.
        EXPECT_EQ(texto.find("TERCERA"), std::string::npos) << texto;
    }
}

// Each limit stops a different step: 300 is too small for the data part, 820 holds its 810 bytes
// but not the marked copy's 845, and 900 holds that copy but not the envelope's 943. After each
// one, the temporary files, the final file and the inspection copy must all be absent.
TEST_F(GestorXML, AFullDiskLeavesNoFinalFileAndNoTemporaryFile)
{
    // The example's data part is 810 bytes, its marked copy 845, its envelope 943.
    for (const rlim_t limite : {rlim_t(300), rlim_t(820), rlim_t(900)}) {
        testsupport::ui().clear();
        clsGestor_XML gestor;
        gestor.strXUQNET = (testsupport::installFolder() / "VEXDIR" / "XUQNET.TXT").string();
        cargar(gestor, definicionesEjemplo());
        gestor.AddDeclaracion(valoresEjemplo(), runtime::Collection::create(), kLineasEjemplo, false,
                              hoja("hoja.doc").string());
        const auto antes = contenido(testsupport::tempFolder());
        testsupport::ui().answerMessage(platform::vb::OK);
        // Declared outside the block so the result outlives the limit guard; the checks below then
        // run without the guard.
        bool resultado = true;
        {
            testsupport::FileSizeLimit disco(limite);
            ASSERT_TRUE(disco.active());
            resultado = generar(gestor, m_salida / "M340.xuq", 1, true);
        }
        EXPECT_FALSE(resultado) << limite;
        EXPECT_TRUE(contenido(m_salida).empty()) << limite;
        EXPECT_EQ(contenido(testsupport::tempFolder()), antes) << limite;
        EXPECT_FALSE(fs::exists(gestor.strXUQNET)) << limite;
        EXPECT_EQ(testsupport::ui().boxes().size(), 1u) << limite;
    }
}

// Kinds are compared trimmed and without regard to case, so "rc " is RC again. Rows of one kind
// must be consecutive: RC, R0, RC is refused, and the RC list keeps just the element read before
// the break.
TEST_F(GestorXML, KindsThatComeAgainAreRefused)
{
    clsGestor_XML gestor;
    testsupport::ui().answerMessage(platform::vb::OK);
    cargar(gestor, {{.tipo = "RC", .nombre = "A"}, {.tipo = "R0", .nombre = "B"}, {.tipo = "rc ", .nombre = "C"}},
           false);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    ASSERT_NE(gestor.colDefiniciones("RC"), nullptr);
    EXPECT_EQ(gestor.colDefiniciones("RC")->size(), 1u);
}

// A kind without rows gives a null pointer, not an empty list, so callers must test for it.
TEST_F(GestorXML, EmptyTableLoadsNothingAndSucceeds)
{
    clsGestor_XML gestor;
    cargar(gestor, {}, true);
    EXPECT_EQ(gestor.colDefiniciones("RC"), nullptr);
}

// Follows the columns of a definition into the output: fixed text, suppressed elements, values
// repeated from tables, and numbering patterns.
TEST_F(GestorXML, SectionsFollowTheirDefinitions)
{
    clsGestor_XML gestor;
    // Changes the kind under which the detail rows are looked up. The section in the envelope is
    // still written as <RP>.
    gestor.strNomRegistroP = "RPX";
    cargar(gestor, {
                       {.tipo = "RC", .nombre = "HASH", .valor = "FIJO"},
                       {.tipo = "R0", .nombre = "VERSION"},
                       {.tipo = "RI", .nombre = "VACIO", .contador = "10", .valor = " V "},
                       {.tipo = "RI", .nombre = "FIJO", .contador = "10", .valor = "v"},
                       {.tipo = "RI", .nombre = "OCULTO", .contador = "10", .generable = " n "},
                       {.tipo = "RI", .nombre = "DATO", .contador = "10"},
                       {.tipo = "RPX", .nombre = "N", .contador = "20", .imprimible = "s ", .tabla = " t ", .fto = "00"},
                       {.tipo = "RPX", .nombre = "B", .contador = "11", .imprimible = "S", .tratable = "S"},
                       {.tipo = "RPX", .nombre = "M", .contador = "21", .tabla = "U"},
                       {.tipo = "RPX", .nombre = "Q", .contador = "21", .tabla = "U", .generable = "N"},
                   });
    const auto* detalle = gestor.colDefiniciones("rpx");
    ASSERT_NE(detalle, nullptr);
    // Table names are trimmed and put in upper case on loading, so " t " finds the collection
    // added below under the key "T".
    EXPECT_EQ((*detalle)[0].strTabla, "T");
    EXPECT_TRUE((*detalle)[0].booCampoTabla());
    EXPECT_TRUE((*detalle)[0].booImprimible);
    // After trimming, a fixed value of capital V asks for an empty element, written as <VACIO />.
    // The small v of FIJO is ordinary text and is written as it stands.
    EXPECT_EQ(gestor.colDefiniciones("RI")->at(0).strVDefecto, "V");

    auto tablas = runtime::Collection::create();
    auto filasT = runtime::Collection::create();
    auto filasU = runtime::Collection::create();
    // A table definition is written once per row, with the row number in its ID. Pattern "00"
    // turns N into N01, N02, N03; without a pattern M becomes M1, M2, M3.
    for (int i = 1; i <= 3; ++i) {
        filasT->add(runtime::Variant(valores({{"K_20", "t" + std::to_string(i)}})));
        filasU->add(runtime::Variant(valores({{"K_21", "u " + std::to_string(i) + " "}})));
    }
    tablas->add(runtime::Variant(filasT), "T");
    tablas->add(runtime::Variant(filasU), "U");
    // The apostrophe, ampersand and trailing space of K_10 must come out unchanged, while the
    // blank K_11 gives an element without text. The empty list of data lines still produces a REG
    // with nothing inside.
    gestor.AddDeclaracion(valores({{"K_10", "a'&b "}, {"K_11", "   "}}), tablas, {}, false, "");
    const fs::path final = m_salida / "M340.txt";
    ASSERT_TRUE(gestor.booGenerarFichero(final.string(), runtime::Collection::create(), true, 1, "2014", "7", "0",
                                         false));
    const std::string sobre = xmlLeer(final);
    const std::string esperado =
        "<ENVIO>\r\n<RC>\r\n<HASH>FIJO</HASH>\r\n</RC>\r\n<R0>\r\n<VERSION>140700</VERSION>\r\n</R0>\r\n"
        "<RD NUMERO='1'>\r\n<DECLAR NAME='1'>\r\n<RI>\r\n<VACIO />\r\n<FIJO>v</FIJO>\r\n<DATO>a'&b </DATO>\r\n"
        "</RI>\r\n<RP>\r\n"
        "<CMP ID='N01' IMP='S' PRC='N'>t1</CMP>\r\n<CMP ID='N02' IMP='S' PRC='N'>t2</CMP>\r\n"
        "<CMP ID='N03' IMP='S' PRC='N'>t3</CMP>\r\n<CMP ID='B' IMP='S' PRC='S' />\r\n"
        "<CMP ID='M1' IMP='N' PRC='N'>u 1 </CMP>\r\n<CMP ID='M2' IMP='N' PRC='N'>u 2 </CMP>\r\n"
        "<CMP ID='M3' IMP='N' PRC='N'>u 3 </CMP>\r\n</RP>\r\n</DECLAR>\r\n</RD>\r\n"
        "<DATOS>\r\n<REG NAME='1'>\r\n</REG>\r\n</DATOS>\r\n\r\n</ENVIO>\r\n";
    // The whole text is compared, which also proves absences: OCULTO and Q are not generated, and
    // the fixed FIJO stands in HASH in place of a digest.
    EXPECT_EQ(sobre, esperado);
}

// K_12 is missing altogether, unlike the blank one in valoresEjemplo(). AddDeclaracion reports it
// by the element's name, C, unless booDesarrollo is set.
TEST_F(GestorXML, MissingValueIsShownUnlessInDevelopment)
{
    for (const bool desarrollo : {false, true}) {
        testsupport::ui().clear();
        clsGestor_XML gestor;
        gestor.booDesarrollo = desarrollo;
        cargar(gestor, definicionesEjemplo());
        if (!desarrollo) testsupport::ui().answerMessage(platform::vb::OK);
        gestor.AddDeclaracion(valores({{"K_10", "a"}, {"K_11", "b"}}), runtime::Collection::create(), {}, false, "");
        EXPECT_EQ(testsupport::ui().messageTexts(),
                  desarrollo ? std::vector<std::string>{} : std::vector<std::string>{"Elemento no tratado:C"});
    }
}

// A 0 in the pattern is a digit always shown, a # one shown if needed, and other characters are
// copied. A pattern never cuts a number: 123 with "00" stays 123.
TEST_F(GestorXML, NumberPatternsPadWithZerosAndShowOptionalDigits)
{
    EXPECT_EQ(clsGestor_XML::strFormatearNumero(1, "00"), "01");
    EXPECT_EQ(clsGestor_XML::strFormatearNumero(123, "00"), "123");
    EXPECT_EQ(clsGestor_XML::strFormatearNumero(7, "#0"), "7");
    EXPECT_EQ(clsGestor_XML::strFormatearNumero(7, "##"), "7");
    EXPECT_EQ(clsGestor_XML::strFormatearNumero(12, "L-000"), "L-012");
    EXPECT_EQ(clsGestor_XML::strTextoVersion("1", "0", "3"), "010003");
    // Each part takes two digits and a year keeps its last two: 2014, 7, 0 gives 14, 07, 00.
    EXPECT_EQ(clsGestor_XML::strTextoVersion("2014", "7", "0"), "140700");
}

}  // namespace

// An envelope above the zip layer's threaded size is deflated in blocks on
// several threads: the final file still unzips to the inspection copy.
TEST_F(GestorXML, ALargeEnvelopeUnzipsToItsInspectionCopy)
{
    transmission::LineasDatos lineas;
    // A fixed seed makes the lines vary among themselves but stay the same in each run. The
    // unsigned arithmetic wraps by definition.
    std::uint32_t x = 340;
    for (int i = 0; i < 6000; ++i) {
        x = x * 1103515245u + 12345u;
        std::string linea = "2340" + std::to_string(1000000 + i) + " FACTURA " + std::to_string(x % 99991);
        linea.resize(500, ' ');
        lineas.push_back(std::move(linea));
    }
    clsGestor_XML gestor;
    // The lines handed over hold 6000 * 500 = 3,000,000 bytes, more than this limit, and the
    // zipped generation is still expected to succeed.
    gestor.lngMaxTamaño = 2000000;
    gestor.strXUQNET = (testsupport::installFolder() / "VEXDIR" / "XUQNET.TXT").string();
    cargar(gestor, definicionesEjemplo());
    gestor.AddDeclaracion(valoresEjemplo(), runtime::Collection::create(), std::move(lineas), false, "");
    const fs::path final = m_salida / "M340.xuq";
    ASSERT_TRUE(generar(gestor, final, 1, true)) << gestor.strCodigoError;
    const std::string sobre = xmlLeer(gestor.strXUQNET);
    // Without this the test could pass on an envelope too small to reach the threaded path.
    ASSERT_GT(sobre.size(), platform::clsCompresorZip().threadedFrom);
    EXPECT_EQ(entradaZip(final), sobre);
    EXPECT_EQ(contenido(m_salida), std::vector<std::string>{"M340.xuq"});
}
