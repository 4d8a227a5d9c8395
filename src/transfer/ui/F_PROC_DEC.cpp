/*
 * Moves returns between the program and a .DBY file, in one of two modes: export lists the
 * program's own returns, import lists those of a chosen file. The mode and language have to be set
 * before the first showing, because Form_Load lays the window out by them and the first list is
 * loaded right after. m_obj holds the loaded entries and the tree only mirrors them: ticks live in
 * the rows until cmdEjecutar_Click copies them into the entries and starts the transfer. Loading
 * and transferring are given this window and report through MensajeProgreso. A year filter dialog
 * and the component that creates the window follow.
 */
#include "transfer/ui/F_PROC_DEC.h"

#include "app/TQ340_MAIN.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "base/ui/ControlNames.h"
#include "books/B_LISTAS.h"
#include "books/clsGestorLibros.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "runtime/Text.h"
#include "transfer/ui/QtImportWindows.h"
#include "transfer/ui/TransferWindows.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace transferui {

namespace {

constexpr const char* kTitulo = "Ardenako Kontseilua";
constexpr int kAncho = 10695, kAlto = 7290;
// The list's columns (NIF, name, year, period, type, identifier), in twips;
// the period and type columns grow to their longest text, the name gives way.
constexpr int kAnchosColumnas[6] = {1300, 3600, 1000, 1500, 1500, 3000};
// The name column is the one that shrinks; below this minimum it stops and the list scrolls
// sideways instead.
constexpr int kColumnaNombre = 1, kAnchoMinimoNombre = 1200;

QString qt(const std::string& text) { return QString::fromStdString(text); }

QLabel* label(QWidget* parent, const char* name, int index, const char* text, double points, bool bold)
{
    auto* caption = new QLabel(QString::fromUtf8(text), parent);
    caption->setObjectName(baseui::controlObjectName(name, index));
    caption->setFont(baseui::formFont(points, bold));
    caption->setWordWrap(true);
    return caption;
}

QPushButton* button(QWidget* parent, int index, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(baseui::controlObjectName("cmd", index));
    // Qt makes push buttons in a dialog auto-default, so Enter could press one of them; with this
    // off, a button has to be pressed deliberately.
    b->setAutoDefault(false);
    return b;
}

// Remembers the enabled state of every control, disables them and puts the
// hourglass up; gives both back when it goes.
class Ocupado {
public:
    // The controls are collected once, here. One created while the object lives is neither
    // disabled nor given a state back.
    Ocupado(QWidget* window, std::initializer_list<QWidget*> keep) : m_window(window)
    {
        // Every state is read before anything is disabled: a disabled frame
        // would make its children read as disabled too.
        for (QWidget* control : baseui::windowControls(window)) m_states.emplace_back(control, control->isEnabled());
        for (auto& state : m_states) state.first->setEnabled(false);
        for (QWidget* control : keep) control->setEnabled(true);
        // Qt keeps override cursors on a stack, so each of these calls needs exactly one
        // restoreOverrideCursor, which the destructor makes even when the work ends in an
        // exception.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Ocupado()
    {
        QApplication::restoreOverrideCursor();
        // Each control gets back the state it was read with, not simply enabled: m_txt, disabled
        // since the constructor, stays disabled. A change made to a listed control meanwhile is
        // lost, which is why ActualizarBotones is called after the block that holds the object has
        // ended.
        for (auto& [control, enabled] : m_states) control->setEnabled(enabled);
    }

private:
    QWidget* m_window;
    std::vector<std::pair<QWidget*, bool>> m_states;
};

}  // namespace

F_PROC_DEC::F_PROC_DEC(QWidget* parent) : QDialog(parent)
{
    setObjectName("F_PROC_DEC");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setFont(baseui::formFont(8.25));
    resize(baseui::pixels(kAncho), baseui::pixels(kAlto));

    auto* band = new QWidget(this);
    band->setObjectName(baseui::controlObjectName("fra", 0));
    baseui::setBackColour(band, Qt::white);
    baseui::setTwipsGeometry(band, 0, 0, kAncho, 1095);
    m_lblTitulo = label(band, "lblTitulo", -1, "<Nombre del proceso>", 12, true);
    baseui::setTwipsGeometry(m_lblTitulo, 240, 120, kAncho - 480, 360);
    m_lblDescripcion = label(band, "lblDescripcion", -1, "<Descripción del proceso>", 9, false);
    baseui::setTwipsGeometry(m_lblDescripcion, 240, 510, kAncho - 480, 540);

    auto* work = new QWidget(this);
    work->setObjectName(baseui::controlObjectName("fra", 1));
    baseui::setBackColour(work, QColor(224, 224, 224));
    baseui::setTwipsGeometry(work, 0, 1095, kAncho, kAlto - 1095);
    m_lblDescFichero = label(work, "lblDescFichero", -1,
                             "Seleccione el archivo que contiene las declaraciones. (Extensión DYB) _", 8.25, true);
    baseui::setTwipsGeometry(m_lblDescFichero, 240, 150, kAncho - 480, 300);
    m_txt = new QLineEdit(work);
    m_txt->setObjectName(baseui::controlObjectName("txt", 0));
    m_txt->setReadOnly(true);
    m_txt->setEnabled(false);
    baseui::setTwipsGeometry(m_txt, 240, 480, kAncho - 1140, 345);
    m_cmd[0] = button(work, 0, "...");
    baseui::setTwipsGeometry(m_cmd[0], kAncho - 825, 480, 585, 345);

    m_lv = new QTreeWidget(work);
    m_lv->setObjectName("lvDeclaraciones");
    m_lv->setRootIsDecorated(false);
    m_lv->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lv->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lv->setSortingEnabled(true);
    m_lv->setColumnCount(6);
    baseui::setTwipsGeometry(m_lv, 240, 960, kAncho - 480, 3900);

    m_cmd[1] = button(work, 1, "...");
    baseui::setTwipsGeometry(m_cmd[1], 240, 4980, 315, 285);
    m_lbl[0] = label(work, "lbl", 0, "Seleccionar todas las declaraciones.", 8.25, false);
    baseui::setTwipsGeometry(m_lbl[0], 630, 4995, 3800, 285);
    m_cmd[2] = button(work, 2, "...");
    baseui::setTwipsGeometry(m_cmd[2], 240, 5340, 315, 285);
    m_lbl[1] = label(work, "lbl", 1, "Quitar todas las selecciones", 8.25, false);
    baseui::setTwipsGeometry(m_lbl[1], 630, 5355, 3800, 285);
    m_cmd[3] = button(work, 3, "");
    m_cmd[3]->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    baseui::setTwipsGeometry(m_cmd[3], 4560, 4980, 465, 405);
    m_cmd[4] = button(work, 4, "");
    m_cmd[4]->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    baseui::setTwipsGeometry(m_cmd[4], 5085, 4980, 465, 405);
    m_lblNumero = label(work, "lblNumero", -1, "<Núm>", 9, true);
    m_lblNumero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    baseui::setTwipsGeometry(m_lblNumero, kAncho - 1800, 4995, 1560, 285);

    m_cmd[10] = button(work, 10, "&Importar _");
    baseui::setTwipsGeometry(m_cmd[10], kAncho - 3300, 5460, 1455, 495);
    m_cmd[11] = button(work, 11, "&Salir _");
    baseui::setTwipsGeometry(m_cmd[11], kAncho - 1695, 5460, 1455, 495);

    m_fraProgreso = new QWidget(work);
    m_fraProgreso->setObjectName("fraProgreso");
    baseui::setTwipsGeometry(m_fraProgreso, 240, 5700 - 0, kAncho - 3700, 345);
    m_lblProgreso = label(m_fraProgreso, "lblProgreso", -1, "<Progreso>", 8.25, false);
    m_lblProgreso->setWordWrap(false);
    baseui::setTwipsGeometry(m_lblProgreso, 0, 30, kAncho - 3700, 285);

    connect(m_cmd[0], &QPushButton::clicked, this, [this] { cmdElegir_Click(); });
    connect(m_cmd[1], &QPushButton::clicked, this, [this] { cmdMarcar_Click(true); });
    connect(m_cmd[2], &QPushButton::clicked, this, [this] { cmdMarcar_Click(false); });
    connect(m_cmd[3], &QPushButton::clicked, this, [this] { cmdFiltrar_Click(); });
    connect(m_cmd[4], &QPushButton::clicked, this, [this] { cmdQuitarFiltro_Click(); });
    connect(m_cmd[10], &QPushButton::clicked, this, [this] { cmdEjecutar_Click(); });
    connect(m_cmd[11], &QPushButton::clicked, this, [this] { close(); });
}

F_PROC_DEC::~F_PROC_DEC() = default;

// One ini file for both modes: the import keeps its file under "Fichero" and the export its target
// under "SaveAs".
std::string F_PROC_DEC::strIni() const { return QLG_FIC::strComponerRuta(platform::installationFolder(), "IE.INI"); }

// Call before the window is first shown. Form_Load runs once, so a mode set later would leave the
// controls laid out for the other one.
void F_PROC_DEC::IniciarModoExportacion(const std::string& p_strIdioma)
{
    m_exportar = true;
    // Anything but exactly "E" counts as "C", the empty string included.
    m_idioma = p_strIdioma == "E" ? "E" : "C";
}

void F_PROC_DEC::IniciarModoImportacion(const std::string& p_strIdioma)
{
    m_exportar = false;
    m_idioma = p_strIdioma == "E" ? "E" : "C";
}

std::string F_PROC_DEC::strMensaje(std::int32_t p_lngCodigo) { return strTexto("IE", p_lngCodigo, m_idioma); }

void F_PROC_DEC::MensajeProgreso(const std::string& p_strMensaje)
{
    // isHidden tells whether the frame itself was hidden, as ActualizarBotones does after each
    // job, whatever the state of its parents. The repaint draws at once: the callers keep the
    // event loop busy, so an ordinary update would wait until the job is over.
    platform::quietly([&] {
        if (m_fraProgreso->isHidden()) m_fraProgreso->show();
        m_lblProgreso->setText(qt(p_strMensaje));
        m_lblProgreso->repaint();
    });
}

void F_PROC_DEC::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
    // Queued so that the first load starts only when control is back in the event loop, with the
    // window already up, instead of holding up its showing. With this object as context, Qt drops
    // the call if the window is destroyed first.
    QMetaObject::invokeMethod(this, [this] { PrimeraActivacion(); }, Qt::QueuedConnection);
}

