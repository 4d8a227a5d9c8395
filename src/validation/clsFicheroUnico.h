// Makes a file named prefix + zero-padded number + extension and holds it
// with an exclusive lock until it is closed or the object goes: the first
// number whose file nobody holds is taken, so processes sharing a folder each
// get a number of their own. Releasing the object closes and deletes the file.
#pragma once

#include "runtime/Object.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace validation {

class clsFicheroUnico : public runtime::Object {
public:
    clsFicheroUnico() = default;
    ~clsFicheroUnico() override;
    clsFicheroUnico(const clsFicheroUnico&) = delete;
    clsFicheroUnico& operator=(const clsFicheroUnico&) = delete;
    std::string typeName() const override { return "clsFicheroUnico"; }

    const std::string& strPrefijo() const { return m_strPrefijo; }
    void strPrefijo(std::string_view prefix) { m_strPrefijo = prefix; }
    std::int16_t intLongitud() const { return m_intLongitud; }
    void intLongitud(std::int16_t length) { m_intLongitud = length; }
    bool booAbierto() const { return m_fd >= 0; }
    // A blank text or "." is ignored; "." is put in front when missing.
    void strFileExt(std::string_view extension);
    const std::string& strFileExt() const { return m_strFileExt; }
    // A blank text is ignored; the folder is kept ending in "/".
    void strPath(std::string_view path);
    const std::string& strPath() const { return m_strPath; }
    const std::string& strFileName() const { return m_strFileName; }
    const std::string& strCodigo() const { return m_strCodigo; }

    // Makes and holds the file; its full name, or "" (also while a file is
    // already held). Each argument given replaces its setting first.
    std::string strCrear(std::optional<std::string_view> p_strPath = std::nullopt,
                         std::optional<std::string_view> p_strPrefijo = std::nullopt,
                         std::optional<std::int16_t> p_intLongitud = std::nullopt,
                         std::optional<std::string_view> p_strFileExt = std::nullopt,
                         std::optional<std::int32_t> p_intCodigoInicio = std::nullopt);
    // Closes the held file; it stays on disk. True when a file was closed.
    bool booCerrar();
    // Deletes the held (or last held) file, then closes it. A file that
    // another holder has taken meanwhile is left alone. True when deleted.
    bool booBorrar();

private:
    // Opens and locks one candidate; false when somebody else holds it.
    bool take(const std::string& fullName);

    std::string m_strPrefijo;
    std::int16_t m_intLongitud = 0;
    std::string m_strFileExt;
    std::string m_strPath;
    std::string m_strFileName;
    std::string m_strCodigo;
    int m_fd = -1;
};

}  // namespace validation
