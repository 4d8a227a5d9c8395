// The run over the data file: the order and length of the records, the book
// keys, the closing checks of the declaration and the findings in the log.
#include "RunFixture.h"

#include "runtime/SystemTexts.h"
#include "support/TestEnvironment.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using prelmotest::RunFixture;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class Lectura : public RunFixture {
protected:
    void esperarSoporte() { testsupport::ui().answerMessage(1); }
    static std::string recortar(std::string r, std::size_t n) { return r.substr(0, n); }
};

// A file of blank lines holds no record either: refused as an empty one,
// before any output.
TEST_F(Lectura, AFileWithoutRecordsFailsWithoutOutputs)
{
    for (const std::vector<std::string>& lineas :
         {std::vector<std::string>{}, {""}, {"   ", "", "\t"}}) {
        m_Guion = {};
        EXPECT_FALSE(ejecutar(lineas)) << lineas.size();
        EXPECT_THAT(codigos(), ElementsAre("094", "613", "099")) << lineas.size();
        EXPECT_EQ(m_Guion.intSalidas, 0) << lineas.size();
    }
}

// Seams the program did not fill refuse, telling the user, and nothing is filed.
TEST_F(Lectura, TheDriversOwnSeamsRefuseLoudly)
{
    m_Factorias = [](prelmotest::Guion&) { return prelmo::factoriasSinInstalar(); };
    for (int i = 0; i < 20; ++i) testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(ejecutar({declarante(1), libro('E')}));
    const std::vector<std::string> told = testsupport::ui().messageTexts();
    testsupport::ui().clear();
    ASSERT_FALSE(told.empty());
    for (const std::string& text : told)
        EXPECT_EQ(text.find("El módulo de impresión no tiene instalado el componente cls"), 0u) << text;
    EXPECT_EQ(m_Guion.intSalidas, 0);
    EXPECT_EQ(buscar("098"), nullptr) << "no normal end";
}

TEST_F(Lectura, ACleanDeclarationMakesTheOutputs)
{
    esperarSoporte();
    EXPECT_TRUE(ejecutar({declarante(1), libro('E')}));
    EXPECT_THAT(codigos(), ElementsAre("094", "098"));
    EXPECT_EQ(m_Guion.intSalidas, 1);
    EXPECT_EQ(testsupport::ui().messageTexts().back(), "Soporte generado correctamente: /destino/MOD340.TXT");
    // The start names the data file. A long path carries on over the lines
    // after it, broken wherever its width ends: the joins' spaces are not
    // the path's.
    std::string nombrado = buscar("094")->descripcion;
    std::string datos = (testsupport::tempRoot() / "DATOS.TXT").string();
    std::erase(nombrado, ' ');
    std::erase(datos, ' ');
    EXPECT_NE(nombrado.find(datos), std::string::npos) << buscar("094")->descripcion;
}

// The window is told the records counted as the books are read: never a
// count smaller than one told before it, and the whole count before the
// reading goes on to the declaration. The bar moves with the count, not with
// every record, and ends the books where the reading is.
TEST_F(Lectura, TheProgressWindowEndsTheBooksWithTheirWholeCount)
{
    esperarSoporte();
    std::vector<std::string> lineas = {declarante(300)};
    for (int i = 0; i < 300; ++i) lineas.push_back(libro('E'));
    EXPECT_TRUE(ejecutar(lineas));
    std::vector<long> cuentas;
    std::size_t primeraCuenta = 0, ultimaCuenta = 0;
    for (std::size_t i = 0; i < m_Progreso.size(); ++i) {
        const std::string& texto = m_Progreso[i];
        const std::size_t abre = texto.rfind(" (");
        if (abre == std::string::npos || texto.back() != ')') continue;
        if (cuentas.empty()) primeraCuenta = i;
        cuentas.push_back(std::stol(texto.substr(abre + 2)));
        ultimaCuenta = i;
    }
    ASSERT_FALSE(cuentas.empty());
    EXPECT_EQ(cuentas.front(), 2) << "the first book record is told at once";
    EXPECT_TRUE(std::is_sorted(cuentas.begin(), cuentas.end()));
    EXPECT_EQ(cuentas.back(), 301) << "the declarant and the 300 records";
    ASSERT_LT(ultimaCuenta + 1, m_Progreso.size());
    EXPECT_EQ(m_Progreso[ultimaCuenta + 1].find(" ("), std::string::npos);

    // The bar's positions told from the first count to the declaration's text.
    std::vector<std::int64_t> libros;
    std::int64_t antesDeLaDeclaracion = -1;
    for (const auto& [textos, posicion] : m_Posiciones) {
        if (textos >= primeraCuenta && textos <= ultimaCuenta) libros.push_back(posicion.raw());
        if (textos == ultimaCuenta + 1) antesDeLaDeclaracion = posicion.raw();
    }
    ASSERT_FALSE(libros.empty());
    EXPECT_LE(libros.size(), cuentas.size()) << "no oftener than the count";
    EXPECT_TRUE(std::is_sorted(libros.begin(), libros.end()));
    EXPECT_GT(libros.back(), 0);
    EXPECT_EQ(libros.back(), antesDeLaDeclaracion) << "the books end where the reading is";
}

