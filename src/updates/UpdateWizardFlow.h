// The steps of the update wizard, apart from its window: (1) search: fetch
// the update descriptor and compare its version with the program's; (2)
// download: fetch the installer package and its signature, test size, digest
// and signature, store them in the download folder; (3) install: verify the
// stored package again and start it. Nothing downloaded is started before it
// is proven to be the publisher's (the key pinned in the program folder).
// The window (F_XUQ_FTP) draws what this class says and forwards its buttons;
// the silent search of the start-up check uses this class without a window.
#pragma once

#include "platform/Dispatchable.h"
#include "runtime/Collection.h"
#include "updates/clsGesMsgDll.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class clsActualizacion;
class clsGesActualiz;
class clsMD5;
class clsXUQ_FTP;
namespace platform {
class DownloadDigests;
}

// What the wizard's window does for the steps.
class UpdateWizardView {
public:
    virtual ~UpdateWizardView() = default;
    // The status line: a text with or without the blinking network picture,
    // or hidden. It lets pending window messages run.
    virtual void MostrarEstado(const std::string& p_strTexto, bool p_booAnimar, bool p_booOcultar) = 0;
    // Step, buttons, report and details changed.
    virtual void Refrescar() = 0;
    virtual void Cerrar() = 0;
};

class UpdateWizardFlow {
public:
    UpdateWizardFlow();
    ~UpdateWizardFlow();

    std::string strArchivoINI;
    std::string strArchivoActualizaciones;
    std::string strCarpetaTrabajo;
    bool booLogActivado = false;
    std::int32_t lngAppMajor = 0;
    std::int32_t lngAppMinor = 0;
    std::int32_t lngAppRevision = 0;
    std::shared_ptr<clsGesMsgDll> objGesMsg;
    bool booPruebas = false;
    clsGesActualiz* objGesActualiz = nullptr;
    // Seconds without data after which a transfer stops.
    long lngSegundosSinDatos = 60;
    // The limit of connection and stall of a search in silent mode.
    static constexpr long kSegundosBusquedaSilenciosa = 5;

    bool booLanzarCopiaSeguridad() const { return m_booLanzarCopiaSeguridad; }
    bool booTerminarAplicacion() const { return m_booTerminarAplicacion; }
    std::string strCarpetaDescargas();
    std::string strFicheroMemorizado() const;
    std::string strIdioma() const;
    // The log of the wizard, in the installation folder.
    static std::string strArchivoLog();

    void ControlProceso(const runtime::Collection& p_colParametros);
    void ProcesoBusqueda(bool p_booModoSilecioso, bool& p_booHayNuevaVersion, std::string& p_strMensaje);

    // The window's side: loading, the buttons and the close request.
    void Cargar(UpdateWizardView* p_Vista);
    void Siguiente();                // cmd(1): search on step 1, download on 2, install on 3
    void Anterior();                 // cmd(0)
    void CopiaSeguridad();           // cmd(2)
    void Salir();                    // cmdSalir
    bool booPuedeCerrar() const;     // the window's close request

    // What the window shows.
    struct FilaDetalle {
        std::string strEtiqueta;
        std::string strValor;
        bool booNegrita = false;
        std::string strTag;
    };
    int intPaso() const { return m_intPaso; }
    bool booAnteriorHabilitado = false;
    bool booSiguienteHabilitado = true;
    bool booCopiaHabilitado = true;
    bool booSalirHabilitado = true;
    std::string strTextoAnterior, strTextoSiguiente, strTextoSalir;
    std::string strInforme;  // txtVersion
    std::vector<FilaDetalle> colDetalles;
    bool booOperacionEnCurso() const { return m_intOperacion != 0; }

    std::string strTexto(std::int32_t p_lngCodigo) const;

private:
    void EstablecerEstado();
    void MostrarEstadoProceso(const std::string& p_strTexto, bool p_booAnimar, bool p_booOcultar);
    void EscribirLog(const std::string& p_strLinea);
    void EscribirCabeceraLog();
    std::string strNuevoTemporal();
    void BorrarTemporales();
    void Descarga();
    void Instalacion();
    // p_objResumenes: the digests taken while the package was downloaded,
    // which stand for reading it again; nullptr reads the file.
    bool booVerificarPaquete(const std::string& p_strPaquete, bool p_booDigest,
                             platform::DownloadDigests* p_objResumenes = nullptr);
    bool booDireccionPaqueteValida(std::string& p_strMotivo) const;
    void Informar(const std::string& p_strTexto) const;

    UpdateWizardView* m_Vista = nullptr;
    int m_intPaso = 1;
    int m_intOperacion = 0;  // 0 none, 1 transfer, 2 digest
    std::int64_t m_lngTamanoEsperado = 0;
    int m_intAvisosDigest = 0;
    std::unique_ptr<clsActualizacion> m_objActualizacion;
    std::unique_ptr<clsXUQ_FTP> m_objFTP;
    std::unique_ptr<clsMD5> m_objMD5;
    std::vector<std::string> m_colTemporales;
    std::ofstream m_log;
    bool m_booLogAbierto = false;
    bool m_booTerminarAplicacion = false;
    bool m_booLanzarCopiaSeguridad = false;
    std::shared_ptr<runtime::Object> m_objReceptor;
};
