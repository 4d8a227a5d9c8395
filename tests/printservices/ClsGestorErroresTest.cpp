/*
 * Follows log entries from counting to the bytes on disk. booActualizarColeccionErrores builds an
 * entry, counts it by severity and puts it in a list; booGrabarError and booGrabarListaErrores
 * then write entries as lines of fixed width, with a long description spread over several lines.
 * The fixture starts its log from the format table of a reference database and points it at a file
 * in the temporary folder, and both must be done before anything is written. Failures come as a
 * false result and a message box, whose answer a test queues before the call.
 */
#include "printservices/ClsGestorErrores.h"

#include "PrintServicesFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace printservicestest;
using printservices::ClsGestorErrores;
namespace fs = std::filesystem;
namespace vb = platform::vb;

namespace {

constexpr std::size_t kAncho = 100;  // DESCRIPCION_ERROR of the reference format
// Two of the tests use it to check or bound the size of the whole log file.
constexpr std::size_t kRegistro = 137;  // 135 characters and CR LF

class GestorErrores : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test works with a log that
    // has no format.
    void SetUp() override
    {
        reference = referenceDatabase();
        ASSERT_TRUE(log.booInicializar(reference.get(), "WV_FORMATO_LOG"));
        log.strFicheroErrores = (testsupport::tempRoot() / "F_LOG.txt").string();
    }
    // Lets the log itself build the entry, so it has the fields a real one has. The call also
    // counts in log and leaves its limits for errors and warnings at zero.
    runtime::CollectionPtr entry(std::int32_t number, const std::string& code, const std::string& type,
                                 const std::string& text, const std::string& reference_ = "REF")
    {
        runtime::Collection list;
        // Zero means no limit, so the entry is not refused however many were made before.
        log.lngNumMaximoErrores = 0;
        log.lngNumMaximoAvisos = 0;
        EXPECT_TRUE(log.booActualizarColeccionErrores(number, code, type, text, reference_, &list));
        // The shared pointer keeps the entry alive after the local list is gone.
        runtime::CollectionPtr made;
        list.find(1)->tryGetCollection(made);
        return made;
    }
    // Splits the log at CR LF and drops the separators. It relies on the last line ending in CR LF
    // as well.
    std::vector<std::string> lines() const
    {
        const std::string content = readFile(log.strFicheroErrores);
        std::vector<std::string> found;
        for (std::size_t at = 0; at < content.size();) {
            const std::size_t end = content.find("\r\n", at);
            found.push_back(content.substr(at, end - at));
            at = end + 2;
        }
        return found;
    }
    // Declared before log, so it is destroyed after it; some tests also use it to load a format
    // again.
    std::unique_ptr<db::Database> reference;
    ClsGestorErrores log;
};

// Positions within a line: the code starts at 25, the severity at 29 and the description at 35,
// which with its 100 characters ends the line at 135. They count bytes, so they fit lines of plain
// ASCII.
std::string field(const std::string& line, std::size_t from, std::size_t length) { return line.substr(from, length); }
std::string code(const std::string& line) { return field(line, 25, 3); }
std::string severity(const std::string& line) { return field(line, 29, 5); }
std::string description(const std::string& line) { return field(line, 35, 100); }

TEST_F(GestorErrores, EachSeverityAdmitsOneMoreThanItsLimit)
{
    // Pointers to members let one loop drive the three severities, each with its own limit, its
    // own question and its own counter.
    struct Case {
        const char* type;
        std::int32_t ClsGestorErrores::*limit;
        bool (ClsGestorErrores::*tooMany)() const;
        std::int32_t (ClsGestorErrores::*counter)() const;
    };
    // The severity is recognised without its blanks and in either case, and by its long name too:
    // " grave " counts as GRV does.
    const Case cases[] = {
        {"GRV", &ClsGestorErrores::lngNumMaximoErrores, &ClsGestorErrores::booDemasiadosErroresGraves,
         &ClsGestorErrores::lngErroresGraves},
        {" grave ", &ClsGestorErrores::lngNumMaximoErrores, &ClsGestorErrores::booDemasiadosErroresGraves,
         &ClsGestorErrores::lngErroresGraves},
        {"avi", &ClsGestorErrores::lngNumMaximoAvisos, &ClsGestorErrores::booDemasiadosAvisos,
         &ClsGestorErrores::lngAvisos},
        {"MENSAJE", &ClsGestorErrores::lngNumMaximoMensajes, &ClsGestorErrores::booDemasiadosMensajes,
         &ClsGestorErrores::lngMensajes},
    };
    for (const Case& c : cases) {
        // Counting and listing need no format, so this log is not started.
        ClsGestorErrores own;
        own.*c.limit = 1000;
        runtime::Collection list;
        // With a limit of 1000, entry 1001 is still stored and turns the answer to true. Entry
        // 1002 also returns true but is not added, so list and counter stay at 1001.
        for (int n = 1; n <= 1002; ++n) {
            EXPECT_TRUE(own.booActualizarColeccionErrores(n, "001", c.type, "Texto", "", &list)) << c.type << n;
            EXPECT_EQ((own.*c.tooMany)(), n >= 1001) << c.type << " " << n;
        }
        EXPECT_EQ(list.count(), 1001) << c.type;
        EXPECT_EQ((own.*c.counter)(), 1001) << c.type;
        // The entry keeps the severity as it was passed.
        EXPECT_EQ(*list.find(1)->collectionPtr()->find("TIPO")->stringPtr(), c.type);
    }
}

