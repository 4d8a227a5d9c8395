/*
 * Checks that the print module's generator can be created through the component registry with its
 * default settings, and that settings made on it are handed to the inner generator when the format
 * is loaded.
 */
#include "transmission/printmodule/GeneradorModuloImpresion.h"

#include "platform/ComponentRegistry.h"
#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(GeneradorModuloImpresion, CreatedByClassIdentifierWithANewGeneratorsSettings)
{
    // Registration has to come first, since createAs looks the class up by its identifier.
    ASSERT_TRUE(transmission::registerTransmissionComponents());
    std::shared_ptr<prelmo::iGestorXML> gestor;
    ASSERT_TRUE(platform::ComponentRegistry::createAs("Xemlin.clsGestor_XML", gestor));
    EXPECT_EQ(gestor->lngMaxDeclaraciones, 100);
    EXPECT_EQ(gestor->lngMaxTamaño, 10000);
    EXPECT_EQ(fs::path(gestor->strXUQNET), testsupport::installFolder() / "VEXDIR" / "XUQNET.TXT");
}

// Values are set before booCargarFormato, the call after which the inner generator is expected to
// hold them. 101 and 2000000 differ from the defaults 100 and 10000, so equality can't come from
// untouched defaults.
TEST(GeneradorModuloImpresion, SettingsOfTheDriverReachTheGeneratorWhenItLoads)
{
    transmission::GeneradorModuloImpresion gestor;
    gestor.strXUQNET = (testsupport::installFolder() / "VEXDIR" / "copia.txt").string();
    gestor.lngMaxDeclaraciones = 101;
    gestor.lngMaxTamaño = 2000000;
    db::Database referencia;
    db::Error error;
    db::OpenOptions modo;
    // Opened read-only because the delivered database is used in place, not a copy.
    modo.readOnly = true;
    ASSERT_TRUE(referencia.open((testsupport::programFolder() / "TQ340R14.MDB").string(), modo, error));
    ASSERT_TRUE(gestor.booCargarFormato(&referencia, "WV_FORMATO_XML"));
    EXPECT_EQ(gestor.objGenerador().strXUQNET, gestor.strXUQNET);
    EXPECT_EQ(gestor.objGenerador().lngMaxDeclaraciones, 101);
    EXPECT_EQ(gestor.objGenerador().lngMaxTamaño, 2000000);
    // The delivered rows: every kind the generator asks for by name.
    for (const char* tipo : {"RC", "R0", "RI", "RP"})
        EXPECT_NE(gestor.objGenerador().colDefiniciones(tipo), nullptr) << tipo;
}

}  // namespace
