// The text-file destination of the listings: lines in Windows-1252 ending in
// CR LF, written as they come into a new file beside the target, which takes
// the target's name at Cerrar only when every line was written; a run that
// is discarded, or a write that failed, leaves whatever file was there
// before untouched. The pages are written on a thread of their own, in
// order, while the next ones are made; the first write that fails stops the
// writing, as it would one page after the other.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "listings/ListingOutput.h"
#include "platform/TempFile.h"

namespace listings {

class ListingFile : public ListingOutput {
public:
    ListingFile();
    ~ListingFile() override;
    ListingFile(const ListingFile&) = delete;
    ListingFile& operator=(const ListingFile&) = delete;

    // Starts the new file beside the target; false with the failure raised
    // when the folder refuses it.
    void Abrir(const std::string& p_strRuta);
    bool booAbierto() const { return m_file != nullptr; }
    void EscribirPagina(const std::vector<std::string>& p_Lineas) override;
    // Closes the file and gives it the target's name; raises when a line
    // could not be written or the rename fails (the target is then untouched).
    void Cerrar();
    // Closes and removes the new file; the target stays as it was.
    void Descartar();

private:
    class Writer;
    // Waits for every page handed to the writer; the error of the first
    // write that failed, or 0.
    int stopWriting();

    std::string m_target;
    platform::TempFile m_replacement;
    std::FILE* m_file = nullptr;
    std::unique_ptr<Writer> m_writer;  // while the file is open
    int m_error = 0;
};

}  // namespace listings
