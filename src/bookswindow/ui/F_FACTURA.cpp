// The invoice entry form. It never edits its record in place: whenever it
// needs the record as the user sees it, it builds a new one from its current
// record, the screen and a fresh calculation, and every change that matters
// is followed by a refresh (read back, shown again, validated without being
// saved), so that the amounts, the enabled fields, the label colours and the
// counters always belong to the record on the screen.
#include "bookswindow/ui/F_FACTURA.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "base/QLG_FOR.h"
#include "base/RegionalForms.h"
#include "base/ui/ControlNames.h"
#include "base/ui/ctlTextBox.h"
#include "books/B_LISTAS.h"
#include "books/BookRecordStore.h"
#include "books/BookServices.h"
#include "books/TQ340_MAIN.h"
#include "books/clsFactura.h"
#include "books/clsGestorCamposControlados.h"
#include "books/clsGestorLibros.h"
#include "books/clsLibroFacturas.h"
#include "bookswindow/ui/BooksWindowSeams.h"
#include "bookswindow/ui/F_GDI.h"
#include "bookswindow/ui/InvoiceEntryLayout.h"
#include "bookswindow/ui/ShellServices.h"
#include "bookswindow/ui/clsControlCampos.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "messages/clsRegError.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "rules/UnreadableFindings.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ui/B_Controles.h"
#include "screens/ui/GestorPantallasQt.h"
#include "validation/clsValNIF.h"

namespace bookswindowui {

namespace {

// Steps run under the wait cursor, each on its own: the first failure gives
// the pointer back before its box is shown, and the rest go on.
class WaitCursorSteps {
public:
    // The title is kept as a bare pointer, so it must outlive the object; the callers in this file
    // pass string literals.
    explicit WaitCursorSteps(const char* title) : m_title(title) { QApplication::setOverrideCursor(Qt::WaitCursor); }
    WaitCursorSteps(const WaitCursorSteps&) = delete;
    WaitCursorSteps& operator=(const WaitCursorSteps&) = delete;
    ~WaitCursorSteps() { done(); }
    // A failure in body is caught here, so the caller's next step still runs. After the first
    // failure the remaining steps go on without the wait cursor, since done() has already put the
    // pointer back and later calls to it do nothing.
    template <class Body>
    void operator()(Body&& body)
    {
        platform::Failure caught;
        if (!platform::catchFailure(body, caught)) {
            done();
            platform::showFailure(caught, m_title);
        }
    }
    void done()
    {
        // Qt keeps override cursors on a stack, so one set needs exactly one restore. done() can
        // be reached from a failed step, from an explicit call and from the destructor; the flag
        // keeps the second and third from popping a cursor that belongs to someone else, for
        // instance an outer MEM_PAN still at work.
        if (m_waiting) QApplication::restoreOverrideCursor();
        m_waiting = false;
    }

private:
    const char* m_title;
    bool m_waiting = true;
};

// The key under which the screen services look up this form's controls and under which its
// messages are found. Comun is the object that holds the fields shared by the books, next to one
// object of the book's own kind.
constexpr const char* Pantalla = "F_FACTURA";
constexpr const char* Comun = "LF_COM";

using runtime::isOneOf;

// Raises a failure rather than returning null, so callers can use the result at once; they run
// inside guarded or quiet steps, which turn the failure into a message or drop it.
objects::clsgestorObjetos& dictionary()
{
    const auto& objetos = books::bookServices().objetos;
    if (!objetos) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *objetos;
}

clsGestorPantallas& screens()
{
    const auto& pantallas = shellServices().pantallas;
    if (!pantallas) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *pantallas;
}

std::string idioma() { return TQ340_MAIN::strIdiomaAplicacion(); }

// A record is a collection of collections: the outer key is the object, such as LF_COM, and the
// inner one holds its properties. An object that is missing, or an entry that is not a collection,
// raises InvalidCall, so a reading helper cannot mistake it for an empty value.
runtime::Collection& instanceOf(const runtime::Collection& data, const std::string& object)
{
    const runtime::Variant* item = data.find(object);
    runtime::Collection* values = item ? item->collectionPtr() : nullptr;
    if (!values) platform::raiseFailure(runtime::err::InvalidCall);
    return *values;
}

std::string textOf(const runtime::Collection& data, const std::string& object, const std::string& property)
{
    std::string value;
    dictionary().RecuperarValor(object, property, value, instanceOf(data, object));
    return value;
}

// The result of RecuperarValor is not looked at: a value it leaves untouched reads as zero here
// and in wholeOf, and as an empty text in textOf. A missing object still raises, through
// instanceOf.
runtime::Currency amountOf(const runtime::Collection& data, const std::string& object, const std::string& property)
{
    runtime::Currency value;
    dictionary().RecuperarValor(object, property, value, instanceOf(data, object));
    return value;
}

std::int32_t wholeOf(const runtime::Collection& data, const std::string& object, const std::string& property)
{
    std::int32_t value = 0;
    dictionary().RecuperarValor(object, property, value, instanceOf(data, object));
    return value;
}

// Writing is stricter than reading: a value the dictionary refuses raises a failure, so the
// enclosing step stops at that property instead of going on with the old one.
void put(runtime::Collection& data, const std::string& object, const std::string& property, runtime::Variant value)
{
    if (!dictionary().AsignarValor(object, property, value, instanceOf(data, object))) platform::raiseFailure(13);
}

// The whole number a box's text reads as, 0 for anything else.
std::int32_t wholeNumber(const std::string& text)
{
    std::int32_t number = 0;
    runtime::Error error;
    // A refused conversion sets number back to 0, whatever was left in it. Thus " 2 " reads as 2
    // and an empty box as 0, which the key tests on box 13 treat as "not 2".
    if (!regional::roundToLong(regional::Val(runtime::trim(text)), number, &error)) number = 0;
    return number;
}

}  // namespace

struct F_FACTURA::Impl {
    F_FACTURA* q;
    InvoiceEntryControls c;

    // True while MEM_PAN writes a record into the controls. refreshUnlessLoading and the lbl51
    // link look at it, so that a control set by the program does not start another refresh.
    bool booCargando = false;
    // Tells txt_LostFocus whether there is anything to refresh. txt_Change sets it, also for texts
    // written by MEM_PAN, which is why MEM_PAN clears it as its last act.
    bool booDatosCambiados = false;
    bool booSinTipo = false;
    // The disbursement state as chkEsp_Click last saw it. PAN_MEM reads this flag and not the
    // check box, so the handler has to run whenever the box changes.
    bool booSuplidos = false;
    // Index of the text box that lost the focus last; after a move to another record the cursor
    // goes back to that box.
    std::int32_t intUltimoCampo = 0;
    // The findings of the latest validation, or null when it had none. The messages button shows
    // this list and the labels are configured from it.
    std::shared_ptr<clsListaErrores> objListaErroresFactura;
    std::unique_ptr<clsControlCampos> objControlCampos;
    std::vector<QPushButton*> colBotones;
    // Makes Form_Load run on the first show alone. booCerrado, below, is set on closing, so that a
    // box losing its focus at that moment does not start a refresh of a form that is going away.
    bool booCargado = false;
    bool booCerrado = false;
    // The stored values of the record that cannot be read, and the screen as
    // it showed them: each is a finding while its field shows what it did.
    std::vector<books::BookRecordStore::UnreadableValue> colIlegibles;
    // Null means there is nothing to compare, and AgregarIlegibles then adds no findings. When
    // set, it is a full PAN_MEM reading taken just after the record was shown.
    runtime::CollectionPtr colMostrado;
    std::int32_t lngNumIlegible = 0;

    explicit Impl(F_FACTURA* form) : q(form) {}

