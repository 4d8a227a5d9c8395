// The checks a letter goes through when a section is accepted and before it
// is printed. Each check reads the letter's instance through the object
// dictionary, and when its rule does not hold appends exactly one finding to
// the errors list and answers false; it never changes the letter.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace documents {

class clsValidaciones : public runtime::Object {
public:
    std::string typeName() const override { return "clsValidaciones"; }

    // Mandatory properties of the section (of every section when p_strForm is blank).
    bool booCamposObligatorios(const std::string& p_strObjeto, std::string& p_strProp, const std::string& p_strForm,
                               const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booCampoObligatorio(const std::string& p_strObjeto, const std::string& p_strProp,
                             const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booNIF_Correcto(const std::string& p_strObjeto, std::string& p_strProp, const runtime::Collection& p_colDatos,
                         runtime::Collection& p_colErrores, bool p_booContribuyente);
    bool booDatosBancarios_Correctos(const std::string& p_strObjeto, std::string& p_strProp,
                                     const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booAlegDocRellenas(const std::string& p_strObjeto, std::string& p_strProp,
                            const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booDatosRepresentanteCorrectos(const std::string& p_strObjeto, std::string& p_strProp,
                                        const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    bool booActoRecurrido(std::string& p_strProp, const runtime::Collection& p_colDatos,
                          runtime::Collection& p_colErrores);

private:
    bool booCampoRepresentanteVacio(const std::string& p_strProp, const std::string& p_strObjeto,
                                    const runtime::Collection& p_colDatos, runtime::Collection& p_colErrores);
    void AñadirError(std::int32_t p_lngCodigo, const std::string& p_strObjeto, const std::string& p_strTipo,
                     runtime::Collection& p_colErrores, const std::string& p_strCampo1 = "",
                     const std::string& p_strCampo2 = "");
    bool booExisteDatoRepresentante(const std::string& p_strObjeto, const std::string& p_strPrefijo,
                                    const runtime::Collection& p_colDatos);
};

// The number the leading digits of the trimmed text make (0 without any).
double dblValorNumerico(const std::string& p_strTexto);

}  // namespace documents
