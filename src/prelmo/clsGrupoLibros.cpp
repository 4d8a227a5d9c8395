/*
 * Works out one book record and then takes it into the declaration, in two separate halves.
 * calcularRegistro prepares the instances, splits the text, checks and formats the amounts, fills
 * the instances and runs the rules, leaving everything in a RegistroCalculado; it is static and
 * touches no member of the group. booTomarRegistro applies that result to the group's totals,
 * identifier control and instances, and to the run's validator and error list. booCargarRegistro
 * runs both in a row, while a result worked out elsewhere needs the second half alone. That half
 * changes members without a lock, so calls for one group must not overlap.
 */
#include "prelmo/clsGrupoLibros.h"

#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/Interfaces.h"
#include "prelmo/clsDeclaracion.h"
#include "printservices/ClsGestorErrores.h"
#include "runtime/Text.h"

namespace prelmo {

namespace {

// The heading of a book's findings, by the book letter of the file.
std::string strCabeceraLibro(const std::string& p_strTipoLibro)
{
    // Letters are matched exactly: "E" gives "352", but "e" matches no row and ends in an empty
    // code, which booTomarRegistro still passes on as the second heading.
    static const char* const kCabeceras[][2] = {{"R", "350"}, {"S", "351"}, {"E", "352"}, {"F", "353"},
                                                {"I", "354"}, {"J", "355"}, {"U", "356"}};
    for (const auto& c : kCabeceras)
        if (p_strTipoLibro == c[0]) return c[1];
    return std::string();
}

runtime::Collection* instanciaDe(runtime::Collection& p_colValores, std::string_view p_strObjeto)
{
    return FuncionesEspecialesObjetos::instanciaRegistro(p_colValores, p_strObjeto);
}

// The last record's instances, which nothing else holds, given their
// defaults again as new ones would have them: a record then costs no new
// tables and its texts fit the strings already there. False when they
// cannot be (another book, an instance still held, a definition that takes
// the long way); the caller then makes new ones. Each entity's list of
// properties is read for the record here, as its later steps read it: its
// number vouches for the definition and rows the defaults come from.
bool booReponerInstancias(objects::clsgestorObjetos& p_Objetos, iValidaciones& p_Validador,
                          const runtime::CollectionPtr& p_colValores, const std::string& p_strLibro)
{
    // A count of one means the caller's pointer is the last, since the parameter is a reference
    // and adds none. A null pointer, such as a moved-from one, is turned away here as well.
    if (!p_colValores || p_colValores.use_count() != 1 || p_colValores->count() != 2) return false;
    static const std::size_t hashComun = runtime::Collection::keyHash("LIBRO_COM");
    const std::string_view nombres[] = {"LIBRO_COM", p_strLibro};
    const std::size_t hashes[] = {hashComun, runtime::Collection::keyHash(p_strLibro)};
    runtime::CollectionPtr instancias[2];
    // Position matters as well as name: the common instance is sought first and the book's second,
    // the order in which calcularRegistro adds them. A "LIBRO_REC" record after a "LIBRO_EXP" one
    // fails on the second and gets new instances.
    for (std::int32_t i = 0; i < 2; ++i) {
        const runtime::Variant* item = p_colValores->findAt(i + 1, nombres[i], hashes[i]);
        // Held by the item and here only.
        if (!item || !item->tryGetCollection(instancias[i]) || !instancias[i] || instancias[i].use_count() != 2)
            return false;
    }
    static const std::string kComun = "LIBRO_COM";
    const std::string* objetos[] = {&kComun, &p_strLibro};
    // Both instances have passed the checks before either is reset. If the second reset fails the
    // first is already back to its defaults, which does not matter because the caller then drops
    // the whole collection.
    for (std::int32_t i = 0; i < 2; ++i) {
        std::uint64_t sello = 0;
        const bool repuesta = p_Validador.booLeerSelloDelRegistro(*objetos[i], sello)
                                  ? p_Objetos.booReponerObjeto(nombres[i], sello, *instancias[i])
                                  : p_Objetos.booReponerObjeto(nombres[i], *instancias[i]);
        if (!repuesta) return false;
    }
    return true;
}

}  // namespace

// Keys are compared as they stand, so "02" or " 2" gives the empty name too.
// booValidarRegistroOperador relies on that empty name to leave out the amounts.
std::string strObjetoLibro(const std::string& p_strTipoRegEspec)
{
    if (p_strTipoRegEspec == "2") return "LIBRO_EXP";
    if (p_strTipoRegEspec == "3") return "LIBRO_REC";
    if (p_strTipoRegEspec == "4") return "LIBRO_INV";
    if (p_strTipoRegEspec == "5") return "LIBRO_INT";
    return std::string();
}

// Handing p_colErrores to calcularRegistro sends the early findings straight to the run's list.
// That is why booTomarRegistro is told they are admitted already; with false it would pass the
// rules' findings through the error manager again.
bool clsGrupoLibros::booCargarRegistro(const std::string& p_strRegistroCarga, runtime::Collection& p_colErrores,
                                       const std::string& p_strTipoRegEspec, const std::string& p_strTipoLibro,
                                       std::int32_t p_lngNumRegistro, const std::string& p_strIdioma)
{
    iPresentacion& presentacion = *objDeclaracion->objPresentacion;
    MediosLibro medios{*presentacion.clsGestorObjetos, *presentacion.clsProcesadorFicheros,
                       *presentacion.objValidador, objDeclaracion, {}, 0, {}, {}};
    // colValores is moved, not copied: a second reference would raise the use count to two and
    // keep booReponerInstancias from reusing the instances. The member stays null until
    // booTomarRegistro moves the instances back, which it does for failed records too.
    RegistroCalculado registro = calcularRegistro(medios, std::move(colValores), p_strRegistroCarga, p_strTipoRegEspec,
                                                  p_strTipoLibro, p_lngNumRegistro, &p_colErrores);
    return booTomarRegistro(registro, p_colErrores, p_strTipoLibro, p_lngNumRegistro, p_strIdioma, true);
}

// Each step feeds the next: the split fills mao, the ceilings and formatting work on it, and
// booMAO_MEM carries it into the instances. Once one fails, the rest of that chain and the rules
// are skipped, and the flags of the result tell how far the record got.
RegistroCalculado clsGrupoLibros::calcularRegistro(MediosLibro& p_Medios, runtime::CollectionPtr p_colValores,
                                                   const std::string& p_strRegistroCarga,
                                                   const std::string& p_strTipoRegEspec,
                                                   const std::string& p_strTipoLibro, std::int32_t p_lngNumRegistro,
                                                   runtime::Collection* p_colPrevios)
{
    RegistroCalculado registro;
    // With a declaration, reference and number are refreshed at every record. Without one, the
    // values already in p_Medios are used, so whoever prepares it for a worker must fill them in
    // first.
    if (p_Medios.declaracion) {
        p_Medios.strReferencia = p_Medios.declaracion->strReferencia;
        p_Medios.lngNumeroDeclaracion = p_Medios.declaracion->lngNumeroDeclaracion;
    }
    objects::clsgestorObjetos& objetos = p_Medios.objetos;
    iValidaciones& validador = p_Medios.validador;
    // Every check of the record, and only of this one, in the record's span.
    struct RegistroEnCurso {
        explicit RegistroEnCurso(iValidaciones& p_Validador) : validador(p_Validador) { validador.EmpezarRegistro(); }
        // Being a destructor, this closes the span on the early return for a failed record as well
        // as at the normal end.
        ~RegistroEnCurso() { validador.TerminarRegistro(); }
        RegistroEnCurso(const RegistroEnCurso&) = delete;
        RegistroEnCurso& operator=(const RegistroEnCurso&) = delete;
        iValidaciones& validador;
    } enCurso(validador);
    runtime::Collection& previos = p_colPrevios ? *p_colPrevios : registro.colPrevios;
    const std::string libro = strObjetoLibro(p_strTipoRegEspec);
    bool correcto = true;
    // A step fails by answering false or by raising a failure. Either clears correcto, and nothing
    // sets it back to true.
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded("Cargar Registro Libro", p_Paso)) correcto = false;
    };
    runtime::CollectionPtr& valores = registro.colValores;
    valores = std::move(p_colValores);
    // The split, kept by the thread from record to record: the next record
    // of the format is split into the objects it holds, in place (the
    // split empties it first in any other case). Nothing reads it before
    // the record's split.
    thread_local runtime::Collection partido;
    runtime::Collection& mao = partido;
    paso([&] {
        if (!booReponerInstancias(objetos, validador, valores, libro)) {
            // The old collection is let go rather than emptied, since someone else may still hold
            // it and its instances.
            valores = runtime::Collection::create();
            FuncionesEspecialesObjetos::booAgregarObjeto(objetos, "LIBRO_COM", *valores);
            FuncionesEspecialesObjetos::booAgregarObjeto(objetos, libro, *valores);
        }
        std::string formato = p_strTipoRegEspec;
        return p_Medios.procesador.booFTO_MAO(p_strRegistroCarga, mao, formato);
    });
    // Noted before the later steps can clear correcto. A record that splits but breaks a ceiling
    // ends with booPartido true and booCorrecto false, and booTomarRegistro still counts it for
    // the declaration.
    registro.booPartido = correcto;
    if (correcto)
        paso([&] {
            validador.strReferencia = p_Medios.strReferencia;
            validador.lngNumeroDeclaracionProceso = p_Medios.lngNumeroDeclaracion;
            // Both answers are stored before they are joined. With the two calls written directly
            // around the &&, a failure in the common part would skip the book's check and lose its
            // findings; the next two steps keep the same form.
            const bool comun = validador.booValidarTopesImportes("LIBRO_COM", mao, p_strTipoRegEspec, previos);
            const bool propio = validador.booValidarTopesImportes(libro, mao, p_strTipoRegEspec, previos);
            return comun && propio;
        });
    if (correcto)
        paso([&] {
            const bool comun = validador.booFormatearImportes("LIBRO_COM", mao, p_strTipoRegEspec, previos);
            const bool propio = validador.booFormatearImportes(libro, mao, p_strTipoRegEspec, previos);
            return comun && propio;
        });
    if (correcto)
        paso([&] {
            // The entities' lists as the record's checks read them above.
            static const std::string kComun = "LIBRO_COM";
            std::uint64_t selloComun = 0, selloLibro = 0;
            // Where no stamp can be read, booMAO_MEM gets a null pointer and not the initial zero,
            // so zero is not taken for a real stamp.
            const bool comunLeido = validador.booSelloDelRegistro(kComun, selloComun);
            const bool libroLeido = validador.booSelloDelRegistro(libro, selloLibro);
            const bool comun = FuncionesEspecialesObjetos::booMAO_MEM(objetos, mao, *valores, kComun,
                                                                      comunLeido ? &selloComun : nullptr);
            const bool propio = FuncionesEspecialesObjetos::booMAO_MEM(objetos, mao, *valores, libro,
                                                                       libroLeido ? &selloLibro : nullptr);
            return comun && propio;
        });
    // Runs even after a failed step. The two texts stay empty when there is no common instance;
    // otherwise they are copied into the result for the "357" and "358" headings. A failure here
    // also keeps the rules from running.
    paso([&] {
        if (runtime::Collection* comun = instanciaDe(*valores, "LIBRO_COM")) {
            static const objects::PropiedadObjeto kNumRegistro("LIBRO_COM", "NUM_REGISTRO");
            static const objects::PropiedadObjeto kIdFactura("LIBRO_COM", "ID_FACTURA");
            objetos.RecuperarValor(kNumRegistro, registro.strNumRegistro, *comun);
            objetos.RecuperarValor(kIdFactura, registro.strIdFactura, *comun);
        }
    });
    // Fixed before the rules run, so what goes wrong in them shows in booValido alone, which stays
    // false if they raise a failure. booTomarRegistro can thus tell a record that could not be
    // prepared from one the rules rejected.
    registro.booCorrecto = correcto;
    if (!correcto) return registro;
    paso([&] {
        if (p_Medios.declaracion) p_Medios.strMarcaSustitutiva = p_Medios.declaracion->strMarcaSustitutiva();
        registro.booValido =
            booValidarRegistroOperador(p_Medios, registro, p_strTipoRegEspec, p_strTipoLibro, p_lngNumRegistro);
    });
    return registro;
}