    // ---- the books window's current panel ---------------------------------
    std::string strObjetoLibro()
    {
        // The panel is asked at each call and nothing is stored here. Without a panel, or when the
        // question fails, the result is an empty text, which matches none of the book names tested
        // in this form.
        std::string object;
        platform::quietly([&] {
            if (q->frmFacturas) object = q->frmFacturas->strObjeto(-1);
        });
        return object;
    }
    bool booIGICLibro()
    {
        bool igic = false;
        platform::quietly([&] {
            if (q->frmFacturas) igic = q->frmFacturas->booIGIC(-1);
        });
        return igic;
    }
    std::int32_t lngApartadoGenericoLibro()
    {
        // Stays 0 when there is no panel or the question fails. Positions count from 1, so with 0
        // Form_Load shows none of the four particular frames and MEM_PAN takes no book part from
        // the record.
        std::int32_t tab = 0;
        platform::quietly([&] {
            if (q->frmFacturas) tab = q->frmFacturas->lngApartadoGenerico();
        });
        return tab;
    }
    books::clsLibroFacturas* libro() const { return q->frmFacturas ? q->frmFacturas->objLF() : nullptr; }
    db::Database& database() const
    {
        // Both the book and its database are checked, and a missing one raises a failure, so a
        // reference handed out here is never made from a null pointer.
        books::clsLibroFacturas* lf = libro();
        db::Database* dtb = lf ? lf->Dtb() : nullptr;
        if (!dtb) platform::raiseFailure(runtime::err::ObjectNotSet);
        return *dtb;
    }
    std::string mensaje(std::int32_t number, const std::string& fallback) const
    {
        return TQ340_MAIN::strMensajeDefecto(Pantalla, number, fallback);
    }

    // ---- lookups over the screen interface ---------------------------------
    QObject* controlOf(const std::string& object, const std::string& property)
    {
        QObject* control = nullptr;
        // Gives null when the screen interface does not find the control; callers test for it and
        // leave that field alone.
        if (!screensui::booObtenerReferenciaControl(screens(), q, Pantalla, object, property, control)) return nullptr;
        return control;
    }

    // ---- load -----------------------------------------------------------------
    void Form_Load();
    void LeerIlegibles();
    void AgregarIlegibles(const runtime::Collection& D, clsListaErrores& list, bool validateOnly);
    void ConfigurarControlCampos();
    void HablilitacionCampo(const std::string& object, const std::string& property, bool enabled, bool special);
    void EnfocarUltimoCampo();

    // ---- showing --------------------------------------------------------------
    void MEM_PAN(runtime::Collection& D);
    void MEM_PAN_OptionButton(const std::string& object, const std::string& property, const runtime::Collection& D,
                              QRadioButton* const (&group)[2]);
    void AjustarDescripcionOperacion();

    // ---- editing --------------------------------------------------------------
    void RecalcularPantalla();
    void MostrarDescripcionCodigo(std::int32_t index, const std::string& list, bool numeric);
    void PantallaBusqueda();
    void cmdSel_Click(std::int32_t index);
    void txt_Change(std::int32_t index);
    void txt_LostFocus(std::int32_t index);
    void chkEsp_Click();
    void refreshUnlessLoading();

    // ---- reading back and acceptance ------------------------------------------
    void PAN_MEM(runtime::Collection& D);
    void PAN_MEM_OptionButton(const std::string& object, const std::string& property, runtime::Collection& D,
                              QRadioButton* const (&group)[2]);
    bool booProcesoAceptar(bool ask, bool& cancelled, bool validateOnly);
    void ActualizarErrores(const std::shared_ptr<clsListaErrores>& list);
    void HabilitarBotones(bool enabled);
    void cmd_Click(std::int32_t index);
    void cmdMover_Click(std::int32_t index);
    void cmdMensajes_Click();

