// Reading and checking a data file: counters per entity and Otros, the
// association with the parent record, unknown and refused records, the
// character set, outside lines that are too long, cancelling, and the
// rejected-records log, which holds every rejected record.
#include "ImportFixture.h"

#include "importer/ImportReader.h"
#include "platform/CodePage.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace importtest;
using importer::Contadores;

namespace {

// Stands in for the window that follows a reading: it notes each accepted record and can ask for a
// cancellation part way through.
class Observer : public importer::ReadingObserver {
public:
    // Asked before each line: cancelled once `cancelarTras` lines are read.
    bool booCancelar() override { return cancelarTras >= 0 && ++lineas > cancelarTras; }
    // Keeps the entity's index and the first six characters of the record, which are TIPO and
    // CODIGO, so a person P1 is noted as "0:1P1   " with the code padded to five.
    void Aceptado(std::int32_t entidad, const std::string& registro, const std::string&) override
    {
        aceptados.push_back(std::to_string(entidad) + ":" + registro.substr(0, 6));
    }
    // A negative value never cancels, and then lineas is not counted either, because the && in
    // booCancelar stops before the increment.
    int cancelarTras = -1;
    int lineas = 0;
    std::vector<std::string> aceptados;
};

// GoogleTest builds a new fixture for each test, so the caller's decisions and the observer's
// notes do not pass from one test to another. Inside a test, repeated calls of leer share them,
// which is why the looping tests clear what they count before each reading.
class Reading : public ::testing::Test {
protected:
    // The caller already exists here, since its member initialiser runs before SetUp, and any
    // decision a test sets on it later still reaches the manager through the shared pointer.
    void SetUp() override
    {
        gestor = crearGestor(crearDefiniciones(testsupport::tempRoot().string()), caller);
        log = (testsupport::installFolder() / "Importacion.Log").string();
    }
    // Writes the lines to datos.txt, overwriting the previous one, and reads it with a new
    // ImportReader, while registros and observer are those of the fixture. Passing true for ascii
    // reads the bytes in the OEM character set instead of Windows-1252.
    importer::ResultadoLectura leer(const std::vector<std::string>& lineas, bool ascii = false,
                                    std::size_t workers = importer::ImportReader::defaultWorkers())
    {
        const std::string fichero = crearFichero((testsupport::tempRoot() / "datos.txt").string(), lineas);
        importer::ImportReader lector(*gestor, 0, ascii, log);
        lector.setWorkers(workers);
        return lector.booProcesarFichero(fichero, registros, observer);
    }
    // The log is stored in Windows-1252; converting it to UTF-8 lets the tests compare it with
    // their own accented literals. Reading in binary keeps the CR LF pairs that some expectations
    // spell out.
    std::string logText() const
    {
        std::ifstream in(log, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return platform::toUtf8(platform::CodePage::Ansi, s.str());
    }
    // Flattens the counters in the order processed, correct, erroneous, rejected, so one
    // comparison checks all four.
    static std::vector<std::int32_t> fila(const Contadores& c)
    {
        return {c.lngProcesados, c.lngCorrectos, c.lngErroneos, c.lngRechazados};
    }

    std::shared_ptr<Caller> caller = std::make_shared<Caller>();
    std::shared_ptr<clsGesImportacion> gestor;
    // Tests that read several times expect this to hold the last reading's records alone, not a
    // running total.
    importer::RegistrosImportados registros;
    Observer observer;
    std::string log;
};

TEST_F(Reading, AnEmptyFileCountsNothingAndLeavesNoLog)
{
    // Leaves a log from an earlier run; the temporary stream closes at the end of this statement,
    // so the file is complete and closed before the reading has to remove it.
    std::ofstream(log) << "del anterior";
    const auto r = leer({});
    EXPECT_FALSE(r.booFallo);
    EXPECT_FALSE(r.booHayRegistros);
    EXPECT_EQ(r.lngRechazados, 0);
    for (const Contadores& c : r.colContadores) EXPECT_EQ(fila(c), (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_FALSE(std::filesystem::exists(log));
    EXPECT_EQ(registros.count(), 0);
}

TEST_F(Reading, ChildrenNeedTheirParentsLastRecordAccepted)
{
    caller->rechazar = {"P2"};
    caller->conErrores = {"C12"};
    const auto r = leer({cuenta("C00", "1"),  // before any person
                         persona("P1", "Ana"), cuenta("C11", "5"), cuenta("C12", "6"),
                         persona("P2", "Luis"),  // refused: still its children's parent
                         cuenta("C21", "7"), persona("P3", "Eva"), cuenta("C31", "8")});
    // P1 and P3 are correct and P2 is refused. Of the five accounts, C11 and C31 are correct, C12
    // has errors, and C00 and C21 are rejected for want of an accepted parent. The total of 3
    // rejected is P2 plus those two.
    EXPECT_EQ(fila(r.colContadores[0]), (std::vector<std::int32_t>{3, 2, 0, 1}));
    EXPECT_EQ(fila(r.colContadores[1]), (std::vector<std::int32_t>{5, 2, 1, 2}));
    EXPECT_EQ(fila(r.colContadores[2]), (std::vector<std::int32_t>{0, 0, 0, 0}));  // B takes type "2" first
    EXPECT_EQ(r.lngRechazados, 3);
    EXPECT_TRUE(r.booErrores);
    EXPECT_TRUE(r.booHayRegistros);
    // C12 appears although it counted as erroneous: errors do not keep a record out, while a
    // refusal or a missing parent does.
    EXPECT_EQ(observer.aceptados,
              (std::vector<std::string>{"0:1P1   ", "1:2C11  ", "1:2C12  ", "0:1P3   ", "1:2C31  "}));
    // Keys count every record an entity took; the child names its parent's.
    ASSERT_EQ(registros.count(), 5);
    // The rejected C00 used key 1, so P1 has 2 and C11 has 3. Position 1 is C11 because positions
    // count accepted records only, so a position cannot be used to work out a key.
    EXPECT_EQ(registros.at(1).clave, 3);
    EXPECT_EQ(registros.at(1).clavePadre, 2);
    const std::string texto = logText();
    EXPECT_NE(texto.find("      1  2C00  00000001"), std::string::npos);
    EXPECT_NE(texto.find("          * No se encuentra el registro del que depende.\r\n"), std::string::npos);
    EXPECT_NE(texto.find("          * Persona rechazada\r\n"), std::string::npos);
    EXPECT_NE(texto.find("      3  2C21 "), std::string::npos);
    // The caller saw the record's own values first, then its parent's.
    const auto& l = caller->llamadas;
    const auto c11 = std::find_if(l.begin(), l.end(), [](const Llamada& x) { return x.clave == "K_3"; });
    ASSERT_NE(c11, l.end());
    EXPECT_EQ(c11->entidades, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(c11->codigos, (std::vector<std::string>{"C11", "P1"}));
    EXPECT_EQ(c11->clavePadre, "K_2");
    // The next child of the same parent sees it too, and the next person only itself.
    const auto c12 = std::find_if(l.begin(), l.end(), [](const Llamada& x) { return x.clave == "K_4"; });
    ASSERT_NE(c12, l.end());
    EXPECT_EQ(c12->entidades, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(c12->codigos, (std::vector<std::string>{"C12", "P1"}));
    const auto p3 = std::find_if(l.begin(), l.end(), [](const Llamada& x) { return x.clave == "K_7"; });
    ASSERT_NE(p3, l.end());
    // A person has no parent, so neither P2 nor any earlier account may linger in the values
    // handed over with P3.
    EXPECT_EQ(p3->codigos, (std::vector<std::string>{"P3"}));
}

TEST_F(Reading, EveryCheckIsHandedTheManagerWhateverTheCallerDidWithItBefore)
{
    // The first pass leaves the argument alone as a baseline; in the second, booValidar empties it
    // each time, so the manager has to be put back before the next check.
    for (const bool vaciar : {false, true}) {
        caller->llamadas.clear();
        caller->vaciarGestor = vaciar;
        leer({persona("P1", "Ana"), cuenta("C11", "5"), persona("P2", "Luis"), cuenta("C21", "7")});
        int validados = 0;
        for (const Llamada& l : caller->llamadas) {
            if (l.miembro != "booValidar") continue;
            ++validados;
            EXPECT_EQ(l.gestor, gestor.get()) << vaciar << " " << l.clave;
        }
        EXPECT_EQ(validados, 4) << vaciar;
    }
}

// Whatever the caller did with the record it was handed to identify, the
// next call is handed its own line's text, and a change is taken, even one
// made in place that keeps the record's length.
TEST_F(Reading, EveryIdentifyCallIsHandedItsLineWhateverTheCallerDidWithTheOneBefore)
{
    struct Caso {
        const char* nombre;
        std::function<void(platform::Arguments&)> hacer;
        std::vector<std::string> nombres;  // NOMBRE of each accepted person
    };
    const std::vector<Caso> casos = {
        {"leaves it", [](platform::Arguments&) {}, {"ANA", "LUIS", "EVA"}},
        {"changes a letter in place",
         [](platform::Arguments& a) { (*a[0].stringPtr())[6] = 'Z'; },
         {"ZNA", "ZUIS", "ZVA"}},
        {"puts a number there", [](platform::Arguments& a) { a[0] = runtime::Variant(std::int32_t{7}); }, {}},
        {"empties it", [](platform::Arguments& a) { a[0] = runtime::Variant(); }, {}},
        {"hands back a shorter text",
         [](platform::Arguments& a) { a[0] = runtime::Variant(a[0].stringPtr()->substr(0, 10)); },
         {"ANA", "LUIS", "EVA"}},
    };
    // The names are in capitals because decoding puts the text in capitals; only then can the
    // records handed to the caller equal these lines exactly.
    const std::vector<std::string> lineas = {persona("P1", "ANA"), persona("P2", "LUIS"), persona("P3", "EVA")};
    // The number of workers must not alter the outcome, so both settings run the same cases
    // against the same expectations.
    for (const std::size_t workers : {0, 3}) {
        for (const Caso& caso : casos) {
            caller->identificados.clear();
            caller->trasIdentificar = caso.hacer;
            leer(lineas, false, workers);
            EXPECT_EQ(caller->identificados, lineas) << caso.nombre << " " << workers;
            std::vector<std::string> nombres;
            for (std::int32_t i = 0; i < registros.count(); ++i)
                nombres.push_back(runtime::trim(importer::asText(*registros.values(i)->find("K_3"))));
            // A number or an empty value in place of the record leaves no accepted person at all;
            // the original line is not used as a fallback.
            EXPECT_EQ(nombres, caso.nombres) << caso.nombre << " " << workers;
        }
    }
}

// The values by entity and the corrections may stay in their arguments
// between records; whatever the caller did with them, each check is handed
// its own record's values by entity and empty corrections, and what the
// caller kept is left as it was handed.
TEST_F(Reading, EveryCheckIsHandedFreshArgumentsWhateverTheCallerDidWithThem)
{
    // In these cases argument 0 of booValidar holds the values by entity and argument 7 the
    // corrections.
    struct Caso {
        const char* nombre;
        std::function<void(platform::Arguments&, std::vector<runtime::Variant>&)> hacer;
    };
    const std::vector<Caso> casos = {
        {"nothing", [](platform::Arguments&, std::vector<runtime::Variant>&) {}},
        {"keeps the values by entity",
         [](platform::Arguments& a, std::vector<runtime::Variant>& guardados) { guardados.push_back(a[0]); }},
        {"keeps the corrections and writes one",
         [](platform::Arguments& a, std::vector<runtime::Variant>& guardados) {
             a[7].collectionPtr()->add(runtime::Variant(std::string("corregido")));
             guardados.push_back(a[7]);
         }},
        {"empties both",
         [](platform::Arguments& a, std::vector<runtime::Variant>&) {
             a[0] = runtime::Variant();
             a[7] = runtime::Variant();
         }},
        {"replaces both",
         [](platform::Arguments& a, std::vector<runtime::Variant>&) {
             a[0] = runtime::Variant(runtime::Collection::create());
             a[7] = runtime::Variant(std::string("otra cosa"));
         }},
        {"swaps them",
         [](platform::Arguments& a, std::vector<runtime::Variant>&) { std::swap(a[0], a[7]); }},
        {"empties the values by entity in place",
         [](platform::Arguments& a, std::vector<runtime::Variant>&) {
             runtime::Collection& c = *a[0].collectionPtr();
             while (!c.isEmpty()) c.remove(1);
         }},
    };
    // The codes each check must see, in file order: the record's own first, then its parent's if
    // it has one.
    const std::vector<std::vector<std::string>> esperados = {
        {"P1"}, {"C11", "P1"}, {"C12", "P1"}, {"P2"}, {"C21", "P2"}, {"P3"}};
    for (const Caso& caso : casos) {
        caller->llamadas.clear();
        std::vector<runtime::Variant> guardados;
        // The lambda refers to locals of this turn of the loop, so it must be replaced before
        // another reading runs once they are gone. The next turn does that, and so does the
        // assignment after the loop.
        caller->trasValidar = [&](platform::Arguments& a) { caso.hacer(a, guardados); };
        const auto r = leer({persona("P1", "Ana"), cuenta("C11", "5"), cuenta("C12", "6"), persona("P2", "Luis"),
                             cuenta("C21", "7"), persona("P3", "Eva")});
        EXPECT_FALSE(r.booFallo) << caso.nombre;
        // rfind with position 0 gives 0 only when the name starts with that text, so the negation
        // is true for that case alone. Swapping puts a filled collection in argument 7 and still
        // must not count as errors: what matters is the collection that was handed over, not what
        // the argument holds afterwards.
        EXPECT_EQ(r.booErrores, !std::string(caso.nombre).rfind("keeps the corrections", 0)) << caso.nombre;
        std::vector<std::vector<std::string>> vistos;
        for (const Llamada& l : caller->llamadas) {
            if (l.miembro != "booValidar") continue;
            vistos.push_back(l.codigos);
            EXPECT_EQ(l.entidades.size(), l.codigos.size()) << caso.nombre << " " << l.clave;
            EXPECT_TRUE(l.correccionesVacias) << caso.nombre << " " << l.clave;
        }
        EXPECT_EQ(vistos, esperados) << caso.nombre;
        EXPECT_EQ(registros.count(), 6) << caso.nombre;
        // A collection the caller kept still holds what it was handed.
        for (std::size_t i = 0; i < guardados.size(); ++i) {
            const runtime::Collection* c = guardados[i].collectionPtr();
            ASSERT_NE(c, nullptr) << caso.nombre;
            if (std::string(caso.nombre) == "keeps the values by entity")
                EXPECT_EQ(codigosDe(guardados[i]), esperados[i]) << caso.nombre << " " << i;
            else
                EXPECT_EQ(c->count(), 1) << caso.nombre << " " << i;
            // No two kept collections may be the same object, or filling one for a later record
            // would change what the caller kept from an earlier one.
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(guardados[j].collectionPtr(), c) << caso.nombre << " " << i << " " << j;
        }
    }
    // Corrections written into the argument, even into one the caller then
    // lets go, are seen as errors.
    caller->trasValidar = [](platform::Arguments& a) {
        a[7].collectionPtr()->add(runtime::Variant(std::string("corregido")));
        a[7] = runtime::Variant();
    };
    caller->llamadas.clear();
    const auto r = leer({persona("P1", "Ana"), persona("P2", "Luis")});
    EXPECT_TRUE(r.booErrores);
    int vacias = 0;
    for (const Llamada& l : caller->llamadas) vacias += l.miembro == "booValidar" && l.correccionesVacias;
    // The second check must get empty corrections although the first wrote into its own, so both
    // calls count.
    EXPECT_EQ(vacias, 2);
}

TEST_F(Reading, RecordsNoEntityTakesCountOnlyInOtros)
{
    caller->rechazarTodoTras = {"P2"};
    const auto r = leer({"9 nada que ver", persona("P1", "Ana"), persona("P2", "Luis"), persona("P3", "Eva")});
    // P3 comes after the caller began refusing everything, so it is not even counted as processed
    // for its entity; it shows only in the overall total, beside the unknown first line.
    EXPECT_EQ(fila(r.colContadores[0]), (std::vector<std::int32_t>{2, 2, 0, 0}));
    EXPECT_EQ(r.lngRechazados, 2);
    EXPECT_EQ(logText(),
              "      1  9 NADA QUE VER\r\n \r\n          * No se reconoce el formato del registro.\r\n \r\n"
              "      2  1P3   EVA                 \r\n \r\n"
              "          * No se tratan más registros debido un error graves en el fichero.\r\n \r\n");
    // On disk in Windows-1252.
    std::ifstream in(log, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // In Windows-1252 the á is the single byte 0xE1, where UTF-8 would need two. The escape ends
    // before the s, which is not a hexadecimal digit.
    EXPECT_NE(bytes.str().find("No se tratan m\xE1s registros"), std::string::npos);
}

TEST_F(Reading, AnOemFileIsReadInItsCharacterSet)
{
    // 0xA4 is "ñ" in code page 850 and "¤" in Windows-1252.
    EXPECT_EQ(importer::decodeRecord("\xA4", true), "Ñ");
    EXPECT_EQ(importer::decodeRecord("n\xA4", false), "N ");
    const auto r = leer({persona("P1", "Nu\xA4o")}, true);
    ASSERT_EQ(registros.count(), 1);
    const runtime::CollectionPtr valores = registros.values(0);
    // The byte has to be decoded before the text is put in capitals, or ñ would not turn into Ñ.
    EXPECT_EQ(runtime::trim(importer::asText(*valores->find("K_3"))), "NUÑO");
    EXPECT_EQ(r.lngRechazados, 0);
}

TEST_F(Reading, AnOverlongLineIsRejectedWithItsNumberAndTheReadingGoesOn)
{
    const auto r = leer({persona("P1", "Ana"), std::string(importer::kLongitudMaximaRegistro + 10, 'x'),
                         cuenta("C11", "5")});
    EXPECT_EQ(r.lngRechazados, 1);
    // C11 is still accepted, so the rejected line between them did not make the reader forget P1
    // as its parent.
    EXPECT_EQ(fila(r.colContadores[1]), (std::vector<std::int32_t>{1, 1, 0, 0}));
    EXPECT_NE(logText().find("* La línea 2 del fichero tiene más de 32768 caracteres y no se trata."),
              std::string::npos);
}

TEST_F(Reading, TheLogKeepsTheFirstFiveHundredRejectedRecordsAndAllAreCounted)
{
    std::vector<std::string> lineas(600, "9 desconocido");
    const auto r = leer(lineas);
    EXPECT_EQ(r.lngRechazados, 600);
    const std::string texto = logText();
    EXPECT_NE(texto.find("    500  9 DESCONOCIDO\r\n"), std::string::npos);
    EXPECT_EQ(texto.find("    501  "), std::string::npos);
    // Each logged record takes four lines: the record, a blank, the reason and another blank. That
    // makes 2000 for the 500 kept, while the count above still reaches 600.
    EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 500 * 4);
}

TEST_F(Reading, CancellingKeepsWhatWasReadAndSaysSo)
{
    // The observer answers no before the first and second lines and yes before the third, so C12
    // is never read and the bytes read stay below the file's size.
    observer.cancelarTras = 2;
    const auto r = leer({persona("P1", "Ana"), cuenta("C11", "5"), cuenta("C12", "6")});
    EXPECT_TRUE(r.booCancelado);
    EXPECT_EQ(r.lngLineas, 2);
    EXPECT_EQ(registros.count(), 2);
    EXPECT_LT(r.lngBytesLeidos, r.lngTamano);
}

TEST_F(Reading, ACallerWithoutCargarFormatoReadsNothing)
{
    caller->sinCargarFormato = true;
    // The answer is set before the reading because the message box opens during it.
    testsupport::ui().answerMessage(1);
    const auto r = leer({persona("P1", "Ana")});
    EXPECT_TRUE(r.booFallo);
    EXPECT_EQ(registros.count(), 0);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Procesar Fichero");
}

}  // namespace