TEST_F(Lectura, BookKeysChooseTheFormatAndAreStoredAsRead)
{
    struct Case {
        char clave;
        const char* formato;
        const char* objeto;
    };
    const Case cases[] = {{'E', "2", "LIBRO_EXP"}, {'F', "2", "LIBRO_EXP"}, {'R', "3", "LIBRO_REC"},
                          {'S', "3", "LIBRO_REC"}, {'I', "4", "LIBRO_INV"}, {'J', "4", "LIBRO_INV"},
                          {'U', "5", "LIBRO_INT"}};
    for (const Case& c : cases) {
        m_Guion = {};
        testsupport::ui().clear();
        esperarSoporte();
        const std::string registroLibro = libro(c.clave);
        EXPECT_TRUE(ejecutar({declarante(1), registroLibro})) << c.clave;
        const std::vector<std::string>& llamadas = m_Guion.colLlamadas;
        EXPECT_NE(std::find(llamadas.begin(), llamadas.end(), std::string("Topes LIBRO_COM ") + c.formato),
                  llamadas.end())
            << c.clave;
        EXPECT_NE(std::find(llamadas.begin(), llamadas.end(), std::string("Libro ") + c.objeto), llamadas.end())
            << c.clave;
        // The rules see the key of the file, the disk file keeps it.
        EXPECT_THAT(m_Guion.colClavesLibro, ElementsAre(std::string(1, c.clave)));
        ASSERT_GE(m_Guion.strDisco.size(), 1004u) << c.clave;
        EXPECT_EQ(m_Guion.strDisco[502 + 98], c.clave);
    }
}

TEST_F(Lectura, AnUnknownBookKeyRejectsTheRecord)
{
    EXPECT_FALSE(ejecutar({declarante(2), libro('X'), libro('E')}));
    EXPECT_THAT(codigos(), ElementsAre("094", "050", "099"));
    // The first book record after the declarant record.
    EXPECT_EQ(buscar("050")->numero, 2);
    EXPECT_EQ(m_Guion.intSalidas, 0);
}

TEST_F(Lectura, AShortDeclarantRecordCreatesNoDeclaration)
{
    EXPECT_FALSE(ejecutar({recortar(declarante(0), 499)}));
    EXPECT_THAT(codigos(), ElementsAre("094", "007", "099"));
    EXPECT_EQ(buscar("007")->descripcion,
              "La longitud del registro no es correcta (Registro tipo 1): NIF del declarante = B48123459");
    EXPECT_TRUE(m_Guion.strDisco.empty());
}

TEST_F(Lectura, ASecondDeclarantRecordStopsTheReading)
{
    EXPECT_FALSE(ejecutar({declarante(1), libro('E'), declarante(1), libro('E')}));
    EXPECT_THAT(codigos(), ElementsAre("094", "723", "099"));
    EXPECT_EQ(m_Guion.colClavesLibro.size(), 1u);
}

