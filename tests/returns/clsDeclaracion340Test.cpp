// The return record: its header through DECLARACIONES, the header's
// findings in their order, delete and copy of header and book file
// together, repair and compact with its progress, and the period's
// description.
#include "returns/clsDeclaracion340.h"

#include "returns/ReturnsFixture.h"

#include <filesystem>
#include <fstream>

#include "app/TQ340_MAIN.h"
#include "books/BookServices.h"
#include "messages/clsListaErrores.h"
#include "messages/clsPropiedadesError.h"
#include "books/clsGestorLibros.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "runtime/Date.h"

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using returns::clsDeclaracion340;
using returnstest::Values;

// A monthly period with motive D and a nine-character code passes the header checks, so each test
// changes just the values it is about.
const Values kMonthly{{"IDENTIFICATIVO", "B48123459_20140309170503_042"},
                      {"NIF", "B48123459"},
                      {"PERIODO", "03"},
                      {"TIPO", "N"},
                      {"MOTIVO", "D"},
                      {"DESTINO", "-"},
                      {"CODIGO_ELECTRONICO", "A1B2C3D4E"}};

// Records the progress texts and answers the cancel flag.
class RecordingController : public returns::ControladorProceso {
public:
    std::vector<std::string> texts;
    bool pressed = false;
    void MensajeProceso(const std::string& p_strTexto) override { texts.push_back(p_strTexto); }
    bool booCancelarPulsado() const override { return pressed; }
    void booCancelarPulsado(bool p_booPulsado) override { pressed = p_booPulsado; }
};

// The code and the field of every finding of the list, in order.
std::vector<std::pair<std::int32_t, std::string>> findings(clsListaErrores& list)
{
    std::vector<std::pair<std::int32_t, std::string>> out;
    for (std::int32_t n = 1; n <= list.lngNumErrores(); ++n) {
        const auto entry = list.objPropiedadesRegistro(n, TQ340_MAIN::globales().gobjGestorErrores.get(), "C");
        // A finding that cannot be read becomes -1 and "?", which matches no expected pair, so the
        // comparison fails with the whole list shown.
        out.emplace_back(entry ? entry->strError_Codigo : -1, entry ? entry->strCampo_Nombre : "?");
    }
    return out;
}

runtime::Date moment(int year, int month, int day, int hour, int minute, int second)
{
    runtime::Date out;
    // The parts are passed as day, month, year, while this helper takes them as year, month, day;
    // swapping them back here would turn 9 March into 3 September.
    runtime::Date::fromParts(day, month, year, hour, minute, second, out);
    return out;
}

class Declaracion340 : public returnstest::ReturnsTest {};

TEST_F(Declaracion340, AHeaderSavedIsReadBackAndAMissingOneGivesTheDefaults)
{
    clsDeclaracion340 record;
    const auto declarant = sampleDeclarant();
    // The first argument chooses between adding a row (true) and changing the existing one
    // (false), as the two calls further down show.
    ASSERT_TRUE(record.booMEM_BAS(true, declarant, header(kMonthly)));
    runtime::CollectionPtr read;
    ASSERT_TRUE(record.booBAS_MEM(declarant, "B48123459_20140309170503_042", read));
    // The row's NIF column is the declarant's; the header's own NIF is not stored.
    for (const auto& [property, value] : kMonthly)
        if (property != "NIF") {
            EXPECT_EQ(text(*read, "DECLARACION", property), value) << property;
        }
    EXPECT_EQ(rows("SELECT NIF FROM DECLARACIONES"), std::vector<std::string>{"B48123459"});

    // An update changes the row; an insert of the same identifier fails and changes nothing.
    Values changed = kMonthly;
    changed["PERIODO"] = "04";
    ASSERT_TRUE(record.booMEM_BAS(false, declarant, header(changed)));
    // The refused insert shows a message box, so its answer has to be waiting beforehand.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(record.booMEM_BAS(true, declarant, header(kMonthly)));
    // The period is still the updated 04, not the 03 of the refused insert, and there is still a
    // single row.
    EXPECT_EQ(rows("SELECT PERIODO FROM DECLARACIONES"), std::vector<std::string>{"04"});

    runtime::CollectionPtr missing;
    // A missing row gives false but still an instance to work with: it has the identifier asked
    // for and the dictionary's defaults elsewhere.
    EXPECT_FALSE(record.booBAS_MEM(declarant, "B48123459_20990101000000_000", missing));
    ASSERT_TRUE(missing);
    EXPECT_EQ(text(*missing, "DECLARACION", "IDENTIFICATIVO"), "B48123459_20990101000000_000");
    EXPECT_EQ(text(*missing, "DECLARACION", "DESTINO"), "-");
    // The one box comes from the refused insert; looking for a row that is not there shows none.
    EXPECT_EQ(testsupport::ui().boxes().size(), 1u);
}

