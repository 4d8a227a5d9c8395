// The main window and its menus. The windows of subsystems this build does
// not hold are reached by class identifier; a missing one is told to the
// user in the current language and nothing else happens.
#include "app/ui/Mdi.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "app/OptionalComponents.h"
#include "app/StartupSequence.h"
#include "app/TQ340_MAIN.h"
#include "app/clsGestorRed.h"
#include "app/ui/F_ESCUDO.h"
#include "app/ui/FormComponent.h"
#include "base/B_API.h"
#include "base/B_Utilidades_Comun.h"
#include "base/QLG_FIC.h"
#include "base/ui/ControlNames.h"
#include "base/ui/F_ATTCON.h"
#include "books/clsLibroFacturas.h"
#include "bookswindow/ui/F_FACTURAS.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "declarants/ui/F_DECLARANTE_LISTA.h"
#include "returns/ui/F_DECLARACION_LISTA.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ui/Pantallas.h"

#include <utility>

namespace {

// Builds the menus and routes each entry to a handler that acts on the main window or creates a
// component by class identifier, configures it and shows its form. Child windows end up in
// MostrarHija, which ties the life of form and frame together; the list methods first look for a
// child already open on the same data. The constructor builds the menus and reads the stored
// language, and Form_Load then applies texts and marks. The first show or activation after that
// brings the about window, and its closing releases the update check waiting in m_comprobacion. A
// language switch changes m_strIdioma first and then passes it on to the windows already open.
QString q(const std::string& text) { return QString::fromStdString(text); }

// A child window that closes itself (its Exit button, or handing over to the
// next window of the road) takes its frame with it: the frame goes once the
// window inside is gone, so no empty frame stays on screen and keeps the main
// window from closing. The frame's own close button needs none of this.
class FrameFollowsWindow : public QObject {
public:
    FrameFollowsWindow(QMdiSubWindow* p_Marco, QWidget* p_Ventana) : QObject(p_Marco), m_Ventana(p_Ventana)
    {
        // ChildRemoved is sent to the parent, so the filter sits on the frame and not on the
        // window inside. This object is itself a child of the frame and is deleted with it.
        p_Marco->installEventFilter(this);
    }
    bool eventFilter(QObject* p_Objeto, QEvent* p_Evento) override
    {
        // The removed child is only compared by address. When the removal comes from its
        // destruction, the parts of the derived class are already gone and it must not be used as
        // a widget.
        if (p_Evento->type() == QEvent::ChildRemoved && static_cast<QChildEvent*>(p_Evento)->child() == m_Ventana) {
            auto* frame = static_cast<QMdiSubWindow*>(p_Objeto);
            // The close waits for the event loop because the frame is still busy removing its
            // child. With the frame as the timer's context, the call is dropped if the frame is
            // destroyed first.
            QTimer::singleShot(0, frame, [frame] { frame->close(); });
        }
        return false;
    }

private:
    const QObject* m_Ventana;
};

// Composes paths in the program folder, used for kBDLectura and kBDRed. The writable kBDEscritura
// is composed with enTrabajo instead, so the two helpers are not interchangeable.
std::string enPrograma(const char* name)
{
    return QLG_FIC::strComponerRuta(TQ340_MAIN::globales().gstrRutaAplicacion, name);
}
std::string enTrabajo(const char* name) { return QLG_FIC::strComponerRuta(TQ340_MAIN::gstrCarpetaTrabajo(), name); }

// Puts the screen definition of the window's own name on it, when the screen
// manager holds one.
void recaption(QWidget* window, const std::string& language)
{
    const auto& screens = TQ340_MAIN::globales().gobjGestorPantallas;
    if (!window || !screens) return;
    // The key is the widget's objectName, so renaming a window detaches it from its definition. A
    // window without a definition keeps the captions it has.
    if (const clsDefinicionPantalla* definition = screens->definicion(window->objectName().toStdString()))
        screensui::booInicializarPantalla(*definition, window, language, false);
}

}  // namespace

Mdi::Mdi(QWidget* parent) : QMainWindow(parent), m_area(new QMdiArea(this))
{
    setObjectName("MDI");
    setWindowTitle("Ardenako Kontseilua - Modelo 349");
    setCentralWidget(m_area);
    m_area->setBackground(palette().brush(QPalette::Dark));
    // 9600 x 7200 twips at 15 twips a pixel, before it is maximized.
    resize(640, 480);
    // The menus must exist before Form_Load, which looks up the language entries by name and uses
    // them without a null check. No language is applied here; the value read next only waits in
    // m_strIdioma.
    CrearMenus();
    platform::quietly([&] {
        m_strIdioma = B_Utilidades_Comun::strLeerIni(platform::installationFolder(), TQ340_MAIN::kFicheroINI,
                                                     "OPCIONES", "Idioma", "C");
    });
}

