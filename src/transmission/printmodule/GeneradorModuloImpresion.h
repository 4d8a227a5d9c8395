// The transmission file generator as the print module's driver sees it: the
// driver sets the work file and the limits through its interface and loads
// the definitions; the rest of the filing goes to the generator itself.
// Registered as "Xemlin.clsGestor_XML", the name the driver creates it by.
#pragma once

#include "prelmo/Interfaces.h"
#include "runtime/Object.h"
#include "transmission/clsGestor_XML.h"

namespace transmission {

class GeneradorModuloImpresion : public runtime::Object, public prelmo::iGestorXML {
public:
    // The interface's settings start as a new generator's.
    GeneradorModuloImpresion();
    std::string typeName() const override { return "clsGestor_XML"; }

    // Hands the settings to the generator, then loads its definitions.
    bool booCargarFormato(db::Database* p_Dtb, const std::string& p_strTabla) override;
    void AddDeclaracion(runtime::CollectionPtr p_Datos, runtime::CollectionPtr p_colDatosTablas,
                        platform::LineBlock p_colPDF, bool p_booPresentador,
                        const std::string& p_strFicheroCoordenadas, std::int32_t p_lngComienzo) override;
    runtime::CollectionPtr colObtenerMAC_RP(bool p_booPresentador, std::int32_t p_lngDeclarante) override;
    bool booGenerarFichero(const std::string& p_strFichero, runtime::CollectionPtr p_colDatos,
                           bool p_booGenerarUnRegPorPag, std::int32_t p_lngNumDeclaraciones,
                           const std::string& p_strMajor, const std::string& p_strMinor,
                           const std::string& p_strRevision, bool p_booComprimir,
                           const std::string& p_strCodigoInicioPagina) override;
    std::string strCodigoError() const override { return m_objGenerador.strCodigoError; }

    clsGestor_XML& objGenerador() { return m_objGenerador; }

private:
    clsGestor_XML m_objGenerador;
};

// Registers the generator as "Xemlin.clsGestor_XML"; safe to call again.
bool registerTransmissionComponents();

}  // namespace transmission
