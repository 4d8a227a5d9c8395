// The field's values: the default, the formatting of a value for its place
// (refused values leave the class's fill and a message), its raw text in a
// record, the writing of a value into a record, and the value a field takes
// from each kind of value collection when a record is built.
#include "formats/ClsCampo.h"
#include "formats/DirectWrite.h"
#include "formats/RecordLayout.h"

#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace formats {

using runtime::Collection;
using runtime::Variant;

namespace {

bool digitsOnly(std::string_view t)
{
    // An empty text passes, which is how a blank value of a NUM field becomes all zeros.
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// A field's value in a MAC collection: under its key, whose usual place is
// the field's counter. Keys are unique, so the item there holding this very
// key is the one asked for.
inline const Variant* masterValue(const Collection& datos, std::string_view clave, std::size_t hash, std::int32_t contador)
{
    const Variant* encontrado = datos.findAt(contador, clave, hash);
    // Places drift from counters when some field was not loaded: with counters 1, 2 and 4, the key
    // of 4 sits in third place and only this search finds it.
    return encontrado ? encontrado : datos.find(clave, hash);
}

// Zero or less gives an empty text, so callers can subtract widths without testing the result.
std::string ceros(std::int64_t n) { return n > 0 ? std::string(static_cast<std::size_t>(n), '0') : std::string(); }

// Byte marks of a value: a control character that formatting drops, and a
// byte outside ASCII.
constexpr unsigned char kControl = 1;
// The marks are separate bits, so one pass that ORs them over a value tells whether it holds
// either kind.
constexpr unsigned char kNoAscii = 2;
constexpr auto kMarcas = [] {
    std::array<unsigned char, 256> marcas{};
    marcas['\t'] |= kControl;
    marcas['\n'] |= kControl;
    marcas['\r'] |= kControl;
    // The table is indexed by unsigned char; a plain char may be negative for these bytes.
    for (int c = 0x80; c < 0x100; ++c) marcas[static_cast<std::size_t>(c)] |= kNoAscii;
    return marcas;
}();

}  // namespace

// The field's own fixed text wins unless it is blank or FILLER, compared trimmed and in capitals;
// then the type's default is used. The text comes back unformatted, so strValorFichero_ValDefect
// still passes it through appendFileValue.
std::string ClsCampo::strValorDefectoCampo() const
{
    std::string valor;
    platform::guarded("Valor Defecto '" + m_strNombreCampo + "'", [&] {
        valor = m_strCampoCiego;
        const std::string comparado = runtime::trimUpper(valor);
        if (comparado.empty() || comparado == "FILLER") {
            Clase();  // a type outside the table shows its box here
            valor = m_tipo ? std::string(m_tipo->defecto) : std::string();
        }
    });
    return valor;
}

// The fill for a refused value. It takes L characters as long as L covers the fixed sign and
// decimals: with L = 8, DEC3 gives "+000.000", DEC3_MAS "0000.000" and NUM_SIGNO "+0000000".
std::string ClsCampo::padding(FieldClass clase) const
{
    const std::int64_t L = m_intLongCampo;
    switch (clase) {
    case FieldClass::TXT: return std::string(static_cast<std::size_t>(L > 0 ? L : 0), ' ');
    case FieldClass::NUM:
    case FieldClass::CENT:
    case FieldClass::CENT3: return ceros(L);
    case FieldClass::NUM_SIGNO:
    case FieldClass::NUMN:
    case FieldClass::CENT_SIGNO:
    case FieldClass::CENT3_SIGNO: return "+" + ceros(L - 1);
    case FieldClass::DEC3: return "+" + ceros(L - 5) + ".000";
    case FieldClass::DEC3_MAS: return ceros(L - 4) + ".000";
    }
    return {};
}

std::string ClsCampo::strMensajeRechazo(FieldClass clase, std::string_view valor) const
{
    // Callers take an empty message to mean the value was accepted, writeAppended among them, so
    // each class that can refuse a value needs a text here.
    const std::string v(valor);
    const std::string& n = m_strNombreCampo;
    switch (clase) {
    case FieldClass::TXT: return runtime::systemText("formats.rejectText", {v, n});
    case FieldClass::NUM: return runtime::systemText("formats.rejectNum", {v, n});
    case FieldClass::NUM_SIGNO: return runtime::systemText("formats.rejectSignedNum", {v, n});
    case FieldClass::NUMN: return runtime::systemText("formats.rejectNumn", {v, n});
    case FieldClass::DEC3: return runtime::systemText("formats.rejectDec3", {v, n});
    case FieldClass::DEC3_MAS: return runtime::systemText("formats.rejectUnsignedDec3", {v, n});
    case FieldClass::CENT: return runtime::systemText("formats.rejectCent", {v, n});
    case FieldClass::CENT_SIGNO: return runtime::systemText("formats.rejectSignedCent", {v, n});
    case FieldClass::CENT3: return runtime::systemText("formats.rejectCent3", {v, n});
    case FieldClass::CENT3_SIGNO: return runtime::systemText("formats.rejectSignedCent3", {v, n});
    }
    return {};
}

bool ClsCampo::booFormatearTexto(std::string_view p_strValor, std::string& p_strParte) const
{
    // The fill is set before anything can fail, so a failure below still leaves a text of the
    // right width. The other formatters start the same way.
    p_strParte = padding(FieldClass::TXT);
    return platform::guarded("Formatear Valor Texto", [&] {
        const std::string_view t = runtime::trimView(p_strValor);
        const std::int64_t largo = static_cast<std::int64_t>(runtime::charCount(t));
        // Widths count characters, not bytes. Text that is too long is cut rather than refused:
        // width 3 turns "abcd" into "abc", and width 6 turns " ab " into "ab" and four blanks.
        if (largo < m_intLongCampo)
            p_strParte = std::string(t) + std::string(static_cast<std::size_t>(m_intLongCampo - largo), ' ');
        else
            p_strParte =
                std::string(runtime::leftChars(t, m_intLongCampo > 0 ? static_cast<std::size_t>(m_intLongCampo) : 0));
        return true;
    });
}

bool ClsCampo::booFormatearNumero(std::string_view p_strValor, bool p_booConSigno, std::string& p_strParte) const
{
    p_strParte = padding(p_booConSigno ? FieldClass::NUM_SIGNO : FieldClass::NUM);
    // The system's own title, without its accent.
    return platform::guarded("Formatear Valor Numerico", [&] {
        std::string t(runtime::trimView(p_strValor));
        std::string resultado;
        if (!p_booConSigno) {
            if (!digitsOnly(t)) return false;
            // Leading zeros go before the width is tested, so "00012" fits a field of 3 as "012".
            // A number that is still too long is refused, never cut.
            resultado = strQuitarCerosIzquierda(t);
            if (static_cast<std::int64_t>(resultado.size()) > m_intLongCampo) return false;
            resultado = ceros(m_intLongCampo - static_cast<std::int64_t>(resultado.size())) + resultado;
        } else {
            // A blank counts as zero and a missing sign as plus. The sign takes one place of the
            // width: "-7" in a field of 4 gives "-007".
            if (t.empty()) t = "+0";
            if (t[0] != '+' && t[0] != '-') t = "+" + t;
            if (t.size() < 2 || !digitsOnly(std::string_view(t).substr(1))) return false;
            const std::string digitos = strQuitarCerosIzquierda(std::string_view(t).substr(1));
            if (static_cast<std::int64_t>(digitos.size()) + 1 > m_intLongCampo) return false;
            resultado = t.substr(0, 1) + ceros(m_intLongCampo - 1 - static_cast<std::int64_t>(digitos.size())) + digitos;
        }
        // The fill is replaced only once every test has passed, so each false above leaves zeros
        // in p_strParte.
        p_strParte = resultado;
        return true;
    });
}

bool ClsCampo::booFormatearNumeroN(std::string_view p_strValor, std::string& p_strParte) const
{
    p_strParte = padding(FieldClass::NUMN);
    return platform::guarded("Formatear Valor N", [&] {
        std::string t(runtime::trimView(p_strValor));
        // A leading N stands for minus, so "N12" in a field of 5 is written "-0012". The written
        // text thus starts with a sign, though esNumeroN also accepts N, a blank or a digit when
        // reading.
        if (!t.empty() && t[0] == 'N') t[0] = '-';
        return booFormatearNumero(t, true, p_strParte);
    });
}

// Splits a number in one pass: "-0012.500" gives "-", "12" and "5". Only digits, a sign in first
// place and one separator are accepted, so blanks are refused. An empty number is accepted and
// gives three empty parts, and after a false the parts hold what was read so far.
bool ClsCampo::booDescomponerNumero(std::string_view p_strNumero, std::string_view p_strSeparador,
                                    std::string& p_strSigno, std::string& p_strEntera, std::string& p_strDecimal)
{
    p_strSigno.clear();
    p_strEntera.clear();
    p_strDecimal.clear();
    bool ok = true;
    // The system's own title, without its accent.
    platform::guarded("Descomponer Numero", [&] {
        bool enDecimales = false;
        for (std::size_t i = 0; i < p_strNumero.size(); ++i) {
            const char c = p_strNumero[i];
            if (c >= '0' && c <= '9') {
                (enDecimales ? p_strDecimal : p_strEntera) += c;
            } else if (c == '+' || c == '-') {
                if (i != 0) {
                    ok = false;
                    break;
                }
                p_strSigno = std::string(1, c);
            } else if (!p_strSeparador.empty() && p_strNumero.substr(i, p_strSeparador.size()) == p_strSeparador) {
                if (enDecimales) {
                    ok = false;
                    break;
                }
                enDecimales = true;
                // The loop adds one more, so this steps over the whole separator even when it is
                // longer than one character.
                i += p_strSeparador.size() - 1;
            } else {
                ok = false;
                break;
            }
        }
    }) || (ok = false);
    // Zeros that add nothing are dropped so that they do not count against the widths: "1.5000"
    // fits three decimals because its decimals become "5".
    p_strEntera = strQuitarCerosIzquierda(p_strEntera);
    p_strDecimal = strQuitarCerosDerecha(p_strDecimal);
    return ok;
}

bool ClsCampo::booFormatearDecimal(std::string_view p_strValor, std::int16_t p_intDecimales, std::string& p_strParte,
                                   bool p_booConSigno, bool p_booImplicitos) const
{
    FieldClass clase;
    // A written point always gets the three-decimal fill, whatever p_intDecimales says, so a new
    // class with another count needs its own fill here.
    if (!p_booImplicitos) clase = p_booConSigno ? FieldClass::DEC3 : FieldClass::DEC3_MAS;
    else if (p_intDecimales == 2) clase = p_booConSigno ? FieldClass::CENT_SIGNO : FieldClass::CENT;
    else clase = p_booConSigno ? FieldClass::CENT3_SIGNO : FieldClass::CENT3;
    p_strParte = padding(clase);
    return platform::guarded("Formatear Valor Decimal", [&] {
        const std::int64_t d = p_intDecimales;
        // Room for the whole part: the width less the decimals, the sign and the point where they
        // are written. A signed field of 9 with three decimals and a point has 4.
        const std::int64_t n = m_intLongCampo - d - (p_booConSigno ? 1 : 0) - (p_booImplicitos ? 0 : 1);
        std::string signo, entera, decimal;
        if (!booDescomponerNumero(p_strValor, ".", signo, entera, decimal)) return false;
        // Extra decimals are refused, not rounded: with three allowed, "1.2345" fails while
        // "1.2340" passes.
        if (static_cast<std::int64_t>(decimal.size()) > d || static_cast<std::int64_t>(entera.size()) > n)
            return false;
        // An unsigned field drops a plus but refuses a minus, even before zero.
        if (!p_booConSigno) {
            if (signo == "-") return false;
            signo.clear();
        } else if (signo.empty()) {
            signo = "+";
        }
        // The whole part is filled on the left and the decimals on the right. "12.5" gives
        // "+0012.500" in a signed field of 9 with a point, and "001250" in an unsigned field of 6
        // with two implied decimals.
        p_strParte = signo + ceros(n - static_cast<std::int64_t>(entera.size())) + entera +
                     (p_booImplicitos ? "" : ".") + decimal + ceros(d - static_cast<std::int64_t>(decimal.size()));
        return true;
    });
}

std::string ClsCampo::strQuitarCerosIzquierda(std::string_view p_strDigitos)
{
    // The last digit stays even if it is a zero: "0070" gives "70", "000" gives "0", and an empty
    // text stays empty.
    std::size_t i = 0;
    while (i + 1 < p_strDigitos.size() && p_strDigitos[i] == '0') ++i;
    return runtime::trim(p_strDigitos.substr(i));
}

std::string ClsCampo::strQuitarCerosDerecha(std::string_view p_strDigitos)
{
    // Here the first digit is the one that stays: "500" gives "5" and "000" gives "0".
    std::size_t fin = p_strDigitos.size();
    while (fin > 1 && p_strDigitos[fin - 1] == '0') --fin;
    return runtime::trim(p_strDigitos.substr(0, fin));
}

// An empty text counts as numeric, as in digitsOnly.
bool ClsCampo::booEsNumerico(std::string_view p_strTexto) { return digitsOnly(p_strTexto); }

void ClsCampo::appendFileValue(std::string& p_strDestino, std::string_view p_strValor, bool p_booMostrarMensajes,
                                  std::string& p_strMensaje) const
{
    // Emptied first, so after the call a text here means the value was refused. The short paths
    // below leave it empty and have to write the same text as FormatearValorFichero.
    p_strMensaje.clear();
    // The common cases (a text or an unsigned number without control
    // characters) are written straight into the record.
    unsigned char marcas = 0;
    if (m_tipo)
        for (const char c : p_strValor) marcas |= kMarcas[static_cast<unsigned char>(c)];
    // Values with control characters go the long way, which takes them out before trimming. The
    // same holds for a field whose type is not known.
    if (m_tipo && !(marcas & kControl)) {
        const std::string_view t = runtime::trimView(p_strValor);
        const std::size_t L = m_intLongCampo > 0 ? static_cast<std::size_t>(m_intLongCampo) : 0;
        // No marks are written on this path, so it rests on text types having none.
        if (m_tipo->clase == FieldClass::TXT) {
            // Plain ASCII counts one character a byte.
            const std::int64_t largo =
                static_cast<std::int64_t>((marcas & kNoAscii) ? runtime::charCount(t) : t.size());
            if (largo >= static_cast<std::int64_t>(L)) {
                p_strDestino.append((marcas & kNoAscii) ? runtime::leftChars(t, L)
                                                        : t.substr(0, L));
            } else {
                // One growth of the record, filled with the padding, then the text.
                const std::size_t at = p_strDestino.size();
                // The growth is in bytes but the fill is in characters: a text of 3 characters in
                // 4 bytes with L = 5 adds 4 + 2 bytes.
                p_strDestino.append(t.size() + (L - static_cast<std::size_t>(largo)), ' ');
                // An empty view may hold a null pointer, which memcpy must not be given even for
                // zero bytes.
                if (!t.empty()) std::memcpy(p_strDestino.data() + at, t.data(), t.size());
            }
            return;
        }
        // A number with other characters, or too long for the field, falls through to the long
        // way, which supplies the fill and the message.
        if (m_tipo->clase == FieldClass::NUM && digitsOnly(t)) {
            std::size_t i = 0;
            while (i + 1 < t.size() && t[i] == '0') ++i;
            const std::string_view digitos = t.substr(i);
            if (digitos.size() <= L) {
                const std::string_view prefijo = m_tipo->prefijo;
                const std::string_view sufijo = m_tipo->sufijo;
                const std::size_t at = p_strDestino.size();
                // Filling with '0' writes the leading zeros at once; only marks and digits are
                // copied over them. With L = 5, "0042" leaves the digits "42", the copy skips 3
                // places after the prefix, and "00042" results.
                p_strDestino.append(prefijo.size() + L + sufijo.size(), '0');
                char* out = p_strDestino.data() + at;
                if (!prefijo.empty()) std::memcpy(out, prefijo.data(), prefijo.size());
                out += prefijo.size() + (L - digitos.size());
                if (!digitos.empty()) std::memcpy(out, digitos.data(), digitos.size());
                out += digitos.size();
                if (!sufijo.empty()) std::memcpy(out, sufijo.data(), sufijo.size());
                return;
            }
        }
    }
    p_strDestino += FormatearValorFichero(p_strValor, p_booMostrarMensajes, p_strMensaje);
}

// The full formatting for every class: clean, format, explain a refusal, then put the type's marks
// around the result. It returns a text in every case, so a caller learns of a refusal from
// p_strMensaje alone.
std::string ClsCampo::FormatearValorFichero(std::string_view p_strValor, bool p_booMostrarMensajes,
                                            std::string& p_strMensaje) const
{
    p_strMensaje.clear();
    std::string limpio;
    std::string parte;
    FieldClass clase = FieldClass::TXT;
    platform::guarded("Formatear Valor", [&] {
        limpio.reserve(p_strValor.size());
        // These characters are removed, not turned into blanks, so two words parted only by a tab
        // are joined.
        for (char c : p_strValor)
            if (c != '\t' && c != '\n' && c != '\r') limpio += c;
        // Until this succeeds the class is TXT, so a failure here ends in a fill of blanks.
        clase = Clase();
        bool aceptado = false;
        switch (clase) {
        case FieldClass::TXT: aceptado = booFormatearTexto(limpio, parte); break;
        case FieldClass::NUM: aceptado = booFormatearNumero(limpio, false, parte); break;
        case FieldClass::NUM_SIGNO: aceptado = booFormatearNumero(limpio, true, parte); break;
        case FieldClass::NUMN: aceptado = booFormatearNumeroN(limpio, parte); break;
        case FieldClass::DEC3: aceptado = booFormatearDecimal(limpio, 3, parte, true, false); break;
        case FieldClass::DEC3_MAS: aceptado = booFormatearDecimal(limpio, 3, parte, false, false); break;
        case FieldClass::CENT: aceptado = booFormatearDecimal(limpio, 2, parte, false, true); break;
        case FieldClass::CENT_SIGNO: aceptado = booFormatearDecimal(limpio, 2, parte, true, true); break;
        case FieldClass::CENT3: aceptado = booFormatearDecimal(limpio, 3, parte, false, true); break;
        case FieldClass::CENT3_SIGNO: aceptado = booFormatearDecimal(limpio, 3, parte, true, true); break;
        }
        if (!aceptado) {
            p_strMensaje = strMensajeRechazo(clase, limpio);
            if (p_booMostrarMensajes) showInformation(p_strMensaje, "Formatear Valor Fichero");
        }
    });
    // The text always takes the field's room, whatever happened above.
    if (static_cast<std::int64_t>(runtime::charCount(parte)) != m_intLongCampo) parte = padding(clase);
    return strPrefijoTipo() + parte + strSufijoTipo();
}

std::string_view ClsCampo::rowValueView(const RecordView& p_Registro, std::int32_t p_lngFila) const
{
    const std::int32_t inicio = lngPosicionInicial(p_lngFila);
    // A row without a place gives an empty view, where BooAsignarValor returns false instead. The
    // view includes the type's marks and lasts only as long as the record's text.
    if (inicio <= 0) return {};
    return p_Registro.slice(inicio, lngLongRealCampo());
}

std::string ClsCampo::strExtraerValor(const RecordView& p_strRegistro, std::int16_t p_intFila) const
{
    std::string valor;
    // Copies the value, so the result outlives the record; a failure leaves it empty.
    platform::quietly([&] { valor = std::string(valueView(p_strRegistro, p_intFila)); });
    return valor;
}

namespace {

// The field's text put at its place, from inicio to fin (characters, from 1).
void colocar(std::string& p_strRegistro, std::int32_t inicio, std::int32_t fin, const std::string& p_strTexto)
{
    // Where every character before the field's end is a byte, the
    // characters are the bytes: the value takes the field's place in the
    // record as it stands.
    const std::string_view antes(p_strRegistro.data(),
                                 std::min<std::size_t>(p_strRegistro.size(), fin > 0 ? fin - 1U : 0U));
    // fin is the first place after the field: inicio 3 and fin 6 replace the three bytes from
    // offset 2. Only the bytes before fin have to be ASCII, since what follows is moved whole.
    // inicio must be above zero, which both callers test.
    if (fin >= inicio && static_cast<std::size_t>(fin - 1) <= p_strRegistro.size() && runtime::isAscii(antes)) {
        p_strRegistro.replace(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fin - inicio),
                              p_strTexto);
        return;
    }
    // Otherwise the record is put together again by characters: what precedes the field, the text,
    // and the rest from fin. A record that ends before the field does also comes this way.
    const RecordView vista(p_strRegistro);
    std::string nuevo(vista.upTo(inicio - 1));
    nuevo += p_strTexto;
    nuevo += vista.from(fin);
    p_strRegistro = std::move(nuevo);
}

}  // namespace

