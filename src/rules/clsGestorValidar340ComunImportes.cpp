// The amount rules common to every invoice record: rate, taxable base, tax,
// invoice total and cost base, each with its margins, and the invoice's
// identification. Disbursements must carry no amounts at all; special
// records of the issued book are judged by their own rules instead.
#include "rules/clsGestorValidar340.h"

#include "base/FCC.h"
#include "books/TQ340_MAIN.h"
#include "rules/CodeLists.h"
#include "rules/CommonRecord.h"
#include "rules/RuleParts.h"
#include "runtime/Text.h"

namespace rules {

namespace {

using runtime::isOneOf;

// The percentage of an amount, to the cent.
runtime::Currency percentOf(runtime::Currency amount, runtime::Currency rate)
{
    // Both raw values carry the scale, so one scale and the 100 of the percentage are divided out:
    // 200.00 at 21 is 2,000,000 * 210,000 / 1,000,000 = 420,000 raw, or 42.00. The 128-bit product
    // keeps large amounts from overflowing before the division.
    const __int128 product = static_cast<__int128>(amount.raw()) * rate.raw() / (runtime::Currency::Scale * 100);
    // A result that does not fit in 64 bits becomes the largest Currency, whatever its sign,
    // instead of a wrapped number.
    if (product > INT64_MAX || product < INT64_MIN) return runtime::Currency::max();
    return FCC::curRedondear(runtime::Currency::fromRaw(static_cast<std::int64_t>(product)), 2);
}

// An addition that overflows gives the largest Currency, so the margin checks still have a value
// to compare.
runtime::Currency sum(runtime::Currency a, runtime::Currency b)
{
    runtime::Currency out;
    return runtime::Currency::add(a, b, out) ? out : runtime::Currency::max();
}

runtime::Currency whole(std::int64_t units) { return runtime::Currency::fromRaw(units * runtime::Currency::Scale); }
// Currency keeps four decimals, so a hundredth is 100 raw units: cents(390) is 39,000 raw, or
// 3.90.
runtime::Currency cents(std::int64_t hundredths) { return runtime::Currency::fromRaw(hundredths * 100); }

// As their signs strSignoImporte gives them: zero counts as positive.
bool sameSign(runtime::Currency a, runtime::Currency b) { return a.isNegative() == b.isNegative(); }

// The book letter chooses the family of rates and the key the variant within it: book "F" with key
// "5" gives TiposIgicBJ. Book "J" ignores the key, and a letter not named here falls to the
// TiposXuq lists. The result refers to a shared list, not to a copy.
const std::string& rateList(const std::string& book, const std::string& key)
{
    const bool bj = isOneOf(key, {"B", "J", "5"});
    if (book == "R") return bj ? lists::TiposXuqRecibidasBJ : lists::TiposXuqRecibidas;
    if (book == "J") return lists::TiposIgic;
    if (book == "F" || book == "S") return bj ? lists::TiposIgicBJ : lists::TiposIgic;
    return bj ? lists::TiposXuqBJ : lists::TiposXuq;
}

}  // namespace

// Findings never stop the run, so one record can collect several, even on the same field. Nothing
// is returned: the caller learns the outcome from the error list alone.
void clsGestorValidar340::ReglasImportesParteComun(const CommonRecord& r, clsListaErrores& p_objListaErrores,
                                                   const runtime::CollectionPtr& p_colDatosAdicionales)
{
    auto finding = [&](std::int32_t code, const char* field) {
        report(p_objListaErrores, code, strOBJ_FACTURA_COMUN, r.numero, field, std::string(), p_colDatosAdicionales);
    };
    // Views, which a literal compares with by length and bytes.
    const std::string_view key = r.clave, intraKind = r.tipoOperacion;
    // At most one of these holds, and a record of another book leaves all three false. That is why
    // !opi and expOrRec are not interchangeable below.
    const bool exp = r.libro == CommonRecord::Expedidas, rec = r.libro == CommonRecord::Recibidas,
               opi = r.libro == CommonRecord::Intracomunitarias;
    const runtime::Currency zero;
    const bool expOrRec = exp || rec;
    const bool keyBJ5 = isOneOf(r.clave, {"B", "J", "5"});
    const bool opiB = opi && intraKind == "B";
    // A disbursement gets only the first rule of each group; a special record none.
    const bool ordinary = !r.suplido && !r.especial;

    // ---- rate ----------------------------------------------------------------
    if (r.suplido && r.tipo != zero) finding(286, "COM_TIPO_IMPOSITIVO");
    if (ordinary) {
        // Both ends are allowed: 0 and 100 pass.
        if (r.tipo < zero || r.tipo > whole(100)) finding(261, "COM_TIPO_IMPOSITIVO");
        const std::string& list = rateList(r.tipoLibro, r.clave);
        if (r.codigoCalculoTipo == 5 && !booValidarPorcentajeLista(r.tipo, list)) finding(107, "COM_TIPO_IMPOSITIVO");
        if (r.codigoCalculoTipo == 3) {
            if (!booValidarPorcentajeLista(r.tipo, list)) finding(107, "COM_TIPO_IMPOSITIVO");
            // Bases up to 1 are let off because their tax can round away: 0.02 at 21 is 0.0042,
            // which is 0.00 to the cent.
            if (r.cuota == zero && absolute(r.base) > whole(1) && r.tipo != zero)
                finding(rec ? 214 : 215, "COM_TIPO_IMPOSITIVO");
            if (r.tipo == zero && opiB) finding(251, "COM_TIPO_IMPOSITIVO");
        }
    }

    // ---- base ----------------------------------------------------------------
    if (!r.especial) {
        if (!r.suplido && r.base == zero) {
            const bool exempt = (opi && intraKind == "A") ||
                                isOneOf(r.clave, {"Q", "S", "T", "W"}) ||
                                (isOneOf(r.clave, {"B", "J", "D", "K", "5", "3", "6"}) &&
                                 isOneOf(r.tipoLibro, {"E", "F", "R", "S"}));
            if (!exempt) finding(274, "COM_BASE_IMPONIBLE");
        }
        if (r.suplido && r.base != zero) finding(286, "COM_BASE_IMPONIBLE");
        // The limit itself passes: 6000.00 is accepted, while 6000.01 and -6000.01 are both
        // reported.
        if (!r.suplido && rec && !r.igic && key == "B" && absolute(r.base) > whole(6000))
            finding(270, "COM_BASE_IMPONIBLE");
        // Tax and total are recomputed only when base and tax are both present. A base of 1000.00
        // at 21 expects a tax of 210.00, and with that tax a total of 1210.00, each with a margin
        // of 1.
        if (!r.suplido && expOrRec && keyBJ5 && r.base != zero && r.cuota != zero) {
            if (r.tipo != zero && !TQ340_MAIN::booImporteDentroMargen(percentOf(r.base, r.tipo), r.cuota, whole(1)))
                finding(294, "COM_BASE_IMPONIBLE");
            // A zero total is skipped here because the total group reports it for these keys, as
            // 275 or 112.
            if (r.total != zero &&
                !TQ340_MAIN::booImporteDentroMargen(FCC::curRedondear(sum(r.base, r.cuota), 2), r.total, whole(1)))
                finding(293, "COM_BASE_IMPONIBLE");
        }
    }

    // ---- tax ------------------------------------------------------------------
    if (r.suplido && r.cuota != zero) finding(286, "COM_CUOTA_IMPUESTO");
    if (ordinary && !r.cuotaCalculada) {
        // The accepted rates run from 3.90 to 21.10, or from 1.90 to 40.10 for IGIC, ends
        // included. A zero rate is judged only when there is tax: rate 0 with tax 5.00 falls below
        // 3.90 and gives 259.
        if (r.codigoCalculoTipo == 2 && (r.tipo != zero || r.cuota != zero)) {
            const runtime::Currency rate = absolute(r.tipo);
            const bool outside = r.igic ? (rate < cents(190) || rate > cents(4010))
                                        : (rate < cents(390) || rate > cents(2110));
            if (outside) finding(r.igic ? 260 : 259, "COM_CUOTA_IMPUESTO");
        }
        // This code limits the tax by the highest percentage instead of checking the rate: for a
        // base of 100.00, a tax of 21.01 is reported outside IGIC. Absolute values let negative
        // invoices follow the same limit.
        if (r.codigoCalculoTipo == 4 &&
            absolute(r.cuota) > absolute(percentOf(r.base, whole(r.igic ? 35 : 21))))
            finding(283, "COM_CUOTA_IMPUESTO");
        if (r.cuota != zero) {
            // Without this exemption a zero base would fail with any tax: -5.00 against 0.00 gives
            // both 253 and 254, since zero counts as positive.
            const bool exempt = r.base == zero &&
                                (isOneOf(r.clave, {"Q", "F", "4"}) ||
                                 (isOneOf(r.clave, {"B", "J", "5", "D", "K", "3", "6"}) && expOrRec));
            if (!exempt) {
                if (!sameSign(r.cuota, r.base)) finding(253, "COM_CUOTA_IMPUESTO");
                if (absolute(r.cuota) > absolute(r.base)) finding(254, "COM_CUOTA_IMPUESTO");
            }
        } else if (keyBJ5) {
            if (exp && (!trimmed(r.nif).empty() || !trimmed(r.numId).empty()))
                finding(290, "COM_CUOTA_IMPUESTO");
            if (rec && r.cuotaDeducible != zero) finding(295, "COM_CUOTA_IMPUESTO");
        }
    }

    // ---- total ----------------------------------------------------------------
    if (r.suplido && r.total != zero) finding(286, "COM_IMPORTE_TOTAL_FACTURA");
    if (ordinary && !r.totalCalculado) {
        // This list and keyBJ5 share no key, so a zero total gets at most one 275.
        if (r.total == zero && isOneOf(r.clave, {"Q", "F", "S", "T", "W", "4"})) finding(275, "COM_IMPORTE_TOTAL_FACTURA");
        if (r.total == zero && keyBJ5 && expOrRec) finding(275, "COM_IMPORTE_TOTAL_FACTURA");
        if (r.base != zero && r.total != zero) {
            // Sign and size are judged apart: base 100.00 with total -121.00 gives only 255, and
            // base 100.00 with total 90.00 only 256.
            if (!sameSign(r.base, r.total)) finding(255, "COM_IMPORTE_TOTAL_FACTURA");
            if (absolute(r.base) > absolute(r.total)) finding(256, "COM_IMPORTE_TOTAL_FACTURA");
        }
        if (r.cuota != zero && r.total != zero && !sameSign(r.cuota, r.total)) finding(277, "COM_IMPORTE_TOTAL_FACTURA");
    } else if (ordinary) {
        if (r.total == zero && opiB) finding(272, "COM_IMPORTE_TOTAL_FACTURA");
        if (r.total == zero && keyBJ5 && expOrRec) finding(112, "COM_IMPORTE_TOTAL_FACTURA");
        if (r.total == zero && isOneOf(r.clave, {"D", "K", "3", "6"}) && expOrRec) finding(313, "COM_IMPORTE_TOTAL_FACTURA");
        if (r.total != zero && r.base != zero) {
            // A calculated total equal to the base although there is tax is accepted only when
            // modificadoPan holds an X, in either case and with blanks around it ignored.
            if (key == "X" && r.cuota != zero && r.base == r.total && !runtime::equalsTrimUpper(r.modificadoPan, "X"))
                finding(124, "COM_IMPORTE_TOTAL_FACTURA");
            if (keyBJ5 && expOrRec && !TQ340_MAIN::booImporteDentroMargen(sum(r.base, r.cuota), r.total, whole(1)))
                finding(293, "COM_IMPORTE_TOTAL_FACTURA");
        }
    }

    // ---- cost base ------------------------------------------------------------
    if (r.suplido && r.baseCoste != zero) finding(286, "COM_BASE_IMPONIBLE_COSTE");
    if (ordinary && r.baseCoste != zero) {
        if (opi) {
            finding(247, "COM_BASE_IMPONIBLE_COSTE");
        } else {
            // The two checks are independent: key "B" with base 100.00 and cost base 120.00 gives
            // 217 and 264.
            if (key != "G") finding(217, "COM_BASE_IMPONIBLE_COSTE");
            if (!sameSign(r.baseCoste, r.base) || absolute(r.baseCoste) > absolute(r.base))
                finding(264, "COM_BASE_IMPONIBLE_COSTE");
        }
    }

    // ---- invoice identification ---------------------------------------------
    if (!r.especial && r.idFactura.empty()) {
        if (opiB) finding(272, "COM_ID_FACTURA");
        else if (!opi && !(isOneOf(r.clave, {"A", "B", "S", "T", "W", "1"}) && expOrRec))
            finding(219, "COM_ID_FACTURA");
    }
}

}  // namespace rules
