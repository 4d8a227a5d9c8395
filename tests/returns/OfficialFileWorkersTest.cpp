// The official file worked out by workers, a few rows at a time, against the
// same file worked out on one thread: the same file, findings, counts, boxes
// and the progress texts they settle on, whatever the records bring and
// wherever the run stops.
#include "returns/clsDeclaracion340.h"

#include "returns/ReturnsFixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/TQ340_MAIN.h"
#include "books/BookServices.h"
#include "messages/clsListaErrores.h"
#include "platform/UserInterface.h"
#include "rules/CodeLists.h"
#include "runtime/Collection.h"

namespace {

namespace fs = std::filesystem;
using returns::clsDeclaracion340;
using returnstest::Values;

std::string dni(int number, bool right)
{
    static const char letters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    char text[16];
    std::snprintf(text, sizeof text, "%08d%c", number, letters[(number + (right ? 0 : 1)) % 23]);
    return text;
}

class Progress : public returns::ControladorProceso {
public:
    std::vector<std::string> texts;
    void MensajeProceso(const std::string& p_strTexto) override { texts.push_back(p_strTexto); }
    bool booCancelarPulsado() const override { return false; }
    void booCancelarPulsado(bool) override {}
};

bool isRecordCount(const std::string& text) { return text.rfind("Generando Registro ...", 0) == 0; }

// The progress texts that do not depend on the pace of the telling: the
// headings, and the record count each run of counts ended on.
std::vector<std::string> settled(const std::vector<std::string>& texts)
{
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (!isRecordCount(texts[i]) || i + 1 == texts.size() || !isRecordCount(texts[i + 1]))
            kept.push_back(texts[i]);
    return kept;
}

// The count a record-count text shows.
std::string countShown(const std::string& text)
{
    const std::size_t from = text.find("...  ") + 5;
    return text.substr(from, text.find(' ', from) - from);
}

// All that a run leaves for the user to see.
struct Seen {
    bool ok = false;
    std::string file;  // empty when there is none
    std::vector<std::string> findings;
    std::int32_t graves = 0, warnings = 0, notShown = 0;
    bool tooManyGraves = false, tooManyWarnings = false;
    std::vector<std::string> boxes;
    std::vector<std::string> progress;
};

// Everything the user sees of a run is what the other run showed.
void expectSame(const Seen& seen, const Seen& expected)
{
    EXPECT_EQ(seen.ok, expected.ok);
    EXPECT_TRUE(seen.file == expected.file);
    EXPECT_EQ(seen.findings, expected.findings);
    EXPECT_EQ(seen.graves, expected.graves);
    EXPECT_EQ(seen.warnings, expected.warnings);
    EXPECT_EQ(seen.notShown, expected.notShown);
    EXPECT_EQ(seen.tooManyGraves, expected.tooManyGraves);
    EXPECT_EQ(seen.tooManyWarnings, expected.tooManyWarnings);
    EXPECT_EQ(seen.boxes, expected.boxes);
    EXPECT_EQ(settled(seen.progress), settled(expected.progress));
}

class OfficialFileWorkers : public returnstest::ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        declarant = sampleDeclarant();
        headerInstance = header({{"IDENTIFICATIVO", "B48123459_20140309170503_042"},
                                 {"NIF", "B48123459"},
                                 {"PERIODO", "03"},
                                 {"TIPO", "N"},
                                 {"MOTIVO", "D"},
                                 {"CODIGO_ELECTRONICO", "A1B2C3D4E"}});
        book = newReturn(declarant, headerInstance);
        ASSERT_TRUE(book);
        target = (workFolder / "XUQ340.TMP").string();
    }
    void TearDown() override
    {
        book.reset();
        ReturnsTest::TearDown();
    }

    Seen generate(int workers, std::int32_t graves, std::int32_t warnings, std::int64_t* fromWorkers = nullptr)
    {
        for (int i = 0; i < 400; ++i) testsupport::ui().answerMessage(platform::vb::OK);
        const std::size_t boxesBefore = testsupport::ui().boxes().size();
        clsDeclaracion340 record;
        record.workerSettings.workers = workers;
        record.workerSettings.blockRows = 16;
        record.workerSettings.leastRows = 0;
        Progress progress;
        record.objControlador = &progress;
        const auto list = errorList(graves, warnings);
        Seen seen;
        seen.ok = record.booGenerarFicheroDeclaracion(*book->Dtb(), *dataOf(declarant, headerInstance), target, *list);
        if (fs::exists(target)) seen.file = fileText(target);
        const runtime::CollectionPtr all =
            list->colListadoGenerico(TQ340_MAIN::globales().gobjGestorErrores.get(), "C");
        for (const runtime::Variant& item : *all) {
            std::string kind, text;
            item.collectionPtr()->find("TIPO")->tryGetString(kind);
            item.collectionPtr()->find("MENSAJE_COMPLETO")->tryGetString(text);
            seen.findings.push_back(kind + " " + text);
        }
        seen.graves = list->lng_NumErroresGraves_Rapida();
        seen.warnings = list->lng_NumAvisos_Rapida();
        seen.notShown = list->lngNumElementosNoMostrados();
        seen.tooManyGraves = list->booDemasiados_ErroresGraves();
        seen.tooManyWarnings = list->booDemasiados_Avisos();
        const auto& boxes = testsupport::ui().boxes();
        for (std::size_t b = boxesBefore; b < boxes.size(); ++b) seen.boxes.push_back(boxes[b].text);
        testsupport::ui().clear();
        seen.progress = std::move(progress.texts);
        if (fromWorkers) *fromWorkers = record.recordsFromWorkers;
        return seen;
    }

    runtime::CollectionPtr declarant, headerInstance;
    std::shared_ptr<books::clsLibroFacturas> book;
    std::string target;
};

