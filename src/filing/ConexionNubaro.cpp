// Settings of the online-filing question. Flags read "S" or "N", trimmed and
// in capitals, anything but "S" counting as "N".
#include "filing/ConexionNubaro.h"

#include "base/B_API.h"
#include "base/QLG_FIC.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "runtime/Text.h"

namespace filing {

namespace {

constexpr const char* Section = "Nubaro";

std::string setting(const std::string& p_strFichero, const char* p_strClave, const std::string& p_strDefecto)
{
    return runtime::trim(platform::IniFile::readString(p_strFichero, Section, p_strClave, p_strDefecto, 256));
}

bool flag(const std::string& p_strFichero, const char* p_strClave)
{
    return runtime::trimUpper(setting(p_strFichero, p_strClave, "S")) == "S";
}

}  // namespace

NubaroQuestion NubaroQuestion::read(const std::string& p_strIdioma, const std::string& p_strMensajePregunta,
                                    const std::string& p_strMensajeCheck, const std::string& p_strMensajeAviso,
                                    const std::string& p_strFicheroConfiguracion)
{
    NubaroQuestion question;
    question.strFicheroIni = p_strFicheroConfiguracion.empty()
                                 ? QLG_FIC::strComponerRuta(platform::installationFolder(), "NUBARO.INI")
                                 : p_strFicheroConfiguracion;
    question.strIdioma = runtime::trimUpper(p_strIdioma) == "E" ? "E" : "C";
    if (!p_strMensajePregunta.empty()) question.strPregunta = p_strMensajePregunta;
    if (!p_strMensajeCheck.empty()) question.strCheck = p_strMensajeCheck;
    if (!p_strMensajeAviso.empty()) question.strAviso = p_strMensajeAviso;
    question.booMostrarCheck = flag(question.strFicheroIni, "MostrarCheck");
    question.booMostrar = flag(question.strFicheroIni, "Mostrar");
    question.strWWWCas = setting(question.strFicheroIni, "WWWCas", NubaroLoginPageCas);
    question.strWWWEus = setting(question.strFicheroIni, "WWWEus", NubaroLoginPageEus);
    return question;
}

// The address goes to the opener as one argument of its own, so an address
// with a blank needs no quotes around it.
void NubaroQuestion::AbrirPagina() const { B_API::booAbrirConProgramaAsociado(strPagina()); }

void NubaroQuestion::RecordarRespuesta(bool p_booNoPreguntar) const
{
    platform::quietly(
        [&] { platform::IniFile::writeString(strFicheroIni, Section, "Mostrar", p_booNoPreguntar ? "N" : "S"); });
}

}  // namespace filing
