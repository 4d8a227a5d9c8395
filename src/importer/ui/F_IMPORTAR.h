// The import wizard: step 0 names the data file, its format and character
// set; step 1 reads and checks it, entity by entity, with counters, grids and
// the rejected-records log; step 2 asks whether to add to or replace data
// that already exists; step 3 hands the accepted records to the caller's
// import object. It is modeless; the manager waits until booActivo is False.
#pragma once

#include "importer/ImportReader.h"
#include "importer/ImportStorer.h"
#include "importer/RegistrosImportados.h"
#include "importer/clsGesImportacion.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace baseui {
class F_AVANCE;
}

class F_IMPORTAR : public QDialog, public importer::ImportWizard {
    Q_OBJECT
public:
    explicit F_IMPORTAR(clsGesImportacion& manager, QWidget* parent = nullptr);
    ~F_IMPORTAR() override;

    std::string strIdioma = "C";
    clsGesImportacion& objGesImportacion;
    bool booActivo = true;

    std::string strCaption() const override { return windowTitle().toStdString(); }
    std::int32_t lngPaso() const { return m_lngPaso; }
    const std::string& strFicheroLog() const { return m_strFicheroLog; }
    const importer::ResultadoLectura& resultado() const { return m_resultado; }

    // The window's operations the caller's import object may use.
    bool booVisibleCancelar() const;
    std::int32_t lngMsgBox(const std::string& p_strCaption, std::int32_t p_lngParametros, const std::string& p_strTitulo);
    std::int32_t MensajeSiNo(const std::string& p_strMensaje);

signals:
    void cerrada();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Cargar();
    void CargarCombos();
    void ConfigurarPaso();
    void cmd_Click(int i);
    bool booValidarPaso();
    void cmdBuscar_Click();
    void MostrarRechazados();
    void CargarDatosImportar();
    void InicializarContadores();
    void ConfigurarGrid(QTableWidget* grid, const clsEntidad& entidad);
    void AgregarFilaGrid(std::int32_t entidad, const std::string& registro, const std::string& formato);
    void booProcesarFichero();
    void RealizarImportacion();
    void MostrarContadores();
    // The heading of step 1 after a cancelled reading says how much was read.
    void MostrarLecturaCancelada();
    std::string strTextoMensaje(const std::string& p_strCodigo) const;
    std::string strRellenarPuntos(const std::string& p_strTexto) const;
    QLabel* etiqueta(QWidget* padre, const std::string& nombre, int indice, const char* tag, int left, int top, int width,
                     int height, bool negrita = false);

    std::int32_t m_lngPaso = 0;
    bool m_booOcupado = false;
    bool m_booCargando = false;
    bool m_booPrimeraActivacion = false;
    bool m_booCargado = false;
    std::string m_strFicheroLog;
    importer::RegistrosImportados m_colRegistros;
    importer::ResultadoLectura m_resultado;
    std::vector<std::int32_t> m_filasOcultas;

    QFrame* m_fraFondoFijo;
    QLabel* m_lblMensajePasoTitulo;
    QLabel* m_lblMensajePasoExplicacion;
    QFrame* m_fraCentral;
    QFrame* m_Fra[4];
    QPushButton* m_cmd[5];
    QLineEdit* m_txt;
    QPushButton* m_cmdBuscar;
    QLabel* m_lbl[10] = {};
    QComboBox* m_cboFormato;
    QComboBox* m_cboJuego;
    QLabel* m_lblFichero;
    QLabel* m_lblTama;
    QLabel* m_lblProgreso;
    QLabel* m_lblFrase[4];
    QRadioButton* m_opt[2];
    QLabel* m_lblNotaPaso2;
    QListWidget* m_lstErrores;
    struct Fila {
        QLabel* lblEntidad = nullptr;
        QLabel* contador[4] = {};
        QTableWidget* grid = nullptr;
        QFrame* rectangulo = nullptr;
        std::string strDescripcion;
    };
    std::vector<Fila> m_filas;
    QLabel* m_lblOtros;
    QLabel* m_lblRechazadosOtros;
};

namespace importerui {
// Installs the wizard as the import manager's window.
void registerComponents();
// A whole number with the regional thousands point ("###,###,##0").
std::string miles(std::int64_t valor);
// Read of size as a percentage with two decimals ("##0.00%").
std::string porcentaje(std::int64_t leidos, std::int64_t tamano);
}  // namespace importerui
