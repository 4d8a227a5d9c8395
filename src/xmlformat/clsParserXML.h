// The reader of the XML the online filing service returns (the XRP file):
// only the FIELD elements between <FIELDS> and </FIELDS> count, each with
// its NAME and VALUE. The file comes from outside: it is read in blocks,
// one field element may not grow past a bound, and anything wrong ends the
// read with a message naming the file and the line.
#pragma once

#include <cstddef>
#include <string>

#include "printengine/B_FUN_IMAGEN_Log.h"
#include "runtime/Collection.h"

namespace xmlformat {

class clsParserXML {
public:
    // Field collection keyed by name: NOMBRE, VALOR, PROPIEDADES. Null when
    // the file cannot be read (the reason is logged).
    runtime::CollectionPtr colObtenerDatosXRP(const std::string& p_strFichero,
                                              printengine::B_FUN_IMAGEN::ListaLog& p_colErrores);

    static constexpr std::size_t kMaxFichero = 64u << 20;
    static constexpr std::size_t kMaxElemento = 64u << 10;

private:
    void AgregarCampoXRP(const std::string& p_strElemento, runtime::Collection& p_colCampos,
                         printengine::B_FUN_IMAGEN::ListaLog& p_colErrores);
};

// Whether the text ends with the tag, compared in capitals.
bool booTerminaEn(const std::string& p_strTexto, const std::string& p_strEtiqueta);

}  // namespace xmlformat