TEST_F(Lectura, PresenterRecordsAreRefusedOrOutOfOrder)
{
    const std::string p0 = registro("0", {{"NIF_PRESENTADOR", "B48123459"}});
    const std::string p6 = registro("6", {{"NIF_PRESENTADOR", "B48123459"}});
    struct Case {
        std::vector<std::string> lineas;
        std::vector<std::string> codigos;
    };
    const Case cases[] = {
        {{p0, p6, declarante(1), libro('E')}, {"094", "643", "614", "099"}},
        {{p0, declarante(1), libro('E')}, {"094", "643", "605", "099"}},
        {{p6, declarante(1)}, {"094", "611", "099"}},
        {{declarante(1), p0}, {"094", "643", "640", "099"}},
    };
    for (const Case& c : cases) {
        m_Guion = {};
        EXPECT_FALSE(ejecutar(c.lineas));
        EXPECT_THAT(codigos(), ElementsAreArray(c.codigos));
        EXPECT_EQ(m_Guion.intSalidas, 0);
    }
}

TEST_F(Lectura, TheGraveLimitStopsTheReadingAtTheThousandAndFirst)
{
    m_Guion.booGravePorLibro = true;
    std::vector<std::string> lineas = {declarante(1200)};
    lineas.resize(1201, libro('E'));
    EXPECT_FALSE(ejecutar(lineas));
    EXPECT_EQ(m_Guion.colClavesLibro.size(), 1001u);
    const std::vector<std::string> c = codigos();
    ASSERT_GE(c.size(), 2u);
    EXPECT_EQ(c[c.size() - 2], "721");
    EXPECT_EQ(buscar("721")->descripcion.substr(buscar("721")->descripcion.size() - 4), "1000");
    EXPECT_EQ(c.back(), "099");
    // At most one grave finding past the limit is kept.
    EXPECT_EQ(std::count(c.begin(), c.end(), "618"), 1001);
}

TEST_F(Lectura, DeclaredCountAndTotalsAreComparedWithTheBooks)
{
    std::vector<std::string> lineas = {declarante(3, {{"IMP_BASE_IMPONIBLE", "100000"},
                                                      {"IMP_CUOTA", "21000"},
                                                      {"IMP_FACTURAS", "121001"}})};
    lineas.push_back(libro('E', {{"BASE_IMPONIBLE", "99999"}, {"CUOTA_IMPUESTO", "20999"}, {"IMP_FACTURA", "1"}}));
    lineas.push_back(libro('R', {{"IMP_FACTURA", "120999"}}));
    EXPECT_FALSE(ejecutar(lineas));
    EXPECT_THAT(codigos(), ElementsAre("094", "618", "619", "620", "621", "099"));
    EXPECT_EQ(buscar("618")->descripcion,
              "El número total de registros no coincide con los registros de los libros. El número de registros "
              "debería ser: 2");
    EXPECT_NE(buscar("619")->descripcion.find("debería ser: 999.99"), std::string::npos);
    EXPECT_EQ(buscar("618")->numero, 1);
}

TEST_F(Lectura, WrongCounterpartIdentifiersMayBeFivePerCent)
{
    for (int erroneos : {5, 6}) {
        m_Guion = {};
        testsupport::ui().clear();
        std::vector<std::string> lineas = {declarante(104)};
        for (int i = 0; i < 100; ++i) {
            const std::string nif = "N" + std::to_string(10000000 + i);
            if (i < erroneos) m_Guion.colNifsErroneos.push_back(nif);
            lineas.push_back(libro('E', {{"NIF_DECDO", nif}}));
        }
        // Placeholders of operations without identifier are not counted.
        for (const char* clave : {"B", "J", "5"})
            lineas.push_back(libro('E', {{"NIF_DECDO", "999999999"}, {"CLAVE_OPER", clave}}));
        m_Guion.colNifsErroneos.push_back("999999999");
        lineas.push_back(libro('E', {{"NIF_DECDO", "N10000000"}}));
        if (erroneos == 5) {
            esperarSoporte();
            EXPECT_TRUE(ejecutar(lineas));
            EXPECT_EQ(buscar("682"), nullptr);
        } else {
            EXPECT_FALSE(ejecutar(lineas));
            ASSERT_NE(buscar("682"), nullptr);
            EXPECT_EQ(buscar("682")->descripcion,
                      "Demasiados NIF de declarados incorrectos. Número máximo permitido: 5");
            EXPECT_EQ(buscar("683")->descripcion,
                      "NIF incorrectos : N10000000, N10000001, N10000002, N10000003, N10000004");
        }
    }
}

