// The XML print file of a document printed in file mode. While the document
// prints it holds the page data, one PAGINA block per page, in ISO-8859-1;
// closing finishes it in three passes: the lists merged in where their
// bookmarks stand, repeated TFI pages (common page 25) dropped while the
// reinvestment boxes are added, and the envelope of the common format. Each
// pass writes a new file; only the last is renamed over the page data, so a
// failed close leaves the page data as it was.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/clsFicFC_XML.h"
#include "runtime/Collection.h"
#include "xmlformat/clsGeneradorFtoComun.h"
#include "xmlformat/clsInfoListasXML.h"

namespace xmlformat {

class clsFicFC_XML : public printengine::clsFicFC_XML {
public:
    clsFicFC_XML();
    // Closes an open file as booCerrar does, then removes a file whose name
    // it chose itself.
    ~clsFicFC_XML() override;

    clsInfoListasXML& objInfoListasXML() override { return *m_objInfoListasXML; }
    clsGeneradorFtoComun& objGeneradorFtoComun() override { return *m_objGeneradorFtoComun; }
    void objInfoListasXML(std::unique_ptr<clsInfoListasXML> p_obj) { m_objInfoListasXML = std::move(p_obj); }
    void objGeneradorFtoComun(std::unique_ptr<clsGeneradorFtoComun> p_obj) { m_objGeneradorFtoComun = std::move(p_obj); }

    bool booCrear(const std::string& p_strFichero, const runtime::CollectionPtr& p_colValoresObjetoPropiedad) override;
    bool booEscribirRegistro(const std::string& p_strRegistro);
    bool booEscribirColeccion(const std::vector<std::string>& p_colRegistros) override;
    bool booCerrar() override;
    bool booCopiar(const std::string& p_strDestino);

    const std::string& strFicheroXML() const { return m_strFicheroXML; }

    // Drops every page numbered p_strPagina after the first, adding the
    // reinvestment boxes to the pages kept; the result goes to p_strSalida.
    bool booEliminarSegundasPaginasTFI(const std::string& p_strFichero, const std::string& p_strPagina,
                                       const std::string& p_strSalida);

private:
    std::unique_ptr<clsInfoListasXML> m_objInfoListasXML = std::make_unique<clsInfoListasXML>();
    std::unique_ptr<clsGeneradorFtoComun> m_objGeneradorFtoComun = std::make_unique<clsGeneradorFtoComun>();
    std::string m_strFicheroXML;
    bool m_booFicheroTemporal = false;
    bool m_booFicheroAbierto = false;
    printengine::PageRecordOutput m_salida;
    std::string m_bytes;
};

// Makes this writer the print engine's for documents asked for with an XML
// print file.
void installCommonFormatWriter();

}  // namespace xmlformat
