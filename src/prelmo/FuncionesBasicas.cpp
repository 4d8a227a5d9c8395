/*
 * Reads INI values, turns OEM text into UTF-8 and builds the version text. The first two make
 * their platform call through quietly and answer with a fallback when it returns false.
 */
#include "prelmo/FuncionesBasicas.h"

#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/IniFile.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/Text.h"
#include "runtime/Version.h"

namespace prelmo::FuncionesBasicas {

std::string strLeerIni(const std::string& p_strFichero, const std::string& p_strSeccion,
                       const std::string& p_strClave, const std::string& p_strDefecto)
{
    std::string valor;
    // A read that fails gives an empty text, not p_strDefecto, which is only handed to the read
    // itself.
    if (!platform::quietly(
            [&] { valor = platform::IniFile::readString(p_strFichero, p_strSeccion, p_strClave, p_strDefecto, 255); }))
        return std::string();
    return valor;
}

std::string strOemAnsi(const std::string& p_strTexto)
{
    std::string texto;
    // Text that cannot be converted comes back as it was given.
    if (!platform::quietly([&] { texto = platform::toUtf8(platform::CodePage::Oem, p_strTexto); })) return p_strTexto;
    return texto;
}

std::string strTextoVersion(bool p_booXuq, const std::string& p_strSufijo, std::int32_t p_lngMayor,
                            std::int32_t p_lngMenor, std::int32_t p_lngRevision)
{
    // Trimming only decides whether there is a suffix; the one added keeps its own spaces.
    const std::string sufijo = runtime::trim(p_strSufijo).empty() ? std::string() : "-" + p_strSufijo;
    std::string texto = "V" + std::to_string(p_lngMayor) + "." + std::to_string(p_lngMenor);
    // A revision of zero or less is left out: 3, 2, 0 with p_booXuq true and suffix "b" give "V3.2
    // 1-b", and revision 4 gives "V3.2.4 1-b".
    if (p_lngRevision > 0) texto += "." + std::to_string(p_lngRevision);
    return texto + " " + (p_booXuq ? "1" : "2") + sufijo;
}

std::string strTextoVersion(const printservices::clsGestorParametros& p_Parametros, const std::string& p_strSufijo)
{
    return strTextoVersion(p_Parametros.BooXuq(), p_strSufijo, runtime::kVersionMajor, runtime::kVersionMinor,
                           runtime::kVersionRevision);
}

}  // namespace prelmo::FuncionesBasicas
