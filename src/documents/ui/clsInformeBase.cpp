/*
 * Collects titles, header lines, columns and rows, or one long text, and sends them line by line
 * to a printing surface. Everything must be set before Inicializar, which picks the printer, fixes
 * the lines per page and hands over to the row or the text printer. Both count their pages first,
 * because each footer shows the total, and both share the header, the footer and the page break.
 * Column totals build up inside the column entries while the rows are printed and are read from
 * there at the end.
 */
#include "documents/ui/clsInformeBase.h"

#include "platform/Clock.h"
#include "platform/Failure.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"
#include "base/RegionalForms.h"

#include <cstdio>

namespace documentsui {

namespace {

using runtime::Collection;
using runtime::Variant;
namespace fi = FInformes;

// A missing key gives 0, so callers need no test of their own for an absent width, type or
// alignment.
std::int32_t enteroDato(const Collection& p_Col, const char* p_strClave)
{
    std::int32_t number = 0;
    if (const Variant* v = p_Col.find(p_strClave)) v->toLong(number);
    return number;
}

std::string textoDato(const Collection& p_Col, const char* p_strClave)
{
    std::string text;
    if (const Variant* v = p_Col.find(p_strClave)) v->toString(text);
    return text;
}

// The value added to a total: a number as it is, a text in the regional form.
bool booImporte(const Variant& p_Valor, runtime::Currency& p_curImporte)
{
    // Returns false when the value cannot be read as a number or does not convert to Currency;
    // ImprimirFila then leaves the total as it was.
    double number = 0;
    if (p_Valor.isNumber()) {
        if (!p_Valor.toDouble(number)) return false;
    } else {
        std::string text;
        if (!p_Valor.toString(text) || !regional::readNumber(text, number)) return false;
    }
    return runtime::Currency::fromDouble(number, p_curImporte);
}

}  // namespace

// The surface is held by plain pointer and never deleted here, so one set through usarSuperficie
// must outlive the printing.
clsInformeBase::clsInformeBase() : m_impresora(&superficieImpresora()), m_colDatos(Collection::create()) {}

// A null pointer is accepted: booLanzarInforme treats it as a report without rows.
void clsInformeBase::Datos(runtime::CollectionPtr p_colDatos) { m_colDatos = std::move(p_colDatos); }

// The order of the calls matters, because ImprimirFila pairs the first column added with entry 1
// of each row, the second with entry 2, and so on.
void clsInformeBase::AddCol(const std::string& p_strTitulo, std::int16_t p_intAncho, std::int32_t p_Alin,
                            std::int32_t p_Tipo, std::int32_t p_Alin_Tit, bool p_booTotal)
{
    fi::AgregarColumna(p_strTitulo, p_intAncho, p_Alin, p_Tipo, p_Alin_Tit, p_booTotal, m_colColumnas, false);
}

void clsInformeBase::AddLineaCabecera() { fi::AgregarLineaCabecera(m_colCabecera); }

// ImprimirCabecera reads the header as a collection of lines, each a collection of items holding
// VAL and TAM.
void clsInformeBase::AddItemCabecera(const std::string& p_strValor, std::int16_t p_intTama)
{
    fi::AgregarItemCabecera(p_strValor, p_intTama, m_colCabecera);
}

std::int32_t clsInformeBase::lngPaginasInforme(std::int64_t p_lngFilas, std::int32_t p_lngLineasPagina)
{
    // A row starts while fewer than L lines are used, two lines a row.
    const std::int64_t porPagina = std::max<std::int64_t>(1, (p_lngLineasPagina + 1) / 2);
    return static_cast<std::int32_t>((p_lngFilas + porPagina - 1) / porPagina);
}

// Cuts the next line off the front of p_strResto and returns it. The width must be at least 1:
// then a non-empty rest gets shorter with each call, which is what ends the loops in
// booLanzarTexto.
std::string clsInformeBase::strSiguienteLinea(std::string& p_strResto, std::size_t p_lngAncho)
{
    const std::size_t corte = runtime::byteOffset(p_strResto, p_lngAncho);
    const std::string_view primeros(p_strResto.data(), corte);
    std::string linea;
    // The carriage return is looked for first, so that a short rest still breaks there. It is
    // dropped with the character after it: "ab\r\ncd" at width 10 gives "ab" and leaves "cd".
    if (const std::size_t cr = primeros.find('\r'); cr != std::string_view::npos) {
        linea = p_strResto.substr(0, cr);
        p_strResto.erase(0, std::min(p_strResto.size(), cr + 2));
    } else if (corte >= p_strResto.size()) {
        linea = std::move(p_strResto);
        p_strResto.clear();
    } else if (const std::size_t blanco = primeros.rfind(' '); blanco != std::string_view::npos) {
        // The blank stays at the end of the printed line, so the next one starts with a word:
        // "hello world" at width 8 gives "hello " and leaves "world".
        linea = p_strResto.substr(0, blanco + 1);
        p_strResto.erase(0, blanco + 1);
    } else {
        // A word longer than the width has no blank to break at and is cut at the width itself.
        linea = p_strResto.substr(0, corte);
        p_strResto.erase(0, corte);
    }
    return linea;
}

bool clsInformeBase::booSeleccionarImpresora()
{
    bool ok = false;
    platform::guarded("Error Impresora", [&] {
        const std::vector<std::string> impresoras = m_impresora->Impresoras();
        if (impresoras.empty()) return;
        // Having at least one printer is enough. A name that is empty or matches none keeps the
        // current printer and still counts as success; the comparison ignores case and outer
        // blanks.
        ok = true;
        if (strImpresora.empty()) return;
        const std::string buscada = runtime::trimUpper(strImpresora);
        for (const std::string& nombre : impresoras)
            if (runtime::trimUpper(nombre) == buscada) {
                m_impresora->EstablecerImpresora(nombre);
                return;
            }
    });
    return ok;
}

void clsInformeBase::Inicializar()
{
    platform::guarded("Inicializar Informe", [&] {
        // Without a printer the report ends here and nothing is printed.
        if (!booSeleccionarImpresora()) return;
        if (!m_impresora->booOrientacion(Orientacion)) platform::raiseFailure(380);  // invalid property value
        // These are lines for the body alone: the row and text printers count from 0 after the
        // header has been printed. Orientation 2 gets 40 and the other value 65.
        m_lngLineasPagina = Orientacion == 2 ? 40 : 65;
        if (ModoTexto) booLanzarTexto();
        else booLanzarInforme();
    });
}

void clsInformeBase::ImprimirCabecera()
{
    platform::guarded("Imprimir Cabecera", [&] {
        fi::ImprimirLineasBlanco(*m_impresora, 1);
        m_impresora->Linea(true, strTitulo, 16);
        fi::ImprimirLineasBlanco(*m_impresora, 1);
        m_impresora->Linea(true, strSubTitulo, 12);
        fi::ImprimirLineasBlanco(*m_impresora, 1);
        // Each item is fitted to its own TAM and followed by one blank. An entry that is not a
        // collection adds nothing, but its line is still printed.
        for (const Variant& item : m_colCabecera) {
            std::string line;
            if (const Collection* linea = item.collectionPtr())
                for (const Variant& parte : *linea)
                    if (const Collection* dato = parte.collectionPtr())
                        line += fi::strJustificar(textoDato(*dato, "VAL"), fi::TipoTexto, fi::AlinIzquierda,
                                                  enteroDato(*dato, "TAM")) + " ";
            m_impresora->Linea(true, line, 9);
            fi::ImprimirLineasBlanco(*m_impresora, 1);
        }
        // A free text has no columns, so its header ends with a rule and skips the titles.
        if (ModoTexto) {
            fi::ImprimirSubrayado(*m_impresora);
            fi::ImprimirLineasBlanco(*m_impresora, 1);
            return;
        }
        fi::ImprimirLineasBlanco(*m_impresora, 2);
        std::string titulos;
        // Titles use the same ANCHO and separating blank as the values in ImprimirFila, which
        // keeps them above their columns: widths 10 and 20 put the second column at offset 11 and
        // the third at 32. Only the alignment is separate, ALINTIT here and ALIN there.
        for (const Variant& item : m_colColumnas)
            if (const Collection* columna = item.collectionPtr())
                titulos += fi::strJustificar(textoDato(*columna, "TITULO"), fi::TipoTexto, enteroDato(*columna, "ALINTIT"),
                                             enteroDato(*columna, "ANCHO")) + " ";
        m_impresora->Linea(true, titulos, 8);
        fi::ImprimirSubrayado(*m_impresora);
    });
}

void clsInformeBase::ImprimirFila(const Collection& p_Fila, bool p_booConRaya)
{
    platform::quietly([&] {
        std::string line;
        std::int32_t i = 0;
        for (const Variant& item : m_colColumnas) {
            // Counted before the test below, so a skipped column still uses up its position and
            // the later ones keep matching their cells.
            ++i;
            Collection* columna = item.collectionPtr();
            if (!columna) continue;
            const Variant* dato = p_Fila.find(i);
            // A missing cell becomes an empty text that is still fitted to the width, so the
            // columns after it do not shift left.
            const std::string valor = dato ? fi::strTextoValor(*dato) : std::string();
            const std::string formateado = fi::strFormatearValor(enteroDato(*columna, "TIPO"), Variant(valor), false);
            line += fi::strJustificar(formateado, fi::TipoTexto, enteroDato(*columna, "ALIN"), enteroDato(*columna, "ANCHO")) + " ";
            bool totcol = false;
            if (const Variant* flag = columna->find("TOTCOL")) flag->toBoolean(totcol);
            runtime::Currency importe, anterior, suma;
            // The total takes the cell's own value, not the formatted text. If the sum cannot be
            // formed, TOT keeps its previous amount.
            if (totcol && dato && booImporte(*dato, importe)) {
                const Variant* tot = columna->find("TOT");
                if (tot && tot->toCurrency(anterior) && runtime::Currency::add(anterior, importe, suma))
                    columna->replace("TOT", Variant(suma));
            }
        }
        m_impresora->Linea(false, line, 8);
        if (p_booConRaya) fi::ImprimirSeparador(*m_impresora, 1);
    });
}

void clsInformeBase::SaltoPagina(std::int32_t& p_lngPagina, std::int32_t p_lngTotal, std::int32_t& p_lngUsadas)
{
    // The footer comes first because it belongs to the page being closed and needs its number
    // before the increment. The counters are references, so the calling loop goes on with the new
    // page and no lines used.
    ImprimirPie(p_lngPagina, p_lngTotal);
    m_impresora->NuevaPagina();
    ImprimirCabecera();
    p_lngUsadas = 0;
    ++p_lngPagina;
}

void clsInformeBase::ImprimirPie(std::int32_t p_lngPagina, std::int32_t p_lngTotal)
{
    platform::quietly([&] {
        const bool apaisado = Orientacion == 2;
        // Placed by coordinates, so the footer lands at the same height however many lines the
        // body took. Landscape uses a higher position and a longer rule.
        m_impresora->LineaEn(100, apaisado ? 10500 : 15500, false, std::string(apaisado ? 150 : 118, '_'), 9);
        std::string pie = strLineaPie;
        // A caller's own footer line replaces the date and the page count altogether. Otherwise
        // Basque puts the year first and the other languages the day.
        if (pie.empty()) {
            const runtime::Date hoy = platform::clock().today();
            char fecha[16];
            if (strIdioma == "EUS")
                std::snprintf(fecha, sizeof fecha, "%04d/%02d/%02d", hoy.year(), hoy.month(), hoy.day());
            else
                std::snprintf(fecha, sizeof fecha, "%02d/%02d/%04d", hoy.day(), hoy.month(), hoy.year());
            pie = std::string(fecha) + std::string(apaisado ? 125 : 80, ' ') + (strIdioma == "EUS" ? "Orr. " : "Pág. ") +
                  std::to_string(p_lngPagina) + " / " + std::to_string(p_lngTotal);
        }
        m_impresora->LineaEn(100, apaisado ? 10800 : 15800, false, pie, 9);
    });
}

bool clsInformeBase::booLanzarInforme()
{
    return platform::guarded("Lanzar Informe", [&] {
        const std::int64_t filas = m_colDatos ? m_colDatos->count() : 0;
        // With no rows not even the header is printed.
        if (filas == 0) return;
        const std::int32_t L = m_lngLineasPagina;
        ImprimirCabecera();
        std::int32_t pagina = 1;
        const std::int32_t total = lngPaginasInforme(filas, L);
        std::int32_t usadas = 0;
        for (const Variant& item : *m_colDatos) {
            // Tested before a row rather than after it, so a last page that is exactly full is not
            // followed by an empty one. In portrait, row 33 brings the count to 66 and the break
            // waits for row 34.
            if (usadas >= L) SaltoPagina(pagina, total, usadas);
            if (const Collection* fila = item.collectionPtr()) ImprimirFila(*fila, true);
            else ImprimirFila(Collection(), true);
            // One line for the values and one for the separator that ImprimirFila draws.
            usadas += 2;
        }
        fi::ImprimirTotales(*m_impresora, m_colColumnas, Pos_Total, Literal_Total);
        usadas += 4;
        // Fills the rest of the page after the totals, which count as 4 lines: ten rows in
        // portrait give 20 + 4 used and 65 - 24 - 2 = 39 blank lines.
        fi::ImprimirLineasBlanco(*m_impresora, L - usadas - 2);
        ImprimirPie(pagina, total);
        m_impresora->FinDocumento();
    });
}

bool clsInformeBase::booLanzarTexto()
{
    return platform::guarded("Lanzar Texto", [&] {
        const std::int32_t L = m_lngLineasPagina;
        ImprimirCabecera();
        const std::size_t W = Orientacion == 1 ? 100 : 130;
        // The page total counts the lines as they will be broken.
        std::int64_t lineas = 0;
        // A trial run on a copy, with the same function and width as the printing below, so both
        // break the text alike.
        for (std::string resto = m_Texto; !resto.empty(); ++lineas) strSiguienteLinea(resto, W);
        // Rounds up: 130 lines in portrait fill 2 pages, 131 need 3.
        const std::int32_t total = static_cast<std::int32_t>((lineas + L - 1) / L);
        std::int32_t pagina = 1;
        std::int32_t usadas = 0;
        // A second copy, since cutting lines consumes the string and m_Texto has to stay whole.
        std::string resto = m_Texto;
        while (!resto.empty()) {
            if (usadas >= L) SaltoPagina(pagina, total, usadas);
            m_impresora->Linea(false, strSiguienteLinea(resto, W), 9);
            ++usadas;
        }
        fi::ImprimirLineasBlanco(*m_impresora, L - usadas - 2);
        // An empty text has a total of 0 but still prints its header and one page, so the footer
        // is given at least 1.
        ImprimirPie(pagina, std::max(total, 1));
        m_impresora->FinDocumento();
    });
}

}  // namespace documentsui
