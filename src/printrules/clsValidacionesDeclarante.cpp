// The presenter and declarant records: model and year, period and motive of
// the filing, contact telephone, substitutive mark and electronic code. The
// motive is "D" for a monthly period and "V" for a quarter, unless an XUQ run
// takes it from its parameter file.
#include "printrules/clsValidaciones.h"

#include "base/QLG_STR.h"
#include "base/RegionalForms.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/IniFile.h"
#include "prelmo/clsLstDescrip.h"
#include "printrules/ValidacionesComun.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/Text.h"

namespace printrules {

// Works in two stages: the four general checks first, then the two totals, which are read just
// when those four passed. A presenter with a bad period therefore shows no finding about its
// totals until the period is corrected.
bool clsValidaciones::booValidarPresentador(runtime::Collection& p_colValores, runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar Presentador", [&] {
        const std::string& idioma = strIdioma();
        const std::string objeto = "PRESENTADOR";
        bool partes = true;
        // The call stands to the left of && so that it runs even when partes is already false.
        // Swapped round, the first failure would silence the checks after it.
        partes = booValidarCompararModelosEjercicios(objeto, p_colValores, p_colErrores) && partes;
        partes = booValidarCompararNifyNombre(objeto, p_colValores, p_colErrores, 0) && partes;
        partes = booValidarPeriodo(objeto, p_colValores, p_colErrores) && partes;
        partes = booValidarTelefono(objeto, p_colValores, p_colErrores) && partes;
        if (!partes) {
            ok = false;
            return;
        }
        const std::int32_t declarantes = lngEntero(p_colValores, objeto, "TOT_DECLARANTES");
        const std::int32_t relaciones = lngEntero(p_colValores, objeto, "TOT_RELACIONES");
        // A total must be at least 1. Zero has good digits and is caught by the second test; a
        // negative number gives one finding, not two.
        if (!QLG_STR::booTodoDigitos(strTextoEntero(declarantes)) || declarantes <= 0) {
            Hallazgo(p_colErrores, idioma, "600", "GRV");
            ok = false;
        }
        if (!QLG_STR::booTodoDigitos(strTextoEntero(relaciones)) || relaciones <= 0) {
            Hallazgo(p_colErrores, idioma, "601", "GRV");
            ok = false;
        }
    });
    return hecho && ok;
}

// Seven checks share one result and one error collection. Those for the year and the period also
// compare with the presenter when one is loaded, so the presenter has to be loaded first for these
// comparisons to take place.
bool clsValidaciones::booValidarDeclarante(runtime::Collection& p_colDatos, runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar Declarante", [&] {
        strIdioma();
        const std::string objeto = "DECLARANTE";
        // Every check runs whatever the ones before it found.
        ok = booValidarCompararModelosEjercicios(objeto, p_colDatos, p_colErrores) && ok;
        ok = booValidarCompararNifyNombre(objeto, p_colDatos, p_colErrores, intRevisionAplicacion()) && ok;
        ok = booValidarPeriodo(objeto, p_colDatos, p_colErrores) && ok;
        ok = booValidarCompSust(p_colDatos, p_colErrores) && ok;
        ok = booValidarTelefono(objeto, p_colDatos, p_colErrores) && ok;
        ok = booValidarNifRepresentante(objeto, p_colDatos, p_colErrores) && ok;
        ok = booValidarCodigoElectronico(objeto, p_colDatos, p_colErrores) && ok;
    });
    return hecho && ok;
}

// The model must be 340 for whatever object is passed. The year is tested just for the declarant
// and the presenter, and the comparison between the two is made from the declarant's side.
bool clsValidaciones::booValidarCompararModelosEjercicios(const std::string& p_strObjeto,
                                                          const runtime::Collection& p_colValores,
                                                          runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar y comparar modelos y ejercicios", [&] {
        const std::int32_t modelo = lngEntero(p_colValores, p_strObjeto, "MODELO");
        const std::int32_t ejercicio = lngEntero(p_colValores, p_strObjeto, "EJERCICIO");
        const std::string& idioma = strIdioma();
        if (modelo != 340) {
            Hallazgo(p_colErrores, idioma, "005", "GRV");
            ok = false;
        }
        if (p_strObjeto == "DECLARANTE" || p_strObjeto == "PRESENTADOR") {
            if (ejercicio != kEjercicio || !QLG_STR::booTodoDigitos(strTextoEntero(ejercicio))) {
                Hallazgo(p_colErrores, idioma, "004", "GRV");
                ok = false;
            }
        }
        if (p_strObjeto == "DECLARANTE") {
            // Without a loaded presenter there is nothing to compare with, and the check passes
            // over this silently.
            if (const runtime::Collection* presentador = colPresentadorCargado()) {
                std::int32_t ejercicioPresentador = 0;
                booLeer("PRESENTADOR", "EJERCICIO", ejercicioPresentador, *presentador);
                if (ejercicioPresentador != ejercicio) {
                    Hallazgo(p_colErrores, idioma, "626", "GRV");
                    ok = false;
                }
            }
        }
    });
    return hecho && ok;
}

