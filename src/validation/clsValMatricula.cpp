// Plate analysis: prefix (letters or blanks, then an optional separator),
// digits (closed by the same separator), suffix (letters or blanks); then the
// format from the sizes of the three parts and, for the province formats, the
// province code of the prefix.
#include "validation/clsValMatricula.h"

#include "runtime/Text.h"
#include "validation/General.h"
#include "validation/TextRules.h"

namespace validation {

namespace {

constexpr std::size_t Failed = std::string::npos;
// One-letter codes are padded to two places; ValidarProvincia looks codes up with the blanks taken
// out.
constexpr std::string_view ProvinceCodes =
    "VI|AB|A |AL|O |AV|BA|B |BU|CC|CA|S |CS|CR|CO|CU|GI|GR|GU|SS|H |HU|IB|J |LE|L |LU|M |MA|MU|NA|OU|P |GC|PO|"
    "LO|SA|TF|SG|SE|SO|T |TE|TO|V |VA|BI|ZA|Z |CE|ML|C ";

std::string withoutBlanks(std::string_view s)
{
    std::string out;
    for (char c : s)
        if (c != ' ') out.push_back(c);
    return out;
}

}  // namespace

// The province codes are loaded once per object and are not touched by Iniciar_Propiedades, which
// runs again for each plate.
clsValMatricula::clsValMatricula() : m_provincias(runtime::Collection::create())
{
    General::booDescomponerCadena(ProvinceCodes, m_provincias, "|", false, true);
    Iniciar_Propiedades();
}

// The scans append to these strings and only ever raise m_parseError, so without this reset one
// bad plate would make the next ones fail too.
void clsValMatricula::Iniciar_Propiedades()
{
    m_strPrefijo.clear();
    m_booHay_Espacio_Prefijo = false;
    m_strDigitos.clear();
    m_strSufijo.clear();
    m_booHay_Espacio_Sufijo = false;
    m_booHay_Separador = false;
    m_strSeparador = "0";
    m_parseError = false;
    m_strFormato.clear();
    m_strProvincia.clear();
}

void clsValMatricula::strValor(std::string_view value)
{
    m_state.strValor(value);
    if (!m_state.needsAnalysis()) return;
    Iniciar_Propiedades();
    // Validar needs the three parts complete, so it is skipped when a scan fails.
    if (Analizar()) Validar();
    m_state.booValor_Cambiado(false);
}

void clsValMatricula::strSeparadores_Validos(std::string_view separators)
{
    if (separators == m_strSeparadores_Validos) return;
    m_strSeparadores_Validos = separators;
    if (!m_state.booValor_Iniciado()) return;
    m_state.booValor_Cambiado(true);
    // Copied because strValor takes a view and stores it into the state that owns this text.
    const std::string current = m_state.strValor();
    strValor(current);
}

// Each scan starts at the offset the previous one returned, and the first failure ends the chain.
// In "1234BCDF" the suffix stops after BCD, and the F left over gives error 4.
bool clsValMatricula::Analizar()
{
    return m_state.run("[VALMAT01]Analizar", [&] {
        const std::size_t p = Analizar_Prefijo(0);
        if (m_state.intError() >= 1 || p == Failed) return false;
        const std::size_t q = Analizar_Digitos(p);
        if (m_state.intError() >= 1 || q == Failed) return false;
        const std::size_t r = Analizar_Sufijo(q);
        if (m_state.intError() >= 1 || r == Failed) return false;
        if (r < m_state.strValor().size()) {
            m_state.intError(4);  // characters left after the suffix
            return false;
        }
        m_state.booFormato_Correcto(true);
        return true;
    });
}

// Blanks count as prefix characters, so "M 1234AB" has the two-place prefix "M ", while
// "M-1234-AB" has a prefix of one. A plate starting with a digit has an empty prefix, which is no
// error. A third letter is left to the digit scan, which then fails with error 2.
std::size_t clsValMatricula::Analizar_Prefijo(std::size_t from)
{
    const std::string& t = m_state.strValor();
    std::size_t at = from;
    while (at < t.size()) {
        const char c = t[at];
        if (text::isUpperLetter(c) || c == ' ') {
            if (m_strPrefijo.size() == 2) break;
            m_strPrefijo.push_back(c);
            if (c == ' ') m_booHay_Espacio_Prefijo = true;
            ++at;
            continue;
        }
        if (runtime::isDigit(c)) break;
        const std::size_t width = runtime::charBytes(t, at);
        const std::string_view character(t.data() + at, width);
        if (m_strSeparadores_Validos.empty() || m_strSeparadores_Validos.find(character) != std::string::npos) {
            m_booHay_Separador = true;
            m_strSeparador = character;
            at += width;
        } else {
            m_parseError = true;
        }
        break;
    }
    // A separator needs at least one letter before it, so "-1234BCD" is refused with error 1.
    if (m_booHay_Separador && withoutBlanks(m_strPrefijo).empty()) m_parseError = true;
    if (m_parseError) {
        m_state.intError(1);
        return Failed;
    }
    return at;
}

// Reads up to six digits and skips one separator if it equals the one after the prefix. Any other
// character, or a seventh digit, stays in place and makes the suffix scan fail with error 3.
std::size_t clsValMatricula::Analizar_Digitos(std::size_t from)
{
    const std::string& t = m_state.strValor();
    std::size_t at = from;
    while (at < t.size()) {
        const char c = t[at];
        if (runtime::isDigit(c)) {
            if (m_strDigitos.size() == 6) break;
            m_strDigitos.push_back(c);
            ++at;
            continue;
        }
        if (m_booHay_Separador && t.compare(at, m_strSeparador.size(), m_strSeparador) == 0)
            at += m_strSeparador.size();
        break;
    }
    if (m_strDigitos.empty()) {
        m_state.intError(2);
        return Failed;
    }
    return at;
}

std::size_t clsValMatricula::Analizar_Sufijo(std::size_t from)
{
    const std::string& t = m_state.strValor();
    std::size_t at = from;
    while (at < t.size()) {
        const char c = t[at];
        // Tested before the length, so a fourth character gives error 3 when it is not a letter or
        // blank, and error 4 when it is. An empty suffix passes.
        if (!text::isUpperLetter(c) && c != ' ') {
            m_parseError = true;
            break;
        }
        if (m_strSufijo.size() == 3) break;
        m_strSufijo.push_back(c);
        if (c == ' ') m_booHay_Espacio_Sufijo = true;
        ++at;
    }
    if (m_parseError) {
        m_state.intError(3);
        return Failed;
    }
    return at;
}

// Three-place suffixes need four digits and no province: "1234BCD" is 2N and "E1234BCD" is 2E. The
// other formats need a two-place prefix with a known province: "M 1234AB" is 11 and "M 123456" is
// 13. Any other combination leaves the format empty and the plate refused.
bool clsValMatricula::Validar()
{
    if (!m_state.booValor_Iniciado() || !m_state.booFormato_Correcto()) return false;
    const std::size_t digits = m_strDigitos.size();
    if (m_strSufijo.size() == 3) {
        if (m_strSufijo.find(' ') == std::string::npos && digits == 4) {
            if (m_strPrefijo.empty()) m_strFormato = "2N";
            else if (m_strPrefijo == "E") m_strFormato = "2E";
            else if (m_strPrefijo == "R") m_strFormato = "2R";
            else if (m_strPrefijo == "C") m_strFormato = "2C";
        }
    } else if (m_strPrefijo.size() == 2) {
        if (digits == 4 && m_strSufijo.size() == 2) m_strFormato = "11";
        else if (digits == 5 && m_strSufijo == "VE") m_strFormato = "14";
        else if (digits == 5 && m_strSufijo == "R") m_strFormato = "15";
        else if (digits == 5 && m_strSufijo.size() == 1) m_strFormato = "12";
        else if (digits == 6 && m_strSufijo.empty()) m_strFormato = "13";
        // When the province is unknown the plate is refused, but m_strFormato keeps the format
        // found.
        if (!m_strFormato.empty() && !ValidarProvincia()) return false;
    }
    if (m_strFormato.empty()) return false;
    m_state.booValor_Correcto(true);
    return m_state.booValor_Correcto();
}

bool clsValMatricula::ValidarProvincia()
{
    if (!m_state.booValor_Iniciado() || !m_state.booFormato_Correcto()) return false;
    if (m_strSufijo.size() != 3 && m_strPrefijo.size() == 2) {
        // Blanks are dropped wherever they stand, so "M " and " M" both look up "M". A prefix of
        // two blanks gives an empty code and is refused below whatever the lookup says.
        const std::string code = withoutBlanks(m_strPrefijo);
        if (General::booExisteClave(m_provincias, code)) m_strProvincia = code;
    }
    if (m_strProvincia.empty()) return false;
    m_state.booProvincia_Correcto(true);
    return m_state.booProvincia_Correcto();
}

// Drops the separators but keeps the blanks: "M -1234-AB" gives "M 1234AB".
std::string clsValMatricula::strMatricula() const
{
    return ok() ? m_strPrefijo + m_strDigitos + m_strSufijo : std::string();
}

std::string clsValMatricula::strMatriculaS() const
{
    if (!ok()) return {};
    const std::string s = m_booHay_Separador ? m_strSeparador : std::string("-");
    std::string out = m_strPrefijo;
    // A part that is empty or all blanks gets no separator: "1234BCD" gives "1234-BCD", and "M
    // 123456" gives "M -123456".
    if (!withoutBlanks(m_strPrefijo).empty()) out += s;
    out += m_strDigitos;
    if (!withoutBlanks(m_strSufijo).empty()) out += s;
    out += m_strSufijo;
    return out;
}

}  // namespace validation
