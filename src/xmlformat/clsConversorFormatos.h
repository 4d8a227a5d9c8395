// The XML the online filing service returns for a filed document (XRP) made
// into print records: a DOC record, then per page a PAG record and the CAM
// records of its fields, placed by the four definition files of the
// document's print library. The records go to a page-record file or to the
// caller's collection; booGenerarXML_RIM also wraps them in the RIM XML
// file, every record's text written as XML text.
#pragma once

#include <string>
#include <vector>

#include "printengine/B_FUN_IMAGEN_Log.h"
#include "runtime/Collection.h"

namespace xmlformat {

class clsConversorFormatos {
public:
    bool booOmitirMsgCampoNoEncontrado = false;

    bool booGenerarXML_RIM(const std::string& p_strFicXRP, const std::string& p_strCarpetaFicherosDefinicion,
                           const std::string& p_strFicResultado, const std::string& p_strCodigoAplicacion,
                           const std::string& p_strVersionAplicacion, const std::string& p_strModelo,
                           const std::string& p_strIdioma, printengine::B_FUN_IMAGEN::ListaLog& p_colInforme,
                           bool& p_booFaltaAlgunDato);
    // p_colRegsRIM null: the records go to p_strFicRIM (a new temporary
    // file when empty, whose path comes back).
    bool booXRP_to_RIM(const std::string& p_strFicXRP, const std::string& p_strFic_DOCS,
                       const std::string& p_strFic_PAGS, const std::string& p_strFic_CPOS,
                       const std::string& p_strFic_FXML, std::string& p_strFicRIM,
                       const std::string& p_strCodigoAplicacion, const std::string& p_strVersionAplicacion,
                       const std::string& p_strModelo, const std::string& p_strIdioma, bool p_booOnline,
                       std::vector<std::string>* p_colRegsRIM, printengine::B_FUN_IMAGEN::ListaLog& p_colErrores,
                       bool& p_booErrorFaltaAlgunDato);

    // Definition files larger than this are refused before they are read.
    static constexpr std::size_t kMaxDefinicion = 32u << 20;

private:
    bool booObtenerValorXRP(const std::string& p_strContador, const runtime::Collection& p_colFXML,
                            const runtime::Collection& p_colCampos, const std::string& p_strIdioma,
                            std::string& p_strValor, printengine::B_FUN_IMAGEN::ListaLog& p_colErrores);
    bool booGenerarFicRIM_XML(const std::vector<std::string>& p_colRegistros, const std::string& p_strFichero,
                              printengine::B_FUN_IMAGEN::ListaLog& p_colInforme);
};

}  // namespace xmlformat
