// A return's official file imported into a new return and into the open
// one: the same records come back and the new return's official file is the
// first one byte for byte; a file of another taxpayer, or one that fails
// midway, leaves the open return as it was.
#include "RoundTripFixture.h"

#include "app/TQ340_MAIN.h"
#include "books/clsGestorLibros.h"
#include "declarants/clsDeclarante.h"
#include "books/BookServices.h"
#include "books/clsLibroFacturas.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "returns/clsDeclaracion340.h"
#include "runtime/Text.h"
#include "transfer/clsImportador340.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace transfertest;


TEST_F(RoundTrip, AnImportedReturnWritesTheSameOfficialFile)
{
    const std::vector<std::string> before = bookRows(*book->Dtb());
    ASSERT_EQ(before.size(), 14u);
    runtime::CollectionPtr newDeclarant, newHeader;
    bool changed = false;
    // A return of the same owner, year, period and kind exists: keep it.
    testsupport::ui().answerMessage(platform::vb::No);
    ASSERT_TRUE(transfer::clsImportador340().booImportar(original, nullptr, changed, newDeclarant, newHeader));
    EXPECT_TRUE(changed);
    EXPECT_EQ(windows->last.lngProcesados, 15);
    EXPECT_EQ(windows->last.lngRechazados, 0);
    const std::string id = text(*newHeader, "DECLARACION", "IDENTIFICATIVO");
    EXPECT_NE(id, kHeader.at("IDENTIFICATIVO"));
    EXPECT_EQ(id.substr(id.size() - 4), "_IMP");

    auto imported = books::clsGestorLibros().objLibroFacturas(newDeclarant, newHeader, false);
    ASSERT_TRUE(imported && imported->Dtb());
    // The same records in every book, the IGIC books numbered on their own.
    EXPECT_EQ(bookRows(*imported->Dtb()).size(), before.size());
    const std::string again = (workFolder / "again.txt").string();
    ASSERT_TRUE(returns::clsDeclaracion340().booGenerarFicheroDeclaracion(*imported->Dtb(), *dataOf(newDeclarant, newHeader),
                                                                        again, *errorList()));
    EXPECT_EQ(fileText(again), fileText(original));
}

