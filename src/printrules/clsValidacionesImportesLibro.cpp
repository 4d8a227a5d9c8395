// The amounts of a book record against each other, its book and its
// operation key: base, rate and quota, the invoice total, the cost base and
// the equivalence-surcharge quota. Amounts are exact currency; where a rule
// works a rate through a real, the real is taken back as an amount at once.
// A disbursement entry of an XUQ filing (everything zero, marked "X") has no
// base to give.
#include "printrules/clsValidaciones.h"

#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "printrules/ValidacionesComun.h"
#include "runtime/Error.h"
#include "runtime/Text.h"

namespace printrules {

using runtime::Currency;
using runtime::isOneOf;

namespace {

// Hundredths of a unit as an amount: 50 is 0.50.
constexpr Currency curCentesimas(std::int64_t p_lngCentesimas) { return Currency::fromRaw(p_lngCentesimas * 100); }

// The rate of hundredths of a percent as an amount: 2100 is 21.
Currency curTipo(std::int32_t p_lngTipo) { return curDeReal(p_lngTipo / 100.0); }

// Half away from zero to two decimals of the base at rate r (an amount):
// base times r, exact, then a hundredth of it as a real.
Currency curCuotaCalculada(Currency p_curBase, Currency p_curTipo)
{
    // Starts from the signed base, so the quota keeps the sign of the base. A base of 200.00 at
    // rate 10 gives 2000.00 and then 20.00.
    Currency producto;
    runtime::Error error;
    platform::check(Currency::multiply(p_curBase, p_curTipo, producto, &error), error);
    return curRedondear2(curDeReal(producto.toDouble() / 100.0));
}

// Whether the amount lies within the margin of the centre, both bounds included.
bool booDentro(Currency p_curValor, Currency p_curCentro, Currency p_curMargen)
{
    Currency desde, hasta;
    runtime::Error error;
    platform::check(Currency::subtract(p_curCentro, p_curMargen, desde, &error), error);
    platform::check(Currency::add(p_curCentro, p_curMargen, hasta, &error), error);
    return desde <= p_curValor && p_curValor <= hasta;
}

// A key that gives its quota through a summary of tickets, or none.
bool booClaveSinCuota(std::string_view p_strClave) { return isOneOf(p_strClave, {"B", "J", "5"}); }

}  // namespace

// Zero takes "+", so a zero base and a negative quota count as opposite signs wherever this is
// compared.
std::string clsValidaciones::strSignoImporte(Currency p_curImporte) { return p_curImporte.isNegative() ? "-" : "+"; }

bool clsValidaciones::booCasiIgual(Currency p_curValor, Currency p_curCalculado, Currency p_curMargenError)
{
    bool igual = false;
    platform::guarded("Obtener Valores Partidas", [&] {
        // Zero counts as positive: zero and a negative amount are never nearly equal.
        if (strSignoImporte(p_curValor) != strSignoImporte(p_curCalculado)) return;
        igual = booDentro(curAbs(p_curValor), curAbs(p_curCalculado), p_curMargenError);
    });
    return igual;
}

// Tests the quota in two ways: first the rate it implies against the given rate, then, if that
// misses, the quota itself against the expected one. The second way lets small bases through,
// where rounding moves the implied rate a lot. Base 10.00, quota 2.50 and rate 21 imply 25,
// outside 20.90 to 21.10 with margin 0.10, but the expected quota is 2.10 and 0.40 away is
// accepted.
bool clsValidaciones::booTipoImpositivo(Currency p_curCuota, Currency p_curBase, Currency p_curTipo,
                                        Currency p_curMargen)
{
    bool cabe = false;
    platform::guarded("booTipoImpositivo", [&] {
        // A zero quota fits any base and rate, so callers that need a quota must test for zero
        // themselves.
        if (p_curCuota.isZero()) {
            cabe = true;
            return;
        }
        if (strSignoImporte(p_curBase) != strSignoImporte(p_curCuota)) return;
        const Currency cuota = curAbs(p_curCuota);
        const Currency base = curAbs(p_curBase);
        const Currency tipo = curAbs(p_curTipo);
        // The zero test avoids a division by zero. A zero base then implies rate 0, which fits
        // only when the given rate is itself within the margin of zero.
        const Currency calculado =
            base.isZero() ? Currency() : curRedondear2(curDeReal(cuota.toDouble() / base.toDouble() * 100.0));
        if (booDentro(calculado, tipo, p_curMargen)) {
            cabe = true;
            return;
        }
        // A quota within a unit of the base's quota at the rate still fits.
        if (base.isZero() || tipo.isZero()) return;
        // Dividing both factors by ten gives base times rate over a hundred: 10.00 at 21 is 1
        // times 2.1, that is 2.10.
        const Currency esperada = curRedondear2(curDeReal((base.toDouble() / 10.0) * (tipo.toDouble() / 10.0)));
        Currency diferencia;
        runtime::Error error;
        platform::check(Currency::subtract(cuota, esperada, diferencia, &error), error);
        // Strictly less, unlike the margins of booDentro: a difference of exactly 1.00 does not
        // fit.
        cabe = curAbs(diferencia) < curCentesimas(100);
    });
    return cabe;
}

// Checks an invoice whose total need not equal base plus quota: the total must share their signs
// and be at least as large as the base. The signs come as separate texts because the caller passes
// the base already without its own. A zero base or zero quota is left out of its comparison, and a
// failure inside returns false.
bool clsValidaciones::booValidarImporteFacturaEspecial(Currency p_curTotal, Currency p_curBase, Currency p_curCuota,
                                                       std::string_view p_strSignoTotal,
                                                       std::string_view p_strSignoBase,
                                                       std::string_view p_strSignoCuota,
                                                       runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarImporteFacturaEspecial", [&] {
        const std::string& idioma = strIdioma();
        if (!p_curBase.isZero() && (p_strSignoBase != p_strSignoTotal || curAbs(p_curTotal) < curAbs(p_curBase))) {
            Hallazgo(p_colErrores, idioma, "713", "GRV", ": " + strTextoImporte(p_curTotal));
            ok = false;
        }
        if (!p_curCuota.isZero() && p_strSignoCuota != p_strSignoTotal) {
            Hallazgo(p_colErrores, idioma, "726", "GRV", ": " + strTextoImporte(p_curTotal));
            ok = false;
        }
    });
    return hecho && ok;
}

