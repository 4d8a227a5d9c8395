// The official file of a return: a small return against a file laid out by
// hand, the empty return, book and record order, the 17-digit totals, the
// wrong-identifier rule through the writer, cancel and the error limit; the
// records of every book against those made step by step the usual way.
#include "returns/clsDeclaracion340.h"

#include "returns/ReturnsFixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/TQ340_MAIN.h"
#include "books/BookRecordStore.h"
#include "books/BookServices.h"
#include "books/TQ340_MAIN.h"
#include "books/clsFactura.h"
#include "books/clsGestorLibros.h"
#include "messages/clsListaErrores.h"
#include "messages/clsPropiedadesError.h"
#include "objects/clsgestorObjetos.h"
#include "platform/CodePage.h"
#include "platform/UserInterface.h"
#include "platform/db/Recordset.h"
#include "runtime/Text.h"

namespace {

namespace fs = std::filesystem;
using returns::clsDeclaracion340;
using returnstest::Values;

const Values kHeader{{"IDENTIFICATIVO", "B48123459_20140309170503_042"},
                     {"NIF", "B48123459"},
                     {"PERIODO", "03"},
                     {"TIPO", "N"},
                     {"MOTIVO", "D"},
                     {"CODIGO_ELECTRONICO", "A1B2C3D4E"}};

Values common(Values values)
{
    // These defaults make a record that a test can store with few values of its own. A value given
    // by the caller replaces the default of the same name, so a test can also blank a date by
    // passing an empty text.
    Values base{{"COM_CLAVE_ID", "1"}, {"COM_CLAVE_OPERACION", ""}, {"COM_BASE_IMPONIBLE_COSTE", "0"},
                {"COM_FECHA_EXPEDICION", "15-03-2014"}, {"COM_FECHA_OPERACION", "14-03-2014"}};
    for (auto& [key, value] : values) base[key] = value;
    return base;
}

// A Spanish personal tax identifier with its right control letter, or a wrong one.
std::string dni(int number, bool right = true)
{
    static const char letters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    char text[16];
    // The letter stands at the number modulo 23 in the table, and a wrong one is taken from the
    // next place, so it can never be the right one by chance: dni(4) is 00000004G and dni(4,
    // false) is 00000004M. The second modulo brings place 23 back to 0.
    std::snprintf(text, sizeof text, "%08d%c", number, letters[(number + (right ? 0 : 1)) % 23]);
    return text;
}

// Stands in for the progress window: it keeps the texts in order and can act as a user who presses
// Cancel while a chosen record's text is shown.
class RecordingController : public returns::ControladorProceso {
public:
    std::vector<std::string> texts;
    bool pressed = false;
    int pressAt = -1;  // the record (progress text) at which Cancel is pressed
    void MensajeProceso(const std::string& p_strTexto) override
    {
        texts.push_back(p_strTexto);
        // The counter goes down on record texts alone, since the other texts fail the first half
        // of the condition. With pressAt at 1 the first record text brings it to 0 and presses;
        // later ones take it below zero, so Cancel is pressed once per setting. The default of -1
        // starts below zero and does not press.
        if (p_strTexto.rfind("Generando Registro", 0) == 0 && --pressAt == 0) pressed = true;
    }
    bool booCancelarPulsado() const override { return pressed; }
    // The setter lets the process take the press back after the user answers No; the cancel test
    // checks that the flag is down again.
    void booCancelarPulsado(bool p_booPulsado) override { pressed = p_booPulsado; }
};

class Fichero340 : public returnstest::ReturnsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the declarant, the header and the new book are all
        // made in the environment it prepares.
        ReturnsTest::SetUp();
        declarantInstance = sampleDeclarant();
        headerInstance = header(kHeader);
        book = newReturn(declarantInstance, headerInstance);
        ASSERT_TRUE(book);
        target = (workFolder / "XUQ340.TMP").string();
    }
    void TearDown() override
    {
        // The book holds an open database, so it is let go before the base class takes down the
        // environment.
        book.reset();
        ReturnsTest::TearDown();
    }
    bool generate(clsListaErrores& list, clsDeclaracion340& record)
    {
        // The book's own open connection is handed over, so the writer sees the records just added
        // without the book being closed first.
        return record.booGenerarFicheroDeclaracion(*book->Dtb(), *dataOf(declarantInstance, headerInstance), target,
                                                   list);
    }
    bool generate(clsListaErrores& list)
    {
        // A new record for each run, with no controller set: tests that watch progress or cancel
        // pass their own record to the other overload.
        clsDeclaracion340 record;
        return generate(list, record);
    }
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        const std::string all = fileText(target);
        // A line is 500 characters and a two-byte line end. Cutting by length and not by line end
        // means that a line of the wrong length shifts all that follow, and a short tail comes out
        // as a short last piece. Element 0 is the return's own line, and the records start at 1.
        for (std::size_t at = 0; at < all.size(); at += 502) out.push_back(all.substr(at, 502));
        return out;
    }
    // Only the target may be in the folder besides the user database and the data folder.
    std::vector<std::string> leftovers() const
    {
        // Whatever else is found here was left behind by the writer, so tests expect an empty
        // result after a finished run as well as after a stopped one.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(workFolder))
            if (entry.path().filename() != "Datos" && entry.path().filename() != "TQ340W14.MDB" &&
                entry.path().string() != target)
                names.push_back(entry.path().filename().string());
        return names;
    }
    std::vector<std::int32_t> codes(clsListaErrores& list)
    {
        std::vector<std::int32_t> out;
        for (std::int32_t n = 1; n <= list.lngNumErrores(); ++n) {
            const auto entry = list.objPropiedadesRegistro(n, TQ340_MAIN::globales().gobjGestorErrores.get(), "C");
            // An entry that cannot be read takes the place of its code as -1, so the positions of
            // the other findings do not move. The list counts from 1.
            out.push_back(entry ? entry->strError_Codigo : -1);
        }
        return out;
    }
    bool hasCode(clsListaErrores& list, std::int32_t code)
    {
        for (std::int32_t n = 1; n <= list.lngNumErrores(); ++n) {
            const auto entry = list.objPropiedadesRegistro(n, TQ340_MAIN::globales().gobjGestorErrores.get(), "C");
            if (entry && entry->strError_Codigo == code) return true;
        }
        return false;
    }

    runtime::CollectionPtr declarantInstance, headerInstance;
    std::shared_ptr<books::clsLibroFacturas> book;
    std::string target;
};

