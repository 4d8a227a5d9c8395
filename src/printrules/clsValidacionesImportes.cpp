// The amounts of a record while it is loaded: the data file holds unsigned
// hundredths with a sign field beside each signed amount (blank or "N");
// here the declarant's totals are checked and every amount of an instance is
// turned into the form the later rules read. Findings made here are numbered
// with the record being loaded, one after the record last handed in.
#include "printrules/clsValidaciones.h"

#include <utility>
#include <vector>

#include "base/QLG_STR.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "printrules/ValidacionesComun.h"
#include "runtime/Error.h"
#include "runtime/Remembered.h"
#include "runtime/Text.h"

namespace printrules {

namespace {

// The decimal text of an amount: a point, two decimals, "-" when negative,
// nothing for zero.
std::string strDecimalFIC(runtime::Currency p_curImporte)
{
    runtime::Currency redondeado;
    if (!p_curImporte.round(2, redondeado)) platform::raiseFailure(runtime::err::Overflow);
    if (redondeado.isZero()) return std::string();
    return redondeado.toFixed(2);
}

runtime::Currency curNegado(runtime::Currency p_curImporte)
{
    runtime::Currency negado;
    runtime::Error error;
    platform::check(runtime::Currency::negate(p_curImporte, negado, &error), error);
    return negado;
}

}  // namespace

bool clsValidaciones::booValidarImportesDeclarante(const std::string& p_strObjeto, runtime::Collection& p_colDatos,
                                                   runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar Importes del Operador", [&] {
        const std::string& idioma = strIdioma();
        static const char* const importes[] = {"IMP_BASE_IMPONIBLE", "IMP_CUOTA", "IMP_FACTURAS"};
        for (const char* importe : importes) {
            const std::string nombre = importe;
            if (!booValidarImportesDecimal(p_strObjeto, nombre, "SIGNO_" + nombre, idioma, p_colDatos, p_colErrores))
                ok = false;
        }
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarImportesDecimal(const std::string& p_strObjeto, const std::string& p_strImporte,
                                                const std::string& p_strSigno, const std::string& p_strIdioma,
                                                const runtime::Collection& p_colDatos,
                                                runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booValidarImportesDecimal", [&] {
        const std::string importe = strTexto(p_colDatos, p_strObjeto, p_strImporte);
        std::string signo = strTexto(p_colDatos, p_strObjeto, p_strSigno);
        const std::string descripcion = strDescripcion(p_strObjeto, p_strImporte, p_strIdioma);
        if (!booValidarSigno(p_strObjeto, p_strSigno, signo, p_colErrores)) {
            ok = false;
            return;
        }
        if (!QLG_STR::booTodoDigitos(importe)) {
            ColeccionarError("662", lngNumeroRegistro + 1, p_strIdioma, p_colErrores, "GRV",
                             descripcion + " : " + importe);
            ok = false;
        }
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarSigno(const std::string& p_strObjeto, const std::string& p_strPropiedadSigno,
                                      std::string& p_strSigno, runtime::Collection& p_colErrores)
{
    std::string idioma;
    return booValidarSigno(objects::PropiedadObjeto(p_strObjeto, p_strPropiedadSigno), idioma, p_strSigno,
                           p_colErrores);
}

bool clsValidaciones::booDescripcionEnFila(const objects::PropiedadObjeto& p_Signo, const std::string& p_strIdioma,
                                           const ImporteFormateable* p_Importe) const
{
    const auto preguntar = [&] { return clsGestorObjetos->hasRowDescription(p_Signo, p_strIdioma); };
    if (!p_Importe) return preguntar();
    if (!p_Importe->descripcionSignoSabida || p_Importe->idiomaDescripcionSigno != p_strIdioma) {
        p_Importe->descripcionSignoEnFila = preguntar();
        p_Importe->idiomaDescripcionSigno = p_strIdioma;
        p_Importe->descripcionSignoSabida = true;
    }
    return runtime::remembered(p_Importe->descripcionSignoEnFila, preguntar, "whether a sign's description is in its row");
}

bool clsValidaciones::booValidarSigno(const objects::PropiedadObjeto& p_Signo, std::string& p_strIdioma,
                                      std::string& p_strSigno, runtime::Collection& p_colErrores,
                                      const ImporteFormateable* p_Importe)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar Signo", [&] {
        p_strSigno = runtime::trimUpper(p_strSigno);
        if (p_strIdioma.empty()) p_strIdioma = strIdioma();
        // Blank is positive and "N" negative; a plus or minus character is no sign here.
        const bool correcto = p_strSigno.empty() || p_strSigno == "N";
        // A right sign needs its description only for what asking for it shows.
        if (correcto && booDescripcionEnFila(p_Signo, p_strIdioma, p_Importe)) return;
        const std::string descripcion = strDescripcion(p_Signo.objeto(), p_Signo.propiedad(), p_strIdioma);
        if (!correcto) {
            ColeccionarError("661", lngNumeroRegistro + 1, p_strIdioma, p_colErrores, "GRV",
                             descripcion + " - " + p_strSigno);
            ok = false;
        }
    });
    return hecho && ok;
}

