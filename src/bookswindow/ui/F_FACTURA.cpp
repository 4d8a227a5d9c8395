#include "bookswindow/ui/F_FACTURA.h"

#include <QKeyEvent>

namespace bookswindowui {

struct F_FACTURA::Impl {
    bool booCargado = false;
};

F_FACTURA::F_FACTURA(QWidget* parent) : QDialog(parent), d(std::make_unique<Impl>()) {}

F_FACTURA::~F_FACTURA() = default;

void F_FACTURA::showEvent(QShowEvent* event) { QDialog::showEvent(event); }

void F_FACTURA::keyPressEvent(QKeyEvent* event) { QDialog::keyPressEvent(event); }

bool F_FACTURA::eventFilter(QObject* watched, QEvent* event) { return QDialog::eventFilter(watched, event); }

void F_FACTURA::done(int result) { QDialog::done(result); }

}  // namespace bookswindowui
