// The column definition: typed reads of a wrapped row and the type tests.
#include "lists/clsControlLista.h"

#include "platform/Failure.h"
#include "runtime/Text.h"

namespace {

runtime::Variant valueOrEmpty(const runtime::CollectionPtr& row, const std::string& key, bool& found)
{
    found = false;
    if (!row) return {};
    const runtime::Variant* value = row->find(runtime::Collection::Index(key));
    if (!value) return {};
    found = true;
    return *value;
}

}  // namespace

runtime::Variant clsControlLista::Propiedad(const std::string& p_varClave) const
{
    bool found = false;
    runtime::Variant value = valueOrEmpty(m_propiedades, p_varClave, found);
    if (!found) platform::raiseFailure(5);
    return value;
}

bool clsControlLista::booExiste(const std::string& p_varClave, runtime::Variant* p_varValor) const
{
    bool found = false;
    runtime::Variant value = valueOrEmpty(m_propiedades, p_varClave, found);
    if (found && p_varValor) *p_varValor = value;
    return found;
}

bool clsControlLista::booTieneValor(const std::string& p_varClave, runtime::Variant* p_varValor) const
{
    runtime::Variant value;
    if (!booExiste(p_varClave, &value) || value.isEmpty() || value.isNull()) return false;
    if (p_varValor) *p_varValor = value;
    return true;
}

std::string clsControlLista::strPropiedad(const std::string& p_varClave) const
{
    runtime::Variant value;
    std::string out;
    runtime::Error error;
    if (booTieneValor(p_varClave, &value)) platform::check(value.toString(out, &error), error);
    return out;
}

std::int32_t clsControlLista::lngPropiedad(const std::string& p_varClave) const
{
    runtime::Variant value;
    std::int32_t out = 0;
    runtime::Error error;
    if (booTieneValor(p_varClave, &value)) platform::check(value.toLong(out, &error), error);
    return out;
}

std::int16_t clsControlLista::intPropiedad(const std::string& p_varClave) const
{
    runtime::Variant value;
    std::int16_t out = 0;
    runtime::Error error;
    if (booTieneValor(p_varClave, &value)) platform::check(value.toInteger(out, &error), error);
    return out;
}

runtime::Currency clsControlLista::curPropiedad(const std::string& p_varClave) const
{
    runtime::Variant value;
    runtime::Currency out;
    runtime::Error error;
    if (booTieneValor(p_varClave, &value)) platform::check(value.toCurrency(out, &error), error);
    return out;
}

double clsControlLista::dblPropiedad(const std::string& p_varClave) const
{
    runtime::Variant value;
    double out = 0;
    runtime::Error error;
    if (booTieneValor(p_varClave, &value)) platform::check(value.toDouble(out, &error), error);
    return out;
}

bool clsControlLista::booTexto() const
{
    return m_strTipoDato == "STR" || m_strTipoDato == "TXT" || m_strTipoDato == "TX";
}

bool clsControlLista::booNumerico() const
{
    return booNumericoEntero() || booNumericoDecimal() || booNumericoDoble() || booImporte() || booNumericoNum() ||
           booNumericoLng() || booNumericoCur();
}

bool clsControlLista::booPorcentaje() const
{
    return m_strTipoDato.size() == 3 && m_strTipoDato.compare(0, 2, "PR") == 0;
}

clsControlLista::TipoColumna clsControlLista::tipoColumna() const
{
    if (booFecha()) return Fecha;
    if (booImporte()) return Importe;
    if (booPorcentaje()) return Porcentaje;
    if (booNumerico()) return Numero;
    return Texto;
}

int clsControlLista::decimalesPorcentaje() const
{
    if (m_strTipoDato.empty()) return 0;
    const char last = m_strTipoDato.back();
    return runtime::isDigit(last) ? last - '0' : 0;
}

bool clsControlLista::booEstablecerOrden(const std::string& p_strCampo, runtime::Collection& p_colOrden,
                                         const std::string& p_strTipoOrden)
{
    return platform::guarded("Establecer Orden", [&] {
        auto entry = runtime::Collection::create();
        runtime::Error error;
        platform::check(entry->add(p_strCampo, "CAMPO", &error), error);
        platform::check(entry->add(p_strTipoOrden, "TIPO_ORDEN", &error), error);
        platform::check(p_colOrden.add(entry, &error), error);
        return true;
    });
}

clsControlLista clsControlLista::deTipo(const std::string& p_strTipoDato)
{
    clsControlLista definition;
    definition.m_strTipoDato = p_strTipoDato;
    return definition;
}
