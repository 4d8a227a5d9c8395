// The keyed set of controlled fields of an invoice record.
#include "books/clsGestorCamposControlados.h"

#include "runtime/Text.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"

namespace books {
namespace {

std::string normal(const std::string& name) { return runtime::toUpper(runtime::trim(name)); }

bool booleanItem(const runtime::Collection& entry, const char* key)
{
    bool value = false;
    if (const runtime::Variant* item = entry.find(key)) item->tryGetBoolean(value);
    return value;
}

}  // namespace

std::string clsGestorCamposControlados::strClave(const std::string& p_strObjeto, const std::string& p_strCampo)
{
    return "K_" + normal(p_strObjeto) + "_" + normal(p_strCampo);
}

const runtime::Collection* clsGestorCamposControlados::colEntrada(const std::string& p_strObjeto,
                                                                  const std::string& p_strCampo) const
{
    if (!m_colCampos) return nullptr;
    const runtime::Variant* entry = m_colCampos->find(strClave(p_strObjeto, p_strCampo));
    return entry ? entry->collectionPtr() : nullptr;
}

const runtime::Collection* clsGestorCamposControlados::colEntradaAvisada(const std::string& p_strObjeto,
                                                                         const std::string& p_strCampo) const
{
    const runtime::Collection* entry = colEntrada(p_strObjeto, p_strCampo);
    if (!entry)
        platform::MsgBox("El campo " + p_strObjeto + ":" + p_strCampo + " no figura en la lista de campos controlados.",
                         platform::vb::Information);
    return entry;
}

void clsGestorCamposControlados::AgregarCampoControlado(const std::string& p_strObjeto, const std::string& p_strCampo,
                                                        bool p_booCalculado, std::int32_t p_lngCodigoCalculo,
                                                        bool p_booEspecial)
{
    if (colEntrada(p_strObjeto, p_strCampo)) {
        platform::MsgBox("Ya existe el campo " + p_strObjeto + ":" + p_strCampo + " en la lista de campos controlados.",
                         platform::vb::Information);
        return;
    }
    platform::guarded("colGenerarCampoControlado", [&] {
        auto entry = runtime::Collection::create();
        entry->add(runtime::Variant(normal(p_strObjeto)), "OBJETO");
        entry->add(runtime::Variant(normal(p_strCampo)), "CAMPO");
        entry->add(runtime::Variant(p_booCalculado), "CALCULADO");
        entry->add(runtime::Variant::makeLong(p_lngCodigoCalculo), "C_CALCULO");
        entry->add(runtime::Variant(p_booEspecial), "ESPECIAL");
        if (!m_colCampos) m_colCampos = runtime::Collection::create();
        m_colCampos->add(runtime::Variant(entry), strClave(p_strObjeto, p_strCampo));
    });
}

bool clsGestorCamposControlados::booCampoHabilitado(const std::string& p_strObjeto, const std::string& p_strCampo)
{
    return !booCampoCalculado(p_strObjeto, p_strCampo);
}

bool clsGestorCamposControlados::booCampoCalculado(const std::string& p_strObjeto, const std::string& p_strCampo)
{
    const runtime::Collection* entry = colEntradaAvisada(p_strObjeto, p_strCampo);
    return entry && booleanItem(*entry, "CALCULADO");
}

std::int32_t clsGestorCamposControlados::lngCodigoCalculo(const std::string& p_strObjeto, const std::string& p_strCampo)
{
    const runtime::Collection* entry = colEntradaAvisada(p_strObjeto, p_strCampo);
    std::int32_t code = 0;
    if (entry) entry->find("C_CALCULO")->tryGetLong(code);
    return code;
}

bool clsGestorCamposControlados::booCampoEspecial(const std::string& p_strObjeto, const std::string& p_strCampo)
{
    const runtime::Collection* entry = colEntradaAvisada(p_strObjeto, p_strCampo);
    return entry && booleanItem(*entry, "ESPECIAL");
}

bool clsGestorCamposControlados::booCampoControlado(const std::string& p_strObjeto, const std::string& p_strCampo)
{
    return colEntrada(p_strObjeto, p_strCampo) != nullptr;
}

std::int32_t clsGestorCamposControlados::lngNumCamposControlados() const { return m_colCampos ? m_colCampos->count() : 0; }

std::string clsGestorCamposControlados::strItem(std::int32_t p_lngPosicion, const char* p_strItem) const
{
    std::string text;
    if (!m_colCampos) return text;
    const runtime::Variant* entry = m_colCampos->find(p_lngPosicion);
    if (entry && entry->collectionPtr())
        if (const runtime::Variant* item = entry->collectionPtr()->find(p_strItem)) item->toString(text);
    return text;
}

std::string clsGestorCamposControlados::strObjeto(std::int32_t p_lngPosicion) const { return strItem(p_lngPosicion, "OBJETO"); }
std::string clsGestorCamposControlados::strCampo(std::int32_t p_lngPosicion) const { return strItem(p_lngPosicion, "CAMPO"); }

}  // namespace books
