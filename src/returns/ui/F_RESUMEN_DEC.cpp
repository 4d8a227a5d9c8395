// The return summary window. Each load step is tried on its own: a failing
// step is shown titled "CargarPantalla" and the load goes on. A summary that
// is missing, or whose books are not the catalogue's, gives the columns and
// no rows.
#include "returns/ui/F_RESUMEN_DEC.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/TQ340_MAIN.h"
#include "base/B_API.h"
#include "base/QLG_STR.h"
#include "base/ui/ControlNames.h"
#include "base/ui/clsListView.h"
#include "books/B_LISTAS.h"
#include "books/clsGestorLibros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "returns/ui/ResumenImportes.h"
#include "returns/ui/ReturnsScreens.h"

using returnsui::q;

namespace {

// Shows a return as a grid with one row per field and one column per book, plus a total, and
// prints that grid to a text file. The first show starts the load: language, screen texts, header,
// list, then the stored column layout. The collections with the declarant, the return and the
// summary are only read here, so they must be set before the window is shown. The list object made
// during the load is shared by filling, printing and the saving of the layout on closing.
constexpr const char* Pantalla = "F_RESUMEN_DEC";
constexpr const char* Lista = "ResumenDec";
constexpr const char* TituloCarga = "CargarPantalla";

// A missing key gives an empty text instead of a failure, so callers that need the value must
// notice the gap themselves.
std::string textOf(const runtime::Collection& c, const std::string& key)
{
    const runtime::Variant* v = c.find(key);
    std::string text;
    if (v) v->toString(text);
    return text;
}

// The pointer belongs to the collection passed in and is valid only while that lives. A missing
// key gives null, which the callers test.
runtime::Collection* entryOf(const runtime::Collection& c, const std::string& key)
{
    const runtime::Variant* v = c.find(key);
    return v ? v->collectionPtr() : nullptr;
}

// Raises a failure when the dictionary, the instance or the property is not available, so it may
// be called only within platform::guarded or platform::quietly. The instance is tested before it
// is dereferenced.
std::string valueOf(const std::string& object, const std::string& property, const runtime::CollectionPtr& instance)
{
    std::string text;
    const auto dictionary = TQ340_MAIN::gobjGestorObjetos();
    if (!dictionary || !instance) platform::raiseFailure(runtime::err::ObjectNotSet);
    if (!dictionary->RecuperarValor(object, property, text, *instance)) platform::raiseFailure(5);
    return text;
}

}  // namespace

F_RESUMEN_DEC::F_RESUMEN_DEC(QWidget* parent) : QDialog(parent) { build(); }

F_RESUMEN_DEC::~F_RESUMEN_DEC() = default;

