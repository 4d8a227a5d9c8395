// Field formats read from their table row, kind by kind: only the columns
// that matter for the generic kind are read, the others keep the values of a
// new format.
#include "screens/clsFormato.h"

#include "base/FCC.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "screens/RowText.h"

using screens::detail::textAt;

// Letters are compared trimmed and in capitals, so " s " counts as yes. Anything other than S, X,
// N or blank goes to the Variant's own Boolean reading, and a text it can't read gives false
// instead of a failure.
bool clsFormato::booValorSiNo(const std::string& p_strValor)
{
    const std::string flag = runtime::trimUpper(p_strValor);
    if (flag == "S" || flag == "X") return true;
    if (flag == "N" || flag.empty()) return false;
    bool value = false;
    if (!runtime::Variant(p_strValor).toBoolean(value)) return false;
    return value;
}

// The generic kind must be read before the branches, since it decides which columns are asked for.
// If that step fails the kind stays empty and the row ends in the unknown-format message. Fields
// without a step in the chosen branch keep the defaults of the class.
bool clsFormato::booCargar(const runtime::Collection& p_Valores)
{
    bool ok = true;
    // Each step on its own: a missing column is reported and the next step runs.
    auto step = [&](auto&& body) { ok = platform::guarded("Cargar", body) && ok; };
    auto flag = [&](const char* name) { return booValorSiNo(textAt(p_Valores, name)); };
    auto number = [&](const char* name) { return FCC::lngBAS_MEM(textAt(p_Valores, name), 20); };

    step([&] { strFormato = runtime::trimUpper(textAt(p_Valores, "FORMATO")); });
    step([&] { strFormatoGenerico = runtime::trimUpper(textAt(p_Valores, "FORMATO_GENERICO")); });

    const std::string& kind = strFormatoGenerico;
    if (kind == "FECHA") {
        // FECHA and HORA have a fixed length and read no further column, so a LONGITUD in their
        // row has no effect.
        lngLongitud = 10;
    } else if (kind == "HORA") {
        lngLongitud = 8;
    } else if (kind == "IMPORTE") {
        step([&] { booSeparadoresMiles = flag("SEPARADORES_MILES"); });
        step([&] { booSigno = flag("SIGNO"); });
        step([&] { booPuntoComa = flag("PUNTO_COMA"); });
        // A LONGITUD read as 0 becomes 21 here. FormatoDeFila fills in only a zero length, so it
        // leaves the 21 alone instead of taking the property's length.
        step([&] {
            lngLongitud = number("LONGITUD");
            if (lngLongitud == 0) lngLongitud = 21;
        });
        // Fixed, with DECIMALES not consulted; being non-zero, it also survives FormatoDeFila,
        // which replaces only zero decimals.
        lngDecimales = 2;
        step([&] { booMostrarCero = flag("MOSTRAR_CERO"); });
    } else if (kind == "NUMERO") {
        step([&] { booSigno = flag("SIGNO"); });
        step([&] { booSeparadoresMiles = flag("SEPARADORES_MILES"); });
        step([&] { lngLongitud = number("LONGITUD"); });
        step([&] { booPuntoComa = flag("PUNTO_COMA"); });
        step([&] { booMostrarCero = flag("MOSTRAR_CERO"); });
        step([&] { lngDecimales = number("DECIMALES"); });
    } else if (kind == "CODIGO") {
        step([&] { booCerosDER = flag("CEROS_DERECHA"); });
        step([&] { booCerosIZQ = flag("CEROS_IZQUIERDA"); });
        step([&] { lngLongitud = number("LONGITUD"); });
        step([&] { booMostrarCero = flag("MOSTRAR_CERO"); });
        step([&] { lngDecimales = number("DECIMALES"); });
    } else if (kind == "TEXTO") {
        step([&] { booMayusculas = flag("MAYUSCULAS"); });
        // The length of a text field comes from the data dictionary.
        lngLongitud = 0;
        step([&] { booCualquierCaracter = flag("CUALQUIER_CARACTER"); });
        // Must run after CUALQUIER_CARACTER is read. When any character is allowed, the narrower
        // classes are only checked for a contradiction: the message is shown, their fields keep
        // the defaults and the step still counts as successful.
        step([&] {
            if (booCualquierCaracter) {
                if (flag("ALFABETICOS") || flag("DIGITOS") || flag("ESPACIOS") ||
                    !runtime::trim(textAt(p_Valores, "OTROS_CARACTERES")).empty())
                    platform::MsgBox(runtime::systemText("screens.anyCharacterConflict", {strFormato, strFormatoGenerico}),
                                     platform::vb::Information, "Cargar Formato");
            } else {
                booAlfabeticos = flag("ALFABETICOS");
                booDigitos = flag("DIGITOS");
                booEspacios = flag("ESPACIOS");
                strOtrosCaracteres = runtime::trim(textAt(p_Valores, "OTROS_CARACTERES"));
            }
        });
        // Not trimmed here, unlike OTROS_CARACTERES, so a blank among the forbidden characters is
        // kept.
        step([&] { strProhibidos = textAt(p_Valores, "PROHIBIDOS"); });
    } else {
        // Only a message: ok is not changed, and the format keeps its names and the default
        // values.
        platform::MsgBox(runtime::systemText("screens.unknownGenericFormat", {strFormatoGenerico}),
                         platform::vb::Information, "Cargar Formatos");
    }
    // A negative length becomes 0, which FormatoDeFila takes as "not given" and replaces with the
    // property's length.
    if (lngLongitud < 0) lngLongitud = 0;
    return ok;
}
