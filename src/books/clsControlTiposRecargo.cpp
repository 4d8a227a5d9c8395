// Surcharge rates allowed with each tax rate.
#include "books/clsControlTiposRecargo.h"

#include "base/QLG_BAS.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"

#include <cstdlib>

namespace books {

// Checks a tax rate and surcharge pair against relations held in memory. booCargarRelaciones must
// run first: it fills m_colRelaciones with one collection per key, whose rows are keyed by CODIGO.
// booComprobarTipoRecargo then picks a relation by object and IGIC flag, and booComprobarRelacion
// compares the codes made by strCodigoTipo with the two surcharge columns of the rate's row.
// Without the relation the check shows a box and answers false.
std::string clsControlTiposRecargo::strCodigoTipo(runtime::Currency p_curTipo)
{
    // Ten-thousandths of a percent to thousandths: a tenth, rounded down.
    std::int64_t thousandths = p_curTipo.raw() / 10;
    // Integer division cuts towards zero, so a negative rate with a remainder goes one lower: raw
    // -5205 gives -520 and then -521.
    if (p_curTipo.raw() % 10 != 0 && p_curTipo.raw() < 0) --thousandths;
    std::string digits = std::to_string(thousandths < 0 ? -thousandths : thousandths);
    // 5.2 % is raw 52000, so 5200 thousandths, padded to "005200" and returned as "T005200".
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
    return std::string("T") + (thousandths < 0 ? "-" : "") + digits;
}

bool clsControlTiposRecargo::booCargarRelaciones(db::Database& p_Dtb)
{
    bool result = false;
    platform::guarded("booCargarRelaciones", [&] {
        // The first table that fails ends the chain, and relations stored before it stay in
        // m_colRelaciones.
        result = booCargarRelacion(p_Dtb, "LISTA_TIPOS_IMPOSITIVOS_XUQ", "IVA_GENERICO") &&
                 booCargarRelacion(p_Dtb, "LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS", "IVA_RECIBIDAS") &&
                 booCargarRelacion(p_Dtb, "LISTA_TIPOS_IMPOSITIVOS_IGIC", "IGIC");
    });
    return result;
}

bool clsControlTiposRecargo::booCargarRelacion(db::Database& p_Dtb, const std::string& p_strTabla,
                                               const std::string& p_strClave)
{
    bool result = false;
    platform::guarded("booCargarRelacion", [&] {
        auto relation = runtime::Collection::create();
        // Rows are keyed by CODIGO because booComprobarRelacion looks them up by the code of the
        // tax rate.
        if (!QLG_BAS::booConsultaBaseDatos(&p_Dtb, *relation,
                                           "SELECT CODIGO,RECARGO,RECARGO2 FROM " + db::quoteSqlName(p_strTabla), 0, "CODIGO"))
            return;
        if (!m_colRelaciones) m_colRelaciones = runtime::Collection::create();
        runtime::Error error;
        // A refused add is turned into a Failure with the collection's own error, so result stays
        // false.
        if (!m_colRelaciones->add(runtime::Variant(relation), p_strClave, &error))
            throw platform::Failure(error.description, static_cast<int>(error.number));
        result = true;
    });
    return result;
}

std::string clsControlTiposRecargo::strClaveRelacion(const std::string& p_strObjeto, bool p_booIGIC)
{
    // The IGIC flag decides first; the object's name counts only without it.
    if (p_booIGIC) return "IGIC";
    return p_strObjeto == "LF_REC" ? "IVA_RECIBIDAS" : "IVA_GENERICO";
}

const runtime::Collection* clsControlTiposRecargo::colRelacion(const std::string& p_strObjeto, bool p_booIGIC) const
{
    if (!m_colRelaciones) return nullptr;
    // The three keys strClaveRelacion gives, hashed once: every record asks.
    static const std::string keys[3] = {strClaveRelacion("", true), strClaveRelacion("LF_REC", false),
                                        strClaveRelacion("", false)};
    static const std::size_t hashes[3] = {runtime::Collection::keyHash(keys[0]), runtime::Collection::keyHash(keys[1]),
                                          runtime::Collection::keyHash(keys[2])};
    // The index must follow the order of keys and hashes above: IGIC, received, generic.
    const int which = p_booIGIC ? 0 : p_strObjeto == "LF_REC" ? 1 : 2;
    const runtime::Variant* relation = m_colRelaciones->find(keys[which], hashes[which]);
    // The pointer is borrowed from m_colRelaciones and must not outlive the relation held there.
    return relation ? relation->collectionPtr() : nullptr;
}

bool clsControlTiposRecargo::booComprobarRelacion(const runtime::Collection& p_colRelacion, runtime::Currency p_curTipo,
                                                  runtime::Currency p_curRecargo)
{
    // No surcharge goes with any rate, whatever the relation says.
    if (p_curRecargo.isZero()) return true;
    const std::string surcharge = strCodigoTipo(p_curRecargo);
    const runtime::Variant* rowItem = p_colRelacion.find(strCodigoTipo(p_curTipo));
    const runtime::Collection* row = rowItem ? rowItem->collectionPtr() : nullptr;
    // A tax rate without a row in the relation puts no limit on the surcharge.
    if (!row) return true;
    const auto column = [&](const char* name) {
        std::string text;
        // A missing column leaves the text empty, which matches no code, since each code starts
        // with "T".
        if (const runtime::Variant* value = row->find(name)) value->toString(text);
        return text;
    };
    // A row whose RECARGO is "T000000" accepts whatever surcharge comes with a tax rate other than
    // 0. At rate 0 the surcharge must still equal one of the two columns.
    if (p_curRecargo.isZero() || (column("RECARGO") == "T000000" && !p_curTipo.isZero())) return true;
    return surcharge == column("RECARGO") || surcharge == column("RECARGO2");
}

bool clsControlTiposRecargo::booComprobarTipoRecargo(const std::string& p_strObjeto, bool p_booIGIC,
                                                     runtime::Currency p_curTipo, runtime::Currency p_curRecargo)
{
    bool result = false;
    platform::guarded("booComprobarTipoRecargo", [&] {
        const runtime::Collection* relation = colRelacion(p_strObjeto, p_booIGIC);
        if (!relation) {
            platform::MsgBox("No se pudo obtener la relación de tipo de recargo del objeto '" + p_strObjeto +
                                 "' con IGIC = '" + (p_booIGIC ? "True" : "False") + "'.",
                             platform::vb::Information);
            return;
        }
        result = booComprobarRelacion(*relation, p_curTipo, p_curRecargo);
    });
    return result;
}

}  // namespace books
