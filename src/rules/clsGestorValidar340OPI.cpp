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

// The values read for every record, named once.
const objects::PropiedadObjeto kLfComComNumRegistro{"LF_COM", "COM_NUM_REGISTRO"};
const objects::PropiedadObjeto kLfOpiOpiTipoOperacion{"LF_OPI", "OPI_TIPO_OPERACION"};
const objects::PropiedadObjeto kLfOpiOpiClaveDeclarado{"LF_OPI", "OPI_CLAVE_DECLARADO"};
const objects::PropiedadObjeto kLfOpiOpiCodigoEstado{"LF_OPI", "OPI_CODIGO_ESTADO"};
const objects::PropiedadObjeto kLfOpiOpiPlazoOp{"LF_OPI", "OPI_PLAZO_OP"};
const objects::PropiedadObjeto kLfOpiOpiDescripcionBien{"LF_OPI", "OPI_DESCRIPCION_BIEN"};
const objects::PropiedadObjeto kLfOpiOpiDirDomicilio{"LF_OPI", "OPI_DIR_DOMICILIO"};
const objects::PropiedadObjeto kLfOpiOpiDirPoblacion{"LF_OPI", "OPI_DIR_POBLACION"};
const objects::PropiedadObjeto kLfOpiOpiDirCp{"LF_OPI", "OPI_DIR_CP"};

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
    step([&] {
        const runtime::Collection* common = instanceOf(p_colDatos, kLfComComNumRegistro);
        const runtime::Collection* operation = instanceOf(p_colDatos, kLfOpiOpiTipoOperacion);
        if (common) leerComun(CommonRecord::Numero, numero, *common);
        if (operation) {
            objGO->RecuperarValor(kLfOpiOpiTipoOperacion, tipoOperacion, *operation);
            objGO->RecuperarValor(kLfOpiOpiClaveDeclarado, claveDeclarado, *operation);
            objGO->RecuperarValor(kLfOpiOpiCodigoEstado, estado, *operation);
            objGO->RecuperarValor(kLfOpiOpiPlazoOp, plazo, *operation);
            objGO->RecuperarValor(kLfOpiOpiDescripcionBien, descripcion, *operation);
            objGO->RecuperarValor(kLfOpiOpiDirDomicilio, domicilio, *operation);
            objGO->RecuperarValor(kLfOpiOpiDirPoblacion, poblacion, *operation);
            objGO->RecuperarValor(kLfOpiOpiDirCp, cp, *operation);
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