void F_PROC_DEC::Form_Load()
{
    platform::guarded("Form_Load", [&] {
        const auto& storage = TQ340_MAIN::globales().gobjBDEscritura;
        // Without an open database the version is 0 and the title ends in "BD 0.0"; version 7
        // would give "BD 7.0".
        const std::int32_t version =
            storage && storage->Dtb ? transfer::clsImpDeclaraciones().lngObtenerVersionBD("", storage->Dtb.get()) : 0;
        setWindowTitle(qt("X.U.Q. - BD " + std::to_string(version) + ".0"));
        m_lblDescFichero->setText(qt(strMensaje(44)));
        m_lbl[0]->setText(qt(strMensaje(45)));
        m_lbl[1]->setText(qt(strMensaje(46)));
        m_cmd[11]->setText(qt("&" + strMensaje(47)));
        // The height freed by hiding the file row, measured before anything moves. In the
        // constructor's twips the list starts at 960 and the caption at 150, so shift is 810: the
        // list moves up to 150 and grows from 3900 to 4710, its lower edge staying at 4860.
        const int shift = m_lv->y() - m_lblDescFichero->y();
        if (m_exportar) {
            m_lblTitulo->setText(qt(strMensaje(13)));
            m_lblDescripcion->setText(qt(strMensaje(14)));
            m_txt->hide();
            m_lblDescFichero->hide();
            m_cmd[0]->hide();
            m_lv->setGeometry(m_lv->x(), m_lv->y() - shift, m_lv->width(), m_lv->height() + shift);
            m_cmd[10]->setText(qt("&" + strMensaje(15)));
        } else {
            m_lblTitulo->setText(qt(strMensaje(16)));
            m_lblDescripcion->setText(qt(strMensaje(17)));
            m_cmd[10]->setText(qt("&" + strMensaje(18)));
            // The year filter works on the export list only; both handlers check the mode as well.
            m_cmd[3]->hide();
            m_cmd[4]->hide();
        }
        m_cmd[3]->setToolTip(qt(strMensaje(67)));
        m_cmd[4]->setToolTip(qt(strMensaje(68)));
        QStringList headers;
        // Six consecutive messages for the six columns, in column order; LlenarLista fills the
        // cells by the same positions.
        for (int i = 19; i <= 24; ++i) headers << qt(strMensaje(i));
        m_lv->setHeaderLabels(headers);
        for (int i = 0; i < 6; ++i) m_lv->setColumnWidth(i, baseui::pixels(kAnchosColumnas[i]));
        m_fraProgreso->hide();
        for (QLabel* caption : {m_lblDescripcion, m_lblDescFichero, m_lbl[0], m_lbl[1]}) baseui::fitLabelText(caption);
    });
}

