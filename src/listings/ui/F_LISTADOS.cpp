// The listings window. A generation prepares its destination, runs every
// ticked row's listing into it and then ends it: the preview text is simply
// there, the print job is sent, the text file takes its name and opens with
// its associated program. When a listing's records cannot be read, or the
// printer chosen is no longer installed, the run says so and nothing is
// printed, written or opened.
#include "listings/ui/F_LISTADOS.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/B_API.h"
#include "base/QLG_FIC.h"
#include "base/ui/ControlNames.h"
#include "base/ui/clsListView.h"
#include "books/TQ340_MAIN.h"
#include "books/clsLibroFacturas.h"
#include "listings/ListingFile.h"
#include "listings/clsGestorListados.h"
#include "listings/ui/F_LISTADOS_DESTINO.h"
#include "listings/ui/ListingPrinter.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/db/DbFailure.h"
#include "platform/UserInterface.h"
#include "runtime/Collection.h"
#include "runtime/SystemTexts.h"

namespace {

constexpr const char* Mensajes = "LISTADOS";
// Indexed by Boton, so both lists must keep the same order. Each string is the button's object
// name and also the key tlb_ButtonClick compares.
constexpr const char* Keys[4] = {"PREVIEW", "PRINT", "SALIR", "STOP"};
// Stop stays last because GenerarListados enables indexes 0 to 2 again in one loop and handles
// Stop apart.
enum Boton { Preview, Print, Salir, Stop };
const std::string B5(5, ' ');

std::string text(int number, const char* fallback) { return TQ340_MAIN::strMensajeDefecto(Mensajes, number, fallback); }

// The preview destination: the lines go at the end of the window's text box.
class TextBoxOutput : public listings::ListingOutput {
public:
    // The box is borrowed, not owned, and must outlive this output.
    explicit TextBoxOutput(QPlainTextEdit* box) : m_box(box) {}
    void EscribirPagina(const std::vector<std::string>& p_Lineas) override
    {
        // Each line becomes a paragraph of its own at the end of the box, so pages and listings
        // follow one another; clearing the old text is left to GenerarListados.
        for (const std::string& line : p_Lineas) m_box->appendPlainText(QString::fromStdString(line));
    }

private:
    QPlainTextEdit* m_box;
};

}  // namespace

// Builds the widgets with built-in captions. Nothing here may read the public members, as the
// opener fills them in after construction; work that depends on them waits for the first show.
F_LISTADOS::F_LISTADOS(QWidget* parent) : QDialog(parent)
{
    setObjectName("F_LISTADOS");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8("Generación de listados"));
    setFont(baseui::formFont(8));
    resize(baseui::pixels(12000), baseui::pixels(9000));

    tlb = new QToolBar(this);
    tlb->setObjectName("tlb");
    tlb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const QStyle::StandardPixmap pictures[4] = {QStyle::SP_FileDialogContentsView, QStyle::SP_DialogSaveButton,
                                                QStyle::SP_DialogCloseButton, QStyle::SP_BrowserStop};
    const char* captions[4] = {"Previsualizar", "Imprimir", "&Salir", "Detener"};
    for (int i = 0; i < 4; ++i) {
        m_botones[i] = tlb->addAction(style()->standardIcon(pictures[i]), QString::fromUtf8(captions[i]));
        m_botones[i]->setObjectName(Keys[i]);
        // Captured by value, since the handler runs long after this iteration has ended.
        const std::string key = Keys[i];
        connect(m_botones[i], &QAction::triggered, this, [this, key] { tlb_ButtonClick(key); });
    }
    // Hidden means idle: booGenerando reads this very property, so the stop button must be
    // invisible whenever no generation runs.
    m_botones[Stop]->setVisible(false);
    m_botones[Stop]->setEnabled(false);

    auto* fra = new QFrame(this);
    fra->setObjectName("fra");
    lbl[1] = new QLabel(QString::fromUtf8("Seleccione los listados que desee obtener. _"), fra);
    lbl[1]->setObjectName(baseui::controlObjectName("lbl", 1));
    lbl[1]->setFont(baseui::formFont(8, true));
    lvListados = new QTreeWidget(fra);
    lvListados->setObjectName("lvListados");
    lbl[0] = new QLabel(
        QString::fromUtf8("Al previsualizar los listados solo se generan las primeras facturas de cada libro"), fra);
    lbl[0]->setObjectName(baseui::controlObjectName("lbl", 0));
    lbl[0]->setAlignment(Qt::AlignCenter);
    lbl[0]->setFrameShape(QFrame::Box);
    lbl[0]->setWordWrap(true);
    auto* inner = new QVBoxLayout(fra);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(lbl[1]);
    inner->addWidget(lvListados);
    inner->addWidget(lbl[0]);
    lvListados->setFixedHeight(baseui::pixels(1800));

    txtListado = new QPlainTextEdit(this);
    txtListado->setObjectName("txtListado");
    txtListado->setReadOnly(true);
    txtListado->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont courier("Courier New", 8);
    // The constructor takes whole points only, hence the second call for the fractional size.
    courier.setPointSizeF(8.25);
    // Where Courier New is not installed, the hint and the fixed pitch ask for another monospaced
    // font, which the listings' columns need to line up.
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    txtListado->setFont(courier);

    stb = new QStatusBar(this);
    stb->setObjectName("stb");
    stb->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        m_paneles[i] = new QLabel(stb);
        stb->addWidget(m_paneles[i], i == 0 ? 0 : 1);
        m_paneles[i]->setVisible(false);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(baseui::pixels(60));
    layout->addWidget(tlb);
    layout->addWidget(fra);
    // The one stretch factor in the layout: extra height goes to the preview, while the list above
    // keeps its fixed height.
    layout->addWidget(txtListado, 1);
    layout->addWidget(stb);
}