TEST_F(Lectura, TheInternetFilingTakesAtMostFiftyThousandRecords)
{
    const std::string internet = (testsupport::tempRoot() / "MOD.340").string();
    for (int anunciados : {49999, 50000}) {
        m_Guion = {};
        ejecutar({declarante(anunciados), libro('E')}, {{"FICHEROINTERNET", internet}});
        const prelmotest::Hallazgo* h = buscar("642");
        if (anunciados == 50000) {
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(h->descripcion.substr(h->descripcion.size() - 13), " (Reg. 50001)");
            EXPECT_EQ(h->numero, 0);
        } else {
            EXPECT_EQ(h, nullptr);
        }
    }
}

TEST_F(Lectura, AnInternetFileNameOfBlanksIsNoName)
{
    esperarSoporte();
    EXPECT_TRUE(ejecutar({declarante(1), libro('E')}, {{"FICHEROINTERNET", "   "}}));
    EXPECT_THAT(codigos(), ElementsAre("094", "098"));
    EXPECT_EQ(m_Guion.intSalidas, 1);
    EXPECT_EQ(m_Guion.intInternet, 0);
}

// Within a run an information box met again is only written to standard
// error; a box that asks the user something is asked every time. Neither
// changes the run's outcome.
TEST_F(Lectura, AnInformationBoxIsShownOnceAndAChoiceEveryTime)
{
    struct Case {
        int estilo;
        std::size_t mostradas;
        std::size_t escritas;
    };
    const Case cases[] = {
        {platform::vb::Information, 1, 2},
        {platform::vb::Critical + platform::vb::RetryCancel, 3, 0},
    };
    for (const Case& c : cases) {
        m_Guion = {};
        m_Guion.strCajaPorLibro = "Revise el libro";
        m_Guion.intEstiloCaja = c.estilo;
        for (std::size_t i = 0; i < c.mostradas; ++i) testsupport::ui().answerMessage(platform::stopAnswer(c.estilo));
        esperarSoporte();
        const std::size_t antes = testsupport::ui().messageTexts().size();
        ::testing::internal::CaptureStderr();
        const bool correcto = ejecutar({declarante(3), libro('E'), libro('E'), libro('E')});
        const std::string avisos = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(correcto) << c.estilo;
        EXPECT_THAT(codigos(), ElementsAre("094", "098")) << c.estilo;
        const std::vector<std::string> textos = testsupport::ui().messageTexts();
        EXPECT_EQ(static_cast<std::size_t>(
                      std::count(textos.begin() + static_cast<std::ptrdiff_t>(antes), textos.end(), "Revise el libro")),
                  c.mostradas)
            << c.estilo;
        std::size_t escritas = 0;
        for (std::size_t i = avisos.find("Libro: Revise el libro"); i != std::string::npos;
             i = avisos.find("Libro: Revise el libro", i + 1))
            ++escritas;
        EXPECT_EQ(escritas, c.escritas) << c.estilo;
    }
    // The next run shows the information box again.
    m_Guion = {};
    m_Guion.strCajaPorLibro = "Revise el libro";
    esperarSoporte();
    esperarSoporte();
    const std::size_t segunda = testsupport::ui().messageTexts().size();
    EXPECT_TRUE(ejecutar({declarante(1), libro('E')}));
    const std::vector<std::string> otra = testsupport::ui().messageTexts();
    EXPECT_EQ(std::count(otra.begin() + static_cast<std::ptrdiff_t>(segunda), otra.end(), "Revise el libro"), 1);
}

