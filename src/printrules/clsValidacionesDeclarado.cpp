// The declared party of a book record: that the record is the declarant's,
// and that the party's identification (a Spanish identifier, a
// representative's, a foreign number with its country, or an EU VAT number)
// is complete and agrees with the residence key, the book and the operation.
#include "printrules/clsValidaciones.h"

#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "prelmo/clsLstDescrip.h"
#include "runtime/Text.h"
#include "validation/ClsValNifIntra.h"
#include "validation/clsValNIF.h"

namespace printrules {

using runtime::isOneOf;

// Checks run in sequence and gather their findings, with the residence key choosing the last
// group. p_booNifDeclaradoCorrecto is written just through booValidarNifDeclarado: when neither
// identifier is passed to it, the caller's value stays, so the caller must set it beforehand.
bool clsValidaciones::booValidarRegistroLibro(runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                                              const std::string& p_strNifDeclarante,
                                              bool& p_booNifDeclaradoCorrecto)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar Registro Libro", [&] {
        Copias copias;
        const std::string& idioma = strIdioma();
        const std::string objeto = "LIBRO_COM";
        const std::string declarante = strRecortado(p_colDatos, objeto, "NIF_DECLARANTE");
        const std::string declarado = strRecortado(p_colDatos, objeto, "NIF_DECLARADO");
        const std::string representante = strRecortado(p_colDatos, objeto, "NIF_REPR");
        const std::string libro = strClaveMayusculas(p_colDatos, objeto, "CLAVE_LIBRO");
        const std::string_view operacion = verTexto(p_colDatos, objeto, "CLAVE_OPER", copias);
        const std::string_view residencia = verTexto(p_colDatos, objeto, "CLAVE_PAIS_RESID", copias);
        const std::string pais = strRecortado(p_colDatos, objeto, "COD_PAIS");
        // Kept both as read and trimmed: the resident branch rejects whatever text is there, while
        // the foreign branches want something left after trimming.
        const std::string_view idFiscalLeido = verTexto(p_colDatos, objeto, "NUM_ID_FISCAL", copias);
        const std::string idFiscal = runtime::trim(idFiscalLeido);
        const auto hallazgo = [&](const char* p_strCodigo) {
            Hallazgo(p_colErrores, idioma, p_strCodigo, "GRV");
            ok = false;
        };

        if (declarante != p_strNifDeclarante) hallazgo("016");
        // The representative stands in for the party when the party has no identifier of its own.
        const std::string parte = !declarado.empty() ? declarado : representante;
        // The declarant may be its own counterpart only under the keys of self-supply and the like.
        if (parte == declarante && !operacion.empty()) {
            const bool libroFacturas = isOneOf(libro, {"E", "F", "R", "S"});
            if ((libroFacturas && !isOneOf(operacion, {"I", "D", "K", "3", "6"})) ||
                (!libroFacturas && libro != "U"))
                hallazgo("644");
        }
        // Two empty identifiers are equal as well, so they are excluded first; otherwise a foreign
        // party without either would be reported.
        if (!(declarado.empty() && representante.empty()) && declarado == representante) hallazgo("645");
        // A party that is a legal person may not come with a representative. The validator is
        // therefore given the party's identifier, not the representative's.
        if (!representante.empty()) {
            validation::clsValNIF validador;
            validador.strValor(declarado);
            if (validador.booPJ()) hallazgo("646");
        }
        if (declarado.empty() && !representante.empty()) hallazgo("684");
        // Kept ahead of the check of the party's own identifier. Each call starts by setting the
        // shared flag to true, so in the reverse order this one would wipe out a false left by the
        // party's check.
        if (!representante.empty() &&
            !booValidarNifDeclarado(representante, p_colErrores, 3, p_booNifDeclaradoCorrecto, p_colDatos))
            ok = false;
        if (residencia == "1") {
            if (declarado.empty()) {
                // Under B, J or 5 a missing identifier is tolerated: book E gets no finding, book
                // R gets 647 but the record can still pass. A or 1 is excused in books E and F;
                // the other combinations fail with 647.
                if (isOneOf(operacion, {"B", "J", "5"})) {
                    // Noted for the received books, where it does not fail the record.
                    if (isOneOf(libro, {"R", "S"})) Hallazgo(p_colErrores, idioma, "647", "GRV");
                } else if (!(isOneOf(operacion, {"A", "1"}) && isOneOf(libro, {"E", "F"}))) {
                    hallazgo("647");
                }
            } else if (!booValidarNifDeclarado(declarado, p_colErrores, 2, p_booNifDeclaradoCorrecto, p_colDatos)) {
                ok = false;
            }
            // Asked whether or not the Spanish identifier was found good: a resident must not
            // carry a foreign number.
            if (!idFiscalLeido.empty()) hallazgo("690");
        } else if (!declarado.empty()) {
            // Reached for a residence key other than "1", an empty one included. A Spanish
            // identifier there ends the chain, so the foreign number is not looked at.
            hallazgo("651");
        } else if (isOneOf(residencia, {"2", "3", "4", "5"})) {
            // Keys 2 to 5 need a number, and key 2 also has it checked as an EU VAT number.
            if (idFiscal.empty()) hallazgo("650");
            else if (residencia == "2" && !booValidarNifIntracomunitario(p_colDatos, p_colErrores)) ok = false;
        } else if (pais.empty() && idFiscal.empty()) {
            hallazgo("689");
        }
    });
    return hecho && ok;
}

