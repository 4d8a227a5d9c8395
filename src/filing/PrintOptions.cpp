// The option keys of the print options, in their fixed order, with the values
// they have at creation. Keys compare without regard to case.
#include "filing/PrintOptions.h"

#include "base/B_Utilidades_Comun.h"
#include "base/RegionalForms.h"
#include "filing/B_IMPRESION_PDF.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/TextCase.h"

#include <cmath>

namespace filing {

namespace {

constexpr const char* kSeccion = "OPCIONES IMPRESION";

// Option key and the key under which XUQ.INI remembers it, with its default.
struct Remembered {
    const char* option;
    const char* iniKey;
    const char* fallback;
};
constexpr Remembered kRemembered[] = {
    {"LOC", "Localidad", ""},   {"INT", "Interesado", "1"}, {"ADM", "Administracion", "1"},
    {"IMP", "Impresora", ""},   {"OPCPDF", "OpcionPDF", ""}, {"ABRIRPDF", "AbrirPDF", ""},
};

}  // namespace

PrintOptions::PrintOptions() : PrintOptions(B_IMPRESION_PDF::booComprobarObjetoPdf()) {}

PrintOptions::PrintOptions(bool p_booPdfDisponible)
    : m_colParametros{{"LOC", ""},    {"FEC", ""},    {"IMP", ""},     {"INT", "1"},      {"ADM", "1"},
                      {"FIN", ""},    {"APL", "N"},   {"DEU", "N"},    {"SUS", " "},      {"COM", " "},
                      {"PREV", " "},  {"HJS", " "},   {"FICPDF", " "}, {"OPCPDF", " "},   {"ABRIRPDF", " "}},
      m_booPdfDisponible(p_booPdfDisponible)
{
}

PrintOptions::PrintOptions(std::vector<std::pair<std::string, std::string>> p_colParametros, bool p_booPdfDisponible)
    : m_colParametros(std::move(p_colParametros)), m_booPdfDisponible(p_booPdfDisponible)
{
}

std::vector<std::pair<std::string, std::string>>::iterator PrintOptions::findKey(const std::string& p_strParametro)
{
    for (auto it = m_colParametros.begin(); it != m_colParametros.end(); ++it)
        if (runtime::equalsNoCase(it->first, p_strParametro)) return it;
    return m_colParametros.end();
}

std::string PrintOptions::strValorParametro(const std::string& p_strParametro) const
{
    for (const auto& [key, value] : m_colParametros)
        if (runtime::equalsNoCase(key, p_strParametro)) return value;
    platform::MsgBox(runtime::systemText("filing.optionKeyMissing", {p_strParametro}), platform::vb::OKOnly,
                     "Get Parametros");
    return {};
}

void PrintOptions::strValorParametro(const std::string& p_strParametro, const std::string& p_strValor)
{
    const auto found = findKey(p_strParametro);
    if (found == m_colParametros.end()) {
        platform::MsgBox(runtime::systemText("filing.optionKeyWrong", {p_strParametro}), platform::vb::OKOnly,
                         "Let Parametro");
        return;
    }
    found->second = p_strValor;
}

void PrintOptions::AgregarMensajes()
{
    const char* language = booBasque() ? "E" : "C";
    colMensajes.push_back(runtime::systemTextIn(language, "filing.optionsBadDate"));
    colMensajes.push_back(runtime::systemTextIn(language, "filing.optionsFileExists"));
    colMensajes.push_back(runtime::systemTextIn(language, "filing.optionsNoCopies"));
    colMensajes.push_back(runtime::systemTextIn(language, "filing.optionsNoPrinter"));
    colMensajes.push_back(runtime::systemTextIn(language, "filing.optionsNoFolder"));
}

std::string PrintOptions::strTextoMensaje(std::int32_t p_lngNumero) const
{
    if (p_lngNumero < 1 || p_lngNumero > static_cast<std::int32_t>(colMensajes.size())) return {};
    return colMensajes[static_cast<std::size_t>(p_lngNumero - 1)];
}

void PrintOptions::LeerOpcionesIni()
{
    // A store of fewer keys (the letters' dialog) reads only the keys it holds.
    for (const Remembered& entry : kRemembered) {
        const auto found = findKey(entry.option);
        if (found == m_colParametros.end()) continue;
        found->second = B_Utilidades_Comun::strLeerIni("($WINDIR)", "XUQ.INI", kSeccion, entry.iniKey, entry.fallback);
    }
}

void PrintOptions::GuardarOpcionesIni() const
{
    for (const Remembered& entry : kRemembered)
        for (const auto& [key, value] : m_colParametros)
            if (key == entry.option) B_Utilidades_Comun::EscribirIni("($WINDIR)", "XUQ.INI", kSeccion, entry.iniKey, value);
}

std::string PrintOptions::strNumeroCopias(const std::string& p_strTexto)
{
    const double number = regional::Val(p_strTexto);
    // A negative count is no copies: the box then shows the 0 its check refuses.
    if (!std::isfinite(number) || number < 0 || number > 1e9) return "0";
    return std::to_string(static_cast<long long>(std::trunc(number)));
}

}  // namespace filing
