// What the filing manager asks of the windows of its library, of the payment
// and online-service windows beside it, and of the program that hosts it. The
// core cannot show a window itself: the Qt target installs FilingWindows at
// start-up; until then (batch runs, core tests) every dialog counts as
// cancelled and nothing is shown. ShellServices is what the host program
// offers the windows (its title); the main program's shell fills it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class clsGesPresentacion;

namespace filing {

class PrintOptions;
class AvisoFormaPago;
class CambioFormaPago;

// A progress window as its caller drives it (frmProgreso, F_AVANCE).
class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    virtual void setTitulo(const std::string& p_strTitulo) = 0;
    virtual void setCancelar(const std::string& p_strCancelar) = 0;
    virtual void setMensaje(const std::string& p_strMensaje) = 0;
    virtual void setProceso(const std::string& p_strProceso) = 0;
    virtual void setTotal(std::int32_t p_lngTotal) = 0;
    virtual std::int32_t lngTotal() const = 0;
    virtual void setHabilitarCancelar(bool p_booHabilitar) = 0;
    virtual void setIncremento(std::int32_t p_lngIncremento) = 0;
    virtual bool booCancelarPulsado() const = 0;
    virtual void setCancelarPulsado(bool p_booPulsado) = 0;
    virtual void Incrementar(std::int32_t p_lngCantidad, const std::string& p_strMensaje) = 0;
    virtual void Avanzar(const std::string& p_strMensaje) = 0;
    virtual void Descargar() = 0;
    virtual void Clear() = 0;
    // Shows the window without waiting.
    virtual void Mostrar() = 0;
};

// The selection screen of returns while its opener waits for it.
class SelectionScreen {
public:
    virtual ~SelectionScreen() = default;
    virtual void Mostrar() = 0;   // shown without waiting
    virtual bool booActivo() const = 0;
};

// A caller's window that a dialog hides while it is shown.
class HideableWindow {
public:
    virtual ~HideableWindow() = default;
    virtual void Ocultar() = 0;
    virtual void Mostrar() = 0;
};

class FilingWindows {
public:
    virtual ~FilingWindows() = default;

    // Modal print options dialog over the options.
    virtual void showPrintOptions(PrintOptions& p_Opciones);
    virtual std::unique_ptr<ProgressWindow> createProgressWindow();
    // Printer and copies dialog; True when accepted, with its caption, the
    // printer and the copies.
    virtual bool choosePrinter(const std::string& p_strIdioma, std::string& p_strTitulo, std::string& p_strImpresora,
                               std::int32_t& p_lngCopias);
    // The text viewer over a file, modal, in text style.
    virtual void showTextFile(const std::string& p_strFichero);
    virtual std::unique_ptr<SelectionScreen> createSelectionScreen(clsGesPresentacion& p_Gestor);

    // The payment-form notice and the change of payment form, modal over
    // their values (without windows both count as cancelled), and the
    // question about the online filing service (True: the user chose to open it).
    virtual void showPaymentNotice(AvisoFormaPago& p_Aviso);
    virtual void showChangePaymentForm(CambioFormaPago& p_Cambio);
    virtual bool askOnlineService(const std::string& p_strIdioma, const std::string& p_strPregunta,
                                  const std::string& p_strCheck, const std::string& p_strAviso,
                                  const std::string& p_strFicheroIni);

    // Pending window events, and the hourglass pointer on or off.
    virtual void processEvents();
    virtual void setBusy(bool p_booOcupado);
};

FilingWindows& filingWindows();
std::unique_ptr<FilingWindows> installFilingWindows(std::unique_ptr<FilingWindows> p_Ventanas);

class ShellServices {
public:
    virtual ~ShellServices() = default;
    virtual std::string applicationTitle() const { return m_strTitulo; }
    virtual void setApplicationTitle(const std::string& p_strTitulo) { m_strTitulo = p_strTitulo; }

private:
    std::string m_strTitulo = "Ostrelo";
};

ShellServices& shellServices();
std::unique_ptr<ShellServices> installShellServices(std::unique_ptr<ShellServices> p_Servicios);

}  // namespace filing
