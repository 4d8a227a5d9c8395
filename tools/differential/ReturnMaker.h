// Returns made from a seed, the same on every build: a declarant and header
// that change from return to return, and records spread over the books, in
// which every third record is deliberately wrong and the one after it right,
// amounts at and near the limits of their fields, and counterpart names with
// a letter outside ASCII at every place of the name. Only the dictionary's
// by-name writes and the books' own store are used, so that the maker builds
// against any tree that keeps those.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace books {
class clsLibroFacturas;
}

namespace differential {

// A generator of numbers that gives the same sequence for a seed everywhere.
class Sequence {
public:
    explicit Sequence(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next();
    std::uint64_t below(std::uint64_t bound) { return next() % bound; }

private:
    std::uint64_t m_state;
};

struct MadeReturn {
    runtime::CollectionPtr declarant, header;
    // DECLARANTE and DECLARACION, as the official file's writer takes them.
    runtime::CollectionPtr data;
    std::string identificativo, nif, periodo, motivo, nombre;
    int records = 0;
    int wrongRecords = 0;
    int books = 0;  // the books that hold a record
};

// The declarant and header of return `index` of the run.
MadeReturn makeReturn(std::uint64_t seed, int index, bool filed);

// Fills the return's new book with its records in one transaction. A filed
// return gets only findings that leave it fileable (warnings). False, with a
// line on stderr, when the book cannot be filled.
bool fillReturn(books::clsLibroFacturas& book, MadeReturn& made, std::uint64_t seed, int index, bool filed);

}  // namespace differential
