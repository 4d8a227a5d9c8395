// The derived amounts and codes of an invoice record: the counterpart's
// official identification, tax base, rate and quota, the surcharge, the
// deductible quota, fixed values of calculated fields, listing texts and the
// invoice total. Each step reads what the steps before it wrote; amounts are
// exact currency, percentages rounded to cents half away from zero.
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "runtime/Text.h"
#include "runtime/TextCase.h"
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

// The record's instances and the dictionary, found once for a calculation
// (no step adds or removes an instance); one that is missing raises at every
// use, as the look-up by name does.
class Registro {
public:
    explicit Registro(const runtime::Collection& data) : m_data(data) {}

    std::string text(const objects::PropiedadObjeto& property)
    {
        std::string value;
        objetos().RecuperarValor(property, value, instancia(property));
        return value;
    }
    std::int32_t whole(const objects::PropiedadObjeto& property)
    {
        std::int32_t value = 0;
        objetos().RecuperarValor(property, value, instancia(property));
        return value;
    }
    runtime::Currency amount(const objects::PropiedadObjeto& property)
    {
        runtime::Currency value;
        objetos().RecuperarValor(property, value, instancia(property));
        return value;
    }
    void put(const objects::PropiedadObjeto& property, const runtime::Variant& value)
    {
        objetos().AsignarValor(property, value, instancia(property));
    }

private:
    objects::clsgestorObjetos& objetos()
    {
        if (!m_objetos) m_objetos = &detail::dictionary();
        return *m_objetos;
    }
    runtime::Collection& instancia(const objects::PropiedadObjeto& property)
    {
        for (const Hallada& found : m_halladas)
            if (found.values && found.hash == property.hashObjeto() &&
                (found.objeto == &property.objeto() || *found.objeto == property.objeto()))
                return *found.values;
        runtime::Collection& values = detail::instanceOf(m_data, property);
        for (Hallada& slot : m_halladas)
            if (!slot.values) {
                slot = {&property.objeto(), property.hashObjeto(), &values};
                break;
            }
        return values;
    }

    struct Hallada {
        const std::string* objeto = nullptr;
        std::size_t hash = 0;
        runtime::Collection* values = nullptr;
    };
    const runtime::Collection& m_data;
    objects::clsgestorObjetos* m_objetos = nullptr;
    Hallada m_halladas[3];
};

// The controlled fields the calculation asks for, by their place in the table.
using Campos = clsGestorCamposControlados;
constexpr int kLugarNombre = Campos::lugar("LF_COM", "COM_NOMBRE");
constexpr int kLugarPais = Campos::lugar("LF_COM", "COM_PAIS");
constexpr int kLugarNif = Campos::lugar("LF_COM", "COM_NIF");
constexpr int kLugarNifRepresentante = Campos::lugar("LF_COM", "COM_NIF_REPRESENTANTE");
constexpr int kLugarNumId = Campos::lugar("LF_COM", "COM_NUM_ID");
constexpr int kLugarBase = Campos::lugar("LF_COM", "COM_BASE_IMPONIBLE");
constexpr int kLugarTipo = Campos::lugar("LF_COM", "COM_TIPO_IMPOSITIVO");
constexpr int kLugarCuota = Campos::lugar("LF_COM", "COM_CUOTA_IMPUESTO");
constexpr int kLugarFecha = Campos::lugar("LF_COM", "COM_FECHA_EXPEDICION");
constexpr int kLugarBaseCoste = Campos::lugar("LF_COM", "COM_BASE_IMPONIBLE_COSTE");
constexpr int kLugarTotal = Campos::lugar("LF_COM", "COM_IMPORTE_TOTAL_FACTURA");
constexpr int kLugarRecargoTipo = Campos::lugar("LF_EXP", "EXP_RECARGO_EQ_TIPO");
constexpr int kLugarExpNumFacturas = Campos::lugar("LF_EXP", "EXP_NUM_FACTURAS");
constexpr int kLugarExpNumRegistros = Campos::lugar("LF_EXP", "EXP_NUM_REGISTROS");
constexpr int kLugarIdRectificada = Campos::lugar("LF_EXP", "EXP_ID_RECTIFICADA");
constexpr int kLugarFechaCobro = Campos::lugar("LF_EXP", "EXP_FECHA_COBRO");
constexpr int kLugarImptesCobrados = Campos::lugar("LF_EXP", "EXP_IMPTES_COBRADOS");
constexpr int kLugarExpCodMedio = Campos::lugar("LF_EXP", "EXP_COD_MEDIO");
constexpr int kLugarExpMedio = Campos::lugar("LF_EXP", "EXP_MEDIO");
constexpr int kLugarSituacion = Campos::lugar("LF_EXP", "EXP_SITUACION");
constexpr int kLugarReferencia = Campos::lugar("LF_EXP", "EXP_REFERENCIA");
constexpr int kLugarTransmisiones = Campos::lugar("LF_EXP", "EXP_IMPTE_TRANSMISIONES");
constexpr int kLugarCuotaDeducible = Campos::lugar("LF_REC", "REC_CUOTA_DEDUCIBLE");
constexpr int kLugarRecNumFacturas = Campos::lugar("LF_REC", "REC_NUM_FACTURAS");
constexpr int kLugarRecNumRegistros = Campos::lugar("LF_REC", "REC_NUM_REGISTROS");
constexpr int kLugarFechaPago = Campos::lugar("LF_REC", "REC_FECHA_PAGO");
constexpr int kLugarImptesPagados = Campos::lugar("LF_REC", "REC_IMPTES_PAGADOS");
constexpr int kLugarRecCodMedio = Campos::lugar("LF_REC", "REC_COD_MEDIO");
constexpr int kLugarRecMedio = Campos::lugar("LF_REC", "REC_MEDIO");

