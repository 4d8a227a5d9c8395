// The official-file record of every book, built from what is worked out once
// per book, against the record that the usual way builds from the same
// instances: for values that take each branch of the texts (signs, four
// decimals, blanks, empty and wide texts, characters outside ASCII, dates
// that are no dates, amounts whose hundredths leave the range, supplied
// amounts with and without a cash-accounting key) and for instances the
// usual way has to refuse or convert, the record, the result and the
// messages must be the same.
#include "returns/PreparedBookRecord.h"

#include "returns/ReturnsFixture.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "books/BookServices.h"
#include "books/TQ340_MAIN.h"
#include "books/clsFactura.h"
#include "books/clsGestorLibros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UserInterface.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"

namespace {

using returnstest::Values;

// Takes every box with its default answer and keeps its text.
class RecordingUserInterface : public platform::UserInterface {
public:
    std::vector<std::string> texts;
    int messageBox(const platform::MessageBoxRequest& request) override
    {
        texts.push_back(request.title + ": " + request.text);
        return platform::defaultAnswer(request.style);
    }
    bool inputBox(const platform::InputBoxRequest&, std::string&) override { return false; }
    bool chooseFile(const platform::FileChoiceRequest&, std::string&) override { return false; }
    bool chooseFolder(const platform::FolderChoiceRequest&, std::string&) override { return false; }
};

// The values of one case, by the property's memory type and data type;
// `fixed` names values of their own.
struct Case {
    const char* name;
    const char* amount;
    const char* whole;
    const char* text;
    const char* date;
    Values fixed;
};

const Case kCases[] = {
    {"plain values", "1234.5", "7", "TEXTO", "05-03-2014", {{"REC_NUM_FACTURAS_FICHERO", "000000000000000001"}}},
    {"negative amounts of four decimals, blanks around the texts", "-0.0051", "-3", "  ALREDEDOR  ", "5-3-2014",
     {{"COM_SUPLIDOS", "X"}, {"COM_CLAVE_OPERACION", " z "}}},
    {"zeros and empty texts", "0", "0", "", "", {{"COM_SUPLIDOS", ""}}},
    {"rates and amounts with more digits than the fields", "99999999.9999", "2147483647",
     "UN TEXTO MUCHO MAS LARGO QUE CUALQUIER CAMPO DEL REGISTRO OFICIAL DE LA DECLARACION 340", "31-12-2014",
     {{"COM_SUPLIDOS", "X"}, {"COM_CLAVE_OPERACION", "9"}}},
    {"characters outside ASCII, a date that is no date", "12.3456", "12", "IÑAKI ÇÉDILLE", "31-02-2014",
     {{"COM_CLAVE_OPERACION", "1"}}},
    {"amounts whose hundredths leave the range", "922337203685477.5807", "1", "X", "29-02-2016",
     {{"COM_SUPLIDOS", "X"}}},
    {"the smallest amount", "-922337203685477.5808", "1", "X", "01-01-2014", {}},
};

class PreparedRecord : public returnstest::ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        previous = platform::installUserInterface(std::make_unique<RecordingUserInterface>());
    }
    void TearDown() override
    {
        platform::installUserInterface(std::move(previous));
        ReturnsTest::TearDown();
    }
    RecordingUserInterface& boxes() { return static_cast<RecordingUserInterface&>(platform::userInterface()); }

    // The instances of one record of the book: declarant, header, the common
    // part, the book's own part and the computed part, filled as the case says.
    runtime::CollectionPtr record(const std::string& object, const std::string& letter, const Case& c)
    {
        objects::clsgestorObjetos& dictionary = *books::bookServices().objetos;
        auto data = runtime::Collection::create();
        data->add(runtime::Variant(sampleDeclarant()), "DECLARANTE");
        data->add(runtime::Variant(header({{"IDENTIFICATIVO", "B48123459_20140309170503_042"},
                                           {"NIF", "B48123459"},
                                           {"PERIODO", "03"}})),
                  "DECLARACION");
        for (const std::string& entity : {std::string("LF_COM"), object}) {
            auto instance = runtime::Collection::create();
            EXPECT_TRUE(dictionary.booCrearObjeto(entity, *instance));
            runtime::Collection names;
            dictionary.ObtenerListaPropiedades(entity, names);
            for (const runtime::Variant& item : names) {
                const std::string property = *item.stringPtr();
                const std::string memory = dictionary.strTipoMemoria(entity, property);
                const auto fixed = c.fixed.find(property);
                std::string text = dictionary.strTipoDato(entity, property) == "FECHA" ? c.date : c.text;
                runtime::Variant value;
                if (memory == "CUR") {
                    runtime::Currency amount;
                    EXPECT_TRUE(runtime::Currency::fromText(c.amount, amount)) << c.amount;
                    value = runtime::Variant(amount);
                } else if (memory == "LNG") {
                    value = runtime::Variant::makeLong(std::stoi(c.whole));
                } else if (memory == "STR") {
                    value = runtime::Variant(fixed != c.fixed.end() ? fixed->second : text);
                } else {
                    continue;
                }
                EXPECT_TRUE(dictionary.AsignarValor(entity, property, value, *instance)) << entity << "." << property;
            }
            dictionary.AsignarValor("LF_COM", "COM_TIPO_LIBRO", runtime::Variant(letter), *instance);
            data->add(runtime::Variant(instance), entity);
        }
        auto computed = runtime::Collection::create();
        EXPECT_TRUE(dictionary.booCrearObjeto("DA_REG_FACTURA", *computed));
        data->add(runtime::Variant(computed), "DA_REG_FACTURA");
        EXPECT_TRUE(books::clsFactura().booCALCULAR_DatosAdicionales(*data));
        return data;
    }

    struct Outcome {
        bool built = false;
        std::string record;
        std::vector<std::string> messages;
    };
    // The record built both ways: the usual way, then the prepared one
    // (prepared again for each record, as the writer does once per book).
    std::pair<Outcome, Outcome> bothWays(const std::string& format, const std::string& object,
                                         const runtime::Collection& data, bool expectPrepared = true)
    {
        runtime::Collection names;
        for (const char* name : {"LF_COM", object.c_str(), "DA_REG_FACTURA"}) names.add(runtime::Variant(std::string(name)));
        Outcome usual, prepared;
        boxes().texts.clear();
        usual.built = TQ340_MAIN::booGENERAR_REGISTRO(format, names, data, usual.record);
        usual.messages = boxes().texts;
        returns::PreparedBookRecord builder;
        EXPECT_EQ(builder.prepare(format, names, *books::bookServices().objetos, *books::bookServices().formatos),
                  expectPrepared);
        boxes().texts.clear();
        prepared.built = builder.build(data, prepared.record);
        prepared.messages = boxes().texts;
        return {usual, prepared};
    }

    struct Book {
        std::string object, letter, format;
    };
    std::vector<Book> catalogue()
    {
        std::vector<Book> out;
        const runtime::CollectionPtr list = books::clsGestorLibros().colLista_TiposLibroFacturas();
        for (const runtime::Variant& item : *list) {
            const runtime::Collection& entry = *item.collectionPtr();
            Book book;
            entry.find("OBJETO")->tryGetString(book.object);
            entry.find("TIPO_LIBRO")->tryGetString(book.letter);
            entry.find("TIPO_REGISTRO")->tryGetString(book.format);
            out.push_back(book);
        }
        return out;
    }

    std::unique_ptr<platform::UserInterface> previous;
};

