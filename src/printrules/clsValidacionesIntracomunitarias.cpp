// The intra-community part of a book record (book U): its three keys
// against their lists, the term of the operation and the fields that
// describe it. Only a member state outside its list stops the record; the
// rest are warnings.
#include "printrules/clsValidaciones.h"

#include "base/QLG_STR.h"
#include "platform/Failure.h"
#include "prelmo/clsLstDescrip.h"
#include "printrules/ValidacionesComun.h"
#include "runtime/Text.h"

namespace printrules {

// Runs every check whatever the earlier ones found, so that one pass gathers all the findings;
// joining the calls with && would stop at the first failure.
bool clsValidaciones::booValidarIntracomunitarias(const std::string& p_strLibro, runtime::Collection& p_colDatos,
                                                  const std::string& p_strReferencia,
                                                  runtime::Collection& p_colErrores)
{
    // A failure to get the language makes the result false but does not keep the checks from
    // running.
    bool ok = platform::guarded("booValidarIntracomunitarias", [&] { strIdioma(); });
    strReferencia = p_strReferencia;
    // Fetching the list is guarded apart from the check itself: if it fails, this key counts as
    // failed and the next ones are still examined. The pointer is used only after the fetch
    // succeeded, so it is not null there.
    const auto clave = [&](const char* p_strPropiedad, prelmo::Lista p_Lista) {
        const prelmo::clsLstDescrip* codigos = nullptr;
        if (!platform::guarded("booValidarIntracomunitarias", [&] { codigos = &lista(p_Lista); })) return false;
        return booValidarClavesIntracom(p_strLibro, p_strPropiedad, p_colDatos, *codigos, p_colErrores);
    };
    if (!clave("INT_TIPO_OPER", prelmo::Lista::OperIntrac)) ok = false;
    if (!clave("INT_CLAVE_DECLARADO", prelmo::Lista::Declarado)) ok = false;
    if (!clave("INT_COD_ESTADO", prelmo::Lista::IntraComunitario)) ok = false;
    if (!booPlazoOperacion(p_strLibro, "INT_PLAZO_OPER", p_colDatos, p_colErrores)) ok = false;
    for (const char* propiedad : {"INT_DESC_BIENES", "INT_DOMIC_OPER", "INT_POBLACION_OPER", "INT_CP_OPER"})
        if (!booValidarObligatorio(p_strLibro, propiedad, p_colDatos, p_colErrores, true)) ok = false;
    return ok;
}

// A value outside its list is reported for all three keys, but it makes the result false only for
// INT_COD_ESTADO. The other two get warning 698 and still return true, unless the check itself
// fails.
bool clsValidaciones::booValidarClavesIntracom(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                               const runtime::Collection& p_colDatos,
                                               const prelmo::clsLstDescrip& p_lstLista,
                                               runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarClavesIntracom", [&] {
        const std::string& idioma = strIdioma();
        const std::string valor =
            strTexto(p_colDatos, retenida(Retencion::Intracomunitarias, p_strObjeto, p_strPropiedad));
        if (booValidarCodigoLista(valor, p_lstLista)) return;
        // Shows the field's description with the rejected value, and is built only once the value
        // has missed the list.
        const std::string extra = strDescripcion(p_strObjeto, p_strPropiedad, idioma) + " - " + valor;
        if (p_strPropiedad == "INT_COD_ESTADO") {
            Hallazgo(p_colErrores, idioma, "661", "GRV", extra);
            ok = false;
        } else {
            Hallazgo(p_colErrores, idioma, "698", "AVI", extra);
        }
    });
    return hecho && ok;
}

// Rejects a negative term first and only then asks whether the field is filled.
bool clsValidaciones::booPlazoOperacion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                        const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores)
{
    bool ok = true;
    bool negativo = false;
    const bool hecho = platform::guarded("booPlazoOperacion", [&] {
        const std::string& idioma = strIdioma();
        const std::int32_t plazo =
            lngEntero(p_colDatos, retenida(Retencion::Intracomunitarias, p_strObjeto, p_strPropiedad));
        // The value is already an integer, so the only character that can fail the digit test is a
        // minus sign: 30 passes, -5 gives finding 662.
        if (!QLG_STR::booTodoDigitos(strTextoEntero(plazo))) {
            Hallazgo(p_colErrores, idioma, "662", "GRV", strDescripcion(p_strObjeto, p_strPropiedad, idioma));
            ok = false;
            negativo = true;
        }
    });
    // Skipped after a negative term or a failed read, so the same field does not collect a second
    // finding.
    if (hecho && !negativo && !booValidarObligatorio(p_strObjeto, p_strPropiedad, p_colDatos, p_colErrores, true))
        ok = false;
    return hecho && ok;
}

}  // namespace printrules