// Reads the amounts once, works out what kind of book and key it has, then judges base and quota,
// total and cost base in turn. A finding does not stop the later checks, so one record can collect
// several. The result is false only after a "GRV" finding or a failure; "AVI" findings leave it
// true.
bool clsValidaciones::booValidarImportesLibro(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                              runtime::Collection& p_colErrores)
{
    bool grave = false;
    std::string idioma;
    // Ties the result to the type of the finding, so a new "GRV" check made through it needs no
    // further step. It holds the language by reference, which must therefore be filled before the
    // first call.
    const auto hallazgo = [&](const char* p_strCodigo, const char* p_strTipo, const std::string& p_strExtra) {
        Hallazgo(p_colErrores, idioma, p_strCodigo, p_strTipo, p_strExtra);
        if (std::string_view(p_strTipo) == "GRV") grave = true;
    };
    const bool hecho = platform::guarded("booValidarImportesLibro", [&] {
        // Declared ahead of the text views obtained with it, so it outlives them all.
        Copias copias;
        idioma = strIdioma();
        const std::string_view signoBase = verTexto(p_colDatos, p_strObjeto, "SIGNO_BASE_IMPONIBLE", copias);
        const Currency base = curImporte(p_colDatos, p_strObjeto, "BASE_IMPONIBLE");
        const std::string_view signoCuota = verTexto(p_colDatos, p_strObjeto, "SIGNO_CUOTA_IMPUESTO", copias);
        const Currency cuota = curImporte(p_colDatos, p_strObjeto, "CUOTA_IMPUESTO");
        const std::string_view signoTotal = verTexto(p_colDatos, p_strObjeto, "SIGNO_IMP_FACTURA", copias);
        const Currency total = curImporte(p_colDatos, p_strObjeto, "IMP_FACTURA");
        const std::string_view signoCoste = verTexto(p_colDatos, p_strObjeto, "SIGNO_BASE_IMP_COSTE", copias);
        const Currency coste = curImporte(p_colDatos, p_strObjeto, "BASE_IMP_COSTE");
        const std::string_view libro = verTexto(p_colDatos, p_strObjeto, "CLAVE_LIBRO", copias);
        const std::int32_t tipo = lngEntero(p_colDatos, p_strObjeto, "TIPO_IMPOS");
        const std::string_view clave = verTexto(p_colDatos, p_strObjeto, "CLAVE_OPER", copias);
        const bool expedidas = isOneOf(libro, {"E", "F"});
        const bool recibidas = isOneOf(libro, {"R", "S"});
        // These stay empty or zero for the books that do not fill them, and the checks below rely
        // on that: without a mark, for instance, a record is never taken as a disbursement.
        std::string tipoIntracomunitario, marca;
        Currency recargo, deducible;
        if (libro == "U") tipoIntracomunitario = runtime::toUpper(strTexto(p_colDatos, "LIBRO_INT", "INT_TIPO_OPER"));
        if (expedidas) {
            recargo = curImporte(p_colDatos, "LIBRO_EXP", "EXP_CUOTA_RECARGO");
            const std::string_view medio = verTexto(p_colDatos, "LIBRO_EXP", "EXP_MEDIO", copias);
            // The mark is the last character of the field: "04X" gives "X". The test for empty is
            // needed because size() - 1 would wrap around on an empty text.
            if (!medio.empty()) marca = medio.substr(medio.size() - 1);
        } else if (recibidas) {
            deducible = curImporte(p_colDatos, "LIBRO_REC", "REC_CUOTA_DEDUCIBLE");
            marca = strTexto(p_colDatos, "LIBRO_REC", "MARCA_SUPLIDOS");
        } else if (isOneOf(libro, {"I", "J"})) {
            // The dictionary keeps the mark in each book's own part.
            marca = strTexto(p_colDatos, "LIBRO_INV", "MARCA_SUPLIDOS");
        }
        const Currency absBase = curAbs(base);
        const Currency absCuota = curAbs(cuota);
        const bool sinImportes = base.isZero() && tipo == 0 && cuota.isZero() && total.isZero() && coste.isZero();
        // A disbursement entry needs all of these at once: a key outside the list, a book other
        // than U, zero amounts and rate, and the mark. It turns the zero-base error into a warning
        // and lifts some of the checks on zero quota and total.
        const bool suplido = !isOneOf(clave, {"Q", "F", "S", "T", "W", "Z", "1", "2", "3", "4", "5", "6", "7", "8"}) &&
                             libro != "U" && sinImportes && runtime::trimUpper(marca) == "X" &&
                             booXUQ();  // read last: it reads the parameter file
        // These keys skip the checks of base, quota, sum and cost base; of the checks below only
        // the one on a zero total reaches them.
        const bool claveSTW = isOneOf(clave, {"S", "T", "W"});
        // For these keys a zero base is accepted in books E, R, F and S, and is an error in the
        // others.
        const bool claveSinBase = isOneOf(clave, {"B", "J", "D", "K", "5", "3", "6"});
        const bool libroCuatro = isOneOf(libro, {"E", "R", "F", "S"});

        if (!claveSTW) {
            if (base.isZero()) {
                if (clave == "Q") {
                    // Key Q may leave the base at zero.
                } else if (claveSinBase) {
                    if (!libroCuatro) hallazgo("666", "GRV", std::string());
                } else if (libro != "U") {
                    if (suplido) hallazgo("752", "AVI", std::string());
                    else hallazgo("666", "GRV", std::string());
                }
            } else {
                // The limit is 6000.00 and applies to the magnitude: exactly 6000.00 passes,
                // 6000.01 does not.
                if (libro == "R" && clave == "B" && absBase > curCentesimas(600000)) hallazgo("720", "GRV", std::string());
                if (libroCuatro && booClaveSinCuota(clave) && !cuota.isZero()) {
                    if (tipo != 0) {
                        // The rate comes in hundredths of a percent, so it is divided by a hundred
                        // twice: base 100.00 at 2100 gives 2100.00 here and 21.00 on the next
                        // line. Magnitudes are used on both sides, so signs play no part in this
                        // comparison.
                        const Currency q1 = curDeReal(absBase.toDouble() * (tipo / 100.0));
                        const Currency calculada = curRedondear2(curDeReal(q1.toDouble() / 100.0));
                        if (!booCasiIgual(calculada, absCuota, curCentesimas(100))) hallazgo("760", "AVI", std::string());
                    }
                    // A zero total is left to the check further down. With base 100.00 and quota
                    // 21.00, totals from 120.00 to 122.00 pass.
                    if (!total.isZero() && !booCasiIgual(total, curSuma(absBase, absCuota), curCentesimas(100)))
                        hallazgo("759", "AVI", ": " + strTextoImporte(total));
                }
            }

            // A zero rate leaves both the rate and the computed quota at zero; the comparisons
            // below ask for a nonzero rate first, so a record without one is not measured against
            // a quota of zero.
            const Currency r = tipo == 0 ? Currency() : curTipo(tipo);
            const Currency calculada = r.isZero() ? Currency() : curCuotaCalculada(base, r);
            if (!cuota.isZero() && recibidas && clave == "Q") hallazgo("727", "AVI", ": " + strTextoImporte(cuota));
            if (isOneOf(clave, {"A", "1"})) {
                // Keys A and 1 are judged by the implied rate, with 0.10 points of margin, so a
                // zero quota passes here. The other keys with a rate check compare amounts within
                // 0.50, where a zero quota against a computed 20.00 is reported.
                if (!r.isZero() && !booTipoImpositivo(cuota, base, r, curCentesimas(10)))
                    hallazgo("667", "AVI", ": " + strTextoImporte(cuota));
            } else if (isOneOf(clave, {"Q", "F", "4"})) {
                // No rate is applied to these keys: the quota only has to stay within the base and
                // share its sign, and both must be nonzero for that to mean anything.
                if (!cuota.isZero() && !base.isZero()) {
                    if (absCuota > absBase) hallazgo("710", "GRV", ": " + strTextoImporte(cuota));
                    if (signoBase != signoCuota) hallazgo("711", "GRV", ": " + strTextoImporte(cuota));
                }
            } else if (booClaveSinCuota(clave)) {
                if (cuota.isZero() && !suplido) {
                    if (expedidas) {
                        // A residence key that is no number is no key: nothing to compare it with.
                        const std::string residencia = strRecortado(p_colDatos, "LIBRO_COM", "CLAVE_PAIS_RESID");
                        // The declared party counts as identified when the number that goes with
                        // its residence key is filled: NIF_DECLARADO for key 1, NUM_ID_FISCAL for
                        // 2 and 3. With an identified party, a rate without a quota is an error.
                        const bool identificado =
                            (residencia == "1" && !booEnBlanco(p_colDatos, "LIBRO_COM", "NIF_DECLARADO")) ||
                            (isOneOf(residencia, {"2", "3"}) &&
                             !booEnBlanco(p_colDatos, "LIBRO_COM", "NUM_ID_FISCAL"));
                        if (identificado && tipo != 0) hallazgo("756", "GRV", std::string());
                    } else if (recibidas && !deducible.isZero()) {
                        // A received record cannot deduct a quota when its own quota is zero.
                        hallazgo("762", "GRV", std::string());
                    }
                }
            } else if (isOneOf(clave, {"D", "K", "3", "6"})) {
                // In books E, R, F and S a zero base lifts the comparison. Elsewhere it stays, and
                // the computed quota is then zero, so only quotas from 0.00 to 0.50 pass.
                if ((!base.isZero() || !libroCuatro) && !r.isZero() && !booCasiIgual(cuota, calculada, curCentesimas(50)))
                    hallazgo("667", "AVI", ": " + strTextoImporte(cuota));
            } else if (!r.isZero() && !booCasiIgual(cuota, calculada, curCentesimas(50))) {
                hallazgo("667", "AVI", ": " + strTextoImporte(cuota));
            }
            if (cuota.isZero() && libro == "U" && tipoIntracomunitario == "B")
                hallazgo("680", "AVI", strDescripcion(p_strObjeto, "CUOTA_IMPUESTO", idioma));
        }

        if (total.isZero()) {
            // Built on demand, so the description is looked up only when a finding needs it.
            const auto descripcionTotal = [&] { return strDescripcion(p_strObjeto, "IMP_FACTURA", idioma); };
            if (libro == "U") {
                if (tipoIntracomunitario == "B") hallazgo("680", "AVI", descripcionTotal());
            } else if ((claveSinBase && !suplido) || isOneOf(clave, {"F", "Q", "S", "T", "W", "4"})) {
                hallazgo("095", "GRV", descripcionTotal());
            }
        }

        if (isOneOf(clave, {"Q", "F", "4"})) {
            // This method writes its findings straight to the collection, past the local helper,
            // so its result has to be carried into the flag by hand.
            if (!booValidarImporteFacturaEspecial(total, absBase, cuota, signoTotal, signoBase, signoCuota, p_colErrores))
                grave = true;
        } else if (!claveSTW) {
            // The surcharge enters the sum only for issued books: 100.00 plus 21.00 plus 5.20 must
            // give 126.20. Signed amounts are added, so a negative invoice needs a negative total.
            Currency esperado = curSuma(base, cuota);
            if (expedidas) esperado = curSuma(esperado, recargo);
            // Keys B, J and 5 get a margin of 1.00; for the rest the total must match to the last
            // decimal.
            const Currency margen = booClaveSinCuota(clave) ? curCentesimas(100) : Currency();
            if (!booCasiIgual(total, esperado, margen)) hallazgo("707", "AVI", ": " + strTextoImporte(total));
        }

        // Book U admits no cost base. Key G does, if it has the sign of the base and is no larger
        // than it; with any other key it only earns a warning.
        if (!claveSTW && !coste.isZero()) {
            if (libro == "U") {
                hallazgo("708", "GRV", strDescripcion(p_strObjeto, "BASE_IMP_COSTE", idioma));
            } else if (clave == "G") {
                if (runtime::trimUpper(signoBase) != runtime::trimUpper(signoCoste) || absBase < curAbs(coste))
                    hallazgo("670", "GRV", std::string());
            } else {
                hallazgo("669", "AVI", ": " + strTextoImporte(total));
            }
        }
    });
    // After a failure the findings already added stay in the collection, and the record is still
    // refused.
    return hecho && !grave;
}

