// The reference of one run (its electronic stamp): a prefix of four
// characters, six characters drawn from the moment (second, hour, day,
// month, minute, year) and random characters up to the length. It carries
// no check character; nothing reads the moment back out of it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/RandomSource.h"

namespace platform {
class Clock;
}

namespace prelmo {

class clsReferencia {
public:
    // Null clock or draws: the system's.
    explicit clsReferencia(const platform::Clock* p_Reloj = nullptr,
                           std::unique_ptr<platform::RandomSource> p_Azar = nullptr);
    ~clsReferencia();

    // Fitted to four characters; an empty text is ignored.
    void strPrefijo(const std::string& p_strPrefijo);
    // Taken only above 10.
    void intLongitud(std::int16_t p_intLongitud);
    // A new reference at every call.
    std::string strValor();

private:
    char strCaracterValor(std::int32_t p_lngValor);
    char strCaracterAleatorio();

    const platform::Clock* m_Reloj;
    std::unique_ptr<platform::RandomSource> m_Azar;
    std::string m_strPrefijo;
    std::int16_t m_intLongitud = 13;
};

}  // namespace prelmo
