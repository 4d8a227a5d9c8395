// The older multi-file container: several files kept in one container file,
// each as a 10-character length field, a braced header {size},{name},
// {description} with CR LF, and the file's bytes. The directory is rebuilt
// by reading the headers one after another. Names and sizes read from the
// file are checked: an item must lie inside the file, and a stored name is
// extracted only as a plain name inside the destination folder.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace formats {

class clsFicheroMultiple final : public runtime::Object {
public:
    clsFicheroMultiple();
    std::string typeName() const override { return "clsFicheroMultiple"; }

    const std::string& strNombre() const { return m_strNombre; }
    bool booAgregarFichero(const std::string& p_strFichero, const std::string& p_strDescripcion);
    bool booAbrir(const std::string& p_strFichero);
    bool booCrear(const std::string& p_strFichero);
    void Cerrar();
    // Item p_lngFichero (every item for 0) into p_strNuevaRuta (the
    // container's folder when empty, given back), under its stored name or,
    // for a single item, p_strNuevoNombre.
    bool booExtraerFichero(std::int32_t p_lngFichero, std::string& p_strNuevaRuta, const std::string& p_strNuevoNombre);
    std::string strItemNombre(std::int32_t p_lngItem) const;
    std::int32_t lngItemPosicion(std::int32_t p_lngItem) const;
    std::int32_t lngItemTamaño(std::int32_t p_lngItem) const;
    std::string strItemDescripcion(std::int32_t p_lngItem) const;
    std::int32_t lngItemNumero() const;

private:
    bool Cargar();
    std::int32_t numberItem(std::int32_t p_lngItem, const char* p_strClave) const;
    std::string textItem(std::int32_t p_lngItem, const char* p_strClave) const;

    std::string m_strNombre;
    runtime::CollectionPtr m_colDirectorio;
};

}  // namespace formats