// A folder the run needs cannot be made: the start-up stops before anything
// is read, with the cause in the run's language, in its box and, where the
// log's folder is there, in the log as a grave line.
TEST_F(Lectura, AFolderThatCannotBeMadeStopsTheStartUpSayingWhy)
{
    const fs::path fichero = testsupport::tempRoot() / "ocupado";
    std::ofstream(fichero) << "un fichero";
    struct Caso {
        fs::path trabajo;
        fs::path log;
        fs::path carpeta;  // the one told
        const char* paso;
    };
    const Caso casos[] = {
        {fichero, testsupport::tempRoot() / "ERRORES.TXT", fichero, "Cargando el gestor XML ..."},
        {testsupport::installFolder() / "VEXDIR", fichero / "ERRORES.TXT", fichero, "Cargando el gestor de Errores ..."},
    };
    for (const Caso& c : casos) {
        for (const char* idioma : {"C", "E"}) {
            m_strCarpetaTrabajo = c.trabajo.string();
            // The run's reading of the log looks at the usual place: nothing of an earlier case there.
            fs::remove(testsupport::tempRoot() / "ERRORES.TXT");
            testsupport::ui().clear();
            testsupport::ui().answerMessage(platform::vb::OK);
            EXPECT_FALSE(ejecutar({declarante(1), libro('E')},
                                  {{"IDIOMA", idioma}, {"FICHEROERRORES", c.log.string()}}));
            ASSERT_EQ(testsupport::ui().boxes().size(), 1u) << c.paso;
            const auto& caja = testsupport::ui().boxes()[0];
            EXPECT_EQ(caja.title, "Inicializando Aplicación");
            EXPECT_EQ(caja.text, std::string(c.paso) + "\r\n" +
                                     runtime::systemTextIn(idioma, "platform.cannotCreateFolder",
                                                           {c.carpeta.string()}) +
                                     ": " + runtime::systemTextIn(idioma, "file.fileExists"));
            if (c.log.parent_path() == fichero) {
                EXPECT_TRUE(m_Hallazgos.empty()) << "nothing read, no log";
            } else {
                ASSERT_EQ(m_Hallazgos.size(), 1u) << "nothing read, the failure logged";
                EXPECT_EQ(m_Hallazgos[0].tipo, "GRAVE");
                EXPECT_NE(m_Hallazgos[0].descripcion.find(runtime::systemTextIn(idioma, "file.fileExists")),
                          std::string::npos)
                    << m_Hallazgos[0].descripcion;
            }
            EXPECT_EQ(m_Guion.colClavesLibro.size(), 0u);
        }
    }
    runtime::setSystemLanguage("C");
}

TEST_F(Lectura, InternetFileNamesAreChecked)
{
    struct Case {
        const char* nombre;
        std::vector<std::string> codigos;
    };
    const Case cases[] = {
        {"MODELO.TXT", {"094", "637", "099"}},
        {"UN_NOMBRE_DEMASIADO_LARGO.340", {"094", "724", "099"}},
        {"NOMBRE_MUY_LARGO_MAL.TXT", {"094", "637", "724", "099"}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ejecutar({declarante(1), libro('E')},
                              {{"FICHEROINTERNET", (testsupport::tempRoot() / c.nombre).string()}}));
        EXPECT_THAT(codigos(), ElementsAreArray(c.codigos)) << c.nombre;
    }
}

TEST_F(Lectura, ACancelDuringTheReadingIsLoggedWithoutOutputs)
{
    m_Guion.intCancelarTrasRegistros = 2;
    EXPECT_FALSE(ejecutar({declarante(5), libro('E'), libro('E'), libro('E'), libro('E'), libro('E')}));
    // Nothing but what the run found: no check of counts it never reached.
    EXPECT_THAT(codigos(), ElementsAre("094", "111"));
    EXPECT_EQ(m_Guion.colClavesLibro.size(), 2u);
    EXPECT_EQ(m_Guion.intSalidas, 0);
}

TEST_F(Lectura, ACancelledDestinationIsAWarningUnlessWarningsAreOff)
{
    m_Guion.booCancelarDestino = true;
    EXPECT_FALSE(ejecutar({declarante(1), libro('E')}));
    EXPECT_THAT(codigos(), ElementsAre("094", "304", "099"));
    m_Guion = {};
    m_Guion.booCancelarDestino = true;
    EXPECT_FALSE(ejecutar({declarante(1), libro('E')}, {{"MostrarAvisos", " n "}}));
    EXPECT_THAT(codigos(), ElementsAre("094", "099"));
}

