// The places of a format's fields taken once, against the engine's own ways
// with the same values: a record laid at the places must be the record the
// builder makes whenever every place takes its value, and a place must refuse
// whenever the builder would show a message or make anything but ASCII of
// the format's length; a field read at its place must be what reading it by
// name gives, with the same messages.
#include "FormatsTestSupport.h"

#include "formats/RecordLayout.h"
#include "runtime/Text.h"

using namespace formatstest;
using formats::clsProcesadorFicheros;
using formats::RecordLayout;
using runtime::Collection;
using runtime::Variant;

namespace {

// Every box is taken (with its default answer) and kept, so that one way's
// messages can be compared with the other's.
void takeEveryBox()
{
    testsupport::ui().setFailureCallback([](const std::string&) {});
}

std::vector<std::string> shownSince(std::size_t from)
{
    std::vector<std::string> shown;
    const auto& boxes = testsupport::ui().boxes();
    for (std::size_t i = from; i < boxes.size(); ++i) shown.push_back(boxes[i].title + ": " + boxes[i].text);
    return shown;
}

Fila obligatorio(Fila f)
{
    f.obligatorio = "S";
    return f;
}

// Format "L": a fixed defining letter, a text, a mandatory text, a number, a
// signed number, a number with marks around it, and two fixed fields (one
// with a default, one with its type's default). 1+6+3+5+4+7+1+3 = 30.
db::Database baseL()
{
    return crearTabla("FMT", {campo("L", 1, 0, "TIPO", "TXT", 1, "L", "S"), campo("L", 2, 7, "NOMBRE", "TXT", 6),
                              obligatorio(campo("L", 3, 9, "CLAVE", "TXT", 3)), campo("L", 4, 8, "IMPORTE", "NUM", 5),
                              campo("L", 5, 10, "SALDO", "NUM+-", 4), campo("L", 6, 11, "MARCADO", "INE+", 3),
                              campo("L", 7, 0, "FIJO", "TXT", 1, "z"), campo("L", 8, 0, "CEROS", "NUM", 3),
                              // Formats the layout cannot take: a table, a type outside the table, a
                              // default its type refuses.
                              campo("T", 1, 0, "TIPO", "TXT", 1, "T", "S"), tabla("T", 2, "FILAS", 2, 1),
                              campo("T", 3, 4, "DENTRO", "TXT", 2),
                              campo("U", 1, 0, "TIPO", "TXT", 1, "U", "S"), campo("U", 2, 3, "RARO", "XYZ", 2),
                              campo("D", 1, 0, "TIPO", "TXT", 1, "D", "S"), campo("D", 2, 0, "MAL", "NUM", 2, "AB"),
                              campo("D", 3, 5, "BIEN", "TXT", 2)});
}

struct Values {
    const char* name;
    const char* nombre;   // K_7
    const char* clave;    // K_9
    const char* importe;  // K_8
    const char* saldo;    // K_10
    const char* marcado;  // K_11
    bool laid;            // every place takes its value
};

const Values kValues[] = {
    {"plain values", "Ana", "E", "42", "+12", "7", true},
    {"blanks around, texts cut, zeros", "  Jon  ", "ABCDEF", "00042", "-0", "000", true},
    {"a number with blanks and a tab go the appending way", "Mi\tkel", "E", " 42 ", "12", "1", true},
    {"empty values where they may be", "", "R", "", "", "", true},
    {"a mandatory text left empty", "Ana", "", "1", "1", "1", false},
    {"a number that is no number", "Ana", "E", "12a", "1", "1", false},
    {"a number too long", "Ana", "E", "123456", "1", "1", false},
    {"a signed number too long", "Ana", "E", "1", "-1234", "1", false},
    {"characters outside ASCII", "IÑAKI", "E", "1", "1", "1", false},
};

TEST(RecordLayout, LaysTheRecordTheBuilderMakesOrRefusesWhatItWouldNot)
{
    takeEveryBox();
    auto base = baseL();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    const std::shared_ptr<const RecordLayout> layout = p.recordLayout(" l ");
    ASSERT_TRUE(layout);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    EXPECT_EQ(layout->blank(), "L" + std::string(25, ' ') + "Z000");
    ASSERT_EQ(layout->places().size(), 5u);
    for (const Values& v : kValues) {
        SCOPED_TRACE(v.name);
        Collection datos;
        const std::pair<const char*, const char*> values[] = {
            {"K_7", v.nombre}, {"K_9", v.clave}, {"K_8", v.importe}, {"K_10", v.saldo}, {"K_11", v.marcado}};
        for (const auto& [key, value] : values) datos.add(Variant(std::string(value)), key);
        const std::size_t before = testsupport::ui().boxes().size();
        const std::string built = p.strGenerarRegistro("L", datos);
        const std::vector<std::string> messages = shownSince(before);

        std::string laid = layout->blank(), scratch;
        bool taken = true;
        for (const RecordLayout::Place& place : layout->places())
            taken = taken && RecordLayout::write(place, *datos.find(place.clave, Collection::keyHash(place.clave))->stringPtr(),
                                                 laid.data(), scratch);
        EXPECT_TRUE(shownSince(before + messages.size()).empty());
        EXPECT_EQ(taken, v.laid);
        if (taken) {
            EXPECT_EQ(laid, built);
            EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
        } else {
            EXPECT_TRUE(!messages.empty() || !runtime::isAscii(built) || built.size() != layout->blank().size())
                << built;
        }
    }
}

TEST(RecordLayout, IsNotTakenWhereTheBuilderDoesNotLayEveryFieldAlike)
{
    takeEveryBox();
    auto base = baseL();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    for (const char* format : {"T", "U", "D", "NINGUNO"}) {
        SCOPED_TRACE(format);
        EXPECT_FALSE(p.recordLayout(format));
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST(RecordLayout, IsCurrentUntilTheFormatsChange)
{
    takeEveryBox();
    auto base = baseL();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    const std::shared_ptr<const RecordLayout> layout = p.recordLayout("L");
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->current(p));
    clsProcesadorFicheros other;
    ASSERT_TRUE(other.booFormatos_Cargar(&base, "FMT"));
    EXPECT_FALSE(layout->current(other));
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    EXPECT_FALSE(layout->current(p));
    const std::shared_ptr<const RecordLayout> again = p.recordLayout("L");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->current(p));
    // A field without a type, which the builder shows at every record.
    p.InsertarCampoVacio("L", "FIJO");
    EXPECT_FALSE(again->current(p));
    EXPECT_FALSE(p.recordLayout("L"));
    testsupport::ui().clear();
}

// A field read at its place and by name, record after record.
TEST(FieldPlace, ReadsWhatReadingByNameGivesWithItsMessages)
{
    takeEveryBox();
    auto base = baseL();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    const std::string records[] = {
        std::string("LAna   E  00042+012") + "*\\+007#" + "z000",  // plain ASCII
        "LIÑAKIE  00042",                   // a character of two bytes before the number
        "LAna   E  000",                    // ends inside the number
        "LAna   E  0004",                   // ends one short of the number's end
        "LAna   E  00042",                  // ends with the number
        "",
    };
    const std::pair<const char*, const char*> names[] = {
        {"L", "TIPO"}, {"L", "IMPORTE"}, {"L", "MARCADO"}, {"L", "NINGUNO"}, {"NINGUNO", "TIPO"}, {"T", "DENTRO"},
        {"", "TIPO"}, {"L", ""},
    };
    for (const auto& [format, field] : names) {
        testsupport::ui().clear();
        takeEveryBox();
        const formats::FieldPlace place = p.fieldPlace(format, field);
        EXPECT_TRUE(testsupport::ui().boxes().empty());
        EXPECT_EQ(place.found(), std::string(format) == "L" && (std::string(field) == "TIPO" ||
                                                               std::string(field) == "IMPORTE" ||
                                                               std::string(field) == "MARCADO"));
        for (const std::string& record : records) {
            SCOPED_TRACE(std::string(format) + "." + field + " in \"" + record + "\"");
            testsupport::ui().clear();
            takeEveryBox();
            const std::string byName = p.strFTO_ExtraerCampo(record, field, "", 0, format);
            const std::vector<std::string> byNameMessages = shownSince(0);
            testsupport::ui().clear();
            takeEveryBox();
            EXPECT_EQ(place.read(record), byName);
            EXPECT_EQ(shownSince(0), byNameMessages);
        }
    }
    testsupport::ui().clear();
}

// Once the formats change, the place is read by name again.
TEST(FieldPlace, GoesByNameOnceTheFormatsChange)
{
    auto base = baseL();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    const formats::FieldPlace place = p.fieldPlace("L", "IMPORTE");
    ASSERT_TRUE(place.found());
    const std::string record = "LAna   E  00042+012";
    EXPECT_EQ(place.read(record), "00042");
    // The same format with a shorter name: the number starts one sooner.
    auto shorter = crearTabla("FMT2", {campo("L", 1, 0, "TIPO", "TXT", 1, "L", "S"), campo("L", 2, 7, "NOMBRE", "TXT", 5),
                                       obligatorio(campo("L", 3, 9, "CLAVE", "TXT", 3)),
                                       campo("L", 4, 8, "IMPORTE", "NUM", 5)});
    ASSERT_TRUE(p.booFormatos_Cargar(&shorter, "FMT2"));
    EXPECT_EQ(p.strFTO_ExtraerCampo(record, "IMPORTE", "", 0, "L"), " 0004");
    EXPECT_EQ(place.read(record), " 0004");
}

}  // namespace
