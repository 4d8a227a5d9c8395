// The pick lists, one design in two sizes. The grid holds the few hundred
// entries of a code list as plain items; sorting reorders the rows shown,
// never the caller's list.
#include "screens/ui/F_LISTA.h"

#include <algorithm>
#include <vector>

#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "base/RegionalForms.h"
#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"
#include "screens/RowText.h"
#include "screens/ui/GestorPantallasQt.h"

namespace {

// Builds a pick-list dialog in one of two sizes, fills its grid from Lista and hands the chosen
// row back in strCodigo, strDescripcion and booAceptar. Loading happens once, in the first
// showEvent, so the caller sets the texts, language, list and current code before showing the
// window. From then on sorting, description and acceptance work on the grid's cells and no longer
// on Lista. m_Manejador is told of the controls during loading, follows size changes in
// resizeEvent and is called a last time in done(), which both ways of closing pass through.
void place(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(baseui::pixels(left), baseui::pixels(top), baseui::pixels(width), baseui::pixels(height));
}

using screens::detail::textAt;

// Cells that read as numbers compare as numbers, the others as texts.
bool cellLess(const QString& a, const QString& b)
{
    // The numeric comparison needs both cells to be numbers: "9" comes before "10", though as text
    // it would come after. With "10" and "A9" only one is a number, so both are compared as text,
    // ignoring case.
    double x = 0, y = 0;
    const bool numberA = regional::readNumber(a.toStdString(), x);
    const bool numberB = regional::readNumber(b.toStdString(), y);
    if (numberA && numberB) return x < y;
    return runtime::compareNoCase(a.toStdString(), b.toStdString()) < 0;
}

// Clicks on the band's label are shown whole in a box.
class ClickableLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        // text() holds the full description even where the label's fixed area cuts it off.
        platform::MsgBox(text().toStdString(), platform::vb::Information, "");
    }
};

}  // namespace

F_LISTA::F_LISTA(QWidget* parent) : F_LISTA(false, parent) {}

// The widgets are created here, but no data is read yet, as the caller sets the members after
// construction.
F_LISTA::F_LISTA(bool p_booExtendida, QWidget* parent)
    : QDialog(parent), m_booExtendida(p_booExtendida), m_Manejador(screensui::strFicheroConfiguracion())
{
    build();
}