TEST_F(Fichero340, ASmallReturnMatchesTheFileLaidOutByHand)
{
    // The books are filled in the order U, I, R, E, so the file cannot match by following the
    // order of storing. This party has no COM_NIF: it is identified by COM_NUM_ID under key 2, as
    // is the French supplier below.
    addRecord(*book, "U",
              common({{"COM_NUM_REGISTRO", "1"}, {"COM_NIF", ""}, {"COM_CLAVE_ID", "2"}, {"COM_NOMBRE", "ATELIER DUPONT"},
                      {"COM_PAIS", "FR"}, {"COM_NUM_ID", "98765432109"}, {"COM_SUPLIDOS", "X"},
                      {"COM_FECHA_EXPEDICION", "05-03-2014"}, {"COM_FECHA_OPERACION", "05-03-2014"},
                      {"COM_TIPO_IMPOSITIVO", "0"}, {"COM_BASE_IMPONIBLE", "0"}, {"COM_CUOTA_IMPUESTO", "0"},
                      {"COM_IMPORTE_TOTAL_FACTURA", "0"}, {"COM_ID_FACTURA", "ENV-12"}}),
              {{"OPI_TIPO_OPERACION", "A"}, {"OPI_CLAVE_DECLARADO", "D"}, {"OPI_CODIGO_ESTADO", "FR"},
               {"OPI_PLAZO_OP", "30"}, {"OPI_DESCRIPCION_BIEN", "MAQUINA PARA REPARACION"},
               {"OPI_DIR_DOMICILIO", "12 RUE DE LA PAIX"}, {"OPI_DIR_POBLACION", "PARIS"}, {"OPI_DIR_CP", "75002"}});
    addRecord(*book, "I",
              common({{"COM_NUM_REGISTRO", "1"}, {"COM_NIF", "A01111111"}, {"COM_NOMBRE", "CONCESIONARIO SA"},
                      {"COM_PAIS", "ES"}, {"COM_FECHA_EXPEDICION", "10-01-2014"},
                      {"COM_FECHA_OPERACION", "01-01-2014"}, {"COM_TIPO_IMPOSITIVO", "21"},
                      {"COM_BASE_IMPONIBLE", "20000"}, {"COM_CUOTA_IMPUESTO", "4200"},
                      {"COM_IMPORTE_TOTAL_FACTURA", "24200"}, {"COM_ID_FACTURA", "V-0045"}}),
              {{"BIN_PRORRATA_ANUAL", "80"}, {"BIN_REGUL_ANUAL", "-150.25"}, {"BIN_REGUL_DEDUCCION", "0"},
               {"BIN_FECHA_INICIO_UTIL", "01-01-2014"}, {"BIN_ID_BIEN", "FURGONETA 1234ABC"}});
    addRecord(*book, "R",
              common({{"COM_NUM_REGISTRO", "1"}, {"COM_NIF", ""}, {"COM_CLAVE_ID", "2"},
                      {"COM_NOMBRE", "FOURNISSEUR SARL"}, {"COM_PAIS", "FR"},
                      {"COM_NUM_ID", "12345678901"}, {"COM_CLAVE_OPERACION", "Z"},
                      {"COM_FECHA_EXPEDICION", "10-03-2014"}, {"COM_FECHA_OPERACION", "10-03-2014"},
                      {"COM_TIPO_IMPOSITIVO", "21"}, {"COM_BASE_IMPONIBLE", "200"}, {"COM_CUOTA_IMPUESTO", "42"},
                      {"COM_IMPORTE_TOTAL_FACTURA", "242"}, {"COM_ID_FACTURA", "FA-778"}}),
              {{"REC_NUM_FACTURAS_FICHERO", "000000000000000001"}, {"REC_NUM_REGISTROS", "1"},
               {"REC_CUOTA_DEDUCIBLE", "42"}, {"REC_FECHA_PAGO", "20-03-2014"}, {"REC_IMPTES_PAGADOS", "242"},
               {"REC_COD_MEDIO", "C"}, {"REC_MEDIO", "ES7620770024003102575766"}});
    // The amounts agree with each other: 21 per cent of 1000 is 210, the surcharge of 5.2 per cent
    // is 52, and 1000 + 210 + 52 makes the total of 1262.
    addRecord(*book, "E",
              common({{"COM_NUM_REGISTRO", "1"}, {"COM_NIF", "12345678Z"}, {"COM_NOMBRE", "CLIENTE UNO SA"},
                      {"COM_PAIS", "ES"}, {"COM_TIPO_IMPOSITIVO", "21"}, {"COM_BASE_IMPONIBLE", "1000"},
                      {"COM_CUOTA_IMPUESTO", "210"}, {"COM_IMPORTE_TOTAL_FACTURA", "1262"},
                      {"COM_ID_FACTURA", "F-2014/0001"}}),
              {{"EXP_NUM_FACTURAS", "1"}, {"EXP_NUM_REGISTROS", "1"}, {"EXP_RECARGO_EQ_TIPO", "5.2"},
               {"EXP_RECARGO_EQ_CUOTA", "52"}, {"EXP_SITUACION", "0"}});
    const auto list = errorList();
    ASSERT_TRUE(generate(*list));
    const std::string golden = fileText(std::string(OSTRELO_SOURCE_DIR) + "/tests/returns/golden/small_return.txt");
    const std::string written = fileText(target);
    // Equal sizes are required before the loop, because it indexes both texts with the same
    // offset.
    ASSERT_EQ(written.size(), golden.size());
    for (std::size_t at = 0; at < golden.size(); ++at)
        if (written[at] != golden[at]) {
            ADD_FAILURE() << "line " << at / 502 + 1 << ", position " << at % 502 + 1 << "\n  written: "
                          << written.substr(at, 40) << "\n  golden:  " << golden.substr(at, 40);
            break;
        }
    EXPECT_TRUE(leftovers().empty());
}

