// The controlled fields of one invoice record: for each property whose entry
// depends on the record's book, keys and amounts, whether it is calculated
// (not typed by the user), its calculation code and whether it is special.
// Entries are keyed by object and property, trimmed and without regard to case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace books {

class clsGestorCamposControlados {
public:
    // An existing pair is told to the user and left as it is.
    void AgregarCampoControlado(std::string_view p_strObjeto, std::string_view p_strCampo, bool p_booCalculado,
                                std::int32_t p_lngCodigoCalculo, bool p_booEspecial);
    bool booCampoHabilitado(std::string_view p_strObjeto, std::string_view p_strCampo);
    // A pair not in the set is told to the user and gives False or 0.
    bool booCampoCalculado(std::string_view p_strObjeto, std::string_view p_strCampo);
    std::int32_t lngCodigoCalculo(std::string_view p_strObjeto, std::string_view p_strCampo);
    bool booCampoEspecial(std::string_view p_strObjeto, std::string_view p_strCampo);
    bool booCampoControlado(std::string_view p_strObjeto, std::string_view p_strCampo);
    std::int32_t lngNumCamposControlados() const;
    std::string strObjeto(std::int32_t p_lngPosicion) const;
    std::string strCampo(std::int32_t p_lngPosicion) const;
    // No field left; the room for them stays, for the next record's set.
    void Vaciar();

private:
    struct Entry {
        std::int16_t conocido = -1;  // the place in the table of known fields, or -1
        std::string objeto;          // trimmed, in capitals; only for a field outside the table
        std::string campo;
        bool calculado = false;
        std::int32_t codigo = 0;
        bool especial = false;
    };
    const Entry* entrada(std::string_view p_strObjeto, std::string_view p_strCampo) const;
    // The same for a pair whose place in the table (or -1) is known.
    const Entry* entrada(int p_intConocido, std::string_view p_strObjeto, std::string_view p_strCampo) const;
    // The entry, or null after the "no figura" message.
    const Entry* entradaAvisada(std::string_view p_strObjeto, std::string_view p_strCampo) const;

    // A record has a score of controlled fields, nearly all from a fixed
    // table of the invoice books' fields: those are found by their place in
    // the table and cost the set no text of its own. A plain list, built for
    // every record validated, costs less than keyed collections.
    std::vector<Entry> m_campos;
    static constexpr std::size_t NumConocidos = 48;
    std::int8_t m_posicion[NumConocidos] = {};  // 1 + the entry of a known field, 0 for none
};

}  // namespace books
