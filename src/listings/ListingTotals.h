// The totals per tax rate of a listing: one accumulator per rate, in the
// order the rates were met, each holding the rate and eight sums keyed by the
// dictionary property they add up. The rates are found before the first
// invoice line from the listing's rate query and from the rates the book's
// records carry, so every invoice lands in an accumulator that a totals line
// shows; a rate that the query returns twice still has one accumulator.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Currency.h"

namespace db {
class Database;
}
namespace runtime {
class Variant;
}

namespace listings {

class ListingTotals {
public:
    // The rate and the eight summed properties, in this order.
    static constexpr std::size_t Slots = 9;
    static constexpr std::size_t RateSlot = 0;
    using Amounts = std::array<runtime::Currency, Slots>;

    // The slot of a property (without regard to case), or -1.
    static int slotOf(const std::string& p_strPropiedad);
    static const char* propertyOf(std::size_t p_slot);

    // Runs the rate query on the book and creates the accumulators of the
    // rates it returns (first column, database text form) in row order;
    // then, when `p_strTablaLibro` is given (a book with records), those of
    // the rates the book's records carry that the query left out (rate 0
    // alone for a listing without a rate column). Raises when the book
    // cannot be read. False (after the reader's box)
    // when the query fails: the listing then has no totals.
    bool booCargarTipos(db::Database* p_Dtb, const std::string& p_strConsulta, const std::string& p_strTablaLibro,
                        bool p_booConColumnaTipo);

    // The accumulator of the rate, created with every sum 0 when missing.
    Amounts& colAcumuladoTipo(runtime::Currency p_curTipo);
    // Adds one invoice's amounts (its rate in the rate slot) to its rate's
    // accumulator; raises when a sum leaves the currency range.
    void CalcularAcumulados(const Amounts& p_Importes);

    std::size_t size() const { return m_acumulados.size(); }
    // The i-th accumulator, 1-based; null outside 1..size().
    const Amounts* at(std::size_t p_i) const;

    // "KTI_" and the rate as a plain decimal number with the regional comma.
    static std::string key(runtime::Currency p_curTipo);

private:
    // The listing's own distinct-rate query on a book table.
    static std::string strConsultaDelLibro(const std::string& p_strTabla);
    static bool booEsConsultaDelLibro(const std::string& p_strConsulta, const std::string& p_strTablaLibro);
    static runtime::Currency storedRate(const runtime::Variant& p_Valor);
    bool booCargarTiposDeUnaLectura(db::Database* p_Dtb, const std::string& p_strConsulta);

    std::vector<Amounts> m_acumulados;
    std::unordered_map<std::string, std::size_t> m_claves;
};

}  // namespace listings