// The writer reads the rows ahead on another thread, refills one set of
// instances and builds from what it worked out once per book: every record
// of every book must still be the one its instances make when each is read,
// calculated, validated and built the usual way in turn, whatever the
// records hold (findings, characters outside ASCII, supplied amounts, signs,
// texts that change length), with the same findings.
TEST_F(Fichero340, EveryBookRecordIsTheOneMadeStepByStepWithTheSameFindings)
{
    struct Book {
        std::string object, letter, format;
        bool igic = false;
    };
    std::vector<Book> catalogue;
    // The books are taken from the catalogue itself, so the step-by-step pass below goes through
    // them in the order the writer is expected to use.
    const runtime::CollectionPtr bookList = books::clsGestorLibros().colLista_TiposLibroFacturas();
    for (const runtime::Variant& item : *bookList) {
        const runtime::Collection& entry = *item.collectionPtr();
        Book entryBook;
        entry.find("OBJETO")->tryGetString(entryBook.object);
        entry.find("TIPO_LIBRO")->tryGetString(entryBook.letter);
        entry.find("TIPO_REGISTRO")->tryGetString(entryBook.format);
        entry.find("IGIC")->tryGetBoolean(entryBook.igic);
        catalogue.push_back(entryBook);
    }
    // Seven books of 24 records make 168 record lines after the return's own line.
    ASSERT_EQ(catalogue.size(), 7u);
    const char* const names[] = {"CLIENTE ALFA SA", "IÑAKI ETXEBERRIA", "  BLANCOS ALREDEDOR  ", "",
                                 "UNA RAZON SOCIAL BASTANTE MAS LARGA QUE EL CAMPO"};
    const char* const bases[] = {"100", "-12.345", "0", "99999.9999", "7.5"};
    const char* const keys[] = {"", "Z", "1", "", "C"};
    for (std::size_t b = 0; b < catalogue.size(); ++b)
        for (int n = 1; n <= 24; ++n) {
            // Adding the book's index shifts names, amounts and identifiers from book to book, so
            // equal record numbers do not hold equal data. In the first book record 7 gets the
            // name with blanks around it, base 0, a wrong control letter (7 % 5 is 2) and no issue
            // date (7 % 7 is 0).
            const int at = n + static_cast<int>(b);
            addRecord(*book, catalogue[b].letter,
                      common({{"COM_NUM_REGISTRO", std::to_string(n)}, {"COM_NIF", dni(at * 7, n % 5 != 2)},
                              {"COM_NOMBRE", names[at % 5]}, {"COM_ID_FACTURA", "F" + std::to_string(n)},
                              {"COM_BASE_IMPONIBLE", bases[at % 5]}, {"COM_TIPO_IMPOSITIVO", n % 2 ? "21" : "10"},
                              {"COM_SUPLIDOS", n % 3 == 0 ? "X" : ""}, {"COM_CLAVE_OPERACION", keys[n % 5]},
                              {"COM_FECHA_EXPEDICION", n % 7 == 0 ? "" : "15-03-2014"}}),
                      {});
        }
    // The limits are far above what these records can bring: a run stopped for too many errors
    // would leave no file to compare.
    const auto list = errorList(100000, 100000);
    ASSERT_TRUE(generate(*list));
    const std::vector<std::string> written = lines();

    objects::clsgestorObjetos& dictionary = *books::bookServices().objetos;
    // The step-by-step pass collects its findings in a list of its own, so they can be looked for
    // inside the writer's list afterwards.
    const auto alone = errorList(100000, 100000);
    std::size_t line = 1;
    for (const Book& entry : catalogue) {
        SCOPED_TRACE(entry.letter);
        books::BookRecordStore store;
        db::Error error;
        db::Recordset rs;
        // The store is prepared anew for each book, with that book's object and its IGIC mark,
        // before its rows can be opened for reading.
        ASSERT_TRUE(store.booPreparar(*book->Dtb(), entry.object, entry.igic, error));
        ASSERT_TRUE(store.booAbrirLectura(rs, error));
        auto data = dataOf(declarantInstance, headerInstance);
        runtime::Collection objectNames;
        runtime::CollectionPtr commonPart;
        // The record is built from these three instances together with the declarant and the
        // header already in the data. Their names go into objectNames in this same order, which is
        // what the record builder is given.
        for (const std::string& name : {std::string("LF_COM"), entry.object, std::string("DA_REG_FACTURA")}) {
            auto instance = runtime::Collection::create();
            ASSERT_TRUE(dictionary.booCrearObjeto(name, *instance));
            data->add(runtime::Variant(instance), name);
            objectNames.add(runtime::Variant(name));
            if (name == "LF_COM") commonPart = instance;
        }
        books::clsFactura invoice;
        while (!rs.isEOF()) {
            ASSERT_TRUE(store.booLeer(rs, *data, error));
            // The book letter is set again after every read and before the calculation, so that
            // calculation, checks and record text all work with the letter of the current book.
            dictionary.AsignarValor("LF_COM", "COM_TIPO_LIBRO", runtime::Variant(entry.letter), *commonPart);
            ASSERT_TRUE(invoice.booCALCULAR(*data, false));
            bool nifCorrect = true;
            // The result is not checked, because many of these records are wrong on purpose; what
            // counts is the findings that land in the list.
            invoice.booVALIDAR(*data, *alone, nifCorrect);
            ASSERT_TRUE(invoice.booCALCULAR_DatosAdicionales(*data));
            std::string expected, bytes;
            ASSERT_TRUE(TQ340_MAIN::booGENERAR_REGISTRO(entry.format, objectNames, *data, expected));
            // The builder gives UTF-8, while the file holds one byte per character: the Ñ of one
            // of the names is two bytes before this step and one after it. Without it the
            // comparison would fail and the line would be too long.
            ASSERT_TRUE(platform::fromUtf8(platform::CodePage::Ansi, expected, bytes));
            // Guards the index below: if the writer left records out, the test ends here and does
            // not read past the last line.
            ASSERT_LT(line, written.size());
            EXPECT_EQ(written[line], bytes + "\r\n") << "line " << line + 1;
            ++line;
            ASSERT_TRUE(rs.moveNext(error));
        }
    }
    // The counter must end exactly at the number of lines, which shows that the writer added no
    // line beyond the records of the seven books.
    EXPECT_EQ(line, written.size());
    // The records' findings, in order, after whatever the declarant brought.
    const std::vector<std::int32_t> all = codes(*list), records = codes(*alone);
    // An empty run would be found at offset 0 and prove nothing, so there must be findings to
    // compare.
    ASSERT_FALSE(records.empty());
    bool found = false;
    // The records' codes must appear as one unbroken run, which leaves room for findings of the
    // whole return before or after them. The bound keeps the comparison inside the list; if the
    // writer found fewer codes than the other pass, the loop does not run and the test fails.
    for (std::size_t offset = 0; offset + records.size() <= all.size() && !found; ++offset)
        found = std::equal(records.begin(), records.end(), all.begin() + static_cast<std::ptrdiff_t>(offset));
    EXPECT_TRUE(found) << ::testing::PrintToString(all) << "\n" << ::testing::PrintToString(records);
}

