// Screen (and print) and official-file texts of an instance's values, chosen
// by each property's data type, and the MAC_IMP and MAC_FIC collections that
// gather them under "K_" + field number. Screen texts carry the decimal comma
// and thousands point; file texts "." and no grouping.
#include "base/FCC.h"
#include "objects/ObjectsSupport.h"
#include "objects/clsDefinicionObjeto.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

namespace objects {

using runtime::trim;

namespace {

// Titles handed to platform::guarded and MsgBox by the two formatters below; the MAC walks pass
// titles of their own.
const std::string kTituloPAN = "Valor PAN";
const std::string kTituloFIC = "Valor FIC";

// A conversion that toCurrency refuses is raised as a failure, which ends the guarded block of the
// calling formatter and leaves its text empty. Blank text is let through first because a value not
// filled in must count as 0 rather than raise.
runtime::Currency amountOf(const runtime::Variant& value)
{
    runtime::Currency amount;
    if (const auto* text = value.stringPtr(); text && trim(*text).empty()) return amount;  // a blank text is 0
    runtime::Error error;
    if (!value.toCurrency(amount, &error)) platform::raiseFailure(error);
    return amount;
}

// Unlike amountOf, this makes no exception for blank text: whatever toBoolean refuses is raised.
bool flagOf(const runtime::Variant& value)
{
    bool flag = false;
    runtime::Error error;
    if (!value.toBoolean(flag, &error)) platform::raiseFailure(error);
    return flag;
}

// "DD-MM-YYYY" of a valid date text, else "".
std::string normalDate(const runtime::Variant& value) { return FCC::strNormalizarFecha(detail::valueText(value)); }

// A code written with at least `digits` digits, as the pattern of that many
// zeros writes a number; a text that is no number stays as it is, trimmed.
std::string codeText(const runtime::Variant& value, std::int32_t digits)
{
    std::int64_t number = 0;
    std::int32_t whole = 0;
    // Whole numbers take the direct path. Other values go through an amount rounded to no
    // decimals, and when that conversion or the rounding fails the stored text is returned
    // unpadded.
    if (value.tryGetLong(whole)) {
        number = whole;
    } else {
        runtime::Currency amount;
        if (!value.toCurrency(amount)) return trim(detail::valueText(value));
        runtime::Currency rounded;
        if (!amount.round(0, rounded)) return trim(detail::valueText(value));
        number = rounded.wholePart();
    }
    // The sign is taken off before padding and put back last, so it does not count as a digit:
    // with digits 3, 7 gives "007", -7 gives "-007" and 1234 stays "1234". The 64-bit type lets
    // the smallest 32-bit number be negated without overflow.
    std::string text = std::to_string(number < 0 ? -number : number);
    if (digits > 0 && text.size() < static_cast<std::size_t>(digits))
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return number < 0 ? "-" + text : text;
}

// True when the value equals 0 as a number (a text that is no number does not).
bool isZeroValue(const runtime::Variant& value)
{
    double number = 0;
    // isNumeric is asked first so that ordinary text answers false and the caller shows it as it
    // stands.
    if (!value.isNumeric() || !value.toDouble(number)) return false;
    return number == 0;
}

std::string unknownTypeMessage(std::string_view property, std::string_view entity, std::string_view type)
{
    return runtime::systemText("objects.propertyOfUnknownType", {property, entity, type});
}

// Used for the numeric and code types of the file form, where an empty text has to go out as "0".
// Texts, dates and flags do not pass through it and may stay empty.
std::string orZero(std::string text) { return text.empty() ? std::string("0") : text; }

}  // namespace

std::string clsDefinicionObjeto::strValorPAN(std::string_view p_strPropiedad,
                                             const runtime::Collection& p_ValoresObjeto, std::string_view p_strIdioma)
{
    // The row may be null here. It is passed on unchecked so that the missing-property failure is
    // raised inside the guarded block of the overload below, under its title.
    return strValorPAN(findRow(p_strPropiedad), p_strPropiedad, p_ValoresObjeto, p_strIdioma);
}

std::string clsDefinicionObjeto::strValorPAN(const runtime::Collection* p_Fila, std::string_view p_strPropiedad,
                                             const runtime::Collection& p_ValoresObjeto, std::string_view p_strIdioma)
{
    std::string result;
    // A failure anywhere in this block leaves result empty, and the method still returns normally.
    // A MAC walk therefore adds an empty text for such a property instead of dropping its key.
    platform::guarded(kTituloPAN, [&] {
        const runtime::Variant* value = p_ValoresObjeto.find(p_strPropiedad);
        // The instance is checked before the row, so a property absent from both is reported as a
        // missing value.
        if (!value) detail::raiseMissingValue(p_strPropiedad);
        const std::string type = strTipoDato(p_Fila, p_strPropiedad);
        if (type == "IMPORTE") {
            result = FCC::strCUR_PAN(amountOf(*value), true, 2, false);
        } else if (type == "ENTERO_EDIT") {
            result = FCC::strCUR_PAN(amountOf(*value), true, 0, false);
        } else if (type == "FECHA") {
            result = normalDate(*value);
            // Language "E" reverses the date order: "31-12-2024" becomes "2024-12-31". The length
            // test skips the empty text of an invalid date, on which substr(6, 4) would throw.
            if (p_strIdioma == "E" && result.size() == 10)
                result = result.substr(6, 4) + "-" + result.substr(3, 2) + "-" + result.substr(0, 2);
        } else if (type == "REAL" || type == "PORCENTAJE") {
            // The number of decimals comes from the property's row, whereas the two amount types
            // above fix it at 2 and 0.
            result = FCC::strCUR_PAN(amountOf(*value), false, intDecimales(p_Fila, p_strPropiedad), false);
        } else if (type == "TEXTO" || type == "EPIGRAFE" || type == "MARCA") {
            result = trim(detail::valueText(*value));
        } else if (type == "LOGICO") {
            result = flagOf(*value) ? "X" : "";
        } else if (type == "CODIGO") {
            result = codeText(*value, lngNumero(p_Fila, p_strPropiedad));
        } else if (type == "ENTERO") {
            // A zero is shown as blank on screen; strValorFIC writes "0" for the same value.
            result = isZeroValue(*value) ? std::string() : trim(detail::valueText(*value));
        } else {
            // An unknown type is announced but not raised, so the caller receives an empty text
            // and carries on.
            platform::MsgBox(unknownTypeMessage(p_strPropiedad, strNombre, type), platform::vb::Information, kTituloPAN);
        }
    });
    return result;
}

std::string clsDefinicionObjeto::strValorFIC(std::string_view p_strPropiedad,
                                             const runtime::Collection& p_ValoresObjeto)
{
    return strValorFIC(findRow(p_strPropiedad), p_strPropiedad, p_ValoresObjeto);
}

std::string clsDefinicionObjeto::strValorFIC(const runtime::Collection* p_Fila, std::string_view p_strPropiedad,
                                             const runtime::Collection& p_ValoresObjeto)
{
    std::string result;
    platform::guarded(kTituloFIC, [&] {
        const runtime::Variant* value = p_ValoresObjeto.find(p_strPropiedad);
        if (!value) detail::raiseMissingValue(p_strPropiedad);
        const std::string type = strTipoDato(p_Fila, p_strPropiedad);
        if (type == "IMPORTE") {
            result = orZero(FCC::strCUR_FIC(amountOf(*value), 2));
        } else if (type == "ENTERO_EDIT") {
            result = orZero(FCC::strCUR_FIC(amountOf(*value), 0));
        } else if (type == "FECHA") {
            const std::string date = normalDate(*value);
            // The file form is year, month, day without separators: "31-12-2024" becomes
            // "20241231". An invalid date leaves the result empty.
            if (date.size() == 10) result = date.substr(6, 4) + date.substr(3, 2) + date.substr(0, 2);
        } else if (type == "REAL") {
            const std::int16_t decimals = intDecimales(p_Fila, p_strPropiedad);
            // Six decimals do not fit an amount: the stored text goes out as it is.
            result = orZero(decimals == 6 ? trim(detail::valueText(*value))
                                          : FCC::strCUR_FIC(amountOf(*value), decimals));
        } else if (type == "PORCENTAJE") {
            // A percentage goes through an amount whatever its decimals; the six-decimal exception
            // belongs to REAL alone.
            result = orZero(FCC::strCUR_FIC(amountOf(*value), intDecimales(p_Fila, p_strPropiedad)));
        } else if (type == "TEXTO" || type == "EPIGRAFE" || type == "MARCA") {
            result = trim(detail::valueText(*value));
        } else if (type == "LOGICO") {
            result = flagOf(*value) ? "X" : "";
        } else if (type == "CODIGO" || type == "ENTERO") {
            // Codes are not padded here as they are on screen: a stored "7" goes out as "7" even
            // when strValorPAN would show "007".
            result = orZero(trim(detail::valueText(*value)));
        } else {
            platform::MsgBox(unknownTypeMessage(p_strPropiedad, strNombre, type), platform::vb::Information, kTituloFIC);
        }
    });
    return result;
}

// Takes no lock itself: it refills the shared plan in place, so the caller must hold
// m_guardaLecturas, as planMAC does.
void clsDefinicionObjeto::LeerPlanMAC()
{
    PlanMAC& plan = m_planMAC;
    // The rows are recorded before they are read, so a reading that gives up early is remembered
    // too, and an unclean plan is not read again until the rows change.
    plan.leidas.recordar(Propiedades);
    plan.pasos.clear();
    // Both flags start true when there are rows and are only ever lowered below, so one unreadable
    // row is enough to send the walk the long way.
    plan.limpio = plan.limpioAlternativo = Propiedades != nullptr;
    if (!Propiedades) return;
    // As propertyAt and the counter readers read them, but quietly: anything
    // they would have a message for leaves the plan unclean.
    const std::int32_t count = propertyCount();
    // Positions stop at INT16_MAX because propertyAt takes a 16-bit position. The long walk in
    // gatherTexts has the same bound, and both must cover the same rows.
    for (std::int32_t position = 1; position <= count && position <= INT16_MAX; ++position) {
        const runtime::Variant* item = Propiedades->find(position);
        const runtime::Collection* fila = item ? item->collectionPtr() : nullptr;
        const runtime::Variant* campo = fila ? fila->find("CAMPO") : nullptr;
        const std::string* text = campo ? campo->stringPtr() : nullptr;
        if (!text) {
            // Without a code neither walk can use the plan; the steps gathered so far stay in
            // pasos but are not read while both flags are false.
            plan.limpio = plan.limpioAlternativo = false;
            return;
        }
        PasoMAC paso;
        paso.codigo = runtime::trimUpper(*text);
        const std::string* key = Propiedades->keyAt(position);
        // The row at hand is reused when its key is its own code. Otherwise the code is looked up
        // as the long walk does: a row keyed "A" whose CAMPO says "B" yields whatever findRow
        // gives for "B", possibly null.
        paso.fila = key && runtime::equalsNoCase(*key, paso.codigo) ? fila : findRow(paso.codigo);
        const auto counter = [&](std::string_view column, std::int32_t& value) {
            const runtime::Variant* stored = paso.fila ? paso.fila->find(column) : nullptr;
            const std::string* digits = stored ? stored->stringPtr() : nullptr;
            // Gives false for a missing row, a missing or non-text column, or digits that
            // parseLong refuses.
            return digits && platform::quietly([&] { value = detail::parseLong(*digits); });
        };
        // The flags fall separately, so a bad alternative counter does not keep the ordinary walk
        // from using the plan.
        if (!counter("CONTADOR", paso.contador)) plan.limpio = false;
        if (!counter("CONTADOR_ALTERNATIVO", paso.alternativo)) plan.limpioAlternativo = false;
        paso.clave = detail::counterKey(paso.contador);
        paso.claveAlternativa = detail::counterKey(paso.alternativo);
        plan.pasos.push_back(std::move(paso));
    }
}

const clsDefinicionObjeto::PlanMAC& clsDefinicionObjeto::planMAC()
{
    // Checking and rereading happen under one lock, so two threads cannot refill pasos together.
    // The reference is used after the lock is released, which is why the rows must not change
    // during a walk.
    const std::lock_guard<std::mutex> guarda(m_guardaLecturas);
    if (!m_planMAC.leidas.booVigentes(Propiedades)) LeerPlanMAC();
    return m_planMAC;
}

// The common walk of both MAC collections: every property with a counter,
// in dictionary order, its text added under "K_" + counter. Each property's
// row is looked up once, by the code the walk reads, and handed down; for
// every instance after the first, from what the walk kept of the rows.
template <class TextOf>
bool clsDefinicionObjeto::gatherTexts(runtime::Collection& p_Destino, bool p_booAlternativo,
                                      const std::string& p_strTitulo, TextOf textOf)
{
    bool ok = true;
    if (!Propiedades && !platform::guarded(p_strTitulo, [] { platform::raiseFailure(runtime::err::ObjectNotSet); }))
        ok = false;
    if (Propiedades) {
        const PlanMAC& plan = planMAC();
        if (p_booAlternativo ? plan.limpioAlternativo : plan.limpio) {
            for (const PasoMAC& paso : plan.pasos) {
                // Counter 0 means the property has no place in this collection, so its text is not
                // even built.
                if ((p_booAlternativo ? paso.alternativo : paso.contador) == 0) continue;
                // A guard per property lets the walk go on after a failure, such as a key that add
                // refuses; the method then answers false with the other texts gathered.
                const bool step = platform::guarded(p_strTitulo, [&] {
                    runtime::Error error;
                    if (!p_Destino.add(runtime::Variant(textOf(paso.fila, paso.codigo)),
                                       p_booAlternativo ? paso.claveAlternativa : paso.clave, &error))
                        platform::raiseFailure(error);
                });
                if (!step) ok = false;
            }
            // Returning here keeps the long walk from adding the same texts a second time.
            return ok;
        }
    }
    const std::int32_t count = propertyCount();
    for (std::int32_t position = 1; position <= count && position <= INT16_MAX; ++position) {
        const bool step = platform::guarded(p_strTitulo, [&] {
            std::string code;
            const runtime::Collection* fila = propertyAt(static_cast<std::int16_t>(position), code);
            const std::int32_t counter =
                p_booAlternativo ? lngContadorAlternativo(fila, code) : lngContador(fila, code);
            // Leaves the lambda only, so the step counts as successful and the walk moves on to
            // the next position.
            if (counter == 0) return;
            runtime::Error error;
            if (!p_Destino.add(runtime::Variant(textOf(fila, code)), detail::counterKey(counter), &error))
                platform::raiseFailure(error);
        });
        if (!step) ok = false;
    }
    return ok;
}

bool clsDefinicionObjeto::booObtenerMAC_IMP(const runtime::Collection& p_Objeto, runtime::Collection& p_MAC_IMP,
                                            bool p_booUtilizarContadorAlternativo, std::string_view p_strIdioma)
{
    static const std::string title = "Obtener MAC";
    // The destination is not emptied here or in gatherTexts: texts are added to whatever the
    // caller's collection already holds.
    return gatherTexts(p_MAC_IMP, p_booUtilizarContadorAlternativo, title,
                       [&](const runtime::Collection* fila, const std::string& code) {
                           return strValorPAN(fila, code, p_Objeto, p_strIdioma);
                       });
}

bool clsDefinicionObjeto::booObtenerMAC_FIC(const runtime::Collection& p_ValoresObjeto, runtime::Collection& p_MAC_FIC,
                                            bool p_booUtilizarContadorAlternativo)
{
    static const std::string title = "Obtener MAC FIC";
    return gatherTexts(p_MAC_FIC, p_booUtilizarContadorAlternativo, title,
                       [&](const runtime::Collection* fila, const std::string& code) {
                           // Passes on the row already found, so the private overload runs without
                           // a second look-up; a null row raises there.
                           return strValorFIC(fila, code, p_ValoresObjeto);
                       });
}

}  // namespace objects
