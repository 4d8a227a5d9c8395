// Marks (short texts) kept under free text keys. Keys compare without regard
// to case; a key that already has a mark keeps it (the second one is refused
// and shown). Nothing is persisted.
#pragma once

#include "runtime/Collection.h"

#include <string>

class ClsAlmacenarMarcas {
public:
    void Vaciar();
    void AsignarMarca(const std::string& p_strkey, const std::string& p_strMarca);
    // True when a mark is stored under the key; otherwise the mark is " ".
    bool booRecuperarMarca(const std::string& p_strkey, std::string& p_strMarca) const;

private:
    runtime::Collection colMarcas;
};