// The hundredths of an amount of a split record that holds the file's
// digits and nothing else, for a property the dictionary keeps as currency:
// what its read as currency (those digits as units) divided by 100 gives,
// without the general conversion of a text. False, for that long way, for
// any other value or one beyond the currency's range.
bool clsValidaciones::booCentesimasLeidas(const ImporteFormateable& p_Importe,
                                          const runtime::Collection& p_colValores, runtime::Currency& p_curImporte)
{
    if (!p_Importe.moneda) return false;
    const objects::PropiedadObjeto& propiedad = p_Importe.importe;
    const runtime::Variant* valor =
        valorEnLugar(p_colValores, propiedad.propiedad(), propiedad.hashPropiedad(), p_Importe.lugar);
    const std::string* texto = valor ? valor->stringPtr() : nullptr;
    return texto && runtime::Currency::fromHundredthsDigits(*texto, p_curImporte);
}

bool clsValidaciones::booFormatearImporte(const ImporteFormateable& p_Importe, std::string& p_strIdioma,
                                          runtime::Collection& p_colValores, runtime::Collection& p_colErrores,
                                          bool& p_booOk)
{
    objects::clsgestorObjetos& objetos = *clsGestorObjetos;
    // The sign of an amount: False when the sign field fails its check.
    const auto negativo = [&](bool& p_booNegativo) {
        p_booNegativo = false;
        if (!p_Importe.signo) return true;
        // A sign of the dictionary's text held as text is what its read
        // gives. Blank or "N" is right as it stands once the language is read
        // and the sign's description is known to answer from its row, which
        // is all the check would look at.
        const runtime::Variant* guardado =
            p_Importe.signoTexto ? valorEnLugar(p_colValores, p_Importe.propiedadSigno.propiedad(),
                                                p_Importe.propiedadSigno.hashPropiedad(), p_Importe.lugarSigno)
                                 : nullptr;
        const std::string* texto = guardado ? guardado->stringPtr() : nullptr;
        if (texto && !p_strIdioma.empty() && p_Importe.descripcionSignoSabida &&
            p_Importe.idiomaDescripcionSigno == p_strIdioma) {
            const std::string_view letra = runtime::trimView(*texto);
            if ((letra.empty() || letra == "N" || letra == "n") &&
                booDescripcionEnFila(p_Importe.propiedadSigno, p_strIdioma, &p_Importe)) {
                p_booNegativo = !letra.empty();
                return true;
            }
        }
        std::string signo;
        if (texto) signo = *texto;
        else objetos.RecuperarValor(p_Importe.propiedadSigno, signo, p_colValores);
        const bool valido = booValidarSigno(p_Importe.propiedadSigno, p_strIdioma, signo, p_colErrores, &p_Importe);
        p_booNegativo = signo == "N";
        return valido;
    };
    // The amount's text, looked at where the instance holds it (or in a copy
    // read the dictionary's way): it is written over only once it is read.
    std::string copia;
    const auto texto = [&]() -> const std::string* {
        if (const std::string* guardado = objetos.textoGuardado(p_Importe.importe, p_colValores)) return guardado;
        return objetos.RecuperarValor(p_Importe.importe, copia, p_colValores) ? &copia : nullptr;
    };
    switch (p_Importe.clase) {
    case ClaseImporte::SinSigno: {
        const std::string* leido = texto();
        if (!leido) return false;
        runtime::Currency importe;
        if (!booImporteFIC(*leido, importe)) platform::raiseFailure(runtime::err::TypeMismatch);
        return objetos.AsignarValor(p_Importe.importe, runtime::Variant(strDecimalFIC(importe)), p_colValores);
    }
    case ClaseImporte::ConSigno: {
        runtime::Currency importe;
        // Read from the file's digits at their place, the amount goes back
        // there: a currency value of the dictionary's currency property is
        // what the write would put at that same item.
        const bool enSuLugar = booCentesimasLeidas(p_Importe, p_colValores, importe);
        if (!enSuLugar) {
            if (!objetos.RecuperarValor(p_Importe.importe, importe, p_colValores)) return false;
            runtime::Currency centesimas;
            runtime::Error error;
            if (!importe.isZero()) {
                platform::check(runtime::Currency::divide(importe, 100, centesimas, &error), error);
                importe = centesimas;
            }
        }
        bool signoNegativo = false;
        if (!negativo(signoNegativo)) p_booOk = false;
        if (signoNegativo) importe = curNegado(importe);
        if (enSuLugar)
            if (runtime::Variant* lugar = p_colValores.replaceableAt(p_Importe.lugar)) {
                lugar->setCurrency(importe);
                return true;
            }
        return objetos.AsignarValor(p_Importe.importe, runtime::Variant(importe), p_colValores);
    }
    case ClaseImporte::TextoConSigno: {
        const std::string* leido = texto();
        if (!leido) return false;
        runtime::Currency importe;
        if (!booImporteFIC(*leido, importe)) platform::raiseFailure(runtime::err::TypeMismatch);
        bool signoNegativo = false;
        if (!negativo(signoNegativo)) p_booOk = false;
        if (signoNegativo) importe = curNegado(importe);
        return objetos.AsignarValor(p_Importe.importe, runtime::Variant(strDecimalFIC(importe)), p_colValores);
    }
    case ClaseImporte::Ninguna:
        break;
    }
    return true;
}

