/*
 * Fills a three-column grid from one record, the first time the dialog is shown. The caller sets
 * the record text, the name and the viewer object beforehand; Cargar then finds the record's
 * format, fetches the format's field descriptions and the record's field values as two
 * collections, and hands both to CargarGridValorCampo. That method pairs them by position, so
 * value 3 belongs to description 3. Loading runs in small guarded steps, so a failing step is
 * reported and the later ones still run.
 */
#include "viewer/ui/F_DatoFormat.h"

#include "base/RegionalForms.h"
#include "base/ui/CargarMensajes.h"
#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "runtime/Collection.h"
#include "runtime/Text.h"
#include "viewer/ListadoVisor.h"
#include "viewer/clsVisor.h"
#include "viewer/ui/CuentaMiles.h"

#include <QHeaderView>

#include <QLabel>
#include <QResizeEvent>
#include <QTableWidget>

namespace viewerui {

namespace {

using runtime::Collection;

// A key that is not in the collection gives an empty text, not a failure.
std::string textoClave(const Collection& p_Col, const char* p_strClave)
{
    std::string text;
    if (const runtime::Variant* value = p_Col.find(p_strClave)) value->toString(text);
    return text;
}

// One piece reading OCULTO, in whatever case and with blanks around it, is enough to hide the
// field; the other pieces do not matter here.
bool booOculto(const std::string& p_strTipoVisor)
{
    for (const std::string& pieza : viewer::PiezasTipoVisor(p_strTipoVisor))
        if (runtime::trimUpper(pieza) == "OCULTO") return true;
    return false;
}

// Only the enabled and selectable flags are set, so the cell cannot be edited. The table becomes
// the item's owner when setItem receives it.
QTableWidgetItem* celda(const std::string& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setTextAlignment(alignment);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

F_DatoFormat::F_DatoFormat(QWidget* parent) : QDialog(parent)
{
    setObjectName("F_DatoFormat");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(baseui::pixels(6150), baseui::pixels(6405));
    setFont(baseui::formFont(8));
    baseui::setBackColour(this, QColor(0xE0, 0xE0, 0xE0));
    m_lblLongitud = new QLabel(this);
    m_lblLongitud->setObjectName("lblLongitud");
    baseui::setTag(m_lblLongitud, "M_FRM_DATOF_LBL");
    baseui::setTwipsGeometry(m_lblLongitud, 315, 150, 5715, 225);
    m_grid = new QTableWidget(1, 3, this);
    m_grid->setObjectName("GridValorCampo");
    m_grid->setHorizontalHeaderLabels({QString(), QString(), QString()});
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStyleSheet("QHeaderView::section { background-color: #E0E0E0; }");
    baseui::setTwipsGeometry(m_grid, 240, 450, 5790, 5505);
    // The space around the grid is taken once from the drawn sizes; resizeEvent keeps it constant.
    m_margen = QSize(width() - m_grid->width(), height() - m_grid->height());
}

void F_DatoFormat::showEvent(QShowEvent* event)
{
    Cargar();
    QDialog::showEvent(event);
}

// The flag goes up before any work, so a second call does nothing, even after a failed step.
// Running twice would add the name to the title and the total to the label again.
void F_DatoFormat::Cargar()
{
    if (m_cargado) return;
    m_cargado = true;
    auto step = [](auto&& action) {
        const bool ok = platform::quietly(action);
        if (!ok) platform::MsgBox("Error en la carga de Col ", platform::vb::Information, "Frm Grid Datos");
    };
    step([&] {
        if (!objVisor) platform::raiseFailure(runtime::err::ObjectNotSet);
        baseui::CargarMensajes(this, *objVisor->objGesMsg, "M_FRM_DATOF", baseui::ModoEtiquetas::EtiquetaEntera);
    });
    // Adds to the title already there, so it has to come after the messages are loaded.
    step([&] { setWindowTitle(windowTitle() + " " + QString::fromStdString(strNombre)); });
    std::string formato;
    step([&] { formato = objVisor->strObtenerFormato(strRegistro); });
    // A record of no record type of the viewer has no format here: its
    // fields have no descriptions to show, and the grid stays empty.
    if (formato.empty()) return;
    Collection descripciones;
    Collection valores;
    step([&] { objVisor->GesFicheros->ObtenerDatosFormato(formato, descripciones); });
    step([&] {
        if (objVisor->GesFicheros->booFTO_CamposValoresCOL(strRegistro, valores, formato))
            CargarGridValorCampo(valores, descripciones);
    });
}

void F_DatoFormat::CargarGridValorCampo(const Collection& p_Valores, const Collection& p_Descripciones)
{
    auto step = [](auto&& action) { platform::guarded("Cargar Grid Valor Campo", action); };
    step([&] {
        m_grid->clearContents();
        // The grid keeps one blank row while it is filled; the fields are appended after it and it
        // is removed at the end.
        m_grid->setRowCount(1);
    });
    step([&] {
        const bool euskera = objVisor->strIdioma == "E";
        m_grid->setHorizontalHeaderLabels({euskera ? "Eremua" : "Campo", euskera ? "Luzera" : "Longitud",
                                           euskera ? "Balioa" : "Valor"});
        m_grid->setColumnWidth(0, baseui::pixels(1600));
        m_grid->setColumnWidth(1, baseui::pixels(1600));
        m_grid->setColumnWidth(2, baseui::pixels(20100));
        // The value column runs far to the right: its title stays where it begins.
        m_grid->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    });
    std::int64_t total = 0;
    for (std::int32_t i = 1; i <= p_Valores.count(); ++i) {
        step([&] {
            const Collection* valor = p_Valores.find(i) ? p_Valores.find(i)->collectionPtr() : nullptr;
            const Collection* descripcion = p_Descripciones.find(i) ? p_Descripciones.find(i)->collectionPtr() : nullptr;
            // Raised before insertRow, so a position lacking its value or description adds no
            // half-filled row and nothing to the total. The loop goes on with the next field.
            if (!valor || !descripcion) platform::raiseFailure(runtime::err::SubscriptOutOfRange);
            const std::string texto = textoClave(*valor, "VALOR");
            const bool oculto = booOculto(viewer::strItem(*descripcion, 13));
            const int fila = m_grid->rowCount();
            m_grid->insertRow(fila);
            m_grid->setItem(fila, 0, celda(oculto ? std::string() : viewer::strItem(*descripcion, 9), Qt::AlignLeft | Qt::AlignVCenter));
            // The length counts the characters of the value itself, and is shown for hidden fields
            // too.
            m_grid->setItem(fila, 1, celda(std::to_string(runtime::charCount(texto)), Qt::AlignHCenter | Qt::AlignTop));
            m_grid->setItem(fila, 2, celda(oculto ? std::string() : texto, Qt::AlignLeft | Qt::AlignVCenter));
            // The total adds item 5 of the description, not the count in the second column. A
            // value "ABC" whose item 5 is "10" shows 3 in its row and adds 10 here.
            total += static_cast<std::int64_t>(regional::Val(viewer::strItem(*descripcion, 5)));
        });
    }
    step([&] {
        // Drops the blank starting row once a field has been added; with no fields it stays.
        if (m_grid->rowCount() > 1) m_grid->removeRow(0);
        // Long descriptions wrap in their narrow column; each row takes the lines it needs.
        m_grid->resizeRowsToContents();
    });
    // The total is appended to the label's loaded text: 1234 adds "1.234" and the closing word in
    // the viewer's language.
    step([&] {
        // The message ends where the total begins: any blank between them is its own.
        QString label = m_lblLongitud->text();
        label += QString::fromStdString(miles(total));
        label += objVisor->strIdioma == "E" ? " Karaktere." : " Caracteres.";
        m_lblLongitud->setText(label);
    });
    step([&] {
        if (m_grid->rowCount() == 0) return;
        m_grid->selectRow(0);
        m_grid->scrollToTop();
    });
}

void F_DatoFormat::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const QSize size(width() - m_margen.width(), height() - m_margen.height());
    // A window smaller than the margins would give the grid no positive size, so the grid then
    // keeps its last one.
    if (size.width() > 0 && size.height() > 0) m_grid->resize(size);
}

}  // namespace viewerui
