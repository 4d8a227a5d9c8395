// The library's own small bilingual message table: texts by number in the one
// language its owner chose ("E" Basque, anything else Castilian). Its windows
// take their captions from it by tag ("M" and the number). A missing text
// reads as "$" and the Castilian default, so it shows up at once.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class clsGesMsgDll {
public:
    std::string strIdioma = "C";

    // Stores the text under the code's leading number; a code stored before
    // is a failure, shown titled "CargarMensaje" (the first text stays).
    void CargarMensaje(const std::string& p_strMensaje, const std::string& p_strCodigo);
    std::string strMensaje(std::int32_t p_lngCodigo, const std::string& p_strMensajeDefecto) const;

    // The code that a control's tag names ("M65", "m7"): 0 when the tag does
    // not name one.
    static std::int32_t lngCodigoEtiqueta(const std::string& p_strTag);

private:
    std::map<std::int32_t, std::string> m_textos;
};

namespace B_MAIN {

// Loads one text of the set: the Basque wording when the table's language is
// exactly "E", else the Castilian one.
void CargarMensaje(clsGesMsgDll& p_objGesMsg, const std::string& p_strConjunto, const std::string& p_strCodigo,
                   const std::string& p_strCastellano, const std::string& p_strEuskera);

}  // namespace B_MAIN
