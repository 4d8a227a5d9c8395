// The validation results window. Rows carry as tag the position of their
// entry in the error list, so a double click finds the entry again whatever
// the filters show.
#include "returns/ui/F_LISTA_ERRORES.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/TQ340_MAIN.h"
#include "base/B_API.h"
#include "base/ui/ControlNames.h"
#include "base/ui/clsListView.h"
#include "books/clsGestorLibros.h"
#include "messages/clsListaErrores.h"
#include "messages/clsPropiedadesError.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "returns/ui/ReturnsScreens.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

using returnsui::q;

namespace {

// Shows the findings of a validation in a list that can be narrowed by severity and by book, and
// exported to a text file. The creator sets the error list and the visibility flags before the
// first show, because columns, combo and rows are built then. Every filter change empties the list
// and fills it again from objListaErrores. A double click either leaves the finding's place in
// public fields and closes the window, for the creator to read, or shows the row's text. The
// column layout is saved on closing.
constexpr const char* Pantalla = "LISTA_ERRORES";

// A missing key and a null value both give "", so callers need no separate check.
std::string textOf(const runtime::Collection& c, const std::string& key)
{
    const runtime::Variant* v = c.find(key);
    std::string text;
    if (v && !v->isNull()) v->toString(text);
    return text;
}

// False means missing or not readable as a boolean. With a missing key, out keeps the caller's
// value, which is why callers set it to false first; the double click also relies on the result
// itself.
bool booleanOf(const runtime::Collection& c, const std::string& key, bool& out)
{
    const runtime::Variant* v = c.find(key);
    return v && v->toBoolean(out);
}

// The book's message object: its generic object, "_IGIC" behind for an IGIC book.
std::string bookObject(const std::string& generic, bool igic) { return igic ? generic + "_IGIC" : generic; }

// Starts from 0, which the callers take as "no number": a blank cell in the list, or a position
// outside the error list.
std::int32_t numberOf(const std::string& text)
{
    std::int32_t n = 0;
    runtime::Variant(runtime::trim(text)).toLong(n);
    return n;
}

}  // namespace

F_LISTA_ERRORES::F_LISTA_ERRORES(QWidget* parent) : QDialog(parent) { build(); }

// Defined here because clsListView is a complete type in this file, as a unique_ptr needs in order
// to delete it.
F_LISTA_ERRORES::~F_LISTA_ERRORES() = default;

// Asked of the application at each use and not kept, so a list filled again after a language
// switch takes its texts in the new language.
std::string F_LISTA_ERRORES::strIdioma() const { return returnsui::strIdiomaValido(TQ340_MAIN::strIdiomaAplicacion()); }

