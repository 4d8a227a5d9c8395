/*
 * Shows help pages in a modal window with back and forward lists. Cargar prepares the buttons, the
 * first show event loads strURL, and from then on links arrive in SeguirEnlace and buttons in
 * Boton. Both record the page being left in a HelpHistory before m_actual is replaced, and both
 * end in Navegar, which loads a page but leaves the lists alone. m_inicio keeps the starting page,
 * and m_booBotonera marks moves made by the toolbar, which SeguirEnlace must not record as
 * followed links.
 */
#include "help/ui/F_INTERNET.h"

#include "base/B_API.h"
#include "help/clsGestorAyuda.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace help {

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }
QString qt(const std::string& text) { return QString::fromStdString(text); }

// An address as the help manager hands it: a local path, perhaps with an
// anchor after "#", or a URL with its scheme.
QUrl toUrl(const std::string& address)
{
    // The scheme is looked for only before the "#", so an anchor containing "://" does not turn a
    // path into a URL. "/h/manual_E.HTML#p3" becomes a file URL with fragment "p3"; with a bare
    // "#" at the end, no fragment is set.
    const std::size_t hash = address.find('#');
    const std::string path = address.substr(0, hash);
    if (path.find("://") != std::string::npos) return QUrl(qt(address));
    QUrl url = QUrl::fromLocalFile(qt(path));
    if (hash != std::string::npos && hash + 1 < address.size()) url.setFragment(qt(address.substr(hash + 1)));
    return url;
}

// An address without a scheme is relative or a plain path, so it counts as local.
bool isLocal(const QUrl& url) { return url.isLocalFile() || url.scheme().isEmpty(); }

}  // namespace

// Builds the widgets and connections only: button texts wait for Cargar because they depend on the
// language, and no page is loaded yet. The widgets have Qt parents, which delete them.
F_INTERNET::F_INTERNET(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("F_INTERNET");
    setWindowTitle(QStringLiteral("Conexión a Internet +"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(900, 640);

    m_tlbBotonera = new QToolBar(this);
    m_tlbBotonera->setObjectName("tlbBotonera");
    m_tlbBotonera->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_tlbBotonera->setMovable(false);
    // The key becomes the object name and matches the keys that Boton and boton compare, so a
    // renamed key has to change in all these places.
    auto addButton = [this](const char* key, QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(m_tlbBotonera);
        button->setObjectName(key);
        button->setIcon(style()->standardIcon(icon));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        m_tlbBotonera->addWidget(button);
        return button;
    };
    m_atras = addButton("ATRAS", QStyle::SP_ArrowBack);
    m_adelante = addButton("ADELANTE", QStyle::SP_ArrowForward);
    m_tlbBotonera->addSeparator();
    m_imprimir = addButton("IMPRIMIR", QStyle::SP_FileDialogContentsView);
    m_tlbBotonera->addSeparator();
    m_actualizar = addButton("ACTUALIZAR", QStyle::SP_BrowserReload);
    auto* spacer = new QWidget(m_tlbBotonera);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_tlbBotonera->addWidget(spacer);
    m_salir = addButton("SALIR", QStyle::SP_DialogCloseButton);

    m_menuAtras = new QMenu(m_atras);
    m_menuAdelante = new QMenu(m_adelante);
    m_atras->setMenu(m_menuAtras);
    m_adelante->setMenu(m_menuAdelante);
    // In this mode the button itself still emits clicked, which moves one page, while its arrow
    // opens the menu for jumping several pages.
    m_atras->setPopupMode(QToolButton::MenuButtonPopup);
    m_adelante->setPopupMode(QToolButton::MenuButtonPopup);

    m_explorador = new QTextBrowser(this);
    m_explorador->setObjectName("Explorador");
    // Links are followed here, so that the histories see them.
    m_explorador->setOpenLinks(false);
    m_explorador->setOpenExternalLinks(false);

    m_stbBarra = new QStatusBar(this);
    m_stbBarra->setObjectName("stbBarra");
    m_stbBarra->setSizeGripEnabled(false);
    m_panel1 = new QLabel(m_stbBarra);
    m_pgb = new QProgressBar(m_stbBarra);
    m_pgb->setObjectName("pgb");
    m_pgb->setMaximumWidth(100);
    m_pgb->hide();  // local documents load at once: nothing to show
    m_stbBarra->addWidget(m_panel1, 1);
    m_stbBarra->addPermanentWidget(m_pgb);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tlbBotonera);
    layout->addWidget(m_explorador, 1);
    layout->addWidget(m_stbBarra);

    connect(m_atras, &QToolButton::clicked, this, [this] { Boton("ATRAS"); });
    connect(m_adelante, &QToolButton::clicked, this, [this] { Boton("ADELANTE"); });
    connect(m_imprimir, &QToolButton::clicked, this, [this] { Boton("IMPRIMIR"); });
    connect(m_actualizar, &QToolButton::clicked, this, [this] { Boton("ACTUALIZAR"); });
    connect(m_salir, &QToolButton::clicked, this, [this] { Boton("SALIR"); });
    connect(m_explorador, &QTextBrowser::anchorClicked, this, &F_INTERNET::SeguirEnlace);
    connect(m_explorador, qOverload<const QUrl&>(&QTextBrowser::highlighted), this,
            [this](const QUrl& url) { m_panel1->setText(url.toDisplayString()); });
}

// Reduces the language to the two used for the texts: a value starting with a capital "E" gives
// "E"; anything else, an empty one included, gives "C".
std::string F_INTERNET::idioma() const
{
    return !strIdioma.empty() && strIdioma.front() == 'E' ? "E" : "C";
}

// Call after setting strIdioma and before showing the window: it sets the texts in that language
// and arms the flag that makes showEvent load the page. The steps are guarded separately so that a
// failing text does not keep the flag from being set.
void F_INTERNET::Cargar()
{
    auto step = [this](auto&& action) { platform::guarded("Form_Load", action); };
    step([this] {
        m_atras->setEnabled(false);
        m_adelante->setEnabled(false);
    });
    step([this] {
        m_atras->setText(qt(runtime::systemTextIn(idioma(), "help.back")));
        m_adelante->setText(qt(runtime::systemTextIn(idioma(), "help.forward")));
        m_imprimir->setText(qt(runtime::systemTextIn(idioma(), "help.print")));
        m_actualizar->setText(qt(runtime::systemTextIn(idioma(), "help.refresh")));
        m_salir->setText(qt(runtime::systemTextIn(idioma(), "help.exit")));
    });
    m_booPrimeraActivacion = true;
}

void F_INTERNET::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_booPrimeraActivacion) return;
    // A window can receive more than one show event. Clearing the flag before navigating keeps a
    // later one from loading the first page again over the page being read.
    m_booPrimeraActivacion = false;
    Navegar(strURL, {});
}

