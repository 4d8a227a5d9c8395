// The fixed-pitch text listing of a list: a title block, the column titles
// between rule lines and one line per row, every column fitted to a width in
// characters with blanks. Built here without Qt; the list view prints these
// lines on a printer or hands them to writeListingFile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Date.h"

namespace listing {

struct Header {
    std::string text;            // as shown, sort marker included
    std::int32_t alignment = 0;  // 0 left, 1 right, 2 centre
};

struct Line {
    std::string text;
    bool bold = false;  // the title lines, on the printer
};

// The widths read from the headers' tags: the leading number of each tag
// ("." as decimal point), an empty tag giving 0.
std::vector<std::int32_t> widthsFromTags(const std::vector<std::string>& tags);

// The labels of the title block: "Listatu/Listado" or "Listado" alone.
enum class Etiquetas { Bilingues, Castellano };

// The listing's lines. `widths` is by header position; a header without a
// width there is reported ("Imprimir") and left out, as is any width of 0 or
// less. Each row holds the row text and then its sub-items; missing cells
// print as blanks. `moment` gives the date and time lines.
std::vector<Line> buildListing(const std::string& title, const std::vector<std::int32_t>& widths,
                               const std::vector<Header>& headers, const std::vector<std::vector<std::string>>& rows,
                               const std::vector<std::string>& extraTitles, runtime::Date moment,
                               Etiquetas labels = Etiquetas::Bilingues);

// Writes the lines to the file in Windows-1252 with CR LF, through a new file
// beside it that replaces it at the end, so a failed listing never leaves half
// a file. A failure is shown titled "Imprimir" and gives false.
bool writeListingFile(const std::string& path, const std::vector<Line>& lines);

}  // namespace listing
