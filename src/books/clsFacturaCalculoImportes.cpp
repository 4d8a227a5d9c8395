// The calculation's amounts: tax base, rate and quota with the common fixed
// values, and the invoice total. Amounts are exact currency; a rate worked
// out of quota and base is rounded to cents half away from zero.
#include "base/FCC.h"
#include "books/FacturaCalculo.h"
#include "books/TQ340_MAIN.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace books::calculo {
namespace {

runtime::Currency absolute(runtime::Currency value)
{
    runtime::Currency out;
    runtime::Error error;
    if (!runtime::Currency::abs(value, out, &error)) throw platform::Failure(error.description, static_cast<int>(error.number));
    return out;
}

// The rate that quota and base give: quota x 100 / base, in cents.
runtime::Currency rateOf(runtime::Currency base, runtime::Currency quota)
{
    base = absolute(base);
    quota = absolute(quota);
    if (base.isZero() || quota.isZero()) return {};
    if (quota >= base) return runtime::Currency::fromRaw(100 * runtime::Currency::Scale);
    runtime::Currency scaled, rate;
    runtime::Error error;
    if (!runtime::Currency::multiply(quota, 100, scaled, &error) || !runtime::Currency::divide(scaled, base, rate, &error))
        throw platform::Failure(error.description, static_cast<int>(error.number));
    return FCC::curRedondear(rate, 2);
}

}  // namespace

// Tax base, rate and quota, and the common fixed values.
void InvoiceCalculation::taxBaseRateAndQuota()
{
    step([&] {
        if (noTax && calculated(lugar::Base)) R.put(ComBaseImponible, runtime::Currency());
    });
    step([&] { taxRate(); });
    step([&] { taxQuota(); });
    step([&] {
        if (calculated(lugar::Fecha)) R.putText(ComFechaExpedicion, {});
        if (used(ComBaseImponibleCoste) && calculated(lugar::BaseCoste)) R.put(ComBaseImponibleCoste, runtime::Currency());
    });
}

void InvoiceCalculation::taxRate()
{
    if (!calculated(lugar::Tipo)) return;
    runtime::Currency value = R.amount(ComTipoImpositivo);
    if (noTax) {
        value = {};
    } else {
        const std::int32_t code = C.lngCodigo(lugar::Tipo);
        if (code == 1 || code == 4) value = {};
        if (code == 2) {
            // The quota before the base, the order in which their failures have always been told.
            const runtime::Currency q = R.amount(ComCuotaImpuesto);
            value = rateOf(R.amount(ComBaseImponible), q);
        }
    }
    R.put(ComTipoImpositivo, value);
}

void InvoiceCalculation::taxQuota()
{
    if (!calculated(lugar::Cuota)) return;
    if (noTax) {
        R.put(ComCuotaImpuesto, runtime::Currency());
        return;
    }
    // The rate before the base, the order in which their failures have always been told.
    const runtime::Currency r = R.amount(ComTipoImpositivo);
    R.put(ComCuotaImpuesto, TQ340_MAIN::curCalcularPorcentaje(R.amount(ComBaseImponible), r));
}

void InvoiceCalculation::invoiceTotal()
{
    step([&] {
        if (!calculated(lugar::Total)) return;
        const runtime::Currency amount = R.amount(ComBaseImponible);
        const runtime::Currency tax = R.amount(ComCuotaImpuesto);
        const runtime::Currency stored = R.amount(ComImporteTotalFactura);
        // With key X a stored total equal to the base stays, unless the record
        // was last changed on the entry form.
        std::string spare;
        const bool keep = !runtime::equalsTrimUpper(R.textAsStored(ComModificadoPan, spare), "X") &&
                          runtime::trimView(K) == "X" && !tax.isZero() && stored == amount;
        R.put(ComImporteTotalFactura, keep ? stored : detail::sum(detail::sum(amount, tax), SQ));
    });
}

}  // namespace books::calculo