// The captions given here stand until a screen definition replaces them. The object names are the
// fixed part: accion, strFuncion and the language marks all find entries by them, so a renamed
// entry also needs its lookups changed.
void Mdi::CrearMenus()
{
    const auto menu = [this](QMenu* parent, const char* name, const char* caption) {
        QMenu* made = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
        // The entry carries the system name: that is what screen texts and
        // tests find; the popup itself is only its container.
        made->setObjectName(QString(name) + "_popup");
        made->menuAction()->setObjectName(name);
        return made;
    };
    // The handler parameter is auto so that each lambda can be passed directly. The menu serves as
    // the connection's context, so the connection ends when the menu is destroyed.
    const auto item = [](QMenu* parent, const QString& name, const char* caption, auto handler) {
        QAction* action = parent->addAction(caption);
        action->setObjectName(name);
        QObject::connect(action, &QAction::triggered, parent, handler);
        return action;
    };
    const auto separator = [](QMenu* parent, const QString& name) { parent->addSeparator()->setObjectName(name); };

    QMenu* declarant = menu(nullptr, "MnuDeclarante", "Declarante_");
    // The number given to MnuDec_Click repeats the index in the object name: 0 is a new declarant,
    // 1 opens the list, 3 leaves. Index 2 belongs to the separator, which has no handler.
    item(declarant, baseui::controlObjectName("MnuDec", 0), "&Nuevo", [this] { MnuDec_Click(0); });
    item(declarant, baseui::controlObjectName("MnuDec", 1), "&Abrir_", [this] { MnuDec_Click(1); });
    separator(declarant, baseui::controlObjectName("MnuDec", 2));
    item(declarant, baseui::controlObjectName("MnuDec", 3), "&Salir_", [this] { MnuDec_Click(3); });

    QMenu* tools = menu(nullptr, "mnuUtil", "Utilidades_");
    item(tools, "mnuExportar", "&Exportar declaraciones _", [this] { mnuExportar_Click(); });
    item(tools, "mnuImportar", "&Importar declaraciones _", [this] { mnuImportar_Click(); });
    separator(tools, "mnuSep");
    item(tools, "mnuImportarOficial", "Importar ficheros en formato &Oficial ...", [this] {
        AbrirHija("Ostrelo.F_IMP340", strFuncion("mnuImportarOficial"), {}, nullptr);
    });
    separator(tools, "mnuSepFO");
    // The last argument of AbrirHija picks the failure wrapper. This entry gives a title and runs
    // under guarded, while the official import above gives nullptr and runs under quietly.
    item(tools, "mnuPresentar", "Obtener presentación a partir de archivos con Formato 340 _", [this] {
        AbrirHija("Ostrelo.F_PRES340", strFuncion("mnuPresentar"), {}, "mnuPresentar_Click");
    });
    separator(tools, "mnuSep2");
    QMenu* language = menu(tools, "mnuIdioma", "Idioma_");
    QAction* castilian = item(language, "mnuIdCas", "Castellano_", [this] { CambiarIdioma("C"); });
    QAction* basque = item(language, "mnuIdEus", "Euskera_", [this] { CambiarIdioma("E"); });
    // The two entries are not joined in an action group, so Qt does not keep them exclusive.
    // Form_Load and CambiarIdioma set both marks themselves.
    castilian->setCheckable(true);
    basque->setCheckable(true);
    castilian->setChecked(true);

    QMenu* other = menu(nullptr, "mnuOtrasOpciones", "Otras Opciones_");
    item(other, "mnuContestacion", "Contestación a Requerimiento_", [this] { mnuContestacion_Click(); });

    QMenu* help = menu(nullptr, "mnuAyuda", "Ayuda_");
    item(help, "mnuNTV", "Normativa Tributaria vigente _", [this] { AbrirWeb(1); });
    item(help, "mnuNTV_IVA", "Normativa Tributaria vigente IVA _", [this] { AbrirWeb(2); });
    item(help, "mnuNF", "Norma Foral _", [this] { AbrirWeb(3); });
    item(help, "mnuModelo", "Modelo_", [this] { AbrirWeb(4); });
    item(help, "mnuPregFrec", "Preguntas frecuentes_", [this] { AbrirWeb(5); });
    separator(help, "mnuV023");
    item(help, "mnuAyCons", "Atención a consultas_", [this] {
        platform::quietly([&] {
            F_ATTCON window(this);
            window.strIdioma = m_strIdioma;
            window.exec();
        });
    });
    separator(help, "MnuSeparador");
    item(help, "MnuAyActu", "Buscar Actualizacion_", [this] { MnuAyActu_Click(); });
    item(help, "mnuParams", "Configuracion _", [this] { mnuParams_Click(); });
}

