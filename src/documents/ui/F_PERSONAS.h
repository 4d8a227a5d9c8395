// The persons section of a letter: the taxpayer (the appellant of an
// appeal) and the representative, and for an appeal the appellant's bank
// account. One form for the three letters, configured by its caller. On OK
// the persons and the letter's row are stored together, all or nothing.
#pragma once

#include <memory>
#include <string>

#include <QDialog>

#include "runtime/Collection.h"

class QFrame;
class QLabel;
class QPushButton;
class ctlTextBox;

namespace documents {
class clsDocumento;
}

namespace documentsui {

class F_PERSONAS : public QDialog {
public:
    explicit F_PERSONAS(QWidget* parent = nullptr);
    ~F_PERSONAS() override;

    void Inicializar(documents::clsDocumento& p_objClase, const std::string& p_strObjeto,
                     const std::string& p_strIdioma, bool p_booAlta, const std::string& p_strConPer,
                     const std::string& p_strConRep, const std::string& p_strConMod, const std::string& p_strNombre,
                     const std::string& p_strCabPer, const std::string& p_strCabRep, bool p_booDatosBancarios,
                     runtime::CollectionPtr p_colRecurrente, runtime::CollectionPtr p_colRepresentante);
    bool booAceptar = false;

    void cmd_Click(int p_intIndice);
    // What leaving a box does to its text: an identifier widened and in
    // capitals, a postal code with zeros in front ("" when it is no number).
    // Stored postal codes follow the same rule, also those never edited.
    static std::string strNifAlSalir(const std::string& p_strTexto);
    static std::string strCodigoPostalAlSalir(const std::string& p_strTexto);
    // A postal code as OK completes it in memory: one the box never widened
    // gets its zeros at the end.
    static std::string strCodigoPostalCompletado(const std::string& p_strValor);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void Form_Load();
    void MEM_PAN();
    void CargarPersona(const runtime::Collection& p_colPersona, const std::string& p_strPrefijo);
    bool PAN_MEM(runtime::Collection& p_colDatos);
    void txt_LostFocus(int p_intIndice);

    documents::clsDocumento* m_objClase = nullptr;
    std::string m_strObjeto, m_strIdioma = "C", m_strConPer, m_strConRep, m_strConMod, m_strNombre, m_strCabPer,
                                      m_strCabRep;
    bool m_booAlta = true;
    bool m_booDatosBancarios = false;
    runtime::CollectionPtr m_colRecurrente = runtime::Collection::create();
    runtime::CollectionPtr m_colRepresentante = runtime::Collection::create();
    bool m_loaded = false;

    QFrame* m_fra1 = nullptr;
    QFrame* m_fra2 = nullptr;
    ctlTextBox* m_txt[28] = {};
    QLabel* m_lblBanco = nullptr;
    QPushButton* m_cmd[2] = {};
};

}  // namespace documentsui
