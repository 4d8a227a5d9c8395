// The filing manager's file services: the names of the internet and PDF files
// of a filing, the print module's start with its wait, and the text display.
// The print module is started without a shell: its path and its parameter
// file are separate arguments, so no character of either can change what runs.
#include "filing/clsGesPresentacion.h"

#include "base/QLG_FIC.h"
#include "filing/LanzarProceso.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <cstdio>

namespace {

// Every numbered name of one base: E000001 to E004999.
constexpr int kMaximoNumerados = 4999;

std::string zeroPadded(long value, int digits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*ld", digits, value);
    return text;
}

void plainBox(const std::string& text) { platform::MsgBox(text, platform::vb::OKOnly); }

}  // namespace

std::string clsGesPresentacion::strNombreFicheroInternet(std::int16_t p_intEjercicio,
                                                         const std::string& p_strPeriodicidad,
                                                         std::int16_t p_intNumeroPeriodo,
                                                         std::int32_t p_lngNumDeclaraciones,
                                                         const std::string& p_strNif, const std::string& p_strModelo,
                                                         const std::string& p_strRuta)
{
    return strNombreFichero(p_intEjercicio, p_strPeriodicidad, p_intNumeroPeriodo, p_lngNumDeclaraciones, p_strNif,
                            p_strRuta, "." + runtime::trimUpper(p_strModelo), false, {});
}

std::string clsGesPresentacion::strNombreFicheroPDF(std::int16_t p_intEjercicio, const std::string& p_strPeriodicidad,
                                                    std::int16_t p_intNumeroPeriodo,
                                                    std::int32_t p_lngNumDeclaraciones, const std::string& p_strNif,
                                                    const std::string& p_strModelo, const std::string& p_strRuta,
                                                    bool p_booImpColectiva, const std::string& p_strPrefijo)
{
    const std::string ending = p_booImpColectiva ? ".PDF" : "_" + runtime::trimUpper(p_strModelo) + ".PDF";
    return strNombreFichero(p_intEjercicio, p_strPeriodicidad, p_intNumeroPeriodo, p_lngNumDeclaraciones, p_strNif,
                            p_strRuta, ending, p_booImpColectiva, p_strPrefijo);
}

std::string clsGesPresentacion::strNombreFichero(std::int16_t p_intEjercicio, const std::string& p_strPeriodicidad,
                                                 std::int16_t p_intNumeroPeriodo, std::int32_t p_lngNumDeclaraciones,
                                                 const std::string& p_strNif, const std::string& p_strRuta,
                                                 const std::string& p_strFinal, bool p_booColectiva,
                                                 const std::string& p_strPrefijo)
{
    const bool single = p_lngNumDeclaraciones == 1;
    std::string base;
    std::string identifier;
    if (p_booColectiva) {
        base = p_strPrefijo + "_";
        identifier = p_strNif;
    } else {
        std::string periodicity = runtime::trimUpper(p_strPeriodicidad);
        int year = p_intEjercicio;
        if (year < 0 || year > 9999) {
            const int current = platform::clock().today().year();
            plainBox(runtime::systemText("filing.wrongYear", {std::to_string(year), std::to_string(current)}));
            year = current;
        }
        if (single) identifier = std::string(runtime::leftChars(runtime::trimUpper(p_strNif), 8));
        if (!runtime::isOneOf(periodicity, {"M", "T", "S", "A"})) {
            plainBox(runtime::systemText("filing.wrongPeriodicity", {periodicity}));
            periodicity = "X";
        }
        int period = p_intNumeroPeriodo;
        if (period < 0 || period > 12) {
            plainBox(runtime::systemText("filing.wrongPeriod", {std::to_string(period)}));
            period = 0;
        } else {
            int highest = 12;
            int lowest = 1;
            if (periodicity == "T") highest = 4;
            else if (periodicity == "S") highest = 2;
            else if (periodicity == "X") lowest = 0;
            if (periodicity == "A") {
                period = 0;
            } else if (period < lowest || period > highest) {
                plainBox(runtime::systemText("filing.wrongPeriodForPeriodicity", {std::to_string(period), periodicity}));
                period = 0;
            }
        }
        base = zeroPadded(year, 4) + periodicity + zeroPadded(period, 2) + (single ? "i" : "c");
    }
    if (single) return QLG_FIC::strComponerRuta(p_strRuta, base + identifier + p_strFinal);
    for (int n = 1; n <= kMaximoNumerados; ++n) {
        const std::string name = QLG_FIC::strComponerRuta(p_strRuta, base + "E" + zeroPadded(n, 6) + p_strFinal);
        if (!QLG_FIC::booExisteFichero(name)) return name;
    }
    // Never hand out a name that is taken: the caller gets no name and is told.
    plainBox(runtime::systemText("filing.noFreeName", {QLG_FIC::strComponerRuta(p_strRuta, base + "E*" + p_strFinal)}));
    return {};
}

runtime::Variant clsGesPresentacion::booLlamarModuloImpresion(const std::string& p_strComando)
{
    bool started = false;
    m_booCancelado = false;
    const auto cancel = [this] {
        if (m_booCancelado || !fnCancelar || !fnCancelar()) return false;
        m_booCancelado = true;
        return true;
    };
    platform::quietly([&] { started = filing::booLanzarProceso(p_strComando, true, m_lngCodigoSalida, cancel, intCerrojoHeredado); });
    return runtime::Variant(started);
}

void clsGesPresentacion::booMostrarFichero(const std::string& p_strFichero)
{
    platform::guarded("Mostrar Fichero", [&] { filing::filingWindows().showTextFile(p_strFichero); });
}
