/*
 * Keeps one declaration of the filing together: the declarant's instance, the group of books and a
 * temporary disk file. The readers fetch properties of the first DECLARANTE instance through the
 * filing object's managers, so objPresentacion has to be set after construction and before they
 * are used. The two validations compare the declarant's figures, or a percentage limit, with what
 * objLibro has gathered, and so belong after the book records are loaded. Terminar ends the
 * object's use by dropping its links and deleting the disk file.
 */
#include "prelmo/clsDeclaracion.h"

#include <cstdio>

#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/TempFile.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/Interfaces.h"
#include "prelmo/clsLstDescrip.h"
#include "printservices/clsGestorParametros.h"
#include "runtime/Text.h"

namespace prelmo {

namespace {

// The same through a property named once.
std::string strTextoDeclarante(const clsDeclaracion& p_Declaracion, const objects::PropiedadObjeto& p_Propiedad,
                               const char* p_strTitulo, const runtime::Collection* p_colDeclarante)
{
    std::string valor;
    platform::guarded(p_strTitulo, [&] {
        // Tested before objPresentacion is followed: after Terminar both are gone, and the read
        // then ends as a failure under the caller's title with an empty text, not in a null
        // dereference.
        if (!p_colDeclarante) throw platform::Failure("Invalid procedure call or argument");
        p_Declaracion.objPresentacion->clsGestorObjetos->RecuperarValor(p_Propiedad, valor, *p_colDeclarante);
    });
    return valor;
}

std::string strTextoDeclarante(const clsDeclaracion& p_Declaracion, const char* p_strPropiedad,
                               const char* p_strTitulo, const runtime::Collection* p_colDeclarante)
{
    std::string valor;
    platform::guarded(p_strTitulo, [&] {
        if (!p_colDeclarante) throw platform::Failure("Invalid procedure call or argument");
        p_Declaracion.objPresentacion->clsGestorObjetos->RecuperarValor("DECLARANTE", p_strPropiedad, valor,
                                                                        *p_colDeclarante);
    });
    return valor;
}

// The numeric reader answers 0 when there is no declarant instance, so a caller cannot tell that
// case from a stored 0 by the value alone.
std::int32_t lngDeclarante(const clsDeclaracion& p_Declaracion, const char* p_strPropiedad, const char* p_strTitulo,
                           const runtime::Collection* p_colDeclarante)
{
    std::int32_t valor = 0;
    platform::guarded(p_strTitulo, [&] {
        if (!p_colDeclarante) throw platform::Failure("Invalid procedure call or argument");
        p_Declaracion.objPresentacion->clsGestorObjetos->RecuperarValor("DECLARANTE", p_strPropiedad, valor,
                                                                        *p_colDeclarante);
    });
    return valor;
}

}  // namespace

// The declarant and the book group keep this object's address, so it must stay where it was built.
// A failure ends the block quietly and leaves the later members null, which is why colDeclarante
// tests objDeclarante first.
clsDeclaracion::clsDeclaracion()
{
    platform::quietly([&] {
        objDeclarante = std::make_unique<clsDeclarante>();
        objDeclarante->objDeclaracion = this;
        objLibro = std::make_unique<clsGrupoLibros>();
        objLibro->objDeclaracion = this;
        CrearFicherosTemporales();
    });
}

// Does not call Terminar; the owner has to do so beforehand for the disk file to be deleted.
clsDeclaracion::~clsDeclaracion() = default;

void clsDeclaracion::CrearFicherosTemporales()
{
    platform::guarded("Creacion de ficheros temporales DISCO", [&] {
        platform::TempFile temporal;
        std::string error;
        // Thrown inside the guard, so a file that cannot be created leaves strFicDisco empty and
        // objFicheroDisco null while the declaration itself still exists.
        if (!temporal.create("XUD", ".TMP", {}, &error)) throw platform::Failure(error);
        // The disk file outlives the service: Terminar deletes it.
        strFicDisco = temporal.release();
        // The path is already stored at this point, so the file can still be deleted if opening it
        // fails.
        objFicheroDisco = std::make_unique<clsFicSalida>();
        objFicheroDisco->booAbrir(strFicDisco, true);
    });
}

void clsDeclaracion::EliminarFicherosTemporales()
{
    platform::quietly([&] {
        // The output object goes before the file, so nothing is written through it after the
        // removal. An empty name means no file was created.
        objFicheroDisco.reset();
        if (!strFicDisco.empty()) std::remove(strFicDisco.c_str());
    });
}

void clsDeclaracion::Terminar()
{
    platform::quietly([&] {
        objPresentacion = nullptr;
        objLibro.reset();
        objDeclarante.reset();
    });
    // Outside the block above, so the file is removed even if releasing the members fails.
    EliminarFicherosTemporales();
}

// Gives the first instance, counted from 1, or null when there is no declarant or no value yet.
// The pointer is borrowed from objDeclarante and must not be kept past Terminar.
const runtime::Collection* clsDeclaracion::colDeclarante() const
{
    if (!objDeclarante || objDeclarante->colValores.count() < 1) return nullptr;
    const runtime::Variant* item = objDeclarante->colValores.find(1);
    return item ? item->collectionPtr() : nullptr;
}

std::string clsDeclaracion::strNIFDeclarante() const
{
    // Named once: the rules ask it of every book record.
    static const objects::PropiedadObjeto kNif("DECLARANTE", "NIF_DECLARANTE");
    // The static property is built on the first call and shared by all declarations; only the
    // collection passed here belongs to this one.
    return strTextoDeclarante(*this, kNif, "Nif Declarante", colDeclarante());
}

std::string clsDeclaracion::strNombreDeclarante() const
{
    return strTextoDeclarante(*this, "NOM_DECLARANTE", "Nombre Declarante", colDeclarante());
}

std::string clsDeclaracion::strMarcaSustitutiva() const
{
    return strTextoDeclarante(*this, "DECL_SUSTITUTIVA", "Marca Sustitutiva", colDeclarante());
}

std::int32_t clsDeclaracion::lngModelo() const
{
    return lngDeclarante(*this, "MODELO", "Modelo de la declaración", colDeclarante());
}

std::int32_t clsDeclaracion::lngEjercicio() const
{
    return lngDeclarante(*this, "EJERCICIO", "Ejercicio de la declaración", colDeclarante());
}

std::int32_t clsDeclaracion::lngRegistrosDeclarados() const
{
    return lngDeclarante(*this, "NUM_REGISTROS", "Número de registros", colDeclarante());
}

std::string clsDeclaracion::strNIFRepresentante() const
{
    return strTextoDeclarante(*this, "NIF_REPR", "Nif Representante", colDeclarante());
}

std::string clsDeclaracion::strPeriodo() const
{
    std::string descripcion;
    platform::guarded("Periodo de la declaración", [&] {
        const std::string idioma = objPresentacion->clsGestorParametros->strParametro("IDIOMA");
        // This read has a guard of its own: if it fails, the lookup below still runs, with an
        // empty code.
        const std::string codigo = strTextoDeclarante(*this, "PERIODO", "Periodo de la declaración", colDeclarante());
        objPresentacion->lista(Lista::Periodos).booObtenerDescripcion(codigo, descripcion, idioma);
    });
    return descripcion;
}

bool clsDeclaracion::booValidarDeclaracion(runtime::Collection& p_colErrores)
{
    bool correcto = true;
    // Each step runs under its own guard, so a failure in one does not keep the others from
    // running. correcto can only go from True to False.
    const auto comprobacion = [&](auto&& p_Paso) {
        if (!platform::guarded("Validar Declaración", p_Paso)) correcto = false;
    };
    std::string idioma;
    std::int32_t registros = 0;
    Decimal base, cuota, facturas;
    // When this step fails, the comparisons still run with whatever was read. Without a declarant
    // instance registros stays 0, so a book total of 12 also gives finding 618.
    comprobacion([&] {
        idioma = objPresentacion->clsGestorParametros->strParametro("IDIOMA");
        const runtime::Collection* declarante = colDeclarante();
        if (!declarante) throw platform::Failure("Invalid procedure call or argument");
        objects::clsgestorObjetos& objetos = *objPresentacion->clsGestorObjetos;
        std::string texto;
        objetos.RecuperarValor("DECLARANTE", "NUM_REGISTROS", registros, *declarante);
        objetos.RecuperarValor("DECLARANTE", "IMP_BASE_IMPONIBLE", texto, *declarante);
        base = FuncionesEspecialesObjetos::varFIC_MEM_Decimal(texto);
        objetos.RecuperarValor("DECLARANTE", "IMP_CUOTA", texto, *declarante);
        cuota = FuncionesEspecialesObjetos::varFIC_MEM_Decimal(texto);
        objetos.RecuperarValor("DECLARANTE", "IMP_FACTURAS", texto, *declarante);
        facturas = FuncionesEspecialesObjetos::varFIC_MEM_Decimal(texto);
    });
    // Answers False so that it can stand to the right of || in the checks below, where it runs
    // only on a mismatch.
    const auto hallazgo = [&](const char* p_strCodigo, const std::string& p_strExtra) {
        FuncionesEspecialesObjetos::ColeccionarError(*objPresentacion, p_strCodigo, lngNumeroDeclaracion,
                                                     strReferencia, idioma, p_colErrores, "GRV", p_strExtra);
        return false;
    };
    // The finding names the total counted in the books, not the declared one: with 10 declared and
    // 12 counted, its text ends in 12.
    comprobacion([&] {
        return objLibro->lngTotalRegistros == registros ||
               hallazgo("618", "El número de registros debería ser: " + std::to_string(objLibro->lngTotalRegistros));
    });
    comprobacion([&] {
        return base == objLibro->varImpBaseImp ||
               hallazgo("619", "El importe total de la base imponible debería ser: " +
                                   objLibro->varImpBaseImp.toString());
    });
    comprobacion([&] {
        return cuota == objLibro->varImpCuota ||
               hallazgo("620", "El importe total de la cuota debería ser: " + objLibro->varImpCuota.toString());
    });
    comprobacion([&] {
        return facturas == objLibro->varImpFacturas ||
               hallazgo("621", "El importe total de las facturas debería ser: " +
                                   objLibro->varImpFacturas.toString());
    });
    // Looks at the record counter of the whole filing, not of this declaration, so the outcome
    // depends on what has been added to it by the time of the call.
    comprobacion([&] { return objPresentacion->booValidar_NumRegPresentación(p_colErrores); });
    return correcto;
}

bool clsDeclaracion::booValidarPorcentajeNifsErroneos(runtime::Collection& p_colErrores)
{
    // Starts False, unlike in booValidarDeclaracion, so a failure inside the guard also answers
    // False.
    bool correcto = false;
    platform::guarded("booValidarPorcentajeNifsErroneos", [&] {
        const std::string idioma = objPresentacion->clsGestorParametros->strParametro("IDIOMA");
        // fromRaw takes the number already scaled, so 5 * Scale is the Currency value 5; a plain 5
        // would be a tiny fraction of it.
        if (objLibro->booComprobarPorcentaje(runtime::Currency::fromRaw(5 * runtime::Currency::Scale))) {
            correcto = true;
            return;
        }
        // Exceeding the limit gives two findings, first the highest number permitted and then the
        // text listing the wrong identifiers.
        FuncionesEspecialesObjetos::ColeccionarError(*objPresentacion, "682", lngNumeroDeclaracion, strReferencia,
                                                     idioma, p_colErrores, "GRV",
                                                     std::to_string(objLibro->lngNumMaximoPermitido()));
        FuncionesEspecialesObjetos::ColeccionarError(*objPresentacion, "683", lngNumeroDeclaracion, strReferencia,
                                                     idioma, p_colErrores, "GRV",
                                                     ": " + objLibro->strCadenaNifsErroneos(5));
    });
    return correcto;
}

}  // namespace prelmo