QToolButton* F_INTERNET::boton(const std::string& p_strClave) const
{
    if (p_strClave == "ATRAS") return m_atras;
    if (p_strClave == "ADELANTE") return m_adelante;
    if (p_strClave == "IMPRIMIR") return m_imprimir;
    if (p_strClave == "ACTUALIZAR") return m_actualizar;
    if (p_strClave == "SALIR") return m_salir;
    return nullptr;
}

std::string F_INTERNET::strTituloDocumento() const
{
    return runtime::trim(utf8(m_explorador->documentTitle()));
}

// For a local page this is the plain file path; toLocalFile leaves out the anchor. SeguirEnlace
// uses it as the address of the starting page.
std::string F_INTERNET::strDireccionActual() const
{
    const QUrl source = m_explorador->source();
    return source.isLocalFile() ? utf8(source.toLocalFile()) : utf8(source.toString());
}

void F_INTERNET::MostrarTitulo()
{
    platform::quietly([this] {
        const std::string title = strTituloDocumento();
        setWindowTitle(qt(title.empty() ? runtime::systemTextIn(idioma(), "help.untitled") : title));
    });
}

void F_INTERNET::volverArriba()
{
    // The system's browser could keep the old position for a while; here the
    // bar takes it at once, and the count only guards against a bar that
    // would not.
    QScrollBar* bar = m_explorador->verticalScrollBar();
    m_reposiciones = 0;
    while (bar->value() != 0 && m_reposiciones < 10000) {
        bar->setValue(0);
        ++m_reposiciones;
    }
}

// Loads an address and sets scroll position and title. It touches neither the lists nor m_actual,
// so the caller has to keep those in step.
void F_INTERNET::Navegar(const std::string& p_strURL, const std::string& p_strFrame)
{
    (void)p_strFrame;  // a text browser has no frames: every page fills the window
    platform::quietly([&] {
        const QUrl url = toUrl(p_strURL);
        m_explorador->setSource(url);
        // An anchor is where the reader should be; without one, the top.
        if (url.fragment().isEmpty()) volverArriba();
        // Has to follow setSource, since the title is read from the loaded document.
        MostrarTitulo();
    });
    // The navigation is complete once the page is set.
    m_booBotonera = false;
}

