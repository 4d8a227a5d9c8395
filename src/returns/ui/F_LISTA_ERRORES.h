// The findings of one validation run: errors, warnings and messages of an
// error list, filtered by severity and, for a whole return, by book. A
// double click reads a finding whole or, with positioning enabled, closes the
// window reporting the invoice record to go to. The list can be written to a
// text file that opens with the program associated with text files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

#include "runtime/Collection.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QWidget;
class clsListView;
class clsListaErrores;

class F_LISTA_ERRORES : public QDialog {
    Q_OBJECT
public:
    explicit F_LISTA_ERRORES(QWidget* parent = nullptr);
    ~F_LISTA_ERRORES() override;

    // Inputs, set before the window is shown.
    std::shared_ptr<clsListaErrores> objListaErrores;
    bool booVisibleNumReg = true;
    bool booVisibleObjeto = true;
    bool booHabilitarPosicionamiento = false;
    // Outputs, read after it closed.
    bool booPosicionar = false;
    std::int32_t lngNumReg = 0;
    std::string strObjetoGenerico;
    bool booIGIC = false;

    void Cerrar() { close(); }
    // What the user does.
    void optMostrar_Click(int p_intIndex);
    void cboSelLibro_Click(int p_intIndex);
    void lvErrores_DblClick();
    void cmdTXT_Click();
    // The name the list's layout is kept under: "ListaErrores" and a digit.
    const std::string& strNombreLista() const;
    QTreeWidget* lvErrores() const { return m_lvErrores; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void build();
    void Form_Load();
    void CargarComboLibros();
    void CargarLista();
    std::string strIdioma() const;

    bool m_booCargada = false;
    bool m_booDescargada = false;
    bool m_booAnchosPorDefecto = false;
    runtime::CollectionPtr m_colCatalogo;
    std::unique_ptr<clsListView> m_objListView;

    QWidget* m_fra0 = nullptr;
    QRadioButton* m_optMostrar[3] = {};
    QGroupBox* m_fraCombo = nullptr;
    QLabel* m_lbl0 = nullptr;
    QComboBox* m_cboSelLibro = nullptr;
    QPushButton* m_cmdTXT = nullptr;
    QTreeWidget* m_lvErrores = nullptr;
};