TEST_F(Declaracion340, HeaderFindingsInTheirOrder)
{
    using F = std::vector<std::pair<std::int32_t, std::string>>;
    // A code that is present must have nine characters without a blank, or 262 comes, filing or
    // not: eight characters fail, and so do nine with a blank among them. An absent code brings
    // 269 when filing with motive D, but not with V. Finding 75 needs motive D together with a
    // period ending in T or A, so the last row, without a motive, does not get it.
    const struct {
        const char* motive;
        const char* period;
        const char* code;
        bool filing;
        F expected;
    } cases[] = {
        {"D", "03", "", false, {}},
        {"D", "03", "", true, {{269, "CODIGO_ELECTRONICO"}}},
        {"V", "1T", "", true, {}},
        {"D", "03", "A1B2 C3D4", false, {{262, "CODIGO_ELECTRONICO"}}},
        {"D", "03", "A1B2C3D4", false, {{262, "CODIGO_ELECTRONICO"}}},
        {"D", "03", "A1B2C3D4E", true, {}},
        {"D", "1T", "", false, {{75, "PERIODO"}}},
        {"V", "1T", "A1B2C3D4E", true, {}},
        {"D", "05", "", false, {}},
        {"D", "1t", "", false, {}},  // only capital T and A mark a period that is not monthly
        {"D", "1A", "ABC", true, {{262, "CODIGO_ELECTRONICO"}, {75, "PERIODO"}}},
        {"D", "", "", true, {{1, "PERIODO"}, {269, "CODIGO_ELECTRONICO"}}},
        {"", "1T", "12345678", true, {{1, "MOTIVO"}, {262, "CODIGO_ELECTRONICO"}}},
    };
    clsDeclaracion340 record;
    for (const auto& c : cases) {
        // Every case starts from a new copy of the base values and a new list, so nothing carries
        // over from the row before.
        Values values = kMonthly;
        values["MOTIVO"] = c.motive;
        values["PERIODO"] = c.period;
        values["CODIGO_ELECTRONICO"] = c.code;
        const auto list = errorList();
        const bool clean = record.booVALIDAR(*dataOf(sampleDeclarant(), header(values)), *list, c.filing);
        const std::string label = std::string(c.motive) + "/" + c.period + "/'" + c.code + "'" + (c.filing ? " filing" : "");
        // The return value must agree with the list: true exactly when no finding was expected.
        EXPECT_EQ(clean, c.expected.empty()) << label;
        EXPECT_EQ(findings(*list), c.expected) << label;
    }
    // All four kinds at once come in the order 1, 269, 262, 75.
    Values values = kMonthly;
    values["IDENTIFICATIVO"] = "";
    values["CODIGO_ELECTRONICO"] = "";
    values["PERIODO"] = "2T";
    auto list = errorList();
    EXPECT_FALSE(record.booVALIDAR(*dataOf(sampleDeclarant(), header(values)), *list, true));
    EXPECT_EQ(findings(*list), (F{{1, "IDENTIFICATIVO"}, {269, "CODIGO_ELECTRONICO"}, {75, "PERIODO"}}));
    // The codes 269 and 262 exclude each other, one needing an empty code and the other a faulty
    // one, so the full order takes two runs to show.
    values["CODIGO_ELECTRONICO"] = "ABC";
    list = errorList();
    EXPECT_FALSE(record.booVALIDAR(*dataOf(sampleDeclarant(), header(values)), *list, true));
    EXPECT_EQ(findings(*list), (F{{1, "IDENTIFICATIVO"}, {262, "CODIGO_ELECTRONICO"}, {75, "PERIODO"}}));
    // The header check reports through the list alone and does not stop the user with a message.
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(Declaracion340, DeleteTakesRowAndBookFileTogether)
{
    clsDeclaracion340 record;
    const auto declarant = sampleDeclarant();
    const auto withBook = header(kMonthly);
    // Making the return creates both the row and the book file; the book is let go at once so that
    // its database is not open when the file is deleted.
    newReturn(declarant, withBook).reset();
    const fs::path book = bookFile("B48123459_20140309170503_042");
    ASSERT_TRUE(fs::exists(book));
    Values other = kMonthly;
    other["IDENTIFICATIVO"] = "B48123459_20140309170503_043";
    const auto withoutBook = header(other);
    // Saving the header alone gives a return with a row and no book file, the second case to
    // delete.
    ASSERT_TRUE(record.booMEM_BAS(true, declarant, withoutBook));

    EXPECT_TRUE(record.booEliminar(declarant, withBook));
    EXPECT_FALSE(fs::exists(book));
    // The name with this suffix is checked too, so a book that was merely set aside under it does
    // not count as deleted.
    EXPECT_FALSE(fs::exists(book.string() + ".borrar"));
    // A return whose book file was never made is deleted all the same.
    EXPECT_TRUE(record.booEliminar(declarant, withoutBook));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DECLARACIONES"), std::vector<std::string>{"0"});
}

TEST_F(Declaracion340, ABookFileThatCannotGoKeepsItsRow)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    clsDeclaracion340 record;
    const auto declarant = sampleDeclarant();
    const auto data = header(kMonthly);
    newReturn(declarant, data).reset();
    const fs::path folder = bookFile("B48123459_20140309170503_042").parent_path();
    // Removing or renaming a file needs write permission on its folder, not on the file, so this
    // makes the deletion fail while the book itself stays readable.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    testsupport::ui().answerMessage(platform::vb::OK);
    const bool deleted = record.booEliminar(declarant, data);
    // The permission is given back before anything is checked, so that the clean-up after the test
    // can empty the folder even when an expectation fails. That is why the result is kept in a
    // variable.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "booELIMINAR");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DECLARACIONES"), std::vector<std::string>{"1"});
    EXPECT_TRUE(fs::exists(bookFile("B48123459_20140309170503_042")));
}

