// The print module's table of message rows, each kept whole under
// "K_" + type + "_" + code (both trimmed and in capitals), so one type and
// code pair is present once.
#pragma once

#include <string>

#include "runtime/Collection.h"

namespace printservices {

class clsTablaMensajes {
public:
    std::string strCampoCas = "DES_CAS";
    std::string strCampoEus = "DES_EUS";

    static std::string strClaveMensaje(const std::string& p_strTipo, const std::string& p_strCodigo);

    void Clear();
    void Inicializar();
    // False after the box "Agregar Mensaje" when the key is present already.
    bool booAgregarMensaje(const std::string& p_strTipoMensaje, const std::string& p_strCodigoMensaje,
                           const runtime::CollectionPtr& p_Mensaje);
    // The row's text in the language's column ("C" or "E"), untrimmed; a
    // missing message says so in a warning box and gives "".
    std::string strMensaje(const std::string& p_strTipo, const std::string& p_strCodigo,
                           const std::string& p_strIdioma) const;
    std::int32_t lngMensajes() const { return m_colMensajes.count(); }

private:
    runtime::Collection m_colMensajes;
};

}  // namespace printservices