TEST_F(GestorErrores, ALimitOfZeroNeverBlocksAndOtherSeveritiesAreNotCounted)
{
    log.lngNumMaximoErrores = 0;
    runtime::Collection list;
    for (int n = 0; n < 1500; ++n) log.booActualizarColeccionErrores(0, "001", "GRV", "x", "", &list);
    EXPECT_EQ(list.count(), 1500);
    EXPECT_FALSE(log.booDemasiadosErroresGraves());
    // An unknown severity is stored in the list but raises none of the three counters.
    EXPECT_TRUE(log.booActualizarColeccionErrores(0, "001", "OTRO", "x", "", &list));
    EXPECT_EQ(list.count(), 1501);
    EXPECT_EQ(log.lngErroresGraves(), 1500);
    EXPECT_EQ(log.lngAvisos() + log.lngMensajes(), 0);

    testsupport::ui().answerMessage(vb::OK);
    // Without a list there is nowhere to put the entry: the call shows a box and returns false.
    EXPECT_FALSE(log.booActualizarColeccionErrores(0, "001", "AVI", "x", "", nullptr));
    EXPECT_EQ(testsupport::ui().boxes().at(0).title, "Actualizar Coleccion de Errores");
}

TEST_F(GestorErrores, DescriptionsAreCutAtTheLastSpaceWithinTheWidth)
{
    const std::string word(kAncho, 'a');
    struct Case {
        const char* label;
        std::string text;
        std::vector<std::string> pieces;
    };
    // Joined again, the pieces lose at most the trailing part of a cut: the blank at a break moves
    // to the front of the next piece, as in " b". Without a blank in the first 100 characters the
    // text is cut at the width, and ñ counts as one character.
    const Case cases[] = {
        {"empty", "", {}},
        {"fits", word, {word}},
        {"width and a space", word + " ", {word, " "}},
        {"a word ending at the width", word + " b", {word, " b"}},
        {"long word", word + "bbb", {word, "bbb"}},
        // The space carried over is dropped by the field, so the piece still fits.
        {"cut at a space", "uno " + std::string(kAncho, 'c'), {"uno", " " + std::string(kAncho, 'c')}},
        {"characters, not bytes", std::string(kAncho - 1, 'a') + "ñ" + "z", {std::string(kAncho - 1, 'a') + "ñ", "z"}},
    };
    for (const Case& c : cases) {
        // The vector starts with an old element to show that the call replaces the content instead
        // of adding to it.
        std::vector<std::string> pieces{"left over"};
        log.DescomponerDescripcion(c.text, pieces);
        EXPECT_EQ(pieces, c.pieces) << c.label;
    }
}

