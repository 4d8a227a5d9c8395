// An exact decimal amount of the print module: up to 28 significant digits
// with at most four decimals, kept as a count of ten-thousandths, so that
// sums and comparisons of amounts never pass through floating point.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Currency.h"

namespace prelmo {

class Decimal {
public:
    __extension__ using Unidades = __int128;
    static constexpr std::int64_t kEscala = 10000;

    constexpr Decimal() = default;
    static constexpr Decimal deUnidades(Unidades p_Unidades)
    {
        Decimal d;
        d.m_unidades = p_Unidades;
        return d;
    }
    static Decimal deEntero(std::int64_t p_lngValor) { return deUnidades(static_cast<Unidades>(p_lngValor) * kEscala); }
    static Decimal deCurrency(runtime::Currency p_curValor);

    Unidades unidades() const { return m_unidades; }
    runtime::Currency toCurrency() const;
    // Digits with exactly four decimals and "." between ("-" first when
    // negative), as the number pattern "#0.0000" writes it.
    std::string strCuatroDecimales() const;
    // The shortest text: no trailing zeros of the decimals, no point when
    // whole ("1234.5", "-3", "0").
    std::string toString() const;

    bool esCero() const { return m_unidades == 0; }
    bool esNegativo() const { return m_unidades < 0; }
    Decimal operator-() const { return deUnidades(-m_unidades); }
    Decimal operator+(const Decimal& p_Otro) const { return deUnidades(m_unidades + p_Otro.m_unidades); }
    Decimal operator-(const Decimal& p_Otro) const { return deUnidades(m_unidades - p_Otro.m_unidades); }
    Decimal& operator+=(const Decimal& p_Otro)
    {
        m_unidades += p_Otro.m_unidades;
        return *this;
    }
    bool operator==(const Decimal& p_Otro) const { return m_unidades == p_Otro.m_unidades; }
    bool operator!=(const Decimal& p_Otro) const { return m_unidades != p_Otro.m_unidades; }
    bool operator<(const Decimal& p_Otro) const { return m_unidades < p_Otro.m_unidades; }
    bool operator>(const Decimal& p_Otro) const { return m_unidades > p_Otro.m_unidades; }

private:
    Unidades m_unidades = 0;
};

}  // namespace prelmo
