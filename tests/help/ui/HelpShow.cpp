// Shows the help window over the pages of a folder, for a look under X:
//   HelpShow <C|E> <folder with p0_C.HTML ...>
#include "help/ui/F_INTERNET.h"

#include <QApplication>
#include <QTimer>
#include <QUrl>

#include <string>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    help::F_INTERNET window;
    window.strIdioma = argv[1];
    window.strURL = std::string(argv[2]) + "/p0_C.HTML#";
    window.Cargar();
    window.resize(1000, 700);
    window.show();
    // Two links followed, so the histories have something to show.
    QTimer::singleShot(300, &window, [&window] {
        window.SeguirEnlace(QUrl("p1_C.HTML"));
        window.SeguirEnlace(QUrl("p2_C.HTML"));
        window.Boton("ATRAS");
    });
    return app.exec();
}
