#include "updates/ui/UpdatesComponents.h"

#include "platform/ComponentRegistry.h"
#include "updates/UpdatesWindows.h"
#include "updates/clsGesActualiz.h"
#include "updates/clsGesParamApp.h"
#include "updates/clsInstalacionCIN.h"
#include "updates/ui/F_APP_PARAM.h"
#include "updates/ui/F_XUQ_FTP.h"
#include "updates/ui/frmAviso.h"

#include <QApplication>
#include <QEventLoop>

#include <exception>
#include <thread>

namespace updatesui {
namespace {

QWidget* ownerWindow()
{
    QWidget* active = QApplication::activeWindow();
    return active ? active : QApplication::activeModalWidget();
}

class QtUpdatesWindows : public updates::UpdatesWindows {
public:
    void MostrarAsistente(UpdateWizardFlow& p_Asistente) override
    {
        F_XUQ_FTP window(p_Asistente, ownerWindow());
        window.exec();
    }
    int MostrarAviso(clsGesMsgDll& p_objGesMsg) override
    {
        frmAviso notice(ownerWindow());
        notice.objGesMsg = std::shared_ptr<clsGesMsgDll>(&p_objGesMsg, [](clsGesMsgDll*) {});
        notice.exec();
        return notice.intOpcion;
    }
    void MostrarParametros(ParamAppDialog& p_Dialogo) override
    {
        F_APP_PARAM dialog(p_Dialogo, ownerWindow());
        dialog.exec();
    }
    // The start-up's search waits for a server that may never answer: the
    // main window's events go on meanwhile. The loop ends when the thread
    // has posted its end (or at once when the program is quitting, and then
    // the thread is joined).
    void EsperarDescarga(const std::function<void()>& p_Descarga) override
    {
        QEventLoop loop;
        std::exception_ptr failure;
        std::thread worker([&] {
            try {
                p_Descarga();
            } catch (...) {
                failure = std::current_exception();
            }
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        worker.join();
        if (failure) std::rethrow_exception(failure);
    }
};

}  // namespace

void registerUpdatesComponents()
{
    platform::ComponentRegistry::registerClassUnder<clsGesActualiz>({"Mexlun"}, "clsGesActualiz");
    platform::ComponentRegistry::registerClassUnder<clsGesParamApp>({"Mexlun"}, "clsGesParamApp");
    platform::ComponentRegistry::registerClassUnder<clsInstalacionCIN>({"Mexlun"}, "clsInstalacionCIN");
    updates::instalarVentanas(std::make_shared<QtUpdatesWindows>());
}

}  // namespace updatesui
