// The search dialog of the list control: a text, one of the list's shown
// columns and a match mode; "find first" and "find next" set its state and
// the control, which waits for the state to change, searches the whole
// query. The dialog stays open, modeless, until it is closed.
#pragma once

#include <cstdint>
#include <string>

#include <QDialog>

#include "runtime/Collection.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmListaBuscar : public QDialog {
    Q_OBJECT
public:
    enum EstadoBusqueda : std::int16_t {
        Cargando = 1,
        Esperando = 4,
        BuscarPrimero = 5,
        Cerrar = 6,
        BuscarSiguiente = 8,
    };

    explicit frmListaBuscar(QWidget* parent = nullptr);

    std::int16_t Estado() const { return m_Estado; }
    void Estado(std::int16_t p_Estado);

    std::int16_t intIdioma = 0;  // 0 Castilian, 100 Basque
    std::string strTextoBusqueda;
    std::int16_t intIndexCampo = 0;      // 0-based position in colCampos
    std::int16_t intIndexCoincidir = 0;  // match mode
    runtime::CollectionPtr colCampos;

    void cmdBuscar_Click(int p_intIndex);
    QLineEdit* txtBuscar() const { return m_txtBuscar; }
    QComboBox* cboBuscar(int i) const { return m_cboBuscar[i]; }

signals:
    void EstadoCambiado();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override { cmdBuscar_Click(2); }

private:
    void Form_Load();
    void txtBuscar_Change();
    std::int16_t intIndiceCampo(const QString& p_strEtiqueta) const;

    std::int16_t m_Estado = 0;
    bool m_loaded = false;
    QLineEdit* m_txtBuscar = nullptr;
    QComboBox* m_cboBuscar[2] = {};
    QLabel* m_lblBuscar[3] = {};
    QPushButton* m_cmdBuscar[3] = {};
};
