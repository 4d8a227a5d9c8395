/*
 * Lets the user choose the fields a list is sorted by, moving them between the available and the
 * chosen ones. Each move changes the manager's colOrden at once, and Llenar then rebuilds both
 * lists from it, so the changes stay however the dialog is closed. booDatosModificados tells the
 * caller whether a move was made since the dialog was last shown. The manager is held by reference
 * and must outlive the dialog.
 */
#include "filing/ui/F_ORDEN.h"

#include "base/ui/ControlNames.h"
#include "filing/clsGesPresentacion.h"
#include "filing/ui/CargarMensajes.h"
#include "platform/Failure.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

int px(int twips) { return baseui::pixels(twips); }

}  // namespace

F_ORDEN::F_ORDEN(clsGesPresentacion& p_Gestor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_gestor(p_Gestor)
{
    setObjectName("F_ORDEN");
    setFont(baseui::formFont(8));
    setFixedSize(px(7260), px(4140));
    setWindowTitle(QStringLiteral("Definición de la ordenación de la lista _"));
    const char* headings[] = {"Campos Diponibles _", "Campos por los que se ordenará la lista _"};
    const char* tags[] = {"M_LISTA_DISP", "M_LISTA_ORDEN"};
    for (int n = 0; n < 2; ++n) {
        auto* heading = new QLabel(QString::fromUtf8(headings[n]), this);
        heading->setObjectName(baseui::controlObjectName("lbl", n));
        heading->setGeometry(px(n == 0 ? 120 : 4050), px(120), px(3090), px(255));
        filingui::setTag(heading, tags[n]);
        m_lst[n] = new QListWidget(this);
        m_lst[n]->setObjectName(baseui::controlObjectName("lst", n));
        m_lst[n]->setGeometry(px(n == 0 ? 120 : 4050), px(420), px(3090), px(3000));
    }
    const char* arrows[] = {">", ">>", "<", "<<"};
    for (int n = 0; n < 4; ++n) {
        m_cmd[n] = new QPushButton(QString::fromUtf8(arrows[n]), this);
        m_cmd[n]->setObjectName(baseui::controlObjectName("cmd", n));
        m_cmd[n]->setGeometry(px(3345), px(900 + n * 570), px(570), px(435));
        // Keeps Enter from pressing an arrow as the default button; the exit button is left as the
        // only auto-default one.
        m_cmd[n]->setAutoDefault(false);
        connect(m_cmd[n], &QPushButton::clicked, this, [this, n] { Mover(n); });
    }
    auto* exit = new QPushButton(QStringLiteral("&Salir _"), this);
    exit->setObjectName("cmdSalir");
    exit->setGeometry(px(5925), px(3555), px(1215), px(435));
    filingui::setTag(exit, "M_SALIR");
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

void F_ORDEN::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    platform::guarded("Form Load", [&] { filingui::CargarMensajes(this, *m_gestor.objGestorMensajes, "M_FORM_ORDEN"); });
    platform::guarded("Form Load", [&] { Llenar(); });
    booDatosModificados = false;
}

// Each row carries the one-based position of its entry in the collection behind its list, not its
// row number, since the left list leaves fields out. With fields A, B and C where B is not
// sortable and none is chosen, the left rows are A and C with positions 1 and 3.
void F_ORDEN::Llenar()
{
    m_lst[0]->clear();
    for (std::size_t n = 0; n < m_gestor.colCampos.size(); ++n) {
        const auto& field = m_gestor.colCampos[n];
        bool used = false;
        for (const auto& sorted : m_gestor.colOrden) used = used || sorted->strNombre == field->strNombre;
        if (!field->booOrdenable || used) continue;
        auto* item = new QListWidgetItem(QString::fromStdString(field->strDescripcion), m_lst[0]);
        item->setData(Qt::UserRole, static_cast<int>(n + 1));
    }
    m_lst[1]->clear();
    for (std::size_t n = 0; n < m_gestor.colOrden.size(); ++n) {
        auto* item = new QListWidgetItem(QString::fromStdString(m_gestor.colOrden[n]->strDescripcion), m_lst[1]);
        item->setData(Qt::UserRole, static_cast<int>(n + 1));
    }
}

void F_ORDEN::Mover(int p_intBoton)
{
    platform::quietly([&] {
        // Buttons 0 to 3 are >, >>, < and <<: the first two add to the order, and the odd numbers
        // move the whole list.
        const bool toOrder = p_intBoton < 2;
        const bool all = p_intBoton % 2 == 1;
        QListWidget* source = m_lst[toOrder ? 0 : 1];
        std::vector<int> positions;
        for (int row = 0; row < source->count(); ++row)
            if (all || source->item(row)->isSelected()) positions.push_back(source->item(row)->data(Qt::UserRole).toInt());
        if (!all && positions.size() > 1) positions.resize(1);
        if (positions.empty()) return;
        if (toOrder) {
            // New fields go to the end of colOrden, with >> in the order of the left list.
            for (int position : positions) m_gestor.colOrden.push_back(m_gestor.colCampos.at(static_cast<std::size_t>(position - 1)));
        } else {
            // Erasing from the back keeps the remaining positions valid: 1, 2, 3 erase indexes 2,
            // 1, 0. From the front, erasing index 0 would shift the rest, and index 1 would then
            // hit the third entry.
            for (auto it = positions.rbegin(); it != positions.rend(); ++it)
                m_gestor.colOrden.erase(m_gestor.colOrden.begin() + (*it - 1));
        }
        booDatosModificados = true;
        // The positions stored in the rows are out of date after a move, so both lists must be
        // rebuilt before the next one.
        Llenar();
    });
}