TEST_F(PreparedRecord, EveryBookGivesTheUsualRecordForEveryCase)
{
    const std::vector<Book> books = catalogue();
    ASSERT_EQ(books.size(), 7u);
    for (const Book& book : books)
        for (const Case& c : kCases) {
            SCOPED_TRACE(book.letter + " (" + book.object + "), " + c.name);
            const auto data = record(book.object, book.letter, c);
            const auto [usual, prepared] = bothWays(book.format, book.object, *data);
            EXPECT_EQ(prepared.built, usual.built);
            EXPECT_EQ(prepared.record, usual.record);
            EXPECT_EQ(prepared.messages, usual.messages);
        }
}

// The writer prepares once per book and builds record after record over
// the same kept texts: every record must still be its own, whatever the one
// before held (longer texts, other signs, a record that went the usual way).
TEST_F(PreparedRecord, OneBuilderGivesTheUsualRecordRecordAfterRecord)
{
    for (const Book& book : catalogue()) {
        SCOPED_TRACE(book.letter + " (" + book.object + ")");
        runtime::Collection names;
        for (const std::string& name : {std::string("LF_COM"), book.object, std::string("DA_REG_FACTURA")})
            names.add(runtime::Variant(name));
        returns::PreparedBookRecord builder;
        ASSERT_TRUE(builder.prepare(book.format, names, *books::bookServices().objetos, *books::bookServices().formatos));
        // The cases forward and back, twice: the second time every other
        // record lacks its name, so that the usual way builds it.
        std::vector<const Case*> order;
        for (const Case& c : kCases) order.push_back(&c);
        for (auto c = std::rbegin(kCases); c != std::rend(kCases); ++c) order.push_back(&*c);
        const std::size_t once = order.size();
        order.insert(order.end(), order.begin(), order.end());
        for (std::size_t n = 0; n < order.size(); ++n) {
            const Case* c = order[n];
            SCOPED_TRACE(std::string(c->name) + " (record " + std::to_string(n + 1) + ")");
            auto data = record(book.object, book.letter, *c);
            if (n >= once && n % 2 == 1) data->find("LF_COM")->collectionPtr()->remove("COM_NOMBRE");
            std::string usual, prepared;
            boxes().texts.clear();
            const bool usualBuilt = TQ340_MAIN::booGENERAR_REGISTRO(book.format, names, *data, usual);
            const std::vector<std::string> usualMessages = boxes().texts;
            boxes().texts.clear();
            EXPECT_EQ(builder.build(*data, prepared), usualBuilt);
            EXPECT_EQ(prepared, usual);
            EXPECT_EQ(boxes().texts, usualMessages);
        }
    }
}