// Makes both menus anew from the lists. Entry i calls its handler with i + 1, so the newest page
// is number 1. The number is fixed when the action is made, so whoever changes a list must call
// this afterwards or the entries would point at the wrong pages.
void F_INTERNET::rehacerMenus()
{
    auto rebuild = [this](QMenu* menu, const HelpHistory& lista, void (F_INTERNET::*elegir)(int)) {
        menu->clear();
        for (std::size_t i = 0; i < lista.size(); ++i) {
            const HelpPage& page = lista.at(i);
            QAction* action = menu->addAction(qt(page.titulo.empty() ? page.tag : page.titulo));
            action->setData(qt(page.tag));
            const int n = static_cast<int>(i) + 1;
            connect(action, &QAction::triggered, this, [this, elegir, n] { (this->*elegir)(n); });
        }
    };
    rebuild(m_menuAtras, m_colAtras, &F_INTERNET::ElegirAtras);
    rebuild(m_menuAdelante, m_colAdelante, &F_INTERNET::ElegirAdelante);
}

void F_INTERNET::AgregarAtras(const std::string& p_strURL, const std::string& p_strTitulo,
                              const std::string& p_strFrame)
{
    platform::quietly([&] {
        // Enabling the button before the push holds also when the push is refused: that happens
        // only if the list already has a page.
        m_atras->setEnabled(true);
        if (m_colAtras.push({p_strTitulo, p_strURL, p_strFrame})) rehacerMenus();
    });
}

void F_INTERNET::AgregarAdelante(const std::string& p_strURL, const std::string& p_strTitulo,
                                 const std::string& p_strFrame)
{
    platform::quietly([&] {
        m_adelante->setEnabled(true);
        if (m_colAdelante.push({p_strTitulo, p_strURL, p_strFrame})) rehacerMenus();
    });
}

// Empties both lists, their menus and the buttons' enabled state together, so that no button stays
// active over an empty list.
void F_INTERNET::InicializarBotonera()
{
    platform::guarded("Error", [this] {
        m_colAtras.clear();
        m_colAdelante.clear();
        rehacerMenus();
        m_atras->setEnabled(false);
        m_adelante->setEnabled(false);
    });
}

// Finds the text of a link by its address in the page still shown, so it must be called before
// Navegar replaces the document. The first matching fragment wins; a link split by a change of
// format gives only its first piece. Without a match the result is empty.
std::string F_INTERNET::strTextoEnlace(const QUrl& url) const
{
    // The link is compared as written in the page, not resolved, because anchorHref keeps the
    // page's own form.
    const QString href = url.toString();
    for (QTextBlock block = m_explorador->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isAnchor() && fragment.charFormat().anchorHref() == href)
                return runtime::trim(utf8(fragment.text()));
        }
    }
    return {};
}

// Follows a clicked link. Local targets are recorded and opened here. Starting from a.HTML, a link
// "Chapter 2" to b.HTML puts a.HTML in the back list and makes m_actual the page b.HTML titled
// "Chapter 2".
void F_INTERNET::SeguirEnlace(const QUrl& url)
{
    // Links are often relative, such as "b.HTML" or "#p3", and get their folder or file from the
    // page shown.
    const QUrl target = m_explorador->source().resolved(url);
    if (!isLocal(target)) {
        // Outside the help files: the desktop's browser shows it.
        B_API::booAbrirConProgramaAsociado(utf8(target.toString()));
        return;
    }
    std::string address = utf8(target.toLocalFile());
    if (target.hasFragment()) address += "#" + utf8(target.fragment());
    if (!m_booBotonera) {
        platform::quietly([&] {
            m_atras->setEnabled(true);
            // The first page was loaded by showEvent without filling m_actual, so its title is
            // taken from the document when the first link is followed.
            if (m_actual.titulo.empty()) m_actual.titulo = m_inicio.titulo = strTituloDocumento();
            std::string left = m_actual.tag;
            // An empty tag means that no link has been recorded yet: the page shown is then the
            // starting page, and m_inicio keeps its address for ACTUALIZAR.
            if (runtime::trim(m_actual.tag).empty()) {
                m_inicio.tag = strDireccionActual();
                m_inicio.frame.clear();
                left = m_inicio.tag;
            }
            // The page being left is stored before m_actual takes the new address; in the other
            // order its address would be lost.
            AgregarAtras(left, m_actual.titulo, m_actual.frame);
            m_actual.tag = address;
            m_actual.frame.clear();
            const std::string text = strTextoEnlace(url);
            m_actual.titulo = text.empty() ? utf8(url.toString()) : text;
        });
    }
    Navegar(address, {});
}

