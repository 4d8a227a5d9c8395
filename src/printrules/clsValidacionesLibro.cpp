// One book record: the checks of its common part in their fixed order, each
// run whatever the ones before it found; a special record skips those that
// concern an invoice: key, operation date, rate, amounts and identifier. The
// rules of each book follow from the driver.
#include "printrules/clsValidaciones.h"

#include "platform/Failure.h"

namespace printrules {

bool clsValidaciones::booValidarLibro(runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                                      const std::string& /*p_strMarcaSustitutiva*/)
{
    bool ok = true;
    const auto paso = [&](auto&& p_Comprobar) {
        if (!platform::guarded("booValidarLibro", [&] { return p_Comprobar(); })) ok = false;
    };
    // Named once: every record passes them.
    static const std::string objeto = "LIBRO_COM", kNombre = "NOM_DECLARADO", kResidencia = "CLAVE_PAIS_RESID",
                             kLibro = "CLAVE_LIBRO", kClave = "CLAVE_OPER", kFecha = "FECHA_OPER";
    // Read once for the date steps too.
    Especial leido;
    const Especial* sabido = nullptr;
    if (!platform::guarded("booValidarLibro", [&] {
            strIdioma();
            sabido = especialLeido(p_colDatos, leido);
        }))
        ok = false;
    const bool especial = leido.registro;
    paso([&] { return booValidarModeloEjercicio(p_colDatos, p_colErrores, objeto); });
    paso([&] { return booValidarNombreDeclarado(objeto, kNombre, p_colDatos, p_colErrores); });
    paso([&] { return booValidarPais(objeto, p_colDatos, p_colErrores); });
    paso([&] {
        return booValidarClave(objeto, kResidencia, lista(prelmo::Lista::ClavesNumId), p_colDatos, p_colErrores);
    });
    paso([&] {
        return booValidarClave(objeto, kLibro, lista(prelmo::Lista::ClavesLibro), p_colDatos, p_colErrores);
    });
    if (!especial) paso([&] { return booValidarOperacion(objeto, kClave, p_colDatos, p_colErrores); });
    bool fueraPeriodo = false;
    paso([&] { return booValidarFechaExped(objeto, fueraPeriodo, p_colDatos, p_colErrores, sabido); });
    if (!especial) {
        paso([&] {
            return booValidarFechaOperacion(objeto, kFecha, fueraPeriodo, p_colDatos, p_colErrores,
                                            sabido);
        });
        paso([&] { return booValidarTipoImpositivo(objeto, p_colDatos, p_colErrores); });
        paso([&] { return booValidarImportesLibro(objeto, p_colDatos, p_colErrores); });
        paso([&] { return booValidarIdentFactura(objeto, p_colDatos, p_colErrores); });
    }
    paso([&] { return booValidarNumRegistro(objeto, p_colDatos, p_colErrores); });
    return ok;
}

}  // namespace printrules
