// The file viewer's window: a file of record formats (or the file of an
// online-filing archive) as a tree of its records, the field window of the
// selected record, the listing to the printer or a text file, and Exit. The
// window is closed to the user while a load runs.
#pragma once

#include "runtime/Collection.h"
#include "viewer/ArbolVisor.h"
#include "viewer/ExtraccionVisor.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeView;

namespace viewer {
class clsVisor;
}

namespace viewerui {

class ModeloArbolVisor;

class F_PANTALLA_VISOR : public QDialog {
    Q_OBJECT
public:
    // The commands of the button rows, top to bottom.
    enum Comando { Buscar = 0, Mostrar = 1, Salir = 2, Imprimir = 3 };

    explicit F_PANTALLA_VISOR(viewer::clsVisor* p_Visor, QWidget* parent = nullptr);
    ~F_PANTALLA_VISOR() override;

    viewer::clsVisor* objVisor;
    bool booActivo = true;
    static std::int32_t lngLongitudCampo(const std::string& p_strTipoVisor, std::int32_t p_lngLongitud);

    // Loads the texts and the remembered file's name (also done by the first showing).
    void Cargar();
    void Click_Boton(Comando p_Comando);
    // Loads the tree from the file, as Search does after its dialog.
    void CargarArbol(const std::string& p_strRuta);

    QTreeView* Arbol() const { return m_arbol; }
    QLabel* lblFichero() const { return m_lblFichero; }
    const viewer::ArbolVisor& arbol() const { return m_nodos; }
    ModeloArbolVisor* modelo() const { return m_modelo; }
    bool booOcupado() const { return m_ocupado; }
    const std::string& strPrefijo() const { return m_prefijo; }
    bool booModoInternet() const { return m_internet; }
    const std::string& strFicheroExtraido() const { return m_extraccion.strExtraido(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ClearArbol();
    std::string strBuscarArchivo(const std::string& p_strActual);
    void MostrarRegistro();
    void ImprimirListado();
    void CargarConControles(const std::string& p_strRuta);
    std::string strFicheroLeido() const;
    std::string strMensaje(const char* p_strCodigo) const;

    QFrame* m_fra;
    QTreeView* m_arbol;
    QLabel* m_lblFichero;
    QFrame* m_fraBotones;
    ModeloArbolVisor* m_modelo;
    viewer::ArbolVisor m_nodos;
    viewer::ExtraccionVisor m_extraccion;
    bool m_internet = false;
    bool m_ocupado = false;
    bool m_activado = false;
    bool m_cargado = false;
    std::string m_prefijo;
    // Sizes at load, for the resize rule.
    QSize m_ventana, m_marco, m_tamArbol;
    int m_lblTop = 0, m_botonesLeft = 0, m_botonesAlto = 0;
};

}  // namespace viewerui
