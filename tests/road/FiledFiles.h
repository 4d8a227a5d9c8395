// Readers of what a filing leaves on disk, written apart from the program's
// own readers so that the road's checks do not lean on the code they check:
// the words of each PDF page with their places (pdftotext -bbox), the boxes
// and title of a blank form (its SVG in refdata/forms), the fields of a
// record by the layout rows of refdata, a reference table as written in the
// source tree, and the one member of a zip archive (unzip).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace roadtest {

std::string fileText(const std::filesystem::path& p_Ruta);

// A rectangle on the A4 sheet, in millimetres from its top left corner.
struct Area {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
struct Word {
    Area at;
    std::string text;
};
using Page = std::vector<Word>;

// The pages of a PDF with their words; empty when pdftotext fails.
std::vector<Page> pdfPages(const std::filesystem::path& p_Pdf);

// The boxes of a blank form ("34001C"...), by counter, where the PDF library
// of the forms puts them on the sheet.
std::map<int, Area> formBoxes(const std::string& p_strForma);
// The form's title, the line that names it under its heading.
std::string formTitle(const std::string& p_strForma);

// The rows of a table of refdata ("TQ340R14/MENSAJES.tsv"), each by its
// column names, in file order.
using TableRow = std::map<std::string, std::string>;
std::vector<TableRow> referenceRows(const std::string& p_strTabla);

// The fields of one record format of a layout table (by its TIPO_REG
// column): name, offset from 0 and length, in ORDEN order, and the value
// that tells the format's records apart when the field is one of those.
struct Field {
    std::string name;
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string definingValue;
};
std::vector<Field> recordLayout(const std::string& p_strTabla, const std::string& p_strFormato);

// The one member of a zip archive, with its name; nullopt when the archive
// does not hold exactly one.
std::optional<std::string> onlyZipMember(const std::filesystem::path& p_Zip, std::string& p_strNombre);

}  // namespace roadtest