F_LISTADOS::~F_LISTADOS() = default;

// A QAction's visibility is its own property and does not depend on the window being shown, so it
// can serve as the running flag.
bool F_LISTADOS::booGenerando() const { return m_botones[Stop]->isVisible(); }

void F_LISTADOS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    // The first activation previews the ticked listings.
    if (m_primeraActivacion) {
        m_primeraActivacion = false;
        // Queued so that the show event returns first. Called directly, the whole generation would
        // run inside it, before the window had been painted.
        QMetaObject::invokeMethod(this, [this] { tlb_ButtonClick("PREVIEW"); }, Qt::QueuedConnection);
    }
}

void F_LISTADOS::Form_Load()
{
    // The result of guarded is dropped here, unlike in GenerarListados, so a step reported as
    // failed does not keep the next ones from being tried.
    auto step = [](auto&& action) { platform::guarded("Form_Load", action); };
    step([&] {
        m_lista = std::make_unique<clsListView>();
        m_lista->strNombre = "ListaListados";
        m_lista->Conectar(lvListados, true, false, true);
        m_lista->booAgregarColumna(text(1, "Listado"));
        lvListados->header()->setStretchLastSection(true);
        std::string ini = QLG_FIC::strComponerRuta(platform::installationFolder(), "Ostrelo.INI");
        // Read once the column exists; reject writes the settings back to the same file.
        m_lista->CargarConfiguracion(ini);
    });
    step([&] {
        m_catalogo = std::make_unique<listings::clsGestorListados>();
        m_filas.clear();
        if (!DtbReferencia) {
            db::Error error;
            const std::string path = QLG_FIC::strComponerRuta(platform::programFolder(), "TQ340R14.MDB");
            platform::check(m_referencia.open(path, db::OpenOptions{false, true}, error), error);
            DtbReferencia = &m_referencia;
        }
        // Leaves this step alone: the list stays empty, but the captions below are still set.
        if (!m_catalogo->booCargar(this, DtbReferencia)) return;
        // The first pass adds each listing, the second the IGIC variants. With listings A and B,
        // of which only B has a variant, the rows are A, B and "B (IGIC)", the first two ticked
        // and the last not.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& listado : m_catalogo->colListados()) {
                const bool igic = pass == 1;
                if (igic && !listado->booIGIC()) continue;
                auto cells = runtime::Collection::create();
                cells->add(runtime::Variant(listado->strDescripcion() + (igic ? " (IGIC)" : "")));
                // A row that was not added must get no entry in m_filas, because GenerarListados
                // pairs top-level item i with m_filas[i].
                if (!m_lista->booAgregarFila(*cells, "")) continue;
                QTreeWidgetItem* row = lvListados->topLevelItem(lvListados->topLevelItemCount() - 1);
                row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
                row->setCheckState(0, igic ? Qt::Unchecked : Qt::Checked);
                // The pointer is borrowed from the catalogue, so the entry is valid only while
                // m_catalogo holds the listing.
                m_filas.push_back({listado.get(), igic});
            }
        }
    });
    step([&] {
        setWindowTitle(QString::fromStdString(text(17, "Generación de listados")));
        m_botones[Print]->setText(QString::fromStdString(text(20, "Imprimir")));
        m_botones[Preview]->setText(QString::fromStdString(text(19, "Previsualizar")));
        m_botones[Salir]->setText(QString::fromStdString(text(21, "Salir")));
        m_botones[Stop]->setText(QString::fromStdString(text(22, "detener")));
        lbl[0]->setText(QString::fromStdString(text(23, "Al previsualizar ...")));
        lbl[1]->setText(QString::fromStdString(text(18, "Seleccione los listados que desee imprimir")));
    });
    // showEvent tests this right after Form_Load returns, which makes the first show start one
    // preview.
    m_primeraActivacion = true;
}

