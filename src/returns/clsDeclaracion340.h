// The return record: one return of model 340 taken as a whole, its header row
// in DECLARACIONES of the user database (through the connection
// "DATOS_DECLARACION") and its book database file. It reads, saves and
// validates a header, deletes and copies a return, repairs, compacts and
// renumbers its book file, describes its period and writes its official file.
//
// Delete and copy change the header row and the book file together or not at
// all; repair and compact keep a copy of the book file until its replacement
// is in place. The official file is written under a temporary name in its own
// folder and renamed only when complete. The class keeps no state besides its
// controller and its worker settings; callers make one instance per operation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/WorkerSettings.h"
#include "returns/ControladorProceso.h"
#include "returns/ImporteExacto.h"
#include "runtime/Collection.h"

namespace db {
class Database;
}
class clsListaErrores;

namespace books {
class BookRecordStore;
}

namespace returns {

class clsControlNifsErroneos;

// Keys of the data collection of a return.
inline constexpr const char* kDeclarante = "DECLARANTE";
inline constexpr const char* kDeclaracion = "DECLARACION";

class clsDeclaracion340 {
public:
    // The window told of progress and asked about cancel; not owned.
    ControladorProceso* objControlador = nullptr;

    // How the official file's records are worked out beside the loop that
    // writes them.
    using WorkerSettings = platform::WorkerSettings;
    WorkerSettings workerSettings;
    // Records of the last official file that the loop took from the workers
    // as they had made them.
    std::int64_t recordsFromWorkers = 0;

    // Reads the header of the identifier into a new DECLARACION instance put
    // into p_colDeclaracion. False without a message when no row exists; the
    // instance then holds the dictionary defaults and the identifier.
    bool booBAS_MEM(const runtime::CollectionPtr& p_colDeclarante, const std::string& p_strIdentificativo,
                    runtime::CollectionPtr& p_colDeclaracion);
    // Inserts (p_booAlta) or updates the header, all its statements in one
    // transaction.
    bool booMEM_BAS(bool p_booAlta, const runtime::CollectionPtr& p_colDeclarante,
                    const runtime::CollectionPtr& p_colDeclaracion);
    // Registers the header's findings in the list, in the order 1 (each empty
    // mandatory property), 269 (only when p_booPresentacion), 262, 75. True
    // when none was found.
    bool booVALIDAR(const runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
                    bool p_booPresentacion);
    // Deletes the header row and the book file: both or neither.
    bool booEliminar(const runtime::CollectionPtr& p_colDeclarante, const runtime::CollectionPtr& p_colDeclaracion);
    // Saves a copy of the return under a new identifier with a copy of its
    // book file; p_colCopia receives the copy's DECLARACION instance. A file
    // already at the copy's path is never adopted: the copy fails and leaves
    // nothing behind.
    bool booCOPIAR(const runtime::CollectionPtr& p_colDeclarante, const runtime::CollectionPtr& p_colDeclaracion,
                   runtime::CollectionPtr& p_colCopia);
    // Repairs, compacts and renumbers the book file in place.
    bool booRepararCompactar(const runtime::CollectionPtr& p_colDeclaracion);
    // Writes the official file of the return whose book database is open in
    // p_Dtb, validating the declarant, the header and every record into the
    // list. p_colDatos holds "DECLARANTE" and "DECLARACION". True when the
    // whole file was written; after a failure or a cancel no file is left at
    // p_strFichero.
    bool booGenerarFicheroDeclaracion(db::Database& p_Dtb, const runtime::Collection& p_colDatos,
                                      const std::string& p_strFichero, clsListaErrores& p_objListaErrores);

    // The largest and smallest totals the declarant record holds.
    static ImporteExacto varSumatorio_ImporteMaximo();
    static ImporteExacto varSumatorio_ImporteMinimo();

    // The period's description in the current language; the code itself when
    // the code list lacks it.
    std::string strDescripcionPeriodo(const runtime::Collection& p_colDeclaracion);

private:
    struct Generacion;
    struct BookPass;

    void MensajeProceso(const std::string& p_strTexto);
    std::string strMensaje(std::int32_t p_lngNumero, const std::string& p_strDefecto);
    bool booCancelar();
    bool booNumeracionTablas(const std::string& p_strArchivo);
    bool booGenerarRegistrosLibro(db::Database& p_Dtb, const runtime::Collection& p_colDatos,
                                  const runtime::Collection& p_colLibro, Generacion& p_Generacion);
    static bool booLibroUtilizable(db::Database& p_Dtb, books::BookRecordStore& p_Almacen);
};

}  // namespace returns
