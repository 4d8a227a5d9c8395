// An exact decimal sum of currency amounts: the totals of the official file
// add up to a million amounts of four decimals each, beyond what currency
// holds, so they are kept as a 128-bit count of ten-thousandths.
#pragma once

#include <string>

#include "runtime/Currency.h"

namespace returns {

class ImporteExacto {
public:
    ImporteExacto() = default;
    static ImporteExacto fromCurrency(runtime::Currency p_cur);
    // Whole part and hundredths, as in 999999999999999.99.
    static ImporteExacto fromHundredths(__int128 p_hundredths);

    ImporteExacto& operator+=(runtime::Currency p_cur)
    {
        m_raw += p_cur.raw();
        return *this;
    }
    ImporteExacto operator-() const;
    bool operator==(const ImporteExacto&) const = default;
    auto operator<=>(const ImporteExacto&) const = default;

    // Plain decimal text: optional "-", digits, "." and four decimals.
    std::string strTexto() const;
    __int128 raw() const { return m_raw; }

private:
    __int128 m_raw = 0;  // ten-thousandths
};

}  // namespace returns
