// The conversion table, built once per converter for the model it is given.
#include "xmlformat/clsConversorPartidas.h"

#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"

namespace xmlformat {

// Translates box and sequence numbers between two numbering schemes through rows that are each
// indexed twice, once per side. AgregarConversiones must run first: it picks the rows for the
// model and feeds them to AgregarConversion, which fills both indexes. The two conversion methods
// then look for the exact box and sequence, next for a row that stands for the whole box, and
// otherwise hand the numbers back unchanged. The ARDENA to COMUN direction also carries state,
// since its once-only rows stop applying after the last of them has been used.
std::string clsConversorPartidas::strClaveConversion(std::int32_t p_lngPartida, std::int32_t p_lngSecuencia)
{
    // A negative sequence means the whole box and gets a key no real sequence can produce: 2002
    // with -1 gives K_2002_K, while 2002 with 0 gives K_2002_0.
    if (p_lngSecuencia < 0) return "K_" + std::to_string(p_lngPartida) + "_K";
    return "K_" + std::to_string(p_lngPartida) + "_" + std::to_string(p_lngSecuencia);
}

void clsConversorPartidas::AgregarConversion(std::int32_t p_NP_ARDENA, std::int32_t p_NS_ARDENA,
                                             const std::string& p_TP_ARDENA, std::int32_t p_NP_COMUN,
                                             std::int32_t p_NS_COMUN, const std::string& p_TP_COMUN,
                                             const std::string& p_VEC_COMUN, bool p_GENERABLE_ARDENA,
                                             bool p_CONVERSION_UNICA, bool p_ULTIMO_INDICADOR)
{
    auto row = std::make_unique<Conversion>(Conversion{p_NP_ARDENA, p_NS_ARDENA, p_TP_ARDENA, p_NP_COMUN, p_NS_COMUN,
                                                       p_TP_COMUN, p_VEC_COMUN, p_GENERABLE_ARDENA, p_CONVERSION_UNICA,
                                                       p_ULTIMO_INDICADOR});
    // A key already there is told and the row still goes into the other index.
    const auto add = [&](std::unordered_map<std::string, const Conversion*>& index, const std::string& key) {
        // emplace leaves an existing entry alone, so the first row added under a key is the one
        // later lookups find.
        if (!index.emplace(key, row.get()).second)
            platform::MsgBox(runtime::systemText("xmlformat.duplicateKey", {key}), platform::vb::Information,
                             "AgregarConversion");
    };
    // Both indexes take the raw pointer here, before the row is moved into m_filas; after the move
    // row would be null.
    add(colConversionesArdena, strClaveConversion(p_NP_ARDENA, p_NS_ARDENA));
    add(colConversionesComun, strClaveConversion(p_NP_COMUN, p_NS_COMUN));
    // m_filas owns the rows. Each is its own heap object, so the pointers in the indexes stay
    // valid when the vector grows.
    m_filas.push_back(std::move(row));
}

void clsConversorPartidas::AgregarConversiones(const std::string& p_strModelo)
{
    // The comparison is exact: whatever is not 220, an empty model included, takes the rows of the
    // else branch.
    if (p_strModelo == "220") {
        AgregarConversion(2002, -1, "TX", 2002, -1, "ENT", "99");
        for (std::int32_t s = 2; s <= 30; ++s)
            for (std::int32_t b = 2025; b <= 2029; ++b) AgregarConversion(b, s, "", b, s - 2, "", "");
        for (std::int32_t b = 2025; b <= 2029; ++b) AgregarConversion(b, 1, "", b - 5, -1, "", "", true, true, b == 2029);
        AgregarConversion(1719, 0, "", 1719, 1, "", "");
        AgregarConversion(1710, 0, "", 1710, 1, "", "");
        // The ARDENA side may use negative box numbers; the sign is part of the key, so -1710 and
        // 1710 are separate rows that lead to sequences 2 and 1 of common box 1710.
        AgregarConversion(-1710, 0, "", 1710, 2, "", "");
        AgregarConversion(-1711, 0, "", 1710, 3, "", "");
        // Boxes 10138 to 10143 land on 2800 to 2805 with the sequence unchanged.
        for (std::int32_t s = 1; s <= 12; ++s)
            for (std::int32_t b = 10138; b <= 10143; ++b) AgregarConversion(b, s, "", b - 7338, s, "", "");
        for (std::int32_t b : {6020, 6120, 6220, 6320, 6420}) AgregarConversion(b, -1, "TX", b, -1, "ENT", "0000");
    } else {
        for (std::int32_t b = 1800; b <= 1813; ++b) AgregarConversion(b, 1, "", b, 0, "", "");
        // The year labels and coefficients of the reinvestment table are
        // generated from their data boxes, never read back.
        for (std::int32_t b = 1814; b <= 1993; ++b) AgregarConversion(b, 1, "", b, 0, "", "", (b - 1814) % 3 != 0);
        for (std::int32_t b = 2000; b <= 2011; ++b) AgregarConversion(b, 1, "", b, 0, "", "");
        AgregarConversion(-5249, -1, "", 6605, -1, "", "");
        AgregarConversion(3576, -1, "TX", 3576, -1, "ENT", "99");
        AgregarConversion(3573, -1, "TX", 3573, -1, "ENT", "99");
        AgregarConversion(-2308, 0, "", 1710, 1, "", "");
        AgregarConversion(-2309, 0, "", 1710, 2, "", "");
        AgregarConversion(-2310, 0, "", 1710, 3, "", "");
    }
    for (std::int32_t b = 1700; b <= 1707; ++b) AgregarConversion(b, 0, "", b, 1, "", "");
    for (std::int32_t b = 2320; b <= 2324; ++b) AgregarConversion(b, 0, "", b, 1, "", "");
    // 45 single boxes fold into five columns, continuing after the sequence 1 rows above: 9807 is
    // offset 7, so it goes to box 2322 (7 % 5 = 2) with sequence 3 (2 + 7 / 5).
    for (std::int32_t b = 9800; b <= 9844; ++b)
        AgregarConversion(b, 0, "", 2320 + (b - 9800) % 5, 2 + (b - 9800) / 5, "", "");
    for (std::int32_t b : {4004, 4014, 4023, 4035, 6000, 6100, 6200, 6300, 6400})
        AgregarConversion(b, -1, "TX", b, -1, "ENT", "0000");
    // Callers test this flag before loading. A second load would report each key as a duplicate.
    booAgregada = true;
}

const clsConversorPartidas::Conversion* clsConversorPartidas::buscar(
    const std::unordered_map<std::string, const Conversion*>& p_col, std::int32_t p_lngPartida,
    std::int32_t p_lngSecuencia) const
{
    const auto found = p_col.find(strClaveConversion(p_lngPartida, p_lngSecuencia));
    return found == p_col.end() ? nullptr : found->second;
}

void clsConversorPartidas::ConversionArdena_Comun(std::int32_t p_lngNumParArdena, std::int32_t p_lngNumSecArdena,
                                                  std::int32_t& p_lngNumParComun, std::int32_t& p_lngNumSecComun,
                                                  std::string& p_strTipoComun, std::string& p_strVecComun)
{
    // The input is the default answer. The type and vector strings are not preset, so without a
    // matching row they keep what the caller put in them.
    p_lngNumParComun = p_lngNumParArdena;
    p_lngNumSecComun = p_lngNumSecArdena;
    if (const Conversion* row = buscar(colConversionesArdena, p_lngNumParArdena, p_lngNumSecArdena)) {
        if (row->CONVERSION_UNICA) {
            if (booConversionUnicaCompletada) return;
            // The row that raises the flag is still converted itself; the return above affects the
            // calls after it.
            if (row->ULTIMO_INDICADOR) booConversionUnicaCompletada = true;
        }
        p_lngNumParComun = row->NP_COMUN;
        p_lngNumSecComun = row->NS_COMUN;
        p_strTipoComun = row->TP_COMUN;
        p_strVecComun = row->VEC_COMUN;
        return;
    }
    // The whole-box row changes the box and strings but keeps the caller's sequence: 6000 with
    // sequence 3 stays at 3 and gets type ENT and vector 0000.
    if (const Conversion* row = buscar(colConversionesArdena, p_lngNumParArdena, -1)) {
        p_lngNumParComun = row->NP_COMUN;
        p_strTipoComun = row->TP_COMUN;
        p_strVecComun = row->VEC_COMUN;
    }
}

void clsConversorPartidas::ConversionComun_Ardena(std::int32_t p_lngNumParComun, std::int32_t p_lngNumSecComun,
                                                  std::int32_t& p_lngNumParArdena, std::int32_t& p_lngNumSecArdena,
                                                  std::string& p_strTipoArdena, bool& p_booGenerable)
{
    // Boxes without a row count as generable.
    p_booGenerable = true;
    p_lngNumParArdena = p_lngNumParComun;
    p_lngNumSecArdena = p_lngNumSecComun;
    if (const Conversion* row = buscar(colConversionesComun, p_lngNumParComun, p_lngNumSecComun)) {
        p_lngNumParArdena = row->NP_ARDENA;
        p_lngNumSecArdena = row->NS_ARDENA;
        p_booGenerable = row->GENERABLE_ARDENA;
        p_strTipoArdena = row->TP_ARDENA;
        return;
    }
    // Same fallback as in the other direction, with the sequence kept; no once-only state is read
    // or changed here.
    if (const Conversion* row = buscar(colConversionesComun, p_lngNumParComun, -1)) {
        p_lngNumParArdena = row->NP_ARDENA;
        p_booGenerable = row->GENERABLE_ARDENA;
        p_strTipoArdena = row->TP_ARDENA;
    }
}

}  // namespace xmlformat