void F_PROC_DEC::PrimeraActivacion()
{
    MensajeProgreso("");
    m_lblNumero->clear();
    repaint();
    if (m_exportar) {
        CargarExportacion(0);
    } else {
        // An import opens again with the file stored by closeEvent, provided it still exists;
        // otherwise the list stays empty until the user chooses one.
        const std::string file = QLG_FINI::strLeerClaveIni(strIni(), "Opciones", "Fichero", "");
        if (!file.empty() && QLG_FIC::booExisteFichero(file)) CargarFichero(file);
    }
    ActualizarBotones();
}

// A year of 0 asks for no filtering. Every call starts from a new object, so ticks the user had
// set in the previous list are lost.
void F_PROC_DEC::CargarExportacion(std::int32_t p_lngEjercicio)
{
    m_obj = std::make_unique<transfer::clsImpDeclaraciones>();
    {
        // The block ends the busy state before LlenarLista begins its own. After a failed load
        // m_obj is null, which LlenarLista shows as an empty list and ActualizarBotones as a
        // disabled import or export button.
        Ocupado busy(this, {});
        if (!m_obj->booCargarDatosExportacion(this, p_lngEjercicio)) m_obj.reset();
    }
    LlenarLista();
}

void F_PROC_DEC::CargarFichero(const std::string& p_strFichero)
{
    platform::guarded("CargarFichero", [&] {
        // Set before the load and kept when it fails, so closeEvent stores this path in either
        // case.
        m_txt->setText(qt(p_strFichero));
        m_obj = std::make_unique<transfer::clsImpDeclaraciones>();
        {
            Ocupado busy(this, {m_lv});
            if (!m_obj->booCargarDatosImportacion(p_strFichero, this)) m_obj.reset();
        }
        LlenarLista();
    });
}

