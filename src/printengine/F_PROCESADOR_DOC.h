// The page-record document writer: records one printed document as a
// page-record file in its own temporary folder, one page at a time (only the
// page being filled is held in memory), and hands each finished page to the
// common-format writer when the document was started with one. Pictures of
// fields are copied into the folder under numbered names.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "printengine/B_FUN_IMAGEN.h"
#include "runtime/Collection.h"

namespace printengine {

class ClsProcesadorImpresion;
class clsFicFC_XML;

class F_PROCESADOR_DOC {
public:
    F_PROCESADOR_DOC();
    ~F_PROCESADOR_DOC();

    bool booModoGeneracionFicXML() const { return m_objXML != nullptr; }
    std::string strFicheroDOC() const;
    bool booIniciarDOC(const std::string& p_strCarpetaTMP, const std::string& p_strTipoEjemplar,
                       const std::string& p_strReferenciaDocumento, std::int32_t p_lngModoSalida,
                       ClsProcesadorImpresion& p_objPi, const std::string& p_strFicheroImpresionXML,
                       const runtime::CollectionPtr& p_colValoresObjetoPropiedad);
    void NuevaPagina();
    void FinDocumento();
    bool booCargarPreimpreso(const std::string& p_strFileImagen, const std::string& p_strNumHoja,
                             const std::string& p_strDescripcion, const std::string& p_strOrientacion,
                             const std::string& p_strEspecial, const std::string& p_strIdentificativo,
                             const std::string& p_strIdPagFtoComun);
    bool booImprimirValor(std::int32_t p_lngX, std::int32_t p_lngY, const std::string& p_strValor,
                          const std::string& p_strTipo, const std::string& p_strPartida_Contador,
                          std::int32_t p_lngPartida_Secuencia, bool p_booPruebas, std::int32_t p_lngPartida_Numero,
                          const std::string& p_strPartida_Tipo, const std::string& p_strListaMarca,
                          const std::string& p_strListaID, const std::string& p_strListaTipo,
                          const std::string& p_strListaFtoComun, bool p_booTest, std::int32_t p_lngNumBarra,
                          const std::string& p_strTag);
    bool booGuardarPagina();
    void Cerrar();

    // The common-format writer, while the document has one.
    clsFicFC_XML* objFicFC_XML() const { return m_objXML.get(); }

private:
    std::string strCrearImagenTemporal(const std::string& p_strFichero);

    std::string m_strCarpeta;
    ClsProcesadorImpresion* m_objPi = nullptr;
    PropertyCollection m_colDOC;
    PageRecordOutput m_fichero;
    std::optional<PaginaAlmacenada> m_pagina;
    bool m_booPendiente = false;
    std::int32_t m_lngPaginas = 0;
    std::int32_t m_lngImagenes = 0;
    std::unique_ptr<clsFicFC_XML> m_objXML;
};

}  // namespace printengine
