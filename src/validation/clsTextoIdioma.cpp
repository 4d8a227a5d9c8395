// Texts by language over a keyed collection created on first use.
#include "validation/clsTextoIdioma.h"

#include "runtime/Text.h"

namespace validation {

void clsTextoIdioma::Add(std::string_view p_strIdioma, std::string_view p_strTexto)
{
    // Created by the first Add only, so the readers below must allow for a null collection.
    if (!m_texts) m_texts = runtime::Collection::create();
    m_texts->add(runtime::Variant(runtime::trimView(p_strTexto)), p_strIdioma);
}

std::int16_t clsTextoIdioma::intCount() const
{
    if (!m_texts) return 0;
    // Counts above 32767 are cut to 32767, since the cast could not hold them.
    return static_cast<std::int16_t>(m_texts->count() > 32767 ? 32767 : m_texts->count());
}

std::string clsTextoIdioma::strTexto(std::string_view p_strIdioma) const
{
    if (!m_texts) return {};
    const runtime::Variant* found = m_texts->find(runtime::Collection::Index(p_strIdioma));
    // An unknown code leaves found null, so both pointers are checked before use.
    const std::string* textFound = found ? found->stringPtr() : nullptr;
    return textFound ? *textFound : std::string();
}

}  // namespace validation
