// The text of a listing, page by page: a header of seven lines, two lines of
// column titles, up to D body lines and a footer with the range of invoice
// numbers the page holds. The body is one line per record, then (outside a
// preview) the separator and one totals line per tax rate. Every body line
// is exactly lngAnchoLinea characters. The book is walked once, forward, with
// one page in memory at a time; a large book's lines are made ahead by a few
// workers (ListingWorkers), a bounded number of blocks of rows at a time.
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
#include "listings/ListingRecordLine.h"
#include "listings/ListingTotals.h"
#include "listings/ListingWindow.h"
#include "listings/ListingWorkers.h"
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

}  // namespace

// One run of the listing: what the columns need, resolved once, and the
// counters of the pages.
class clsListadoFacturas::Generacion {
public:
    Generacion(clsListadoFacturas& listado, ListingOutput& destino) : m_listado(listado), m_destino(destino) {}

    bool booEjecutar(db::Database* Dtb, bool igic, bool preview, const std::string& declarante,
                     const std::string& periodo, const std::string& tipo, bool& detener);

private:
    using Kind = ListingRecordLine::Kind;

    std::string PrepararColumnas(bool igic);
    bool booAbrirRegistros(db::Database* Dtb, bool igic);
    void GenerarCabecera(const std::string& declarante, const std::string& periodo, const std::string& tipo,
                         std::int32_t pagina, std::int32_t paginas, bool igic);
    void GenerarTitulos();
    void GenerarDetalle();
    // A record's line made here, its row put by `put`.
    template <class Put>
    void GenerarDetalleAqui(Put&& put, ListingTotals::Amounts& importes)
    {
        if (m_linea.booLeerRegistro(put)) m_linea.Generar(nuevaLinea(), importes);
    }
    void GenerarTotales(std::size_t posicion);
    void GenerarPiePagina(std::int32_t primera, std::int32_t ultima);
    std::string& nuevaLinea();
    void anadirLinea(const std::string& linea) { nuevaLinea().assign(linea); }
    void vaciarPagina();
    void Ajustar(std::string& linea, const ListingRecordLine::Columna& columna, const std::string& valor) const;

    clsListadoFacturas& m_listado;
    ListingOutput& m_destino;
    std::vector<std::string> m_pagina;
    // The strings of the pages written, given again to the next page's
    // lines, so that a line is made in memory it already has.
    std::vector<std::string> m_lineasLibres;
    ListingTotals m_totales;
    ListingRecordLine m_linea;  // the record the loop reads itself
    books::BookRecordStore m_store;
    db::Recordset m_rs;
    // A large book held here alone is read by two threads in turn.
    books::BookRangeReading m_enRangos;
    // The book's rows read ahead while each line is made: by two threads on
    // connections of their own from the start, else by one on the book's
    // recordset once nothing else reads it. Declared after what it reads, so
    // that it stops first.
    std::optional<books::BookRowReader> m_filas;
    // Then the workers, which read the store and take rows from the reader.
    ListingWorkers m_trabajadores;
    std::int64_t m_filasPorLeer = 0;  // the invoice lines whose rows are still to be taken
    std::string m_objeto;
    std::string m_fecha;
    std::string m_hora;
    std::string m_separacion;
    std::string m_etiquetaTotales;
    // What every page's header and titles repeat, made on the first page.
    bool m_cabeceraHecha = false;
    std::vector<std::string> m_cabecera;
    std::string m_etiquetaPagina;
    std::string m_titulos;
    std::int64_t m_registros = 0;
};

// The columns resolved for the book's records; the book kind they carry.
std::string clsListadoFacturas::Generacion::PrepararColumnas(bool igic)
{
    books::clsGestorLibros catalogue;
    std::string tipoLibro = catalogue.strCalcularTipoLibro(m_objeto, igic);
    m_linea.PrepararColumnas(m_listado, m_objeto, tipoLibro);
    return tipoLibro;
}

bool clsListadoFacturas::Generacion::booAbrirRegistros(db::Database* Dtb, bool igic)
{
    return platform::guarded("objObtenerConsultaListado", [&] {
        if (!Dtb) platform::raiseFailure(runtime::err::ObjectNotSet);
        if (!books::bookServices().objetos) platform::raiseFailure(runtime::err::ObjectNotSet);
        db::Error error;
        platform::check(m_store.booPreparar(*Dtb, m_objeto, igic, error), error);
        if (!m_listado.readEveryColumn) m_store.readTextsOnlyFor(m_linea.leidas());
        {
            // Closed before the book is read beside this connection, which
            // keeps the file to itself while a statement of it is open.
            books::clsGestorLibros catalogue;
            db::Recordset count;
            platform::check(Dtb->openRecordset("SELECT COUNT(*) FROM " +
                                                   db::quoteSqlName(catalogue.strTablaLibro(m_objeto, igic)),
                                               count, error, db::RecordsetType::ForwardOnly),
                            error);
            if (!count.isEOF()) count.int64(0, m_registros);
        }
        std::int64_t mayor = 0;
        db::Error sinRangos;
        if (!m_store.highestRecordNumber(mayor, sinRangos) || !m_enRangos.start(m_store, *Dtb, mayor, m_filas))
            platform::check(m_store.booAbrirLectura(m_rs, error), error);
        return m_linea.booCrearInstancias();
    });
}

