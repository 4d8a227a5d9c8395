// Where the finished pages of a listing go: the preview text, a printer or a
// text file. A page is handed over whole, footer included; the destination
// decides what a page break is.
#pragma once

#include <string>
#include <vector>

namespace listings {

class ListingOutput {
public:
    virtual ~ListingOutput() = default;
    virtual void EscribirPagina(const std::vector<std::string>& p_Lineas) = 0;
};

}  // namespace listings
