// Names and creates one temporary file, remembers it, empties it again and
// deletes it on request. Releasing the object leaves the file to its caller.
#pragma once

#include "runtime/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace validation {

class clsFicheroTemporal : public runtime::Object {
public:
    std::string typeName() const override { return "clsFicheroTemporal"; }

    // Deletes the tracked file (a failure is ignored) and forgets it.
    void Borrar();
    bool booCreado() const { return m_booCreado; }
    // Empties the tracked file, creating it again when it was deleted.
    bool booReCrear();
    // A new name in the object's folder (else p_strPath, else the temporary
    // folder): the prefix's first three characters, a hexadecimal number and
    // ".TMP". With the number 0 a free number is chosen and the file created
    // empty; with any other number that one is used and nothing is created.
    // "" when no name can be made.
    std::string strCrear(std::string_view p_strPath = "", std::optional<std::string_view> p_strPrefijo = std::nullopt,
                         std::optional<std::int16_t> p_intIndice = std::nullopt);
    std::string strNF_Temporal() const { return m_booCreado ? m_strNF_Temporal : std::string(); }
    void strPath(std::string_view path) { m_strPath = path; }
    const std::string& strPath() const { return m_strPath; }

private:
    bool m_booCreado = false;
    std::string m_strNF_Temporal;
    std::string m_strPath;
};

}  // namespace validation
