// The declarant record of the official file: the substitute mark, the number
// of book records and the file's three totals, then the record itself from
// the record-format engine.
#include "declarants/clsDeclarante.h"

#include "app/TQ340_MAIN.h"
#include "declarants/DeclarantSupport.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace declarants {
namespace {

// Turns decimal amounts into a sign and a zero-padded run of digits, and fills with them the
// computed object that goes into the declarant record. The values travel through the caller's
// collection: booCALCULAR_DatosAdicionales writes them into DA_REG_DECLARANTE, and
// booGenerarRegistro hands the same collection to the record engine, so the calculation has to
// come first. Amounts stay text from end to end, so binary rounding cannot creep in. The width of
// 17 leaves 15 integer digits and two decimals.
constexpr int kAnchoTotal = 17;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Works on the text in one pass: sign, digits, then cut and padding. With width 17, "-1234.5"
// gives "N" and "00000000000123450"; an empty text counts as zero.
bool clsDeclarante::booObtenerCamposImporteExtralargo(const std::string& p_varImporte, int p_intLongitud,
                                                      std::string& p_strSigno, std::string& p_strImporte)
{
    // Both results start as a zero amount and are replaced only at the very end, so a refused
    // amount leaves no half-built field.
    p_strImporte = std::string(static_cast<std::size_t>(p_intLongitud), '0');
    p_strSigno.clear();
    return platform::guarded("booObtenerCamposImporteExtralargo", [&] {
        std::string text = runtime::trim(p_varImporte);
        std::string sign;
        if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
            // Zero is not negative, whatever its written sign.
            const bool negative = text[0] == '-' && text.find_first_of("123456789") != std::string::npos;
            if (negative) sign = "N";
            text.erase(0, 1);
        }
        std::string integer, decimals;
        bool inDecimals = false;
        for (const char c : text) {
            if (isDigit(c)) {
                (inDecimals ? decimals : integer) += c;
            } else if ((c == ',' || c == '.') && !inDecimals) {
                // Comma and point both open the decimals, but just once: "1.234,56" is refused at
                // its second separator, so thousands marks cannot be used.
                inDecimals = true;
            } else {
                platform::MsgBox(runtime::systemText("declarants.badLongNumber", {runtime::trim(p_varImporte)}),
                                 platform::vb::Information);
                return false;
            }
        }
        // One resize both cuts and fills: "999" becomes "99", "5" becomes "50", and no decimals
        // become "00".
        decimals.resize(2, '0');  // cut, never rounded
        // Leading zeros go before the length is measured, so they cannot make a small amount look
        // too large. "0.05" keeps an empty integer part and the digits "05".
        const std::size_t firstSignificant = integer.find_first_not_of('0');
        integer = firstSignificant == std::string::npos ? "" : integer.substr(firstSignificant);
        std::string magnitude = integer + decimals;
        if (magnitude.size() > static_cast<std::size_t>(p_intLongitud)) {
            platform::MsgBox(runtime::systemText("declarants.amountTooLarge", {magnitude}), platform::vb::Information);
            return false;
        }
        // The size check has to come first: this subtraction is unsigned and would wrap to a huge
        // count for a longer magnitude.
        magnitude.insert(0, static_cast<std::size_t>(p_intLongitud) - magnitude.size(), '0');
        p_strSigno = sign;
        p_strImporte = magnitude;
        return true;
    });
}

bool clsDeclarante::booCALCULAR_DatosAdicionales(runtime::Collection& p_colDatos, std::int32_t p_lngNumRegistros,
                                                 const std::string& p_varBaseImponible, const std::string& p_varCuota,
                                                 const std::string& p_varFacturas)
{
    // Kept apart from the guarded result so that one refused total does not stop the others from
    // being filled; the method still ends in false.
    bool failed = false;
    const bool ok = platform::guarded("booCALCULAR_DatosAdicionales", [&] {
        objects::clsgestorObjetos& dictionary = detail::dictionary();
        detail::instanceOf(p_colDatos, kObjetoDeclarante);
        runtime::Collection& header = detail::instanceOf(p_colDatos, "DECLARACION");
        runtime::Collection& computed = detail::instanceOf(p_colDatos, "DA_REG_DECLARANTE");
        const std::string object = "DA_REG_DECLARANTE";

        std::string kind;
        dictionary.RecuperarValor("DECLARACION", "TIPO", kind, header);
        // A TIPO other than "S" leaves the mark empty.
        dictionary.AsignarValor(object, "SUSTITUTIVA", runtime::Variant(std::string(kind == "S" ? "S" : "")), computed);
        dictionary.AsignarValor(object, "NUM_REGISTROS", runtime::Variant::makeLong(p_lngNumRegistros), computed);

        const struct {
            const std::string& amount;
            const char* sign;
            const char* magnitude;
            std::string tooLarge;
        } totals[] = {
            {p_varBaseImponible, "SIGNO_BI", "IMP_BI", runtime::systemText("declarants.totalBaseTooLarge")},
            {p_varCuota, "SIGNO_CUOTA", "IMP_CUOTA", runtime::systemText("declarants.totalTaxTooLarge")},
            {p_varFacturas, "SIGNO_FACTURAS", "IMP_FACTURAS", runtime::systemText("declarants.totalInvoicesTooLarge")},
        };
        for (const auto& total : totals) {
            std::string sign, magnitude;
            if (!booObtenerCamposImporteExtralargo(total.amount, kAnchoTotal, sign, magnitude)) {
                platform::MsgBox(total.tooLarge, platform::vb::Information);
                failed = true;
                // The two fields of a refused total are not written, so they keep what the object
                // held before.
                continue;
            }
            dictionary.AsignarValor(object, total.sign, runtime::Variant(sign), computed);
            dictionary.AsignarValor(object, total.magnitude, runtime::Variant(magnitude), computed);
        }
        return true;
    });
    return ok && !failed;
}

bool clsDeclarante::booGenerarRegistro(const runtime::Collection& p_colDatos, std::string& p_strRegistro)
{
    p_strRegistro.clear();
    return platform::guarded("booGenerarRegistro", [&] {
        runtime::Collection objects;
        for (const char* name : {kObjetoDeclarante, "DECLARACION", "DA_REG_DECLARANTE"}) {
            detail::instanceOf(p_colDatos, name);
            objects.add(runtime::Variant(std::string(name)));
        }
        std::string record;
        // The engine writes to a local text, so the caller receives it only on success and
        // otherwise keeps the "" set at the start.
        if (!TQ340_MAIN::booGENERAR_REGISTRO("1", objects, p_colDatos, record)) return false;
        p_strRegistro = record;
        return true;
    });
}

}  // namespace declarants