// Searches all actions below the window, submenus included, ignoring case, and returns the first
// match or null. The index is folded into the name by controlObjectName, the same function
// CrearMenus uses for indexed entries, so both sides agree.
QAction* Mdi::accion(const std::string& p_strNombre, int p_intIndice) const
{
    const QString name = baseui::controlObjectName(p_strNombre, p_intIndice);
    for (QAction* action : findChildren<QAction*>())
        if (action->objectName().compare(name, Qt::CaseInsensitive) == 0) return action;
    return nullptr;
}

// Turns a menu caption into a name for messages: "Importar ficheros en formato &Oficial ..." loses
// its access mark, then the three dots and the space, and becomes "Importar ficheros en formato
// Oficial". An unknown entry gives an empty string.
std::string Mdi::strFuncion(const std::string& p_strNombre, int p_intIndice) const
{
    const QAction* action = accion(p_strNombre, p_intIndice);
    QString caption = action ? action->text() : QString();
    caption.remove('&');
    // "Exportar declaraciones ..." is named without its dots.
    while (caption.endsWith('.') || caption.endsWith(' ')) caption.chop(1);
    return caption.toStdString();
}

void Mdi::strIdioma(const std::string& p_strIdioma)
{
    // Trimmed and upper-cased before the comparison, so " e " gives "E", while "eus" or an empty
    // text gives "C".
    m_strIdioma = runtime::toUpper(runtime::trim(p_strIdioma)) == "E" ? "E" : "C";
}

void Mdi::PonerTextos()
{
    recaption(this, m_strIdioma);
    // With a child maximized the frame has already put the child's caption,
    // still in the old language, after ours: the version goes on our own
    // caption, and the frame then adds the child's again.
    QString own = windowTitle();
    for (QMdiSubWindow* child : m_area->subWindowList()) {
        // Fills the pattern of Qt's own MDI frame with an empty main title, which yields exactly
        // the tail the frame appended. For a child titled Lista that is " - [Lista]", and it is
        // cut only when the caption really ends with it.
        const QString suffix =
            QCoreApplication::translate("QMdiSubWindow", "%1 - [%2]").arg(QString(), child->windowTitle());
        if (child->isMaximized() && own.endsWith(suffix)) own.chop(suffix.size());
    }
    std::string caption = own.toStdString();
    B_Utilidades_Comun::PonerVersionEnTitulo(caption, app::versionPrograma());
    setWindowTitle(q(caption));
}

void Mdi::Form_Load()
{
    platform::guarded("MDI:Load", [&] {
        // The application language is set before the texts, the same order CambiarIdioma follows.
        TQ340_MAIN::EstablecerIdiomaAplicacion(m_strIdioma);
        PonerTextos();
        accion("mnuIdCas")->setChecked(m_strIdioma == "C");
        // Derived from the other mark and not from the language, so exactly one of the two is set:
        // any value other than "C" marks Basque.
        accion("mnuIdEus")->setChecked(!accion("mnuIdCas")->isChecked());
        // Arms the about window: the next Show or WindowActivate event after this call will bring
        // it.
        m_booAcercaDeMostrado = false;
    });
}

bool Mdi::event(QEvent* p_Evento)
{
    // The about window comes once, when the window first becomes active (or is
    // first shown, where no window manager activates it), after that event.
    const QEvent::Type type = p_Evento->type();
    if ((type == QEvent::WindowActivate || type == QEvent::Show) && !m_booAcercaDeMostrado) {
        // Set before the timer is started, because Show and WindowActivate commonly both arrive at
        // start-up and the second would otherwise queue another about window.
        m_booAcercaDeMostrado = true;
        QTimer::singleShot(0, this, [this] { MostrarAcercaDe(); });
    }
    return QMainWindow::event(p_Evento);
}

void Mdi::MostrarAcercaDe()
{
    platform::quietly([&] {
        F_ESCUDO about(this);
        about.strMsgCas1 =
            "Este programa ha sido elaborado con la finalidad de facilitarle la confección de su declaración del "
            "Impuesto sobre el Valor Añadido para el modelo 340:Declaración informativa sobre operaciones incluidas "
            "en los libros registro del Impuesto sobre el Valor Añadido y otras operaciones";
        about.strMsgEus1 =
            "Programa hau Balio Erantsiaren gaineko Zergaren 340 ereduko aitorpena errazteko asmoz egin izan da: "
            "Balio Erantsiaren gaineko Zergaren erregistro liburuetan jasotzen diren eragiketei buruzko aitorpena "
            "eta beste eragiketa batzuk";
        about.strTituloCas = "I.V.A. - MODELO 340 - " + std::to_string(TQ340_MAIN::kEjercicio);
        about.strTituloEus = "BEZ - 340 EREDUA - " + std::to_string(TQ340_MAIN::kEjercicio);
        about.exec();
    });
    QCoreApplication::processEvents();
    // From here on ComprobarTrasAcercaDe queues its check directly instead of storing it.
    m_booAcercaDeCerrado = true;
    // The exchange empties m_comprobacion while handing its content to the timer, so a stored
    // check runs once. Without a stored check there is nothing to queue.
    if (m_comprobacion) QTimer::singleShot(0, this, std::exchange(m_comprobacion, {}));
}

