// One filter list over the returns: the distinct code and description pairs
// of two configured columns, optionally headed by an "all" entry, and the
// entry the user picks turned into the filter value of the code column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Collection.h"

class clsCampoConsulta;
class clsGesPresentacion;

class clsComboConsulta {
public:
    std::string strNombre;
    std::string strDescripcion;
    bool booOpcionTodos = false;
    std::int32_t lngAnchura = 0;
    clsCampoConsulta* objCampoCodigo = nullptr;
    clsCampoConsulta* objCampoDescripcion = nullptr;
    clsGesPresentacion* objGesPresentacion = nullptr;
    // The entries in list order; the "all" entry is an empty collection.
    runtime::CollectionPtr colValores = runtime::Collection::create();

    bool booCargar(const runtime::Collection& p_Valores);
    // Refills colValores from the owner's user database.
    void CargarValores();

    // What a drop-down list shows: its tooltip, its entries and the position
    // (0-based, -1 for none) of the entry of the current filter value.
    struct EntradasLista {
        std::string strTooltip;
        std::vector<std::string> textos;
        std::int32_t lngSeleccionado = -1;
    };
    EntradasLista CargarComboBox() const;
    // The 0-based position chosen in the list (-1: none) becomes the filter value.
    void lngValorSeleccionado(std::int32_t p_lngPosicion);
};
