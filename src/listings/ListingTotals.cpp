// Accumulators of the totals per tax rate.
#include "listings/ListingTotals.h"

#include "base/QLG_BAS.h"
#include "base/QLG_FOR.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "platform/db/Recordset.h"
#include "runtime/Collection.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace listings {

namespace {

constexpr const char* Properties[ListingTotals::Slots] = {
    "COM_TIPO_IMPOSITIVO",       "COM_BASE_IMPONIBLE",       "COM_CUOTA_IMPUESTO",
    "EXP_RECARGO_EQ_CUOTA",      "COM_IMPORTE_TOTAL_FACTURA", "COM_BASE_IMPONIBLE_COSTE",
    "REC_CUOTA_DEDUCIBLE",       "EXP_IMPTE_METALICO",       "EXP_IMPTE_TRANSMISIONES",
};

}  // namespace

int ListingTotals::slotOf(const std::string& p_strPropiedad)
{
    for (std::size_t i = 0; i < Slots; ++i)
        if (runtime::equalsNoCase(p_strPropiedad, Properties[i])) return static_cast<int>(i);
    return -1;
}

const char* ListingTotals::propertyOf(std::size_t p_slot) { return p_slot < Slots ? Properties[p_slot] : ""; }

std::string ListingTotals::key(runtime::Currency p_curTipo)
{
    return "KTI_" + runtime::replaceAll(p_curTipo.toText(), ".", regional::DecimalSymbol);
}

ListingTotals::Amounts& ListingTotals::colAcumuladoTipo(runtime::Currency p_curTipo)
{
    // A book has a handful of rates: one is found by its value before any key
    // text is made (equal amounts have equal keys, and a rate slot never changes).
    if (m_acumulados.size() <= 16)
        for (Amounts& sums : m_acumulados)
            if (sums[RateSlot] == p_curTipo) return sums;
    const auto [found, added] = m_claves.emplace(key(p_curTipo), m_acumulados.size());
    if (added) {
        Amounts fresh{};
        fresh[RateSlot] = p_curTipo;
        m_acumulados.push_back(fresh);
    }
    return m_acumulados[found->second];
}

void ListingTotals::CalcularAcumulados(const Amounts& p_Importes)
{
    Amounts& sums = colAcumuladoTipo(p_Importes[RateSlot]);
    for (std::size_t i = 1; i < Slots; ++i) {
        runtime::Error error;
        runtime::Currency total;
        platform::check(runtime::Currency::add(sums[i], p_Importes[i], total, &error), error);
        sums[i] = total;
    }
}

const ListingTotals::Amounts* ListingTotals::at(std::size_t p_i) const
{
    return p_i >= 1 && p_i <= m_acumulados.size() ? &m_acumulados[p_i - 1] : nullptr;
}

bool ListingTotals::booCargarTipos(db::Database* p_Dtb, const std::string& p_strConsulta,
                                   const std::string& p_strTablaLibro, bool p_booConColumnaTipo)
{
    if (runtime::trim(p_strConsulta).empty()) return true;
    runtime::Collection rows;
    if (!QLG_BAS::booConsultaBaseDatos(p_Dtb, rows, p_strConsulta)) return false;
    for (const runtime::Variant& item : rows) {
        const runtime::Collection* row = item.collectionPtr();
        runtime::Variant first;
        std::string text;
        if (row && row->item(1, first)) first.toString(text);
        colAcumuladoTipo(QLG_FOR::curBAS_VAL(text, "E"));
    }
    if (p_strTablaLibro.empty()) return true;
    // Rates the query does not return: a listing without a rate column puts
    // every invoice under rate 0.
    if (!p_booConColumnaTipo) {
        colAcumuladoTipo(runtime::Currency());
        return true;
    }
    db::Recordset rs;
    db::Error error;
    if (!p_Dtb->openRecordset("SELECT DISTINCT COM_TIPO_IMPOSITIVO FROM " + db::quoteSqlName(p_strTablaLibro) +
                                  " ORDER BY 1 DESC",
                              rs, error, db::RecordsetType::ForwardOnly))
        platform::raiseFailure(error);
    while (!rs.isEOF()) {
        runtime::Currency rate;
        const runtime::Variant stored = rs.field(0);
        runtime::Error conversion;
        if (!stored.isNull() && !stored.toCurrency(rate, &conversion)) rate = runtime::Currency();
        colAcumuladoTipo(rate);
        if (!rs.moveNext(error)) break;
    }
    return true;
}

}  // namespace listings
