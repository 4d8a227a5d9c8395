// One mapped column: loading from its mapping row, and its value as an SQL
// literal. Texts and dates go through the database layer's one quoting.
#include "data/clsConexionCampo.h"

#include "base/FCC.h"
#include "data/DataSupport.h"
#include "data/ObjectDictionary.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/JetSql.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

namespace data {

// The stored name is already trimmed and in capitals once booCargarPropiedades has run, so
// normalising it again changes nothing for a loaded field.
std::string clsConexionCampo::strNombreSQL() const { return db::quoteSqlName(runtime::trimUpper(m_strNombre)); }

bool clsConexionCampo::booCargarPropiedades(const std::string& p_strConexion, const std::string& p_strTabla,
                                            const runtime::Collection& p_Fila)
{
    // A bad type is not raised as a failure. It is reported by message and carried out of the
    // guarded block in this flag, so both the flag and the guard's own result must hold.
    bool valid = true;
    const bool loaded = platform::guarded("Cargar Propiedades", [&] {
        // Values are read by position, 1 to 5, after the connection and table names have been
        // taken off the row. Members are set as they are read, so a failed load leaves the field
        // partly filled; booCargarTabla then drops it.
        m_strNombre = runtime::trimUpper(detail::itemText(p_Fila, 1));
        // Only "S" marks a key: " s " counts as one, while an empty value or any other letter does
        // not.
        m_booClave = runtime::trimUpper(detail::itemText(p_Fila, 2)) == "S";
        m_strObjeto = runtime::trimUpper(detail::itemText(p_Fila, 3));
        m_strPropiedad = runtime::trimUpper(detail::itemText(p_Fila, 4));
        m_strTipo = runtime::trimUpper(detail::itemText(p_Fila, 5));
        if (m_strTipo != "TXT" && m_strTipo != "NUM" && m_strTipo != "FEC") {
            platform::MsgBox(
                runtime::systemText("data.badFieldType", {p_strConexion, p_strTabla, m_strNombre, m_strTipo}),
                platform::vb::Information, "Carga de Campo");
            valid = false;
        }
    });
    return loaded && valid;
}

std::string clsConexionCampo::strValorBAS(const runtime::Collection& p_Datos,
                                          ObjectDictionary& p_GestorObjetos) const
{
    constexpr const char* title = "strValorBAS";
    // A value that cannot be read counts as empty (and is written NULL).
    runtime::Variant value;
    platform::guarded(title, [&] {
        // The record is a collection of instances keyed by object name, each itself a collection
        // of values keyed by property name. A missing level raises a failure here, which leaves
        // the value empty.
        const runtime::Variant* instance = p_Datos.find(m_strObjeto);
        if (!instance) platform::raiseFailure(runtime::err::InvalidCall);
        const runtime::Collection* values = instance->collectionPtr();
        if (!values) platform::raiseFailure(runtime::err::TypeMismatch);
        const runtime::Variant* held = values->find(m_strPropiedad);
        if (!held) platform::raiseFailure(runtime::err::InvalidCall);
        value = *held;
    });

    // The literal is replaced only as the last step of a branch, so an empty text, an empty date
    // or a failed conversion leaves NULL in place.
    std::string literal = "NULL";
    platform::guarded(title, [&] {
        const std::int32_t length = p_GestorObjetos.lngNumero(m_strObjeto, m_strPropiedad);
        const std::string text = FCC::strMEM_BAS(value, length);
        if (text.empty()) return;
        if (m_strTipo == "NUM") {
            // The number is tested and written trimmed, so " 12 " becomes 12. A text that fails
            // the test is quoted with its blanks kept.
            const std::string number = runtime::trim(text);
            literal = detail::isPlainNumber(number) ? number : db::quoteSqlText(text);
        } else if (m_strTipo == "FEC") {
            const std::string date = FCC::strFEC_BAS(text);
            if (!date.empty()) literal = db::quoteSqlText(date);
        } else {
            literal = db::quoteSqlText(text);
        }
    });
    return literal;
}

}  // namespace data
