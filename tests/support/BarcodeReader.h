// Reads barcode pictures back with the zxing command-line reader, so that the
// tests check what a scanner sees rather than what the encoder meant.
#pragma once

#include <cstdio>
#include <memory>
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

}  // namespace testsupport
