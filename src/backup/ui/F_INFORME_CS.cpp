// The backup contents report, laid out in twips as drawn. Its texts are the
// component's own (Castilian or Basque by the language code, exactly "E" for
// Basque); its column headings follow the column descriptors' own rule, so
// any code but "C" gives Basque headings. The rows stay as read for sorting
// and are formatted only for display.
#include "backup/ui/F_INFORME_CS.h"

#include "backup/clsOrdenacion.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FOR.h"
#include "base/RegionalForms.h"
#include "base/ui/ControlNames.h"
#include "base/ui/clsListView.h"
#include "filing/clsCampoConsulta.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <sys/stat.h>

#include <ctime>

namespace vb = platform::vb;

namespace {

// Shows what a backup holds and keeps the user's answer in booAceptar. On the first show event
// Form_Load runs booInicializar, which sets the texts and reads the column descriptors from
// strBDL, then opens the backup strBDE for the presenter and the declarants. Declarant rows stay
// raw in m_colFilas; LLenarLista draws the list from them, and a header click sorts them and draws
// again. Cells and columns count from 1 but m_colCampos from 0, so cell n belongs to descriptor
// n-1. Both buttons end in done, which saves the list's configuration.
std::string cellText(const runtime::Collection& row, int position)
{
    runtime::Variant value;
    std::string text;
    if (row.item(position, value) && !value.isNull()) value.toString(text);
    return text;
}

// The report's procedures that show their failure with a line naming them.
template <class Step>
void reportStep(const char* procedure, Step&& step)
{
    // The failure ends here after the message, so the calling procedure goes on with whatever the
    // step had done; one without a description is passed over silently.
    platform::Failure failure;
    if (!platform::catchFailure(step, failure))
        if (!failure.description().empty())
            platform::MsgBox(failure.description() + "\nen F_INFORME_CS." + procedure + ".\n", vb::Information, "Error");
}

}  // namespace