// p_intTipoNif is 2 for the party and 3 for the representative. The flag turns false just for a
// rejected type 2; a rejected type 3 returns false with the flag still true, so callers must look
// at the result as well.
bool clsValidaciones::booValidarNifDeclarado(const std::string& p_strNif, runtime::Collection& p_colErrores,
                                             std::int16_t p_intTipoNif, bool& p_booNifCorrecto,
                                             const runtime::Collection& p_colDatos)
{
    bool aceptado = false;
    const bool hecho = platform::guarded("Validar NIF Declarado", [&] {
        p_booNifCorrecto = true;
        const std::string& idioma = strIdioma();
        validation::clsValNIF validador;
        validador.strValor(p_strNif);
        aceptado = booCumpleCondicionesFicticio(p_strNif, p_intTipoNif, p_colDatos) ||
                   (validador.booVal_Correcto() && (validador.booPF() || validador.booPJ()));
        if (aceptado) return;
        if (p_intTipoNif == 2) {
            // 608 is for an identifier of the right shape that was still rejected, 705 for one
            // whose shape is already wrong.
            Hallazgo(p_colErrores, idioma, validador.booFmt_Correcto() ? "608" : "705", "GRV",
                     ": " + validador.strValor());
            p_booNifCorrecto = false;
        } else {
            Hallazgo(p_colErrores, idioma, "610", "GRV", ": " + validador.strValor());
        }
    });
    return hecho && aceptado;
}

bool clsValidaciones::booCumpleCondicionesFicticio(const std::string& p_strNif, std::int16_t p_intTipoNif,
                                                   const runtime::Collection& p_colDatos)
{
    bool cumple = false;
    platform::guarded("booCumpleCondicionesFicticio", [&] {
        // A summary of small tickets may name its unknown buyers so, and only a Spanish resident.
        cumple = p_intTipoNif == 2 && runtime::trim(p_strNif) == "999999999" &&
                 isOneOf(strClaveMayusculas(p_colDatos, "LIBRO_COM", "CLAVE_OPER"), {"B", "J", "5"}) &&
                 strTexto(p_colDatos, "LIBRO_COM", "CLAVE_PAIS_RESID") == "1";
    });
    return cumple;
}

// Splits the number into a two-character prefix and the rest. "DE123456789" gives "DE" and
// "123456789". The tests form one chain, so a number gets at most one finding, and the validator
// sees just those that passed the earlier tests.
bool clsValidaciones::booValidarNifIntracomunitario(const runtime::Collection& p_Valores,
                                                    runtime::Collection& p_Errores)
{
    bool ok = true;
    const bool hecho = platform::guarded("Validar nif intracomunitario", [&] {
        const std::string& idioma = strIdioma();
        const std::string numero = strRecortado(p_Valores, "LIBRO_COM", "NUM_ID_FISCAL");
        const std::string prefijo(runtime::leftChars(numero, 2));
        // Lengths are counted in characters and turned into byte offsets for substr, so a
        // multi-byte character is not cut. The length test keeps a number of two characters or
        // fewer from being split.
        const std::string resto = runtime::charCount(numero) > 2
                                      ? std::string(numero.substr(runtime::byteOffset(numero, 2)))
                                      : std::string();
        // The prefix and the rest may take 17 characters together, which leaves 15 for the rest;
        // whatever stands beyond them leads to 663.
        const std::string cola = runtime::charCount(numero) > 17
                                     ? std::string(numero.substr(runtime::byteOffset(numero, 17)))
                                     : std::string();
        if (!booValidarPaisIntracomunitario(prefijo)) {
            Hallazgo(p_Errores, idioma, "630", "GRV");
            ok = false;
        } else if (!resto.empty() && resto.front() == ' ') {
            // A blank right after the prefix, as in "DE 123", is reported here and does not reach
            // the validator.
            Hallazgo(p_Errores, idioma, "635", "GRV");
            ok = false;
        } else if (!runtime::isBlank(cola)) {
            Hallazgo(p_Errores, idioma, "663", "GRV");
            ok = false;
        } else {
            validation::ClsValNifIntra validador;
            validador.strCodPais(prefijo);
            validador.strNifIntraComunitario(resto);
            if (!validador.booValidarNifIntracomunitario()) {
                Hallazgo(p_Errores, idioma, "629", "GRV", ": " + prefijo + " " + resto);
                ok = false;
            }
        }
    });
    return hecho && ok;
}

bool clsValidaciones::booValidarPaisIntracomunitario(const std::string& p_strCodigo)
{
    bool ok = false;
    platform::guarded("Validar País Intracomunitario", [&] {
        std::string_view descripcion;
        std::string espacio;
        lista(prelmo::Lista::IntraComunitario).booVerDescripcion(p_strCodigo, descripcion, espacio, "C");
        // A country counts as known when the list gives it a description that is not blank; the
        // lookup's own result is not used. If the guarded part fails, the answer stays false.
        ok = !runtime::isBlank(descripcion);
    });
    return ok;
}

}  // namespace printrules
