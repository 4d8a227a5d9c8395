// The notice shown at the start when the previous automatic search for
// updates never came back: the user retries it or switches it off. The
// caller sets objGesMsg, shows it modally and reads intOpcion.
#pragma once

#include <QDialog>

#include <memory>

class QRadioButton;
class clsGesMsgDll;

class frmAviso : public QDialog {
    Q_OBJECT
public:
    explicit frmAviso(QWidget* parent = nullptr);

    std::shared_ptr<clsGesMsgDll> objGesMsg;
    // 0 retry the search, 1 switch the automatic search off.
    int intOpcion = 0;

    void cmdAceptar_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    QRadioButton* m_opt[2] = {};
    bool m_loaded = false;
};