// A refused value still returns true: the fill is written over the field and p_strMensajeError
// tells why. False means that the field has no place for that row or that a step failed.
bool ClsCampo::BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor, std::int16_t p_intFila,
                               bool p_booMostrarMensajeError, std::string& p_strMensajeError,
                               std::string* p_strTexto) const
{
    p_strMensajeError.clear();
    return platform::guarded("Asignar Valor", [&] {
        const std::int32_t inicio = lngPosicionInicial(p_intFila);
        if (inicio <= 0) return false;
        const std::int32_t fin = lngPosicionFinal(p_intFila);
        const std::string valor = FormatearValorFichero(p_strValor, p_booMostrarMensajeError, p_strMensajeError);
        colocar(p_strRegistro, inicio, fin, valor);
        // The written text, marks included, can be handed to booColocarTexto to fill the same
        // field elsewhere without formatting it again. The pointer may be null.
        if (p_strTexto) *p_strTexto = valor;
        return true;
    });
}

// The text goes in as it is, without formatting or a width test. It has to take exactly the
// field's room, or the rest of the record moves.
bool ClsCampo::booColocarTexto(std::string& p_strRegistro, const std::string& p_strTexto, std::int16_t p_intFila) const
{
    return platform::guarded("Asignar Valor", [&] {
        const std::int32_t inicio = lngPosicionInicial(p_intFila);
        if (inicio <= 0) return false;
        colocar(p_strRegistro, inicio, lngPosicionFinal(p_intFila), p_strTexto);
        return true;
    });
}

