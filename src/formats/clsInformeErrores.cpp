// The correction report: notes in finding order; errors 2 and 3 rewrite the
// field in the corrected copy of the record with its default value.
#include "formats/clsInformeErrores.h"

#include "formats/ClsCampo.h"
#include "formats/clsInformeNota.h"
#include "runtime/Text.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

namespace formats {

using runtime::Collection;
using runtime::Variant;

clsInformeErrores::clsInformeErrores() : m_colNotas(Collection::create()) {}

void clsInformeErrores::Inicializar(const std::string& /*p_strFormato*/, const std::string& p_strRegistro)
{
    m_strRegistro = p_strRegistro;
    m_strRegistroCorregido = p_strRegistro;
    m_colNotas = Collection::create();
}

void clsInformeErrores::AgregarNota(const ClsCampo& p_objCampo, std::int32_t p_lngFila, const std::string& p_strValor,
                                    std::int32_t p_lngError, const std::string& p_strDesCas,
                                    const std::string& p_strDesEus)
{
    auto nota = std::make_shared<clsInformeNota>();
    platform::guarded("Agregar Nota", [&] {
        nota->strCampo(p_objCampo.strNombreCampo());
        nota->strDescripcionCampo(p_objCampo.strCampoDescripcion());
        nota->lngContador(p_objCampo.lngContador());
        nota->lngFila(p_lngFila);
        nota->strValor(p_strValor);
        nota->lngError(p_lngError);
        nota->strDesCas(runtime::trim(p_strDesCas));
        nota->strDesEus(runtime::trim(p_strDesEus));
    });
    if (p_lngError != 1) {
        platform::guarded("Agregar Nota", [&] {
            const std::string corregido = p_objCampo.strValorFichero_ValDefect();
            std::string mensaje;
            const std::int16_t fila = static_cast<std::int16_t>(p_lngFila);
            // The default already stands in field text. A field without marks
            // takes it through its own assignment; a marked field takes it as
            // it stands, so that its marks are not refused a second time.
            if (p_objCampo.strPrefijoTipo().empty() && p_objCampo.strSufijoTipo().empty()) {
                if (!p_objCampo.BooAsignarValor(m_strRegistroCorregido, corregido, fila, true, mensaje))
                    platform::raiseFailure(runtime::err::InvalidCall);
            } else {
                const std::int32_t inicio = p_objCampo.lngPosicionInicial(fila);
                if (inicio <= 0) platform::raiseFailure(runtime::err::InvalidCall);
                const RecordView vista(m_strRegistroCorregido);
                std::string nuevo(vista.upTo(inicio - 1));
                nuevo += corregido;
                nuevo += vista.from(p_objCampo.lngPosicionFinal(fila));
                m_strRegistroCorregido = std::move(nuevo);
            }
            nota->strValorCorregido(corregido);
            nota->booCorregido(true);
        });
    }
    platform::guarded("Agregar Nota", [&] { addItem(*m_colNotas, Variant(nota)); });
}

std::int32_t clsInformeErrores::lngCorregidos() const
{
    std::int32_t corregidos = 0;
    for (const Variant& item : *m_colNotas)
        if (auto nota = item.objectAs<clsInformeNota>(); nota && nota->booCorregido()) ++corregidos;
    return corregidos;
}

void clsInformeErrores::InformeModificaciones(Collection& p_colAvisos) const
{
    for (const Variant& item : *m_colNotas) {
        platform::quietly([&] {
            auto nota = item.objectAs<clsInformeNota>();
            if (!nota || !nota->booCorregido() || nota->lngContador() == 0) return;
            auto entrada = Collection::create();
            addItem(*entrada, Variant(runtime::systemText("formats.nonNumericAssumed", {nota->strValorCorregido()})),
                    "ERROR_DESCRIPCION");
            addItem(*entrada, Variant(nota->strDescripcionCampo()), "CAMPO_DESCRIPCION");
            addItem(*entrada, Variant(nota->strValor()), "CAMPO_VALOR");
            addItem(p_colAvisos, Variant(entrada));
        });
    }
}

}  // namespace formats
