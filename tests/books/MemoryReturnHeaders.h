// The user database of the tests that carry returns between installations:
// declarants by tax identifier and returns by identifier, kept as copies of
// their instances, with the number of saves.
#pragma once

#include <map>
#include <string>

#include "books/BookServices.h"
#include "books/clsGestorLibros.h"
#include "objects/clsgestorObjetos.h"

namespace bookstest {

// The readers return false for an unknown key, while booExisteDeclarante and booNifDeclaracion
// return true and report absence through their output. Saving under a known key replaces the
// earlier copy.
class MemoryReturnHeaders : public books::ReturnHeaders {
public:
    std::map<std::string, runtime::CollectionPtr> declarants;
    std::map<std::string, runtime::CollectionPtr> returns;
    // booGuardarDeclaracion fills this together with returns; an entry put straight into returns
    // has no declarant until one is added here.
    std::map<std::string, std::string> owner;  // return -> declarant
    // Both kinds of save count: one declarant and one return make 2.
    int saved = 0;

    bool booLeerDeclarante(const std::string& nif, runtime::Collection& out) override { return copy(declarants, nif, out, "DECLARANTE"); }
    bool booLeerDeclaracion(const runtime::Collection&, const std::string& id, runtime::Collection& out) override
    {
        return copy(returns, id, out, "DECLARACION");
    }
    bool booExisteDeclarante(const std::string& nif, bool& stored) override
    {
        stored = declarants.count(nif) > 0;
        return true;
    }
    bool booNifDeclaracion(const std::string& id, std::string& nif) override
    {
        // count comes first because owner[id] alone would insert an empty entry for an unknown
        // return.
        nif = owner.count(id) ? owner[id] : "";
        return true;
    }
    bool booGuardarDeclarante(runtime::Collection& d) override
    {
        ++saved;
        std::string nif;
        d.find("NIF")->toString(nif);
        declarants[nif] = d.clone();
        return true;
    }
    // Only the declarant's NIF is kept, as the owner; the declarant itself is not stored.
    bool booGuardarDeclaracion(bool, const runtime::Collection& d, const runtime::Collection& r) override
    {
        ++saved;
        std::string nif, id;
        d.find("NIF")->toString(nif);
        r.find("IDENTIFICATIVO")->toString(id);
        returns[id] = r.clone();
        owner[id] = nif;
        return true;
    }

private:
    // Needs the book services installed, as their dictionary does the copying. An unknown key
    // leaves out untouched.
    static bool copy(std::map<std::string, runtime::CollectionPtr>& from, const std::string& key, runtime::Collection& out,
                     const char* object)
    {
        auto found = from.find(key);
        return found != from.end() && books::bookServices().objetos->booCopiarObjeto(object, *found->second, out);
    }
};

}  // namespace bookstest