// ---- the value of one field when a record is built -------------------------

std::string ClsCampo::strMensajeFalta(FaltaValor p_Falta) const
{
    switch (p_Falta) {
    case FaltaValor::Contador: return runtime::systemText("formats.noCounter", {digitsOf(m_lngContador), m_strObjeto});
    case FaltaValor::Propiedad: return runtime::systemText("formats.noProperty", {m_strPropiedad, m_strObjeto});
    case FaltaValor::Campo: return runtime::systemText("formats.noField", {m_strNombreCampo, m_strObjeto});
    }
    return {};
}

std::string ClsCampo::markedFileValue(const Variant* p_Encontrado, bool p_booBuscado, bool p_booAvisarFalta,
                                           FaltaValor p_Falta) const
{
    // Shared frame: the value found (or the default), the mandatory test, the
    // "not found" message for a field that counts as failed, the formatting.
    std::string valor;
    // p_booBuscado says whether an absent value is a failure or simply means the default. Either
    // way a formatted text is returned, so the record keeps its shape.
    bool fallo = false;
    if (p_Encontrado) {
        if (!platform::quietly([&] { valor = textOf(*p_Encontrado); })) {
            fallo = true;
            valor = strValorDefectoCampo();
        }
    } else {
        valor = strValorDefectoCampo();
        fallo = p_booBuscado;
    }
    // Tested after the default has been taken, so a mandatory field with a default that meets the
    // test raises no message.
    if (!booCumpleObligatorio(valor)) {
        showInformation(runtime::systemText("formats.mandatoryEmpty", {m_strNombreCampo}), "Carga Maestro");
        fallo = true;
    }
    // An empty mandatory value also counts as failed, so it can show both its own message and this
    // one.
    if (fallo && p_booAvisarFalta) showInformation(strMensajeFalta(p_Falta), "Valor Fichero");
    std::string mensaje;
    std::string texto;
    appendFileValue(texto, valor, true, mensaje);
    return texto;
}