// Works in either order with the about window: a check that arrives after the closing is queued at
// once, an earlier one is stored until then. Only one is held, so a second early call replaces the
// first.
void Mdi::ComprobarTrasAcercaDe(std::function<void()> p_comprobacion)
{
    if (m_booAcercaDeCerrado) QTimer::singleShot(0, this, std::move(p_comprobacion));
    else m_comprobacion = std::move(p_comprobacion);
}

void Mdi::AvisarNuevaVersion(const std::string& p_strMensaje)
{
    if (platform::MsgBox(p_strMensaje, platform::vb::YesNo | platform::vb::Question, windowTitle().toStdString()) ==
        platform::vb::Yes)
        MnuAyActu_Click();
}

void Mdi::MnuDec_Click(int p_intIndice)
{
    if (p_intIndice == 3) {
        close();
        return;
    }
    // Lets through only the two indexes that lead to the declarant list.
    if (p_intIndice != 0 && p_intIndice != 1) return;
    auto declarant = runtime::Collection::create();
    runtime::ObjectPtr record;
    // When the component cannot be created or takes no calls by name, the collection goes on to
    // the list as it was created, empty.
    if (app::booCrearComponente("Ostrelo.clsDeclarante", record)) {
        platform::Arguments arguments = {runtime::Variant(declarant)};
        runtime::Variant result;
        if (auto* callable = dynamic_cast<platform::Dispatchable*>(record.get()))
            platform::quietly([&] { callable->invoke("booNUEVO", arguments, result); });
    }
    // For index 1 the new flag is false and there is no search, so a list already open simply
    // comes forward and the collection prepared above is not used.
    ListaDeclarantes(declarant, nullptr, p_intIndice == 0, false);
}

void Mdi::AbrirHija(const std::string& p_strClase, const std::string& p_strFuncion,
                    std::vector<std::pair<std::string, runtime::Variant>> p_Propiedades, const char* p_strTitulo)
{
    const auto open = [&] {
        runtime::ObjectPtr component;
        if (!app::booCrearComponente(p_strClase, component, p_strFuncion, m_strIdioma)) return;
        auto* form = dynamic_cast<appui::FormComponent*>(component.get());
        if (!form) platform::raiseFailure(13);
        // The properties are set in the order given and before the form is shown. The first one
        // refused raises its error, so a form configured only in part does not reach MostrarHija.
        for (auto& [property, value] : p_Propiedades) {
            platform::Arguments arguments = {value};
            runtime::Variant result;
            runtime::Error error;
            if (!form->invoke(property, arguments, result, &error)) platform::raiseFailure(error);
        }
        // The local reference to the component ends with this block, while the widget lives on
        // inside its MDI frame.
        MostrarHija(form->Formulario());
    };
    if (p_strTitulo) platform::guarded(p_strTitulo, open);
    else platform::quietly(open);
}

void Mdi::MostrarHija(QWidget* p_Form)
{
    if (!p_Form) return;
    // Form and frame both delete themselves on closing, so either can be closed first. Closing the
    // frame takes the form with it, and when the form goes first the filter object below closes
    // the frame.
    p_Form->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* window = m_area->addSubWindow(p_Form);
    window->setAttribute(Qt::WA_DeleteOnClose);
    new FrameFollowsWindow(window, p_Form);
    window->showMaximized();
}

