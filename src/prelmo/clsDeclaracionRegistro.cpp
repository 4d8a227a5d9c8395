// The store of a declaration's records: the support fields a record takes on
// its way to the disk file (the declarant's additional fields, support kind,
// stamp and period; a book record's placeholder counterpart, country code and
// emptied fields), written in place by the record formats.
#include "prelmo/clsDeclaracion.h"

#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "prelmo/FuncionesBasicas.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/Interfaces.h"
#include "prelmo/clsLstDescrip.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/Text.h"

namespace prelmo {

namespace {

// Title handed to platform::guarded by the steps that store and write a record.
// booAsignarValorString_CampoFichero passes its own name instead.
const char* const kTituloGuardar = "Guardar Registros";

// Picks the record format that holds a book's fields from its book key: "S" gives "3", "U" gives
// "5". The comparison is exact, without trimming or change of case, and any other key gives an
// empty format.
std::string strFormatoLibro(const std::string& p_strTipoLibro)
{
    if (p_strTipoLibro == "E" || p_strTipoLibro == "F") return "2";
    if (p_strTipoLibro == "R" || p_strTipoLibro == "S") return "3";
    if (p_strTipoLibro == "I" || p_strTipoLibro == "J") return "4";
    if (p_strTipoLibro == "U") return "5";
    return std::string();
}

runtime::Collection* instanciaDe(runtime::Collection& p_colValores, const char* p_strObjeto)
{
    return FuncionesEspecialesObjetos::instanciaRegistro(p_colValores, p_strObjeto);
}

}  // namespace

// Works on a copy, so the caller's text stays as it was. Book types read their values from
// objLibro->colValores, and every type outside "2" to "5" takes the declarant's way. The record
// goes to booEscribirRegistro even when preparing it failed, with the failure passed along in
// correcto.
bool clsDeclaracion::booGuardarRegistro(const std::string& p_strRegistro, const std::string& p_strTipo)
{
    const bool libro = p_strTipo == "2" || p_strTipo == "3" || p_strTipo == "4" || p_strTipo == "5";
    std::string registro = p_strRegistro;
    bool correcto = true;
    if (libro) {
        iPresentacion& presentacion = *objPresentacion;
        correcto = booPrepararLibro(*presentacion.clsGestorObjetos, *presentacion.clsProcesadorFicheros, presentacion,
                                    objLibro->colValores, registro, p_strTipo);
    } else {
        std::string idioma;
        // A language that cannot be read makes the answer False but does not stop the declarant's
        // fields from being written.
        if (!platform::guarded(kTituloGuardar,
                               [&] { idioma = objPresentacion->clsGestorParametros->strParametro("IDIOMA"); }))
            correcto = false;
        if (!booGuardarDeclarante(registro, idioma)) correcto = false;
    }
    return booEscribirRegistro(registro, correcto);
}

// Touches no member: the dictionary, processor, instances and record all come as arguments, and
// the record is changed in place. From p_Presentacion the book path still reads the language, the
// message texts and the country list. Both steps run whatever the first one gives, and either one
// can turn the answer False.
bool clsDeclaracion::booPrepararLibro(objects::clsgestorObjetos& p_Objetos,
                                      formats::clsProcesadorFicheros& p_Procesador,
                                      const iPresentacion& p_Presentacion, const runtime::CollectionPtr& p_colValores,
                                      std::string& p_strRegistro, const std::string& p_strTipo)
{
    bool correcto = true;
    std::string idioma;
    if (!platform::guarded(kTituloGuardar,
                           [&] { idioma = p_Presentacion.clsGestorParametros->strParametro("IDIOMA"); }))
        correcto = false;
    if (!booGuardarLibro(p_Objetos, p_Procesador, p_Presentacion, p_colValores, p_strRegistro, p_strTipo, idioma))
        correcto = false;
    return correcto;
}

// The answer can only get worse here: a successful write does not turn an incoming False into
// True. A declaration without its disk file object counts as a failed write.
bool clsDeclaracion::booEscribirRegistro(const std::string& p_strRegistro, bool p_booCorrecto)
{
    bool correcto = p_booCorrecto;
    // Written even when a field could not be: the run fails on the answer.
    if (!platform::guarded(kTituloGuardar,
                           [&] { return objFicheroDisco && objFicheroDisco->booGuardarRegistro(p_strRegistro); }))
        correcto = false;
    return correcto;
}

// Keeps the same rule for the answer as booEscribirRegistro; only the call that takes the text
// differs, so a converted record must come through here and an unconverted one through the other.
bool clsDeclaracion::booEscribirRegistroEnFichero(const std::string& p_strEnFichero, bool p_booCorrecto)
{
    bool correcto = p_booCorrecto;
    if (!platform::guarded(kTituloGuardar, [&] {
            return objFicheroDisco && objFicheroDisco->booGuardarRegistroEnFichero(p_strEnFichero);
        }))
        correcto = false;
    return correcto;
}

// Works in steps: fill the instances and gather their values, build the additional fields from
// them, then write the stamp and, if needed, the period. Only the additional fields depend on the
// success of what came before; the later steps are tried in any case. It needs objDeclarante
// loaded, because the period and the import mark come from its "DECLARANTE" instance. The language
// parameter is left unnamed because nothing here reads it.
bool clsDeclaracion::booGuardarDeclarante(std::string& p_strRegistro, const std::string&)
{
    iPresentacion& presentacion = *objPresentacion;
    objects::clsgestorObjetos& objetos = *presentacion.clsGestorObjetos;
    formats::clsProcesadorFicheros& procesador = *presentacion.clsProcesadorFicheros;
    bool correcto = true;
    // Runs one step and remembers a failure without leaving the method. It never sets correcto
    // back to True, so one failed step decides the final answer.
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded(kTituloGuardar, p_Paso)) correcto = false;
    };
    // Declared outside the steps because the first one fills both and later ones read them.
    bool periodoAnual = false;
    runtime::Collection valores;
    paso([&] {
        const std::string fichero = presentacion.clsGestorParametros->strFicheroParametros;
        const bool xuq = runtime::toUpper(FuncionesBasicas::strLeerIni(fichero, "PARAMETROS", "XUQ", "N")) == "S";
        const bool importacion =
            runtime::toUpper(FuncionesBasicas::strLeerIni(fichero, "PARAMETROS", "IMPORTACION", "N")) == "S";
        // XUQ other than "S" gives "2", whatever IMPORTACION says. With XUQ at "S", IMPORTACION at
        // "S" gives "3" and anything else gives "1". Both settings default to "N" and are compared
        // in upper case.
        const char* origen = !xuq ? "2" : (importacion ? "3" : "1");
        runtime::Collection* declarante = instanciaDe(objDeclarante->colValores, "DECLARANTE");
        runtime::Collection* etiqueta = instanciaDe(presentacion.colOtros, "ETIQUETA");
        // Both instances are dereferenced below, so a missing one ends the step here; correcto
        // then keeps the additional fields from being built.
        if (!declarante || !etiqueta) throw platform::Failure("Invalid procedure call or argument");
        std::string periodo;
        objetos.RecuperarValor("DECLARANTE", "PERIODO", periodo, *declarante);
        std::string motivo;
        // Text left behind by an unsuccessful calculation is dropped. The empty motive is still
        // stored, so the "ETIQUETA" instance, which belongs to the presentation, does not keep an
        // earlier one.
        if (!presentacion.objValidador->booMotivoCalculado(xuq, periodo, motivo)) motivo.clear();
        objetos.AsignarValor("ETIQUETA", "MOTIVO_PRES", runtime::Variant(motivo), *etiqueta);
        const std::string motivoLimpio = runtime::trimUpper(motivo);
        const std::string periodoLimpio = runtime::trim(periodo);
        // Motive "V" with period "0A" stores "0A" as PERIODO_ORIG and sets periodoAnual; with "4T"
        // it stores "4T" and the record's period stays; with "3T" neither happens. The motive is
        // compared in upper case, the period is only trimmed.
        if ((motivoLimpio == "V" || motivoLimpio == "R") && (periodoLimpio == "0A" || periodoLimpio == "4T")) {
            objetos.AsignarValor("ETIQUETA", "PERIODO_ORIG", runtime::Variant(periodo), *etiqueta);
            // The annual return of such a motive goes out as the fourth
            // quarter's.
            periodoAnual = periodoLimpio == "0A";
        }
        objetos.AsignarValor("ETIQUETA", "ORIGEN_GRABACION_PDF", runtime::Variant(origen), *etiqueta);
        // Must follow the assignments above, since it gathers what the instances hold now. Both
        // calls are made before their answers are joined, so a failure of the first does not skip
        // the second.
        const bool deEtiqueta = objetos.booObtenerMAC_FIC(*etiqueta, "ETIQUETA", valores);
        const bool deDeclarante = objetos.booObtenerMAC_FIC(*declarante, "DECLARANTE", valores);
        return deEtiqueta && deDeclarante;
    });
    // Without the complete set of values no additional fields are generated, and
    // CAMPOS_ADICIONALES and SOPORTE stay as they came in the record.
    if (correcto)
        paso([&] {
            std::string adicionales = procesador.strGenerarRegistro("A", valores);
            runtime::Collection* declarante = instanciaDe(objDeclarante->colValores, "DECLARANTE");
            std::string marca;
            // The mark is the "1" or "2" that clsDeclarante::booCargarRegistro stored when the
            // declarant was loaded; it goes out as TIPO_PRESENTACION.
            if (declarante) objetos.RecuperarValor("DECLARANTE", "MARCA_IMPORTACION", marca, *declarante);
            const std::string soporte = presentacion.booSoporteH ? "H" : "C";
            // TIPO_PRESENTACION is written while the generated text still has its first character.
            // Erasing that character moves the rest one place to the left ("Axy" becomes "xy"), so
            // the two steps cannot change places. A refused field does not stop the next ones; it
            // only makes the step fail.
            bool escrito = procesador.booFTO_AsignarValor(adicionales, marca, "TIPO_PRESENTACION", "", 0);
            if (!adicionales.empty()) adicionales.erase(0, 1);
            if (!procesador.booFTO_AsignarValor(p_strRegistro, adicionales, "CAMPOS_ADICIONALES", "", 0))
                escrito = false;
            if (!procesador.booFTO_AsignarValor(p_strRegistro, soporte, "SOPORTE", "", 0)) escrito = false;
            return escrito;
        });
    paso([&] {
        return procesador.booFTO_AsignarValor(p_strRegistro, presentacion.strSelloElectronico, "SELLO", "", 0);
    });
    // Changes only the record's text: the "DECLARANTE" instance keeps "0A", and PERIODO_ORIG holds
    // the period as it was read.
    if (periodoAnual) paso([&] { return procesador.booFTO_AsignarValor(p_strRegistro, "4T", "PERIODO", "", 0); });
    return correcto;
}