struct Controlado {
    int lugar;
    const objects::PropiedadObjeto* propiedad;
};

// The record's controlled fields as the calculation asks for them, by place,
// without a set of their own. A set is made from the same fields in the same
// order only when one is added twice or a field asked for is not there, so
// that every message is the set's own and comes when the set would give it.
class CamposDelCalculo final : public ControlledFieldSink {
public:
    void add(int place, bool calculated, std::int32_t code) override
    {
        if (m_conjunto) {
            m_set.AgregarCampoControlado(place, calculated, code, false);
            return;
        }
        if (m_campos.estado[place] != Ausente) {
            Conjunto();
            m_set.AgregarCampoControlado(place, calculated, code, false);
            return;
        }
        m_campos.estado[place] = calculated ? Calculado : NoCalculado;
        m_campos.codigo[place] = code;
        m_campos.orden[m_campos.agregados++] = static_cast<std::int8_t>(place);
    }
    bool booCalculado(int place)
    {
        if (!m_conjunto && m_campos.estado[place] != Ausente) return m_campos.estado[place] == Calculado;
        Conjunto();
        return m_set.booCampoCalculado(place);
    }
    std::int32_t lngCodigo(int place)
    {
        if (!m_conjunto && m_campos.estado[place] != Ausente) return m_campos.codigo[place];
        Conjunto();
        return m_set.lngCodigoCalculo(place);
    }
    // The record's fields as booCamposControlados hands them to an empty
    // sink. The same inputs and flag always hand the same fields, so those of
    // the last record of this thread with such inputs are taken as they were
    // when no field went in twice (which would have been told).
    bool booDelRegistro(const std::string& p_strObjeto, const runtime::Collection& p_colDatos, bool& p_booSinTipo)
    {
        return platform::guarded("objCamposControlados", [&] {
            struct Ultimo {
                detail::UltimoControl ultimo;
                Fijados campos;
            };
            static thread_local Ultimo last;
            detail::EntradasControl inputs;
            detail::leerEntradas(p_strObjeto, p_colDatos, inputs);
            const bool empty = !m_conjunto && m_campos.agregados == 0;
            if (empty && last.ultimo.igual(inputs, p_booSinTipo)) {
                m_campos = last.campos;
                p_booSinTipo = last.ultimo.sinTipoDespues;
                return;
            }
            const bool before = p_booSinTipo;
            last.ultimo.valido = false;
            detail::aplicarReglas(inputs, p_booSinTipo, *this);
            if (!empty || m_conjunto) return;
            last.campos = m_campos;
            last.ultimo.recordar(std::move(inputs), before, p_booSinTipo);
        });
    }

private:
    // The set of the fields added so far; a pair is never in it twice here.
    void Conjunto()
    {
        if (m_conjunto) return;
        m_conjunto = true;
        for (std::size_t i = 0; i < m_campos.agregados; ++i) {
            const int place = m_campos.orden[i];
            m_set.AgregarCampoControlado(place, m_campos.estado[place] == Calculado, m_campos.codigo[place], false);
        }
    }

