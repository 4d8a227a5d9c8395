// The support file of the paper route: the presenter's record and every
// declaration's records, assembled in a temporary file by streaming each
// declaration's disk file onto it, named from year, period and declarant,
// and copied to its target by the output copier.
#include "printoutputs/clsPresentacion.h"

#include "base/QLG_FIC.h"
#include "base/QLG_STR.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "prelmo/FuncionesBasicas.h"
#include "prelmo/Principal.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsPresentador.h"
#include "printservices/clsFicherosSalida.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/Text.h"

namespace printoutputs {

// release gives up the TempFile's ownership, so the file outlives this method and
// booObtenerFicheroDisquette can append to it. A failed creation throws before the assignment and
// leaves strFicheroDisco as it was.
void clsPresentacion::CrearFicherosTemporales()
{
    platform::guarded("Creacion de ficheros temporales DISCO", [&] {
        platform::TempFile temporal;
        std::string error;
        if (!temporal.create("XUD", ".TMP", {}, &error)) throw platform::Failure(error);
        // Terminar deletes it.
        strFicheroDisco = temporal.release();
    });
}

// Copies the presenter's first record, counted from 1, into the caller's string and writes origin
// and support there: C for the support file, T for the internet route. A missing record raises
// failure 5, so it belongs inside a guarded step, as with both callers. False means a field could
// not be set; the second is tried even if the first fails.
bool clsPresentacion::booRegistroPresentador(std::string& p_strRegistro, const std::string& p_strOrigen,
                                             const std::string& p_strSoporte)
{
    const runtime::Variant* primero = objPresentador->colRegistros.find(1);
    if (!primero || !primero->toString(p_strRegistro)) platform::raiseFailure(5);
    bool correcto = true;
    if (!clsProcesadorFicheros->booFTO_AsignarValor(p_strRegistro, p_strOrigen, "ORIG_FICH_PRES", "", 0))
        correcto = false;
    if (!clsProcesadorFicheros->booFTO_AsignarValor(p_strRegistro, p_strSoporte, "SOPORTE", "", 0)) correcto = false;
    return correcto;
}

// Appends the presenter's record, if there is one, and then the declarations from 1 on.
// strFicheroDisco is not emptied here, so a second call on the same file would add the records
// again.
bool clsPresentacion::booObtenerFicheroDisquette()
{
    bool correcto = true;
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded("Obtener fichero disquette", p_Paso)) correcto = false;
    };
    if (booHayPresentador()) {
        paso([&] {
            const std::string xuq = prelmo::FuncionesBasicas::strLeerIni(clsGestorParametros->strFicheroParametros,
                                                                         "PARAMETROS", "XUQ", "N");
            std::string registro;
            // S in either case gives origin 1, anything else 2, also when the setting is missing
            // and N is taken. The record is appended even if a field could not be set, but the
            // step then returns false.
            const bool campos = booRegistroPresentador(registro, runtime::toUpper(xuq) == "S" ? "1" : "2", "C");
            const bool escrito = prelmo::booAgregarRegistro(strFicheroDisco, registro);
            return campos && escrito;
        });
    }
    // Without a good presenter's record no declaration is appended. Inside the loop a failed
    // declaration does not stop the next ones, but correcto keeps the failure.
    if (!correcto) return false;
    for (std::int32_t i = 1; i <= colDeclaraciones.count(); ++i)
        paso([&] {
            prelmo::clsDeclaracion* declaracion = objDeclaracion(i);
            if (!declaracion) platform::raiseFailure(91);
            return prelmo::booAgregarFichero(declaracion->strFicheroDisco(), strFicheroDisco);
        });
    return correcto;
}

