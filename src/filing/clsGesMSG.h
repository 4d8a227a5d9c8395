// The presentation manager's message table: for each code its Castilian and
// Basque text, read at once from a table of a configuration database, and the
// text of a code in the object's language. A code that is missing says so in
// a box and gives the empty text.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>

namespace db {
class Database;
}

class clsGesMSG {
public:
    std::string strIdioma = "C";
    std::string strTabla = "MENSAJES";
    std::string strCampoCas = "DES_CAS";
    std::string strCampoEus = "DES_EUS";
    std::string strCampoCodigo = "CODIGO";

    // Forgets every text, then reads code, Castilian and Basque text of every
    // row; False after a box when the query fails or a code repeats.
    bool booCargar(db::Database& p_Dtb);
    // The text in strIdioma.
    std::string strMensaje(const std::string& p_strCodigo) const;
    // The text in the given language ("C" Castilian, anything else Basque),
    // for the windows that carry a language of their own.
    std::string strMensajeEn(const std::string& p_strCodigo, const std::string& p_strIdioma) const;
    bool booExiste(const std::string& p_strCodigo) const;

private:
    std::unordered_map<std::string, std::pair<std::string, std::string>> m_textos;
};
