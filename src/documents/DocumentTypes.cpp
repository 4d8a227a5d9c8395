// The three kinds of letter as data.
#include "documents/DocumentTypes.h"

#include "runtime/Text.h"
#include "runtime/Variant.h"

namespace documents {

namespace {

// Keeps one constant record per kind of letter and finds it by enum value or by data object name;
// two helpers build validation findings and read texts by key. The initialisers are positional:
// swapping two neighbouring strings still compiles and sends a wrong name to the code that uses
// the record. The vector member makes these records run-time initialised, so static initialisers
// in other files must not rely on them.
const DefinicionDocumento kRequerimiento{
    TipoDocumento::Requerimiento, "clsRequerimiento", "CONTESTACION", "CONT_", "CONT_CON_", "CONT_REP_",
    "DA_REQUERIMIENTO", "REQ", "F_REQUER", "F_CAB_REQ", "F_REQ_PERSONAS", "CABECERA_REQUERIMIENTO",
    "CONTESTACION_REQUERIMIENTO", "REQ_ALEGACION", "REQ_DOCUMENTACION", "PERSONA_CONTRIBUYENTE_REQ",
    "PERSONA_REPRESENTANTE_REQ", "CONT_CON_ALEG", "CONT_CON_DOC", 3, "Mostrar Requerimiento", "Nuevo Requerimiento",
    "MEM->BAS", "(Requerimiento) BAS->MEM", "Tratar", "VALIDAR Requerimiento",
    {"CABECERA_REQUERIMIENTO", "CONTESTACION_REQUERIMIENTO", "REQ_ALEGACION", "REQ_DOCUMENTACION",
     "PERSONA_CONTRIBUYENTE_REQ", "PERSONA_REPRESENTANTE_REQ"}};

// The print document REC belongs to this kind; the Recurso record uses REP.
const DefinicionDocumento kRectificacion{
    TipoDocumento::Rectificacion, "clsRectificacion", "RECTIFICACION", "RECT_", "RECT_CON_", "RECT_REP_",
    "DA_RECTIFICACION", "REC", "F_RECTIF", "F_CAB_REC", "F_REC_PERSONAS", "CABECERA_RECTIFICACION",
    "ESCRITO_RECTIFICACION", "REC_ALEGACION", "REC_DOCUMENTACION", "PERSONA_CONTRIBUYENTE_REC",
    "PERSONA_REPRESENTANTE_REC", "RECT_CON_ALEG", "RECT_CON_DOC", 4, "Mostrar Rectificación", "Nueva Rectificación",
    "MEM->BAS", "(Rectificación) BAS->MEM", "Obtener valores calculados", "VALIDAR Rectificación",
    {"CABECERA_RECTIFICACION", "ESCRITO_RECTIFICACION", "REC_ALEGACION", "REC_DOCUMENTACION",
     "PERSONA_CONTRIBUYENTE_REC", "PERSONA_REPRESENTANTE_REC"}};

// This kind has seven connections where the others have six: RECURSO_SOLICITUD appears only in the
// list, without a field of its own. The letter's connection comes before the header's here, and
// the two persons still close the list.
const DefinicionDocumento kRecurso{
    TipoDocumento::Recurso, "clsRecurso", "RECURSO", "RECU_", "RECU_REC_", "RECU_REP_", "DA_RECURSO", "REP",
    "F_RECURSO", "F_IDENTIFICACION", "F_RECU_PERSONAS", "RECURSO_IDENTIFICACION", "RECURSO_REPOSICION",
    "RECURSO_ALEGACION", "RECURSO_DOCUMENTACION", "PERSONA_RECURRENTE_RECURSO", "PERSONA_REPRESENTANTE_RECURSO",
    "RECU_ALEGACION", "RECU_DOC", 2, "Mostrar Recurso", "Nuevo Recurso", "(Recurso)MEM->BAS", "(Recurso) BAS->MEM",
    "Tratar", "VALIDAR Recurso",
    {"RECURSO_REPOSICION", "RECURSO_IDENTIFICACION", "RECURSO_SOLICITUD", "RECURSO_ALEGACION",
     "RECURSO_DOCUMENTACION", "PERSONA_RECURRENTE_RECURSO", "PERSONA_REPRESENTANTE_RECURSO"}};

}  // namespace

const DefinicionDocumento& definicion(TipoDocumento p_Tipo)
{
    switch (p_Tipo) {
    case TipoDocumento::Rectificacion: return kRectificacion;
    case TipoDocumento::Recurso: return kRecurso;
    case TipoDocumento::Requerimiento: break;
    }
    // Requerimiento and a value outside the enum both end here, so the reference is valid for any
    // input.
    return kRequerimiento;
}

// Matches strObjeto, not strClase: " recurso " becomes "RECURSO" and finds kRecurso, while
// "clsRecurso" gives null. The pointer refers to a static record and must not be deleted.
const DefinicionDocumento* definicionPorObjeto(const std::string& p_strObjeto)
{
    const std::string name = runtime::trimUpper(p_strObjeto);
    for (const DefinicionDocumento* kind : {&kRequerimiento, &kRectificacion, &kRecurso})
        if (name == kind->strObjeto) return kind;
    return nullptr;
}

// The type is the third argument but the last key added. Omitted fields are stored as "", so CMP1
// and CMP2 exist in every finding.
runtime::CollectionPtr NuevoErrorDocumento(std::int32_t p_lngCodigo, const std::string& p_strObjeto,
                                           const std::string& p_strTipo, const std::string& p_strCampo1,
                                           const std::string& p_strCampo2)
{
    auto finding = runtime::Collection::create();
    finding->add(runtime::Variant(p_lngCodigo), "COD");
    finding->add(runtime::Variant(p_strObjeto), "OBJ");
    finding->add(runtime::Variant(p_strCampo1), "CMP1");
    finding->add(runtime::Variant(p_strCampo2), "CMP2");
    finding->add(runtime::Variant(p_strTipo), "TIP");
    return finding;
}

std::string strTextoClave(const runtime::Collection& p_Col, const std::string& p_strClave)
{
    std::string text;
    // A missing key and a stored empty text give the same result, so callers cannot tell them
    // apart.
    if (const runtime::Variant* item = p_Col.find(p_strClave)) item->toString(text);
    return text;
}

}  // namespace documents
