// The workers of the official file: each works out rows of a book ahead of
// the loop that writes them, into instances of its own over a dictionary of
// its own, and lays their lines where the loop hands them to the file's
// writer. What a worker cannot make as the loop would, the loop makes again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "books/BookRecordStore.h"
#include "books/BookServices.h"
#include "books/clsFactura.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/JetError.h"
#include "returns/PreparedBookRecord.h"
#include "returns/ReturnsSupport.h"
#include "returns/clsControlNifsErroneos.h"
#include "returns/clsDeclaracion340.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace books {
class InvoiceValidator;
}

namespace returns::detail {

inline constexpr std::size_t kLongitudRegistro = 500;
inline constexpr const char* kFinLinea = "\r\n";
inline constexpr std::size_t kLongitudLinea = kLongitudRegistro + 2;

// The properties every record reads or writes, named once. Each worker
// names its own, so that the place each remembers is that of its dictionary.
struct RecordProperties {
    objects::PropiedadObjeto tipoLibro{"LF_COM", "COM_TIPO_LIBRO"}, nif{"LF_COM", "COM_NIF"},
        base{"LF_COM", "COM_BASE_IMPONIBLE"}, cuota{"LF_COM", "COM_CUOTA_IMPUESTO"},
        total{"LF_COM", "COM_IMPORTE_TOTAL_FACTURA"};
};

// The book's instances in a record's data: the declarant and the header as
// the return holds them, then LF_COM, the book's object and DA_REG_FACTURA
// made by the dictionary.
struct BookInstances {
    runtime::Collection record;
    runtime::Collection names;
    runtime::Collection* common = nullptr;
    runtime::Collection* additional = nullptr;
    runtime::CollectionPtr declarant, header;
    bool make(objects::clsgestorObjetos& p_Objetos, const runtime::Collection& p_colDatos, const std::string& p_strObjeto)
    {
        declarant = detail::instanceOf(p_colDatos, kDeclarante);
        header = detail::instanceOf(p_colDatos, kDeclaracion);
        record.add(runtime::Variant(declarant), kDeclarante);
        record.add(runtime::Variant(header), kDeclaracion);
        for (const std::string& name : {std::string("LF_COM"), p_strObjeto, std::string("DA_REG_FACTURA")}) {
            auto instance = runtime::Collection::create();
            if (!p_Objetos.booCrearObjeto(name, *instance)) return false;
            record.add(runtime::Variant(instance), name);
            names.add(runtime::Variant(name));
            if (name == "LF_COM") common = instance.get();
            else if (name == "DA_REG_FACTURA") additional = instance.get();
        }
        return true;
    }
    // What the detail record's additional data are worked out from: while it
    // stays the same, so do they.
    std::array<std::uint64_t, 4> additionalStamp() const
    {
        return {record.changes(), declarant->changes(), header->changes(), additional->changes()};
    }
};

// What a worker made of one row: the findings as the validation asked for
// them, the identifier and its verdict, the amounts and the line. Usable
// only when all of it was worked out without a failure or a box.
struct RecordOutcome {
    bool usable = false;
    std::vector<clsListaErrores::ErrorFinding> findings;
    clsControlNifsErroneos::Clave nif;  // worked out here, so that the loop only looks it up
    bool nifCorrect = true;
    runtime::Currency base, cuota, total;
    // An ASCII line is the next of its block's lines; any other is here,
    // for the loop to convert as it converts its own.
    bool inLines = false;
    std::string text;
};

// Rows taken from the reader for a worker, with what it made of each; after
// the last one, the move past it as the reader answered it.
struct RowBlock {
    std::vector<books::BookRecordStore::Row> rows;
    std::vector<RecordOutcome> outcomes;
    // The lines of the records laid in ASCII, in order, each with its end,
    // as the file takes them: the loop hands them to the file's writer
    // without copying them.
    std::string lines;
    std::size_t count = 0;
    bool moveFailed = false;
    db::Error moveError;
    std::exception_ptr moveFailure;
};

// A worker's own means: a dictionary over the run's definitions, a
// validation engine over it, its own instances, invoice and record builder,
// and an error list without limits bound to the run's catalogue. It reads
// the definitions, formats, code lists, messages and the return's declarant
// and header, and changes none of them.
struct BookWorker {
    std::shared_ptr<objects::clsgestorObjetos> dictionary;
    std::shared_ptr<books::InvoiceValidator> validator;
    books::BookServices services;  // the run's, with the worker's dictionary and validator
    BookInstances instances;
    books::BookRecordStore::PutPlaces places;
    books::clsFactura invoice;
    PreparedBookRecord builder;
    std::unique_ptr<clsListaErrores> findings;
    std::optional<std::array<std::uint64_t, 4>> additionalDone;
    RecordProperties properties;
    std::string nif;  // the record's identifier as read
    std::uint64_t boxes = 0;
};

// Blocks given out ahead of the loop, per worker. On a few CPUs a worker is
// often set aside while its block is the next to be taken in: a long row of
// blocks behind it keeps the others busy meanwhile (sixteen cost some 20 MB
// at four workers, and took a twentieth off the time on two CPUs).
inline constexpr std::size_t kBlocksPerWorker = 16;

// The workers asked for, or as many as keep the CPUs busy for -1.
int workersToUse(int p_intPedidos);

// The workers for a book, set up with their boxes held; none when the run's
// validation engine is not the program's own over the loop's dictionary, or
// a worker cannot be set up without a message: the loop then works every
// record out itself.
std::vector<std::unique_ptr<BookWorker>> makeWorkers(int p_intCuantos, const objects::clsgestorObjetos& p_Objetos,
                                                     const runtime::Collection& p_colDatos, const std::string& p_strObjeto,
                                                     const std::string& p_strFormato, const clsListaErrores& p_Errores);

// The block's rows worked out by the worker, on its own thread.
void workBlock(BookWorker& w, const books::BookRecordStore& p_Almacen, RowBlock& p_Bloque,
               const runtime::Variant& p_varLibro);

}  // namespace returns::detail
