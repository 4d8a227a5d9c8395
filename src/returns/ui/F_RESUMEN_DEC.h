// The summary of one return: for each register book its number of records
// and the sum of each summed amount, with the total over the books, as a list
// of fields by books. It computes nothing from the database: the opener hands
// it the summary collection of the return's open book database, the declarant
// and the return, then shows it modal. A button writes the list to a text
// file and opens it with the program associated with text files.
#pragma once

#include <memory>
#include <string>

#include <QDialog>

#include "runtime/Collection.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;
class clsListView;

class F_RESUMEN_DEC : public QDialog {
    Q_OBJECT
public:
    explicit F_RESUMEN_DEC(QWidget* parent = nullptr);
    ~F_RESUMEN_DEC() override;

    // Set by the opener before the window is shown.
    runtime::CollectionPtr colDatosResumen;
    runtime::CollectionPtr colDeclarante;   // DECLARANTE instance
    runtime::CollectionPtr colDeclaracion;  // DECLARACION instance
    std::string strIdioma = "C";

    void cmdTXT_Click();
    QTreeWidget* lvResumen() const { return m_lvResumen; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void build();
    void CargarPantalla();
    void RellenarCabecera();
    void RellenarLista();
    void Descargar();

    bool m_booCargada = false;
    bool m_booDescargada = false;
    QWidget* m_fra0 = nullptr;
    QWidget* m_fraIdentificativo = nullptr;
    QLabel* m_lbl[6] = {};
    QPushButton* m_cmdTXT = nullptr;
    QTreeWidget* m_lvResumen = nullptr;
    std::unique_ptr<clsListView> m_objListView;
};
