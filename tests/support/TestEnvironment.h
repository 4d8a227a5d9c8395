// What every test gets before it starts: its own temporary tree (installation,
// settings and temp folders point into it through the OSTRELO_* variables; the
// program folder is the build's), a fresh scripted user interface and the
// program's texts in Castilian. Boxes that the test did not answer, and
// answers it queued but nobody asked for, fail the test.
#pragma once

#include "platform/ScriptedUserInterface.h"

#include <filesystem>

namespace testsupport {

// The scripted user interface installed for the running test.
platform::ScriptedUserInterface& ui();

// The running test's temporary tree and its folders.
const std::filesystem::path& tempRoot();
std::filesystem::path installFolder();
std::filesystem::path settingsFolder();
std::filesystem::path tempFolder();
// The build tree's program folder: executables and generated databases.
std::filesystem::path programFolder();

}  // namespace testsupport
