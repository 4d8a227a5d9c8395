// The official-file import: the record conversion, the checks of the
// declarant record, the report's by-products, a file of another taxpayer
// into the open return, and a return's official file imported and written
// again.
#include "declarants/DeclarantsFixture.h"

#include "app/TQ340_MAIN.h"
#include "books/BookServices.h"
#include "books/clsGestorLibros.h"
#include "books/clsLibroFacturas.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/FormatsSnapshot.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/CodePage.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"
#include "transfer/ConversionRegistro.h"
#include "transfer/clsImportador340.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using runtime::Variant;

namespace {

void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The report is answered as the test says and what it was shown is kept.
class StandInWindows : public transfer::VentanasImportacion {
public:
    bool accept = true;
    int reports = 0;
    transfer::InformeImportacion last;
    // What the progress window was told, of the last run.
    std::vector<std::int64_t> positions;
    std::vector<std::string> texts;
    class Progress : public transfer::ProgresoImportacion {
    public:
        explicit Progress(StandInWindows& windows) : m_windows(windows) {}
        void Inicializar(const std::string&, std::int64_t) override {}
        void Mostrar() override {}
        void EstablecerAvance(std::int64_t position) override { m_windows.positions.push_back(position); }
        void EstablecerMensaje(const std::string& text) override { m_windows.texts.push_back(text); }
        bool booCancelarPulsado() const override { return false; }
        void booCancelarPulsado(bool) override {}
        void Descargar() override {}

    private:
        StandInWindows& m_windows;
    };
    std::unique_ptr<transfer::ProgresoImportacion> objProgreso() override
    {
        positions.clear();
        texts.clear();
        return std::make_unique<Progress>(*this);
    }
    bool booInforme(const transfer::InformeImportacion& informe) override
    {
        ++reports;
        last = informe;
        return accept;
    }
};

// Leaves a mark on the common part of the second record it checks and keeps
// the common part of the third.
class MarkingValidator : public books::InvoiceValidator {
public:
    int calls = 0;
    std::vector<int> marked = {2};  // the calls that mark the record
    runtime::CollectionPtr kept;
    bool booValidarFactura(runtime::Collection& p_colDatos, clsListaErrores&, bool& p_booNifCorrecto) override
    {
        ++calls;
        runtime::CollectionPtr common;
        if (const Variant* item = p_colDatos.find("LF_COM")) item->tryGetCollection(common);
        if (!common) return false;
        if (std::find(marked.begin(), marked.end(), calls) != marked.end())
            books::bookServices().objetos->AsignarValor("LF_COM", "COM_MODIFICADO_PAN", Variant(std::string("S")), *common);
        if (calls == 3) kept = common;
        p_booNifCorrecto = true;
        return true;
    }
};

// The marking checks in place of the validation engine while it lives.
struct StandInChecks {
    StandInChecks() : engine(std::exchange(books::bookServices().validador, std::make_shared<MarkingValidator>())) {}
    ~StandInChecks() { books::bookServices().validador = engine; }
    std::shared_ptr<books::InvoiceValidator> engine;
};

class Import : public declarantstest::DeclarantsTest {
protected:
    void SetUp() override
    {
        DeclarantsTest::SetUp();
        windows = std::make_shared<StandInWindows>();
        previous = transfer::installImportWindows(windows);
    }
    void TearDown() override
    {
        transfer::installImportWindows(previous);
        DeclarantsTest::TearDown();
    }
    // A record of the format with the given fields, the rest blank.
    std::string record(const std::string& format, const std::map<std::string, std::string>& fields)
    {
        std::string text(500, ' ');
        for (const auto& [name, value] : fields)
            EXPECT_TRUE(books::bookServices().formatos->booFTO_AsignarValor(text, value, name, "", 0, format, false, nullptr))
                << name;
        return text;
    }
    std::string declarantRecord(const std::string& year, const std::string& period, const std::string& substitute = " ",
                                const std::string& nif = "12345678Z")
    {
        return record("1", {{"TIPO_REG", "1"}, {"MODELO", "340"}, {"EJERCICIO", year}, {"NIF_DECLARANTE", nif},
                            {"NOM_DECLARANTE", "GARAI HIJOS SL"}, {"TELF_CONTACTO", "944000000"},
                            {"NOM_CONTACTO", "GARAI HIJOS SL"}, {"DECL_SUSTIT", substitute}, {"PERIODO", period}});
    }
    bool import(const std::string& text, runtime::CollectionPtr& declarant, runtime::CollectionPtr& header,
                db::Database* book = nullptr)
    {
        const fs::path file = testsupport::tempRoot() / "in.txt";
        writeFile(file, text);
        bool changed = false;
        return transfer::clsImportador340().booImportar(file.string(), book, changed, declarant, header);
    }
    // The invoice numbers of the issued book of the return, in record order.
    std::vector<std::string> storedInvoices(const runtime::Collection& header)
    {
        std::vector<std::string> ids;
        db::Database book;
        db::Error error;
        EXPECT_TRUE(book.open(books::clsGestorLibros().strArchivoDeclaracion(header), {.readOnly = true}, error));
        db::Recordset rs;
        EXPECT_TRUE(book.openRecordset("SELECT COM_ID_FACTURA FROM XUQTDAT_LF_EXP ORDER BY COM_NUM_REGISTRO", rs, error,
                                       db::RecordsetType::ForwardOnly));
        for (; !rs.isEOF(); rs.moveNext(error)) {
            std::string id;
            rs.text(0, id);
            ids.push_back(id);
        }
        return ids;
    }
    std::string value(const runtime::CollectionPtr& instance, const char* object, const char* property)
    {
        std::string text;
        books::bookServices().objetos->RecuperarValor(object, property, text, *instance);
        return text;
    }
    std::shared_ptr<StandInWindows> windows;
    std::shared_ptr<transfer::VentanasImportacion> previous;
};

}  // namespace

