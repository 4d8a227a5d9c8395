// The dialog in which the user types a declarant's new tax identifier. It
// checks the NIF typed (not the present one, no forbidden one, a valid one),
// asks its owner for the checks of declarants and has the owner's engine make
// the change over a connection of its own to the user database. The opener
// sets the inputs, shows it modally through the owner and then reads
// booModificado and strNif.
#pragma once

#include <cstdint>
#include <string>

#include <QDialog>

#include "runtime/Collection.h"
#include "runtime/Variant.h"

class QLineEdit;
class QPushButton;

namespace declarants {
class clsModNifPrivada;
}

class F_NIF : public QDialog {
    Q_OBJECT
public:
    // The owner is not owned; it outlives the dialog.
    explicit F_NIF(declarants::clsModNifPrivada& p_objModNifPrivada, QWidget* parent = nullptr);

    // In: the present NIF; out: the new NIF after a change, else "".
    std::string strNif;
    bool booModificado = false;
    bool booNifNuevoExistente = false;
    std::string strIdioma = "C";
    std::string strTabla;
    std::string strCampo;
    std::string strMensajeDup;
    std::string strMensajeProhibido;
    std::int16_t intAppRevision = 0;
    bool booAdmitirNifIncorrecto = false;
    bool booFormatearNifIncorrecto = true;
    std::string strcampoOpcional;
    runtime::Variant varValorOpcional;
    std::string strCampoMarcaError;
    runtime::Variant varValorErrorNif;
    const std::string strNombre = "F_NIF";

    // A NIF that may not be chosen, with its own message when not blank.
    bool booAgregarNif(const std::string& p_strCampoNif, const std::string& p_strMensajeProhibido);

    // A press of button 0 (Accept) or 1 (Cancel).
    void Cmd_Click(int p_intIndice);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void txt_LostFocus();
    bool booValidarNuevoNif(const std::string& p_strNif, std::string& p_strMensaje);
    bool booCambiar(const std::string& p_strNif, std::string& p_strMensaje);

    declarants::clsModNifPrivada& m_owner;
    std::string m_strNifAnterior;
    runtime::Collection m_colNifProhibido;
    runtime::Collection m_colMensajeProhibido;
    QLineEdit* m_txt = nullptr;
    QPushButton* m_cmd[2] = {};
    bool m_loaded = false;
};
