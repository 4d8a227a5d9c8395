// Texts of an error-list entry in Castilian or Basque.
#include "messages/clsRegError.h"

#include "runtime/Text.h"
#include "messages/MessagesSupport.h"
#include "messages/clsGestorErrores.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

namespace {

// Language codes are exact here: only "E" is Basque.
bool basque(const std::string& language) { return language == "E"; }

// Raises on a null manager, so call it only inside a guarded or quiet block, as the methods below
// do.
const clsGestorErrores& managerOf(const clsGestorErrores* manager)
{
    if (!manager) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *manager;
}

// The catalogue text of the code, with ". " + the complementary text.
std::string errorText(const clsGestorErrores& manager, std::int32_t code, const std::string& language,
                      const std::string& complement)
{
    std::string text;
    if (const auto definition = manager.objDefError(code)) text = basque(language) ? definition->strDesEus : definition->strDesCas;
    if (!runtime::trim(complement).empty()) text += ". " + complement;
    return text;
}

}  // namespace

// True only for a field that is present, has a name that is not blank and is no pseudo-field. A
// true result also means that objCampo can be dereferenced.
bool clsRegError::hasRealField(const clsGestorErrores& p_objGesErrores) const
{
    return objCampo && !runtime::trim(objCampo->strNombre).empty() &&
           !p_objGesErrores.booCampoGenerico(objCampo->strNombre);
}

// Builds the full message and reports the field it concerns. p_strCampo is written only for a real
// field and otherwise keeps the caller's value, so pass it in empty to tell the cases apart. The
// text is assigned last, so a failure returns an empty string.
std::string clsRegError::strMsgBox(const clsGestorErrores* p_objGesErrores, const std::string& p_strIdioma,
                                   std::string& p_strCampo) const
{
    std::string result;
    platform::guarded("strMsgBox", [&] {
        const clsGestorErrores& manager = managerOf(p_objGesErrores);
        const bool eus = basque(p_strIdioma);
        const std::string labelWarning = runtime::systemTextIn(p_strIdioma, "messages.labelWarning");
        const std::string labelField = runtime::systemTextIn(p_strIdioma, "messages.labelField");
        const std::string labelError = runtime::systemTextIn(p_strIdioma, "messages.labelError");

        std::string fieldDescription;
        if (hasRealField(manager)) {
            // A field the catalogue does not know leaves the description empty, but its name still
            // goes back to the caller.
            if (const auto field = manager.objDefCampo(strObjeto, objCampo->strNombre))
                fieldDescription = eus ? field->strDesEus : field->strDesCas;
            p_strCampo = objCampo->strNombre;
        }
        const std::string text = errorText(manager, lngCodigo, p_strIdioma, strTextoComplementario);

        // The label follows the field named, not the kind of the code.
        const std::string name = objCampo ? runtime::trimUpper(objCampo->strNombre) : std::string();
        // The entry's name is trimmed and upper-cased before the comparison, so the manager's two
        // names must be in upper case to match. An entry without a field has an empty name here.
        if (name == manager.strCampoGenerico_Aviso())
            result = labelWarning + " " + text;
        else if (name == manager.strCampoGenerico_Error())
            result = labelError + " " + text;
        else
            result = labelField + " " + fieldDescription + "\r" + text;
    });
    return result;
}

// Gives the kind and the two descriptions separately, without the labels that strMsgBox adds. The
// outputs are cleared first, so a failure leaves empty strings and not values from an earlier
// call.
void clsRegError::ObtenerPartesError(const clsGestorErrores* p_objGesErrores, const std::string& p_strIdioma,
                                     std::string& p_strDescripcionCampo, std::string& p_strDescripcionError,
                                     std::string& p_strTipo) const
{
    p_strDescripcionCampo.clear();
    p_strDescripcionError.clear();
    p_strTipo.clear();
    platform::guarded("ObtenerPartesError", [&] {
        const clsGestorErrores& manager = managerOf(p_objGesErrores);
        if (const auto definition = manager.objDefError(lngCodigo)) p_strTipo = definition->strTipo;
        p_strDescripcionError = errorText(manager, lngCodigo, p_strIdioma, strTextoComplementario);
        // The test comes first because objCampo may be null, and the call dereferences it.
        if (hasRealField(manager))
            p_strDescripcionCampo = strDescripcionCampo(strObjeto, objCampo->strNombre, manager, p_strIdioma);
    });
}