    void connectHandlers();
};

// ---------------------------------------------------------------------------
// The form
// ---------------------------------------------------------------------------

F_FACTURA::F_FACTURA(QWidget* parent) : QDialog(parent), d(std::make_unique<Impl>(this))
{
    // The controls have to exist before the handlers are connected, because connectHandlers walks
    // the maps and pointers that the build call fills in.
    buildInvoiceEntryForm(this, d->c);
    d->connectHandlers();
}

F_FACTURA::~F_FACTURA() = default;

void F_FACTURA::showEvent(QShowEvent* event)
{
    // Loading waits for the first show because the caller sets the panel, the record and booAlta
    // after construction. The flag is raised before Form_Load runs: loading lets pending events
    // through, and a show event arriving then must not load a second time.
    QDialog::showEvent(event);
    if (d->booCargado) return;
    d->booCargado = true;
    d->Form_Load();
}

void F_FACTURA::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on to the next field, as Tab does, and types nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // QDialog would answer Enter by pressing its default button; moving the focus and
        // accepting the event here keeps the key from reaching it.
        focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool F_FACTURA::eventFilter(QObject* watched, QEvent* event) { return QDialog::eventFilter(watched, event); }

void F_FACTURA::done(int result)
{
    // Closing is never a refresh, and anything but Accept hands back nothing
    // (Esc is the Cancel button).
    d->booCerrado = true;
    if (result != QDialog::Accepted) DatosGrabados = nullptr;
    // The label configuration and the button list are given up before the dialog closes. Code
    // still running afterwards finds a null objControlCampos, which ActualizarErrores tests, and
    // an empty list, over which HabilitarBotones does nothing.
    platform::quietly([&] {
        if (d->objControlCampos) d->objControlCampos->Cerrar();
        d->objControlCampos.reset();
        d->colBotones.clear();
    });
    QDialog::done(result);
}

// ---------------------------------------------------------------------------
// Load, field configuration
// ---------------------------------------------------------------------------

void F_FACTURA::Impl::connectHandlers()
{
    for (auto& [index, box] : c.txt) {
        // The index is copied so that each lambda holds its own number, independent of the loop
        // variable.
        const std::int32_t i = index;
        QObject::connect(box, &ctlTextBox::Change, q, [this, i] { txt_Change(i); });
        QObject::connect(box, &ctlTextBox::LostFocus, q, [this, i] { txt_LostFocus(i); });
    }
    for (auto& [index, button] : c.cmdSel) {
        const std::int32_t i = index;
        QObject::connect(button, &QPushButton::clicked, q, [this, i] { cmdSel_Click(i); });
    }
    // toggled fires for changes made by the program as well as by the user, so MEM_PAN setting
    // this box also runs chkEsp_Click, whereas the handlers that go through refreshUnlessLoading
    // stay quiet during a load.
    QObject::connect(c.chkEsp0, &QCheckBox::toggled, q, [this] { chkEsp_Click(); });
    QObject::connect(c.chkMC205, &QCheckBox::toggled, q, [this] { refreshUnlessLoading(); });
    for (QRadioButton* option : {c.OptTOI[0], c.OptTOI[1], c.OptClaveDeclarado[0], c.OptClaveDeclarado[1]})
        QObject::connect(option, &QRadioButton::toggled, q, [this](bool checked) {
            // Changing the choice in a pair raises toggled twice, for the button switched off and
            // for the one switched on. Reacting to the second kind gives one refresh per choice.
            if (checked) refreshUnlessLoading();
        });
    QObject::connect(c.Image1, &LinkLabel::clicked, q, [this] { PantallaBusqueda(); });
    QObject::connect(c.lbl51, &LinkLabel::clicked, q, [this] {
        if (!booCargando) PantallaBusqueda();
    });
    for (std::int32_t i = 0; i < 2; ++i) {
        QObject::connect(c.cmd[i], &QPushButton::clicked, q, [this, i] { cmd_Click(i); });
        QObject::connect(c.cmdMover[i], &QPushButton::clicked, q, [this, i] { cmdMover_Click(i); });
    }
    QObject::connect(c.cmdMensajes0, &QPushButton::clicked, q, [this] { cmdMensajes_Click(); });
}

void F_FACTURA::Impl::Form_Load()
{
    // Remembers whether a step failed. Steps do not stop one another, but the block that closes
    // the calculated fields is skipped once something before it went wrong.
    bool failed = false;
    auto step = [&](auto&& body) {
        if (!platform::guarded("Form_Load", body)) failed = true;
    };
    step([&] { q->strNombre = Pantalla; });
    const std::int32_t tab = lngApartadoGenericoLibro();
    const bool igic = booIGICLibro();
    step([&] {
        if (!q->frmFacturas) return;
        c.imgTitulo->setPixmap(q->frmFacturas->imgApartado());
        c.lblTitulo->setText(QString::fromStdString(q->frmFacturas->strTituloApartado()));
    });
    step([&] {
        c.imgIGIC->setVisible(igic);
        c.imgXUQ->setVisible(!igic);
    });
    step([&] { c.lbl.at(44)->setText(QString::fromStdString(mensaje(igic ? 3 : 2, ""))); });
    step([&] {
        for (auto& [index, label] : c.lblDescripcion) label->clear();
        c.lblDescripcion.at(14)->setText(QString::fromStdString(mensaje(1, "Operación habitual")));
    });
    step([&] { colBotones = {c.cmd[0], c.cmd[1], c.cmdMover[0], c.cmdMover[1]}; });
    step([&] { ConfigurarControlCampos(); });
    step([&] {
        // Frame 4 is the model: frames 1 to 3 are laid on its place with its width and colour but
        // keep their own height. The frame whose number is the panel's tab is then the visible
        // one; with tab 2, frames 1, 3 and 4 are hidden.
        QWidget* model = c.fraParticular[4];
        for (std::int32_t i = 1; i <= 4; ++i) {
            QWidget* frame = c.fraParticular[i];
            if (i != 4) {
                baseui::setBackColour(frame, model->palette().color(QPalette::Window));
                frame->setGeometry(model->x(), model->y(), model->width(), frame->height());
            }
            frame->setVisible(i == tab);
        }
    });
    step([&] {
        // The form fits the visible frame: shorter for the smaller books.
        if (tab == 4 || tab < 1 || tab > 4) return;
        // The height saved is taken from the form and the buttons alike. With frame 4 at 200 and
        // the shown frame at 150, delta is 50: the buttons move up by 50 and the form becomes 50
        // shorter. Tab 4 needs no change, and a tab outside 1 to 4 has no frame to measure.
        const int delta = c.fraParticular[4]->height() - c.fraParticular[tab]->height();
        c.fraBotones->move(c.fraBotones->x(), c.fraBotones->y() - delta);
        q->setFixedSize(q->width(), q->height() - delta);
    });
    step([&] { AplicarPantalla(Pantalla, q); });
    step([&] { fitInvoiceEntryCaptions(c); });
    step([&] { c.chkEsp0->setToolTip(QString::fromStdString(mensaje(4, ""))); });
    step([&] { screensui::InicializarInterfaz(screens(), q, dictionary(), Pantalla, idioma()); });
    if (!failed) {
        step([&] {
            // Tax amount, invoice total and surcharge amount start closed; MEM_PAN opens them
            // later where the record's rules allow it. In LF_OPI the operation key is closed
            // together with its list button, so it can be changed neither by typing nor by
            // choosing.
            screensui::DesHabilitar(screens(), Comun, "COM_CUOTA_IMPUESTO", q, Pantalla);
            screensui::DesHabilitar(screens(), Comun, "COM_IMPORTE_TOTAL_FACTURA", q, Pantalla);
            screensui::DesHabilitar(screens(), "LF_EXP", "EXP_RECARGO_EQ_CUOTA", q, Pantalla);
            if (strObjetoLibro() == "LF_OPI") {
                screensui::DesHabilitar(screens(), Comun, "COM_CLAVE_OPERACION", q, Pantalla);
                c.cmdSel.at(14)->setEnabled(false);
            }
            // The caption is kept as it stands before any count is added. ActualizarErrores starts
            // from it each time, so the counts do not pile up behind one another.
            c.strTagMensajes = c.cmdMensajes0->text();
        });
    }
    step([&] {
        c.cmdMover[0]->setVisible(!q->booAlta);
        c.cmdMover[1]->setVisible(!q->booAlta);
    });
    step([&] {
        if (q->Datos) MEM_PAN(*q->Datos);
    });
    // Has to follow MEM_PAN, since it photographs the screen as the record left it, and come
    // before the validation below, which turns what it found into findings.
    step([&] { LeerIlegibles(); });
    step([&] {
        bool cancelled = false;
        booProcesoAceptar(false, cancelled, true);
    });
}

void F_FACTURA::Impl::LeerIlegibles()
{
    // Cleared before anything else, so that the values of the record shown before do not count
    // against the next one after a move, even when the reading below is skipped or fails.
    colIlegibles.clear();
    colMostrado.reset();
    lngNumIlegible = 0;
    // A record being added has no stored values to read.
    if (q->booAlta || !q->Datos) return;
    platform::quietly([&] {
        lngNumIlegible = wholeOf(*q->Datos, Comun, "COM_NUM_REGISTRO");
        books::BookRecordStore store;
        db::Error error;
        // The store has to be prepared before it can be asked, and the conditions stop at the
        // first that fails. With no unreadable value colMostrado stays null, and later validations
        // have nothing to compare.
        if (!store.booPreparar(database(), strObjetoLibro(), booIGICLibro(), error) ||
            !store.booValoresIlegibles(lngNumIlegible, colIlegibles, error) || colIlegibles.empty())
            return;
        colMostrado = runtime::Collection::create();
        // The snapshot goes through PAN_MEM, the same path that booProcesoAceptar uses later, so
        // both sides of the comparison have undergone the same conversions and calculation. A
        // difference then comes from a change of the field and not from the way it was read.
        PAN_MEM(*colMostrado);
    });
}

// A value that could not be read stays a grave finding of its field until
// the field shows something else. The book letter is not on the form, and
// saving writes the book's own: it is told on opening, and mended by Accept.
void F_FACTURA::Impl::AgregarIlegibles(const runtime::Collection& D, clsListaErrores& list, bool validateOnly)
{
    if (colIlegibles.empty() || !colMostrado) return;
    std::vector<books::BookRecordStore::UnreadableValue> kept;
    for (const auto& value : colIlegibles) {
        if (runtime::equalsNoCase(value.property, "COM_TIPO_LIBRO")) {
            if (validateOnly) kept.push_back(value);
            continue;
        }
        // Starts as true, so when the lookup itself fails the finding is kept. A property missing
        // from either reading counts as changed and its finding is dropped; otherwise the two
        // values must be equal. A field that showed 0 keeps its finding until it shows, say, 12.
        bool same = true;
        platform::quietly([&] {
            const runtime::Variant* now = instanceOf(D, value.object).find(value.property);
            const runtime::Variant* then = instanceOf(*colMostrado, value.object).find(value.property);
            same = now && then && *now == *then;
        });
        if (same) kept.push_back(value);
    }
    std::string letter;
    // A failure here leaves the letter empty and the findings are still registered.
    platform::quietly([&] { letter = books::clsGestorLibros().strCalcularTipoLibro(strObjetoLibro(), booIGICLibro()); });
    rules::registrarValoresIlegibles(list, kept, letter, lngNumIlegible, strObjetoLibro(), booIGICLibro(), idioma());
}

void F_FACTURA::Impl::ConfigurarControlCampos()
{
    // Built anew on each call. The fields are linked to their labels one by one under their own
    // guard, so a failure costs one label its colour and not the rest.
    objControlCampos = std::make_unique<clsControlCampos>();
    for (const InvoiceFieldLabel& field : invoiceFieldLabels()) {
        platform::guarded("ConfigurarControlCampos", [&] {
            objControlCampos->AgregarRelaccion(field.object, field.property, c.lbl.at(field.label));
        });
    }
}

void F_FACTURA::Impl::HablilitacionCampo(const std::string& object, const std::string& property, bool enabled,
                                         bool special)
{
    platform::guarded("HablilitacionCampo", [&] {
        // Enabling asks the control first and leaves it alone when it is already open. Disabling
        // is carried out without asking, because the special flag has to be passed on even for a
        // field that is already closed.
        if (enabled) {
            QObject* control = nullptr;
            if (!screensui::booObtenerReferenciaControl(screens(), q, Pantalla, object, property, control) ||
                !control)
                platform::raiseFailure(91);
            auto* widget = qobject_cast<QWidget*>(control);
            auto* box = qobject_cast<ctlTextBox*>(control);
            // A ctlTextBox answers through its own Enabled(), other controls through the plain
            // widget state. A control that is not a widget counts as disabled.
            const bool isEnabled = box ? box->Enabled() : widget && widget->isEnabled();
            if (!isEnabled) screensui::Habilitar(screens(), object, property, q, Pantalla);
        } else {
            screensui::DesHabilitar(screens(), object, property, q, Pantalla, special);
        }
    });
}

void F_FACTURA::Impl::EnfocarUltimoCampo()
{
    platform::quietly([&] {
        const auto found = c.txt.find(intUltimoCampo);
        if (found == c.txt.end()) return;
        // isVisibleTo leaves out a box inside one of the hidden book frames, and a closed box is
        // passed over too; the focus then stays where it is. The focus is given to the inner box,
        // which is the part that takes the typing.
        if (found->second->isVisibleTo(q) && found->second->Enabled()) found->second->innerBox()->setFocus();
    });
    QApplication::processEvents();
}

// ---------------------------------------------------------------------------
// Showing a record
// ---------------------------------------------------------------------------

void F_FACTURA::Impl::MEM_PAN(runtime::Collection& D)
{
    WaitCursorSteps step("MEM->PAN");
    // The values are written first and the enabled states are worked out afterwards from D:
    // general rules first, then the exceptions of the books and operation keys, so a later step
    // overrides an earlier one. Moving a step changes which rule wins.
    booCargando = true;
    // E tells whether the disbursement box may be used, S whether this record is shown as a
    // disbursement, T whether the total may be typed. They start as false, so a step that fails
    // before deciding leaves the closed answer.
    bool E = false, S = false, T = false;
    const std::string G = strObjetoLibro();
    std::string K;

    step([&] {
        // The screen gets a collection of its own: the common part and this book's part come from
        // D, and the other kinds are filled with fresh defaults, so that their hidden boxes do not
        // keep values of a record shown earlier.
        runtime::Collection C;
        auto copyOf = [&](const std::string& object) {
            const runtime::Variant* item = D.find(object);
            if (!item) platform::raiseFailure(runtime::err::InvalidCall);
            C.add(*item, object);
        };
        copyOf(Comun);
        const std::int32_t tab = lngApartadoGenericoLibro();
        std::int32_t position = 0;
        const runtime::CollectionPtr generics = books::clsGestorLibros().colLista_TipoFacturaGenerico();
        for (const runtime::Variant& item : *generics) {
            // Counted before the empty names are skipped, because the tab number refers to the
            // place in the whole list. In a list of three whose second name is empty, tab 3 still
            // means the third.
            ++position;
            const std::string g = *item.stringPtr();
            if (g.empty()) continue;
            if (position == tab) {
                copyOf(g);
            } else {
                auto defaults = runtime::Collection::create();
                dictionary().booCrearObjeto(g, *defaults);
                C.add(runtime::Variant(defaults), g);
            }
        }
        clsInterfazPantalla* screen = screens().interfaz(Pantalla);
        if (!screen) platform::raiseFailure(5);
        screensui::QtFormControls controls(q);
        screen->booMEM_PAN(controls, C, dictionary());
    });
    step([&] {
        if (G == "LF_OPI") {
            MEM_PAN_OptionButton("LF_OPI", "OPI_TIPO_OPERACION", D, c.OptTOI);
            MEM_PAN_OptionButton("LF_OPI", "OPI_CLAVE_DECLARADO", D, c.OptClaveDeclarado);
        } else if (G == "LF_REC") {
            // The tick box counts when the deductible amount is bound to the control with index
            // 205. Both "X" and "S" read as ticked, while PAN_MEM writes "S". Setting the box
            // raises its handler, which booCargando keeps from refreshing.
            const std::string manual = textOf(D, "LF_REC", "REC_CUOTA_DEDUCIBLE_MANUAL");
            if (QObject* control = controlOf("LF_REC", "REC_CUOTA_DEDUCIBLE")) {
                const baseui::ControlId id = baseui::controlId(qobject_cast<QWidget*>(control));
                if (id.index == 205) c.chkMC205->setChecked(manual == "X" || manual == "S");
            }
        }
    });
    // Read in a step of its own: if it fails, K stays empty, which is in none of the key lists
    // below, and the later steps take their ordinary branches.
    step([&] { K = textOf(D, Comun, "COM_CLAVE_OPERACION"); });
    // The listed keys rule disbursements out in any book. For the rest, LF_OPI allows them unless
    // its operation type is "A", and the other books allow them. So key "Q" gives false in LF_EXP,
    // and an empty key gives true there.
    step([&] {
        if (isOneOf(K, {"Q", "F", "S", "T", "W", "Z", "1", "2", "3", "4", "5", "6", "7", "8"}))
            E = false;
        else if (G == "LF_OPI")
            E = textOf(D, "LF_OPI", "OPI_TIPO_OPERACION") != "A";
        else
            E = true;
    });
    // With key B or J in LF_EXP or LF_REC and a zero base, the total is what the user types. Key
    // "J" with base 0 gives true; with base 100 it gives false and the total follows the general
    // rules.
    step([&] {
        T = isOneOf(K, {"B", "J"}) && (G == "LF_EXP" || G == "LF_REC") &&
            amountOf(D, Comun, "COM_BASE_IMPONIBLE").isZero();
    });
    step([&] {
        if (E) {
            // A change of this box starts chkEsp_Click, which refreshes the form inside this very
            // call. The nested round stores the state the box now has, finds it unchanged when it
            // comes here, and raises no further signal, so the recursion ends.
            c.chkEsp0->setEnabled(true);
            const bool ticked = runtime::trimUpper(textOf(D, Comun, "COM_SUPLIDOS")) == "X";
            // Its handler runs at once when the state changes, as a click would.
            c.chkEsp0->setChecked(ticked);
            S = ticked;
        } else {
            // Unticking a ticked box runs chkEsp_Click, which clears booSuplidos. Disabling alone
            // would leave the flag set, and PAN_MEM would go on writing zero amounts for a record
            // that may not be a disbursement.
            c.chkEsp0->setChecked(false);
            c.chkEsp0->setEnabled(false);
        }
    });
    // Declared outside the steps because the ones below ask it through enabledIn. If it cannot be
    // obtained it stays null, and the list buttons that depend on enabledIn alone are closed.
    std::shared_ptr<books::clsGestorCamposControlados> set;
    step([&] {
        set = books::clsFactura().objCamposControlados(G, D, booSinTipo);
        if (!set) return;
        // The controlled fields are numbered from 1 up to and including the count.
        for (std::int32_t i = 1; i <= set->lngNumCamposControlados(); ++i) {
            const std::string object = set->strObjeto(i), field = set->strCampo(i);
            HablilitacionCampo(object, field, set->booCampoHabilitado(object, field),
                               set->booCampoEspecial(object, field));
        }
    });
    // True for a field that the rules both control and enable. It asks the rule set and not the
    // widget, so closing a box by hand does not change its answer.
    auto enabledIn = [&](const char* object, const char* field) {
        return set && set->booCampoControlado(object, field) && set->booCampoHabilitado(object, field);
    };
    // Closed after the general rules whatever they said: the surcharge rate is chosen from the
    // list of button 2 and not typed.
    step([&] { HablilitacionCampo("LF_EXP", "EXP_RECARGO_EQ_TIPO", false, false); });
    step([&] {
        if (!set) return;
        // Calculation codes 3 and 5 open the rate list even where the rate box itself is closed. A
        // field the rules do not control gives code 0, which opens nothing by itself.
        const std::int32_t code =
            set->booCampoControlado(Comun, "COM_TIPO_IMPOSITIVO") ? set->lngCodigoCalculo(Comun, "COM_TIPO_IMPOSITIVO") : 0;
        c.cmdSel.at(1)->setEnabled(code == 3 || code == 5 || enabledIn(Comun, "COM_TIPO_IMPOSITIVO"));
    });
    step([&] { c.cmdSel.at(3)->setEnabled(enabledIn(Comun, "COM_PAIS")); });
    step([&] {
        if (G != "LF_EXP") return;
        c.cmdSel.at(2)->setEnabled(enabledIn("LF_EXP", "EXP_RECARGO_EQ_TIPO"));
        // The keys S, T and W close the surcharge list even when the rules have just opened it, so
        // this line must come second.
        if (isOneOf(K, {"S", "T", "W"})) c.cmdSel.at(2)->setEnabled(false);
    });
    step([&] {
        if (!booSinTipo || isOneOf(K, {"B", "J", "5"})) return;
        c.txt.at(10)->setEnabledBox(enabledIn(Comun, "COM_CUOTA_IMPUESTO"));
        screensui::DesHabilitar(screens(), Comun, "COM_TIPO_IMPOSITIVO", q, Pantalla);
    });
    step([&] {
        // A record without tax rate says so in the rate box, which would
        // otherwise show a zero rate as nothing.
        if (booSinTipo && amountOf(D, Comun, "COM_TIPO_IMPOSITIVO").isZero()) {
            c.txt.at(9)->setText("ST");
            c.txt.at(9)->setStrCodigo("T999999");
        }
    });
    step([&] {
        // For these keys the surcharge amount, box 107, follows the rule set; for other keys this
        // step leaves the box as the general rules put it.
        if (G != "LF_EXP" || !isOneOf(K, {"D", "K", "3", "6"})) return;
        if (enabledIn("LF_EXP", "EXP_RECARGO_EQ_CUOTA")) {
            c.txt.at(107)->setEnabledBox(true);
        } else {
            c.txt.at(107)->setEnabledBox(false);
            screensui::DesHabilitar(screens(), "LF_EXP", "EXP_RECARGO_EQ_CUOTA", q, Pantalla);
        }
    });
    step([&] {
        // Comes after the general rules, which may have closed the total, so that it can be typed
        // in the case worked out for T.
        if (T) HablilitacionCampo(Comun, "COM_IMPORTE_TOTAL_FACTURA", true, false);
    });
    step([&] {
        if (G != "LF_EXP") return;
        // The property and means-of-payment lists follow the rules, but the code box EXP_COD_MEDIO
        // is closed regardless, so its code comes from button 17. LF_REC does the same below with
        // button 21.
        c.cmdSel.at(108)->setEnabled(enabledIn("LF_EXP", "EXP_SITUACION"));
        c.cmdSel.at(17)->setEnabled(enabledIn("LF_EXP", "EXP_COD_MEDIO"));
        HablilitacionCampo("LF_EXP", "EXP_COD_MEDIO", false, false);
    });
    step([&] {
        if (G != "LF_REC") return;
        c.cmdSel.at(21)->setEnabled(enabledIn("LF_REC", "REC_COD_MEDIO"));
        HablilitacionCampo("LF_REC", "REC_COD_MEDIO", false, false);
    });
    step([&] {
        // Among the last steps on purpose: whatever the rules or T opened before, a disbursement
        // closes the amounts again.
        if (!S) return;
        // A disbursement carries no tax amounts to type.
        for (const char* field : {"COM_BASE_IMPONIBLE", "COM_TIPO_IMPOSITIVO", "COM_CUOTA_IMPUESTO",
                                  "COM_IMPORTE_TOTAL_FACTURA", "COM_BASE_IMPONIBLE_COSTE"})
            screensui::DesHabilitar(screens(), Comun, field, q, Pantalla);
        c.cmdSel.at(1)->setEnabled(false);
        if (G == "LF_EXP") screensui::DesHabilitar(screens(), "LF_EXP", "EXP_RECARGO_EQ_CUOTA", q, Pantalla);
    });
    step([&] { AjustarDescripcionOperacion(); });
    // Both flags are lowered after the final write. Had booDatosCambiados been cleared earlier,
    // the Change signals of the boxes just filled would have raised it again, and merely leaving a
    // field would cost a refresh.
    booCargando = false;
    booDatosCambiados = false;
}

void F_FACTURA::Impl::MEM_PAN_OptionButton(const std::string& object, const std::string& property,
                                           const runtime::Collection& D, QRadioButton* const (&group)[2])
{
    // The stored value is compared with the Tag of each button, both trimmed and in capitals, so "
    // a " selects the button tagged "A". A value matching neither leaves the pair empty. If the
    // value cannot be read, the buttons stay as they are.
    std::string value;
    if (!platform::guarded("MEM_PAN_OptionButton",
                           [&] { value = runtime::trimUpper(textOf(D, object, property)); }))
        return;
    for (QRadioButton* option : group) {
        platform::guarded("MEM_PAN_OptionButton", [&] {
            const bool selected = runtime::trimUpper(option->property("Tag").toString().toStdString()) == value;
            // An exclusive pair cannot clear its selected button by itself.
            option->setAutoExclusive(false);
            option->setChecked(selected);
            option->setAutoExclusive(true);
        });
    }
}

void F_FACTURA::Impl::AjustarDescripcionOperacion()
{
    platform::quietly([&] { layOutOperationDescription(c.lblDescripcion.at(14)); });
}

// ---------------------------------------------------------------------------
// Editing
// ---------------------------------------------------------------------------

void F_FACTURA::Impl::RecalcularPantalla()
{
    // The screen is read and calculated into a new record, shown again with the calculated
    // amounts, and then validated, which reads the screen once more. q->Datos is not replaced, so
    // nothing typed reaches the current record here. The steps fail silently and separately.
    auto D = runtime::Collection::create();
    platform::quietly([&] { PAN_MEM(*D); });
    platform::quietly([&] { MEM_PAN(*D); });
    platform::quietly([&] {
        bool cancelled = false;
        booProcesoAceptar(false, cancelled, true);
    });
}

void F_FACTURA::Impl::refreshUnlessLoading()
{
    // Without this test a control set by MEM_PAN would start a new refresh in the middle of
    // showing a record.
    if (!booCargando) RecalcularPantalla();
}

void F_FACTURA::Impl::MostrarDescripcionCodigo(std::int32_t index, const std::string& list, bool numeric)
{
    platform::quietly([&] {
        const std::string description =
            B_LISTAS::strLista_ObtenerDescripcion(list, c.txt.at(index)->Text(), numeric, idioma());
        c.lblDescripcion.at(index)->setText(QString::fromStdString(description));
    });
}

void F_FACTURA::Impl::txt_Change(std::int32_t index)
{
    std::string list;
    platform::quietly([&] {
        // Country (3) and identification key (13) are handled together because the composition
        // text depends on both: it appears when the key reads 2 and a country is given, and is
        // emptied otherwise. With key "2" and country "FR", box 3 is described from
        // LISTA_PAISES_INTRAC; with key "1", from LISTA_PAISES and without composition.
        if (index == 3 || index == 13) {
            const bool key2 = wholeNumber(c.txt.at(13)->Text()) == 2;
            const std::string country = runtime::trimUpper(c.txt.at(3)->Text());
            std::string composition;
            if (key2 && !country.empty())
                composition = B_LISTAS::strLista_ObtenerDescripcion("LISTA_COMPOSICION_NIT", country, false, idioma());
            c.lblComposicionNif->setText(QString::fromStdString(composition));
            list = index == 13 ? "LISTA_ID_PAIS_RESID" : key2 ? "LISTA_PAISES_INTRAC" : "LISTA_PAISES";
        }
    });
    platform::quietly([&] {
        if (index != 14) return;
        const std::string key = runtime::trimUpper(c.txt.at(14)->Text());
        if (key == "-") {
            c.txt.at(14)->setText("");  // raises Change again, which shows the default description
        } else if (key.empty()) {
            // list is left empty here, so the lookup further down is skipped and does not
            // overwrite this default text.
            c.lblDescripcion.at(14)->setText(QString::fromStdString(mensaje(1, "Operación habitual")));
        } else {
            list = B_LISTAS::strListaOperacionesLibro(strObjetoLibro());
        }
    });
    if (index == 108) list = "LISTA_SITUACION_INMUEBLE";
    if (index == 17) list = "LISTA_MEDIO_COBRO";
    if (index == 21) list = "LISTA_MEDIO_PAGO";
    if (!list.empty()) MostrarDescripcionCodigo(index, list, false);
    AjustarDescripcionOperacion();
    // Set for program changes too; the refresh itself waits until the box loses the focus, so a
    // half-typed value is not calculated.
    booDatosCambiados = true;
}

void F_FACTURA::Impl::txt_LostFocus(std::int32_t index)
{
    // Noted before the early return, so the last box is known even when nothing was changed in it.
    intUltimoCampo = index;
    // Passing through the fields without typing costs no refresh, and neither does the focus lost
    // while the form closes.
    if (!booDatosCambiados || booCerrado) return;
    auto D = runtime::Collection::create();
    platform::quietly([&] { PAN_MEM(*D); });
    // The same round as RecalcularPantalla, with the two tax numbers formatted between reading and
    // showing. The formatted text goes into the new record, and MEM_PAN brings it to the boxes.
    for (const char* property : {"COM_NIF", "COM_NIF_REPRESENTANTE"}) {
        platform::quietly([&] {
            std::string value;
            platform::quietly([&] { value = textOf(*D, Comun, property); });
            validation::clsValNIF nif;
            nif.booAutoFormato(true);
            nif.strValor(value);
            put(*D, Comun, property, runtime::Variant(nif.strValor()));
        });
    }
    platform::quietly([&] { MEM_PAN(*D); });
    platform::quietly([&] {
        bool cancelled = false;
        booProcesoAceptar(false, cancelled, true);
    });
}

void F_FACTURA::Impl::chkEsp_Click()
{
    platform::quietly([&] {
        // Has to come before the recalculation, since PAN_MEM decides from this flag whether to
        // zero the amounts. booCargando is not tested: when MEM_PAN itself changes the box, the
        // amounts on the screen must be worked out again as well.
        booSuplidos = c.chkEsp0->isChecked();
        booDatosCambiados = true;
    });
    RecalcularPantalla();
}

namespace {

// One row per list button, giving the field it fills and how its list window is opened. The list
// name is not here because for several buttons it depends on the book, the tax, the operation key
// or the identification key; cmdSel_Click works it out.
struct PickList {
    // Index in cmdSel, which need not be the index of the box filled. The box is found through
    // object and property.
    std::int32_t button;
    const char* object;
    const char* property;
    std::int32_t title;  // message of "CLS"
    std::int32_t width, height;
    bool extended;
};

// A button without a row opens no list; clicking it would just recalculate the screen. Button
// numbers must stay unique, as the search in cmdSel_Click keeps the last match.
constexpr PickList kPickLists[] = {
    {13, "LF_COM", "COM_CLAVE_ID", 92, 8000, 3000, false},
    {14, "LF_COM", "COM_CLAVE_OPERACION", 93, 10500, 6000, true},
    {1, "LF_COM", "COM_TIPO_IMPOSITIVO", 90, 0, 0, false},
    {2, "LF_EXP", "EXP_RECARGO_EQ_TIPO", 91, 0, 0, false},
    {3, "LF_COM", "COM_PAIS", 35, 10000, 6000, false},
    {401, "LF_OPI", "OPI_CODIGO_ESTADO", 35, 10000, 6000, false},
    {108, "LF_EXP", "EXP_SITUACION", 45, 10000, 6000, false},
    {17, "LF_EXP", "EXP_COD_MEDIO", 46, 0, 3000, false},
    {21, "LF_REC", "REC_COD_MEDIO", 47, 0, 3000, false},
};

}  // namespace

void F_FACTURA::Impl::cmdSel_Click(std::int32_t index)
{
    const PickList* row = nullptr;
    std::string listName;
    const std::string B = strObjetoLibro();
    const bool igic = booIGICLibro();
    // The count is checked because this line stands outside the guarded block and at() throws for
    // a missing index.
    const std::string K = c.txt.count(14) ? c.txt.at(14)->Text() : std::string();
    const bool chosen = platform::guarded("cmdSel_Click", [&] {
        for (const PickList& entry : kPickLists)
            if (entry.button == index) row = &entry;
        if (!row) return;
        switch (index) {
        case 13: listName = "LISTA_ID_PAIS_RESID"; break;
        case 14: listName = B_LISTAS::strListaOperacionesLibro(B); break;
        case 1: listName = invoiceRateList(B, igic, K); break;
        case 2:
            listName = igic ? "LISTA_TIPOS_RECARGO_EQUIVALENCIA_IGIC" : "LISTA_TIPOS_RECARGO_EQUIVALENCIA";
            break;
        // The same choice as in txt_Change, so that a code picked here is found again when its
        // description is looked up.
        case 3: listName = wholeNumber(c.txt.at(13)->Text()) == 2 ? "LISTA_PAISES_INTRAC" : "LISTA_PAISES"; break;
        case 401: listName = "LISTA_PAISES_INTRAC"; break;
        case 108: listName = "LISTA_SITUACION_INMUEBLE"; break;
        case 17: listName = "LISTA_MEDIO_COBRO"; break;
        case 21: listName = "LISTA_MEDIO_PAGO"; break;
        default: break;
        }
    });
    if (chosen && row) {
        std::string code, description;
        bool accepted = false;
        platform::guarded("cmdSel_Click", [&] {
            const std::string title = TQ340_MAIN::strMensajeDefecto("CLS", row->title, "");
            const auto& lists = books::bookServices().listas;
            const runtime::Variant* item = lists ? lists->find(listName) : nullptr;
            runtime::CollectionPtr list;
            // A list that is missing or is not a collection ends this block with a failure;
            // accepted is then still false, and the boxes are not touched.
            if (!item || !item->tryGetCollection(list) || !list) platform::raiseFailure(5);
            // A rate box shows the rate, the others their code.
            std::string current;
            if (auto* box = qobject_cast<ctlTextBox*>(controlOf(row->object, row->property)))
                current = index == 1 || index == 2 ? invoiceRateCode(box->Text()) : box->Text();
            accepted = screensui::booDesplegarListaDescripciones(list, idioma(), code, description, title, row->width,
                                                                 row->height, true, "", "", row->extended, current);
        });
        if (accepted) {
            // Two values are kept apart from here on: shown is the text for the box, code is what
            // was chosen. They differ for the rate buttons 1 and 2 and are the same for the
            // others.
            std::string shown = code;
            platform::guarded("cmdSel_Click", [&] {
                if (index != 1 && index != 2) return;
                shown = invoiceRateText(code, booSinTipo);
                // A rate code has seven characters and starts with T: "T999999" passes, a shorter
                // code or one with another first letter does not.
                const bool rateCode = code.size() == 7 && code[0] == 'T';
                if (rateCode) booDatosCambiados = true;
                // The amount in the tax box belongs to the rate used before, so choosing a new
                // rate empties it ahead of the recalculation. It is kept for keys B, J and 5 in
                // LF_EXP and LF_REC, for the choice shown as "ST", and when the surcharge list was
                // used.
                const bool keepsQuota = isOneOf(K, {"B", "J", "5"}) && (B == "LF_EXP" || B == "LF_REC");
                if (index == 1 && rateCode && shown != "ST" && !keepsQuota)
                    if (QObject* quota = controlOf(Comun, "COM_CUOTA_IMPUESTO"))
                        if (auto* box = qobject_cast<ctlTextBox*>(quota)) box->setText("");
            });
            platform::guarded("cmdSel_Click", [&] {
                QObject* control = controlOf(row->object, row->property);
                auto* box = qobject_cast<ctlTextBox*>(control);
                if (!box) return;
                box->innerBox()->setFocus();
                box->setText(shown);
                box->setStrCodigo(code);
            });
        }
    }
    // Runs even if the list was cancelled or failed, so the screen is consistent again whichever
    // way the block above ended.
    RecalcularPantalla();
}

void F_FACTURA::Impl::PantallaBusqueda()
{
    auto D = runtime::Collection::create();
    auto step = [](auto&& body) { platform::guarded("PantallaBusqueda", body); };
    step([&] { PAN_MEM(*D); });
    F_GDI search(q);
    step([&] {
        // The search tells the two taxes apart by the name: LF_EXP becomes LF_EXP_IGIC in an IGIC
        // book.
        const std::string object = strObjetoLibro() + (booIGICLibro() ? "_IGIC" : "");
        runtime::CollectionPtr common;
        if (const runtime::Variant* item = D->find(Comun)) item->tryGetCollection(common);
        search.CargarParametrosEntrada(object, common, &database());
    });
    step([&] { search.exec(); });
    // D is shown again after an accepted search alone; after a cancelled one the screen keeps what
    // the user had typed.
    if (search.booAceptar) {
        step([&] { MEM_PAN(*D); });
        step([&] {
            bool cancelled = false;
            booProcesoAceptar(false, cancelled, true);
        });
    }
}

// ---------------------------------------------------------------------------
// Reading back, acceptance, navigation
// ---------------------------------------------------------------------------

void F_FACTURA::Impl::PAN_MEM(runtime::Collection& D)
{
    WaitCursorSteps step("PAN->MEM");
    const std::string G = strObjetoLibro();
    // The record is built in layers and the order matters: declaration data, a copy of the common
    // part, defaults for the book parts, then the screen values over them, the controls handled by
    // hand, the disbursement zeros and finally the calculation.
    step([&] {
        books::clsLibroFacturas* lf = libro();
        if (lf && lf->colDatosDeclaracion) D.add(runtime::Variant(lf->colDatosDeclaracion), "DECLARACION");
    });
    step([&] {
        // The common part is copied from the current record, so properties without a control keep
        // their values while q->Datos itself stays as it was. Without a current record the step
        // fails and D has no common part.
        auto common = runtime::Collection::create();
        if (!q->Datos || !dictionary().booCopiarObjeto(Comun, instanceOf(*q->Datos, Comun), *common))
            platform::raiseFailure(runtime::err::InvalidCall);
        D.add(runtime::Variant(common), Comun);
    });
    step([&] {
        const runtime::CollectionPtr generics = books::clsGestorLibros().colLista_TipoFacturaGenerico();
        for (const runtime::Variant& item : *generics) {
            const std::string g = *item.stringPtr();
            // The book parts start from defaults and not from the current record: what no control
            // or later step supplies has its default value in D.
            auto defaults = runtime::Collection::create();
            dictionary().booCrearObjeto(g, *defaults);
            D.add(runtime::Variant(defaults), g);
        }
    });
    step([&] {
        clsInterfazPantalla* screen = screens().interfaz(Pantalla);
        if (!screen) platform::raiseFailure(5);
        screensui::QtFormControls controls(q);
        screen->booPAN_MEM(controls, D, dictionary());
    });
    step([&] {
        if (G == "LF_OPI") {
            PAN_MEM_OptionButton("LF_OPI", "OPI_TIPO_OPERACION", D, c.OptTOI);
            PAN_MEM_OptionButton("LF_OPI", "OPI_CLAVE_DECLARADO", D, c.OptClaveDeclarado);
        } else if (G == "LF_REC") {
            if (QObject* control = controlOf("LF_REC", "REC_CUOTA_DEDUCIBLE")) {
                const baseui::ControlId id = baseui::controlId(qobject_cast<QWidget*>(control));
                // Ticked is written as "S" and not ticked as an empty text, so a mark taken away
                // by the user does not survive in the record. When the amount is not bound to
                // control 205 the result is empty too.
                const bool ticked = id.index == 205 && c.chkMC205->isChecked();
                put(D, "LF_REC", "REC_CUOTA_DEDUCIBLE_MANUAL", runtime::Variant(ticked ? "S" : ""));
            }
        }
    });
    step([&] { put(D, Comun, "COM_MODIFICADO_PAN", runtime::Variant("X")); });
    step([&] {
        // The mark is written in both cases, since the copied common part may still carry an "X"
        // from before the box was unticked.
        if (!booSuplidos) {
            put(D, Comun, "COM_SUPLIDOS", runtime::Variant(""));
            return;
        }
        // The amounts are set to zero after the screen was read and before the calculation, so
        // figures still standing in the boxes do not enter it. The surcharge amount belongs to
        // LF_EXP and is zeroed in that book alone.
        put(D, Comun, "COM_SUPLIDOS", runtime::Variant("X"));
        for (const char* field : {"COM_BASE_IMPONIBLE", "COM_TIPO_IMPOSITIVO", "COM_CUOTA_IMPUESTO",
                                  "COM_IMPORTE_TOTAL_FACTURA", "COM_BASE_IMPONIBLE_COSTE"})
            put(D, Comun, field, runtime::Variant(runtime::Currency()));
        if (G == "LF_EXP") put(D, "LF_EXP", "EXP_RECARGO_EQ_CUOTA", runtime::Variant(runtime::Currency()));
    });
    // Last of the steps, because it works on the values all the others have put into D.
    step([&] { books::clsFactura().booCALCULAR(D, false); });
    // The wait cursor is given back before pending events are handled, so whatever they open or
    // repaint does so with the ordinary pointer. Those events may include clicks, which is why the
    // callers that save switch their buttons off first.
    step.done();
    QApplication::processEvents();
}

void F_FACTURA::Impl::PAN_MEM_OptionButton(const std::string& object, const std::string& property,
                                           runtime::Collection& D, QRadioButton* const (&group)[2])
{
    platform::guarded("PAN_MEM_OptionButton", [&] {
        // With no button of the pair checked, the empty text is stored, which MEM_PAN_OptionButton
        // shows again as an empty pair unless a Tag is empty.
        std::string value;
        for (QRadioButton* option : group)
            if (option->isChecked()) {
                value = runtime::trimUpper(option->property("Tag").toString().toStdString());
                break;
            }
        put(D, object, property, runtime::Variant(value));
    });
}

bool F_FACTURA::Impl::booProcesoAceptar(bool ask, bool& cancelled, bool validateOnly)
{
    // Reads, validates and, unless validateOnly is set, saves. ask adds a Cancel button to the
    // refusal message. In a validate-only call the result says that the validation ran, not that
    // the record is valid; the findings go to the screen through ActualizarErrores.
    cancelled = false;
    // Cleared on entry, so DatosGrabados is set only when this very call has saved the record; a
    // later refresh clears it again.
    q->DatosGrabados = nullptr;
    bool notSaved = false;
    auto D = runtime::Collection::create();
    std::shared_ptr<clsListaErrores> list;
    const bool ran = platform::guarded("booProcesoAceptar", [&] {
        PAN_MEM(*D);
        books::clsLibroFacturas* lf = libro();
        if (lf && lf->colDatosDeclarante) D->add(runtime::Variant(lf->colDatosDeclarante), "DECLARANTE");
        const auto& errores = shellServices().errores;
        if (!errores) platform::raiseFailure(runtime::err::ObjectNotSet);
        list = errores->objCrearListaErrores();
        if (!list) platform::raiseFailure(runtime::err::ObjectNotSet);
        const auto& validator = books::bookServices().validador;
        if (!validator) platform::raiseFailure(runtime::err::ObjectNotSet);
        bool nifOk = false;
        bool valid = validator->booValidarFactura(*D, *list, nifOk);
        AgregarIlegibles(*D, *list, validateOnly);
        // The count is taken again because the unreadable values are added after the validator has
        // given its verdict. A record it accepted is still refused when one of them is grave.
        if (list->lng_NumErroresGraves_Rapida() > 0) valid = false;
        if (valid || validateOnly) return;
        notSaved = true;
        // Only a grave finding refuses the record, and always with its message.
        if (list->lng_NumErroresGraves_Rapida() == 0) return;
        const std::shared_ptr<clsRegError> first = list->objPrimerError();
        if (!first) return;
        std::string field;
        const std::string object = runtime::trim(first->strObjeto);
        // field comes back from this call with the property concerned, and is used below to put
        // the cursor there. It may stay empty, and then the focus does not move.
        const std::string text = first->strMsgBox(errores.get(), idioma(), field);
        const int style = (ask ? platform::vb::OKCancel : platform::vb::OKOnly) | platform::vb::Critical;
        // cancelled tells the caller that the user chose to give the edits up. cmdMover_Click then
        // moves on without saving; otherwise the cursor goes to the field at fault.
        cancelled = platform::MsgBox(text, style, c.lblTitulo->text().toStdString()) == platform::vb::Cancel;
        if (!cancelled && !field.empty()) screensui::Enfocar(screens(), object, field, q, Pantalla);
    });
    // A failure anywhere in the block counts as a refusal, so the saving below is not reached with
    // a record that was only partly checked.
    if (!ran) notSaved = true;
    // Done before saving and also after a failure, so the counters do not keep the figures of an
    // earlier validation. list may be null at this point; the counts are then 0.
    platform::quietly([&] { ActualizarErrores(list); });
    if (!notSaved && !validateOnly) {
        platform::guarded("booProcesoAceptar", [&] {
            if (books::clsFactura().booMEM_BAS(q->booAlta, strObjetoLibro(), booIGICLibro(), *D, database()))
                q->DatosGrabados = D;
            else
                notSaved = true;
        });
        // Covers a failure thrown while saving: the lambda then never reached its else branch, and
        // the missing DatosGrabados is what shows that nothing was stored.
        if (!q->DatosGrabados) notSaved = true;
    }
    return !notSaved;
}

void F_FACTURA::Impl::ActualizarErrores(const std::shared_ptr<clsListaErrores>& list)
{
    platform::quietly([&] {
        // The display is first put back to "no findings", so if a count fails further down, the
        // button does not offer the list of an earlier validation.
        objListaErroresFactura.reset();
        c.cmdMensajes0->setText(c.strTagMensajes);
        c.cmdMensajes0->setEnabled(false);
        const std::int32_t grave = list ? list->lng_NumErroresGraves_Rapida() : 0;
        const std::int32_t warnings = list ? list->lng_NumAvisos_Rapida() : 0;
        c.lblErrores[0]->setText(QString::number(grave));
        c.lblErrores[1]->setText(QString::number(warnings));
        const std::int32_t entries = list && list->colErrores() ? list->colErrores()->count() : 0;
        if (entries > 0) {
            // With five entries the caption kept at loading gets ": 5" after it. The list is held
            // for the button just when there is something to show.
            c.cmdMensajes0->setText(c.strTagMensajes + QStringLiteral(": ") + QString::number(entries));
            c.cmdMensajes0->setEnabled(true);
            objListaErroresFactura = list;
        }
    });
    // Separate from the block above, so the labels are configured even if the counters failed, and
    // also when the list is null.
    platform::quietly([&] {
        if (objControlCampos)
            objControlCampos->ConfigurarElementos(objListaErroresFactura.get(), shellServices().errores.get(),
                                                  idioma());
    });
}

void F_FACTURA::Impl::HabilitarBotones(bool enabled)
{
    for (QPushButton* button : colBotones) platform::quietly([&] { button->setEnabled(enabled); });
}

void F_FACTURA::Impl::cmd_Click(std::int32_t index)
{
    bool staysOpen = false;
    q->DatosGrabados = nullptr;
    // The buttons are off during the work because PAN_MEM lets pending events through; a second
    // click on Accept would otherwise start another save inside the first.
    HabilitarBotones(false);
    if (!platform::guarded("cmd_Click", [&] {
            // Any button but 0 skips the saving and goes straight to reject below, where done()
            // makes sure nothing is handed back.
            if (index != 0) return;
            bool cancelled = false;
            if (!booProcesoAceptar(false, cancelled, false)) staysOpen = true;
        }))
        staysOpen = true;
    // Switched on again before the decision to close, so a refused record leaves a usable form.
    HabilitarBotones(true);
    // A refusal or a failure keeps the form open with what the user typed; closing follows a
    // successful save or the other button.
    if (staysOpen) return;
    if (index == 0)
        q->accept();
    else
        q->reject();
}

void F_FACTURA::Impl::cmdMover_Click(std::int32_t index)
{
    // Off for the whole move, for the same reason as in cmd_Click: events are handled during it,
    // and a second click would move twice.
    HabilitarBotones(false);
    QApplication::processEvents();
    bool move = false;
    platform::guarded("cmdMover_Click", [&] {
        bool cancelled = false;
        // Saved, or refused and the user chose Cancel: the edits are dropped
        // unsaved and the form moves on. OK keeps it on the record.
        move = booProcesoAceptar(true, cancelled, false) || cancelled;
    });
    if (move) {
        std::int32_t number = 0;
        // The number comes from the record the form was showing, which is the place in the panel
        // from which the previous or next one is looked for.
        platform::guarded("cmdMover_Click", [&] { number = wholeOf(*q->Datos, Comun, "COM_NUM_REGISTRO"); });
        platform::guarded("cmdMover_Click", [&] {
            if (!q->frmFacturas) return;
            if (index == 0)
                q->frmFacturas->Anterior(number);
            else
                q->frmFacturas->Siguiente(number);
        });
        platform::guarded("cmdMover_Click", [&] {
            if (!q->frmFacturas) return;
            std::string object;
            std::int32_t selected = 0;
            bool igic = false;
            q->frmFacturas->DatosElementoSeleccionado(object, selected, igic);
            // With nothing selected after the move, the form stays on the record it has.
            if (object.empty() || selected <= 0) return;
            auto next = runtime::Collection::create();
            // The new record is read into a collection of its own, and q->Datos is replaced once
            // the reading has succeeded; until then the current record remains whole.
            if (!books::clsFactura().booBAS_MEM(object, igic, selected, database(), *next, 0, nullptr)) return;
            q->Datos = next;
            // The same order as in Form_Load: show, take the snapshot of the unreadable values,
            // validate. Validating before the snapshot would compare this record with the values
            // of the one before.
            MEM_PAN(*q->Datos);
            LeerIlegibles();
            bool cancelled = false;
            booProcesoAceptar(false, cancelled, true);
        });
        // The user goes on in the same field of the new record, provided that box is still visible
        // and open there.
        EnfocarUltimoCampo();
    }
    HabilitarBotones(true);
}

void F_FACTURA::Impl::cmdMensajes_Click()
{
    platform::guarded("cmdMensajes_Click", [&] {
        if (!objListaErroresFactura) return;
        // The shared list goes along with the call, so the receiver can hold it even when a
        // refresh puts another in its place. Without the service the click does nothing.
        if (const auto& show = booksWindowServices().mostrarMensajesFactura) show(q, objListaErroresFactura);
    });
}

}  // namespace bookswindowui
