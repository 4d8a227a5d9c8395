// What the common-format tests share: the caller's values by object and
// property that the envelope reads, and files in the test's own tree.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace xmltest {

// CABECERA with every property the header reads (model as given, the rest
// short texts) and XML with RDO, IMPORTETOTAL and FP.
runtime::CollectionPtr headerValues(const std::string& model = "340", bool withXml = true);
void setValue(runtime::Collection& values, const std::string& object, const std::string& property,
              const std::string& value);

std::string readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);
// Lines joined with CR LF, each ended by it.
std::string crlf(const std::vector<std::string>& lines);
std::vector<std::string> lines(const std::string& bytes);

}  // namespace xmltest
