// Text variables of the texts read from the reference database.
#include "base/clsGestorVariables.h"

#include <cmath>

#include "runtime/Text.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "runtime/Text.h"

namespace {

const std::string kApertura = "{$";
const std::string kCierre = "$}";

std::string itemText(const runtime::Collection& record, const char* key)
{
    const runtime::Variant* item = record.find(runtime::Collection::Index(key));
    if (!item || !item->isString()) platform::raiseFailure(runtime::err::InvalidCall);
    return *item->stringPtr();
}

}  // namespace

clsGestorVariables::clsGestorVariables() : m_colOperadores{"", "+", "-"} {}

bool clsGestorVariables::booAgregarVariable(const std::string& p_strNombre, const std::string& p_strValor)
{
    return platform::guarded("booAgregarVariable", [&] {
        const std::string name = runtime::trimUpper(p_strNombre);
        auto record = runtime::Collection::create();
        record->add(runtime::Variant(name), "NOMBRE");
        record->add(runtime::Variant(p_strValor), "VALOR");
        runtime::Error error;
        platform::check(m_colVariables.add(runtime::Variant(record), name, &error), error);
    });
}

std::string clsGestorVariables::strReemplazarVariables(const std::string& p_strCadena) const
{
    // Most texts hold no variable at all: they come back as they are, as the
    // walk below would give them.
    if (p_strCadena.find(kApertura) == std::string::npos || p_strCadena.find(kCierre) == std::string::npos)
        return p_strCadena;
    std::string work = p_strCadena;
    const bool worked = platform::guarded("strReemplazarVariables", [&] {
        for (const runtime::Variant& entry : m_colVariables) {
            const runtime::Collection* record = entry.collectionPtr();
            if (!record) platform::raiseFailure(runtime::err::ObjectRequired);
            const std::string name = itemText(*record, "NOMBRE");
            const std::string value = itemText(*record, "VALOR");
            for (const std::string& op : m_colOperadores) {
                if (work.find(kApertura) == std::string::npos || work.find(kCierre) == std::string::npos) return;
                const std::string head = kApertura + name + op;
                if (op.empty()) {
                    work = runtime::replaceAll(work, head + kCierre, value);
                    continue;
                }
                const std::size_t start = work.find(head);
                if (start == std::string::npos) continue;
                const std::size_t close = work.find(kCierre, start + 1);
                if (close == std::string::npos) continue;
                const std::string piece = work.substr(start, close + kCierre.size() - start);
                const std::string offset = runtime::replaceAll(runtime::replaceAll(piece, head, ""), kCierre, "");
                // Only the first reference with this operator is looked at: a
                // non-numeric offset there leaves every such reference as it is.
                if (!regional::isNumeric(offset)) continue;
                const double number = op == "+" ? regional::Val(value) + regional::Val(offset)
                                                : regional::Val(value) - regional::Val(offset);
                if (!std::isfinite(number)) platform::raiseFailure(runtime::err::Overflow);
                work = runtime::replaceAll(work, piece, runtime::trim(regional::generalNumber(number)));
            }
        }
    });
    return worked ? work : p_strCadena;
}
