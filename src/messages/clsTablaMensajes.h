// One message group held in memory: each message's Castilian and Basque text
// under "K_" + six-digit number + "_C" / "_E". A number missing from a held
// group is a fault of the reference data, so asking for it shows a warning.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Collection.h"
#include "runtime/Object.h"

class clsTablaMensajes : public runtime::Object {
public:
    std::string typeName() const override { return "clsTablaMensajes"; }

    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(const std::string& p_strNombre) { m_strNombre = p_strNombre; }

    // Forgets the group's name and every text.
    void Inicializar();
    // Stores both texts; a number already stored is refused (a box "Agregar
    // Mensaje" per language) and keeps its first texts.
    bool booAgregarMensaje(std::int32_t p_lngIndice, const std::string& p_strMensaje_CAS,
                           const std::string& p_strMensaje_EUS);
    // The stored text, or "" after the "Mensaje" warning when there is none.
    std::string strMensaje(std::int32_t p_lngIndice, const std::string& p_strIdioma) const;

    // Key of a message: "K_" + number with at least six digits + "_C" or "_E".
    static std::string strClave(std::int32_t p_lngIndice, const std::string& p_strIdioma);

private:
    std::string m_strNombre;
    runtime::Collection m_colMensajes;
};
