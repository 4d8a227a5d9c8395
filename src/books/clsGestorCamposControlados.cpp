// The set of controlled fields of an invoice record, in the order they were added.
#include "books/clsGestorCamposControlados.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace books {

namespace {

using camposControlados::Conocidos;

// The 32-bit FNV-1a hash. The cast keeps bytes above 127 from being sign-extended, and the
// unsigned product wraps by definition, so compile time and run time agree.
constexpr std::uint32_t spellingHash(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// The table's places by the hash of the field's exact spelling, open
// addressing; 0 for an empty slot, else 1 + the place.
constexpr std::size_t NumSlots = 128;
// A search stops at an empty slot, so the table must have fewer entries than there are slots; a
// full one would make the loops endless. The signed byte also limits 1 + place to 127.
struct Slots {
    std::int8_t at[NumSlots] = {};
};
constexpr Slots makeSlots()
{
    Slots slots;
    for (std::size_t i = 0; i < std::size(Conocidos); ++i) {
        // A taken slot sends the entry to the next one, wrapping at the end: from 127 it goes on
        // to (127 + 1) % 128 = 0.
        std::size_t slot = spellingHash(Conocidos[i].campo) % NumSlots;
        while (slots.at[slot]) slot = (slot + 1) % NumSlots;
        slots.at[slot] = static_cast<std::int8_t>(i + 1);
    }
    return slots;
}
constexpr Slots kSlots = makeSlots();

// The place of a pair in the table, or -1; the names trimmed, any case.
// Callers nearly always name a field as the table spells it: that is found
// by the hash of its bytes, before trimming and folding.
int knownPlace(std::string_view object, std::string_view field)
{
    // Must probe in the same way as makeSlots. Only the field is hashed, so the object still has
    // to be compared.
    for (std::size_t slot = spellingHash(field) % NumSlots; const int at = kSlots.at[slot]; slot = (slot + 1) % NumSlots) {
        const camposControlados::Known& known = Conocidos[at - 1];
        if (known.campo == field) {
            if (known.objeto == object) return at - 1;
            // The field is spelled as in the table but the object differs, perhaps only in case or
            // blanks; the full scan below decides, comparing both names.
            break;
        }
    }
    object = runtime::trimView(object);
    field = runtime::trimView(field);
    for (std::size_t i = 0; i < std::size(Conocidos); ++i)
        if (Conocidos[i].campo.size() == field.size() && runtime::equalsNoCase(Conocidos[i].campo, field) && runtime::equalsNoCase(Conocidos[i].objeto, object))
            return static_cast<int>(i);
    return -1;
}

}  // namespace

const clsGestorCamposControlados::Entry* clsGestorCamposControlados::entrada(std::string_view p_strObjeto,
                                                                            std::string_view p_strCampo) const
{
    return entrada(knownPlace(p_strObjeto, p_strCampo), p_strObjeto, p_strCampo);
}

// The pointer returned points into m_campos, so adding a field or emptying the set can invalidate
// it.
const clsGestorCamposControlados::Entry* clsGestorCamposControlados::entrada(int known, std::string_view p_strObjeto,
                                                                            std::string_view p_strCampo) const
{
    if (known >= 0) {
        // m_posicion holds 1 + the index in m_campos, and 0 for a field without a position.
        if (const int at = m_posicion[known]) return &m_campos[static_cast<std::size_t>(at - 1)];
        // A missing position proves absence only while no field of the table was stored by name;
        // otherwise the names must be searched too.
        if (!m_conocidosPorNombre) return nullptr;
    }
    const std::string_view object = runtime::trimView(p_strObjeto);
    const std::string_view field = runtime::trimView(p_strCampo);
    for (const Entry& entry : m_campos) {
        // Entries stored by table place have no name and are found through m_posicion.
        if (entry.nombre < 0) continue;
        const Nombres& names = m_nombres[static_cast<std::size_t>(entry.nombre)];
        if (runtime::equalsNoCase(names.campo, field) && runtime::equalsNoCase(names.objeto, object)) return &entry;
    }
    return nullptr;
}

// For questions that expect the field to be in the set: a missing one is told to the user and
// gives null, which the callers turn into false or 0.
const clsGestorCamposControlados::Entry* clsGestorCamposControlados::entradaAvisada(std::string_view p_strObjeto,
                                                                                   std::string_view p_strCampo) const
{
    const Entry* entry = entrada(p_strObjeto, p_strCampo);
    if (!entry)
        platform::MsgBox("El campo " + std::string(p_strObjeto) + ":" + std::string(p_strCampo) + " no figura en la lista de campos controlados.",
                         platform::vb::Information);
    return entry;
}

void clsGestorCamposControlados::AgregarCampoControlado(std::string_view p_strObjeto, std::string_view p_strCampo,
                                                        bool p_booCalculado, std::int32_t p_lngCodigoCalculo,
                                                        bool p_booEspecial)
{
    agregar(knownPlace(p_strObjeto, p_strCampo), p_strObjeto, p_strCampo, p_booCalculado, p_lngCodigoCalculo, p_booEspecial);
}

void clsGestorCamposControlados::AgregarCampoControlado(int p_intLugar, bool p_booCalculado,
                                                        std::int32_t p_lngCodigoCalculo, bool p_booEspecial)
{
    // The count only has to differ after a change, so it does no harm that the slower way through
    // agregar raises it a second time.
    ++m_cambios;
    // The usual case, a field new to the set with room for its place: no
    // entry by name can hold it, as none of the table's went in by name.
    if (!m_posicion[p_intLugar] && !m_conocidosPorNombre && m_campos.size() < m_campos.capacity() &&
        m_campos.size() < INT8_MAX) {
        // The values follow the order of Entry's members, with special before the code; -1 says
        // that the entry has no stored name.
        m_campos.push_back({static_cast<std::int16_t>(p_intLugar), p_booCalculado, p_booEspecial, p_lngCodigoCalculo, -1});
        // Read after the insertion, so the size is already 1 + the index: the first field gets 1.
        m_posicion[p_intLugar] = static_cast<std::int8_t>(m_campos.size());
        return;
    }
    const camposControlados::Known& known = Conocidos[p_intLugar];
    agregar(p_intLugar, known.objeto, known.campo, p_booCalculado, p_lngCodigoCalculo, p_booEspecial);
}

void clsGestorCamposControlados::agregar(int known, std::string_view p_strObjeto, std::string_view p_strCampo,
                                         bool p_booCalculado, std::int32_t p_lngCodigoCalculo, bool p_booEspecial)
{
    ++m_cambios;
    // A field already in the set keeps its first values; the second addition is reported and
    // dropped.
    if (entrada(known, p_strObjeto, p_strCampo)) {
        platform::MsgBox("Ya existe el campo " + std::string(p_strObjeto) + ":" + std::string(p_strCampo) + " en la lista de campos controlados.",
                         platform::vb::Information);
        return;
    }
    // Gives the quicker addition by place its room. Emptying a vector keeps its capacity, so a
    // reused set can take that way from its first field.
    if (m_campos.empty()) m_campos.reserve(32);
    Entry entry;
    entry.calculado = p_booCalculado;
    entry.codigo = p_lngCodigoCalculo;
    entry.especial = p_booEspecial;
    // Positions are signed bytes. With 126 entries the next gets position 127, the last that fits;
    // from 127 entries on, even a field of the table is stored by name.
    if (known >= 0 && m_campos.size() < INT8_MAX) {
        entry.conocido = static_cast<std::int16_t>(known);
        m_posicion[known] = static_cast<std::int8_t>(m_campos.size() + 1);
    } else {
        // Tells entrada that a zero position no longer means absent.
        if (known >= 0) m_conocidosPorNombre = true;
        entry.nombre = static_cast<std::int32_t>(m_nombres.size());
        // Stored trimmed and in upper case; entrada trims the names it is asked for and compares
        // without regard to case.
        m_nombres.push_back({runtime::trimUpper(p_strObjeto), runtime::trimUpper(p_strCampo)});
    }
    m_campos.push_back(entry);
}

void clsGestorCamposControlados::Vaciar()
{
    // Raised and not reset, so a count remembered before the emptying no longer matches.
    ++m_cambios;
    m_campos.clear();
    m_nombres.clear();
    m_conocidosPorNombre = false;
    // Old positions would point to entries that are gone, and would make the fields look present
    // when they are added again.
    std::fill(std::begin(m_posicion), std::end(m_posicion), std::int8_t(0));
}

// A field missing from the set counts as enabled, after the message, because booCampoCalculado
// answers false for it.
bool clsGestorCamposControlados::booCampoHabilitado(std::string_view p_strObjeto, std::string_view p_strCampo)
{
    return !booCampoCalculado(p_strObjeto, p_strCampo);
}

bool clsGestorCamposControlados::booCampoCalculado(std::string_view p_strObjeto, std::string_view p_strCampo)
{
    const Entry* entry = entradaAvisada(p_strObjeto, p_strCampo);
    return entry && entry->calculado;
}

std::int32_t clsGestorCamposControlados::lngCodigoCalculo(std::string_view p_strObjeto, std::string_view p_strCampo)
{
    const Entry* entry = entradaAvisada(p_strObjeto, p_strCampo);
    return entry ? entry->codigo : 0;
}

// Goes through the names so that the message can show them and an entry stored by name is found as
// well.
const clsGestorCamposControlados::Entry* clsGestorCamposControlados::entradaAvisada(int known) const
{
    const camposControlados::Known& field = Conocidos[known];
    return entradaAvisada(field.objeto, field.campo);
}

// The place must be a valid index of the table, as it is not checked. A field with a position is
// answered at once; the others take the search that warns.
bool clsGestorCamposControlados::booCampoCalculado(int p_intLugar)
{
    if (const int at = m_posicion[p_intLugar]) return m_campos[static_cast<std::size_t>(at - 1)].calculado;
    const Entry* entry = entradaAvisada(p_intLugar);
    return entry && entry->calculado;
}

std::int32_t clsGestorCamposControlados::lngCodigoCalculo(int p_intLugar)
{
    if (const int at = m_posicion[p_intLugar]) return m_campos[static_cast<std::size_t>(at - 1)].codigo;
    const Entry* entry = entradaAvisada(p_intLugar);
    return entry ? entry->codigo : 0;
}

bool clsGestorCamposControlados::booCampoEspecial(std::string_view p_strObjeto, std::string_view p_strCampo)
{
    const Entry* entry = entradaAvisada(p_strObjeto, p_strCampo);
    return entry && entry->especial;
}

// The only one of the questions by name that shows no message when the field is missing.
bool clsGestorCamposControlados::booCampoControlado(std::string_view p_strObjeto, std::string_view p_strCampo)
{
    return entrada(p_strObjeto, p_strCampo) != nullptr;
}

std::int32_t clsGestorCamposControlados::lngNumCamposControlados() const
{
    return static_cast<std::int32_t>(m_campos.size());
}

// Positions count from 1 in the order of addition; 0 or one past the last gives an empty text.
// Fields of the table come back in its spelling, those stored by name trimmed and in upper case.
std::string clsGestorCamposControlados::strObjeto(std::int32_t p_lngPosicion) const
{
    if (p_lngPosicion < 1 || p_lngPosicion > lngNumCamposControlados()) return {};
    const Entry& entry = m_campos[static_cast<std::size_t>(p_lngPosicion - 1)];
    return entry.conocido >= 0 ? std::string(Conocidos[entry.conocido].objeto)
                               : m_nombres[static_cast<std::size_t>(entry.nombre)].objeto;
}

std::string clsGestorCamposControlados::strCampo(std::int32_t p_lngPosicion) const
{
    if (p_lngPosicion < 1 || p_lngPosicion > lngNumCamposControlados()) return {};
    const Entry& entry = m_campos[static_cast<std::size_t>(p_lngPosicion - 1)];
    return entry.conocido >= 0 ? std::string(Conocidos[entry.conocido].campo)
                               : m_nombres[static_cast<std::size_t>(entry.nombre)].campo;
}

}  // namespace books
