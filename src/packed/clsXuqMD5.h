// The keyed file mark: marking appends one line "Z" + the keyed digest of
// every byte before it + CR LF (35 bytes); checking digests the file without
// its last 35 bytes and compares the 32 digits of that line. The key goes in
// as a leading 64-byte block; by default it is the system's marking key
// (strClaveMarcado), so a file marked by one library checks in every other.
#pragma once

#include "packed/clsMD5.h"

#include <cstdint>
#include <string>
#include <string_view>

class clsXuqMD5 {
public:
    clsXuqMD5();

    // True: booCodificarFichero marks a temporary copy and leaves the file.
    bool booUtilizarTemporal = true;

    const std::string& strMarcaFichero() const { return m_strMarcaFichero; }
    const std::string& strMD5() const { return m_strMD5; }
    // Sets the key, padded with blanks to 64 characters; "" means no key
    // block; longer than 64 characters is refused in a box titled "XUQ" and
    // the key stays as it was.
    void strClave(const std::string& p_strClave);
    // The file that received the last mark; "" after a failed marking.
    const std::string& strFicheroCodificado() const { return m_strFicheroCodificado; }
    // 0, -2 when the check found another mark, else the failure's number.
    std::int16_t intError() const { return m_intError; }
    bool booClaveIncorrecta() const { return m_intError == kClaveIncorrecta; }
    std::string strError() const;
    void MsgBoxError() const;

    bool booCodificarFichero(const std::string& p_strFichero);
    bool booDecodificarFichero(const std::string& p_strFichero);
    // The digits booCodificarFichero would append to a file of these bytes,
    // taken as they are written; nothing is written. EndMark leaves them
    // in strMD5, or the failure in intError.
    void BeginMark();
    void AddBytes(std::string_view bytes) { m_objMD5.AddStreamBytes(bytes); }
    bool EndMark();
    // Deletes the temporary copy when booUtilizarTemporal is true.
    void DestruirFicheroTemporal();

    static constexpr std::int16_t kClaveIncorrecta = -2;
    static constexpr std::int32_t kLongitudMarca = 35;
    static constexpr std::size_t kLongitudClave = 64;

private:
    bool booAbrible(const std::string& p_strFichero);

    clsMD5 m_objMD5;
    std::string m_strClave;
    std::string m_strMD5;
    std::string m_strMarcaFichero;
    std::string m_strFicheroCodificado;
    std::int16_t m_intError = 0;
};
