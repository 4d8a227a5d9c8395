// One record's line of a listing, made in instances of its own (see
// ListingRecordLine.h): where the values are found, how each column shows
// its value and what it adds to the totals.
#include "listings/ListingRecordLine.h"

#include "books/BookServices.h"
#include "listings/ListingNumbers.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/DbFailure.h"
#include "platform/db/JetError.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace listings {

namespace {

using Kind = ListingRecordLine::Kind;

Kind kindOf(const std::string& dataType)
{
    if (dataType == "TEXTO" || dataType == "FECHA") return Kind::Text;
    if (dataType == "ENTERO") return Kind::Whole;
    if (dataType == "IMPORTE") return Kind::Amount;
    if (dataType == "PORCENTAJE") return Kind::Percent;
    return Kind::Untreated;
}

// A fitted value laid over the blanks of its field, and the blank after
// the field: where the next field starts.
char* Poner(char* at, const QLG_STR::FittedField& campo)
{
    campo.value.copy(at + campo.before, campo.value.size());
    return at + campo.before + campo.value.size() + campo.after + 1;
}

}  // namespace

void ListingRecordLine::PrepararColumnas(const clsListadoFacturas& p_Listado, const std::string& p_strObjeto,
                                         const std::string& p_strTipoLibro)
{
    objects::clsgestorObjetos* objetos = books::bookServices().objetos.get();
    m_margenIzquierdo = std::max(p_Listado.lngMargenIzquierdo, 0);
    m_margenDerecho = std::max(p_Listado.lngMargenDerecho, 0);
    m_objeto = p_strObjeto;
    m_tipoLibro = p_strTipoLibro;
    m_columnas.clear();
    m_usadas = {};
    m_leidas = {};
    books::addCalculationInputs(m_leidas);
    m_bytesLinea = static_cast<std::size_t>(m_margenIzquierdo) + static_cast<std::size_t>(m_margenDerecho);
    for (std::int32_t i = 1; i <= p_Listado.lngNumCampos(); ++i) {
        const clsListadoFacturas::Campo& campo = p_Listado.campoEn(i);
        m_bytesLinea += 4 * static_cast<std::size_t>(std::max(campo.longitud, 0)) + 1;
        m_usadas.add(campo.objeto, campo.propiedad);
        m_leidas.add(campo.objeto, campo.propiedad);
        Columna columna;
        columna.campo = &campo;
        columna.alineacion = clsListadoFacturas::intAlineacion(campo.alineacion);
        columna.slot = ListingTotals::slotOf(campo.propiedad);
        columna.propiedad = objects::PropiedadObjeto(campo.objeto, campo.propiedad);
        if (runtime::equalsNoCase(campo.objeto, "LF_COM")) columna.instancia = 0;
        else if (runtime::equalsNoCase(campo.objeto, m_objeto)) columna.instancia = 1;
        if (objetos) {
            columna.kind = kindOf(objetos->strTipoDato(campo.objeto, campo.propiedad));
            const std::string memoria = objetos->strTipoMemoria(campo.objeto, campo.propiedad);
            columna.directa = columna.instancia >= 0 &&
                              ((columna.kind == Kind::Text && memoria == "STR") ||
                               (columna.kind == Kind::Whole && memoria == "LNG") ||
                               ((columna.kind == Kind::Amount || columna.kind == Kind::Percent) && memoria == "CUR"));
        }
        m_columnas.push_back(std::move(columna));
    }
}

bool ListingRecordLine::booCrearInstancias()
{
    objects::clsgestorObjetos* objetos = books::bookServices().objetos.get();
    if (!objetos) platform::raiseFailure(runtime::err::ObjectNotSet);
    const std::string names[2] = {"LF_COM", m_objeto};
    for (int i = 0; i < 2; ++i) {
        auto instance = runtime::Collection::create();
        if (!objetos->booCrearObjeto(names[i], *instance)) return false;
        m_instancias[i] = instance.get();
        m_registro.add(runtime::Variant(instance), names[i]);
    }
    return true;
}

bool ListingRecordLine::booLineasSinAvisos() const
{
    return std::all_of(m_columnas.begin(), m_columnas.end(), [](const Columna& columna) {
        return columna.kind != Kind::Untreated && columna.instancia >= 0;
    });
}

std::string ListingRecordLine::strImporte(Kind p_Kind, runtime::Currency p_curImporte)
{
    if (p_curImporte == runtime::Currency()) return {};
    return p_Kind == Kind::Percent ? percentage(p_curImporte) : groupedAmount(p_curImporte, 2);
}

