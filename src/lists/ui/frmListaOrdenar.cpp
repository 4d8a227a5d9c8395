// The sort dialog, in the twips of its design. Items are found by their whole
// text everywhere; the direction of an order item is its icon's number.
#include "lists/ui/frmListaOrdenar.h"

#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

#include "base/ui/ControlNames.h"
#include "lists/ListDefinitions.h"
#include "lists/ListServices.h"
#include "lists/ui/ListCaptions.h"
#include "lists/ui/ListIcons.h"

using baseui::pixels;

namespace {

constexpr int DirectionRole = Qt::UserRole + 1;

// A list whose drops are handed to the dialog with the dragged text.
class DropList : public QTreeWidget {
public:
    using Handler = std::function<void(const QString&, int)>;
    DropList(QWidget* parent, Handler onDrop) : QTreeWidget(parent), m_onDrop(std::move(onDrop))
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::MoveAction);
    }

protected:
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override
    {
        auto* source = qobject_cast<QTreeWidget*>(event->source());
        QTreeWidgetItem* dragged = source ? source->currentItem() : nullptr;
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        const QString text = dragged ? dragged->text(0) : QString();
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (!text.isEmpty()) m_onDrop(text, target ? indexOfTopLevelItem(target) : -1);
    }

private:
    Handler m_onDrop;
};

template <class W>
W* placed(W* w, const QString& name, int left, int top, int width, int height)
{
    w->setObjectName(name);
    w->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
    return w;
}

std::string textOf(const runtime::Collection& c, const char* key)
{
    const runtime::Variant* v = c.find(runtime::Collection::Index(key));
    std::string text;
    if (v) v->toString(text);
    return text;
}

}  // namespace

frmListaOrdenar::frmListaOrdenar(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmListaOrdenar");
    setModal(true);
    setFont(baseui::formFont(8));
    setFixedSize(pixels(7575), pixels(3630));
    auto* panel = placed(new QFrame(this), baseui::controlObjectName("fra", 0), 0, 0, 6270, 3630);
    panel->setAutoFillBackground(true);
    QPalette grey = panel->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    panel->setPalette(grey);

    const int labelLeft[2] = {150, 3390}, labelWidth[2] = {2685, 2730};
    for (int i = 0; i < 2; ++i) {
        m_lblOrdenar[i] =
            placed(new QLabel(panel), baseui::controlObjectName("lblOrdenar", i), labelLeft[i], 165, labelWidth[i], 435);
        m_lblOrdenar[i]->setFont(baseui::formFont(8.25, true));
        m_lblOrdenar[i]->setAlignment(Qt::AlignCenter);
        m_lblOrdenar[i]->setWordWrap(true);
        m_lblOrdenar[i]->setContentsMargins(3, 0, 3, 0);
        m_lblOrdenar[i]->setAutoFillBackground(true);
        QPalette blue = m_lblOrdenar[i]->palette();
        blue.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
        blue.setColor(QPalette::WindowText, QColor(0xC0, 0xFF, 0xFF));
        m_lblOrdenar[i]->setPalette(blue);
    }
    m_lvCampos = placed(new DropList(panel, [this](const QString& t, int) { SoltarEnCampos(t); }), "lvCampos", 150,
                        615, 2685, 2880);
    m_lvOrden = placed(new DropList(panel, [this](const QString& t, int row) { SoltarEnOrden(t, row); }), "lvOrden",
                       3390, 615, 2730, 2880);
    for (QTreeWidget* list : {m_lvCampos, m_lvOrden}) {
        list->setRootIsDecorated(false);
        list->setColumnCount(1);
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->header()->setSectionsClickable(true);
        list->setColumnWidth(0, pixels(4080));
    }
    const int tops[4] = {1245, 1650, 2055, 2460};
    const char* arrows[4] = {">>", ">", "<", "<<"};
    for (int i = 0; i < 4; ++i) {
        m_cmdOrden[i] = placed(new QPushButton(panel), baseui::controlObjectName("cmdOrden", i), 2910, tops[i], 405, 330);
        m_cmdOrden[i]->setText(arrows[i]);
        connect(m_cmdOrden[i], &QPushButton::clicked, this, [this, i] { cmdOrden_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        m_cmdOrdenar[i] =
            placed(new QPushButton(this), baseui::controlObjectName("cmdOrdenar", i), 6360, 120 + 435 * i, 1155, 375);
        connect(m_cmdOrdenar[i], &QPushButton::clicked, this, [this, i] { cmdOrdenar_Click(i); });
    }
    m_mnuOrden = new QMenu(this);
    m_mnuOrden->setObjectName("mnuOrden");
    QAction* ascending = m_mnuOrden->addAction(QString());
    ascending->setObjectName(baseui::controlObjectName("mnuAscDesc", 0));
    ascending->setData(Ascendente);
    m_mnuOrden->addSeparator()->setObjectName(baseui::controlObjectName("mnuAscDesc", 1));
    QAction* descending = m_mnuOrden->addAction(QString());
    descending->setObjectName(baseui::controlObjectName("mnuAscDesc", 2));
    descending->setData(Descendente);

    connect(m_lvCampos, &QTreeWidget::itemClicked, this, [this] { if (booHaySeleccion(m_lvOrden)) EliminarSeleccion(m_lvOrden); });
    connect(m_lvOrden, &QTreeWidget::itemClicked, this, [this] { if (booHaySeleccion(m_lvCampos)) EliminarSeleccion(m_lvCampos); });
    connect(m_lvOrden, &QTreeWidget::itemDoubleClicked, this, [this] { lvOrden_DblClick(); });
    m_lvOrden->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_lvOrden, &QWidget::customContextMenuRequested, this, [this] { lvOrden_BotonDerecho(); });
    connect(m_lvCampos->header(), &QHeaderView::sectionClicked, this, [this] { lvCampos_ColumnClick(); });
}

void frmListaOrdenar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void frmListaOrdenar::Form_Load()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2 + pixels(150));
    }
    listsui::aplicarPantalla(this, "frmListaOrdenar", intIdioma);
    for (QLabel* label : m_lblOrdenar) baseui::fitLabelText(label);
    const QString heading = QString::fromStdString(lists::strTextoLista(113 + intIdioma));
    m_lvCampos->setHeaderLabels({heading});
    m_lvOrden->setHeaderLabels({heading});
    marcarCabecera();
    for (const clsControlLista* d : lists::ListDefinitions::all(colDefinicion.get())) {
        const std::string& label = d->strEtiqueta();
        if (!booCampoOrdenable(label)) continue;
        if (!booOrdenEstablecido && !label.empty()) agregarCampo(QString::fromStdString(label));
        auto entry = runtime::Collection::create();
        entry->add(runtime::Variant(label), "DESCRIPCION");
        entry->add(runtime::Variant(d->strOrigenDato()), "CAMPO_BD");
        m_colCamposOrden->add(entry, label);
    }
    if (!booOrdenEstablecido) return;
    for (const runtime::Variant& item : *Orden) {
        const runtime::Collection* entry = item.collectionPtr();
        if (!entry) continue;
        const std::string field = textOf(*entry, "CAMPO");
        for (const runtime::Variant& known : *m_colCamposOrden) {
            const std::string label = textOf(*known.collectionPtr(), "DESCRIPCION");
            if (textOf(*known.collectionPtr(), "CAMPO_BD") != field) continue;
            if (!label.empty()) {
                const std::string direction = textOf(*entry, "TIPO_ORDEN");
                agregarOrden(QString::fromStdString(label), direction == "DESC" ? Descendente : Ascendente);
            }
            break;
        }
    }
    for (const runtime::Variant& known : *m_colCamposOrden) {
        const QString label = QString::fromStdString(textOf(*known.collectionPtr(), "DESCRIPCION"));
        if (!label.isEmpty() && !itemDe(m_lvOrden, label)) agregarCampo(label);
    }
}