TEST_F(Fichero340, AnEmptyReturnIsOneLineWithZeroRecordsAndReplacesAnOlderFile)
{
    // The old file is longer than the new one, so writing over its start without cutting the rest
    // would show as a wrong size.
    writeFile(target, std::string(5000, 'x'));
    const auto list = errorList();
    ASSERT_TRUE(generate(*list));
    const std::string all = fileText(target);
    ASSERT_EQ(all.size(), 502u);
    EXPECT_EQ(all.substr(500), "\r\n");
    EXPECT_EQ(all.substr(137, 9), "000000000");
    // The three totals lie side by side, each a sign and 17 digits: 146 + 18 is 164, and 164 + 18
    // is 182. A zero total has a blank as its sign. Offsets count from 0, the labels of the
    // failures from 1.
    for (std::size_t sign : {146u, 164u, 182u}) {
        EXPECT_EQ(all[sign], ' ') << sign + 1;
        EXPECT_EQ(all.substr(sign + 1, 17), std::string(17, '0')) << sign + 2;
    }
}

TEST_F(Fichero340, BooksInCatalogueOrderRecordsInNumberOrderAndExactTotals)
{
    // Everything is stored in reverse, book F before R and record 2 before record 1, so neither
    // order can come out right by the order of storing.
    addRecord(*book, "F", common({{"COM_NUM_REGISTRO", "1"}, {"COM_NIF", dni(1)}, {"COM_ID_FACTURA", "F1"},
                                  {"COM_BASE_IMPONIBLE", "-22.345"}, {"COM_CUOTA_IMPUESTO", "0.0049"},
                                  {"COM_IMPORTE_TOTAL_FACTURA", "-0.0051"}}),
              {});
    addRecord(*book, "R", common({{"COM_NUM_REGISTRO", "2"}, {"COM_NIF", dni(2)}, {"COM_ID_FACTURA", "R2"},
                                  {"COM_BASE_IMPONIBLE", "4"}, {"COM_CUOTA_IMPUESTO", "0.0051"}}),
              {});
    addRecord(*book, "R", common({{"COM_NUM_REGISTRO", "1"}, {"COM_NIF", dni(3)}, {"COM_ID_FACTURA", "R1"},
                                  {"COM_BASE_IMPONIBLE", "6"}}),
              {});
    const auto list = errorList();
    ASSERT_TRUE(generate(*list));
    const std::vector<std::string> all = lines();
    ASSERT_EQ(all.size(), 4u);
    for (const std::string& line : all) {
        EXPECT_EQ(line.size(), 502u);
        EXPECT_EQ(line.substr(500), "\r\n");
    }
    // The character at offset 98 is the book letter and offset 177 starts the invoice identifier,
    // so "RR1" means book R, invoice R1.
    EXPECT_EQ(all[1].substr(98, 1) + all[1].substr(177, 2), "RR1");
    EXPECT_EQ(all[2].substr(98, 1) + all[2].substr(177, 2), "RR2");
    EXPECT_EQ(all[3].substr(98, 1) + all[3].substr(177, 2), "FF1");
    EXPECT_EQ(all[0].substr(137, 9), "000000003");
    // Bases 6 + 4 - 22.345 = -12.345: "N", thirteen zeros and 1234 (cut, not rounded).
    EXPECT_EQ(all[0].substr(146, 18), "N" + std::string(13, '0') + "1234");
    // Tax 0.0049 + 0.0051 = 0.01 exactly; invoices -0.0051 cut to zero without a sign.
    EXPECT_EQ(all[0].substr(164, 18), " " + std::string(16, '0') + "1");
}