TEST_F(Import, ChunkLengthFromWhereTheSecondRecordStarts)
{
    const fs::path file = testsupport::tempRoot() / "len.txt";
    struct Case {
        std::string bytes;
        const char* length;
    };
    const std::string first(500, 'A');
    const std::vector<Case> cases = {
        {first + "\r\n2340", "500"},             // 506 bytes: not probed
        {first + "2340" + std::string(10, 'x'), "500"},
        {first + "\n2340" + std::string(10, 'x'), "501"},
        {first + "\r\n2340" + std::string(10, 'x'), "502"},
        {first + "\r\n\r\n2340" + std::string(10, 'x'), "500"},
        {std::string(500, ' ') + "\r\n9999xxxxxxxxxx", "500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(500));
        writeFile(file, c.bytes);
        std::string length;
        EXPECT_TRUE(transfer::booObtenerTamañoBuffer(file.string(), 500, "2340", length));
        EXPECT_EQ(length, c.length);
    }
    std::string length;
    EXPECT_FALSE(transfer::booObtenerTamañoBuffer((testsupport::tempRoot() / "none").string(), 500, "2340", length));
}

TEST_F(Import, BlankRecordsAndFieldValues)
{
    EXPECT_TRUE(transfer::booRegistroVacio(""));
    EXPECT_TRUE(transfer::booRegistroVacio(" \t\r\n  "));
    EXPECT_FALSE(transfer::booRegistroVacio("   .  "));

    const std::vector<std::pair<std::string, std::int32_t>> longs = {
        {"12AB", 12}, {"", 0}, {"  7  ", 7}, {"2147483647", 2147483647}, {"2147483648", 0},
        {"-2147483648", 0}, {"2.5", 2}, {"3.5", 4}, {"AB12", 0}, {"-12", -12}, {"000000042", 42},
        {"999999999", 999999999}, {"0", 0}, {"1234567890", 1234567890}, {"12 3", 12}, {"+5", 5}, {"\t9", 0},
        {"7.", 7}, {"0000000000000000000000000123", 123}};
    for (const auto& [text, expected] : longs) EXPECT_EQ(transfer::lngValorLNG(text), expected) << text;
    const std::vector<std::pair<std::string, std::int64_t>> amounts = {
        {"150", 15000}, {"", 0}, {"12AB", 0}, {"-000000000150", -15000}, {"1", 100}, {"  000150  ", 15000},
        {"922337203685477", 92233720368547700}, {"922337203685478", 0}, {"1.5", 150}};
    for (const auto& [text, raw] : amounts) EXPECT_EQ(transfer::curValorCUR(text).raw(), raw) << text;
}

// The record's bytes looked up once per byte give what the code-page
// conversion and then the official clean-up give, for every byte and for
// records that mix them.
TEST_F(Import, RecordBytesInTheOfficialCharacterSet)
{
    const transfer::CaracteresOficiales caracteres;
    const auto byTwoSteps = [](const std::string& bytes) {
        std::string text = platform::toUtf8(platform::CodePage::Ansi, bytes);
        TQ340_MAIN::booNormalizarCadenaHOST(text);
        return text;
    };
    std::string every;
    for (int b = 0; b < 256; ++b) every.push_back(static_cast<char>(b));
    const struct {
        std::string bytes;
        const char* expected;  // written by hand; null: only the same as the two steps
    } cases[] = {
        {"\xD1\xE1ndu \xF1", "\xC3\x91" "ANDU \xC3\x91"},                    // Ñ á ñ
        {"ZUBIRI SA 000\xD1" "1", "ZUBIRI SA 000\xC3\x91" "1"},             // plain, then two bytes
        {"O'Neill <Co> #1*\"[]^`{|}~", "O NEILL (CO)  1          "},  // blanked and bracketed
        {"\x80\xA5\xD0\xD8\xD7\xF7\xDF\xA3", "E\xC3\x91\xC3\x91" "0X/BL"},   // € ¥ Ð Ø × ÷ ß £
        {"a\tb\r\nc\x7F\x01", "A B  C  "},
        {"\x81\x8D\x8F\x90\x9D\xA0\xAD\xBF", nullptr},  // the code page's gaps and odd signs
        {"", ""},
        {every, nullptr},
        {every + every.substr(100) + every.substr(0, 100), nullptr},
    };
    std::string registro = "left from the record before";
    for (const auto& c : cases) {
        caracteres.Convertir(c.bytes, registro);
        EXPECT_EQ(registro, byTwoSteps(c.bytes)) << c.bytes;
        if (c.expected) {
            EXPECT_EQ(registro, c.expected) << c.bytes;
        }
    }
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        caracteres.Convertir(one, registro);
        EXPECT_EQ(registro, byTwoSteps(one)) << b;
        EXPECT_EQ(runtime::charCount(registro), 1u) << b;
    }
    // A record of bytes that stand for themselves comes out as it went in, at
    // every length up to a few runs of sixteen and at a record's full length;
    // each byte value put at the ends of the runs and in the tail after the
    // last run gives the two steps' text there.
    std::string plano;
    while (plano.size() < 500) plano += "1B12345678ZUBIRI-ZABALETA, S.A. (ARDENA) 2014/0001 %&$!?@=+_\\0000000150;:";
    plano.resize(500);
    for (std::size_t largo = 0; largo <= 50; ++largo) {
        caracteres.Convertir(std::string_view(plano).substr(0, largo), registro);
        EXPECT_EQ(registro, plano.substr(0, largo)) << largo;
    }
    caracteres.Convertir(plano, registro);
    EXPECT_EQ(registro, plano);
    // The same over a record of nothing but capitals, digits and blanks.
    std::string comun;
    while (comun.size() < 500) comun += "B12345678 ZUBIRI ZABALETA SA  20140001 0000000150 AZ09 ";
    comun.resize(500);
    caracteres.Convertir(comun, registro);
    EXPECT_EQ(registro, comun);
    for (const std::string& base : {plano, comun})
        for (int b = 0; b < 256; ++b)
            for (const std::size_t lugar : {0, 1, 15, 16, 17, 31, 32, 479, 480, 495, 496, 499}) {
                std::string bytes = base;
                bytes[lugar] = static_cast<char>(b);
                caracteres.Convertir(bytes, registro);
                ASSERT_EQ(registro, byTwoSteps(bytes)) << b << " at " << lugar << " in " << base.substr(0, 10);
            }
    const std::string mezcla = "Zubiri-Zabaleta, s.a. \xD1" "andu <calle> " + plano;  // lowercase, then Ñ, then plain
    caracteres.Convertir(mezcla, registro);
    EXPECT_EQ(registro.substr(0, 37), "ZUBIRI-ZABALETA, S.A. \xC3\x91" "ANDU (CALLE) ");
    EXPECT_EQ(registro, byTwoSteps(mezcla));
}

