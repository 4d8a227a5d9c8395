// The declarant list window, the user's way into the program: the declarants
// page by page (list "LST01_ITEM"), narrowed to a range of initial letters of
// the name, and the commands New, Modify, Modify NIF, Delete, Returns and
// Exit. The opener sets booNUEVO, Datos ("DECLARANTE": the declarant to
// position on), strIdioma and colAcotacion before showing it.
//
// Locks: Modify takes the declarant's lock before it reads the declarant and
// holds it while the entry form is open; Delete holds it from its start and
// releases it at its end; Returns hands it to the returns list. A change of
// NIF takes exclusive access to the network database instead.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "declarants/clsDeclarante.h"
#include "runtime/Collection.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class ctrlLista;

class F_DECLARANTE_LISTA : public QWidget {
    Q_OBJECT
public:
    explicit F_DECLARANTE_LISTA(QWidget* parent = nullptr);

    std::string strIdioma = "C";
    bool booNUEVO = false;
    runtime::CollectionPtr Datos = runtime::Collection::create();
    runtime::CollectionPtr colAcotacion = runtime::Collection::create();

    // Opens the returns list of the declarant instance; false when it could
    // not be opened. Set by the main window; unset, Returns opens nothing.
    std::function<bool(runtime::CollectionPtr)> ListaDeclaraciones;

    // What a user does, for tests and the main window.
    void Cmd_Click(int p_intIndice);
    void Cbo_Click(int p_intIndice);
    ctrlLista* grdDeclarantes() const { return m_grd; }
    // Reads the declarants again (one added elsewhere, by an import), the
    // chosen one kept.
    void Refrescar();

public slots:
    // The main window's language switch: captions, the list's headings and
    // the boxes' first entry in the new language, the choices kept.
    void CambiarIdioma(const QString& p_strIdioma);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void Form_Load();
    void PrimeraActivacion();
    void CargarValoresCombo();
    void CargarComboLetras(int p_intIndice);
    std::string strTodos() const;
    void MostrarAcotacion();
    void AplicarFiltro();
    void Posicionar(const std::string& p_strNif);
    void BeforePrint();
    void Mensaje(const std::string& p_strObjeto, int p_intNumero);
    std::string strTitulo() const;

    void NuevoModificar(int p_intIndice, const std::string& p_strNif);
    void Borrar(const std::string& p_strNif);
    void Declaraciones(const std::string& p_strNif, runtime::CollectionPtr p_Declarante);
    void ModificarNif(const std::string& p_strNif);

    declarants::clsDeclarante objDeclarante;
    bool booPrimeraActivacion = true;
    bool booFiltroDesde = false;
    bool booFiltroHasta = false;
    bool m_loaded = false;
    bool m_terminado = false;

    QFrame* m_fra = nullptr;
    QLabel* m_lblTitulo = nullptr;
    ctrlLista* m_grd = nullptr;
    QComboBox* m_cbo[2] = {};
    QPushButton* m_cmd[6] = {};
};