TEST_F(Fichero340, TenIdentifiersWithOneWrongRegister248AndElevenDoNot)
{
    for (int n = 1; n <= 10; ++n)
        addRecord(*book, "E",
                  common({{"COM_NUM_REGISTRO", std::to_string(n)}, {"COM_NIF", dni(n, n != 4)},
                          {"COM_NOMBRE", "CLIENTE"}, {"COM_ID_FACTURA", "F" + std::to_string(n)}}),
                  {});
    // The same wrong identifier again, in other case and with blanks, counts once.
    addRecord(*book, "R",
              common({{"COM_NUM_REGISTRO", "1"}, {"COM_NIF", " " + runtime::toLower(dni(4, false)) + " "},
                      {"COM_NOMBRE", "PROVEEDOR"}, {"COM_ID_FACTURA", "R1"}}),
              {});
    auto list = errorList();
    // Too many wrong identifiers is a finding and not a reason to stop: the run succeeds and the
    // file has all eleven records after its first line.
    EXPECT_TRUE(generate(*list));
    EXPECT_TRUE(hasCode(*list, 248));
    EXPECT_EQ(lines().size(), 12u);

    addRecord(*book, "R",
              common({{"COM_NUM_REGISTRO", "2"}, {"COM_NIF", dni(11)}, {"COM_NOMBRE", "PROVEEDOR"},
                      {"COM_ID_FACTURA", "R2"}}),
              {});
    // A new list is needed, since the first one already holds the 248 that must now be absent.
    list = errorList();
    EXPECT_TRUE(generate(*list));
    // Eleven identifiers allow one wrong. This also proves the repeated one was counted once:
    // taken as another identifier it would make two wrong of twelve, where one is allowed, and 248
    // would come again.
    EXPECT_FALSE(hasCode(*list, 248));
    EXPECT_EQ(lines().size(), 13u);
}

