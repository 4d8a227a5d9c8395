// Reads barcode pictures back with the zxing command-line reader, so that the
// tests check what a scanner sees rather than what the encoder meant.
#pragma once

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace testsupport {

// The output of ZXingReader with the given options on one picture.
inline std::string zxingRead(const std::string& options, const std::string& picture) {
    const std::string command = "ZXingReader " + options + " '" + picture + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!pipe) return out;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, got);
    return out;
}

// The bytes of the first symbol in zxingRead's report (its "Bytes:" line in
// hex). A picture that holds a whole Macro PDF417 set is reported twice, as
// its symbol and as the merged set, so "-bytes" would give them twice.
inline std::string zxingFirstBytes(const std::string& report) {
    const std::size_t at = report.find("Bytes:");
    if (at == std::string::npos) return {};
    const std::size_t from = at + 6;
    std::istringstream hex(report.substr(from, report.find('\n', from) - from));
    std::string bytes;
    for (unsigned value; hex >> std::hex >> value;) bytes.push_back(static_cast<char>(value));
    return bytes;
}

}  // namespace testsupport
