/*
 * Builds a reference from one clock reading and a series of random draws. The moment's parts and
 * the filler share strCaracterValor, which draws between letter and digit, so two calls within one
 * second can differ.
 */
#include "prelmo/clsReferencia.h"

#include "platform/Clock.h"
#include "platform/RandomSource.h"
#include "prelmo/Principal.h"
#include "runtime/Date.h"

namespace prelmo {

namespace {

// Letters of the letter form: no I or O, which read as digits on a form.
constexpr char kLetras[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
// Less the closing null: 24 letters, so a remainder stays within the text.
constexpr std::int32_t kNumLetras = sizeof(kLetras) - 1;

const platform::SystemClock& relojSistema()
{
    static const platform::SystemClock reloj;
    return reloj;
}

}  // namespace

// A clock passed in is borrowed and must outlive this object; the draws are owned.
clsReferencia::clsReferencia(const platform::Clock* p_Reloj, std::unique_ptr<platform::RandomSource> p_Azar)
    : m_Reloj(p_Reloj ? p_Reloj : &relojSistema()),
      m_Azar(p_Azar ? std::move(p_Azar) : std::make_unique<platform::SystemRandomSource>())
{
    strPrefijo("XUQ ");
}

clsReferencia::~clsReferencia() = default;

void clsReferencia::strPrefijo(const std::string& p_strPrefijo)
{
    if (p_strPrefijo.empty()) return;
    m_strPrefijo = strAjustarCadenaIzq(p_strPrefijo, 4);
}

void clsReferencia::intLongitud(std::int16_t p_intLongitud)
{
    // Four prefix and six moment characters already make 10.
    if (p_intLongitud > 10) m_intLongitud = p_intLongitud;
}

char clsReferencia::strCaracterValor(std::int32_t p_lngValor)
{
    const std::int32_t n = p_lngValor < 0 ? -p_lngValor : p_lngValor;
    // For 2024 the letter is J (2024 % 24 = 8), the digit 4.
    if (m_Azar->next() < 0.5) return kLetras[n % kNumLetras];
    return static_cast<char>('0' + n % 10);
}

char clsReferencia::strCaracterAleatorio()
{
    const auto numero = static_cast<std::int32_t>(m_Azar->next() * 1000.0);
    // One in four is a plain digit.
    if (m_Azar->next() < 0.75) return strCaracterValor(numero);
    return static_cast<char>('0' + numero % 10);
}

std::string clsReferencia::strValor()
{
    const runtime::Date ahora = m_Reloj->now();
    // Separate statements fix the order of the draws, year first, though the text begins with the
    // second.
    const char anio = strCaracterValor(ahora.year());
    const char mes = strCaracterValor(ahora.month());
    const char dia = strCaracterValor(ahora.day());
    const char hora = strCaracterValor(ahora.hour());
    const char minuto = strCaracterValor(ahora.minute());
    const char segundo = strCaracterValor(ahora.second());
    std::string valor = m_strPrefijo + segundo + hora + dia + mes + minuto + anio;
    // With the default length of 13 this adds three characters, positions 11 to 13.
    for (std::int32_t posicion = 11; posicion <= m_intLongitud; ++posicion) valor += strCaracterAleatorio();
    return valor;
}

}  // namespace prelmo
