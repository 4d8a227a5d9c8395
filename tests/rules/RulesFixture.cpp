// The shipped reference database loaded into the managers the engine uses.
#include "RulesFixture.h"

#include <ostream>

#include "books/B_LISTAS.h"
#include "books/BookServices.h"
#include "books/clsControlTiposRecargo.h"
#include "books/clsGestorLibros.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsCampoRegError.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsRegError.h"
#include "objects/clsgestorObjetos.h"

namespace rulestest {

// GoogleTest finds this operator through the namespace of Finding and uses it to print both
// vectors when a comparison fails. The quotes around the value keep an empty one visible.
std::ostream& operator<<(std::ostream& out, const Finding& f)
{
    return out << "{" << f.code << ", " << f.object << ", " << f.number << ", " << f.field << ", '" << f.value << "'}";
}

// The steps build on each other: the services need the open database, and the engine needs the
// object manager loaded from it. A failed ASSERT leaves SetUp, and GoogleTest then skips the test
// body but still runs TearDown.
void RulesTest::SetUp()
{
    const std::string reference = (testsupport::programFolder() / "TQ340R14.MDB").string();
    // The connection is local to SetUp, so whatever is loaded through it has to be loaded before
    // the function returns. The error catalogue is given the path of the database instead.
    data::clsInterfazAlmacDAO36 storage;
    ASSERT_TRUE(storage.booConectar(reference, false, true, 2014));

    books::BookServices services;
    services.objetos = std::make_shared<objects::clsgestorObjetos>();
    ASSERT_TRUE(services.objetos->booCargarGestorObjetos(storage.Dtb.get(), "OBJETOS"));
    services.listas = runtime::Collection::create();
    ASSERT_TRUE(B_LISTAS::booCargarListas(storage, *services.listas));
    services.recargos = std::make_shared<books::clsControlTiposRecargo>();
    ASSERT_TRUE(services.recargos->booCargarRelaciones(*storage.Dtb));
    // Keeps a reference to the object manager, because services is moved from on the next line and
    // the engine still has to be initialised with that manager.
    auto objects = services.objetos;
    books::installBookServices(std::move(services));

    errors = clsGestorErrores::forProgramTables(reference);
    ASSERT_TRUE(errors->booInicializar(2014));
    // A first list for the tests that use the member as it stands. Tests that run several cases
    // replace it with a new one before each case.
    list = errors->objCrearListaErrores();
    ASSERT_TRUE(list);

    // The names are positional: declarant, common part, issued, received, investment goods and, as
    // a Variant, the intra-community part. They must match the object names under which record()
    // stores the parts.
    engine = std::make_unique<rules::clsGestorValidar340>(0);
    ASSERT_TRUE(engine->booInicializar(objects, "DECLARANTE", "LF_COM", "LF_EXP", "LF_REC", "LF_BIN",
                                       runtime::Variant("LF_OPI")));
    // Start-up has to pass without a message box, so a test that counts boxes starts from zero.
    ASSERT_TRUE(testsupport::ui().boxes().empty());
}

// The services are shared by the whole process. Installing an empty set releases this test's
// managers, so the next test cannot pick up lists or objects that this one changed.
void RulesTest::TearDown() { books::installBookServices({}); }

// A refused creation is recorded as a failure naming the object, yet the collection is still
// returned, so callers need no null check.
runtime::CollectionPtr RulesTest::instance(const std::string& object)
{
    auto values = runtime::Collection::create();
    EXPECT_TRUE(books::bookServices().objetos->booCrearObjeto(object, *values)) << object;
    return values;
}

// Assigns through the dictionary, so a value that AsignarValor refuses fails the test with the
// full property name and does not go unnoticed in the record.
void RulesTest::set(runtime::Collection& instance, const std::string& object, const std::string& property,
                    const runtime::Variant& value)
{
    EXPECT_TRUE(books::bookServices().objetos->AsignarValor(object, property, value, instance))
        << object << "." << property;
}

// The letter decides which book part the record gets: "E" and "F" bring LF_EXP, "R" and "S"
// LF_REC, "I" and "J" LF_BIN, "U" LF_OPI.
runtime::CollectionPtr RulesTest::record(const std::string& letter, std::int32_t number)
{
    books::clsGestorLibros catalogue;
    std::string object;
    bool igic = false;
    catalogue.booObtenerDatosTipoLibro(letter, object, igic);
    auto data = runtime::Collection::create();
    // Each part is stored under its object name, the key by which set() finds it again. For a
    // letter of no book, such as "Z", the object name is empty and is skipped, which leaves a
    // record of three parts.
    for (const std::string& name : {std::string("LF_COM"), object, std::string("DECLARANTE"), std::string("DECLARACION")})
        if (!name.empty()) data->add(runtime::Variant(instance(name)), name);
    set(*data, "LF_COM.COM_NUM_REGISTRO", runtime::Variant::makeLong(number));
    set(*data, "LF_COM.COM_TIPO_LIBRO", runtime::Variant(letter));
    set(*data, "LF_COM.COM_CLAVE_ID", runtime::Variant::makeLong(1));
    set(*data, "LF_COM.COM_NIF", runtime::Variant("12345678Z"));
    set(*data, "LF_COM.COM_NOMBRE", runtime::Variant("PEREZ LOPEZ JUAN"));
    set(*data, "LF_COM.COM_FECHA_EXPEDICION", runtime::Variant("15/02/2014"));
    set(*data, "LF_COM.COM_ID_FACTURA", runtime::Variant("F1"));
    set(*data, "LF_COM.COM_TIPO_IMPOSITIVO", runtime::Variant(cur("21")));
    set(*data, "LF_COM.COM_BASE_IMPONIBLE", runtime::Variant(cur("100")));
    set(*data, "LF_COM.COM_CUOTA_IMPUESTO", runtime::Variant(cur("21")));
    set(*data, "LF_COM.COM_IMPORTE_TOTAL_FACTURA", runtime::Variant(cur("121")));
    set(*data, "DECLARANTE.NIF", runtime::Variant("B12345674"));
    set(*data, "DECLARACION.EJERCICIO", runtime::Variant::makeLong(2014));
    set(*data, "DECLARACION.PERIODO", runtime::Variant("1T"));
    // A clean investment good needs these values: in the engine's tests a BIN_PRORRATA_ANUAL of 0
    // gives 281 and an empty BIN_ID_BIEN gives 238.
    if (object == "LF_BIN") {
        set(*data, "LF_BIN.BIN_PRORRATA_ANUAL", runtime::Variant::makeLong(100));
        set(*data, "LF_BIN.BIN_ID_ENTREGA", runtime::Variant("E1"));
        set(*data, "LF_BIN.BIN_ID_BIEN", runtime::Variant("MAQUINA 1"));
    }
    // Needed for a clean intra-community record: the engine's tests get 242 from an OPI_PLAZO_OP
    // of 0, 246 from an empty OPI_DIR_CP and 245 from a missing OPI_DIR_POBLACION.
    if (object == "LF_OPI") {
        set(*data, "LF_OPI.OPI_TIPO_OPERACION", runtime::Variant("A"));
        set(*data, "LF_OPI.OPI_CLAVE_DECLARADO", runtime::Variant("D"));
        set(*data, "LF_OPI.OPI_CODIGO_ESTADO", runtime::Variant("FR"));
        set(*data, "LF_OPI.OPI_PLAZO_OP", runtime::Variant::makeLong(30));
        set(*data, "LF_OPI.OPI_DESCRIPCION_BIEN", runtime::Variant("MUESTRAS"));
        set(*data, "LF_OPI.OPI_DIR_DOMICILIO", runtime::Variant("RUE DE LA PAIX 1"));
        set(*data, "LF_OPI.OPI_DIR_POBLACION", runtime::Variant("PARIS"));
        set(*data, "LF_OPI.OPI_DIR_CP", runtime::Variant("75002"));
    }
    return data;
}

// Splits at the first dot, so "LF_COM.COM_NIF" assigns COM_NIF in the part stored as LF_COM. If
// the record lacks that part, the ASSERT leaves this function alone and the caller goes on with an
// unchanged record.
void RulesTest::set(runtime::Collection& data, const std::string& property, const runtime::Variant& value)
{
    const std::size_t dot = property.find('.');
    const std::string object = property.substr(0, dot);
    const runtime::Variant* item = data.find(object);
    ASSERT_TRUE(item && item->collectionPtr()) << property;
    set(*item->collectionPtr(), object, property.substr(dot + 1), value);
}

// Gives the smallest record data for engine calls that look at a single part.
runtime::CollectionPtr RulesTest::holding(const std::string& object, const runtime::CollectionPtr& instance)
{
    auto data = runtime::Collection::create();
    data->add(runtime::Variant(instance), object);
    return data;
}

// Each case gets a new list and a new record while the engine is reused, so findings of one case
// cannot leak into the next although the engine has already judged other records.
void RulesTest::checkBookRules(const BookCase& c)
{
    list = errors->objCrearListaErrores();
    auto data = record(c.letter, 5);
    for (const Change& change : c.changes) set(*data, change.property, change.value);
    books::clsGestorLibros catalogue;
    std::string generic;
    bool igic = false;
    catalogue.booObtenerDatosTipoLibro(c.letter, generic, igic);
    // A rule set called alone gets its additional data from the caller. The number 5 must agree
    // with the number given to record() above.
    const auto additional = rules::clsGestorValidar340::colDatosAdicionales(c.letter, 5, generic, igic);
    // Stays false when no branch below runs, so a letter of no book fails the last expectation,
    // where an empty list asks for true.
    bool ok = false;
    if (generic == "LF_EXP") ok = engine->booValidarFactura_01_Expedida(*data, *list, additional);
    if (generic == "LF_REC") ok = engine->booValidarFactura_02_Recibida(*data, *list, additional);
    if (generic == "LF_BIN") ok = engine->booValidarFactura_03_BIN(*data, *list, additional);
    if (generic == "LF_OPI") ok = engine->booValidarFactura_04_OPI(*data, *list, additional);
    std::vector<Finding> expected;
    // A field without a dot belongs to the book's part: for letter "R", "REC_MEDIO" becomes a
    // finding of LF_REC. The value is expected empty in both forms, so a case whose finding
    // carries a value cannot be written this way.
    for (const auto& [code, field] : c.expected) {
        const std::string text = field;
        const std::size_t dot = text.find('.');
        if (dot == std::string::npos) expected.push_back({code, generic, 5, text, ""});
        else expected.push_back({code, text.substr(0, dot), 5, text.substr(dot + 1), ""});
    }
    // Compares whole vectors, so order and duplicates count as well as codes and fields.
    EXPECT_EQ(findings(), expected) << c.name;
    EXPECT_EQ(ok, list->lng_NumErroresGraves_Rapida() == 0) << c.name;
}

// Flattens the list's entries into comparable values in the order they were registered. The list
// numbers its entries from 1.
std::vector<Finding> RulesTest::findings() const
{
    std::vector<Finding> out;
    for (std::int32_t i = 1; i <= list->lngNumElementosRegistrados(); ++i) {
        const auto entry = list->objRegistro(i);
        out.push_back({entry->lngCodigo, entry->strObjeto, entry->lngObjetoNdx, entry->objCampo->strNombre,
                       entry->objCampo->strValor});
    }
    return out;
}

std::vector<int> RulesTest::codes() const
{
    std::vector<int> out;
    for (const Finding& f : findings()) out.push_back(f.code);
    return out;
}

// Takes text, not a floating-point literal, so that cents such as 10.91 are stated exactly. A text
// that does not parse is reported together with the text itself.
runtime::Currency cur(const char* text)
{
    runtime::Currency value;
    EXPECT_TRUE(runtime::Currency::fromText(text, value)) << text;
    return value;
}

}  // namespace rulestest
