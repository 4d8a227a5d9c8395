// The filing manager: one object serves one filing run. It holds the
// configuration of the list of returns (columns, filter lists, sort order,
// messages, read from the tables of a configuration database whose names
// begin with strNombre) and the user database, the windows of a run (print
// options, progress, printer choice, text viewer, selection screen) through
// the windows seam, and the services of a filing: output file names, the
// print module's start and wait, the selection query. Personal list settings
// live in strFicConfiguracion, which the caller points at its own per-user INI.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filing/FilingWindows.h"
#include "filing/FormaPago.h"
#include "filing/PrintOptions.h"
#include "filing/clsCampoConsulta.h"
#include "filing/clsComboConsulta.h"
#include "base/clsGesMSG.h"
#include "filing/iPresentacion.h"
#include "platform/db/Database.h"
#include "runtime/Collection.h"
#include "runtime/Variant.h"

class clsGesPresentacion {
public:
    using Campos = std::vector<std::shared_ptr<clsCampoConsulta>>;
    using Combos = std::vector<std::shared_ptr<clsComboConsulta>>;

    clsGesPresentacion();
    // Not closed yet: closes now, so the personal list settings are written.
    ~clsGesPresentacion();
    clsGesPresentacion(const clsGesPresentacion&) = delete;
    clsGesPresentacion& operator=(const clsGesPresentacion&) = delete;

    bool booPosibilidadElegirImpresora = false;
    std::string strNombre = "PRESENTACION";
    std::string strIdioma = "C";
    std::string strCaption;
    std::string strBD;
    db::Database dtbW;
    std::string strConsulta;
    bool booExclusivo = false;
    std::string strFicConfiguracion;
    iPresentacion* objPresentacion = nullptr;  // the caller's, not owned
    bool booHabilitarFormaPago = false;
    bool booHabilitarInternet = true;
    std::string strModelo;
    bool booHabilitarImpDeclaracion = true;
    Campos colCampos;
    Combos colCombos;
    runtime::CollectionPtr colDeclaraciones = runtime::Collection::create();
    Campos colOrden;
    std::unique_ptr<filing::PrintOptions> frmImpresora;
    std::unique_ptr<filing::ProgressWindow> frmAvance;
    std::unique_ptr<filing::ProgressWindow> frmProgreso;
    filing::HideableWindow* frmSeleccion = nullptr;  // a caller's window, not owned
    std::unique_ptr<clsGesMSG> objGestorMensajes;
    // The payment-form notice and the change of payment form, whose values
    // the caller sets before showing them and reads afterwards; the bank-data
    // store is the caller's (not owned) and the notice hands it the data.
    std::unique_ptr<filing::AvisoFormaPago> frmAvisoCartaPago;
    std::unique_ptr<filing::CambioFormaPago> frmCambiarFP;
    filing::iGrabDatosBanco* objGrabDatosBanco = nullptr;

    // ---- configuration ------------------------------------------------------
    void Cerrar();
    bool booCargarConfiguracion(const std::string& p_strBDL);
    void CargarConfiguracionPersonal();
    void GuardarConfiguracionPersonal();
    // The query column of that name (without regard to case), or null.
    clsCampoConsulta* campo(const std::string& p_strNombre) const;

    // ---- selection query ----------------------------------------------------
    // The statement with one "?" per filter, and the values of the markers.
    std::string strSQL_SELECT() const;
    std::vector<runtime::Variant> parametrosSQL() const;
    bool booCargarDeclaraciones();
    bool booMostrarPantallaSeleccion();
    std::string strListaOrdenacion() const;
    bool booComprobarCampoComun(const std::string& p_strCampo, const runtime::Collection& p_colDeclaraciones) const;
    void ImprimirLista() {}

    // ---- windows ------------------------------------------------------------
    void MostrarFormularioAvance();
    void MostrarFormularioImpresion();
    void MostrarFormularioAvisoCartaPago(filing::HideableWindow* p_Formulario);
    void MostrarFormularioCambiarFP();
    bool booElegirImpresora(std::string& p_strTitulo, std::string& p_strPrinter, std::int32_t& p_lngCopias);
    void MostrarMensajeDomiciliacionCartaPago(std::int16_t p_intDomi, std::int16_t p_intCP, bool& p_booCancelado,
                                              filing::HideableWindow* p_Formulario);
    void MostrarMensajeSinOpcionCambioFP(const std::string& p_strMensaje);
    bool booMostrarConexionNubaro();
    runtime::Variant booActivarFormularioSeleccion();
    void ActivarFormularioSeleccion();
    void MostrarFormularioProgreso();

    // ---- print module and text display --------------------------------------
    // Starts the command line (program, then its parameter file) and waits,
    // keeping the windows alive; the exit status is in lngCodigoSalida. The
    // caller's fnCancelar is asked while it runs: True ends the print module,
    // and booCancelado tells so afterwards.
    runtime::Variant booLlamarModuloImpresion(const std::string& p_strComando);
    std::function<bool()> fnCancelar;
    // A descriptor the print module gets too: the work folder's lock, which
    // the filing holds, so that it stays held while the module runs.
    int intCerrojoHeredado = -1;
    std::int32_t lngCodigoSalida() const { return m_lngCodigoSalida; }
    bool booCancelado() const { return m_booCancelado; }
    void booMostrarFichero(const std::string& p_strFichero);

    // ---- output file names --------------------------------------------------
    std::string strNombreFicheroInternet(std::int16_t p_intEjercicio, const std::string& p_strPeriodicidad,
                                         std::int16_t p_intNumeroPeriodo, std::int32_t p_lngNumDeclaraciones,
                                         const std::string& p_strNif, const std::string& p_strModelo,
                                         const std::string& p_strRuta);
    std::string strNombreFicheroPDF(std::int16_t p_intEjercicio, const std::string& p_strPeriodicidad,
                                    std::int16_t p_intNumeroPeriodo, std::int32_t p_lngNumDeclaraciones,
                                    const std::string& p_strNif, const std::string& p_strModelo,
                                    const std::string& p_strRuta, bool p_booImpColectiva = false,
                                    const std::string& p_strPrefijo = std::string());

    bool booCerrado() const { return m_booCerrado; }

private:
    bool booCargarCampos(db::Database& p_Dtb);
    bool booCargarCombos(db::Database& p_Dtb);
    bool booCargarOrdenacionInicial();
    std::string strNombreFichero(std::int16_t p_intEjercicio, const std::string& p_strPeriodicidad,
                                 std::int16_t p_intNumeroPeriodo, std::int32_t p_lngNumDeclaraciones,
                                 const std::string& p_strNif, const std::string& p_strRuta,
                                 const std::string& p_strFinal, bool p_booColectiva, const std::string& p_strPrefijo);

    std::string m_strPregunta, m_strCheck, m_strAviso;
    std::unique_ptr<filing::SelectionScreen> m_Seleccion;
    std::int32_t m_lngCodigoSalida = -1;
    bool m_booCancelado = false;
    bool m_booCerrado = false;
};
