// The set of controlled fields of an invoice record, in the order they were added.
#include "books/clsGestorCamposControlados.h"

#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace books {

const clsGestorCamposControlados::Entry* clsGestorCamposControlados::entrada(const std::string& p_strObjeto,
                                                                            const std::string& p_strCampo) const
{
    const std::string_view object = runtime::trimView(p_strObjeto);
    const std::string_view field = runtime::trimView(p_strCampo);
    for (const Entry& entry : m_campos)
        if (runtime::equalsNoCase(entry.campo, field) && runtime::equalsNoCase(entry.objeto, object)) return &entry;
    return nullptr;
}

const clsGestorCamposControlados::Entry* clsGestorCamposControlados::entradaAvisada(const std::string& p_strObjeto,
                                                                                   const std::string& p_strCampo) const
{
    const Entry* entry = entrada(p_strObjeto, p_strCampo);
    if (!entry)
        platform::MsgBox("El campo " + p_strObjeto + ":" + p_strCampo + " no figura en la lista de campos controlados.",
                         platform::vb::Information);
    return entry;
}

void clsGestorCamposControlados::AgregarCampoControlado(const std::string& p_strObjeto, const std::string& p_strCampo,
                                                        bool p_booCalculado, std::int32_t p_lngCodigoCalculo,
                                                        bool p_booEspecial)
{
    if (entrada(p_strObjeto, p_strCampo)) {
        platform::MsgBox("Ya existe el campo " + p_strObjeto + ":" + p_strCampo + " en la lista de campos controlados.",
                         platform::vb::Information);
        return;
    }
    if (m_campos.empty()) m_campos.reserve(24);
    m_campos.push_back({runtime::trimUpper(p_strObjeto), runtime::trimUpper(p_strCampo), p_booCalculado,
                        p_lngCodigoCalculo, p_booEspecial});
}

bool clsGestorCamposControlados::booCampoHabilitado(const std::string& p_strObjeto, const std::string& p_strCampo)
{
    return !booCampoCalculado(p_strObjeto, p_strCampo);
}

bool clsGestorCamposControlados::booCampoCalculado(const std::string& p_strObjeto, const std::string& p_strCampo)
{
    const Entry* entry = entradaAvisada(p_strObjeto, p_strCampo);
    return entry && entry->calculado;
}

std::int32_t clsGestorCamposControlados::lngCodigoCalculo(const std::string& p_strObjeto, const std::string& p_strCampo)
{
    const Entry* entry = entradaAvisada(p_strObjeto, p_strCampo);
    return entry ? entry->codigo : 0;
}

bool clsGestorCamposControlados::booCampoEspecial(const std::string& p_strObjeto, const std::string& p_strCampo)
{
    const Entry* entry = entradaAvisada(p_strObjeto, p_strCampo);
    return entry && entry->especial;
}

bool clsGestorCamposControlados::booCampoControlado(const std::string& p_strObjeto, const std::string& p_strCampo)
{
    return entrada(p_strObjeto, p_strCampo) != nullptr;
}

std::int32_t clsGestorCamposControlados::lngNumCamposControlados() const
{
    return static_cast<std::int32_t>(m_campos.size());
}

std::string clsGestorCamposControlados::strObjeto(std::int32_t p_lngPosicion) const
{
    if (p_lngPosicion < 1 || p_lngPosicion > lngNumCamposControlados()) return {};
    return m_campos[static_cast<std::size_t>(p_lngPosicion - 1)].objeto;
}

std::string clsGestorCamposControlados::strCampo(std::int32_t p_lngPosicion) const
{
    if (p_lngPosicion < 1 || p_lngPosicion > lngNumCamposControlados()) return {};
    return m_campos[static_cast<std::size_t>(p_lngPosicion - 1)].campo;
}

}  // namespace books
