// The derived amounts and codes of an invoice record: the counterpart's
// official identification, tax base, rate and quota, the surcharge, the
// deductible quota, fixed values of calculated fields, listing texts and the
// invoice total. Each step reads what the steps before it wrote; amounts are
// exact currency, percentages rounded to cents half away from zero.
#include <initializer_list>
#include <string_view>

#include "runtime/Text.h"
#include "base/FCC.h"
#include "books/B_LISTAS.h"
#include "books/FacturaDatos.h"
#include "books/TQ340_MAIN.h"
#include "books/clsFactura.h"
#include "books/clsGestorCamposControlados.h"
#include "books/clsGestorLibros.h"

namespace books {
namespace {

using runtime::isOneOf;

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

std::string leftPadded(const std::string& text, std::size_t width, char fill)
{
    return text.size() >= width ? text : std::string(width - text.size(), fill) + text;
}

// The record's values read for every record, named once.
const objects::PropiedadObjeto kComTipoLibro{"LF_COM", "COM_TIPO_LIBRO"};
const objects::PropiedadObjeto kComClaveId{"LF_COM", "COM_CLAVE_ID"};
const objects::PropiedadObjeto kComNumId{"LF_COM", "COM_NUM_ID"};
const objects::PropiedadObjeto kComPais{"LF_COM", "COM_PAIS"};
const objects::PropiedadObjeto kComClaveOperacion{"LF_COM", "COM_CLAVE_OPERACION"};
const objects::PropiedadObjeto kComNumIdOficial{"LF_COM", "COM_NUM_ID_OFICIAL"};
const objects::PropiedadObjeto kComPaisOficial{"LF_COM", "COM_PAIS_OFICIAL"};
const objects::PropiedadObjeto kComIdentificativoListados{"LF_COM", "COM_IDENTIFICATIVO_LISTADOS"};
const objects::PropiedadObjeto kComNif{"LF_COM", "COM_NIF"};
const objects::PropiedadObjeto kComNombre{"LF_COM", "COM_NOMBRE"};
const objects::PropiedadObjeto kComBaseImponible{"LF_COM", "COM_BASE_IMPONIBLE"};
const objects::PropiedadObjeto kComTipoImpositivo{"LF_COM", "COM_TIPO_IMPOSITIVO"};
const objects::PropiedadObjeto kComCuotaImpuesto{"LF_COM", "COM_CUOTA_IMPUESTO"};
const objects::PropiedadObjeto kComFechaExpedicion{"LF_COM", "COM_FECHA_EXPEDICION"};
const objects::PropiedadObjeto kComBaseImponibleCoste{"LF_COM", "COM_BASE_IMPONIBLE_COSTE"};
const objects::PropiedadObjeto kExpRecargoEqTipo{"LF_EXP", "EXP_RECARGO_EQ_TIPO"};
const objects::PropiedadObjeto kExpRecargoEqCuota{"LF_EXP", "EXP_RECARGO_EQ_CUOTA"};
const objects::PropiedadObjeto kExpNumFacturas{"LF_EXP", "EXP_NUM_FACTURAS"};
const objects::PropiedadObjeto kExpIntervaloInicio{"LF_EXP", "EXP_INTERVALO_INICIO"};
const objects::PropiedadObjeto kExpIntervaloFin{"LF_EXP", "EXP_INTERVALO_FIN"};
const objects::PropiedadObjeto kExpNumRegistros{"LF_EXP", "EXP_NUM_REGISTROS"};
const objects::PropiedadObjeto kExpImptesCobrados{"LF_EXP", "EXP_IMPTES_COBRADOS"};
const objects::PropiedadObjeto kExpSituacion{"LF_EXP", "EXP_SITUACION"};
const objects::PropiedadObjeto kExpReferencia{"LF_EXP", "EXP_REFERENCIA"};
const objects::PropiedadObjeto kExpImpteTransmisiones{"LF_EXP", "EXP_IMPTE_TRANSMISIONES"};
const objects::PropiedadObjeto kRecCuotaDeducible{"LF_REC", "REC_CUOTA_DEDUCIBLE"};
const objects::PropiedadObjeto kRecCuotaDeducibleManual{"LF_REC", "REC_CUOTA_DEDUCIBLE_MANUAL"};
const objects::PropiedadObjeto kRecNumFacturas{"LF_REC", "REC_NUM_FACTURAS"};
const objects::PropiedadObjeto kRecIntervaloInicio{"LF_REC", "REC_INTERVALO_INICIO"};
const objects::PropiedadObjeto kRecIntervaloFin{"LF_REC", "REC_INTERVALO_FIN"};
const objects::PropiedadObjeto kRecNumFacturasFichero{"LF_REC", "REC_NUM_FACTURAS_FICHERO"};
const objects::PropiedadObjeto kRecNumRegistros{"LF_REC", "REC_NUM_REGISTROS"};
const objects::PropiedadObjeto kRecFechaPago{"LF_REC", "REC_FECHA_PAGO"};
const objects::PropiedadObjeto kRecImptesPagados{"LF_REC", "REC_IMPTES_PAGADOS"};
const objects::PropiedadObjeto kOpiTipoOperacion{"LF_OPI", "OPI_TIPO_OPERACION"};
const objects::PropiedadObjeto kOpiTipoOperacionListados{"LF_OPI", "OPI_TIPO_OPERACION_LISTADOS"};
const objects::PropiedadObjeto kOpiClaveDeclarado{"LF_OPI", "OPI_CLAVE_DECLARADO"};
const objects::PropiedadObjeto kOpiClaveDeclaradoListados{"LF_OPI", "OPI_CLAVE_DECLARADO_LISTADOS"};
const objects::PropiedadObjeto kOpiCodigoEstado{"LF_OPI", "OPI_CODIGO_ESTADO"};
const objects::PropiedadObjeto kOpiCodigoEstadoListados{"LF_OPI", "OPI_CODIGO_ESTADO_LISTADOS"};
const objects::PropiedadObjeto kOpiDirDomicilio{"LF_OPI", "OPI_DIR_DOMICILIO"};
const objects::PropiedadObjeto kOpiDireccionListados{"LF_OPI", "OPI_DIRECCION_LISTADOS"};
const objects::PropiedadObjeto kBinRegulAnual{"LF_BIN", "BIN_REGUL_ANUAL"};
const objects::PropiedadObjeto kBinRegularizacionListados{"LF_BIN", "BIN_REGULARIZACION_LISTADOS"};
const objects::PropiedadObjeto kBinRegulDeduccion{"LF_BIN", "BIN_REGUL_DEDUCCION"};
const objects::PropiedadObjeto kComImporteTotalFactura{"LF_COM", "COM_IMPORTE_TOTAL_FACTURA"};
const objects::PropiedadObjeto kComModificadoPan{"LF_COM", "COM_MODIFICADO_PAN"};
const objects::PropiedadObjeto kComNifRepresentante{"LF_COM", "COM_NIF_REPRESENTANTE"};
const objects::PropiedadObjeto kExpIdRectificada{"LF_EXP", "EXP_ID_RECTIFICADA"};
const objects::PropiedadObjeto kExpFechaCobro{"LF_EXP", "EXP_FECHA_COBRO"};
const objects::PropiedadObjeto kExpCodMedio{"LF_EXP", "EXP_COD_MEDIO"};
const objects::PropiedadObjeto kExpMedio{"LF_EXP", "EXP_MEDIO"};
const objects::PropiedadObjeto kRecCodMedio{"LF_REC", "REC_COD_MEDIO"};
const objects::PropiedadObjeto kRecMedio{"LF_REC", "REC_MEDIO"};
const objects::PropiedadObjeto kOpiDirPoblacion{"LF_OPI", "OPI_DIR_POBLACION"};
const objects::PropiedadObjeto kOpiDirCp{"LF_OPI", "OPI_DIR_CP"};

}  // namespace

bool clsFactura::booCALCULAR(runtime::Collection& p_colDatos, bool p_booImportado)
{
    using detail::amount;
    using detail::put;
    using detail::text;
    using detail::whole;
    const runtime::Collection& data = p_colDatos;
    bool ok = true;
    const auto step = [&](auto&& work) {
        if (!platform::guarded("booCALCULAR", work)) ok = false;
    };
    const runtime::Variant zero{runtime::Currency()};
    const runtime::Variant empty{std::string()};

    std::string G;
    std::shared_ptr<clsGestorCamposControlados> C;
    step([&] {
        bool igic = false;
        clsGestorLibros().booObtenerDatosTipoLibro(text(data, kComTipoLibro), G, igic);
        bool noRate = false;
        C = objCamposControlados(G, data, noRate);
    });
    if (G.empty()) step([&] { detail::instanceOf(data, G); });
    const auto calculated = [&](std::string_view object, std::string_view property) {
        return C && C->booCampoCalculado(object, property);
    };
    // An empty text for each of the properties that are calculated.
    const auto emptyWhenCalculated = [&](std::initializer_list<const objects::PropiedadObjeto*> properties) {
        for (const objects::PropiedadObjeto* property : properties)
            if (calculated(property->objeto(), property->propiedad())) put(data, *property, empty);
    };

    // The counterpart's identification.
    step([&] { emptyWhenCalculated({&kComNif, &kComNifRepresentante, &kComNumId, &kComPais}); });
    std::int32_t I = 0;
    std::string N, P, K;
    step([&] {
        I = whole(data, kComClaveId);
        N = text(data, kComNumId);
        P = text(data, kComPais);
        K = text(data, kComClaveOperacion);
    });
    const bool noTax = isOneOf(K, {"S", "T", "W"});
    step([&] {
        if (I == 2) {
            std::string P2(runtime::leftChars(P, 2));
            P2 += std::string(2 - runtime::charCount(P2), ' ');
            put(data, kComNumIdOficial, runtime::Variant(P2 + N));
            const std::string country = B_LISTAS::strLista_ObtenerDescripcion("LISTA_RELACION_COD_PAIS", P2, false,
                                                                              TQ340_MAIN::strIdiomaAplicacion());
            put(data, kComPaisOficial, runtime::Variant(country.empty() ? P2 : country));
        } else {
            put(data, kComNumIdOficial, runtime::Variant(N));
            put(data, kComPaisOficial, runtime::Variant(P));
        }
    });
    step([&] {
        put(data, kComIdentificativoListados,
            runtime::Variant(I == 1 ? text(data, kComNif) : text(data, kComNumIdOficial)));
    });
    step([&] {
        if (calculated("LF_COM", "COM_NOMBRE"))
            put(data, kComNombre, runtime::Variant(TQ340_MAIN::strMensajeDefecto("CLS", 96, "DDECLARADO DESCONOCIDO")));
    });

    // Tax base, rate and quota.
    step([&] {
        if (noTax && calculated("LF_COM", "COM_BASE_IMPONIBLE")) put(data, kComBaseImponible, zero);
    });
    step([&] {
        if (!calculated("LF_COM", "COM_TIPO_IMPOSITIVO")) return;
        runtime::Currency rate = amount(data, kComTipoImpositivo);
        if (noTax) {
            rate = {};
        } else {
            const std::int32_t code = C->lngCodigoCalculo(clsGestorCamposControlados::lugar("LF_COM", "COM_TIPO_IMPOSITIVO"));
            if (code == 1 || code == 4) rate = {};
            if (code == 2)
                rate = rateOf(amount(data, kComBaseImponible), amount(data, kComCuotaImpuesto));
        }
        put(data, kComTipoImpositivo, runtime::Variant(rate));
    });
    step([&] {
        if (!calculated("LF_COM", "COM_CUOTA_IMPUESTO")) return;
        put(data, kComCuotaImpuesto,
            noTax ? zero
                  : runtime::Variant(TQ340_MAIN::curCalcularPorcentaje(amount(data, kComBaseImponible),
                                                                       amount(data, kComTipoImpositivo))));
    });
    step([&] {
        if (calculated("LF_COM", "COM_FECHA_EXPEDICION")) put(data, kComFechaExpedicion, empty);
        if (calculated("LF_COM", "COM_BASE_IMPONIBLE_COSTE")) put(data, kComBaseImponibleCoste, zero);
    });

    // Issued invoices: the surcharge and the fixed values.
    runtime::Currency SQ;
    if (G == "LF_EXP") {
        step([&] {
            if (calculated("LF_EXP", "EXP_RECARGO_EQ_TIPO") || noTax) put(data, kExpRecargoEqTipo, zero);
        });
        step([&] {
            const runtime::Currency base = amount(data, kComBaseImponible);
            if (noTax) {
                SQ = {};
            } else if (isOneOf(K, {"D", "K", "3", "6"}) && base.isZero()) {
                SQ = amount(data, kExpRecargoEqCuota);
            } else {
                SQ = TQ340_MAIN::curCalcularPorcentaje(base, amount(data, kExpRecargoEqTipo));
            }
            put(data, kExpRecargoEqCuota, runtime::Variant(SQ));
        });
        step([&] {
            if (calculated("LF_EXP", "EXP_NUM_FACTURAS")) {
                put(data, kExpNumFacturas, runtime::Variant::makeLong(1));
                put(data, kExpIntervaloInicio, empty);
                put(data, kExpIntervaloFin, empty);
            }
            if (calculated("LF_EXP", "EXP_NUM_REGISTROS")) put(data, kExpNumRegistros, runtime::Variant::makeLong(1));
            emptyWhenCalculated({&kExpIdRectificada, &kExpFechaCobro});
            if (calculated("LF_EXP", "EXP_IMPTES_COBRADOS")) put(data, kExpImptesCobrados, zero);
            emptyWhenCalculated({&kExpCodMedio, &kExpMedio});
            if (calculated("LF_EXP", "EXP_SITUACION")) put(data, kExpSituacion, runtime::Variant::makeLong(0));
            if (calculated("LF_EXP", "EXP_REFERENCIA")) put(data, kExpReferencia, empty);
            if (calculated("LF_EXP", "EXP_IMPTE_TRANSMISIONES")) put(data, kExpImpteTransmisiones, zero);
        });
    }

    // Received invoices: the deductible quota and the fixed values.
    if (G == "LF_REC") {
        step([&] {
            if (!calculated("LF_REC", "REC_CUOTA_DEDUCIBLE")) return;
            const runtime::Currency quota = amount(data, kComCuotaImpuesto);
            if (!p_booImportado) {
                put(data, kRecCuotaDeducible,
                    isOneOf(K, {"B", "J", "F", "5", "4"}) ? zero : runtime::Variant(quota));
                return;
            }
            // An imported deductible quota stays; one too far from the tax
            // quota is marked as the taxpayer's own, so later calculations keep it.
            const runtime::Currency margin = runtime::Currency::fromRaw(9000);
            if (!TQ340_MAIN::booImporteDentroMargen(quota, amount(data, kRecCuotaDeducible), margin))
                put(data, kRecCuotaDeducibleManual, runtime::Variant("S"));
        });
        step([&] {
            if (!calculated("LF_REC", "REC_NUM_FACTURAS")) return;
            put(data, kRecNumFacturas, runtime::Variant::makeLong(1));
            put(data, kRecIntervaloInicio, empty);
            put(data, kRecIntervaloFin, empty);
        });
        step([&] {
            put(data, kRecNumFacturasFichero,
                runtime::Variant(leftPadded(std::to_string(whole(data, kRecNumFacturas)), 18, '0')));
        });
        step([&] {
            if (calculated("LF_REC", "REC_NUM_REGISTROS")) put(data, kRecNumRegistros, runtime::Variant::makeLong(1));
            if (calculated("LF_REC", "REC_FECHA_PAGO")) put(data, kRecFechaPago, empty);
            if (calculated("LF_REC", "REC_IMPTES_PAGADOS")) put(data, kRecImptesPagados, zero);
            emptyWhenCalculated({&kRecCodMedio, &kRecMedio});
        });
    }

    // Intra-community operations: no operation key, and the listing texts.
    if (G == "LF_OPI") {
        step([&] { put(data, kComClaveOperacion, empty); });
        step([&] {
            const std::string kind = runtime::toUpper(runtime::trim(text(data, kOpiTipoOperacion)));
            put(data, kOpiTipoOperacionListados,
                runtime::Variant(kind == "A"   ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 7, "")
                                 : kind == "B" ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 8, "")
                                               : std::string()));
        });
        step([&] {
            const std::string kind = runtime::toUpper(runtime::trim(text(data, kOpiClaveDeclarado)));
            put(data, kOpiClaveDeclaradoListados,
                runtime::Variant(kind == "D"   ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 9, "")
                                 : kind == "R" ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 10, "")
                                               : std::string()));
        });
        step([&] {
            const std::string state = text(data, kOpiCodigoEstado);
            const std::string description = B_LISTAS::strLista_ObtenerDescripcion("LISTA_PAISES_INTRAC", state, false,
                                                                                  TQ340_MAIN::strIdiomaAplicacion());
            put(data, kOpiCodigoEstadoListados,
                runtime::Variant(runtime::toUpper(runtime::trim(state + " " + description))));
        });
        step([&] {
            std::string address = text(data, kOpiDirDomicilio);
            for (const objects::PropiedadObjeto* part : {&kOpiDirPoblacion, &kOpiDirCp}) {
                const std::string value = text(data, *part);
                if (value.empty()) continue;
                address += (address.empty() ? "" : ", ") + value;
            }
            put(data, kOpiDireccionListados, runtime::Variant(address));
        });
    }

    if (G == "LF_BIN") {
        step([&] {
            const runtime::Currency annual = amount(data, kBinRegulAnual);
            put(data, kBinRegularizacionListados,
                runtime::Variant(annual.isZero() ? amount(data, kBinRegulDeduccion) : annual));
        });
    }

    // The invoice total.
    step([&] {
        if (!calculated("LF_COM", "COM_IMPORTE_TOTAL_FACTURA")) return;
        const runtime::Currency base = amount(data, kComBaseImponible);
        const runtime::Currency quota = amount(data, kComCuotaImpuesto);
        const runtime::Currency stored = amount(data, kComImporteTotalFactura);
        // With key X a stored total equal to the base stays, unless the record
        // was last changed on the entry form.
        const bool keep = runtime::toUpper(runtime::trim(text(data, kComModificadoPan))) != "X" &&
                          runtime::trim(K) == "X" && !quota.isZero() && stored == base;
        put(data, kComImporteTotalFactura,
            runtime::Variant(keep ? stored : detail::sum(detail::sum(base, quota), SQ)));
    });
    return ok;
}

}  // namespace books
