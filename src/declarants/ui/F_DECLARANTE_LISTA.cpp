// The declarant list window. Every command that changes data reloads the list
// from its first page and positions it on the declarant concerned; the boxes
// of letters are refilled after New, Modify and Delete, which applies a
// letter filter once more.
#include "declarants/ui/F_DECLARANTE_LISTA.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "app/TQ340_MAIN.h"
#include "app/clsGestorRed.h"
#include "base/QLG_BAS.h"
#include "base/ui/ControlNames.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "declarants/DeclarantSupport.h"
#include "declarants/NameRangeFilter.h"
#include "declarants/clsModNifPrivada.h"
#include "declarants/ui/DeclarantForms.h"
#include "declarants/ui/F_DECLARANTE.h"
#include "declarants/ui/F_NIF.h"
#include "listings/ui/F_IMP_SEL.h"
#include "lists/ListServices.h"
#include "lists/ui/ctrlLista.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "screens/clsGestorPantallas.h"

namespace {

// Shows the declarants in a paged list, narrows it by a range of letters and runs the commands on
// the selected row. Form_Load connects the list control to the databases, applies the filter
// before the first read and then fills the letter boxes. Those boxes keep their bounds in
// colAcotacion, from which AplicarFiltro composes the list's condition. Buttons, double click and
// Esc all go through Cmd_Click, where the NIF serves as lock key and as the position to return to
// after a reload. New and Modify wait in a local event loop, during which this window may itself
// be closed.
constexpr const char* kPantalla = "F_DECLARANTE_LISTA";
constexpr const char* kClave = "C010_NIF";
constexpr const char* kTituloConsejo = "Ardenako Kontseilua";

// The network access object; without one (no shared work folder) every
// lock is granted.
bool Bloquear(const std::string& p_strNif)
{
    const auto& network = TQ340_MAIN::globales().gobjGestorRed;
    return !network || network->booBloquear(declarants::kObjetoDeclarante, p_strNif);
}

// Mirrors Bloquear: without a network object the lock was granted without being recorded, so there
// is nothing to release.
void Desbloquear(const std::string& p_strNif)
{
    if (const auto& network = TQ340_MAIN::globales().gobjGestorRed)
        network->Desbloquear(declarants::kObjetoDeclarante, p_strNif);
}

// A null collection, a missing key and a value that yields no text give an empty string, so
// callers can pass the list's selection without testing it first.
std::string textOf(const runtime::Collection* p_col, const char* p_strClave)
{
    std::string text;
    if (!p_col) return text;
    if (const runtime::Variant* value = p_col->find(p_strClave)) value->toString(text);
    return text;
}

// The list control reaches the program's screen and message managers.
void InstalarServiciosLista()
{
    // The services are shared by the program, so they are installed only while one of the two
    // managers is missing; then both are set again from the globals.
    if (lists::listServices().pantallas && lists::listServices().mensajes) return;
    lists::ListServices services;
    services.pantallas = TQ340_MAIN::globales().gobjGestorPantallas;
    services.mensajes = TQ340_MAIN::gobjGestorMensajes();
    lists::installListServices(std::move(services));
}

}  // namespace

F_DECLARANTE_LISTA::F_DECLARANTE_LISTA(QWidget* parent) : QWidget(parent) { build(); }

