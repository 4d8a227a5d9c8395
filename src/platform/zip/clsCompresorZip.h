// The zip facade: writes the files listed with AddFile into a new archive,
// each under its own file name without folders, and unpacks every member of
// an archive into one folder. Archives to unpack come from outside (transfer
// containers, filing files), so a member is only written when its name is a
// plain file name (no folder part, no "..", no absolute path), it is a
// regular file (no link, no folder), it is not encrypted unless a password
// is set, its name is not repeated, and its size stays within the limit;
// every member is checked before the first one is written, and a member is
// written to a temporary name and renamed when complete, so a refused or
// damaged archive leaves nothing in the folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class BlockDeflateStream;
class TempFile;

class clsCompresorZip {
public:
    // Password of the archive; empty means none.
    std::string strPassword;
    // Deflate level of the members written, 1 (fastest) to 9; 0 keeps
    // libzip's own choice.
    std::uint32_t nivelCompresion = 0;
    // A number the caller may keep here; the facade never uses it.
    std::int32_t lngFiles = 0;
    // Before a compression: the paths added, oldest first. After an
    // extraction: the member names, in archive order.
    std::vector<std::string> colFiles;

    // Largest size of one unpacked member and of all of them together
    // (bytes): a member that declares or yields more is refused.
    std::uint64_t maximoPorMiembro = 2ull << 30;
    std::uint64_t maximoTotal = 8ull << 30;

    // One member of at least threadedFrom bytes, without a password and at
    // a chosen level, is deflated in blocks of threadedBlock bytes on
    // threadedWorkers threads (0: the machine's) and written by our own
    // writer; everything else goes through libzip.
    std::uint64_t threadedFrom = 2u << 20;
    std::size_t threadedBlock = 512u << 10;
    unsigned threadedWorkers = 0;

    void AddFile(const std::string& p_strFile);
    // Writes every listed file into a new archive at the path (an existing
    // file there is replaced, only once the archive is complete) and empties
    // the list whatever the outcome.
    bool booComprimir(const std::string& p_strFile);
    // The archive of the one file at p_strMiembro (its name, time and mode
    // as booComprimir takes them) whose bytes are p_cabeza, then those
    // deflated already by p_medio (ended by a sync flush, at nivelCompresion),
    // then p_cola: only the head and the tail are deflated here. A file that
    // is not exactly these bytes, or not one for the threaded writer, is
    // compressed as booComprimir does.
    bool booComprimirConMedio(const std::string& p_strFile, const std::string& p_strMiembro,
                              std::string_view p_cabeza, BlockDeflateStream& p_medio, std::string_view p_cola);
    // Unpacks every member into the folder; true when all were written.
    // It shows no box: on false the reason is in strUltimoError.
    bool booDescomprimir(const std::string& p_strFileZip, const std::string& p_strCarpetaDestino);
    // Folder of the last extraction + "/" + member n (1-based), or "".
    std::string strArchivo(long p_lngNumArchivo) const;

    // Why the last operation failed ("" after a success).
    const std::string& strUltimoError() const { return m_error; }

private:
    // Whether the list is one member for the threaded writer.
    bool booEnHilos(const std::vector<std::string>& p_files) const;
    // The work file beside the target (a box when it cannot be made).
    bool booCrearTemporal(TempFile& p_work, const std::filesystem::path& p_target);
    // The archive's target named (an empty name is refused) and its
    // temporary file made beside it.
    bool booPrepararDestino(const std::string& p_strTarget, std::filesystem::path& p_target, TempFile& p_work);
    // The complete archive renamed over the target.
    bool booReemplazar(TempFile& p_work, const std::filesystem::path& p_target);

    std::string m_destino;
    std::string m_error;
};

// Whether a member name may be written into a folder as it stands.
bool booNombreMiembroSeguro(const std::string& nombre);

}  // namespace platform