// Tests the period against the list, derives the motive from it, and then tests whether the two go
// together. Since the motive comes from booMotivoCalculado, a change to the rule there changes
// what is accepted here and in booValidarCodigoElectronico.
bool clsValidaciones::booValidarPeriodo(const std::string& p_strObjeto, const runtime::Collection& p_colValores,
                                        runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar Periodo correcto", [&] {
        const std::string& idioma = strIdioma();
        const std::string periodo = strTexto(p_colValores, p_strObjeto, "PERIODO");
        const bool xuq = booXUQ();
        bool hallado = false;
        // A blank period is not looked up. Outside an XUQ run it is still caught below, because no
        // motive can be derived from it.
        if (!runtime::isBlank(periodo) && !booValidarCodigoLista(periodo, lista(prelmo::Lista::Periodos))) {
            Hallazgo(p_colErrores, idioma, "006", "GRV");
            hallado = true;
        }
        std::string motivo;
        if (!booMotivoCalculado(xuq, periodo, motivo)) {
            Hallazgo(p_colErrores, idioma, "006", "GRV");
            hallado = true;
        }
        // The motive is weighed just when the period gave no finding so far, so a period already
        // reported with 006 does not get 731 or 753 too.
        if (!hallado) {
            const std::string clave = runtime::trimUpper(motivo);
            if (clave == "D") {
                // This can fail just in an XUQ run, where the file may say "D" while the period is
                // "1T". Otherwise "D" was derived from a numeric period to begin with.
                if (!regional::isNumeric(periodo)) {
                    Hallazgo(p_colErrores, idioma, "731", "GRV");
                    hallado = true;
                }
            } else if (clave == "V" && !xuq) {
                Hallazgo(p_colErrores, idioma, "753", "GRV");
                hallado = true;
            }
        }
        if (hallado) ok = false;
        // Made whatever was found above, so a wrong period can also be reported as different from
        // the presenter's.
        if (p_strObjeto == "DECLARANTE") {
            if (const runtime::Collection* presentador = colPresentadorCargado()) {
                std::string periodoPresentador;
                booLeer("PRESENTADOR", "PERIODO", periodoPresentador, *presentador);
                // Compared as they stand: a blank more is another period.
                if (periodoPresentador != periodo) {
                    Hallazgo(p_colErrores, idioma, "627", "GRV");
                    ok = false;
                }
            }
        }
    });
    return hecho && ok;
}

// False means that no motive could be derived, and p_strMotivo is then not to be relied on.
// Outside an XUQ run "1T" gives "V" and "03" gives "D".
bool clsValidaciones::booMotivoCalculado(bool p_booXUQ, const std::string& p_strPeriodo, std::string& p_strMotivo)
{
    bool ok = false;
    platform::guarded("booMotivoCalculado", [&] {
        // In an XUQ run the period plays no part: the text read from the file is handed over as it
        // is and counts as a success. Callers trim it and turn it to upper case before comparing.
        if (p_booXUQ) {
            // The file's path comes from the parameter manager, so without one the failure is
            // raised before the pointer is used, and ok is still false.
            if (!clsGestorParametros) platform::raiseFailure(runtime::err::ObjectNotSet);
            p_strMotivo = platform::IniFile::readString(clsGestorParametros->strFicheroParametros, "PARAMETROS",
                                                        "MOTIVO", "", printservices::clsGestorParametros::kBufferIni);
            ok = true;
            return;
        }
        // The quarter's letter is looked for as it stands: "2t" is neither a quarter nor a month.
        if (p_strPeriodo.find('T') != std::string::npos) {
            p_strMotivo = "V";
            ok = true;
        } else if (regional::isNumeric(p_strPeriodo)) {
            p_strMotivo = "D";
            ok = true;
        }
    });
    return ok;
}

// The result is that of the guarded run alone, so a finding here does not stop
// booValidarPresentador from going on to its totals.
bool clsValidaciones::booValidarTelefono(const std::string& p_strObjeto, const runtime::Collection& p_colValores,
                                         runtime::Collection& p_colErrores)
{
    return platform::guarded("Validar Telefono Numerico", [&] {
        const std::string& idioma = strIdioma();
        const std::int32_t telefono = lngEntero(p_colValores, p_strObjeto, "TELF_CONTACTO");
        // A warning: the check still passes.
        if (!QLG_STR::booTodoDigitos(strTextoEntero(telefono))) Hallazgo(p_colErrores, idioma, "557", "AVI");
    });
}

bool clsValidaciones::booValidarCompSust(const runtime::Collection& p_colValores, runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar declaracion sustitutiva", [&] {
        const std::string& idioma = strIdioma();
        // Trimmed and in upper case, so " s " counts as "S". An empty mark means an ordinary
        // filing and passes.
        const std::string marca = runtime::trimUpper(strTexto(p_colValores, "DECLARANTE", "DECL_SUSTITUTIVA"));
        if (!marca.empty() && marca != "S") {
            Hallazgo(p_colErrores, idioma, "616", "GRV");
            ok = false;
        }
    });
    return hecho && ok;
}

// The code matters just for motive "D". For a quarter, or when no motive can be derived, the check
// passes without looking at it; a bad period is reported by booValidarPeriodo.
bool clsValidaciones::booValidarCodigoElectronico(const std::string& p_strObjeto,
                                                  const runtime::Collection& p_colValores,
                                                  runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarCodigoElectronico", [&] {
        const std::string& idioma = strIdioma();
        const std::string codigo = strRecortado(p_colValores, p_strObjeto, "COD_ELECTRONICO");
        const bool xuq = booXUQ();
        // Read untrimmed, as booValidarPeriodo reads it, so both derive the same motive from the
        // same text.
        const std::string periodo = strTexto(p_colValores, p_strObjeto, "PERIODO");
        std::string motivo;
        if (!booMotivoCalculado(xuq, periodo, motivo)) motivo.clear();
        if (runtime::trimUpper(motivo) != "D") return;
        if (codigo.empty()) {
            Hallazgo(p_colErrores, idioma, "730", "GRV");
            // Nine characters, not bytes, and no blank among them: "ABCD 1234" has the right
            // length and still gives 685.
            ok = false;
        } else if (runtime::charCount(codigo) != 9 || codigo.find(' ') != std::string::npos) {
            Hallazgo(p_colErrores, idioma, "685", "GRV");
            ok = false;
        }
    });
    return hecho && ok;
}

}  // namespace printrules
