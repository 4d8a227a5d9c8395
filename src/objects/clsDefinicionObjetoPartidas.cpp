// The box-table form of an instance's values: one entry "PARTIDA"/"VALOR" per
// property with a box number, keyed "K_" + box number; amounts without their
// decimal point, dates as year, month and day, logical values as "1".
#include "base/FCC.h"
#include "objects/ObjectsSupport.h"
#include "objects/TablaPartidas.h"
#include "objects/clsDefinicionObjeto.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

namespace objects {

namespace {

// Shared by the guard's failure box and the unknown type message, so both carry the same title.
const std::string kTituloValor = "Valor Tabla Partidas";

// Empty or all-space text counts as an amount left at its default instead of a conversion failure.
// Other values that cannot be converted raise, so this must be called inside a guarded block.
runtime::Currency amountOf(const runtime::Variant& value)
{
    runtime::Currency amount;
    if (const auto* text = value.stringPtr(); text && runtime::trim(*text).empty()) return amount;
    runtime::Error error;
    if (!value.toCurrency(amount, &error)) platform::raiseFailure(error);
    return amount;
}

// A value that is not numeric, or does not convert, is not zero; a code made of letters is
// therefore kept by the caller.
bool equalsZero(const runtime::Variant& value)
{
    double number = 0;
    return value.isNumeric() && value.toDouble(number) && number == 0;
}

}  // namespace

// Finds the row once and hands it on, so the overload can ask for type and decimals without
// searching by name again.
std::string clsDefinicionObjeto::strValorTablaPartidas(std::string_view p_strPropiedad,
                                                       const runtime::Collection& p_ValoresObjeto,
                                                       bool p_booValorRenta)
{
    return strValorTablaPartidas(findRow(p_strPropiedad), p_strPropiedad, p_ValoresObjeto, p_booValorRenta);
}

// The result starts empty and stays so after a failure, which the guard handles. Empty also means
// "nothing to write": booAgregarItemTablaPartidas adds no entry for it.
std::string clsDefinicionObjeto::strValorTablaPartidas(const runtime::Collection* p_Fila,
                                                       std::string_view p_strPropiedad,
                                                       const runtime::Collection& p_ValoresObjeto,
                                                       bool p_booValorRenta)
{
    std::string result;
    platform::guarded(kTituloValor, [&] {
        const runtime::Variant* value = p_ValoresObjeto.find(p_strPropiedad);
        // A property absent from the instance is a failure, unlike one that is present but blank.
        if (!value) detail::raiseMissingValue(p_strPropiedad);
        const std::string type = strTipoDato(p_Fila, p_strPropiedad);
        if (type == "IMPORTE") {
            // Two decimals are written first and the point removed afterwards, so 1234.5 becomes
            // 123450.
            result = strQuitarPuntoDecimal(FCC::strCUR_FIC(amountOf(*value), 2));
        } else if (type == "ENTERO_EDIT") {
            // Goes through amountOf, so blank text counts as zero here; ENTERO further down takes
            // the value's text instead and leaves zeros out.
            result = FCC::strCUR_FIC(amountOf(*value), 0);
        } else if (type == "FECHA") {
            // Without p_booValorRenta a date gives empty text and so no entry. With it the
            // day-first text is turned round: 31122024 becomes 20241231.
            if (p_booValorRenta) result = strFecha_DDMMAAAA_AAAAMMDD(detail::valueText(*value));
        } else if (type == "REAL" || type == "PORCENTAJE") {
            // The value scaled by ten to the power of its decimals, written whole.
            runtime::Currency scaled = amountOf(*value);
            // With two decimals 12.5 goes to 125 and then 1250, written as 1250. The steps stay in
            // Currency, avoiding binary rounding, and a product that does not fit raises. With
            // zero decimals the loop does not run.
            const std::int16_t decimals = intDecimales(p_Fila, p_strPropiedad);
            runtime::Error error;
            for (int i = 0; i < decimals; ++i)
                if (!runtime::Currency::multiply(scaled, 10, scaled, &error)) platform::raiseFailure(error);
            result = FCC::strCUR_FIC(scaled, 0);
        } else if (type == "TEXTO") {
            result = runtime::trim(detail::valueText(*value));
        } else if (type == "LOGICO") {
            // Only true is written; false leaves the result empty, so the box does not appear in
            // the table.
            bool flag = false;
            runtime::Error error;
            if (!value->toBoolean(flag, &error)) platform::raiseFailure(error);
            if (flag) result = "1";
        } else if (type == "ENTERO" || type == "CODIGO") {
            // Zero is left out like a blank, while text that is not a number passes through
            // trimmed.
            if (!equalsZero(*value)) result = runtime::trim(detail::valueText(*value));
        } else {
            // This shows a message but raises nothing, so the result is empty and the caller
            // carries on with the next property.
            platform::MsgBox(runtime::systemText("objects.propertyOfUnknownType", {p_strPropiedad, strNombre, type}),
                             platform::vb::Information, kTituloValor);
        }
    });
    return result;
}

// Builds the two-field entry and files it under the box number's key. If add refuses the entry,
// the failure is raised and the guard turns it into false.
bool clsDefinicionObjeto::booAgregarItemTablaPartidas(std::int32_t p_lngPartida, const std::string& p_strValor,
                                                      runtime::Collection& p_colTablaPartidas)
{
    // No box number or no text is a normal case, so it answers true and adds nothing.
    if (p_lngPartida <= 0 || p_strValor.empty()) return true;
    return platform::guarded("booAgregarItemTablaPartidas", [&] {
        auto entry = runtime::Collection::create();
        entry->add(runtime::Variant(std::to_string(p_lngPartida)), "PARTIDA");
        entry->add(runtime::Variant(p_strValor), "VALOR");
        runtime::Error error;
        if (!p_colTablaPartidas.add(runtime::Variant(entry), detail::counterKey(p_lngPartida), &error))
            platform::raiseFailure(error);
    });
}

// Every property runs under its own guard, so one failing step does not stop those after it; any
// failing step makes the final answer false.
bool clsDefinicionObjeto::booObtenerTablaPartidas(const runtime::Collection& p_ValoresObjeto,
                                                  runtime::Collection& p_TablaPartidas, bool p_booTexto)
{
    bool ok = true;
    if (!Propiedades &&
        !platform::guarded("Obtener Tabla de Partidas", [] { platform::raiseFailure(runtime::err::ObjectNotSet); }))
        ok = false;
    const std::int32_t count = propertyCount();
    // The counter has 32 bits although propertyAt takes 16: it can reach 32768 and end the loop,
    // where a 16-bit counter could not pass the limit.
    for (std::int32_t position = 1; position <= count && position <= INT16_MAX; ++position) {
        const bool step = platform::guarded("Obtener Tabla de Partidas", [&] {
            std::string code;
            const runtime::Collection* fila = propertyAt(static_cast<std::int16_t>(position), code);
            const std::int32_t box = lngPartida(fila, code);
            if (box <= 0) return true;
            // With p_booTexto false, properties kept in memory as text are left out. The same flag
            // is passed on as p_booValorRenta, so dates too are written only when it is true.
            if (!p_booTexto && strTipoMemoria(fila, code) == "STR") return true;
            return booAgregarItemTablaPartidas(box, strValorTablaPartidas(fila, code, p_ValoresObjeto, p_booTexto),
                                               p_TablaPartidas);
        });
        if (!step) ok = false;
    }
    return ok;
}

}  // namespace objects