// A record may be taken in partly. One that was split but failed a later step adds to the
// declaration's record count and passes on its early findings; one with booCorrecto set also
// brings its identifier and amounts, whatever the rules answered. The result is spent afterwards,
// because its instances are moved out.
bool clsGrupoLibros::booTomarRegistro(RegistroCalculado& p_Registro, runtime::Collection& p_colErrores,
                                      const std::string& p_strTipoLibro, std::int32_t p_lngNumRegistro,
                                      const std::string& p_strIdioma, bool p_booAdmitidos)
{
    iPresentacion& presentacion = *objDeclaracion->objPresentacion;
    iValidaciones& validador = *presentacion.objValidador;
    printservices::ClsGestorErrores* gestor = presentacion.clsGestorErrores;
    const auto admitir = [&](const runtime::Collection& p_colHallazgos, runtime::Collection& p_colDestino) {
        // Each finding has a guard of its own, so one that fails does not hold back those after
        // it. A missing manager raises a failure inside that guard, and goes unnoticed when there
        // are no findings.
        for (const runtime::Variant& hallazgo : p_colHallazgos)
            platform::guarded("Coleccionar Error", [&] {
                if (!gestor) platform::raiseFailure(runtime::err::ObjectNotSet);
                gestor->booAdmitirEntrada(hallazgo, p_colDestino);
            });
    };
    colValores = std::move(p_Registro.colValores);
    if (p_Registro.booPartido) {
        presentacion.lngIncrNumRegDeclaracion(1);
        // The rules may have run on a worker's validator. Setting these here, and the record
        // number below, leaves the run's validator as if it had checked the record itself.
        validador.strReferencia = objDeclaracion->strReferencia;
        validador.lngNumeroDeclaracionProceso = objDeclaracion->lngNumeroDeclaracion;
    }
    if (!p_booAdmitidos) admitir(p_Registro.colPrevios, p_colErrores);
    if (!p_Registro.booCorrecto) return false;
    if (p_Registro.booNumerado) validador.lngNumeroRegistro = p_lngNumRegistro;
    if (p_Registro.booNif) m_ControlNifs.AgregarNif(p_Registro.strNif, p_Registro.booNifCorrecto);
    if (p_Registro.booImportes) {
        // Rises together with the amounts, so it can be lower than the count kept by presentacion:
        // a record that was split but failed its formatting is in that one and not in this.
        ++lngTotalRegistros;
        varImpBaseImp += Decimal::deCurrency(p_Registro.curBase);
        varImpCuota += Decimal::deCurrency(p_Registro.curCuota);
        varImpFacturas += Decimal::deCurrency(p_Registro.curFactura);
    }
    return platform::guarded("Cargar Registro Libro", [&] {
        runtime::Collection admitidos;
        // The findings are admitted into a list of their own first, because the headings must come
        // before them and "359" must give the number that got through.
        if (!p_booAdmitidos) admitir(p_Registro.colPropios, admitidos);
        const runtime::Collection& propios = p_booAdmitidos ? p_Registro.colPropios : admitidos;
        // With three findings in book "E" the codes go out as "360", "352", "357", "358", "359"
        // with the text "3", and "360", followed by the three findings. Without findings there are
        // no headings either.
        if (propios.count() > 0) {
            const std::string& referencia = objDeclaracion->strReferencia;
            const auto cabecera = [&](const std::string& p_strCodigo, const std::string& p_strExtra) {
                FuncionesEspecialesObjetos::ColeccionarError(presentacion, p_strCodigo, p_lngNumRegistro, referencia,
                                                             p_strIdioma, p_colErrores, "MEN", p_strExtra);
            };
            cabecera("360", "");
            cabecera(strCabeceraLibro(p_strTipoLibro), "");
            cabecera("357", p_Registro.strNumRegistro);
            cabecera("358", p_Registro.strIdFactura);
            cabecera("359", std::to_string(propios.count()));
            cabecera("360", "");
            for (const runtime::Variant& hallazgo : propios) p_colErrores.add(hallazgo);
        }
        // The answer comes from the rules and not from the number of findings, so a record with
        // findings can still be valid.
        return p_Registro.booValido;
    });
}

