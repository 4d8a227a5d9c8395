// The baseline of the start-up benchmarks: a bare Qt application that opens
// one main window with a menu and ends as soon as its event loop runs.
#pragma once

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>

inline int runBareWindow(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea(&window));
    window.menuBar()->addMenu("Menu")->addAction("Item");
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    return application.exec();
}
