// The cause of a failure of libzip said in the user's language, from the
// program's catalogue: libzip's own texts are English and never reach a box.
#pragma once

#include <string>

namespace platform {

// The cause of libzip's error code (ZIP_ER_*), with the system error that
// libzip recorded beside it (0 when none): a system error is told as the
// system's cause, so a full disk while writing an archive is a full disk.
std::string causeOfZipError(int zipCode, int systemError);

}  // namespace platform
