// Reads the XML files the program writes with a real parser (libxml2's
// xmllint), so that the tests check what a reader of the file gets rather
// than the lines the writer meant.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace testsupport {

namespace detail {
inline std::string runForOutput(const std::string& command, int& status) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    status = -1;
    if (!pipe) return out;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, got);
    status = pclose(pipe.release());
    return out;
}
}  // namespace detail

// The parser's complaints about the file; empty when it is well-formed.
inline std::string xmlComplaints(const std::string& path) {
    int status = 0;
    std::string out = detail::runForOutput("xmllint --noout '" + path + "' 2>&1", status);
    if (status != 0 && out.empty()) out = "xmllint failed on " + path;
    return out;
}

// The value of an XPath expression over the file, as the parser reads it
// (references undone, in UTF-8), e.g. "string((//VALOR)[2])".
inline std::string xmlValue(const std::string& path, const std::string& expression) {
    int status = 0;
    std::string value = detail::runForOutput("xmllint --xpath '" + expression + "' '" + path + "' 2>/dev/null", status);
    if (!value.empty() && value.back() == '\n') value.pop_back();  // the tool ends what it prints with one
    return value;
}

}  // namespace testsupport
