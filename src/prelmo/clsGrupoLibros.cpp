#include "prelmo/clsGrupoLibros.h"

#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/Interfaces.h"
#include "prelmo/clsDeclaracion.h"
#include "runtime/Text.h"

namespace prelmo {

namespace {

// The heading of a book's findings, by the book letter of the file.
std::string strCabeceraLibro(const std::string& p_strTipoLibro)
{
    static const char* const kCabeceras[][2] = {{"R", "350"}, {"S", "351"}, {"E", "352"}, {"F", "353"},
                                                {"I", "354"}, {"J", "355"}, {"U", "356"}};
    for (const auto& c : kCabeceras)
        if (p_strTipoLibro == c[0]) return c[1];
    return std::string();
}

runtime::Collection* instanciaDe(runtime::Collection& p_colValores, const std::string& p_strObjeto)
{
    const runtime::Variant* item = p_colValores.find(p_strObjeto);
    return item ? item->collectionPtr() : nullptr;
}

// The last record's instances, which nothing else holds, given their
// defaults again as new ones would have them: a record then costs no new
// tables and its texts fit the strings already there. False when they
// cannot be (another book, an instance still held, a definition that takes
// the long way); the caller then makes new ones.
bool booReponerInstancias(objects::clsgestorObjetos& p_Objetos, const runtime::CollectionPtr& p_colValores,
                          const std::string& p_strLibro)
{
    if (!p_colValores || p_colValores.use_count() != 1 || p_colValores->count() != 2) return false;
    static const std::size_t hashComun = runtime::Collection::keyHash("LIBRO_COM");
    const std::string_view nombres[] = {"LIBRO_COM", p_strLibro};
    const std::size_t hashes[] = {hashComun, runtime::Collection::keyHash(p_strLibro)};
    runtime::CollectionPtr instancias[2];
    for (std::int32_t i = 0; i < 2; ++i) {
        const runtime::Variant* item = p_colValores->findAt(i + 1, nombres[i], hashes[i]);
        // Held by the item and here only.
        if (!item || !item->tryGetCollection(instancias[i]) || !instancias[i] || instancias[i].use_count() != 2)
            return false;
    }
    for (std::int32_t i = 0; i < 2; ++i)
        if (!p_Objetos.booReponerObjeto(nombres[i], *instancias[i])) return false;
    return true;
}

}  // namespace

std::string strObjetoLibro(const std::string& p_strTipoRegEspec)
{
    if (p_strTipoRegEspec == "2") return "LIBRO_EXP";
    if (p_strTipoRegEspec == "3") return "LIBRO_REC";
    if (p_strTipoRegEspec == "4") return "LIBRO_INV";
    if (p_strTipoRegEspec == "5") return "LIBRO_INT";
    return std::string();
}

bool clsGrupoLibros::booCargarRegistro(const std::string& p_strRegistroCarga, runtime::Collection& p_colErrores,
                                       const std::string& p_strTipoRegEspec, const std::string& p_strTipoLibro,
                                       std::int32_t p_lngNumRegistro, const std::string& p_strIdioma)
{
    iPresentacion& presentacion = *objDeclaracion->objPresentacion;
    objects::clsgestorObjetos& objetos = *presentacion.clsGestorObjetos;
    iValidaciones& validador = *presentacion.objValidador;
    const std::string libro = strObjetoLibro(p_strTipoRegEspec);
    bool correcto = true;
    const auto paso = [&](auto&& p_Paso) {
        if (!platform::guarded("Cargar Registro Libro", p_Paso)) correcto = false;
    };
    runtime::Collection mao;
    paso([&] {
        if (!booReponerInstancias(objetos, colValores, libro)) {
            colValores = runtime::Collection::create();
            FuncionesEspecialesObjetos::booAgregarObjeto(objetos, "LIBRO_COM", *colValores);
            FuncionesEspecialesObjetos::booAgregarObjeto(objetos, libro, *colValores);
        }
        std::string formato = p_strTipoRegEspec;
        return presentacion.clsProcesadorFicheros->booFTO_MAO(p_strRegistroCarga, mao, formato);
    });
    if (correcto)
        paso([&] {
            presentacion.lngIncrNumRegDeclaracion(1);
            validador.strReferencia = objDeclaracion->strReferencia;
            validador.lngNumeroDeclaracionProceso = objDeclaracion->lngNumeroDeclaracion;
            const bool comun = validador.booValidarTopesImportes("LIBRO_COM", mao, p_strTipoRegEspec, p_colErrores);
            const bool propio = validador.booValidarTopesImportes(libro, mao, p_strTipoRegEspec, p_colErrores);
            return comun && propio;
        });
    if (correcto)
        paso([&] {
            const bool comun = validador.booFormatearImportes("LIBRO_COM", mao, p_strTipoRegEspec, p_colErrores);
            const bool propio = validador.booFormatearImportes(libro, mao, p_strTipoRegEspec, p_colErrores);
            return comun && propio;
        });
    if (correcto)
        paso([&] {
            const bool comun = FuncionesEspecialesObjetos::booMAO_MEM(objetos, mao, *colValores, "LIBRO_COM");
            const bool propio = FuncionesEspecialesObjetos::booMAO_MEM(objetos, mao, *colValores, libro);
            return comun && propio;
        });
    std::string numRegistro, idFactura;
    paso([&] {
        if (runtime::Collection* comun = instanciaDe(*colValores, "LIBRO_COM")) {
            static const objects::PropiedadObjeto kNumRegistro("LIBRO_COM", "NUM_REGISTRO");
            static const objects::PropiedadObjeto kIdFactura("LIBRO_COM", "ID_FACTURA");
            objetos.RecuperarValor(kNumRegistro, numRegistro, *comun);
            objetos.RecuperarValor(kIdFactura, idFactura, *comun);
        }
    });
    if (!correcto) return false;
    paso([&] {
        runtime::Collection propios;
        const bool valido = booValidarRegistroOperador(propios, p_strTipoRegEspec, p_strTipoLibro,
                                                       objDeclaracion->strMarcaSustitutiva(), p_lngNumRegistro);
        if (propios.count() > 0) {
            const std::string& referencia = objDeclaracion->strReferencia;
            const auto cabecera = [&](const std::string& p_strCodigo, const std::string& p_strExtra) {
                FuncionesEspecialesObjetos::ColeccionarError(presentacion, p_strCodigo, p_lngNumRegistro, referencia,
                                                             p_strIdioma, p_colErrores, "MEN", p_strExtra);
            };
            cabecera("360", "");
            cabecera(strCabeceraLibro(p_strTipoLibro), "");
            cabecera("357", numRegistro);
            cabecera("358", idFactura);
            cabecera("359", std::to_string(propios.count()));
            cabecera("360", "");
            for (const runtime::Variant& hallazgo : propios) p_colErrores.add(hallazgo);
        }
        return valido;
    });
    return correcto;
}

bool clsGrupoLibros::booValidarRegistroOperador(runtime::Collection& p_colErrores,
                                                const std::string& p_strTipoRegEspec,
                                                const std::string& p_strTipoLibro,
                                                const std::string& p_strMarcaSustitutiva,
                                                std::int32_t p_lngNumRegistro)
{
    iPresentacion& presentacion = *objDeclaracion->objPresentacion;
    objects::clsgestorObjetos& objetos = *presentacion.clsGestorObjetos;
    iValidaciones& validador = *presentacion.objValidador;
    const std::string libro = strObjetoLibro(p_strTipoRegEspec);
    bool correcto = true;
    // A rule that fails marks the record; the later rules still run.
    const auto regla = [&](auto&& p_Regla) {
        if (!platform::guarded("Validar Registro de Operador", p_Regla)) correcto = false;
    };
    regla([&] {
        validador.lngNumeroDeclaracionProceso = objDeclaracion->lngNumeroDeclaracion;
        validador.strReferencia = objDeclaracion->strReferencia;
        runtime::Collection* comun = instanciaDe(*colValores, "LIBRO_COM");
        if (!comun) throw platform::Failure("Invalid procedure call or argument");
        objetos.AsignarValor("LIBRO_COM", "CLAVE_LIBRO", runtime::Variant(p_strTipoLibro), *comun);
        validador.lngNumeroRegistro = p_lngNumRegistro;
        return validador.booValidarDatosObligatorios(*comun, p_colErrores, "LIBRO_COM");
    });
    regla([&] {
        bool nifCorrecto = false;
        const bool valido = validador.booValidarRegistroLibro(*colValores, p_colErrores,
                                                              objDeclaracion->strNIFDeclarante(), nifCorrecto);
        runtime::Collection* comun = instanciaDe(*colValores, "LIBRO_COM");
        std::string residencia;
        if (comun) objetos.RecuperarValor("LIBRO_COM", "CLAVE_PAIS_RESID", residencia, *comun);
        if (comun && residencia == "1") {
            std::string nif, clave;
            objetos.RecuperarValor("LIBRO_COM", "NIF_DECLARADO", nif, *comun);
            objetos.RecuperarValor("LIBRO_COM", "CLAVE_OPER", clave, *comun);
            clave = runtime::trimUpper(clave);
            // Operations that admit a counterpart without identifier do not
            // count their placeholder.
            const bool sinIdentificador = clave == "B" || clave == "J" || clave == "5";
            const std::string limpio = runtime::trim(nif);
            if (!sinIdentificador || (!limpio.empty() && limpio != "999999999"))
                m_ControlNifs.AgregarNif(nif, nifCorrecto);
        }
        return valido;
    });
    regla([&] { return validador.booValidarLibro(*colValores, p_colErrores, p_strMarcaSustitutiva); });
    regla([&] {
        const std::string& referencia = objDeclaracion->strReferencia;
        if (p_strTipoRegEspec == "2") return validador.booValidarExpedidas(libro, *colValores, referencia, p_colErrores);
        if (p_strTipoRegEspec == "3") return validador.booValidarRecibidas(libro, *colValores, referencia, p_colErrores);
        if (p_strTipoRegEspec == "4") return validador.booValidarInversion(libro, *colValores, referencia, p_colErrores);
        if (p_strTipoRegEspec == "5")
            return validador.booValidarIntracomunitarias(libro, *colValores, referencia, p_colErrores);
        return true;
    });
    if (!libro.empty() && !booAcumularDatosOperador(*colValores)) correcto = false;
    return correcto;
}

bool clsGrupoLibros::booAcumularDatosOperador(const runtime::Collection& p_colValores)
{
    return platform::guarded("Acumular Datos del Operador", [&] {
        const runtime::Variant* item = p_colValores.find("LIBRO_COM");
        const runtime::Collection* comun = item ? item->collectionPtr() : nullptr;
        if (!comun) throw platform::Failure("Invalid procedure call or argument");
        objects::clsgestorObjetos& objetos = *objDeclaracion->objPresentacion->clsGestorObjetos;
        runtime::Currency base, cuota, factura;
        // Named once: every record reads them.
        static const objects::PropiedadObjeto kBase("LIBRO_COM", "BASE_IMPONIBLE");
        static const objects::PropiedadObjeto kCuota("LIBRO_COM", "CUOTA_IMPUESTO");
        static const objects::PropiedadObjeto kFactura("LIBRO_COM", "IMP_FACTURA");
        objetos.RecuperarValor(kBase, base, *comun);
        objetos.RecuperarValor(kCuota, cuota, *comun);
        objetos.RecuperarValor(kFactura, factura, *comun);
        ++lngTotalRegistros;
        varImpBaseImp += Decimal::deCurrency(base);
        varImpCuota += Decimal::deCurrency(cuota);
        varImpFacturas += Decimal::deCurrency(factura);
    });
}

bool clsGrupoLibros::booComprobarPorcentaje(runtime::Currency p_curPorcentaje)
{
    bool correcto = false;
    platform::guarded("booComprobarPorcentaje", [&] {
        m_ControlNifs.curPorcentajePermitido = p_curPorcentaje;
        correcto = m_ControlNifs.booComprobarPorcentaje();
    });
    return correcto;
}

std::int32_t clsGrupoLibros::lngNumMaximoPermitido() const
{
    std::int32_t maximo = 0;
    platform::guarded("lngNumMaximoPermitido", [&] { maximo = m_ControlNifs.lngNumMaximoPermitido(); });
    return maximo;
}

std::string clsGrupoLibros::strCadenaNifsErroneos(std::int32_t p_lngNumero) const
{
    std::string cadena;
    platform::guarded("strCadenaNifsErroneos", [&] { cadena = m_ControlNifs.strCadenaNifsErroneos(p_lngNumero); });
    return cadena;
}

}  // namespace prelmo
