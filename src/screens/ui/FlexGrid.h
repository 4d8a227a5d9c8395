// The grid of a form that a grid controller fills: a table view over a model
// of the controller's rows. The model holds no rows of its own; it shows what
// the controller has read and asks it for the next page as the view scrolls
// (canFetchMore/fetchMore), so only the rows looked at are ever read. An
// empty load shows the headings and one blank row, as the system's grid did.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

#include "screens/clsControladorGrid.h"

class QWidget;

namespace screensui {

class GridRowsModel : public QAbstractTableModel {
public:
    explicit GridRowsModel(clsControladorGrid& p_Controlador, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    void Reiniciar();
    void Anadidas(std::int32_t first, std::int32_t count);
    void setAlignment(std::int32_t column, Qt::Alignment alignment);

private:
    clsControladorGrid& m_Controlador;
    std::int32_t m_shown = 0;  // rows of the controller the view knows of
    bool m_blankRow = false;
    std::vector<Qt::Alignment> m_alignments;
};

class FlexGrid : public GridView {
public:
    // The view lives on p_Form, whose controls the dependent ones are.
    FlexGrid(clsControladorGrid& p_Controlador, QTableView* p_Grid, QWidget* p_Form);
    ~FlexGrid() override;
    FlexGrid(const FlexGrid&) = delete;
    FlexGrid& operator=(const FlexGrid&) = delete;

    QTableView* view() const { return m_Grid; }
    GridRowsModel& model() { return *m_Model; }

    void MostrarFilas() override;
    void FilasAnadidas(std::int32_t first, std::int32_t count) override;
    void AsignarColumna(std::int32_t column, std::int32_t width, std::int32_t alignment) override;
    std::int32_t lngAnchoColumna(std::int32_t column) const override;
    std::int32_t lngAlineacionColumna(std::int32_t column) const override;
    void SeleccionarFila(std::int32_t row) override;
    std::int32_t lngFilaSeleccionada() const override;
    bool booFilaVisible(std::int32_t row) const override;
    void FilaSuperior(std::int32_t row) override;
    bool booHabilitarControl(const std::string& name, std::int32_t index, bool enabled) override;

private:
    void applyWidth(std::int32_t column, std::int32_t width);

    // The view may go first, with the form; the model goes with it.
    QPointer<QTableView> m_Grid;
    QWidget* m_Form;
    QPointer<GridRowsModel> m_Model;
    std::vector<std::int32_t> m_alignments;  // the grid codes, by column
    std::vector<std::int32_t> m_widths;      // twips by column; -1 where none was given
};

// The grid's language-free alignment code as a Qt alignment: 0-2 left, 3-5
// centre, 6-8 right, vertically top, centre, bottom; anything else left.
Qt::Alignment alignmentOfCode(std::int32_t p_lngCodigo);

// Prints the report of the rows on the default printer in a fixed-pitch font
// of the size given (7 by default), landscape on request. A failing step is
// shown under "Cargar Grid".
void ImprimirFlexGrid(clsControladorGrid& p_Controlador, const std::string& p_strTitulo,
                      const std::string& p_strTitulo2, const FlexGrid& p_Grid, const runtime::Collection& p_Datos,
                      const std::string& p_strObjeto, const std::string& p_strIdioma,
                      const runtime::Collection& p_colTotales, bool p_booHorizontal, std::int32_t p_lngTama = 7);

}  // namespace screensui
