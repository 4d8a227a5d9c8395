// The global managers that the invoice-book classes reach, as the start-up
// sequence creates them: object dictionary, SQL generator, messages, record
// formats, code lists, the validation engine, the work folder, the language
// and the build revision. The program installs them once; tests install their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace objects {
class clsgestorObjetos;
}
namespace data {
class clsGestorConexSQL;
}
namespace formats {
class clsProcesadorFicheros;
}
class clsGestorMensajes;
class clsListaErrores;

namespace books {

class clsControlTiposRecargo;

// What the invoice record asks of the return validation engine: one record
// checked against the rules of the return, its findings added to the list.
// False when the list holds more grave errors than before the call.
class InvoiceValidator {
public:
    virtual ~InvoiceValidator() = default;
    virtual bool booValidarFactura(runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
                                   bool& p_booNifCorrecto) = 0;
};

struct BookServices {
    std::shared_ptr<objects::clsgestorObjetos> objetos;       // gobjGestorObjetos
    std::shared_ptr<data::clsGestorConexSQL> conexiones;      // gobjGestorConexSQL
    std::shared_ptr<clsGestorMensajes> mensajes;              // message manager (may be unset)
    std::shared_ptr<formats::clsProcesadorFicheros> formatos; // record formats of the official file
    std::shared_ptr<InvoiceValidator> validador;              // gobjGestorValidar
    std::shared_ptr<clsControlTiposRecargo> recargos;         // gobjControlTiposRecargo
    runtime::CollectionPtr listas;                            // gcolListas
    std::string carpetaTrabajo;                               // gstrCarpetaTrabajo
    std::string idioma = "C";                                 // "C" or "E"
    std::int32_t revision = 0;                                // above 0: a test build
};

// The installed services; an empty set until install is called.
BookServices& bookServices();
void installBookServices(BookServices services);

}  // namespace books
