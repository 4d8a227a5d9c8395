// The storing of the accepted records: each is handed, in the order of the
// file and with its ancestors' values, to the caller's booImportar, together
// with the next record; the messages it gives back are listed. A call that
// fails is said with its record, and the run goes on with the next one.
#pragma once

#include "importer/RegistrosImportados.h"
#include "importer/clsDatoImp.h"

#include <cstdint>
#include <memory>
#include <string>

class clsGesImportacion;

namespace importer {

inline constexpr std::int32_t kMaximoMensajes = 500;

class StoringObserver {
public:
    virtual ~StoringObserver() = default;
    // Before record i (1-based) of n: a few times a second, and before the last.
    virtual void Avance(std::int32_t /*i*/, std::int32_t /*n*/) {}
    // One more line of the list (at most kMaximoMensajes come).
    virtual void Mensaje(const std::string& /*texto*/) {}
};

struct ResultadoAlmacenamiento {
    std::int32_t lngRegistros = 0;
    std::int32_t lngLlamadas = 0;
    std::int32_t lngFallos = 0;
    std::int32_t lngMensajes = 0;      // listed
    std::int32_t lngMensajesOmitidos = 0;  // beyond the list's limit
};

// The accepted record at `position` as the system's record holder: its
// values (read again from the file when they are no longer held), its
// entity, its key and its parent's.
std::shared_ptr<clsDatoImp> datoImportado(const clsGesImportacion& manager, RegistrosImportados& registros,
                                          std::int32_t position);

// The values by entity of the record at `position`: its own, then its parent
// record's and so on up.
runtime::CollectionPtr valoresPorEntidad(const clsGesImportacion& manager, RegistrosImportados& registros,
                                         std::int32_t position);

ResultadoAlmacenamiento RealizarImportacion(clsGesImportacion& manager, RegistrosImportados& registros,
                                            bool sustituir, StoringObserver& observer);

// The heading at the end of the storing: the final message, or, after a
// failure, the failed calls and the count of records; messages beyond the
// list's limit are counted after it.
std::string strCabeceraFinal(const clsGesImportacion& manager, const ResultadoAlmacenamiento& resultado);

}  // namespace importer