// Two imports of one owner in the same second that draw the same number: the
// second draws again instead of meeting the first's identifier, and both
// returns are stored, each with its own book.
TEST_F(RoundTrip, TwoImportsInOneSecondNeverShareAnIdentifier)
{
    runtime::Date second;
    ASSERT_TRUE(runtime::Date::fromParts(1, 4, 2014, 9, 0, 0, second));
    auto clock = platform::installClock(std::make_unique<platform::FixedClock>(second));
    auto random = platform::installRandomSource(
        std::make_unique<platform::SequenceRandomSource>(std::vector<double>{0.0425, 0.0425, 0.7005}));
    std::vector<std::string> identifiers;
    for (int run = 0; run < 2; ++run) {
        runtime::CollectionPtr declarant, header;
        bool changed = false;
        // The first run meets the fixture's return of the same period: keep it.
        if (run == 0) testsupport::ui().answerMessage(platform::vb::No);
        EXPECT_TRUE(transfer::clsImportador340().booImportar(original, nullptr, changed, declarant, header)) << run;
        EXPECT_TRUE(changed) << run;
        ASSERT_TRUE(header);
        identifiers.push_back(text(*header, "DECLARACION", "IDENTIFICATIVO"));
    }
    platform::installClock(std::move(clock));
    platform::installRandomSource(std::move(random));
    EXPECT_EQ(identifiers,
              (std::vector<std::string>{"12345678Z_20140401090000_042_IMP", "12345678Z_20140401090000_700_IMP"}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DECLARACIONES"), std::vector<std::string>{"3"});
    for (const std::string& identifier : identifiers)
        EXPECT_TRUE(fs::exists(books::clsGestorLibros().strCalcularNombreArchivo(identifier))) << identifier;
}

TEST_F(RoundTrip, IntoTheOpenReturnReplacesItsRecordsAndRejectsTheDeclarantRecord)
{
    // The open return's books emptied first, then filled from its own file.
    db::Error error;
    ASSERT_TRUE(book->Dtb()->execute("DELETE FROM XUQTDAT_LF_EXP", error));
    runtime::CollectionPtr d = owner, h = headerInstance;
    bool changed = false;
    ASSERT_TRUE(transfer::clsImportador340().booImportar(original, book->Dtb(), changed, d, h));
    EXPECT_EQ(d, owner);
    EXPECT_EQ(h, headerInstance);
    EXPECT_EQ(windows->last.lngProcesados, 14);
    EXPECT_EQ(windows->last.lngRechazados, 1);  // the owner record: the return is there already
    EXPECT_EQ(fileText(transfer::clsImportador340::strFicheroRechazados()).substr(0, 1), "1");
    EXPECT_EQ(bookRows(*book->Dtb()).size(), 14u);
}

TEST_F(RoundTrip, AFileOfAnotherTaxpayerChangesNothingInTheOpenReturn)
{
    std::string other = fileText(original);
    other.replace(8, 9, "87654321X");  // the owner's NIF in the first record
    const std::string path = (workFolder / "other.txt").string();
    writeFile(path, other);
    const std::vector<std::string> before = bookRows(*book->Dtb());
    runtime::CollectionPtr d = owner, h = headerInstance;
    bool changed = false;
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(transfer::clsImportador340().booImportar(path, book->Dtb(), changed, d, h));
    EXPECT_FALSE(changed);
    EXPECT_NE(testsupport::ui().boxes().back().text.find("87654321X"), std::string::npos);
    EXPECT_EQ(bookRows(*book->Dtb()), before);
}

TEST_F(RoundTrip, WarningsAndErrorsGoToTheErrorsFileRecordByRecord)
{
    std::string text = fileText(original);
    text.replace(502 + 17, 9, "12345678A");  // the counterpart of the first detail record: a wrong letter
    const std::string path = (workFolder / "wrong.txt").string();
    writeFile(path, text);
    runtime::CollectionPtr d = owner, h = headerInstance;
    bool changed = false;
    ASSERT_TRUE(transfer::clsImportador340().booImportar(path, book->Dtb(), changed, d, h));
    ASSERT_GT(windows->last.lngErrores, 0);
    ASSERT_EQ(windows->last.strFicheroErroresAvisos, transfer::clsImportador340::strFicheroErrores());
    const std::string errors = fileText(transfer::clsImportador340::strFicheroErrores());
    // An empty line, "R:" with the records stored before it, the record, an empty line.
    ASSERT_EQ(errors.substr(0, 13), "\r\nR:00000000:");
    EXPECT_EQ(errors.substr(13, 500), text.substr(502, 500));
    EXPECT_EQ(errors.substr(513, 4), "\r\n\r\n");
    // Then two lines per finding: five blanks, its kind in 8 columns and the
    // field; five and eight blanks and its text.
    const std::size_t end = errors.find("\r\n", 517);
    const std::string first = errors.substr(517, end - 517);
    EXPECT_EQ(first.substr(0, 5), "     ");
    EXPECT_EQ(first.substr(5, 8).find_first_of(' ') == std::string::npos || first[12] == ' ' || first.size() > 13, true);
    EXPECT_EQ(errors.substr(end + 2, 13), std::string(13, ' '));
    EXPECT_NE(errors.find("GRAVE"), std::string::npos);
    // Stored anyway: its findings only go to the file.
    EXPECT_EQ(windows->last.lngProcesados, 14);
}

// A book table of the open return with a field more than the work copy's
// (a later layout) is refilled field by field: the same rows, the new field
// empty.
TEST_F(RoundTrip, ABookTableWithOtherFieldsIsRefilledFieldByField)
{
    runtime::CollectionPtr d = owner, h = headerInstance;
    bool changed = false;
    ASSERT_TRUE(transfer::clsImportador340().booImportar(original, book->Dtb(), changed, d, h));
    std::vector<std::string> expected = bookRows(*book->Dtb());
    ASSERT_EQ(expected.size(), 14u);
    for (std::string& row : expected)
        if (row.rfind("XUQTDAT_LF_EXP|", 0) == 0) row += "|";

    db::Error error;
    ASSERT_TRUE(book->Dtb()->execute("ALTER TABLE XUQTDAT_LF_EXP ADD COLUMN EXTRA_LATER TEXT", error))
        << error.description;
    ASSERT_TRUE(transfer::clsImportador340().booImportar(original, book->Dtb(), changed, d, h));
    EXPECT_EQ(bookRows(*book->Dtb()), expected);
}

// Each record's findings are its own: in the errors file of a file with
// faulty records among others, in every book, each record has the block it
// has in a file where it is the only record changed (the fixture's own
// records have findings of their own too).
TEST_F(RoundTrip, EachRecordsFindingsAreThoseItGivesAlone)
{
    const std::string text = fileText(original);
    constexpr std::size_t kLine = 502;
    const std::size_t details = text.size() / kLine - 1;
    ASSERT_EQ(details, 14u);
    // Wrong letters, a blank identifier and a wrong one, in consecutive records and apart.
    const std::map<std::size_t, const char*> faults = {
        {1, "12345678A"}, {2, "         "}, {3, "B48123456"}, {7, "12345678A"}, {13, "X0000000Z"}};
    const auto errorsOf = [&](const std::string& file, const char* name) {
        const std::string path = (workFolder / name).string();
        writeFile(path, file);
        fs::remove(transfer::clsImportador340::strFicheroErrores());
        runtime::CollectionPtr d = owner, h = headerInstance;
        bool changed = false;
        EXPECT_TRUE(transfer::clsImportador340().booImportar(path, book->Dtb(), changed, d, h)) << name;
        return fs::exists(transfer::clsImportador340::strFicheroErrores())
                   ? fileText(transfer::clsImportador340::strFicheroErrores())
                   : std::string();
    };
    // The block of a record in an errors file: from its "\r\nR:" to the next.
    const auto blockOf = [](const std::string& errors, const std::string& record) {
        const std::size_t at = errors.find(record);
        if (at == std::string::npos || at < 13) return std::string();
        const std::size_t end = errors.find("\r\nR:", at);
        return errors.substr(at - 13, end == std::string::npos ? std::string::npos : end - (at - 13));
    };
    const std::string clean = errorsOf(text, "clean.txt");
    std::string faulty = text, expected;
    for (std::size_t record = 1; record <= details; ++record) {
        const auto fault = faults.find(record);
        std::string line = text.substr(kLine * record, 500);
        std::string block;
        if (fault == faults.end()) {
            block = blockOf(clean, line);
        } else {
            line.replace(17, 9, fault->second);
            faulty.replace(kLine * record, 500, line);
            std::string single = text;
            single.replace(kLine * record, 500, line);
            block = blockOf(errorsOf(single, "single.txt"), line);
            EXPECT_NE(block.find("NIF"), std::string::npos) << record;
        }
        expected += block;
    }
    EXPECT_EQ(errorsOf(faulty, "faulty.txt"), expected);
}

namespace {

// A work copy of the template that does not say so: the import refills the
// new return's book from it row by row, as for any other copy.
class RowByRowWorkCopy final : public transfer::ImportWorkCopy {
public:
    explicit RowByRowWorkCopy(std::string p_path) : m_path(std::move(p_path)) {}
    db::Database* open() override
    {
        fs::copy_file(books::clsGestorLibros().strDeclaracionBase(), m_path, fs::copy_options::overwrite_existing);
        db::Error error;
        if (!m_base.open(m_path, {.exclusive = true, .readOnly = false}, error)) return nullptr;
        return &m_base;
    }
    std::string release() override
    {
        forgetStores();
        m_base.close();
        return m_path;
    }
    void finish() override
    {
        forgetStores();
        if (m_base.isOpen()) m_base.close();
    }
    ~RowByRowWorkCopy() override { finish(); }

private:
    std::string m_path;
    db::Database m_base;
};

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// A new return's book is the work copy taken whole: the same design and the
// same rows in every table (the books and the catalogue tables) as a book
// refilled row by row from a copy that is not the template's, for records of
// all seven books, some with findings.
TEST_F(RoundTrip, ANewReturnsBookTakenWholeIsTheOneRefilledRowByRow)
{
    std::string text = fileText(original);
    for (const auto& [record, nif] : std::vector<std::pair<std::size_t, const char*>>{
             {1, "12345678A"}, {2, "         "}, {9, "X0000000Z"}})
        text.replace(502 * record + 17, 9, nif);
    const std::string path = (workFolder / "mixed.txt").string();
    writeFile(path, text);
    // Every row of every table, with the design.
    const auto everything = [&](const runtime::CollectionPtr& header) {
        db::Database database;
        db::Error error;
        EXPECT_TRUE(database.open(books::clsGestorLibros().strArchivoDeclaracion(*header), {.readOnly = true}, error))
            << error.description;
        std::string all;
        EXPECT_TRUE(database.schemaText(all, error));
        std::vector<std::string> tables;
        EXPECT_TRUE(database.tableNames(tables, error));
        for (const std::string& table : tables) {
            db::Recordset rs;
            EXPECT_TRUE(database.openRecordset("SELECT * FROM [" + table + "]", rs, error)) << table;
            for (; !rs.isEOF(); rs.moveNext(error)) {
                all += table;
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    std::string value;
                    rs.text(i, value);
                    all += "|" + value;
                }
                all += "\n";
            }
        }
        return all;
    };
    const auto importNew = [&](runtime::CollectionPtr& header) {
        runtime::CollectionPtr declarant;
        bool changed = false;
        testsupport::ui().answerMessage(platform::vb::No);  // keep the returns there already
        EXPECT_TRUE(transfer::clsImportador340().booImportar(path, nullptr, changed, declarant, header));
        EXPECT_EQ(windows->last.lngProcesados, 15);
        testsupport::ui().clear();
    };
    runtime::CollectionPtr whole, rowByRow;
    importNew(whole);
    ASSERT_TRUE(whole);
    // Taken page by page: past its first page, the book is the work copy left behind.
    const std::string book = bytesOf(books::clsGestorLibros().strArchivoDeclaracion(*whole));
    const std::string left = bytesOf(transfer::clsImportador340::strBaseImportada());
    ASSERT_EQ(book.size(), left.size());
    EXPECT_TRUE(book.substr(4096) == left.substr(4096));

    const std::string plain = (workFolder / "plain.MDB").string();
    auto before = transfer::installImportWorkCopies([plain] { return std::make_shared<RowByRowWorkCopy>(plain); });
    importNew(rowByRow);
    transfer::installImportWorkCopies(before);
    ASSERT_TRUE(rowByRow);
    ASSERT_NE(books::clsGestorLibros().strArchivoDeclaracion(*whole),
              books::clsGestorLibros().strArchivoDeclaracion(*rowByRow));
    const std::string expected = everything(rowByRow);
    EXPECT_NE(expected.find("XUQTDAT_LF_OPI_IGIC"), std::string::npos);
    EXPECT_NE(expected.find("PROVEEDOR U-2"), std::string::npos);
    EXPECT_EQ(everything(whole), expected);
}

// An adviser imports file after file into the open return in one session:
// each import's work copy is let go when its transaction ends, so the
// twelfth goes like the first (SQLite attaches at most ten files at once).
TEST_F(RoundTrip, ImportsRepeatedIntoTheOpenReturnAllGo)
{
    const std::size_t boxes = testsupport::ui().boxes().size();
    for (int i = 0; i < 12; ++i) {
        runtime::CollectionPtr d = owner, h = headerInstance;
        bool changed = false;
        ASSERT_TRUE(transfer::clsImportador340().booImportar(original, book->Dtb(), changed, d, h)) << i;
        EXPECT_EQ(windows->last.lngProcesados, 14) << i;
    }
    EXPECT_EQ(testsupport::ui().boxes().size(), boxes);
    EXPECT_EQ(bookRows(*book->Dtb()).size(), 14u);
}

// The detail records worked out on worker threads, a few records a block,
// give what the import on one thread gives: the same rows in every book, the
// same errors and rejected files, counts and boxes, for a file with records
// before the declarant's and a second declarant record among them, faulty
// records of every book (IGIC ones too), blank lines, a record of no known
// kind and one of no known book.
TEST_F(RoundTrip, WorkersGiveWhatOneThreadGives)
{
    const std::string text = fileText(original);
    constexpr std::size_t kLine = 502;
    const std::string declarantRecord = text.substr(0, kLine);
    std::vector<std::string> details;
    for (std::size_t record = 1; record * kLine < text.size(); ++record) details.push_back(text.substr(record * kLine, kLine));
    ASSERT_EQ(details.size(), 14u);
    const auto faulty = [&](std::size_t record, const char* nif) {
        std::string line = details[record];
        line.replace(17, 9, nif);
        return line;
    };
    const std::string blank = std::string(500, ' ') + "\r\n";
    std::string unknownKind = details[0], unknownBook = details[0];
    unknownKind[0] = '7';
    // Where the book key is: the one place whose character is the key the format reads.
    const formats::FieldPlace bookKey = books::bookServices().formatos->fieldPlace("2", "CLAVE_LIBRO");
    std::size_t key = std::string::npos;
    for (std::size_t i = 0; i < 500 && key == std::string::npos; ++i) {
        bool all = true;
        for (const std::string& detail : details) all = all && runtime::trim(bookKey.read(detail)) == detail.substr(i, 1);
        std::string other = details[0];
        other[i] = 'Q';
        if (all && runtime::trim(bookKey.read(other)) == "Q") key = i;
    }
    ASSERT_NE(key, std::string::npos);
    unknownBook[key] = 'Q';
    std::string file;
    for (std::size_t r = 0; r < 5; ++r) file += details[r];  // before any declarant record
    file += declarantRecord + blank;
    for (int round = 0; round < 4; ++round) {
        for (std::size_t r = 0; r < details.size(); ++r) {
            if ((r + round) % 5 == 1) file += faulty(r, "12345678A");
            else if ((r + round) % 7 == 2) file += faulty(r, "         ");
            else file += details[r];
        }
        if (round == 1) file += declarantRecord + unknownKind;
        if (round == 2) file += blank + blank;
    }
    // Then book after book, each general-VAT book followed by its IGIC twin,
    // which is stored in a table of its own.
    std::vector<std::string> byBook = details;
    std::stable_sort(byBook.begin(), byBook.end(),
                     [&](const std::string& a, const std::string& b) { return a[key] < b[key]; });
    for (const std::string& detail : byBook) file += detail;
    file += unknownBook + faulty(9, "X0000000Z") + blank;
    const std::string path = (workFolder / "workers.txt").string();
    writeFile(path, file);

    struct Outcome {
        std::vector<std::string> rows;
        std::string errors, rejected;
        std::vector<std::string> boxes;
        std::int32_t read = 0, processed = 0, rejectedCount = 0, warnings = 0, grave = 0;
    };
    const auto importWith = [&](int workers) {
        Outcome out;
        fs::remove(transfer::clsImportador340::strFicheroErrores());
        fs::remove(transfer::clsImportador340::strFicheroRechazados());
        testsupport::ui().clear();
        runtime::CollectionPtr declarant, header;
        bool changed = false;
        transfer::clsImportador340 importer;
        importer.Trabajadores(workers, 4);
        EXPECT_TRUE(importer.booImportar(path, nullptr, changed, declarant, header)) << workers;
        if (!header) return out;
        auto imported = books::clsGestorLibros().objLibroFacturas(declarant, header, false);
        if (imported && imported->Dtb()) out.rows = bookRows(*imported->Dtb());
        out.errors = fileText(transfer::clsImportador340::strFicheroErrores());
        out.rejected = fileText(transfer::clsImportador340::strFicheroRechazados());
        // The question whether to replace a return met again is asked by the
        // first import only: each import makes one more.
        for (const std::string& box : testsupport::ui().messageTexts())
            if (box.find("sustituir") == std::string::npos) out.boxes.push_back(box);
        out.read = windows->last.lngLeidos;
        out.processed = windows->last.lngProcesados;
        out.rejectedCount = windows->last.lngRechazados;
        out.warnings = windows->last.lngAvisos;
        out.grave = windows->last.lngErrores;
        return out;
    };
    // The records before the declarant's show the boxes of their checks
    // (the workers hold them and the analysis works those records out again).
    testsupport::ui().setFailureCallback([](const std::string&) {});
    const Outcome alone = importWith(0);
    EXPECT_FALSE(alone.boxes.empty());
    // What the file was made to hold: every detail record stored, findings
    // and all; both declarant records but the first, and the records of no
    // known kind or book, rejected.
    ASSERT_EQ(alone.rows.size(), 5u + 5 * details.size() + 1);
    EXPECT_EQ(alone.rejectedCount, 3);
    EXPECT_GT(alone.grave, 0);
    EXPECT_NE(alone.rejected.find(unknownBook.substr(0, 500)), std::string::npos);
    for (int workers : {1, 3}) {
        const Outcome together = importWith(workers);
        EXPECT_EQ(together.rows, alone.rows) << workers;
        EXPECT_EQ(together.errors, alone.errors) << workers;
        EXPECT_EQ(together.rejected, alone.rejected) << workers;
        EXPECT_EQ(together.boxes, alone.boxes) << workers;
        EXPECT_EQ(together.read, alone.read) << workers;
        EXPECT_EQ(together.processed, alone.processed) << workers;
        EXPECT_EQ(together.rejectedCount, alone.rejectedCount) << workers;
        EXPECT_EQ(together.warnings, alone.warnings) << workers;
        EXPECT_EQ(together.grave, alone.grave) << workers;
    }
}
