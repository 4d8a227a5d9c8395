// The field-position dialog: one field of a record of an import format with
// boxes for its initial position and its length. Its texts come from the
// import manager's messages; its buttons carry no action of their own.
#pragma once

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class clsGesImportacion;

class F_MOD_CAMPO : public QDialog {
    Q_OBJECT
public:
    explicit F_MOD_CAMPO(QWidget* parent = nullptr);

    std::shared_ptr<clsGesImportacion> objGestorImportacion;
    std::string strEntidad;
    std::string strFormato;
    std::string strCampo;
    bool booAceptar = false;

    // The number a text begins with, as a number; "0" when it begins with none.
    static std::string strNumeroInicial(const std::string& p_strTexto);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Unloading lets go of the manager.
    void hideEvent(QHideEvent* event) override;

private:
    bool m_booCargado = false;
    QLineEdit* m_txt[2];
};