TEST_F(Fichero340, CancelAskedAfterEachRecordNoGoesOnYesLeavesNoFile)
{
    for (int n = 1; n <= 3; ++n)
        addRecord(*book, "E", common({{"COM_NUM_REGISTRO", std::to_string(n)}, {"COM_NIF", dni(n)}}), {});
    clsDeclaracion340 record;
    RecordingController controller;
    record.objControlador = &controller;
    controller.pressAt = 1;
    // The answer is queued before the run, because the question comes up in the middle of it.
    testsupport::ui().answerMessage(platform::vb::No);
    auto list = errorList();
    EXPECT_TRUE(generate(*list, record));
    // After No the flag must be down again, or the question would return at the next record. The
    // run then finishes with its three records.
    EXPECT_FALSE(controller.pressed);
    EXPECT_EQ(lines().size(), 4u);
    EXPECT_EQ(controller.texts.back(), "");
    EXPECT_EQ(testsupport::ui().boxes().back().text, "¿Desea cancelar el proceso?");

    // The counter went below zero during the first run, so it has to be set again to press at the
    // first record.
    controller.pressAt = 1;
    controller.texts.clear();
    testsupport::ui().answerMessage(platform::vb::Yes);
    list = errorList();
    EXPECT_FALSE(generate(*list, record));
    EXPECT_TRUE(hasCode(*list, 203));
    // The first run left a finished file at this path, so its absence shows that a cancelled run
    // does not leave an older file to be taken for the new one.
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(leftovers().empty());
    EXPECT_EQ(controller.texts.back(), "");
}