std::string ClsCampo::strValorFichero_PorContador(const Collection& p_Datos) const
{
    std::string texto;
    appendFileValueByCounter(texto, p_Datos);
    return texto;
}

void ClsCampo::appendFileValueByCounter(std::string& p_strDestino, const Collection& p_Datos) const
{
    // Counter 0 marks a field that is never stored in a MAC collection, so its default is written
    // without a search.
    if (m_lngContador == 0) {
        p_strDestino += strValorFichero_ValDefect();
        return;
    }
    // Fast path: a text found under the key is formatted straight into the record.
    const Variant* encontrado = masterValue(p_Datos, m_strClaveMAC, m_hashClaveMAC, m_lngContador);
    // Mandatory fields are kept out because this path skips their test. A value that is not held
    // as text also goes on to markedFileValue, which converts it.
    if (encontrado && !m_booObligatorio) {
        if (const std::string* texto = encontrado->stringPtr()) {
            std::string mensaje;
            appendFileValue(p_strDestino, *texto, true, mensaje);
            return;
        }
    }
    p_strDestino += markedFileValue(encontrado, true, true, FaltaValor::Contador);
}

DirectField ClsCampo::directField() const
{
    DirectField d;
    // Only a pointer back to the field is kept, so the field has to stay in place for as long as
    // the description is used.
    d.campo = this;
    d.clave = m_strClaveMAC;
    d.hash = m_hashClaveMAC;
    d.contador = m_lngContador;
    // largo is the whole room of the field with its marks, while longitud below counts the
    // contents alone.
    d.largo = lngLongRealCampo();
    d.inicio = m_lngInicial;
    d.longitud = m_intLongCampo;
    // A field inside a table has a place that depends on the row, so the single start kept here
    // would not do for it.
    d.lecturaDirecta = m_tipo && !m_booEnTabla;
    if (m_tipo) {
        d.prefijo = m_tipo->prefijo;
        d.sufijo = m_tipo->sufijo;
        d.clase = m_tipo->clase;
    }
    d.largoPrefijo = m_lngLargoPrefijo;
    d.largoSufijo = m_lngLargoSufijo;
    d.tipoNum = m_booTipoNum;
    d.obligatorio = m_booObligatorio;
    // Writing in place has no mandatory test and shows no message, so mandatory fields are left to
    // the usual way.
    if (!m_booObligatorio) d.escritura = valueWriting();
    return d;
}