// The controls get their object names here because the other methods look them up with findChild;
// if Lbl(2) were renamed, that lookup would return null. The texts come later, from
// CargarMensajes.
F_INFORME_CS::F_INFORME_CS(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_colFilas(runtime::Collection::create()),
      m_lista(std::make_unique<clsListView>(clsListView::Variante::CopiaSeguridad))
{
    setObjectName("F_INFORME_CS");
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setFixedSize(baseui::pixels(7290), baseui::pixels(6240));
    m_lista->strNombre = "LtCS";

    auto* frame = new QFrame(this);
    frame->setObjectName(baseui::controlObjectName("Fra", 0));
    baseui::setTwipsGeometry(frame, 0, 0, 7275, 5535);
    baseui::setBackColour(frame, QColor(0xE0, 0xE0, 0xE0));
    struct Place {
        const char* name;
        int index, left, top, width, height;
    } const places[] = {
        {"Lbl", 0, 165, 150, 2250, 210},     {"LblDato", 0, 2475, 150, 4650, 210}, {"Lbl", 1, 150, 450, 2250, 195},
        {"LblDato", 1, 2475, 450, 4650, 210}, {"Lbl", 5, 120, 840, 4425, 315},      {"Lbl", 3, 165, 1305, 2250, 195},
        {"LblDato", 2, 2505, 1290, 4620, 210}, {"Lbl", 2, 165, 1635, 4500, 240},    {"Lbl", 4, 165, 5220, 4500, 195},
    };
    for (const Place& place : places) {
        auto* label = new QLabel(frame);
        label->setObjectName(baseui::controlObjectName(place.name, place.index));
        baseui::setTwipsGeometry(label, place.left, place.top, place.width, place.height);
        const bool data = std::string(place.name) == "LblDato";
        label->setFont(baseui::formFont(8.25, place.index == 5 && !data));
        if (data) {
            label->setAutoFillBackground(true);
            label->setBackgroundRole(QPalette::Base);
            label->setForegroundRole(QPalette::Text);
        }
    }
    auto* line = new QFrame(frame);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    baseui::setTwipsGeometry(line, 90, 1140, 7020, 15);
    m_LtCS = new QTreeWidget(frame);
    m_LtCS->setObjectName("LtCS");
    m_LtCS->setFont(baseui::formFont(8.25));
    baseui::setTwipsGeometry(m_LtCS, 165, 1920, 7020, 3225);
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(baseui::controlObjectName("Cmd", i));
        button->setFont(baseui::formFont(8.25));
        baseui::setTwipsGeometry(button, i == 0 ? 4485 : 5775, 5685, 1260, 405);
        connect(button, &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    // Qt counts header sections from 0 and LtCS_ColumnClick from 1, so the first column, section
    // 0, arrives as 1.
    connect(m_LtCS->header(), &QHeaderView::sectionClicked, this, [this](int logical) { LtCS_ColumnClick(logical + 1); });
}

// Defined here, where clsCampoConsulta and clsListView are complete types: the header only
// declares them, and their unique_ptr members could not be destroyed there.
F_INFORME_CS::~F_INFORME_CS() = default;

// Must be called before the dialog is shown, since texts and headings are loaded once. The base
// only tells the two languages apart: E gives 200 and anything else 100, while m_strIdioma keeps
// the code as given for the column descriptors.
void F_INFORME_CS::setStrIdioma(const std::string& p_strIdioma)
{
    m_strIdioma = p_strIdioma;
    m_intBaseMensajes = p_strIdioma == "E" ? 200 : 100;
}

std::string F_INFORME_CS::strTexto(int p_intDesplazamiento) const
{
    const std::string language = m_intBaseMensajes == 200 ? "E" : "C";
    switch (p_intDesplazamiento) {
    case 1: return runtime::systemTextIn(language, "backup.reportAccept");
    case 2: return runtime::systemTextIn(language, "backup.reportCancel");
    case 3: return runtime::systemTextIn(language, "backup.reportCaption");
    case 4: return runtime::systemTextIn(language, "backup.reportArchive");
    case 5: return runtime::systemTextIn(language, "backup.reportContents");
    case 6: return runtime::systemTextIn(language, "backup.reportPresenter");
    case 7: return runtime::systemTextIn(language, "backup.reportDate");
    case 8: return runtime::systemTextIn(language, "backup.reportCount");
    case 9: return runtime::systemTextIn(language, "backup.reportDeclarants");
    case 10: return runtime::systemTextIn(language, "backup.reportWarning");
    default: return {};
    }
}

void F_INFORME_CS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading twice would push the column descriptors into m_colCampos a second time.
    if (m_loaded) return;
    m_loaded = true;
    platform::guarded("Load", [&] { Form_Load(); });
}

void F_INFORME_CS::Form_Load()
{
    BooActivo = true;
    // Measured before booCargarPresentador can move the title: from Lbl(2) at 1635 to the list at
    // 1920 is about 285 twips.
    m_lngSeparacionLista = baseui::twips(m_LtCS->y() - findChild<QLabel*>("Lbl(2)")->y());
    booInicializar();
    db::Database backup;
    bool opened = false;
    platform::guarded("Load", [&] {
        db::Error error;
        // A failed open becomes a failure here, so opened stays false and neither load below runs.
        platform::check(backup.open(strBDE, {false, true}, error), error);
        opened = true;
    });
    if (opened) {
        booCargarPresentador(backup);
        booCargarDeclaraciones(backup);
    }
}

// The order of the steps matters: the default texts come before the caller's titles that replace
// them, the descriptors before the columns made from them, and the columns before
// CargarConfiguracion. It returns false at once when the reference database does not open.
bool F_INFORME_CS::booInicializar()
{
    return platform::guarded("Inicializar", [&] {
        db::Database reference;
        db::Error error;
        if (!reference.open(strBDL, {false, true}, error)) return false;
        CargarMensajes();
        if (!runtime::trim(m_tituloLista).empty())
            findChild<QLabel*>("Lbl(2)")->setText(QString::fromStdString(m_tituloLista));
        if (!runtime::trim(m_tituloNumero).empty())
            findChild<QLabel*>("Lbl(4)")->setText(QString::fromStdString(m_tituloNumero));
        const bool loaded = booCargarCampos(reference);
        m_lista->strFicheroConfiguracion = strConfiguracion;
        m_lista->Conectar(m_LtCS, true, false, true);
        for (const auto& campo : m_colCampos)
            m_lista->booAgregarColumna(campo->strTitulo, campo->lngLongitud, campo->lngColAlignment(), true, 0);
        reference.close();
        std::string file;
        m_lista->CargarConfiguracion(file);
        return loaded;
    });
}

void F_INFORME_CS::CargarMensajes()
{
    reportStep("CargarMensajes", [&] {
        setWindowTitle(QString::fromStdString(strTexto(3)));
        findChild<QPushButton*>("Cmd(0)")->setText(QString::fromStdString(strTexto(1)));
        findChild<QPushButton*>("Cmd(1)")->setText(QString::fromStdString(strTexto(2)));
        // The position is the Lbl index and the value the strTexto number: Lbl(2) gets text 9, the
        // declarants title, and Lbl(4) gets text 8, the count.
        const int offsets[] = {4, 7, 9, 6, 8, 5};
        for (int label = 0; label < 6; ++label)
            findChild<QLabel*>(baseui::controlObjectName("Lbl", label))->setText(QString::fromStdString(strTexto(offsets[label])));
    });
}

bool F_INFORME_CS::booCargarCampos(db::Database& p_Dtb)
{
    return platform::guarded("Cargar Campos", [&] {
        runtime::Collection rows;
        // ORDEN fixes the order of m_colCampos, and so of the list's columns; it must agree with
        // the cell order of the declarants query, because cells are matched to descriptors by
        // position.
        if (!QLG_BAS::booConsultaBaseDatos(&p_Dtb, rows, "SELECT * FROM " + strNombre + " ORDER BY ORDEN")) return false;
        for (const runtime::Variant& row : rows) {
            auto campo = std::make_unique<clsCampoConsulta>(clsCampoConsulta::Variante::CopiaSeguridad);
            campo->strIdioma = m_strIdioma;
            if (row.collectionPtr() && campo->booCargar(*row.collectionPtr())) m_colCampos.push_back(std::move(campo));
        }
        return true;
    });
}

// Returns the stored name, trimmed, or an empty string when the key is not registered or its value
// is another name. For RESUMEN_PRESENTADOR a stored resumen_presentador with spaces around it
// passes, while OTRA does not. The callers put the result straight into their SQL.
std::string F_INFORME_CS::strNombreConsulta(const std::string& p_strConsulta) const
{
    std::string name;
    platform::quietly([&] {
        // Only a registered name runs, and it is one of the report's own.
        if (!colConsultas || !colConsultas->contains(p_strConsulta)) return;
        runtime::Variant value;
        colConsultas->item(p_strConsulta, value);
        value.toString(name);
        if (runtime::trimUpper(name) != runtime::toUpper(p_strConsulta)) name.clear();
        name = runtime::trim(name);
    });
    return name;
}

// A missing query name, a failed query or a failure inside leaves shown false, and the layout is
// closed up. A query that gives no rows still counts as shown, with the value label left blank.
bool F_INFORME_CS::booCargarPresentador(db::Database& p_Dtb)
{
    bool shown = false;
    const bool ok = platform::guarded("Cargar Presentador", [&] {
        const std::string query = strNombreConsulta("RESUMEN_PRESENTADOR");
        if (query.empty()) return;
        runtime::Collection rows;
        if (!QLG_BAS::booConsultaBaseDatos(&p_Dtb, rows, "SELECT * FROM " + query)) return;
        // Each row overwrites the label, so with several rows the last one stays.
        for (const runtime::Variant& row : rows)
            findChild<QLabel*>("LblDato(2)")->setText(
                QString::fromStdString(cellText(*row.collectionPtr(), 1) + "  " + cellText(*row.collectionPtr(), 2)));
        shown = true;
    });
    if (!shown) {
        // Without a presenter the list moves up into its lines.
        QLabel* presenter = findChild<QLabel*>("Lbl(3)");
        findChild<QLabel*>("LblDato(2)")->hide();
        presenter->hide();
        QLabel* title = findChild<QLabel*>("Lbl(2)");
        title->move(title->x(), presenter->y());
        const int separation = baseui::pixels(m_lngSeparacionLista);
        // With the drawn positions the list's top goes from 1920 to about 1590 twips (1305 plus
        // 285), and its height grows by the same 285, from 3225 to about 3510.
        m_LtCS->setGeometry(m_LtCS->x(), presenter->y() + separation, m_LtCS->width(), m_LtCS->height() + separation);
    }
    return ok && shown;
}

// Needs booInicializar to have run: the count is appended to the title it set, and LLenarLista
// uses its descriptors. If the query fails, it returns before any label is filled.
bool F_INFORME_CS::booCargarDeclaraciones(db::Database& p_Dtb)
{
    return platform::guarded("Cargar Declaraciones", [&] {
        const std::string query = strNombreConsulta("RESUMEN_DECLARANTES");
        if (query.empty()) {
            const std::string language = m_intBaseMensajes == 200 ? "E" : "C";
            platform::MsgBox(runtime::systemTextIn(language, "backup.reportNoDeclarantsQuery"), vb::OKOnly,
                             runtime::systemTextIn(language, "backup.defaultTitle"));
            return false;
        }
        runtime::Collection rows;
        if (!QLG_BAS::booConsultaBaseDatos(&p_Dtb, rows, "SELECT * FROM " + query)) return false;
        // A long path keeps its start and its file name; the whole is the tip.
        QLabel* path = findChild<QLabel*>("LblDato(0)");
        const QString full = QString::fromStdString(strRutaCs);
        path->setText(path->fontMetrics().elidedText(full, Qt::ElideMiddle, path->width() - 4));
        path->setToolTip(full);
        // The archive file's own last change, not a date stored inside it.
        struct stat status {};
        // If stat fails, the date label stays blank and the list is still filled. The 32-byte
        // buffer has room for the 19 characters of the format and the terminator.
        if (::stat(strRutaCs.c_str(), &status) == 0) {
            std::tm local{};
            localtime_r(&status.st_mtime, &local);
            char buffer[32];
            std::strftime(buffer, sizeof buffer, "%d/%m/%Y %H:%M:%S", &local);
            findChild<QLabel*>("LblDato(1)")->setText(buffer);
        }
        QLabel* count = findChild<QLabel*>("Lbl(4)");
        count->setText(count->text() + " " + QString::number(rows.count()));
        m_colFilas->clear();
        for (const runtime::Variant& row : rows) m_colFilas->add(row);
        LLenarLista();
        return true;
    });
}

void F_INFORME_CS::LLenarLista()
{
    reportStep("LLenarLista", [&] {
        m_lista->Clear();
        bool amounts = false;
        // With position 0, rfind tests for a prefix, so a type that begins with IM marks an
        // amount; one such column is enough to send the rows through FormatearImportes.
        for (const auto& campo : m_colCampos) amounts = amounts || campo->strTipo.rfind("IM", 0) == 0;
        for (const runtime::Variant& row : *m_colFilas) {
            const runtime::Collection* cells = row.collectionPtr();
            if (!cells) continue;
            if (amounts) {
                m_lista->booAgregarFila(*FormatearImportes(*cells), "", "", false, "", true);
            } else {
                m_lista->booAgregarFila(*cells, "", "", false, "", false);
            }
        }
    });
}

// Builds a new row for display, one cell per descriptor and keyed by its name, and leaves p_Fila
// as it was for sorting. An amount that does not read as a number keeps its text, and cells past
// the last descriptor are left out.
runtime::CollectionPtr F_INFORME_CS::FormatearImportes(const runtime::Collection& p_Fila)
{
    auto shown = runtime::Collection::create();
    reportStep("FormatearImportes", [&] {
        for (std::size_t i = 0; i < m_colCampos.size(); ++i) {
            const clsCampoConsulta& campo = *m_colCampos[i];
            std::string value = cellText(p_Fila, static_cast<int>(i) + 1);
            if (campo.strTipo.rfind("IM", 0) == 0) {
                double number = 0;
                if (regional::readNumber(value, number)) value = QLG_FOR::strDoubleVAL_PAN(number, 2, true);
            }
            shown->add(value, campo.strNombre);
        }
    });
    return shown;
}

// Clicks on one column alternate: for column 3, the first click stores 3 and sorts ascending, the
// second sorts descending and stores -1, so the third is ascending again. A click on another
// column starts ascending.
void F_INFORME_CS::LtCS_ColumnClick(int p_intColumna)
{
    reportStep("LtCS_ColumnClick", [&] {
        bool descending = false;
        if (p_intColumna == m_columnaOrdenada) {
            descending = true;
            m_columnaOrdenada = -1;
        } else {
            m_columnaOrdenada = p_intColumna;
        }
        if (p_intColumna < 1 || p_intColumna > static_cast<int>(m_colCampos.size())) return;
        clsOrdenacion().Ordenar(*m_colFilas, m_colCampos[static_cast<std::size_t>(p_intColumna - 1)]->strTipo,
                                static_cast<std::int16_t>(p_intColumna), descending);
        LLenarLista();
    });
}

void F_INFORME_CS::Cmd_Click(int index)
{
    if (index == 0) {
        const int answer = platform::MsgBox(strTexto(10), vb::YesNo + vb::Information, windowTitle().toStdString());
        // Yes and No both close the dialog through accept, so the opener must read booAceptar
        // rather than the dialog's result.
        booAceptar = answer == vb::Yes;
        accept();
    } else {
        reject();
    }
}

// Both accept and reject arrive here, and m_closed makes the saving happen once. It comes before
// QDialog::done, which emits finished and so releases the opener's wait loop.
void F_INFORME_CS::done(int result)
{
    if (!m_closed) {
        m_closed = true;
        platform::quietly([&] {
            std::string file = strConfiguracion;
            m_lista->GuardarConfiguracion(file);
        });
        BooActivo = false;
    }
    QDialog::done(result);
}