void Mdi::ListaDeclarantes(runtime::CollectionPtr p_Declarante, runtime::CollectionPtr p_colAcotacion, bool p_booNuevo,
                           bool)
{
    // Runs before the search for an open list, so the DECLARANTE lock is released on both roads,
    // whether a list comes forward or a new one opens. Without a network manager there is nothing
    // to release.
    platform::guarded("Lista declarantes", [&] {
        if (const auto& network = TQ340_MAIN::globales().gobjGestorRed) network->Desbloquear("DECLARANTE", "");
    });
    // The list already open comes forward, read again, instead of a second
    // one; a new declarant or a search of its own opens a list of its own.
    if (!p_booNuevo && !p_colAcotacion)
        for (QMdiSubWindow* child : m_area->subWindowList())
            if (auto* list = qobject_cast<F_DECLARANTE_LISTA*>(child->widget()); list && child->isVisible()) {
                list->Refrescar();
                TraerAlFrente(child);
                return;
            }
    auto data = runtime::Collection::create();
    // The two optional collections are treated differently: without a declarant, Datos is still
    // passed as an empty collection, while a missing colAcotacion is passed as Nothing.
    if (p_Declarante) data->add(runtime::Variant(p_Declarante), "DECLARANTE");
    AbrirHija("Ostrelo.F_DECLARANTE_LISTA", runtime::systemTextIn(m_strIdioma, "app.windowDeclarants"),
              {{"booNUEVO", runtime::Variant(p_booNuevo)},
               {"Datos", runtime::Variant(data)},
               {"strIdioma", runtime::Variant(m_strIdioma)},
               {"colAcotacion", p_colAcotacion ? runtime::Variant(p_colAcotacion) : runtime::Variant::makeNothing()}},
              "Lista declarantes");
}

void Mdi::ListaDeclaraciones(runtime::CollectionPtr p_colDeclarante, runtime::CollectionPtr p_colDeclaracion)
{
    // The declarant's returns list already open comes forward, read again.
    const std::string nif = runtime::trimUpper(strValor("DECLARANTE", "NIF", p_colDeclarante));
    // Without a NIF no open list is looked for and a new one is opened; otherwise two lists whose
    // NIF could not be read would count as the same declarant.
    if (!nif.empty())
        for (QMdiSubWindow* child : m_area->subWindowList()) {
            auto* list = qobject_cast<F_DECLARACION_LISTA*>(child->widget());
            // The NIF is trimmed and upper-cased on both sides, so spaces or letter case do not
            // open a second list for the same declarant.
            if (!list || !child->isVisible() || runtime::trimUpper(strValor("DECLARANTE", "NIF", list->colDeclarante)) != nif)
                continue;
            list->Refrescar();
            TraerAlFrente(child);
            return;
        }
    const auto orNothing = [](const runtime::CollectionPtr& c) {
        return c ? runtime::Variant(c) : runtime::Variant::makeNothing();
    };
    AbrirHija("Ostrelo.F_DECLARACION_LISTA", runtime::systemTextIn(m_strIdioma, "app.windowReturns"),
              {{"colDeclarante", orNothing(p_colDeclarante)},
               {"colDeclaracion", orNothing(p_colDeclaracion)},
               {"strIdioma", runtime::Variant(m_strIdioma)}},
              "ListaDeclaraciones");
}

// Gives an empty string when the object dictionary or the collection is missing, or when no value
// is obtained. Callers therefore have to treat empty as unknown before they compare.
std::string Mdi::strValor(const char* p_strObjeto, const char* p_strPropiedad, const runtime::CollectionPtr& p_colInstancia)
{
    std::string value;
    const auto dictionary = TQ340_MAIN::gobjGestorObjetos();
    if (dictionary && p_colInstancia)
        platform::quietly([&] { dictionary->RecuperarValor(p_strObjeto, p_strPropiedad, value, *p_colInstancia); });
    return value;
}

void Mdi::TraerAlFrente(QMdiSubWindow* p_Ventana)
{
    // Only a minimized window is restored; a maximized one keeps its size.
    if (p_Ventana->isMinimized()) p_Ventana->showNormal();
    m_area->setActiveSubWindow(p_Ventana);
    p_Ventana->raise();
    // While a box or a closing form keeps the main window inactive, the
    // focus it gets back on its activation, which comes later, would bring
    // forward the window that held it before: it goes to this one.
    if (QWidget* content = p_Ventana->widget()) content->setFocus(Qt::OtherFocusReason);
}

void Mdi::LibroFacturas(std::shared_ptr<books::clsLibroFacturas> p_objLibro, QWidget* p_frmAnterior)
{
    platform::guarded("LibroFacturas", [&] {
        if (p_frmAnterior) {
            // The previous window is closed and pending events are handled before the books window
            // is created. The caller must not count on p_frmAnterior afterwards, since a window
            // shown through MostrarHija deletes itself on closing.
            p_frmAnterior->close();
            QCoreApplication::processEvents();
        }
        runtime::ObjectPtr component;
        if (!app::booCrearComponente("Ostrelo.F_FACTURAS", component,
                                     runtime::systemTextIn(m_strIdioma, "app.windowBooks"), m_strIdioma))
            return;
        // AbrirHija cannot serve here, because it passes properties as variants and the book is
        // handed over as a shared pointer through objLF. As there, it is set before the form is
        // shown.
        auto* form = dynamic_cast<appui::BooksWindowComponent*>(component.get());
        if (!form) platform::raiseFailure(13);
        form->objLF(std::move(p_objLibro));
        MostrarHija(form->Formulario());
    });
}