DirectField::Escritura ClsCampo::valueWriting() const
{
    // Without a counter there is no key to search with, and a negative length could not be turned
    // into a size.
    if (m_lngContador != 0 && m_tipo && m_intLongCampo >= 0) {
        // Text types put no marks around the value; one with marks would not
        // fill the room the record gives it.
        if (m_tipo->clase == FieldClass::TXT && m_tipo->prefijo.empty() && m_tipo->sufijo.empty())
            return DirectField::Escritura::Texto;
        // A number may have marks, unlike a text, as writing in place is allowed for it without
        // testing them.
        if (m_tipo->clase == FieldClass::NUM) return DirectField::Escritura::Numero;
    }
    return DirectField::Escritura::No;
}

// Writes fields one after another until one cannot be written in place, and returns how many were
// done. p_lngBytes tells where the next one starts, so the caller can write that field the usual
// way and come back for the rest. Nothing is shown to the user.
std::size_t ClsCampo::writeDirectFields(const DirectField* p_Campos, std::size_t p_lngCampos,
                                          const Collection& p_Datos, char* p_pDestino, std::size_t p_lngEspacio,
                                          std::size_t& p_lngBytes)
{
    std::size_t at = 0;
    std::size_t hechos = 0;
    for (; hechos < p_lngCampos; ++hechos) {
        const DirectField& campo = p_Campos[hechos];
        if (campo.escritura == DirectField::Escritura::No) break;
        const Variant* encontrado = masterValue(p_Datos, campo.clave, campo.hash, campo.contador);
        const std::string* valor = encontrado ? encontrado->stringPtr() : nullptr;
        // A field written in place has a length of 0 or more.
        const std::size_t largo = static_cast<std::size_t>(campo.largo);
        // at never goes beyond p_lngEspacio, so the subtraction cannot wrap, and the room is
        // tested before writeField touches the buffer.
        if (!valor || largo > p_lngEspacio - at ||
            !direct::writeField(campo, p_pDestino + at, valor->data(), valor->size()))
            break;
        at += largo;
    }
    p_lngBytes = at;
    return hechos;
}

