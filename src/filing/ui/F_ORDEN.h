// The sort order dialog of the returns list: the sortable columns not used
// yet on the left, the sort columns in their order on the right, and arrows
// that move one or all. It edits the manager's colOrden in place; closing
// keeps the changes, and booDatosModificados tells the opener to reload.
#pragma once

#include <QDialog>

#include <array>

class QListWidget;
class QPushButton;
class clsGesPresentacion;

class F_ORDEN : public QDialog {
    Q_OBJECT
public:
    explicit F_ORDEN(clsGesPresentacion& p_Gestor, QWidget* parent = nullptr);

    bool booDatosModificados = false;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Llenar();
    void Mover(int p_intBoton);

    clsGesPresentacion& m_gestor;
    std::array<QListWidget*, 2> m_lst{};
    std::array<QPushButton*, 4> m_cmd{};
};
