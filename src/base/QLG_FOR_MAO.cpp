// The memory forms of the texts of a split data-file record, the date text
// of the print module's forms and the fitting of a path into a printed width.
#include "base/QLG_FOR.h"

#include <vector>

#include "base/FCC.h"
#include "runtime/Text.h"

namespace QLG_FOR {

bool booMAO_VAL(const std::string& p_strTexto)
{
    const std::string texto = runtime::trimUpper(p_strTexto);
    return texto == "S" || texto == "X";
}

std::int32_t lngMAO_VAL(const std::string& p_strTexto)
{
    return FCC::lngPAN_MEM(p_strTexto);
}

std::string strMAO_VAL(const std::string& p_strTexto)
{
    return runtime::trim(p_strTexto);
}

runtime::Currency curMAO_MEM(const std::string& p_strTexto, std::int32_t p_lngDecimales)
{
    std::string texto = p_strTexto;
    // Each point becomes a comma, so "12.50" is passed on as "12,50". The text must therefore
    // carry no thousands points.
    for (char& c : texto)
        if (c == '.') c = ',';
    return FCC::curPAN_MEM(texto, p_lngDecimales);
}

std::string strFecha_DDMMAAAA(const std::string& p_strFecha)
{
    const std::string fecha = runtime::trim(p_strFecha);
    if (fecha.empty()) return std::string();
    std::int32_t dia = 0, mes = 0, anio = 0;
    FCC::TrocearFecha(fecha, dia, mes, anio);
    // The parts start at 0, so one that is left unset fails this test and gives an empty text.
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12 || anio < 1 || anio > 9999) return std::string();
    const auto dos = [](std::int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    std::string a = std::to_string(anio);
    // The range test above leaves at most four digits, so the subtraction cannot wrap.
    a.insert(0, 4 - a.size(), '0');
    return dos(dia) + "/" + dos(mes) + "/" + a;
}

// "C:/datos/clientes/lista.txt" in width 20 gives "C:/...ntes/lista.txt": 6 characters of head and
// the last 14 of the path.
std::string strAjustarRuta(const std::string& p_strRuta, std::int32_t p_lngAncho)
{
    std::vector<std::string> partes;
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t barra = p_strRuta.find('/', inicio);
        partes.push_back(p_strRuta.substr(inicio, barra == std::string::npos ? std::string::npos : barra - inicio));
        if (barra == std::string::npos) break;
        inicio = barra + 1;
    }
    // The loop stores at least one part, even for an empty path. Without a "/" the first part and
    // the name are the same.
    const std::string& primera = partes.front();
    const std::string& nombre = partes.back();
    const auto L = static_cast<std::int32_t>(p_strRuta.size());
    const auto N = static_cast<std::int32_t>(nombre.size());
    // The 4 is the length of "/..." and must change with that literal in the last return.
    const auto P = static_cast<std::int32_t>(primera.size()) + 4;
    // Comes first so that a negative width ends here, with an empty text.
    if (N > p_lngAncho) return std::string(static_cast<std::size_t>(p_lngAncho < 0 ? 0 : p_lngAncho), '#');
    if (L < p_lngAncho) return p_strRuta;
    if (P + N > p_lngAncho) return nombre;
    // The tail has at least the length of the name, because P + N fits the width, so the name is
    // shown whole.
    return primera + "/..." + p_strRuta.substr(static_cast<std::size_t>(L - (p_lngAncho - P)));
}

}  // namespace QLG_FOR
