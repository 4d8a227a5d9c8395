// The print module's message texts by code, type and language, read once per
// run from its message table. It differs from the main program's message
// manager in table, key and columns; the copier and the folder picker get the
// same object.
#pragma once

#include <string>

#include "printservices/clsTablaMensajes.h"

namespace db {
class Database;
}

namespace printservices {

class clsGestorMensajes {
public:
    // True when every row was loaded; a second load replaces the first.
    bool booCargarMensajes(db::Database* p_Dtb, const std::string& p_strTabla);
    // The text, trimmed; "" when the message is missing. Any language other
    // than "E" is Castilian.
    std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                           const std::string& p_strIdioma) const;

private:
    clsTablaMensajes m_objTablaMensajes;
};

}  // namespace printservices
