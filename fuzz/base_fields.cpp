// The field conversions of the base library: each line of the input is a
// value as a screen, a database row or a file gives it, read by the FCC and
// QLG_FOR conversions with the lengths, decimals and units the program uses.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "base/FCC.h"
#include "base/QLG_FOR.h"
#include "runtime/Variant.h"

namespace {

// Results are dropped and nothing is compared: a bad value shows itself only as a crash, an
// escaped exception or a sanitizer report. Values made by one conversion feed the next, so the
// formatting side meets amounts that came from raw input.
void convertFcc(const std::string& value)
{
    for (std::int32_t decimals : {0, 2, 4}) {
        const runtime::Currency screen = FCC::curPAN_MEM(value, decimals);
        const runtime::Currency stored = FCC::curBAS_MEM(value, decimals);
        FCC::strCUR_BAS(screen, decimals);
        FCC::strCUR_FIC(stored, decimals);
        FCC::strCUR_PAN(screen, true, static_cast<std::int16_t>(decimals), false);
        // Rounds to one place fewer than the amount was read with, so the three passes ask for -1,
        // 1 and 3 decimals.
        FCC::curRedondear(stored, static_cast<std::int16_t>(decimals - 1));
        std::string sign, whole, fraction;
        // The parts are declared inside the loop and start empty on each pass; what the split
        // leaves in them goes on to the next two calls.
        FCC::SepararNumeroEnPartes(value, ",", sign, whole, fraction, static_cast<std::int16_t>(decimals));
        FCC::curFormarCurrency(sign, whole, fraction);
        FCC::strPonerSeparadoresMiles(whole);
    }
    const std::int32_t number = FCC::lngPAN_MEM(value);
    // The same number is written with 9 and with 3, and with the flags reversed, so a long number
    // also meets the short setting.
    FCC::strLNG_PAN(number, 9, true, true, true);
    FCC::strLNG_PAN(number, 3, false, false, false);
    FCC::booPAN_MEM(value);
    for (const char* format : {"", "FECHA", "HORA"}) {
        FCC::strSTR_PAN(value, 10, format, true, false, true);
        FCC::strSTR_PAN(value, 4, format, true, true, false);
    }
    FCC::booSoloDigitos(value);
    FCC::strBAS_MEM(value, 8, "FEC");
    FCC::strBAS_MEM(value, 5, "TXT");
    FCC::lngBAS_MEM(value, 6);
    FCC::booBAS_MEM(value);
    FCC::strFechaBAS_MEM(value);
    FCC::strMEM_BAS(runtime::Variant(value), 1);
    FCC::strFEC_BAS(value);
    std::int32_t day = 0, month = 0, year = 0;
    FCC::TrocearFecha(value, day, month, year);
    FCC::strNormalizarFecha(value);
    FCC::strFormatoFecha(value);
    // Reuses the three date variables for the parts of a time, without resetting them after
    // TrocearFecha.
    FCC::TrocearHora(value, day, month, year);
    FCC::strNormalizarHora(value);
}

// As in convertFcc, no result is checked. The three splits share one set of parts, and the loops
// below work on what is left after the last, the screen one.
void convertQlgFor(const std::string& value)
{
    std::string sign, whole, fraction;
    QLG_FOR::voidTrocearNumero(value, sign, whole, fraction, ",");
    QLG_FOR::voidTrocearNumero(value, sign, whole, fraction, ".");
    QLG_FOR::voidTrocearNumeroPantalla(value, sign, whole, fraction);
    for (const char* unit : {"E", "P", ""}) {
        QLG_FOR::curCrearCurrency(sign, whole, fraction, unit);
        // There and back: the text becomes an amount in this unit and is written out again with
        // the same unit.
        const runtime::Currency amount = QLG_FOR::curBAS_VAL(value, unit);
        QLG_FOR::strCurrencyVAL_BAS(amount, unit);
    }
    for (std::int16_t decimals : {std::int16_t{0}, std::int16_t{2}, std::int16_t{6}}) {
        QLG_FOR::strRedondearDecimales(fraction, decimals);
        QLG_FOR::dblCrearDouble(sign, whole, fraction, decimals);
        const double real = QLG_FOR::dblBAS_VAL(value, decimals);
        QLG_FOR::strDoubleVAL_BAS(real, decimals);
        QLG_FOR::strDoubleVAL_PAN(real, decimals, true);
        QLG_FOR::StrValorPantalla(sign, whole, fraction, decimals, true);
    }
    QLG_FOR::strEliminarCerosDerecha(value);
    QLG_FOR::strEliminarCerosIzquierda(value);
    QLG_FOR::strEliminarCaracteresNoNumericos(value);
    QLG_FOR::strFormalizarValorBaseDatos(value);
    QLG_FOR::lngBAS_VAL(value);
    QLG_FOR::strCeroSiVacio(value);
    QLG_FOR::strIncorporarSeparadoresDeMiles(whole, ".");
    // The raw value goes in as well as the split whole part, so the grouping also meets text that
    // may hold no digits.
    QLG_FOR::strIncorporarSeparadoresDeMiles(value, ".");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    return 0;
}

// An empty input still gives one empty value, and so does a line feed at the end: "1,5\n" is read
// as "1,5" and then "". A CR before the line feed stays in the value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (std::string_view line : fuzzsupport::lines(fuzzsupport::text(data, size))) {
        const std::string value(line);
        convertFcc(value);
        convertQlgFor(value);
    }
    return 0;
}