void F_PROC_DEC::LlenarLista()
{
    m_lv->clear();
    {
        Ocupado busy(this, {m_lv});
        // With sorting on, the tree could reorder itself while the cells of a new row are still
        // being filled. It is turned on again once all rows are in, which sorts them in one go.
        m_lv->setSortingEnabled(false);
        if (m_obj) {
            const runtime::CollectionPtr entries = m_obj->colDeclaraciones();
            const std::int32_t n = entries->count();
            std::int32_t i = 0;
            books::clsGestorLibros libros;
            for (const runtime::Variant& value : *entries) {
                ++i;
                MensajeProgreso(strMensaje(50) + " " + std::to_string(i) + "/" + std::to_string(n));
                runtime::CollectionPtr entry;
                // An entry that is not a collection gets no row, so the total shown at the end,
                // counted from the rows, can be lower than n.
                if (!value.tryGetCollection(entry) || !entry) continue;
                const auto field = [&](const char* name) { return transfer::strValorEntrada(*entry, name); };
                auto* row = new QTreeWidgetItem(m_lv);
                row->setText(0, qt(field("NIF")));
                row->setText(1, qt(field("NOMBRE")));
                row->setText(2, qt(field("EJERCICIO")));
                row->setText(3, qt(B_LISTAS::strLista_ObtenerDescripcion("LISTA_PERIODOS", field("PERIODO"), false,
                                                                          TQ340_MAIN::strIdiomaAplicacion())));
                row->setText(4, qt(B_LISTAS::strLista_ObtenerDescripcion("LISTA_TIPO_DEC", field("TIPO"), false,
                                                                          TQ340_MAIN::strIdiomaAplicacion())));
                row->setText(5, qt(field("IDENTIFICATIVO")));
                for (int c = 2; c < 6; ++c) row->setTextAlignment(c, Qt::AlignCenter);
                // Sorting breaks any link between a row's position and its entry, so the row
                // carries the entry's key; cmdEjecutar_Click finds the entry again by it.
                row->setData(0, Qt::UserRole, qt(field("$KEY$")));
                row->setCheckState(0, transfer::booEntradaMarcada(*entry) ? Qt::Checked : Qt::Unchecked);
                const std::string identifier = field("IDENTIFICATIVO");
                // The file name is worked out only for an identifier that passes the first check;
                // one that does not counts as not existing.
                const bool exists = books::clsGestorLibros::booIdentificativoEnCarpeta(identifier) &&
                                    QLG_FIC::booExisteFichero(libros.strCalcularNombreArchivo(identifier));
                // The same fact matters in opposite ways: a return to export without its book file
                // gets the critical icon, while a return to import whose book file is already
                // there gets the warning. The icon does not stop the row from being ticked.
                if (m_exportar && !exists) row->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxCritical));
                if (!m_exportar && exists) row->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
                const QString tip = qt(strMensaje(m_exportar ? 59 : 60));
                for (int c = 0; c < 6; ++c) row->setToolTip(c, tip);
            }
        }
        m_lv->setSortingEnabled(true);
        m_lblNumero->setText(qt(strCuenta(m_lv->topLevelItemCount())));
    }
    AjustarColumnas();
    ActualizarBotones();
}

