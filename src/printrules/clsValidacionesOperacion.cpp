// The operation date of a book record (against its key, its issue date and
// the period), its register number and its operation key against the key
// list of its book. The intra-community book carries no operation key.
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

bool clsValidaciones::booValidarFechaOperacion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                               bool p_booFechaExpedFueraPeriodo, const runtime::Collection& p_colDatos,
                                               runtime::Collection& p_colErrores)
{
    return booValidarFechaOperacion(p_strObjeto, p_strPropiedad, p_booFechaExpedFueraPeriodo, p_colDatos, p_colErrores,
                                    nullptr);
}

bool clsValidaciones::booValidarFechaOperacion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                               bool p_booFechaExpedFueraPeriodo, const runtime::Collection& p_colDatos,
                                               runtime::Collection& p_colErrores, const Especial* p_Especial)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarFechaOperacion", [&] {
        Copias copias;
        if (p_Especial ? p_Especial->registro : booEsRegistroEspecial(p_colDatos)) return;
        const std::string& idioma = strIdioma();
        const std::int32_t lngOperacion =
            lngEntero(p_colDatos, retenida(Retencion::Operacion, p_strObjeto, p_strPropiedad));
        const std::int32_t lngExpedicion = lngEntero(p_colDatos, p_strObjeto, "FECHA_EXPED");
        const std::string_view clave = verTexto(p_colDatos, p_strObjeto, "CLAVE_OPER", copias);
        const std::string libro = strClaveMayusculas(p_colDatos, p_strObjeto, "CLAVE_LIBRO");
        const std::int32_t cobroPago = lngFechaCobroPago(p_colDatos, libro);
        std::string periodo;
        booLeer("DECLARANTE", "PERIODO", periodo, colDeclaranteProceso());
        // The description only goes into a finding.
        const auto descripcion = [&] { return strDescripcion(p_strObjeto, p_strPropiedad, idioma); };
        FechaGuardada fechaOperacion(lngOperacion);
        FechaGuardada fechaExpedicion(lngExpedicion);
        const bool hayOperacion = fechaOperacion.hayCalendario();
        const bool hayExpedicion = fechaExpedicion.hayCalendario();
        const bool claveST = isOneOf(clave, {"S", "T"});
        const bool flag = p_booFechaExpedFueraPeriodo;
        const auto grave = [&](const char* p_strCodigo, const std::string& p_strExtra) {
            Hallazgo(p_colErrores, idioma, p_strCodigo, "GRV", p_strExtra);
            ok = false;
        };
        const auto extraTexto = [&] { return "- " + descripcion() + " : " + fechaOperacion.texto(); };

        if (!hayOperacion) {
            const bool requerida = flag || isOneOf(clave, {"I", "E"}) || (claveST && !hayExpedicion);
            if (requerida) grave(claveST ? "745" : "664", extraTexto());
            else if (clave == "D") Hallazgo(p_colErrores, idioma, "706", "AVI");
        }
        const bool criterioCaja = (clave == "Z" || isOneOf(clave, {"1", "2", "3", "4", "5", "6", "7", "8"})) &&
                                  isOneOf(libro, {"E", "F", "R", "S"}) && cobroPago != 0;
        bool ventana = false;
        std::int32_t mesInicial = 0;
        bool valida = false;
        if (hayOperacion) {
            if (!fechaOperacion.valida()) {
                grave("653", extraTexto());
                return;
            }
            valida = true;
            if (criterioCaja) return;
            const bool hayPeriodo = !runtime::isBlank(periodo);
            if ((clave == "E" || flag) && hayPeriodo && !booFechaDentroPeriodo(fechaOperacion, periodo, mesInicial)) {
                if (isOneOf(libro, {"R", "S", "I", "J"}) && flag) ventana = true;
                else grave("725", ": " + fechaOperacion.calendario());
            }
            std::int32_t mes = 0;
            if (claveST && !hayExpedicion && hayPeriodo && !booFechaDentroPeriodo(fechaOperacion, periodo, mes))
                grave("745", extraTexto());
        }
        if (hayExpedicion && valida && !flag) {
            // Both held as eight digits: their calendar texts would give back
            // their parts (a year of four digits), and the numbers of days of
            // the calendar are in the order of the days they name.
            const bool partes = fechaOperacion.cifras() && fechaExpedicion.cifras();
            bool conOperacion = false, conExpedicion = false, posterior = false;
            std::int16_t d = 0, m = 0, a = 0;  // the issue date's
            if (partes) {
                conOperacion =
                    runtime::Date::isValidDate(fechaOperacion.dia(), fechaOperacion.mes(), fechaOperacion.anio());
                d = static_cast<std::int16_t>(fechaExpedicion.dia());
                m = static_cast<std::int16_t>(fechaExpedicion.mes());
                a = static_cast<std::int16_t>(fechaExpedicion.anio());
                conExpedicion = runtime::Date::isValidDate(d, m, a);
                posterior = conOperacion && conExpedicion && lngOperacion > lngExpedicion;
            } else {
                runtime::Date diaOperacion, diaExpedicion;
                DescomponerFechaCalendario(fechaOperacion.calendario(), d, m, a);
                conOperacion = runtime::Date::fromDMY(d, m, a, diaOperacion);
                DescomponerFechaCalendario(fechaExpedicion.calendario(), d, m, a);
                conExpedicion = runtime::Date::fromDMY(d, m, a, diaExpedicion);
                posterior = conOperacion && conExpedicion && diaOperacion.dayNumber() - diaExpedicion.dayNumber() > 0;
            }
            if (posterior) {
                if (claveST) grave("748", descripcion() + " " + fechaOperacion.calendario());
                else if (std::int32_t mes = 0; !booFechaDentroPeriodo(fechaOperacion, periodo, mes))
                    Hallazgo(p_colErrores, idioma, "701", "AVI", descripcion() + " " + fechaOperacion.calendario());
            } else if (!claveST) {
                // Four years back from the issue date, same day and month.
                bool dentro = false;
                if (partes) {
                    // The interval as booFecha_Intervalo reads its ends' texts:
                    // no day where one names none.
                    const std::int32_t anioDesde = a - 4;
                    dentro = conOperacion && conExpedicion && runtime::Date::isValidDate(d, m, anioDesde) &&
                             anioDesde * 10000 + m * 100 + d <= lngOperacion && lngOperacion <= lngExpedicion;
                } else {
                    const std::string desde = QLG_STR::strComponerFecha(d, m, static_cast<std::int16_t>(a - 4));
                    dentro = booFecha_Intervalo(fechaOperacion.calendario(), desde, fechaExpedicion.calendario());
                }
                if (!dentro) Hallazgo(p_colErrores, idioma, "719", "AVI");
            }
        }
        if (ventana) {
            const bool inversion = isOneOf(libro, {"I", "J"});
            const auto mes = static_cast<std::int16_t>(mesInicial);
            const std::string desde = QLG_STR::strComponerFecha(1, mes, inversion ? 2004 : 2010);
            const std::string hasta = QLG_STR::strComponerFecha(1, mes, kEjercicio);
            if (!booFecha_Intervalo(fechaOperacion.calendario(), desde, hasta))
                grave(inversion ? "729" : "728", std::string());
        }
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarNumRegistro(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                            runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarNumRegistro", [&] {
        const std::string& idioma = strIdioma();
        const std::string numero = strRecortado(p_colDatos, p_strObjeto, "NUM_REGISTRO");
        if (!QLG_STR::booTodoDigitos(numero)) {
            Hallazgo(p_colErrores, idioma, "662", "GRV", ": " + strDescripcion(p_strObjeto, "NUM_REGISTRO", idioma));
            ok = false;
        }
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarOperacion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                          const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarOperacion", [&] {
        Copias copias;
        const std::string& idioma = strIdioma();
        const std::string_view valor =
            verTexto(p_colDatos, retenida(Retencion::Operacion, p_strObjeto, p_strPropiedad), copias);
        const std::string clave = runtime::toUpper(valor);
        const std::string libro = runtime::toUpper(verTexto(p_colDatos, p_strObjeto, "CLAVE_LIBRO", copias));
        const std::string residencia = strRecortado(p_colDatos, p_strObjeto, "CLAVE_PAIS_RESID");
        const bool enBlanco = runtime::isBlank(valor);
        if (libro == "U") {
            if (!enBlanco) {
                Hallazgo(p_colErrores, idioma, "708", "GRV", strDescripcion(p_strObjeto, p_strPropiedad, idioma));
                ok = false;
            }
            return;
        }
        const prelmo::clsLstDescrip* claves = nullptr;
        if (isOneOf(libro, {"E", "F"})) claves = &lista(prelmo::Lista::ClavesOperExped);
        else if (isOneOf(libro, {"R", "S"})) claves = &lista(prelmo::Lista::ClavesOperRecib);
        else if (isOneOf(libro, {"I", "J"})) claves = &lista(prelmo::Lista::ClavesOperInver);
        // A book letter of no list is reported by the book-key check alone.
        if (!claves) return;
        if (!enBlanco && !booValidarClave(p_strObjeto, p_strPropiedad, *claves, p_colDatos, p_colErrores))
            ok = false;
        if (clave == "E" && !isOneOf(libro, {"E", "F"})) Hallazgo(p_colErrores, idioma, "700", "AVI");
        if (clave == "G" && residencia != "1") {
            Hallazgo(p_colErrores, idioma, "702", "GRV");
            ok = false;
        }
    });
    return hecho && ok;
}

}  // namespace printrules
