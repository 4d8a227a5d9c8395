// The controlled fields of one invoice record: for each property whose entry
// depends on the record's book, keys and amounts, whether it is calculated
// (not typed by the user), its calculation code and whether it is special.
// Entries are keyed by object and property, trimmed and without regard to case.
#pragma once

#include <cstdint>
#include <string>
#include <iterator>
#include <string_view>
#include <vector>

namespace books {

namespace camposControlados {

struct Known {
    std::string_view objeto;
    std::string_view campo;
};

// The fields the invoice record controls, in capitals.
inline constexpr Known Conocidos[] = {
    {"LF_COM", "COM_NOMBRE"},
    {"LF_COM", "COM_PAIS"},
    {"LF_COM", "COM_BASE_IMPONIBLE"},
    {"LF_COM", "COM_CUOTA_IMPUESTO"},
    {"LF_COM", "COM_TIPO_IMPOSITIVO"},
    {"LF_COM", "COM_IMPORTE_TOTAL_FACTURA"},
    {"LF_COM", "COM_FECHA_EXPEDICION"},
    {"LF_COM", "COM_BASE_IMPONIBLE_COSTE"},
    {"LF_COM", "COM_NIF"},
    {"LF_COM", "COM_NIF_REPRESENTANTE"},
    {"LF_COM", "COM_NUM_ID"},
    {"LF_EXP", "EXP_RECARGO_EQ_CUOTA"},
    {"LF_EXP", "EXP_FECHA_COBRO"},
    {"LF_EXP", "EXP_IMPTES_COBRADOS"},
    {"LF_EXP", "EXP_COD_MEDIO"},
    {"LF_EXP", "EXP_MEDIO"},
    {"LF_EXP", "EXP_NUM_FACTURAS"},
    {"LF_EXP", "EXP_INTERVALO_INICIO"},
    {"LF_EXP", "EXP_INTERVALO_FIN"},
    {"LF_EXP", "EXP_NUM_REGISTROS"},
    {"LF_EXP", "EXP_RECARGO_EQ_TIPO"},
    {"LF_EXP", "EXP_ID_RECTIFICADA"},
    {"LF_EXP", "EXP_SITUACION"},
    {"LF_EXP", "EXP_REFERENCIA"},
    {"LF_EXP", "EXP_IMPTE_TRANSMISIONES"},
    {"LF_REC", "REC_FECHA_PAGO"},
    {"LF_REC", "REC_IMPTES_PAGADOS"},
    {"LF_REC", "REC_COD_MEDIO"},
    {"LF_REC", "REC_MEDIO"},
    {"LF_REC", "REC_NUM_FACTURAS"},
    {"LF_REC", "REC_INTERVALO_INICIO"},
    {"LF_REC", "REC_INTERVALO_FIN"},
    {"LF_REC", "REC_NUM_REGISTROS"},
    {"LF_REC", "REC_CUOTA_DEDUCIBLE"},
};
static_assert(std::size(Conocidos) <= 48);

// The place of a pair spelled as the table spells it, or -1.
constexpr int exactPlace(std::string_view object, std::string_view field)
{
    for (std::size_t i = 0; i < std::size(Conocidos); ++i)
        if (Conocidos[i].campo == field && Conocidos[i].objeto == object) return static_cast<int>(i);
    return -1;
}

}  // namespace camposControlados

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
    // The place of a field of the table, told when compiling: a pair outside
    // the table does not compile.
    static consteval int lugar(std::string_view p_strObjeto, std::string_view p_strCampo)
    {
        const int place = camposControlados::exactPlace(p_strObjeto, p_strCampo);
        if (place < 0) throw "not a field of the table";
        return place;
    }
    // The same as the calls by name for the field at `lugar()` of the table.
    void AgregarCampoControlado(int p_intLugar, bool p_booCalculado, std::int32_t p_lngCodigoCalculo, bool p_booEspecial);
    bool booCampoCalculado(int p_intLugar);
    std::int32_t lngCodigoCalculo(int p_intLugar);
    // No field left; the room for them stays, for the next record's set.
    void Vaciar();
    // A number that grows with every field added and every emptying.
    std::uint64_t changes() const { return m_cambios; }

private:
    struct Entry {
        std::int16_t conocido = -1;  // the place in the table of known fields, or -1
        bool calculado = false;
        bool especial = false;
        std::int32_t codigo = 0;
        std::int32_t nombre = -1;  // for a field outside the table: its names in m_nombres
    };
    struct Nombres {
        std::string objeto;  // trimmed, in capitals
        std::string campo;
    };
    const Entry* entrada(std::string_view p_strObjeto, std::string_view p_strCampo) const;
    // The same for a pair whose place in the table (or -1) is known.
    const Entry* entrada(int p_intConocido, std::string_view p_strObjeto, std::string_view p_strCampo) const;
    // The entry, or null after the "no figura" message.
    const Entry* entradaAvisada(std::string_view p_strObjeto, std::string_view p_strCampo) const;
    const Entry* entradaAvisada(int p_intConocido) const;
    void agregar(int p_intConocido, std::string_view p_strObjeto, std::string_view p_strCampo, bool p_booCalculado,
                 std::int32_t p_lngCodigoCalculo, bool p_booEspecial);

    // A record has a score of controlled fields, nearly all from a fixed
    // table of the invoice books' fields: those are found by their place in
    // the table and cost the set no text of its own. A plain list, built for
    // every record validated, costs less than keyed collections.
    std::vector<Entry> m_campos;
    std::vector<Nombres> m_nombres;
    static constexpr std::size_t NumConocidos = 48;
    std::int8_t m_posicion[NumConocidos] = {};  // 1 + the entry of a known field, 0 for none
    // A known field went in by its names, the list being too long for
    // m_posicion: from then on known fields are also looked for by name.
    bool m_conocidosPorNombre = false;
    std::uint64_t m_cambios = 0;
};

}  // namespace books