bool frmListaOrdenar::booCampoOrdenable(const std::string& p_strEtiqueta) const
{
    for (const runtime::Variant& label : *CamposOrdenables)
        if (label.stringPtr() && *label.stringPtr() == p_strEtiqueta) return true;
    return false;
}

bool frmListaOrdenar::booHaySeleccion(const QTreeWidget* p_lista) { return !p_lista->selectedItems().isEmpty(); }

void frmListaOrdenar::EliminarSeleccion(QTreeWidget* p_lista) { p_lista->clearSelection(); }

QTreeWidgetItem* frmListaOrdenar::itemDe(const QTreeWidget* p_lista, const QString& p_strTexto)
{
    for (int i = 0; i < p_lista->topLevelItemCount(); ++i)
        if (p_lista->topLevelItem(i)->text(0) == p_strTexto) return p_lista->topLevelItem(i);
    return nullptr;
}

void frmListaOrdenar::agregarOrden(const QString& p_strTexto, int p_intDireccion)
{
    auto* item = new QTreeWidgetItem(m_lvOrden, {p_strTexto});
    item->setData(0, DirectionRole, p_intDireccion);
    item->setIcon(0, p_intDireccion == Descendente ? listsui::iconoDescendente() : listsui::iconoAscendente());
}

void frmListaOrdenar::agregarCampo(const QString& p_strTexto)
{
    new QTreeWidgetItem(m_lvCampos, {p_strTexto});
    m_lvCampos->sortItems(0, m_booDescendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void frmListaOrdenar::marcarCabecera()
{
    m_lvCampos->headerItem()->setIcon(0, m_booDescendente ? listsui::iconoDescendente() : listsui::iconoAscendente());
}

int frmListaOrdenar::elegirDireccion()
{
    if (m_eleccion) return m_eleccion();
    QAction* chosen = m_mnuOrden->exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : 0;
}

void frmListaOrdenar::cmdOrden_Click(int p_intIndex)
{
    switch (p_intIndex) {
    case 0:
    case 1: {
        if (m_lvCampos->topLevelItemCount() == 0 || (p_intIndex == 1 && !booHaySeleccion(m_lvCampos))) break;
        const int direction = elegirDireccion();
        if (direction == 0) break;
        for (int i = 0; i < m_lvCampos->topLevelItemCount();) {
            QTreeWidgetItem* item = m_lvCampos->topLevelItem(i);
            if (p_intIndex == 0 || item->isSelected()) {
                agregarOrden(item->text(0), direction);
                delete item;
            } else {
                ++i;
            }
        }
        break;
    }
    case 2:
    case 3: {
        if (m_lvOrden->topLevelItemCount() == 0 || (p_intIndex == 2 && !booHaySeleccion(m_lvOrden))) break;
        for (int i = 0; i < m_lvOrden->topLevelItemCount();) {
            QTreeWidgetItem* item = m_lvOrden->topLevelItem(i);
            if (p_intIndex == 3 || item->isSelected()) {
                agregarCampo(item->text(0));
                delete item;
            } else {
                ++i;
            }
        }
        break;
    }
    default: break;
    }
    EliminarSeleccion(m_lvCampos);
    EliminarSeleccion(m_lvOrden);
}

void frmListaOrdenar::lvOrden_DblClick()
{
    for (QTreeWidgetItem* item : m_lvOrden->selectedItems()) {
        const int direction = item->data(0, DirectionRole).toInt() == Ascendente ? Descendente : Ascendente;
        item->setData(0, DirectionRole, direction);
        item->setIcon(0, direction == Descendente ? listsui::iconoDescendente() : listsui::iconoAscendente());
    }
}

void frmListaOrdenar::lvOrden_BotonDerecho()
{
    if (!booHaySeleccion(m_lvOrden)) return;
    const int direction = elegirDireccion();
    if (direction == 0) return;
    for (QTreeWidgetItem* item : m_lvOrden->selectedItems()) {
        item->setData(0, DirectionRole, direction);
        item->setIcon(0, direction == Descendente ? listsui::iconoDescendente() : listsui::iconoAscendente());
    }
}

void frmListaOrdenar::lvCampos_ColumnClick()
{
    m_booDescendente = !m_booDescendente;
    m_lvCampos->sortItems(0, m_booDescendente ? Qt::DescendingOrder : Qt::AscendingOrder);
    marcarCabecera();
}

void frmListaOrdenar::SoltarEnCampos(const QString& p_strTexto)
{
    QTreeWidgetItem* ordered = itemDe(m_lvOrden, p_strTexto);
    if (!ordered) return;
    agregarCampo(p_strTexto);
    delete ordered;
}

void frmListaOrdenar::SoltarEnOrden(const QString& p_strTexto, int p_intFila)
{
    if (QTreeWidgetItem* ordered = itemDe(m_lvOrden, p_strTexto)) {
        if (p_intFila >= 0) ReordenarLista(m_lvOrden->indexOfTopLevelItem(ordered) + 1, p_intFila + 1);
        return;
    }
    if (QTreeWidgetItem* available = itemDe(m_lvCampos, p_strTexto)) {
        agregarOrden(p_strTexto, Ascendente);
        delete available;
    }
}

void frmListaOrdenar::ReordenarLista(int a, int b)
{
    const int count = m_lvOrden->topLevelItemCount();
    if (a < 1 || b < 1 || a > count || b > count || a == b) return;
    QTreeWidgetItem* item = m_lvOrden->takeTopLevelItem(a - 1);
    m_lvOrden->insertTopLevelItem(b - 1, item);
}

void frmListaOrdenar::cmdOrdenar_Click(int p_intIndex)
{
    if (p_intIndex != 0) {
        reject();
        return;
    }
    QApplication::processEvents();
    booAceptar = false;
    const bool ok = platform::guarded("Acción", [&] {
        if (booOrdenEstablecido)
            Orden->clear();
        else
            Orden = runtime::Collection::create();
        for (int i = 0; i < m_lvOrden->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = m_lvOrden->topLevelItem(i);
            const runtime::Variant* entry = m_colCamposOrden->find(runtime::Collection::Index(item->text(0).toStdString()));
            if (!entry || !entry->collectionPtr()) continue;
            const std::string direction = item->data(0, DirectionRole).toInt() == Descendente ? "DESC" : "ASC";
            clsControlLista::booEstablecerOrden(textOf(*entry->collectionPtr(), "CAMPO_BD"), *Orden, direction);
        }
    });
    if (!ok) return;
    booAceptar = true;
    accept();
}
