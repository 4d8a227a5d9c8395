// The reinvestment table by year of acquisition, and the boxes it adds.
#include "xmlformat/clsGenDatRein.h"

#include <cmath>

#include "base/QLG_STR.h"
#include "base/RegionalForms.h"
#include "runtime/Collection.h"
#include "runtime/Text.h"

namespace xmlformat {

namespace {

// Holds a table of labels and coefficients and turns it into extra PARTIDA elements for the print
// file. The table is expanded once into a map from data box to the two boxes it brings. For each
// box read, ControlDatosReinvesion finds its code, looks it up in that map and lets GenerarPartida
// append the lines. The set of boxes already added lasts until ClearRegistroPagina, so the caller
// has to clear it at each page end and set strModelo before the first box.
struct FilaReinversion {
    const char* etiqueta;
    const char* coeficiente;
};

// Row r (from 1) uses boxes 1808 + 6r (label), 1811 + 6r (coefficient) and
// the four around them as data boxes.
constexpr FilaReinversion kTabla[] = {
    {"Hasta 31-12-1983", "2.391"}, {"1984", "2.172"}, {"1985", "2.004"}, {"1986", "1.887"}, {"1987", "1.798"},
    {"1988", "1.717"},             {"1989", "1.635"}, {"1990", "1.571"}, {"1991", "1.519"}, {"1992", "1.473"},
    {"1993", "1.460"},             {"1994", "1.432"}, {"1995", "1.366"}, {"1996", "1.318"}, {"1997", "1.293"},
    {"1998", "1.349"},             {"1999", "1.300"}, {"2000", "1.213"}, {"2001", "1.196"}, {"2002", "1.175"},
    {"2003", "1.158"},             {"2004", "1.144"}, {"2005", "1.123"}, {"2006", "1.103"}, {"2007", "1.064"},
    {"2008", "1.038"},             {"2009", "1.027"}, {"2010", "1.026"}, {"2011", "1.010"}, {"2012", "1.000"},
};

}  // namespace

std::int32_t clsGenDatRein::lngNumero(const std::string& p_strTexto)
{
    const double value = regional::Val(p_strTexto);
    // Values that do not fit become 0, because converting such a double to a 32-bit integer is
    // undefined behaviour.
    if (!std::isfinite(value) || std::fabs(value) > 2147483647.0) return 0;
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

// The pointer is not owned; it refers to a static that outlives the object.
clsGenDatRein::clsGenDatRein() : colInfoGenerable(&infoGenerable()) {}

const clsGenDatRein::InfoGenerable& clsGenDatRein::infoGenerable()
{
    // The language runs this initialiser once, even with several threads, and the result is const,
    // so objects can share it.
    static const InfoGenerable info = [] {
        InfoGenerable built;
        ConfigurarInfoGenerable(built);
        return built;
    }();
    return info;
}

void clsGenDatRein::ConfigurarInfoGenerable(InfoGenerable& p_colInfo)
{
    std::int32_t r = 0;
    for (const FilaReinversion& row : kTabla) {
        ++r;
        // Row 1 has base 1814: label 1814, coefficient 1817, data boxes 1815, 1816, 1818 and 1819.
        // Row 30 has base 1988 and ends at 1993.
        const std::int32_t base = 1808 + 6 * r;
        const std::string datos = std::to_string(base + 1) + "," + std::to_string(base + 2) + "," +
                                  std::to_string(base + 4) + "," + std::to_string(base + 5);
        AgregarCON(p_colInfo, row.etiqueta, base, "TXT", row.coeficiente, base + 3, "PCT", datos);
    }
}

void clsGenDatRein::AgregarCON(InfoGenerable& p_colInfo, const std::string& p_strEtiqueta,
                               std::int32_t p_lngPartidaEtiqueta, const std::string& p_strTipoEtiqueta,
                               const std::string& p_strCoeficiente, std::int32_t p_lngPartidaCoeficiente,
                               const std::string& p_strTipoCoeficiente, const std::string& p_strDatos)
{
    runtime::Collection pieces;
    QLG_STR::DescomponerCadena(p_strDatos, ",", pieces, 0, true, false);
    for (const runtime::Variant& piece : pieces) {
        const std::int32_t origin = lngNumero(*piece.stringPtr());
        std::vector<Entrada>& list = p_colInfo[origin];
        // A data box named twice would keep the last definition and not collect four entries.
        list.clear();
        // Label first, then coefficient: this is the order in which they reach the file.
        list.push_back({origin, p_lngPartidaEtiqueta, p_strEtiqueta, p_strTipoEtiqueta});
        list.push_back({origin, p_lngPartidaCoeficiente, p_strCoeficiente, p_strTipoCoeficiente});
    }
}

void clsGenDatRein::LeerEtiquetaXML(const std::string& p_strLinea, std::string& p_strEtiqueta, std::string& p_strValor)
{
    // Cleared first, so a line that is not an element gives two empty texts and nothing left from
    // the previous line.
    p_strEtiqueta.clear();
    p_strValor.clear();
    std::string line = runtime::trim(p_strLinea);
    if (line.empty() || line[0] != '<') return;
    // Blanking the bracket and trimming also accepts a space before the tag name.
    line[0] = ' ';
    line = runtime::trim(line);
    const std::size_t p = line.find('>');
    if (p == std::string::npos || p < 1) return;
    // Upper case lets the caller compare with CODIGO however the file spells it.
    p_strEtiqueta = runtime::trimUpper(line.substr(0, p));
    const std::string rest = runtime::trim(line.substr(p + 1));
    const std::size_t q = rest.find('<');
    // The value ends at the next bracket: 1815 followed by its closing tag has it at index 4 and
    // gives 1815. Without a bracket, or with one at once, the value stays empty.
    if (q != std::string::npos && q > 0) p_strValor = rest.substr(0, q);
}

void clsGenDatRein::ControlDatosReinvesion(const std::vector<std::string>& p_colPartida,
                                           std::vector<std::string>& p_colRegistrosExtras)
{
    std::string code;
    for (const std::string& line : p_colPartida) {
        std::string tag, value;
        LeerEtiquetaXML(line, tag, value);
        // If a box held several codes, the last would count.
        if (tag == "CODIGO") code = value;
    }
    // A box without a code is looked up as 0, which is no data box. Code 1815 finds two entries:
    // 1814 with its label and 1817 with 2.391.
    const auto found = colInfoGenerable->find(lngNumero(code));
    if (found == colInfoGenerable->end()) return;
    for (const Entrada& entry : found->second) GenerarPartida(entry, p_colRegistrosExtras);
}

void clsGenDatRein::GenerarPartida(const Entrada& p_Entrada, std::vector<std::string>& p_colLineas)
{
    // insert fails when the box is already on this page: 1815 and 1816 both ask for 1814 and 1817,
    // and only the first of them gets the lines written.
    if (!colRegistroPagina.insert(p_Entrada.PARTIDA_A_GENERAR).second) return;
    p_colLineas.push_back("   <PARTIDA>");
    p_colLineas.push_back("      <CODIGO>" + std::to_string(p_Entrada.PARTIDA_A_GENERAR) + "</CODIGO>");
    // Model 220 has one more level in its box elements, and its place is between code and
    // sequence.
    if (strModelo == "220") p_colLineas.push_back("      <DESGLOSE>0</DESGLOSE>");
    p_colLineas.push_back("      <SECUENCIA>0</SECUENCIA>");
    // Written without escaping, which holds as long as the table's texts contain no markup
    // characters.
    p_colLineas.push_back("      <VALOR>" + p_Entrada.VALOR + "</VALOR>");
    p_colLineas.push_back("      <TIPO>" + p_Entrada.TIPO + "</TIPO>");
    p_colLineas.push_back("      <PX>0</PX>");
    p_colLineas.push_back("      <PY>0</PY>");
    p_colLineas.push_back("   </PARTIDA>");
}

}  // namespace xmlformat
