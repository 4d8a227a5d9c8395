// What the books window asks of windows and classes built elsewhere: the
// invoice entry form that opens a record, the return-file run of the
// declaration manager and the neighbouring windows of its bar.
// The program installs them; tests install stand-ins. A part left empty makes
// its command do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/Collection.h"

class F_FACTURAS;
class QWidget;
class clsListaErrores;

namespace db {
class Database;
}

namespace bookswindowui {

// One opening of the entry form, shown modally. The opener gives the
// new-record flag, the record's data, the books window and the fiscal year;
// the result is the saved record's data ("DatosGrabados"), null when nothing
// was saved.
struct AperturaFactura {
    bool booAlta = false;
    runtime::CollectionPtr Datos;
    F_FACTURAS* frmFacturas = nullptr;
    std::int32_t lngEjercicio = 0;
};
using AbrirFactura = std::function<runtime::CollectionPtr(AperturaFactura&)>;

// Where the user chose to go from the errors window.
struct PosicionError {
    bool booPosicionar = false;
    std::string strObjetoGenerico;
    bool booIGIC = false;
    std::int32_t lngNumReg = 0;
};

struct GeneracionDeclaracion {
    // Writes the official file of the return into the path while validating
    // into the list, calling the window's MensajeProceso and reading its
    // cancel flag; false after a failure or a confirmed cancel.
    std::function<bool(F_FACTURAS& p_Ventana, db::Database& p_Dtb, runtime::Collection& p_colDatos,
                       const std::string& p_strFichero, clsListaErrores& p_Lista)>
        generar;
    // The filing step on the file: type "P" printed or "I" internet. The
    // window's cancel flag may end the print module.
    std::function<void(F_FACTURAS& p_Ventana, const std::string& p_strFichero, const std::string& p_strTipo,
                       runtime::Collection& p_colDatos)>
        presentar;
    // The errors window on the list, modal.
    std::function<PosicionError(clsListaErrores& p_Lista)> mostrarErrores;
};

struct BooksWindowServices {
    AbrirFactura abrirFactura;
    GeneracionDeclaracion declaracion;
    // The findings of one record for the entry form (its owner), modal: the
    // errors window without its record-number and object columns.
    std::function<void(QWidget* p_Propietario, std::shared_ptr<clsListaErrores> p_Lista)> mostrarMensajesFactura;
    // The windows of other subsystems the bar opens, given the books window.
    std::function<void(F_FACTURAS&)> abrirImportacion;
    std::function<void(F_FACTURAS&, runtime::CollectionPtr p_colResumen)> abrirResumen;
    // The list of returns, opened when the window closes on the same
    // declarant and return.
    std::function<void(runtime::CollectionPtr p_colDeclarante, runtime::CollectionPtr p_colDeclaracion)>
        reabrirDeclaraciones;
};

BooksWindowServices& booksWindowServices();
void installBooksWindowServices(BooksWindowServices services);

// Opens the invoice entry form modally on the request, the books window
// being the form's view of its window; the saved record or null.
runtime::CollectionPtr AbrirFacturaEnFormulario(AperturaFactura& p_Apertura);

}  // namespace bookswindowui