TEST_F(OfficialFileWorkers, TheSameFileFindingsAndStopAsOneThread)
{
    // Issued invoices of every kind: right and wrong identifiers, names
    // outside ASCII, supplied amounts, signs, missing dates (serious errors).
    const char* const names[] = {"CLIENTE ALFA SA", "IÑAKI ETXEBERRIA", "  BLANCOS ALREDEDOR  ", "",
                                 "UNA RAZON SOCIAL BASTANTE MAS LARGA QUE EL CAMPO"};
    const char* const bases[] = {"100", "-12.345", "0", "99999.9999", "7.5"};
    const char* const keys[] = {"", "Z", "1", "", "C"};
    for (int n = 1; n <= 150; ++n)
        addRecord(*book, "E",
                  {{"COM_NUM_REGISTRO", std::to_string(n)}, {"COM_NIF", dni(n * 7, n % 5 != 2)},
                   {"COM_NOMBRE", names[n % 5]}, {"COM_ID_FACTURA", "F" + std::to_string(n)},
                   {"COM_CLAVE_ID", "1"}, {"COM_BASE_IMPONIBLE_COSTE", "0"},
                   {"COM_BASE_IMPONIBLE", bases[n % 5]}, {"COM_TIPO_IMPOSITIVO", n % 2 ? "21" : "10"},
                   {"COM_SUPLIDOS", n % 3 == 0 ? "X" : ""}, {"COM_CLAVE_OPERACION", keys[n % 5]},
                   {"COM_FECHA_EXPEDICION", n % 13 == 0 ? "" : "15-03-2014"},
                   {"COM_FECHA_OPERACION", n % 17 == 0 ? "" : "14-03-2014"}},
                  {});
    // Issued IGIC invoices whose surcharge rates cannot be found: each shows a box.
    for (int n = 1; n <= 20; ++n)
        addRecord(*book, "F",
                  {{"COM_NUM_REGISTRO", std::to_string(n)}, {"COM_NIF", dni(n * 11, true)},
                   {"COM_NOMBRE", "CLIENTE CANARIO"}, {"COM_ID_FACTURA", "G" + std::to_string(n)},
                   {"COM_CLAVE_ID", "1"}, {"COM_BASE_IMPONIBLE", "50"}, {"COM_TIPO_IMPOSITIVO", "7"},
                   {"COM_FECHA_EXPEDICION", "15-03-2014"}, {"COM_FECHA_OPERACION", "14-03-2014"}},
                  {});
    struct ListsBack {
        runtime::CollectionPtr lists = books::bookServices().listas;
        ~ListsBack() { books::bookServices().listas = lists; }
    } const kept;
    ASSERT_TRUE(kept.lists);
    const runtime::CollectionPtr withoutIgicSurcharges = kept.lists->clone();
    ASSERT_TRUE(withoutIgicSurcharges->remove(rules::lists::RecargoEquivalenciaIgic));
    books::bookServices().listas = withoutIgicSurcharges;

    struct Case {
        const char* name;
        std::int32_t graves, warnings;
    } const cases[] = {
        {"every finding kept", 0, 0},
        {"warnings over their limit", 400, 20},
        {"stopped by serious errors in the middle of a block", 23, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen one = generate(0, c.graves, c.warnings);
        std::int64_t fromWorkers = 0;
        const Seen many = generate(3, c.graves, c.warnings, &fromWorkers);
        EXPECT_GT(fromWorkers, 0);
        expectSame(many, one);
        // The window is left with the count of the records worked through.
        const auto last = std::find_if(one.progress.rbegin(), one.progress.rend(), isRecordCount);
        ASSERT_NE(last, one.progress.rend());
        if (c.graves != 23) {
            EXPECT_EQ(countShown(*last), "170");
        }
        // The fixture shows what it is meant to.
        EXPECT_FALSE(one.findings.empty());
        if (c.graves == 23) {
            EXPECT_FALSE(one.ok);
            EXPECT_TRUE(one.tooManyGraves);
        } else {
            EXPECT_TRUE(one.ok);
            EXPECT_FALSE(one.file.empty());
            EXPECT_FALSE(one.boxes.empty());
            EXPECT_EQ(one.tooManyWarnings, c.warnings == 20);
        }
    }
}

// With more than two CPUs a large book is read by two threads taking turns
// over ranges of record numbers: the file, findings and boxes are those of
// one reading thread, with ranges of no records between, and an unreadable
// value in a range of the second thread told at its own record.
TEST_F(OfficialFileWorkers, ABookReadByTwoThreadsGivesWhatOneGives)
{
    const auto add = [&](int n) {
        addRecord(*book, "E",
                  {{"COM_NUM_REGISTRO", std::to_string(n)}, {"COM_NIF", dni(n * 7, n % 9 != 4)},
                   {"COM_NOMBRE", "CLIENTE " + std::to_string(n)}, {"COM_ID_FACTURA", "F" + std::to_string(n)},
                   {"COM_CLAVE_ID", "1"}, {"COM_BASE_IMPONIBLE", std::to_string(n % 1000) + ".5"},
                   {"COM_TIPO_IMPOSITIVO", "21"}, {"COM_FECHA_EXPEDICION", n % 600 ? "15-03-2014" : ""},
                   {"COM_FECHA_OPERACION", "14-03-2014"}},
                  {});
    };
    // Ranges of 1,024 numbers from the lowest: the second (the second
    // thread's first) has no records, the fourth (its second) holds the
    // unreadable one.
    for (int n = 1; n <= 200; ++n) add(n);
    for (int n = 2100; n <= 2300; ++n) add(n);
    for (int n = 3100; n <= 3300; ++n) add(n);
    db::Error error;
    ASSERT_TRUE(book->Dtb()->executeNative(
        "UPDATE XUQTDAT_LF_EXP SET COM_BASE_IMPONIBLE = X'FF00' WHERE COM_NUM_REGISTRO = 3150", error))
        << error.description;
    const char* before = std::getenv("OSTRELO_WORKERS");
    const std::string kept = before ? before : "";
    const auto onCpus = [&](const char* cpus) {
        setenv("OSTRELO_WORKERS", cpus, 1);
        Seen seen = generate(3, 0, 0);
        if (before) setenv("OSTRELO_WORKERS", kept.c_str(), 1); else unsetenv("OSTRELO_WORKERS");
        return seen;
    };
    const Seen one = onCpus("2");
    const Seen two = onCpus("4");
    expectSame(two, one);
    // The fixture shows what it is meant to: the unreadable value among the
    // findings, which come in record order, so at the same place of both.
    const auto unreadable = [](const Seen& seen) {
        return std::find_if(seen.findings.begin(), seen.findings.end(),
                            [](const std::string& f) { return f.find("\\xFF\\x00") != std::string::npos; }) -
               seen.findings.begin();
    };
    ASSERT_LT(static_cast<std::size_t>(unreadable(one)), one.findings.size());
    EXPECT_EQ(unreadable(two), unreadable(one));
}

}  // namespace
