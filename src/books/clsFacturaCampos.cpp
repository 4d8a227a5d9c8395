// Which properties of an invoice record are calculated rather than typed, by
// book, operation key, identification key, tax identifier and amounts.
#include "books/FacturaDatos.h"
#include "books/clsFactura.h"
#include "books/clsGestorCamposControlados.h"
#include "books/clsGestorLibros.h"
#include "runtime/Text.h"

namespace books {
namespace {

// The record's values read for every record, named once.
const objects::PropiedadObjeto kComClaveOperacion{"LF_COM", "COM_CLAVE_OPERACION"};
const objects::PropiedadObjeto kComClaveId{"LF_COM", "COM_CLAVE_ID"};
const objects::PropiedadObjeto kComNif{"LF_COM", "COM_NIF"};
const objects::PropiedadObjeto kComBaseImponible{"LF_COM", "COM_BASE_IMPONIBLE"};
const objects::PropiedadObjeto kComTipoImpositivo{"LF_COM", "COM_TIPO_IMPOSITIVO"};
const objects::PropiedadObjeto kComCuotaImpuesto{"LF_COM", "COM_CUOTA_IMPUESTO"};
const objects::PropiedadObjeto kComTipoLibro{"LF_COM", "COM_TIPO_LIBRO"};
const objects::PropiedadObjeto kRecCuotaDeducibleManual{"LF_REC", "REC_CUOTA_DEDUCIBLE_MANUAL"};

}  // namespace


using runtime::isOneOf;

namespace {
consteval int at(std::string_view object, std::string_view field) { return clsGestorCamposControlados::lugar(object, field); }
}  // namespace

std::shared_ptr<clsGestorCamposControlados> clsFactura::objCamposControlados(const std::string& p_strObjeto,
                                                                             const runtime::Collection& p_colDatos,
                                                                             bool& p_booSinTipo)
{
    // A set is built for every record read: the one this thread built last
    // is built anew in place once nobody holds it any more.
    static thread_local std::shared_ptr<clsGestorCamposControlados> spare;
    std::shared_ptr<clsGestorCamposControlados> set;
    if (spare && spare.use_count() == 1) {
        set = spare;
        set->Vaciar();
    } else {
        set = std::make_shared<clsGestorCamposControlados>();
        spare = set;
    }
    struct IntoSet final : ControlledFieldSink {
        clsGestorCamposControlados& set;
        explicit IntoSet(clsGestorCamposControlados& s) : set(s) {}
        void add(int place, bool calculated, std::int32_t code) override
        {
            set.AgregarCampoControlado(place, calculated, code, false);
        }
    } into(*set);
    return booCamposControlados(p_strObjeto, p_colDatos, p_booSinTipo, into) ? set : nullptr;
}

bool clsFactura::booCamposControlados(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                      bool& p_booSinTipo, ControlledFieldSink& p_Campos)
{
    return platform::guarded("objCamposControlados", [&] {
        const std::string K = detail::text(p_colDatos, kComClaveOperacion);
        const std::int32_t I = detail::whole(p_colDatos, kComClaveId);
        const std::string N = detail::text(p_colDatos, kComNif);
        const runtime::Currency BASE = detail::amount(p_colDatos, kComBaseImponible);
        const runtime::Currency RATE = detail::amount(p_colDatos, kComTipoImpositivo);
        const runtime::Currency QUOTA = detail::amount(p_colDatos, kComCuotaImpuesto);
        std::string G;
        bool igic = false;
        clsGestorLibros().booObtenerDatosTipoLibro(detail::text(p_colDatos, kComTipoLibro), G, igic);
        const std::string& P = p_strObjeto;
        const std::string M = P == "LF_REC" ? detail::text(p_colDatos, kRecCuotaDeducibleManual) : "";
        const bool issuedOrReceived = G == "LF_EXP" || G == "LF_REC";
        const auto add = [&](int place, bool calculated, std::int32_t code = 0) { p_Campos.add(place, calculated, code); };

        add(at("LF_COM", "COM_NOMBRE"),
            I == 1 && N.empty() && ((isOneOf(K, {"B", "J", "5"}) && G != "LF_REC") || (isOneOf(K, {"A", "1"}) && G == "LF_EXP")));
        add(at("LF_COM", "COM_PAIS"), I == 1);

        if (isOneOf(K, {"S", "T", "W"})) {
            add(at("LF_COM", "COM_BASE_IMPONIBLE"), true);
            add(at("LF_COM", "COM_CUOTA_IMPUESTO"), true);
            add(at("LF_COM", "COM_TIPO_IMPOSITIVO"), true, 0);
            add(at("LF_COM", "COM_IMPORTE_TOTAL_FACTURA"), false);
            if (G == "LF_EXP") add(at("LF_EXP", "EXP_RECARGO_EQ_CUOTA"), true);
        } else {
            if (RATE.isZero() && !QUOTA.isZero() && !BASE.isZero() && !(isOneOf(K, {"B", "J", "5"}) && issuedOrReceived))
                p_booSinTipo = true;
            bool rate = true, quota = true, total = true;
            std::int32_t code = 3;
            if (p_booSinTipo) {
                quota = false;
                if (isOneOf(K, {"Q", "F", "4"})) {
                    code = 1, total = false;
                } else if (isOneOf(K, {"B", "J", "5"}) && issuedOrReceived) {
                    code = 5, total = false;
                } else {
                    rate = false, code = 4;
                }
            } else if (K == "Q") {
                code = 1, quota = P == "LF_REC", total = false;
            } else if (isOneOf(K, {"B", "J", "5"}) && issuedOrReceived) {
                code = 5, quota = total = !BASE.isZero();
            } else if (K == "B") {
                code = 3;
            } else if (isOneOf(K, {"J", "5"})) {
                code = 2, quota = false;
            } else if (isOneOf(K, {"D", "K", "3", "6"}) && issuedOrReceived && BASE.isZero()) {
                quota = false;
            }
            add(at("LF_COM", "COM_TIPO_IMPOSITIVO"), rate, code);
            add(at("LF_COM", "COM_CUOTA_IMPUESTO"), quota);
            add(at("LF_COM", "COM_IMPORTE_TOTAL_FACTURA"), total);
            add(at("LF_COM", "COM_BASE_IMPONIBLE"), false);
            add(at("LF_EXP", "EXP_RECARGO_EQ_CUOTA"), !(isOneOf(K, {"D", "K", "3", "6"}) && BASE.isZero()));
        }

        add(at("LF_COM", "COM_FECHA_EXPEDICION"), K == "E");
        add(at("LF_COM", "COM_BASE_IMPONIBLE_COSTE"), K != "G");
        add(at("LF_COM", "COM_NIF"), I != 1);
        add(at("LF_COM", "COM_NIF_REPRESENTANTE"), I != 1);
        add(at("LF_COM", "COM_NUM_ID"), I == 1);

        const bool collection = !isOneOf(K, {"Z", "1", "2", "3", "4", "5", "6", "7", "8"});
        if (P == "LF_EXP")
            for (const int field : {at("LF_EXP", "EXP_FECHA_COBRO"), at("LF_EXP", "EXP_IMPTES_COBRADOS"), at("LF_EXP", "EXP_COD_MEDIO"), at("LF_EXP", "EXP_MEDIO")})
                add(field, collection);
        if (P == "LF_REC")
            for (const int field : {at("LF_REC", "REC_FECHA_PAGO"), at("LF_REC", "REC_IMPTES_PAGADOS"), at("LF_REC", "REC_COD_MEDIO"), at("LF_REC", "REC_MEDIO")})
                add(field, collection);

        if (P == "LF_EXP") {
            for (const int field : {at("LF_EXP", "EXP_NUM_FACTURAS"), at("LF_EXP", "EXP_INTERVALO_INICIO"), at("LF_EXP", "EXP_INTERVALO_FIN")})
                add(field, !isOneOf(K, {"A", "B", "1"}));
            add(at("LF_EXP", "EXP_NUM_REGISTROS"), !isOneOf(K, {"C", "2"}));
            add(at("LF_EXP", "EXP_RECARGO_EQ_TIPO"), isOneOf(K, {"B", "J", "5"}));
            add(at("LF_EXP", "EXP_ID_RECTIFICADA"), !isOneOf(K, {"D", "3"}));
            add(at("LF_EXP", "EXP_SITUACION"), !isOneOf(K, {"R", "8"}));
            add(at("LF_EXP", "EXP_REFERENCIA"), !isOneOf(K, {"R", "8"}));
            add(at("LF_EXP", "EXP_IMPTE_TRANSMISIONES"), !K.empty());
        }
        if (P == "LF_REC") {
            for (const int field : {at("LF_REC", "REC_NUM_FACTURAS"), at("LF_REC", "REC_INTERVALO_INICIO"), at("LF_REC", "REC_INTERVALO_FIN")})
                add(field, !isOneOf(K, {"A", "B", "1"}));
            add(at("LF_REC", "REC_NUM_REGISTROS"), !isOneOf(K, {"C", "2"}));
            add(at("LF_REC", "REC_CUOTA_DEDUCIBLE"), !isOneOf(M, {"X", "S"}));
        }
    });
}

}  // namespace books
