// Carries the user's data from one user database into another of a newer
// layout. The caller registers every table of the user database and whether
// its rows travel; a transfer checks that the destination holds exactly those
// tables, fills a private copy of it table by table (one DELETE and one
// INSERT ... SELECT across the two files, the origin attached by a bound
// path) and only then puts the copy in the destination's place, in one
// rename, so a failure at any point leaves the destination as it was.
#pragma once

#include "runtime/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ClsConversionBD;

// A converter a caller may supply for layouts the standard transfer cannot
// carry. It returns true when it did something: with `intermedia` empty, the
// whole job; with a path there, a database the standard transfer then takes
// its rows from (and deletes afterwards). Setting `fallo` reports a failure.
class ConversorPersonalizado {
public:
    virtual ~ConversorPersonalizado() = default;
    virtual bool booTraspasarDatos(ClsConversionBD& conversion, std::string& origen, std::string& destino,
                                   std::string& intermedia, bool& fallo) = 0;
};

class ClsConversionBD : public runtime::Object {
public:
    ClsConversionBD();
    std::string typeName() const override { return "ClsConversionBD"; }

    struct Tabla {
        std::string strTabla;  // trimmed, in capitals
        bool booDatos = false; // rows carried over
    };

    std::shared_ptr<ConversorPersonalizado> objConversorPersonalizado;
    // Skips the check of the destination's tables; set back to false by every
    // registration.
    bool booTransferirTodas = false;

    // Registers a table; a name registered before (without regard to case and
    // blanks) is refused with its message and false.
    bool booAgregarTabla(const std::string& p_strTabla, bool p_booTraspasarDatos);
    // The greatest NUMERO of T_VERSION of the database file; 0 (after its
    // message) when the file is missing or the table cannot be read.
    std::int32_t lngVersionBD(const std::string& p_strBD);
    // Carries the origin's data into the destination (see the file's
    // opening comment); false after its message when anything failed, the
    // destination then being untouched.
    bool booTranspasarDatos(const std::string& p_strBD_Origen, const std::string& p_strBD_Destino);

    const std::vector<Tabla>& tablas() const { return m_tablas; }

private:
    bool booComprobarTablas(const std::string& p_strBD);
    bool booCopiarRegistrosTablas(const std::string& p_strOrigen, const std::string& p_strDestino);
    bool booTablaConsignada(const std::string& p_strTabla) const;

    std::vector<Tabla> m_tablas;
};

namespace backup {
// Registers the library's public classes ("Zendra.ClsConversionBD",
// "Zendra.clsFicTemporal", "Zendra.clsGestorCopiaSeguridad",
// "Zendra.ClsLLamarInforme") with the component registry.
void registerComponents();
}  // namespace backup
