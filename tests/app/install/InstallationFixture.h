// A program folder of the test's own (the build's databases copied, so a
// test may give the template another version) and installation dialogs
// answered from queues.
#pragma once

#include "app/InstallationDialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>

namespace installtest {

struct ScriptedDialogs : app::InstallationDialogs {
    std::deque<bool> network;                        // answers of the type dialog
    std::deque<std::optional<std::string>> folders;  // of the folder dialog; nullopt cancels
    std::deque<std::optional<std::string>> databases;  // of the previous year's chooser
    std::vector<std::string> takeOvers;              // "language|previous|destination"
    std::vector<std::string> proposed;               // paths proposed to the chooser
    bool takeOverResult = true;

    bool booElegirInstalacionRed() override;
    bool booElegirCarpetaRed(std::string& ruta) override;
    bool booElegirBDAnterior(const std::string& aplicacion, std::string& ruta) override;
    bool booTraspasarEjercicioAnterior(const std::string& idioma, const std::string& anterior,
                                       const std::string& destino) override;
};

class InstallationTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the layout version of a database file.
    static void setVersion(const std::filesystem::path& database, int version);
    static int version(const std::filesystem::path& database);
    // Runs one statement on a database file.
    static void run(const std::filesystem::path& database, const std::string& sql);

    std::filesystem::path program;
    std::filesystem::path install;
    std::string ini;
    ScriptedDialogs* dialogs = nullptr;
};

}  // namespace installtest