// Fills the record in separate quiet blocks, so a failure in one part leaves the others intact and
// the caller always gets a record.
std::shared_ptr<clsPropiedadesError> clsRegError::objPropiedades(const clsGestorErrores* p_objGesErrores,
                                                                 const std::string& p_strIdioma) const
{
    auto record = std::make_shared<clsPropiedadesError>();
    platform::quietly([&] {
        // The plain values are copied before the manager is needed. With a null manager the name
        // and index are therefore kept and only the description stays empty; the field blocks
        // below use the same order.
        record->strObjeto_Nombre = strObjeto;
        record->strObjeto_Index = std::to_string(lngObjetoNdx);
        record->strObjeto_Descripcion = strDescripcionObjeto(strObjeto, managerOf(p_objGesErrores), p_strIdioma);
    });
    platform::quietly([&] {
        // Without a field the index stays an empty string, which differs from the "0" of a field
        // whose index is zero.
        if (!objCampo) return;
        record->strCampo_Nombre = objCampo->strNombre;
        record->strCampo_Index = std::to_string(objCampo->lngNdx);
        record->strCampo_Valor = objCampo->strValor;
        record->strCampo_Descripcion =
            strDescripcionCampo(strObjeto, objCampo->strNombre, managerOf(p_objGesErrores), p_strIdioma);
    });
    platform::quietly([&] {
        if (!objCampoAdicional) return;
        record->strCampoAdicional_Nombre = objCampoAdicional->strNombre;
        record->strCampoAdicional_Index = std::to_string(objCampoAdicional->lngNdx);
        record->strCampoAdicional_Valor = objCampoAdicional->strValor;
        record->strCampoAdicional_Descripcion =
            strDescripcionCampo(strObjeto, objCampoAdicional->strNombre, managerOf(p_objGesErrores), p_strIdioma);
    });
    // Kept outside the quiet blocks, so the code is present even when the catalogue has no
    // definition for it.
    record->strError_Codigo = lngCodigo;
    platform::quietly([&] {
        if (const auto definition = managerOf(p_objGesErrores).objDefError(lngCodigo)) {
            record->strError_Tipo = definition->strTipo;
            // This is the bare catalogue text. Unlike in strMsgBox, the complementary text is not
            // appended but travels in its own member.
            record->strError_Descripcion = basque(p_strIdioma) ? definition->strDesEus : definition->strDesCas;
        }
    });
    record->strTextoComplementario = strTextoComplementario;
    record->colValoresAdicionales = colValoresAdicionales;
    return record;
}

// An empty result covers a blank name, an object without a definition and a failed lookup alike.
std::string clsRegError::strDescripcionObjeto(const std::string& p_strObjeto, const clsGestorErrores& p_objGesErrores,
                                              const std::string& p_strIdioma) const
{
    std::string text;
    platform::quietly([&] {
        if (runtime::trim(p_strObjeto).empty()) return;
        if (const auto object = p_objGesErrores.objDefObjeto(p_strObjeto))
            text = basque(p_strIdioma) ? object->strDesEus : object->strDesCas;
    });
    return text;
}

// Returns an empty text for blank names, unknown fields and failures.
std::string clsRegError::strDescripcionCampo(const std::string& p_strObjeto, const std::string& p_strCampo,
                                             const clsGestorErrores& p_objGesErrores,
                                             const std::string& p_strIdioma) const
{
    std::string text;
    platform::quietly([&] {
        if (runtime::trim(p_strObjeto).empty() || runtime::trim(p_strCampo).empty()) return;
        // objPropiedades calls this without testing for a real field, so pseudo-fields have to be
        // turned away here.
        if (p_objGesErrores.booCampoGenerico(p_strCampo)) return;
        if (const auto field = p_objGesErrores.objDefCampo(p_strObjeto, p_strCampo))
            text = basque(p_strIdioma) ? field->strDesEus : field->strDesCas;
    });
    return text;
}

// Runs an operation by name, ignoring case and surrounding blanks: " strObjeto " reaches the first
// branch. A wrong number of arguments fails with 450 and an unknown name with 438; result is
// assigned only on success.
bool clsRegError::invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                         runtime::Error* error)
{
    const std::string name = runtime::trimUpper(operation);
    if (name == "STROBJETO") {
        if (!arguments.empty()) return runtime::fail(error, 450);
        result = runtime::Variant(strObjeto);
        return true;
    }
    if (name == "STRMSGBOX") {
        if (arguments.size() != 3) return runtime::fail(error, 450);
        const auto manager = arguments[0].objectAs<clsGestorErrores>();
        std::string language;
        std::string field;
        runtime::Error conversion;
        // The third argument is converted too, because its incoming value is what the caller gets
        // back when the entry has no real field.
        if (!arguments[1].toString(language, &conversion) || !arguments[2].toString(field, &conversion)) {
            if (error) *error = conversion;
            return false;
        }
        result = runtime::Variant(strMsgBox(manager.get(), language, field));
        // Writing the name back makes the third argument an in-out one, matching the reference
        // parameter of strMsgBox.
        arguments[2] = runtime::Variant(field);
        return true;
    }
    return runtime::fail(error, 438);
}
