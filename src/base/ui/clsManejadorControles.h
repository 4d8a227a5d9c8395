// The control binder a window keeps for itself: it moves and stretches the
// controls registered for layout by the window's change of size against a
// reference size, loads and saves the values of remembered controls in an INI
// file, and disables every control around a long operation and restores them.
// Controls are found by their system name and index (ControlNames.h). A
// library's own forms give the binder their library's settings file once,
// and then load and save their remembered controls with the form alone.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "base/clsMiniGesObj.h"
#include "runtime/Collection.h"

class clsManejadorControles {
public:
    // The print module's binder keeps its registrations in the print
    // module's store (separators left to the type).
    explicit clsManejadorControles(clsMiniGesObj::Variante p_Variante = clsMiniGesObj::Variante::Principal);
    explicit clsManejadorControles(std::string p_strFicheroConfiguracion);

    // The settings file of the forms that name none of their own.
    std::string strFicheroConfiguracion;
    // The settings file of a library: its name and ".INI" in its folder,
    // with no second "/" when the folder already ends in one.
    static std::string strFicheroLibreria(const std::string& p_strCarpeta, const std::string& p_strLibreria);

    void InicializarFormularioNormal(QWidget* p_Form);
    void InicializarFormularioMdiChild(QWidget* p_Form, std::int32_t p_lngAncho, std::int32_t p_lngAlto);
    void AsignarControlAdaptable(QWidget* p_Control, bool p_booControlAncho, bool p_booControlAlto,
                                 bool p_booControlHorizontal, bool p_booControlVertical,
                                 std::int32_t p_lngProporcionAncho = 1, std::int32_t p_lngProporcionAlto = 1);
    void AsignarControlConMemoria(QWidget* p_Control, const std::string& p_strSeccion,
                                  const std::string& p_strVariable, const std::string& p_strValorDefecto);
    void CargarControlesConMemoria(QWidget* p_Form, const std::string& p_strFicheroIni);
    void GuardarControlesConMemoria(QWidget* p_Form, const std::string& p_strFicheroIni);
    void CargarControlesConMemoria(QWidget* p_Form) { CargarControlesConMemoria(p_Form, strFicheroConfiguracion); }
    void GuardarControlesConMemoria(QWidget* p_Form) { GuardarControlesConMemoria(p_Form, strFicheroConfiguracion); }
    void Resize(QWidget* p_Form);
    void GuardarEstadoControles(QWidget* p_Form);
    void RecuperarEstadoControles(QWidget* p_Form);
    void DeshabilitarControles(QWidget* p_Form);

    // The Tag index (clsManejadorControlesTag.cpp): the form's controls by
    // their tag (the property "tag"), trimmed and in capitals; a repeated
    // tag is shown and the first control keeps it. A control deleted since
    // stays in the index without a box: read, it gives ""; written, nothing.
    void RecuperarTagControles(QWidget* p_Form);
    // Writes the value, untrimmed, into the Text of the control with the
    // tag, or its caption; an empty tag does nothing.
    void strValorControl(const std::string& p_strTag, const std::string& p_strValor);
    // The control's Text, or its caption, trimmed; "" after the not-found box.
    std::string strValorControl(const std::string& p_strTag) const;
    // The store of the registrations, for the checks of its declarations.
    clsMiniGesObj& objAlmacen() { return m_store; }

    bool booInicializado() const { return m_referenceWidth >= 0 && m_referenceHeight >= 0; }
    std::int32_t lngAnchoReferencia() const { return m_referenceWidth; }
    std::int32_t lngAltoReferencia() const { return m_referenceHeight; }

    // A window's outer size in twips, and whether it is an MDI child.
    static std::int32_t outerWidth(const QWidget* window);
    static std::int32_t outerHeight(const QWidget* window);
    static bool isMdiChild(const QWidget* window);
    // A control's value as text (a text box's text, a check box's 0/1/2, a
    // combo box's text); a control without a value raises a failure.
    static std::string valueOf(QWidget* control);
    static void setValueOf(QWidget* control, const std::string& value);

private:
    bool initialisedOrSay() const;
    std::string readRemembered(const runtime::Collection& registration, const std::string& iniFile);

    std::int32_t m_referenceWidth = -1;
    std::int32_t m_referenceHeight = -1;
    clsMiniGesObj m_store;
    runtime::CollectionPtr m_savedStates;
    std::vector<runtime::CollectionPtr> m_adaptable;
    std::vector<runtime::CollectionPtr> m_remembered;
    std::unordered_map<std::string, QPointer<QWidget>> m_tags;
};
