// The calculation's identification of the counterpart: its official number
// and country (a foreign one's country code before its number), the
// listings' identifier and the name of an unknown counterpart.
#include "books/B_LISTAS.h"
#include "books/FacturaCalculo.h"
#include "books/TQ340_MAIN.h"
#include "runtime/Text.h"

namespace books::calculo {

void InvoiceCalculation::identifyCounterpart()
{
    bool noNumId = false, noCountry = false;  // emptied
    step([&] {
        emptyWhenCalculated({{lugar::Nif, ComNif}});
        emptyWhenCalculatedAndUsed({{lugar::NifRepresentante, ComNifRepresentante}});
        if (calculated(lugar::NumId)) noNumId = R.putText(ComNumId, {});
        if (calculated(lugar::Pais)) noCountry = R.putText(ComPais, {});
    });
    std::int32_t I = 0;
    std::string N, P;
    step([&] {
        I = R.whole(ComClaveId);
        if (!noNumId) N = R.text(ComNumId);
        if (!noCountry) P = R.text(ComPais);
        K = R.text(ComClaveOperacion);
    });
    noTax = runtime::isOneOf(K, {"S", "T", "W"});
    // The official number and country are written for the official file; a
    // caller that reads neither is spared their making, unless the listings'
    // identifier it reads is to be taken from the official number.
    if (used(ComNumIdOficial) || used(ComPaisOficial) || (I != 1 && used(ComIdentificativoListados)))
        step([&] { officialIdentification(I, N, P); });
    if (used(ComIdentificativoListados)) {
        step([&] {
            std::string spare;
            R.putText(ComIdentificativoListados,
                      I == 1 ? R.textAsStored(ComNif, spare) : R.textAsStored(ComNumIdOficial, spare));
        });
    }
    step([&] {
        if (calculated(lugar::Nombre))
            R.putText(ComNombre, TQ340_MAIN::strMensajeDefecto("CLS", 96, "DDECLARADO DESCONOCIDO"));
    });
}

// The number and country of the official file: of a foreign counterpart
// (kind 2), the country's two letters before the number, and the country's name.
void InvoiceCalculation::officialIdentification(std::int32_t kind, const std::string& number,
                                                const std::string& country)
{
    if (kind != 2) {
        R.putText(ComNumIdOficial, number);
        R.putText(ComPaisOficial, country);
        return;
    }
    std::string P2(runtime::leftChars(country, 2));
    P2 += std::string(2 - runtime::charCount(P2), ' ');
    R.putText(ComNumIdOficial, P2 + number);
    const std::string name = B_LISTAS::strLista_ObtenerDescripcion("LISTA_RELACION_COD_PAIS", P2, false,
                                                                   TQ340_MAIN::strIdiomaAplicacion());
    R.putText(ComPaisOficial, name.empty() ? P2 : name);
}

}  // namespace books::calculo
