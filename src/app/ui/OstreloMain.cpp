#include "app/ui/OstreloMain.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "app/StartupSequence.h"
#include "app/TQ340_MAIN.h"
#include "app/ui/InstallationWindows.h"
#include "app/ui/Mdi.h"
#include "app/ui/ProgramEmblem.h"
#include "platform/UserInterface.h"
#include "platform/ui/ProgramStyle.h"
#include "platform/ui/QtStockTexts.h"
#include "platform/ui/QtUserInterface.h"
#include "runtime/SystemTexts.h"
#include "screens/ui/F_INICIO.h"
#include "screens/ui/GestorPantallasQt.h"

namespace {

// The start-up window and the main window as the start-up sequence asks for them.
class QtStartupWindows : public app::StartupWindows {
public:
    explicit QtStartupWindows(platform::QtUserInterface* boxes) : m_boxes(boxes) {}

    bool booMostrarInicio(const std::string& p_strAplicacion, const std::string& p_strEjercicio) override
    {
        m_inicio = screensui::ObtenerPantallaInicio();
        if (!m_inicio) return false;
        // Line breaks of the system's texts are CR LF; a label breaks at LF.
        m_inicio->strAplicacion = QString::fromStdString(p_strAplicacion).remove('\r').toStdString();
        m_inicio->strEjercicio = p_strEjercicio;
        m_inicio->show();
        return true;
    }
    void Progreso(const std::string& p_strMensaje) override
    {
        if (m_inicio) m_inicio->strMensaje(p_strMensaje);
    }
    void CerrarInicio() override
    {
        if (!m_inicio) return;
        m_inicio->Descargar();
        m_inicio.reset();
    }
    void AbrirPrincipal(const std::string& p_strIdioma) override
    {
        m_principal = std::make_unique<Mdi>();
        m_principal->setAttribute(Qt::WA_DeleteOnClose, false);
        m_principal->strIdioma(p_strIdioma);
        m_principal->Form_Load();
        if (m_boxes) m_boxes->setParent(m_principal.get());
        // Maximized also where no window manager does it.
        if (QScreen* screen = QGuiApplication::primaryScreen()) m_principal->setGeometry(screen->availableGeometry());
        m_principal->showMaximized();
    }

    void ComprobarTrasAbrir(std::function<void()> p_comprobacion) override
    {
        if (m_principal) m_principal->ComprobarTrasAcercaDe(std::move(p_comprobacion));
    }
    void AvisarNuevaVersion(const std::string& p_strMensaje) override
    {
        if (m_principal) m_principal->AvisarNuevaVersion(p_strMensaje);
    }

    Mdi* principal() const { return m_principal.get(); }

private:
    platform::QtUserInterface* m_boxes;
    std::unique_ptr<F_INICIO> m_inicio;
    std::unique_ptr<Mdi> m_principal;
};

}  // namespace

int runOstrelo(int argc, char** argv, const std::function<void(Mdi&)>& started, bool qtDialogs)
{
    QApplication application(argc, argv);
    application.setApplicationName("Ostrelo");
    // Every window without an icon of its own, the child windows' frames too,
    // takes the program's rather than the toolkit's.
    application.setWindowIcon(appui::programIcon());
    platform::installProgramStyle();
    // Qt's own dialogs and menus follow every change of the program's language.
    runtime::setSystemLanguageListener(&platform::setQtLanguage);
    platform::setQtLanguage(runtime::systemLanguage() == "E");
    platform::QtUserInterface* qtBoxes = nullptr;
    std::unique_ptr<platform::UserInterface> previous;
    if (qtDialogs) {
        auto boxes = std::make_unique<platform::QtUserInterface>();
        qtBoxes = boxes.get();
        previous = platform::installUserInterface(std::move(boxes));
        appui::installInstallationWindows();
    }

    int code = 1;
    {
        QtStartupWindows windows(qtBoxes);
        if (TQ340_MAIN::Main(windows) && windows.principal()) {
            Mdi& window = *windows.principal();
            if (started) QTimer::singleShot(0, &window, [&window, &started] { started(window); });
            code = application.exec();
        }
        if (qtBoxes) qtBoxes->setParent(nullptr);
    }
    // The main window released the globals when it closed; a failed start did
    // so itself. The network access object goes last, taking this user's
    // locks and slot with it.
    TQ340_MAIN::LiberarObjetosGlobales();
    TQ340_MAIN::LiberarGestorRed();
    if (qtDialogs) platform::installUserInterface(std::move(previous));
    runtime::setSystemLanguageListener(nullptr);
    return code;
}