void F_RESUMEN_DEC::build()
{
    setObjectName(Pantalla);
    setWindowTitle(QString::fromUtf8("Resumen datos declaración"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setFont(baseui::formFont(8.25));
    resize(baseui::pixels(13800), baseui::pixels(6600));

    // The index gives the object name and is also the label's place in m_lbl; keep the two equal.
    const auto label = [](QWidget* parent, int index, const char* text, double points, bool bold) {
        auto* caption = new QLabel(QString::fromUtf8(text), parent);
        caption->setObjectName(baseui::controlObjectName("lbl", index));
        caption->setFont(baseui::formFont(points, bold));
        return caption;
    };

    m_fra0 = new QWidget(this);
    m_fra0->setObjectName(baseui::controlObjectName("fra", 0));
    baseui::setBackColour(m_fra0, Qt::white);
    auto* icon = new QLabel(m_fra0);
    icon->setObjectName("img");
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    m_lbl[0] = label(m_fra0, 0, "<Nombre del proceso>", 12, true);
    m_lbl[1] = label(m_fra0, 1, "<Descripción del proceso>", 9, false);
    m_lbl[1]->setWordWrap(true);
    m_cmdTXT = new QPushButton(m_fra0);
    m_cmdTXT->setObjectName("cmdTXT");
    m_cmdTXT->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_cmdTXT->setIconSize(QSize(24, 24));
    m_cmdTXT->setFixedSize(40, 40);
    auto* top = new QHBoxLayout(m_fra0);
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->addWidget(m_lbl[0]);
    titles->addWidget(m_lbl[1]);
    top->addLayout(titles, 1);
    top->addWidget(m_cmdTXT, 0, Qt::AlignVCenter);

    m_fraIdentificativo = new QWidget(this);
    m_fraIdentificativo->setObjectName("fraIdentificativo");
    baseui::setBackColour(m_fraIdentificativo, QColor(224, 224, 224));
    m_lbl[2] = label(m_fraIdentificativo, 2, "Declarante _", 8.25, false);
    m_lbl[3] = label(m_fraIdentificativo, 3, "Declaración: _", 8.25, false);
    // Labels 4 and 5 hold the values for captions 2 and 3. cmdTXT_Click relies on the same pairs,
    // 2 with 4 and 3 with 5.
    for (int i : {4, 5}) {
        m_lbl[i] = label(m_fraIdentificativo, i, "<Identificativo>", 9, true);
        m_lbl[i]->setStyleSheet("color: #000080;");
    }
    auto* ids = new QGridLayout(m_fraIdentificativo);
    ids->addWidget(m_lbl[2], 0, 0);
    ids->addWidget(m_lbl[4], 0, 1);
    ids->addWidget(m_lbl[3], 1, 0);
    ids->addWidget(m_lbl[5], 1, 1);
    ids->setColumnStretch(1, 1);

    m_lvResumen = new QTreeWidget(this);
    m_lvResumen->setObjectName("lvResumen");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_fra0);
    layout->addWidget(m_fraIdentificativo);
    // Only the list has a stretch factor, so it takes the extra height when the window is
    // enlarged.
    layout->addWidget(m_lvResumen, 1);

    connect(m_cmdTXT, &QPushButton::clicked, this, [this] { cmdTXT_Click(); });
}

// Loading adds columns and rows without clearing the list, so a second load on a later show would
// double them. The flag is set before the load starts.
void F_RESUMEN_DEC::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_booCargada) return;
    m_booCargada = true;
    CargarPantalla();
}

void F_RESUMEN_DEC::CargarPantalla()
{
    // The language is settled first because the screen texts, the header and the column titles
    // below are all looked up with it.
    strIdioma = returnsui::strIdiomaValido(strIdioma);
    platform::guarded(TituloCarga, [&] { returnsui::AplicarPantalla(Pantalla, this, strIdioma, false); });
    RellenarCabecera();
    platform::guarded(TituloCarga, [&] {
        m_objListView = std::make_unique<clsListView>();
        m_objListView->strNombre = Lista;
        m_objListView->Conectar(m_lvResumen, true, false, true);
    });
    // Without the list object there is nothing to add columns to. The header has been filled by
    // then and stays visible.
    if (!m_objListView) return;
    RellenarLista();
    // The list's default widths cut the books' names and the amounts: each
    // column starts as wide as its contents, until the user's stored layout.
    for (int c = 0; c < m_lvResumen->columnCount(); ++c) m_lvResumen->resizeColumnToContents(c);
    platform::guarded(TituloCarga, [&] {
        std::string file = TQ340_MAIN::strFicheroINI();
        m_objListView->CargarConfiguracion(file);
    });
}

