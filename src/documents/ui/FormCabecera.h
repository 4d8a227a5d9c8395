// The header forms of the letters, one design for the three: F_CAB_REQ (the
// reply, with the request's number), F_CAB_REC (the rectification) and
// F_IDENTIFICACION (the appealed act, with its seven boxes, settlement
// number and amount). They load the stored letter, keep the concept, year
// and period lists consistent, and on OK validate and store the header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>

#include "documents/DocumentTypes.h"
#include "documents/ui/DocumentForms.h"
#include "runtime/Collection.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class ctlTextBox;

namespace documents {
class clsDocumento;
}

namespace documentsui {

class FormCabecera : public QDialog {
public:
    FormCabecera(documents::TipoDocumento p_Tipo, QWidget* parent = nullptr);
    ~FormCabecera() override;

    void Inicializar(documents::clsDocumento& p_objCarta, const std::string& p_strIdioma,
                     const std::string& p_strModelo, bool p_booAlta);
    bool booAceptar = false;

    // What a user does, for tests.
    void cmd_Click(int p_intIndice);
    const std::string& strModelo() const { return m_strModelo; }
    const std::string& strPeriodoActual() const { return m_strPeriodo; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void Form_Load();
    void cbo_Click(int p_intIndice);
    void chk_Click(int p_intIndice);
    void txt_LostFocus();
    bool PAN_MEM(runtime::Collection& p_colDatos);
    void MEM_PAN(runtime::Collection& p_colDatos);
    bool booModeloConOrganoEscrito() const;
    bool booIdentificacion() const { return m_Definicion.tipo == documents::TipoDocumento::Recurso; }

    const documents::DefinicionDocumento& m_Definicion;
    std::shared_ptr<documents::clsDocumento> m_objPropia;
    documents::clsDocumento* m_objCarta = nullptr;
    std::string m_strIdioma = "C";
    std::string m_strModelo;
    bool m_booAlta = true;
    std::string m_strPantalla;
    std::string m_strConcepto, m_strEjercicio, m_strPeriodo;
    bool m_loaded = false;
    bool m_booCargando = false;

    QFrame* m_fra = nullptr;
    QComboBox* m_cbo[3] = {};
    QtListasCabecera m_Listas{m_cbo};
    QLabel* m_lblEjercicio = nullptr;
    QLabel* m_lblPeriodo = nullptr;
    QCheckBox* m_chk[7] = {};
    QPushButton* m_cmd[2] = {};
};

class F_CAB_REQ : public FormCabecera {
public:
    explicit F_CAB_REQ(QWidget* parent = nullptr) : FormCabecera(documents::TipoDocumento::Requerimiento, parent) {}
};
class F_CAB_REC : public FormCabecera {
public:
    explicit F_CAB_REC(QWidget* parent = nullptr) : FormCabecera(documents::TipoDocumento::Rectificacion, parent) {}
};
class F_IDENTIFICACION : public FormCabecera {
public:
    explicit F_IDENTIFICACION(QWidget* parent = nullptr) : FormCabecera(documents::TipoDocumento::Recurso, parent) {}
};

}  // namespace documentsui
