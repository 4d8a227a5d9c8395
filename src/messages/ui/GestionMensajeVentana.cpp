// The error list's dialogue with Qt boxes modal on the calling window.
#include "messages/ui/GestionMensajeVentana.h"

#include <QWidget>

#include <memory>

#include "messages/clsListaErrores.h"
#include "platform/ui/QtUserInterface.h"

namespace messages_ui {

namespace {

// Puts the previous seam back even when the dialogue ends early.
class SeamOverWindow {
public:
    explicit SeamOverWindow(QWidget* window)
        : m_previous(platform::installUserInterface(std::make_unique<platform::QtUserInterface>(window)))
    {
    }
    ~SeamOverWindow() { platform::installUserInterface(std::move(m_previous)); }
    SeamOverWindow(const SeamOverWindow&) = delete;
    SeamOverWindow& operator=(const SeamOverWindow&) = delete;

private:
    std::unique_ptr<platform::UserInterface> m_previous;
};

}  // namespace

MessageDialogResult GestionMensaje(QWidget* p_ventana, clsListaErrores& p_lista, const std::string& p_strIdioma,
                                       const std::string& p_strTitulo, bool p_booSimboloError)
{
    MessageDialogResult result;
    SeamOverWindow seam(p_ventana);
    p_lista.GestionMensaje(p_strIdioma, p_strTitulo, result.booHayErrorGrave, result.booContinuar, result.booEnfocar,
                           result.strObjeto, result.strPropiedad, p_booSimboloError);
    return result;
}

}  // namespace messages_ui
