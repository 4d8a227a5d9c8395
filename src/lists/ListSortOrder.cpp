// Keeping a list's sort order in the program INI.
#include "lists/ListSortOrder.h"

#include <cmath>

#include "base/RegionalForms.h"
#include "lists/ListDefinitions.h"
#include "platform/Failure.h"
#include "platform/IniFile.h"
#include "runtime/SystemTexts.h"

namespace lists {

namespace {

std::string itemText(const runtime::Collection& entry, std::int32_t position)
{
    runtime::Variant value;
    std::string text;
    if (entry.item(position, value)) value.toString(text);
    return text;
}

}  // namespace

bool ListSortOrder::sinFichero() const
{
    if (!booVacio(FicheroINI)) return false;
    platform::MsgBox(runtime::systemText("lists.noIniFile"), platform::vb::Exclamation, "CtrlLista");
    return true;
}

std::string ListSortOrder::INI_strLeerString(const std::string& p_fichero, const std::string& p_seccion,
                                             const std::string& p_entrada, const std::string& p_defecto)
{
    std::string value;
    if (!platform::quietly([&] { value = platform::IniFile::readString(p_fichero, p_seccion, p_entrada, p_defecto, 255); }))
        return "";
    return value;
}

std::int16_t ListSortOrder::INI_intEscribirString(const std::string& p_fichero, const std::string& p_seccion,
                                                  const std::string& p_entrada, const std::string& p_valor)
{
    bool written = false;
    platform::quietly([&] { written = platform::IniFile::writeString(p_fichero, p_seccion, p_entrada, p_valor); });
    return written ? 1 : 0;
}

runtime::CollectionPtr ListSortOrder::Orden()
{
    if (sinFichero()) return nullptr;
    const std::string count = INI_strLeerString(FicheroINI, seccion(), "NUMEROCAMPOS", "0");
    if (count == "0") return m_colOrdenMemoria;
    const double leading = std::trunc(regional::Val(count));
    const auto n = static_cast<std::int16_t>(leading > 32767 ? 32767 : leading < 0 ? 0 : leading);
    return ObtenerColeccionINI(n);
}

runtime::CollectionPtr ListSortOrder::ObtenerColeccionINI(std::int16_t p_intNumero)
{
    auto order = runtime::Collection::create();
    for (std::int16_t i = 1; i <= p_intNumero && i > 0; ++i) {
        const std::string n = std::to_string(i);
        std::string field;
        if (!platform::IniFile::readString(FicheroINI, seccion(), "CAMPO_" + n, "", 255, field)) continue;
        if (!ListDefinitions::byField(Definicion, field)) continue;
        std::string direction = INI_strLeerString(FicheroINI, seccion(), "ORDEN_" + n, "");
        if (direction != "ASC" && direction != "DESC") direction = "ASC";
        clsControlLista::booEstablecerOrden(field, *order, direction);
    }
    return order;
}

void ListSortOrder::Orden(runtime::CollectionPtr p_colOrden)
{
    m_colOrdenMemoria = p_colOrden;
    if (sinFichero() || !booGuardarOrden) return;
    const std::string section = seccion();
    const std::int32_t count = p_colOrden ? p_colOrden->count() : 0;
    INI_intEscribirString(FicheroINI, section, "NUMEROCAMPOS", std::to_string(count));
    for (std::int32_t i = 1; i <= count; ++i) {
        runtime::Variant item;
        p_colOrden->item(i, item);
        std::string field, direction;
        entrada(item, field, direction);
        INI_intEscribirString(FicheroINI, section, "CAMPO_" + std::to_string(i), field);
        INI_intEscribirString(FicheroINI, section, "ORDEN_" + std::to_string(i), direction);
    }
}

bool ListSortOrder::booEstablecerOrden(const std::string& p_strCampo, runtime::CollectionPtr p_colOrden,
                                       const std::string& p_strTipoOrden)
{
    if (sinFichero()) return false;
    if (!booVacio(INI_strLeerString(FicheroINI, "CONFIGURACIONLISTAS", strNombreLista, ""))) return false;
    runtime::CollectionPtr target = p_colOrden ? p_colOrden : runtime::Collection::create();
    if (!clsControlLista::booEstablecerOrden(p_strCampo, *target, p_strTipoOrden)) return false;
    Orden(target);
    return true;
}

bool ListSortOrder::entrada(const runtime::Variant& p_entrada, std::string& p_strCampo, std::string& p_strTipo)
{
    const runtime::Collection* entry = p_entrada.collectionPtr();
    if (!entry) return false;
    p_strCampo = itemText(*entry, 1);
    p_strTipo = itemText(*entry, 2);
    return true;
}

std::vector<OrdenConsulta> ListSortOrder::paraConsulta(const runtime::Collection* p_colOrden,
                                                      const runtime::Collection* p_Definicion)
{
    std::vector<OrdenConsulta> out;
    if (!p_colOrden) return out;
    for (const runtime::Variant& item : *p_colOrden) {
        std::string field, direction;
        if (!entrada(item, field, direction) || !ListDefinitions::byField(p_Definicion, field)) continue;
        out.push_back({field, direction == "DESC"});
    }
    return out;
}

}  // namespace lists
