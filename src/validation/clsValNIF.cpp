// Tax identifier analysis. NIF and NIE letters follow the published table of
// remainders modulo 23 for every number (Y and Z stand for 1 and 2 in front of
// the seven digits, X for nothing). The CIF control is the published rule over
// the seven digits; which kinds take the digit and which the letter is fixed
// below in Validar.
#include "runtime/Version.h"
#include "validation/clsValNIF.h"

#include "runtime/Text.h"

#include <array>
#include <cstdint>

namespace validation {

namespace {

// The '0' entry stands for any leading digit; AnalizarComoNif maps the first character to it
// before the lookup.
constexpr std::string_view NaturalLetters = "0KLXYZTM";
constexpr std::string_view LegalLetters = "ABCDEFGHNPQSJRUVW";
// Letter of each remainder modulo 23, from remainder 0.
constexpr std::string_view NifLetters = "TRWAGMYFPDXBNJZSQVHLCKE";
// CIF control letter of each control value, from 0.
constexpr std::string_view CifLetters = "JABCDEFGHI";
constexpr std::string_view TestPrefix = "QZRA";

// Each byte's position in a list of letters, -1 when absent: every
// identifier checked asks it several times.
using Positions = std::array<std::int8_t, 256>;
// Absent letters need -1 because 0 is a real position, that of '0' or 'A'. The unsigned casts here
// and in positionOf keep bytes above 127 from becoming negative indexes where char is signed.
constexpr Positions positionsIn(std::string_view letters)
{
    Positions table{};
    table.fill(-1);
    for (std::size_t i = 0; i < letters.size(); ++i)
        table[static_cast<unsigned char>(letters[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr Positions NaturalPositions = positionsIn(NaturalLetters);
constexpr Positions LegalPositions = positionsIn(LegalLetters);
constexpr int positionOf(const Positions& table, char letter) { return table[static_cast<unsigned char>(letter)]; }

}  // namespace

clsValNIF::clsValNIF() : clsValNIF(buildRevision()) {}

clsValNIF::clsValNIF(int buildRevision) : m_buildRevision(buildRevision) { clearResults(); }

int clsValNIF::buildRevision() { return runtime::kVersionRevision; }

bool clsValNIF::testIdentifier() const
{
    // All three conditions must hold. m_intAppRevision starts at 0, so the prefix has no effect
    // until intAppRevision is given a positive number, and a build revision of 0 turns it off
    // whatever that number is.
    return m_intAppRevision > 0 && m_buildRevision != 0 && std::string_view(m_state.strValor()).starts_with(TestPrefix);
}

bool clsValNIF::naturalKind(char letter) const
{
    // booPF is asked first because m_kindPosition is shared with the legal kinds: position 1 is
    // 'K' in one list and 'B' in the other.
    return booPF() && m_kindPosition == positionOf(NaturalPositions, letter);
}

bool clsValNIF::legalKind(char letter) const
{
    return booPJ() && m_kindPosition == positionOf(LegalPositions, letter);
}

std::string clsValNIF::strLetra_Control() const
{
    // This is the expected letter, not the one typed. For a legal entity it is filled even where
    // Validar accepts only the digit, so a "B" value can answer both here and in
    // strDigito_Control.
    if (!booFmt_Correcto() || m_letraControl == 0) return {};
    return std::string(1, m_letraControl);
}

std::string clsValNIF::strDigito_Control() const
{
    if (!booFmt_Correcto() || m_digitoControl == 0) return {};
    return std::string(1, m_digitoControl);
}

// m_kindPosition is left alone: the kind queries look at it only after m_booPF or m_booPJ, and the
// analysis that sets either flag also sets the position.
void clsValNIF::clearResults()
{
    m_booPF = false;
    m_booPJ = false;
    m_letraControl = 0;
    m_digitoControl = 0;
}

void clsValNIF::booDesconocido(bool value)
{
    if (value == m_booDesconocido) return;
    m_booDesconocido = value;
    if (m_state.booValor_Iniciado()) {
        // The text itself has not changed, so it must be marked as changed to be analysed under
        // the new setting.
        m_state.booValor_Cambiado(true);
        // A copy, because strValor gives a reference into m_state, which Asignar_Valor writes to.
        const std::string current = m_state.strValor();
        Asignar_Valor(current, Kind::Automatic);
    }
}

void clsValNIF::Asignar_Valor(std::string_view value, Kind kind)
{
    m_state.run(
        "[ValNif] Asignar_Valor",
        [&] {
            std::string normal = runtime::toUpper(runtime::trimView(value));
            const std::size_t length = runtime::charCount(normal);
            // Lengths are in characters, not bytes. With letters at the ends the zeros bring the
            // value to nine characters: "123A" becomes "00000123A" and "X123L" becomes
            // "X0000123L". Longer or empty values are not touched.
            if (!m_booDesconocido && m_booAutoFormato && length >= 1 && length <= 8) {
                const bool firstDigit = runtime::isDigit(normal.front());
                const bool lastDigit = runtime::isDigit(normal.back());
                if (firstDigit && lastDigit) {
                    // "1234" becomes "00001234", eight characters, which both analyses then refuse
                    // with code 2.
                    normal.insert(0, 8 - length, '0');  // no letter is added: too short on purpose
                } else if (firstDigit) {
                    normal.insert(0, 9 - length, '0');
                } else {
                    normal.insert(runtime::byteOffset(normal, 1), 9 - length, '0');
                }
            }
            m_state.strValor(normal);
            if (m_state.needsAnalysis()) {
                clearResults();
                // Validar compares against the control characters that Analizar leaves behind, so
                // it runs second and only for a well-formed value.
                if (Analizar(kind)) Validar(kind);
                m_state.booValor_Cambiado(false);
            }
            return true;
        },
        0);
}

// Decides the format only; a wrong check character still counts as well formed and is left to
// Validar. Automatic tries the NIF first and the CIF only if that is refused, so ordinary values
// get one group at most.
bool clsValNIF::Analizar(Kind kind)
{
    bool result = false;
    m_state.run(
        "[ValNif] Analizar",
        [&] {
            if (!m_state.booValor_Iniciado()) return false;
            switch (kind) {
            case Kind::Nif:
                if (AnalizarComoNif()) {
                    m_state.booFormato_Correcto(true);
                    m_booPF = true;
                }
                break;
            case Kind::Cif:
                if (AnalizarComoCif()) {
                    m_state.booFormato_Correcto(true);
                    m_booPJ = true;
                }
                break;
            case Kind::Automatic:
                if (AnalizarComoNif()) {
                    m_state.booFormato_Correcto(true);
                    m_booPF = true;
                    // The NIF analysis takes a test identifier first, so the CIF one never runs
                    // for it here. Both groups are set, but with position -1 no particular kind
                    // answers true.
                    if (testIdentifier()) m_booPJ = true;
                } else if (AnalizarComoCif()) {
                    m_state.booFormato_Correcto(true);
                    m_booPJ = true;
                }
                break;
            }
            // Done after the analysis, so a recognised value keeps its group and control letter,
            // while an unrecognised one is well formed with neither.
            if (m_booDesconocido) m_state.booFormato_Correcto(true);
            result = m_state.booFormato_Correcto();
            return true;
        },
        0);
    return result;
}

bool clsValNIF::AnalizarComoNif()
{
    return m_state.run(
        "[ValNif] AnalizarComoNif",
        [&] {
            const auto refuse = [&](std::int16_t code) {
                m_state.intError(code);
                return false;
            };
            const std::string& v = m_state.strValor();
            const std::size_t length = runtime::charCount(v);
            if (length >= 10) return refuse(1);
            if (length < 9) return refuse(2);

            const char first = v[0];
            char kindLetter;
            if (first == 'Y' || first == 'Z') {
                kindLetter = first;
            } else {
                // Must come before the table lookup: the test prefix starts with 'Q', which is not
                // a natural letter and would be refused with code 4. The length rules above still
                // apply to it.
                if (testIdentifier()) {
                    // A test identifier has no kind and no control letter.
                    m_kindPosition = -1;
                    return true;
                }
                kindLetter = runtime::isDigit(first) ? '0' : first;
            }
            const int position = positionOf(NaturalPositions, kindLetter);
            if (position < 0) return refuse(4);
            m_kindPosition = position;

            // The length was counted in characters but these are bytes. A multi-byte character
            // among them fails the digit test, and one in first place has already failed the
            // lookup, so the indexes stay within the text.
            for (std::size_t i = 1; i <= 7; ++i)
                if (!runtime::isDigit(v[i])) return refuse(5);

            // Y and Z stand for 1 and 2 before the seven digits; a digit is
            // itself the first of eight; K, L, M, T and X stand for nothing.
            long number = 0;
            if (kindLetter == '0') number = v[0] - '0';
            else if (kindLetter == 'Y') number = 1;
            else if (kindLetter == 'Z') number = 2;
            for (std::size_t i = 1; i <= 7; ++i) number = number * 10 + (v[i] - '0');
            // "12345678Z": 12345678 % 23 is 14, and entry 14 is 'Z'. "Y1234567X": the number is
            // 11234567, the remainder 10, the letter 'X'.
            m_letraControl = NifLetters[static_cast<std::size_t>(number % 23)];
            return true;
        },
        0);
}

bool clsValNIF::AnalizarComoCif()
{
    return m_state.run(
        "[ValNif] AnalizarComoCif",
        [&] {
            const auto refuse = [&](std::int16_t code) {
                m_state.intError(code);
                return false;
            };
            const std::string& v = m_state.strValor();
            const std::size_t length = runtime::charCount(v);
            if (length >= 10) return refuse(1);
            if (length < 9) return refuse(2);
            if (runtime::isDigit(v[0])) return refuse(3);
            const int position = positionOf(LegalPositions, v[0]);
            if (position < 0) return refuse(4);
            m_kindPosition = position;
            // Reached in Cif mode. The kind stays that of 'Q', and no control character is worked
            // out, so Validar has to accept the value by its prefix.
            if (testIdentifier()) return true;

            for (std::size_t i = 1; i <= 7; ++i)
                if (!runtime::isDigit(v[i])) return refuse(5);

            // Digits at the value's positions 2, 4, 6 and 8 are doubled and
            // their products' digits added; those at 3, 5 and 7 added as such.
            int sum = 0;
            for (std::size_t i = 1; i <= 7; ++i) {
                const int d = v[i] - '0';
                if (i % 2 == 1) {
                    const int twice = 2 * d;
                    sum += twice / 10 + twice % 10;
                } else {
                    sum += d;
                }
            }
            // For "B12345674" the doubled digits 1, 3, 5, 7 give 2+6+1+5 = 14 and the others 2+4+6
            // = 12; the sum 26 gives control 4, or letter 'D'. The outer modulo turns 10 into 0
            // when the sum ends in 0.
            const int control = (10 - sum % 10) % 10;
            // For N and W the digit stays 0, meaning none, so a typed digit can never match in
            // Validar.
            if (v[0] != 'N' && v[0] != 'W') m_digitoControl = static_cast<char>('0' + control);
            m_letraControl = CifLetters[static_cast<std::size_t>(control)];
            return true;
        },
        0);
}

bool clsValNIF::Validar(Kind kind)
{
    m_state.run(
        "[ValNif] Validar",
        [&] {
            if (!m_state.booValor_Iniciado() || !m_state.booFormato_Correcto()) return false;
            const std::string& v = m_state.strValor();
            // The control characters are plain ASCII, so the last character
            // is one when the last byte is.
            const auto equals = [&](char c) { return c != 0 && !v.empty() && v.back() == c; };
            bool correct = false;
            if ((kind == Kind::Automatic || kind == Kind::Nif) && m_booPF) {
                if (equals(m_letraControl) || testIdentifier()) correct = true;
            }
            if (!correct && (kind == Kind::Automatic || kind == Kind::Cif) && m_booPJ) {
                // P, Q, S and R accept the letter alone, N and W too since they have no digit, and
                // the remaining kinds the digit alone. With control 4, a "P" value must end in 'D'
                // and a "B" value in '4'.
                const bool takesLetterOnly = booPJOrganismoEstatalLocal() || booPJInstitucionReligiosa();
                if (equals(m_digitoControl) && !takesLetterOnly) correct = true;
                else if (equals(m_letraControl) && (booPJEntidadNoResidente() || takesLetterOnly)) correct = true;
                else if (testIdentifier()) correct = true;
            }
            // Overrides a failed comparison as well, so with this setting on a wrong check
            // character still passes.
            if (m_booDesconocido) correct = true;
            if (correct) m_state.booValor_Correcto(true);
            return true;
        },
        0);
    return m_state.booValor_Correcto();
}

}  // namespace validation
