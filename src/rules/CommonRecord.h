// The values of an invoice record that the common rules read once at the
// start of a call, and the flags worked out from them, shared by the groups
// of rules (identification, dates, amounts) that make up the common part.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "runtime/Currency.h"

namespace rules {

struct CommonRecord {
    std::string generic;  // the book's object: "LF_EXP", "LF_REC", "LF_BIN", "LF_OPI" or ""
    std::int32_t ejercicio = 0;
    std::string periodo;
    std::int32_t numero = 0;
    std::string tipoLibro;
    std::string nifDeclarante;
    std::string nif;
    std::string nifRepresentante;
    std::string pais;
    std::int32_t claveId = 0;
    std::string numId;
    std::string nombre;
    std::string clave;
    std::string fechaExpedicion;
    std::string fechaOperacion;
    std::string tipoOperacion;  // of an intra-community record
    std::string fechaCobroPago;  // collection date of an issued record, payment date of a received one

    runtime::Currency tipo;  // the rate, a percentage
    runtime::Currency base;
    runtime::Currency cuota;
    runtime::Currency total;
    runtime::Currency baseCoste;
    std::string idFactura;
    runtime::Currency cuotaDeducible;  // of a received record
    std::string suplidos;
    std::string modificadoPan;  // "X" for a record taken from the entry form

    bool igic = false;
    std::int32_t aniosAtras = 4;  // how far back an old date may go: 10 for investment goods
    bool especial = false;        // an issued record with cash received or property transfers
    std::int32_t mesInicial = 0;  // first month of the return's period
    bool suplido = false;         // a disbursement: all its amounts must be 0
    // From the record's controlled fields.
    std::int32_t codigoCalculoTipo = 0;
    bool cuotaCalculada = false;
    bool totalCalculado = false;

    // Back to the values of a new record, each text emptied but keeping its
    // room, so reading the next record's texts into it allocates nothing. A
    // field added above is reset here too.
    void reset()
    {
        for (std::string* text : {&generic, &periodo, &tipoLibro, &nifDeclarante, &nif, &nifRepresentante, &pais,
                                  &numId, &nombre, &clave, &fechaExpedicion, &fechaOperacion, &tipoOperacion,
                                  &fechaCobroPago, &idFactura, &suplidos, &modificadoPan})
            text->clear();
        ejercicio = numero = claveId = 0;
        tipo = base = cuota = total = baseCoste = cuotaDeducible = runtime::Currency();
        igic = false;
        aniosAtras = 4;
        especial = false;
        mesInicial = 0;
        suplido = false;
        codigoCalculoTipo = 0;
        cuotaCalculada = totalCalculado = false;
    }
};

}  // namespace rules
