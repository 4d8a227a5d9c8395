// What the rule sets of the books share beside the engine's own helpers:
// the additional data's keys, absolute amounts, and the values of the
// collection or payment block that the issued and received books both carry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "books/clsGestorCamposControlados.h"
#include "rules/clsGestorValidar340.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"
#include "runtime/Text.h"

namespace rules {

// The place of a controlled field in the set's table, told when compiling.
consteval int controlledField(std::string_view p_strObjeto, std::string_view p_strCampo)
{
    return books::clsGestorCamposControlados::lugar(p_strObjeto, p_strCampo);
}

// A key looked up record after record, hashed once; looked for first at the
// place it usually has, when it has one.
struct HashedKey {
    explicit HashedKey(std::string_view p_name, std::int32_t p_place = 0)
        : name(p_name), hash(runtime::Collection::keyHash(p_name)), place(p_place)
    {
    }
    const runtime::Variant* in(const runtime::Collection& p_col) const { return p_col.find(name, hash, place); }
    std::string_view name;
    std::size_t hash;
    std::int32_t place;
};
// The additional data's items the rules read, at their places in the
// collection colDatosAdicionales makes.
inline const HashedKey kObjetoGenerico{"OBJETO_GENERICO", 4};
inline const HashedKey kIgic{"IGIC", 5};

// runtime::trimView, without its call for the texts most fields hold: an
// empty one, or one with no blank at either end, is its own trimmed view.
inline std::string_view trimmed(std::string_view text)
{
    if (text.empty() || (text.front() != ' ' && text.back() != ' ')) return text;
    return runtime::trimView(text);
}

inline runtime::Currency absolute(runtime::Currency value)
{
    runtime::Currency out;
    // The one value without a positive counterpart is above every ceiling anyway.
    return runtime::Currency::abs(value, out) ? out : runtime::Currency::max();
}

// The fields, codes and list of the collection block (issued book) or of the
// payment block (received book), with the values read from the record.
struct clsGestorValidar340::CobroPago {
    CobroPago(const char* p_campoFecha, const char* p_campoImporte, const char* p_campoCodigo, const char* p_campoMedio,
              std::int32_t p_errFueraPeriodo, std::int32_t p_errSuperaTotal, std::int32_t p_errCodigoLista,
              const std::string& p_lista, std::string* p_textos)
        : campoFecha(p_campoFecha), campoImporte(p_campoImporte), campoCodigo(p_campoCodigo), campoMedio(p_campoMedio),
          errFueraPeriodo(p_errFueraPeriodo), errSuperaTotal(p_errSuperaTotal), errCodigoLista(p_errCodigoLista),
          lista(&p_lista), fecha(p_textos[0]), codigoRoom(p_textos[1]), medioRoom(p_textos[2]), periodoRoom(p_textos[3])
    {
    }

    const char* campoFecha;
    const char* campoImporte;
    const char* campoCodigo;
    const char* campoMedio;
    std::int32_t errFueraPeriodo;   // a date outside the return's period
    std::int32_t errSuperaTotal;    // an amount above the invoice total
    std::int32_t errCodigoLista;    // a code outside the list
    const std::string* lista;       // the code list of the means

    // Four texts of the caller's from p_textos on, emptied, so that they keep their room.
    std::string& fecha;
    std::string& codigoRoom;
    std::string& medioRoom;
    std::string& periodoRoom;
    // The return's period: the one the common rules read, or read into its room.
    const std::string* periodo = &periodoRoom;
    // Only looked at: seen where the record holds them, or in their rooms above.
    std::string_view codigo;
    std::string_view medio;
    runtime::Currency importe;
    runtime::Currency total;        // of the invoice
    std::int32_t ejercicio = 0;
};

// How many invoices and records a line of the issued or received book stands
// for, and the first and last invoice of a summary line (left unjudged when
// p_booIntervalo is false). The fields are the book's, in that order.
template <class Finding>
void countRules(std::string_view p_strClave, std::int32_t p_lngFacturas, std::int32_t p_lngRegistros,
                std::string_view p_strInicio, std::string_view p_strFin, bool p_booIntervalo,
                const char* const (&p_campos)[4], Finding&& finding)
{
    const bool summary = runtime::isOneOf(p_strClave, {"A", "B", "1"});
    if (summary && p_lngFacturas <= 1) finding(220, p_campos[0]);
    if (!summary && p_lngFacturas != 1) finding(221, p_campos[0]);
    if (p_lngRegistros == 0) finding(224, p_campos[1]);
    const bool several = runtime::isOneOf(p_strClave, {"C", "2"});
    if (several && p_lngRegistros <= 1) finding(222, p_campos[1]);
    if (!several && p_lngRegistros != 1) finding(223, p_campos[1]);
    if (p_booIntervalo && summary && p_strInicio.empty()) finding(225, p_campos[2]);
    if (p_booIntervalo && summary && p_strFin.empty()) finding(226, p_campos[3]);
}

}  // namespace rules