// Sizes and positions are given in twips and converted by baseui::pixels. The description frame
// and its label exist only in the extended form, so code touching them has to test for that.
void F_LISTA::build()
{
    setObjectName(m_booExtendida ? "F_LISTA_EXTENDIDA" : "F_LISTA");
    setWindowTitle("Lista");
    // setWindowFlags replaces the whole set, so the title bar has just the buttons named here.
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(colours);
    setAutoFillBackground(true);
    resize(baseui::pixels(m_booExtendida ? 12375 : 5400), baseui::pixels(m_booExtendida ? 5580 : 4470));

    // Column 0 holds the code and column 1 the description; the methods below rely on that order.
    grdLista = new QTableWidget(1, 2, this);
    grdLista->setObjectName("grdLista");
    grdLista->horizontalHeader()->hide();
    grdLista->verticalHeader()->hide();
    grdLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLista->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLista->setWordWrap(true);
    grdLista->setFont(baseui::formFont(8.25));
    opt0 = new QRadioButton(this);
    opt0->setObjectName(baseui::controlObjectName("opt", 0));
    opt0->setChecked(true);
    opt1 = new QRadioButton(this);
    opt1->setObjectName(baseui::controlObjectName("opt", 1));
    cmd0 = new QPushButton(this);
    cmd0->setObjectName(baseui::controlObjectName("cmd", 0));
    // As default button it also answers the Enter key.
    cmd0->setDefault(true);
    cmd1 = new QPushButton(this);
    cmd1->setObjectName(baseui::controlObjectName("cmd", 1));
    const double optionPoints = m_booExtendida ? 8.25 : 7;
    opt0->setFont(baseui::formFont(optionPoints));
    opt1->setFont(baseui::formFont(optionPoints));

    if (m_booExtendida) {
        fraDescripcion = new QGroupBox(this);
        fraDescripcion->setObjectName("fraDescripcion");
        place(fraDescripcion, 0, -60, 12375, 1125);
        lblDescripcion = new ClickableLabel(fraDescripcion);
        lblDescripcion->setObjectName("lblDescripcion");
        place(lblDescripcion, 120, 210, 12135, 825);
        lblDescripcion->setAlignment(Qt::AlignCenter);
        lblDescripcion->setWordWrap(true);
        lblDescripcion->setFont(baseui::formFont(8.25));
        lblDescripcion->setCursor(Qt::PointingHandCursor);
        place(grdLista, 0, 1110, 12405, 3765);
        place(opt0, 60, 4980, 2580, 240);
        place(opt1, 60, 5220, 2580, 240);
        place(cmd0, 9780, 4950, 1305, 555);
        place(cmd1, 11070, 4950, 1245, 555);
    } else {
        place(grdLista, 60, 60, 5295, 3765);
        place(opt0, 60, 3900, 2580, 240);
        place(opt1, 60, 4170, 2580, 240);
        place(cmd0, 2940, 3900, 1245, 525);
        place(cmd1, 4170, 3900, 1185, 525);
    }

    connect(cmd0, &QPushButton::clicked, this, [this] { accept(); });
    connect(cmd1, &QPushButton::clicked, this, [this] { reject(); });
    // A double click bypasses cmd0, which is why accept() itself tests whether the button is
    // enabled.
    connect(grdLista, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    // clicked is emitted for the user's clicks but not for setChecked, so marking opt0 during
    // loading does not sort the list.
    connect(opt0, &QRadioButton::clicked, this, [this] { sortBy(0); });
    connect(opt1, &QRadioButton::clicked, this, [this] { sortBy(1); });
    connect(grdLista, &QTableWidget::itemSelectionChanged, this, [this] { showDescription(); });
    // Selection changes cover the keyboard as well; this one covers a click on the row already
    // selected, which changes no selection.
    connect(grdLista, &QTableWidget::cellClicked, this, [this] { showDescription(); });
}

void F_LISTA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded) return;
    // Set before load(), so that another show event during loading, or a later showing of the
    // window, does not load again and undo the user's sorting and selection.
    m_loaded = true;
    load();
}

