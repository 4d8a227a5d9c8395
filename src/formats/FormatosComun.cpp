// Shared helpers of the record-format engine.
#include "formats/FormatosComun.h"

#include <cmath>

#include "base/BaseText.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"

namespace formats {

void Aviso(const std::string& texto, const std::string& titulo)
{
    platform::MsgBox(texto, platform::vb::Information, titulo);
}

void AvisoSimple(const std::string& texto) { platform::MsgBox(texto, platform::vb::OKOnly, kTituloLibreria); }

void Lanzar(const std::string& descripcion) { throw platform::Failure(descripcion); }

const runtime::Variant& Elemento(const runtime::Collection& col, const runtime::Collection::Index& donde)
{
    if (const runtime::Variant* v = col.find(donde)) return *v;
    platform::raiseFailure(donde.isKey() ? runtime::err::InvalidCall : runtime::err::SubscriptOutOfRange);
}

std::string TextoDe(const runtime::Variant& valor)
{
    if (const std::string* s = valor.stringPtr()) return *s;
    if (valor.isObject()) platform::raiseFailure(runtime::err::TypeMismatch);
    std::string texto;
    runtime::Error error;
    platform::check(valor.toString(texto, &error), error);
    return texto;
}

runtime::Collection& ColeccionDe(const runtime::Variant& valor)
{
    runtime::Collection* col = valor.collectionPtr();
    if (!col) platform::raiseFailure(runtime::err::TypeMismatch);
    return *col;
}

void Agregar(runtime::Collection& col, runtime::Variant valor)
{
    runtime::Error error;
    platform::check(col.add(std::move(valor), &error), error);
}

void Agregar(runtime::Collection& col, runtime::Variant valor, std::string_view clave)
{
    runtime::Error error;
    platform::check(col.add(std::move(valor), clave, &error), error);
}

void Vaciar(runtime::Collection& col)
{
    while (col.count() > 0) {
        runtime::Error error;
        platform::check(col.remove(1, &error), error);
    }
}

std::string_view RecortarVista(std::string_view texto)
{
    std::size_t a = 0, b = texto.size();
    while (a < b && texto[a] == ' ') ++a;
    while (b > a && texto[b - 1] == ' ') --b;
    return texto.substr(a, b - a);
}

std::string Recortar(std::string_view texto) { return std::string(RecortarVista(texto)); }

std::string RecortarMayusculas(std::string_view texto) { return basetext::UCase(RecortarVista(texto)); }

namespace {

bool esDigito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool EsNumero(std::string_view texto)
{
    std::string_view t = RecortarVista(texto);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool digitos = false;
    bool decimal = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (esDigito(c)) {
            digitos = true;
        } else if (c == ',' && !decimal) {
            decimal = true;  // the regional decimal comma
        } else if (c == '.' && !decimal) {
            // thousands point of the regional settings, or a plain decimal point
        } else {
            break;
        }
    }
    if (!digitos) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (i >= t.size() || !esDigito(t[i])) return false;
        while (i < t.size() && esDigito(t[i])) ++i;
    }
    return i == t.size();
}

double ValorInicial(std::string_view texto)
{
    // Blanks, tabs and line feeds are skipped wherever they stand.
    std::string limpio;
    limpio.reserve(texto.size());
    for (char c : texto)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') limpio += c;
    std::size_t i = 0;
    bool negativo = false;
    if (i < limpio.size() && (limpio[i] == '+' || limpio[i] == '-')) negativo = limpio[i++] == '-';
    std::string numero;
    bool punto = false;
    for (; i < limpio.size(); ++i) {
        const char c = limpio[i];
        if (esDigito(c)) numero += c;
        else if (c == '.' && !punto) {
            punto = true;
            numero += c;
        } else break;
    }
    if (numero.empty() || numero == ".") return 0.0;
    if (i < limpio.size() && (limpio[i] == 'e' || limpio[i] == 'E' || limpio[i] == 'd' || limpio[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < limpio.size() && (limpio[j] == '+' || limpio[j] == '-')) exp += limpio[j++];
        std::size_t k = j;
        while (k < limpio.size() && esDigito(limpio[k])) exp += limpio[k++];
        if (k > j) numero += exp;
    }
    double valor = std::strtod(numero.c_str(), nullptr);
    return negativo ? -valor : valor;
}

std::int64_t RedondearPar(double valor, std::int64_t minimo, std::int64_t maximo)
{
    if (!std::isfinite(valor)) platform::raiseFailure(runtime::err::Overflow);
    const double redondeado = std::nearbyint(valor);  // default mode: halves to even
    if (redondeado < static_cast<double>(minimo) || redondeado > static_cast<double>(maximo))
        platform::raiseFailure(runtime::err::Overflow);
    return static_cast<std::int64_t>(redondeado);
}

std::string Digitos(std::int64_t valor) { return std::to_string(valor); }

VistaRegistro::VistaRegistro(std::string_view texto) : m_texto(texto)
{
    unsigned char todos = 0;
    for (char c : texto) todos |= static_cast<unsigned char>(c);
    if ((todos & 0x80) == 0) {
        m_caracteres = static_cast<std::int64_t>(texto.size());
        return;
    }
    for (std::size_t i = 0; i < texto.size(); ++i)
        if (i == 0 || (static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80)
            m_offsets.push_back(static_cast<std::uint32_t>(i));
    m_caracteres = static_cast<std::int64_t>(m_offsets.size());
    m_offsets.push_back(static_cast<std::uint32_t>(texto.size()));
}

std::string_view VistaRegistro::desde(std::int64_t inicio) const
{
    if (inicio < 1) inicio = 1;
    if (inicio > m_caracteres) return {};
    return m_texto.substr(offset(inicio - 1));
}

std::int64_t Caracteres(std::string_view texto)
{
    // Every byte but a continuation byte starts a character; so does the
    // first byte, whatever it is. Written so that the loop vectorises.
    if (texto.empty()) return 0;
    std::int64_t n = (static_cast<unsigned char>(texto[0]) & 0xC0) == 0x80 ? 1 : 0;
    for (const char c : texto) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

std::string_view PrimerosCaracteres(std::string_view texto, std::int64_t cuantos)
{
    if (cuantos <= 0) return {};
    std::int64_t n = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (i == 0 || (static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
            if (n == cuantos) return texto.substr(0, i);
            ++n;
        }
    }
    return texto;
}

}  // namespace formats