// Reads six texts of the "LIBRO_COM" instance and rewrites the record from them: COD_PAIS by
// residence, a placeholder counterpart where the identifier is blank, and one field emptied by
// operation key. A residence other than "1" or "2" leaves COD_PAIS untouched. A refused field
// turns the answer False, and the remaining fields are still tried.
bool clsDeclaracion::booGuardarLibro(objects::clsgestorObjetos& p_Objetos,
                                     formats::clsProcesadorFicheros& p_Procesador,
                                     const iPresentacion& p_Presentacion, const runtime::CollectionPtr& p_colValores,
                                     std::string& p_strRegistro, const std::string& p_strTipo,
                                     const std::string& p_strIdioma)
{
    const iPresentacion& presentacion = p_Presentacion;
    objects::clsgestorObjetos& objetos = p_Objetos;
    bool correcto = true;
    platform::guarded(kTituloGuardar, [&] {
        runtime::Collection* comun = instanciaDe(*p_colValores, "LIBRO_COM");
        if (!comun) throw platform::Failure("Invalid procedure call or argument");
        // Named once: every record reads them.
        static const objects::PropiedadObjeto kClaveOper("LIBRO_COM", "CLAVE_OPER");
        // Local statics are built once, on the first pass, and the language makes that safe
        // between threads; being constant, they can be shared by concurrent calls.
        static const objects::PropiedadObjeto kResidencia("LIBRO_COM", "CLAVE_PAIS_RESID");
        static const objects::PropiedadObjeto kNombre("LIBRO_COM", "NOM_DECLARADO");
        static const objects::PropiedadObjeto kNif("LIBRO_COM", "NIF_DECLARADO");
        static const objects::PropiedadObjeto kLibro("LIBRO_COM", "CLAVE_LIBRO");
        static const objects::PropiedadObjeto kIdFiscal("LIBRO_COM", "NUM_ID_FISCAL");
        // Each text looked at where the instance holds it, copied only when
        // the read takes another way (which then shows what it shows).
        std::string copias[6];
        // Next free slot of copias. There is one slot for each of the six reads below, so a
        // seventh read needs a larger array. A slot is not used twice, which keeps the references
        // already handed out valid.
        std::int32_t siguiente = 0;
        // The reference points either into the instance or into copias, so it holds only while
        // this step runs and the instance's texts stay unchanged. The writes below change the
        // record, not the instance.
        const auto leido = [&](const objects::PropiedadObjeto& p_Propiedad) -> const std::string& {
            if (const std::string* guardado = objetos.textoGuardado(p_Propiedad, *comun)) return *guardado;
            std::string& copia = copias[siguiente++];
            objetos.RecuperarValor(p_Propiedad, copia, *comun);
            return copia;
        };
        const std::string& claveOper = leido(kClaveOper);
        const std::string& residencia = leido(kResidencia);
        const std::string& nombre = leido(kNombre);
        const std::string& nif = leido(kNif);
        const std::string& libro = leido(kLibro);
        const std::string& idFiscal = leido(kIdFiscal);
        // The format follows the record's own book key, not p_strTipo.
        const auto escribir = [&](const char* p_strCampo, const std::string& p_strValor) {
            if (!booAsignarValorString_CampoFichero(p_Procesador, p_strRegistro, libro, p_strCampo, p_strValor))
                correcto = false;
        };
        const std::string residenciaLimpia = runtime::trim(residencia);
        if (residenciaLimpia == "1") {
            const std::string clave = runtime::trimUpper(claveOper);
            bool marcador = clave == "B" || clave == "J" || clave == "A" || clave == "5" || clave == "1";
            // Keys "A" and "1" take the placeholder only in books "E" and "F": with a blank
            // identifier, "A" in book "E" gets 999999999 and "A" in book "R" does not. Key "B"
            // gets it in any book.
            if (claveOper == "A" || claveOper == "1") marcador = libro == "E" || libro == "F";
            if (marcador && runtime::trim(nif).empty()) {
                escribir("NIF_DECDO", "999999999");
                // A name that is present is kept beside the placeholder identifier; only a blank
                // one is replaced by the message text in the run's language.
                if (runtime::trim(nombre).empty())
                    escribir("NOMBRE",
                             runtime::trim(presentacion.clsGestorMensajes->strMensaje("310", "MEN", p_strIdioma)));
            }
            escribir("COD_PAIS", "ES");
        } else if (residenciaLimpia == "2") {
            // The first two characters of the tax identifier, in upper case, are the search key:
            // "de123" looks up "DE". A shorter identifier gives what it has, since substr from
            // position 0 does not throw.
            const std::string prefijo = runtime::trimUpper(idFiscal.substr(0, 2));
            std::string codigo;
            presentacion.lista(Lista::IntraComunitario).booObtenerCodigoPaisListaPaises(prefijo, codigo);
            escribir("COD_PAIS", codigo);
        }
        static const char* const kClavesConMedio[] = {"Z", "1", "2", "3", "4", "5", "6", "7", "8"};
        bool conservaMedio = false;
        for (const char* c : kClavesConMedio)
            if (claveOper == c) conservaMedio = true;
        // Keys "Z" and "1" to "8" leave the field as it came. Any other key empties EXP_MEDIO in a
        // type "2" record and MARCA_SUPLIDOS in the other types: key "B" empties it, key "7" does
        // not. The key is compared untrimmed.
        if (!conservaMedio) escribir(p_strTipo == "2" ? "EXP_MEDIO" : "MARCA_SUPLIDOS", "");
    });
    return correcto;
}

// Writes one field in place, in the format of the given book key. A refusal shows the user a
// message naming value, field and format, so several refused fields in one record show several
// messages.
bool clsDeclaracion::booAsignarValorString_CampoFichero(formats::clsProcesadorFicheros& p_Procesador,
                                                        std::string& p_strRegistro, const std::string& p_strTipoLibro,
                                                        const std::string& p_strCampo, const std::string& p_strValor)
{
    // Set to True only once the field was accepted, so a failure thrown on the way also answers
    // False.
    bool correcto = false;
    platform::guarded("booAsignarValorString_CampoFichero", [&] {
        const std::string formato = strFormatoLibro(p_strTipoLibro);
        if (p_Procesador.booFTO_AsignarValor(p_strRegistro, p_strValor, p_strCampo, "", 0, formato)) {
            correcto = true;
            return;
        }
        platform::MsgBox("No se  pudo asignar el valor '" + p_strValor + "' al campo '" + p_strCampo +
                             "' del formato '" + formato + "'",
                         platform::vb::Information);
    });
    return correcto;
}

}  // namespace prelmo
