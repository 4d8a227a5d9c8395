// The page chooser; see the header. Positions are 1-based places in the
// page list, which the callers use as page numbers.
#include "printengine/ui/F_LISTA_PAGINAS.h"

#include "base/clsGesMSG.h"
#include "base/ui/CargarMensajes.h"
#include "base/ui/ControlNames.h"
#include "base/ui/clsListView.h"
#include "base/ui/clsManejadorControles.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/B_Impresion.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

using platform::vb::Information;

std::string pageValue(const printengine::PropertyCollection& entry, const char* name)
{
    return printengine::B_FUN_IMAGEN::strPropiedadObjeto(entry, name);
}

}  // namespace

// Builds the controls only. The caller sets the public members between construction and the first
// showing, because Form_Load and CargarPaginas read them from showEvent.
F_LISTA_PAGINAS::F_LISTA_PAGINAS(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("F_LISTA_PAGINAS");
    setFont(baseui::formFont(8));
    setWindowTitle(QStringLiteral("Páginas del documento _"));
    resize(baseui::pixels(7650), baseui::pixels(5745));
    m_lvPaginas = new QTreeWidget(this);
    m_lvPaginas->setObjectName("lvPaginas");
    baseui::setTwipsGeometry(m_lvPaginas, 0, 0, 7665, 5145);
    static const char* const captions[] = {"&Aceptar _", "&Cancelar _"};
    static const char* const tags[] = {"MSG:ACEPTAR_BOTON", "MSG:CANCELAR_BOTON"};
    static const int lefts[] = {5130, 6360};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(captions[i]), this);
        button->setObjectName(baseui::controlObjectName("cmd", i));
        baseui::setTwipsGeometry(button, lefts[i], 5250, 1245, 465);
        baseui::setTag(button, tags[i]);
        m_cmd[static_cast<std::size_t>(i)] = button;
        // The index is captured by value, as the loop variable is gone when the click comes: 0
        // accepts, 1 cancels.
        connect(button, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    // A double click counts as Accept, but with no row selected it is ignored. In selection mode
    // cmd_Click still goes by the ticks, not by the row clicked.
    connect(m_lvPaginas, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!m_lvPaginas->selectedItems().isEmpty()) cmd_Click(0);
    });
}

// Defined here, where clsListView and clsManejadorControles are complete types; the header only
// declares them, and unique_ptr needs the full type to delete.
F_LISTA_PAGINAS::~F_LISTA_PAGINAS() = default;

std::string F_LISTA_PAGINAS::strMensaje(const char* p_strCodigo) const
{
    // Without a message manager the code itself is shown as the text.
    return objGesMensajes ? objGesMensajes->strMensaje(p_strCodigo) : std::string(p_strCodigo);
}

// Has to run before CargarPaginas, which fills the list through the m_objListView made here.
void F_LISTA_PAGINAS::Form_Load()
{
    platform::guarded("Form_Load", [&] {
        // The print module's own builds of the binder and of the list view,
        // which adds each page after the last.
        m_objControles = std::make_unique<clsManejadorControles>(clsMiniGesObj::Variante::Impresion);
        m_objControles->InicializarFormularioNormal(this);
        m_objControles->AsignarControlAdaptable(m_lvPaginas, true, true, false, false, 1, 1);
        for (QPushButton* button : m_cmd) m_objControles->AsignarControlAdaptable(button, false, false, true, true, 1, 1);
        m_objListView = std::make_unique<clsListView>(clsListView::Variante::Impresion);
        m_objListView->Conectar(m_lvPaginas, true, false, true);
        m_objListView->booAgregarColumna(strMensaje("POS"), 800, 1);
        m_objListView->booAgregarColumna(strMensaje("PAG"), 800, 2);
        // The three columns take 800 + 800 + 5665 = 7265 of the list's 7665 twips.
        m_objListView->booAgregarColumna(strMensaje("DESCRIPCION"), 7665 - 2000);
        if (objGesMensajes) baseui::CargarMensajes(this, *objGesMensajes, "TITULO_LISTA_PAGINAS", true);
        // Comes after CargarMensajes so that the caller's own title has the last word.
        if (!strTituloAlternativo.empty()) setWindowTitle(QString::fromStdString(strTituloAlternativo));
    });
}

