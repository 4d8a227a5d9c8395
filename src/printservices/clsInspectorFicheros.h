// Counts the records of a line-oriented text file under filters by record
// type (a prefix of the trimmed line, compared in capitals): blank lines and
// lines of chosen types are skipped, a line of an ending type stops the count
// and fails it, and the first counted line must be of the expected type.
// booCalculoGeneral_MarcaH tells whether the official data file holds more
// records than a limit, for the support file's H mark. The file is read as a
// stream, so a file of any size costs a buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace printservices {

class clsInspectorFicheros {
public:
    clsInspectorFicheros() { Clear(); }

    std::string strPrimerRegistroEsperado;
    bool booIgnorarRegistrosEnBlanco = false;

    std::int32_t lngRegistrosProcesados() const { return m_lngRegistros; }
    void Clear();
    bool booCalculoGeneral_MarcaH(const std::string& p_strFichero, std::int32_t p_lngTopeRegs);
    bool booProcesarFichero(const std::string& p_strFichero, std::int32_t p_lngMaxRegistros);
    void AgregarTipoRegistroIgnorable(const std::string& p_strTipo);
    void AgregarTipoRegistroExcluyente(const std::string& p_strTipo);

    const std::vector<std::string>& colTiposIgnorables() const { return m_colIgnorables; }
    const std::vector<std::string>& colTiposExcluyentes() const { return m_colExcluyentes; }

private:
    std::int32_t m_lngRegistros = 0;
    std::vector<std::string> m_colIgnorables;
    std::vector<std::string> m_colExcluyentes;
};

}  // namespace printservices
