// Reading and checking a data file against the chosen import format.

#include "importer/ImportReader.h"

#include "formats/FormatsSnapshot.h"
#include "formats/clsProcesadorFicheros.h"
#include "importer/ImportContract.h"
#include "importer/LineReadAhead.h"
#include "importer/RejectedLog.h"
#include "importer/clsGesImportacion.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/Prefetch.h"
#include "platform/ProgressPace.h"
#include "platform/TextLineReader.h"
#include "platform/UsableCpus.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <filesystem>
#include <optional>

namespace importer {

namespace {

constexpr const char* kTitulo = "Procesar Fichero";
constexpr const char* kRechazarTodo = "No se tratan más registros debido un error graves en el fichero.";

std::int32_t entityIndex(const clsGesImportacion& manager, const std::string& nombre)
{
    return manager.lngNumeroEntidad(nombre) - 1;
}

// Whether the argument holds this very collection.
bool holds(const runtime::Variant& argumento, const runtime::CollectionPtr& coleccion)
{
    return coleccion && argumento.collectionPtr() == coleccion.get();
}

// The references to a collection of the reading's own: its variable, and the
// argument it stays in between calls while the caller leaves it there. More
// than that means the caller kept it.
long ownReferences(const runtime::Variant& argumento, const runtime::CollectionPtr& coleccion)
{
    return holds(argumento, coleccion) ? 2 : 1;
}

// A collection to hand the caller as a new one: the one handed before when
// nobody kept it, emptied (its memory kept).
void freshCollection(runtime::CollectionPtr& coleccion, long propias = 1)
{
    if (coleccion && coleccion.use_count() == propias) {
        while (!coleccion->isEmpty()) coleccion->remove(1);
        return;
    }
    coleccion = runtime::Collection::create();
}

// The ancestors' values, each with its entity's name.
using ValuesByEntity = std::vector<std::pair<runtime::CollectionPtr, const std::string*>>;

// The values by entity handed to booValidar, the record's own first, then
// its ancestors' (taken): the collection handed before, when nobody kept it
// and it has the same entities, takes them in place.
void fillByEntity(runtime::CollectionPtr& porEntidad, long propias, const runtime::CollectionPtr& valores,
                  const std::string& entidad, ValuesByEntity& ancestros)
{
    const auto n = static_cast<std::int32_t>(ancestros.size()) + 1;
    const auto nombre = [&](std::int32_t i) -> const std::string& {
        return i == 0 ? entidad : *ancestros[static_cast<std::size_t>(i - 1)].second;
    };
    if (porEntidad && porEntidad.use_count() == propias && porEntidad->count() == n) {
        std::int32_t i = 0;
        for (; i < n; ++i) {
            const std::string* clave = porEntidad->keyAt(i + 1);
            if (!clave || *clave != nombre(i)) break;
        }
        if (i == n) {
            porEntidad->replace(1, runtime::Variant(valores));
            for (i = 1; i < n; ++i)
                porEntidad->replace(i + 1, runtime::Variant(std::move(ancestros[static_cast<std::size_t>(i - 1)].first)));
            return;
        }
    }
    freshCollection(porEntidad, propias);
    porEntidad->add(valores, entidad);
    for (auto& [ancestro, nombreAncestro] : ancestros) porEntidad->add(std::move(ancestro), *nombreAncestro);
}

// After the call: its values are let go, so that only the caller's own
// references keep them; the entities stay for the next record.
void letGoValues(runtime::CollectionPtr& porEntidad, long propias)
{
    if (!porEntidad || porEntidad.use_count() != propias) {
        porEntidad.reset();
        return;
    }
    for (std::int32_t i = 1; i <= porEntidad->count(); ++i) porEntidad->replace(i, runtime::Variant());
}

// An argument set to a text; its memory is kept when it holds one already.
void setText(runtime::Variant& argumento, std::string_view texto)
{
    if (std::string* previo = argumento.stringPtr()) previo->assign(texto);
    else argumento = std::string(texto);
}

// An argument set to a record key ("" for none), as setText.
void setKey(runtime::Variant& argumento, std::int32_t clave)
{
    std::string* previo = argumento.stringPtr();
    if (!previo) {
        argumento = std::string();
        previo = argumento.stringPtr();
    }
    if (clave) recordKeyInto(clave, *previo);
    else previo->clear();
}

}  // namespace

std::size_t ImportReader::defaultWorkers()
{
    const unsigned nucleos = platform::usableCpus();
    return nucleos <= 2 ? 0 : std::min<std::size_t>(nucleos - 2, 3);
}

ImportReader::ImportReader(clsGesImportacion& manager, std::int32_t formato, bool ascii, std::string log)
    : m_manager(manager), m_formato(formato), m_ascii(ascii), m_log(std::move(log))
{
}

ResultadoLectura ImportReader::booProcesarFichero(const std::string& fichero, RegistrosImportados& registros,
                                                  ReadingObserver& observer)
{
    ResultadoLectura r;
    registros.clear();
    const std::int32_t entidades = m_manager.colEntidades->count();
    r.colContadores.assign(static_cast<std::size_t>(entidades), Contadores{});
    const CallerObject caller(m_manager.objAppImportacion);
    const auto paso = [&](auto&& cuerpo) {
        if (!platform::guarded(kTitulo, cuerpo)) r.booFallo = true;
    };
    const auto ok = [&] { return !r.booFallo; };

    FtoImportacionPtr formato;
    std::string tabla;
    paso([&] {
        formato = m_manager.formato(m_formato);
        if (!formato) platform::raiseFailure(runtime::err::ObjectNotSet);
        tabla = formato->strFichero;
    });
    if (ok()) paso([&] { m_manager.objArbolErrores->Inicializar(); });
    if (ok()) paso([&] {
        platform::Arguments argumentos{tabla};
        caller.call("CargarFormato", argumentos);
        tabla = asText(argumentos[0]);
    });
    if (ok()) paso([&] {
        std::error_code ignorado;
        std::filesystem::remove(m_log, ignorado);
        r.lngTamano = static_cast<std::int64_t>(std::filesystem::file_size(fichero));
    });
    if (!ok()) return r;

    // Entity names, parents and record types, looked up once.
    std::vector<EntidadPtr> entidad(static_cast<std::size_t>(entidades));
    std::vector<std::int32_t> padre(static_cast<std::size_t>(entidades), -1);
    for (std::int32_t p = 0; p < entidades; ++p) entidad[static_cast<std::size_t>(p)] = m_manager.entidad(p);
    for (std::int32_t p = 0; p < entidades; ++p) {
        const clsEntidad& e = *entidad[static_cast<std::size_t>(p)];
        padre[static_cast<std::size_t>(p)] = e.booEsPrincipal() ? p : entityIndex(m_manager, e.strPadre);
    }
    // The last key each entity took, 0 before its first record.
    std::vector<std::int32_t> ultimaClave(static_cast<std::size_t>(entidades), 0);
    std::int32_t numeroClave = 0;

    const auto engine = formato->objGesFicheros;
    registros.source(fichero, m_ascii, engine);
    RejectedLog log(m_log);
    // The reading thread moves through it for every line.
    platform::ApartLines<platform::TextLineReader> lineas(kLongitudMaximaRegistro);
    platform::TextLineReader& lector = lineas.value;
    paso([&] {
        caller.escribir("booRechazarTodo", false);
        std::string error;
        if (!lector.open(fichero, error)) throw platform::Failure(error + ": " + fichero, 53);
    });
    // The lines are read and turned into text ahead, on a thread of their
    // own; with workers, clean records are also checked and split ahead,
    // against a copy of the formats as they are now.
    std::shared_ptr<const formats::FormatsSnapshot> copia;
    if (ok() && m_workers > 0 && engine) {
        try {
            copia = std::make_shared<const formats::FormatsSnapshot>(*engine);
        } catch (...) {
            copia.reset();  // the reading does it all itself
        }
    }
    std::optional<LineReadAhead> adelante;
    if (ok()) paso([&] { adelante.emplace(lector, m_ascii, copia, copia ? m_workers : 0); });

    runtime::ObjectPtr gestor(std::shared_ptr<clsGesImportacion>(&m_manager, [](clsGesImportacion*) {}));
    std::string especial;
    std::string registro;
    std::vector<std::string> mensajes;
    runtime::CollectionPtr correcciones;
    runtime::CollectionPtr porEntidad;
    ValuesByEntity cadena;
    std::string formatoDelTipo;  // the format name `tipo` is the record type of
    std::string tipo = runtime::trimUpper(formatoDelTipo);
    platform::Arguments identificar(4);
    platform::Arguments validar(8);
    const std::int32_t kMaxNumero = std::numeric_limits<std::int32_t>::max();
    // Named once: they are called for every record.
    const std::string rechazarTodo = "booRechazarTodo";
    const std::string identificarEspeciales = "booIdentificarRegistrosEspeciales";
    const std::string validarRegistro = "booValidar";

    platform::ProgressPace ritmo;
    while (ok()) {
        if (observer.booCancelar()) {
            r.booCancelado = true;
            break;
        }
        LineReadAhead::Line* linea = nullptr;
        paso([&] { linea = adelante->next(); });
        if (!linea) break;
        ++r.lngLineas;
        r.lngBytesLeidos = std::min(r.lngTamano, r.lngBytesLeidos + static_cast<std::int64_t>(linea->bytes) + 2);
        const bool contar = ritmo.due();
        if (contar) observer.Avance(r.lngBytesLeidos, r.lngTamano);

        mensajes.clear();
        // The line's text is taken, and its block keeps this string's memory
        // for a later line.
        registro.swap(linea->texto);
        const std::string* textoCambiado = nullptr;
        std::string cambiado;
        freshCollection(correcciones, ownReferences(validar[7], correcciones));
        bool tomado = false;
        bool corregidoAhora = false;
        std::string nombreFormato;
        if (linea->overlong) {
            // Outside input: said, never held.
            mensajes.push_back(runtime::systemTextIn(m_manager.strIdioma, "importer.lineTooLong",
                                                     {std::to_string(r.lngLineas),
                                                      std::to_string(kLongitudMaximaRegistro)}));
            tomado = true;
        }

        if (!tomado) paso([&] {
            if (caller.booLeer(rechazarTodo)) {
                mensajes.push_back(kRechazarTodo);
                tomado = true;  // no further message of its own
                return;
            }
            // The line comes with its text twice: the second copy is handed
            // over whole rather than copied into the argument here.
            if (std::string* previo = identificar[0].stringPtr()) previo->swap(linea->copia);
            else identificar[0] = std::move(linea->copia);
            setText(identificar[1], {});
            identificar[2] = false;
            setText(identificar[3], tabla);
            const bool esEspecial = caller.booCall(identificarEspeciales, identificar);
            // The record handed back as it went is not copied again.
            if (const std::string* mismo = identificar[0].stringPtr(); !mismo || *mismo != registro) {
                std::string devuelto = asText(identificar[0]);
                if (devuelto != registro) {
                    registro = std::move(devuelto);
                    cambiado = registro;
                    textoCambiado = &cambiado;
                }
            }
            nombreFormato = esEspecial ? asText(identificar[1]) : std::string();
            especial = nombreFormato;
            // What the workers found of the line holds for the record while
            // it is the line's and the formats are those they were copied from.
            const bool previsto = nombreFormato.empty() && !textoCambiado && linea->formato >= 0 &&
                                  copia->current(*engine);
            if (previsto) nombreFormato = copia->formatName(linea->formato);
            else if (nombreFormato.empty()) nombreFormato = engine->strFormato(registro);
            if (nombreFormato.empty()) return;

            // A record that passes its check needs no correction: the engine
            // corrects only the fields that fail it.
            runtime::Collection hallazgos;
            std::string nombre = nombreFormato;
            bool formatoValido = previsto || engine->booVerificarRegistro_Extendida(registro, hallazgos, nombre);
            if (!formatoValido) {
                corregidoAhora = true;
                std::string corregido = engine->strCorregirErroresFormato(registro, nombreFormato, *correcciones);
                if (!corregido.empty()) registro = std::move(corregido);
                hallazgos.clear();
                nombre = nombreFormato;
                formatoValido = engine->booVerificarRegistro_Extendida(registro, hallazgos, nombre);
            }
            for (const runtime::Variant& h : hallazgos) mensajes.push_back(asText(h));
            if (!formatoValido) return;

            // Nearly every record is of the format before it.
            if (nombreFormato != formatoDelTipo) {
                tipo = runtime::trimUpper(nombreFormato);
                formatoDelTipo = nombreFormato;
            }
            std::int32_t p = 0;
            for (; p < entidades; ++p)
                if (entidad[static_cast<std::size_t>(p)]->strTipoRegistro == tipo) break;
            if (p == entidades) return;
            tomado = true;
            const clsEntidad& e = *entidad[static_cast<std::size_t>(p)];
            Contadores& c = r.colContadores[static_cast<std::size_t>(p)];
            ++c.lngProcesados;
            if (numeroClave == kMaxNumero) platform::raiseFailure(6);
            const std::int32_t clave = ++numeroClave;
            const std::int32_t pp = padre[static_cast<std::size_t>(p)];
            // The entity's record before this one is no later record's
            // ancestor; its collection, when nobody holds it, takes this one's
            // values (the engine then refills it in place).
            runtime::CollectionPtr valores;
            if (const std::int32_t anterior = ultimaClave[static_cast<std::size_t>(p)]; anterior != 0) {
                const std::int32_t at = registros.find(anterior);
                if (at >= 0) valores = registros.release(at);
                if (valores && valores.use_count() != 1) valores.reset();
            }
            // Split ahead: the collection let go goes back to the workers.
            const bool dividido = previsto && linea->valores;
            if (dividido) {
                if (valores) adelante->recycle(std::move(valores));
                valores = std::move(linea->valores);
            }
            if (!valores) valores = runtime::Collection::create();
            std::int32_t clavePadre = 0;
            if (!e.booEsPrincipal()) {
                if (pp < 0) {
                    // A parent no entity has: the record cannot be associated
                    // and the reading stops after it.
                    ++c.lngRechazados;
                    mensajes.push_back(m_manager.strTextoMensaje("M_ERROR_ASOCIAR"));
                    throw platform::Failure(e.strPadre, 5);
                }
                clavePadre = ultimaClave[static_cast<std::size_t>(pp)];
            }
            ultimaClave[static_cast<std::size_t>(p)] = clave;

            if (!dividido) engine->booFTO_MAC(registro, *valores, nombreFormato);
            // Read where the workers noted it, not from the collection they wrote.
            const std::uint64_t cambiosIniciales = dividido ? linea->cambios : valores->changes();

            // Values by entity: the record's own, then each ancestor's.
            cadena.clear();
            bool asociado = true;
            for (std::int32_t q = p; !entidad[static_cast<std::size_t>(q)]->booEsPrincipal();) {
                q = padre[static_cast<std::size_t>(q)];
                const std::int32_t at = q < 0 ? -1 : registros.find(ultimaClave[static_cast<std::size_t>(q)]);
                if (at < 0) {
                    asociado = false;
                    break;
                }
                cadena.emplace_back(registros.values(at), &entidad[static_cast<std::size_t>(q)]->strNombre);
            }
            if (!asociado) {
                cadena.clear();
                ++c.lngRechazados;
                mensajes.push_back(m_manager.strTextoMensaje("M_ERROR_ASOCIAR"));
                return;
            }
            // The values by entity and the corrections stay in their
            // arguments from one record to the next while the caller leaves
            // them there and keeps no reference of its own: fewer reference
            // counts changed on every record, and the call sees what it did.
            fillByEntity(porEntidad, ownReferences(validar[0], porEntidad), valores, e.strNombre, cadena);
            cadena.clear();
            if (!holds(validar[0], porEntidad)) validar[0] = porEntidad;
            setText(validar[1], e.strNombre);
            // The manager stays in its argument from one record to the next
            // (the reading holds it anyway); set again only when the caller
            // put something else there.
            if (validar[2].kind() != runtime::VariantKind::Object || validar[2].objectPtr() != gestor.get())
                validar[2] = gestor;
            setKey(validar[3], clave);
            setKey(validar[4], clavePadre);
            validar[5] = false;
            validar[6] = false;
            if (!holds(validar[7], correcciones)) validar[7] = correcciones;
            const bool correcto = caller.booCall(validarRegistro, validar);
            // What the call was handed is let go, so that only the caller's
            // own references keep it, unless it is ours alone.
            if (!holds(validar[0], porEntidad) || porEntidad.use_count() != 2) validar[0] = runtime::Variant();
            if (!holds(validar[7], correcciones) || correcciones.use_count() != 2) validar[7] = runtime::Variant();
            letGoValues(porEntidad, ownReferences(validar[0], porEntidad));
            if (asBoolean(validar[5])) {
                ++c.lngRechazados;
                mensajes.push_back(e.strMensajeRechazo);
                return;
            }
            if (asBoolean(validar[6])) r.booExistentes = true;
            RegistrosImportados::Registro guardado;
            guardado.posicion = linea->inicio;
            guardado.clave = clave;
            guardado.clavePadre = clavePadre;
            guardado.entidad = static_cast<std::int16_t>(p);
            guardado.corregido = corregidoAhora;
            registros.add(guardado, nombreFormato, std::move(valores), cambiosIniciales, textoCambiado);
            observer.Aceptado(p, registro, nombreFormato);
            if (correcto) {
                ++c.lngCorrectos;
            } else {
                ++c.lngErroneos;
                r.booErrores = true;
            }
            r.booHayRegistros = true;
            if (!correcciones->isEmpty()) r.booErrores = true;
        });

        if (!tomado) {
            const char* codigo = !runtime::trim(especial).empty()        ? "M_FORMATO_NO_TRATABLE_ESPECIAL"
                                 : !runtime::trim(nombreFormato).empty() ? "M_FORMATO_NO_TRATABLE"
                                                                         : "M_FORMATO_NO_TRATABLE_BIS";
            mensajes.push_back(m_manager.strTextoMensaje(codigo));
        }
        if (!mensajes.empty()) {
            ++r.lngRechazados;
            paso([&] { log.write(r.lngRechazados, registro, mensajes); });
        }
        if (contar) observer.Contado();
    }
    // The window is left with the whole reading, however it ended.
    observer.Avance(r.lngBytesLeidos, r.lngTamano);
    observer.Contado();
    adelante.reset();
    lector.close();
    paso([&] { log.finish(); });
    return r;
}

}  // namespace importer