// One plan fills instance after instance: a record's text fields trimmed,
// its numbers and amounts read, a field the record lacks leaving the
// instance's value, and an instance that holds its values in another order
// filled all the same.
TEST_F(Import, OneAssignmentPlanFillsRecordAfterRecord)
{
    auto& objects = *books::bookServices().objetos;
    const auto key = [&](const char* property) { return "K_" + std::to_string(objects.lngContador("LF_COM", property)); };
    ASSERT_EQ(objects.strTipoMemoria("LF_COM", "COM_NIF"), "STR");
    ASSERT_EQ(objects.strTipoMemoria("LF_COM", "COM_CLAVE_ID"), "LNG");
    ASSERT_NE(key("COM_NIF"), "K_0");
    ASSERT_NE(key("COM_CLAVE_ID"), "K_0");
    const struct {
        const char* nif;  // null: the record lacks the field
        const char* keyId;
        bool reversed;  // the instance holds its values last first
        const char* wantNif;
        std::int32_t wantKeyId;
    } cases[] = {
        {"  12345678Z  ", "2", false, "12345678Z", 2},
        {"X1", " 3 ", false, "X1", 3},
        {nullptr, "1", false, "", 1},
        {"  Y2", "AB", true, "Y2", 0},
        {"Z3 ", "4", false, "Z3", 4},
    };
    const transfer::PlanAsignacion plan("LF_COM");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyId);
        runtime::Collection fields;
        ASSERT_TRUE(fields.add(Variant(std::string("ignored")), "K_999999"));
        if (c.nif) {
            ASSERT_TRUE(fields.add(Variant(std::string(c.nif)), key("COM_NIF")));
        }
        ASSERT_TRUE(fields.add(Variant(std::string(c.keyId)), key("COM_CLAVE_ID")));
        auto made = runtime::Collection::create();
        ASSERT_TRUE(objects.booCrearObjeto("LF_COM", *made));
        auto instance = made;
        if (c.reversed) {
            instance = runtime::Collection::create();
            for (std::int32_t i = made->count(); i >= 1; --i) {
                ASSERT_TRUE(instance->add(*made->find(i), *made->keyAt(i)));
            }
        }
        plan.Asignar(fields, *instance);
        EXPECT_EQ(value(instance, "LF_COM", "COM_NIF"), c.wantNif);
        std::int32_t keyId = -1;
        objects.RecuperarValor("LF_COM", "COM_CLAVE_ID", keyId, *instance);
        EXPECT_EQ(keyId, c.wantKeyId);
        EXPECT_EQ(instance->count(), made->count());
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// The plan writes each value into its slot of the instance: record after
// record, into one instance kept from record to record and into one that
// holds its values in another order, the instance ends as the dictionary's
// own assignment by name leaves it, with the same boxes, whatever the
// field's text, whether the record has the field and whether its value is
// a text at all. Told that the record and the instance hold the keys of the
// call before, where they were, a plan of its own for each instance takes
// the places it learnt and leaves them as by name too, having written each
// slot it says it writes whatever it held (a text over a text); and so does
// one that reads the record's texts where they lie, as an import's copy of
// the formats gives them.
TEST_F(Import, AssignmentPlanLeavesInstancesAsTheDictionaryAssignsByName)
{
    auto& objects = *books::bookServices().objetos;
    const std::string texts[] = {"",         "   ",        "  ABC  ",   "12",          " 0042 ",
                                 "-17",      "+8",         "2.5",       "3.5",         "999999999",
                                 "1000000000", "2147483648", "12AB",    "000000000150", "1.5",
                                 "\xC3\x91" "AND\xC3\x9A  ", "922337203685478", "-000000000150", "\t7", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"};
    for (const char* entity : {"LF_COM", "LF_EXP", "LF_REC", "LF_BIN", "LF_OPI", "DECLARANTE", "DECLARACION"}) {
        SCOPED_TRACE(entity);
        runtime::Collection properties;
        objects.ObtenerListaPropiedades(entity, properties);
        std::vector<std::pair<std::string, std::string>> fields;  // property, record key
        for (const Variant& name : properties) {
            std::string property;
            ASSERT_TRUE(name.tryGetString(property));
            fields.emplace_back(property, "K_" + std::to_string(objects.lngContador(entity, property)));
        }
        ASSERT_FALSE(fields.empty());
        const auto byName = [&](const runtime::Collection& record, runtime::Collection& instance) {
            for (const auto& [property, key] : fields) {
                const Variant* item = record.find(key);
                if (!item) continue;
                const std::string* text = item->stringPtr();
                const std::string valueText = text ? *text : std::string();
                const std::string type = runtime::trimUpper(objects.strTipoMemoria(entity, property));
                Variant value;
                if (type == "LNG") value = Variant::makeLong(transfer::lngValorLNG(valueText));
                else if (type == "CUR") value = Variant(transfer::curValorCUR(valueText));
                else if (type == "STR") value = Variant(runtime::trim(valueText));
                else continue;
                objects.AsignarValor(entity, property, value, instance);
            }
        };
        const transfer::PlanAsignacion plan(entity);
        auto planned = runtime::Collection::create();
        ASSERT_TRUE(objects.booCrearObjeto(entity, *planned));
        auto reference = planned->clone();
        // The same values last first.
        auto reversed = runtime::Collection::create();
        for (std::int32_t i = planned->count(); i >= 1; --i) ASSERT_TRUE(reversed->add(*planned->find(i), *planned->keyAt(i)));
        auto reversedReference = reversed->clone();
        // Records of one layout for the plans told so: the same fields every
        // time (some missing), in an order of their own, with other values.
        const transfer::PlanAsignacion steadyPlan(entity), steadyReversedPlan(entity), inPlacePlan(entity);
        auto steady = planned->clone(), steadyReversed = reversed->clone(), inPlace = planned->clone();
        auto steadyReference = planned->clone(), steadyReversedReference = reversed->clone(),
             inPlaceReference = planned->clone();
        for (std::size_t r = 0; r < 14; ++r) {
            SCOPED_TRACE(r);
            runtime::Collection record, steadyRecord;
            for (std::size_t j = 0; j < fields.size(); ++j) {
                // Properties may share a counter, and so the record's field: the
                // first of them picks its value, or that the record lacks it.
                std::size_t first = 0;
                while (fields[first].second != fields[j].second) ++first;
                if (first != j) continue;
                const auto valueOf = [&](std::size_t pick) {
                    return pick == std::size(texts) + 1 ? Variant::makeLong(static_cast<std::int32_t>(j))
                                                        : Variant(texts[pick % std::size(texts)]);
                };
                const std::size_t pick = (r * 7 + first * 3) % (std::size(texts) + 2);
                if (pick != std::size(texts)) {
                    ASSERT_TRUE(record.add(valueOf(pick), fields[j].second));
                }
                if (first % 5 == 2) continue;
                const Variant steadyValue = valueOf((r * 11 + first * 5) % (std::size(texts) + 2));
                if (first % 2 == 0 || steadyRecord.count() == 0) {
                    ASSERT_TRUE(steadyRecord.add(steadyValue, fields[j].second));
                } else {
                    ASSERT_TRUE(steadyRecord.addBefore(1, steadyValue, fields[j].second));
                }
            }
            // The steady record's texts laid out one after the other, with
            // where each lies.
            runtime::Collection textRecord;
            std::string laidOut;
            std::vector<formats::FormatsSnapshot::Lugar> places;
            for (std::int32_t i = 1; i <= steadyRecord.count(); ++i) {
                const std::string* text = steadyRecord.find(i)->stringPtr();
                const std::string value = text ? *text : std::string();
                ASSERT_TRUE(textRecord.add(Variant(value), *steadyRecord.keyAt(i)));
                places.push_back({static_cast<std::uint32_t>(laidOut.size()), static_cast<std::uint32_t>(value.size())});
                laidOut += value;
            }
            const formats::ValuesInPlace inPlaceValues(laidOut, places);
            for (const auto& [steadyOne, itsPlan] : {std::pair{steady, &steadyPlan},
                                                     std::pair{steadyReversed, &steadyReversedPlan},
                                                     std::pair{inPlace, &inPlacePlan}}) {
                if (r == 0) continue;
                ASSERT_TRUE(itsPlan->aprendido());
                for (const transfer::PlanAsignacion::Escrito& written : itsPlan->escritos()) {
                    Variant* slot = steadyOne->replaceableAt(written.lugar);
                    ASSERT_NE(slot, nullptr);
                    *slot = written.letra == 'S' ? Variant(std::string("left over")) : Variant(runtime::Currency());
                }
            }
            const std::size_t boxesBefore = testsupport::ui().boxes().size();
            plan.Asignar(record, *planned);
            plan.Asignar(record, *reversed);
            steadyPlan.Asignar(steadyRecord, *steady, r > 0);
            steadyReversedPlan.Asignar(steadyRecord, *steadyReversed, r > 0);
            inPlacePlan.Asignar(textRecord, *inPlace, r > 0, r > 0 ? &inPlaceValues : nullptr);
            const std::size_t planBoxes = testsupport::ui().boxes().size() - boxesBefore;
            byName(record, *reference);
            byName(record, *reversedReference);
            byName(steadyRecord, *steadyReference);
            byName(steadyRecord, *steadyReversedReference);
            byName(textRecord, *inPlaceReference);
            EXPECT_EQ(testsupport::ui().boxes().size() - boxesBefore - planBoxes, planBoxes);
            for (const auto& [got, want] : {std::pair{planned, reference}, std::pair{reversed, reversedReference},
                                            std::pair{steady, steadyReference},
                                            std::pair{steadyReversed, steadyReversedReference},
                                            std::pair{inPlace, inPlaceReference}}) {
                ASSERT_EQ(got->count(), want->count());
                for (std::int32_t i = 1; i <= want->count(); ++i) {
                    ASSERT_TRUE(got->keyAt(i) && want->keyAt(i));
                    EXPECT_EQ(*got->keyAt(i), *want->keyAt(i));
                    EXPECT_EQ(*got->find(i), *want->find(i))
                        << *want->keyAt(i) << ": " << got->find(i)->debugText() << " / " << want->find(i)->debugText();
                }
            }
        }
    }
}

TEST_F(Import, SpecialFieldsOfTheCommonAndReceivedParts)
{
    auto& objects = *books::bookServices().objetos;
    struct Case {
        std::int32_t key;
        std::string official, country, nif;
        std::string wantCountry, wantNumber, wantNif;
    };
    const std::vector<Case> cases = {
        {2, "FR12345", "", "X", "FR", "12345", "X"},
        {2, "F", "", "X", "", "", "X"},
        {1, "ABC", "ES", "999999999", "ES", "ABC", ""},
        {3, "N1", "PT", "999999999", "PT", "N1", "999999999"},
    };
    transfer::CamposImportacion issued("LF_EXP"), received("LF_REC");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.official);
        auto common = runtime::Collection::create();
        ASSERT_TRUE(objects.booCrearObjeto("LF_COM", *common));
        objects.AsignarValor("LF_COM", "COM_CLAVE_ID", Variant::makeLong(c.key), *common);
        objects.AsignarValor("LF_COM", "COM_NUM_ID_OFICIAL", Variant(c.official), *common);
        objects.AsignarValor("LF_COM", "COM_PAIS_OFICIAL", Variant(c.country), *common);
        objects.AsignarValor("LF_COM", "COM_NIF", Variant(c.nif), *common);
        runtime::Collection data;
        data.add(Variant(common), "LF_COM");
        issued.Empezar(objects, data);
        issued.CalcularEspeciales("LF_COM");
        EXPECT_EQ(value(common, "LF_COM", "COM_PAIS"), c.wantCountry);
        EXPECT_EQ(value(common, "LF_COM", "COM_NUM_ID"), c.wantNumber);
        EXPECT_EQ(value(common, "LF_COM", "COM_NIF"), c.wantNif);
    }
    for (const auto& [text, count] : std::vector<std::pair<std::string, std::string>>{{" 12 ", "12"}, {"1A", "0"}}) {
        auto part = runtime::Collection::create();
        ASSERT_TRUE(objects.booCrearObjeto("LF_REC", *part));
        objects.AsignarValor("LF_REC", "REC_NUM_FACTURAS_FICHERO", Variant(text), *part);
        runtime::Collection data;
        data.add(Variant(part), "LF_REC");
        received.Empezar(objects, data);
        received.CalcularEspeciales("LF_REC");
        std::int32_t read = -1;
        objects.RecuperarValor("LF_REC", "REC_NUM_FACTURAS", read, *part);
        EXPECT_EQ(std::to_string(read), count) << text;
    }
    transfer::ContadoresLibro counters;
    EXPECT_EQ(transfer::lngSiguienteNumeroRegistro(counters, "LF_EXP"), 1);
    transfer::IncrementarNumeroRegistro(counters, "LF_EXP");
    EXPECT_EQ(transfer::lngSiguienteNumeroRegistro(counters, "LF_EXP"), 2);
    EXPECT_EQ(transfer::lngSiguienteNumeroRegistro(counters, "LF_REC"), 1);
}

