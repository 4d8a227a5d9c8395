/*
 * Lets the user pick a file, asks for confirmation, runs clsImportador340 on it and opens the
 * books window on the result. objLibro decides the kind of import: when it is set, its collections
 * and database go to the importer; when it is not, nulls go in and the instances come back through
 * the same variables. A successful import leaves its instances in members that MostrarFacturas
 * reads, so without one there is no book to open and the window just closes. A small component
 * creates the window on first request and passes it out.
 */
#include "transfer/ui/F_IMP340.h"

#include "app/TQ340_MAIN.h"
#include "app/ui/Mdi.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "base/ui/ControlNames.h"
#include "books/TQ340_MAIN.h"
#include "books/clsGestorLibros.h"
#include "books/clsLibroFacturas.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "transfer/clsImportador340.h"
#include "transfer/ui/TransferWindows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace transferui {

namespace {

constexpr const char* kPantalla = "F_IMP340";
// In twips. The same pair sizes the window and m_fra0, and only the window grows afterwards:
// m_fra0 keeps this size and resizeEvent moves it.
constexpr int kAncho = 10965, kAlto = 4995;

QString qt(const std::string& text) { return QString::fromStdString(text); }

QLabel* label(QWidget* parent, int index, const char* text, double points, bool bold)
{
    auto* caption = new QLabel(QString::fromUtf8(text), parent);
    caption->setObjectName(baseui::controlObjectName("lbl", index));
    caption->setFont(baseui::formFont(points, bold));
    caption->setWordWrap(true);
    return caption;
}

}  // namespace

F_IMP340::F_IMP340(QWidget* parent) : QWidget(parent)
{
    setObjectName(kPantalla);
    setWindowTitle(QString::fromUtf8("Importación de datos con formato oficial _"));
    setFont(baseui::formFont(8.25));
    resize(baseui::pixels(kAncho), baseui::pixels(kAlto));

    m_fra0 = new QWidget(this);
    m_fra0->setObjectName(baseui::controlObjectName("Fra", 0));
    baseui::setBackColour(m_fra0, QColor(0xC0, 0xC0, 0xC0));
    baseui::setTwipsGeometry(m_fra0, 0, 0, kAncho, kAlto);

    auto* head = new QWidget(m_fra0);
    head->setObjectName(baseui::controlObjectName("Fra", 11));
    baseui::setBackColour(head, Qt::white);
    baseui::setTwipsGeometry(head, 60, 60, kAncho - 120, 2355);
    m_lbl[3] = label(head, 3, "Importación de datos con formato oficial _", 12, true);
    baseui::setTwipsGeometry(m_lbl[3], 240, 150, 10300, 400);
    m_lbl[0] = label(head, 0,
                     "Esta utilidad le permite importar las facturas que tenga almacenadas en un fichero que cumpla el "
                     "formato oficial del modelo. _",
                     9, false);
    baseui::setTwipsGeometry(m_lbl[0], 240, 630, 10300, 540);
    m_lbl[5] = label(head, 5,
                     "La importación supone la ELIMINACION de todas las facturas que tenga registradas en el libro, "
                     "siendo sustituidas por las que importe desde el fichero. _",
                     9, true);
    m_lbl[5]->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    baseui::setTwipsGeometry(m_lbl[5], 240, 1260, 10300, 960);
    // Never shown itself: it holds the text that Form_Load puts into label 5 when the import is
    // not made into an open return.
    m_lbl[6] = label(head, 6, "Mensaje alternativo", 9, true);
    m_lbl[6]->hide();

    auto* work = new QWidget(m_fra0);
    work->setObjectName(baseui::controlObjectName("Fra", 1));
    baseui::setBackColour(work, QColor(0xE0, 0xE0, 0xE0));
    baseui::setTwipsGeometry(work, 60, 2475, kAncho - 120, 2460);
    m_lbl[4] = label(work, 4, "Seleccione el archivo que contiene los datos en el formato oficial del modelo 340 _", 8.25, true);
    baseui::setTwipsGeometry(m_lbl[4], 240, 180, 10300, 300);
    m_txt = new QLineEdit(work);
    m_txt->setObjectName(baseui::controlObjectName("txt", 0));
    m_txt->setReadOnly(true);
    m_txt->setEnabled(false);
    baseui::setTwipsGeometry(m_txt, 240, 540, 9700, 345);
    m_cmd[0] = new QPushButton(QStringLiteral("..."), work);
    m_cmd[0]->setObjectName(baseui::controlObjectName("cmd", 0));
    baseui::setTwipsGeometry(m_cmd[0], 10020, 540, 585, 345);
    m_cmd[1] = new QPushButton(QStringLiteral(">"), work);
    m_cmd[1]->setObjectName(baseui::controlObjectName("cmd", 1));
    baseui::setTwipsGeometry(m_cmd[1], 240, 1140, 585, 465);
    m_lbl[1] = label(work, 1, "Importar las facturas contenidas el el fichero seleccionado _", 9, false);
    baseui::setTwipsGeometry(m_lbl[1], 960, 1200, 7400, 360);
    m_cmdSalir = new QPushButton(QString::fromUtf8("&Salir _"), work);
    m_cmdSalir->setObjectName(baseui::controlObjectName("cmdSalir", 0));
    baseui::setTwipsGeometry(m_cmdSalir, 9105, 1860, 1500, 465);

    connect(m_cmd[0], &QPushButton::clicked, this, [this] { cmdElegir_Click(); });
    connect(m_cmd[1], &QPushButton::clicked, this, [this] { cmdImportar_Click(); });
    connect(m_cmdSalir, &QPushButton::clicked, this, [this] { cmdSalir_Click(); });
}