void F_DECLARANTE_LISTA::build()
{
    setObjectName(kPantalla);
    setWindowTitle(QString::fromUtf8("Lista de Declarantes_"));
    setFont(baseui::formFont(8.25));
    resize(baseui::pixels(9405), baseui::pixels(7200));

    m_fra = new QFrame(this);
    m_fra->setObjectName(baseui::controlObjectName("Fra", 0));
    baseui::setBackColour(m_fra, QColor(0xE0, 0xE0, 0xE0));
    baseui::setTwipsGeometry(m_fra, 0, 0, 9075, 6705);

    m_lblTitulo = new QLabel(QString::fromUtf8("Lista de Declarantes_"), m_fra);
    m_lblTitulo->setObjectName(baseui::controlObjectName("lblTitulo", 0));
    m_lblTitulo->setFont(baseui::formFont(12));
    m_lblTitulo->setAutoFillBackground(true);
    QPalette palette = m_lblTitulo->palette();
    palette.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    palette.setColor(QPalette::WindowText, Qt::white);
    m_lblTitulo->setPalette(palette);
    m_lblTitulo->setIndent(baseui::pixels(120));
    baseui::setTwipsGeometry(m_lblTitulo, 0, 0, 9075, 345);

    const char* captions[2] = {"Nombre(desde)_", "Nombre(Hasta)_"};
    for (int i = 0; i < 2; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(captions[i]), m_fra);
        caption->setObjectName(baseui::controlObjectName("Lbl", i));
        // Captions and boxes stand in two pairs 2700 twips apart: the boxes start at 1740 and 1740
        // + 2700 = 4440.
        baseui::setTwipsGeometry(caption, 270 + i * 2700, 555, 1455, 285);
        m_cbo[i] = new QComboBox(m_fra);
        m_cbo[i]->setObjectName(baseui::controlObjectName("Cbo", i));
        // Wide enough for the Basque "(Guztiak)".
        baseui::setTwipsGeometry(m_cbo[i], 1740 + i * 2700, 510, 1200, 330);
        // Qt emits activated only for a choice made by the user. Filling the boxes or setting
        // their index in code therefore does not filter, and CargarValoresCombo has to call
        // Cbo_Click itself.
        connect(m_cbo[i], &QComboBox::activated, this, [this, i] { Cbo_Click(i); });
    }

    m_grd = new ctrlLista(m_fra);
    m_grd->setObjectName("grdDeclarantes");
    ctrlLista::PropiedadesDiseno design;
    design.WidthLista = 7455;
    design.HeightLista = 5295;
    design.VisibleNReg = false;
    m_grd->LeerPropiedades(design);
    baseui::setTwipsGeometry(m_grd, 270, 990, 7455, 5580);
    // A double click on a row is the same as the Modify button.
    connect(m_grd, &ctrlLista::DblClick, this, [this] { Cmd_Click(1); });
    connect(m_grd, &ctrlLista::BeforePrint, this, [this] { BeforePrint(); });

    struct Boton {
        int index;
        const char* caption;
        int top;
    };
    // The first number is the command that Cmd_Click switches on and the index in the control's
    // name, not the position on screen: Modify Nif is 5 yet stands third.
    const Boton buttons[6] = {{0, "&Nuevo_", 1290},      {1, "&Modificar_", 1845}, {5, "&Modificar Nif_", 2400},
                              {2, "&Borrar_", 2955},     {3, "&Declaraciones", 3510}, {4, "&Salir_", 6075}};
    for (const Boton& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), m_fra);
        button->setObjectName(baseui::controlObjectName("Cmd", b.index));
        button->setAutoDefault(false);
        baseui::setTwipsGeometry(button, 7800, b.top, 1215, 495);
        const int index = b.index;
        connect(button, &QPushButton::clicked, this, [this, index] { Cmd_Click(index); });
        m_cmd[b.index] = button;
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { Cmd_Click(4); });
}

std::string F_DECLARANTE_LISTA::strTitulo() const { return m_lblTitulo->text().toStdString(); }

void F_DECLARANTE_LISTA::Mensaje(const std::string& p_strObjeto, int p_intNumero)
{
    platform::MsgBox(TQ340_MAIN::strObtenerMensaje(p_strObjeto, p_intNumero, strIdioma), platform::vb::Information,
                     strTitulo());
}

void F_DECLARANTE_LISTA::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing the window again must not reset the list, its filter and its position.
    if (m_loaded) return;
    m_loaded = true;
    Form_Load();
}