TEST_F(Import, TheDeclarantRecordMakesTheReturnOrStopsTheImport)
{
    windows->accept = false;  // look at what the analysis made, store nothing
    struct Case {
        std::string year, period, substitute;
        std::string message;  // part of the box's text, "" when none
        std::string kind, motive;
    };
    const std::vector<Case> cases = {
        {"2013", "1T", " ", "2014", "", ""},
        {"2014", "0A", " ", "anual", "", ""},
        {"2014", "1T", " ", "", "N", "V"},
        {"2014", "05", " ", "", "N", "D"},
        {"2014", "05", "S", "", "S", "D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year + " " + c.period + " " + c.substitute);
        testsupport::ui().clear();
        if (!c.message.empty()) testsupport::ui().answerMessage(platform::vb::OK);
        runtime::CollectionPtr declarant, header;
        EXPECT_FALSE(import(declarantRecord(c.year, c.period, c.substitute) + "\r\n", declarant, header));
        if (!c.message.empty()) {
            ASSERT_FALSE(testsupport::ui().boxes().empty());
            EXPECT_NE(testsupport::ui().boxes().back().text.find(c.message), std::string::npos)
                << testsupport::ui().boxes().back().text;
            continue;
        }
        ASSERT_TRUE(header);
        EXPECT_EQ(value(header, "DECLARACION", "TIPO"), c.kind);
        EXPECT_EQ(value(header, "DECLARACION", "MOTIVO"), c.motive);
        EXPECT_EQ(value(header, "DECLARACION", "DESTINO"), "-");
        EXPECT_NE(value(header, "DECLARACION", "IDENTIFICATIVO").find("12345678Z_"), std::string::npos);
        EXPECT_EQ(windows->last.lngProcesados, 1);
    }
    EXPECT_TRUE(rows("SELECT NIF FROM DECLARACIONES").empty());
    EXPECT_TRUE(rows("SELECT NIF FROM PERSONAS").empty());
}

TEST_F(Import, TruncatedAndUnknownFilesStoreNothing)
{
    const std::vector<std::string> inputs = {
        "",                                        // nothing to read
        declarantRecord("2014", "1T").substr(0, 40),  // cut inside the declarant record
        "9" + std::string(499, 'X'),                 // of no known kind
    };
    for (const std::string& text : inputs) {
        SCOPED_TRACE(text.size());
        testsupport::ui().clear();
        testsupport::ui().answerMessage(platform::vb::OK);
        runtime::CollectionPtr declarant, header;
        EXPECT_FALSE(import(text, declarant, header));
        EXPECT_FALSE(testsupport::ui().boxes().empty());
        EXPECT_TRUE(rows("SELECT NIF FROM DECLARACIONES").empty());
    }
}

// The last line of a file lost its trailing blanks in a text editor: it is
// padded with blanks and imports, whatever line end it has. Cut inside a
// number it had begun, it is a record cut short: the file is refused with its
// message. (Without a line end it is a cut file: see below.)
TEST_F(Import, AShortLastRecordIsPaddedUnlessANumberIsCut)
{
    const auto invoice = [&](const std::string& id) {
        return record("2", {{"TIPO_REG", "2"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", "12345678Z"},
                            {"CLAVE_LIBRO", "E"}, {"NOMBRE", "ZUBIRI SA"}, {"FECHA_EXPED", "20140315"},
                            {"ID_FACTURA", id}});
    };
    const std::string head = declarantRecord("2014", "1T") + "\r\n" + invoice("F-1") + "\r\n";
    const std::string last = invoice("F-2");
    const std::string stripped = last.substr(0, last.find_last_not_of(' ') + 1);
    ASSERT_LT(stripped.size(), 500u);
    const StandInChecks checks;
    for (const char* end : {"\r\n", "\n"}) {
        SCOPED_TRACE(std::string("line end of ") + std::to_string(std::string(end).size()));
        execute("DELETE FROM DECLARACIONES");
        runtime::CollectionPtr declarant, header;
        ASSERT_TRUE(import(head + stripped + end, declarant, header));
        EXPECT_EQ(windows->last.lngProcesados, 3);
        EXPECT_EQ(windows->last.lngRechazados, 0);
        EXPECT_EQ(storedInvoices(*header), (std::vector<std::string>{"F-1", "F-2"}));
    }

    // Cut within the date of issue, after its year.
    const std::size_t date = last.find("20140315");
    ASSERT_NE(date, std::string::npos);
    execute("DELETE FROM DECLARACIONES");
    testsupport::ui().clear();
    testsupport::ui().answerMessage(platform::vb::OK);
    runtime::CollectionPtr declarant, header;
    EXPECT_FALSE(import(head + last.substr(0, date + 4) + "\r\n", declarant, header));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_NE(testsupport::ui().boxes()[0].text.find("500"), std::string::npos) << testsupport::ui().boxes()[0].text;
    EXPECT_TRUE(rows("SELECT NIF FROM DECLARACIONES").empty());
}

// What the report and its files say of a short last record. Without a line
// end after it the file ends inside it: it was cut, and the record is
// rejected (counted, in the rejected file, named in the report) while the
// records before it import. With a line end it is padded, with a warning
// that names it in the report and in the errors-and-warnings file.
TEST_F(Import, ALastRecordShortOfItsLengthIsRejectedWhenCutAndWarnedWhenPadded)
{
    const auto invoice = [&](const std::string& id, const std::string& total) {
        return record("2", {{"TIPO_REG", "2"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", "12345678Z"},
                            {"CLAVE_LIBRO", "E"}, {"NOMBRE", "ZUBIRI SA"}, {"FECHA_EXPED", "20140315"},
                            {"ID_FACTURA", id}, {"IMP_FACTURA", total}});
    };
    const std::string last = invoice("F-2", "0000000126200");
    const std::size_t date = last.find("20140315");
    ASSERT_NE(date, std::string::npos);
    const struct {
        const char* what;
        std::string separator;  // between the records
        std::string tail;       // the last record as the file ends
        bool cut;
        std::size_t characters;
    } cases[] = {
        {"cut 250 characters in", "\r\n", last.substr(0, 250), true, 250},
        {"cut inside a number it had begun", "\r\n", last.substr(0, date + 4), true, date + 4},
        {"cut, in a file without line ends", "", last.substr(0, 250), true, 250},
        {"stripped of its blanks, CR LF", "\r\n", last.substr(0, 250) + "\r\n", false, 250},
        {"stripped of its blanks, LF", "\r\n", last.substr(0, 250) + "\n", false, 250},
    };
    const StandInChecks checks;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        execute("DELETE FROM DECLARACIONES");
        fs::remove(transfer::clsImportador340::strFicheroRechazados());
        fs::remove(transfer::clsImportador340::strFicheroErrores());
        const std::string text = declarantRecord("2014", "1T") + c.separator + invoice("F-1", "0000000121000") + c.separator + c.tail;
        runtime::CollectionPtr declarant, header;
        ASSERT_TRUE(import(text, declarant, header));
        EXPECT_TRUE(testsupport::ui().boxes().empty());
        const transfer::InformeImportacion& report = windows->last;
        EXPECT_EQ(report.lngLeidos, 3);
        EXPECT_EQ(report.lngProcesados, c.cut ? 2 : 3);
        EXPECT_EQ(report.lngRechazados, c.cut ? 1 : 0);
        EXPECT_EQ(report.lngAvisos, c.cut ? 0 : 1);
        EXPECT_EQ(report.lngErrores, 0);
        const std::string characters = std::to_string(c.characters);
        if (c.cut) {
            EXPECT_EQ(report.strAviso, "El fichero termina dentro del registro 3, que tiene " + characters +
                                           " caracteres y ningún fin de línea: el fichero está cortado y ese registro "
                                           "se ha rechazado.");
            ASSERT_EQ(report.strFicheroRechazados, transfer::clsImportador340::strFicheroRechazados());
            std::string rejected = c.tail;
            rejected.resize(500, ' ');
            EXPECT_EQ(readFile(report.strFicheroRechazados), platform::fromUtf8Lossy(platform::CodePage::Ansi, rejected + "\r\n"));
            EXPECT_EQ(report.strFicheroErroresAvisos, "");
        } else {
            const std::string warning = "El registro 3 tiene " + characters +
                                        " caracteres y acaba en un fin de línea: se ha completado con blancos hasta 500.";
            EXPECT_EQ(report.strAviso, warning);
            EXPECT_EQ(report.strFicheroRechazados, "");
            ASSERT_EQ(report.strFicheroErroresAvisos, transfer::clsImportador340::strFicheroErrores());
            std::string padded = last.substr(0, 250);
            padded.resize(500, ' ');
            // The file is in the system's code page.
            EXPECT_EQ(readFile(report.strFicheroErroresAvisos),
                      platform::fromUtf8Lossy(platform::CodePage::Ansi,
                                              "\r\nR:00000002:" + padded + "\r\n\r\n" +
                                                  "     AVISO   Número de registro : 3\r\n" + "             " + warning +
                                                  "\r\n"));
        }
        // What was stored: never a record made of what the cut lost.
        EXPECT_EQ(storedInvoices(*header), c.cut ? std::vector<std::string>{"F-1"} : (std::vector<std::string>{"F-1", "F-2"}));
    }
}

// A general-VAT book and its IGIC twin are tables of their own, each
// numbered 1, 2, 3 ... in file order as the official file numbers its books:
// no number is met twice in a table, whether a book's records follow one
// another or its book comes back after others.
TEST_F(Import, TwinBooksAreNumberedEachInItsOwnTable)
{
    std::string text = declarantRecord("2014", "1T") + "\r\n";
    for (const auto& [key, id] : std::vector<std::pair<std::string, std::string>>{
             {"E", "E-1"}, {"F", "F-1"}, {"E", "E-2"}, {"F", "F-2"}, {"R", "R-1"}, {"R", "R-2"}, {"E", "E-3"}})
        text += record("2", {{"TIPO_REG", "2"}, {"MODELO", "340"}, {"EJERCICIO", "2014"},
                             {"NIF_DECLARANTE", "12345678Z"}, {"CLAVE_LIBRO", key}, {"NOMBRE", "ZUBIRI SA"},
                             {"ID_FACTURA", id}}) +
                "\r\n";
    const StandInChecks checks;
    runtime::CollectionPtr declarant, header;
    ASSERT_TRUE(import(text, declarant, header));
    db::Database book;
    db::Error error;
    ASSERT_TRUE(book.open(books::clsGestorLibros().strArchivoDeclaracion(*header), {.readOnly = true}, error));
    std::vector<std::string> numbered;
    for (const char* table : {"XUQTDAT_LF_EXP", "XUQTDAT_LF_EXP_IGIC", "XUQTDAT_LF_REC"}) {
        db::Recordset rs;
        ASSERT_TRUE(book.openRecordset(std::string("SELECT COM_NUM_REGISTRO, COM_ID_FACTURA FROM ") + table +
                                           " ORDER BY COM_NUM_REGISTRO",
                                       rs, error, db::RecordsetType::ForwardOnly));
        for (; !rs.isEOF(); rs.moveNext(error)) {
            std::string number, id;
            rs.text(0, number);
            rs.text(1, id);
            numbered.push_back(std::string(table).substr(8) + ":" + number + ":" + id);
        }
    }
    EXPECT_EQ(numbered, (std::vector<std::string>{"LF_EXP:1:E-1", "LF_EXP:2:E-2", "LF_EXP:3:E-3", "LF_EXP_IGIC:1:F-1",
                                                  "LF_EXP_IGIC:2:F-2", "LF_REC:1:R-1", "LF_REC:2:R-2"}));
}

TEST_F(Import, TheWindowIsToldAFewTimesASecondAndLeftWithTheWholeCount)
{
    std::string text = declarantRecord("2014", "1T") + "\r\n";
    for (int n = 1; n <= 1200; ++n)
        text += record("2", {{"TIPO_REG", "2"}, {"MODELO", "340"}, {"EJERCICIO", "2014"},
                             {"NIF_DECLARANTE", "12345678Z"}, {"CLAVE_LIBRO", "E"}, {"NOMBRE", "ZUBIRI SA"},
                             {"ID_FACTURA", "E-" + std::to_string(n)}}) +
                "\r\n";
    const StandInChecks checks;
    runtime::CollectionPtr declarant, header;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(import(text, declarant, header));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_FALSE(windows->positions.empty());
    ASSERT_FALSE(windows->texts.empty());
    // Every piece the reading took: the empty one after the last line end too.
    EXPECT_EQ(windows->positions.back(), 1202 * 500);
    EXPECT_EQ(windows->texts.back(), "Número de registro : 1.201");
    EXPECT_LE(windows->texts.size(), static_cast<std::size_t>(2 + took.count() / 100));
    EXPECT_LE(windows->positions.size(), static_cast<std::size_t>(2 + took.count() / 100));
}

// Each record is converted into instances of its own: what the checks of
// one record leave on it is not on the next, and an instance they keep
// holds its own record's values after the import goes on.
TEST_F(Import, EachRecordHasInstancesOfItsOwn)
{
    std::string text = declarantRecord("2014", "1T") + "\r\n";
    // The sixth comes after instances taken back twice in a row, the third
    // one kept by the checks: the mark stays with its own record still.
    for (const char* invoice : {"F-1", "F-2", "F-3", "F-4", "F-5", "F-6", "F-7", "F-8"})
        text += record("2", {{"TIPO_REG", "2"}, {"MODELO", "340"}, {"EJERCICIO", "2014"},
                             {"NIF_DECLARANTE", "12345678Z"}, {"CLAVE_LIBRO", "E"}, {"NOMBRE", "ZUBIRI SA"},
                             {"ID_FACTURA", invoice}}) +
                "\r\n";
    auto validator = std::make_shared<MarkingValidator>();
    validator->marked = {2, 6};
    auto engine = std::exchange(books::bookServices().validador, validator);
    runtime::CollectionPtr declarant, header;
    const bool imported = import(text, declarant, header);
    books::bookServices().validador = engine;
    ASSERT_TRUE(imported);
    EXPECT_EQ(validator->calls, 8);
    ASSERT_TRUE(validator->kept);
    EXPECT_EQ(value(validator->kept, "LF_COM", "COM_ID_FACTURA"), "F-3");
    EXPECT_EQ(value(validator->kept, "LF_COM", "COM_MODIFICADO_PAN"), "");

    db::Database book;
    db::Error error;
    ASSERT_TRUE(book.open(books::clsGestorLibros().strArchivoDeclaracion(*header), {.readOnly = true}, error))
        << error.description;
    db::Recordset rs;
    ASSERT_TRUE(book.openRecordset("SELECT COM_ID_FACTURA, COM_MODIFICADO_PAN FROM XUQTDAT_LF_EXP ORDER BY "
                                   "COM_NUM_REGISTRO",
                                   rs, error, db::RecordsetType::ForwardOnly));
    std::vector<std::string> stored;
    for (; !rs.isEOF(); rs.moveNext(error)) {
        std::string invoice, mark;
        rs.text(0, invoice);
        rs.text(1, mark);
        stored.push_back(invoice + ":" + mark);
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"F-1:", "F-2:S", "F-3:", "F-4:", "F-5:", "F-6:S", "F-7:", "F-8:"}));
}

