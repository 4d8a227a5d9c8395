// The question asked after a return was prepared for filing over the
// internet: whether to open the login page of the online filing service
// Nubaro now. What it reads and writes of its INI file (section "Nubaro") and
// the opening of the page are here, without Qt; the window F_NUBARO asks.
// Nothing is sent to the service and no credentials pass through here: the
// user's browser opens the page and the user signs in there.
#pragma once

#include <string>

namespace filing {

// The login pages opened when the INI file names none.
inline constexpr const char* NubaroLoginPageCas = "https://nubaro.ardena.eus/es/acceso";
inline constexpr const char* NubaroLoginPageEus = "https://nubaro.ardena.eus/eu/sarbidea";

struct NubaroQuestion {
    std::string strFicheroIni;
    std::string strIdioma = "C";  // "E" or "C"
    std::string strPregunta = "¿Desea Acceder a la página de Nubaro para realizar la transmisión de la declaración?";
    std::string strCheck = "No volver a preguntar.";
    std::string strAviso = "Para transmitir por Internet, debe estar dado de alta en el sistema Nubaro";
    std::string strWWWCas = NubaroLoginPageCas;
    std::string strWWWEus = NubaroLoginPageEus;
    bool booMostrarCheck = true;
    bool booMostrar = true;

    // The caller's texts (an empty one keeps the built-in text), the INI file
    // ("NUBARO.INI" of the installation folder when empty) and its settings.
    static NubaroQuestion read(const std::string& p_strIdioma, const std::string& p_strMensajePregunta,
                               const std::string& p_strMensajeCheck, const std::string& p_strMensajeAviso,
                               const std::string& p_strFicheroConfiguracion);

    bool booCastellano() const { return strIdioma != "E"; }
    std::string strBotonSi() const { return booCastellano() ? "&Sí" : "&Bai"; }
    std::string strBotonNo() const { return booCastellano() ? "&No" : "&Ez"; }
    // The login page of the language.
    const std::string& strPagina() const { return booCastellano() ? strWWWCas : strWWWEus; }

    // Yes: hands the page to the desktop's associated program (a failure is
    // shown there, titled "Abrir con programa asociado").
    void AbrirPagina() const;
    // After Yes or No: the question is asked again unless the box was ticked.
    void RecordarRespuesta(bool p_booNoPreguntar) const;
};

}  // namespace filing
