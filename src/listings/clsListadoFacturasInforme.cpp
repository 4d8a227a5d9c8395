// The text of a listing, page by page: a header of seven lines, two lines of
// column titles, up to D body lines and a footer with the range of invoice
// numbers the page holds. The body is one line per record, then (outside a
// preview) the separator and one totals line per tax rate. Every body line
// is exactly lngAnchoLinea characters. The book is walked once, forward, with
// one record and one page in memory at a time.
#include "listings/clsListadoFacturas.h"

#include "base/QLG_STR.h"
#include "books/BookRecordStore.h"
#include "books/BookRowReader.h"
#include "books/BookServices.h"
#include "books/TQ340_MAIN.h"
#include "books/clsFactura.h"
#include "books/clsGestorLibros.h"
#include "listings/ListingNumbers.h"
#include "listings/ListingOutput.h"
#include "listings/ListingTotals.h"
#include "listings/ListingWindow.h"
#include "listings/clsGestorListados.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/ProgressPace.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "platform/db/Recordset.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

#include <algorithm>
#include <cassert>
#include <optional>

namespace listings {

namespace {

constexpr const char* Mensajes = "LISTADOS";
constexpr std::int32_t AnchoEtiqueta = 25;

// A text cut or filled with the character up to the length.
std::string strRellenar(const std::string& text, std::int32_t length, char fill)
{
    const std::int32_t count = static_cast<std::int32_t>(runtime::charCount(text));
    if (count >= length) return std::string(runtime::leftChars(text, static_cast<std::size_t>(length)));
    return text + std::string(static_cast<std::size_t>(length - count), fill);
}

std::string blanks(std::int32_t n) { return std::string(n > 0 ? static_cast<std::size_t>(n) : 0, ' '); }

enum class Kind { Text, Whole, Amount, Percent, Untreated };

Kind kindOf(const std::string& dataType)
{
    if (dataType == "TEXTO" || dataType == "FECHA") return Kind::Text;
    if (dataType == "ENTERO") return Kind::Whole;
    if (dataType == "IMPORTE") return Kind::Amount;
    if (dataType == "PORCENTAJE") return Kind::Percent;
    return Kind::Untreated;
}

std::string amountText(Kind kind, runtime::Currency amount)
{
    if (amount == runtime::Currency()) return {};
    return kind == Kind::Percent ? percentage(amount) : groupedAmount(amount, 2);
}

}  // namespace

// One run of the listing: what the columns need, resolved once, and the
// counters of the pages.
class clsListadoFacturas::Generacion {
public:
    Generacion(clsListadoFacturas& listado, ListingOutput& destino) : m_listado(listado), m_destino(destino) {}

    bool booEjecutar(db::Database* Dtb, bool igic, bool preview, const std::string& declarante,
                     const std::string& periodo, const std::string& tipo, bool& detener);

private:
    // Where a property stands in a record instance: its key as the instance
    // holds it and its last position, checked before every use.
    struct Lugar {
        std::string clave;
        std::size_t hash = 0;
        std::int32_t posicion = 0;
    };
    struct Columna {
        const Campo* campo = nullptr;
        int instancia = -1;  // 0: LF_COM, 1: the book's object, -1: none in the record
        Kind kind = Kind::Untreated;
        int slot = -1;       // the totals property it shows, or -1
        std::int16_t alineacion = QLG_STR::AlineadoIzquierda;
        objects::PropiedadObjeto propiedad{"", ""};  // named once for every record's read
        // The property held in the record under the receiver's own memory
        // type, read where it stands (see valorGuardado).
        bool directa = false;
        Lugar lugar;
    };

