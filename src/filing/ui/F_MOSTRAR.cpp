/*
 * Shows a set of text lines in a window and prints them. colMensajes is the one store: AddMensaje
 * and CargarFichero append to it, Cargar copies it into the text box or the list, and Imprimir
 * prints from it rather than from the control. Cargar runs once, at the first show, so style,
 * title, file name and the import start-up must be set before then; lines added later are printed
 * but not displayed.
 */
#include "filing/ui/F_MOSTRAR.h"

#include "base/ui/ControlNames.h"
#include "filing/ui/FormControls.h"
#include "base/ui/PrinterList.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyle>
#include <QToolButton>

#include <fstream>

namespace {

QFont fixedFont() { return filingui::fixedFont(8.25); }

constexpr int kMargen = 6;

}  // namespace

F_MOSTRAR::F_MOSTRAR(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("F_MOSTRAR");
    setSizeGripEnabled(true);
    // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent first
    // runs when the child controls exist.
    resize(baseui::pixels(9600), baseui::pixels(6600));
    m_fra = new QFrame(this);
    m_fra->setObjectName("fra");
    m_cboImpresoras = new QComboBox(m_fra);
    m_cboImpresoras->setObjectName("cboImpresoras");
    m_cmd = new QToolButton(m_fra);
    m_cmd->setObjectName("cmd");
    m_cmd->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    m_cmd->setToolTip(QString::fromStdString(runtime::systemText("filing.viewerPrint")));
    m_txtMensajes = new QPlainTextEdit(m_fra);
    m_txtMensajes->setObjectName("txtMensajes");
    m_txtMensajes->setReadOnly(true);
    m_txtMensajes->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtMensajes->setFont(fixedFont());
    m_txtMensajes->hide();
    m_lstMensajes = new QListWidget(m_fra);
    m_lstMensajes->setObjectName("lstMensajes");
    m_lstMensajes->setFont(fixedFont());
    m_lstMensajes->hide();
    connect(m_cmd, &QToolButton::clicked, this, [this] { Imprimir(); });
}

// Appends to colMensajes, and Cargar calls it at the first show, so each extra call adds the
// file's lines again. An empty name or a file that cannot be opened leaves the lines as they were.
void F_MOSTRAR::CargarFichero()
{
    if (strFichero.empty()) return;
    std::ifstream in(strFichero, std::ios::binary);
    if (!in) return;
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode can leave the carriage return of a Windows line end in place: "abc" would
        // arrive with it as a fourth character and is stored without it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The system's files (the print module's log among them) are
        // Windows-1252; a line that is already UTF-8 is kept as it is.
        colMensajes.push_back(runtime::isValidUtf8(line) ? line : platform::toUtf8(platform::CodePage::Ansi, line));
    }
}

void F_MOSTRAR::ArranqueImportacion()
{
    m_booImportacion = true;
    setWindowState(windowState() | Qt::WindowMaximized);
}

void F_MOSTRAR::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_booCargado) Cargar();
}

void F_MOSTRAR::Cargar()
{
    m_booCargado = true;
    const auto step = [](auto&& body) { platform::guarded("Form Load", body); };
    step([&] {
        if (m_booLista) {
            m_lstMensajes->show();
            m_lstMensajes->clear();
        } else {
            m_txtMensajes->clear();
            m_txtMensajes->show();
        }
    });
    step([&] { setWindowTitle(QString::fromStdString(strTitulo)); });
    step([&] {
        const bool any = baseui::fillPrinterList(m_cboImpresoras);
        m_cboImpresoras->setEnabled(any);
        m_cmd->setEnabled(any);
    });
    // The file must be read before the next step, which copies colMensajes into the control.
    step([&] { CargarFichero(); });
    step([&] {
        QString text;
        for (const std::string& line : colMensajes) {
            if (m_booLista) m_lstMensajes->addItem(QString::fromStdString(line));
            else text += QString::fromStdString(line) + QStringLiteral("\r\n");
        }
        if (!m_booLista) m_txtMensajes->setPlainText(text);
    });
    // The caller may have shown the hourglass before opening the window.
    if (m_booImportacion)
        step([&] {
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        });
}

void F_MOSTRAR::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    platform::quietly([&] {
        // The frame fills the dialog, so the controls inside it can be placed by the dialog's own
        // width and height.
        m_fra->setGeometry(rect());
        const int top = kMargen + m_cboImpresoras->sizeHint().height() + kMargen;
        const int buttonSize = m_cboImpresoras->sizeHint().height();
        // With a width of 640 and a box height of 24, the button starts at 610 and the box spans 6
        // to 604, one margin short of it.
        m_cmd->setGeometry(width() - kMargen - buttonSize, kMargen, buttonSize, buttonSize);
        m_cboImpresoras->setGeometry(kMargen, kMargen, std::max(0, m_cmd->x() - 2 * kMargen),
                                     m_cboImpresoras->sizeHint().height());
        // The limit of 0 keeps a very small window from giving a negative size. Both views get the
        // area, though only one of them is shown.
        const QRect area(kMargen, top, std::max(0, width() - 2 * kMargen), std::max(0, height() - top - kMargen));
        m_txtMensajes->setGeometry(area);
        m_lstMensajes->setGeometry(area);
    });
}

void F_MOSTRAR::Imprimir(QPrinter* p_Impresora)
{
    platform::quietly([&] {
        if (colMensajes.empty()) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The default printer is looked up at each call and used when the caller passes none.
        QPrinter own(QPrinterInfo::defaultPrinter());
        QPrinter& printer = p_Impresora ? *p_Impresora : own;
        filingui::printLines(printer, colMensajes, fixedFont());
        QApplication::restoreOverrideCursor();
    });
}