// Runs the rules in order over the same instances, gathering their findings in colPropios, and
// notes in p_Registro what the declaration must take in later. It changes no group state itself,
// which lets workers run it.
bool clsGrupoLibros::booValidarRegistroOperador(MediosLibro& p_Medios, RegistroCalculado& p_Registro,
                                                const std::string& p_strTipoRegEspec,
                                                const std::string& p_strTipoLibro, std::int32_t p_lngNumRegistro)
{
    objects::clsgestorObjetos& objetos = p_Medios.objetos;
    iValidaciones& validador = p_Medios.validador;
    runtime::Collection& valores = *p_Registro.colValores;
    runtime::Collection& hallazgos = p_Registro.colPropios;
    const std::string libro = strObjetoLibro(p_strTipoRegEspec);
    bool correcto = true;
    // A rule that fails marks the record; the later rules still run.
    const auto regla = [&](auto&& p_Regla) {
        if (!platform::guarded("Validar Registro de Operador", p_Regla)) correcto = false;
    };
    regla([&] {
        validador.lngNumeroDeclaracionProceso = p_Medios.lngNumeroDeclaracion;
        validador.strReferencia = p_Medios.strReferencia;
        runtime::Collection* comun = instanciaDe(valores, "LIBRO_COM");
        if (!comun) throw platform::Failure("Invalid procedure call or argument");
        static const objects::PropiedadObjeto kClaveLibro("LIBRO_COM", "CLAVE_LIBRO");
        // Written before the check of mandatory data below, which is given this same instance.
        objetos.AsignarValor(kClaveLibro, runtime::Variant(p_strTipoLibro), *comun);
        validador.lngNumeroRegistro = p_lngNumRegistro;
        // Set before the check, so the number reaches the run's validator even when mandatory data
        // are missing.
        p_Registro.booNumerado = true;
        return validador.booValidarDatosObligatorios(*comun, hallazgos, "LIBRO_COM");
    });
    regla([&] {
        bool nifCorrecto = false;
        if (p_Medios.declaracion) p_Medios.strNIFDeclarante = p_Medios.declaracion->strNIFDeclarante();
        // The answer is held back until the end of the rule, so that the identifier is noted for
        // the control even when the record is rejected.
        const bool valido = validador.booValidarRegistroLibro(valores, hallazgos, p_Medios.strNIFDeclarante, nifCorrecto);
        runtime::Collection* comun = instanciaDe(valores, "LIBRO_COM");
        // Named once: every record reads them.
        static const objects::PropiedadObjeto kResidencia("LIBRO_COM", "CLAVE_PAIS_RESID");
        static const objects::PropiedadObjeto kNif("LIBRO_COM", "NIF_DECLARADO");
        static const objects::PropiedadObjeto kClave("LIBRO_COM", "CLAVE_OPER");
        std::string residencia;
        if (comun) objetos.RecuperarValor(kResidencia, residencia, *comun);
        if (comun && residencia == "1") {
            std::string nif, clave;
            objetos.RecuperarValor(kNif, nif, *comun);
            objetos.RecuperarValor(kClave, clave, *comun);
            clave = runtime::trimUpper(clave);
            // Operations that admit a counterpart without identifier do not
            // count their placeholder.
            const bool sinIdentificador = clave == "B" || clave == "J" || clave == "5";
            const std::string limpio = runtime::trim(nif);
            if (!sinIdentificador || (!limpio.empty() && limpio != "999999999")) {
                p_Registro.booNif = true;
                // The identifier is kept as it was read; the trimmed copy serves the test above
                // and nothing else.
                p_Registro.strNif = nif;
                p_Registro.booNifCorrecto = nifCorrecto;
            }
        }
        return valido;
    });
    regla([&] { return validador.booValidarLibro(valores, hallazgos, p_Medios.strMarcaSustitutiva); });
    // The format key picks the book's own validation. A key outside "2" to "5" passes this rule
    // without any check.
    regla([&] {
        const std::string& referencia = p_Medios.strReferencia;
        if (p_strTipoRegEspec == "2") return validador.booValidarExpedidas(libro, valores, referencia, hallazgos);
        if (p_strTipoRegEspec == "3") return validador.booValidarRecibidas(libro, valores, referencia, hallazgos);
        if (p_strTipoRegEspec == "4") return validador.booValidarInversion(libro, valores, referencia, hallazgos);
        if (p_strTipoRegEspec == "5")
            return validador.booValidarIntracomunitarias(libro, valores, referencia, hallazgos);
        return true;
    });
    // Runs even when rules have failed, so a rejected record still adds its amounts. An empty book
    // name skips the block without counting as a failure.
    if (!libro.empty() && !platform::guarded("Acumular Datos del Operador", [&] {
            const runtime::Collection* comun = instanciaDe(valores, "LIBRO_COM");
            if (!comun) throw platform::Failure("Invalid procedure call or argument");
            // Named once: every record reads them.
            static const objects::PropiedadObjeto kBase("LIBRO_COM", "BASE_IMPONIBLE");
            static const objects::PropiedadObjeto kCuota("LIBRO_COM", "CUOTA_IMPUESTO");
            static const objects::PropiedadObjeto kFactura("LIBRO_COM", "IMP_FACTURA");
            objetos.RecuperarValor(kBase, p_Registro.curBase, *comun);
            objetos.RecuperarValor(kCuota, p_Registro.curCuota, *comun);
            objetos.RecuperarValor(kFactura, p_Registro.curFactura, *comun);
            // Set after the three reads, so the totals take all three amounts or none: if the
            // third read fails, the first two are not added.
            p_Registro.booImportes = true;
        }))
        correcto = false;
    return correcto;
}

// The permitted percentage must be in the control before it is asked. A failure on the way leaves
// the answer false, the same as a check that does not pass.
bool clsGrupoLibros::booComprobarPorcentaje(runtime::Currency p_curPorcentaje)
{
    bool correcto = false;
    platform::guarded("booComprobarPorcentaje", [&] {
        m_ControlNifs.curPorcentajePermitido = p_curPorcentaje;
        correcto = m_ControlNifs.booComprobarPorcentaje();
    });
    return correcto;
}

// Gives 0 when the control fails, which a caller cannot tell from a real maximum of 0.
std::int32_t clsGrupoLibros::lngNumMaximoPermitido() const
{
    std::int32_t maximo = 0;
    platform::guarded("lngNumMaximoPermitido", [&] { maximo = m_ControlNifs.lngNumMaximoPermitido(); });
    return maximo;
}

// Gives an empty string when the control fails, since cadena is assigned after the call has
// returned.
std::string clsGrupoLibros::strCadenaNifsErroneos(std::int32_t p_lngNumero) const
{
    std::string cadena;
    platform::guarded("strCadenaNifsErroneos", [&] { cadena = m_ControlNifs.strCadenaNifsErroneos(p_lngNumero); });
    return cadena;
}

}  // namespace prelmo