// A description longer than its column (the Basque quarters are) widens the
// column to it; what the columns then take beyond the list's width comes out
// of the name column, which keeps a width of its own.
void F_PROC_DEC::AjustarColumnas()
{
    int total = 0;
    for (int c = 0; c < m_lv->columnCount(); ++c) {
        // Each call starts from the designed width, not the current one, so a column widened for a
        // long text shrinks back when the next list has shorter ones.
        int width = baseui::pixels(kAnchosColumnas[c]);
        if (c == 3 || c == 4) {
            m_lv->resizeColumnToContents(c);
            width = std::max(width, m_lv->columnWidth(c));
        }
        if (c != kColumnaNombre) m_lv->setColumnWidth(c, width);
        total += c == kColumnaNombre ? 0 : width;
    }
    // The list's own width, less its frame and a vertical scroll bar's room.
    const int room =
        m_lv->width() - 2 * m_lv->frameWidth() - m_lv->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_lv);
    // In twips, and leaving out frame and scroll bar: the list is 10215 wide and the other columns
    // take 8300, so the name gets 1915. If the period column grew from 1500 to 2500 only 915 would
    // be left, and the name stops at 1200.
    const int name = std::clamp(room - total, baseui::pixels(kAnchoMinimoNombre), baseui::pixels(kAnchosColumnas[kColumnaNombre]));
    m_lv->setColumnWidth(kColumnaNombre, name);
}

void F_PROC_DEC::ActualizarBotones()
{
    platform::quietly([&] {
        // Nothing can be run without a loaded entry. The progress line is put away here too, so
        // this is the closing step of every job, the abandoned ones included.
        m_cmd[10]->setEnabled(m_obj && m_obj->colDeclaraciones()->count() > 0);
        m_fraProgreso->hide();
        repaint();
    });
}