    void PrepararColumnas(bool igic);
    bool booAbrirRegistros(db::Database* Dtb, bool igic);
    bool booLeerRegistro();
    void GenerarCabecera(const std::string& declarante, const std::string& periodo, const std::string& tipo,
                         std::int32_t pagina, std::int32_t paginas, bool igic);
    void GenerarTitulos();
    void GenerarDetalle();
    void GenerarTotales(std::size_t posicion);
    void GenerarPiePagina(std::int32_t primera, std::int32_t ultima);
    std::string& nuevaLinea();
    void anadirLinea(const std::string& linea) { nuevaLinea().assign(linea); }
    void vaciarPagina();
    std::string strValorColumna(const Columna& columna, ListingTotals::Amounts& importes);
    bool booPonerValorGuardado(char*& at, Columna& columna, ListingTotals::Amounts& importes);
    static char* Poner(char* at, const QLG_STR::FittedField& campo);
    void Ajustar(std::string& linea, const Columna& columna, const std::string& valor) const;
    static bool booSituar(const runtime::Collection& instancia, const std::string& propiedad, Lugar& lugar);
    static const runtime::Variant* valorEn(const runtime::Collection& instancia, const std::string& propiedad,
                                           Lugar& lugar);
    const runtime::Variant* valorDe(Columna& columna);
    void EmpezarLinea();
    void AcabarLinea();

    clsListadoFacturas& m_listado;
    ListingOutput& m_destino;
    std::vector<Columna> m_columnas;
    std::vector<std::string> m_pagina;
    // The strings of the pages written, given again to the next page's
    // lines, so that a line is made in memory it already has.
    std::vector<std::string> m_lineasLibres;
    ListingTotals m_totales;
    books::BookRecordStore m_store;
    books::clsFactura m_factura;
    books::UsedProperties m_usadas;  // what the columns show
    db::Recordset m_rs;
    // The book's rows read ahead on a thread of their own while each line is
    // made; started once nothing else reads the book, and declared after the
    // recordset and the store it reads, so that it stops first.
    std::optional<books::BookRowReader> m_filas;
    runtime::Collection m_registro;
    runtime::Collection* m_instancias[2] = {nullptr, nullptr};
    // The keys of a record's instances stay where they were from record to
    // record: while an instance's keyChanges() is the one with which every
    // column found its value at its place, the places are not checked again.
    struct Lugares {
        std::uint64_t vistos = ~std::uint64_t{0};  // keyChanges() when all were found in place
        bool ciertos = false;                      // for the line being made
        bool todosEnSuSitio = true;                // so far in the line being made
    };
    Lugares m_lugares[2];
    Lugar m_lugarTipoLibro;
    std::string m_objeto;
    std::string m_tipoLibro;
    std::string m_fecha;
    std::string m_hora;
    std::string m_separacion;
    // The most bytes a body line can take: every column's characters in four
    // bytes each, and the blanks between them and around them.
    std::size_t m_bytesLinea = 0;
    std::string m_etiquetaTotales;
    // What every page's header and titles repeat, made on the first page.
    bool m_cabeceraHecha = false;
    std::vector<std::string> m_cabecera;
    std::string m_etiquetaPagina;
    std::string m_titulos;
    std::int64_t m_registros = 0;
};

void clsListadoFacturas::Generacion::PrepararColumnas(bool igic)
{
    objects::clsgestorObjetos* objetos = books::bookServices().objetos.get();
    m_columnas.clear();
    m_usadas = {};
    m_bytesLinea = static_cast<std::size_t>(std::max(m_listado.lngMargenIzquierdo, 0)) +
                   static_cast<std::size_t>(std::max(m_listado.lngMargenDerecho, 0));
    for (const Campo& campo : m_listado.m_campos) {
        m_bytesLinea += 4 * static_cast<std::size_t>(std::max(campo.longitud, 0)) + 1;
        m_usadas.add(campo.objeto, campo.propiedad);
        Columna columna;
        columna.campo = &campo;
        columna.alineacion = intAlineacion(campo.alineacion);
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
    books::clsGestorLibros catalogue;
    m_tipoLibro = catalogue.strCalcularTipoLibro(m_objeto, igic);
}

bool clsListadoFacturas::Generacion::booAbrirRegistros(db::Database* Dtb, bool igic)
{
    return platform::guarded("objObtenerConsultaListado", [&] {
        if (!Dtb) platform::raiseFailure(runtime::err::ObjectNotSet);
        objects::clsgestorObjetos* objetos = books::bookServices().objetos.get();
        if (!objetos) platform::raiseFailure(runtime::err::ObjectNotSet);
        db::Error error;
        platform::check(m_store.booPreparar(*Dtb, m_objeto, igic, error), error);
        books::clsGestorLibros catalogue;
        db::Recordset count;
        platform::check(Dtb->openRecordset("SELECT COUNT(*) FROM " +
                                               db::quoteSqlName(catalogue.strTablaLibro(m_objeto, igic)),
                                           count, error, db::RecordsetType::ForwardOnly),
                        error);
        if (!count.isEOF()) count.int64(0, m_registros);
        platform::check(m_store.booAbrirLectura(m_rs, error), error);
        const std::string names[2] = {"LF_COM", m_objeto};
        for (int i = 0; i < 2; ++i) {
            auto instance = runtime::Collection::create();
            if (!objetos->booCrearObjeto(names[i], *instance)) return false;
            m_instancias[i] = instance.get();
            m_registro.add(runtime::Variant(instance), names[i]);
        }
        return true;
    });
}

bool clsListadoFacturas::Generacion::booLeerRegistro()
{
    return platform::guarded("colFactura", [&] {
        if (!m_filas->atRow()) return false;
        db::Error error;
        platform::check(m_filas->put(m_registro, error), error);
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
    });
}

// True when the place holds the property, found again by walking the
// instance when it moved or was not looked for yet.
bool clsListadoFacturas::Generacion::booSituar(const runtime::Collection& instancia, const std::string& propiedad,
                                               Lugar& lugar)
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
const runtime::Variant* clsListadoFacturas::Generacion::valorEn(const runtime::Collection& instancia,
                                                                const std::string& propiedad, Lugar& lugar)
{
    if (lugar.posicion > 0)
        if (const runtime::Variant* found = instancia.findAt(lugar.posicion, lugar.clave, lugar.hash)) return found;
    if (lugar.clave.empty())
        return booSituar(instancia, propiedad, lugar) ? instancia.findAt(lugar.posicion, lugar.clave, lugar.hash)
                                                      : nullptr;
    return instancia.find(lugar.clave, lugar.hash);
}

void clsListadoFacturas::Generacion::Ajustar(std::string& linea, const Columna& columna, const std::string& valor) const
{
    linea += QLG_STR::strJustificar(valor, QLG_STR::CampoTexto, columna.alineacion, columna.campo->longitud);
    linea += ' ';
}

std::string clsListadoFacturas::Generacion::strValorColumna(const Columna& columna, ListingTotals::Amounts& importes)
{
    std::string shown;
    platform::guarded("GenerarDetalle", [&] {
        const Campo& campo = *columna.campo;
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
            shown = amountText(columna.kind, value);
            if (columna.slot >= 0) importes[static_cast<std::size_t>(columna.slot)] = value;
        }
        }
    });
    return shown;
}

