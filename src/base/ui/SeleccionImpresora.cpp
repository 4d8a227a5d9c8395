#include "base/ui/SeleccionImpresora.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace baseui {

void SeleccionImpresora::ControlesCompartidos(QPushButton* p_Aceptar, QLineEdit* p_Copias)
{
    m_aceptar = p_Aceptar;
    m_copias = p_Copias;
    if (m_copias) m_copias->installEventFilter(this);
}

void SeleccionImpresora::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_aceptar && !m_aceptar->isEnabled()) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool SeleccionImpresora::eventFilter(QObject* watched, QEvent* event)
{
    if (m_copias && watched == m_copias && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_copias, [this] { m_copias->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

}  // namespace baseui
