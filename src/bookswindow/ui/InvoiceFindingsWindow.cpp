/*
 * Builds a fixed-size dialog once in the constructor and fills it whenever it is shown. Window
 * title, column headings and rows are all set in showEvent, so they follow the language and the
 * findings of that moment. The opener hands over objListaErrores before showing the window;
 * without it the headings stand over an empty list.
 */
#include "bookswindow/ui/InvoiceFindingsWindow.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include "base/ui/ControlNames.h"
#include "books/TQ340_MAIN.h"
#include "bookswindow/ui/ShellServices.h"
#include "messages/clsListaErrores.h"
#include "platform/Failure.h"

namespace bookswindowui {

namespace {

// The texts are messages of the entry form's own message object.
QString text(std::int32_t number, const char* fallback)
{
    return QString::fromStdString(TQ340_MAIN::strMensajeDefecto("F_FACTURA", number, fallback));
}

// A key the row lacks gives an empty cell.
QString field(const runtime::Collection& row, const char* key)
{
    std::string value;
    if (const runtime::Variant* item = row.find(key)) item->toString(value);
    return QString::fromStdString(value);
}

}  // namespace

InvoiceFindingsWindow::InvoiceFindingsWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName("F_FACTURA_MENSAJES");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(baseui::formFont(8.25));
    setFixedSize(baseui::pixels(10500), baseui::pixels(4500));
    lvwErrores = new QTreeWidget(this);
    lvwErrores->setObjectName("lvwErrores");
    lvwErrores->setRootIsDecorated(false);
    lvwErrores->setWordWrap(true);
    baseui::setTwipsGeometry(lvwErrores, 120, 120, 10260, 3660);
    auto* close = new QPushButton(this);
    close->setObjectName(baseui::controlObjectName("cmd", 0));
    baseui::setTwipsGeometry(close, 9165, 3885, 1215, 435);
    // The button ends the dialog as accepted, the title bar's close as rejected.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void InvoiceFindingsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::guarded("Form_Load", [&] {
        setWindowTitle(text(5, "Mensajes del registro"));
        // Found again by object name, so it must be the same name the constructor gave; findChild
        // returns null for any other.
        findChild<QPushButton*>(baseui::controlObjectName("cmd", 0))->setText(text(9, "&Cerrar"));
        // A second showing would otherwise add its rows below the earlier ones.
        lvwErrores->clear();
        lvwErrores->setHeaderLabels({text(6, "Tipo"), text(7, "Campo"), text(8, "Error")});
        lvwErrores->header()->resizeSection(0, baseui::pixels(1200));
        lvwErrores->header()->resizeSection(1, baseui::pixels(3000));
        if (!objListaErrores) return;
        const runtime::CollectionPtr rows =
            objListaErrores->colListadoGenerico(shellServices().errores.get(), TQ340_MAIN::strIdiomaAplicacion());
        if (!rows) return;
        for (const runtime::Variant& item : *rows) {
            const runtime::Collection* row = item.collectionPtr();
            if (!row) continue;
            // Constructing the item with the tree as parent appends it and gives the tree
            // ownership, so clear() deletes it.
            auto* entry = new QTreeWidgetItem(lvwErrores, {field(*row, "TIPO"), field(*row, "DES_CAMPO"),
                                                           field(*row, "DES_ERROR")});
            entry->setToolTip(2, field(*row, "MENSAJE_COMPLETO"));
        }
    });
}

}  // namespace bookswindowui
