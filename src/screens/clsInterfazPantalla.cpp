// Value transfer between object instances and bound controls, row by row:
// a failing row is shown under "Transferencia" and the next row still runs.
#include "screens/clsInterfazPantalla.h"

#include <cmath>

#include "base/RegionalForms.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "screens/RowText.h"
#include "screens/FCC_PAN.h"
#include "screens/clsGestorPantallas.h"

namespace {

using screens::detail::textAt;

// The leading number of the text, halves to the even one; empty gives 0.
std::int32_t indexOf(const std::string& text)
{
    std::int32_t index = 0;
    runtime::Error error;
    // "2.5" gives 2 and "3.5" gives 4. A number that can't be rounded to the integer type raises,
    // so the row fails instead of picking a control by a wrong index.
    platform::check(regional::roundToLong(regional::Val(text), index, &error), error);
    return index;
}

// The reference is to the collection that values holds, not to a copy, and it can be written to
// although values is const; that is how a PAN_MEM transfer stores what was typed. It is valid only
// while values keeps that entry.
runtime::Collection& instanceOf(const runtime::Collection& values, const std::string& object)
{
    runtime::Variant item;
    runtime::Error error;
    platform::check(values.item(object, item, &error), error);
    runtime::Collection* instance = item.collectionPtr();
    if (!instance) platform::raiseFailure(13);
    return *instance;
}

}  // namespace

// The row's named format comes first and the object manager fills in what it leaves at zero. It is
// worked out anew for each row and transfer, so nothing is cached on the screen.
clsFormato clsInterfazPantalla::FormatoDeFila(const runtime::Collection& p_Fila,
                                              objects::clsgestorObjetos& p_GestorObjetos) const
{
    const std::string objeto = textAt(p_Fila, OBJETO);
    const std::string propiedad = textAt(p_Fila, PROPIEDAD);
    const std::string formato = textAt(p_Fila, FORMATO);
    clsFormato format;
    // Without a format name only length and decimals are set; the generic kind stays empty and the
    // digit limit 0.
    if (formato.empty()) {
        format.lngLongitud = p_GestorObjetos.lngNumero(objeto, propiedad);
        format.lngDecimales = p_GestorObjetos.intDecimales(objeto, propiedad);
        return format;
    }
    if (GestorPantallas) GestorPantallas->CopiarFormato(formato, format);
    // Decimals must be settled before the length, because the length adds a place for the
    // separator according to them.
    if (format.lngDecimales == 0) format.lngDecimales = p_GestorObjetos.intDecimales(objeto, propiedad);
    if (format.lngLongitud == 0) {
        format.lngLongitud = p_GestorObjetos.lngNumero(objeto, propiedad);
        // Room for the decimal separator.
        if (format.strFormatoGenerico == "NUMERO" && format.lngDecimales > 0) ++format.lngLongitud;
    }
    // Counts digits only, without the separator: a NUMERO with no length of its own, whose
    // property has 8 digits and 2 decimals, gets length 9 but at most 8 digits. The other kinds
    // get 0.
    format.lngNumeroMaximoDigitos = format.strFormatoGenerico == "NUMERO" || format.strFormatoGenerico == "IMPORTE"
                                        ? p_GestorObjetos.lngNumero(objeto, propiedad)
                                        : 0;
    return format;
}