void clsListadoFacturas::Generacion::EmpezarLinea()
{
    for (int i = 0; i < 2; ++i) {
        m_lugares[i].ciertos = m_instancias[i]->keyChanges() == m_lugares[i].vistos;
        m_lugares[i].todosEnSuSitio = true;
    }
}

void clsListadoFacturas::Generacion::AcabarLinea()
{
    for (int i = 0; i < 2; ++i)
        if (!m_lugares[i].ciertos)
            m_lugares[i].vistos = m_lugares[i].todosEnSuSitio ? m_instancias[i]->keyChanges() : ~std::uint64_t{0};
}

// The column's value in the record's instance: at its place when the places
// are certain, else as valorEn finds it, noting whether it stood there.
const runtime::Variant* clsListadoFacturas::Generacion::valorDe(Columna& columna)
{
    const runtime::Collection& instancia = *m_instancias[columna.instancia];
    Lugares& lugares = m_lugares[columna.instancia];
    Lugar& lugar = columna.lugar;
    if (lugares.ciertos) {
        assert(instancia.findAt(lugar.posicion, lugar.clave, lugar.hash) == instancia.valueAt(lugar.posicion));
        return instancia.valueAt(lugar.posicion);
    }
    if (lugar.posicion > 0)
        if (const runtime::Variant* found = instancia.findAt(lugar.posicion, lugar.clave, lugar.hash)) return found;
    lugares.todosEnSuSitio = false;
    return valorEn(instancia, columna.campo->propiedad, lugar);
}