void F_PROC_DEC::cmdElegir_Click()
{
    platform::FileChoiceRequest request;
    request.initialFolder = QLG_FIC::strCarpetaInicialDialogo(m_txt->text().toStdString());
    // The pattern is given in both cases for file systems that tell them apart.
    request.filters = {strMensaje(1) + " (*.DBY)|*.DBY;*.dby", strMensaje(2) + "(*.*)|*.*"};
    std::string path;
    if (!platform::userInterface().chooseFile(request, path) || path.empty()) return;
    CargarFichero(path);
}

// Changes the rows only; the entries of m_obj learn of it in cmdEjecutar_Click.
void F_PROC_DEC::cmdMarcar_Click(bool p_booMarcar)
{
    for (int i = 0; i < m_lv->topLevelItemCount(); ++i)
        m_lv->topLevelItem(i)->setCheckState(0, p_booMarcar ? Qt::Checked : Qt::Unchecked);
}

void F_PROC_DEC::cmdFiltrar_Click()
{
    if (!m_exportar) return;
    frmFiltrado filter(this);
    // Set before exec, because the dialog picks its texts by it when it is shown.
    filter.strIdioma = m_idioma;
    filter.exec();
    if (!filter.booAceptar) return;
    std::int32_t year = 0;
    // Index 0 is the entry for all years and leaves year at 0. The index is tested rather than the
    // text, which depends on the language.
    if (filter.intIndice() > 0) year = std::atoi(filter.strEjercicio.c_str());
    CargarExportacion(year);
}

void F_PROC_DEC::cmdQuitarFiltro_Click()
{
    if (m_exportar) CargarExportacion(0);
}

std::string F_PROC_DEC::strNombreExportacion(const std::string& p_strEjercicio, int p_intAño, int p_intMes, int p_intDia)
{
    char date[16];
    // Two digits each for year, month and day, so the names of one year sort by date: 2014
    // exported on 7 March 2015 gives "EXP340_2014_150307".
    std::snprintf(date, sizeof date, "%02d%02d%02d", p_intAño % 100, p_intMes, p_intDia);
    return "EXP340_" + p_strEjercicio + "_" + date;
}

