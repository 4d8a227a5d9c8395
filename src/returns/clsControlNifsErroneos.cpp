// The 5 per cent rule on wrong counterpart identifiers.
#include "returns/clsControlNifsErroneos.h"

#include "runtime/Text.h"

namespace returns {

// Counts distinct identifiers in a hash set, keeps the wrong ones in a collection and compares
// their number with a rounded share of the total. An identifier is normalised and hashed first,
// then counted, and the two steps can be run apart. The limit is worked out anew at each query, so
// it grows as identifiers are added.
clsControlNifsErroneos::clsControlNifsErroneos()
    : curPorcentajePermitido(runtime::Currency::fromRaw(5 * runtime::Currency::Scale)),
      m_colNifsErroneos(runtime::Collection::create())
{
}

void clsControlNifsErroneos::ClaveDe(const std::string& p_strNif, Clave& p_Clave)
{
    p_Clave.texto = runtime::trimUpper(p_strNif);
    p_Clave.hash = base::TextSet::hashOf(p_Clave.texto);
}

void clsControlNifsErroneos::AgregarNif(const std::string& p_strNif, bool p_booCorrecto)
{
    Clave clave;
    ClaveDe(p_strNif, clave);
    AgregarClave(clave, p_booCorrecto);
}

void clsControlNifsErroneos::AgregarClave(const Clave& p_Clave, bool p_booCorrecto)
{
    const std::string& nif = p_Clave.texto;
    // A blank identifier counts neither towards the total nor as wrong.
    if (nif.empty()) return;
    // The first occurrence decides; later verdicts on the same identifier do not count.
    if (!m_colNifs.insert(nif, p_Clave.hash)) return;
    if (p_booCorrecto) return;
    // The counter and the collection grow together; the set has already kept duplicates out, so
    // the key is new to the collection.
    ++m_lngNumErroneos;
    m_colNifsErroneos->add(runtime::Variant(nif), nif);
}

void clsControlNifsErroneos::prefetch(const std::string& p_strNif) const { m_colNifs.prefetch(runtime::trimUpper(p_strNif)); }

std::int32_t clsControlNifsErroneos::lngNumNifs() const { return static_cast<std::int32_t>(m_colNifs.size()); }

std::int32_t clsControlNifsErroneos::lngNumMaximoPermitido() const
{
    // identifiers / 100 * share, in four-decimal currency, then to a whole
    // number with halves to the even one (10 identifiers give 0.5, allowing none).
    const __int128 hundredth = static_cast<__int128>(lngNumNifs()) * 100;  // raw of n / 100
    // With 30 identifiers the raw value is 15000, that is 1.5: whole is 1, the rest is exactly
    // half and 1 is odd, so 2 are allowed. With 50 it is 2.5, and the even 2 stays.
    const __int128 raw = hundredth * curPorcentajePermitido.raw() / runtime::Currency::Scale;
    __int128 whole = raw / runtime::Currency::Scale;
    const __int128 rest = raw % runtime::Currency::Scale;
    const __int128 half = runtime::Currency::Scale / 2;
    if (rest > half || (rest == half && whole % 2 != 0)) ++whole;
    // Matters only if the public percentage is set below zero.
    if (rest < -half || (rest == -half && whole % 2 != 0)) --whole;
    return static_cast<std::int32_t>(whole);
}

bool clsControlNifsErroneos::booComprobarPorcentaje() const { return m_lngNumErroneos <= lngNumMaximoPermitido(); }

std::string clsControlNifsErroneos::strCadenaNifsErroneos(std::int32_t p_lngNumero) const
{
    const std::int32_t count = m_colNifsErroneos->count();
    const std::int32_t taken = (p_lngNumero <= 0 || p_lngNumero > count) ? count : p_lngNumero;
    std::string out;
    for (std::int32_t n = 1; n <= taken; ++n) {
        if (n > 1) out += ", ";
        // Collection positions start at 1, as the loop does.
        const runtime::Variant* item = m_colNifsErroneos->find(n);
        if (item && item->stringPtr()) out += *item->stringPtr();
    }
    return out;
}

}  // namespace returns