TEST_F(GestorErrores, ADescriptionOfTheWidthAndASpaceGivesABlankContinuation)
{
    // One hundred x and a blank give two pieces, the second of them just the blank, and each piece
    // becomes a line.
    ASSERT_TRUE(log.booGrabarError(*entry(42, "503", "AVI", std::string(kAncho, 'x') + " ", "R-9")));
    const std::vector<std::string> written = lines();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(field(written[1], 0, 24), field(written[0], 0, 24)) << "number and reference";
    EXPECT_EQ(field(written[0], 0, 10), "0000000042");
    EXPECT_EQ(code(written[0]), "503");
    EXPECT_EQ(severity(written[0]), "AVI  ");
    // A continuation line repeats number and reference but has 000 and dashes instead of code and
    // severity, which keeps it apart from a new entry.
    EXPECT_EQ(code(written[1]), "000");
    EXPECT_EQ(severity(written[1]), "-----");
    EXPECT_EQ(description(written[1]), std::string(kAncho, ' '));
    // An empty description writes nothing.
    ASSERT_TRUE(log.booGrabarError(*entry(43, "503", "AVI", "")));
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(GestorErrores, EntriesAreAppendedAsTheGoldenLines)
{
    // The log need not exist beforehand: the first write creates it, and removing a file that is
    // not there is no error.
    fs::remove(log.strFicheroErrores);
    ASSERT_TRUE(log.booGrabarError(*entry(7, "308", "GRV", "El fichero de soporte es demasiado grande",
                                          "0000000000001")));
    // "Aviso " and 93 x make 99 characters, so the blank before "fin" is the hundredth. The text
    // is cut there, and " fin" goes to a continuation line.
    ASSERT_TRUE(log.booGrabarError(*entry(1234567, "502", "AVI", "Aviso " + std::string(93, 'x') + " fin", "REF-2")));
    EXPECT_EQ(readFile(log.strFicheroErrores), readFile(fs::path(OSTRELO_SOURCE_DIR) / "tests/printservices/golden/log_two_entries.txt"));
    // Nothing is left beside the log.
    std::size_t files = 0;
    // Looks at the log's own folder, where a working file would be left behind.
    for (const auto& item : fs::directory_iterator(testsupport::tempRoot()))
        if (item.path().extension() == ".TMP") ++files;
    EXPECT_EQ(files, 0u);
}

TEST_F(GestorErrores, ARunTimeErrorIsGraveWithNumberZeroAndNotCounted)
{
    // The code written for run-time errors is taken from this field, so it has to be set before
    // the call.
    log.strCodigoErroresEjecucion = "999";
    ASSERT_TRUE(log.booGrabarErrorEjGrave("Desbordamiento", "Proceso"));
    const std::vector<std::string> written = lines();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(field(written[0], 0, 10), "0000000000");
    EXPECT_EQ(code(written[0]), "999");
    EXPECT_EQ(severity(written[0]), "GRAVE");
    // The entry is written directly and passes no list, so the counter of grave errors stays at
    // zero.
    EXPECT_EQ(log.lngErroresGraves(), 0);
    EXPECT_EQ(written[0].size(), 135u);
}

TEST_F(GestorErrores, AListIsWrittenUpToItsFirstBrokenEntry)
{
    runtime::Collection list;
    list.add(runtime::Variant(entry(1, "001", "GRV", "Uno")));
    auto broken = entry(2, "002", "GRV", "Dos");
    // An entry without one of its fields cannot be written; the list accepts it all the same, and
    // the failure comes when it is saved.
    broken->remove("REFERENCIA");
    list.add(runtime::Variant(broken));
    list.add(runtime::Variant(entry(3, "003", "GRV", "Tres")));
    testsupport::ui().answerMessage(vb::OK);
    EXPECT_FALSE(log.booGrabarListaErrores(list));
    EXPECT_EQ(testsupport::ui().boxes().at(0).title, "Escribir Fichero Errores");
    const std::vector<std::string> written = lines();
    // The entry before the broken one stays in the log and the third is not tried, so a false
    // result does not mean that nothing was written.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(code(written[0]), "001");
}

TEST_F(GestorErrores, AFailedWriteLeavesTheLogAsItWas)
{
    ASSERT_TRUE(log.booGrabarError(*entry(1, "001", "GRV", "Uno")));
    const std::string before = readFile(log.strFicheroErrores);
    // The log's folder is replaced by a file: no new file can be made beside the log.
    const std::string kept = log.strFicheroErrores;
    log.strFicheroErrores = (testsupport::tempRoot() / "not-a-folder" / "F_LOG.txt").string();
    // With a plain file of this name, the path below it cannot be opened or created.
    writeFile(testsupport::tempRoot() / "not-a-folder", "x");
    testsupport::ui().answerMessage(vb::OK);
    EXPECT_FALSE(log.booGrabarError(*entry(2, "002", "GRV", "Dos")));
    EXPECT_EQ(testsupport::ui().boxes().at(0).title, "Grabar Error");
    // The path goes back to the real log, whose bytes are then compared with those read before the
    // failure.
    log.strFicheroErrores = kept;
    EXPECT_EQ(readFile(kept), before);
}

TEST_F(GestorErrores, TheOpenLogIsEmptiedAndPutInPlaceWhenClosed)
{
    // Old content makes it visible when the file really changes: it must survive opening and
    // writing, and be gone after closing.
    writeFile(log.strFicheroErrores, "old line\r\n");
    testsupport::ui().answerMessage(vb::OK);
    // Writing before booAbrirFicErrores fails with a box and leaves the file alone.
    EXPECT_FALSE(log.booActualizarFicheroErrores(0, "308", "GRV", "Sin abrir", ""));
    EXPECT_EQ(testsupport::ui().boxes().at(0).title, "Escritura De Fichero Errores");

    ASSERT_TRUE(log.booAbrirFicErrores());
    EXPECT_TRUE(log.booActualizarFicheroErrores(0, "308", "GRV", "Demasiado grande", ""));
    EXPECT_EQ(readFile(log.strFicheroErrores), "old line\r\n") << "the log changes only when complete";
    EXPECT_TRUE(log.booCerrarFicErrores());
    const std::vector<std::string> written = lines();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(code(written[0]), "308");
    // Exactly one record of 137 bytes: the new entry has replaced the old line, not followed it.
    EXPECT_EQ(readFile(log.strFicheroErrores).size(), kRegistro);
}

}  // namespace

