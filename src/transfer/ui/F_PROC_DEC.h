// The export and import window: in export mode the returns of the user
// database, optionally of one fiscal year, ticked and written into a
// transfer container; in import mode the returns of a chosen container,
// ticked and taken over into the user database. frmFiltrado asks for the
// year of the export list.
#pragma once

#include "app/ui/FormComponent.h"
#include "platform/Dispatchable.h"
#include "transfer/clsImpDeclaraciones.h"

#include <QDialog>

#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace transferui {

class F_PROC_DEC : public QDialog, public transfer::VentanaTransferencia {
public:
    explicit F_PROC_DEC(QWidget* parent = nullptr);
    ~F_PROC_DEC() override;

    void IniciarModoExportacion(const std::string& p_strIdioma);
    void IniciarModoImportacion(const std::string& p_strIdioma);
    void MensajeProgreso(const std::string& p_strMensaje) override;
    std::string strMensaje(std::int32_t p_lngCodigo) override;

    // The steps of the buttons.
    void cmdElegir_Click();
    void cmdMarcar_Click(bool p_booMarcar);
    void cmdFiltrar_Click();
    void cmdQuitarFiltro_Click();
    void cmdEjecutar_Click();
    void CargarFichero(const std::string& p_strFichero);

    QTreeWidget* lista() const { return m_lv; }
    transfer::clsImpDeclaraciones* objTransferencia() const { return m_obj.get(); }
    // The proposed export name for the year on that date ("YYMMDD" part).
    static std::string strNombreExportacion(const std::string& p_strEjercicio, int p_intAño, int p_intMes, int p_intDia);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void PrimeraActivacion();
    void LlenarLista();
    void AjustarColumnas();
    void ActualizarBotones();
    void CargarExportacion(std::int32_t p_lngEjercicio);
    std::string strIni() const;

    bool m_exportar = true;
    std::string m_idioma = "C";
    bool m_loaded = false;
    std::unique_ptr<transfer::clsImpDeclaraciones> m_obj;
    QLabel* m_lblTitulo = nullptr;
    QLabel* m_lblDescripcion = nullptr;
    QLabel* m_lblDescFichero = nullptr;
    QLineEdit* m_txt = nullptr;
    QTreeWidget* m_lv = nullptr;
    QLabel* m_lbl[2] = {};
    QLabel* m_lblNumero = nullptr;
    QLabel* m_lblProgreso = nullptr;
    QWidget* m_fraProgreso = nullptr;
    QPushButton* m_cmd[12] = {};
};

class frmFiltrado : public QDialog {
public:
    explicit frmFiltrado(QWidget* parent = nullptr);
    std::string strIdioma = "C";
    std::string strEjercicio;
    bool booAceptar = false;
    int intIndice() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_loaded = false;
    QComboBox* m_cbo = nullptr;
};

class F_PROC_DECComponent : public appui::FormComponent {
public:
    F_PROC_DECComponent();
    std::string typeName() const override { return "F_PROC_DEC"; }
    QWidget* Formulario() override;
    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error = nullptr) override;

private:
    F_PROC_DEC* m_form = nullptr;
    platform::Dispatcher m_dispatcher;
};

}  // namespace transferui
