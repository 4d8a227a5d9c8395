// The letters' checks. A failure while a condition is tested goes on as if
// the condition were met, which leads the check towards its finding.
#include "documents/clsValidaciones.h"

#include "documents/DocumentTypes.h"
#include "documents/VARGLOBAL.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "runtime/Text.h"
#include "runtime/Variant.h"
#include "validation/clsValBanco.h"
#include "validation/clsValNIF.h"

namespace documents {

namespace {

// The value starts empty, so a property for which nothing is stored reads as blank.
std::string textoValidado(const std::string& p_strObjeto, const std::string& p_strProp, const runtime::Collection& p_colDatos)
{
    std::string value;
    objetos().RecuperarValor(p_strObjeto, p_strProp, value, p_colDatos);
    return value;
}

// Raises for an unknown object instead of returning null, so it has to be called inside a guarded
// block, as the checks below do.
const DefinicionDocumento& kindOf(const std::string& p_strObjeto)
{
    const DefinicionDocumento* kind = definicionPorObjeto(p_strObjeto);
    if (!kind) platform::raiseFailure(runtime::err::InvalidCall);
    return *kind;
}

}  // namespace

// Stops at the first character that is not a digit: "0012" gives 12, "12A3" gives 12 and "-5"
// gives 0. The result is never negative, and as a double it holds a ten-digit number that would
// overflow 32 bits.
double dblValorNumerico(const std::string& p_strTexto)
{
    double value = 0;
    for (char c : runtime::trim(p_strTexto)) {
        if (!runtime::isDigit(c)) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Goes through the properties in the dictionary's order and stops at the first mandatory one in
// error, so one call adds at most one finding. p_strProp is written just in that case and
// otherwise keeps the caller's value.
bool clsValidaciones::booCamposObligatorios(const std::string& p_strObjeto, std::string& p_strProp,
                                            const std::string& p_strForm, const runtime::Collection& p_colDatos,
                                            runtime::Collection& p_colErrores)
{
    bool ok = true;
    platform::guarded("Campos obligatorios", [&] {
        runtime::Collection properties;
        objetos().ObtenerListaPropiedades(p_strObjeto, properties);
        // Trimmed and put in capitals like each tag below, so case and outer blanks do not matter
        // when the two are compared.
        const std::string form = runtime::trimUpper(p_strForm);
        // The year and the period are the letter's first two checks, which
        // know whether the letter has them at all.
        const DefinicionDocumento* kind = definicionPorObjeto(p_strObjeto);
        for (const runtime::Variant& item : properties) {
            std::string property;
            item.toString(property);
            if (kind && (property == kind->propiedad("EJERCICIO") || property == kind->propiedad("PERIODO"))) continue;
            if (!form.empty() && runtime::trimUpper(objetos().strTag(p_strObjeto, property)) != form) continue;
            if (objetos().booErrorDatoObligatorio(p_strObjeto, property, p_colDatos)) {
                AñadirError(1, p_strObjeto, "GRV", p_colErrores, property);
                p_strProp = property;
                ok = false;
                return;
            }
        }
    });
    return ok;
}

// The same test for one property. The caller already knows its name, so there is no output for it.
bool clsValidaciones::booCampoObligatorio(const std::string& p_strObjeto, const std::string& p_strProp,
                                          const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores)
{
    bool ok = true;
    platform::guarded("Campo obligatorio", [&] {
        if (!objetos().booErrorDatoObligatorio(p_strObjeto, p_strProp, p_colDatos)) return;
        AñadirError(1, p_strObjeto, "GRV", p_colErrores, p_strProp);
        ok = false;
    });
    return ok;
}

// The flag picks the prefix, and "NIF" is added to it to name the property, so taxpayer and
// representative share one check.
bool clsValidaciones::booNIF_Correcto(const std::string& p_strObjeto, std::string& p_strProp,
                                      const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores,
                                      bool p_booContribuyente)
{
    bool ok = true;
    platform::guarded("NIF correcto", [&] {
        const DefinicionDocumento& kind = kindOf(p_strObjeto);
        const std::string property =
            std::string(p_booContribuyente ? kind.strPrefijoContribuyente : kind.strPrefijoRepresentante) + "NIF";
        const std::string value = textoValidado(p_strObjeto, property, p_colDatos);
        // A representative is optional, so a blank number passes here. A blank taxpayer number
        // goes on to the validator.
        if (!p_booContribuyente && runtime::trim(value).empty()) return;
        validation::clsValNIF validator;
        validator.strValor(value);
        if (validator.booVal_Correcto()) return;
        AñadirError(2, p_strObjeto, "GRV", p_colErrores, property);
        p_strProp = property;
        ok = false;
    });
    return ok;
}

// Bank details may be left out altogether, but once one part has a value the four are validated
// together. Any error is reported on the account number.
bool clsValidaciones::booDatosBancarios_Correctos(const std::string& p_strObjeto, std::string& p_strProp,
                                                  const runtime::Collection& p_colDatos,
                                                  runtime::Collection& p_colErrores)
{
    bool ok = true;
    platform::guarded("Datos bancarios correctos", [&] {
        const std::string bank = textoValidado(p_strObjeto, "RECU_REC_CODENT", p_colDatos);
        const std::string branch = textoValidado(p_strObjeto, "RECU_REC_CODSUC", p_colDatos);
        const std::string control = textoValidado(p_strObjeto, "RECU_REC_DIGCON", p_colDatos);
        const std::string account = textoValidado(p_strObjeto, "RECU_REC_NUMCTA", p_colDatos);
        // No part can be negative, so none cancels another, and the sum is 0 just when no part has
        // a positive value. Bank "0012" and branch "0034" add up to 46, so the details are
        // validated even with the account blank.
        if (dblValorNumerico(bank) + dblValorNumerico(branch) + dblValorNumerico(control) +
                dblValorNumerico(account) <= 0)
            return;
        validation::clsValBanco validator;
        // The validator gets the texts as read, with their leading zeros, not the numbers used for
        // the sum.
        validator.strEntidad(bank);
        validator.strSucursal(branch);
        validator.strDC(control);
        validator.strCuenta(account);
        if (validator.booValidar()) return;
        AñadirError(3, p_strObjeto, "GRV", p_colErrores, "RECU_REC_NUMCTA");
        p_strProp = "RECU_REC_NUMCTA";
        ok = false;
    });
    return ok;
}

// One of the two texts is enough, and the second is read just when the first is blank. The finding
// has type "AVI", where the other checks here use "GRV", and names no property; p_strProp points
// to the allegation.
bool clsValidaciones::booAlegDocRellenas(const std::string& p_strObjeto, std::string& p_strProp,
                                         const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores)
{
    bool ok = true;
    platform::guarded("Alegaciones/documentación rellenas", [&] {
        const DefinicionDocumento& kind = kindOf(p_strObjeto);
        if (!runtime::trim(textoValidado(p_strObjeto, kind.strPropiedadAlegacion, p_colDatos)).empty() ||
            !runtime::trim(textoValidado(p_strObjeto, kind.strPropiedadDocumentacion, p_colDatos)).empty())
            return;
        AñadirError(1, p_strObjeto, "AVI", p_colErrores);
        p_strProp = kind.strPropiedadAlegacion;
        ok = false;
    });
    return ok;
}

// The representative's NIF decides the path. With one, it must differ from the taxpayer's and the
// name and address fields must be filled. Without one, any other representative data makes it
// mandatory. A letter with neither passes, as it has no representative.
bool clsValidaciones::booDatosRepresentanteCorrectos(const std::string& p_strObjeto, std::string& p_strProp,
                                                     const runtime::Collection& p_colDatos,
                                                     runtime::Collection& p_colErrores)
{
    bool ok = true;
    platform::guarded("Datos del representante correctos", [&] {
        const DefinicionDocumento& kind = kindOf(p_strObjeto);
        const std::string prefix = kind.strPrefijoRepresentante;
        const std::string nif = textoValidado(p_strObjeto, prefix + "NIF", p_colDatos);
        if (!runtime::trim(nif).empty()) {
            const std::string taxpayer =
                textoValidado(p_strObjeto, std::string(kind.strPrefijoContribuyente) + "NIF", p_colDatos);
            // Compared without case or outer blanks, so " 1234z" and "1234Z" count as the same
            // number.
            if (runtime::trimUpper(nif) == runtime::trimUpper(taxpayer)) {
                AñadirError(6, p_strObjeto, "GRV", p_colErrores, prefix + "NIF");
                ok = false;
                return;
            }
            for (const char* key : {"NOM", "VIA", "CPO", "MUN", "PRO"}) {
                // The helper has already added the finding, so just the property and the answer
                // are set here. Adding another would break the rule of one finding per check.
                if (booCampoRepresentanteVacio(prefix + key, p_strObjeto, p_colDatos, p_colErrores)) {
                    p_strProp = prefix + key;
                    ok = false;
                    return;
                }
            }
            return;
        }
        if (booExisteDatoRepresentante(p_strObjeto, prefix, p_colDatos)) {
            AñadirError(1, p_strObjeto, "GRV", p_colErrores, prefix + "NIF");
            p_strProp = prefix + "NIF";
            ok = false;
        }
    });
    return ok;
}

// Passes when exactly one box is marked. "S" marks are counted first, and "X" marks matter only
// when there is no "S" at all: "SNN" and "XNN" pass, "SSN" and "NNN" do not, and "SX" passes on
// its single "S".
bool clsValidaciones::booActoRecurrido(std::string& p_strProp, const runtime::Collection& p_colDatos,
                                       runtime::Collection& p_colErrores)
{
    bool ok = true;
    platform::guarded("Acto recurrido", [&] {
        std::string marks;
        // The values are joined into one text, so the count is of marks and not of boxes.
        // Lower-case letters are not counted.
        for (const char* box : kActosRecurridos) marks += textoValidado("RECURSO", box, p_colDatos);
        const std::size_t s = marks.find('S');
        bool holds = false;
        if (s != std::string::npos) {
            holds = marks.find('S', s + 1) == std::string::npos;
        } else {
            const std::size_t x = marks.find('X');
            holds = x != std::string::npos && marks.find('X', x + 1) == std::string::npos;
        }
        if (holds) return;
        AñadirError(4, "RECURSO", "GRV", p_colErrores);
        p_strProp = kActosRecurridos[0];
        ok = false;
    });
    return ok;
}

// What counts as empty depends on the dictionary's type: blank for "TEXTO", 0 for "ENTERO". Other
// types count as filled.
bool clsValidaciones::booCampoRepresentanteVacio(const std::string& p_strProp, const std::string& p_strObjeto,
                                                 const runtime::Collection& p_colDatos,
                                                 runtime::Collection& p_colErrores)
{
    // Starts as empty, so a value that fails to be read is reported as missing.
    bool empty = true;
    platform::guarded("Campo representante", [&] {
        const std::string kind = objetos().strTipoDato(p_strObjeto, p_strProp);
        if (kind == "TEXTO") {
            empty = runtime::trim(textoValidado(p_strObjeto, p_strProp, p_colDatos)).empty();
        } else if (kind == "ENTERO") {
            std::int32_t value = 0;
            objetos().RecuperarValor(p_strObjeto, p_strProp, value, p_colDatos);
            empty = value == 0;
        } else {
            empty = false;
        }
    });
    // Outside the guarded block, so the finding is also added after a failed read.
    if (empty) AñadirError(1, p_strObjeto, "GRV", p_colErrores, p_strProp);
    return empty;
}

// Findings are added without a key, so they keep the order in which they were found and the same
// code can appear twice. The guard is its own, so a failed add does not stop the calling check
// from answering false.
void clsValidaciones::AñadirError(std::int32_t p_lngCodigo, const std::string& p_strObjeto,
                                  const std::string& p_strTipo, runtime::Collection& p_colErrores,
                                  const std::string& p_strCampo1, const std::string& p_strCampo2)
{
    platform::guarded("Añadir Error", [&] {
        p_colErrores.add(runtime::Variant(NuevoErrorDocumento(p_lngCodigo, p_strObjeto, p_strTipo, p_strCampo1,
                                                              p_strCampo2)));
    });
}

// Stops at the first field with data. The list is wider than the mandatory one in
// booDatosRepresentanteCorrectos: a phone or an email alone is enough to demand the NIF.
bool clsValidaciones::booExisteDatoRepresentante(const std::string& p_strObjeto, const std::string& p_strPrefijo,
                                                 const runtime::Collection& p_colDatos)
{
    bool found = true;
    platform::guarded("Existe dato representante", [&] {
        found = false;
        for (const char* key : {"NOM", "VIA", "NUM", "PISO", "CPO", "MUN", "PRO", "TEL", "EMAIL"}) {
            const std::string value = textoValidado(p_strObjeto, p_strPrefijo + key, p_colDatos);
            if (runtime::trim(value).empty()) continue;
            // A postcode of value 0 counts as not filled in: "00000" is skipped, "28001" is data.
            // The exception is for the postcode alone; a "0" in another field counts as data.
            if (std::string(key) == "CPO" && dblValorNumerico(value) == 0) continue;
            found = true;
            return;
        }
    });
    return found;
}

}  // namespace documents
