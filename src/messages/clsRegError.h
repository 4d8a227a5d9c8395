// One finding of an error list: the code, the object and field it concerns
// with their indexes and values, a complementary text, the caller's
// additional values and the show flag. From these and the catalogue it writes
// its message in Castilian or Basque. Other components reach an entry only
// through strObjeto and strMsgBox, which can be called by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "messages/clsCampoRegError.h"
#include "messages/clsPropiedadesError.h"
#include "platform/Dispatchable.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

class clsGestorErrores;

class clsRegError : public runtime::Object, public platform::Dispatchable {
public:
    std::string typeName() const override { return "clsRegError"; }

    std::int32_t lngCodigo = 0;
    std::string strObjeto;
    std::int32_t lngObjetoNdx = 0;
    std::string strTextoComplementario;
    bool booMostrar = true;
    std::shared_ptr<clsCampoRegError> objCampo = std::make_shared<clsCampoRegError>();
    std::shared_ptr<clsCampoRegError> objCampoAdicional = std::make_shared<clsCampoRegError>();
    runtime::CollectionPtr colValoresAdicionales;

    // The full message: label, field description and catalogue text (with
    // ". " + complementary text). p_strCampo receives the field name when the
    // finding names a real field and is left alone otherwise. "" on failure.
    std::string strMsgBox(const clsGestorErrores* p_objGesErrores, const std::string& p_strIdioma,
                          std::string& p_strCampo) const;
    // Field description, error description (with the complementary text) and kind.
    void ObtenerPartesError(const clsGestorErrores* p_objGesErrores, const std::string& p_strIdioma,
                            std::string& p_strDescripcionCampo, std::string& p_strDescripcionError,
                            std::string& p_strTipo) const;
    // A new description record in the language.
    std::shared_ptr<clsPropiedadesError> objPropiedades(const clsGestorErrores* p_objGesErrores,
                                                        const std::string& p_strIdioma) const;

    // By name: "strObjeto" (no arguments) and "strMsgBox" (manager, language,
    // field-name variable, which is written back).
    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error = nullptr) override;

private:
    // The entry's field is a real one: named, and not a pseudo-field.
    bool hasRealField(const clsGestorErrores& p_objGesErrores) const;
    std::string strDescripcionObjeto(const std::string& p_strObjeto, const clsGestorErrores& p_objGesErrores,
                                     const std::string& p_strIdioma) const;
    std::string strDescripcionCampo(const std::string& p_strObjeto, const std::string& p_strCampo,
                                    const clsGestorErrores& p_objGesErrores, const std::string& p_strIdioma) const;
};
