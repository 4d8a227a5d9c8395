// The import marks of a database: identifiers of data that came in by import,
// one row each in MARCAS_IMPORTACION (one column IDENTIFICADOR, TEXT(50)) of
// the database the caller passes, and the marks file the print module reads.
// Identifiers are trimmed and in capitals; every value reaches SQL bound.
#pragma once

#include "runtime/Object.h"

#include <string>

namespace db {
class Database;
}

class clsGestorMarImpTQ : public runtime::Object {
public:
    std::string typeName() const override { return "clsGestorMarImpTQ"; }

    // False, storing nothing, for an identifier over 50 characters or holding
    // a line break (CR, LF or NUL), after a box that says which and why.
    bool booMarcar(const std::string& p_strIdentificador, db::Database* p_Dtb);
    // With p_booTodosLosQueComiencenPor, every mark that begins with the
    // identifier (taken literally, wildcards included).
    bool booDesMarcar(const std::string& p_strIdentificador, db::Database* p_Dtb,
                      bool p_booTodosLosQueComiencenPor);
    bool booMarcado(const std::string& p_strIdentificador, db::Database* p_Dtb);
    // Makes sure the marks table exists with its column. A table of that name
    // without the column is, after the user's yes to a question that says so,
    // renamed aside with its rows (never dropped) and the table created anew.
    bool booComprobarBD(db::Database* p_Dtb);
    // Writes the marks, sorted, one a line (Windows-1252, CR LF; a stored
    // mark holding a line break is left out), then the file's path under
    // [XUQ] FicheroMarcasImportacion of the parameter file.
    bool booGenerarFicheroMarcas(db::Database* p_Dtb, const std::string& p_strFicheroMarcas,
                                 const std::string& p_strFicheroParametros);
};

namespace importer {
// The name a marks table without its column is kept under ("_2", "_3"...
// after it when that name is taken).
inline constexpr const char* kTablaMarcasAnterior = "MARCAS_IMPORTACION_ANTERIOR";
// Registers "Rutvel.clsGestorMarImpTQ" with the component registry.
void registerComponents();
}  // namespace importer