TEST_F(Fichero340, TheWindowIsToldAFewTimesASecondAndLeftWithTheWholeCount)
{
    for (int n = 1; n <= 400; ++n)
        addRecord(*book, "E", common({{"COM_NUM_REGISTRO", std::to_string(n)}, {"COM_NIF", dni(n)}}), {});
    // The added 1000 keeps these identifiers apart from those of the 400 issued records.
    for (int n = 1; n <= 100; ++n)
        addRecord(*book, "R", common({{"COM_NUM_REGISTRO", std::to_string(n)}, {"COM_NIF", dni(n + 1000)}}), {});
    // Every finding kept: the received records bring some.
    auto alone = errorList(0, 0);
    // This run without a controller gives the file and the findings that the watched run must
    // repeat exactly.
    ASSERT_TRUE(generate(*alone));
    const std::string withoutWindow = fileText(target);

    clsDeclaracion340 record;
    RecordingController controller;
    record.objControlador = &controller;
    auto list = errorList(0, 0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(generate(*list, record));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(fileText(target), withoutWindow);
    EXPECT_EQ(codes(*list), codes(*alone));

    std::vector<std::string> counts;
    for (const std::string& text : controller.texts)
        if (text.rfind("Generando Registro", 0) == 0) counts.push_back(text);
    // Each book's first record and its end, and one a tenth of a second between.
    EXPECT_LE(counts.size(), static_cast<std::size_t>(4 + took.count() / 100));
    ASSERT_GE(counts.size(), 2u);
    // Each received record brings ten serious errors and five warnings.
    ASSERT_EQ(list->lng_NumErroresGraves_Rapida(), 1000);
    ASSERT_EQ(list->lng_NumAvisos_Rapida(), 500);
    // The count goes on from book to book, 400 and then 100 more, and the final text must carry
    // the complete numbers even if the last tenth of a second had not passed. Thousands are parted
    // with a point.
    EXPECT_EQ(counts.back(), "Generando Registro ...  500     Errores graves: 1.000     Avisos: 500");
    // The first book's end, with its own count.
    EXPECT_NE(std::find_if(counts.begin(), counts.end(),
                           [](const std::string& text) { return text.rfind("Generando Registro ...  400 ", 0) == 0; }),
              counts.end());
    EXPECT_EQ(controller.texts.back(), "");
}

TEST_F(Fichero340, AListOverItsLimitStopsTheRunWithMessage16)
{
    // Records without date or identification: each brings serious errors.
    for (int n = 1; n <= 5; ++n)
        addRecord(*book, "E",
                  common({{"COM_NUM_REGISTRO", std::to_string(n)}, {"COM_FECHA_EXPEDICION", ""},
                          {"COM_FECHA_OPERACION", ""}}),
                  {});
    testsupport::ui().answerMessage(platform::vb::OK);
    // With a limit of one serious error the first records are enough to go over it.
    const auto list = errorList(1, 250);
    EXPECT_FALSE(generate(*list));
    EXPECT_TRUE(list->booDemasiados_ErroresGraves());
    EXPECT_EQ(testsupport::ui().boxes().back().text, "Proceso detenido por número excesivo de errores graves");
    // A run stopped by the limit ends like a cancelled one: neither the target nor a working file
    // stays in the folder.
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(leftovers().empty());
}

}  // namespace
