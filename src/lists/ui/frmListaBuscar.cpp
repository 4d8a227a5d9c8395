// The search dialog, in the twips of its design.
#include "lists/ui/frmListaBuscar.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "base/ui/ControlNames.h"
#include "lists/ListDefinitions.h"
#include "lists/ListServices.h"
#include "lists/ui/ListCaptions.h"
#include "runtime/Text.h"

using baseui::pixels;

namespace {

template <class W>
W* placed(W* w, const QString& name, int left, int top, int width, int height)
{
    w->setObjectName(name);
    w->setGeometry(pixels(left), pixels(top), pixels(width), pixels(height));
    return w;
}

}  // namespace

frmListaBuscar::frmListaBuscar(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("frmListaBuscar");
    setModal(false);
    setFont(baseui::formFont(8));
    setFixedSize(pixels(6570), pixels(1425));
    auto* frame = placed(new QFrame(this), "Frame1", 0, 0, 4845, 1455);
    frame->setAutoFillBackground(true);
    QPalette grey = frame->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    frame->setPalette(grey);
    m_txtBuscar = placed(new QLineEdit(frame), "txtBuscar", 1110, 150, 3585, 285);
    const int tops[3] = {195, 600, 1020};
    for (int i = 0; i < 3; ++i) {
        m_lblBuscar[i] = placed(new QLabel(frame), baseui::controlObjectName("lblBuscar", i), 60, tops[i], 960, 225);
        m_lblBuscar[i]->setFont(baseui::formFont(8));
    }
    for (int i = 0; i < 2; ++i) {
        m_cboBuscar[i] = placed(new QComboBox(frame), baseui::controlObjectName("cboBuscar", i), 1110, 555 + 420 * i,
                                2685, 315);
        m_cboBuscar[i]->setEditable(false);
    }
    const int buttonTops[3] = {165, 585, 1005};
    for (int i = 0; i < 3; ++i) {
        m_cmdBuscar[i] =
            placed(new QPushButton(this), baseui::controlObjectName("cmdBuscar", i), 4965, buttonTops[i], 1530, 315);
        connect(m_cmdBuscar[i], &QPushButton::clicked, this, [this, i] { cmdBuscar_Click(i); });
    }
    m_cmdBuscar[0]->setDefault(true);
    connect(m_txtBuscar, &QLineEdit::textChanged, this, &frmListaBuscar::txtBuscar_Change);
}

void frmListaBuscar::Estado(std::int16_t p_Estado)
{
    m_Estado = p_Estado;
    emit EstadoCambiado();
}

void frmListaBuscar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    m_txtBuscar->setFocus();
    m_txtBuscar->selectAll();
}

void frmListaBuscar::Form_Load()
{
    lists::guardadoEn("frmListaBuscar.Form_Load", [&] {
        m_Estado = Cargando;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2 + pixels(150));
        }
        listsui::aplicarPantalla(this, "frmListaBuscar", intIdioma);
        if (runtime::isBlank(strTextoBusqueda)) {
            m_cmdBuscar[0]->setEnabled(false);
            m_cmdBuscar[1]->setEnabled(false);
        } else {
            m_txtBuscar->setText(QString::fromStdString(strTextoBusqueda));
        }
        const auto definitions = lists::ListDefinitions::all(colCampos.get());
        int wanted = -1;
        for (std::size_t i = 0; i < definitions.size(); ++i) {
            if (runtime::isBlank(definitions[i]->strEtiqueta()) || definitions[i]->lngAncho() <= 0) continue;
            if (static_cast<std::int16_t>(i) == intIndexCampo) wanted = m_cboBuscar[0]->count();
            m_cboBuscar[0]->addItem(QString::fromStdString(definitions[i]->strEtiqueta()));
        }
        for (int number : {118, 116, 117})
            m_cboBuscar[1]->addItem(QString::fromStdString(lists::strTextoLista(number + intIdioma)));
        m_cboBuscar[0]->setCurrentIndex(wanted >= 0 ? wanted : 0);
        m_cboBuscar[1]->setCurrentIndex(intIndexCoincidir >= 0 && intIndexCoincidir < 3 ? intIndexCoincidir : 0);
    });
    Estado(Esperando);
}

void frmListaBuscar::txtBuscar_Change()
{
    const bool text = !runtime::isBlank(m_txtBuscar->text().toStdString());
    m_cmdBuscar[0]->setEnabled(text);
    m_cmdBuscar[1]->setEnabled(text);
}

std::int16_t frmListaBuscar::intIndiceCampo(const QString& p_strEtiqueta) const
{
    const auto definitions = lists::ListDefinitions::all(colCampos.get());
    for (std::size_t i = 0; i < definitions.size(); ++i)
        if (QString::fromStdString(definitions[i]->strEtiqueta()) == p_strEtiqueta) return static_cast<std::int16_t>(i);
    return 0;
}

void frmListaBuscar::cmdBuscar_Click(int p_intIndex)
{
    if (p_intIndex == 2) {
        Estado(Cerrar);
        return;
    }
    strTextoBusqueda = m_txtBuscar->text().toStdString();
    intIndexCampo = intIndiceCampo(m_cboBuscar[0]->currentText());
    intIndexCoincidir = static_cast<std::int16_t>(m_cboBuscar[1]->currentIndex());
    Estado(p_intIndex == 0 ? BuscarPrimero : BuscarSiguiente);
}

void frmListaBuscar::closeEvent(QCloseEvent* event)
{
    if (m_Estado != Cerrar) {
        event->ignore();
        Estado(Cerrar);
        return;
    }
    QDialog::closeEvent(event);
}
