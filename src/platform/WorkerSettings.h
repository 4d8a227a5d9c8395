// How a loop over a large book's records hands them to workers: on this many
// threads beside the loop (-1: as many as the machine spares, 0: none), a
// block of rows at a time, for a book of at least so many rows. Tests set
// them to see the workers at work on a small book.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct WorkerSettings {
    int workers = -1;
    std::size_t blockRows = 256;
    std::int64_t leastRows = 4096;
};

}  // namespace platform
