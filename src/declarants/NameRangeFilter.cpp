// The name-range filter of the declarant list.
#include "declarants/NameRangeFilter.h"

#include "platform/CodePage.h"
#include "runtime/Text.h"

namespace declarants {
namespace {

// Keeps the letter range as a small keyed collection and turns it into a parameterised SQL
// condition. ReemplazarAcotacion stores one entry per key, and strComponerSQLFiltro later walks
// the entries in their stored order, raising the upper letter through strLetraSiguiente. The text
// and the parameters must be used together, because each "?" is matched by position.
std::string textOf(const runtime::Collection& entry, const char* key)
{
    const runtime::Variant* value = entry.find(key);
    std::string text;
    if (value) value->toString(text);
    return text;
}

}  // namespace

void ReemplazarAcotacion(runtime::Collection& p_colAcotacion, const std::string& p_strClave,
                         const std::string& p_strValor, const std::string& p_strOperador)
{
    // The old entry goes first, so a key set again moves to the end and its condition comes last.
    if (p_colAcotacion.contains(p_strClave)) p_colAcotacion.remove(p_strClave);
    auto entry = runtime::Collection::create();
    entry->add(runtime::Variant(p_strValor), "VALOR");
    entry->add(runtime::Variant(p_strClave), "CAMPO");
    entry->add(runtime::Variant(p_strOperador), "OPERADOR");
    p_colAcotacion.add(runtime::Variant(entry), p_strClave);
}

std::string strLetraSiguiente(const std::string& p_strValor)
{
    const std::string ansi = platform::fromUtf8Lossy(platform::CodePage::Ansi, p_strValor);
    if (ansi.empty()) return {};
    const auto code = static_cast<unsigned char>(ansi[0]);
    // 0xFF has no following code in one byte; adding 1 would wrap to 0, so no bound is given.
    if (code == 0xFF) return {};
    return platform::toUtf8(platform::CodePage::Ansi, std::string(1, static_cast<char>(code + 1)));
}

std::string strComponerSQLFiltro(const runtime::Collection& p_colAcotacion, std::vector<runtime::Variant>& p_parametros)
{
    // Values left from an earlier call would shift every "?" onto the wrong letter.
    p_parametros.clear();
    std::string condition;
    for (const runtime::Variant& item : p_colAcotacion) {
        const runtime::Collection* entry = item.collectionPtr();
        if (!entry) continue;
        const std::string field = textOf(*entry, "CAMPO");
        const std::string op = textOf(*entry, "OPERADOR");
        // Only the two fixed fields and operators of the window reach the text.
        if (!((field == kNombreDesde && op == ">=") || (field == kNombreHasta && op == "<="))) continue;
        std::string value = textOf(*entry, "VALOR");
        // From "B" and up to "F" give "NOMBRE_DESDE >= ? AND NOMBRE_HASTA <= ?" with "B" and "G"
        // bound.
        if (field == kNombreHasta) value = value == "Z" ? std::string() : strLetraSiguiente(value);
        value = runtime::trim(value);
        if (value.empty()) continue;
        if (!condition.empty()) condition += " AND ";
        condition += field + " " + op + " ?";
        p_parametros.emplace_back(value);
    }
    return condition;
}

}  // namespace declarants
