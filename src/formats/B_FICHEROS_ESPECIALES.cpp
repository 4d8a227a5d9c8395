// Braced item records.
#include "formats/B_FICHEROS_ESPECIALES.h"

#include "formats/FormatosComun.h"
#include "runtime/Text.h"

namespace formats::B_FICHEROS_ESPECIALES {

using runtime::Variant;

// Reads one character at a time through three states. Text outside braces is skipped, and after
// "}" a comma is needed before another "{" counts. "{a,b},{ c }" gives "a,b" and "c"; a last item
// without "}" is not added.
bool booDescomponerRegistroLlaves(const std::string& p_strRegistro, runtime::Collection& p_colItems)
{
    return platform::guarded("Descomponer Registro", [&] {
        removeAll(p_colItems);
        enum class Estado { Esperando, Dentro, Despues } estado = Estado::Esperando;
        std::string actual;
        for (char c : p_strRegistro) {
            switch (estado) {
            case Estado::Esperando:
                if (c == '{') estado = Estado::Dentro;
                break;
            case Estado::Dentro:
                if (c == '}') {
                    addItem(p_colItems, Variant(runtime::trim(actual)));
                    actual.clear();
                    estado = Estado::Despues;
                } else {
                    actual += c;
                }
                break;
            case Estado::Despues:
                if (c == ',') estado = Estado::Esperando;
                break;
            }
        }
    });
}

std::string strComponerRegistroLlaves(const runtime::Collection& p_colItems)
{
    std::string registro;
    bool ok = true;
    for (const Variant& item : p_colItems) {
        // Each item is guarded alone, so the loop goes on after a failure, but a single failure
        // empties the result.
        ok &= platform::guarded("Componer Registro", [&] {
            const std::string texto = runtime::trim(textOf(item));
            // Even an empty item writes "{}", so a non-empty record means an item came before: "a"
            // and "" give "{a},{}".
            if (!registro.empty()) registro += ",";
            registro += "{" + texto + "}";
        });
    }
    return ok ? registro : std::string();
}

}  // namespace formats::B_FICHEROS_ESPECIALES
