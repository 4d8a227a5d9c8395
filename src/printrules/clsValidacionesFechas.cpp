// The issue date of a book record against the declaration's period (an
// invoice booked late may be up to four years old, ten for investment
// goods), the date helpers every date rule shares, and the dates of a
// cash-criterion record, which belongs to the period of its collection or
// payment. Dates are stored as YYYYMMDD numbers; 0 is no date.
#include "printrules/clsValidaciones.h"

#include "base/QLG_FOR.h"
#include "base/QLG_STR.h"
#include "base/RegionalForms.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "printrules/ValidacionesComun.h"
#include "runtime/Date.h"
#include "runtime/Text.h"
#include "validation/FechasPeriodo.h"
#include "validation/clsValFecha.h"

namespace printrules {

using runtime::isOneOf;

namespace {

// "DDMMYYYY" of a YYYYMMDD text, "" unless it has eight characters.
std::string strDDMMAAAA(const std::string& p_strFecha)
{
    const std::string texto = runtime::trim(p_strFecha);
    if (texto.size() != 8) return std::string();
    return texto.substr(6, 2) + texto.substr(4, 2) + texto.substr(0, 4);
}

// A "DD/MM/YYYY" text as a day; false when it names none.
bool booDiaDeTexto(const std::string& p_strFecha, runtime::Date& p_Dia)
{
    if (runtime::isBlank(p_strFecha)) return false;
    std::int16_t dia = 0, mes = 0, anio = 0;
    DescomponerFechaCalendario(p_strFecha, dia, mes, anio);
    return runtime::Date::fromDMY(dia, mes, anio, p_Dia);
}

std::int32_t lngValor(std::string_view p_strTexto)
{
    const double valor = regional::Val(p_strTexto);
    if (!(valor > -2147483648.0 && valor < 2147483648.0)) return 0;
    return static_cast<std::int32_t>(valor);
}

}  // namespace

std::string clsValidaciones::strFechaCalendario(const std::string& p_strFecha)
{
    // A stored date's digits, taken as strFecha_DDMMAAAA takes them turned
    // round: a year up to 99 gets its century, the day is not checked
    // against the month. Every record has a few.
    std::int32_t anio = 0, mes = 0, dia = 0;
    if (booFechaOchoCifras(p_strFecha, anio, mes, dia)) {
        if (anio <= 50) anio += 2000;
        else if (anio <= 99) anio += 1900;
        if (dia < 1 || dia > 31 || mes < 1 || mes > 12 || anio < 1 || anio > 9999) return std::string();
        const auto cifra = [](std::int32_t p_lngValor) { return static_cast<char>('0' + p_lngValor % 10); };
        const char texto[] = {cifra(dia / 10),   cifra(dia),       '/',          cifra(mes / 10), cifra(mes), '/',
                              cifra(anio / 1000), cifra(anio / 100), cifra(anio / 10), cifra(anio)};
        return std::string(texto, sizeof texto);
    }
    const std::string ddmmaaaa = strDDMMAAAA(p_strFecha);
    if (ddmmaaaa.empty()) return std::string();
    return QLG_FOR::strFecha_DDMMAAAA(ddmmaaaa);
}

bool clsValidaciones::booValidarFecha(const std::string& p_strFecha)
{
    // A stored date's digits, judged as clsValFecha judges them turned round
    // with its own bounds: a day of the calendar from 1500 to 2500.
    std::int32_t anio = 0, mes = 0, dia = 0;
    if (booFechaOchoCifras(p_strFecha, anio, mes, dia)) return booDiaEntre1500Y2500(anio, mes, dia);
    bool ok = false;
    platform::guarded("booValidarFecha", [&] {
        validation::clsValFecha validador;
        validador.strValor(strDDMMAAAA(p_strFecha));
        ok = validador.booVal_Correcto();
    });
    return ok;
}

bool clsValidaciones::booFecha_Intervalo(const std::string& p_strFecha, const std::string& p_strInferior,
                                         const std::string& p_strSuperior)
{
    bool ok = false;
    platform::quietly([&] {
        runtime::Date fecha, inferior, superior;
        if (!booDiaDeTexto(p_strFecha, fecha) || !booDiaDeTexto(p_strInferior, inferior) ||
            !booDiaDeTexto(p_strSuperior, superior))
            return;
        ok = inferior.dayNumber() <= fecha.dayNumber() && fecha.dayNumber() <= superior.dayNumber();
    });
    return ok;
}

std::string clsValidaciones::strFechaFinPeriodo(const std::string& p_strPeriodo)
{
    std::string fin;
    platform::guarded("strFechaFinPeriodo", [&] { fin = validation::strFechaFinPeriodo(p_strPeriodo, kEjercicio); });
    return fin;
}

bool clsValidaciones::booEsBisiesto(std::int16_t p_intAnio) { return validation::booAñoBisiesto(p_intAnio); }

bool clsValidaciones::booFechaDentroPeriodo(const std::string& p_strFecha, const std::string& p_strPeriodo)
{
    std::int32_t mes = 0;
    return booFechaDentroPeriodo(p_strFecha, p_strPeriodo, mes);
}

bool clsValidaciones::booFechaDentroPeriodo(const std::string& p_strFecha, const std::string& p_strPeriodo,
                                            std::int32_t& p_lngMesInicial)
{
    bool dentro = false;
    platform::guarded("booFechaDentroPeriodo", [&] {
        std::int32_t mes = 0, anio = 0, dia = 0;
        // The month and year of a stored date's digits, read where they are.
        if (!booFechaOchoCifras(runtime::trimView(p_strFecha), anio, mes, dia)) {
            const std::string fecha = runtime::trim(p_strFecha);
            mes = fecha.size() >= 6 ? lngValor(fecha.substr(4, 2)) : 0;
            anio = lngValor(fecha.substr(0, std::min<std::size_t>(4, fecha.size())));
        }
        dentro = booMesDentroPeriodo(anio, mes, p_strPeriodo, p_lngMesInicial);
    });
    return dentro;
}

bool clsValidaciones::booFechaDentroPeriodo(FechaGuardada& p_Fecha, const std::string& p_strPeriodo,
                                            std::int32_t& p_lngMesInicial)
{
    if (!p_Fecha.cifras()) return booFechaDentroPeriodo(p_Fecha.texto(), p_strPeriodo, p_lngMesInicial);
    bool dentro = false;
    platform::guarded("booFechaDentroPeriodo", [&] {
        dentro = booMesDentroPeriodo(p_Fecha.anio(), p_Fecha.mes(), p_strPeriodo, p_lngMesInicial);
    });
    return dentro;
}

bool clsValidaciones::booMesDentroPeriodo(std::int32_t p_lngAnio, std::int32_t p_lngMes,
                                          const std::string& p_strPeriodo, std::int32_t& p_lngMesInicial)
{
    // The codes compared as they stand: "T2" or "1t" holds no month.
    std::int32_t primero = 0, ultimo = 0;
    if (p_strPeriodo.size() == 2 && p_strPeriodo[1] == 'T' && p_strPeriodo[0] >= '1' && p_strPeriodo[0] <= '4') {
        primero = 3 * (p_strPeriodo[0] - '0') - 2;
        ultimo = primero + 2;
    } else if (p_strPeriodo == "0A") {
        primero = 1;
        ultimo = 12;
    } else if (const std::size_t n = p_strPeriodo.size();
               (n == 1 || n == 2) && runtime::isDigit(p_strPeriodo[0]) && runtime::isDigit(p_strPeriodo[n - 1])) {
        // A month's code of one or two digits, as every record of a monthly
        // declaration asks: its value without the regional reading.
        primero = ultimo = n == 1 ? p_strPeriodo[0] - '0' : (p_strPeriodo[0] - '0') * 10 + (p_strPeriodo[1] - '0');
    } else if (regional::isNumeric(p_strPeriodo)) {
        primero = ultimo = lngValor(p_strPeriodo);
    }
    p_lngMesInicial = primero;
    return p_lngAnio == kEjercicio && p_lngMes >= primero && p_lngMes <= ultimo;
}

clsValidaciones::FechaGuardada::FechaGuardada(std::int32_t p_lngFecha)
    : m_numero(p_lngFecha), m_cifras(booFechaOchoCifras(p_lngFecha, m_anio, m_mes, m_dia))
{
}

const std::string& clsValidaciones::FechaGuardada::texto()
{
    if (!m_hayTexto) {
        m_texto = strTextoEntero(m_numero);
        m_hayTexto = true;
    }
    return m_texto;
}

const std::string& clsValidaciones::FechaGuardada::calendario()
{
    if (!m_hayCalendario) {
        m_calendario = strFechaCalendario(texto());
        m_hayCalendario = true;
    }
    return m_calendario;
}

bool clsValidaciones::FechaGuardada::hayCalendario()
{
    // Eight digits have a year of four (no century to add): strFechaCalendario
    // gives a text exactly when the day and month are in range.
    if (m_cifras) return m_dia >= 1 && m_dia <= 31 && m_mes >= 1 && m_mes <= 12;
    return !calendario().empty();
}

bool clsValidaciones::FechaGuardada::valida()
{
    return m_cifras ? booDiaEntre1500Y2500(m_anio, m_mes, m_dia) : booValidarFecha(texto());
}

std::int32_t clsValidaciones::lngFechaCobroPago(const runtime::Collection& p_colDatos, const std::string& p_strLibro)
{
    if (isOneOf(p_strLibro, {"E", "F"})) return lngEntero(p_colDatos, "LIBRO_EXP", "EXP_FECHA_COBRO");
    if (isOneOf(p_strLibro, {"R", "S"})) return lngEntero(p_colDatos, "LIBRO_REC", "REC_FECHA_PAGO");
    return 0;
}

bool clsValidaciones::booValidarFechaExped(const std::string& p_strObjeto, bool& p_booFechaExpedFueraPeriodo,
                                           const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores)
{
    return booValidarFechaExped(p_strObjeto, p_booFechaExpedFueraPeriodo, p_colDatos, p_colErrores, nullptr);
}

bool clsValidaciones::booValidarFechaExped(const std::string& p_strObjeto, bool& p_booFechaExpedFueraPeriodo,
                                           const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                                           const Especial* p_Especial)
{
    bool ok = true;
    bool paso = true;
    const auto grave = [&](const char* p_strCodigo, const std::string& p_strExtra, const std::string& p_strIdioma) {
        Hallazgo(p_colErrores, p_strIdioma, p_strCodigo, "GRV", p_strExtra);
        ok = false;
    };
    std::string idioma, libro, clave, periodo, tipoIntracomunitario;
    std::int32_t expedicion = 0, operacion = 0, cobroPago = 0;
    bool especial = false;
    paso = platform::guarded("booValidarFechaExped", [&] {
        idioma = strIdioma();
        expedicion = lngEntero(p_colDatos, p_strObjeto, "FECHA_EXPED");
        operacion = lngEntero(p_colDatos, p_strObjeto, "FECHA_OPER");
        libro = strTexto(p_colDatos, p_strObjeto, "CLAVE_LIBRO");
        clave = strClaveMayusculas(p_colDatos, p_strObjeto, "CLAVE_OPER");
        if (libro == "U") tipoIntracomunitario = strClaveMayusculas(p_colDatos, "LIBRO_INT", "INT_TIPO_OPER");
        cobroPago = lngFechaCobroPago(p_colDatos, libro);
        booLeer("DECLARANTE", "PERIODO", periodo, colDeclaranteProceso());
        especial = p_Especial ? p_Especial->registro : booEsRegistroEspecial(p_colDatos);
    });
    if (!paso) return false;
    // The description only goes into a finding.
    const auto descripcion = [&] { return strDescripcion(p_strObjeto, "FECHA_EXPED", idioma); };

    const bool hecho = platform::guarded("booValidarFechaExped", [&] {
        if (expedicion == 0) {
            const bool requerida = especial || (isOneOf(libro, {"E", "F"}) && !isOneOf(clave, {"E", "S", "T"})) ||
                                   isOneOf(libro, {"I", "J"}) ||
                                   (isOneOf(libro, {"R", "S"}) && !isOneOf(clave, {"S", "T"}));
            if (requerida) grave("652", descripcion(), idioma);
            else if (libro == "U" && tipoIntracomunitario == "B")
                Hallazgo(p_colErrores, idioma, "680", "AVI", descripcion());
            return;
        }
        FechaGuardada fecha(expedicion);
        if (!fecha.valida()) {
            grave("653",
                  (runtime::trimUpper(idioma) == "E" ? " - Igorpen-data: " : " - Fecha de expedición: ") + fecha.texto(),
                  idioma);
            return;
        }
        if (runtime::isBlank(periodo)) return;

        enum class Ruta { Ninguna, Periodo, CuatroAnios, DiezAnios };
        Ruta ruta = Ruta::Ninguna;
        const bool cajaConFecha = isOneOf(clave, {"Z", "1", "2", "3", "4", "5", "6", "7", "8"}) &&
                                  isOneOf(libro, {"E", "F", "R", "S"}) && cobroPago != 0;
        if (especial) ruta = Ruta::Periodo;
        else if (clave.empty()) ruta = isOneOf(libro, {"I", "J"}) ? Ruta::DiezAnios : Ruta::CuatroAnios;
        else if (cajaConFecha) ruta = Ruta::Ninguna;
        else if (isOneOf(libro, {"E", "F", "U"})) ruta = Ruta::Periodo;
        else if (isOneOf(libro, {"R", "S"})) ruta = isOneOf(clave, {"S", "T"}) ? Ruta::Periodo : Ruta::CuatroAnios;
        else if (isOneOf(libro, {"I", "J"})) ruta = Ruta::DiezAnios;

        const auto extra = [&] { return " - " + descripcion() + ": " + fecha.calendario(); };
        if (ruta == Ruta::Periodo) {
            std::int32_t mes = 0;
            if (!booFechaDentroPeriodo(fecha, periodo, mes)) grave("686", extra(), idioma);
        } else if (ruta != Ruta::Ninguna) {
            std::int32_t mes = 0;
            if (!booFechaDentroPeriodo(fecha, periodo, mes)) {
                p_booFechaExpedFueraPeriodo = clave.empty();
                const auto mesInicial = static_cast<std::int16_t>(mes);
                const std::string superior = QLG_STR::strComponerFecha(1, mesInicial, kEjercicio);
                const std::string inferior =
                    QLG_STR::strComponerFecha(1, mesInicial, ruta == Ruta::DiezAnios ? 2004 : 2010);
                if (!booFecha_Intervalo(fecha.calendario(), inferior, superior))
                    grave(isOneOf(libro, {"I", "J"}) ? "712" : "687", extra(), idioma);
            }
        } else if (cajaConFecha) {
            ValidarFechasCriterioCaja(p_strObjeto, p_colDatos, libro, fecha.texto(), strTextoEntero(cobroPago), periodo,
                                      idioma, p_colErrores, ok);
            (void)operacion;
        }
    });
    return hecho && ok;
}

void clsValidaciones::ValidarFechasCriterioCaja(const std::string& p_strObjeto, const runtime::Collection& p_colDatos,
                                                const std::string& p_strLibro, const std::string& p_strFechaExped,
                                                const std::string& p_strFechaCobroPago,
                                                const std::string& p_strPeriodo, const std::string& p_strIdioma,
                                                runtime::Collection& p_colErrores, bool& p_booOk)
{
    const std::string descripcion = strDescripcion(p_strObjeto, "FECHA_EXPED", p_strIdioma);
    const std::string expedicion = strFechaCalendario(p_strFechaExped);
    const std::string cobroPago = strFechaCalendario(p_strFechaCobroPago);
    const std::int32_t lngOperacion = lngEntero(p_colDatos, p_strObjeto, "FECHA_OPER");
    const std::string operacion = lngOperacion == 0 ? std::string() : strFechaCalendario(strTextoEntero(lngOperacion));
    const std::string finPeriodo = strFechaFinPeriodo(p_strPeriodo);
    const bool emitidas = isOneOf(p_strLibro, {"E", "F"});
    const auto grave = [&](const char* p_strCodigo, const std::string& p_strExtra) {
        Hallazgo(p_colErrores, p_strIdioma, p_strCodigo, "GRV", p_strExtra);
        p_booOk = false;
    };
    runtime::Date diaCobroPago, diaOperacion, diaFin;
    const bool hayCobroPago = booDiaDeTexto(cobroPago, diaCobroPago);
    const bool hayOperacion = booDiaDeTexto(operacion, diaOperacion);
    const bool hayFin = booDiaDeTexto(finPeriodo, diaFin);
    const auto posterior = [](const runtime::Date& a, const runtime::Date& b) { return a.dayNumber() > b.dayNumber(); };
    // What Ostrelo's own rules compare of the same dates, compared the same way.
    const validation::FechasCriterioCaja caja =
        validation::CompararFechasCriterioCaja(expedicion, operacion, cobroPago, kEjercicio);
    const std::string extraExpedicion = " - " + descripcion + ": " + expedicion;
    const std::string extraOperacion = " - " + operacion;

    if (hayCobroPago && hayFin && posterior(diaCobroPago, diaFin)) grave("769", extraExpedicion);
    if (caja.expedicionPosteriorCobroPago) grave(emitidas ? "770" : "771", extraExpedicion);
    // The cash criterion holds for invoices of this fiscal year.
    if (caja.expedicionFueraEjercicio) grave("772", extraExpedicion);
    // An invoice older than the year before its collection or payment must say when the operation was.
    if (caja.expedicionAntigua && !hayOperacion) grave("773", std::string());
    if (caja.operacionPosteriorCobroPago) grave(emitidas ? "774" : "775", extraOperacion);
    if (hayOperacion && hayFin && posterior(diaOperacion, diaFin)) grave("776", extraOperacion);
    if (caja.operacionAnteriorAñoCobroPago) grave("777", extraOperacion);
    if (caja.expedicionAnterior2009) grave("778", " - " + expedicion);
}

}  // namespace printrules