void F_PROC_DEC::cmdEjecutar_Click()
{
    platform::guarded("", [&] {
        std::int32_t count = 0;
        std::string year;
        for (int i = 0; i < m_lv->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = m_lv->topLevelItem(i);
            if (row->checkState(0) != Qt::Checked) continue;
            ++count;
            year = row->text(2).toStdString();
            // The first ticked row of a year other than 2014, or without one, ends the whole run
            // before any entry is touched. Past this loop all ticked rows share the year, so the
            // last value kept in year can go into the export file's name.
            if (year != "2014") {
                platform::MsgBox(strMensaje(66).empty() ? "2014" : strMensaje(66), platform::vb::Information, kTitulo);
                return;
            }
        }
        if (count == 0) {
            platform::MsgBox(strMensaje(3), platform::vb::Information, kTitulo);
            return;
        }
        if (platform::MsgBox(strMensaje(m_exportar ? 5 : 4) + " (" + std::to_string(count) + ") " + strMensaje(6),
                             platform::vb::Question + platform::vb::YesNo, kTitulo) != platform::vb::Yes)
            return;
        const runtime::CollectionPtr entries = m_obj->colDeclaraciones();
        // Goes through all rows, not just the ticked ones, so that a mark left by an earlier run
        // or by the loading is cleared as well. The transfer is not given the rows: it can learn
        // the choice only from these entries.
        for (int i = 0; i < m_lv->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = m_lv->topLevelItem(i);
            const runtime::Variant* entry = entries->find(row->data(0, Qt::UserRole).toString().toStdString());
            runtime::CollectionPtr fields;
            if (!entry || !entry->tryGetCollection(fields) || !fields) continue;
            // The old value is taken out first so that the key is held once.
            fields->remove("IMPORTAR");
            fields->add(runtime::Variant(row->checkState(0) == Qt::Checked), "IMPORTAR");
        }
        if (!m_exportar) {
            // Starts as the number of ticked rows and is passed to the transfer; the message shows
            // what it holds afterwards.
            std::int32_t taken = count;
            bool ok = false;
            {
                // The inner block gives the controls and the cursor back before the message box
                // opens and before ActualizarBotones sets the button's state.
                Ocupado busy(this, {m_lblProgreso});
                ok = m_obj->booTransferirDeclaraciones(this, taken);
            }
            if (ok)
                platform::MsgBox(strMensaje(7) + "\r\n\r\n" + strMensaje(8) + ": " + std::to_string(taken),
                                 platform::vb::Information, kTitulo);
            ActualizarBotones();
            return;
        }
        const std::string saved = QLG_FINI::strLeerClaveIni(strIni(), "Opciones", "SaveAs", "");
        const std::string folder = QLG_FIC::strCarpetaInicialDialogo(saved);
        const runtime::Date today = platform::clock().today();
        platform::FileChoiceRequest request;
        request.title = strMensaje(9);
        request.initialFolder = folder;
        request.initialName = strNombreExportacion(year, today.year(), today.month(), today.day());
        request.filters = {strMensaje(1) + " (*.DBY)|*.DBY;*.dby"};
        request.forSaving = true;
        std::string path;
        // A path of blanks alone counts as cancelling.
        if (!platform::userInterface().chooseFile(request, path) || runtime::trim(path).empty()) {
            ActualizarBotones();
            return;
        }
        // Changed before the existence check, so that the overwrite question, the stored path and
        // the export all mean the same file.
        path = QLG_FIC::strCambiarExtension(path, "DBY");
        if (QLG_FIC::booExisteFichero(path) &&
            platform::MsgBox(strMensaje(10) + "\r\n\r\n" + path, platform::vb::Question + platform::vb::YesNo, "X.U.Q.") !=
                platform::vb::Yes) {
            // Refusing to overwrite ends the run without asking for another name; the ticks stay,
            // so the user can press the button again.
            ActualizarBotones();
            return;
        }
        // Stored before the export runs, so the next dialog opens from this path even if the
        // export fails.
        QLG_FINI::EscribirClaveIni(strIni(), "Opciones", "SaveAs", path);
        bool ok = false;
        {
            Ocupado busy(this, {m_lblProgreso});
            ok = m_obj->booExportarDeclaraciones(path, this);
        }
        if (ok)
            platform::MsgBox(strMensaje(11) + "\r\n\r\n" + strMensaje(8) + ": " + std::to_string(count) + "\r\n\r\n" +
                                 strMensaje(12) + ": " + path,
                             platform::vb::Information, kTitulo);
        ActualizarBotones();
    });
}

void F_PROC_DEC::closeEvent(QCloseEvent* event)
{
    // Only an import has a file in the box. In export mode the box is hidden and empty, and
    // writing it would wipe out the path stored by the last import.
    if (!m_exportar) QLG_FINI::EscribirClaveIni(strIni(), "Opciones", "Fichero", m_txt->text().toStdString());
    m_obj.reset();
    QDialog::closeEvent(event);
}

// ---- the year filter -----------------------------------------------------------

