#include "app/ui/Mdi.h"

#include <QMdiArea>

Mdi::Mdi(QWidget* parent) : QMainWindow(parent), m_area(new QMdiArea(this)) {
    setObjectName("Mdi");
    setWindowTitle("Modelo 340 - 2014");
    setCentralWidget(m_area);
    // 9600 x 7200 twips at 15 twips a pixel.
    resize(640, 480);
}