void F_DECLARANTE_LISTA::Form_Load()
{
    platform::guarded("Carga Formulario", [&] {
        declarantsui::AplicarPantalla(kPantalla, this, strIdioma);
        // Comes before the list is configured, because the control reaches the screen and message
        // managers through these services.
        InstalarServiciosLista();
        auto& g = TQ340_MAIN::globales();
        // Both connections are dereferenced below, so a missing one stops the load here with a
        // defined failure.
        if (!g.gobjBDLectura || !g.gobjBDEscritura) platform::raiseFailure(runtime::err::ObjectNotSet);
        m_grd->FicheroINI(TQ340_MAIN::strFicheroINI());
        m_grd->objFormulario(this);
        m_grd->BDRead(g.gobjBDLectura->Dtb);
        m_grd->BDWrite(g.gobjBDEscritura->Dtb);
        m_grd->Idioma(strIdioma);
        m_grd->ConfigurarLista("LST01_ITEM");
        m_grd->FilasPagina(25);
        // New (0) and Exit (4) are left out because they work without a selected row; the other
        // four commands need one.
        for (std::int16_t index : {1, 2, 3, 5}) m_grd->AddControlDependiente("Cmd", index);
        m_grd->booEstablecerOrden("C020_NOMBRE", nullptr, "ASC");
        // Set before the first read, so a range the opener placed in colAcotacion already limits
        // the first page.
        AplicarFiltro();
        m_grd->CargarDatos(true, true);
        CargarValoresCombo();
        // Has to follow CargarValoresCombo, since it looks the bounds up among the letters loaded
        // there.
        if (colAcotacion && !colAcotacion->isEmpty()) MostrarAcotacion();
    });
    booPrimeraActivacion = true;
    PrimeraActivacion();
    // The entry form waits in a loop of its own, where the user may close this
    // list: it starts once the show is over, so that Qt no longer holds the list.
    if (booNUEVO) QTimer::singleShot(0, this, [this] { Cmd_Click(0); });
}

void F_DECLARANTE_LISTA::PrimeraActivacion()
{
    platform::quietly([&] {
        m_grd->strNumRegistros(runtime::trim(TQ340_MAIN::strObtenerMensaje("GRP", 8, strIdioma)));
        // The positioning below is done once; Form_Load raises the flag just before the call.
        if (!booPrimeraActivacion) return;
        booPrimeraActivacion = false;
        const runtime::Variant* item = Datos ? Datos->find(declarants::kObjetoDeclarante) : nullptr;
        // Without a declarant in Datos the list stays where loading left it.
        if (!item || !item->collectionPtr()) return;
        QCoreApplication::processEvents();
        std::string nif;
        TQ340_MAIN::gobjGestorObjetos()->RecuperarValor(declarants::kObjetoDeclarante, "NIF", nif,
                                                         *item->collectionPtr());
        Posicionar(nif);
    });
}

void F_DECLARANTE_LISTA::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    platform::guarded("Carga...", [&] {
        const int left = (width() - m_fra->width()) / 2;
        // The frame is centred and then raised by the height of a button: with a form 600 high, a
        // frame of 440 and a button of 30, top is 80 - 30 = 50. A negative result becomes 0, so
        // the title stays in view.
        const int top = (height() - m_fra->height()) / 2 - m_cmd[0]->height();
        m_fra->move(std::max(0, left), std::max(0, top));
    });
}

void F_DECLARANTE_LISTA::closeEvent(QCloseEvent* event)
{
    // The list control is shut down once, even if the window receives several close events, and
    // before the base class handles the event.
    if (!m_terminado) {
        m_terminado = true;
        platform::quietly([&] { m_grd->Terminar(); });
    }
    QWidget::closeEvent(event);
}

void F_DECLARANTE_LISTA::Posicionar(const std::string& p_strNif)
{
    // The list supplies the layout of its selection and only the NIF is filled in, so this code
    // need not know how the control builds its keys.
    auto selection = runtime::Collection::create();
    m_grd->InicializarColeccionSeleccion(*selection);
    ctrlLista::ModificarCampoElementoSel(*selection, kClave, p_strNif);
    m_grd->Posicionar(selection);
}