Mdi* Mdi::principal()
{
    // Searches Qt's list of top-level widgets instead of a stored pointer, so nothing has to be
    // reset when the main window is destroyed.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<Mdi*>(top)) return frame;
    return nullptr;
}

void Mdi::DeclaracionPresentada(QWidget* p_frmLibros)
{
    platform::quietly([&] {
        // Comes before the activation because the refresh puts back whichever window was in front,
        // which need not be the books window. p_frmLibros is only compared with the open children.
        RefrescarListasDeclaraciones();
        for (QMdiSubWindow* child : m_area->subWindowList())
            if (child->widget() == p_frmLibros) m_area->setActiveSubWindow(child);
    });
}

void Mdi::RefrescarListasDeclaraciones()
{
    platform::quietly([&] {
        // A window may close while the lists read again: the front one is
        // held so that a closed one is never activated.
        const QPointer<QMdiSubWindow> front = m_area->activeSubWindow();
        for (QMdiSubWindow* child : m_area->subWindowList())
            if (auto* list = qobject_cast<F_DECLARACION_LISTA*>(child->widget())) list->Refrescar();
        // Activates only when the earlier front window still exists, is still in the area and has
        // lost its place, so an undisturbed order causes no extra activation.
        if (front && m_area->subWindowList().contains(front.data()) && m_area->activeSubWindow() != front)
            m_area->setActiveSubWindow(front);
    });
}

void Mdi::RefrescarListas()
{
    platform::quietly([&] {
        const QPointer<QMdiSubWindow> front = m_area->activeSubWindow();
        for (QMdiSubWindow* child : m_area->subWindowList())
            if (auto* list = qobject_cast<F_DECLARANTE_LISTA*>(child->widget())) list->Refrescar();
        // This call saves and restores a front window of its own, possibly one that the declarant
        // lists brought forward while reading. The window saved at the start is therefore put back
        // after it.
        RefrescarListasDeclaraciones();
        if (front && m_area->subWindowList().contains(front.data()) && m_area->activeSubWindow() != front)
            m_area->setActiveSubWindow(front);
    });
}

QMdiSubWindow* Mdi::VentanaLibroFacturas(const std::string& p_strIdentificativo)
{
    const std::string wanted = runtime::trimUpper(p_strIdentificativo);
    // A blank identifier matches nothing; without this check it would match a books window whose
    // return has no readable identifier.
    if (wanted.empty()) return nullptr;
    for (QMdiSubWindow* child : m_area->subWindowList()) {
        auto* books = qobject_cast<F_FACTURAS*>(child->widget());
        // Skips children of other kinds and books windows whose book or return data is not set,
        // since strValor needs that collection to read the identifier.
        if (!books || !books->objLF || !books->objLF->colDatosDeclaracion) continue;
        if (runtime::trimUpper(strValor("DECLARACION", "IDENTIFICATIVO", books->objLF->colDatosDeclaracion)) == wanted)
            return child;
    }
    return nullptr;
}

bool Mdi::booTraerLibroFacturas(const std::string& p_strIdentificativo)
{
    QMdiSubWindow* child = VentanaLibroFacturas(p_strIdentificativo);
    if (!child) return false;
    TraerAlFrente(child);
    child->widget()->raise();
    return true;
}

void Mdi::CerrarLibroFacturas(const std::string& p_strIdentificativo)
{
    platform::quietly([&] {
        // The window is closed through its own CerrarLibro and not through the frame. The events
        // this leaves pending are handled before the caller goes on.
        if (QMdiSubWindow* child = VentanaLibroFacturas(p_strIdentificativo))
            if (auto* books = qobject_cast<F_FACTURAS*>(child->widget())) books->CerrarLibro();
        QCoreApplication::processEvents();
    });
}

void Mdi::CambiarIdioma(const std::string& p_strIdioma)
{
    platform::quietly([&] {
        // Clicking a checkable entry has already toggled its mark, so both marks are set again
        // before the early return. Choosing Castellano while "C" is current would otherwise leave
        // it unmarked.
        accion("mnuIdCas")->setChecked(p_strIdioma == "C");
        accion("mnuIdEus")->setChecked(p_strIdioma == "E");
        if (m_strIdioma == p_strIdioma) return;
        strIdioma(p_strIdioma);
        TQ340_MAIN::EstablecerIdiomaAplicacion(m_strIdioma);
        PonerTextos();
        // Written before the other windows are re-captioned, so the choice is already stored when
        // their own handlers run.
        B_Utilidades_Comun::EscribirIni(platform::installationFolder(), TQ340_MAIN::kFicheroINI, "OPCIONES", "Idioma",
                                        m_strIdioma);
        RecaptionarVentanas();
    });
}

