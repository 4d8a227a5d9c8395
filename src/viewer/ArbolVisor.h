// The viewer's tree of records, kept as small nodes: the position of the
// record's line in the file and its place under its parent. The record
// itself stays in the file and is read again when it is shown, and a node's
// text is made when it is asked for, from its type's description and the
// record's naming value kept once in a shared store; so a file of a million
// records costs a million small nodes, not a copy of it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

class clsVisor;

struct NodoVisor {
    std::int64_t lngPosicion = 0;  // byte position of the line, from 0
    std::int32_t intPadre = -1;    // index of the parent node; -1 at the top
    std::int32_t intFila = 0;      // place among the parent's children
    std::int32_t intHijos = -1;    // its list of children; -1 while it has none
    std::int32_t intDescripcion = -1;  // the text before the value; -1 for none
    std::int64_t lngValor = 0;     // the value's first byte in the store
    std::int64_t lngLargoValor = 0;
};

class ArbolVisor {
public:
    // Nodes in file order; node i has the key "K_" + (i + 1).
    std::vector<NodoVisor> nodos;
    std::vector<std::int32_t> raices;

    void Vaciar();
    bool booVacio() const { return nodos.empty(); }
    // Adds a node at the top (p_intPadre -1) or as the last child of a node;
    // its text is "<description>: <value>", the description one placed by
    // intDescripcion (-1: the value alone).
    std::int32_t Agregar(std::int32_t p_intPadre, std::int64_t p_lngPosicion, std::int32_t p_intDescripcion,
                         std::string_view p_strValor);
    // The place of a description the nodes share, kept once.
    std::int32_t intDescripcion(const std::string& p_strDescripcion);
    // The node's text as the tree shows it.
    std::string strTexto(std::int32_t p_intNodo) const;
    // The node's children, in order (the roots for -1).
    const std::vector<std::int32_t>& hijos(std::int32_t p_intNodo) const;
    static std::string strClave(std::int32_t p_intNodo) { return "K_" + std::to_string(p_intNodo + 1); }
    // The node of a key "K_n"; -1 when there is none.
    std::int32_t intNodo(const std::string& p_strClave) const;

private:

    std::vector<std::vector<std::int32_t>> m_hijos;  // the lists of the nodes that have children
    std::vector<std::string> m_descripciones;
    std::string m_valores;  // the values of every node, one after the other
};

// What a load reports and asks while it reads: the bytes read so far, capped
// at the file length; a true result cancels the load.
using AvanceCarga = std::function<bool(std::int64_t p_lngLeidos, std::int64_t p_lngTotal)>;

struct ResultadoCarga {
    bool booCorrecto = true;     // false when a failure stopped the load
    bool booCancelado = false;
    std::string strPrefijo;      // trimmed content value of the first record
    bool booHayPrefijo = false;
};

// Reads the file line by line into the tree, as the viewer window loads it:
// in online-filing mode only "<SUBREG" lines, each replaced by its record;
// lines of no accepted format are passed over; the first record decides
// whether the file is collective. A record whose parent type has no node yet
// stops the load with the failure shown under "Cargar Arbol".
ResultadoCarga CargarArbolVisor(clsVisor& p_Visor, const std::string& p_strFichero, bool p_booInternet,
                                ArbolVisor& p_Arbol, const AvanceCarga& p_Avance);

}  // namespace viewer
