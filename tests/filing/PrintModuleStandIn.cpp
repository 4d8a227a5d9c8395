// Stands in for the print module in the launch tests. Its one argument is the
// parameter file; from section [StandIn] of that file it takes what to do:
// "Arguments" names a file that receives the arguments it got, one a line;
// "Log" names a file whose content becomes the errors file (FICHEROERRORES);
// "WaitFor" names a file whose appearance it waits for before ending (so a
// test can look at the caller while it runs); "Exit" is its exit status.
// A caller that writes the parameter file itself, as the filing hand-over
// does, leaves [StandIn] out: the section is then read from the file named by
// the environment variable PRELMO_STAND_IN.
#include "platform/IniFile.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 2) return 90;
    const std::string parameters = argv[1];
    const char* fallback = std::getenv("PRELMO_STAND_IN");
    const auto key = [&](const char* section, const char* name) {
        std::string value = platform::IniFile::readString(parameters, section, name, "", 1024);
        if (value.empty() && fallback && std::string(section) == "StandIn")
            value = platform::IniFile::readString(fallback, section, name, "", 1024);
        return value;
    };
    if (const std::string target = key("StandIn", "Arguments"); !target.empty()) {
        std::ofstream out(target, std::ios::binary);
        for (int n = 1; n < argc; ++n) out << argv[n] << "\n";
    }
    if (const std::string log = key("StandIn", "Log"); !log.empty()) {
        std::ifstream in(log, std::ios::binary);
        std::ofstream out(key("Parametros", "FICHEROERRORES"), std::ios::binary);
        out << in.rdbuf();
    }
    if (const std::string marker = key("StandIn", "WaitFor"); !marker.empty()) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string status = key("StandIn", "Exit");
    return status.empty() ? 0 : std::stoi(status);
}