// ---- the boxes of letters ------------------------------------------------------------------

void F_DECLARANTE_LISTA::CargarValoresCombo()
{
    platform::guarded("Cargar valores combo", [&] {
        // The choice is kept as text and not as an index, because the table of letters is read
        // again and a letter may have moved. An empty box, as on the first load, has no choice to
        // keep and starts on entry 0.
        std::string remembered[2];
        bool had[2] = {false, false};
        for (int i = 0; i < 2; ++i) {
            if (m_cbo[i]->count() > 0) {
                remembered[i] = m_cbo[i]->currentText().toStdString();
                had[i] = true;
            }
            m_cbo[i]->clear();
        }
        CargarComboLetras(0);
        CargarComboLetras(1);
        for (int i = 0; i < 2; ++i) {
            const int index = had[i] ? m_cbo[i]->findText(QString::fromStdString(remembered[i]), Qt::MatchExactly) : 0;
            m_cbo[i]->setCurrentIndex(index);
            // A selection made here counts as the user's choice.
            if (index >= 0) Cbo_Click(i);
        }
    });
}

// CargarComboLetras and CambiarIdioma both take the first entry from here, so after a change of
// language CargarValoresCombo still finds the remembered choice by its text.
std::string F_DECLARANTE_LISTA::strTodos() const { return strIdioma == "E" ? "(Guztiak)" : "(Todos)"; }

void F_DECLARANTE_LISTA::CambiarIdioma(const QString& p_strIdioma)
{
    platform::quietly([&] {
        const std::string code = runtime::toUpper(p_strIdioma.toStdString());
        // E and EUS in either case select E; any other code falls back to C.
        strIdioma = code == "E" || code == "EUS" ? "E" : "C";
        declarantsui::AplicarPantalla(kPantalla, this, strIdioma);
        m_grd->Idioma(strIdioma);
        m_grd->strNumRegistros(runtime::trim(TQ340_MAIN::strObtenerMensaje("GRP", 8, strIdioma)));
        // Only the first entry is in a language; the letters and the
        // choice made stay as they are.
        for (QComboBox* box : m_cbo)
            if (box->count() > 0) box->setItemText(0, QString::fromStdString(strTodos()));
    });
}

void F_DECLARANTE_LISTA::CargarComboLetras(int p_intIndice)
{
    platform::guarded("Cargar combo", [&] {
        QComboBox* box = m_cbo[p_intIndice];
        // This entry has to be the first: Cbo_Click and CambiarIdioma recognise it by index 0. It
        // is added before the query, so it is there even when the letters cannot be read.
        box->addItem(QString::fromStdString(strTodos()));
        runtime::Collection rows;
        if (!QLG_BAS::booConsultaBaseDatos(TQ340_MAIN::globales().gobjBDEscritura->Dtb.get(), rows,
                                           "SELECT CODIGO FROM ABECEDARIO ORDER BY CODIGO"))
            return;
        for (const runtime::Variant& row : rows) {
            const runtime::Collection* fields = row.collectionPtr();
            runtime::Variant first;
            std::string letter;
            // Field 1 is the only column of the query; a row that gives no text is skipped.
            if (fields && fields->item(1, first) && first.toString(letter)) box->addItem(QString::fromStdString(letter));
        }
    });
}

void F_DECLARANTE_LISTA::MostrarAcotacion()
{
    platform::quietly([&] {
        const char* keys[2] = {declarants::kNombreDesde, declarants::kNombreHasta};
        for (int i = 0; i < 2; ++i) {
            const runtime::Variant* entry = colAcotacion->find(keys[i]);
            if (!entry || !entry->collectionPtr()) continue;
            const int index = m_cbo[i]->findText(QString::fromStdString(textOf(entry->collectionPtr(), "VALOR")));
            // Setting the index in code emits no activated, so nothing is reloaded; the filter was
            // already applied in Form_Load. The flag records that this bound is in force, without
            // which a later choice of the first entry would return early in Cbo_Click and leave
            // the bound in place.
            if (index >= 0) m_cbo[i]->setCurrentIndex(index);
            (i == 0 ? booFiltroDesde : booFiltroHasta) = true;
        }
    });
}