void Mdi::RecaptionarVentanas()
{
    // Every open window, children and the program's other windows alike, takes
    // the new language: its screen texts, and its own handler when it has one.
    QList<QWidget*> windows;
    for (QMdiSubWindow* child : m_area->subWindowList())
        if (child->widget()) windows.append(child->widget());
    // The main window is left out because PonerTextos has already treated it, and menus because
    // their popups are top-level widgets too. Hidden windows are not re-captioned.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != this && top->isVisible() && !qobject_cast<QMenu*>(top)) windows.append(top);
    for (QWidget* window : windows) {
        // The property is set before the handler is called, so a window's CambiarIdioma already
        // finds the new language in it. The call is direct, so each window is finished before the
        // next one starts.
        window->setProperty("strIdioma", q(m_strIdioma));
        recaption(window, m_strIdioma);
        // Asked only of windows that have it: Qt warns on every other.
        if (window->metaObject()->indexOfMethod("CambiarIdioma(QString)") >= 0)
            QMetaObject::invokeMethod(window, "CambiarIdioma", Qt::DirectConnection, Q_ARG(QString, q(m_strIdioma)));
    }
}

void Mdi::MnuAyActu_Click()
{
    const B_Utilidades_Comun::ProgramVersion version = app::versionPrograma();
    platform::Arguments arguments = {runtime::Variant(app::booVersionPruebas()),
                                     runtime::Variant(m_strIdioma),
                                     runtime::Variant(TQ340_MAIN::strFicheroINI()),
                                     runtime::Variant::makeLong(version.major),
                                     runtime::Variant::makeLong(version.minor),
                                     runtime::Variant::makeLong(version.revision),
                                     runtime::Variant(TQ340_MAIN::gstrCarpetaTrabajo()),
                                     runtime::Variant(false),
                                     runtime::Variant(false)};
    if (!app::booLlamarComponente("Mexlun.clsGesActualiz", "GestionarActualizaciones", arguments,
                                  "Menu Actualización", strFuncion("MnuAyActu"), m_strIdioma))
        return;
    bool end = false, backup = false;
    // The last two arguments, both passed as false, carry the answer back: position 7 asks to end
    // the program and position 8 to export the returns first. The positions must stay in step with
    // the list above.
    arguments[7].toBoolean(end);
    arguments[8].toBoolean(backup);
    // The export window is modal, so it has finished before the program is asked to close. The
    // close can still be refused in closeEvent while a child window is open.
    if (backup) mnuExportar_Click();
    if (end) close();
}

void Mdi::MostrarProcesoDeclaraciones(runtime::Object& p_Componente, const char* p_strModo)
{
    auto* form = dynamic_cast<appui::FormComponent*>(&p_Componente);
    if (!form) platform::raiseFailure(13);
    platform::Arguments arguments = {runtime::Variant(m_strIdioma)};
    runtime::Variant result;
    runtime::Error error;
    // The mode is started before the form is fetched, and a refused mode raises before any window
    // is shown.
    if (!form->invoke(p_strModo, arguments, result, &error)) platform::raiseFailure(error);
    // This window gets no MDI frame and no delete-on-close, so the pointer owns it and destroys it
    // once the dialog returns.
    std::unique_ptr<QWidget> window(form->Formulario());
    if (auto* dialog = qobject_cast<QDialog*>(window.get())) dialog->exec();
}

void Mdi::mnuExportar_Click()
{
    platform::guarded("mnuExportar_Click", [&] {
        runtime::ObjectPtr component;
        if (!app::booCrearComponente("Ostrelo.F_PROC_DEC", component, strFuncion("mnuExportar"), m_strIdioma)) return;
        MostrarProcesoDeclaraciones(*component, "IniciarModoExportacion");
    });
}

