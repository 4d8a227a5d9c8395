// Fixed-length record formats held in memory: a format holds its record
// definitions in the order they were added, each record its fields in record
// order, every name found without regard to case. On that, record texts are
// built from values, recognised by their identifying fields and split back
// into values, and byte ranges of a file are copied out. The container of
// packed documents is its one user. Record texts are single-byte text: one
// character is one byte, so widths count both alike.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace packed::QLG_FOR_FIC {

struct Campo {
    std::string CPO_NOM;  // trimmed, in capitals
    std::string CPO_TIP;  // "NUM" numeric, anything else text
    std::int32_t CPO_LON = 0;
    std::string CPO_VAL;  // fixed value of an identifying field
    bool CPO_DEFINE_TIPO = false;
    // Set by ObtenerValoresCalculados.
    std::optional<std::int32_t> POS_INI;
    std::optional<std::int32_t> POS_FIN;
};
using CampoPtr = std::shared_ptr<Campo>;

struct Registro {
    std::string REG_NOM;
    std::vector<CampoPtr> REG_CPOS;
    // The same field objects as REG_CPOS, identifying ones only.
    std::vector<CampoPtr> REG_CPOS_TIPO;
    std::optional<std::int32_t> REG_LONGITUD;
};
using RegistroPtr = std::shared_ptr<Registro>;

struct Formato {
    std::string FTO_NOM;
    std::vector<RegistroPtr> FTO_REGS;
};
using FormatoPtr = std::shared_ptr<Formato>;

// Values of one record keyed by field name (without regard to case), in the
// order they were set.
class ValoresRegistro {
public:
    // False when the name is already there.
    bool add(std::string_view nombre, std::string valor);
    const std::string* find(std::string_view nombre) const;
    std::string value(std::string_view nombre) const;
    std::size_t size() const { return m_items.size(); }

private:
    std::vector<std::pair<std::string, std::string>> m_items;
};

FormatoPtr colNuevoFormato(const std::string& p_strNombre);
RegistroPtr colNuevoRegistro(const std::string& p_strNombre);
// The field is added at once to the record when one is given; a refused add
// gives null.
CampoPtr colNuevoCampo(const std::string& p_strNombre, const std::string& p_strTipo, std::int32_t p_lngLongitud,
                       const std::string& p_strValor, bool p_booDefineTipo, const RegistroPtr& p_colRegistro);

const std::vector<RegistroPtr>* colRegistrosFormato(const FormatoPtr& p_colFormato);
const std::vector<CampoPtr>* colCamposRegistro(const RegistroPtr& p_colRegistro);
const std::vector<CampoPtr>* colCamposTipoRegistro(const RegistroPtr& p_colRegistro);
RegistroPtr colRegistroFormato(const FormatoPtr& p_colFormato, const std::string& p_strNombre);

bool booAgregarRegistro(const FormatoPtr& p_colFormato, const RegistroPtr& p_colRegistro);
bool booAgregarCampo(const RegistroPtr& p_colRegistro, const CampoPtr& p_colCampo);
// Positions and record lengths; once per format (a second run fails on every
// value already there, one box each).
void ObtenerValoresCalculados(const FormatoPtr& p_colFormato);

std::string strGenerarRegistro(const RegistroPtr& p_colRegistro, const ValoresRegistro& p_colValores);
std::string strValorCampo(const Campo& p_colCampo, std::string_view p_strValor);
bool booIdentificarRegistro(const FormatoPtr& p_colFormato, std::string_view p_strRegistro,
                            std::string& p_strNombreRegistro);
std::optional<ValoresRegistro> colValoresRegistro(std::string_view p_strRegistro, const RegistroPtr& p_colRegistro);
std::string strExtraerCampoRegistro(std::string_view p_strRegistro, const Campo& p_colCampo);

// Copies p_lngBytes bytes from p_lngInicio (from 1) in pieces of 5000 bytes:
// into the file named by p_strSalida (a new "XUQ" temporary file when it is
// empty) or, without the flag, into p_strSalida as bytes.
bool booExtraerCadenadeFichero(const std::string& p_strOrigen, std::int64_t p_lngInicio, std::int64_t p_lngBytes,
                               std::string& p_strSalida, bool p_booAFichero);

inline constexpr std::size_t kPieza = 5000;
// Text output of booExtraerCadenadeFichero is held in memory: bounded.
inline constexpr std::int64_t kMaximoEnTexto = 64ll << 20;

}  // namespace packed::QLG_FOR_FIC
