// The books window of one open return: seven paged lists, one per book of the
// catalogue, one shown at a time, chosen by four section tabs and the switch
// between the general and the IGIC books. Its bar opens, deletes, copies,
// pastes and renumbers records, obtains the return file and opens the
// neighbouring windows. The window owns the return's book database while it
// is open and closes it when it goes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <QWidget>

#include "bookswindow/BooksPanels.h"
#include "bookswindow/LongListPager.h"
#include "runtime/Collection.h"

class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStatusBar;
class QTreeView;

namespace books {
class clsLibroFacturas;
}

namespace bookswindowui {
class clsLongListView;
}

class F_FACTURAS : public QWidget, public bookswindow::LongListController {
    Q_OBJECT
public:
    explicit F_FACTURAS(QWidget* parent = nullptr);
    ~F_FACTURAS() override;

    // Set by the opener before the window is shown; closed when the window goes.
    std::shared_ptr<books::clsLibroFacturas> objLF;
    bool booCancelarPulsado = false;
    runtime::CollectionPtr colPortapapeles() const { return m_colPortapapeles; }

    void CerrarLibro();
    // -1 stands for the current panel; a panel without configuration shows
    // its message and fails.
    bool booIGIC(std::int32_t p_lngApartado);
    std::string strObjeto(std::int32_t p_lngApartado);
    std::int32_t lngApartadoGenerico();
    std::int32_t lngCalcularApartadoGenerico(std::int32_t p_lngApartado);
    void DatosElementoSeleccionado(std::string& p_strObjeto, std::int32_t& p_lngNumero, bool& p_booIGIC);
    std::int32_t lngApartado() const { return m_lngApartado; }
    void Siguiente(std::int32_t p_lngNumero);
    void Anterior(std::int32_t p_lngNumero);
    void ActualizarApartados();

    // The paged lists' controller calls.
    runtime::CollectionPtr colDataRequest(runtime::Collection& p_colDatos) override;
    runtime::CollectionPtr colDataRequest(runtime::Collection& p_colDatos, std::int32_t p_lngApartado);
    std::string strIconoRequest(runtime::Collection& p_colDatos, std::int32_t& p_lngListItem_Numero,
                                std::string& p_strListItem_Icono) override;
    void MensajeProceso(const std::string& p_strMensaje) override;
    void MensajePosicion(const std::string& p_strMensaje) override;

    // ---- the window's controls and steps, for the opener's tests ---------
    void MostrarApartado(std::int32_t p_lngApartado);
    void cmd_Click(std::int32_t p_lngIndice);
    void lbl_Click(std::int32_t p_lngIndice);
    void optLibro_Click(std::int32_t p_lngIndice);
    void lvRegistros_DblClick();
    void lvRegistros_ColumnClick(std::int32_t p_lngColumna);  // 1-based
    bool booEnProceso() const { return m_booEnProceso; }
    bookswindowui::clsLongListView* Lista(std::int32_t p_lngApartado = -1) const;
    QTreeView* lvRegistros(std::int32_t p_lngApartado) const;
    QScrollBar* scrVertical(std::int32_t p_lngApartado) const;
    QPushButton* cmd(std::int32_t p_lngIndice) const;
    QLabel* lbl(std::int32_t p_lngIndice) const;
    QRadioButton* optLibro(std::int32_t p_lngIndice) const;
    QStatusBar* stb() const { return m_stb; }
    QLabel* lblPeriodo() const { return m_lblPeriodo; }
    QLabel* lblTipo() const { return m_lblTipo; }
    bool booIniciado(std::int32_t p_lngApartado) const;
    const bookswindow::EstadosRegistros& Estados() const { return m_estados; }
    const std::string& strCampoOrden() const { return m_strCampoOrden; }

public slots:
    // The main window's language switch: the screen texts are its own; the
    // tool tips, the return's period and kind and the column titles of the
    // panels already set up are this window's.
    void CambiarIdioma(const QString& p_strIdioma);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Apartado {
        runtime::CollectionPtr colDatos;  // the book's catalogue entry
        std::unique_ptr<bookswindowui::clsLongListView> lista;
        QFrame* fra = nullptr;
        QTreeView* lv = nullptr;
        QScrollBar* scr = nullptr;
        bool booIniciado = false;
    };
    void build();
    void Form_Load();
    void CargarToolTipTexts();
    void CargarDatosDeclaracion();
    void Iniciar();
    void Distribuir();
    Apartado* apartado(std::int32_t p_lngApartado);
    const runtime::Collection* datosApartado(std::int32_t p_lngApartado);
    std::string strTabla(std::int32_t p_lngApartado);
    std::string strMensaje(std::int32_t p_lngNumero, const std::string& p_strDefecto) const;
    std::string strTituloColumna(const bookswindow::ColumnaApartado& p_Columna) const;
    void MostrarFactura(std::int32_t p_lngNumero);
    void Borrar(const runtime::Collection& p_colFila);
    void Copiar(const runtime::Collection& p_colFila);
    void Pegar();
    void Renumerar();
    void AbrirListados();
    void ObtenerDeclaracion(std::int32_t p_lngIndice);
    void HabilitarBotones(bool p_booHabilitar);
    bool booCerrar();
    void GuardarConfiguraciones();

    std::array<Apartado, bookswindow::NumeroApartados> m_apartados;
    std::int32_t m_lngApartado = 0;
    bool m_booPrimeraActivacion = false;
    bool m_booMostrandoApartado = false;
    bool m_booEnProceso = false;
    bool m_booCerrado = false;
    bool m_booCargado = false;
    std::string m_strCampoOrden = "COM_NUM_REGISTRO";
    runtime::CollectionPtr m_colPortapapeles;
    bookswindow::EstadosRegistros m_estados;
    std::shared_ptr<class ProgressForwarder> m_progreso;

    QFrame* m_fraTipoLibro = nullptr;
    QLabel* m_imgXUQ = nullptr;
    QLabel* m_imgIGIC = nullptr;
    std::array<QFrame*, 5> m_fraAptdo{};
    std::array<QLabel*, 5> m_lbl{};
    QFrame* m_fraCabecera = nullptr;
    std::array<QRadioButton*, 2> m_optLibro{};
    QFrame* m_fraFondo = nullptr;
    QFrame* m_fraBotonera = nullptr;
    QLabel* m_lblPeriodo = nullptr;
    QLabel* m_lblTipo = nullptr;
    std::array<QPushButton*, 16> m_cmd{};
    QStatusBar* m_stb = nullptr;
    QLabel* m_stbPosicion = nullptr;
    QLabel* m_stbProceso = nullptr;
};