// Each step is guarded by itself, so a failure in one does not keep the next from running. Their
// order matters: the description key is chosen before texts are measured, columns get their width
// before row heights are computed, and controls are registered before the window takes its
// requested size.
void F_LISTA::load()
{
    auto step = [](auto&& body) { platform::guarded("Load", body); };
    const std::string language = strIdioma;
    step([&] { setWindowTitle(QString::fromStdString(" " + strTitulo)); });
    step([&] {
        cmd0->setText(QString::fromStdString(runtime::systemTextIn(language, "screens.pickAccept")));
        cmd1->setText(QString::fromStdString(runtime::systemTextIn(language, "screens.pickCancel")));
        // Language "E" picks DES_EUS, any other value DES_CAS. The measuring and filling steps
        // read the entries by this key.
        m_strClaveDescripcion = language == "E" ? "DES_EUS" : "DES_CAS";
    });
    step([&] {
        const bool blank1 = runtime::trim(strDescripcionOption1).empty();
        const bool blank2 = runtime::trim(strDescripcionOption2).empty();
        opt0->setText(QString::fromStdString(blank1 ? runtime::systemTextIn(language, "screens.pickByCode")
                                                    : strDescripcionOption1));
        opt1->setText(QString::fromStdString(blank2 ? runtime::systemTextIn(language, "screens.pickByDescription")
                                                    : strDescripcionOption2));
    });
    // Minimum width of the description column in twips. Texts of 2000 and 4200 give 4200; if all
    // are shorter, 3500 remains.
    std::int32_t widest = 3500;
    step([&] {
        const QFontMetrics metrics(grdLista->font());
        for (const runtime::Variant& item : *Lista) {
            const runtime::Collection* entry = item.collectionPtr();
            // Ends only the measuring step, and the widest text so far still sets the column. The
            // filling step gives such an entry two empty cells instead.
            if (!entry) platform::raiseFailure(13);
            const std::string text = runtime::toUpper(runtime::trim(textAt(*entry, m_strClaveDescripcion.c_str())));
            // The metrics answer in pixels, so the width is converted to twips to compare with the
            // minimum. Texts are measured in capitals, though they are shown as they come.
            widest = std::max(widest, baseui::twips(metrics.horizontalAdvance(QString::fromStdString(text))));
        }
    });
    step([&] {
        grdLista->setColumnWidth(0, baseui::pixels(1000));
        grdLista->setColumnWidth(1, baseui::pixels(widest));
    });
    step([&] {
        const std::int32_t count = Lista->count();
        // An empty list still keeps one row, but without items. item() returns null there, hence
        // the null tests in the other methods.
        grdLista->setRowCount(count > 0 ? count : 1);
        std::int32_t row = 0;
        for (const runtime::Variant& item : *Lista) {
            const runtime::Collection* entry = item.collectionPtr();
            auto* code = new QTableWidgetItem(entry ? QString::fromStdString(textAt(*entry, "CODIGO")) : QString());
            code->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // The grid takes ownership of the item, so nothing here deletes it.
            grdLista->setItem(row, 0, code);
            auto* description = new QTableWidgetItem(
                entry ? QString::fromStdString(textAt(*entry, m_strClaveDescripcion.c_str())) : QString());
            description->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            grdLista->setItem(row, 1, description);
            ++row;
        }
        // Disabling cmd0 also closes the other ways to accept, because accept() looks at this
        // button.
        if (count == 0) {
            cmd0->setEnabled(false);
            grdLista->setEnabled(false);
        }
        // Comes after texts and column widths, since the height of wrapped text depends on both.
        grdLista->resizeRowsToContents();
    });
    step([&] {
        opt0->setVisible(booOrdenable);
        opt1->setVisible(booOrdenable);
        // Marks the code option without sorting: the rows keep the order of Lista until an option
        // is clicked.
        opt0->setChecked(true);
        if (Lista->count() > 0) {
            const int row = rowOfCode(currentCode);
            // The current cell is what accept() and showDescription() read; selectRow highlights
            // the whole row.
            grdLista->setCurrentCell(row, 0);
            grdLista->selectRow(row);
        }
    });
    step([&] {
        m_Manejador.InicializarFormularioNormal(this);
        m_Manejador.AsignarControlAdaptable(grdLista, true, true, false, false);
        for (QWidget* option : {static_cast<QWidget*>(opt0), static_cast<QWidget*>(opt1)})
            m_Manejador.AsignarControlAdaptable(option, false, false, false, true);
        for (QWidget* button : {static_cast<QWidget*>(cmd0), static_cast<QWidget*>(cmd1)})
            m_Manejador.AsignarControlAdaptable(button, false, false, true, true);
        if (m_booExtendida) {
            m_Manejador.AsignarControlAdaptable(fraDescripcion, true, false, false, false);
            m_Manejador.AsignarControlAdaptable(lblDescripcion, true, false, false, false);
        }
    });
    step([&] {
        // Zero keeps the present measure: lngAncho 6000 with lngAlto 0 changes the width alone.
        if (lngAncho != 0 || lngAlto != 0)
            resize(lngAncho != 0 ? baseui::pixels(lngAncho) : width(), lngAlto != 0 ? baseui::pixels(lngAlto) : height());
    });
    if (m_booExtendida) step([&] { showDescription(); });
    // Scrolling comes last, because the resize above can change how many rows are visible. An
    // empty list has no item to scroll to.
    step([&] {
        if (QTableWidgetItem* current = grdLista->item(grdLista->currentRow(), 0))
            grdLista->scrollToItem(current, QAbstractItemView::PositionAtCenter);
    });
}