std::string F_IMP340::strTexto(std::int32_t p_lngNumero, const std::string& p_strDefecto) const
{
    return transferui::strTexto(kPantalla, p_lngNumero, TQ340_MAIN::strIdiomaAplicacion(), p_strDefecto);
}

void F_IMP340::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event on every showing. Without the flag a later one would read the stored
    // path again over the one in the box.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void F_IMP340::Form_Load()
{
    platform::guarded("Form_Load", [&] {
        AplicarPantalla(kPantalla, this, TQ340_MAIN::strIdiomaAplicacion());
        m_txt->setText(qt(QLG_FINI::strLeerClaveIni(TQ340_MAIN::strFicheroINI(), kPantalla, "Fic", "")));
        // With no open return there are no invoices to be replaced, so the warning of label 5
        // gives way to the text of label 6. This comes after AplicarPantalla so that it copies
        // whatever text that call leaves there.
        if (!objLibro) m_lbl[5]->setText(m_lbl[6]->text());
        // The array has seven places but the constructor fills no m_lbl[2], hence the null check.
        // The hidden label 6 is passed over by isVisible, which can be asked here because Qt has
        // shown the children by the time the show event arrives.
        for (QLabel* caption : m_lbl)
            if (caption && caption->isVisible()) baseui::fitLabelText(caption);
    });
}

void F_IMP340::resizeEvent(QResizeEvent* event)
{
    // The constructor calls resize before m_fra0 exists, but Qt holds the resize event of a hidden
    // widget back until it is about to be shown, so m_fra0 is set here.
    QWidget::resizeEvent(event);
    int left = (width() - m_fra0->width()) / 2;
    int top = (height() - m_fra0->height()) / 2;
    // The frame sits a little above the centre when there is room. If pixels(500) is 33, a window
    // 200 pixels taller than the frame gives top 100 and then 67, while one 60 taller gives 30,
    // which stays. A window smaller than the frame gives a negative value, which the move below
    // turns into 0 so that the top left corner stays in reach.
    if (top - baseui::pixels(500) > 0) top -= baseui::pixels(500);
    m_fra0->move(std::max(0, left), std::max(0, top));
}

void F_IMP340::cmdElegir_Click()
{
    platform::guarded("cmd_Click", [&] {
        platform::FileChoiceRequest request;
        request.initialFolder = QLG_FIC::strCarpetaInicialDialogo(m_txt->text().toStdString());
        request.filters = {strTexto(3, "Todos") + " (*.*)|*.*", strTexto(4, "Archivos de texto") + "(*.txt)|*.txt"};
        std::string path;
        // Cancelling leaves both the box and the stored path as they were.
        if (!platform::userInterface().chooseFile(request, path) || path.empty()) return;
        m_txt->setText(qt(path));
        // Form_Load reads this key back, so the next window starts with this file.
        QLG_FINI::EscribirClaveIni(TQ340_MAIN::strFicheroINI(), kPantalla, "Fic", path);
    });
}

