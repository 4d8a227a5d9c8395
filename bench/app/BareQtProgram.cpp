// A bare Qt program that opens one main window and ends: the baseline of the
// program's start measured as a whole process.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea(&window));
    window.menuBar()->addMenu("Menu")->addAction("Item");
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    return application.exec();
}