// The book kind written in the record just put, and the record calculated.
bool ListingRecordLine::booCalcularLeido()
{
    // The book kind is a text of the record's own: written where it
    // stands, as the read wrote the stored one.
    runtime::Collection& comun = *m_instancias[0];
    Lugar& lugar = m_lugarTipoLibro;
    // Its last place is tried first: the key there is checked as it is replaced.
    runtime::Variant* tipo = lugar.posicion > 0 ? comun.replaceable(lugar.posicion, lugar.clave, lugar.hash) : nullptr;
    if (!tipo && booSituar(comun, "COM_TIPO_LIBRO", lugar))
        tipo = comun.replaceable(lugar.posicion, lugar.clave, lugar.hash);
    if (std::string* texto = tipo ? tipo->stringPtr() : nullptr) {
        texto->assign(m_tipoLibro);
    } else {
        static const objects::PropiedadObjeto tipoLibro("LF_COM", "COM_TIPO_LIBRO");
        books::bookServices().objetos->AsignarValor(tipoLibro, runtime::Variant(m_tipoLibro), *m_instancias[0]);
    }
    return m_factura.booCALCULAR(m_registro, false, m_usadas);
}

// True when the place holds the property, found again by walking the
// instance when it moved or was not looked for yet.
bool ListingRecordLine::booSituar(const runtime::Collection& instancia, const std::string& propiedad, Lugar& lugar)
{
    if (lugar.posicion > 0 && instancia.findAt(lugar.posicion, lugar.clave, lugar.hash)) return true;
    for (std::int32_t i = 1; i <= instancia.count(); ++i) {
        if (lugar.clave.empty()) {
            const std::string* key = instancia.keyAt(i);
            if (!key || !runtime::equalsNoCase(*key, propiedad)) continue;
            lugar.clave = *key;
            lugar.hash = runtime::Collection::keyHash(*key);
        }
        if (instancia.findAt(i, lugar.clave, lugar.hash)) {
            lugar.posicion = i;
            return true;
        }
    }
    return false;
}

// The value under the property: at its last place, else through the
// instance's key index (the instance's own key and place are learnt once).
const runtime::Variant* ListingRecordLine::valorEn(const runtime::Collection& instancia,
                                                                const std::string& propiedad, Lugar& lugar)
{
    if (lugar.posicion > 0)
        if (const runtime::Variant* found = instancia.findAt(lugar.posicion, lugar.clave, lugar.hash)) return found;
    if (lugar.clave.empty())
        return booSituar(instancia, propiedad, lugar) ? instancia.findAt(lugar.posicion, lugar.clave, lugar.hash)
                                                      : nullptr;
    return instancia.find(lugar.clave, lugar.hash);
}

std::string ListingRecordLine::strValorColumna(const Columna& columna, ListingTotals::Amounts& importes)
{
    std::string shown;
    platform::guarded("GenerarDetalle", [&] {
        const clsListadoFacturas::Campo& campo = *columna.campo;
        if (columna.kind == Kind::Untreated) {
            platform::MsgBox("Campo sin tratar:\r\n\r\nNombre: " + campo.nombre + "\r\nObjeto: " + campo.objeto +
                                 "\r\nPropiedad: " + campo.propiedad,
                             platform::vb::Information, "");
            return;
        }
        if (columna.instancia < 0) platform::raiseFailure(runtime::err::InvalidCall);
        objects::clsgestorObjetos& objetos = *books::bookServices().objetos;
        const runtime::Collection& instancia = *m_instancias[columna.instancia];
        switch (columna.kind) {
        case Kind::Text: {
            std::string value;
            if (objetos.RecuperarValor(columna.propiedad, value, instancia)) shown = runtime::trim(value);
            break;
        }
        case Kind::Whole: {
            std::int32_t value = 0;
            if (objetos.RecuperarValor(columna.propiedad, value, instancia) && value != 0)
                shown = std::to_string(value);
            break;
        }
        default: {
            runtime::Currency value;
            if (!objetos.RecuperarValor(columna.propiedad, value, instancia)) break;
            shown = strImporte(columna.kind, value);
            if (columna.slot >= 0) importes[static_cast<std::size_t>(columna.slot)] = value;
        }
        }
    });
    return shown;
}

