/*
 * Builds the print engine's tables in a test database by running the SQL files of the reference
 * data in a fixed order, stopping at the first that is missing or fails.
 */
#include "EngineTables.h"

#include "platform/db/Database.h"

#include <fstream>
#include <sstream>

namespace printtest {

bool createEngineTables(db::Database& p_Database, std::string& p_strError)
{
    for (const char* file : {"WV_DEFIMP_DOCUMENTOS.sql", "WV_DEFIMP_PAGINAS.sql", "WV_DEFIMP_CAMPOS.sql",
                             "WV_DEFIMP_LISTAS.sql", "PARTIDAS MAESTRO.sql", "WV_MENSAJES_PROIMP.sql",
                             "WV_BIBLIOTECAS_PDF_MAESTRO.sql", "WV_BIBLIOTECAS_PDF_METAFILES.sql"}) {
        std::ifstream in(std::string(OSTRELO_SOURCE_DIR) + "/refdata/TQ340R14/" + file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        db::Error error;
        // The stream is tested first, so a missing file is not executed. Tables made before a
        // failure stay.
        if (!in || !p_Database.executeNative(text.str(), error)) {
            p_strError = std::string(file) + ": " + (in ? error.description : "not found");
            return false;
        }
    }
    return true;
}

}  // namespace printtest
