// The book catalogue: the seven register books of a return with their letter,
// place, generic object, IGIC flag, table, connection, record type and key,
// built afresh at every call. It also names the book database of a return,
// hands it out open, and carries a return between installations in the
// table PROPIEDADES. The class keeps no member data.
#pragma once

#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace db {
class Database;
}

namespace books {

class clsLibroFacturas;

class clsGestorLibros {
public:
    // ---- the book database of a return ---------------------------------
    std::string strArchivoDeclaracion(const runtime::Collection& p_colDeclaracion);
    // Data folder + "D340_2014_" + identifier + ".MDB"; the identifier goes
    // in as it stands (an empty one names "D340_2014_.MDB").
    std::string strCalcularNombreArchivo(const std::string& p_strIdentificativo);
    std::string strDeclaracionBase();
    // The open book database of the return, or null. An identifier that could
    // name a file outside the data folder is refused before any file is touched.
    std::shared_ptr<clsLibroFacturas> objLibroFacturas(const runtime::CollectionPtr& p_colDeclarante,
                                                       const runtime::CollectionPtr& p_colDeclaracion,
                                                       bool p_booProcesoCreacion);

    // ---- the catalogue ----------------------------------------------------
    std::string strCalcularTipoLibro(const std::string& p_strObjetoGenerico, bool p_booIGIC);
    std::string strTipoRegistroAsociado(const std::string& p_strObjetoGenerico);
    runtime::CollectionPtr colLista_TipoFacturaGenerico();
    runtime::CollectionPtr colLista_TiposLibroFacturas();
    // The entry of the letter (without regard to case), or null.
    runtime::CollectionPtr colDatosDefinionLibro(const std::string& p_strTipoLibro);
    bool booObtenerDatosTipoLibro(const std::string& p_strTipoLibro, std::string& p_strObjetoGenerico, bool& p_booIGIC);
    std::string strTablaLibro(const std::string& p_strObjetoGenerico, bool p_booIGIC);
    std::string strConexionObjeto(const std::string& p_strObjetoGenerico);

    // ---- carrying a return between installations ------------------------
    // Writes the declarant and the return header into the table PROPIEDADES
    // of the return's book database, in one transaction.
    bool booExportarPropiedades(const std::string& p_strNif, const std::string& p_strIdentificativo);
    // Takes in a book database made by the export: its identifier must be of
    // the generated form, a local return of that identifier must belong to
    // the same declarant; the file is copied under a temporary name and
    // renamed into the data folder.
    bool booImportarDeclaracion(const std::string& p_strFicheroExterno);

    // ---- identifiers --------------------------------------------------------
    // True when the identifier can stand in a file name of the data folder:
    // no path separator, no control character.
    static bool booIdentificativoEnCarpeta(const std::string& p_strIdentificativo);
    // True for the form that start-up generates: tax identifier (capital
    // letters and digits, up to 9), "_", 14 digits, "_", 3 digits, and
    // optionally "_IMP".
    static bool booIdentificativoGenerado(const std::string& p_strIdentificativo);

private:
    std::string strCarpetaDatos();
    bool booEscribirPropiedades(db::Database& p_Dtb, const std::string& p_strObjeto, const runtime::Collection& p_colObjeto);
    bool booObtenerObjetoImportacion(const std::string& p_strObjeto, db::Database& p_Dtb, runtime::Collection& p_colObjeto);
    bool booCrearLibro(const runtime::Collection& p_colDeclaracion);
};

}  // namespace books
