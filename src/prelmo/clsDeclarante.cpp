/*
 * Turns the text of a declarant record into the "DECLARANTE" instance and decides whether the load
 * succeeded. The text is split into a temporary collection, whose amounts are checked and
 * formatted before they are copied to the instance; the import mark and the final validation then
 * work on that instance. Each stage needs the one before, so a failure skips the later stages. The
 * validator belongs to the presentation, so it is told the declaration and record at hand before
 * it is used. Two results come out: the returned value says whether the record loaded, the flag
 * whether the declarant kept the rules.
 */
#include "prelmo/clsDeclarante.h"

#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/Interfaces.h"
#include "prelmo/clsDeclaracion.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/Text.h"
#include "updates/clsGestorMarImpWV.h"

namespace prelmo {

namespace {

// An internet filing takes the declarant record and at most 49999 others.
constexpr std::int32_t kMaxRegistrosInternet = 50000;

// Gives a pointer into p_colValores, which keeps ownership, or null when no record has been loaded
// yet; callers test it before use.
runtime::Collection* instanciaDeclarante(runtime::Collection& p_colValores)
{
    const runtime::Variant* item = p_colValores.find("DECLARANTE");
    return item ? item->collectionPtr() : nullptr;
}

}  // namespace

// Type "1" creates the instance and has its amounts checked. Any other type skips both and is
// copied into the instance already there, so a type "1" record has to come first.
bool clsDeclarante::booCargarRegistro(const std::string& p_strRegistro, runtime::Collection& p_colErrores,
                                      const std::string& p_strTipo, bool& p_booDeclaranteCorrecto)
{
    iPresentacion& presentacion = *objDeclaracion->objPresentacion;
    objects::clsgestorObjetos& objetos = *presentacion.clsGestorObjetos;
    iValidaciones& validador = *presentacion.objValidador;
    bool correcto = true;
    // Runs one step and records its failure; correcto never returns to True, and the tests between
    // steps use it to stop the load.
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded("Cargar Registro Declarante", p_Paso)) correcto = false;
    };
    runtime::Collection mao;
    paso([&] {
        if (p_strTipo == "1") FuncionesEspecialesObjetos::booAgregarObjeto(objetos, "DECLARANTE", colValores);
        // Kept before the split, so a record that cannot be split is still counted in
        // colRegistros.
        colRegistros.add(runtime::Variant(p_strRegistro));
        std::string formato = p_strTipo;
        return presentacion.clsProcesadorFicheros->booFTO_MAO(p_strRegistro, mao, formato);
    });
    if (correcto && p_strTipo == "1") {
        paso([&] {
            presentacion.lngIncrNumRegDeclaracion(1);
            // The validator is shared, so reference and number are set before the first check;
            // otherwise it would still hold those of earlier work.
            validador.strReferencia = objDeclaracion->strReferencia;
            validador.lngNumeroDeclaracionProceso = objDeclaracion->lngNumeroDeclaracion;
            return validador.booValidarTopesImportes("DECLARANTE", mao, p_strTipo, p_colErrores);
        });
        if (correcto)
            paso([&] {
                // Formatting runs only on amounts that passed validation, and before mao is
                // copied, so the instance receives what the formatting leaves there.
                return validador.booValidarImportesDeclarante("DECLARANTE", mao, p_colErrores) &&
                       validador.booFormatearImportes("DECLARANTE", mao, p_strTipo, p_colErrores);
            });
    }
    if (correcto) {
        paso([&] { return FuncionesEspecialesObjetos::booMAO_MEM(objetos, mao, colValores, "DECLARANTE"); });
        // Comes after the copy because the key of the mark is read back from the instance.
        paso([&] {
            runtime::Collection* instancia = instanciaDeclarante(colValores);
            if (!instancia) throw platform::Failure("Invalid procedure call or argument");
            std::string nif, periodo;
            std::int32_t ejercicio = 0;
            objetos.RecuperarValor("DECLARANTE", "NIF_DECLARANTE", nif, *instancia);
            objetos.RecuperarValor("DECLARANTE", "EJERCICIO", ejercicio, *instancia);
            objetos.RecuperarValor("DECLARANTE", "PERIODO", periodo, *instancia);
            // The key joins identifier, year and period without separators: "N1", 2024 and "4T"
            // give "N120244T". With no marks object the record counts as unmarked and gets "1".
            // booGuardarDeclarante later writes this value as TIPO_PRESENTACION.
            const bool marcado = presentacion.objMarcasImportacion &&
                                 presentacion.objMarcasImportacion->booMarcado(nif + std::to_string(ejercicio) + periodo);
            objetos.AsignarValor("DECLARANTE", "MARCA_IMPORTACION", runtime::Variant(marcado ? "2" : "1"), *instancia);
        });
    }
    if (correcto) paso([&] { return booValidarRegistroDeclarante(p_colErrores, p_booDeclaranteCorrecto); });
    return correcto;
}

