// The backup contents report: the archive's path and date, the presenter and
// the declarants the backed-up database holds, sorted by a click on a column
// (a second click on the same column sorts descending). Accept asks before
// the current data are replaced. Shown without modality; its opener waits
// for `finished` in a local event loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "runtime/Collection.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class clsCampoConsulta;
class clsListView;
namespace db {
class Database;
}

class F_INFORME_CS : public QDialog {
    Q_OBJECT
public:
    explicit F_INFORME_CS(QWidget* parent = nullptr);
    ~F_INFORME_CS() override;

    std::string strBDE;
    std::string strBDL;
    std::string strConfiguracion;
    std::string strRutaCs;
    runtime::CollectionPtr colConsultas;

    void setStrIdioma(const std::string& p_strIdioma);
    const std::string& strIdioma() const { return m_strIdioma; }
    void setStrTituloListaElementos(const std::string& p_strTitulo) { m_tituloLista = p_strTitulo; }
    void setStrTituloNumElementos(const std::string& p_strTitulo) { m_tituloNumero = p_strTitulo; }

    bool booAceptar = false;
    bool BooActivo = false;
    const std::string strNombre = "COPIASEGURIDAD_CAMPOS";

    // The column last sorted ascending (1-based), -1 for none.
    int intColumnaOrdenada() const { return m_columnaOrdenada; }
    // What a click on a column header does.
    void LtCS_ColumnClick(int p_intColumna);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Form_Load();
    bool booInicializar();
    void CargarMensajes();
    bool booCargarCampos(db::Database& p_Dtb);
    bool booCargarPresentador(db::Database& p_Dtb);
    bool booCargarDeclaraciones(db::Database& p_Dtb);
    void LLenarLista();
    runtime::CollectionPtr FormatearImportes(const runtime::Collection& p_Fila);
    std::string strNombreConsulta(const std::string& p_strConsulta) const;
    std::string strTexto(int p_intDesplazamiento) const;
    void Cmd_Click(int index);

    std::string m_strIdioma = "C";
    int m_intBaseMensajes = 100;
    std::string m_tituloLista;
    std::string m_tituloNumero;
    std::vector<std::unique_ptr<clsCampoConsulta>> m_colCampos;
    runtime::CollectionPtr m_colFilas;
    int m_columnaOrdenada = -1;
    int m_lngSeparacionLista = 0;
    std::unique_ptr<clsListView> m_lista;
    QTreeWidget* m_LtCS = nullptr;
    bool m_loaded = false;
    bool m_closed = false;
};
