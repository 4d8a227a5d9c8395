// A small stand-in for the record building of the official file (dictionary
// file forms, custom tag conversions, TXT/NUM field layout), used to check that
// the dictionary rows and the formats together place sample values where the
// public record design puts them. Amounts are exact: cents from decimal text.
#pragma once

#include "refdata/RefdataReader.h"

#include <map>
#include <string>
#include <vector>

namespace refdata {

// Sample values by entity and property, as text: amounts and rates with "."
// as decimal point, whole numbers in digits, dates as DD-MM-YYYY.
using Values = std::map<std::string, std::map<std::string, std::string>>;

class RecordSketch {
public:
    RecordSketch();

    // Builds the record of a format from the entities in order; problems
    // (a field number given twice, a field without value, a value a field
    // refuses, a wrong length) are appended to errors.
    std::string build(const std::string& format, const std::vector<std::string>& entities,
                      const Values& values, std::vector<std::string>& errors) const;

private:
    std::map<std::string, std::vector<Property>> dictionary_;
    std::map<std::string, std::vector<Field>> formats_;
};

}  // namespace refdata
