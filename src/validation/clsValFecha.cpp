// Date analysis: three scans (day, month, year in the chosen order), the
// century rule for short years, then the calendar check. A date uses no
// separator, or the one found after its first part, again after the month.
#include "validation/clsValFecha.h"

#include "platform/Clock.h"
#include "runtime/Text.h"

namespace validation {

namespace {

// Marks a scan that failed; no offset inside a text can equal it.
constexpr std::size_t Failed = std::string::npos;
// Indexed by month minus 1, with S for a month of 31 days: index 0 (January) is S, index 3 (April)
// is N.
constexpr std::string_view MonthsOf31 = "SNSNSNSSNSNS";

}  // namespace

clsValFecha::clsValFecha(CenturyPivot pivot) : m_pivot(pivot) { Iniciar_Propiedades(); }

// Century years follow the quotient by 100: 1900 gives 19, not a multiple of 4, so it is not a
// leap year; 2000 gives 20 and is. Year 0 is refused before the arithmetic, which would accept it.
bool clsValFecha::booBisiesto(int year)
{
    if (year == 0) return false;
    if (year % 100 != 0) return year % 4 == 0;
    return (year / 100) % 4 == 0;
}

// Has to run before each analysis, because the scans append digits to these strings and would
// otherwise add to those of the previous date. The separator "0" only fills the field while
// m_booHay_Separador is false.
void clsValFecha::Iniciar_Propiedades()
{
    m_strDia.clear();
    m_strMes.clear();
    m_strAno.clear();
    m_intDia = m_intMes = m_intAno = 0;
    m_booHay_Separador = false;
    m_strSeparador = "0";
    m_intAno_con_siglo = 0;
    m_strAno_con_Siglo.clear();
}

void clsValFecha::strValor(std::string_view value)
{
    m_state.strValor(value);
    if (!m_state.needsAnalysis()) return;
    Iniciar_Propiedades();
    // The calendar check runs only on a text whose three parts were all read, as it relies on the
    // numbers and the completed year that Analizar leaves.
    if (Analizar()) Validar();
    m_state.booValor_Cambiado(false);
}

// Repeats the analysis of the same text after an option changes; the changed flag is raised first
// so that strValor does not take the text as already analysed. The text is copied because strValor
// takes a view and stores it into the state that the view would otherwise point into.
void clsValFecha::analyseAgain()
{
    if (!m_state.booValor_Iniciado()) return;
    m_state.booValor_Cambiado(true);
    const std::string current = m_state.strValor();
    strValor(current);
}

void clsValFecha::strSeparadores_Validos(std::string_view separators)
{
    if (separators == m_strSeparadores_Validos) return;
    m_strSeparadores_Validos = separators;
    analyseAgain();
}

void clsValFecha::Formato(tipFormatoFecha format)
{
    if (format == m_Formato) return;
    m_Formato = format;
    analyseAgain();
}

void clsValFecha::intAno_Mayor_Valido(std::int16_t year)
{
    // A refused bound is dropped silently, so the order of calls matters. To go from 1900-1950 to
    // 2000-2050 the upper bound must be set first; a lower bound of 2000 would be ignored while
    // the upper one is still 1950.
    if (year < 1500 || year > 2500 || year == m_intAno_Mayor_Valido || year <= m_intAno_Menor_Valido) return;
    m_intAno_Mayor_Valido = year;
    analyseAgain();
}

void clsValFecha::intAno_Menor_Valido(std::int16_t year)
{
    if (year < 1500 || year > 2500 || year == m_intAno_Menor_Valido || year >= m_intAno_Mayor_Valido) return;
    m_intAno_Menor_Valido = year;
    analyseAgain();
}

bool clsValFecha::Analizar()
{
    return m_state.run("[ValFecha]Analizar", [&] {
        std::size_t at = 0;
        if (m_Formato == tipffDDMMAAAA) {
            // Only the first part may introduce a separator. The month accepts that same one, and
            // the last part accepts none, so a trailing separator is an error.
            if ((at = Analizar_Dia(at, true)) == Failed) return false;
            if ((at = Analizar_Mes(at)) == Failed) return false;
            if ((at = Analizar_Ano(at, false)) == Failed) return false;
        } else if (m_Formato == tipffaaaammdd) {
            if ((at = Analizar_Ano(at, true)) == Failed) return false;
            if ((at = Analizar_Mes(at)) == Failed) return false;
            if ((at = Analizar_Dia(at, false)) == Failed) return false;
        } else {
            return false;
        }
        // The last scan refuses anything but digits, so what remains here starts with a digit too
        // many: in "010120245" the year takes 2024 and the final 5 gives error 4.
        if (at < m_state.strValor().size()) {
            m_state.intError(4);
            return false;
        }
        // From here ok() is true and the parts can be read, even if Validar then refuses the date.
        m_state.booFormato_Correcto(true);
        Asignar_Siglo_Ano();
        return true;
    });
}

// Takes digits greedily up to maxDigits and appends them to the given string, which must be empty
// on entry. Without separators, short parts are therefore not recognised: year first, "240105"
// reads year 2401 and month 05, and the missing day gives error 1. With separators, "24-1-5" reads
// as intended.
std::size_t clsValFecha::scanPart(std::size_t from, std::size_t maxDigits, bool separatorAfter, std::int16_t code,
                                  std::string& digits)
{
    const std::string& t = m_state.strValor();
    std::size_t at = from;
    while (at < t.size()) {
        const char c = t[at];
        if (runtime::isDigit(c)) {
            if (digits.size() == maxDigits) break;  // the digit begins the next part
            digits.push_back(c);
            ++at;
            continue;
        }
        const std::size_t width = runtime::charBytes(t, at);
        const std::string_view character(t.data() + at, width);
        // An empty separator list accepts any character that is not a digit. The whole character
        // is compared and skipped, not one byte, so a separator of several bytes stays in one
        // piece.
        if (separatorAfter &&
            (m_strSeparadores_Validos.empty() || m_strSeparadores_Validos.find(character) != std::string::npos)) {
            m_booHay_Separador = true;
            m_strSeparador = character;
            at += width;
            break;
        }
        m_state.intError(code);
        return Failed;
    }
    // Reached with no digits when the text has ended or starts with a separator, as in "/1/24".
    if (digits.empty()) {
        m_state.intError(code);
        return Failed;
    }
    return at;
}

std::size_t clsValFecha::Analizar_Dia(std::size_t from, bool separatorAfter)
{
    const std::size_t next = scanPart(from, 2, separatorAfter, 1, m_strDia);
    // The conversion cannot throw: a scan that succeeds leaves one or two digits.
    if (next != Failed) m_intDia = static_cast<std::int16_t>(std::stoi(m_strDia));
    return next;
}

std::size_t clsValFecha::Analizar_Ano(std::size_t from, bool separatorAfter)
{
    const std::size_t next = scanPart(from, 4, separatorAfter, 3, m_strAno);
    if (next != Failed) m_intAno = static_cast<std::int16_t>(std::stoi(m_strAno));
    return next;
}

// Differs from scanPart in accepting just the separator already found. In "0102/2024" the day ends
// at its second digit without one, so the slash after the month gives error 2.
std::size_t clsValFecha::Analizar_Mes(std::size_t from)
{
    const std::string& t = m_state.strValor();
    std::size_t at = from;
    while (at < t.size()) {
        const char c = t[at];
        if (runtime::isDigit(c)) {
            if (m_strMes.size() == 2) break;
            m_strMes.push_back(c);
            ++at;
            continue;
        }
        // The month only closes with the separator found after the first part.
        if (m_booHay_Separador && t.compare(at, m_strSeparador.size(), m_strSeparador) == 0) {
            at += m_strSeparador.size();
            break;
        }
        m_state.intError(2);
        return Failed;
    }
    if (m_strMes.empty()) {
        m_state.intError(2);
        return Failed;
    }
    m_intMes = static_cast<std::int16_t>(std::stoi(m_strMes));
    return at;
}

// Completes the year as number and as text, choosing by the digits typed and not by the value: "5"
// becomes 2005, while "0005" stays year 5 and is left to the range check.
void clsValFecha::Asignar_Siglo_Ano()
{
    const int y = m_intAno;
    switch (m_strAno.size()) {
    case 1:
        m_intAno_con_siglo = static_cast<std::int16_t>(2000 + y);
        m_strAno_con_Siglo = "200" + m_strAno;
        break;
    case 2: {
        int current = platform::clock().today().year();
        // A clock at 2000 or earlier is replaced by 2020, which gives pivot 21 or 20 according to
        // the mode.
        if (current <= 2000) current = 2020;
        // With the clock in 2024 and NextYear the pivot is 25: "25" becomes 2025 and "26" becomes
        // 1926. With ThisYear, "25" already becomes 1925.
        const int pivot = (m_pivot == CenturyPivot::NextYear ? current + 1 : current) % 2000;
        if (y > pivot) {
            m_intAno_con_siglo = static_cast<std::int16_t>(1900 + y);
            m_strAno_con_Siglo = "19" + m_strAno;
        } else {
            m_intAno_con_siglo = static_cast<std::int16_t>(2000 + y);
            m_strAno_con_Siglo = "20" + m_strAno;
        }
        break;
    }
    case 3:
        // Three digits lack only the millennium: "850" becomes 1850 and "024" becomes 2024.
        if (y >= 500) {
            m_intAno_con_siglo = static_cast<std::int16_t>(1000 + y);
            m_strAno_con_Siglo = "1" + m_strAno;
        } else {
            m_intAno_con_siglo = static_cast<std::int16_t>(2000 + y);
            m_strAno_con_Siglo = "2" + m_strAno;
        }
        break;
    default:
        m_intAno_con_siglo = static_cast<std::int16_t>(y);
        m_strAno_con_Siglo = m_strAno;
        break;
    }
}

// The first failing check sets the error code, so the order decides what is reported: 31 February
// gives 14, 30 February gives 15, and 29 February 2023 gives 16.
bool clsValFecha::Validar()
{
    if (!m_state.booValor_Iniciado() || !m_state.booFormato_Correcto()) return false;
    const auto refuse = [&](std::int16_t code) {
        m_state.intError(code);
        return false;
    };
    if (m_intDia < 1 || m_intDia > 31) return refuse(10);
    if (m_intMes < 1 || m_intMes > 12) return refuse(11);
    if (m_intAno_con_siglo > m_intAno_Mayor_Valido) return refuse(12);
    if (m_intAno_con_siglo < m_intAno_Menor_Valido) return refuse(13);
    // The month range must have been checked before this, since the month is used as an index.
    if (m_intDia == 31 && MonthsOf31[static_cast<std::size_t>(m_intMes - 1)] != 'S') return refuse(14);
    if (m_intMes == 2 && m_intDia > 28) {
        if (m_intDia >= 30) return refuse(15);
        if (!booBisiesto(m_intAno_con_siglo)) return refuse(16);
    }
    m_state.booValor_Correcto(true);
    return true;
}

// ---- parts and layouts -------------------------------------------------------

std::string clsValFecha::strDia_dd() const
{
    if (!ok()) return {};
    return m_strDia.size() == 1 ? "0" + m_strDia : m_strDia;
}

std::string clsValFecha::strMes_mm() const
{
    if (!ok()) return {};
    return m_strMes.size() == 1 ? "0" + m_strMes : m_strMes;
}

// Cut from the completed year, not from the typed digits, so a year typed as "5" gives "05".
std::string clsValFecha::strAno_aa() const
{
    const std::string year = strAno_con_Siglo();
    return year.size() <= 2 ? year : year.substr(year.size() - 2);
}

// A blank cannot be asked for as separator, because it stands for the default: "5-2-24" with " "
// is written with "-", and "050224" with "/".
std::string clsValFecha::separatorFor(std::optional<std::string_view> requested) const
{
    if (requested) {
        const std::string_view wanted = requested->empty() ? std::string_view(" ") : runtime::firstChar(*requested);
        if (wanted != " ") return std::string(wanted);
    }
    return m_booHay_Separador ? m_strSeparador : std::string("/");
}

std::string clsValFecha::strFechaS_ddmmaa(std::optional<std::string_view> p_strSeparador) const
{
    // Without this check the empty parts would still be joined and leave two bare separators.
    if (!ok()) return {};
    const std::string s = separatorFor(p_strSeparador);
    return strDia_dd() + s + strMes_mm() + s + strAno_aa();
}

std::string clsValFecha::strFechaS_ddmmaaaa(std::optional<std::string_view> p_strSeparador) const
{
    if (!ok()) return {};
    const std::string s = separatorFor(p_strSeparador);
    return strDia_dd() + s + strMes_mm() + s + strAno_aaaa();
}

std::string clsValFecha::strFechaS_aammdd(std::optional<std::string_view> p_strSeparador) const
{
    if (!ok()) return {};
    const std::string s = separatorFor(p_strSeparador);
    return strAno_aa() + s + strMes_mm() + s + strDia_dd();
}

std::string clsValFecha::strFechaS_aaaammdd(std::optional<std::string_view> p_strSeparador) const
{
    if (!ok()) return {};
    const std::string s = separatorFor(p_strSeparador);
    return strAno_aaaa() + s + strMes_mm() + s + strDia_dd();
}

std::string clsValFecha::strFecha_ddmmaa() const { return ok() ? strDia_dd() + strMes_mm() + strAno_aa() : ""; }

std::string clsValFecha::strFecha_ddmmaaaa() const
{
    return ok() ? strDia_dd() + strMes_mm() + strAno_aaaa() : "";
}

std::optional<std::string> clsValFecha::strFecha_aammdd() const
{
    if (!ok()) return std::nullopt;
    return strAno_aa() + strMes_mm() + strDia_dd();
}

std::string clsValFecha::strFecha_aaaammdd() const
{
    return ok() ? strAno_aaaa() + strMes_mm() + strDia_dd() : "";
}

// Follows the order in which the date was typed, so "5/2/24" gives "05022024" day first.
std::string clsValFecha::strFecha() const
{
    if (m_Formato == tipffDDMMAAAA) return strFecha_ddmmaaaa();
    if (m_Formato == tipffaaaammdd) return strFecha_aaaammdd();
    return {};
}

std::string clsValFecha::strFechaS() const
{
    if (m_Formato == tipffDDMMAAAA) return strFechaS_ddmmaaaa();
    if (m_Formato == tipffaaaammdd) return strFechaS_aaaammdd();
    return {};
}

}  // namespace validation
