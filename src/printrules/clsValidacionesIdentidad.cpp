// The identities of the presenter, the declarant and the representative: the
// tax identifiers by the identifier validator, and the name of a natural
// person, which needs two surnames and a given name (a foreigner one word less).
#include "printrules/clsValidaciones.h"

#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "runtime/Text.h"
#include "validation/PalabrasNombre.h"
#include "validation/clsValNIF.h"

namespace printrules {

bool clsValidaciones::booValidarNifPresDecte(const std::string& p_strNif, runtime::Collection& p_colErrores,
                                             std::int16_t p_intTipoNif, std::int16_t p_intAppRevision)
{
    bool ok = false;
    const bool hecho = platform::guarded("Validar NIF Presentador-Declarante", [&] {
        const std::string& idioma = strIdioma();
        validation::clsValNIF validador;
        validador.intAppRevision(p_intAppRevision);
        validador.strValor(p_strNif);
        ok = validador.booVal_Correcto() && (validador.booPF() || validador.booPJ());
        if (ok) return;
        const char* codigo = p_intTipoNif == 0 ? "609" : p_intTipoNif == 1 ? "602" : p_intTipoNif == 2 ? "608" : "610";
        Hallazgo(p_colErrores, idioma, codigo, "GRV", ": " + validador.strValor());
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarCompararNifyNombre(const std::string& p_strObjeto,
                                                   const runtime::Collection& p_colValores,
                                                   runtime::Collection& p_colErrores, std::int16_t p_intAppRevision)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar Nif y Nombres", [&] {
        const std::string& idioma = strIdioma();
        const bool presentador = p_strObjeto == "PRESENTADOR";
        const std::string propiedadNif = presentador ? "NIF_PRESENTADOR" : "NIF_DECLARANTE";
        const std::string propiedadNombre = presentador ? "NOMBRE_PRESENTADOR" : "NOM_DECLARANTE";
        const std::int16_t tipo = presentador ? 0 : 1;
        const std::string nif = strRecortado(p_colValores, p_strObjeto, propiedadNif);
        const std::string nombre = strTexto(p_colValores, p_strObjeto, propiedadNombre);
        const std::string representante = strTexto(p_colValores, p_strObjeto, "NIF_REPR");
        const std::string descripcion = strDescripcion(p_strObjeto, propiedadNombre, idioma);
        if (!nif.empty() && !booValidarNifPresDecte(nif, p_colErrores, tipo, p_intAppRevision)) ok = false;
        if (ok && !runtime::isBlank(representante)) {
            validation::clsValNIF propio;
            propio.strValor(nif);
            if (propio.booPJ()) {
                // A legal entity acts through its own bodies, never through a representative.
                Hallazgo(p_colErrores, idioma, "646", "GRV");
                ok = false;
            } else if (!booValidarNifPresDecte(representante, p_colErrores, 3, 0)) {
                ok = false;
            }
        }
        if (!ok) return;
        if (runtime::isBlank(nombre)) {
            Hallazgo(p_colErrores, idioma, "095", "GRV", descripcion);
            ok = false;
        } else if (!booValidarNumPalabras(p_strObjeto, propiedadNombre, nombre, nif, p_colErrores)) {
            ok = false;
        }
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarNumPalabras(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                            const std::string& p_strNombre, const std::string& p_strNif,
                                            runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarNumPalabras", [&] {
        const std::string& idioma = strIdioma();
        validation::clsValNIF validador;
        validador.strValor(p_strNif);
        if (!validador.booPF()) return;
        const std::int16_t palabras = intObtenerNumeroPalabras(p_strNombre);
        const bool extranjero = validador.booPFExtranjeroConNie() || validador.booPFExtranjeroConNieNoResidente() ||
                                validador.booPFExtranjeroSinNie();
        if (extranjero ? palabras < 2 : palabras < 3) {
            Hallazgo(p_colErrores, idioma, extranjero ? "013" : "012", "GRV",
                     "- " + strDescripcion(p_strObjeto, p_strPropiedad, idioma));
            ok = false;
        }
    });
    return hecho && ok;
}

std::int16_t clsValidaciones::intObtenerNumeroPalabras(const std::string& p_strTexto)
{
    return validation::intNumeroPalabras(p_strTexto);
}

bool clsValidaciones::booValidarNifRepresentante(const std::string& p_strObjeto,
                                                 const runtime::Collection& p_colValores,
                                                 runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarNifRepresentante", [&] {
        const std::string& idioma = strIdioma();
        const std::string representante = strRecortado(p_colValores, p_strObjeto, "NIF_REPR");
        const std::string declarante = strRecortado(p_colValores, p_strObjeto, "NIF_DECLARANTE");
        // No representative is not the declarant representing itself.
        if (representante.empty()) return;
        if (representante == declarante) {
            Hallazgo(p_colErrores, idioma, "704", "GRV");
            ok = false;
        }
        validation::clsValNIF validador;
        validador.strValor(representante);
        if (!validador.booPF()) {
            Hallazgo(p_colErrores, idioma, "732", "GRV");
            ok = false;
        }
    });
    return hecho && ok;
}

}  // namespace printrules
