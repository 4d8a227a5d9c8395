// What the screen manager offers the forms, by object property rather than by
// control name: find, focus, enable, disable, empty and fill the bound control,
// prepare all bound controls, open a pick list and hand out the start-up window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"
#include "screens/clsGestorPantallas.h"

class QObject;
class QWidget;
class F_INICIO;

namespace objects {
class clsgestorObjetos;
}

namespace screensui {

// Disabled fields: light yellow, light green for the special ones (Windows colour values).
inline constexpr std::int32_t ColorDeshabilitado = 0xC0FFFF;
inline constexpr std::int32_t ColorDeshabilitadoEspecial = 0xCCFFCC;

std::unique_ptr<F_INICIO> ObtenerPantallaInicio();
// The screen manager's settings file, where its forms remember control
// values: "Skelvo.INI" in the installation folder (the program folder, where
// the library lies, is read-only).
std::string strFicheroConfiguracion();
bool booObtenerReferenciaControl(clsGestorPantallas& p_Gestor, QWidget* p_Form, const std::string& p_strInterfaz,
                                 const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 QObject*& p_Control);
void Enfocar(clsGestorPantallas& p_Gestor, const std::string& p_strObjeto, const std::string& p_strPropiedad,
             QWidget* p_Form, const std::string& p_strInterfaz);
void Habilitar(clsGestorPantallas& p_Gestor, const std::string& p_strObjeto, const std::string& p_strPropiedad,
               QWidget* p_Form, const std::string& p_strInterfaz);
void DesHabilitar(clsGestorPantallas& p_Gestor, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                  QWidget* p_Form, const std::string& p_strInterfaz, bool p_booEspecial = false);
void Vaciar(clsGestorPantallas& p_Gestor, const std::string& p_strObjeto, const std::string& p_strPropiedad,
            QWidget* p_Form, const std::string& p_strInterfaz);
void EnviarValor(clsGestorPantallas& p_Gestor, const std::string& p_strObjeto, const std::string& p_strPropiedad,
                 const std::string& p_strValor, QWidget* p_Form, const std::string& p_strInterfaz);

// Prepares every bound control of the form (length, alignment, tooltip in the
// language, typing rules); a screen that is not loaded is one box.
void InicializarInterfaz(clsGestorPantallas& p_Gestor, QWidget* p_Form, objects::clsgestorObjetos& p_GestorObjetos,
                         const std::string& p_strInterfaz, const std::string& p_strIdioma);
// Shows the pick list (the extended one on request) modally over the entries;
// True, with the code and description, when the user accepted one. The list
// opens on the row of the code the field holds.
bool booDesplegarListaDescripciones(runtime::CollectionPtr p_Lista, const std::string& p_strIdioma,
                                    std::string& p_strCodigo, std::string& p_strDescripcion,
                                    const std::string& p_strTitulo = "", std::int32_t p_lngAncho = 0,
                                    std::int32_t p_lngAlto = 0, bool p_booOrdenable = true,
                                    const std::string& p_strCaptionOption1 = "",
                                    const std::string& p_strCaptionOption2 = "",
                                    bool p_booMostrarListaExtendida = false,
                                    const std::string& p_strCodigoActual = "");

}  // namespace screensui