// Gives the first row whose code matches without regard to case or outer blanks, as " ab " matches
// "AB". An empty or unknown code gives 0, the first row, so the result does not show whether the
// code was found.
int F_LISTA::rowOfCode(const std::string& p_strCodigo) const
{
    const std::string wanted = runtime::trim(p_strCodigo);
    if (wanted.empty()) return 0;
    for (int row = 0; row < grdLista->rowCount(); ++row)
        if (const QTableWidgetItem* code = grdLista->item(row, 0))
            if (runtime::equalsNoCase(runtime::trim(code->text().toStdString()), wanted)) return row;
    return 0;
}

void F_LISTA::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Resize events can arrive before load() has prepared the manager, which is why its state is
    // asked first.
    if (m_Manejador.booInicializado()) m_Manejador.Resize(this);
}

// Copies all rows out, sorts the copies and writes the texts back into the existing items, so
// alignment and row count stay. Code and description travel as a pair. The sort is stable: after
// sorting by code, a sort by description leaves equal descriptions in code order.
void F_LISTA::sortBy(int p_intColumna)
{
    platform::quietly([&] {
        std::vector<std::pair<QString, QString>> rows;
        for (int row = 0; row < grdLista->rowCount(); ++row) {
            const QTableWidgetItem* code = grdLista->item(row, 0);
            const QTableWidgetItem* description = grdLista->item(row, 1);
            rows.emplace_back(code ? code->text() : QString(), description ? description->text() : QString());
        }
        std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
            return p_intColumna == 0 ? cellLess(a.first, b.first) : cellLess(a.second, b.second);
        });
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            if (QTableWidgetItem* code = grdLista->item(row, 0)) code->setText(rows[row].first);
            if (QTableWidgetItem* description = grdLista->item(row, 1)) description->setText(rows[row].second);
        }
        // Heights belong to row positions and not to texts, so they are computed again once the
        // texts have moved.
        grdLista->resizeRowsToContents();
        // The selection goes to the top row and does not follow the entry chosen before.
        if (!rows.empty()) grdLista->selectRow(0);
    });
}

void F_LISTA::accept()
{
    // With an empty list the dialog stays open here and can be left only by cancelling.
    if (!cmd0->isEnabled()) return;
    platform::quietly([&] {
        // Lowered first and raised as the last act, so a failure while reading the row leaves it
        // false.
        booAceptar = false;
        strCodigo.clear();
        strDescripcion.clear();
        // Without a current row this is -1; item() then gives null and both texts stay empty.
        const int row = grdLista->currentRow();
        if (const QTableWidgetItem* code = grdLista->item(row, 0)) strCodigo = code->text().toStdString();
        if (const QTableWidgetItem* description = grdLista->item(row, 1))
            strDescripcion = description->text().toStdString();
        booAceptar = true;
    });
    QDialog::accept();
}

// QDialog also calls this for the Escape key and the window's close button. The texts are cleared
// so that an earlier choice does not remain for the caller.
void F_LISTA::reject()
{
    booAceptar = false;
    strCodigo.clear();
    strDescripcion.clear();
    QDialog::reject();
}

// QDialog::accept and QDialog::reject both end here, so one call serves either way out, made while
// the controls still have their last geometry.
void F_LISTA::done(int p_intResultado)
{
    m_Manejador.GuardarControlesConMemoria(this);
    QDialog::done(p_intResultado);
}

void F_LISTA::showDescription()
{
    if (!lblDescripcion) return;
    platform::quietly([&] {
        // Cleared first, so a row without an item shows an empty band and not the previous
        // description.
        lblDescripcion->clear();
        if (const QTableWidgetItem* description = grdLista->item(grdLista->currentRow(), 1))
            lblDescripcion->setText(description->text());
    });
}
