// Official files of any length for the benchmarks: the declarant record of a
// first-quarter return, then issued-invoice records of March at three rates,
// each with a counterpart of its own whose tax number is right and amounts
// that agree, so that a reader finds nothing to reject. Written one record at
// a time, with the record formats of the installed services.
#pragma once

#include <cstdint>
#include <string>

namespace benchsupport {

// The declarant's tax number the files carry.
inline constexpr const char* kDeclarantNif = "B48123459";

// Writes the file (CR LF after each record); false when it cannot be written.
bool writeOfficialFile(const std::string& path, std::int64_t records);

}  // namespace benchsupport
