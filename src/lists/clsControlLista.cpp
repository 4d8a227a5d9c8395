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

namespace {

// The value under the key converted by the Variant's own conversion, or the
// type's zero when there is none.
template <class T, bool (runtime::Variant::*Convert)(T&, runtime::Error*) const>
T converted(const clsControlLista& reader, const std::string& key)
{
    runtime::Variant value;
    T out{};
    runtime::Error error;
    if (reader.booTieneValor(key, &value)) platform::check((value.*Convert)(out, &error), error);
    return out;
}

}  // namespace

std::string clsControlLista::strPropiedad(const std::string& p_varClave) const
{
    return converted<std::string, &runtime::Variant::toString>(*this, p_varClave);
}

std::int32_t clsControlLista::lngPropiedad(const std::string& p_varClave) const
{
    return converted<std::int32_t, &runtime::Variant::toLong>(*this, p_varClave);
}

std::int16_t clsControlLista::intPropiedad(const std::string& p_varClave) const
{
    return converted<std::int16_t, &runtime::Variant::toInteger>(*this, p_varClave);
}

runtime::Currency clsControlLista::curPropiedad(const std::string& p_varClave) const
{
    return converted<runtime::Currency, &runtime::Variant::toCurrency>(*this, p_varClave);
}

double clsControlLista::dblPropiedad(const std::string& p_varClave) const
{
    return converted<double, &runtime::Variant::toDouble>(*this, p_varClave);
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
