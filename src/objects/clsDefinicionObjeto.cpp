// One entity's definition: the property rows and the readers of their columns.
// Every reader catches its own failure (a property the entity lacks, a number
// column that holds no number) and shows it under its own title, giving the
// neutral value.
#include "objects/clsDefinicionObjeto.h"

#include <array>
#include <atomic>
#include <cmath>
#include <new>

#include "base/FCC.h"
#include "base/RegionalForms.h"
#include "objects/ObjectsSupport.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "runtime/Remembered.h"
#include "runtime/SystemTexts.h"
#include "runtime/TextCase.h"

namespace objects {

using runtime::trim;
using runtime::trimUpper;

namespace {

const std::string kTituloCrearObjeto = "Crear Objeto";

// Slots of the instances a thread remembers having checked: more than a
// reading keeps in flight between its workers and the loop.
constexpr std::size_t kInstanciasVistas = 8192;

// An instance whose keys were found to be those of a template's reading
// (lectura), byte for byte, by its identity() and keyChanges() then: while
// all stand, no key came, went or moved. Kept by each thread, as the
// instances it gives their defaults are its own while it does.
struct ClavesVistas {
    std::uint64_t lectura = 0;
    std::uint64_t identidad = 0;
    std::uint64_t cambios = 0;
};

// A template's reading whose rows a thread found current under a list
// number: while the template keeps that reading, the thread takes it under
// that number without the lock. Kept by each thread: the record workers
// read dictionaries of their own, each with list numbers of its own, and
// one stamp shared by all of them went back and forth between them, the
// lock with it, record after record.
struct SelloVisto {
    const clsDefinicionObjeto* definicion = nullptr;
    std::uint64_t sello = 0;
    std::uint64_t lectura = 0;
};
constexpr std::size_t kSellosVistos = 64;  // list numbers are given out in turn

SelloVisto& selloVisto(std::uint64_t p_lngSello)
{
    thread_local std::array<SelloVisto, kSellosVistos> vistos;
    return vistos[p_lngSello % kSellosVistos];
}

std::uint64_t nuevaLectura()
{
    static std::atomic<std::uint64_t> ultima{0};
    return ++ultima;
}

// The value of a 32-bit column of a row (blanks around are allowed, and
// capitals change no digit or sign).
std::int32_t longColumn(const std::string& text) { return detail::parseLong(text); }

}  // namespace

clsDefinicionObjeto::clsDefinicionObjeto() : Propiedades(runtime::Collection::create()) {}

std::int32_t clsDefinicionObjeto::propertyCount() const { return Propiedades ? Propiedades->count() : 0; }

const runtime::Collection* clsDefinicionObjeto::findRow(std::string_view p_strPropiedad) const
{
    const runtime::Variant* found = Propiedades ? Propiedades->find(p_strPropiedad) : nullptr;
    return found ? found->collectionPtr() : nullptr;
}

const runtime::Collection& clsDefinicionObjeto::need(const runtime::Collection* p_Fila,
                                                     std::string_view p_strPropiedad) const
{
    if (!p_Fila) detail::raiseMissingProperty(strNombre, p_strPropiedad);
    return *p_Fila;
}

const runtime::Collection* clsDefinicionObjeto::propertyAt(std::int16_t p_intNdx, std::string& p_strCodigo)
{
    const runtime::Variant* item =
        Propiedades && p_intNdx >= 1 && p_intNdx <= Propiedades->count() ? Propiedades->find(std::int32_t(p_intNdx))
                                                                        : nullptr;
    const runtime::Collection* fila = item ? item->collectionPtr() : nullptr;
    const runtime::Variant* campo = fila ? fila->find("CAMPO") : nullptr;
    const std::string* text = campo ? campo->stringPtr() : nullptr;
    if (!text) {
        // Anything unusual goes the long way, with strPropiedad's own box.
        p_strCodigo = strPropiedad(p_intNdx);
        return findRow(p_strCodigo);
    }
    p_strCodigo = trimUpper(*text);
    // Keys are unique, so when the row at the position is keyed by the code
    // it is the row the look-up would find.
    const std::string* key = Propiedades->keyAt(p_intNdx);
    if (key && runtime::equalsNoCase(*key, p_strCodigo)) return fila;
    return findRow(p_strCodigo);
}

const std::string& clsDefinicionObjeto::columnOf(const runtime::Collection& p_Fila, std::string_view p_strColumna)
{
    const std::string* text = detail::itemByKey(p_Fila, p_strColumna).stringPtr();
    if (!text) platform::raiseFailure(runtime::err::TypeMismatch);
    return *text;
}

bool clsDefinicionObjeto::booTipoMemoriaEs(std::string_view p_strPropiedad, std::string_view p_strTipo) const
{
    const runtime::Collection* fila = findRow(p_strPropiedad);
    const runtime::Variant* column = fila ? fila->find("TIPO") : nullptr;
    const std::string* text = column ? column->stringPtr() : nullptr;
    return text && runtime::equalsNoCase(runtime::trimView(*text), p_strTipo);
}

clsDefinicionObjeto::ColumnasCalladas clsDefinicionObjeto::columnasCalladas(std::string_view p_strPropiedad) const
{
    ColumnasCalladas columnas;
    const runtime::Collection* fila = findRow(p_strPropiedad);
    if (!fila) return columnas;
    // The same reading as the readers' own, without their boxes.
    columnas.tipoDatoLegible = platform::quietly([&] { columnas.tipoDato = trimUpper(columnOf(*fila, "TIPO_DATO")); });
    columnas.numeroLegible = platform::quietly([&] { columnas.numero = longColumn(columnOf(*fila, "NUM")); });
    columnas.obligatorioLegible =
        platform::quietly([&] { columnas.obligatorio = trimUpper(columnOf(*fila, "OBLIGATORIO")) == "S"; });
    return columnas;
}

// ---- creation and loading ------------------------------------------------------

void clsDefinicionObjeto::FilasLeidas::recordar(const runtime::CollectionPtr& p_Filas)
{
    filas = p_Filas;
    cambiosFilas = p_Filas ? p_Filas->changes() : 0;
    cambiosFila.clear();
    if (!p_Filas) return;
    for (const runtime::Variant& item : *p_Filas) {
        const runtime::Collection* row = item.collectionPtr();
        cambiosFila.push_back(row ? row->changes() : 0);
    }
}

bool clsDefinicionObjeto::FilasLeidas::booVigentes(const runtime::CollectionPtr& p_Filas) const
{
    if (!filas || filas != p_Filas || p_Filas->changes() != cambiosFilas) return false;
    std::size_t i = 0;
    for (const runtime::Variant& item : *p_Filas) {
        const runtime::Collection* row = item.collectionPtr();
        if (i >= cambiosFila.size() || (row ? row->changes() : 0) != cambiosFila[i]) return false;
        ++i;
    }
    return i == cambiosFila.size();
}

void clsDefinicionObjeto::LeerPlantilla()
{
    PlantillaInstancia& p = m_plantilla;
    p.leidas.recordar(Propiedades);
    p.valores.clear();
    p.limpia = false;
    p.nueva.reset();
    p.lectura = nuevaLectura();
    if (!Propiedades) return;
    // As booCrearObjeto and varValorDefecto read each row, without a box:
    // whatever they would have a message for leaves the template unclean.
    const std::int32_t count = propertyCount();
    p.valores.reserve(static_cast<std::size_t>(count));
    runtime::Collection prueba;
    for (std::int32_t position = 1; position <= count; ++position) {
        const runtime::Variant* found = Propiedades->find(position);
        const runtime::Collection* row = found ? found->collectionPtr() : nullptr;
        const auto texto = [&](std::string_view column) -> const std::string* {
            const runtime::Variant* value = row ? row->find(column) : nullptr;
            return value ? value->stringPtr() : nullptr;
        };
        const std::string* key = texto("CAMPO");
        const std::string* valDef = texto("VAL_DEF");
        const std::string* tipo = texto("TIPO");
        if (!key || !valDef || !tipo) return;
        const std::string text = trim(*valDef);
        const std::string memoryType = trimUpper(*tipo);
        runtime::Variant value;
        if (memoryType == "CUR") {
            // An amount's default is read in the regional settings of the moment.
            if (!text.empty()) return;
            value = runtime::Currency();
        } else if (memoryType == "LNG") {
            std::int32_t number = 0;
            if (!text.empty() && !regional::roundToLong(regional::Val(text), number)) return;
            value = number;
        } else if (memoryType == "BOO") {
            value = text == "S";
        } else if (memoryType == "STR") {
            value = text;
        } else {
            return;
        }
        ValorPlantilla valor;
        if (!detail::toMemoryType(value, memoryType, valor.valor)) return;
        switch (valor.valor.kind()) {
        case runtime::VariantKind::String: valor.tipo = 'S'; break;
        case runtime::VariantKind::Currency: valor.tipo = 'C'; break;
        case runtime::VariantKind::Long: valor.tipo = 'L'; break;
        case runtime::VariantKind::Boolean: valor.tipo = 'B'; break;
        default: break;
        }
        valor.clave = *key;
        valor.hash = runtime::Collection::keyHash(valor.clave);
        // A key met twice is refused with its box.
        if (!prueba.add(runtime::Variant(), valor.clave, valor.hash)) return;
        p.valores.push_back(std::move(valor));
    }
    p.limpia = true;
}

const clsDefinicionObjeto::PlantillaInstancia& clsDefinicionObjeto::plantilla(std::uint64_t p_lngSello)
{
    PlantillaInstancia& p = m_plantilla;
    static constexpr bool kVigente = true;
    if (p_lngSello != 0) {
        const SelloVisto& visto = selloVisto(p_lngSello);
        if (visto.definicion == this && visto.sello == p_lngSello && visto.lectura == p.lectura &&
            runtime::remembered(
                kVigente,
                [&] {
                    const std::lock_guard<std::mutex> guarda(m_guardaLecturas);
                    return p.leidas.booVigentes(Propiedades);
                },
                "the instance template of an entity under its list number"))
            return p;
    }
    const std::lock_guard<std::mutex> guarda(m_guardaLecturas);
    if (!p.leidas.booVigentes(Propiedades)) LeerPlantilla();
    if (p_lngSello != 0) selloVisto(p_lngSello) = {this, p_lngSello, p.lectura};
    return p;
}

bool clsDefinicionObjeto::booReponerObjeto(runtime::Collection& p_Objeto) { return booReponerObjeto(p_Objeto, 0); }

bool clsDefinicionObjeto::booReponerObjeto(runtime::Collection& p_Objeto, std::uint64_t p_lngSello)
{
    if (!Propiedades) return false;
    const PlantillaInstancia& p = plantilla(p_lngSello);
    if (!p.limpia || static_cast<std::size_t>(p_Objeto.count()) != p.valores.size()) return false;
    // Every key where the template has it, byte for byte, before any value
    // is touched; an instance given this reading's defaults before and
    // whose keys stand as they were then is not compared again (the pool
    // hands the same few back record after record).
    ClavesVistas* vista = nullptr;
    try {
        thread_local std::vector<ClavesVistas> vistas;
        if (vistas.empty()) vistas.resize(kInstanciasVistas);
        vista = &vistas[p_Objeto.identity() % kInstanciasVistas];
    } catch (const std::bad_alloc&) {
    }
    if (!vista || vista->lectura != p.lectura || vista->identidad != p_Objeto.identity() ||
        vista->cambios != p_Objeto.keyChanges()) {
        std::int32_t position = 0;
        for (const ValorPlantilla& valor : p.valores)
            if (!p_Objeto.findAt(++position, valor.clave, valor.hash)) return false;
        if (vista) *vista = {p.lectura, p_Objeto.identity(), p_Objeto.keyChanges()};
    }
    try {
        // Each key was found at its place: the values are written there, the
        // items taken in order as the template's values are.
        p_Objeto.refillInPlace([&](std::int32_t p_Indice, runtime::Variant& slot) {
            const ValorPlantilla& valor = p.valores[static_cast<std::size_t>(p_Indice)];
            // The template's kinds are a text, a number, an amount and a flag:
            // each is set where the slot holds one of its kind (a text copied
            // into the text there), which is what assigning the value does.
            switch (valor.tipo) {
            case 'S':
                if (std::string* held = slot.stringPtr()) {
                    // Most defaults are empty: the text there is emptied, as copying "" would.
                    const std::string& texto = *valor.valor.stringPtr();
                    if (texto.empty())
                        held->clear();
                    else
                        *held = texto;
                    return true;
                }
                break;
            case 'C': {
                runtime::Currency importe;
                valor.valor.tryGetCurrency(importe);
                slot.setCurrency(importe);
                return true;
            }
            case 'L': {
                std::int32_t numero = 0;
                valor.valor.tryGetLong(numero);
                slot.setLong(numero);
                return true;
            }
            case 'B': {
                bool marca = false;
                valor.valor.tryGetBoolean(marca);
                slot.setBoolean(marca);
                return true;
            }
            default:
                break;
            }
            slot = valor.valor;
            return true;
        });
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

runtime::CollectionPtr clsDefinicionObjeto::nuevaGuardada()
{
    const std::lock_guard<std::mutex> guarda(m_guardaLecturas);
    return m_plantilla.nueva;
}

void clsDefinicionObjeto::GuardarNueva(const runtime::Collection& p_Objeto)
{
    try {
        // Copied before the lock is taken: the first worker's copy is kept,
        // and one that came at the same time is dropped.
        runtime::CollectionPtr copia = p_Objeto.clone();
        const std::lock_guard<std::mutex> guarda(m_guardaLecturas);
        if (!m_plantilla.nueva) m_plantilla.nueva = std::move(copia);
    } catch (const std::bad_alloc&) {
        // The next one is made item by item too.
    }
}

bool clsDefinicionObjeto::booCrearObjeto(runtime::Collection& p_Objeto)
{
    if (Propiedades) {
        const PlantillaInstancia& p = plantilla();
        // The instances a reading makes one after the other are copies of
        // one made item by item: the same keys, values and order, each item
        // and its key not added and looked for again. Only a copy that
        // cannot be had (for want of memory) takes the way below, with its boxes.
        const runtime::CollectionPtr nueva = p.limpia ? nuevaGuardada() : nullptr;
        if (nueva) {
            try {
                p_Objeto = std::move(*nueva->clone());
                return true;
            } catch (const std::bad_alloc&) {
            }
        }
        if (p.limpia) {
            detail::emptyCollection(p_Objeto);
            p_Objeto.reserve(p.valores.size());
            bool ok = true;
            for (const ValorPlantilla& valor : p.valores) {
                const bool step = platform::guarded(kTituloCrearObjeto, [&] {
                    runtime::Error error;
                    if (!p_Objeto.add(valor.valor, valor.clave, valor.hash, &error)) platform::raiseFailure(error);
                });
                if (!step) ok = false;
            }
            if (ok && !nueva) GuardarNueva(p_Objeto);
            return ok;
        }
    }
    bool ok = true;
    platform::guarded(kTituloCrearObjeto, [&] { detail::emptyCollection(p_Objeto); }) || (ok = false);
    // A definition whose rows were replaced by nothing has nothing to count.
    if (!Propiedades && !platform::guarded(kTituloCrearObjeto, [] { platform::raiseFailure(runtime::err::ObjectNotSet); }))
        ok = false;
    const std::int32_t count = propertyCount();
    for (std::int32_t position = 1; position <= count; ++position) {
        const bool step = platform::guarded(kTituloCrearObjeto, [&] {
            const runtime::Variant* found = Propiedades->find(position);
            const runtime::Collection* properties = found ? found->collectionPtr() : nullptr;
            if (!properties) platform::raiseFailure(runtime::err::TypeMismatch);
            const runtime::Variant& campo = detail::itemByKey(*properties, "CAMPO");
            const std::string* key = campo.stringPtr();
            if (!key) platform::raiseFailure(runtime::err::TypeMismatch);

            // The row in hand answers for its own property; the memory type
            // that the default has read is not read again.
            std::string memoryType;
            runtime::Variant value = varValorDefecto(properties, *key, &memoryType);
            if (memoryType.empty()) memoryType = strTipoMemoria(properties, *key);
            if (memoryType == "LNG" || memoryType == "CUR" || memoryType == "BOO" || memoryType == "STR") {
                runtime::Variant typed;
                if (!detail::toMemoryType(value, memoryType, typed)) platform::raiseFailure(runtime::err::TypeMismatch);
                runtime::Error error;
                if (!p_Objeto.add(std::move(typed), *key, &error)) platform::raiseFailure(error);
            } else {
                platform::MsgBox(runtime::systemText("objects.unknownPropertyType", {memoryType}),
                                 platform::vb::Information, kTituloCrearObjeto);
            }
        });
        if (!step) ok = false;
    }
    return ok;
}

bool clsDefinicionObjeto::booCargarPropiedad(const runtime::CollectionPtr& p_Propiedad)
{
    return platform::guarded("Cargar Propiedad", [&] {
        if (!p_Propiedad || !Propiedades) platform::raiseFailure(runtime::err::ObjectNotSet);
        const std::string* key = detail::itemByKey(*p_Propiedad, "CAMPO").stringPtr();
        if (!key) platform::raiseFailure(runtime::err::TypeMismatch);
        runtime::Error error;
        if (!Propiedades->add(runtime::Variant(p_Propiedad), *key, &error)) platform::raiseFailure(error);
    });
}

// ---- column readers --------------------------------------------------------------

// A reader of one column: the public form looks the row up; the row form
// (where declared) reads a row that the calling operation already holds.
#define OBJECTS_READER_BODY(TYPE, INIT, TITLE, EXPRESSION)                                  \
    {                                                                                      \
        TYPE result = INIT;                                                                \
        platform::guarded(TITLE, [&] {                                                     \
            const runtime::Collection& fila = need(p_Fila, p_strPropiedad);                \
            result = EXPRESSION;                                                           \
        });                                                                                \
        return result;                                                                     \
    }

#define OBJECTS_LONG_READER(NAME, COLUMN, TITLE)                                           \
    std::int32_t clsDefinicionObjeto::NAME(std::string_view p_strPropiedad)                \
    {                                                                                      \
        const runtime::Collection* p_Fila = findRow(p_strPropiedad);                       \
        OBJECTS_READER_BODY(std::int32_t, 0, TITLE, longColumn(columnOf(fila, COLUMN)))    \
    }
#define OBJECTS_LONG_READER_ROW(NAME, COLUMN, TITLE)                                       \
    std::int32_t clsDefinicionObjeto::NAME(std::string_view p_strPropiedad)                \
    {                                                                                      \
        return NAME(findRow(p_strPropiedad), p_strPropiedad);                              \
    }                                                                                      \
    std::int32_t clsDefinicionObjeto::NAME(const runtime::Collection* p_Fila, std::string_view p_strPropiedad) \
        OBJECTS_READER_BODY(std::int32_t, 0, TITLE, longColumn(columnOf(fila, COLUMN)))

OBJECTS_LONG_READER_ROW(lngNumero, "NUM", "Longitud del campo")
OBJECTS_LONG_READER(lngLongitudExterna, "LON_EXT", "Longitud externa del campo")
OBJECTS_LONG_READER(lngLongitudSalida, "LON_SAL", "Longitud salida del campo")
OBJECTS_LONG_READER_ROW(lngContador, "CONTADOR", "Contador")
OBJECTS_LONG_READER_ROW(lngContadorAlternativo, "CONTADOR_ALTERNATIVO", "Contador")

#undef OBJECTS_LONG_READER
#undef OBJECTS_LONG_READER_ROW

#define OBJECTS_TEXT_READER(NAME, COLUMN, TITLE)                                           \
    std::string clsDefinicionObjeto::NAME(std::string_view p_strPropiedad)                 \
    {                                                                                      \
        const runtime::Collection* p_Fila = findRow(p_strPropiedad);                       \
        OBJECTS_READER_BODY(std::string, std::string(), TITLE, trimUpper(columnOf(fila, COLUMN))) \
    }
#define OBJECTS_TEXT_READER_ROW(NAME, COLUMN, TITLE)                                       \
    std::string clsDefinicionObjeto::NAME(std::string_view p_strPropiedad)                 \
    {                                                                                      \
        return NAME(findRow(p_strPropiedad), p_strPropiedad);                              \
    }                                                                                      \
    std::string clsDefinicionObjeto::NAME(const runtime::Collection* p_Fila, std::string_view p_strPropiedad) \
        OBJECTS_READER_BODY(std::string, std::string(), TITLE, trimUpper(columnOf(fila, COLUMN)))

OBJECTS_TEXT_READER_ROW(strTipoMemoria, "TIPO", "Tipo Memoria")
OBJECTS_TEXT_READER_ROW(strTipoDato, "TIPO_DATO", "Tipo Dato")
OBJECTS_TEXT_READER(strTipoExterno, "TIPO_EXT", "Tipo Externo")
OBJECTS_TEXT_READER(strTipoSalida, "TIPO_SAL", "Tipo Salida")
OBJECTS_TEXT_READER(strModalidad, "MODALIDAD", "Modalidad")
OBJECTS_TEXT_READER(strTag, "TAG", "Tag")

#undef OBJECTS_TEXT_READER
#undef OBJECTS_TEXT_READER_ROW

#define OBJECTS_FLAG_READER(NAME, COLUMN, MARK, TITLE)                                     \
    bool clsDefinicionObjeto::NAME(std::string_view p_strPropiedad)                        \
    {                                                                                      \
        const runtime::Collection* p_Fila = findRow(p_strPropiedad);                       \
        OBJECTS_READER_BODY(bool, false, TITLE, trimUpper(columnOf(fila, COLUMN)) == MARK) \
    }

OBJECTS_FLAG_READER(booObligatorio, "OBLIGATORIO", "S", "Obligatorio")
OBJECTS_FLAG_READER(booAdmiteNegativo, "ADMITE_NEG", "S", "Admite Negativo")
OBJECTS_FLAG_READER(booSubPartida, "SUBPARTIDA", "X", "SubPartida")

#undef OBJECTS_FLAG_READER
#undef OBJECTS_READER_BODY

std::string clsDefinicionObjeto::strPropiedad(std::int16_t p_intNdx)
{
    std::string result;
    platform::guarded("Propiedad", [&] {
        runtime::Variant found;
        runtime::Error error;
        if (!Propiedades) platform::raiseFailure(runtime::err::ObjectNotSet);
        if (!Propiedades->item(static_cast<std::int32_t>(p_intNdx), found, &error)) platform::raiseFailure(error);
        const runtime::Collection* properties = found.collectionPtr();
        if (!properties) platform::raiseFailure(runtime::err::TypeMismatch);
        result = trimUpper(detail::valueText(detail::itemByKey(*properties, "CAMPO")));
    });
    return result;
}

std::string clsDefinicionObjeto::strDescripcion(std::string_view p_strPropiedad, std::string_view p_strIdioma)
{
    std::string result;
    // The system's own title, without its accent.
    platform::guarded("Descripcion", [&] {
        result = columnOf(need(findRow(p_strPropiedad), p_strPropiedad),
                          trimUpper(p_strIdioma) == "E" ? "DES_EUS" : "DES_CAS");
    });
    return result;
}

runtime::Variant clsDefinicionObjeto::varValorDefecto(std::string_view p_strPropiedad)
{
    return varValorDefecto(findRow(p_strPropiedad), p_strPropiedad);
}

runtime::Variant clsDefinicionObjeto::varValorDefecto(const runtime::Collection* p_Fila,
                                                      std::string_view p_strPropiedad, std::string* p_strTipo)
{
    runtime::Variant result;
    const bool ok = platform::guarded("Valor por defecto", [&] {
        const std::string text = trim(columnOf(need(p_Fila, p_strPropiedad), "VAL_DEF"));
        std::string memoryType;
        platform::guarded("Tipo Memoria", [&] {
            memoryType = trimUpper(columnOf(need(p_Fila, p_strPropiedad), "TIPO"));
            if (p_strTipo) *p_strTipo = memoryType;
        });
        if (memoryType == "CUR") {
            result = text.empty() ? runtime::Currency() : FCC::curBAS_MEM(text, intDecimales(p_Fila, p_strPropiedad));
        } else if (memoryType == "LNG") {
            std::int32_t value = 0;
            runtime::Error error;
            if (!text.empty() && !regional::roundToLong(regional::Val(text), value, &error)) platform::raiseFailure(error);
            result = value;
        } else if (memoryType == "BOO") {
            result = text == "S";
        } else if (memoryType == "STR") {
            result = text;
        } else {
            result = std::string();
        }
    });
    // A failed reading gives the neutral value of the memory type asked for
    // where that type is known; the empty text otherwise.
    if (!ok) result = runtime::Variant(std::string());
    return result;
}

void clsDefinicionObjeto::ObtenerListaPropiedades(runtime::Collection& p_Lista)
{
    platform::quietly([&] {
        detail::emptyCollection(p_Lista);
        if (!Propiedades) return;
        for (const runtime::Variant& item : *Propiedades) {
            const runtime::Collection* properties = item.collectionPtr();
            if (!properties) continue;
            const runtime::Variant* campo = properties->find("CAMPO");
            if (campo) p_Lista.add(*campo);
        }
    });
}

std::int32_t clsDefinicionObjeto::lngPartida(std::string_view p_strPropiedad)
{
    return lngPartida(findRow(p_strPropiedad), p_strPropiedad);
}

std::int32_t clsDefinicionObjeto::lngPartida(const runtime::Collection* p_Fila, std::string_view p_strPropiedad)
{
    std::int32_t result = 0;
    platform::guarded("Partida", [&] {
        const std::string text = trimUpper(columnOf(need(p_Fila, p_strPropiedad), "PARTIDA"));
        result = text.empty() ? 0 : detail::parseLong(text);
    });
    return result;
}

std::int16_t clsDefinicionObjeto::intDecimales(std::string_view p_strPropiedad)
{
    return intDecimales(findRow(p_strPropiedad), p_strPropiedad);
}

std::int16_t clsDefinicionObjeto::intDecimales(const runtime::Collection* p_Fila, std::string_view p_strPropiedad)
{
    std::int16_t result = 0;
    platform::guarded("Decimales", [&] {
        const std::string text = trim(columnOf(need(p_Fila, p_strPropiedad), "DECIMALES"));
        if (text.empty()) return;
        // The leading number of the text, rounded as the runtime's CInt does
        // (nearest, halves to the even one), within 16 bits.
        const double value = std::nearbyint(regional::Val(text));
        if (!(value >= -32768.0 && value <= 32767.0)) platform::raiseFailure(runtime::err::Overflow);
        result = static_cast<std::int16_t>(value);
    });
    return result;
}

}  // namespace objects
