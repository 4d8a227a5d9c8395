// One text per language code ("C" Castilian, "E" Basque...). Codes compare
// without regard to case; the first text given for a code stays.
#pragma once

#include "runtime/Collection.h"
#include "runtime/Object.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace validation {

class clsTextoIdioma : public runtime::Object {
public:
    std::string typeName() const override { return "clsTextoIdioma"; }

    // Stores the text, trimmed; a second text for a code is ignored.
    void Add(std::string_view p_strIdioma, std::string_view p_strTexto);
    std::int16_t intCount() const;
    // The text of the language; "" when there is none.
    std::string strTexto(std::string_view p_strIdioma) const;

private:
    runtime::CollectionPtr m_texts;
};

}  // namespace validation
