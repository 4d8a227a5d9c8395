// The controlled fields of one invoice record: for each property whose entry
// depends on the record's book, keys and amounts, whether it is calculated
// (not typed by the user), its calculation code and whether it is special.
// Entries are keyed by object and property, trimmed and without regard to case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace books {

class clsGestorCamposControlados {
public:
    // An existing pair is told to the user and left as it is.
    void AgregarCampoControlado(const std::string& p_strObjeto, const std::string& p_strCampo, bool p_booCalculado,
                                std::int32_t p_lngCodigoCalculo, bool p_booEspecial);
    bool booCampoHabilitado(const std::string& p_strObjeto, const std::string& p_strCampo);
    // A pair not in the set is told to the user and gives False or 0.
    bool booCampoCalculado(const std::string& p_strObjeto, const std::string& p_strCampo);
    std::int32_t lngCodigoCalculo(const std::string& p_strObjeto, const std::string& p_strCampo);
    bool booCampoEspecial(const std::string& p_strObjeto, const std::string& p_strCampo);
    bool booCampoControlado(const std::string& p_strObjeto, const std::string& p_strCampo);
    std::int32_t lngNumCamposControlados() const;
    std::string strObjeto(std::int32_t p_lngPosicion) const;
    std::string strCampo(std::int32_t p_lngPosicion) const;

private:
    struct Entry {
        std::string objeto;  // trimmed, in capitals
        std::string campo;
        bool calculado = false;
        std::int32_t codigo = 0;
        bool especial = false;
    };
    const Entry* entrada(const std::string& p_strObjeto, const std::string& p_strCampo) const;
    // The entry, or null after the "no figura" message.
    const Entry* entradaAvisada(const std::string& p_strObjeto, const std::string& p_strCampo) const;

    // A record has a score of controlled fields: a plain list, built for every
    // record validated, costs less than keyed collections and is searched as fast.
    std::vector<Entry> m_campos;
};

}  // namespace books
