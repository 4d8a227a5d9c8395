// The shipped reference database loaded into the managers the invoice books
// use, installed for the running test.
#include "BooksFixture.h"

#include "ReferenceServices.h"

#include "books/B_LISTAS.h"
#include "books/clsGestorLibros.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"

#include <filesystem>

namespace bookstest {

// The verdict compares the count of severe errors before and after the codes are added, so
// findings already in the list do not count against this call. With codes empty it returns true,
// even when nifWrong has marked the identifier wrong.
bool StandInValidator::booValidarFactura(runtime::Collection&, clsListaErrores& p_objListaErrores,
                                         bool& p_booNifCorrecto)
{
    ++calls;
    p_booNifCorrecto = !nifWrong;
    const std::int32_t before = p_objListaErrores.lng_NumErroresGraves_Rapida();
    for (const int code : codes) p_objListaErrores.booAgregarError(code, "DECLARANTE", 0, "NIF");
    return p_objListaErrores.lng_NumErroresGraves_Rapida() == before;
}

// The order matters: the services must be complete before they are installed, and installed before
// instance, declaracion, newBook or record are used, since those reach the managers through
// bookServices().
void BooksTest::SetUp()
{
    ReferenceServices loaded;
    ASSERT_TRUE(loadReferenceServices(loaded));
    const std::string& reference = loaded.reference;
    // A copy, so the validator and the work folder are added here without changing what
    // loadReferenceServices filled.
    books::BookServices services = loaded.services;
    // The fixture keeps its own pointer to the validator, so a test can still set codes and
    // nifWrong, or read calls, once the services are installed.
    validator = std::make_shared<StandInValidator>();
    services.validador = validator;
    workFolder = (testsupport::installFolder() / "work").string();
    std::filesystem::create_directories(std::filesystem::path(workFolder) / "Datos");
    services.carpetaTrabajo = workFolder;
    // services is moved from here, so nothing below may read it.
    books::installBookServices(std::move(services));

    errors = clsGestorErrores::forProgramTables(reference);
    ASSERT_TRUE(errors->booInicializar(2014));
    // A test counts its message boxes from zero, so loading must not have left one behind.
    ASSERT_TRUE(testsupport::ui().boxes().empty());
}

// Runs after a failed SetUp too; installing empty services then simply replaces whatever was
// there.
void BooksTest::TearDown() { books::installBookServices({}); }

// A failed creation is reported but the collection is still returned, so callers never get a null
// pointer.
runtime::CollectionPtr BooksTest::instance(const std::string& object)
{
    auto values = runtime::Collection::create();
    EXPECT_TRUE(books::bookServices().objetos->booCrearObjeto(object, *values));
    return values;
}

runtime::CollectionPtr BooksTest::declaracion(const std::string& identificativo)
{
    auto values = instance("DECLARACION");
    books::bookServices().objetos->AsignarValor("DECLARACION", "IDENTIFICATIVO", runtime::Variant(identificativo), *values);
    return values;
}

// Can return null; tests check it before using the book.
std::shared_ptr<books::clsLibroFacturas> BooksTest::newBook(const std::string& identificativo)
{
    books::clsGestorLibros gestor;
    return gestor.objLibroFacturas(instance("DECLARANTE"), declaracion(identificativo), true);
}

// The letter chooses the second instance: "E" gives a record with LF_COM and LF_EXP. Both sit in
// data under their object names, which is how set and get find them.
runtime::CollectionPtr BooksTest::record(const std::string& letter, std::int32_t number)
{
    books::clsGestorLibros gestor;
    std::string object;
    bool igic = false;
    EXPECT_TRUE(gestor.booObtenerDatosTipoLibro(letter, object, igic));
    auto data = runtime::Collection::create();
    data->add(runtime::Variant(instance("LF_COM")), "LF_COM");
    data->add(runtime::Variant(instance(object)), object);
    set(*data, "LF_COM", "COM_NUM_REGISTRO", runtime::Variant::makeLong(number));
    set(*data, "LF_COM", "COM_TIPO_LIBRO", runtime::Variant(letter));
    return data;
}

// Writes into the nested instance itself, so the record changes in place. An object the record
// does not hold is skipped without failing the test.
void BooksTest::set(runtime::Collection& data, const std::string& object, const std::string& property,
                    const runtime::Variant& value)
{
    const runtime::Variant* item = data.find(object);
    if (!item) return;
    EXPECT_TRUE(books::bookServices().objetos->AsignarValor(object, property, value, *item->collectionPtr()))
        << object << "." << property;
}

// A missing object and a missing property both come back as an empty Variant, so a comparison
// fails instead of a null pointer being followed.
runtime::Variant BooksTest::get(const runtime::Collection& data, const std::string& object, const std::string& property)
{
    const runtime::Variant* item = data.find(object);
    if (!item) return {};
    const runtime::Variant* value = item->collectionPtr()->find(property);
    return value ? *value : runtime::Variant();
}

runtime::Currency cur(const char* text)
{
    runtime::Currency value;
    EXPECT_TRUE(runtime::Currency::fromText(text, value)) << text;
    return value;
}

// A failed insert leaves this function only; the calling test goes on with fewer rows. With n = 2
// the rows are 1, 'F1' and 2, 'F2'.
void fillNumbered(books::clsLibroFacturas& book, const std::string& table, int n)
{
    for (int i = 1; i <= n; ++i)
        ASSERT_TRUE(book.booModificacion("INSERT INTO [" + table + "] (COM_NUM_REGISTRO, COM_ID_FACTURA) VALUES (" +
                                         std::to_string(i) + ", 'F" + std::to_string(i) + "')"));
}

std::vector<std::string> numbered(books::clsLibroFacturas& book, const std::string& table)
{
    std::vector<std::string> out;
    db::Recordset rs;
    db::Error error;
    EXPECT_TRUE(book.Dtb()->openRecordset("SELECT COM_NUM_REGISTRO, COM_ID_FACTURA FROM [" + table +
                                              "] ORDER BY COM_NUM_REGISTRO",
                                          rs, error))
        << error.description;
    // After a failed open the loop is skipped and the result is empty, so the caller's comparison
    // fails as well.
    while (rs.isOpen() && !rs.isEOF()) {
        std::string number, id;
        rs.text(0, number);
        rs.text(1, id);
        out.push_back(number + ":" + id);
        rs.moveNext(error);
    }
    return out;
}

}  // namespace bookstest
