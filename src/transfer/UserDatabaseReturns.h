// The declarants and return headers of the user database as the transfer of
// a return reads and saves them, over the declarant and return classes. The
// program installs it among the invoice books' services before its start-up.
#pragma once

#include "books/BookServices.h"

namespace transfer {

class UserDatabaseReturns : public books::ReturnHeaders {
public:
    bool booLeerDeclarante(const std::string& p_strNif, runtime::Collection& p_colDeclarante) override;
    bool booLeerDeclaracion(const runtime::Collection& p_colDeclarante, const std::string& p_strIdentificativo,
                            runtime::Collection& p_colDeclaracion) override;
    bool booExisteDeclarante(const std::string& p_strNif, bool& p_booExiste) override;
    bool booNifDeclaracion(const std::string& p_strIdentificativo, std::string& p_strNif) override;
    bool booGuardarDeclarante(runtime::Collection& p_colDeclarante) override;
    bool booGuardarDeclaracion(bool p_booAlta, const runtime::Collection& p_colDeclarante,
                               const runtime::Collection& p_colDeclaracion) override;
};

// Puts the user database's declarants and returns behind the books'
// services, for the export and import of returns.
void installUserDatabaseReturns();

}  // namespace transfer
