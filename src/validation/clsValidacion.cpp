// The validator state: the same-value rule and the resets of a new value.
#include "validation/clsValidacion.h"

#include "platform/UserInterface.h"

namespace validation {

void clsValidacion::strValor(std::string_view text)
{
    if (m_booValor_Iniciado && !m_booValor_Cambiado && text == m_strValor) return;
    m_strValor.assign(text);
    booFormato_Correcto(false);
    m_intError = 0;
    if (!text.empty()) {
        m_booValor_Iniciado = true;
        m_booValor_Cambiado = true;
    } else {
        m_booValor_Iniciado = false;
    }
}

void clsValidacion::Reiniciar()
{
    m_strValor.clear();
    m_strTag.clear();
    m_booValor_Iniciado = false;
    m_booValor_Cambiado = false;
    m_booFormato_Correcto = false;
    m_booValor_Correcto = false;
    m_booProvincia_Correcto = false;
    m_intTag = 0;
}

void clsValidacion::MostrarErrorEjecucion(const std::string& title, const platform::Failure& failure)
{
    try {
        platform::MsgBox("[" + std::to_string(failure.number()) + "]:" + failure.description(),
                         platform::vb::OKOnly | platform::vb::Critical, title);
    } catch (...) {
        // Nothing more can be told about a failure while reporting one.
    }
}

}  // namespace validation
