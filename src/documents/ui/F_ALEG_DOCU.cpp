// The free-text form. Enter starts a new line here; the box takes at most
// 65000 characters, the longest text a letter stores.
#include "documents/ui/F_ALEG_DOCU.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "base/ui/ControlNames.h"
#include "documents/VARGLOBAL.h"
#include "documents/ui/DocumentForms.h"
#include "messages/clsGestorMensajes.h"
#include "platform/Failure.h"

namespace documentsui {

// Builds the controls only. The language, the kind of text and the text itself are read at the
// first show, so the caller sets them between construction and exec.
F_ALEG_DOCU::F_ALEG_DOCU(QWidget* parent) : QDialog(parent)
{
    setObjectName("F_ALEG_DOCU");
    setWindowTitle(QString::fromUtf8("Alegaciones/Documentacion_"));
    TamanoFijo(this, 8895, 4230);
    m_txtMemo = new QPlainTextEdit(this);
    m_txtMemo->setObjectName(baseui::controlObjectName("txtMemo", 0));
    m_txtMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    baseui::setTwipsGeometry(m_txtMemo, 120, 120, 8655, 3495);
    connect(m_txtMemo, &QPlainTextEdit::textChanged, this, [this] { Limitar(); });
    m_cmd[0] = Boton(this, 0, "Aceptar_", 6405, 3720, 1115, 435);
    m_cmd[1] = Boton(this, 1, "Cancelar_", 7560, 3720, 1115, 435);
    for (int i = 0; i < 2; ++i) connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
}

void F_ALEG_DOCU::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A later show must not load again, or strTexto would overwrite what was typed.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void F_ALEG_DOCU::Form_Load()
{
    // Each step has its own guard, so that a caption that fails does not keep the text from
    // loading.
    auto step = [&](auto&& work) { platform::guarded("Form load", work); };
    step([&] {
        setWindowTitle(QString::fromStdString(documents::mensajes().strMensaje("PAN", booAlegacion ? 11 : 12, strIdioma)));
    });
    step([&] {
        m_cmd[0]->setText(QString::fromStdString(documents::mensajes().strMensaje("PAN", 13, strIdioma)));
        m_cmd[1]->setText(QString::fromStdString(documents::mensajes().strMensaje("PAN", 14, strIdioma)));
    });
    // Setting the text fires textChanged, so Limitar also cuts a given text that is too long.
    step([&] { m_txtMemo->setPlainText(QString::fromStdString(strTexto)); });
}

void F_ALEG_DOCU::Limitar()
{
    const QString text = m_txtMemo->toPlainText();
    if (text.size() <= kMaximoCaracteres) return;
    // What goes past the limit is refused, as the box of the system did.
    const QSignalBlocker quiet(m_txtMemo);
    // With signals unblocked this call would run Limitar again from inside itself. It also sends
    // the cursor to the start, hence the move to the end.
    m_txtMemo->setPlainText(text.left(kMaximoCaracteres));
    m_txtMemo->moveCursor(QTextCursor::End);
}

void F_ALEG_DOCU::cmd_Click(int p_intIndice)
{
    platform::quietly([&] {
        if (p_intIndice == 0) {
            // strTexto changes only on Aceptar, so cancelling leaves the caller's text as it was
            // given.
            strTexto = m_txtMemo->toPlainText().toStdString();
            booAceptar = true;
        } else {
            booAceptar = false;
        }
    });
    if (booAceptar) accept();
    else reject();
}

}  // namespace documentsui
