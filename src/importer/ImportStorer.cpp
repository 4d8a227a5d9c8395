// Handing the accepted records to the caller's import object.

#include "importer/ImportStorer.h"

#include "importer/ImportContract.h"
#include "importer/clsGesImportacion.h"
#include "platform/Failure.h"
#include "platform/ProgressPace.h"
#include "runtime/SystemTexts.h"

#include <unordered_set>

namespace importer {

// Builds a new holder for each call; `registros` is not const because fetching the values may mean
// reading them from the file. `position` is used as it comes, so the caller keeps it within 0 and
// count() - 1.
std::shared_ptr<clsDatoImp> datoImportado(const clsGesImportacion& manager, RegistrosImportados& registros,
                                          std::int32_t position)
{
    const RegistrosImportados::Registro& r = registros.at(position);
    auto dato = std::make_shared<clsDatoImp>();
    dato->colMac = registros.values(position);
    if (const EntidadPtr entidad = manager.entidad(r.entidad)) dato->strEntidad = entidad->strNombre;
    dato->strClave = recordKey(r.clave);
    // A parent key of 0 marks a record without a parent, whose strClavePadre stays as the holder
    // was made.
    if (r.clavePadre) dato->strClavePadre = recordKey(r.clavePadre);
    return dato;
}

// Climbs from the record by its parent keys, adding each record's values under its entity's name.
// For a line whose parent is an order and whose grandparent is a customer, the result holds three
// entries, in that order.
runtime::CollectionPtr valoresPorEntidad(const clsGesImportacion& manager, RegistrosImportados& registros,
                                         std::int32_t position)
{
    auto valores = runtime::Collection::create();
    std::unordered_set<std::int32_t> vistos;
    for (std::int32_t at = position; at >= 0;) {
        const RegistrosImportados::Registro& r = registros.at(at);
        // A key seen before would only lead round again.
        if (!vistos.insert(r.clave).second) break;
        // The outcome is not looked at: a level that fails is left out, and the climb goes on from
        // its parent.
        platform::guarded("Obtener Datos Importación", [&] {
            const std::shared_ptr<clsDatoImp> dato = datoImportado(manager, registros, at);
            runtime::Error error;
            if (!valores->add(dato->colMac, dato->strEntidad, &error)) platform::raiseFailure(error);
        });
        // A negative position, from here or from find, ends the climb.
        at = r.clavePadre ? registros.find(r.clavePadre) : -1;
    }
    return valores;
}

// Makes one pass in file order, building each call from valoresPorEntidad for the record and for
// the one after it. A failure is counted and does not end the loop.
ResultadoAlmacenamiento RealizarImportacion(clsGesImportacion& manager, RegistrosImportados& registros,
                                            bool sustituir, StoringObserver& observer)
{
    ResultadoAlmacenamiento r;
    const CallerObject caller(manager.objAppImportacion);
    const std::int32_t n = registros.count();
    r.lngRegistros = n;
    bool saltar = false;
    platform::Arguments argumentos(8);
    platform::ProgressPace ritmo;
    // Progress comes before the skip below, so the last record is told even when it is passed
    // over.
    for (std::int32_t i = 0; i < n; ++i) {
        // The last record is always told: the window ends on the whole count.
        if (ritmo.due() || i + 1 == n) observer.Avance(i + 1, n);
        // The previous call asked for this record to be passed over. With three records, if the
        // first call sets the flag, record 2 gets no call: lngRegistros is 3 and lngLlamadas 2.
        if (saltar) {
            saltar = false;
            continue;
        }
        runtime::CollectionPtr mensajes = runtime::Collection::create();
        const bool hecho = platform::guarded("Realizar Importación", [&] {
            runtime::CollectionPtr actuales = valoresPorEntidad(manager, registros, i);
            runtime::CollectionPtr siguientes = runtime::Collection::create();
            std::string entidadSiguiente;
            // The last record has no next one and hands on an empty collection and an empty name.
            if (i + 1 < n) {
                siguientes = valoresPorEntidad(manager, registros, i + 1);
                if (const EntidadPtr e = manager.entidad(registros.at(i + 1).entidad)) entidadSiguiente = e->strNombre;
            }
            const EntidadPtr entidad = manager.entidad(registros.at(i).entidad);
            argumentos[0] = actuales;
            argumentos[1] = entidad ? entidad->strNombre : std::string();
            argumentos[2] = siguientes;
            argumentos[3] = entidadSiguiente;
            // The argument list is reused for the whole run, so the skip flag is cleared before
            // each call; a true left from an earlier one would skip another record.
            argumentos[4] = false;
            argumentos[5] = sustituir;
            argumentos[6] = true;
            argumentos[7] = mensajes;
            // Counted before the call, so that one that throws is included.
            ++r.lngLlamadas;
            try {
                caller.call("booImportar", argumentos);
            } catch (platform::Failure& failure) {
                // Said with the record it concerns.
                throw platform::Failure(
                    failure.description() + "\r\n" +
                        runtime::systemTextIn(manager.strIdioma, "importer.storeRecord",
                                              {std::to_string(i + 1), std::to_string(n)}),
                    failure.number());
            }
            // Not reached when the call fails, so the next record is then handled normally.
            saltar = asBoolean(argumentos[4]);
        });
        if (!hecho) ++r.lngFallos;
        // What the call gave back is listed even after a failure.
        runtime::CollectionPtr devueltos;
        if (argumentos[7].tryGetCollection(devueltos) && devueltos)
            for (const runtime::Variant& m : *devueltos) {
                // With 503 messages in the run, 500 reach the observer and 3 are only counted.
                if (r.lngMensajes < kMaximoMensajes) {
                    ++r.lngMensajes;
                    observer.Mensaje(asText(m));
                } else {
                    ++r.lngMensajesOmitidos;
                }
            }
    }
    return r;
}

// A single failure is enough to replace the caller's final message with the counts.
std::string strCabeceraFinal(const clsGesImportacion& manager, const ResultadoAlmacenamiento& resultado)
{
    std::string texto =
        resultado.lngFallos > 0
            ? runtime::systemTextIn(manager.strIdioma, "importer.storeFailed",
                                    {std::to_string(resultado.lngFallos), std::to_string(resultado.lngLlamadas),
                                     std::to_string(resultado.lngRegistros)})
            : manager.strTextoMensaje("M_FINAL_IMPORTACION");
    if (resultado.lngMensajesOmitidos > 0)
        texto += " " + runtime::systemTextIn(manager.strIdioma, "importer.messagesOmitted",
                                             {std::to_string(resultado.lngMensajesOmitidos)});
    return texto;
}

}  // namespace importer
