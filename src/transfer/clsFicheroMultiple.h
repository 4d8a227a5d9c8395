// The transfer container (.DBY): files carried one after another as items,
// each a 16-byte prefix (header length, deletion mark), a braced header of
// named attributes in Windows-1252 ended by CR LF, and the item's data,
// by default a zip archive of the one file. There is no index: the item
// list is rebuilt by walking the file. Containers come from other
// installations, so the walk checks every count and size against the file,
// and an item's name must be a plain file name before it names anything.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace transfer {

// The header fields of one item, keys in capitals, in file order, with the
// three the reader adds (POSICION_MARCAS, MARCAS, POSICION).
class AtributosItem {
public:
    void asignar(const std::string& clave, const std::string& valor);
    // "" when the key is missing.
    std::string valor(const std::string& clave) const;
    bool contiene(const std::string& clave) const;
    const std::vector<std::pair<std::string, std::string>>& campos() const { return m_campos; }
    void vaciar() { m_campos.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> m_campos;
};

namespace B_FICHEROS_ESPECIALES {
// {key=value},{key=value}... of a list of key, value, key, value...; each
// trimmed. "" after a failure (an odd count).
std::string strComponerRegistro(const std::vector<std::string>& p_colLista);
// Empties the target and fills it with the fields of a header text; false
// (and a box titled "Descomponer Registro") on a key met twice.
bool booDescomponerRegistro(const std::string& p_strRegistro, AtributosItem& p_colDestino);
}  // namespace B_FICHEROS_ESPECIALES

class clsFicheroMultiple {
public:
    std::int64_t lngEspacioMaximo = 15000000;
    bool booUtilizarCompresion = true;

    const std::string& strNombre() const { return m_strNombre; }

    bool booAgregarFicheroEspecial(const std::string& p_strFichero, const AtributosItem& p_colAtributos);
    bool booAgregarFichero(const std::string& p_strFichero, const std::string& p_strDescripcion,
                           const std::string& p_strAtributos, const std::string& p_strTag,
                           const std::string& p_strComentario, const std::string& p_strOtroNombre = {},
                           const std::string& p_strOtraFecha = {}, const std::string& p_strOtraHora = {});
    bool booAbrir(const std::string& p_strFichero);
    bool booCrear(const std::string& p_strFichero);
    void Cerrar();
    // Item n, or every item for 0, into the folder (the container's own when
    // empty), under its name or, for one item, p_strNuevoNombre.
    bool booExtraerFichero(std::int32_t p_lngFichero, const std::string& p_strNuevaRuta,
                           const std::string& p_strNuevoNombre);
    bool booEliminar(std::int32_t p_lngArchivo, bool p_booCancelarCompactacion);
    bool booCompactar(bool p_booCompactarSegunEspacioMaximo);

    std::string strItemNombre(std::int32_t n) const { return texto(n, "NOMBRE"); }
    std::int64_t lngItemPosicion(std::int32_t n) const { return numero(n, "POSICION"); }
    std::int64_t lngItemTamaño(std::int32_t n) const { return numero(n, "TAMAÑO"); }
    std::int64_t lngItemTamañoInterno(std::int32_t n) const { return numero(n, "TAMAÑO_INTERNO"); }
    std::string strItemDescripcion(std::int32_t n) const { return texto(n, "DESCRIPCION"); }
    std::string strItemFecha(std::int32_t n) const { return texto(n, "FECHA"); }
    std::string strItemHora(std::int32_t n) const { return texto(n, "HORA"); }
    std::string strItemComentario(std::int32_t n) const { return texto(n, "COMENTARIO"); }
    std::string strItemTag(std::int32_t n) const { return texto(n, "TAG"); }
    std::string strItemAtributos(std::int32_t n) const { return texto(n, "ATRIBUTOS"); }
    const AtributosItem* item(std::int32_t n) const;

    std::int32_t lngItemNumero() const { return static_cast<std::int32_t>(m_items.size()); }
    bool booMarcaEliminado(std::int32_t n) const;
    std::int32_t lngNumeroArchivosActivos() const { return lngItemNumero() - lngNumeroEliminados(); }
    std::int32_t lngNumeroEliminados() const;
    std::int64_t lngEspacioEliminado() const;
    std::int64_t lngTamañoFicherosDescomprimidos() const;

private:
    bool Cargar();
    bool booModificarMarca(std::int32_t n, int posicion, char marca);
    std::string texto(std::int32_t n, const char* clave) const;
    std::int64_t numero(std::int32_t n, const char* clave) const;

    std::string m_strNombre;
    std::vector<AtributosItem> m_items;
};

}  // namespace transfer