void F_DECLARANTE_LISTA::AplicarFiltro()
{
    // The condition and its values are composed together and handed over as a pair. They show up
    // in the list only with the next CargarDatos, which both callers run afterwards.
    std::vector<runtime::Variant> parameters;
    std::string condition;
    platform::guarded("Componer SQL filtro",
                      [&] { condition = declarants::strComponerSQLFiltro(*colAcotacion, parameters); });
    m_grd->strSQLWhere(condition, std::move(parameters));
}

void F_DECLARANTE_LISTA::Refrescar()
{
    platform::guarded("Lista declarantes", [&] {
        // Read before the reload, while the user's row is still the selected one. Posicionar comes
        // last because CargarValoresCombo may reload the list again through Cbo_Click.
        const std::string nif = textOf(m_grd->colElementoSeleccionado().get(), kClave);
        m_grd->CargarDatos(true, true);
        CargarValoresCombo();
        Posicionar(nif);
    });
}

void F_DECLARANTE_LISTA::Cbo_Click(int p_intIndice)
{
    platform::guarded("Combo Click", [&] {
        const std::string nif = textOf(m_grd->colElementoSeleccionado().get(), kClave);
        QComboBox* box = m_cbo[p_intIndice];
        const bool all = box->currentIndex() == 0;
        const std::string value = box->currentText().toStdString();
        const char* key = p_intIndice == 0 ? declarants::kNombreDesde : declarants::kNombreHasta;
        const char* op = p_intIndice == 0 ? ">=" : "<=";
        bool& flag = p_intIndice == 0 ? booFiltroDesde : booFiltroHasta;
        const bool had = flag;
        // Nothing was filtered on this side and nothing is now, so the reload is saved. This also
        // lets CargarValoresCombo call here for an unfiltered box without touching colAcotacion.
        if (!had && all) return;
        flag = !all;
        // The old bound goes first, so each side has at most one entry. Example: M in the first
        // box stores the bound with >= and the value M; going back to the first entry removes it,
        // clears the flag and reloads without a lower bound.
        if (colAcotacion->contains(key)) colAcotacion->remove(key);
        if (!all) platform::quietly([&] { declarants::ReemplazarAcotacion(*colAcotacion, key, value, op); });
        AplicarFiltro();
        QCoreApplication::processEvents();
        // Reads with the condition just set. The NIF was noted at the start, so the list can
        // return to that row if the new range still holds it.
        m_grd->CargarDatos(true, true);
        Posicionar(nif);
    });
}

// ---- commands -------------------------------------------------------------------------------

void F_DECLARANTE_LISTA::Cmd_Click(int p_intIndice)
{
    platform::guarded("Lista de declarantes", [&] {
        // Exit is handled first because it needs neither a row nor a lock.
        if (p_intIndice == 4) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->close();
            else close();
            return;
        }
        std::string nif;
        if (p_intIndice != 0) {
            const runtime::CollectionPtr selected = m_grd->colElementoSeleccionado();
            // New works with an empty NIF; the other commands do nothing when the list is empty or
            // no row is selected.
            if (m_grd->lngNumRegistros() < 1 || !selected || selected->isEmpty()) return;
            nif = textOf(selected.get(), kClave);
        }
        // Modify holds the lock before it reads what it will edit.
        if (p_intIndice == 1 && !Bloquear(nif)) {
            Mensaje("PAN", 19);
            return;
        }
        auto declarant = runtime::Collection::create();
        // Commands 0 to 3 read the declarant from storage first, since the row on screen may be
        // out of date. If that fails, the user is told and the list is read again. Modify Nif (5)
        // skips this step.
        if (p_intIndice <= 3 && !objDeclarante.booBAS_MEM(*declarant, nif)) {
            // Of these commands only Modify holds a lock at this point; Delete and Declarations
            // take theirs in their own methods.
            if (p_intIndice == 1) Desbloquear("");
            Mensaje("PAN", 17);
            m_grd->CargarDatos(true);
            return;
        }
        switch (p_intIndice) {
        case 0:
        case 1:
            NuevoModificar(p_intIndice, nif);
            break;
        case 2:
            Borrar(nif);
            break;
        case 3:
            Declaraciones(nif, declarant);
            break;
        case 5:
            ModificarNif(nif);
            break;
        default:
            break;
        }
    });
}

