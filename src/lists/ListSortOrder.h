// The sort order of a paged list and its keeping in the program INI: the
// order the host sets is held in memory; once the user has opened the sort
// dialog every order assigned is also written to section "CONF_" + list name,
// and a stored order prevails over the host's at every later load. A stored
// field must be one of the list's columns; a direction other than "ASC" or
// "DESC" reads as "ASC".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lists/ListQuery.h"
#include "runtime/Collection.h"

namespace lists {

class ListSortOrder {
public:
    std::string FicheroINI;
    std::string strNombreLista;
    // The list's columns (for checking stored and given fields); not owned.
    const runtime::Collection* Definicion = nullptr;
    // Set when the user opens the sort dialog; never cleared.
    bool booGuardarOrden = false;

    // The stored order when NUMEROCAMPOS is not "0", else the one in memory
    // (null: none). Read from the file at every call.
    runtime::CollectionPtr Orden();
    void Orden(runtime::CollectionPtr p_colOrden);
    // The host's initial order: one entry appended to p_colOrden (or to a new
    // order) and assigned. False without an INI file, when the list's marker
    // in CONFIGURACIONLISTAS is set, or on a failure.
    bool booEstablecerOrden(const std::string& p_strCampo, runtime::CollectionPtr p_colOrden,
                            const std::string& p_strTipoOrden);

    // One value, at most 254 characters; "" when the file cannot be read.
    static std::string INI_strLeerString(const std::string& p_fichero, const std::string& p_seccion,
                                         const std::string& p_entrada, const std::string& p_defecto);
    // Non-zero when written.
    static std::int16_t INI_intEscribirString(const std::string& p_fichero, const std::string& p_seccion,
                                              const std::string& p_entrada, const std::string& p_valor);

    // The stored entries 1 to n that name a column.
    runtime::CollectionPtr ObtenerColeccionINI(std::int16_t p_intNumero);

    // The order as the page query takes it: entries whose field is a column,
    // "DESC" descending and every other direction ascending.
    static std::vector<OrdenConsulta> paraConsulta(const runtime::Collection* p_colOrden,
                                                  const runtime::Collection* p_Definicion);
    // Field and direction of an entry.
    static bool entrada(const runtime::Variant& p_entrada, std::string& p_strCampo, std::string& p_strTipo);

private:
    std::string seccion() const { return "CONF_" + strNombreLista; }
    bool sinFichero() const;

    runtime::CollectionPtr m_colOrdenMemoria;
};

}  // namespace lists
