// The returns tests' environment over the declarants' one.
#include "returns/ReturnsFixture.h"

#include <fstream>
#include <sstream>

#include "app/TQ340_MAIN.h"
#include "runtime/Currency.h"
#include "books/BookServices.h"
#include "books/clsControlTiposRecargo.h"
#include "books/clsFactura.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/db/Database.h"
#include "books/clsGestorLibros.h"
#include "declarants/clsDeclarante.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "returns/clsDeclaracion340.h"

namespace returnstest {
namespace {

// Turns each text into the memory type the dictionary gives for its property and sets it on the
// instance; a type not handled here stays a text. It returns void because the ASSERT macros need
// that. A failed one leaves only this function, with the remaining values unset, and the calling
// test runs on.
void assign(const std::string& object, runtime::Collection& instance, const Values& values)
{
    objects::clsgestorObjetos& dictionary = *books::bookServices().objetos;
    for (const auto& [property, value] : values) {
        const std::string type = dictionary.strTipoMemoria(object, property);
        runtime::Variant typed(value);
        if (type == "CUR") {
            runtime::Currency amount;
            ASSERT_TRUE(runtime::Currency::fromText(value, amount)) << value;
            typed = runtime::Variant(amount);
        } else if (type == "LNG") {
            // An empty text counts as 0, since std::stoi throws on it.
            typed = runtime::Variant::makeLong(value.empty() ? 0 : std::stoi(value));
        } else if (type == "BOO") {
            // Only "S" and "True" give true; any other text, such as "1" or "s", gives false.
            typed = runtime::Variant(value == "S" || value == "True");
        }
        ASSERT_TRUE(dictionary.AsignarValor(object, property, typed, instance)) << object << "." << property;
    }
}

}  // namespace

void ReturnsTest::SetUp()
{
    // The base set-up has to come first: the global objects and book services used below depend on
    // it.
    DeclarantsTest::SetUp();
    // The issued-invoice rules check the surcharge rate against its tax rate.
    auto surcharges = std::make_shared<books::clsControlTiposRecargo>();
    ASSERT_TRUE(surcharges->booCargarRelaciones(*TQ340_MAIN::globales().gobjBDLectura->Dtb));
    // Reached only when the relations were loaded, because a failed ASSERT above leaves SetUp.
    books::bookServices().recargos = surcharges;
}
void ReturnsTest::TearDown() { DeclarantsTest::TearDown(); }

// Returns the DECLARANTE instance itself, without the collection around it; dataOf puts it back
// under that key where a call needs the whole.
runtime::CollectionPtr ReturnsTest::sampleDeclarant()
{
    const auto data = declarant("B48123459", "EMPRESA EJEMPLO SL", "O", "GARCIA LOPEZ ANA", "944123456");
    // The declarant is saved only if its row is not there yet, so a test may call this several
    // times without saving the same NIF as new twice.
    if (rows("SELECT NIF FROM DECLARANTES WHERE NIF = 'B48123459'").empty()) {
        EXPECT_TRUE(declarants::clsDeclarante().booGUARDAR(*data, true, "C"));
    }
    runtime::CollectionPtr instance;
    data->find("DECLARANTE")->tryGetCollection(instance);
    return instance;
}

// The dictionary first makes the instance, then the given values are set over it. Nothing is saved
// here; newReturn does that.
runtime::CollectionPtr ReturnsTest::header(const Values& values)
{
    auto instance = runtime::Collection::create();
    EXPECT_TRUE(books::bookServices().objetos->booCrearObjeto("DECLARACION", *instance));
    assign("DECLARACION", *instance, values);
    return instance;
}

runtime::CollectionPtr ReturnsTest::dataOf(const runtime::CollectionPtr& declarant,
                                           const runtime::CollectionPtr& header)
{
    auto data = runtime::Collection::create();
    data->add(runtime::Variant(declarant), "DECLARANTE");
    data->add(runtime::Variant(header), "DECLARACION");
    return data;
}

// The header is saved as a new return before its book is asked for. A failed save is reported but
// does not stop the function, so callers check the returned pointer before using it.
std::shared_ptr<books::clsLibroFacturas> ReturnsTest::newReturn(const runtime::CollectionPtr& declarant,
                                                                const runtime::CollectionPtr& header)
{
    returns::clsDeclaracion340 record;
    EXPECT_TRUE(record.booMEM_BAS(true, declarant, header));
    return books::clsGestorLibros().objLibroFacturas(declarant, header, true);
}

// Saves one new record through clsFactura, in its two parts: the common LF_COM and the object that
// belongs to the book's letter. For "E" that object is LF_EXP, so its own values must name
// properties of LF_EXP.
void ReturnsTest::addRecord(books::clsLibroFacturas& book, const std::string& letter, const Values& common,
                            const Values& own)
{
    std::string object;
    bool igic = false;
    ASSERT_TRUE(books::clsGestorLibros().booObtenerDatosTipoLibro(letter, object, igic));
    objects::clsgestorObjetos& dictionary = *books::bookServices().objetos;
    auto data = runtime::Collection::create();
    auto lfCom = runtime::Collection::create();
    auto lfBook = runtime::Collection::create();
    ASSERT_TRUE(dictionary.booCrearObjeto("LF_COM", *lfCom));
    ASSERT_TRUE(dictionary.booCrearObjeto(object, *lfBook));
    Values commonValues = common;
    // Set after the copy, so the letter wins over any COM_TIPO_LIBRO among the caller's values and
    // always agrees with the object chosen from it.
    commonValues["COM_TIPO_LIBRO"] = letter;
    assign("LF_COM", *lfCom, commonValues);
    assign(object, *lfBook, own);
    data->add(runtime::Variant(lfCom), "LF_COM");
    data->add(runtime::Variant(lfBook), object);
    ASSERT_TRUE(books::clsFactura().booMEM_BAS(true, object, igic, *data, *book.Dtb()));
}

// Each call makes a separate list with its own limits. A test with many findings can raise them
// afterwards, as a run that must not stop early does.
std::shared_ptr<clsListaErrores> ReturnsTest::errorList(int graves, int warnings)
{
    auto list = TQ340_MAIN::globales().gobjGestorErrores->objCrearListaErrores();
    list->lngNumMax_Errores(graves);
    list->lngNumMax_Avisos(warnings);
    return list;
}

std::string ReturnsTest::text(const runtime::Collection& instance, const std::string& object,
                              const std::string& property)
{
    std::string value;
    // RecuperarValor takes the instance by non-const reference, hence the cast.
    books::bookServices().objetos->RecuperarValor(object, property, value, const_cast<runtime::Collection&>(instance));
    return value;
}

// Read in binary so that comparisons see the exact bytes. A file that cannot be opened gives an
// empty text, not an error.
std::string ReturnsTest::fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void ReturnsTest::writeFile(const std::string& path, const std::string& bytes)
{
    // Any earlier content is replaced. The unnamed stream is closed at the end of the statement,
    // so the bytes have been handed to the file before the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace returnstest
