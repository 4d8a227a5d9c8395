// The update wizard's window: three steps (search, download, install) on
// stacked frames, a status strip with a blinking network picture while a
// transfer runs, and the buttons previous, next / update and exit / cancel.
// The steps themselves are UpdateWizardFlow's; this window draws them and
// refuses to close while an operation runs.
#pragma once

#include "updates/UpdateWizardFlow.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class F_XUQ_FTP : public QDialog, public UpdateWizardView {
    Q_OBJECT
public:
    explicit F_XUQ_FTP(UpdateWizardFlow& p_Asistente, QWidget* parent = nullptr);
    ~F_XUQ_FTP() override;

    void MostrarEstado(const std::string& p_strTexto, bool p_booAnimar, bool p_booOcultar) override;
    void Refrescar() override;
    void Cerrar() override;

    void cmd_Click(int p_intIndice);
    void cmdSalir_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Form_Load();
    void lvDetalles_DblClick(QTreeWidgetItem* p_Fila);

    UpdateWizardFlow& m_flow;
    QLabel* m_lblPaso = nullptr;
    QWidget* m_frmPaso[4] = {};
    QPushButton* m_cmd[3] = {};
    QPushButton* m_cmdSalir = nullptr;
    QPlainTextEdit* m_txtVersion = nullptr;
    QTreeWidget* m_lvDetalles = nullptr;
    QWidget* m_fraStatus = nullptr;
    QLabel* m_imgNet = nullptr;
    QLabel* m_lblStatus = nullptr;
    QTimer* m_timEjecucion = nullptr;
    bool m_loaded = false;
    bool m_closing = false;
    bool m_cargando = false;
};