    enum : std::int8_t { Ausente, NoCalculado, Calculado };
    static constexpr std::size_t Conocidos = std::size(camposControlados::Conocidos);
    struct Fijados {
        std::int8_t estado[Conocidos] = {};
        std::int32_t codigo[Conocidos] = {};
        std::int8_t orden[Conocidos] = {};  // every place at most once, so never more than the table
        std::size_t agregados = 0;
    };
    Fijados m_campos;
    bool m_conjunto = false;
    clsGestorCamposControlados m_set;
};

}  // namespace

void UsedProperties::add(std::string_view object, std::string_view property)
{
    Used used{std::string(runtime::trimView(object)), std::string(runtime::trimView(property)), 0};
    used.hash = runtime::Collection::keyHash(used.property);
    m_used.push_back(std::move(used));
}

bool UsedProperties::has(const objects::PropiedadObjeto& property) const
{
    for (const Used& used : m_used)
        if (used.hash == property.hashPropiedad() && runtime::equalsNoCase(used.property, property.propiedad()) &&
            runtime::equalsNoCase(used.object, property.objeto()))
            return true;
    return false;
}

bool clsFactura::booCALCULAR(runtime::Collection& p_colDatos, bool p_booImportado)
{
    return booCalcular(p_colDatos, p_booImportado, nullptr);
}

bool clsFactura::booCALCULAR(runtime::Collection& p_colDatos, bool p_booImportado, const UsedProperties& p_Usadas)
{
    return booCalcular(p_colDatos, p_booImportado, &p_Usadas);
}