// The writer refills the same instances record after record: a value is
// read where it stood before only while its instance has neither gained nor
// lost an item, and where the items moved it is found again by its key.
TEST_F(PreparedRecord, TheSameInstancesRefilledAreReadWhereTheirItemsNowStand)
{
    runtime::Collection names;
    for (const char* name : {"LF_COM", "LF_EXP", "DA_REG_FACTURA"}) names.add(runtime::Variant(std::string(name)));
    returns::PreparedBookRecord builder;
    ASSERT_TRUE(builder.prepare("2", names, *books::bookServices().objetos, *books::bookServices().formatos));
    const auto data = record("LF_EXP", "E", kCases[0]);
    runtime::Collection& common = *data->find("LF_COM")->collectionPtr();
    objects::clsgestorObjetos& dictionary = *books::bookServices().objetos;
    // Each text but the one-letter codes its own (part of its name), so that
    // one read from another's place shows.
    for (std::int32_t at = 1; at <= common.count(); ++at) {
        runtime::Variant* value = common.replaceableAt(at);
        const std::string* key = common.keyAt(at);
        if (key && value->stringPtr() && value->stringPtr()->size() > 1)
            *value = runtime::Variant(key->substr(std::min<std::size_t>(key->size(), 4), 8));
    }
    const auto moveToTheEnd = [&](const char* property, runtime::Variant value) {
        ASSERT_TRUE(common.remove(property));
        ASSERT_TRUE(common.add(std::move(value), property));
    };
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as made", [] {}},
        {"the same again", [] {}},
        {"the name taken out and put back last, changed",
         [&] { moveToTheEnd("COM_NOMBRE", runtime::Variant(std::string("OTRO NOMBRE"))); }},
        {"the name given a value in place",
         [&] { dictionary.AsignarValor("LF_COM", "COM_NOMBRE", runtime::Variant(std::string("TERCERO")), common); }},
        {"an amount taken out and put back last, changed",
         [&] { moveToTheEnd("COM_BASE_IMPONIBLE", runtime::Variant(runtime::Currency::fromRaw(-123456789))); }},
        {"the same again, after the move", [] {}},
        {"the record's parts in another order",
         [&] {
             runtime::Variant part = *data->find("LF_COM");
             ASSERT_TRUE(data->remove("LF_COM"));
             ASSERT_TRUE(data->add(std::move(part), "LF_COM"));
         }},
        {"another instance of the common part in its place, its name changed",
         [&] {
             runtime::CollectionPtr other = common.clone();
             ASSERT_TRUE(dictionary.AsignarValor("LF_COM", "COM_NOMBRE", runtime::Variant(std::string("CUARTO")), *other));
             ASSERT_TRUE(data->replace("LF_COM", runtime::Variant(other)));
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Laid from what was worked out, not handed to the usual way.
        std::string usual, laid;
        boxes().texts.clear();
        ASSERT_TRUE(TQ340_MAIN::booGENERAR_REGISTRO("2", names, *data, usual));
        EXPECT_TRUE(builder.appendLaid(*data, laid));
        EXPECT_EQ(laid, usual);
        EXPECT_TRUE(boxes().texts.empty()) << ::testing::PrintToString(boxes().texts);
    }
}

// The records the usual way builds for the plain case are real records: the
// comparison above compares something.
TEST_F(PreparedRecord, ThePlainCaseBuildsWholeRecordsAndSuppliesEndThemInX)
{
    for (const Book& book : catalogue()) {
        SCOPED_TRACE(book.letter);
        const auto [usual, prepared] = bothWays(book.format, book.object, *record(book.object, book.letter, kCases[0]));
        EXPECT_TRUE(prepared.built);
        EXPECT_EQ(prepared.record.size(), 500u);
        EXPECT_TRUE(prepared.messages.empty()) << ::testing::PrintToString(prepared.messages);
    }
    const auto [usual, prepared] = bothWays("2", "LF_EXP", *record("LF_EXP", "E", kCases[3]));
    ASSERT_TRUE(prepared.built);
    EXPECT_EQ(prepared.record.back(), 'X');
}

// The writer takes a laid record as ASCII without looking at it: every
// book's record is laid as ASCII, and a record whose texts are not, is not
// laid. Records are laid one after the other into the same lines: one that
// is not laid leaves those before it as they were.
TEST_F(PreparedRecord, LaidRecordsAreAsciiAndOthersAreNotLaid)
{
    for (const Book& book : catalogue()) {
        SCOPED_TRACE(book.letter);
        runtime::Collection names;
        for (const std::string& name : {std::string("LF_COM"), book.object, std::string("DA_REG_FACTURA")})
            names.add(runtime::Variant(name));
        returns::PreparedBookRecord builder;
        ASSERT_TRUE(builder.prepare(book.format, names, *books::bookServices().objetos, *books::bookServices().formatos));
        EXPECT_TRUE(builder.laysAscii());
        std::string lines = "LINE BEFORE\r\n";
        for (const Case& c : kCases) {
            const std::string before = lines;
            const bool wasLaid = builder.appendLaid(*record(book.object, book.letter, c), lines);
            ASSERT_EQ(lines.compare(0, before.size(), before), 0) << c.name;
            const std::string laid = lines.substr(before.size());
            if (wasLaid) {
                EXPECT_TRUE(runtime::isAscii(laid)) << c.name;
                const auto [usual, prepared] = bothWays(book.format, book.object, *record(book.object, book.letter, c));
                EXPECT_EQ(laid, usual.record) << c.name;
            } else {
                EXPECT_EQ(lines, before) << c.name;
            }
            if (&c == &kCases[0]) {
                EXPECT_TRUE(wasLaid);
            }
            if (&c == &kCases[4]) {
                EXPECT_FALSE(wasLaid);  // characters outside ASCII
            }
        }
    }
}

// Instances the usual way refuses or converts: a value missing, a text
// holding a number, an amount held as a text, a part of the record missing.
TEST_F(PreparedRecord, OddInstancesGoTheUsualWayWithItsMessages)
{
    struct Odd {
        const char* name;
        const char* entity;
        const char* property;
        std::function<void(runtime::Collection&, const char*)> change;
    };
    const Odd odds[] = {
        {"a file text missing", "LF_COM", "COM_NOMBRE", [](runtime::Collection& i, const char* p) { i.remove(p); }},
        {"a custom amount missing", "LF_EXP", "EXP_RECARGO_EQ_CUOTA",
         [](runtime::Collection& i, const char* p) { i.remove(p); }},
        {"a text holding a Long", "LF_COM", "COM_NOMBRE",
         [](runtime::Collection& i, const char* p) {
             i.remove(p);
             i.add(runtime::Variant::makeLong(42), p);
         }},
        {"an amount held as a text", "LF_COM", "COM_BASE_IMPONIBLE",
         [](runtime::Collection& i, const char* p) {
             i.remove(p);
             i.add(runtime::Variant(std::string("12.5")), p);
         }},
        {"a date held as a Long", "LF_EXP", "EXP_FECHA_COBRO",
         [](runtime::Collection& i, const char* p) {
             i.remove(p);
             i.add(runtime::Variant::makeLong(20140301), p);
         }},
        {"the supplies key missing", "LF_COM", "COM_CLAVE_OPERACION",
         [](runtime::Collection& i, const char* p) { i.remove(p); }},
    };
    for (const Odd& odd : odds) {
        SCOPED_TRACE(odd.name);
        auto data = record("LF_EXP", "E", kCases[1]);
        odd.change(*data->find(odd.entity)->collectionPtr(), odd.property);
        const auto [usual, prepared] = bothWays("2", "LF_EXP", *data);
        EXPECT_EQ(prepared.built, usual.built);
        EXPECT_EQ(prepared.record, usual.record);
        EXPECT_EQ(prepared.messages, usual.messages);
    }
    SCOPED_TRACE("the book's part missing");
    auto data = record("LF_EXP", "E", kCases[0]);
    data->remove("LF_EXP");
    const auto [usual, prepared] = bothWays("2", "LF_EXP", *data);
    EXPECT_FALSE(usual.built);
    EXPECT_EQ(prepared.built, usual.built);
    EXPECT_EQ(prepared.messages, usual.messages);
}

// An entity the dictionary does not know cannot be worked out: its records
// go the usual way, which refuses them with its messages.
TEST_F(PreparedRecord, AnUnknownEntityLeavesTheWholeBookToTheUsualWay)
{
    auto data = record("LF_EXP", "E", kCases[0]);
    data->add(runtime::Variant(runtime::Collection::create()), "LF_NINGUNO");
    const auto [usual, prepared] = bothWays("2", "LF_NINGUNO", *data, false);
    EXPECT_FALSE(usual.built);
    EXPECT_EQ(prepared.built, usual.built);
    EXPECT_EQ(prepared.messages, usual.messages);
}

}  // namespace
