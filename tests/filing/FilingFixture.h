// What the filing tests share: a user database made from the program's
// template with a few returns in GESTOR_PRESENTACIONES, the reference
// database of the build (which holds the manager's configuration tables), and
// a manager loaded over both.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "filing/clsGesPresentacion.h"

namespace filingtest {

struct Return {
    std::string identificativo, nif, nombre;
    int ejercicio;
    std::string periodo, tipo, motivo;
};

// The returns every test starts with.
const std::vector<Return>& sampleReturns();

// A copy of the template user database in the test's tree, with the returns.
std::string makeUserDatabase(const std::vector<Return>& returns = sampleReturns());
std::string referenceDatabase();

// A manager over the reference configuration and a fresh user database, its
// personal settings in the test's tree.
std::unique_ptr<clsGesPresentacion> loadedManager(const std::string& p_strIdioma = "C");

}  // namespace filingtest