void F_LISTADOS::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    platform::quietly([&] {
        // A viewport narrower than the margin would give a negative width, so it is held at 0.
        lvListados->header()->resizeSection(0, std::max(0, lvListados->viewport()->width() - baseui::pixels(600)));
    });
}

// Generation and window share one thread, so a click on the stop button can reach tlb_ButtonClick
// only while events are processed here or in another such call.
void F_LISTADOS::MensajeProgreso(const std::string& p_strMensaje)
{
    // The listing tells it a few times a second, and its whole count at the end.
    platform::quietly([&] {
        m_paneles[1]->setText(QString::fromStdString(B5 + p_strMensaje + B5));
        // Draws at once rather than waiting for a paint event.
        stb->repaint();
        QCoreApplication::processEvents();
    });
}

// Called with empty texts at both ends of a generation, to show the panels and to hide them.
// Events are processed so that the change appears before the handler goes on.
void F_LISTADOS::MostrarEstado(const std::string& p_strPanel1, const std::string& p_strPanel2, bool p_booVisibles)
{
    m_paneles[0]->setText(QString::fromStdString(p_strPanel1));
    m_paneles[1]->setText(QString::fromStdString(p_strPanel2));
    for (QLabel* panel : m_paneles) panel->setVisible(p_booVisibles);
    QCoreApplication::processEvents();
    QThread::msleep(10);
}

// "PREVIEW" and "PRINT" return only when their generation has ended. "STOP" therefore arrives
// nested inside one of them, through processEvents.
void F_LISTADOS::tlb_ButtonClick(const std::string& p_strKey)
{
    platform::quietly([&] {
        if (p_strKey == "PREVIEW") {
            GenerarListados("TEXTBOX", "");
        } else if (p_strKey == "PRINT") {
            F_LISTADOS_DESTINO destino(this);
            // Must be set before exec, as the dialog composes its default file name from them when
            // it is first shown.
            destino.strNif = strNif;
            destino.strPeriodo = strCod_Periodo;
            destino.strTipo = strCod_TipoDeclaracion;
            destino.exec();
            if (!destino.booAceptar) return;
            if (destino.booGenerarFichero) GenerarListados("FICHERO", destino.strFicheroSalida);
            else if (destino.booImprimir) GenerarListados("IMPRESORA", destino.strImpresora);
        } else if (p_strKey == "SALIR") {
            reject();
        } else if (p_strKey == "STOP") {
            // Only raises the flag that ListingWindow exposes. The loop in GenerarListados ends on
            // its own detener, which GenerarInforme receives as an argument.
            m_booDetenerPulsado = true;
            QCoreApplication::processEvents();
        }
    });
}

