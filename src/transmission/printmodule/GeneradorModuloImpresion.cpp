/*
 * Passes the calls of the print module's interface on to an inner clsGestor_XML, which keeps the
 * state between them. The interface has its own copies of three settings; they reach the generator
 * just when booCargarFormato runs, so they have to be set before that call.
 */
#include "transmission/printmodule/GeneradorModuloImpresion.h"

#include "platform/ComponentRegistry.h"

#include <utility>

namespace transmission {

GeneradorModuloImpresion::GeneradorModuloImpresion()
{
    // Without these copies, a driver that sets nothing would hand the interface's own initial
    // values to the generator at the load, in place of the generator's.
    strXUQNET = m_objGenerador.strXUQNET;
    lngMaxDeclaraciones = m_objGenerador.lngMaxDeclaraciones;
    lngMaxTamaño = m_objGenerador.lngMaxTamaño;
}

bool GeneradorModuloImpresion::booCargarFormato(db::Database* p_Dtb, const std::string& p_strTabla)
{
    // A setting changed after the load does not reach the generator until the next load.
    m_objGenerador.strXUQNET = strXUQNET;
    m_objGenerador.lngMaxDeclaraciones = lngMaxDeclaraciones;
    m_objGenerador.lngMaxTamaño = lngMaxTamaño;
    return m_objGenerador.booCargarFormato(p_Dtb, p_strTabla);
}

void GeneradorModuloImpresion::AddDeclaracion(runtime::CollectionPtr p_Datos, runtime::CollectionPtr p_colDatosTablas,
                                              platform::LineBlock p_colPDF, bool p_booPresentador,
                                              const std::string& p_strFicheroCoordenadas, std::int32_t p_lngComienzo)
{
    // The collections and the PDF block arrive by value and are moved on, so this object keeps no
    // hold on them.
    m_objGenerador.AddDeclaracion(std::move(p_Datos), std::move(p_colDatosTablas), std::move(p_colPDF),
                                  p_booPresentador, p_strFicheroCoordenadas, p_lngComienzo);
}

runtime::CollectionPtr GeneradorModuloImpresion::colObtenerMAC_RP(bool p_booPresentador, std::int32_t p_lngDeclarante)
{
    return m_objGenerador.colObtenerMAC_RP(p_booPresentador, p_lngDeclarante);
}

bool GeneradorModuloImpresion::booGenerarFichero(const std::string& p_strFichero, runtime::CollectionPtr p_colDatos,
                                                 bool p_booGenerarUnRegPorPag, std::int32_t p_lngNumDeclaraciones,
                                                 const std::string& p_strMajor, const std::string& p_strMinor,
                                                 const std::string& p_strRevision, bool p_booComprimir,
                                                 const std::string& p_strCodigoInicioPagina)
{
    return m_objGenerador.booGenerarFichero(p_strFichero, std::move(p_colDatos), p_booGenerarUnRegPorPag,
                                            p_lngNumDeclaraciones, p_strMajor, p_strMinor, p_strRevision,
                                            p_booComprimir, p_strCodigoInicioPagina);
}

bool registerTransmissionComponents()
{
    return platform::ComponentRegistry::registerClass<GeneradorModuloImpresion>({"Xemlin.clsGestor_XML"});
}

}  // namespace transmission
