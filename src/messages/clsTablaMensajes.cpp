// The texts of one message group, by number and language.
#include "messages/clsTablaMensajes.h"

#include "messages/MessagesSupport.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

// Texts enter through booAgregarMensaje and leave through strMensaje; both build the key with
// strClave, so a number and language lead to the same entry. Emptying also drops the name that the
// warning for an absent number quotes.
void clsTablaMensajes::Inicializar()
{
    m_strNombre.clear();
    m_colMensajes.clear();
}

std::string clsTablaMensajes::strClave(std::int32_t p_lngIndice, const std::string& p_strIdioma)
{
    // Number 42 in Basque gives "K_000042_E".
    return "K_" + messages::sixDigits(p_lngIndice) + "_" + messages::languageLetter(p_strIdioma);
}

bool clsTablaMensajes::booAgregarMensaje(std::int32_t p_lngIndice, const std::string& p_strMensaje_CAS,
                                         const std::string& p_strMensaje_EUS)
{
    const auto store = [&](const char* language, const std::string& text) {
        return platform::guarded("Agregar Mensaje", [&] {
            runtime::Error error;
            platform::check(m_colMensajes.add(runtime::Variant(text), strClave(p_lngIndice, language), &error),
                               error);
        });
    };
    // Both stores run before their results are joined: with the calls themselves inside the &&, a
    // refused Castilian text would leave the Basque one untried.
    const bool castilian = store("C", p_strMensaje_CAS);
    const bool basque = store("E", p_strMensaje_EUS);
    return castilian && basque;
}

std::string clsTablaMensajes::strMensaje(std::int32_t p_lngIndice, const std::string& p_strIdioma) const
{
    const runtime::Variant* text = m_colMensajes.find(runtime::Collection::Index(strClave(p_lngIndice, p_strIdioma)));
    // An entry holding an empty text is returned as it is, without the warning.
    if (text && text->isString()) return *text->stringPtr();
    platform::MsgBox(
        runtime::systemText("messages.noSuchMessage", {std::to_string(p_lngIndice), p_strIdioma, m_strNombre}),
        platform::vb::Exclamation, runtime::systemText("messages.titleMessage"));
    return {};
}
