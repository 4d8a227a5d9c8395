#include "TestEnvironment.h"

#include "runtime/SystemTexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace testsupport {
namespace {

platform::ScriptedUserInterface* g_ui = nullptr;
std::filesystem::path g_root;

class PerTestSetUp : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrelo-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            ADD_FAILURE() << "cannot create the test's temporary tree";
            return;
        }
        g_root = pattern;
        for (const char* folder : {"install", "settings", "tmp"}) std::filesystem::create_directories(g_root / folder);
        setenv("OSTRELO_PROGRAM_DIR", OSTRELO_PROGRAM_BUILD_DIR, 1);
        setenv("OSTRELO_INSTALL_DIR", (g_root / "install").c_str(), 1);
        setenv("OSTRELO_SETTINGS_DIR", (g_root / "settings").c_str(), 1);
        setenv("OSTRELO_TEMP_DIR", (g_root / "tmp").c_str(), 1);

        auto scripted = std::make_unique<platform::ScriptedUserInterface>(
            [](const std::string& what) { ADD_FAILURE() << "unexpected box: " << what; });
        g_ui = scripted.get();
        platform::installUserInterface(std::move(scripted));
        // Every test starts in Castilian, whatever the test before it chose.
        runtime::setSystemLanguage("C");
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        if (g_ui && g_ui->pendingAnswers() != 0)
            ADD_FAILURE() << g_ui->pendingAnswers() << " queued answer(s) were never asked for";
        platform::installUserInterface(nullptr);
        g_ui = nullptr;
        std::error_code ignored;
        if (!g_root.empty()) std::filesystem::remove_all(g_root, ignored);
        g_root.clear();
    }
};

}  // namespace

platform::ScriptedUserInterface& ui() { return *g_ui; }
const std::filesystem::path& tempRoot() { return g_root; }
std::filesystem::path installFolder() { return g_root / "install"; }
std::filesystem::path settingsFolder() { return g_root / "settings"; }
std::filesystem::path tempFolder() { return g_root / "tmp"; }
std::filesystem::path programFolder() { return OSTRELO_PROGRAM_BUILD_DIR; }

}  // namespace testsupport

// Options of the sanitizers, built into every test program: ctest hands the
// tests only one environment variable of a list, so they cannot come from there.
// Leaks inside these third-party libraries are reported at exit and are not
// ours; Qt itself is not listed, so a leak through Qt objects we create shows.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
// The leak check's reading of dynamic TLS blocks (those of libraries loaded
// late, Qt's plugins among them) sometimes takes a block for an old glibc's
// and reads an address that is none: the check then dies at the program's
// exit, a run that did its work ends with code 1. Static TLS is still read.
constexpr const char* kSanitizerOptions = "detect_leaks=1:intercept_tls_get_addr=0";
extern "C" const char* __asan_default_options() { return kSanitizerOptions; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

int main(int argc, char** argv) {
    // Every test runs under the same locale, whatever the machine's.
    setenv("LC_ALL", "C.UTF-8", 1);
    // The programs a test starts (the print module, the main program) take the
    // same options; those the caller gave still win.
    const char* given = std::getenv("ASAN_OPTIONS");
    const std::string options = given && *given ? std::string(kSanitizerOptions) + ":" + given : kSanitizerOptions;
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::PerTestSetUp);
    return RUN_ALL_TESTS();
}