// Answers True only when the end of the step is reached: a missing instance, missing mandatory
// data or too many records for an internet filing all leave it False. A broken rule clears the
// flag and the checks go on.
bool clsDeclarante::booValidarRegistroDeclarante(runtime::Collection& p_colErrores, bool& p_booDeclaranteCorrecto)
{
    iPresentacion& presentacion = *objDeclaracion->objPresentacion;
    iValidaciones& validador = *presentacion.objValidador;
    bool correcto = false;
    platform::guarded("Validar Declarante", [&] {
        validador.lngNumeroDeclaracionProceso = objDeclaracion->lngNumeroDeclaracion;
        // The record was added to colRegistros before this call, so the first one has number 1.
        validador.lngNumeroRegistro = colRegistros.count();
        runtime::Collection* instancia = instanciaDeclarante(colValores);
        if (!instancia) throw platform::Failure("Invalid procedure call or argument");
        if (!validador.booValidarDatosObligatorios(*instancia, p_colErrores, "DECLARANTE")) return;
        // A declarant that breaks a rule still loads: the run loop decides.
        if (!validador.booValidarDeclarante(colValores, p_colErrores)) p_booDeclaranteCorrecto = false;
        printservices::clsGestorParametros& parametros = *presentacion.clsGestorParametros;
        // The limit applies only when F_INTERNET has text; a blank parameter skips it.
        if (!runtime::trim(parametros.strParametro("F_INTERNET")).empty()) {
            std::int32_t registros = 0;
            presentacion.clsGestorObjetos->RecuperarValor("DECLARANTE", "NUM_REGISTROS", registros, *instancia);
            // The declared number leaves out the declarant itself, hence the one added: 49999
            // gives 50000 and passes, 50000 gives 50001 and raises error 642 with " (Reg. 50001)".
            // The sum is made in 64 bits so that the largest 32-bit number cannot overflow.
            const std::int64_t total = static_cast<std::int64_t>(registros) + 1;
            if (total > kMaxRegistrosInternet) {
                FuncionesEspecialesObjetos::ColeccionarError(presentacion, "642", 0, presentacion.strReferencia(),
                                                             parametros.strParametro("IDIOMA"), p_colErrores, "GRV",
                                                             " (Reg. " + std::to_string(total) + ")");
                return;
            }
        }
        correcto = true;
    });
    return correcto;
}

// Gives 0 when no record was loaded or the year cannot be read, so 0 means that the year is
// unknown.
std::int32_t clsDeclarante::lngEjercicio() const
{
    std::int32_t ejercicio = 0;
    platform::guarded("EJERCICIO", [&] {
        // Looked up here because instanciaDeclarante takes a collection it may change, and
        // colValores is constant in this method.
        const runtime::Variant* item = colValores.find("DECLARANTE");
        const runtime::Collection* instancia = item ? item->collectionPtr() : nullptr;
        if (!instancia) throw platform::Failure("Invalid procedure call or argument");
        objDeclaracion->objPresentacion->clsGestorObjetos->RecuperarValor("DECLARANTE", "EJERCICIO", ejercicio,
                                                                          *instancia);
    });
    return ejercicio;
}

}  // namespace prelmo