// The two lines are read in separate steps, so an unreadable declarant does not hold back the line
// of the return. Each label is set only after all its values have been read, so it never shows
// half of them.
void F_RESUMEN_DEC::RellenarCabecera()
{
    // A label whose values cannot be read keeps its text, without a message.
    platform::quietly([&] {
        const std::string nif = valueOf("DECLARANTE", "NIF", colDeclarante);
        const std::string name = valueOf("DECLARANTE", "NOM", colDeclarante);
        m_lbl[4]->setText(q(nif + "  " + name));
    });
    platform::quietly([&] {
        const std::string kind = valueOf("DECLARACION", "TIPO", colDeclaracion);
        const std::string period = valueOf("DECLARACION", "PERIODO", colDeclaracion);
        std::int32_t year = 0;
        const auto dictionary = TQ340_MAIN::gobjGestorObjetos();
        // The dereference relies on the valueOf calls above, which have already raised a failure
        // if colDeclaracion is null. Do not move this read ahead of them.
        if (!dictionary || !dictionary->RecuperarValor("DECLARACION", "EJERCICIO", year, *colDeclaracion))
            platform::raiseFailure(5);
        const std::string id = valueOf("DECLARACION", "IDENTIFICATIVO", colDeclaracion);
        const std::string periodText = B_LISTAS::strLista_ObtenerDescripcion("LISTA_PERIODOS", period, false, strIdioma);
        const std::string kindText = B_LISTAS::strLista_ObtenerDescripcion("LISTA_TIPO_DEC", kind, false, strIdioma);
        // With year 2012, descriptions A and B and identifier 7 the label reads "2012 / A / B /
        // 7".
        m_lbl[5]->setText(q(std::to_string(year) + " / " + periodText + " / " + kindText + " / " + id));
    });
}

void F_RESUMEN_DEC::RellenarLista()
{
    runtime::CollectionPtr catalogue;
    platform::guarded(TituloCarga, [&] {
        catalogue = books::clsGestorLibros().colLista_TiposLibroFacturas();
        // The order of the columns is field, total, then the books as the catalogue lists them;
        // three books make five columns. The rows built below must keep this order.
        m_objListView->booAgregarColumna(returnsui::strMensaje(Pantalla, 1, "Campo", strIdioma), -1, 0);
        m_objListView->booAgregarColumna(returnsui::strMensaje(Pantalla, 2, "Total", strIdioma), -1, 1);
        for (const runtime::Variant& item : *catalogue) {
            const runtime::Collection* book = item.collectionPtr();
            const std::string key = book ? textOf(*book, "KEY") : std::string();
            m_objListView->booAgregarColumna(returnsui::strMensaje(key, 3, "Descripción del libro", strIdioma), -1, 1);
        }
    });
    // Only the numbers of books are compared here. Whether each catalogue key exists in the
    // summary is found out cell by cell further down.
    if (!catalogue || !colDatosResumen || colDatosResumen->count() != catalogue->count() || colDatosResumen->count() == 0)
        return;

    // The fields are those of the first book's definition, after the count.
    std::vector<std::string> fields = {"NUM_REGISTROS"};
    // If the definition cannot be read, the list of fields still holds the record count, so that
    // row is shown alone.
    platform::guarded(TituloCarga, [&] {
        // Position 1 is the first book; it exists because an empty summary has already returned
        // above.
        const runtime::Collection* first = colDatosResumen->find(1)->collectionPtr();
        const runtime::Collection* definition = first ? entryOf(*first, "DEFINICION") : nullptr;
        if (!definition) platform::raiseFailure(runtime::err::ObjectNotSet);
        for (const runtime::Variant& item : *definition)
            if (const runtime::Collection* field = item.collectionPtr()) fields.push_back(textOf(*field, "CAMPO"));
    });

    for (std::size_t row = 0; row < fields.size(); ++row) {
        const std::string& field = fields[row];
        // Row 0 holds plain counts, the others hundredths, although both use the same type. Counts
        // of 3 and 4 must therefore be shown as 7 through strFormatoEntero, not as an amount.
        const bool countRow = row == 0;
        auto cells = runtime::Collection::create();
        cells->add(runtime::Variant(returnsui::strMensaje(field, 1, "Descripción del campo", strIdioma)));
        returnsui::Centesimas total = 0;
        // Walks the catalogue rather than the summary, so that each cell falls under the column of
        // its own book.
        for (const runtime::Variant& item : *catalogue) {
            std::string cell = "N/R";
            returnsui::Centesimas value = 0;
            // Each cell has its own guard: a book without an entry keeps "N/R", adds zero to the
            // total and does not stop the rest of the row.
            platform::guarded(TituloCarga, [&] {
                const runtime::Collection* book = item.collectionPtr();
                const runtime::Collection* entry = book ? entryOf(*colDatosResumen, textOf(*book, "KEY")) : nullptr;
                if (!entry) platform::raiseFailure(5);
                if (countRow) {
                    std::int32_t count = 0;
                    const runtime::Variant* n = entry->find("NUM_REGISTROS");
                    if (!n || !n->toLong(count)) platform::raiseFailure(13);
                    value = count;
                    cell = returnsui::strFormatoEntero(value);
                    // Leaves only the lambda; the count is still added to the total and the row
                    // below.
                    return;
                }
                const runtime::Collection* definition = entryOf(*entry, "DEFINICION");
                const runtime::Collection* described = definition ? entryOf(*definition, field) : nullptr;
                bool enabled = false;
                // A field that the book does not describe, or that has no ENABLED entry, counts as
                // disabled and shows "-".
                if (described && described->find("ENABLED")) described->find("ENABLED")->toBoolean(enabled);
                if (enabled) {
                    // Emptied first, so an amount whose conversion raises a failure leaves a blank
                    // cell and not "N/R".
                    cell.clear();
                    cell = returnsui::strImporteDecimalPantalla(textOf(*entry, field), value);
                } else {
                    cell = "-";
                }
            });
            // Amounts of 12.50 and 7.25 with a disabled book between them add 1250 + 0 + 725 =
            // 1975 hundredths.
            total += value;
            cells->add(runtime::Variant(cell));
        }
        // A zero total is left blank for amounts, also when positive and negative ones cancel out,
        // but a count of zero is written.
        const std::string totalCell = countRow ? returnsui::strFormatoEntero(total)
                                     : total == 0 ? std::string()
                                                  : returnsui::strFormatoImporte(total);
        // The total is known only after the last book, so it is inserted afterwards in second
        // place: field, A, B becomes field, total, A, B.
        cells->addBefore(2, runtime::Variant(totalCell));
        m_objListView->booAgregarFila(*cells, "");
    }
}

