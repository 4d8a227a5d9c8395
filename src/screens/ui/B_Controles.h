// What each control kind of the screen tables means on a Qt form: how the
// control is found, captioned, read, written and prepared. The rest of the
// screen manager handles controls only through these procedures.
//   TEXTBOX QLineEdit, CUSTOM_TEXTBOX ctlTextBox, CUSTOM_SINO a yes/no box
//   with the Text property, COMBO QComboBox (item data: the code), CHECK
//   QCheckBox, OPTION QRadioButton, LABEL QLabel, FORM the window, BOTON a
//   button, FRAME QGroupBox, MENU a QAction of the window.
#pragma once

#include <cstdint>
#include <string>

class QObject;
class QWidget;

namespace B_Controles {

// The form itself for "FORM"; else the control of that name, a single one
// for a negative index, the member of the control array otherwise. False
// (after a box titled "Asignar control") when the form has none.
bool booAsignarControl(QWidget* p_Form, const std::string& p_strControl, std::int32_t p_lngIndice,
                       const std::string& p_strTipoControl, QObject*& p_Control);
// Sets the caption of labels, check boxes, options, the form, buttons,
// frames and menu entries; leaves text boxes and combo boxes alone.
void AsignarDescripcionControl(QObject* p_Control, const std::string& p_strTipoControl,
                               const std::string& p_strDescripcion);
// The control's value as text: "S"/"N" for check boxes and options, the
// selected entry's code for a combo box.
void RecuperarValorControl(QObject* p_Control, const std::string& p_strTipoControl, std::string& p_strValor);
void AsignarValorControl(QObject* p_Control, const std::string& p_strTipoControl, const std::string& p_strValor);
// Length, format, alignment ("DER" right, "CEN" centre, else left), tooltip
// and typing rules, each property on its own.
void InicializarControl(QObject* p_Control, const std::string& p_strTipoControl, const std::string& p_strAlineacion,
                        const std::string& p_strFormato, bool p_booSigno, bool p_booMayusculas,
                        std::int32_t p_lngMaxLength, const std::string& p_strToolTipText, std::int32_t p_lngDecimales,
                        std::int32_t p_lngNumeroMaximoDigitos, bool p_booCualquierCaracter, bool p_booAlfabeticos,
                        bool p_booDigitos, bool p_booEspacios, const std::string& p_strOtrosCaracteres,
                        const std::string& p_strProhibidos);

// The alignment code of an ALINEACION text: 1 right, 2 centre, 0 left.
std::int32_t intCodigoAlineacion(const std::string& p_strAlineacion);

}  // namespace B_Controles

#include "screens/clsInterfazPantalla.h"

namespace screensui {

// The controls of a Qt form for the screen interface; after a successful
// booAsignarControl, control() is the control found.
class QtFormControls : public FormControls {
public:
    explicit QtFormControls(QWidget* p_Form) : m_Form(p_Form) {}
    bool booAsignarControl(const std::string& p_strControl, std::int32_t p_lngIndice,
                           const std::string& p_strTipoControl) override;
    void InicializarControl(const std::string& p_strTipoControl, const std::string& p_strAlineacion,
                            const clsFormato& p_Formato, const std::string& p_strToolTipText) override;
    std::string RecuperarValorControl(const std::string& p_strTipoControl) override;
    void AsignarValorControl(const std::string& p_strTipoControl, const std::string& p_strValor) override;
    QObject* control() const { return m_Control; }

private:
    QWidget* m_Form;
    QObject* m_Control = nullptr;
};

}  // namespace screensui
