// The keyed collection with key and position lookups. The position of each
// key is kept in a second collection; a removal renumbers the later keys so
// that lngIndice, strClave and Item agree at all times.
#include "validation/clsColeccion.h"

#include "validation/General.h"

namespace validation {

namespace {

const runtime::Collection& emptyCollection()
{
    static const runtime::Collection none;
    return none;
}

}  // namespace

void clsColeccion::Add(runtime::Variant p_varItem, std::string_view p_strClave)
{
    if (!m_items) m_items = runtime::Collection::create();
    if (!m_positions) m_positions = runtime::Collection::create();
    if (General::booStrVacio(p_strClave)) {
        m_items->add(std::move(p_varItem));
        return;
    }
    if (m_positions->contains(p_strClave)) return;
    if (!m_items->add(std::move(p_varItem), p_strClave)) return;
    m_positions->add(runtime::Variant::makeLong(m_items->count()), p_strClave);
}

bool clsColeccion::locate(const Index& where, std::int32_t& position) const
{
    if (!m_items) return false;
    if (!where.isKey()) {
        position = where.position();
        return position >= 1 && position <= m_items->count();
    }
    const runtime::Variant* recorded = m_positions ? m_positions->find(where) : nullptr;
    return recorded && recorded->tryGetLong(position);
}

void clsColeccion::Remove(const Index& p_varClave)
{
    std::int32_t position = 0;
    if (!locate(p_varClave, position)) return;
    if (const std::string* key = m_items->keyAt(position)) {
        const std::string removedKey = *key;
        m_positions->remove(Index(removedKey));
    }
    if (!m_items->remove(position)) return;
    for (std::int32_t at = position; at <= m_items->count(); ++at) {
        const std::string* key = m_items->keyAt(at);
        if (!key) continue;
        const std::string movedKey = *key;
        m_positions->remove(Index(movedKey));
        m_positions->add(runtime::Variant::makeLong(at), movedKey);
    }
}

runtime::Variant clsColeccion::Item(const Index& p_varClave) const
{
    if (!m_items) return {};
    const runtime::Variant* found = m_items->find(p_varClave);
    return found ? *found : runtime::Variant();
}

std::string clsColeccion::strClave(std::int32_t p_lngIndice) const
{
    if (!m_items || p_lngIndice < 1 || p_lngIndice > m_items->count()) return {};
    const std::string* key = m_items->keyAt(p_lngIndice);
    return key ? *key : std::string();
}

std::int32_t clsColeccion::lngIndice(std::string_view p_strClave) const
{
    std::int32_t position = 0;
    if (General::booStrVacio(p_strClave) || !locate(Index(p_strClave), position)) return 0;
    return position;
}

void clsColeccion::Clear()
{
    General::lngBorrarColeccion(m_items);
    General::lngBorrarColeccion(m_positions);
}

runtime::Collection::const_iterator clsColeccion::begin() const
{
    return m_items ? m_items->begin() : emptyCollection().begin();
}

runtime::Collection::const_iterator clsColeccion::end() const
{
    return m_items ? m_items->end() : emptyCollection().end();
}

}  // namespace validation
