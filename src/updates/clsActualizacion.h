// The update descriptor the update server publishes: the current version, the
// address, size and digest of its installer package, its publication date and
// a change report per language. It comes from outside and is checked before
// any of it is used; the check text it must carry is a setting of the program
// folder.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class clsActualizacion {
public:
    std::int32_t lngAppMajor = 0;
    std::int32_t lngAppMinor = 0;
    std::int32_t lngAppRevision = 0;
    std::string strFile;
    std::int32_t lngSize = 0;
    std::string strControl;
    std::string strDate;
    std::string strCheck;
    std::string strMensajeError;

    // The configured check text; the program folder's setting when not set.
    std::string strCheckConfigurado;
    bool booCheckConfigurado = false;

    // Reads and checks the descriptor at the local path. A missing file shows
    // a box and leaves strMensajeError as it was.
    bool booCargarArchivoIAV(const std::string& p_strArchivo);
    // The same on the file's bytes (Windows-1252, CR LF).
    bool booLeerTexto(const std::string& p_strBytes);

    std::vector<std::string> colInforme(const std::string& p_strIdioma) const;
    std::string strDescripcionVersion_Numero() const;
    std::string strDescripcionVersion() const;
    std::int32_t lngVersionUnica() const;

    // major * 10000 + minor * 100 + revision in 32 bits; 0 when it overflows.
    static std::int32_t lngNumeroVersion(std::int32_t major, std::int32_t minor, std::int32_t revision);

    // Size limit of a descriptor file: a larger one is not read.
    static constexpr std::int64_t kTamanoMaximo = 1 << 20;
    // Size limit of the package a descriptor announces: far above any
    // installer of the program, far below what a stray descriptor may say.
    static constexpr std::int64_t kTamanoMaximoPaquete = 512ll << 20;

private:
    std::vector<std::pair<char, std::vector<std::string>>> m_informes;  // in file order
};
