// The tax rate of a book record and the equivalence-surcharge rate of an
// issued invoice: their range, the quota they imply, and their presence in
// the rate lists of the record's book (VAT books E, U, I, R; IGIC books F,
// S, J). Rates are whole hundredths of a percent; the lists are keyed by the
// rate code, "T" and the rate in thousandths.
#include "printrules/clsValidaciones.h"

#include <limits>

#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "prelmo/clsLstDescrip.h"
#include "printrules/ValidacionesComun.h"
#include "runtime/Error.h"
#include "runtime/Text.h"
#include "validation/CodigoTipo.h"

namespace printrules {

using runtime::isOneOf;

namespace {

// The two letter sets share no letter, so a book belongs to one tax, to the other, or to neither;
// the checks below treat "neither" as a case of its own.
bool booLibroIVA(std::string_view p_strLibro) { return isOneOf(p_strLibro, {"E", "U", "I", "R"}); }
bool booLibroIGIC(std::string_view p_strLibro) { return isOneOf(p_strLibro, {"F", "S", "J"}); }

}  // namespace

// The failure is raised inside the guard and only the return value tells of it: a rate whose
// thousandths pass 32 bits gives an empty code.
std::string clsValidaciones::strComponerCodigoTipo(std::int32_t p_lngTipo)
{
    std::string codigo;
    platform::guarded("strComponerCodigoTipo", [&] {
        // Widened to 64 bits before the product, so the range test sees the true value: 214748364
        // gives 2147483640, which fits, while 214748365 gives 2147483650 and is refused.
        const std::int64_t milesimas = static_cast<std::int64_t>(p_lngTipo) * 10;
        if (milesimas > std::numeric_limits<std::int32_t>::max() || milesimas < std::numeric_limits<std::int32_t>::min())
            platform::raiseFailure(runtime::err::Overflow);
        codigo = validation::strComponerCodigoTipo(milesimas);
    });
    return codigo;
}

// False after a "GRV" finding or when the guarded block fails; "AVI" findings leave the result
// true. Each return inside the block ends only the lambda, so the findings made before it still
// decide the result.
bool clsValidaciones::booValidarTipoImpositivo(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                               runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarTipoImpositivo", [&] {
        Copias copias;
        const std::string& idioma = strIdioma();
        const std::int32_t tipo = lngEntero(p_colDatos, p_strObjeto, "TIPO_IMPOS");
        const std::string_view libro = verTexto(p_colDatos, p_strObjeto, "CLAVE_LIBRO", copias);
        const runtime::Currency cuota = curImporte(p_colDatos, p_strObjeto, "CUOTA_IMPUESTO");
        const runtime::Currency base = curImporte(p_colDatos, p_strObjeto, "BASE_IMPONIBLE");
        const std::string_view clave = verTexto(p_colDatos, p_strObjeto, "CLAVE_OPER", copias);
        // The description only when a finding names it: most records make none.
        const auto descripcion = [&] { return strDescripcion(p_strObjeto, "TIPO_IMPOS", idioma); };
        const auto grave = [&](const char* p_strCodigo, const std::string& p_strExtra) {
            Hallazgo(p_colErrores, idioma, p_strCodigo, "GRV", p_strExtra);
            ok = false;
        };

        // These operation keys skip every check, the range check included.
        if (isOneOf(clave, {"S", "T", "W"})) return;
        // The range is 0 to 100.00 %, both ends included: 10000 passes and 10001 is reported.
        // Nothing further is checked on a rate outside it.
        if (tipo < 0 || tipo > 10000) {
            grave("715", descripcion() + ": " + strTextoPorcentaje(tipo) + "%");
            return;
        }
        if (tipo == 0) {
            // Without a rate the quota may not pass that of the book's highest rate.
            runtime::Currency maxima;
            runtime::Error error;
            // With a base of 1000.00 a VAT book allows 1000 * 21 / 100 = 210.00, so a quota of
            // 210.00 passes and 210.01 is reported. Any book outside the VAT letters, an unknown
            // one too, is measured against 35.
            platform::check(runtime::Currency::multiply(base, booLibroIVA(libro) ? 21 : 35, maxima, &error), error);
            platform::check(runtime::Currency::divide(maxima, 100, maxima, &error), error);
            maxima = curRedondear2(maxima);
            // Compared by size, so the negative amounts of a credit work alike: base -1000.00 with
            // quota -210.00 passes.
            if (curAbs(cuota) > curAbs(maxima)) {
                if (isOneOf(libro, {"R", "S", "E", "F"})) {
                    // In these four books the listed keys silence the finding altogether, without
                    // even a warning in its place.
                    if (!isOneOf(clave, {"B", "J", "D", "K", "5", "3", "6"})) grave("734", std::string());
                } else {
                    Hallazgo(p_colErrores, idioma, "735", "AVI");
                }
            }
            return;
        }
        // Tested only here, so records with these keys have still passed through the range check
        // and the zero-rate check above.
        if (isOneOf(clave, {"Q", "F", "B", "J", "5"})) return;
        // A rate without a quota is reported when the base is zero too or is at least one whole
        // unit. A base of 0.50 is passed over, one of 1.00 is not. There is no return here: the
        // rate is still sought in its list and can add a second finding.
        if (cuota.isZero() && (base.isZero() || curAbs(base) >= runtime::Currency::fromRaw(runtime::Currency::Scale))) {
            if (isOneOf(libro, {"R", "S"})) grave("696", std::string());
            else Hallazgo(p_colErrores, idioma, "697", "AVI");
        }
        const prelmo::clsLstDescrip* tipos = nullptr;
        if (isOneOf(libro, {"E", "U", "I"})) tipos = &lista(prelmo::Lista::TipoImpositivoXUQ);
        else if (libro == "R") tipos = &lista(prelmo::Lista::TipoImpositivoXUQRecib);
        else if (booLibroIGIC(libro)) tipos = &lista(prelmo::Lista::TipoImpositivoIGIC);
        std::string_view descripcionTipo;
        std::string espacio;
        if (tipos) tipos->booVerDescripcionTipo(strComponerCodigoTipo(tipo), descripcionTipo, espacio);
        // A book letter of no rate list has no rate either: reported as a VAT rate.
        if (descripcionTipo.empty())
            grave(booLibroIGIC(libro) ? "709" : "665", ": " + strTextoPorcentaje(tipo) + " %");
    });
    return hecho && ok;
}

