// The global managers that the invoice-book classes reach, as the start-up
// sequence creates them: object dictionary, SQL generator, messages, record
// formats, code lists, the validation engine, the work folder, the language
// and the build revision. The program installs them once; tests install their own.
#pragma once

#include <cstdint>
#include <functional>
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
    // A validator of the same rules over another dictionary, for another
    // thread to check records with while this one is used; null when there
    // is none to be had.
    virtual std::shared_ptr<InvoiceValidator> objValidadorPara(std::shared_ptr<objects::clsgestorObjetos> p_Objetos) const
    {
        (void)p_Objetos;
        return nullptr;
    }
};

// What the transfer of a return asks of the declarant and return classes and
// of the user database: reading, looking up and saving a declarant and a
// return header.
class ReturnHeaders {
public:
    virtual ~ReturnHeaders() = default;
    virtual bool booLeerDeclarante(const std::string& p_strNif, runtime::Collection& p_colDeclarante) = 0;
    virtual bool booLeerDeclaracion(const runtime::Collection& p_colDeclarante, const std::string& p_strIdentificativo,
                                    runtime::Collection& p_colDeclaracion) = 0;
    // Whether the declarant is stored: false when that could not be told
    // (the failure has been shown), never as "not stored".
    virtual bool booExisteDeclarante(const std::string& p_strNif, bool& p_booExiste) = 0;
    // The tax identifier of the return's declarant, "" when there is no such
    // return: false when that could not be told (the failure has been shown).
    virtual bool booNifDeclaracion(const std::string& p_strIdentificativo, std::string& p_strNif) = 0;
    // Calculates the derived fields and saves a new declarant.
    virtual bool booGuardarDeclarante(runtime::Collection& p_colDeclarante) = 0;
    virtual bool booGuardarDeclaracion(bool p_booAlta, const runtime::Collection& p_colDeclarante,
                                       const runtime::Collection& p_colDeclaracion) = 0;
};

struct BookServices {
    std::shared_ptr<objects::clsgestorObjetos> objetos;       // gobjGestorObjetos
    std::shared_ptr<data::clsGestorConexSQL> conexiones;      // gobjGestorConexSQL
    std::shared_ptr<clsGestorMensajes> mensajes;              // message manager (may be unset)
    std::shared_ptr<formats::clsProcesadorFicheros> formatos; // record formats of the official file
    std::shared_ptr<InvoiceValidator> validador;              // gobjGestorValidar
    std::shared_ptr<clsControlTiposRecargo> recargos;         // gobjControlTiposRecargo
    std::shared_ptr<ReturnHeaders> declaraciones;             // declarants and returns of the user database
    runtime::CollectionPtr listas;                            // gcolListas
    std::string carpetaTrabajo;                               // gstrCarpetaTrabajo
    std::string idioma = "C";                                 // "C" or "E"
    std::int32_t revision = 0;                                // above 0: a test build
    // Set on a worker thread's own services only: where it takes the texts
    // of messages, as it may not read them itself. True with the text
    // (empty for none); false when the text is not at hand there.
    std::function<bool(const std::string& p_strObjeto, std::int32_t p_lngNumero, std::string& p_strTexto)>
        mensajesAdelantados;
};

// The installed services; an empty set until install is called. On a
// thread that has services of its own (below), those.
BookServices& bookServices();
void installBookServices(BookServices services);

// While it lives, bookServices() on this thread gives these: a worker's own
// dictionary and validator beside what it shares with the others.
class ServicesOnThisThread {
public:
    explicit ServicesOnThisThread(BookServices& p_Servicios);
    ~ServicesOnThisThread();
    ServicesOnThisThread(const ServicesOnThisThread&) = delete;
    ServicesOnThisThread& operator=(const ServicesOnThisThread&) = delete;

private:
    BookServices* m_anteriores;
};

}  // namespace books
