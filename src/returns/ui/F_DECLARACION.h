// The header of one return: motive, year, period, kind and the electronic
// code of the VAT self-assessment. The returns list opens it for a new return
// (booAlta) or for the selected one. Accept builds a DECLARACION instance
// from the screen, has the return record validate it (the first serious
// finding is shown and its field takes the focus) and saves it; only then
// booAceptar is True and colDatosGrabados holds the saved instance. The
// caller's instance is never changed.
#pragma once

#include <string>

#include <QDialog>

#include "runtime/Collection.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class F_DECLARACION : public QDialog {
    Q_OBJECT
public:
    explicit F_DECLARACION(QWidget* parent = nullptr);

    // Set by the caller before the dialog is shown.
    bool booAlta = false;
    runtime::CollectionPtr colDeclarante;   // DECLARANTE instance
    runtime::CollectionPtr colDeclaracion;  // DECLARACION instance, or null for a new return
    // Read by the caller after it closed.
    bool booAceptar = false;
    runtime::CollectionPtr colDatosGrabados;

    void cmd_Click(int p_intIndex);
    // The combos by their system index: 0 period, 1 kind, 2 year, 3 motive.
    QComboBox* cbo(int p_intIndex) const { return m_cbo[p_intIndex]; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void build();
    void Form_Load();
    // Fills one combo from its table; the code to select, when in the list.
    void CargarLista(int p_intCombo, const std::string& p_strCodigo, const std::string& p_strTag);
    std::string strCodigo(int p_intCombo) const;
    // Periods follow the motive whenever the period combo gets the focus.
    void FiltrarPeriodos();
    bool booPAN_MEM(runtime::Collection& p_colDatos);

    bool m_booCargada = false;
    runtime::CollectionPtr m_colValores[4];
    QLineEdit* m_txt[2] = {};
    QComboBox* m_cbo[4] = {};
    QPushButton* m_cmd[2] = {};
};
