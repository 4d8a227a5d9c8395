// The suspension request of an appeal: the guarantees offered, ticked in
// any number. It loads, validates and stores its part of the appeal itself.
#pragma once

#include <string>

#include <QDialog>

#include "runtime/Collection.h"

class QCheckBox;
class QPushButton;

namespace documents {
class clsDocumento;
}

namespace documentsui {

class F_SOL_SUSPENSION : public QDialog {
public:
    explicit F_SOL_SUSPENSION(QWidget* parent = nullptr);

    void Inicializar(documents::clsDocumento& p_objRecurso, const std::string& p_strIdioma, bool p_booAlta);
    bool booAceptar = false;

    void cmd_Click(int p_intIndice);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    bool PAN_MEM(runtime::Collection& p_colDatos);
    void MEM_PAN(runtime::Collection& p_colDatos);

    documents::clsDocumento* m_objRecurso = nullptr;
    std::string m_strIdioma = "C";
    bool m_booAlta = true;
    bool m_loaded = false;
    QPushButton* m_cmd[2] = {};
};

}  // namespace documentsui
