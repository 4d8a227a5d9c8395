// The listings window: the listings of the open return as rows with a check
// box (each listing, then the IGIC variants of those that have one), and
// their text as a preview in the window, on a printer or in a text file of
// the listings folder. Opening the window previews the ticked listings at
// once. A generation runs in the handler of its button; the stop button and
// the progress texts keep the window's events going meanwhile, and closing
// the window is refused until the generation ends.
#pragma once

#include <memory>
#include <string>

#include <QDialog>

#include "listings/ListingWindow.h"
#include "platform/db/Database.h"
#include "runtime/Object.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class clsListView;

namespace books {
class clsLibroFacturas;
}
namespace listings {
class clsGestorListados;
class clsListadoFacturas;
}

class F_LISTADOS : public QDialog, public runtime::Object, public listings::ListingWindow {
    Q_OBJECT
public:
    explicit F_LISTADOS(QWidget* parent = nullptr);
    ~F_LISTADOS() override;
    std::string typeName() const override { return "F_LISTADOS"; }

    // Set by the opener before the window is shown.
    std::string strNif;
    std::string strCod_Periodo;
    std::string strCod_TipoDeclaracion;
    std::string strDes_Declarante;
    std::string strDes_Periodo;
    std::string strDes_TipoDeclaracion;
    std::shared_ptr<books::clsLibroFacturas> objLibro;
    // The reference database; when the opener gives none, the window opens
    // the program folder's read-only for as long as it lives.
    db::Database* DtbReferencia = nullptr;

    void MensajeProgreso(const std::string& p_strMensaje) override;
    bool booDetenerPulsado() const override { return m_booDetenerPulsado; }
    void setDetenerPulsado(bool p_booPulsado) override { m_booDetenerPulsado = p_booPulsado; }

    // The toolbar's buttons by key ("PREVIEW", "PRINT", "SALIR", "STOP").
    void tlb_ButtonClick(const std::string& p_strKey);
    // Produces the ticked rows: "TEXTBOX" (preview), "IMPRESORA" with the
    // printer's name or "FICHERO" with the file's path.
    void GenerarListados(const std::string& p_strTipo, const std::string& p_strDestino);
    const listings::clsGestorListados* catalogo() const { return m_catalogo.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    void MostrarEstado(const std::string& p_strPanel1, const std::string& p_strPanel2, bool p_booVisibles);
    bool booGenerando() const;

    QToolBar* tlb;
    QAction* m_botones[4] = {};
    QLabel* lbl[2] = {};
    QTreeWidget* lvListados;
    QPlainTextEdit* txtListado;
    QStatusBar* stb;
    QLabel* m_paneles[2] = {};
    std::unique_ptr<clsListView> m_lista;
    std::unique_ptr<listings::clsGestorListados> m_catalogo;
    struct Fila {
        listings::clsListadoFacturas* listado = nullptr;
        bool igic = false;
    };
    std::vector<Fila> m_filas;
    db::Database m_referencia;
    bool m_booDetenerPulsado = false;
    bool m_loaded = false;
    bool m_primeraActivacion = false;
};
