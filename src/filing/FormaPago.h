// The payment form of a return before it is filed: direct debit from a bank
// account (entity, branch, check digits, account number) or a payment letter.
// AvisoFormaPago is the notice that shows it and hands it to the caller's
// bank-data store; CambioFormaPago is the dialog in which the user changes
// it. Both are the windows' public values and their rules, apart from any
// widget: the Qt forms only show them and pass on what the user does. Their
// texts are their own, in Castilian ("C") and Basque (any other language).
#pragma once

#include <cstdint>
#include <string>

class clsGesPresentacion;

namespace filing {

// The bank-data store that the filing manager's caller supplies: the notice
// sets the values and asks it to store them.
class iGrabDatosBanco {
public:
    virtual ~iGrabDatosBanco() = default;
    // True when the values that were set have been stored.
    virtual bool booMEM_BAS() = 0;

    std::string strNif;
    std::string strCuenta;
    std::string strDC;
    std::string strEntidad;
    std::string strSucursal;
    std::string strIdioma;
    std::int32_t lngEjercicio = 0;
    std::string strPeriodo;
    std::int32_t lngContador = 0;
    std::string strModelo;
};

// What both windows carry: the payment form and the return it belongs to.
struct DatosFormaPago {
    bool booDomiciliacion = false;
    std::string strEntidad;
    std::string strSucursal;
    std::string strDC;
    std::string strCuenta;
    // The return; only passed on.
    std::string strNif;
    std::int32_t lngEjercicio = 0;
    std::string strPeriodo;
    std::int32_t lngContador = 0;
    std::string strModelo;
    clsGesPresentacion* objGesPresentacion = nullptr;  // the owning manager, not owned

    // The manager's language; "C" without a manager.
    std::string strIdioma() const;
    bool booCastellano() const { return strIdioma() == "C"; }
};

// The change of payment form.
class CambioFormaPago : public DatosFormaPago {
public:
    bool booDeshabilitado = false;  // shows the payment form without letting it change
    bool booAceptar = false;

    // The four account parts as the screen shows them: entity, branch, check
    // digits, account number.
    struct Pantalla {
        bool booDomiciliacion = false;
        std::string strEntidad, strSucursal, strDC, strCuenta;
    };

    // Accept: takes the screen over (direct debit: the parts trimmed;
    // payment letter: empty parts) and checks a direct-debit account. False
    // when the account is wrong: the message has been shown and the dialog
    // stays open.
    bool Aceptar(const Pantalla& p_Pantalla);
    void Cancelar() { booAceptar = false; }
    // The account check, with the wrong-account message.
    bool booValidarDatosBancarios() const;

    struct Textos {
        const char* caption;
        const char* aceptar;
        const char* cancelar;
        const char* domiciliacion;
        const char* cartaPago;
        const char* entidad;
        const char* sucursal;
        const char* dc;
        const char* cuenta;
        const char* incorrectos;
    };
    const Textos& textos() const;
};

// The payment-form notice.
class AvisoFormaPago : public DatosFormaPago {
public:
    bool booAceptar = false;
    bool booModificado = false;   // never set back once the form was changed
    bool booNoCambiarFP = false;  // disables the change button

    // What the notice shows of the payment form: its name, the account
    // (direct debit: the four parts trimmed and joined by "-") and the note
    // (payment letter).
    std::string strNombreFormaPago() const;
    std::string strCuentaMostrada() const;
    std::string strNota() const;

    // Accept: hands the values to the manager's bank-data store and asks it
    // to store them. False when the store refused them: the notice has said
    // so and stays open. Without a store nothing is handed over.
    bool Aceptar();
    void Cancelar() { booAceptar = false; }
    // The change dialog for the Change button, filled from the notice.
    CambioFormaPago cambio() const;
    // After the change dialog: an accepted change is taken over.
    void TomarCambio(const CambioFormaPago& p_Cambio);

    struct Textos {
        const char* caption;
        const char* aceptar;
        const char* cambiar;
        const char* cancelar;
        const char* encabezado;
        const char* domiciliacion;
        const char* cartaPago;
        const char* nota;
        const char* noGrabado;
    };
    const Textos& textos() const;
};

}  // namespace filing
