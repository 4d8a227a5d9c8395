// Text-keyed mark store over the keyed collection.
#include "base/ClsAlmacenarMarcas.h"

#include "platform/Failure.h"

namespace {

// Keeps text marks by key in a runtime::Collection and gives them back by key. Adding and emptying
// run under platform::guarded, and this helper turns a refused add into the failure it handles; a
// lookup only returns false when there is no mark.
void addOrThrow(runtime::Collection& marks, const std::string& key, const std::string& mark) {
    runtime::Error error;
    if (!marks.add(runtime::Variant(mark), key, &error)) {
        platform::raiseFailure(error);
    }
}

}  // namespace

void ClsAlmacenarMarcas::Vaciar() {
    platform::guarded("Vaciar", [&] {
        while (colMarcas.count() > 0) colMarcas.remove(1);
    });
}

void ClsAlmacenarMarcas::AsignarMarca(const std::string& p_strkey, const std::string& p_strMarca) {
    platform::guarded("Asignar Marca", [&] { addOrThrow(colMarcas, p_strkey, p_strMarca); });
}

bool ClsAlmacenarMarcas::booRecuperarMarca(const std::string& p_strkey, std::string& p_strMarca) const {
    // Set before the search, so that both false returns below leave the blank mark.
    p_strMarca.assign(1, ' ');
    const runtime::Variant* found = colMarcas.find(p_strkey);
    if (!found) return false;
    std::string text;
    if (!found->toString(text)) return false;
    p_strMarca = text;
    return true;
}