void F_IMP340::cmdImportar_Click()
{
    platform::guarded("Importar", [&] {
        const std::string path = m_txt->text().toStdString();
        if (platform::MsgBox(strTexto(1, "A continuación se va a proceder a analizar el fichero con los datos a importar.") +
                                 "\r\n\r\n" + strTexto(2, "¿Desea continuar?"),
                             platform::vb::Question + platform::vb::YesNo, "Ardenako Kontseilua") != platform::vb::Yes)
            return;
        transfer::clsImportador340 importer;
        // Local pointers, because the importer may set them through its reference arguments. The
        // members take them over only on success, so a failed attempt does not disturb the result
        // of an earlier one.
        runtime::CollectionPtr declarant = objLibro ? objLibro->colDatosDeclarante : nullptr;
        runtime::CollectionPtr header = objLibro ? objLibro->colDatosDeclaracion : nullptr;
        bool changed = false;
        const bool ok = importer.booImportar(path, objLibro ? objLibro->Dtb() : nullptr, changed, declarant, header);
        if (ok) {
            m_colDeclarante = declarant;
            m_colDeclaracion = header;
            m_strSustituida = importer.strIdentificativoSustituido;
        }
        // Only ever set, never cleared: a later import that changes nothing must not hide an
        // earlier change. It is noted for a failed import too, since cmdSalir_Click decides by it.
        if (changed) m_booBdModificada = true;
        if (ok) MostrarFacturas();
    });
}

void F_IMP340::MostrarFacturas()
{
    platform::guarded("MostrarFacturas", [&] {
        if (frmLibro) {
            // This window's hold on the old book is dropped before the books window closes, and
            // the pending events run before the book is opened anew. Both members are empty from
            // here on, so another import from this window would be one without an open return.
            objLibro.reset();
            frmLibro->close();
            frmLibro = nullptr;
            QCoreApplication::processEvents();
        }
        // Reached when cmdSalir_Click comes here after an import that changed the database but did
        // not succeed: no instances were kept, so there is nothing to show.
        if (!m_colDeclarante || !m_colDeclaracion) {
            close();
            return;
        }
        auto book = books::clsGestorLibros().objLibroFacturas(m_colDeclarante, m_colDeclaracion, false);
        Mdi* main = nullptr;
        // The cast is assigned on every turn, so main ends null when no top-level window is an
        // Mdi, and the branch below closes this window instead.
        for (QWidget* top : QApplication::topLevelWidgets())
            if ((main = qobject_cast<Mdi*>(top))) break;
        if (main && book) {
            // A books window on the return the import replaced shows a book
            // that is gone: it closes, the lists it would open being up.
            if (!m_strSustituida.empty()) main->CerrarLibroFacturas(m_strSustituida);
            main->LibroFacturas(book, this);
            // The lists open behind are not opened again: they show the
            // imported return (and a declarant it brought) at once, and the
            // imported return's books stay in front of them.
            main->RefrescarListas();
            // Stays empty when there is no object dictionary; the call below is made all the same.
            std::string identifier;
            if (const auto dictionary = TQ340_MAIN::gobjGestorObjetos())
                dictionary->RecuperarValor("DECLARACION", "IDENTIFICATIVO", identifier, *m_colDeclaracion);
            main->booTraerLibroFacturas(identifier);
        } else {
            close();
        }
    });
}

void F_IMP340::cmdSalir_Click()
{
    // After a change the user is taken to the book rather than back to a view of the data as it
    // was before.
    if (m_booBdModificada) MostrarFacturas();
    else close();
}

void F_IMP340::Descargar()
{
    close();
    QCoreApplication::processEvents();
}

// ---- the component ------------------------------------------------------------

F_IMP340Component::F_IMP340Component()
{
    m_dispatcher.add("Descargar", 0, [this](platform::Arguments&, runtime::Variant&, runtime::Error*) {
        // Unloading a window that was never created does nothing and still counts as done.
        if (m_form) m_form->Descargar();
        return true;
    });
}

QWidget* F_IMP340Component::Formulario()
{
    // Later calls return the same window, so the objLibro and frmLibro set on it between calls
    // stay in place.
    if (!m_form) m_form = new F_IMP340;
    return m_form;
}

bool F_IMP340Component::invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                               runtime::Error* error)
{
    return m_dispatcher.invoke(operation, arguments, result, error);
}

}  // namespace transferui
