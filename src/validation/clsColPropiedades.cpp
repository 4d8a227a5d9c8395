// Property reads over a caller's collection, converted by the runtime's rules.
#include "validation/clsColPropiedades.h"

namespace validation {

bool clsColPropiedades::Propiedad(const Index& p_varClave, runtime::Variant& out, runtime::Error* error) const
{
    if (!m_col) return runtime::fail(error, runtime::err::ObjectNotSet);
    return m_col->item(p_varClave, out, error);
}

bool clsColPropiedades::booExiste(const Index& p_varClave, runtime::Variant* p_varValor) const
{
    if (!m_col) return false;
    const runtime::Variant* found = m_col->find(p_varClave);
    if (!found) return false;
    if (p_varValor) *p_varValor = *found;
    return true;
}

bool clsColPropiedades::booTieneValor(const Index& p_varClave, runtime::Variant* p_varValor) const
{
    runtime::Variant value;
    if (!booExiste(p_varClave, &value) || value.isEmpty() || value.isNull()) return false;
    if (p_varValor) *p_varValor = std::move(value);
    return true;
}

bool clsColPropiedades::strPropiedad(const Index& p_varClave, std::string& out, runtime::Error* error) const
{
    runtime::Variant value;
    out.clear();
    if (!booTieneValor(p_varClave, &value)) return true;
    return value.toString(out, error);
}

bool clsColPropiedades::lngPropiedad(const Index& p_varClave, std::int32_t& out, runtime::Error* error) const
{
    runtime::Variant value;
    out = 0;
    if (!booTieneValor(p_varClave, &value)) return true;
    return value.toLong(out, error);
}

bool clsColPropiedades::intPropiedad(const Index& p_varClave, std::int16_t& out, runtime::Error* error) const
{
    runtime::Variant value;
    out = 0;
    if (!booTieneValor(p_varClave, &value)) return true;
    return value.toInteger(out, error);
}

bool clsColPropiedades::curPropiedad(const Index& p_varClave, runtime::Currency& out, runtime::Error* error) const
{
    runtime::Variant value;
    out = runtime::Currency();
    if (!booTieneValor(p_varClave, &value)) return true;
    return value.toCurrency(out, error);
}

bool clsColPropiedades::dblPropiedad(const Index& p_varClave, double& out, runtime::Error* error) const
{
    runtime::Variant value;
    out = 0;
    if (!booTieneValor(p_varClave, &value)) return true;
    return value.toDouble(out, error);
}

}  // namespace validation