TEST_F(Declaracion340, ACopyKeepsEverythingButTheIdentifierAndNeverTakesAnExistingFile)
{
    // Installing a clock or a random source returns the one it replaces; both are kept and put
    // back at the end, because they are shared by the whole test program.
    auto clock = platform::installClock(std::make_unique<platform::FixedClock>(moment(2014, 3, 9, 17, 5, 3)));
    auto random = platform::installRandomSource(std::make_unique<platform::SequenceRandomSource>(std::vector<double>{0.5}));
    clsDeclaracion340 record;
    const auto declarant = sampleDeclarant();
    const auto source = header(kMonthly);
    auto book = newReturn(declarant, source);
    addRecord(*book, "E", {{"COM_NUM_REGISTRO", "1"}, {"COM_NIF", "12345678Z"}}, {});
    // The book is closed before the copy, so its file is complete on disk when its bytes are
    // taken.
    book.reset();
    // A later moment gives the copy an identifier other than the source's, which was fixed in
    // March.
    platform::installClock(std::make_unique<platform::FixedClock>(moment(2014, 4, 1, 9, 0, 0)));

    set(*dataOf(declarant, source), "DECLARANTE", "NIF", runtime::Variant(std::string(" b48123459 ")));
    runtime::CollectionPtr copy;
    ASSERT_TRUE(record.booCOPIAR(declarant, source, copy));
    const std::string identifier = text(*copy, "DECLARACION", "IDENTIFICATIVO");
    // The identifier is made of the declarant's NIF, trimmed and in capitals although it was set
    // as " b48123459 ", the moment of the clock, and the random 0.5 written as 500.
    EXPECT_EQ(identifier, "B48123459_20140401090000_500");
    for (const auto& [property, value] : kMonthly)
        if (property != "IDENTIFICATIVO" && property != "NIF") {
            EXPECT_EQ(text(*copy, "DECLARACION", property), value) << property;
        }
    // The book file is compared byte by byte with the source, so a copy that lost or rewrote
    // records would show.
    EXPECT_EQ(fileText(bookFile(identifier)), fileText(bookFile("B48123459_20140309170503_042")));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DECLARACIONES"), std::vector<std::string>{"2"});

    // The next copy would get the same name: the file there is neither taken
    // nor touched, and no header is added.
    fs::remove(bookFile(identifier));
    // The first copy's file and row are both removed and a foreign file is put under the same
    // name, so that file is the one thing that can make the second copy fail.
    execute("DELETE FROM DECLARACIONES WHERE IDENTIFICATIVO = '" + identifier + "'");
    writeFile(bookFile(identifier).string(), "someone else's book");
    testsupport::ui().answerMessage(platform::vb::OK);
    runtime::CollectionPtr second;
    EXPECT_FALSE(record.booCOPIAR(declarant, source, second));
    EXPECT_EQ(testsupport::ui().boxes().back().title, "XUQ");
    EXPECT_EQ(fileText(bookFile(identifier).string()), "someone else's book");
    // The single row is the source's: the refused copy has not left a header without a book.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DECLARACIONES"), std::vector<std::string>{"1"});

    // A return without a book file yet is copied as a header alone.
    Values empty = kMonthly;
    empty["IDENTIFICATIVO"] = "B48123459_20140309170503_777";
    const auto bare = header(empty);
    ASSERT_TRUE(record.booMEM_BAS(true, declarant, bare));
    // Moving the clock on gives the third copy a free name, clear of the foreign file still in the
    // folder.
    platform::installClock(std::make_unique<platform::FixedClock>(moment(2014, 4, 2, 9, 0, 0)));
    runtime::CollectionPtr third;
    EXPECT_TRUE(record.booCOPIAR(declarant, bare, third));
    EXPECT_FALSE(fs::exists(bookFile(text(*third, "DECLARACION", "IDENTIFICATIVO"))));
    platform::installClock(std::move(clock));
    platform::installRandomSource(std::move(random));
}