void Mdi::mnuImportar_Click()
{
    platform::guarded("mnuImportar_Click", [&] {
        // Nothing of the work folder is disturbed when the window is not there.
        runtime::ObjectPtr component;
        if (!app::booCrearComponente("Ostrelo.F_PROC_DEC", component, strFuncion("mnuImportar"), m_strIdioma)) return;
        TQ340_MAIN::ObjetosGlobales& g = TQ340_MAIN::globales();
        // Exclusive access is obtained before the import starts. If it is refused, the user is
        // told and the method leaves with the databases still open as they were.
        if (g.gobjGestorRed && !g.gobjGestorRed->booConectarAccesoExclusivo()) {
            platform::MsgBox(TQ340_MAIN::strObtenerMensaje("RED", 1, m_strIdioma), platform::vb::Information,
                             windowTitle().toStdString());
            return;
        }
        // A guard of its own, so that a failure inside the import window does not skip the
        // reopening of the database and the return to shared access below.
        platform::guarded("mnuImportar_Click", [&] { MostrarProcesoDeclaraciones(*component, "IniciarModoImportacion"); });
        // The import may have replaced the user database: open it again.
        if (g.gobjBDEscritura) {
            // The file that was open is opened again; the default one in the work folder is used
            // only when no database was attached.
            const std::string file = g.gobjBDEscritura->Dtb ? g.gobjBDEscritura->Dtb->path() : enTrabajo(TQ340_MAIN::kBDEscritura);
            if (!g.gobjBDEscritura->booConectar(file, false, false, TQ340_MAIN::kEjercicio))
                platform::MsgBox(runtime::systemTextIn(m_strIdioma, "app.cannotOpen", {file}), platform::vb::Information);
        }
        // The counterpart of the exclusive access taken above. It is reached even when the
        // reopening failed and its message was shown.
        if (g.gobjGestorRed) g.gobjGestorRed->booConectarAccesoCompartido();
        // A returns list open behind shows what came in.
        RefrescarListasDeclaraciones();
    });
}

void Mdi::mnuContestacion_Click()
{
    platform::guarded("mnuContestacion", [&] {
        runtime::ObjectPtr component;
        if (!app::booCrearComponente("Darmun.clsRequerimiento", component, strFuncion("mnuContestacion"), m_strIdioma))
            return;
        auto* letter = dynamic_cast<platform::Dispatchable*>(component.get());
        if (!letter) platform::raiseFailure(438);
        // The calls run in this order: both database paths are handed over before
        // MostrarRequerimiento, and the first call that fails raises and stops the rest.
        const std::pair<const char*, platform::Arguments> calls[] = {
            {"strBDProgramaAyuda", {runtime::Variant(enPrograma(TQ340_MAIN::kBDLectura))}},
            {"strBDEscrituraTQ", {runtime::Variant(enTrabajo(TQ340_MAIN::kBDEscritura))}},
            {"MostrarRequerimiento",
             {runtime::Variant(m_strIdioma), runtime::Variant(std::string("340")),
              runtime::Variant(app::booVersionPruebas())}}};
        for (const auto& [operation, given] : calls) {
            // Copied because the table is constant while invoke takes the arguments by a reference
            // it may write to.
            platform::Arguments arguments = given;
            runtime::Variant result;
            runtime::Error error;
            if (!letter->invoke(operation, arguments, result, &error)) platform::raiseFailure(error);
        }
    });
}

void Mdi::AbrirWeb(int p_intMensaje)
{
    platform::quietly([&] {
        // The number comes from the help menu, where the entries pass 1 to 5. When no address is
        // found for it, nothing is opened.
        const std::string address = TQ340_MAIN::strMensajeDefecto("AYUDA_WEB", p_intMensaje, "");
        if (!address.empty()) B_API::booAbrirConProgramaAsociado(address);
    });
}

void Mdi::mnuParams_Click()
{
    const B_Utilidades_Comun::ProgramVersion version = app::versionPrograma();
    // Gestionar receives these by position, so a value inserted in the middle shifts the meaning
    // of the rest. The writable database is taken from the work folder, the network one from the
    // program folder.
    platform::Arguments arguments = {runtime::Variant(m_strIdioma),
                                     runtime::Variant(TQ340_MAIN::strFicheroINI()),
                                     runtime::Variant(enTrabajo(TQ340_MAIN::kBDEscritura)),
                                     runtime::Variant(enPrograma(TQ340_MAIN::kBDRed)),
                                     runtime::Variant(enPrograma("Ostrelo")),
                                     runtime::Variant::makeLong(version.major),
                                     runtime::Variant::makeLong(version.minor),
                                     runtime::Variant::makeLong(version.revision),
                                     runtime::Variant(false)};
    app::booLlamarComponente("Mexlun.clsGesParamApp", "Gestionar", arguments, "mnuParams", strFuncion("mnuParams"),
                             m_strIdioma);
}

void Mdi::closeEvent(QCloseEvent* p_Evento)
{
    // Every frame in the area counts, even one whose content has gone, which is why
    // FrameFollowsWindow removes empty frames.
    if (!m_area->subWindowList().isEmpty()) {
        // A refusal without a word looks like a dead menu: the user is told
        // what to do first.
        p_Evento->ignore();
        platform::MsgBox(runtime::systemText("app.closeWindowsFirst"), platform::vb::Information,
                         "Ardenako Kontseilua");
        return;
    }
    p_Evento->accept();
    // Reached only on an accepted close, when no child is left that could still be using the
    // global objects. A refused close returns earlier and keeps them.
    TQ340_MAIN::LiberarObjetosGlobales();
}
