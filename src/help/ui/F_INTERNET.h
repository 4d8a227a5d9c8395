// The help component's browser window: a local help document in a text
// browser, links followed within the help folder, back and forward histories
// on two toolbar buttons with drop-down menus, print, return to the first
// page and exit. Addresses outside the local files go to the desktop's own
// browser; nothing in a page is run.
#pragma once

#include "help/HelpHistory.h"

#include <QDialog>

#include <string>

class QLabel;
class QMenu;
class QProgressBar;
class QStatusBar;
class QTextBrowser;
class QToolBar;
class QToolButton;
class QUrl;

namespace help {

class F_INTERNET : public QDialog {
    Q_OBJECT
public:
    explicit F_INTERNET(QWidget* parent = nullptr);

    std::string strURL;     // the address shown first
    std::string strIdioma;  // "E..." Basque captions, anything else Castilian

    // Loads: captions in the language, Back and Forward disabled. The first
    // showing then navigates to strURL.
    void Cargar();

    void Navegar(const std::string& p_strURL, const std::string& p_strFrame);
    void MostrarTitulo();
    void AgregarAtras(const std::string& p_strURL, const std::string& p_strTitulo, const std::string& p_strFrame);
    void AgregarAdelante(const std::string& p_strURL, const std::string& p_strTitulo,
                         const std::string& p_strFrame);
    void InicializarBotonera();

    // The toolbar commands by key ("ATRAS", "ADELANTE", "IMPRIMIR",
    // "ACTUALIZAR", "SALIR") and the choice of entry n (from 1) of a menu.
    void Boton(const std::string& p_strClave);
    void ElegirAtras(int n);
    void ElegirAdelante(int n);
    // A link followed in the page, as the user's click on it.
    void SeguirEnlace(const QUrl& url);

    QTextBrowser* Explorador() const { return m_explorador; }
    QToolButton* boton(const std::string& p_strClave) const;
    QMenu* menuAtras() const { return m_menuAtras; }
    QMenu* menuAdelante() const { return m_menuAdelante; }
    const HelpHistory& colAtras() const { return m_colAtras; }
    const HelpHistory& colAdelante() const { return m_colAdelante; }
    const HelpPage& paginaActual() const { return m_actual; }
    QLabel* panelEstado() const { return m_panel1; }
    // How many times the last navigation set the scroll position back to the top.
    int intReposicionesScroll() const { return m_reposiciones; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The language of the captions: "E" when strIdioma starts with it, else "C".
    std::string idioma() const;
    // Both drop-down menus from their lists, each entry choosing its page.
    void rehacerMenus();
    void volverArriba();
    std::string strTituloDocumento() const;
    std::string strDireccionActual() const;
    std::string strTextoEnlace(const QUrl& url) const;

    QToolBar* m_tlbBotonera;
    QTextBrowser* m_explorador;
    QStatusBar* m_stbBarra;
    QLabel* m_panel1;
    QProgressBar* m_pgb;
    QToolButton* m_atras;
    QToolButton* m_adelante;
    QToolButton* m_imprimir;
    QToolButton* m_actualizar;
    QToolButton* m_salir;
    QMenu* m_menuAtras;
    QMenu* m_menuAdelante;

    HelpHistory m_colAtras;
    HelpHistory m_colAdelante;
    bool m_booBotonera = false;
    bool m_booPrimeraActivacion = true;
    HelpPage m_actual;
    HelpPage m_inicio;
    int m_reposiciones = 0;
};

// Installs the window as the help manager's browser.
void installHelpWindow();
// Registers the help manager with its window.
void registerHelpComponents();

}  // namespace help
