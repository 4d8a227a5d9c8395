// The rules of the book of intra-community operations (U): the type of
// operation, the declared party's key, the member state, the term, the
// description of the goods and the address. Texts compare as stored; the
// member state is looked up trimmed and in capitals, as every code list is.
#include "rules/RuleParts.h"

#include "rules/CodeLists.h"

#include "books/B_LISTAS.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "runtime/Text.h"

namespace rules {

namespace {

const char* const Title = "booValidarFactura_04_OPI";

}  // namespace

bool clsGestorValidar340::booValidarFactura_04_OPI(runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
                                                   const runtime::CollectionPtr& p_colDatosAdicionales)
{
    const std::int32_t gravesAtEntry = p_objListaErrores.lng_NumErroresGraves_Rapida();
    bool failed = false;
    auto step = [&](auto&& body) {
        if (!platform::guarded(Title, body)) failed = true;
    };

    std::int32_t numero = 0, plazo = 0;
    auto& texts = textosVacios();
    std::string &tipoOperacion = texts[0], &claveDeclarado = texts[1], &estado = texts[2], &descripcion = texts[3],
                &domicilio = texts[4], &poblacion = texts[5], &cp = texts[6];
    empezar(p_colDatos);
    step([&] {
        const bool common = parte(Parte::Comun), operation = parte(Parte::Intracomunitaria);
        // What the common rules of this call read of the record, when they read it all.
        const CommonRecord* shared = registroDeLaLlamada(p_colDatos);
        if (shared) numero = shared->numero;
        else if (common) leer(ComNumRegistro, numero);
        if (operation) {
            if (shared) tipoOperacion = shared->tipoOperacion;
            else leer(OpiTipoOperacion, tipoOperacion);
            leer(OpiClaveDeclarado, claveDeclarado);
            leer(OpiCodigoEstado, estado);
            leer(OpiPlazoOp, plazo);
            leer(OpiDescripcionBien, descripcion);
            leer(OpiDirDomicilio, domicilio);
            leer(OpiDirPoblacion, poblacion);
            leer(OpiDirCp, cp);
        }
        if (!common || !operation) platform::raiseFailure(runtime::err::InvalidCall);
    });

    auto finding = [&](std::int32_t code, const char* field) {
        report(p_objListaErrores, code, strOBJ_FACTURA_OPINTRAC, numero, field, std::string(), p_colDatosAdicionales);
    };
    if (!runtime::isOneOf(tipoOperacion, {"A", "B"})) finding(239, "OPI_TIPO_OPERACION");
    if (!runtime::isOneOf(claveDeclarado, {"D", "R"})) finding(240, "OPI_CLAVE_DECLARADO");
    step([&] {
        if (!B_LISTAS::booValidarElementoLista(lists::PaisesIntrac, estado)) finding(241, "OPI_CODIGO_ESTADO");
    });
    if (plazo == 0) finding(242, "OPI_PLAZO_OP");
    if (descripcion.empty()) finding(243, "OPI_DESCRIPCION_BIEN");
    if (domicilio.empty()) finding(244, "OPI_DIR_DOMICILIO");
    if (poblacion.empty()) finding(245, "OPI_DIR_POBLACION");
    if (cp.empty()) finding(246, "OPI_DIR_CP");

    // One rule for every rule set: the record fails by its grave findings.
    if (p_objListaErrores.lng_NumErroresGraves_Rapida() > gravesAtEntry) failed = true;
    return !failed;
}

}  // namespace rules
