// Exact sums of currency amounts for the totals of the official file.
#include "returns/ImporteExacto.h"

#include <algorithm>

namespace returns {

ImporteExacto ImporteExacto::fromCurrency(runtime::Currency p_cur)
{
    ImporteExacto out;
    out.m_raw = p_cur.raw();
    return out;
}

// One hundredth is 100 ten-thousandths: 12345 becomes 1234500, which prints as 123.4500.
ImporteExacto ImporteExacto::fromHundredths(__int128 p_hundredths)
{
    ImporteExacto out;
    out.m_raw = p_hundredths * 100;
    return out;
}

ImporteExacto ImporteExacto::operator-() const
{
    ImporteExacto out;
    out.m_raw = -m_raw;
    return out;
}

// Digits are gathered from the last to the first, padded to five and reversed: -25 gives "52",
// "52000", "00025" and then "-0.0025". Zero gives "0.0000".
std::string ImporteExacto::strTexto() const
{
    const bool negative = m_raw < 0;
    // Adding 1 before negating keeps the lowest 128-bit value from overflowing, as it has no
    // positive counterpart.
    unsigned __int128 magnitude = negative ? static_cast<unsigned __int128>(-(m_raw + 1)) + 1
                                           : static_cast<unsigned __int128>(m_raw);
    std::string digits;
    do {
        digits += static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    while (digits.size() < 5) digits += '0';
    std::reverse(digits.begin(), digits.end());
    digits.insert(digits.size() - 4, ".");
    return negative ? "-" + digits : digits;
}

}  // namespace returns