TEST_F(Lectura, AFailedPrintJobIsToldBeforeTheClosingFinding)
{
    m_Guion.strFalloSalidas = "(C2014_T01iB4812345_INT)";
    EXPECT_FALSE(ejecutar({declarante(1), libro('E')}));
    EXPECT_THAT(codigos(), ElementsAre("094", "085", "099"));
    EXPECT_NE(buscar("085")->descripcion.find("(C2014_T01iB4812345_INT)"), std::string::npos);
}

TEST_F(Lectura, DiskFilesAreGoneAfterTheRun)
{
    esperarSoporte();
    EXPECT_TRUE(ejecutar({declarante(1), libro('E')}));
    for (const auto& entrada : std::filesystem::directory_iterator(testsupport::tempFolder()))
        EXPECT_NE(entrada.path().filename().string().rfind("XUD", 0), 0u) << entrada.path();
}

// The copies of the run's files in the module's own folder: whole, for the
// owner alone, and nothing half made left beside them.
TEST_F(Lectura, TheRunLeavesItsFilesCopiedInItsFolder)
{
    namespace fs = std::filesystem;
    const fs::path carpeta = testsupport::installFolder() / "VEXDIR";
    fs::create_directories(carpeta);
    std::ofstream(carpeta / "XUQDAT.TXT") << "the last run's";
    esperarSoporte();
    const std::vector<std::string> lineas = {declarante(2), libro('E'), libro('R')};
    EXPECT_TRUE(ejecutar(lineas));
    std::string esperado;
    for (const std::string& l : lineas) esperado += l + "\r\n";
    std::ifstream copia(carpeta / "XUQDAT.TXT", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copia), {}), esperado);
    for (const char* nombre : {"XUQDAT.TXT", "XUQPAR.TXT", "XUQERR.TXT"})
        EXPECT_EQ(fs::status(carpeta / nombre).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << nombre;
    for (const auto& entrada : fs::directory_iterator(carpeta))
        EXPECT_NE(entrada.path().extension(), ".tmp") << entrada.path();
}

// A copy that cannot take its place (a folder stands there) takes the
// others back: each of the last run's copies is as it was, whichever place
// fails, and nothing of the run is left beside them.
TEST_F(Lectura, ACopyThatCannotBePutInPlaceLeavesTheLastRunsCopies)
{
    namespace fs = std::filesystem;
    const char* const nombres[] = {"XUQPAR.TXT", "XUQDAT.TXT", "XUQERR.TXT"};
    for (const char* bloqueada : nombres) {
        SCOPED_TRACE(bloqueada);
        const fs::path carpeta = testsupport::installFolder() / "VEXDIR";
        for (const char* nombre : nombres) fs::remove_all(carpeta / nombre);
        fs::create_directories(carpeta / bloqueada / "en medio");
        for (const char* nombre : nombres)
            if (std::string(nombre) != bloqueada) std::ofstream(carpeta / nombre) << "the last run's " << nombre;
        esperarSoporte();
        ejecutar({declarante(1), libro('E')});
        for (const char* nombre : nombres) {
            if (std::string(nombre) == bloqueada) continue;
            std::ifstream copia(carpeta / nombre, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copia), {}), std::string("the last run's ") + nombre)
                << nombre;
        }
        // The folder's lock file stays, as after every run.
        for (const auto& entrada : fs::directory_iterator(carpeta)) {
            const std::string nombre = entrada.path().filename().string();
            EXPECT_TRUE(nombre.front() != '.' || nombre == ".XUQRUN.LCK") << nombre;
        }
        fs::remove_all(carpeta / bloqueada);
    }
}

