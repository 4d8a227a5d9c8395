// The import marks of a run: the declarations (identifier, year and period
// joined) that Ostrelo imported rather than recorded. Until the marks file
// is read, the set is empty and every declaration counts as recorded.
#pragma once

#include <string>

namespace prelmo {

class clsGestorMarImpWV {
public:
    virtual ~clsGestorMarImpWV() = default;
    virtual bool booCargarFicheroMarcas(const std::string&) { return true; }
    virtual bool booMarcado(const std::string&) const { return false; }
};

}  // namespace prelmo