// Reads the surcharge from the given property, but the book, the operation key and the tax rate
// from the "LIBRO_COM" record. The steps run from exempt keys to range, quota, presence in the
// list and lastly the match with the tax rate; each relies on the earlier ones having let the
// record through.
bool clsValidaciones::booValidarTipoRecargoEquivalencia(const std::string& p_strObjeto,
                                                        const std::string& p_strPropiedad,
                                                        const runtime::Collection& p_colDatos,
                                                        runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarTipoRecargoEquivalencia", [&] {
        Copias copias;
        const std::string& idioma = strIdioma();
        const std::int32_t tipo =
            lngEntero(p_colDatos, retenida(Retencion::TipoRecargo, p_strObjeto, p_strPropiedad));
        const runtime::Currency cuota = curImporte(p_colDatos, p_strObjeto, "EXP_CUOTA_RECARGO");
        const std::string_view clave = verTexto(p_colDatos, "LIBRO_COM", "CLAVE_OPER", copias);
        const std::string_view libro = verTexto(p_colDatos, "LIBRO_COM", "CLAVE_LIBRO", copias);
        const std::int32_t tipoImpositivo = lngEntero(p_colDatos, "LIBRO_COM", "TIPO_IMPOS");
        const auto descripcion = [&] { return strDescripcion(p_strObjeto, p_strPropiedad, idioma); };
        // Composed before the range check; a surcharge too large for a code leaves this empty, but
        // the range check returns before the code is looked up.
        const std::string codigo = strComponerCodigoTipo(tipo);
        const std::string codigoImpositivo = strComponerCodigoTipo(tipoImpositivo);
        const std::string porcentaje = ": " + strTextoPorcentaje(tipo) + " %";
        const auto grave = [&](const char* p_strCodigo, const std::string& p_strExtra) {
            Hallazgo(p_colErrores, idioma, p_strCodigo, "GRV", p_strExtra);
            ok = false;
        };

        // These keys admit no surcharge, so any rate but 0 is grave, and the check ends here in
        // both cases.
        if (isOneOf(clave, {"B", "J", "5"})) {
            if (tipo != 0) grave("716", " " + descripcion());
            return;
        }
        if (isOneOf(clave, {"S", "T", "W"})) return;
        if (tipo < 0 || tipo > 10000) {
            grave("715", descripcion() + porcentaje);
            return;
        }
        // Rate and quota must both be zero or both be non-zero. A mismatch is only a warning, so
        // the list checks below still run.
        if (!cuota.isZero() && tipo == 0) Hallazgo(p_colErrores, idioma, "674", "AVI", ": " + strTextoEntero(tipo) + " %");
        else if (cuota.isZero() && tipo != 0) Hallazgo(p_colErrores, idioma, "673", "AVI", porcentaje);

        const prelmo::clsLstDescrip* recargos = nullptr;
        const prelmo::clsLstDescrip* tipos = nullptr;
        // Both pointers are set together or not at all. The use of tipos further down depends on
        // this, since only recargos is tested.
        if (booLibroIVA(libro)) {
            recargos = &lista(prelmo::Lista::TipoRecargo);
            tipos = &lista(libro == "E" ? prelmo::Lista::TipoImpositivoXUQ : prelmo::Lista::TipoImpositivoXUQRecib);
        } else if (booLibroIGIC(libro)) {
            recargos = &lista(prelmo::Lista::TipoRecargoIGIC);
            tipos = &lista(prelmo::Lista::TipoImpositivoIGIC);
        }
        // No surcharge at all is a rate of the list too.
        std::string_view descripcionRecargo;
        std::string espacio;
        if (recargos) recargos->booVerDescripcionTipo(codigo, descripcionRecargo, espacio);
        // Reached by a rate that the list does not describe and by a book of neither tax.
        // Returning here also keeps a null tipos from being used below.
        if (descripcionRecargo.empty()) {
            grave("699", porcentaje);
            return;
        }
        // A zero surcharge goes with any tax rate, so there is no pair to compare.
        if (tipo == 0) return;
        std::string recargo, recargo2;
        // The tax rate can be tied to two surcharge rates, and matching either is enough. The
        // comparison is between composed codes, so both sides must come in the same form. A
        // surcharge that is listed but belongs to another tax rate gives only a warning.
        tipos->booObtenerRecargo(codigoImpositivo, recargo);
        tipos->booObtenerRecargo2(codigoImpositivo, recargo2);
        if (codigo != recargo && codigo != recargo2)
            Hallazgo(p_colErrores, idioma, "718", "AVI", ": " + std::string(descripcionRecargo));
    });
    return hecho && ok;
}

}  // namespace printrules