void F_RESUMEN_DEC::cmdTXT_Click()
{
    if (!m_objListView) return;
    const std::vector<std::int32_t> widths = [&] {
        std::vector<std::int32_t> w;
        // The widths follow the number of columns, which varies with the catalogue: three books
        // give 15 and four times 22.
        for (int c = 0; c < m_lvResumen->columnCount(); ++c) w.push_back(c == 0 ? 15 : 22);
        return w;
    }();
    auto colWidths = runtime::Collection::create();
    for (std::int32_t w : widths) colWidths->add(runtime::Variant::makeLong(w));
    auto headings = runtime::Collection::create();
    // Takes the texts from the labels on screen, so the printed header matches the window, even
    // where a value could not be read.
    const auto line = [&](int caption, int value) {
        return QLG_STR::strJustificarTexto(m_lbl[caption]->text().toStdString(), 11, 12) + ": " +
               m_lbl[value]->text().toStdString();
    };
    headings->add(runtime::Variant(line(2, 4)));
    headings->add(runtime::Variant(line(3, 5)));
    headings->add(runtime::Variant(std::string()));
    // The name is fetched once and kept, so that the file opened is the one just written.
    const std::string file = returnsui::strFicheroListado();
    m_objListView->Imprimir(windowTitle().toStdString(), colWidths.get(), 2, "Courier New", 9, headings.get(), file);
    B_API::booAbrirConProgramaAsociado(file);
}

// Both accept() and reject() end here, so the layout is saved whichever way the dialog is closed,
// and before it is hidden.
void F_RESUMEN_DEC::done(int result)
{
    Descargar();
    QDialog::done(result);
}

// Saves the layout at most once, because the flag is set before the attempt. It works quietly so
// that a failed save does not keep the window from closing; a window that was never loaded has no
// list and saves nothing.
void F_RESUMEN_DEC::Descargar()
{
    if (m_booDescargada) return;
    m_booDescargada = true;
    platform::quietly([&] {
        if (!m_objListView) return;
        std::string file = TQ340_MAIN::strFicheroINI();
        m_objListView->GuardarConfiguracion(file);
    });
}