void F_LISTA_ERRORES::build()
{
    setObjectName(Pantalla);
    setWindowTitle(QString::fromUtf8("Lista de errores y avisos"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setFont(baseui::formFont(8.25));
    resize(baseui::pixels(12600), baseui::pixels(6300));

    m_fra0 = new QWidget(this);
    m_fra0->setObjectName(baseui::controlObjectName("fra", 0));
    auto* band = new QHBoxLayout(m_fra0);
    auto* options = new QVBoxLayout;
    const char* captions[] = {"Mostrar todos", "Mostrar solamente los errores graves", "Mostrar solamente los avisos"};
    // The three buttons share m_fra0 as parent, which makes them mutually exclusive without a
    // button group. CargarLista relies on their order: 1 is serious errors, 2 is warnings.
    for (int i = 0; i < 3; ++i) {
        m_optMostrar[i] = new QRadioButton(QString::fromUtf8(captions[i]), m_fra0);
        m_optMostrar[i]->setObjectName(baseui::controlObjectName("optMostrar", i));
        options->addWidget(m_optMostrar[i]);
        connect(m_optMostrar[i], &QRadioButton::clicked, this, [this, i] { optMostrar_Click(i); });
    }
    // The connection is to clicked, which setChecked does not emit, so this does not try to fill a
    // list that has yet to be built.
    m_optMostrar[0]->setChecked(true);
    band->addLayout(options);
    band->addStretch(1);

    m_fraCombo = new QGroupBox(m_fra0);
    m_fraCombo->setObjectName("fraCombo");
    auto* combo = new QVBoxLayout(m_fraCombo);
    m_lbl0 = new QLabel(QString::fromUtf8("Seleccione el libro que desea inspeccionar"), m_fraCombo);
    m_lbl0->setObjectName(baseui::controlObjectName("lbl", 0));
    m_cboSelLibro = new QComboBox(m_fraCombo);
    m_cboSelLibro->setObjectName("cboSelLibro");
    m_cboSelLibro->setMinimumWidth(baseui::pixels(4200));
    combo->addWidget(m_lbl0);
    combo->addWidget(m_cboSelLibro);
    band->addWidget(m_fraCombo);
    connect(m_cboSelLibro, &QComboBox::activated, this, [this](int index) { cboSelLibro_Click(index); });

    m_cmdTXT = new QPushButton(m_fra0);
    m_cmdTXT->setObjectName("cmdTXT");
    m_cmdTXT->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_cmdTXT->setIconSize(QSize(24, 24));
    m_cmdTXT->setFixedSize(40, 40);
    band->addWidget(m_cmdTXT, 0, Qt::AlignVCenter);
    connect(m_cmdTXT, &QPushButton::clicked, this, [this] { cmdTXT_Click(); });

    m_lvErrores = new QTreeWidget(this);
    m_lvErrores->setObjectName("lvErrores");
    connect(m_lvErrores, &QTreeWidget::itemDoubleClicked, this, [this] { lvErrores_DblClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fra0);
    layout->addWidget(m_lvErrores, 1);
}

// The layout is stored under a name that depends on the visible columns, so widths saved for four
// columns are not applied to two. Both shown gives index 0, object hidden 2, number hidden 4, and
// both hidden 2 + 4 = 6.
const std::string& F_LISTA_ERRORES::strNombreLista() const
{
    static const std::string names[] = {"ListaErrores0", "ListaErrores1", "ListaErrores2", "ListaErrores3",
                                        "ListaErrores4", "ListaErrores5", "ListaErrores6"};
    return names[(booVisibleObjeto ? 0 : 2) + (booVisibleNumReg ? 0 : 4)];
}

void F_LISTA_ERRORES::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Columns may be added only once, so a second show keeps the list as it is.
    if (m_booCargada) return;
    m_booCargada = true;
    Form_Load();
    // The first activation selects the all-books item, which fills the list.
    platform::quietly([&] {
        // Selecting from code does not emit activated, hence the explicit load that follows.
        if (m_cboSelLibro->count() > 0) m_cboSelLibro->setCurrentIndex(0);
        CargarLista();
        // Without a stored layout the default widths cut every text: the
        // columns start as wide as the findings first shown.
        if (m_booAnchosPorDefecto)
            for (int c = 0; c < m_lvErrores->columnCount(); ++c) m_lvErrores->resizeColumnToContents(c);
    });
}

void F_LISTA_ERRORES::Form_Load()
{
    const std::string language = strIdioma();
    platform::guarded("Form_Load", [&] {
        returnsui::AplicarPantalla(Pantalla, this, language, false);
        baseui::fitLabelText(m_lbl0);
    });
    platform::guarded("Form_Load", [&] {
        m_objListView = std::make_unique<clsListView>();
        // The name must be set before the configuration is loaded, as it tells this window's
        // layouts apart.
        m_objListView->strNombre = strNombreLista();
        m_objListView->Conectar(m_lvErrores, true, false, true);
        const auto icon = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };
        // CargarLista picks its icons by these keys, with "XUQ" for kinds it does not know. A key
        // renamed here must be renamed there.
        m_objListView->setImageList({{"MENSAJE", icon(QStyle::SP_MessageBoxInformation)},
                                     {"AVISO", icon(QStyle::SP_MessageBoxWarning)},
                                     {"NIF_INCORRECTO", icon(QStyle::SP_MessageBoxQuestion)},
                                     {"XUQ", icon(QStyle::SP_FileIcon)},
                                     {"CORRECTO", icon(QStyle::SP_DialogApplyButton)},
                                     {"GRAVE", icon(QStyle::SP_MessageBoxCritical)}});
        // The order of these columns is a contract with CargarLista, which adds its cells in the
        // same order and under the same two flags.
        if (booVisibleNumReg)
            m_objListView->booAgregarColumna(returnsui::strMensaje(Pantalla, 1, "Registro", language), -1, 0);
        if (booVisibleObjeto)
            m_objListView->booAgregarColumna(returnsui::strMensaje(Pantalla, 2, "Objeto", language), -1, 0);
        m_objListView->booAgregarColumna(returnsui::strMensaje(Pantalla, 3, "Campo", language), -1, 0);
        m_objListView->booAgregarColumna(returnsui::strMensaje(Pantalla, 4, "Descripcion", language), -1, 0);
        // Widths are noted after the columns are added and before the stored layout is loaded;
        // comparing them afterwards shows whether that layout changed anything.
        std::vector<int> before;
        for (int c = 0; c < m_lvErrores->columnCount(); ++c) before.push_back(m_lvErrores->columnWidth(c));
        std::string file = TQ340_MAIN::strFicheroINI();
        m_objListView->CargarConfiguracion(file);
        m_booAnchosPorDefecto = true;
        // One changed width is enough to count as a stored layout, and showEvent then leaves the
        // columns alone. If none differs, they are fitted to their contents once the rows are in.
        for (int c = 0; c < m_lvErrores->columnCount(); ++c)
            if (m_lvErrores->columnWidth(c) != before[static_cast<std::size_t>(c)]) m_booAnchosPorDefecto = false;
    });
    // Without the object column the book filter is hidden, and CargarLista ignores it under the
    // same flag.
    m_fraCombo->setVisible(booVisibleObjeto);
    CargarComboLibros();
}

void F_LISTA_ERRORES::CargarComboLibros()
{
    platform::guarded("CargarComboLibros", [&] {
        const std::string language = strIdioma();
        m_cboSelLibro->clear();
        // Item 0 stands for no book filter. The books follow in catalogue order, which CargarLista
        // counts on when it turns the combo's index into a catalogue position.
        m_cboSelLibro->addItem(q(returnsui::strMensaje(Pantalla, 5, "Todos los libros", language)));
        m_colCatalogo = books::clsGestorLibros().colLista_TiposLibroFacturas();
        for (const runtime::Variant& item : *m_colCatalogo) {
            const runtime::Collection* book = item.collectionPtr();
            if (!book) continue;
            bool igic = false;
            booleanOf(*book, "IGIC", igic);
            const std::string generic = textOf(*book, "OBJETO");
            // An IGIC book takes its name from its own message object: generic "X" is looked up as
            // "X_IGIC", with the generic name as default text.
            m_cboSelLibro->addItem(q(returnsui::strMensaje(bookObject(generic, igic), 2, generic, language)));
        }
    });
}

void F_LISTA_ERRORES::optMostrar_Click(int p_intIndex)
{
    // Checking the button here lets the method be called from code as well as by a click, and
    // setChecked does not emit clicked, so it does not call itself again.
    m_optMostrar[p_intIndex]->setChecked(true);
    CargarLista();
}

void F_LISTA_ERRORES::cboSelLibro_Click(int p_intIndex)
{
    m_cboSelLibro->setCurrentIndex(p_intIndex);
    CargarLista();
}

void F_LISTA_ERRORES::CargarLista()
{
    // The filters can call this at any time, so a list control that was not created is tolerated.
    // A missing error list still empties the rows, so no old findings stay on screen.
    if (!m_objListView) return;
    m_objListView->Clear();
    if (!objListaErrores) return;
    const std::string language = strIdioma();
    const auto& manager = TQ340_MAIN::globales().gobjGestorErrores;
    const std::int32_t total = objListaErrores->colErrores() ? objListaErrores->colErrores()->count() : 0;
    const int book = m_cboSelLibro->currentIndex();
    // Error list positions start at 1. Each entry runs in its own guarded call, so a return inside
    // the lambda skips that entry and the loop goes on.
    for (std::int32_t i = 1; i <= total; ++i) {
        platform::guarded("CargarLista", [&] {
            const std::shared_ptr<clsPropiedadesError> entry =
                objListaErrores->objPropiedadesRegistro(i, manager.get(), language);
            if (!entry) return;
            // The kind is trimmed before it is compared. An unknown kind gets "XUQ", and since the
            // severity filters test the icon, such an entry appears only under the option that
            // shows all.
            const std::string kind = runtime::trim(entry->strError_Tipo);
            const std::string icon =
                kind == "AVISO" || kind == "CORRECTO" || kind == "GRAVE" || kind == "MENSAJE" ? kind : "XUQ";
            std::string objectText = entry->strObjeto_Descripcion, generic;
            bool igic = false;
            const runtime::CollectionPtr& extra = entry->colValoresAdicionales;
            // Findings with record type "2" carry the book they belong to, and their object text
            // comes from that book's messages. For the others generic stays empty, which the book
            // filter below uses.
            if (extra && extra->count() > 0 && runtime::trim(textOf(*extra, "TIPO_REGISTRO")) == "2") {
                generic = textOf(*extra, "OBJETO_GENERICO");
                booleanOf(*extra, "IGIC", igic);
                objectText = returnsui::strMensaje(bookObject(generic, igic), 3, generic, language);
            }
            if (m_optMostrar[1]->isChecked() && icon != "GRAVE") return;
            if (m_optMostrar[2]->isChecked() && icon != "AVISO") return;
            // Index 0 is all the books, so index 3 means the third catalogue entry. Both the
            // generic object and the IGIC flag must match, because two books can share the generic
            // object. Findings tied to no book drop out as soon as a book is chosen.
            if (booVisibleObjeto && book > 0 && m_colCatalogo && book <= m_colCatalogo->count()) {
                const runtime::Collection* chosen = m_colCatalogo->find(book)->collectionPtr();
                bool chosenIgic = false;
                if (chosen) booleanOf(*chosen, "IGIC", chosenIgic);
                if (!chosen || generic.empty() || !runtime::equalsNoCase(textOf(*chosen, "OBJETO"), generic) ||
                    chosenIgic != igic)
                    return;
            }
            runtime::Collection cells;
            // An index of 0, or one that is not a number, is shown as a blank cell; otherwise the
            // original text is shown.
            if (booVisibleNumReg)
                cells.add(runtime::Variant(numberOf(entry->strObjeto_Index) == 0 ? std::string() : entry->strObjeto_Index));
            if (booVisibleObjeto) cells.add(runtime::Variant(objectText));
            cells.add(runtime::Variant(entry->strCampo_Descripcion));
            // The complementary text of a finding belongs to its description,
            // as its message box shows it (a value that cannot be read, say).
            const std::string complement = runtime::trim(entry->strTextoComplementario);
            cells.add(runtime::Variant(complement.empty() ? entry->strError_Descripcion
                                                          : entry->strError_Descripcion + ". " + complement));
            // The tag is the position in the whole error list and not the row number. If entry 1
            // is a warning and entry 2 a serious error, the errors-only filter shows a single row,
            // tagged "2", and a double click still finds entry 2.
            m_objListView->booAgregarFila(cells, "", icon, false, std::to_string(i));
        });
    }
}

// Tries to hand the finding's place to the creator and falls back to a message box with the row's
// texts when the creator has not enabled positioning or the entry lacks the data for it.
void F_LISTA_ERRORES::lvErrores_DblClick()
{
    QTreeWidgetItem* item = m_lvErrores->currentItem();
    if (!item || !item->isSelected()) return;
    std::string text;
    std::int32_t position = 0;
    platform::quietly([&] {
        // A tag that cannot be read gives 0, which the range check below rejects, so the click
        // ends in the message box.
        position = numberOf(m_objListView->strTagElementoSeleccionado());
        for (int c = 0; c < m_lvErrores->columnCount(); ++c)
            text += (c ? "\r\n\r\n" : "") + item->text(c).toStdString();
    });
    const std::int32_t total = objListaErrores && objListaErrores->colErrores() ? objListaErrores->colErrores()->count() : 0;
    bool positioned = false;
    if (booHabilitarPosicionamiento && position >= 1 && position <= total) {
        platform::quietly([&] {
            const std::shared_ptr<clsPropiedadesError> entry = objListaErrores->objPropiedadesRegistro(
                position, TQ340_MAIN::globales().gobjGestorErrores.get(), strIdioma());
            if (!entry || !entry->colValoresAdicionales || entry->colValoresAdicionales->count() == 0) return;
            const runtime::Collection& extra = *entry->colValoresAdicionales;
            std::int32_t number = 0;
            bool igic = false;
            // Unlike numberOf, an unreadable record number stops the jump here instead of becoming
            // 0.
            if (!runtime::Variant(runtime::trim(entry->strObjeto_Index)).toLong(number)) return;
            const runtime::Variant* generic = extra.find("OBJETO_GENERICO");
            std::string genericText;
            if (!generic || !generic->toString(genericText) || !booleanOf(extra, "IGIC", igic)) return;
            // The public fields are written together after every check has passed, so a failed
            // attempt leaves none of them half changed. booPosicionar tells the creator that the
            // other three hold a place to go to.
            lngNumReg = number;
            strObjetoGenerico = genericText;
            booIGIC = igic;
            booPosicionar = true;
            positioned = true;
        });
    }
    if (positioned) {
        // Closing a visible QDialog goes through reject to done, so the column layout is saved on
        // this path too.
        close();
        return;
    }
    if (!runtime::trim(text).empty())
        platform::MsgBox(text, platform::vb::Information | platform::vb::OKOnly, returnsui::kTituloConsejo);
}

void F_LISTA_ERRORES::cmdTXT_Click()
{
    if (!m_objListView) return;
    const int columns = m_lvErrores->columnCount();
    auto widths = runtime::Collection::create();
    for (int c = 0; c < columns; ++c) {
        // Widths are counted from the right because the optional columns are on the left. Four
        // columns get 8, 10, 25 and 150; with both optional ones hidden the remaining two still
        // get 25 and 150, so the description keeps its room.
        const int fromRight = columns - 1 - c;
        widths->add(runtime::Variant::makeLong(fromRight == 0 ? 150 : fromRight == 1 ? 25 : fromRight == 2 ? 10 : 8));
    }
    const std::string file = returnsui::strFicheroListado();
    // The listing has to be written before the associated program is asked to open the same file.
    m_objListView->Imprimir(windowTitle().toStdString(), widths.get(), 2, "Courier New", 9, nullptr, file);
    B_API::booAbrirConProgramaAsociado(file);
}

// The button-less ways out, such as Escape and the title bar's cross, end here as well, which
// makes it the place to save the layout. The flag keeps a second call from saving again, while the
// base class is still called each time.
void F_LISTA_ERRORES::done(int result)
{
    if (!m_booDescargada) {
        m_booDescargada = true;
        platform::quietly([&] {
            if (!m_objListView) return;
            std::string file = TQ340_MAIN::strFicheroINI();
            m_objListView->GuardarConfiguracion(file);
        });
    }
    QDialog::done(result);
}