// Two flags decide the ending. With failed, the print job is aborted or the file discarded. With
// detener alone, the remaining rows are skipped, yet the pages already written are still sent to
// the printer or kept in the file, which is then neither announced nor opened.
void F_LISTADOS::GenerarListados(const std::string& p_strTipo, const std::string& p_strDestino)
{
    bool failed = false;
    bool detener = false;
    // Once set, failed is not cleared, so one failing step settles the outcome of the run.
    auto step = [&](auto&& action) {
        if (!platform::guarded("GenerarListados", action)) failed = true;
    };
    m_booDetenerPulsado = false;
    // All are disabled before events are next processed; otherwise a click could start a second
    // generation inside this one.
    for (int i = 0; i < 4; ++i) m_botones[i]->setEnabled(false);
    m_botones[Stop]->setVisible(true);
    m_botones[Stop]->setEnabled(true);
    MostrarEstado("", "", true);

    const bool preview = p_strTipo == "TEXTBOX";
    // Declared outside the step because output points at one of them until the end. The printer
    // comes before printed, so the ListingPrinter that refers to it is destroyed first.
    TextBoxOutput textBox(txtListado);
    listings::ListingFile file;
    QPrinter printer(QPrinter::HighResolution);
    std::unique_ptr<listingsui::ListingPrinter> printed;
    listings::ListingOutput* output = nullptr;
    step([&] {
        if (preview) {
            txtListado->clear();
            output = &textBox;
        } else if (p_strTipo == "IMPRESORA") {
            QPrinterInfo chosen;
            if (!listingsui::findPrinter(p_strDestino, chosen)) {
                platform::MsgBox(runtime::systemText("listings.printerMissing", {p_strDestino}),
                                 platform::vb::Information, "GenerarListados");
                failed = true;
                return;
            }
            // Uses the name as the system spells it, since findPrinter matches regardless of case
            // and outer spaces.
            printer.setPrinterName(chosen.printerName());
            listingsui::setCurrentPrinterName(chosen.printerName().toStdString());
            printed = std::make_unique<listingsui::ListingPrinter>(printer);
            output = printed.get();
        } else if (p_strTipo == "FICHERO") {
            file.Abrir(p_strDestino);
            output = &file;
        }
    });

    // An unknown p_strTipo leaves output null, and no listing runs.
    if (!failed && output) {
        const int rows = static_cast<int>(m_filas.size());
        db::Database* book = objLibro ? objLibro->Dtb() : nullptr;
        for (int i = 0; i < rows && !detener && !failed; ++i) {
            // Counts rows, not ticked rows: if only the second of three is ticked, the text ends
            // at "3 / 3" after passing "2 / 3".
            m_paneles[0]->setText(QString::fromStdString(B5 + text(14, "Listado") + ": " + std::to_string(i + 1) +
                                                         " / " + std::to_string(rows) + B5));
            QTreeWidgetItem* row = lvListados->topLevelItem(i);
            // The tick is read when the loop reaches the row, not when the run starts.
            if (!row || row->checkState(0) != Qt::Checked) continue;
            const Fila& fila = m_filas[static_cast<std::size_t>(i)];
            if (!fila.listado) continue;
            step([&] {
                // A listing whose records cannot be read spoils the whole
                // destination: nothing of it is kept.
                if (!fila.listado->GenerarInforme(book, fila.igic, preview, strDes_Declarante, strDes_Periodo,
                                                  strDes_TipoDeclaracion, *output, detener))
                    failed = true;
            });
        }
    }

    if (printed) {
        if (failed) printed->Abortar();
        else step([&] {
            if (!printed->Terminar())
                platform::raiseFailure(runtime::Error{482, runtime::systemText("listings.printFailed",
                                                                             {printer.printerName().toStdString()})});
        });
    }
    if (file.booAbierto()) {
        if (failed) file.Descartar();
        else {
            // Closing can fail too, hence the second look at failed before the file is announced
            // and opened.
            step([&] { file.Cerrar(); });
            if (!failed && !detener) {
                // Said in every case: a desktop without a program for text files shows nothing.
                platform::MsgBox(runtime::systemText("listings.savedTo", {p_strDestino}), platform::vb::Information,
                                 windowTitle().toStdString());
                B_API::booAbrirConProgramaAsociado(p_strDestino);
            }
        }
    }

    // Comes last, after any message box: until Stop is hidden, booGenerando keeps the window from
    // being closed under the running handler.
    for (int i = 0; i < 3; ++i) m_botones[i]->setEnabled(true);
    m_botones[Stop]->setVisible(false);
    m_botones[Stop]->setEnabled(false);
    MostrarEstado("", "", false);
}

void F_LISTADOS::closeEvent(QCloseEvent* event)
{
    if (booGenerando()) {
        // Ignoring the event keeps the window open; QDialog's own handler would go on to call
        // reject.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void F_LISTADOS::reject()
{
    // The close box, Escape and "Salir" all end here; none while a
    // generation runs.
    if (booGenerando()) return;
    platform::quietly([&] {
        std::string ini = QLG_FIC::strComponerRuta(platform::installationFolder(), "Ostrelo.INI");
        // There is no list to save if the window was never loaded.
        if (m_lista) m_lista->GuardarConfiguracion(ini);
    });
    // The rows go before the catalogue because they hold plain pointers into it. Resetting
    // objLibro gives up only this window's share of the book.
    m_filas.clear();
    m_catalogo.reset();
    objLibro.reset();
    QDialog::reject();
}
