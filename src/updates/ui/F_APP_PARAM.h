// The application settings dialog: four pages chosen from a panel at the
// left (automatic update checks, installation type, automatic backup, the
// configuration file), the description of the chosen page in the header,
// and the accept and cancel buttons. Its values, checks and the write of
// the INI are ParamAppDialog's.
#pragma once

#include "updates/ParamAppDialog.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class F_APP_PARAM : public QDialog {
    Q_OBJECT
public:
    explicit F_APP_PARAM(ParamAppDialog& p_Dialogo, QWidget* parent = nullptr);

    void cmd_Click(int p_intIndice);
    void SeleccionarPagina(int p_intPagina);
    void cmdCarpetaRed_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void toControls();
    void fromControls();
    void ActualizarHabilitados();
    void Subrayar(int p_intPagina);

    ParamAppDialog& m_dialog;
    QLabel* m_lblAplicacion = nullptr;
    QLabel* m_lblDescripcion = nullptr;
    QLabel* m_imgOpc[4] = {};
    QLabel* m_lblOpcion[4] = {};
    QWidget* m_fraOpciones[4] = {};
    QRadioButton* m_optComprobar[3] = {};
    QLineEdit* m_txtIntervalo = nullptr;
    QRadioButton* m_optTipoInstalacion[2] = {};
    QPushButton* m_cmdCarpetaRed = nullptr;
    QLineEdit* m_txtCarpetaRed = nullptr;
    QCheckBox* m_chkCSA = nullptr;
    QLabel* m_lblArchivoConfiguracion = nullptr;
    std::string m_descripciones[4];
    bool m_loaded = false;
};