void F_DECLARANTE_LISTA::NuevoModificar(int p_intIndice, const std::string& p_strNif)
{
    auto data = runtime::Collection::create();
    objDeclarante.booCargar(*data, p_strNif);
    auto* form = new F_DECLARANTE;
    form->strIdioma = strIdioma;
    // For New the form keeps its empty default Datos, which is how it recognises a new record.
    if (p_intIndice == 1) form->Datos = data;

    // The entry form is modeless: the command waits here, the window system's
    // events running meanwhile, until the form has unloaded.
    QPointer<F_DECLARANTE_LISTA> self(this);
    // Replaced by the NIF of the saved declarant, so that after New the list can be positioned on
    // a row that did not exist before.
    std::string nif = p_strNif;
    bool accepted = false;
    QEventLoop wait;
    // The results are read inside the signal because the form is deleted once it has closed and
    // must not be touched after the loop. The loop is the context object, so the connection ends
    // with it.
    connect(form, &F_DECLARANTE::Descargado, &wait, [&, form] {
        if (form->DatosGrabados) {
            const runtime::Variant* saved = form->DatosGrabados->find(declarants::kObjetoDeclarante);
            if (saved && saved->collectionPtr())
                TQ340_MAIN::gobjGestorObjetos()->RecuperarValor(declarants::kObjetoDeclarante, "NIF", nif,
                                                                 *saved->collectionPtr());
        }
        accepted = form->booAceptar;
        wait.quit();
    });
    // Also ends the wait if the form is destroyed without emitting Descargado; accepted then stays
    // false.
    connect(form, &QObject::destroyed, &wait, &QEventLoop::quit);
    QMdiArea* area = declarantsui::areaDe(this);
    // Inside the area MostrarHija makes the frame delete itself and the form with it; a window of
    // its own needs the attribute set here.
    if (!area) form->setAttribute(Qt::WA_DeleteOnClose);
    declarantsui::MostrarHija(area, form);
    wait.exec();
    // The user may have closed this list during the wait; if it has been deleted, no member may be
    // used any more.
    if (!self) return;

    Desbloquear("");
    // The lock is given back before this test, so a cancelled entry releases it too. The list is
    // then left as it was, without a reload.
    if (!accepted) return;
    m_grd->CargarDatos(true, true);
    Posicionar(nif);
    CargarValoresCombo();
}

void F_DECLARANTE_LISTA::Borrar(const std::string& p_strNif)
{
    if (!Bloquear(p_strNif)) {
        Mensaje("PAN", 19);
        return;
    }
    std::size_t returns = 0;
    // Counts the declarant's stored returns for the question below. If the count fails nothing is
    // deleted, because the user could not be told what would go with the declarant.
    if (!platform::guarded("Lista de declarantes", [&] {
            returns = declarants::detail::returnsOf(declarants::detail::open(declarants::detail::userStorage()),
                                                    runtime::trimUpper(p_strNif))
                          .size();
        })) {
        Desbloquear("");
        return;
    }
    // The question ends in a line of its own with the count, such as "Número de declaraciones: 3".
    const std::string question =
        TQ340_MAIN::strObtenerMensaje("PAN", 2, strIdioma) + "\n\n" +
        TQ340_MAIN::strMensajeDefecto(kPantalla, 1, "Número de declaraciones") + ": " + std::to_string(returns);
    // Any answer but Yes, including closing the box, gives the lock back and leaves the data and
    // the list alone.
    if (platform::MsgBox(question, platform::vb::YesNo | platform::vb::Question,
                         TQ340_MAIN::strObtenerMensaje("PAN", 31, strIdioma)) != platform::vb::Yes) {
        Desbloquear("");
        return;
    }
    // The declarant goes with its returns' rows, marks and book files, or
    // nothing goes; either way the list is read again.
    objDeclarante.booELIMINAR_NIF(p_strNif);
    Desbloquear(p_strNif);
    m_grd->CargarDatos(true, true);
    // The deleted NIF can no longer be looked up, so the list is positioned on whatever it has
    // selected after the reload.
    m_grd->Posicionar(m_grd->colElementoSeleccionado());
    CargarValoresCombo();
}