namespace {

// Checks that write over every value of a record's common and issued parts
// after taking down what each held when the checks began.
class ScribblingValidator : public books::InvoiceValidator {
public:
    bool scribble = false;
    std::vector<std::string> seen;  // one line a record, as the checks found it
    bool booValidarFactura(runtime::Collection& p_colDatos, clsListaErrores&, bool& p_booNifCorrecto) override
    {
        std::string line;
        for (const char* part : {"LF_COM", "LF_EXP"}) {
            runtime::CollectionPtr instance;
            if (const Variant* item = p_colDatos.find(part)) item->tryGetCollection(instance);
            if (!instance) return false;
            for (std::int32_t i = 1; i <= instance->count(); ++i) {
                line += *instance->keyAt(i) + "=" + instance->valueAt(i)->debugText() + ";";
                if (!scribble) continue;
                Variant& value = *instance->replaceableAt(i);
                if (std::string* text = value.stringPtr()) *text = "#";
                else if (value.kind() == runtime::VariantKind::Currency) value.setCurrency(runtime::Currency::fromRaw(987654));
                else if (value.kind() == runtime::VariantKind::Long) value.setLong(4321);
            }
        }
        seen.push_back(std::move(line));
        p_booNifCorrecto = true;
        return true;
    }
};

}  // namespace

