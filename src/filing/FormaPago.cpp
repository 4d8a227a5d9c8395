// The rules of the payment-form notice and of the change of payment form.
#include "filing/FormaPago.h"

#include "filing/clsGesPresentacion.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/Text.h"
#include "validation/clsValBanco.h"

namespace filing {

namespace {

constexpr const char* Titulo = "Ardenako Kontseilua";

// The texts fill the members of Textos by position, so both languages must keep the same order; a
// text added to one table needs its counterpart at the same place in the other.
const CambioFormaPago::Textos CambioCastellano{
    "Forma de Pago", "&Aceptar", "&Cancelar", "Domiciliación", "Carta de Pago", "Entidad", "Sucursal", "D.C.",
    "Numero de Cuenta", "Datos Bancarios Incorrectos"};
const CambioFormaPago::Textos CambioEuskera{
    "Ordainketa Mota", "&Onartu", "&Ezeztatu", "Helbideratzea", "Ordain gutuna", "Entitatea", "Bulegoa", "K.D.",
    "Kontuaren Zenbakia", "Banku-Datuak oker daude"};

const AvisoFormaPago::Textos AvisoCastellano{
    "Forma de Pago",
    "&Aceptar",
    "Cambiar &Forma de Pago",
    "&Cancelar",
    "La Declaración será tramitada con la siguiente forma de pago",
    "Domiciliación",
    "Carta de Pago",
    "NOTA: Las declaraciones con carta de pago no podrán ser anuladas una vez transmitidas",
    "No se han podido grabar los datos bancarios de la declaración."};
const AvisoFormaPago::Textos AvisoEuskera{
    "Ordainketa Mota",
    "&Onartu",
    "&Aldatu Ordainketa Mota",
    "&Ezeztatu",
    "Aitorpena ordainbide honen bidez bideratuko dute",
    "Banku Helbideraketa",
    "Ordain gutuna",
    "OHARRA: Ordainketa-gutuna duten aitorpenak ezin izango dituzte ezereztu igorri ostean",
    "Ezin izan dira aitorpenaren banku-datuak gorde."};

}  // namespace

// "C" is set first, so it remains the answer when there is no manager or its language cannot be
// read.
std::string DatosFormaPago::strIdioma() const
{
    std::string language = "C";
    platform::quietly([&] {
        if (objGesPresentacion) language = objGesPresentacion->strIdioma;
    });
    return language;
}

// ---- change of payment form ------------------------------------------------------

const CambioFormaPago::Textos& CambioFormaPago::textos() const
{
    return booCastellano() ? CambioCastellano : CambioEuskera;
}

// Takes the screen's values over before checking them, because booValidarDatosBancarios reads this
// object's fields and not the screen. A direct debit returns the result of that check; a payment
// letter empties the four account fields and returns true without one.
bool CambioFormaPago::Aceptar(const Pantalla& p_Pantalla)
{
    booAceptar = true;
    platform::guarded("PAN_MEM", [&] {
        if (p_Pantalla.booDomiciliacion) {
            strCuenta = runtime::trim(p_Pantalla.strCuenta);
            strDC = runtime::trim(p_Pantalla.strDC);
            strSucursal = runtime::trim(p_Pantalla.strSucursal);
            strEntidad = runtime::trim(p_Pantalla.strEntidad);
            booDomiciliacion = true;
        } else {
            strCuenta.clear();
            strDC.clear();
            strEntidad.clear();
            strSucursal.clear();
            booDomiciliacion = false;
        }
    });
    return !p_Pantalla.booDomiciliacion || booValidarDatosBancarios();
}

bool CambioFormaPago::booValidarDatosBancarios() const
{
    // Starts as false, so a check interrupted by a failure counts as not valid.
    bool valid = false;
    platform::guarded("Validar Datos Bancarios", [&] {
        validation::clsValBanco check;
        check.strCuenta(strCuenta);
        check.strDC(strDC);
        check.strSucursal(strSucursal);
        check.strEntidad(strEntidad);
        valid = check.booValidar();
        if (!valid) platform::MsgBox(textos().incorrectos, platform::vb::Information, Titulo);
    });
    return valid;
}

// ---- payment-form notice ---------------------------------------------------------------

const AvisoFormaPago::Textos& AvisoFormaPago::textos() const
{
    return booCastellano() ? AvisoCastellano : AvisoEuskera;
}

std::string AvisoFormaPago::strNombreFormaPago() const
{
    return booDomiciliacion ? textos().domiciliacion : textos().cartaPago;
}

// Bank 1234, branch 0001, control digits 06 and account 0123456789 give "1234-0001-06-0123456789".
// The hyphens stay even when a part is empty; a payment letter gives an empty text.
std::string AvisoFormaPago::strCuentaMostrada() const
{
    if (!booDomiciliacion) return {};
    return runtime::trim(strEntidad) + "-" + runtime::trim(strSucursal) + "-" + runtime::trim(strDC) + "-" +
           runtime::trim(strCuenta);
}

std::string AvisoFormaPago::strNota() const { return booDomiciliacion ? std::string() : textos().nota; }

// Accepts the notice, first saving its data when the manager has a store for them. booAceptar is
// cleared at the start, so a refused attempt cannot leave the mark of an earlier one.
bool AvisoFormaPago::Aceptar()
{
    booAceptar = false;
    iGrabDatosBanco* store = nullptr;
    platform::guarded("cmd_Click", [&] {
        if (objGesPresentacion) store = objGesPresentacion->objGrabDatosBanco;
    });
    // Without a manager or a store there is nothing to save, and the notice is accepted at once.
    if (!store) {
        booAceptar = true;
        return true;
    }
    bool stored = false;
    // All fields are filled in before booMEM_BAS runs, and only its result sets `stored`; a
    // failure on the way leaves it false and leads to the same refusal. booDomiciliacion is not
    // handed over: after a change to payment letter, the store receives four empty account fields.
    platform::guarded("cmd_Click", [&] {
        store->strNif = strNif;
        store->strCuenta = strCuenta;
        store->strDC = strDC;
        store->strEntidad = strEntidad;
        store->strSucursal = strSucursal;
        store->strIdioma = strIdioma();
        store->lngEjercicio = lngEjercicio;
        store->strPeriodo = strPeriodo;
        store->lngContador = lngContador;
        store->strModelo = strModelo;
        stored = store->booMEM_BAS();
    });
    // A store that did not keep the data is not an accepted payment form:
    // the notice says so and stays open.
    if (!stored) {
        platform::MsgBox(textos().noGrabado, platform::vb::Information, Titulo);
        return false;
    }
    booAceptar = true;
    return true;
}

CambioFormaPago AvisoFormaPago::cambio() const
{
    CambioFormaPago change;
    // Assigns only the part both types share, so the change starts from the notice's current data,
    // while members declared in CambioFormaPago itself keep their initial values.
    static_cast<DatosFormaPago&>(change) = *this;
    return change;
}

// Takes over the payment form and the account only; the remaining data of the return stay as they
// were. Nothing is saved here: the new values reach the store when Aceptar runs. booModificado is
// set for any accepted change, even one with the same values.
void AvisoFormaPago::TomarCambio(const CambioFormaPago& p_Cambio)
{
    if (!p_Cambio.booAceptar) return;
    booModificado = true;
    strCuenta = p_Cambio.strCuenta;
    strEntidad = p_Cambio.strEntidad;
    strSucursal = p_Cambio.strSucursal;
    strDC = p_Cambio.strDC;
    booDomiciliacion = p_Cambio.booDomiciliacion;
}

}  // namespace filing