bool clsFactura::booCalcular(runtime::Collection& p_colDatos, bool p_booImportado, const UsedProperties* p_Usadas)
{
    const runtime::Collection& data = p_colDatos;
    Registro R(data);
    bool ok = true;
    // One failure kept for every step: a record runs a score of them.
    platform::Failure caught;
    const auto step = [&](auto&& work) {
        if (platform::catchFailure(work, caught)) return;
        platform::showFailure(caught, "booCALCULAR");
        ok = false;
    };
    const runtime::Variant zero{runtime::Currency()};
    const runtime::Variant empty{std::string()};

    std::string G;
    CamposDelCalculo C;
    bool controlled = false;
    step([&] {
        bool igic = false;
        clsGestorLibros().booObtenerDatosTipoLibro(R.text(kComTipoLibro), G, igic);
        bool noRate = false;
        controlled = C.booDelRegistro(G, data, noRate);
    });
    if (G.empty()) step([&] { detail::instanceOf(data, G); });
    const auto calculated = [&](int place) { return controlled && C.booCalculado(place); };
    // A fixed value that no later step reads is left out when the caller
    // does not read it either.
    const auto used = [&](const objects::PropiedadObjeto& property) { return !p_Usadas || p_Usadas->has(property); };
    // An empty text for each of the properties that are calculated.
    const auto emptyWhenCalculated = [&](std::initializer_list<Controlado> properties) {
        for (const Controlado& property : properties)
            if (calculated(property.lugar)) R.put(*property.propiedad, empty);
    };
    const auto emptyWhenCalculatedAndUsed = [&](std::initializer_list<Controlado> properties) {
        for (const Controlado& property : properties)
            if (used(*property.propiedad) && calculated(property.lugar)) R.put(*property.propiedad, empty);
    };

    // The counterpart's identification.
    step([&] {
        emptyWhenCalculated({{kLugarNif, &kComNif}});
        emptyWhenCalculatedAndUsed({{kLugarNifRepresentante, &kComNifRepresentante}});
        emptyWhenCalculated({{kLugarNumId, &kComNumId}, {kLugarPais, &kComPais}});
    });
    std::int32_t I = 0;
    std::string N, P, K;
    step([&] {
        I = R.whole(kComClaveId);
        N = R.text(kComNumId);
        P = R.text(kComPais);
        K = R.text(kComClaveOperacion);
    });
    const bool noTax = isOneOf(K, {"S", "T", "W"});
    step([&] {
        if (I == 2) {
            std::string P2(runtime::leftChars(P, 2));
            P2 += std::string(2 - runtime::charCount(P2), ' ');
            R.put(kComNumIdOficial, runtime::Variant(P2 + N));
            const std::string country = B_LISTAS::strLista_ObtenerDescripcion("LISTA_RELACION_COD_PAIS", P2, false,
                                                                              TQ340_MAIN::strIdiomaAplicacion());
            R.put(kComPaisOficial, runtime::Variant(country.empty() ? P2 : country));
        } else {
            R.put(kComNumIdOficial, runtime::Variant(N));
            R.put(kComPaisOficial, runtime::Variant(P));
        }
    });
    step([&] {
        R.put(kComIdentificativoListados, runtime::Variant(I == 1 ? R.text(kComNif) : R.text(kComNumIdOficial)));
    });
    step([&] {
        if (calculated(kLugarNombre))
            R.put(kComNombre, runtime::Variant(TQ340_MAIN::strMensajeDefecto("CLS", 96, "DDECLARADO DESCONOCIDO")));
    });

    // Tax base, rate and quota.
    step([&] {
        if (noTax && calculated(kLugarBase)) R.put(kComBaseImponible, zero);
    });
    step([&] {
        if (!calculated(kLugarTipo)) return;
        runtime::Currency rate = R.amount(kComTipoImpositivo);
        if (noTax) {
            rate = {};
        } else {
            const std::int32_t code = C.lngCodigo(kLugarTipo);
            if (code == 1 || code == 4) rate = {};
            if (code == 2) rate = rateOf(R.amount(kComBaseImponible), R.amount(kComCuotaImpuesto));
        }
        R.put(kComTipoImpositivo, runtime::Variant(rate));
    });
    step([&] {
        if (!calculated(kLugarCuota)) return;
        R.put(kComCuotaImpuesto,
              noTax ? zero
                    : runtime::Variant(TQ340_MAIN::curCalcularPorcentaje(R.amount(kComBaseImponible),
                                                                         R.amount(kComTipoImpositivo))));
    });
    step([&] {
        if (calculated(kLugarFecha)) R.put(kComFechaExpedicion, empty);
        if (used(kComBaseImponibleCoste) && calculated(kLugarBaseCoste)) R.put(kComBaseImponibleCoste, zero);
    });

    // Issued invoices: the surcharge and the fixed values.
    runtime::Currency SQ;
    if (G == "LF_EXP") {
        step([&] {
            if (calculated(kLugarRecargoTipo) || noTax) R.put(kExpRecargoEqTipo, zero);
        });
        step([&] {
            const runtime::Currency base = R.amount(kComBaseImponible);
            if (noTax) {
                SQ = {};
            } else if (isOneOf(K, {"D", "K", "3", "6"}) && base.isZero()) {
                SQ = R.amount(kExpRecargoEqCuota);
            } else {
                SQ = TQ340_MAIN::curCalcularPorcentaje(base, R.amount(kExpRecargoEqTipo));
            }
            R.put(kExpRecargoEqCuota, runtime::Variant(SQ));
        });
        step([&] {
            const bool invoices = used(kExpNumFacturas) || used(kExpIntervaloInicio) || used(kExpIntervaloFin);
            if (invoices && calculated(kLugarExpNumFacturas)) {
                R.put(kExpNumFacturas, runtime::Variant::makeLong(1));
                R.put(kExpIntervaloInicio, empty);
                R.put(kExpIntervaloFin, empty);
            }
            if (used(kExpNumRegistros) && calculated(kLugarExpNumRegistros))
                R.put(kExpNumRegistros, runtime::Variant::makeLong(1));
            emptyWhenCalculatedAndUsed({{kLugarIdRectificada, &kExpIdRectificada}, {kLugarFechaCobro, &kExpFechaCobro}});
            if (used(kExpImptesCobrados) && calculated(kLugarImptesCobrados)) R.put(kExpImptesCobrados, zero);
            emptyWhenCalculatedAndUsed({{kLugarExpCodMedio, &kExpCodMedio}, {kLugarExpMedio, &kExpMedio}});
            if (used(kExpSituacion) && calculated(kLugarSituacion)) R.put(kExpSituacion, runtime::Variant::makeLong(0));
            if (used(kExpReferencia) && calculated(kLugarReferencia)) R.put(kExpReferencia, empty);
            if (used(kExpImpteTransmisiones) && calculated(kLugarTransmisiones)) R.put(kExpImpteTransmisiones, zero);
        });
    }

    // Received invoices: the deductible quota and the fixed values.
    if (G == "LF_REC") {
        step([&] {
            if (!calculated(kLugarCuotaDeducible)) return;
            const runtime::Currency quota = R.amount(kComCuotaImpuesto);
            if (!p_booImportado) {
                R.put(kRecCuotaDeducible, isOneOf(K, {"B", "J", "F", "5", "4"}) ? zero : runtime::Variant(quota));
                return;
            }
            // An imported deductible quota stays; one too far from the tax
            // quota is marked as the taxpayer's own, so later calculations keep it.
            const runtime::Currency margin = runtime::Currency::fromRaw(9000);
            if (!TQ340_MAIN::booImporteDentroMargen(quota, R.amount(kRecCuotaDeducible), margin))
                R.put(kRecCuotaDeducibleManual, runtime::Variant("S"));
        });
        step([&] {
            if (!calculated(kLugarRecNumFacturas)) return;
            R.put(kRecNumFacturas, runtime::Variant::makeLong(1));
            R.put(kRecIntervaloInicio, empty);
            R.put(kRecIntervaloFin, empty);
        });
        step([&] {
            if (!used(kRecNumFacturasFichero)) return;
            R.put(kRecNumFacturasFichero,
                  runtime::Variant(leftPadded(std::to_string(R.whole(kRecNumFacturas)), 18, '0')));
        });
        step([&] {
            if (used(kRecNumRegistros) && calculated(kLugarRecNumRegistros))
                R.put(kRecNumRegistros, runtime::Variant::makeLong(1));
            if (used(kRecFechaPago) && calculated(kLugarFechaPago)) R.put(kRecFechaPago, empty);
            if (used(kRecImptesPagados) && calculated(kLugarImptesPagados)) R.put(kRecImptesPagados, zero);
            emptyWhenCalculatedAndUsed({{kLugarRecCodMedio, &kRecCodMedio}, {kLugarRecMedio, &kRecMedio}});
        });
    }

    // Intra-community operations: no operation key, and the listing texts.
    if (G == "LF_OPI") {
        step([&] { R.put(kComClaveOperacion, empty); });
        step([&] {
            const std::string kind = runtime::toUpper(runtime::trim(R.text(kOpiTipoOperacion)));
            R.put(kOpiTipoOperacionListados,
                  runtime::Variant(kind == "A"   ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 7, "")
                                   : kind == "B" ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 8, "")
                                                 : std::string()));
        });
        step([&] {
            const std::string kind = runtime::toUpper(runtime::trim(R.text(kOpiClaveDeclarado)));
            R.put(kOpiClaveDeclaradoListados,
                  runtime::Variant(kind == "D"   ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 9, "")
                                   : kind == "R" ? TQ340_MAIN::strMensajeDefecto("LISTADOS", 10, "")
                                                 : std::string()));
        });
        step([&] {
            const std::string state = R.text(kOpiCodigoEstado);
            const std::string description = B_LISTAS::strLista_ObtenerDescripcion("LISTA_PAISES_INTRAC", state, false,
                                                                                  TQ340_MAIN::strIdiomaAplicacion());
            R.put(kOpiCodigoEstadoListados,
                  runtime::Variant(runtime::toUpper(runtime::trim(state + " " + description))));
        });
        step([&] {
            std::string address = R.text(kOpiDirDomicilio);
            for (const objects::PropiedadObjeto* part : {&kOpiDirPoblacion, &kOpiDirCp}) {
                const std::string value = R.text(*part);
                if (value.empty()) continue;
                address += (address.empty() ? "" : ", ") + value;
            }
            R.put(kOpiDireccionListados, runtime::Variant(address));
        });
    }

    if (G == "LF_BIN") {
        step([&] {
            const runtime::Currency annual = R.amount(kBinRegulAnual);
            R.put(kBinRegularizacionListados,
                  runtime::Variant(annual.isZero() ? R.amount(kBinRegulDeduccion) : annual));
        });
    }

    // The invoice total.
    step([&] {
        if (!calculated(kLugarTotal)) return;
        const runtime::Currency base = R.amount(kComBaseImponible);
        const runtime::Currency quota = R.amount(kComCuotaImpuesto);
        const runtime::Currency stored = R.amount(kComImporteTotalFactura);
        // With key X a stored total equal to the base stays, unless the record
        // was last changed on the entry form.
        const bool keep = runtime::toUpper(runtime::trim(R.text(kComModificadoPan))) != "X" &&
                          runtime::trim(K) == "X" && !quota.isZero() && stored == base;
        R.put(kComImporteTotalFactura, runtime::Variant(keep ? stored : detail::sum(detail::sum(base, quota), SQ)));
    });
    return ok;
}

}  // namespace books