// ListaDeclaraciones is a callback set from outside that opens the returns window. If it is not
// set this counts as a failed opening: the lock is released and the list stays.
void F_DECLARANTE_LISTA::Declaraciones(const std::string& p_strNif, runtime::CollectionPtr p_Declarante)
{
    if (!Bloquear(p_strNif)) {
        Mensaje("PAN", 19);
        return;
    }
    // The returns list keeps the lock and releases it when it closes; when
    // it cannot be opened the lock is given back and this window stays.
    if (ListaDeclaraciones && ListaDeclaraciones(p_Declarante)) {
        Cmd_Click(4);
        return;
    }
    Desbloquear(p_strNif);
}

void F_DECLARANTE_LISTA::ModificarNif(const std::string& p_strNif)
{
    const auto& network = TQ340_MAIN::globales().gobjGestorRed;
    // Changing a NIF asks for exclusive access instead of a lock on one declarant. If it is
    // refused, the user is told and nothing is opened; without a network object the dialog opens
    // directly.
    if (network && !network->booConectarAccesoExclusivo()) {
        Mensaje("PAN", 9);
        QCoreApplication::processEvents();
        return;
    }
    bool changed = false;
    std::string nif;
    platform::guarded("Lista de declarantes", [&] {
        // Declared before the dialog that works with it, and therefore destroyed after it.
        declarants::clsModNifPrivada owner(strIdioma);
        F_NIF dialog(owner, this);
        dialog.intAppRevision = declarants::detail::revision();
        dialog.strNif = p_strNif;
        dialog.strIdioma = strIdioma;
        dialog.strMensajeDup = TQ340_MAIN::strObtenerMensaje("CLS", 42, strIdioma);
        dialog.strTabla = "DECLARANTES";
        dialog.strCampo = "NIF";
        dialog.strMensajeProhibido = TQ340_MAIN::strObtenerMensaje("CLS", 44, strIdioma);
        dialog.exec();
        // Copied out while the dialog still exists. If the guarded block fails earlier, changed
        // stays false and the list is not reloaded.
        changed = dialog.booModificado;
        nif = dialog.strNif;
    });
    // Placed after the guarded block, so shared access is restored after a failure in the dialog
    // as well as after a normal end.
    if (network) network->booConectarAccesoCompartido();
    QCoreApplication::processEvents();
    if (!changed) return;
    m_grd->CargarDatos(true, true);
    // Uses the NIF as the dialog left it, since the old one no longer identifies the row.
    Posicionar(nif);
}

void F_DECLARANTE_LISTA::BeforePrint()
{
    // Runs as a direct call from the list's BeforePrint signal, so the cancel flag or the print
    // settings are in place when the list carries on. The titles are copied from the window's
    // caption, in the language currently shown.
    platform::quietly([&] {
        F_IMP_SEL dialog(this);
        dialog.strIdioma = strIdioma;
        dialog.strTitulo = strTitulo();
        dialog.exec();
        if (!dialog.booAceptarPulsado) {
            m_grd->booCancelarImpresion = true;
            return;
        }
        m_grd->TipoImpresion = 1;
        m_grd->strTituloImpresion = strTitulo();
        m_grd->strTituloModelo = "340";
        m_grd->strSubTituloImpresion.clear();
        m_grd->intTamanoFuenteImpresion = 10;
    });
}