// What the checks leave in a record's instances never reaches the next
// record's: each record's instances, as the checks find them, are those of
// a run whose checks write nothing, whatever the record gives or leaves.
TEST_F(Import, WhatOneRecordsChecksLeaveNeverReachesTheNextRecord)
{
    std::string text = declarantRecord("2014", "1T") + "\r\n";
    for (const char* invoice : {"F-1", "F-2", "F-3", "F-4", "F-5"})
        text += record("2", {{"TIPO_REG", "2"}, {"MODELO", "340"}, {"EJERCICIO", "2014"},
                             {"NIF_DECLARANTE", "12345678Z"}, {"CLAVE_LIBRO", "E"}, {"NOMBRE", "ZUBIRI SA"},
                             {"ID_FACTURA", invoice}}) +
                "\r\n";
    std::vector<std::string> runs[2];
    for (const bool scribble : {false, true}) {
        auto validator = std::make_shared<ScribblingValidator>();
        validator->scribble = scribble;
        // The second run replaces the return the first made.
        if (scribble) testsupport::ui().answerMessage(platform::vb::Yes);
        auto engine = std::exchange(books::bookServices().validador, validator);
        runtime::CollectionPtr declarant, header;
        const bool imported = import(text, declarant, header);
        books::bookServices().validador = engine;
        ASSERT_TRUE(imported);
        runs[scribble] = validator->seen;
    }
    ASSERT_EQ(runs[0].size(), 5u);
    for (std::size_t i = 0; i < runs[0].size(); ++i) EXPECT_EQ(runs[1][i], runs[0][i]) << "record " << i + 1;
}

