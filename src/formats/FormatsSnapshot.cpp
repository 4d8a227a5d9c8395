// The copy of the formats taken for a reading: each format's fields copied
// into a collection of its own and planned once, so that asking it reads
// nothing the processor's formats hold.
#include "formats/FormatsSnapshot.h"

#include "formats/FormatosComun.h"
#include "formats/clsProcesadorFicheros.h"
#include "formats/clsTabla.h"

namespace formats {

using runtime::Collection;
using runtime::Variant;

FormatsSnapshot::FormatsSnapshot(const clsProcesadorFicheros& p_objFormatos)
    : m_colFormatos(p_objFormatos.m_colFormatos),
      m_cambios(m_colFormatos->changes()),
      m_generacion(ClsCampo::generation())
{
    for (const Variant& item : *m_colFormatos) {
        const auto* formato = dynamic_cast<const ClsFormato*>(item.objectPtr());
        // strFormato passes over what is not a format.
        if (!formato) continue;
        Format& f = m_formatos.emplace_back();
        f.vivo = formato;
        f.itemsVivos = formato->colCamposPtr();
        f.cambiosItems = f.itemsVivos->changes();
        f.nombre = formato->strNombre();
        const Variant* porNombre = m_colFormatos->find(Collection::Index(f.nombre));
        f.porNombre = porNombre && porNombre->objectPtr() == formato;

        auto copias = Collection::create();
        bool soloCampos = true;
        for (std::int32_t i = 1; i <= f.itemsVivos->count() && soloCampos; ++i) {
            const ClsCampo* campo = fieldOf(*f.itemsVivos->find(i));
            if (!campo) {
                soloCampos = false;
                break;
            }
            Variant copia(std::make_shared<ClsCampo>(*campo));
            const std::string* clave = f.itemsVivos->keyAt(i);
            if (!(clave ? copias->add(std::move(copia), *clave) : copias->add(std::move(copia)))) soloCampos = false;
        }
        // A format with tables is told only by the processor (as cleanMatch says).
        if (!soloCampos) continue;
        std::shared_ptr<const ClsFormato::Plan> plan = ClsFormato::makePlan(copias);
        // The split adds each value under its field's key: two fields of one
        // key are booFTO_MAC's to tell.
        bool divisible = true;
        Collection claves;
        for (const DirectField& campo : plan->campos) {
            if (!campo.lecturaDirecta) divisible = false;
            if (divisible && campo.contador != 0 && !claves.add(Variant(), campo.clave, campo.hash)) divisible = false;
            if (divisible && campo.contador != 0) {
                Lugar& lugar = f.lugares.emplace_back();
                if (campo.inicio > 0 && campo.largo > 0) {
                    lugar.desde = static_cast<std::uint32_t>(campo.inicio - 1);
                    lugar.largo = static_cast<std::uint32_t>(campo.largo);
                }
            }
        }
        f.divisible = divisible;
        if (!divisible) f.lugares.clear();
        f.plan = std::move(plan);
    }
}

bool FormatsSnapshot::current(const clsProcesadorFicheros& p_objFormatos) const noexcept
{
    if (p_objFormatos.m_colFormatos != m_colFormatos || m_colFormatos->changes() != m_cambios ||
        ClsCampo::generation() != m_generacion)
        return false;
    // The collection of formats is unchanged, so each format is still there.
    for (const Format& f : m_formatos)
        if (f.vivo->colCamposPtr() != f.itemsVivos || f.itemsVivos->changes() != f.cambiosItems ||
            f.vivo->strNombre() != f.nombre)
            return false;
    return true;
}

int FormatsSnapshot::cleanFormat(const RecordView& p_strRegistro) const noexcept
{
    if (!p_strRegistro.isAscii()) return -1;
    // The formats in the order strFormato tries them: the first that takes
    // the record is the one named and checked.
    for (std::size_t i = 0; i < m_formatos.size(); ++i) {
        const Format& f = m_formatos[i];
        if (!f.plan) return -1;
        switch (ClsFormato::cleanMatch(*f.plan, p_strRegistro)) {
        case 0: continue;
        case 1: return f.porNombre ? static_cast<int>(i) : -1;
        default: return -1;
        }
    }
    return -1;
}

bool FormatsSnapshot::split(int p_intFormato, const RecordView& p_strRegistro, Collection& p_Datos,
                            bool p_booClavesSabidas) const noexcept
{
    try {
        if (p_intFormato < 0 || static_cast<std::size_t>(p_intFormato) >= m_formatos.size()) return false;
        const Format& f = m_formatos[static_cast<std::size_t>(p_intFormato)];
        if (!f.plan || !f.divisible || !f.porNombre) return false;
        // As booFTO_MAC: values in place when the collection holds this
        // format's keys in order, else emptied and filled.
        if (p_booClavesSabidas && refillKnown(f, p_strRegistro, p_Datos)) return true;
        std::int32_t hechos = 0;
        if (p_Datos.count() > 0 && ClsFormato::refillPlain(*f.plan, p_strRegistro, p_Datos, hechos, p_booClavesSabidas))
            return true;
        removeAll(p_Datos);
        ClsFormato::addPlain(*f.plan, p_strRegistro, p_Datos);
        return true;
    } catch (...) {
        return false;
    }
}

std::optional<ValuesInPlace> FormatsSnapshot::valuesInPlace(int p_intFormato, const RecordView& p_strRegistro,
                                                            const Collection& p_Datos) const noexcept
{
    if (p_intFormato < 0 || static_cast<std::size_t>(p_intFormato) >= m_formatos.size()) return std::nullopt;
    const Format& f = m_formatos[static_cast<std::size_t>(p_intFormato)];
    // As split goes: a format it splits, into values it would refill from
    // their places. A split's collection holds no object, so refillKnown
    // takes every value.
    if (!f.plan || !f.divisible || !f.porNombre || !knownPlaces(f, p_strRegistro, p_Datos)) return std::nullopt;
    return ValuesInPlace(p_strRegistro.text(), f.lugares);
}

bool FormatsSnapshot::knownPlaces(const Format& p_Formato, const RecordView& p_strRegistro,
                                  const Collection& p_Datos) noexcept
{
    return p_strRegistro.isAscii() && p_strRegistro.length() >= p_Formato.plan->finLectura &&
           static_cast<std::size_t>(p_Datos.count()) == p_Formato.lugares.size();
}

bool FormatsSnapshot::refillKnown(const Format& p_Formato, const RecordView& p_strRegistro, Collection& p_Datos)
{
    // As ClsFormato::refillPlain gives them, with the keys not compared and
    // each value's place worked out once for the format.
    if (!knownPlaces(p_Formato, p_strRegistro, p_Datos)) return false;
    const char* const bytes = p_strRegistro.text().data();
    const Lugar* const lugares = p_Formato.lugares.data();
    return p_Datos.refillInPlace([bytes, lugares](std::int32_t p_lngValor, Variant& p_Valor) {
        if (p_Valor.isObject()) return false;
        const Lugar lugar = lugares[p_lngValor];
        overwriteValue(p_Valor, std::string_view(bytes + lugar.desde, lugar.largo));
        return true;
    });
}

}  // namespace formats
