// The bound controls of one screen: every interface row of the screen, eight
// texts by position, kept under the binding key of its object property. It
// moves values between the object instances and the controls of a form (the
// form side is a FormControls, implemented over Qt in screens/ui), and gives
// the display texts of one record as a grid row or a list.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Object.h"
#include "screens/clsFormato.h"

namespace objects {
class clsgestorObjetos;
}

class clsGestorPantallas;

// The controls of one form as the screen interface reaches them.
class FormControls {
public:
    virtual ~FormControls() = default;
    // Makes the control of that name, index and kind the current one; false
    // (after its own box) when the form has none.
    virtual bool booAsignarControl(const std::string& p_strControl, std::int32_t p_lngIndice,
                                   const std::string& p_strTipoControl) = 0;
    virtual void InicializarControl(const std::string& p_strTipoControl, const std::string& p_strAlineacion,
                                    const clsFormato& p_Formato, const std::string& p_strToolTipText) = 0;
    virtual std::string RecuperarValorControl(const std::string& p_strTipoControl) = 0;
    virtual void AsignarValorControl(const std::string& p_strTipoControl, const std::string& p_strValor) = 0;
};

class clsInterfazPantalla : public runtime::Object {
public:
    enum Posicion { PANTALLA = 1, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO, ALINEACION };
    enum Modo { ModoPAN_INI = 0, ModoMEM_PAN = 1, ModoPAN_MEM = 2, ModoMEM_GRID = 3, ModoMEM_LIST = 4 };

    std::string typeName() const override { return "clsInterfazPantalla"; }

    std::string strPantalla;
    // The manager that loaded it; it outlives its screens and is not owned.
    clsGestorPantallas* GestorPantallas = nullptr;
    runtime::CollectionPtr Controles = runtime::Collection::create();

    const std::string& strKey() const { return strPantalla; }

    // The display texts of the record, one per row, joined by tabs; an empty
    // text keeps its place, so column n is always row n.
    std::string strMEM_GRID(const runtime::Collection& p_Valores, objects::clsgestorObjetos& p_GestorObjetos);
    void MEM_LIST(const runtime::Collection& p_Valores, objects::clsgestorObjetos& p_GestorObjetos,
                  runtime::Collection& p_colValoresListado);
    bool booPAN_INI(FormControls& p_Form, objects::clsgestorObjetos& p_GestorObjetos, const std::string& p_strIdioma);
    bool booMEM_PAN(FormControls& p_Form, runtime::Collection& p_Valores, objects::clsgestorObjetos& p_GestorObjetos);
    // Reads every bound control, cleans the text for the official file,
    // converts it by format and memory type and stores it in its instance.
    bool booPAN_MEM(FormControls& p_Form, runtime::Collection& p_Valores, objects::clsgestorObjetos& p_GestorObjetos);
    // Makes the control bound to the object property the form's current one.
    bool booObtenerControl(FormControls& p_Form, const std::string& p_strObjeto, const std::string& p_strPropiedad);

    // The working format of a row: the named format completed from the
    // dictionary, or the dictionary's length and decimals alone.
    clsFormato FormatoDeFila(const runtime::Collection& p_Fila, objects::clsgestorObjetos& p_GestorObjetos) const;

private:
    bool booTransferencia(FormControls* p_Form, const runtime::Collection& p_Valores,
                          objects::clsgestorObjetos& p_GestorObjetos, Modo p_intModo, std::string& p_strFila,
                          const std::string& p_strIdioma, runtime::Collection* p_colLista);
};