// One loop serves the five modes. The screen modes first select the row's control, PAN_INI and
// PAN_MEM then finish inside the switch, and the MEM modes go on to format the stored value as
// text. The result is true only if no row failed.
bool clsInterfazPantalla::booTransferencia(FormControls* p_Form, const runtime::Collection& p_Valores,
                                           objects::clsgestorObjetos& p_GestorObjetos, Modo p_intModo,
                                           std::string& p_strFila, const std::string& p_strIdioma,
                                           runtime::Collection* p_colLista)
{
    bool ok = true;
    p_strFila.clear();
    bool first = true;
    for (const runtime::Variant& item : *Controles) {
        // Declared outside the guarded step and empty for each row, so a row that fails still has
        // a blank text to put in the grid or list.
        std::string display;
        ok = platform::guarded("Transferencia", [&] {
                 const runtime::Collection* row = item.collectionPtr();
                 if (!row) platform::raiseFailure(13);
                 const std::string objeto = textAt(*row, OBJETO);
                 const std::string propiedad = textAt(*row, PROPIEDAD);
                 const std::string kind = textAt(*row, TIPOCONTROL);
                 const clsFormato format = FormatoDeFila(*row, p_GestorObjetos);
                 // Relies on the order of the Modo enumerators: the grid and list modes must come
                 // after ModoPAN_MEM, since strMEM_GRID and MEM_LIST pass no form and would fail
                 // here.
                 if (p_intModo <= ModoPAN_MEM) {
                     if (!p_Form) platform::raiseFailure(91);
                     // A control that can't be selected makes the row fail without raising;
                     // nothing is read from or written to the form for it.
                     if (!p_Form->booAsignarControl(textAt(*row, CONTROL), indexOf(textAt(*row, INDICE)), kind))
                         return false;
                 }
                 switch (p_intModo) {
                 case ModoPAN_INI:
                     p_Form->InicializarControl(kind, textAt(*row, ALINEACION), format,
                                                p_GestorObjetos.strDescripcion(objeto, propiedad, p_strIdioma));
                     return true;
                 case ModoPAN_MEM: {
                     std::string text = p_Form->RecuperarValorControl(kind);
                     // Done before the conversion, so that length and type are applied to the
                     // cleaned text. A screen without a manager also cleans.
                     if (!GestorPantallas || GestorPantallas->booNormalizarTextos) FCC::booNormalizarCadenaPAN(text);
                     const runtime::Variant value =
                         FCC::varPAN_MEM(text, p_GestorObjetos.strTipoMemoria(objeto, propiedad), format.lngLongitud,
                                         format.lngDecimales, format.strFormatoGenerico, format.booPuntoComa,
                                         format.booSigno);
                     p_GestorObjetos.AsignarValor(objeto, propiedad, value, instanceOf(p_Valores, objeto));
                     return true;
                 }
                 default:
                     break;
                 }
                 runtime::Variant value;
                 runtime::Error error;
                 // Reached only by the modes that take a value from memory; a missing object or
                 // property raises and fails just this row.
                 platform::check(instanceOf(p_Valores, objeto).item(propiedad, value, &error), error);
                 display = FCC::strMEM_PAN(value, format.lngLongitud, format.lngDecimales, format.booMostrarCero,
                                           format.strFormatoGenerico == "CODIGO", format.booSeparadoresMiles,
                                           format.strFormatoGenerico, format.booCerosIZQ, format.booCerosDER);
                 if (p_intModo == ModoMEM_PAN) p_Form->AsignarValorControl(kind, display);
                 return true;
             }) && ok;
        // Outside the guard on purpose: each row yields a cell even after a failure, so columns
        // stay aligned. Texts "A", "" and "C" give "A", two tabs and "C".
        if (p_intModo == ModoMEM_GRID) {
            // Every row after the first gets its tab, empty or not.
            if (!first) p_strFila += '\t';
            p_strFila += display;
        } else if (p_intModo == ModoMEM_LIST && p_colLista) {
            p_colLista->add(runtime::Variant(display));
        }
        first = false;
    }
    return ok;
}

// The result of the transfer isn't passed on: a failing row has been reported by then and shows as
// an empty cell.
std::string clsInterfazPantalla::strMEM_GRID(const runtime::Collection& p_Valores,
                                             objects::clsgestorObjetos& p_GestorObjetos)
{
    std::string row;
    booTransferencia(nullptr, p_Valores, p_GestorObjetos, ModoMEM_GRID, row, "", nullptr);
    return row;
}

// Appends one text per row to the caller's list without emptying it first; row is only there to
// satisfy the call.
void clsInterfazPantalla::MEM_LIST(const runtime::Collection& p_Valores, objects::clsgestorObjetos& p_GestorObjetos,
                                   runtime::Collection& p_colValoresListado)
{
    std::string row;
    booTransferencia(nullptr, p_Valores, p_GestorObjetos, ModoMEM_LIST, row, "", &p_colValoresListado);
}

bool clsInterfazPantalla::booPAN_INI(FormControls& p_Form, objects::clsgestorObjetos& p_GestorObjetos,
                                     const std::string& p_strIdioma)
{
    std::string row;
    // An empty collection is enough, because PAN_INI returns before any value is looked up.
    const runtime::Collection none;
    return booTransferencia(&p_Form, none, p_GestorObjetos, ModoPAN_INI, row, p_strIdioma, nullptr);
}

bool clsInterfazPantalla::booMEM_PAN(FormControls& p_Form, runtime::Collection& p_Valores,
                                     objects::clsgestorObjetos& p_GestorObjetos)
{
    std::string row;
    return booTransferencia(&p_Form, p_Valores, p_GestorObjetos, ModoMEM_PAN, row, "", nullptr);
}

// Changes the object instances inside p_Valores as it goes, so after a False the rows that worked
// are already stored.
bool clsInterfazPantalla::booPAN_MEM(FormControls& p_Form, runtime::Collection& p_Valores,
                                     objects::clsgestorObjetos& p_GestorObjetos)
{
    std::string row;
    return booTransferencia(&p_Form, p_Valores, p_GestorObjetos, ModoPAN_MEM, row, "", nullptr);
}

// Works in two guarded steps: find the row by its binding key, then select its control on the
// form. False means that either step failed or that the form has no such control.
bool clsInterfazPantalla::booObtenerControl(FormControls& p_Form, const std::string& p_strObjeto,
                                            const std::string& p_strPropiedad)
{
    const runtime::Collection* row = nullptr;
    if (!platform::guarded("Obtener Control", [&] {
            const std::string key = GestorPantallas ? GestorPantallas->strClaveCampoInterfaz(p_strObjeto, p_strPropiedad)
                                                    : std::string();
            runtime::Variant item;
            runtime::Error error;
            platform::check(Controles->item(key, item, &error), error);
            // Points into the row that Controles holds, so it stays usable in the second step
            // after item is gone.
            row = item.collectionPtr();
            if (!row) platform::raiseFailure(13);
        }))
        return false;
    // Stays false if the second step raises before the form answers.
    bool found = false;
    platform::guarded("Obtener Control", [&] {
        found = p_Form.booAsignarControl(textAt(*row, CONTROL), indexOf(textAt(*row, INDICE)), textAt(*row, TIPOCONTROL));
    });
    return found;
}
