/*
 * Refuses presenter records by type: "0" adds finding 643 and "6" adds finding 614 to the caller's
 * collection, while another type adds nothing. The answer is false in each case, so only the
 * collection tells why.
 */
#include "prelmo/clsPresentador.h"

#include "platform/Failure.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/Interfaces.h"
#include "printservices/clsGestorParametros.h"

namespace prelmo {

bool clsPresentador::booCargarRegistro(const std::string&, runtime::Collection& p_colErrores,
                                       const std::string& p_strTipo, bool&)
{
    // The language is read before the type is tested, so objPresentacion, null by default, must be
    // set even for types that add no finding.
    platform::guarded("Cargar Registro Presentador", [&] {
        const std::string idioma = objPresentacion->clsGestorParametros->strParametro("IDIOMA");
        if (p_strTipo == "0") {
            FuncionesEspecialesObjetos::ColeccionarError(*objPresentacion, "643", 0, objPresentacion->strReferencia(),
                                                         idioma, p_colErrores, "GRV", "");
        } else if (p_strTipo == "6") {
            // A type-6 record must follow a presenter record held here: none
            // ever is.
            FuncionesEspecialesObjetos::ColeccionarError(*objPresentacion, "614", 0, objPresentacion->strReferencia(),
                                                         idioma, p_colErrores, "GRV", "0");
        }
    });
    return false;
}

}  // namespace prelmo