// A reference loaded once (with the parameter definitions and the log's
// format) and handed to run after run gives each the log, calls, disk file
// and boxes of a run that loaded its own.
TEST_F(Lectura, AReferenceLoadedOnceServesEveryRunAsItsOwnStartUp)
{
    // Letters and signs where the book record holds amounts and dates.
    std::string raro = libro('E');
    raro.replace(110, 6, "1A%-Z ");
    raro.replace(250, 4, "\xd1\xe1;?");
    struct Case {
        const char* nombre;
        std::vector<std::string> lineas;
        std::map<std::string, std::string> parametros;
        bool caja;  // the closing box of a clean run
        bool gravePorLibro;
        bool cajaParametros = false;  // the parameter file is refused with a box
    };
    const std::vector<Case> cases = {
        {"empty", {}, {}, false, false},
        {"clean", {declarante(1), libro('E')}, {}, true, false},
        {"every book",
         {declarante(7), libro('E'), libro('F'), libro('R'), libro('S'), libro('I'), libro('J'), libro('U')},
         {},
         true,
         false},
        {"unknown key", {declarante(2), libro('X'), libro('E')}, {}, false, false},
        {"short declarant", {recortar(declarante(0), 499)}, {}, false, false},
        {"second declarant", {declarante(1), libro('E'), declarante(1), libro('E')}, {}, false, false},
        {"odd values", {declarante(2), raro, libro('R', {{"NIF_DECDO", ""}, {"NOMBRE", ""}})}, {}, false, false},
        {"Basque, wrong count", {declarante(3), libro('U'), libro('I')}, {{"IDIOMA", "E"}}, false, false},
        {"grave per record", {declarante(2), libro('S'), libro('J')}, {}, false, true},
        {"internet",
         {declarante(1), libro('F')},
         {{"FICHEROINTERNET", (testsupport::tempRoot() / "A.340").string()}},
         false,
         false},
        {"copies not a number", {declarante(1), libro('E')}, {{"CopiasInteresado", "dos"}}, false, false, true},
        {"OEM data", {declarante(1), libro('R')}, {{"FormatoDatos", "OEM"}}, true, false},
        {"odd but well formed",
         {declarante(2), libro('E', {{"NOMBRE", "nandu y cia"}, {"CLAVE_OPER", "b"}, {"NIF_DECDO", "999999999"}}),
          libro('I', {{"CLAVE_PAIS_RESID", "3"}, {"NIF_DECDO", ""}})},
         {{"MOSTRAR_AVISOS", " n "}},
         true,
         false},
    };
    struct Resultado {
        bool correcto = false;
        std::vector<std::string> hallazgos;
        std::vector<std::string> llamadas;
        std::vector<std::string> claves;
        std::string disco;
        std::vector<std::string> cajas;
        // The log as written, every record whole.
        std::string log;
    };
    const auto correr = [&](const Case& c) {
        m_Guion = {};
        m_Guion.booGravePorLibro = c.gravePorLibro;
        testsupport::ui().clear();
        if (c.caja) esperarSoporte();
        if (c.cajaParametros) testsupport::ui().answerMessage(platform::vb::OK);
        Resultado r;
        r.correcto = ejecutar(c.lineas, c.parametros);
        for (const prelmotest::Hallazgo& h : m_Hallazgos)
            // The first finding holds the time of the run.
            r.hallazgos.push_back(h.codigo + " " + h.tipo + " " + std::to_string(h.numero) + " " +
                                  (h.codigo == "094" ? std::string() : h.descripcion));
        r.llamadas = m_Guion.colLlamadas;
        r.claves = m_Guion.colClavesLibro;
        r.disco = m_Guion.strDisco;
        // The reference is drawn anew by every run.
        for (std::size_t at = r.disco.find("XUQ "); at != std::string::npos && at + 13 <= r.disco.size();
             at = r.disco.find("XUQ ", at + 13))
            r.disco.replace(at + 4, 9, 9, '#');
        r.cajas = testsupport::ui().messageTexts();
        r.log = m_strLog;
        for (std::size_t at = 0; at + 35 <= r.log.size(); at = r.log.find("\r\n", at) + 2) {
            const std::size_t fin = r.log.find("\r\n", at);
            if (fin == std::string::npos) break;
            if (r.log.compare(at + 25, 3, "094") == 0) r.log.replace(at + 35, fin - at - 35, fin - at - 35, '#');
        }
        return r;
    };
    std::vector<Resultado> propios;
    for (const Case& c : cases) propios.push_back(correr(c));

    m_Referencia = prelmo::ReferenciaCargada::cargar(m_Dtb.get());
    ASSERT_NE(m_Referencia, nullptr);
    // Twice over, the second time backwards, so that each run follows others.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const std::size_t i = vuelta == 0 ? k : cases.size() - 1 - k;
            const Resultado r = correr(cases[i]);
            SCOPED_TRACE(std::string(cases[i].nombre) + (vuelta == 0 ? "" : ", again"));
            EXPECT_EQ(r.correcto, propios[i].correcto);
            EXPECT_EQ(r.hallazgos, propios[i].hallazgos);
            EXPECT_EQ(r.llamadas, propios[i].llamadas);
            EXPECT_EQ(r.claves, propios[i].claves);
            EXPECT_EQ(r.disco, propios[i].disco);
            EXPECT_EQ(r.cajas, propios[i].cajas);
            EXPECT_EQ(r.log, propios[i].log);
        }
    }
    // The cases reach what they are for: findings beyond the frame.
    EXPECT_TRUE(propios[2].correcto);
    EXPECT_EQ(propios[6].hallazgos.at(1).substr(0, 3), "050");
    EXPECT_EQ(propios.back().claves, (std::vector<std::string>{"E", "I"}));
}

