// Messages by code. The table and column names come from the manager's own
// configuration, never from outside input; they are still quoted as names.
#include "filing/clsGesMSG.h"

#include "base/QLG_BAS.h"
#include "filing/RowText.h"
#include "platform/Failure.h"
#include "runtime/Collection.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace {

// Reads a message table into memory and answers by code from there, without going back to the
// database. booCargar has to run before the lookups find anything, and the table and column names
// must be set before it. The lookups share the one map it fills.
std::string bracketed(const std::string& name) { return "[" + name + "]"; }

}  // namespace

bool clsGesMSG::booCargar(db::Database& p_Dtb)
{
    // Cleared ahead of the query, so a failed load does not leave the earlier texts in place.
    m_textos.clear();
    return platform::guarded("Cargar Mensajes", [&] {
        runtime::Collection rows;
        const std::string sql = "SELECT " + bracketed(strCampoCas) + "," + bracketed(strCampoEus) + "," +
                                bracketed(strCampoCodigo) + " FROM " + bracketed(strTabla);
        if (!QLG_BAS::booConsultaBaseDatos(&p_Dtb, rows, sql)) return false;
        for (const runtime::Variant& item : rows) {
            const runtime::Collection& row = *item.collectionPtr();
            // The values are looked up under the upper-case column name, whatever case the
            // configured name has.
            const std::string code = filing::rowText(row, runtime::toUpper(strCampoCodigo));
            // emplace refuses a key already present: the first text stays, and the repeat ends the
            // load with the rows read so far. Codes compare by exact case, so "M_a" and "M_A" are
            // two codes.
            if (!m_textos.emplace(code, std::make_pair(filing::rowText(row, runtime::toUpper(strCampoCas)),
                                                       filing::rowText(row, runtime::toUpper(strCampoEus))))
                     .second)
                throw platform::Failure(runtime::systemText("filing.duplicateMessage", {code}), 457);
        }
        return true;
    });
}

// Lets a caller test for an optional message without raising the box that strMensajeEn shows.
bool clsGesMSG::booExiste(const std::string& p_strCodigo) const { return m_textos.count(p_strCodigo) != 0; }

std::string clsGesMSG::strMensaje(const std::string& p_strCodigo) const
{
    return strMensajeEn(p_strCodigo, strIdioma);
}

std::string clsGesMSG::strMensajeEn(const std::string& p_strCodigo, const std::string& p_strIdioma) const
{
    const auto found = m_textos.find(p_strCodigo);
    // A language other than "C" or "E" ends here too, even when the code exists.
    if (found == m_textos.end() || (p_strIdioma != "C" && p_strIdioma != "E")) {
        platform::MsgBox(runtime::systemText("filing.messageNotFound", {p_strCodigo, p_strIdioma}),
                         platform::vb::Information);
        return {};
    }
    return p_strIdioma == "C" ? found->second.first : found->second.second;
}