bool clsValidaciones::booFormatearImportes(const std::string& p_strObjeto, runtime::Collection& p_colMAO,
                                           const std::string& /*p_strTipoRegistro*/, runtime::Collection& p_colErrores)
{
    bool ok = true;
    const bool hecho = platform::guarded("booFormatearImportes", [&] {
        // The amounts as the dictionary has them: the data type of every
        // property is not asked again record after record.
        // Read by the first sign that needs it.
        std::string idioma;
        if (const std::vector<ImporteFormateable>* importes = importesConocidos(p_strObjeto)) {
            // The instance named once, as the reads name theirs.
            runtime::Collection& valores =
                const_cast<runtime::Collection&>(instancia(p_colMAO, retenida(Retencion::Instancia, p_strObjeto, {})));
            for (const ImporteFormateable& importe : *importes) {
                // Each amount on its own: one that does not convert stays as it was, and the record fails.
                const bool convertido = platform::guarded("booFormatearImportes", [&] {
                    return booFormatearImporte(importe, idioma, valores, p_colErrores, ok);
                });
                if (!convertido) ok = false;
            }
            return;
        }
        std::vector<std::pair<std::string, std::string>> propiedades;
        RecorrerPropiedades(p_strObjeto, [&](const std::string& p_strPropiedad, const std::string& p_strTag) {
            propiedades.emplace_back(p_strPropiedad, p_strTag);
        });
        runtime::Collection& valores = instanciaEscribible(p_colMAO, p_strObjeto);
        const auto tieneSigno = [&](const std::string& p_strSigno) {
            for (const auto& nombre : propiedades)
                if (nombre.first == p_strSigno) return true;
            return false;
        };
        for (const auto& entrada : propiedades) {
            // Named, not bound: clang 14 (the fuzz tree) cannot capture a binding.
            const std::string& propiedad = entrada.first;
            const std::string& tag = entrada.second;
            const bool convertido = platform::guarded("booFormatearImportes", [&] {
                const ImporteFormateable importe(p_strObjeto, propiedad,
                                                 claseImporte(clsGestorObjetos->strTipoDato(p_strObjeto, propiedad), tag),
                                                 tieneSigno("SIGNO_" + propiedad));
                return booFormatearImporte(importe, idioma, valores, p_colErrores, ok);
            });
            if (!convertido) ok = false;
        }
    });
    return hecho && ok;
}

}  // namespace printrules