namespace {

// Logs started from one format loaded once write, entry for entry, the bytes
// of a log that loaded its own; none of them changes what the others write.
TEST_F(GestorErrores, LogsSharingOneLoadedFormatWriteWhatTheirOwnLoadWrites)
{
    const auto formato = ClsGestorErrores::formatoLog(reference.get(), "WV_FORMATO_LOG");
    ASSERT_NE(formato, nullptr);
    struct Entrada {
        std::int32_t numero;
        const char* codigo;
        const char* tipo;
        std::string texto;
    };
    // Chosen for the ways a text can be split: one line, a cut at a blank, a blank continuation, a
    // cut after ñ followed by a word longer than two widths, and an empty text that gives no line.
    const std::vector<Entrada> entradas = {
        {1, "308", "GRV", "El fichero de soporte es demasiado grande"},
        {2, "502", "AVI", "Aviso " + std::string(93, 'x') + " fin"},
        {3, "503", "AVI", std::string(kAncho, 'y') + " "},
        {4, "050", "GRV", std::string(kAncho - 1, 'a') + "ñ" + "z " + std::string(2 * kAncho + 7, 'b')},
        {5, "099", "MEN", ""},
    };
    // Writes the same entries through any log to a file of its own name and returns the bytes. The
    // limits go to zero because a log can be used more than once and its counters run on.
    const auto escribir = [&](ClsGestorErrores& p_Log, const std::string& p_strNombre) {
        p_Log.strFicheroErrores = (testsupport::tempRoot() / p_strNombre).string();
        p_Log.lngNumMaximoErrores = 0;
        p_Log.lngNumMaximoAvisos = 0;
        runtime::Collection lista;
        for (const Entrada& e : entradas)
            EXPECT_TRUE(p_Log.booActualizarColeccionErrores(e.numero, e.codigo, e.tipo, e.texto, "REF", &lista));
        EXPECT_TRUE(p_Log.booGrabarListaErrores(lista));
        EXPECT_TRUE(p_Log.booGrabarErrorEjGrave("Desbordamiento " + std::string(kAncho, 'd'), "Proceso"));
        return readFile(p_Log.strFicheroErrores);
    };
    const std::string propio = escribir(log, "PROPIO.txt");
    // Makes sure that there is something to compare: more than six records, so that the
    // comparisons below cannot pass on nearly empty files.
    ASSERT_GT(propio.size(), 6 * kRegistro);

    ClsGestorErrores primero, segundo;
    ASSERT_TRUE(primero.booInicializar(formato));
    ASSERT_TRUE(segundo.booInicializar(formato));
    EXPECT_EQ(escribir(primero, "PRIMERO.txt"), propio);
    // One of them loading its own again leaves the shared format as it was.
    ASSERT_TRUE(primero.booInicializar(reference.get(), "WV_FORMATO_LOG"));
    EXPECT_EQ(escribir(segundo, "SEGUNDO.txt"), propio);
    EXPECT_EQ(escribir(primero, "PRIMERO_PROPIO.txt"), propio);
    EXPECT_TRUE(testsupport::ui().boxes().empty());

    // No format: the start fails, as a format table that cannot be read does.
    ClsGestorErrores sinFormato;
    // The null pointer is given its full type, so that the overload taking a loaded format is
    // chosen.
    EXPECT_FALSE(sinFormato.booInicializar(std::shared_ptr<const formats::clsProcesadorFicheros>()));
    // Four answers are queued as a reserve; how many boxes appear is not checked, just that there
    // is at least one.
    for (int n = 0; n < 4; ++n) testsupport::ui().answerMessage(vb::OK);
    ClsGestorErrores otro;
    EXPECT_FALSE(otro.booInicializar(reference.get(), "NO_HAY_TABLA"));
    // The texts are kept so that loading through formatoLog can be held against them: both ways
    // must complain in the same words and order.
    const std::vector<std::string> cajas = testsupport::ui().messageTexts();
    ASSERT_FALSE(cajas.empty());
    // Without this the boxes of the first attempt would be counted with those of the second.
    testsupport::ui().clear();
    for (int n = 0; n < 4; ++n) testsupport::ui().answerMessage(vb::OK);
    EXPECT_EQ(ClsGestorErrores::formatoLog(reference.get(), "NO_HAY_TABLA"), nullptr);
    EXPECT_EQ(testsupport::ui().messageTexts(), cajas);
    testsupport::ui().clear();
}

}  // namespace