// One declaration of 12345678Z for 2012 and period 1T gives FAC2012_T01i12345678; with several the
// end is a plain c, as in FAC2012_T01c. Period and identifier come from the first declaration.
std::string clsPresentacion::strNombreFicheroSoporte(const std::string&)
{
    std::int32_t ejercicio = 0;
    std::string periodo, nif;
    // Each source is read in its own quiet step, so one that fails leaves its default and the
    // others are still tried. A year of 0 is replaced by the first declarant's.
    platform::quietly([&] { ejercicio = lngEjercicio(); });
    platform::quietly([&] {
        if (ejercicio == 0 && objDeclaracion(1)) ejercicio = objDeclaracion(1)->objDeclarante->lngEjercicio();
    });
    platform::quietly([&] {
        runtime::Collection* declarante = instanciaDeclarante(1);
        if (!declarante) return;
        clsGestorObjetos->RecuperarValor("DECLARANTE", "PERIODO", periodo, *declarante);
        clsGestorObjetos->RecuperarValor("DECLARANTE", "NIF_DECLARANTE", nif, *declarante);
    });

    std::string letra;
    int numero = 0;
    if (QLG_STR::booTodoDigitos(periodo)) {
        letra = "M";
        // A digit is added only while the value is below 100000000, so it ends at 999999999 at
        // most and fits an int. Anything that long is over 12 and becomes 0 below.
        for (char c : periodo)
            if (numero < 100000000) numero = numero * 10 + (c - '0');
    } else {
        // Otherwise the last character is the periodicity and the rest its number: 4T gives 4 and
        // T. More than two characters before the letter, or one that is no digit, gives an empty
        // name.
        const std::string cifras = periodo.substr(0, periodo.size() - 1);
        if (cifras.size() > 2 || !QLG_STR::booTodoDigitos(cifras)) return {};
        for (char c : cifras) numero = numero * 10 + (c - '0');
        letra = runtime::trimUpper(periodo.substr(periodo.size() - 1));
    }
    // Keeps the number within two digits: 13T is caught here, while 5T passes and falls to its
    // letter's limit of 4. Both show a box and become 0. A takes 0 without a box, so 0A gives A00;
    // a letter without a limit gets -1 and is not checked.
    if (numero < 0 || numero > 12) {
        platform::MsgBox("Número de periodo erróneo '" + std::to_string(numero) + "' se asume 0", platform::vb::OKOnly);
        numero = 0;
    } else if (letra == "A") {
        numero = 0;
    } else {
        const int maximo = letra == "M" ? 12 : letra == "T" ? 4 : letra == "S" ? 2 : -1;
        if (maximo > 0 && (numero < 1 || numero > maximo)) {
            platform::MsgBox("Número de periodo erróneo '" + std::to_string(numero) + "' " + "para una periodicidad '" +
                                 letra + "'.(Se asume 0).",
                             platform::vb::OKOnly);
            numero = 0;
        }
    }
    const std::string dosCifras = (numero < 10 ? "0" : "") + std::to_string(numero);
    const std::string quien =
        colDeclaraciones.count() == 1 ? "i" + runtime::trimUpper(nif).substr(0, 8) : std::string("c");
    return "FAC" + std::to_string(ejercicio) + "_" + letra + dosCifras + quien;
}

// p_booCancelado tells a cancel from a failure: it starts true, a failed assembly or copy turns it
// false with a false result, and otherwise it follows BooAceptar.
bool clsPresentacion::booSeleccionarUnidad(bool& p_booCancelado, runtime::Collection& p_colErrores,
                                           std::string& p_strNFSoporte)
{
    p_booCancelado = true;
    bool correcto = true;
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded("Seleccionar Unidad", p_Paso)) correcto = false;
    };
    std::string unidad;
    paso([&] { unidad = runtime::trim(strParametro("UNIDAD")); });
    if (!booObtenerFicheroDisquette()) {
        // Nothing was cancelled: the run records the failed assembly, not a
        // cancel of the target's choice.
        p_booCancelado = false;
        return false;
    }
    printservices::clsFicherosSalida copiador;
    paso([&] {
        copiador.strFicheroDisco = strFicheroDisco;
        copiador.strFicheroSalida = strNombreFicheroSoporte(unidad);
        copiador.strIdioma = strParametro("IDIOMA");
        copiador.GestorProgreso = clsGestorProgreso;
        copiador.GestorMensajes = clsGestorMensajes;
        copiador.GestorErrores = clsGestorErrores;
        // An earlier support file of the same name is put back when the run fails.
        copiador.AntesDeReemplazar = [this](const std::string& p_strDestino) {
            // The copier is local to this call, so the captured this outlives the hook.
            return m_Anteriores.keep(p_strDestino);
        };
    });
    paso([&] { return copiador.booMostrar(unidad, &p_colErrores, colDeclaraciones.count() != 1); });
    m_intNumeroSoportes = 1;
    // A copy given up after its failure is a failed copy, told with its cause,
    // not a cancel of the target's choice.
    if (!copiador.strFallo.empty()) {
        m_strFalloSalidas = copiador.strFallo;
        p_booCancelado = false;
        return false;
    }
    p_booCancelado = !copiador.BooAceptar;
    // Path and name are read back from the copier after booMostrar, not from unidad, since the
    // target may be chosen there.
    if (!p_booCancelado && correcto)
        paso([&] { p_strNFSoporte = QLG_FIC::strComponerRuta(copiador.strRutaSoporte, copiador.strFicheroSalida); });
    return correcto;
}

}  // namespace printoutputs
