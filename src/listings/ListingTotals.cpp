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
        // Most invoices leave most amounts empty, and nothing added leaves a sum as it is.
        if (p_Importes[i] == runtime::Currency()) continue;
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

// The rate of a stored value as the listing's distinct-rate scan takes it:
// a Null, or a value that is no amount, is rate 0.
runtime::Currency ListingTotals::storedRate(const runtime::Variant& p_Valor)
{
    runtime::Currency rate;
    runtime::Error conversion;
    if (!p_Valor.isNull() && !p_Valor.toCurrency(rate, &conversion)) rate = runtime::Currency();
    return rate;
}

bool ListingTotals::booCargarTipos(db::Database* p_Dtb, const std::string& p_strConsulta,
                                   const std::string& p_strTablaLibro, bool p_booConColumnaTipo)
{
    if (runtime::trim(p_strConsulta).empty()) return true;
    if (!p_strTablaLibro.empty() && p_booConColumnaTipo && booEsConsultaDelLibro(p_strConsulta, p_strTablaLibro))
        return booCargarTiposDeUnaLectura(p_Dtb, p_strConsulta);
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
    if (!p_Dtb->openRecordset(strConsultaDelLibro(db::quoteSqlName(p_strTablaLibro)), rs, error,
                              db::RecordsetType::ForwardOnly))
        platform::raiseFailure(error);
    while (!rs.isEOF()) {
        colAcumuladoTipo(storedRate(rs.field(0)));
        if (!rs.moveNext(error)) break;
    }
    return true;
}

std::string ListingTotals::strConsultaDelLibro(const std::string& p_strTabla)
{
    return "SELECT DISTINCT COM_TIPO_IMPOSITIVO FROM " + p_strTabla + " ORDER BY COM_TIPO_IMPOSITIVO DESC";
}

bool ListingTotals::booEsConsultaDelLibro(const std::string& p_strConsulta, const std::string& p_strTablaLibro)
{
    return runtime::equalsNoCase(runtime::trim(p_strConsulta), strConsultaDelLibro(p_strTablaLibro));
}

// The definition's query is the book's own distinct rates, so one scan gives
// both lists in the same row order: first every rate as the query's text rows
// give it, then those the stored values carry that the texts left out. On a
// failure the box and the result are the query's, and no rate is kept; the
// texts are read as amounts only after the scan, as the query's rows are.
bool ListingTotals::booCargarTiposDeUnaLectura(db::Database* p_Dtb, const std::string& p_strConsulta)
{
    std::vector<std::string> textos;
    std::vector<runtime::Currency> guardados;
    const bool ok = platform::guarded("Consulta Base Datos", [&] {
        if (!p_Dtb) platform::raiseFailure(runtime::err::ObjectNotSet);
        db::Recordset rs;
        db::Error error;
        if (!p_Dtb->openRecordset(p_strConsulta, rs, error, db::RecordsetType::ForwardOnly))
            platform::raiseFailure(error);
        runtime::Variant value;
        while (!rs.isEOF()) {
            if (!rs.value(0, value, error)) platform::raiseFailure(error);
            guardados.push_back(storedRate(value));
            textos.push_back(QLG_BAS::valueText(value));
            if (!rs.moveNext(error)) platform::raiseFailure(error);
        }
    });
    if (!ok) return false;
    for (const std::string& text : textos) colAcumuladoTipo(QLG_FOR::curBAS_VAL(text, "E"));
    for (const runtime::Currency& rate : guardados) colAcumuladoTipo(rate);
    return true;
}

}  // namespace listings