// A fitted value laid over the blanks of its field, and the blank after
// the field: where the next field starts.
char* clsListadoFacturas::Generacion::Poner(char* at, const QLG_STR::FittedField& campo)
{
    campo.value.copy(at + campo.before, campo.value.size());
    return at + campo.before + campo.value.size() + campo.after + 1;
}

// The common case of a column: the value held under the property's own
// memory type, shown as strValorColumna shows it, put in its field without
// a text of its own. False when the value must take the checked way.
bool clsListadoFacturas::Generacion::booPonerValorGuardado(char*& at, Columna& columna,
                                                           ListingTotals::Amounts& importes)
{
    if (!columna.directa) return false;
    const runtime::Variant* valor = valorDe(columna);
    if (!valor) return false;
    const Campo& campo = *columna.campo;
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
void clsListadoFacturas::Generacion::GenerarDetalle()
{
    ListingTotals::Amounts importes{};
    if (booLeerRegistro()) {
        std::string& linea = nuevaLinea();
        linea.assign(m_bytesLinea, ' ');
        char* at = linea.data() + std::max(m_listado.lngMargenIzquierdo, 0);
        EmpezarLinea();
        for (Columna& columna : m_columnas) {
            if (booPonerValorGuardado(at, columna, importes)) continue;
            const std::string valor = strValorColumna(columna, importes);
            at = Poner(at, QLG_STR::fitField(valor, QLG_STR::CampoTexto, columna.alineacion, columna.campo->longitud));
        }
        AcabarLinea();
        at += std::max(m_listado.lngMargenDerecho, 0);
        assert(at <= linea.data() + linea.size());
        linea.resize(static_cast<std::size_t>(at - linea.data()));
    }
    platform::guarded("CalcularAcumulados", [&] { m_totales.CalcularAcumulados(importes); });
}

void clsListadoFacturas::Generacion::GenerarTotales(std::size_t posicion)
{
    platform::guarded("GenerarDetalle", [&] {
        const ListingTotals::Amounts* sums = m_totales.at(posicion);
        if (!sums) platform::raiseFailure(runtime::err::SubscriptOutOfRange);
        std::string linea = blanks(m_listado.lngMargenIzquierdo);
        for (const Columna& columna : m_columnas) {
            std::string valor;
            if (columna.slot >= 0 && (columna.kind == Kind::Amount || columna.kind == Kind::Percent))
                valor = amountText(columna.kind, (*sums)[static_cast<std::size_t>(columna.slot)]);
            else if (runtime::equalsNoCase(columna.campo->propiedad, "COM_NOMBRE"))
                valor = m_etiquetaTotales +
                        QLG_STR::strJustificar(groupedAmount((*sums)[ListingTotals::RateSlot], 2) + "%",
                                               QLG_STR::CampoTexto, QLG_STR::AlineadoDerecha, 10);
            Ajustar(linea, columna, valor);
        }
        linea += blanks(m_listado.lngMargenDerecho);
        anadirLinea(linea);
    });
}

void clsListadoFacturas::Generacion::GenerarCabecera(const std::string& declarante, const std::string& periodo,
                                                     const std::string& tipo, std::int32_t pagina,
                                                     std::int32_t paginas, bool igic)
{
    platform::guarded("GenerarCabecera", [&] {
        const std::string numero = std::to_string(pagina) + " / " + std::to_string(paginas);
        if (m_cabeceraHecha) {
            for (const std::string& linea : m_cabecera) anadirLinea(linea);
            nuevaLinea().append(m_etiquetaPagina).append(numero);
            anadirLinea(m_separacion);
            return;
        }
        const std::size_t desde = m_pagina.size();
        const std::string sangria = blanks(m_listado.lngMargenIzquierdo + 5);
        auto etiqueta = [&](std::int32_t numero, const char* defecto) {
            const std::string label = TQ340_MAIN::strMensajeDefecto(Mensajes, numero, defecto) + " ";
            return sangria + strRellenar(label, AnchoEtiqueta, '.') + " : ";
        };
        std::string titulo = runtime::toUpper(runtime::trim(m_listado.strDescripcion()));
        if (igic) titulo += " (IGIC)";
        anadirLinea(m_separacion);
        anadirLinea(etiqueta(1, "Listado") + titulo);
        anadirLinea(etiqueta(2, "Declarante") + declarante);
        anadirLinea(etiqueta(3, "Periodo y tipo") + periodo + " / " + tipo);
        anadirLinea(etiqueta(4, "Fecha y hora") + m_fecha + " " + m_hora);
        std::string porPagina = etiqueta(5, "Página");
        anadirLinea(porPagina + numero);
        anadirLinea(m_separacion);
        // Only the page number changes from page to page.
        m_cabecera.assign(m_pagina.begin() + static_cast<std::ptrdiff_t>(desde),
                          m_pagina.begin() + static_cast<std::ptrdiff_t>(desde) + 5);
        m_etiquetaPagina = std::move(porPagina);
        m_cabeceraHecha = true;
    });
}

void clsListadoFacturas::Generacion::GenerarTitulos()
{
    platform::guarded("GenerarTitulos", [&] {
        if (m_titulos.empty()) {
            std::string linea = blanks(m_listado.lngMargenIzquierdo);
            for (const Columna& columna : m_columnas) {
                linea += QLG_STR::strJustificarTexto(m_listado.strCampo_Descripcion(columna.campo->nombre),
                                                     QLG_STR::AlineadoIzquierda, columna.campo->longitud);
                linea += ' ';
            }
            linea += blanks(m_listado.lngMargenDerecho);
            m_titulos = std::move(linea);
        }
        anadirLinea(m_titulos);
        anadirLinea(m_separacion);
    });
}

std::string& clsListadoFacturas::Generacion::nuevaLinea()
{
    if (m_lineasLibres.empty()) return m_pagina.emplace_back();
    m_pagina.push_back(std::move(m_lineasLibres.back()));
    m_lineasLibres.pop_back();
    m_pagina.back().clear();
    return m_pagina.back();
}

void clsListadoFacturas::Generacion::vaciarPagina()
{
    for (std::string& linea : m_pagina) m_lineasLibres.push_back(std::move(linea));
    m_pagina.clear();
}

void clsListadoFacturas::Generacion::GenerarPiePagina(std::int32_t primera, std::int32_t ultima)
{
    std::string linea = m_separacion;
    if (primera > 0) {
        platform::guarded("", [&] {
            const std::string rango = "- [" + groupedCount(primera) + ":" + groupedCount(ultima) + "] ";
            const std::int64_t start = static_cast<std::int64_t>(linea.size()) -
                                       static_cast<std::int64_t>(rango.size()) - 5;  // 1-based
            if (start < 1) platform::raiseFailure(runtime::err::InvalidCall);
            std::string stamped = linea;
            stamped.replace(static_cast<std::size_t>(start - 1), rango.size(), rango);
            linea = std::move(stamped);
        });
    }
    anadirLinea(linea);
}

bool clsListadoFacturas::Generacion::booEjecutar(db::Database* Dtb, bool igic, bool preview,
                                                 const std::string& declarante, const std::string& periodo,
                                                 const std::string& tipo, bool& detener)
{
    const runtime::Date now = platform::clock().now();
    m_fecha = now.toDMY('/');
    m_hora = now.toTime();
    m_objeto = m_listado.strObjeto();
    m_separacion = m_listado.strLineaSeparacion();
    m_etiquetaTotales = TQ340_MAIN::strMensajeDefecto("IMP340", 11, "Total acumulado de facturas");
    PrepararColumnas(igic);
    if (!booAbrirRegistros(Dtb, igic)) return false;

    std::int64_t N = m_registros;
    if (preview && m_listado.lngNumMaxDetallesPreview() < N) N = m_listado.lngNumMaxDetallesPreview();
    if (N < 0) N = 0;
    std::int64_t K = 0;
    if (!preview) {
        bool conColumnaTipo = false;
        for (const Columna& columna : m_columnas)
            if (columna.slot == static_cast<int>(ListingTotals::RateSlot)) conColumnaTipo = true;
        books::clsGestorLibros catalogue;
        const std::string tabla = N > 0 ? catalogue.strTablaLibro(m_objeto, igic) : std::string();
        const bool loaded = platform::guarded("lngNumeroTiposDistintos", [&] {
            return m_totales.booCargarTipos(Dtb, m_listado.strConsultaTipos(igic), tabla, conColumnaTipo);
        });
        K = loaded ? static_cast<std::int64_t>(m_totales.size()) : 0;
    }
    // The tax rates are known: from here on only the reader reads the book.
    m_filas.emplace(m_store, m_rs);
    const std::int64_t T = K > 0 ? N + K + 1 : N;
    const std::int64_t D = m_listado.lngNumDetallesPagina();
    const std::int64_t P = T / D + (T % D ? 1 : 0);

    ListingWindow* window = m_listado.objGestorListados ? m_listado.objGestorListados->frmListados : nullptr;
    const std::string progreso = TQ340_MAIN::strMensajeDefecto(Mensajes, 15, "Registro") + ": ";
    const std::string total = " . . " + groupedCount(N);
    std::int64_t facturas = 0, totales = 0, lineas = 0;
    std::int32_t pagina = 0, primera = 0;
    bool abierta = false;
    platform::ProgressPace ritmo;
    const auto contar = [&] {
        if (window) window->MensajeProgreso(progreso + groupedCount(facturas) + total);
    };
    auto escribir = [&] {
        GenerarPiePagina(primera, primera > 0 ? static_cast<std::int32_t>(facturas) : 0);
        platform::quietly([&] { m_destino.EscribirPagina(m_pagina); });
        vaciarPagina();
        abierta = false;
    };
    for (std::int64_t w = 1; w <= T; ++w) {
        const bool factura = w <= N;
        if (factura) ++facturas;
        else ++totales;
        if (ritmo.due()) contar();
        if (!abierta) {
            ++pagina;
            lineas = 0;
            vaciarPagina();
            GenerarCabecera(declarante, periodo, tipo, pagina, static_cast<std::int32_t>(P), igic);
            GenerarTitulos();
            primera = factura ? static_cast<std::int32_t>(facturas) : 0;
            abierta = true;
        }
        if (factura) {
            GenerarDetalle();
            if (m_filas->atRow()) {
                db::Error error;
                m_filas->moveNext(error);
            }
        } else if (totales == 1) {
            anadirLinea(m_separacion);
        } else {
            GenerarTotales(static_cast<std::size_t>(totales - 1));
        }
        if (++lineas == D) escribir();
        if (window && window->booDetenerPulsado()) {
            const std::string question =
                TQ340_MAIN::strMensajeDefecto(Mensajes, 16, "¿Desea detener el proceso?");
            if (platform::MsgBox(question, platform::vb::YesNo | platform::vb::Question, "") == platform::vb::Yes) {
                detener = true;
                contar();
                return true;
            }
            window->setDetenerPulsado(false);
        }
    }
    if (abierta) escribir();
    // The window is left with the whole count.
    contar();
    return true;
}

bool clsListadoFacturas::GenerarInforme(db::Database* p_Dtb, bool p_booIGIC, bool p_booPreview,
                                        const std::string& p_strDeclarante, const std::string& p_strPeriodo,
                                        const std::string& p_strTipoDeclaracion, ListingOutput& p_Destino,
                                        bool& p_booDetener)
{
    p_booDetener = false;
    bool ok = false;
    platform::guarded("GenerarInforme", [&] {
        Generacion run(*this, p_Destino);
        ok = run.booEjecutar(p_Dtb, p_booIGIC, p_booPreview, p_strDeclarante, p_strPeriodo, p_strTipoDeclaracion,
                             p_booDetener);
    });
    return ok;
}

}  // namespace listings
