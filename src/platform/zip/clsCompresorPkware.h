// The PKWARE compression facade: compresses one file into another with the
// implode method (ASCII literals, 4096-byte dictionary; the stream begins
// with the bytes 1 and 6) and restores it. The codec is a module of the
// program folder (libOstreloPkware.so) opened on the first call. A
// compressed file comes from outside: one that ends early, refers before its
// start or expands past maximoExpandido is refused. The destination is
// written to a temporary name and renamed when complete, so a refused file
// leaves nothing behind.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class clsCompresorPkware {
public:
    // Largest restored file (bytes).
    std::uint64_t maximoExpandido = 2ull << 30;
    // The system's error (errno) that made the last call fail while reading,
    // writing or renaming a file (a full disk); 0 after a success or when
    // the stream itself was refused.
    int errorSistema = 0;

    bool bPKWExtract(const std::string& sSource, const std::string& sDestiny);
    bool bPKWCompress(const std::string& sSource, const std::string& sDestiny);
};

}  // namespace platform
