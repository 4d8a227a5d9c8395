// The fifteen field type codes of the format tables: the formatting class
// of each, the marks that the marked numeric types put around the value, and
// the default of each type when the format table gives none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace formats {

enum class FieldClass {
    TXT,        // "FTO_TXT"
    NUM,        // "FTO_NUM"
    NUM_SIGNO,  // "FTO_NUM+-"
    NUMN,       // "FTO_NUMN"
    DEC3,       // "FTO_DEC3" (signed)
    DEC3_MAS,   // "FTO_DEC3+" (unsigned)
    CENT,       // "FTO_CENT"
    CENT_SIGNO, // "FTO_CENT+-"
    CENT3,      // "FTO_CENT3"
    CENT3_SIGNO // "FTO_CENT3+-"
};

struct FieldKind {
    std::string_view codigo;
    FieldClass clase;
    std::string_view prefijo;
    std::string_view sufijo;
    std::string_view defecto;
};

// The entry of a type code compared exactly; null for a code outside the table.
const FieldKind* findFieldKind(std::string_view codigo);
// The class's code text ("FTO_NUM+-"...).
const char* classCode(FieldClass clase);
// The codes in the order in which they are offered.
const std::vector<std::string>& fieldKindCodes();

}  // namespace formats