void ListingRecordLine::EmpezarLinea()
{
    for (int i = 0; i < 2; ++i) {
        m_lugares[i].ciertos = m_instancias[i]->keyChanges() == m_lugares[i].vistos;
        m_lugares[i].todosEnSuSitio = true;
    }
}

void ListingRecordLine::AcabarLinea()
{
    for (int i = 0; i < 2; ++i)
        if (!m_lugares[i].ciertos)
            m_lugares[i].vistos = m_lugares[i].todosEnSuSitio ? m_instancias[i]->keyChanges() : ~std::uint64_t{0};
}

// The column's value in the record's instance: at its place, unchecked, when
// the places are certain (see Lugares), else as valorQuizaMovido finds it.
inline const runtime::Variant* ListingRecordLine::valorDe(Columna& columna)
{
    if (m_lugares[columna.instancia].ciertos) {
        const runtime::Collection& instancia = *m_instancias[columna.instancia];
        const Lugar& lugar = columna.lugar;
        assert(instancia.findAt(lugar.posicion, lugar.clave, lugar.hash) == instancia.valueAt(lugar.posicion));
        return &instancia.valueAtFound(lugar.posicion);
    }
    return valorQuizaMovido(columna);
}

// The column's value while its instance's keys may have changed: at its last
// place when the key is still there, else as valorEn finds it, noting that
// not every column stood in its place.
const runtime::Variant* ListingRecordLine::valorQuizaMovido(Columna& columna)
{
    const runtime::Collection& instancia = *m_instancias[columna.instancia];
    Lugar& lugar = columna.lugar;
    if (lugar.posicion > 0)
        if (const runtime::Variant* found = instancia.findAt(lugar.posicion, lugar.clave, lugar.hash)) return found;
    m_lugares[columna.instancia].todosEnSuSitio = false;
    return valorEn(instancia, columna.campo->propiedad, lugar);
}

// The common case of a column: the value held under the property's own
// memory type, shown as strValorColumna shows it, put in its field without
// a text of its own. False when the value must take the checked way. Laid
// inline in the line's loop: it runs for every column of every record.
[[gnu::always_inline]] inline bool ListingRecordLine::booPonerValorGuardado(
    char*& at, Columna& columna, ListingTotals::Amounts& importes)
{
    if (!columna.directa) return false;
    const runtime::Variant* valor = valorDe(columna);
    if (!valor) return false;
    const clsListadoFacturas::Campo& campo = *columna.campo;
    if (columna.kind == Kind::Text) {
        const std::string* texto = valor->stringPtr();
        if (!texto) return false;
        at = Poner(at, QLG_STR::fitField(*texto, QLG_STR::CampoTexto, columna.alineacion, campo.longitud));
        return true;
    }
    // A number's form, made where it stands and put in the column as it is.
    NumberRoom room;
    std::string_view numero;
    if (columna.kind == Kind::Whole) {
        std::int32_t entero = 0;
        if (!valor->tryGetLong(entero)) return false;
        if (entero != 0) numero = putWhole(room, entero);
    } else {
        runtime::Currency importe;
        if (!valor->tryGetCurrency(importe)) return false;
        if (importe != runtime::Currency())
            numero = columna.kind == Kind::Percent ? putPercentage(room, importe) : putGroupedAmount(room, importe, 2);
        if (columna.slot >= 0) importes[static_cast<std::size_t>(columna.slot)] = importe;
    }
    at = Poner(at, QLG_STR::fitAsciiField(numero, columna.alineacion, campo.longitud));
    return true;
}


// A record's line: made over blanks as long as the longest line can be, each
// field laid in its place, then cut where the last field ends.
void ListingRecordLine::Generar(std::string& p_strLinea, ListingTotals::Amounts& p_Importes)
{
    p_strLinea.assign(m_bytesLinea, ' ');
    char* at = p_strLinea.data() + m_margenIzquierdo;
    EmpezarLinea();
    for (Columna& columna : m_columnas) {
        if (booPonerValorGuardado(at, columna, p_Importes)) continue;
        const std::string valor = strValorColumna(columna, p_Importes);
        at = Poner(at, QLG_STR::fitField(valor, QLG_STR::CampoTexto, columna.alineacion, columna.campo->longitud));
    }
    AcabarLinea();
    at += m_margenDerecho;
    assert(at <= p_strLinea.data() + p_strLinea.size());
    p_strLinea.resize(static_cast<std::size_t>(at - p_strLinea.data()));
}

}  // namespace listings