// ---- the equivalence-surcharge quota -----------------------------------------

bool clsValidaciones::booTipoRecargo(Currency p_curCuota, Currency p_curBase, Currency p_curTipo)
{
    bool cabe = false;
    platform::guarded("booTipoRecargo", [&] {
        // Each surcharge rate has its own tolerance, as the rates are not round.
        struct Margen {
            // In percent points: 5000 is 0.50 and 52000 is 5.20.
            std::int64_t tipo;
            std::int64_t margen;  // both in ten-thousandths
        };
        static constexpr Margen margenes[] = {
            {5000, 100}, {10000, 90}, {40000, 1000}, {17500, 1000}, {14000, 1000}, {52000, 1000},
        };
        // Stays zero for a rate outside the table, and the implied rate must then match exactly
        // unless the one-unit allowance accepts the quota. At 0.50 the margin is 0.01, so base
        // 1000.00 with quota 5.10 implies 0.51 and fits.
        Currency margen;
        for (const Margen& m : margenes)
            if (p_curTipo.raw() == m.tipo) margen = Currency::fromRaw(m.margen);
        cabe = booTipoImpositivo(p_curCuota, p_curBase, p_curTipo, margen);
    });
    return cabe;
}

// Settles first the keys that admit no surcharge or need no check, then compares signs, then the
// amount. A bad sign does not end the method, and finding 676 is added once at the end, whichever
// of these later checks failed.
bool clsValidaciones::booValidarCuotaRecargoEquivalencia(const std::string& p_strObjeto,
                                                         const std::string& p_strPropiedad,
                                                         const runtime::Collection& p_colDatos,
                                                         runtime::Collection& p_colErrores)
{
    bool grave = false;
    std::string idioma;
    Currency cuota;
    // True while a bad result still needs the closing finding 676. The branches that settle the
    // record early clear it, so a ticket key with a surcharge gets 716 alone.
    bool antesDeCuota = true;
    const bool hecho = platform::guarded("booValidarCuotaRecargoEquivalencia", [&] {
        Copias copias;
        idioma = strIdioma();
        cuota = curImporte(p_colDatos, retenida(Retencion::CuotaRecargo, p_strObjeto, p_strPropiedad));
        const std::string_view clave = verTexto(p_colDatos, "LIBRO_COM", "CLAVE_OPER", copias);
        const std::int32_t tipo = lngEntero(p_colDatos, p_strObjeto, "EXP_TIPO_RECARGO");
        const std::string_view signoCuota = verTexto(p_colDatos, p_strObjeto, "SIGNO_EXP_CUOTA_RECARGO", copias);
        const Currency base = curImporte(p_colDatos, "LIBRO_COM", "BASE_IMPONIBLE");
        const std::string_view signoBase = verTexto(p_colDatos, "LIBRO_COM", "SIGNO_BASE_IMPONIBLE", copias);

        if (booClaveSinCuota(clave)) {
            antesDeCuota = false;
            if (!cuota.isZero()) {
                Hallazgo(p_colErrores, idioma, "716", "GRV", " " + strDescripcion(p_strObjeto, p_strPropiedad, idioma));
                grave = true;
            }
            return;
        }
        // Without a rate there is nothing to measure the quota against, so the record passes even
        // with a nonzero quota.
        if (isOneOf(clave, {"S", "T", "W"}) || tipo == 0) {
            antesDeCuota = false;
            return;
        }
        // Under these keys a zero base lifts both the sign check and the amount check.
        const bool rectificacion = isOneOf(clave, {"D", "K", "3", "6"});
        if (!cuota.isZero() && (!rectificacion || !base.isZero()) &&
            runtime::trimUpper(signoBase) != runtime::trimUpper(signoCuota)) {
            Hallazgo(p_colErrores, idioma, "693", "GRV");
            // The second finding depends on the key, but the sign mismatch fails the record in
            // either case, even where 692 is a warning.
            if (isOneOf(clave, {"A", "D", "1", "3"})) Hallazgo(p_colErrores, idioma, "692", "AVI");
            else Hallazgo(p_colErrores, idioma, "675", "GRV");
            grave = true;
        }
        const Currency r = curTipo(tipo);
        const Currency calculada = base.isZero() ? Currency() : curCuotaCalculada(base, r);
        if (isOneOf(clave, {"A", "1"})) {
            if (!booTipoRecargo(cuota, base, r)) grave = true;
        } else if (rectificacion) {
            if (!base.isZero() && !booCasiIgual(cuota, calculada, curCentesimas(50))) grave = true;
        } else if (!booCasiIgual(cuota, calculada, curCentesimas(50))) {
            // With a zero base the computed quota is zero, so here a surcharge above 0.50 fails.
            grave = true;
        }
    });
    // A failure before the quota was judged counts as a wrong quota.
    if (!hecho) grave = true;
    // Guarded on its own because it runs outside the first block; if it fails the finding is lost
    // but the result still stands. After an early failure the quota shown may be the initial zero.
    if (grave && antesDeCuota)
        platform::guarded("booValidarCuotaRecargoEquivalencia", [&] {
            Hallazgo(p_colErrores, idioma, "676", "GRV", ": " + strTextoImporte(cuota));
        });
    return !grave;
}

}  // namespace printrules