// Rebuilds the list from colPaginas, which is only borrowed from the caller and must outlive this
// call; a null pointer gives an empty list. Rows are added in index order, and cmd_Click relies on
// that when it turns a row back into a page number.
void F_LISTA_PAGINAS::CargarPaginas()
{
    platform::guarded("CargarPaginas", [&] {
        m_objListView->Clear();
        if (colPaginas) {
            std::int32_t position = 0;
            for (const printengine::PropertyCollection& entry : *colPaginas) {
                runtime::Collection row;
                // Incremented before use, so the first page shows 1.
                row.add(runtime::Variant(std::to_string(++position)));
                row.add(runtime::Variant(pageValue(entry, "NUM_HOJA")));
                row.add(runtime::Variant(pageValue(entry, "DESCRIPCION")));
                m_objListView->booAgregarFila(row, "");
            }
        }
        // Check boxes on the rows only when several pages are to be ticked.
        if (booModoSeleccion)
            for (int r = 0; r < m_lvPaginas->topLevelItemCount(); ++r)
                m_lvPaginas->topLevelItem(r)->setCheckState(0, Qt::Unchecked);
        if (!booModoSeleccion) {
            // Zero means that the caller chose no page, and the first row is taken. A number
            // beyond the list, such as 9 among 5 pages, selects nothing.
            const std::int32_t row = lngPaginaSeleccionada == 0 ? 1 : lngPaginaSeleccionada;
            if (row >= 1 && row <= m_lvPaginas->topLevelItemCount()) m_objListView->SeleccionarFila(row);
        }
    });
}

void F_LISTA_PAGINAS::showEvent(QShowEvent* event)
{
    // The two flags make set-up and filling happen once in the life of the dialog, so a second
    // showing keeps the rows and ticks already there.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
        baseui::centreOnScreen(this);
    }
    QDialog::showEvent(event);
    if (m_booPrimeraActivacion) {
        m_booPrimeraActivacion = false;
        CargarPaginas();
    }
}

void F_LISTA_PAGINAS::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A resize can arrive before Form_Load has made the binder, hence the test.
    if (m_objControles) m_objControles->Resize(this);
}

void F_LISTA_PAGINAS::cmd_Click(int p_intIndex)
{
    platform::guarded("", [&] {
        // Stays false until a valid choice has been made, so a caller that finds it true can rely
        // on the chosen page or pages.
        booAceptar = false;
        if (p_intIndex == 1) {
            close();
            return;
        }
        if (booModoSeleccion) {
            // Starts afresh at each attempt. Row r stands for page r + 1: ticks on rows 0 and 3
            // give pages 1 and 4, in list order.
            colPaginasSeleccionadas.clear();
            for (int r = 0; r < m_lvPaginas->topLevelItemCount(); ++r)
                if (m_lvPaginas->topLevelItem(r)->checkState(0) == Qt::Checked) colPaginasSeleccionadas.push_back(r + 1);
            if (colPaginasSeleccionadas.empty()) {
                // With nothing ticked the dialog stays open for another try.
                platform::MsgBox(strMensaje("DEBE_SELECCIONAR_PAGINAS"), Information,
                                 printengine::B_Impresion::strTituloAplicacion());
                return;
            }
        } else {
            // Zero is the answer for no selected row, which works as a mark because pages count
            // from 1.
            lngPaginaSeleccionada = m_objListView->lngElementoSeleccionado();
            if (lngPaginaSeleccionada == 0) {
                platform::MsgBox(strMensaje("DEBE_SELECCIONAR_PAGINA"), Information,
                                 printengine::B_Impresion::strTituloAplicacion());
                return;
            }
        }
        booAceptar = true;
        close();
    });
}
