// The system's 128-bit digest of a text or a file, as 32 upper-case
// hexadecimal digits. Compression, constants and byte order are RFC 1321's;
// the finishing of the last block is the system's own and differs from
// RFC 1321 for 56 waiting bytes, for 57 to 63 waiting bytes after a full block
// and for a file whose last data block is full. Stored marks and the filing
// file's hash depend on that, so it is kept bit for bit; the plain RFC 1321
// digest is the separate *Rfc1321 entry. Neither is a security check.
#pragma once

#include "runtime/Error.h"
#include "runtime/Variant.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class clsMD5 {
public:
    // Cancel request: cleared when a file digest starts; the progress
    // receiver (or anyone) may set it while the digest runs.
    bool booSolicitudCancelacion = false;
    // The question asked when the request is seen.
    std::string strMensajeSolicitudCancelacion;

    // The mark taken from the end of the file by the last file digest.
    const std::string& strMarcaFichero() const { return m_strMarcaFichero; }
    // 0, or the number of the last file digest's failure.
    std::int16_t intError() const { return m_intError; }
    std::string strError() const;
    bool booProcesoOK() const { return m_intError == 0; }

    // The state words as signed decimal numbers.
    std::string RegisterA() const;
    std::string RegisterB() const;
    std::string RegisterC() const;
    std::string RegisterD() const;

    // Digest of the file's first (length - p_lngLongitudMarca) bytes, behind a
    // 64-byte key block when a key is given (an empty key is a block of
    // blanks). The trailing mark, less its first and last two characters,
    // goes to strMarcaFichero. The receiver, an object with ControlProceso,
    // gets one collection with the percentage per 64-byte block. After a
    // cancellation the result is "" with intError 0; after a failure intError
    // holds its number and the result is no digest.
    std::string DigestFileToHexStr(const std::string& FileName, std::int32_t p_lngLongitudMarca = 0,
                                   const std::optional<std::string>& p_strClave = std::nullopt,
                                   const runtime::Variant& p_objControlProceso = runtime::Variant());
    // Digest of the text's bytes in the system's single-byte code page. An
    // input of 2^28 bytes or more fails with error 6 in *error and gives "".
    std::string DigestStrToHexStr(std::string_view SourceString, runtime::Error* error = nullptr);
    // The same for bytes taken as they stand.
    std::string DigestBytesToHexStr(std::string_view bytes, runtime::Error* error = nullptr);

    // Standard RFC 1321 digests (the update check compares published ones):
    // the whole file, with progress and cancel as above, and bytes.
    std::string DigestFileToHexStrRfc1321(const std::string& FileName,
                                          const runtime::Variant& p_objControlProceso = runtime::Variant());
    std::string DigestBytesToHexStrRfc1321(std::string_view bytes, runtime::Error* error = nullptr);

    // The file digest above (no mark, no progress) of bytes given in pieces,
    // as they are written: the same digits as reading the file back after.
    void BeginStreamDigest(const std::optional<std::string>& p_strClave = std::nullopt);
    void AddStreamBytes(std::string_view bytes);
    // The digits, or after too many bytes intError 6 and no digest.
    std::string EndStreamDigest();

    std::string GetValues() const;
    void MD5Init();
    // Finishes by the system's rules; false with error 6 when the count
    // reached 2^28 bytes.
    bool MD5Final(runtime::Error* error = nullptr);
    // Takes in the first InputLen bytes; false with error 6 when the count
    // would reach 2^28 bytes (nothing is taken in then).
    bool MD5Update(std::int32_t InputLen, const std::uint8_t* InputBuffer, runtime::Error* error = nullptr);
    // value rotated left by bits mod 32 places (none for a negative count);
    // leaves the rotated value in value and the reduced count in bits.
    static std::int32_t LongLeftRotate(std::int32_t& value, std::int32_t& bits);

    // Inputs must stay below this many bytes, key block included.
    static constexpr std::int64_t kMaxBytes = std::int64_t(1) << 28;

private:
    enum class Finishing { System, Rfc1321 };

    std::string digestFile(const std::string& FileName, std::int32_t markLength,
                           const std::optional<std::string>& key, const runtime::Variant& receiver,
                           Finishing finishing);
    bool finish(Finishing finishing, runtime::Error* error);
    std::string digestBytes(std::string_view bytes, Finishing finishing, runtime::Error* error);
    void transform(const std::uint8_t* block);
    void report(const runtime::Variant& receiver, std::int64_t block, std::int64_t blocks);
    void takeKeyBlock(const std::string& key);

    std::array<std::uint32_t, 4> m_state{};
    std::int64_t m_count = 0;
    std::array<std::uint8_t, 64> m_buffer{};
    std::int16_t m_intError = 0;
    std::string m_strMarcaFichero;
    // The stream's last block, held back until it is known to be the last.
    std::array<std::uint8_t, 64> m_pending{};
    std::size_t m_pendingBytes = 0;
    std::int64_t m_streamBytes = 0;
    bool m_streamKeyed = false;
};