frmFiltrado::frmFiltrado(QWidget* parent) : QDialog(parent)
{
    setObjectName("F_FILTRADO");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8("Filtrado de declaraciones_"));
    setFixedSize(baseui::pixels(5175), baseui::pixels(2700));
    setFont(baseui::formFont(8.25));
    auto* band = new QWidget(this);
    band->setObjectName(baseui::controlObjectName("fra", 0));
    baseui::setBackColour(band, Qt::white);
    baseui::setTwipsGeometry(band, 0, 0, 5175, 780);
    baseui::setTwipsGeometry(label(band, "lblTitulo", 0, "Seleccione el ejercicio por el que desea filtrar_", 9, true), 240,
                             150, 4700, 510);
    auto* area = new QWidget(this);
    area->setObjectName(baseui::controlObjectName("fra", 1));
    baseui::setBackColour(area, QColor(224, 224, 224));
    baseui::setTwipsGeometry(area, 0, 795, 5175, 1905);
    baseui::setTwipsGeometry(label(area, "lbl", 0, "Ejercicio_", 8.25, false), 240, 300, 1500, 285);
    m_cbo = new QComboBox(area);
    m_cbo->setObjectName(baseui::controlObjectName("cbo", 0));
    baseui::setTwipsGeometry(m_cbo, 1800, 270, 3100, 330);
    auto* ok = button(area, 0, "Aceptar_");
    baseui::setTwipsGeometry(ok, 2040, 1170, 1335, 495);
    auto* cancel = button(area, 1, "Cancelar_");
    baseui::setTwipsGeometry(cancel, 3540, 1170, 1335, 495);
    // Both values are set before accept, since that ends exec and the caller reads them next. No
    // other way of closing the dialog sets booAceptar, so the caller takes all of them as a
    // cancel.
    connect(ok, &QPushButton::clicked, this, [this] {
        strEjercicio = m_cbo->currentText().toStdString();
        booAceptar = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

int frmFiltrado::intIndice() const { return m_cbo->currentIndex(); }

void frmFiltrado::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded) return;
    m_loaded = true;
    platform::guarded("Form_Load", [&] {
        m_cbo->clear();
        // Has to be the first item: cmdFiltrar_Click takes index 0 as no filter.
        m_cbo->addItem(strIdioma == "E" ? QStringLiteral("(Guztiak)") : QStringLiteral("(Todos)"));
        const auto& storage = TQ340_MAIN::globales().gobjBDEscritura;
        // Without a database, or when the query fails, the list offers only the entry for all
        // years.
        if (storage && storage->Dtb) {
            db::Recordset rs;
            db::Error error;
            if (storage->Dtb->openRecordset("SELECT EJERCICIO FROM T_EJERCICIOS ORDER BY ORDEN", rs, error,
                                            db::RecordsetType::ForwardOnly)) {
                while (!rs.isEOF()) {
                    std::string year;
                    rs.text(0, year);
                    m_cbo->addItem(qt(year));
                    // A failed step ends the reading and keeps the years read so far; going on
                    // would read the same row again and again.
                    if (!rs.moveNext(error)) break;
                }
            }
        }
        m_cbo->setCurrentIndex(0);
        AplicarPantalla("F_FILTRADO", this, strIdioma);
    });
}

// ---- the component ----------------------------------------------------------------

F_PROC_DECComponent::F_PROC_DECComponent()
{
    m_dispatcher.add("IniciarModoExportacion", 1, [this](platform::Arguments& arguments, runtime::Variant&, runtime::Error*) {
        std::string language;
        // An argument that is not a string leaves this empty, which selects "C".
        arguments[0].tryGetString(language);
        // Formulario creates the window if need be, so the mode can be set before anyone asks for
        // the window. The cast holds because Formulario returns nothing but an F_PROC_DEC.
        static_cast<F_PROC_DEC*>(Formulario())->IniciarModoExportacion(language);
        return true;
    });
    m_dispatcher.add("IniciarModoImportacion", 1, [this](platform::Arguments& arguments, runtime::Variant&, runtime::Error*) {
        std::string language;
        arguments[0].tryGetString(language);
        static_cast<F_PROC_DEC*>(Formulario())->IniciarModoImportacion(language);
        return true;
    });
}

QWidget* F_PROC_DECComponent::Formulario()
{
    // Created once and then reused, so the mode set through the operations above applies to the
    // very window that is shown later.
    if (!m_form) m_form = new F_PROC_DEC;
    return m_form;
}

bool F_PROC_DECComponent::invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                                 runtime::Error* error)
{
    return m_dispatcher.invoke(operation, arguments, result, error);
}

}  // namespace transferui
