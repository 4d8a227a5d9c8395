// The marks of imported declarants as the print module reads them: a set of
// identifiers (tax identifier, year and period), loaded from the marks file
// named under [XUQ] FicheroMarcasImportacion of the print module's parameter
// file, one identifier per line. The file comes from outside: its lines and
// their count are limited, and a file past a limit stops the reading with a
// message, keeping what was read.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>

class clsGestorMarImpWV {
public:
    // True when the marks were loaded or the parameter file names none.
    bool booCargarFicheroMarcas(const std::string& p_strFicheroParametros);
    // Whether the identifier, trimmed and in capitals, is marked.
    bool booMarcado(const std::string& p_strID) const;
    // Adds the identifier, trimmed and in capitals; an empty one is skipped.
    void AgregarIdentificador(const std::string& p_strID);

    static constexpr std::size_t kLineaMaxima = 1024;
    static constexpr std::size_t kMarcasMaximas = 1000000;

private:
    std::unordered_set<std::string> m_marcas;
};
