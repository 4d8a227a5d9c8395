// The wrong-identifier counter of the official file: every counterpart tax
// identifier seen once (in capitals, trimmed; the first verdict decides), the
// wrong ones in the order found, and the rule that at most a share of them
// (5 per cent) may be wrong, rounded half to even in four-decimal currency.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/TextSet.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace returns {

class clsControlNifsErroneos {
public:
    clsControlNifsErroneos();

    // Allowed share of wrong identifiers, in per cent.
    runtime::Currency curPorcentajePermitido;

    void AgregarNif(const std::string& p_strNif, bool p_booCorrecto);
    // For an identifier that AgregarNif will be given shortly: its place in
    // the set is fetched meanwhile, so that adding it does not wait for memory.
    void prefetch(const std::string& p_strNif) const;

    // An identifier as the count compares it (trimmed, in capitals) with its
    // hash in the set: worked out by whoever has the time for it (a worker),
    // so that the thread that counts only looks it up.
    struct Clave {
        std::string texto;
        std::uint32_t hash = 0;
    };
    static void ClaveDe(const std::string& p_strNif, Clave& p_Clave);
    // AgregarNif and prefetch of the identifier whose key that is.
    void AgregarClave(const Clave& p_Clave, bool p_booCorrecto);
    void prefetch(const Clave& p_Clave) const { m_colNifs.prefetch(p_Clave.hash); }
    // Room for this many identifiers more than are counted now.
    void reserve(std::size_t p_lngMas) { m_colNifs.reserve(m_colNifs.size() + p_lngMas); }
    // True while the wrong identifiers do not exceed lngNumMaximoPermitido.
    bool booComprobarPorcentaje() const;
    std::int32_t lngNumErroneos() const { return m_lngNumErroneos; }
    std::int32_t lngNumNifs() const;
    std::int32_t lngNumMaximoPermitido() const;
    // The wrong identifiers in the order found, each under itself as key.
    runtime::Collection& colNifsErroneos() { return *m_colNifsErroneos; }
    // The first p_lngNumero wrong identifiers joined by ", " (all of them when
    // the number is 0, negative or above their count).
    std::string strCadenaNifsErroneos(std::int32_t p_lngNumero) const;

private:
    base::TextSet m_colNifs;
    std::int32_t m_lngNumErroneos = 0;
    runtime::CollectionPtr m_colNifsErroneos;
};

}  // namespace returns