namespace {

// A work copy of the template whose issued book refuses the record numbered
// kRefused, as a constraint of the table would.
class RefusingWorkCopy : public transfer::ImportWorkCopy {
public:
    static constexpr int kRefused = 300;
    db::Database* open() override
    {
        m_path = (testsupport::tempRoot() / "refusing.MDB").string();
        fs::copy_file(books::clsGestorLibros().strDeclaracionBase(), m_path, fs::copy_options::overwrite_existing);
        db::Error error;
        if (!m_base.open(m_path, {.exclusive = true, .readOnly = false}, error) ||
            !m_base.executeNative("CREATE TRIGGER refuse BEFORE INSERT ON XUQTDAT_LF_EXP WHEN NEW.COM_NUM_REGISTRO = " +
                                      std::to_string(kRefused) + " BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                                  error)) {
            ADD_FAILURE() << error.description;
            return nullptr;
        }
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
    ~RefusingWorkCopy() override { finish(); }

private:
    std::string m_path;
    db::Database m_base;
};

}  // namespace

// A row its book table refuses goes to the rejected records with its own
// box, and the import goes on; the records after it take the numbers on, so
// the book is numbered 1, 2, 3 ... in file order. (A storage failure ends the
// import instead: ImportFault.)
TEST_F(Import, ARowTheBookTableRefusesIsRejectedAndTheImportGoesOn)
{
    std::string text = declarantRecord("2014", "1T") + "\r\n";
    std::string refused;
    for (int n = 1; n <= 2 * RefusingWorkCopy::kRefused; ++n) {
        const std::string line = record("2", {{"TIPO_REG", "2"}, {"MODELO", "340"}, {"EJERCICIO", "2014"},
                                              {"NIF_DECLARANTE", "12345678Z"}, {"CLAVE_LIBRO", "E"},
                                              {"NOMBRE", "ZUBIRI SA"}, {"ID_FACTURA", "F-" + std::to_string(n)}});
        if (n == RefusingWorkCopy::kRefused) refused = line;
        text += line + "\r\n";
    }
    auto before = transfer::installImportWorkCopies([] { return std::make_shared<RefusingWorkCopy>(); });
    auto engine = std::exchange(books::bookServices().validador, std::make_shared<MarkingValidator>());
    testsupport::ui().clear();
    testsupport::ui().answerMessage(platform::vb::OK);
    runtime::CollectionPtr declarant, header;
    const bool imported = import(text, declarant, header);
    books::bookServices().validador = engine;
    transfer::installImportWorkCopies(before);
    ASSERT_TRUE(imported);
    // The box of the refused insert: the refusal as the database layer words it.
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes().front().title, "");
    EXPECT_NE(testsupport::ui().boxes().front().text.find("regla de validación"), std::string::npos)
        << testsupport::ui().boxes().front().text;
    EXPECT_EQ(windows->last.lngProcesados, 2 * RefusingWorkCopy::kRefused);  // the declarant and all but one
    EXPECT_EQ(windows->last.lngRechazados, 1);
    EXPECT_EQ(windows->last.strFicheroRechazados, transfer::clsImportador340::strFicheroRechazados());
    std::ifstream in(transfer::clsImportador340::strFicheroRechazados(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), refused + "\r\n");

