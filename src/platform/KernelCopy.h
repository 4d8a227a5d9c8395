// Bytes of one open file appended to another by the system itself, without
// passing through this process: a support file or an envelope of hundreds
// of megabytes is then joined at the speed of the file system.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Copies from `from` (from byte `offset` on, its own position untouched)
// to `to` at its current position, at most `limit` bytes, as far as the
// system will. Returns the bytes copied; `error` is 0 once the source ended
// or the limit was reached, else the errno that stopped the copy (EXDEV,
// EINVAL, ENOSYS, EBADF or EOPNOTSUPP where the two files cannot be joined
// so; the caller then copies the rest itself).
std::uint64_t copyBetweenFiles(int from, std::int64_t offset, int to, std::uint64_t limit, int& error);

// Copies the whole of `source` into `target`, a file that exists and is
// still empty (a name just claimed), with the source's permissions, without
// truncating it: ext4 sends a file truncated to nothing to the disk as soon
// as it is closed, the next fsync of any file then waits while the disk
// takes all of it (tens of milliseconds for a support file), and deleting
// the file later waits for the disk again. 0, or the errno that stopped the
// copy.
int copyIntoEmptyFile(const std::string& source, const std::string& target);

}  // namespace platform