void clsListadoFacturas::Generacion::Ajustar(std::string& linea, const ListingRecordLine::Columna& columna,
                                             const std::string& valor) const
{
    linea += QLG_STR::strJustificar(valor, QLG_STR::CampoTexto, columna.alineacion, columna.campo->longitud);
    linea += ' ';
}

// A record's line and amounts: from the oldest block given out to the
// workers, else from the reader's current row; then the move past it.
void clsListadoFacturas::Generacion::GenerarDetalle()
{
    ListingTotals::Amounts importes{};
    m_trabajadores.DarBloques(*m_filas, m_filasPorLeer);
    const books::BookRecordStore::Row* fila = nullptr;
    ListingWorkers::Hecho* hecho = nullptr;
    const bool delBloque = m_trabajadores.booSiguiente(fila, hecho);
    if (delBloque && hecho->usable) {
        // Copied, not exchanged: each side keeps memory of its own thread, as
        // long as its longest line, so that neither allocates line by line.
        nuevaLinea().assign(hecho->linea);
        importes = hecho->importes;
        ++m_listado.recordsFromWorkers;
    } else if (delBloque) {
        GenerarDetalleAqui([&](db::Error& error) { return m_store.putRow(*fila, m_linea.registro(), error); },
                           importes);
    } else if (m_filas->atRow()) {
        --m_filasPorLeer;
        GenerarDetalleAqui([&](db::Error& error) { return m_filas->put(m_linea.registro(), error); }, importes);
    }
    platform::guarded("CalcularAcumulados", [&] { m_totales.CalcularAcumulados(importes); });
    if (delBloque) {
        m_trabajadores.Avanzar();
    } else if (m_filas->atRow()) {
        db::Error error;
        m_filas->moveNext(error);
    }
}

void clsListadoFacturas::Generacion::GenerarTotales(std::size_t posicion)
{
    platform::guarded("GenerarDetalle", [&] {
        const ListingTotals::Amounts* sums = m_totales.at(posicion);
        if (!sums) platform::raiseFailure(runtime::err::SubscriptOutOfRange);
        std::string linea = blanks(m_listado.lngMargenIzquierdo);
        for (const ListingRecordLine::Columna& columna : m_linea.columnas()) {
            std::string valor;
            if (columna.slot >= 0 && (columna.kind == Kind::Amount || columna.kind == Kind::Percent))
                valor = ListingRecordLine::strImporte(columna.kind, (*sums)[static_cast<std::size_t>(columna.slot)]);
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
            for (const ListingRecordLine::Columna& columna : m_linea.columnas()) {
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
    m_listado.recordsFromWorkers = 0;
    m_listado.readInRanges = false;
    const std::string tipoLibro = PrepararColumnas(igic);
    if (!booAbrirRegistros(Dtb, igic)) return false;

    std::int64_t N = m_registros;
    if (preview && m_listado.lngNumMaxDetallesPreview() < N) N = m_listado.lngNumMaxDetallesPreview();
    if (N < 0) N = 0;
    std::int64_t K = 0;
    if (!preview) {
        bool conColumnaTipo = false;
        for (const ListingRecordLine::Columna& columna : m_linea.columnas())
            if (columna.slot == static_cast<int>(ListingTotals::RateSlot)) conColumnaTipo = true;
        books::clsGestorLibros catalogue;
        const std::string tabla = N > 0 ? catalogue.strTablaLibro(m_objeto, igic) : std::string();
        const bool loaded = platform::guarded("lngNumeroTiposDistintos", [&] {
            return m_totales.booCargarTipos(Dtb, m_listado.strConsultaTipos(igic), tabla, conColumnaTipo);
        });
        K = loaded ? static_cast<std::int64_t>(m_totales.size()) : 0;
    }
    // The tax rates are known: from here on only the reader reads the book.
    m_listado.readInRanges = m_filas.has_value();
    if (!m_filas) m_filas.emplace(m_store, m_rs);
    m_filasPorLeer = N;
    m_trabajadores.Empezar(m_listado.workerSettings, m_listado, m_objeto, tipoLibro, N, m_store);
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