// The start-up reads the reference tables under one read lock, and lets it
// go before the records, whether the start-up ends well or fails after the
// lock was taken: a run never keeps the reference locked.
TEST_F(Lectura, TheStartUpReadsTheReferenceUnderOneLockAndLetsItGo)
{
    // The XML format is read in the middle of the start-up: its loader
    // tells how deep the reference's transaction is there.
    class GestorXMLQueMira final : public prelmo::iGestorXML {
    public:
        explicit GestorXMLQueMira(int& p_intProfundidad) : m_intProfundidad(p_intProfundidad) {}
        bool booCargarFormato(db::Database* p_Dtb, const std::string&) override
        {
            m_intProfundidad = p_Dtb->transactionDepth();
            return true;
        }

    private:
        int& m_intProfundidad;
    };
    int profundidad = -1;
    m_Factorias = [&profundidad](prelmotest::Guion& g) {
        prelmo::Factorias f = prelmotest::factoriasGrabadoras(g);
        f.gestorXML = [&profundidad] { return std::make_unique<GestorXMLQueMira>(profundidad); };
        return f;
    };
    const fs::path fichero = testsupport::tempRoot() / "ocupado";
    std::ofstream(fichero) << "un fichero";
    struct Caso {
        const char* nombre;
        std::map<std::string, std::string> parametros;
        bool correcto;
    };
    const Caso casos[] = {
        {"a clean run", {}, true},
        {"the log's folder cannot be made", {{"FICHEROERRORES", (fichero / "ERRORES.TXT").string()}}, false},
    };
    for (const Caso& c : casos) {
        profundidad = -1;
        testsupport::ui().clear();
        if (c.correcto) esperarSoporte();
        else testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_EQ(ejecutar({declarante(1), libro('E')}, c.parametros), c.correcto) << c.nombre;
        EXPECT_EQ(profundidad, 1) << c.nombre;
        EXPECT_EQ(m_Dtb->transactionDepth(), 0) << c.nombre;
    }
}

// The program's own texts of a run, the buttons of its boxes among them, are
// in the language its parameters ask for, whatever the language before it.
TEST_F(Lectura, TheRunSpeaksTheLanguageOfItsParameters)
{
    struct Case {
        const char* idioma;
        const char* antes;
        const char* aviso;
    };
    const Case cases[] = {{"E", "C", "Euskarria behar bezala sortu da: /destino/MOD340.TXT"},
                          {"C", "E", "Soporte generado correctamente: /destino/MOD340.TXT"},
                          {"E", "E", "Euskarria behar bezala sortu da: /destino/MOD340.TXT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma);
        runtime::setSystemLanguage(c.antes);
        testsupport::ui().clear();
        esperarSoporte();
        EXPECT_TRUE(ejecutar({declarante(1), libro('E')}, {{"IDIOMA", c.idioma}}));
        EXPECT_EQ(runtime::systemLanguage(), c.idioma);
        ASSERT_FALSE(testsupport::ui().messageTexts().empty());
        EXPECT_EQ(testsupport::ui().messageTexts().back(), c.aviso);
    }
    runtime::setSystemLanguage("C");
}

}  // namespace
