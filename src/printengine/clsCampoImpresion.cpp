// Loading, fitting and output of one printed box. A reference marker such as
// "($12$B7$)" is printed whole, in capitals, so the common format can find
// it; while the common-format data is written, long values are kept whole.
#include "printengine/clsCampoImpresion.h"

#include "base/QLG_BAS.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/B_Impresion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/DefinitionRows.h"
#include "printengine/F_PROCESADOR_DOC.h"
#include "printengine/clsListaImpresion.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <limits>

namespace printengine {

namespace {

// Brings the short codes to the three-letter types the rest of the class compares with, so "%"
// becomes "NUM" and "$" becomes "IMP". An unknown or empty code gives "TXT" with known false, and
// the caller decides whether that is a failure.
std::string typeOf(const std::string& code, bool& known)
{
    known = true;
    if (code == "T" || code == "TXT") return "TXT";
    if (code == "N" || code == "%" || code == "Q" || code == "NUM") return "NUM";
    if (code == "I" || code == "$" || code == "IMP") return "IMP";
    if (code == "B" || code == "BMP") return "BMP";
    known = false;
    return "TXT";
}

// True for "($", at least one digit, "$", further text and "$)". "($12$B7$)" passes: the digits 1
// and 2 are read and the "$" after them ends the search. "($$B7$)" fails for want of a digit, and
// "($1234$)" because no "$" follows the digits before the closing pair.
bool isReferenceMarker(std::string_view value)
{
    // The length test comes first, so the subtraction for the last two characters is not made on a
    // shorter text.
    if (runtime::charCount(value) <= 6 || value.substr(0, 2) != "($" || value.substr(value.size() - 2) != "$)")
        return false;
    bool digit = false;
    for (std::size_t i = 2; i + 2 < value.size(); ++i) {
        const char c = value[i];
        if (c == '$') return digit;
        if (!runtime::isDigit(c)) return false;
        digit = true;
    }
    return false;
}

// Positions are worked out in 64 bits and narrowed here, so one outside the 32-bit range raises a
// failure instead of wrapping to a wrong place on the page.
std::int32_t checked(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        platform::raiseFailure(6);
    return static_cast<std::int32_t>(value);
}

}  // namespace

// Loads the field column by column, each in a step of its own, so one bad column does not stop the
// rest from loading. A field without a default here keeps its former value when its step fails.
// The result is false for a null row, for a type that is absent or unknown, and, in a load that is
// not quiet, for any failed step.
bool clsCampoImpresion::booAsignarPropiedades(const runtime::Collection* p_Fila, bool p_booSilencioso,
                                              const std::string& p_strPagina)
{
    if (!p_Fila) return false;
    const runtime::Collection& row = *p_Fila;
    bool ok = true;
    // A quiet load drops the failure and leaves the result alone; otherwise the failure is
    // reported and the load goes on, to end in false.
    auto step = [&](auto&& body) {
        if (p_booSilencioso) {
            platform::quietly(body);
        } else if (!platform::guarded("Asignar Propiedades", body)) {
            ok = false;
        }
    };
    step([&] { lngPx = rowNumber(row, "PX"); });
    step([&] { lngPy = rowNumber(row, "PY"); });
    step([&] { lngLongitud = rowNumber(row, "NUM"); });
    step([&] { lngContador = rowNumber(row, "CONTADORPARTIDA"); });
    step([&] { strTag = rowCode(row, "TAG"); });
    step([&] { strVital = rowCode(row, "VITAL"); });
    step([&] { lngPartida_Numero = rowNumber(row, "PARTIDA_NUMERO"); });
    step([&] { strPartida_Tipo = rowCode(row, "PARTIDA_TIPO"); });
    // Set before the column is read, so a missing column or a code other than I, D and C leaves
    // "I".
    strAlineacion = "I";
    step([&] {
        const std::string code = rowCode(row, "ALINEACION");
        if (code == "I" || code == "D" || code == "C") strAlineacion = code;
    });
    booTabla = false;
    step([&] {
        const std::string code = rowCode(row, "TABLA");
        booTabla = code == "S" || code == "X";
    });
    strTipo = "TXT";
    bool typeKnown = false;
    runtime::Variant type;
    // Read outside the steps because the type decides the result in both kinds of load. A code
    // that is present but unknown is shown to the user even in a quiet load.
    if (row.item("TIPO", type)) {
        const std::string code = runtime::trimUpper(QLG_BAS::valueText(std::move(type)));
        strTipo = typeOf(code, typeKnown);
        if (!typeKnown)
            platform::MsgBox(runtime::systemText("printengine.fieldTypeWrong", {code}), platform::vb::OKOnly);
    } else if (!p_booSilencioso) {
        step([&] { rowText(row, "TIPO"); });
    }
    // Even a quiet load gives no field without a known type.
    if (!typeKnown) ok = false;
    strObjeto.clear();
    strPropiedad.clear();
    strDescripcion.clear();
    step([&] { strLST_ID = rowCode(row, "LST_ID"); });
    step([&] { strLST_Tipo = rowCode(row, "LST_TIPO"); });
    step([&] { strLST_FtoComun = rowCode(row, "LST_FTO_COMUN"); });
    // An empty page name leaves the page the field already has, as ImprimirAnexo relies on.
    if (!p_strPagina.empty()) strPagina = p_strPagina;
    return ok;
}

// Looks up the value under the counter, so a field with counter 12 reads "K_12", and fits it to
// the box. Null data, a missing key or a value that is not text ends in a message and an empty
// result, which ImprimirValorEnPosicion then passes over.
std::string clsCampoImpresion::strValor(const runtime::Collection* p_Datos, ClsProcesadorImpresion* p_objPi)
{
    std::string value;
    platform::Failure failure;
    const bool found = platform::catchFailure(
        [&] {
            const std::string key = "K_" + std::to_string(lngContador);
            if (!p_Datos) platform::raiseFailure(91);
            runtime::Variant item;
            runtime::Error error;
            platform::check(p_Datos->item(key, item, &error), error);
            const std::string* text = item.stringPtr();
            if (!text) platform::raiseFailure(13);
            value = *text;
        },
        failure);
    if (!found) {
        platform::MsgBox(runtime::systemText("printengine.fieldValueFailure",
                                             {failure.description(), std::to_string(lngContador)}),
                         platform::vb::Information, "Valor Campo");
        return {};
    }
    return strAjustarValorImpresion(value, p_objPi);
}

// A picture value goes through unchanged. A marker is tested before the fitting, since padding or
// cutting it to the box would spoil it. When fitting fails, the value is returned as it came, so
// it is still printed.
std::string clsCampoImpresion::strAjustarValorImpresion(const std::string& p_strValor, ClsProcesadorImpresion* p_objPi)
{
    if (strTipo == "BMP") return p_strValor;
    if (isReferenceMarker(p_strValor)) return runtime::trimUpper(p_strValor);
    std::string fitted = p_strValor;
    platform::guarded("strAjustarValorImpresion", [&] {
        // Alinear is given a 16-bit width, so a length outside 0 to 32767 must fail before the
        // cast, which would otherwise change it.
        if (lngLongitud < 0 || lngLongitud > std::numeric_limits<std::int16_t>::max()) platform::raiseFailure(6);
        const auto width = static_cast<std::int16_t>(lngLongitud);
        // Only a value longer than the box leaves here; a shorter one is still aligned in this
        // mode.
        if (p_objPi && p_objPi->booModoGeneracionFicXML() &&
            runtime::charCount(p_strValor) > static_cast<std::size_t>(width))
            return;
        fitted = B_Impresion::Alinear(p_strValor, strAlineacion, width);
    });
    return fitted;
}

// The one way out for every print method of the class. Mode 1 writes a field record when there is
// a writer, mode 2 draws on the printer, and in any other mode nothing comes out. Failures are
// dropped here, so one value that cannot be put out does not stop the fields after it.
void clsCampoImpresion::ImprimirValorEnPosicion(ClsProcesadorImpresion& p_objPi, const std::string& p_strValor,
                                                std::int32_t p_lngX, std::int32_t p_lngY, std::int32_t p_lngSecuencia,
                                                std::int32_t p_lngNumBarra)
{
    // Fitting may have turned an empty value into spaces, so blank is tested and not just empty.
    if (runtime::isBlank(p_strValor)) return;
    platform::quietly([&] {
        if (p_objPi.lngModo() == 1) {
            if (F_PROCESADOR_DOC* writer = p_objPi.objProcesadorDOC())
                writer->booImprimirValor(p_lngX, p_lngY, p_strValor, strTipo, std::to_string(lngContador),
                                         p_lngSecuencia, false, lngPartida_Numero, strPartida_Tipo,
                                         booTabla ? "S" : "", strLST_ID, strLST_Tipo, strLST_FtoComun, true,
                                         p_lngNumBarra, strTag);
        } else if (p_objPi.lngModo() == 2) {
            B_Impresion::Impresora_ImprimirValor(p_objPi, p_lngX, p_lngY, strTipo, p_strValor);
        }
    });
}

void clsCampoImpresion::ImprimirCampo(ClsProcesadorImpresion& p_objPi, const runtime::Collection* p_Datos,
                                      std::int32_t p_lngNumBarra)
{
    platform::Failure failure;
    // A value that cannot be found has been reported inside strValor and comes back empty, so it
    // does not reach this message a second time. Sequence 0 goes with a field that is not part of
    // a listing or list.
    if (!platform::catchFailure(
            [&] { ImprimirValorEnPosicion(p_objPi, strValor(p_Datos, &p_objPi), lngPx, lngPy, 0, p_lngNumBarra); },
            failure))
        platform::MsgBox(runtime::systemText("printengine.fieldValueFailure",
                                             {failure.description(), std::to_string(lngContador)}),
                         platform::vb::Information, "Imprimir Campo");
}

// Prints the field once for a row of a listing, each row one step below the last. Rows count from
// 1: with lngPy 3000 and a step of 200, row 1 stands at 3000 and row 4 at 3000 + 3 * 200 = 3600.
// The row is also the sequence number of the record.
void clsCampoImpresion::ImprimirCampoListado(ClsProcesadorImpresion& p_objPi, const runtime::Collection* p_Datos,
                                             std::int32_t p_lngFila, std::int32_t p_lngNumBarra,
                                             std::int32_t p_lngSalto)
{
    // The step stays in the field after the call.
    lngSalto = p_lngSalto;
    platform::Failure failure;
    if (!platform::catchFailure(
            [&] {
                // Widened before multiplying, so the product cannot overflow ahead of the check. A
                // position out of range is reported and the row is not printed.
                const std::int32_t y =
                    checked(std::int64_t{lngPy} + (std::int64_t{p_lngFila} - 1) * std::int64_t{lngSalto});
                ImprimirValorEnPosicion(p_objPi, strValor(p_Datos, &p_objPi), lngPx, y, p_lngFila, p_lngNumBarra);
            },
            failure))
        platform::MsgBox(runtime::systemText("printengine.fieldValueFailure",
                                             {failure.description(), std::to_string(lngContador)}),
                         platform::vb::Information, "Imprimir Campo");
}

// Places one element of a list. Elements count from 1 and sublist 0 is not shifted. With lngPy
// 2000, a vertical step of 240 and a sublist step of 5000, element 3 of sublist 1 stands at 2000 +
// 2 * 240 + 5000 = 7480.
void clsCampoImpresion::ImprimirCampoListaImpresion(ClsProcesadorImpresion& p_objPi, const clsListaImpresion& p_objLista,
                                                    std::int32_t p_lngNumSubLista, std::int32_t p_lngNumElemento,
                                                    const std::string& p_strValor, std::int32_t p_lngNumBarra,
                                                    bool p_booRecuperarValorColeccion,
                                                    const runtime::Collection* p_colDatos)
{
    platform::guarded("ImprimirCampoListaImpresion", [&] {
        const std::int64_t n = p_lngNumElemento;
        const std::int64_t s = p_lngNumSubLista;
        std::int32_t x = lngPx;
        std::int32_t y = 0;
        // A total stands once in each sublist, so the element number does not move it: with the
        // same numbers it is at 2000 + 5000 = 7000.
        if (strLST_Tipo == "TOTAL") {
            y = checked(std::int64_t{lngPy} + s * p_objLista.lngSublista_Salto);
        } else {
            x = checked(std::int64_t{lngPx} + (n - 1) * p_objLista.lngIncrementoX());
            y = checked(std::int64_t{lngPy} + (n - 1) * p_objLista.lngIncrementoY() +
                        s * p_objLista.lngSublista_Salto);
        }
        // The value comes either from the page data under the field's counter or from the caller's
        // text; both are fitted the same way.
        const std::string value = p_booRecuperarValorColeccion ? strValor(p_colDatos, &p_objPi)
                                                               : strAjustarValorImpresion(p_strValor, &p_objPi);
        ImprimirValorEnPosicion(p_objPi, value, x, y, p_lngNumElemento, p_lngNumBarra);
    });
}

// Prints a value that brings its own position, alignment, length and type in the data. These are
// turned into a definition row and loaded into this very object, so what the field held before is
// overwritten.
void clsCampoImpresion::ImprimirAnexo(ClsProcesadorImpresion& p_objPi, const runtime::Collection& p_Datos,
                                      std::int32_t p_lngNumBarra)
{
    runtime::Collection row;
    bool built = platform::guarded("Imprimir Anexo", [&] {
        // A missing source entry fails the whole row, and nothing is loaded or printed.
        auto copy = [&](const char* from, const char* to) {
            runtime::Variant value;
            runtime::Error error;
            platform::check(p_Datos.item(from, value, &error), error);
            row.add(value, to);
        };
        copy("K_PX", "PX");
        copy("K_PY", "PY");
        copy("K_ALIN", "ALINEACION");
        copy("K_LON", "NUM");
        copy("K_TIP", "TIPO");
        // The remaining columns are filled with fixed values because the load below is not quiet
        // and would count an absent one as a failure.
        row.add(runtime::Variant("S"), "VITAL");
        row.add(runtime::Variant("N"), "TABLA");
        row.add(runtime::Variant("0"), "CONTADORPARTIDA");
        row.add(runtime::Variant(""), "TAG");
        // A free value has no box and no list of its own.
        row.add(runtime::Variant("0"), "PARTIDA_NUMERO");
        for (const char* column : {"PARTIDA_TIPO", "LST_ID", "LST_TIPO", "LST_FTO_COMUN"})
            row.add(runtime::Variant(""), column);
    });
    if (!built || !booAsignarPropiedades(&row, false, std::string())) return;
    platform::guarded("Imprimir Anexo", [&] {
        runtime::Variant item;
        runtime::Error error;
        platform::check(p_Datos.item("K_VALOR", item, &error), error);
        std::string value = QLG_BAS::valueText(std::move(item));
        // Fitted here and not through strAjustarValorImpresion, so a marker gets no special
        // treatment and the processor's mode has no effect. A length out of range ends the
        // printing, where the other way would print the value unfitted.
        if (strTipo != "BMP") {
            if (lngLongitud < 0 || lngLongitud > std::numeric_limits<std::int16_t>::max()) platform::raiseFailure(6);
            value = B_Impresion::Alinear(value, strAlineacion, static_cast<std::int16_t>(lngLongitud));
        }
        ImprimirValorEnPosicion(p_objPi, value, lngPx, lngPy, 0, p_lngNumBarra);
    });
}

void clsCampoImpresion::ImprimirCampoPrueba(ClsProcesadorImpresion& p_objPi)
{
    platform::quietly([&] { ImprimirValorEnPosicion(p_objPi, StrDatoPrueba(), lngPx, lngPy, 0, 0); });
}

// Fills the box to its exact length so that its place and width show on a test print. Counter 12
// gives "12XXX" in a box of 5, "12" in a box of 2 and "X" in a box of 1, where the number would
// not fit. A length of 0 gives an empty text, as does a negative one after its failure is
// reported.
std::string clsCampoImpresion::StrDatoPrueba()
{
    std::string result;
    platform::guarded("Valor Prueba", [&] {
        // Must come before the cast to an unsigned width, which would make a negative length
        // enormous.
        if (lngLongitud < 0) platform::raiseFailure(5);
        const std::string counter = std::to_string(lngContador);
        const auto width = static_cast<std::size_t>(lngLongitud);
        if (counter.size() == width) result = counter;
        else if (counter.size() > width) result = std::string(width, 'X');
        else result = counter + std::string(width - counter.size(), 'X');
    });
    return result;
}

// One grid line of five columns parted by tabs. The last is "N" only when strVital is exactly "N";
// an empty mark counts as "S".
std::string clsCampoImpresion::strPropiedadesGrid() const
{
    return strDescripcion + "\t" + std::to_string(lngPx) + "\t" + std::to_string(lngPy) + "\t" +
           std::to_string(lngContador) + "\t" + (booVital() ? "S" : "N");
}

}  // namespace printengine