    db::Database book;
    db::Error error;
    ASSERT_TRUE(book.open(books::clsGestorLibros().strArchivoDeclaracion(*header), {.readOnly = true}, error));
    db::Recordset rs;
    ASSERT_TRUE(book.openRecordset("SELECT COUNT(*), MIN(COM_NUM_REGISTRO), MAX(COM_NUM_REGISTRO), "
                                   "SUM(COM_ID_FACTURA = 'F-" + std::to_string(RefusingWorkCopy::kRefused) + "'), "
                                   "MAX(CASE WHEN COM_NUM_REGISTRO = " + std::to_string(RefusingWorkCopy::kRefused) +
                                       " THEN COM_ID_FACTURA END) FROM XUQTDAT_LF_EXP",
                                   rs, error, db::RecordsetType::ForwardOnly));
    std::string count, low, high, refusedStored, atRefused;
    rs.text(0, count);
    rs.text(1, low);
    rs.text(2, high);
    rs.text(3, refusedStored);
    rs.text(4, atRefused);
    const std::string stored = std::to_string(2 * RefusingWorkCopy::kRefused - 1);
    EXPECT_EQ(count + "/" + low + "/" + high + "/" + refusedStored + "/" + atRefused,
              stored + "/1/" + stored + "/0/F-" + std::to_string(RefusingWorkCopy::kRefused + 1));
}
