#include "transmission/printmodule/GeneradorModuloImpresion.h"

#include "platform/ComponentRegistry.h"

namespace transmission {

GeneradorModuloImpresion::GeneradorModuloImpresion()
{
    strXUQNET = m_objGenerador.strXUQNET;
    lngMaxDeclaraciones = m_objGenerador.lngMaxDeclaraciones;
    lngMaxTamaño = m_objGenerador.lngMaxTamaño;
}

bool GeneradorModuloImpresion::booCargarFormato(db::Database* p_Dtb, const std::string& p_strTabla)
{
    m_objGenerador.strXUQNET = strXUQNET;
    m_objGenerador.lngMaxDeclaraciones = lngMaxDeclaraciones;
    m_objGenerador.lngMaxTamaño = lngMaxTamaño;
    return m_objGenerador.booCargarFormato(p_Dtb, p_strTabla);
}

bool registerTransmissionComponents()
{
    return platform::ComponentRegistry::registerClass<GeneradorModuloImpresion>({"Xemlin.clsGestor_XML"});
}

}  // namespace transmission
