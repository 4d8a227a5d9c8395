// The book catalogue: the seven register books of a return with their letter,
// place, generic object, IGIC flag, table, connection, record type and key,
// built afresh at every call. It also names the book database of a return,
// hands it out open, and carries a return between installations in the
// table PROPIEDADES. The class keeps no member data.
#pragma once

#include <memory>
#include <string>

#include "runtime/Collection.h"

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
    bool booCrearLibro(const runtime::Collection& p_colDeclaracion);
};

}  // namespace books
