// The registry kept in an INI file of the settings folder.
#include "platform/Registry.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using platform::Registry;

// Writes, reads, lists and deletes values through the static Registry calls, which keep them in
// one INI file of the test's settings folder. The cases fix how keys are matched, which input is
// refused, and that a write makes a missing folder. The first two tests count on finding none of
// their values there when they begin.
const char* const kKey = "HKEY_CURRENT_USER\\Software\\Ostrelo";

TEST(Registry, WriteReadAndDelete) {
    EXPECT_EQ(Registry::filePath(), (testsupport::settingsFolder() / "Registro.ini").string());
    std::string value;
    EXPECT_FALSE(Registry::readValue(kKey, "Idioma", value));
    EXPECT_EQ(Registry::readString(kKey, "Idioma", "C"), "C");

    ASSERT_TRUE(Registry::writeValue(kKey, "Idioma", "E"));
    ASSERT_TRUE(Registry::writeValue(kKey, "Ruta", "  /datos con blancos/ "));
    ASSERT_TRUE(Registry::writeValue(kKey, "", "defecto"));
    // Neither case nor the kind of slash matters in a key, so this puts Ventanas under the same
    // key as the values above.
    ASSERT_TRUE(Registry::writeValue("hkey_current_user/software/ostrelo/Ventanas", "Ancho", "800"));

    EXPECT_EQ(Registry::readString("hkey_current_user\\SOFTWARE\\ostrelo", "idioma"), "E");
    EXPECT_EQ(Registry::readString(kKey, "Ruta"), "  /datos con blancos/ ");  // blanks kept
    EXPECT_EQ(Registry::readString(kKey, ""), "defecto");
    // Names come in the order written, the unnamed value as an empty string, and Ancho is absent
    // because it belongs to the sub-key.
    EXPECT_EQ(Registry::valueNames(kKey), (std::vector<std::string>{"Idioma", "Ruta", ""}));
    EXPECT_EQ(Registry::subKeys("HKEY_CURRENT_USER\\Software"), std::vector<std::string>{"Ostrelo"});
    EXPECT_EQ(Registry::subKeys(kKey), std::vector<std::string>{"Ventanas"});

    ASSERT_TRUE(Registry::deleteValue(kKey, "Idioma"));
    EXPECT_EQ(Registry::readString(kKey, "Idioma", "C"), "C");
    ASSERT_TRUE(Registry::deleteKey(kKey));  // with its sub-keys
    EXPECT_FALSE(Registry::keyExists(kKey));
    EXPECT_FALSE(Registry::keyExists(std::string(kKey) + "\\Ventanas"));
}

TEST(Registry, RefusesWhatItCannotKeep) {
    std::string error;
    EXPECT_FALSE(Registry::writeValue(kKey, "V", "dos\nlineas", &error));
    EXPECT_FALSE(Registry::writeValue("", "V", "x", &error));
    EXPECT_FALSE(Registry::writeValue(kKey, "a=b", "x", &error));
    // A refused write must not even create the file; a line break in a value, for one, would not
    // fit an INI line.
    EXPECT_FALSE(std::filesystem::exists(Registry::filePath()));
}

TEST(Registry, CreatesTheSettingsFolderWhenMissing) {
    std::filesystem::remove_all(testsupport::settingsFolder());
    ASSERT_TRUE(Registry::writeValue(kKey, "V", "1"));
    EXPECT_EQ(Registry::readString(kKey, "V"), "1");
}

}  // namespace
