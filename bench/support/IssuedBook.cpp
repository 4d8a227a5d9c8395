/*
 * Builds a return together with a book file of generated invoices, and deletes that file when the
 * object goes. The IssuedBook constructor makes the declarant and header, groups them in `data`,
 * has the books manager open the book for them and fills it in one transaction. The two free
 * functions do the same steps for callers that hold a book of their own. All of it works through
 * books::bookServices(), so the services must be installed first. Each invoice follows from its
 * number alone, so equal counts give equal books.
 */
#include "IssuedBook.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "OfficialFileWriter.h"
#include "books/BookRecordStore.h"
#include "books/BookServices.h"
#include "books/clsGestorLibros.h"
#include "books/clsLibroFacturas.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/ScopedTransaction.h"

namespace benchsupport {
namespace {

[[noreturn]] void bookFailed(const char* what)
{
    std::fprintf(stderr, "benchmark book failed: %s\n", what);
    std::abort();
}

}  // namespace

void fillIssuedInvoices(books::clsLibroFacturas& book, int records)
{
    auto& objects = *books::bookServices().objetos;
    db::Error error;
    books::BookRecordStore store;
    if (!store.booPreparar(*book.Dtb(), "LF_EXP", false, error)) bookFailed("book store");
    // The row and its two parts are made once. Each pass overwrites the properties that change and
    // inserts the same row again, so a property set conditionally would keep the previous
    // invoice's value.
    auto row = runtime::Collection::create();
    auto common = runtime::Collection::create();
    auto own = runtime::Collection::create();
    objects.booCrearObjeto("LF_COM", *common);
    objects.booCrearObjeto("LF_EXP", *own);
    row->add(runtime::Variant(common), "LF_COM");
    row->add(runtime::Variant(own), "LF_EXP");
    const std::int64_t rates[3] = {21, 10, 4};
    static const char letters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    // One transaction spans the loop, and nothing is committed until every record has been
    // inserted.
    db::ScopedTransaction transaction(*book.Dtb(), error);
    char buffer[64];
    for (int n = 1; n <= records; ++n) {
        // Amounts are raw ten-thousandths, and with whole euros and whole per cents they are
        // exact. For n = 1 the base is 101 and the rate 10: the quota is 101 * 10 * 100 = 101000,
        // or 10.10, and the total 101 * 110 * 100 = 1111000, or 111.10.
        const std::int64_t base = 100 + n % 5000;  // whole euros
        const std::int64_t rate = rates[n % 3];
        const auto set = [&](const char* property, runtime::Variant value) {
            objects.AsignarValor("LF_COM", property, value, *common);
        };
        set("COM_NUM_REGISTRO", runtime::Variant::makeLong(n));
        // The book's letter, as the import and the entry form store it.
        set("COM_TIPO_LIBRO", runtime::Variant(std::string("E")));
        set("COM_CLAVE_ID", runtime::Variant::makeLong(1));
        // The check letter is the number modulo 23, so n = 1 gives 00000001R. Numbers differ
        // between records as long as n fits eight digits.
        std::snprintf(buffer, sizeof buffer, "%08d%c", n, letters[n % 23]);
        set("COM_NIF", runtime::Variant(std::string(buffer)));
        std::snprintf(buffer, sizeof buffer, "CONTRAPARTE %07d SL", n);
        set("COM_NOMBRE", runtime::Variant(std::string(buffer)));
        std::snprintf(buffer, sizeof buffer, "F-2014/%07d", n);
        set("COM_ID_FACTURA", runtime::Variant(std::string(buffer)));
        // Days run from 1 to 28 and start again: n = 27 gives 28, n = 28 gives 01.
        std::snprintf(buffer, sizeof buffer, "%02d-03-2014", 1 + n % 28);
        set("COM_FECHA_EXPEDICION", runtime::Variant(std::string(buffer)));
        set("COM_FECHA_OPERACION", runtime::Variant(std::string(buffer)));
        set("COM_BASE_IMPONIBLE", runtime::Variant(runtime::Currency::fromRaw(base * 10000)));
        set("COM_TIPO_IMPOSITIVO", runtime::Variant(runtime::Currency::fromRaw(rate * 10000)));
        set("COM_CUOTA_IMPUESTO", runtime::Variant(runtime::Currency::fromRaw(base * rate * 100)));
        set("COM_IMPORTE_TOTAL_FACTURA", runtime::Variant(runtime::Currency::fromRaw(base * (100 + rate) * 100)));
        objects.AsignarValor("LF_EXP", "EXP_NUM_FACTURAS", runtime::Variant::makeLong(1), *own);
        objects.AsignarValor("LF_EXP", "EXP_NUM_REGISTROS", runtime::Variant::makeLong(1), *own);
        if (!store.booInsertar(*row, error)) bookFailed("a record");
    }
    if (!transaction.commit(error)) bookFailed("commit");
}

// Replaces whatever the two pointers held with new instances; a caller's earlier ones are not
// refilled.
void makeIssuedReturn(runtime::CollectionPtr& declarant, runtime::CollectionPtr& header)
{
    auto& objects = *books::bookServices().objetos;
    declarant = runtime::Collection::create();
    header = runtime::Collection::create();
    objects.booCrearObjeto("DECLARANTE", *declarant);
    objects.booCrearObjeto("DECLARACION", *header);
    const std::pair<const char*, const char*> declarantValues[] = {
        {"NIF", kDeclarantNif}, {"NOM", "EMPRESA EJEMPLO SL"}, {"NOM_CONTACTO", "GARCIA LOPEZ ANA"},
        {"TEL_CONTACTO", "944123456"}, {"TIPO_CON", ""}};  // the contact is another person
    for (const auto& [property, value] : declarantValues)
        objects.AsignarValor("DECLARANTE", property, runtime::Variant(std::string(value)), *declarant);
    // kIdentificativo begins with the same tax number as kDeclarantNif but spells it out
    // separately, so a change to one has to be made in the other.
    const std::pair<const char*, const char*> headerValues[] = {
        {"IDENTIFICATIVO", IssuedBook::kIdentificativo}, {"NIF", kDeclarantNif}, {"PERIODO", IssuedBook::kPeriodo},
        {"TIPO", "N"}, {"MOTIVO", IssuedBook::kMotivo}, {"CODIGO_ELECTRONICO", "A1B2C3D4E"}};
    for (const auto& [property, value] : headerValues)
        objects.AsignarValor("DECLARACION", property, runtime::Variant(std::string(value)), *header);
}

IssuedBook::IssuedBook(const std::string& booksFolder, int records)
{
    makeIssuedReturn(declarant, header);
    data = runtime::Collection::create();
    data->add(runtime::Variant(declarant), "DECLARANTE");
    data->add(runtime::Variant(header), "DECLARACION");

    // The path is put together here and not asked of the book, so it must match the file the
    // manager opens; the removal below and the destructor's both depend on it.
    path = booksFolder + "/D340_2014_" + kIdentificativo + ".MDB";
    // A file left by an earlier book of the same name would bring its records along. A file that
    // does not exist is no error here.
    std::filesystem::remove(path);
    book = books::clsGestorLibros().objLibroFacturas(declarant, header, true);
    if (!book) bookFailed("no book file");
    fillIssuedInvoices(*book, records);
}

IssuedBook::~IssuedBook()
{
    // Close the book and drop this pointer to it before its file is deleted.
    if (book) book->Cerrar();
    book.reset();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace benchsupport
