// The cash-criterion fields of an issued or received invoice: when and how
// it was collected or paid. A cash-criterion key (Z, 1 to 8) asks for them
// coherently filled in, any other key forbids them. A collection or payment
// on the last day of the year needs no means: the invoice was unpaid then.
#include "printrules/clsValidaciones.h"

#include "base/QLG_STR.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "prelmo/clsLstDescrip.h"
#include "printrules/ValidacionesComun.h"
#include "runtime/Date.h"
#include "runtime/Text.h"

namespace printrules {

using runtime::isOneOf;

namespace {

// One row of names and codes per side, so a single routine checks both collections and payments.
// The rows below are filled by position: a member added or moved here must be moved in both of
// them, or a code ends up where a property name belongs.
struct CamposCaja {
    const char* fecha;
    const char* importe;
    const char* codigoMedio;
    const char* medio;
    prelmo::Lista medios;
    const char* codigoImporte;  // amount above the invoice total
    const char* codigoFecha;    // date outside the period
};

constexpr CamposCaja kCobro = {"EXP_FECHA_COBRO", "EXP_IMPTES_COBRADOS", "EXP_COD_MEDIO", "EXP_MEDIO",
                               prelmo::Lista::MediosCobro, "765", "767"};
constexpr CamposCaja kPago = {"REC_FECHA_PAGO", "REC_IMPTES_PAGADOS", "REC_COD_MEDIO", "REC_MEDIO",
                              prelmo::Lista::MediosPago, "766", "768"};

// Whether a "DD/MM/YYYY" text names the same existing day as the other.
bool booMismoDia(const std::string& p_strFecha, const std::string& p_strOtra)
{
    runtime::Date dia, otro;
    std::int16_t d = 0, m = 0, a = 0;
    // A blank text gives false, and so does a text that is no existing day, such as 31/02: an
    // unusable date is not taken for the last day of the year.
    if (runtime::isBlank(p_strFecha)) return false;
    DescomponerFechaCalendario(p_strFecha, d, m, a);
    if (!runtime::Date::fromDMY(d, m, a, dia)) return false;
    DescomponerFechaCalendario(p_strOtra, d, m, a);
    if (!runtime::Date::fromDMY(d, m, a, otro)) return false;
    return dia.dayNumber() == otro.dayNumber();
}

}  // namespace

// True needs both a guarded run that went through and no finding. The checks do not stop at the
// first finding, so one record can gather several. The collections are read but not changed; the
// findings go into p_colErrores.
bool clsValidaciones::booValidarCamposCriterioCaja(const std::string& p_strObjeto,
                                                   const runtime::Collection& p_colDatos,
                                                   runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarCamposCriterioCaja", [&] {
        Copias copias;
        const std::string& idioma = strIdioma();
        // Any object other than LIBRO_REC is read through the collection fields.
        const CamposCaja& campos = p_strObjeto == "LIBRO_REC" ? kPago : kCobro;
        const std::string_view clave = verTexto(p_colDatos, "LIBRO_COM", "CLAVE_OPER", copias);
        const runtime::Currency total = curImporte(p_colDatos, "LIBRO_COM", "IMP_FACTURA");
        std::string periodo;
        booLeer("DECLARANTE", "PERIODO", periodo, colDeclaranteProceso());
        const auto campo = [&](const char* p_strPropiedad) -> Nombrada& {
            return retenida(Retencion::CriterioCaja, p_strObjeto, p_strPropiedad);
        };
        const std::int32_t fecha = lngEntero(p_colDatos, campo(campos.fecha));
        const runtime::Currency importe = curImporte(p_colDatos, campo(campos.importe));
        const std::string_view codigoMedio = verTexto(p_colDatos, campo(campos.codigoMedio), copias);
        const std::string_view medio = verTexto(p_colDatos, campo(campos.medio), copias);
        const std::string texto = strTextoEntero(fecha);
        const std::string calendario = strFechaCalendario(texto);
        // A date of zero counts as not filled in, like a zero amount or a blank code.
        const bool hayFecha = fecha != 0;
        const bool hayImporte = !importe.isZero();
        const bool hayCodigo = !runtime::isBlank(codigoMedio);
        bool hayMedio = !runtime::isBlank(medio);
        const auto grave = [&](const char* p_strCodigo, const std::string& p_strExtra) {
            Hallazgo(p_colErrores, idioma, p_strCodigo, "GRV", p_strExtra);
            ok = false;
        };
        const auto descripcion = [&](const char* p_strPropiedad) {
            return strDescripcion(p_strObjeto, p_strPropiedad, idioma);
        };

        // An empty key is not on this list either, so it too forbids the four fields. The return
        // below keeps the coherence checks away from such records.
        if (!isOneOf(clave, {"Z", "1", "2", "3", "4", "5", "6", "7", "8"})) {
            // An XUQ filing marks a disbursement with a lone "X" as means.
            if (!medio.empty() && (medio.back() == 'X' || medio.back() == 'x') && runtime::trimUpper(medio) == "X" &&
                booXUQ())
                hayMedio = false;
            if (hayImporte || hayFecha || hayCodigo || hayMedio)
                grave("764", " - " + strDescripcion("LIBRO_COM", "CLAVE_OPER", idioma) + ": " + std::string(clave));
            return;
        }
        // Date and amount call for each other, and a code or a means calls for both. With the four
        // fields empty nothing is reported, even under a cash-criterion key.
        if ((hayImporte || hayCodigo || hayMedio) && !hayFecha) grave("095", descripcion(campos.fecha));
        if ((hayFecha || hayCodigo || hayMedio) && !hayImporte) grave("095", descripcion(campos.importe));
        const bool finDeAnio = hayFecha && booMismoDia(calendario, QLG_STR::strComponerFecha(31, 12, kEjercicio));
        // The year-end exemption lifts just the demand made by the date. 31/12 of kEjercicio with
        // an amount passes without code or means; 30/12 gives 095 twice. A code without its means,
        // or the reverse, is still reported at the year end.
        if (((hayFecha && !finDeAnio) || hayMedio) && !hayCodigo) grave("095", descripcion(campos.codigoMedio));
        if (((hayFecha && !finDeAnio) || hayCodigo) && !hayMedio) grave("095", descripcion(campos.medio));
        if (hayFecha) {
            // The period is tested only once the date itself is valid, so a bad date gives 653 and
            // not a second finding.
            if (!booValidarFecha(texto)) grave("653", descripcion(campos.fecha) + " : " + texto);
            else if (!booFechaDentroPeriodo(texto, periodo))
                grave(campos.codigoFecha, descripcion(campos.fecha) + " : " + calendario);
        }
        if (hayImporte && importe > total) grave(campos.codigoImporte, ": " + strTextoImporte(importe));
        // booValidarClave is handed the error collection, so just the result is updated here.
        if (hayCodigo && !booValidarClave(p_strObjeto, campos.codigoMedio, lista(campos.medios), p_colDatos, p_colErrores))
            ok = false;
    });
    return hecho && ok;
}

}  // namespace printrules