bool RecordLayout::writeAppended(const Place& p_Place, std::string_view p_strValor, char* p_pRegistro,
                                 std::string& p_strTrabajo)
{
    // The appending path without its messages: a text it would refuse (and
    // so show) is left to the usual way, as is anything but ASCII of the
    // field's room.
    p_strTrabajo.clear();
    std::string mensaje;
    p_Place.campo.campo->appendFileValue(p_strTrabajo, p_strValor, false, mensaje);
    // A message means a refused value. The size must match the place exactly, since the copy goes
    // into the middle of a finished record and would otherwise reach the next field or leave old
    // bytes behind. On false the record is untouched.
    if (!mensaje.empty() || p_strTrabajo.size() != p_Place.largo || !runtime::isAscii(p_strTrabajo)) return false;
    copyShort(p_pRegistro + p_Place.inicio, p_strTrabajo.data(), p_strTrabajo.size());
    return true;
}

std::string ClsCampo::strValorFichero_PorObjetoyPropiedad(const Collection& p_Datos) const
{
    // The default is used outright only when both names are empty. With just one missing the
    // search still runs, and its failure is reported.
    if (m_strObjeto.empty() && m_strPropiedad.empty()) return strValorFichero_ValDefect();
    const Variant* encontrado = nullptr;
    platform::guarded("Valor Fichero", [&] {
        // A missing object or property ends the guarded step with the pointer still null, and
        // markedFileValue then takes the default and names the property.
        encontrado = &itemOf(collectionOf(itemOf(p_Datos, m_strObjeto)), m_strPropiedad);
    });
    return markedFileValue(encontrado, true, true, FaltaValor::Propiedad);
}

std::string ClsCampo::strValorFichero_Col(const Collection& p_Datos, std::int16_t p_intPosicion) const
{
    const Variant* encontrado = p_Datos.find(static_cast<std::int32_t>(p_intPosicion));
    // An absent position is not a failure here: the default is written and no "not found" message
    // is shown.
    return markedFileValue(encontrado, false, false, FaltaValor::Campo);
}

std::string ClsCampo::strValorFichero_ValDefect() const
{
    std::string texto, mensaje;
    // The default is formatted like any other value, so it is filled to the width and can itself
    // be refused with a message.
    appendFileValue(texto, strValorDefectoCampo(), true, mensaje);
    return texto;
}

std::string ClsCampo::strValorFichero_PorNombre(const Collection& p_Datos) const
{
    const Variant* encontrado = nullptr;
    bool buscado = false;
    // An empty collection means no values were given, so the default is written without complaint.
    // Once it holds anything, a missing name counts as a failure.
    if (p_Datos.count() > 0) {
        buscado = true;
        platform::guarded("Valor Fichero", [&] { encontrado = &itemOf(p_Datos, m_strNombreCampo); });
    }
    return markedFileValue(encontrado, buscado, true, FaltaValor::Campo);
}

}  // namespace formats
