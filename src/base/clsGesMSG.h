// The message table of a component library: the Castilian and Basque texts
// of one table of a database, read into memory once, and the text of a code
// in the object's language. The presentation manager and the print module
// share it; a code that is missing says so in a box and gives the empty text.
// The forms fill their captions from it with baseui::CargarMensajes.
#pragma once

#include "runtime/Collection.h"

#include <memory>
#include <string>

namespace db {
class Database;
}

class clsGesMSG {
public:
    // "C" Castilian, "E" Basque, in either case; it keys the pair of texts.
    std::string strIdioma = "C";
    // One entry per row under its code as read (keys without regard to
    // case), each a pair of texts keyed "C" and "E".
    runtime::CollectionPtr colMensajes = std::make_shared<runtime::Collection>();
    std::string strCampoCodigo = "CODIGO";
    std::string strCampoCas = "DES_CAS";
    std::string strCampoEus = "DES_EUS";
    std::string strTabla = "MENSAJES";

    // Empties colMensajes and reads every row. A repeated code shows a box
    // and stops the load: the rows before it stay, the result is False.
    bool booCargar(db::Database& p_Dtb);
    // The text in strIdioma (it may be empty); a missing code or language
    // shows "No se pudo encontrar el mensaje..." and gives "".
    std::string strMensaje(const std::string& p_strCodigo) const;
    // Whether the code has an entry; no box.
    bool booExiste(const std::string& p_strCodigo) const;
};
