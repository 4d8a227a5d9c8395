// The record field window: one record of the viewed file field by field,
// with each field's description, the length of its text in the record and
// the text itself, and the record's total length above the grid. Fields
// marked hidden keep their length but show neither name nor text.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QTableWidget;

namespace runtime {
class Collection;
}

namespace viewer {
class clsVisor;
}

namespace viewerui {

class F_DatoFormat : public QDialog {
    Q_OBJECT
public:
    explicit F_DatoFormat(QWidget* parent = nullptr);

    std::string strRegistro;
    std::string strNombre;
    viewer::clsVisor* objVisor = nullptr;

    // Loads the texts and the grid (also done by the first showing).
    void Cargar();

    QLabel* lblLongitud() const { return m_lblLongitud; }
    QTableWidget* GridValorCampo() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CargarGridValorCampo(const runtime::Collection& p_Valores, const runtime::Collection& p_Descripciones);

    QLabel* m_lblLongitud;
    QTableWidget* m_grid;
    QSize m_margen;
    bool m_cargado = false;
};

}  // namespace viewerui
