// The calculation's steps of each book: the surcharge of issued invoices,
// the deductible quota of received ones, the listing texts of
// intra-community operations and the regularisation of investment goods,
// with each book's fixed values of calculated fields.
#include "books/B_LISTAS.h"
#include "books/FacturaCalculo.h"
#include "books/TQ340_MAIN.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace books::calculo {
namespace {

std::string leftPadded(const std::string& text, std::size_t width, char fill)
{
    return text.size() >= width ? text : std::string(width - text.size(), fill) + text;
}

// The listing's text of a letter of two: its first or second message, or none.
std::string textOfLetter(const std::string& value, const char* first, int firstMessage, const char* second)
{
    if (runtime::equalsTrimUpper(value, first)) return TQ340_MAIN::strMensajeDefecto("LISTADOS", firstMessage, "");
    if (runtime::equalsTrimUpper(value, second)) return TQ340_MAIN::strMensajeDefecto("LISTADOS", firstMessage + 1, "");
    return {};
}

}  // namespace

// Issued invoices: the surcharge and the fixed values.
void InvoiceCalculation::issuedInvoices()
{
    step([&] {
        if (calculated(lugar::RecargoTipo) || noTax) R.put(ExpRecargoEqTipo, runtime::Currency());
    });
    step([&] {
        const runtime::Currency amount = R.amount(ComBaseImponible);
        if (noTax) {
            SQ = {};
        } else if (runtime::isOneOf(K, {"D", "K", "3", "6"}) && amount.isZero()) {
            SQ = R.amount(ExpRecargoEqCuota);
        } else {
            SQ = TQ340_MAIN::curCalcularPorcentaje(amount, R.amount(ExpRecargoEqTipo));
        }
        R.put(ExpRecargoEqCuota, SQ);
    });
    step([&] { issuedFixedValues(); });
}

void InvoiceCalculation::issuedFixedValues()
{
    const bool invoices = used(ExpNumFacturas) || used(ExpIntervaloInicio) || used(ExpIntervaloFin);
    if (invoices && calculated(lugar::ExpNumFacturas)) {
        R.put(ExpNumFacturas, 1);
        R.putText(ExpIntervaloInicio, {});
        R.putText(ExpIntervaloFin, {});
    }
    if (used(ExpNumRegistros) && calculated(lugar::ExpNumRegistros))
        R.put(ExpNumRegistros, 1);
    emptyWhenCalculatedAndUsed({{lugar::IdRectificada, ExpIdRectificada}, {lugar::FechaCobro, ExpFechaCobro}});
    if (used(ExpImptesCobrados) && calculated(lugar::ImptesCobrados)) R.put(ExpImptesCobrados, runtime::Currency());
    emptyWhenCalculatedAndUsed({{lugar::ExpCodMedio, ExpCodMedio}, {lugar::ExpMedio, ExpMedio}});
    if (used(ExpSituacion) && calculated(lugar::Situacion)) R.put(ExpSituacion, 0);
    if (used(ExpReferencia) && calculated(lugar::Referencia)) R.putText(ExpReferencia, {});
    if (used(ExpImpteTransmisiones) && calculated(lugar::Transmisiones)) R.put(ExpImpteTransmisiones, runtime::Currency());
}

// Received invoices: the deductible quota and the fixed values.
void InvoiceCalculation::receivedInvoices()
{
    step([&] {
        if (!calculated(lugar::CuotaDeducible)) return;
        const runtime::Currency tax = R.amount(ComCuotaImpuesto);
        if (!imported) {
            R.put(RecCuotaDeducible, runtime::isOneOf(K, {"B", "J", "F", "5", "4"}) ? runtime::Currency() : tax);
            return;
        }
        // An imported deductible quota stays; one too far from the tax
        // quota is marked as the taxpayer's own, so later calculations keep it.
        const runtime::Currency margin = runtime::Currency::fromRaw(9000);
        if (!TQ340_MAIN::booImporteDentroMargen(tax, R.amount(RecCuotaDeducible), margin))
            R.putText(RecCuotaDeducibleManual, "S");
    });
    step([&] {
        if (!calculated(lugar::RecNumFacturas)) return;
        R.put(RecNumFacturas, 1);
        R.putText(RecIntervaloInicio, {});
        R.putText(RecIntervaloFin, {});
    });
    step([&] {
        if (!used(RecNumFacturasFichero)) return;
        R.putText(RecNumFacturasFichero, leftPadded(std::to_string(R.whole(RecNumFacturas)), 18, '0'));
    });
    step([&] {
        if (used(RecNumRegistros) && calculated(lugar::RecNumRegistros))
            R.put(RecNumRegistros, 1);
        if (used(RecFechaPago) && calculated(lugar::FechaPago)) R.putText(RecFechaPago, {});
        if (used(RecImptesPagados) && calculated(lugar::ImptesPagados)) R.put(RecImptesPagados, runtime::Currency());
        emptyWhenCalculatedAndUsed({{lugar::RecCodMedio, RecCodMedio}, {lugar::RecMedio, RecMedio}});
    });
}

// Intra-community operations: no operation key, and the listing texts.
void InvoiceCalculation::intraCommunityOperations()
{
    step([&] { R.putText(ComClaveOperacion, {}); });
    step([&] {
        R.putText(OpiTipoOperacionListados, textOfLetter(R.text(OpiTipoOperacion), "A", 7, "B"));
    });
    step([&] {
        R.putText(OpiClaveDeclaradoListados, textOfLetter(R.text(OpiClaveDeclarado), "D", 9, "R"));
    });
    step([&] {
        const std::string state = R.text(OpiCodigoEstado);
        const std::string description = B_LISTAS::strLista_ObtenerDescripcion("LISTA_PAISES_INTRAC", state, false,
                                                                              TQ340_MAIN::strIdiomaAplicacion());
        R.putText(OpiCodigoEstadoListados, runtime::toUpper(runtime::trim(state + " " + description)));
    });
    step([&] {
        std::string address = R.text(OpiDirDomicilio);
        for (const Campo part : {OpiDirPoblacion, OpiDirCp}) {
            const std::string value = R.text(part);
            if (value.empty()) continue;
            address += (address.empty() ? "" : ", ") + value;
        }
        R.putText(OpiDireccionListados, address);
    });
}

// Investment goods: the regularisation the listings show.
void InvoiceCalculation::investmentGoods()
{
    step([&] {
        const runtime::Currency annual = R.amount(BinRegulAnual);
        R.put(BinRegularizacionListados, annual.isZero() ? R.amount(BinRegulDeduccion) : annual);
    });
}

}  // namespace books::calculo
