// The state every validator keeps for the value under validation: the text,
// whether it is set and still to be analysed, the format and value flags and
// the error code of the last analysis. Writing the same text again while it is
// set and analysed does nothing, so callers may write freely.
#pragma once

#include "platform/Failure.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace validation {

class clsValidacion {
public:
    clsValidacion() { Reiniciar(); }

    // ---- value ---------------------------------------------------------------
    void strValor(std::string_view text);
    const std::string& strValor() const { return m_booValor_Iniciado ? m_strValor : empty(); }

    bool booValor_Iniciado() const { return m_booValor_Iniciado; }
    void booValor_Iniciado(bool v) { m_booValor_Iniciado = v; }
    bool booValor_Cambiado() const { return m_booValor_Cambiado; }
    void booValor_Cambiado(bool v) { m_booValor_Cambiado = v; }
    // True when the last write brought a new, non-empty text still to analyse.
    bool needsAnalysis() const { return m_booValor_Cambiado && m_booValor_Iniciado; }

    // ---- outcome -------------------------------------------------------------
    bool booFormato_Correcto() const { return m_booValor_Iniciado && m_booFormato_Correcto; }
    void booFormato_Correcto(bool v)
    {
        m_booFormato_Correcto = v;
        if (!v) booValor_Correcto(false);
    }
    bool booValor_Correcto() const { return booFormato_Correcto() && m_booValor_Correcto; }
    void booValor_Correcto(bool v)
    {
        m_booValor_Correcto = v;
        if (v) m_intError = 0;
    }
    bool booProvincia_Correcto() const { return booFormato_Correcto() && m_booProvincia_Correcto; }
    void booProvincia_Correcto(bool v)
    {
        m_booProvincia_Correcto = v;
        if (v) m_intError = 0;
    }

    std::int16_t intError() const { return m_intError; }
    void intError(std::int16_t v) { m_intError = v; }

    // Free tags for the owner; no validator reads them.
    std::int16_t intTag() const { return m_intTag; }
    void intTag(std::int16_t v) { m_intTag = v; }
    const std::string& strTag() const { return m_strTag; }
    void strTag(std::string_view v) { m_strTag = v; }

    // Empties the value and the tags and clears the flags; intError stays.
    void Reiniciar();

    // Shows an unexpected failure: "[number]:description" under the title.
    // A failure while the box is shown is ignored.
    static void MostrarErrorEjecucion(const std::string& title, const platform::Failure& failure);

    // Runs one step of a validator. An unexpected failure is shown under the
    // title and then leaves intError at `code` (the failure's own number when
    // `code` is 0 and the failure has one); the step then counts as failed.
    template <class Step>
    bool run(const char* title, Step&& step, std::int16_t code = 100)
    {
        try {
            return static_cast<bool>(step());
        } catch (...) {
            const platform::Failure caught = platform::failureOf(std::current_exception());
            MostrarErrorEjecucion(title, caught);
            if (code == 0) code = caught.number() > 0 && caught.number() <= 32767
                                      ? static_cast<std::int16_t>(caught.number())
                                      : std::int16_t{100};
            m_intError = code;
            return false;
        }
    }

private:
    static const std::string& empty()
    {
        static const std::string none;
        return none;
    }

    std::string m_strValor;
    bool m_booValor_Iniciado = false;
    bool m_booValor_Cambiado = false;
    bool m_booFormato_Correcto = false;
    bool m_booValor_Correcto = false;
    bool m_booProvincia_Correcto = false;
    std::int16_t m_intError = 0;
    std::int16_t m_intTag = 0;
    std::string m_strTag;
};

}  // namespace validation