// Runs a toolbar action by its key; an unknown key does nothing. Going back and forward mirror
// each other: with C shown and B, A in the back list, ATRAS shows B, leaves A in the back list and
// puts C in front of the forward list.
void F_INTERNET::Boton(const std::string& p_strClave)
{
    if (p_strClave == "ATRAS") {
        m_booBotonera = true;
        m_adelante->setEnabled(true);
        AgregarAdelante(m_actual.tag, m_actual.titulo, m_actual.frame);
        if (!m_colAtras.empty()) {
            // Taken as a copy because dropNewest erases the entry, which would leave a reference
            // dangling before rehacerMenus runs.
            const HelpPage first = m_colAtras.at(0);
            Navegar(strFormatearURL(first.tag), first.frame);
            m_actual = first;
            m_colAtras.dropNewest(1);
            rehacerMenus();
            if (m_colAtras.empty()) m_atras->setEnabled(false);
        }
        m_booBotonera = false;
    } else if (p_strClave == "ADELANTE") {
        m_booBotonera = true;
        m_atras->setEnabled(true);
        AgregarAtras(strFormatearURL(m_actual.tag), m_actual.titulo, m_actual.frame);
        if (!m_colAdelante.empty()) {
            const HelpPage first = m_colAdelante.at(0);
            Navegar(first.tag, first.frame);
            m_actual = first;
            m_colAdelante.dropNewest(1);
            rehacerMenus();
            if (m_colAdelante.empty()) m_adelante->setEnabled(false);
        }
        m_booBotonera = false;
    } else if (p_strClave == "IMPRIMIR") {
        platform::quietly([this] {
            QPrinter printer;
            QPrintDialog dialog(&printer, this);
            if (dialog.exec() == QDialog::Accepted) m_explorador->document()->print(&printer);
        });
    } else if (p_strClave == "ACTUALIZAR") {
        m_booBotonera = true;
        // From any other recorded page this returns to the starting page, and the page left joins
        // the back list. On the starting page, or before a link has been followed, only the scroll
        // to the top below takes place.
        if (!runtime::trim(m_actual.tag).empty() && m_actual.tag != m_inicio.tag) {
            if (!m_actual.frame.empty()) InicializarBotonera();
            else AgregarAtras(m_actual.tag, m_actual.titulo, m_actual.frame);
            m_actual = m_inicio;
            Navegar(strFormatearURL(m_inicio.tag), m_inicio.frame);
        }
        volverArriba();
        m_booBotonera = false;
    } else if (p_strClave == "SALIR") {
        // Ends exec(), which lets the call that opened the window return.
        accept();
    }
}

// Jumps n pages back at once and leaves the lists as n single steps would. With E shown and D, C,
// B, A in the back list, n = 3 shows B, leaves A, and the forward list begins C, D, E.
void F_INTERNET::ElegirAtras(int n)
{
    if (n < 1 || static_cast<std::size_t>(n) > m_colAtras.size()) return;
    m_booBotonera = true;
    const HelpPage chosen = m_colAtras.at(static_cast<std::size_t>(n - 1));
    // The skipped pages are copied out while the list is still whole; for n = 1 there are none.
    const std::vector<HelpPage> passed(m_colAtras.pages().begin(), m_colAtras.pages().begin() + (n - 1));
    Navegar(chosen.tag, chosen.frame);
    AgregarAdelante(m_actual.tag, m_actual.titulo, m_actual.frame);
    // Pushed newest first after the page just left, so the page nearest the chosen one ends up in
    // front and ADELANTE reaches it first.
    for (const HelpPage& page : passed) AgregarAdelante(page.tag, page.titulo, page.frame);
    m_actual = chosen;
    m_colAtras.dropNewest(static_cast<std::size_t>(n));
    rehacerMenus();
    if (m_colAtras.empty()) m_atras->setEnabled(false);
    m_booBotonera = false;
}

// The mirror of ElegirAtras: with B shown and C, D, E in the forward list, n = 2 shows D, leaves
// E, and the back list begins C, B.
void F_INTERNET::ElegirAdelante(int n)
{
    if (n < 1 || static_cast<std::size_t>(n) > m_colAdelante.size()) return;
    m_booBotonera = true;
    const HelpPage chosen = m_colAdelante.at(static_cast<std::size_t>(n - 1));
    const std::vector<HelpPage> passed(m_colAdelante.pages().begin(), m_colAdelante.pages().begin() + (n - 1));
    Navegar(chosen.tag, chosen.frame);
    AgregarAtras(m_actual.tag, m_actual.titulo, m_actual.frame);
    for (const HelpPage& page : passed) AgregarAtras(page.tag, page.titulo, page.frame);
    m_actual = chosen;
    m_colAdelante.dropNewest(static_cast<std::size_t>(n));
    rehacerMenus();
    if (m_colAdelante.empty()) m_adelante->setEnabled(false);
    m_booBotonera = false;
}

// Each help call gets a new window, so lists and starting page do not carry over. Language and
// address must be set before Cargar and exec, and exec blocks until the window is closed.
void installHelpWindow()
{
    installHelpBrowser([](const std::string& idioma, const std::string& url) {
        F_INTERNET window;
        window.strIdioma = idioma;
        window.strURL = url;
        window.Cargar();
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
        window.exec();
    });
}

void registerHelpComponents()
{
    // Installed before the class is registered, so an object created through the registry finds
    // the window from its first HTML document on.
    installHelpWindow();
    registerComponents();
}

}  // namespace help
