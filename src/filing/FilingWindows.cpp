// The batch defaults of the windows seam: no window, every dialog cancelled,
// and a progress window that only keeps what it is told.
#include "filing/FilingWindows.h"

#include "filing/FormaPago.h"

#include <utility>

namespace filing {

namespace {

// Keeps only the total and the cancel flag, so a caller reads back what it set. The flag becomes
// true only through setCancelarPulsado, so a batch run is not cancelled by the window itself.
// Clear resets the flag but leaves the total.
class NoProgressWindow : public ProgressWindow {
public:
    void setTitulo(const std::string&) override {}
    void setCancelar(const std::string&) override {}
    void setMensaje(const std::string&) override {}
    void setProceso(const std::string&) override {}
    void setTotal(std::int32_t p_lngTotal) override { m_total = p_lngTotal; }
    std::int32_t lngTotal() const override { return m_total; }
    void setHabilitarCancelar(bool) override {}
    void setIncremento(std::int32_t) override {}
    bool booCancelarPulsado() const override { return m_cancelled; }
    void setCancelarPulsado(bool p_booPulsado) override { m_cancelled = p_booPulsado; }
    void Incrementar(std::int32_t, const std::string&) override {}
    void Avanzar(const std::string&) override {}
    void Descargar() override {}
    void Clear() override { m_cancelled = false; }
    void Mostrar() override {}

private:
    std::int32_t m_total = 0;
    bool m_cancelled = false;
};

// Built on the first call, so a default object exists however early it is asked for. The reference
// is to the pointer itself, which lets the installer exchange it.
std::unique_ptr<FilingWindows>& installedWindows()
{
    static std::unique_ptr<FilingWindows> windows = std::make_unique<FilingWindows>();
    return windows;
}

std::unique_ptr<ShellServices>& installedShell()
{
    static std::unique_ptr<ShellServices> shell = std::make_unique<ShellServices>();
    return shell;
}

}  // namespace

void FilingWindows::showPrintOptions(PrintOptions&) {}
std::unique_ptr<ProgressWindow> FilingWindows::createProgressWindow() { return std::make_unique<NoProgressWindow>(); }
// The caption, printer and copies passed by reference stay untouched.
bool FilingWindows::choosePrinter(const std::string&, std::string&, std::string&, std::int32_t&) { return false; }
void FilingWindows::showTextFile(const std::string&) {}
// Unlike createProgressWindow, this gives a null pointer, so the caller must test it before use.
std::unique_ptr<SelectionScreen> FilingWindows::createSelectionScreen(clsGesPresentacion&) { return nullptr; }
void FilingWindows::showPaymentNotice(AvisoFormaPago& p_Aviso) { p_Aviso.Cancelar(); }
void FilingWindows::showChangePaymentForm(CambioFormaPago& p_Cambio) { p_Cambio.Cancelar(); }
bool FilingWindows::askOnlineService(const std::string&, const std::string&, const std::string&, const std::string&,
                                     const std::string&)
{
    return false;
}
void FilingWindows::processEvents() {}
void FilingWindows::setBusy(bool) {}

// The reference is to the object installed at this moment. It must not be kept across an
// installation, since the replaced object may be destroyed.
FilingWindows& filingWindows() { return *installedWindows(); }

// Null puts the batch defaults back, so the installed pointer is never null. The previous windows
// pass to the caller, who can install them again later; ignoring the result destroys them.
std::unique_ptr<FilingWindows> installFilingWindows(std::unique_ptr<FilingWindows> p_Ventanas)
{
    if (!p_Ventanas) p_Ventanas = std::make_unique<FilingWindows>();
    return std::exchange(installedWindows(), std::move(p_Ventanas));
}

ShellServices& shellServices() { return *installedShell(); }

// Works as installFilingWindows does. A title set on the previous services stays with that object
// and is not carried over to the new one.
std::unique_ptr<ShellServices> installShellServices(std::unique_ptr<ShellServices> p_Servicios)
{
    if (!p_Servicios) p_Servicios = std::make_unique<ShellServices>();
    return std::exchange(installedShell(), std::move(p_Servicios));
}

}  // namespace filing
