// Checks one Spanish tax identifier: the NIF of a natural person, the NIE and
// the other identifiers of foreign and special natural persons, and the CIF of
// a legal entity. The value is trimmed and upper-cased, optionally filled with
// zeros, and its check character compared with the one the published rules
// give; the kind of identifier is read from its first character.
#pragma once

#include "runtime/Object.h"
#include "validation/clsValidacion.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace validation {

class clsValNIF : public runtime::Object {
public:
    // The build's own revision decides whether test identifiers may pass at
    // all: a release build (revision 0) never accepts them.
    clsValNIF();
    explicit clsValNIF(int buildRevision);
    std::string typeName() const override { return "clsValNIF"; }

    // ---- kinds of identifier (False unless well formed) ----------------------
    bool booPFNormal() const { return naturalKind('0'); }
    bool booPFMenorDeEdad() const { return naturalKind('K'); }
    bool booPFResidenteEnExtranjero() const { return naturalKind('L'); }
    bool booPFExtranjeroConNie() const
    {
        return booPFExtranjeroConNie_X() || booPFExtranjeroConNie_Y() || booPFExtranjeroConNie_Z();
    }
    bool booPFExtranjeroConNie_X() const { return naturalKind('X'); }
    bool booPFExtranjeroConNie_Y() const { return naturalKind('Y'); }
    bool booPFExtranjeroConNie_Z() const { return naturalKind('Z'); }
    bool booPFExtranjeroConNieNoResidente() const { return naturalKind('M'); }
    bool booPFExtranjeroSinNie() const { return naturalKind('T'); }
    bool booPJSociedadAnonima() const { return legalKind('A'); }
    bool booPJSociedadLimitada() const { return legalKind('B'); }
    bool booPJSociedadColectiva() const { return legalKind('C'); }
    bool booPJSociedadComanditaria() const { return legalKind('D'); }
    bool booPJComunidadDeBienes() const { return legalKind('E'); }
    bool booPJSociedadCooperativa() const { return legalKind('F'); }
    bool booPJAsociacion() const { return legalKind('G'); }
    bool booPJSociedadCivil() const { return legalKind('J'); }
    bool booPJComunidadDePropietarios() const { return legalKind('H'); }
    bool booPJEntidadRegimenAtribucionRentas() const { return booPJComunidadDeBienes() || booPJSociedadCivil(); }
    bool booPJEntidadNoResidente() const { return legalKind('N') || booPJEstablecimientoNOResidente(); }
    bool booPJCorporacionLocal() const { return legalKind('P'); }
    bool booPJOrganismoAutonomo() const { return legalKind('Q'); }
    bool booPJOrganoDeLaAdministracion() const { return legalKind('S'); }
    bool booPJOrganismoEstatalLocal() const
    {
        return booPJCorporacionLocal() || booPJOrganismoAutonomo() || booPJOrganoDeLaAdministracion();
    }
    bool booPJUnionTemporalEmpresas() const { return legalKind('U'); }
    bool booPJOtrasAsociaciones() const { return legalKind('V'); }
    bool booPJEstablecimientoNOResidente() const { return legalKind('W'); }
    bool booPJInstitucionReligiosa() const { return legalKind('R'); }

    // ---- settings ---------------------------------------------------------------
    bool booDesconocido() const { return m_booDesconocido; }
    // A change analyses the current value again, in automatic mode.
    void booDesconocido(bool value);
    bool booAutoFormato() const { return m_booAutoFormato; }
    void booAutoFormato(bool value) { m_booAutoFormato = value; }
    void intAppRevision(std::int16_t value) { m_intAppRevision = value; }
    // The revision of the running build (see the constructor).
    void intBuildRevision(int value) { m_buildRevision = value; }
    int intBuildRevision() const { return m_buildRevision; }

    // ---- results ---------------------------------------------------------------
    std::int16_t intError() const { return m_state.intError(); }
    const std::string& strValor() const { return m_state.strValor(); }
    bool booVal_Correcto() const { return m_state.booValor_Correcto(); }
    bool booFmt_Correcto() const { return m_state.booFormato_Correcto(); }
    bool booPF() const { return booFmt_Correcto() && m_booPF; }
    bool booPJ() const { return booFmt_Correcto() && m_booPJ; }
    std::string strLetra_Control() const;
    std::string strDigito_Control() const;

    // ---- the value -------------------------------------------------------------
    // As a NIF first, then as a CIF.
    void strValor(std::string_view value) { Asignar_Valor(value, Kind::Automatic); }
    void strValorNIF(std::string_view value) { Asignar_Valor(value, Kind::Nif); }
    void strValorCIF(std::string_view value) { Asignar_Valor(value, Kind::Cif); }

    // The revision this build was made with (0 for a release build).
    static int buildRevision();

private:
    enum class Kind { Automatic, Nif, Cif };

    void Asignar_Valor(std::string_view value, Kind kind);
    bool Analizar(Kind kind);
    bool AnalizarComoNif();
    bool AnalizarComoCif();
    bool Validar(Kind kind);

    bool testIdentifier() const;
    bool naturalKind(char letter) const;
    bool legalKind(char letter) const;
    void clearResults();

    clsValidacion m_state;
    bool m_booAutoFormato = false;
    bool m_booDesconocido = false;
    std::int16_t m_intAppRevision = 0;
    int m_buildRevision = 0;
    bool m_booPF = false;
    bool m_booPJ = false;
    char m_letraControl = 0;   // 0 = none
    char m_digitoControl = 0;  // 0 = none
    // Position of the kind letter in its group's letter list; -1 for none.
    int m_kindPosition = -1;
};

}  // namespace validation
