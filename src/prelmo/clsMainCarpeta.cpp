// One run at a time writes the outputs of a work folder (the installation
// folder, with its support, forms and internet folders and the print
// module's own): the run holds the folder's lock from the end of its
// start-up to its end, waiting in its progress window while another run has
// it. Holding it, the run first puts back what runs killed before their end
// left there, and says so in its log.
#include "prelmo/clsMain.h"
#include "prelmo/Principal.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/QLG_FIC.h"
#include "platform/FolderLock.h"
#include "platform/KeptOutputs.h"
#include "platform/Failure.h"
#include "platform/FailureCause.h"
#include "platform/UserInterface.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/PrintServiceWindows.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/Text.h"
#include "runtime/Version.h"

namespace prelmo {

namespace {

namespace fs = std::filesystem;

constexpr int kEsperaMs = 200;

std::string sinBarraFinal(std::string p_strRuta)
{
    while (p_strRuta.size() > 1 && p_strRuta.back() == '/') p_strRuta.pop_back();
    return p_strRuta;
}

// Inside the folder that the lock stands for.
bool booDentroDe(const std::string& p_strCarpeta, const std::string& p_strRaiz)
{
    std::error_code error;
    const fs::path carpeta = fs::weakly_canonical(p_strCarpeta, error);
    if (error) return false;
    const fs::path raiz = fs::weakly_canonical(p_strRaiz, error);
    if (error) return false;
    auto r = raiz.begin();
    for (auto c = carpeta.begin(); r != raiz.end(); ++c, ++r)
        if (c == carpeta.end() || *c != *r) return r->empty();
    return true;
}

}  // namespace

std::string clsMain::strCarpetaCerrojo() const
{
    return sinBarraFinal(fs::path(sinBarraFinal(m_strCarpeta)).parent_path().string());
}

std::string clsMain::strTituloModulo()
{
    std::string titulo = "Ardenako Kontseilua 340 -2014 (Test V." + std::to_string(runtime::kVersionMajor) + "." +
                         std::to_string(runtime::kVersionMinor);
    if (runtime::kVersionRevision > 0) titulo += "." + std::to_string(runtime::kVersionRevision);
    return titulo + ")";
}

bool clsMain::booTomarCarpeta()
{
    const std::string idioma = m_objParametros->strParametro("IDIOMA");
    const std::string carpeta = strCarpetaCerrojo();
    if (!m_Cerrojo) m_Cerrojo = std::make_unique<platform::FolderLock>();
    bool mostrado = false;
    int error = 0;
    const platform::FolderLock::Outcome resultado = m_Cerrojo->take(
        carpeta,
        [&] {
            if (!m_Progreso) return false;
            if (!mostrado) {
                // The folder is named in the box if the user gives up.
                m_Progreso->strIdioma(idioma);
                m_Progreso->strTituloProceso(strTituloModulo());
                m_Progreso->strProcesoEnCurso(m_objMensajes->strMensaje("313", "MEN", idioma));
                m_Progreso->Mostrar();
                mostrado = true;
            }
            m_Progreso->ProcesarEventos();
            return !m_Progreso->booCancelado() && !booTerminacionPedida();
        },
        kEsperaMs, error);
    if (mostrado && m_Progreso) m_Progreso->strProcesoEnCurso("");
    if (resultado == platform::FolderLock::Outcome::Taken) {
        ReponerSalidasInterrumpidas();
        return true;
    }
    // Without its lock the run writes nothing: it stops, saying why.
    std::string texto;
    if (resultado == platform::FolderLock::Outcome::Busy)
        texto = m_objMensajes->strMensaje("311", "GRV", idioma) + " (" + carpeta + ")";
    else
        texto = platform::fileFailure(error, platform::FolderLock::lockFileOf(carpeta)).description();
    platform::MsgBox(texto, platform::vb::Exclamation, strTituloModulo());
    RegistrarFalloInicio(true, texto);
    return false;
}

void clsMain::ReponerSalidasInterrumpidas()
{
    // The run's outputs go to the print module's folder, the support folder,
    // and the folders of the forms and of the internet file; the last two may
    // be any the user chose, where the lock of this folder tells nothing.
    std::vector<std::string> carpetas = {sinBarraFinal(m_strCarpeta),
                                         sinBarraFinal(runtime::trim(m_objParametros->strParametro("UNIDAD")))};
    for (const char* fichero : {"F_PDF", "F_INTERNET"}) {
        const std::string ruta = runtime::trim(m_objParametros->strParametro(fichero));
        if (!ruta.empty()) carpetas.push_back(sinBarraFinal(fs::path(ruta).parent_path().string()));
    }
    const std::string raiz = strCarpetaCerrojo();
    std::vector<std::string> vistas, repuestas;
    bool alguna = false;
    for (const std::string& carpeta : carpetas) {
        if (carpeta.empty() || std::find(vistas.begin(), vistas.end(), carpeta) != vistas.end()) continue;
        vistas.push_back(carpeta);
        // The lock covers the folders only runs write; the installation
        // folder itself also takes the settings, written at any time.
        const bool cubierta = booDentroDe(carpeta, raiz) && !booDentroDe(raiz, carpeta);
        const platform::KeptOutputs::Leftovers restos = platform::KeptOutputs::putBackLeftovers(carpeta, cubierta);
        alguna = alguna || restos.any();
        repuestas.insert(repuestas.end(), restos.putBack.begin(), restos.putBack.end());
    }
    if (!alguna) return;
    platform::quietly([&] {
        const std::string idioma = m_objParametros->strParametro("IDIOMA");
        std::string texto = m_objMensajes->strMensaje("312", "AVI", idioma);
        for (const std::string& ruta : repuestas) texto += " " + ruta;
        runtime::Collection entradas;
        m_objErrores->booActualizarColeccionErrores(0, "312", "AVI", texto, "", &entradas);
        m_objErrores->booGrabarListaErrores(entradas);
    });
}

}  // namespace prelmo
