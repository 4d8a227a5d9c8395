// The main window of the program: an MDI area that holds the declarant list,
// the returns list and the books windows. Its menus and language switch come
// with the application shell.
#pragma once

#include <QMainWindow>

class QMdiArea;

class Mdi : public QMainWindow {
    Q_OBJECT
public:
    explicit Mdi(QWidget* parent = nullptr);

    QMdiArea* area() const { return m_area; }

private:
    QMdiArea* m_area;
};
