#include "app/ui/OstreloMain.h"

#include "app/ui/Mdi.h"
#include "platform/UserInterface.h"
#include "platform/ui/QtUserInterface.h"

#include <QApplication>
#include <QTimer>

int runOstrelo(int argc, char** argv, const std::function<void(Mdi&)>& started) {
    QApplication application(argc, argv);
    application.setApplicationName("Ostrelo");
    auto previous = platform::installUserInterface(std::make_unique<platform::QtUserInterface>());

    int code = 0;
    {
        Mdi window;
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.show();
        if (started) QTimer::singleShot(0, &window, [&window, &started] { started(window); });
        code = application.exec();
    }
    platform::installUserInterface(std::move(previous));
    return code;
}