TEST_F(Declaracion340, RepairAndCompactRenumbersInPlaceWithItsProgress)
{
    clsDeclaracion340 record;
    RecordingController controller;
    record.objControlador = &controller;
    const auto declarant = sampleDeclarant();
    const auto data = header(kMonthly);

    // No book file: message 6, and the progress still ends with its last two texts.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(record.booRepararCompactar(data));
    EXPECT_EQ(testsupport::ui().boxes().back().text, "No se encuentra el archivo de la declaración");
    // Even when there is nothing to repair, the process clears its temporary files and ends with
    // an empty text, so the window does not keep an old message.
    EXPECT_EQ(controller.texts, (std::vector<std::string>{"Borrando temporales", ""}));

    auto book = newReturn(declarant, data);
    // The gap between 3 and 7 is what the repair has to close. Numbering goes on from the first
    // record's own number, so 3, 7, 8 becomes 3, 4, 5 and not 1, 2, 3.
    for (const char* number : {"3", "7", "8"})
        addRecord(*book, "R", {{"COM_NUM_REGISTRO", number}, {"COM_ID_FACTURA", std::string("F") + number}}, {});
    // The book is closed first, because the repair replaces its file.
    book.reset();
    controller.texts.clear();
    ASSERT_TRUE(record.booRepararCompactar(data));
    EXPECT_EQ(controller.texts,
              (std::vector<std::string>{"Reparando ...", "Compactando ...(1/2)", "Compactando ... (2/2)",
                                        "Haciendo copia de seguridad ...", "Reemplazando ...", "Borrando temporales",
                                        ""}));
    book = books::clsGestorLibros().objLibroFacturas(declarant, data, false);
    ASSERT_TRUE(book);
    db::Recordset rs;
    db::Error error;
    ASSERT_TRUE(book->Dtb()->openRecordset(
        "SELECT COM_NUM_REGISTRO, COM_ID_FACTURA FROM XUQTDAT_LF_REC ORDER BY COM_NUM_REGISTRO", rs, error));
    std::vector<std::string> numbered;
    for (; !rs.isEOF(); rs.moveNext(error)) {
        std::string number, id;
        rs.text(0, number);
        rs.text(1, id);
        numbered.push_back(number + ":" + id);
    }
    EXPECT_EQ(numbered, (std::vector<std::string>{"3:F3", "4:F7", "5:F8"}));
    // The recordset reads through the book's connection, so it is closed before the book is let
    // go.
    rs.close();
    book.reset();
    // No temporary file is left beside the book.
    for (const auto& entry : fs::directory_iterator(bookFile("x").parent_path()))
        EXPECT_EQ(entry.path().string().find("_TEMP"), std::string::npos) << entry.path();

    // A book file without one of its tables is left as it was, with the table named.
    {
        // The database is opened directly, and in a block of its own, so that this connection is
        // closed again before the repair opens the file.
        db::Database raw;
        ASSERT_TRUE(raw.open(bookFile("B48123459_20140309170503_042").string(), db::OpenOptions{}, error));
        ASSERT_TRUE(raw.execute("DROP TABLE XUQTDAT_LF_BIN", error));
    }
    const std::string before = fileText(bookFile("B48123459_20140309170503_042").string());
    controller.texts.clear();
    testsupport::ui().answerMessage(platform::vb::OK);
    // Two answers are queued for this failure; the box checked below is the last one shown, the
    // one that names the table.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(record.booRepararCompactar(data));
    EXPECT_EQ(testsupport::ui().boxes().back().text,
              "Error en la numeración de los registros de la tabla: 'XUQTDAT_LF_BIN'.");
    EXPECT_EQ(controller.texts.back(), "");
    for (const auto& entry : fs::directory_iterator(bookFile("x").parent_path()))
        EXPECT_EQ(entry.path().string().find("_TEMP"), std::string::npos) << entry.path();
}

TEST_F(Declaracion340, PeriodDescriptionAndSumLimits)
{
    clsDeclaracion340 record;
    Values values = kMonthly;
    values["PERIODO"] = "01";
    EXPECT_EQ(record.strDescripcionPeriodo(*header(values)), "Enero");
    books::bookServices().idioma = "E";
    EXPECT_EQ(record.strDescripcionPeriodo(*header(values)), "Urtarrila");
    // The language is shared by all the book services, so it is set back before the next check and
    // for whatever runs later.
    books::bookServices().idioma = "C";
    values["PERIODO"] = "7Q";
    // A period without a description comes back as it was given, with no message box.
    EXPECT_EQ(record.strDescripcionPeriodo(*header(values)), "7Q");
    // Fifteen digits before the point and two after it are the most that fit the 17 digits of a
    // total in the file. The text shows four decimals, hence the two zeros at the end.
    EXPECT_EQ(clsDeclaracion340::varSumatorio_ImporteMaximo().strTexto(), "999999999999999.9900");
    EXPECT_EQ(clsDeclaracion340::varSumatorio_ImporteMinimo().strTexto(), "-999999999999999.9900");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

}  // namespace
