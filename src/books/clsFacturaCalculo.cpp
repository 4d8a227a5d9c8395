// The derived amounts and codes of an invoice record: the counterpart's
// official identification, tax base, rate and quota, the surcharge, the
// deductible quota, fixed values of calculated fields, listing texts and the
// invoice total. Each step reads what the steps before it wrote; amounts are
// exact currency, percentages rounded to cents half away from zero.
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
        clsGestorLibros().booObtenerDatosTipoLibro(text(data, "LF_COM", "COM_TIPO_LIBRO"), G, igic);
        bool noRate = false;
        C = objCamposControlados(G, data, noRate);
    });
    if (G.empty()) step([&] { detail::instanceOf(data, G); });
    const auto calculated = [&](const char* object, const char* property) {
        return C && C->booCampoCalculado(object, property);
    };

    // The counterpart's identification.
    step([&] {
        for (const char* property : {"COM_NIF", "COM_NIF_REPRESENTANTE", "COM_NUM_ID", "COM_PAIS"})
            if (calculated("LF_COM", property)) put(data, "LF_COM", property, empty);
    });
    std::int32_t I = 0;
    std::string N, P, K;
    step([&] {
        I = whole(data, "LF_COM", "COM_CLAVE_ID");
        N = text(data, "LF_COM", "COM_NUM_ID");
        P = text(data, "LF_COM", "COM_PAIS");
        K = text(data, "LF_COM", "COM_CLAVE_OPERACION");
    });
    const bool noTax = isOneOf(K, {"S", "T", "W"});
    step([&] {
        if (I == 2) {
            std::string P2(runtime::leftChars(P, 2));
            P2 += std::string(2 - runtime::charCount(P2), ' ');
            put(data, "LF_COM", "COM_NUM_ID_OFICIAL", runtime::Variant(P2 + N));
            const std::string country = B_LISTAS::strLista_ObtenerDescripcion("LISTA_RELACION_COD_PAIS", P2, false,
                                                                              TQ340_MAIN::strIdiomaAplicacion());
            put(data, "LF_COM", "COM_PAIS_OFICIAL", runtime::Variant(country.empty() ? P2 : country));
        } else {
            put(data, "LF_COM", "COM_NUM_ID_OFICIAL", runtime::Variant(N));
            put(data, "LF_COM", "COM_PAIS_OFICIAL", runtime::Variant(P));
        }
    });
    step([&] {
        put(data, "LF_COM", "COM_IDENTIFICATIVO_LISTADOS",
            runtime::Variant(I == 1 ? text(data, "LF_COM", "COM_NIF") : text(data, "LF_COM", "COM_NUM_ID_OFICIAL")));
    });
    step([&] {
        if (calculated("LF_COM", "COM_NOMBRE"))
            put(data, "LF_COM", "COM_NOMBRE", runtime::Variant(TQ340_MAIN::strMensajeDefecto("CLS", 96, "DDECLARADO DESCONOCIDO")));
    });

    // Tax base, rate and quota.
    step([&] {
        if (noTax && calculated("LF_COM", "COM_BASE_IMPONIBLE")) put(data, "LF_COM", "COM_BASE_IMPONIBLE", zero);
    });
    step([&] {
        if (!calculated("LF_COM", "COM_TIPO_IMPOSITIVO")) return;
        runtime::Currency rate = amount(data, "LF_COM", "COM_TIPO_IMPOSITIVO");
        if (noTax) {
            rate = {};
        } else {
            const std::int32_t code = C->lngCodigoCalculo("LF_COM", "COM_TIPO_IMPOSITIVO");
            if (code == 1 || code == 4) rate = {};
            if (code == 2)
                rate = rateOf(amount(data, "LF_COM", "COM_BASE_IMPONIBLE"), amount(data, "LF_COM", "COM_CUOTA_IMPUESTO"));
        }
        put(data, "LF_COM", "COM_TIPO_IMPOSITIVO", runtime::Variant(rate));
    });
    step([&] {
        if (!calculated("LF_COM", "COM_CUOTA_IMPUESTO")) return;
        put(data, "LF_COM", "COM_CUOTA_IMPUESTO",
            noTax ? zero
                  : runtime::Variant(TQ340_MAIN::curCalcularPorcentaje(amount(data, "LF_COM", "COM_BASE_IMPONIBLE"),
                                                                       amount(data, "LF_COM", "COM_TIPO_IMPOSITIVO"))));
    });
    step([&] {
        if (calculated("LF_COM", "COM_FECHA_EXPEDICION")) put(data, "LF_COM", "COM_FECHA_EXPEDICION", empty);
        if (calculated("LF_COM", "COM_BASE_IMPONIBLE_COSTE")) put(data, "LF_COM", "COM_BASE_IMPONIBLE_COSTE", zero);
    });

    // Issued invoices: the surcharge and the fixed values.
    runtime::Currency SQ;
    if (G == "LF_EXP") {
        step([&] {
            if (calculated("LF_EXP", "EXP_RECARGO_EQ_TIPO") || noTax) put(data, "LF_EXP", "EXP_RECARGO_EQ_TIPO", zero);
        });
        step([&] {
            const runtime::Currency base = amount(data, "LF_COM", "COM_BASE_IMPONIBLE");
            if (noTax) {
                SQ = {};
            } else if (isOneOf(K, {"D", "K", "3", "6"}) && base.isZero()) {
                SQ = amount(data, "LF_EXP", "EXP_RECARGO_EQ_CUOTA");
            } else {
                SQ = TQ340_MAIN::curCalcularPorcentaje(base, amount(data, "LF_EXP", "EXP_RECARGO_EQ_TIPO"));
            }
            put(data, "LF_EXP", "EXP_RECARGO_EQ_CUOTA", runtime::Variant(SQ));
        });
        step([&] {
            if (calculated("LF_EXP", "EXP_NUM_FACTURAS")) {
                put(data, "LF_EXP", "EXP_NUM_FACTURAS", runtime::Variant::makeLong(1));
                put(data, "LF_EXP", "EXP_INTERVALO_INICIO", empty);
                put(data, "LF_EXP", "EXP_INTERVALO_FIN", empty);
            }
            if (calculated("LF_EXP", "EXP_NUM_REGISTROS")) put(data, "LF_EXP", "EXP_NUM_REGISTROS", runtime::Variant::makeLong(1));
            for (const char* property : {"EXP_ID_RECTIFICADA", "EXP_FECHA_COBRO"})
                if (calculated("LF_EXP", property)) put(data, "LF_EXP", property, empty);
            if (calculated("LF_EXP", "EXP_IMPTES_COBRADOS")) put(data, "LF_EXP", "EXP_IMPTES_COBRADOS", zero);
            for (const char* property : {"EXP_COD_MEDIO", "EXP_MEDIO"})
                if (calculated("LF_EXP", property)) put(data, "LF_EXP", property, empty);
            if (calculated("LF_EXP", "EXP_SITUACION")) put(data, "LF_EXP", "EXP_SITUACION", runtime::Variant::makeLong(0));
            if (calculated("LF_EXP", "EXP_REFERENCIA")) put(data, "LF_EXP", "EXP_REFERENCIA", empty);
            if (calculated("LF_EXP", "EXP_IMPTE_TRANSMISIONES")) put(data, "LF_EXP", "EXP_IMPTE_TRANSMISIONES", zero);
        });
    }

    // Received invoices: the deductible quota and the fixed values.
    if (G == "LF_REC") {
        step([&] {
            if (!calculated("LF_REC", "REC_CUOTA_DEDUCIBLE")) return;
            const runtime::Currency quota = amount(data, "LF_COM", "COM_CUOTA_IMPUESTO");
            if (!p_booImportado) {
                put(data, "LF_REC", "REC_CUOTA_DEDUCIBLE",
                    isOneOf(K, {"B", "J", "F", "5", "4"}) ? zero : runtime::Variant(quota));
                return;
            }
            // An imported deductible quota stays; one too far from the tax
            // quota is marked as the taxpayer's own, so later calculations keep it.
            const runtime::Currency margin = runtime::Currency::fromRaw(9000);
            if (!TQ340_MAIN::booImporteDentroMargen(quota, amount(data, "LF_REC", "REC_CUOTA_DEDUCIBLE"), margin))
                put(data, "LF_REC", "REC_CUOTA_DEDUCIBLE_MANUAL", runtime::Variant("S"));
        });
        step([&] {
            if (!calculated("LF_REC", "REC_NUM_FACTURAS")) return;
            put(data, "LF_REC", "REC_NUM_FACTURAS", runtime::Variant::makeLong(1));
            put(data, "LF_REC", "REC_INTERVALO_INICIO", empty);
            put(data, "LF_REC", "REC_INTERVALO_FIN", empty);
        });
        step([&] {
            put(data, "LF_REC", "REC_NUM_FACTURAS_FICHERO",
                runtime::Variant(leftPadded(std::to_string(whole(data, "LF_REC", "REC_NUM_FACTURAS")), 18, '0')));
        });
        step([&] {
            if (calculated("LF_REC", "REC_NUM_REGISTROS")) put(data, "LF_REC", "REC_NUM_REGISTROS", runtime::Variant::makeLong(1));
            if (calculated("LF_REC", "REC_FECHA_PAGO")) put(data, "LF_REC", "REC_FECHA_PAGO", empty);
            if (calculated("LF_REC", "REC_IMPTES_PAGADOS")) put(data, "LF_REC", "REC_IMPTES_PAGADOS", zero);
            for (const char* property : {"REC_COD_MEDIO", "REC_MEDIO"})
                if (calculated("LF_REC", property)) put(data, "LF_REC", property, empty);
        });
    }

    // Intra-community operations: no operation key, and the listing texts.
    if (G == "LF_OPI") {
        step([&] { put(data, "LF_COM", "COM_CLAVE_OPERACION", empty); });
        step([&] {
            const std::string kind = runtime::toUpper(runtime::trim(text(data, "LF_OPI", "OPI_TIPO_OPERACION")));
            put(data, "LF_OPI", "OPI_TIPO_OPERACION_LISTADOS",
                runtime::Variant(kind == "A"   ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 7, "")
                                 : kind == "B" ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 8, "")
                                               : std::string()));
        });
        step([&] {
            const std::string kind = runtime::toUpper(runtime::trim(text(data, "LF_OPI", "OPI_CLAVE_DECLARADO")));
            put(data, "LF_OPI", "OPI_CLAVE_DECLARADO_LISTADOS",
                runtime::Variant(kind == "D"   ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 9, "")
                                 : kind == "R" ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 10, "")
                                               : std::string()));
        });
        step([&] {
            const std::string state = text(data, "LF_OPI", "OPI_CODIGO_ESTADO");
            const std::string description = B_LISTAS::strLista_ObtenerDescripcion("LISTA_PAISES_INTRAC", state, false,
                                                                                  TQ340_MAIN::strIdiomaAplicacion());
            put(data, "LF_OPI", "OPI_CODIGO_ESTADO_LISTADOS",
                runtime::Variant(runtime::toUpper(runtime::trim(state + " " + description))));
        });
        step([&] {
            std::string address = text(data, "LF_OPI", "OPI_DIR_DOMICILIO");
            for (const char* part : {"OPI_DIR_POBLACION", "OPI_DIR_CP"}) {
                const std::string value = text(data, "LF_OPI", part);
                if (value.empty()) continue;
                address += (address.empty() ? "" : ", ") + value;
            }
            put(data, "LF_OPI", "OPI_DIRECCION_LISTADOS", runtime::Variant(address));
        });
    }

    if (G == "LF_BIN") {
        step([&] {
            const runtime::Currency annual = amount(data, "LF_BIN", "BIN_REGUL_ANUAL");
            put(data, "LF_BIN", "BIN_REGULARIZACION_LISTADOS",
                runtime::Variant(annual.isZero() ? amount(data, "LF_BIN", "BIN_REGUL_DEDUCCION") : annual));
        });
    }

    // The invoice total.
    step([&] {
        if (!calculated("LF_COM", "COM_IMPORTE_TOTAL_FACTURA")) return;
        const runtime::Currency base = amount(data, "LF_COM", "COM_BASE_IMPONIBLE");
        const runtime::Currency quota = amount(data, "LF_COM", "COM_CUOTA_IMPUESTO");
        const runtime::Currency stored = amount(data, "LF_COM", "COM_IMPORTE_TOTAL_FACTURA");
        // With key X a stored total equal to the base stays, unless the record
        // was last changed on the entry form.
        const bool keep = runtime::toUpper(runtime::trim(text(data, "LF_COM", "COM_MODIFICADO_PAN"))) != "X" &&
                          runtime::trim(K) == "X" && !quota.isZero() && stored == base;
        put(data, "LF_COM", "COM_IMPORTE_TOTAL_FACTURA",
            runtime::Variant(keep ? stored : detail::sum(detail::sum(base, quota), SQ)));
    });
    return ok;
}

}  // namespace books
