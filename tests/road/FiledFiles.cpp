/*
 * Gets at PDFs and zip archives by running command line tools and reading their output, and at
 * blank forms and reference tables by reading the source tree's own files as text. PDF words and
 * form boxes both end up in millimetres on the same sheet, so a check can look for a printed word
 * inside the box it belongs to. Tables are read into rows keyed by column name, and record layouts
 * are built from those rows. A tool that fails gives an empty result instead of an exception,
 * while a malformed number in a layout table throws.
 */
#include "road/FiledFiles.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace roadtest {

namespace fs = std::filesystem;

namespace {

// Where the PDF library draws each 190 x 277 mm form on the A4 sheet.
constexpr double kIzquierda = 6, kArriba = 9;

// What a command writes on its standard output; nullopt when it fails.
std::optional<std::string> commandOutput(const std::string& p_strOrden)
{
    // The order is run by the shell, which is what makes the callers' redirection of error output
    // work.
    std::FILE* process = ::popen(p_strOrden.c_str(), "r");
    if (!process) return std::nullopt;
    std::string out;
    char block[4096];
    // Appended by length and not as a C string, so zero bytes in an extracted zip member are kept.
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, process)) > 0;) out.append(block, n);
    // A nonzero exit status discards whatever was read, so callers never take partial output for a
    // full result.
    if (::pclose(process) != 0) return std::nullopt;
    return out;
}

std::string shellQuoted(const std::string& p_strTexto) { return "'" + p_strTexto + "'"; }

std::string formSvg(const std::string& p_strForma)
{
    return fileText(fs::path(OSTRELO_SOURCE_DIR) / "refdata/forms" / (p_strForma + ".svg"));
}

}  // namespace

// Read in binary, so line ends and lengths stay as on disk. A file that cannot be opened gives an
// empty text, the same as an empty file.
std::string fileText(const fs::path& p_Ruta)
{
    std::ifstream in(p_Ruta, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<Page> pdfPages(const fs::path& p_Pdf)
{
    const std::optional<std::string> html =
        commandOutput("pdftotext -bbox " + shellQuoted(p_Pdf.string()) + " - 2>/dev/null");
    if (!html) return {};
    std::vector<Page> pages;
    // The raw string needs its own delimiter because the pattern contains a closing parenthesis
    // followed by a quote, which would end a plain one.
    const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    // pdftotext measures in points, 72 to the inch: a sheet 595 points wide comes to about 209.9
    // mm.
    const double mm = 25.4 / 72;
    std::size_t at = html->find("<page ");
    while (at != std::string::npos) {
        const std::size_t end = html->find("</page>", at);
        // A page with no closing tag takes the rest of the text. The piece is kept in a named
        // string because the regex iterators point into it.
        const std::string body = html->substr(at, end == std::string::npos ? std::string::npos : end - at);
        Page page;
        for (auto it = std::sregex_iterator(body.begin(), body.end(), word); it != std::sregex_iterator(); ++it)
            page.push_back({{std::stod((*it)[1]) * mm, std::stod((*it)[2]) * mm, std::stod((*it)[3]) * mm,
                             std::stod((*it)[4]) * mm},
                            (*it)[5]});
        // A page without words is added too, so the index in the result stays the page's place in
        // the PDF.
        pages.push_back(std::move(page));
        at = html->find("<page ", at + 1);
    }
    return pages;
}

// Moves each box from the form's own origin to the sheet's and turns width and height into a far
// corner: x 10, y 20, width 30, height 5 gives (16, 29) to (46, 34). The pattern expects the
// attributes in exactly this order; a rect written otherwise is passed over, and a repeated
// counter keeps the last box.
std::map<int, Area> formBoxes(const std::string& p_strForma)
{
    std::map<int, Area> boxes;
    const std::string svg = formSvg(p_strForma);
    const std::regex rect(R"re(<rect id="K_(\d+)" x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it) {
        const double x = std::stod((*it)[2]) + kIzquierda;
        const double y = std::stod((*it)[3]) + kArriba;
        boxes[std::stoi((*it)[1])] = {x, y, x + std::stod((*it)[4]), y + std::stod((*it)[5])};
    }
    return boxes;
}

// Finds the line by its fixed position in the drawing, so a form with its title elsewhere gives an
// empty text.
std::string formTitle(const std::string& p_strForma)
{
    const std::string svg = formSvg(p_strForma);
    // The heading's second line: the form's name in bold under the treasury's.
    const std::regex title(R"re(<text x="40" y="14"[^>]*>([^<]*)</text>)re");
    std::smatch found;
    return std::regex_search(svg, found, title) ? found[1].str() : std::string();
}

std::vector<TableRow> referenceRows(const std::string& p_strTabla)
{
    std::istringstream in(fileText(fs::path(OSTRELO_SOURCE_DIR) / "refdata" / p_strTabla));
    std::vector<TableRow> rows;
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        // getline leaves the carriage return of a CRLF file, which would otherwise become part of
        // the last column's name or value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::istringstream split(line);
        for (std::string cell; std::getline(split, cell, '\t');) cells.push_back(cell);
        // The first line with any cells gives the column names; the later ones are rows.
        if (names.empty()) {
            names = cells;
            continue;
        }
        TableRow row;
        // Every row gets every column. getline yields no cell after a final tab, so with columns
        // A, B and C the line "1", tab, is one cell, and B and C are filled in as empty. Cells
        // beyond the names are dropped.
        for (std::size_t i = 0; i < names.size(); ++i) row[names[i]] = i < cells.size() ? cells[i] : "";
        rows.push_back(std::move(row));
    }
    return rows;
}

// The table gives only an order and a length for each field; the offsets are worked out here. A
// column missing from the table, other than DEFINE_REG, makes at() throw, so a wrong table does
// not pass as an empty layout.
std::vector<Field> recordLayout(const std::string& p_strTabla, const std::string& p_strFormato)
{
    std::vector<std::pair<int, Field>> ordered;
    for (const TableRow& row : referenceRows(p_strTabla))
        if (row.at("TIPO_REG") == p_strFormato)
            ordered.push_back({std::stoi(row.at("ORDEN")),
                               {row.at("NOMBRE"), 0, std::stoul(row.at("LONGITUD")),
                                row.count("DEFINE_REG") && row.at("DEFINE_REG") == "S" ? row.at("VAL_DEF") : ""}});
    // Sorted by number, so 10 follows 9, and fields with an equal order keep their place in the
    // file.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Field> fields;
    std::size_t offset = 0;
    // Each field starts where the one before it ends: lengths 1, 3 and 4 give offsets 0, 1 and 4.
    // This needs the sorted order.
    for (auto& [order, field] : ordered) {
        field.offset = offset;
        offset += field.length;
        fields.push_back(field);
    }
    return fields;
}

// Lists the archive first, one name per line, and extracts only when there is a single entry; a
// folder entry counts as one too. The name is written to p_strNombre just before extracting, so it
// may be set even when the result is nullopt.
std::optional<std::string> onlyZipMember(const fs::path& p_Zip, std::string& p_strNombre)
{
    const std::optional<std::string> names = commandOutput("unzip -Z1 " + shellQuoted(p_Zip.string()) + " 2>/dev/null");
    if (!names) return std::nullopt;
    std::istringstream list(*names);
    std::vector<std::string> members;
    for (std::string name; std::getline(list, name);)
        if (!name.empty()) members.push_back(name);
    if (members.size() != 1) return std::nullopt;
    p_strNombre = members.front();
    return commandOutput("unzip -p " + shellQuoted(p_Zip.string()) + " " + shellQuoted(p_strNombre) + " 2>/dev/null");
}

}  // namespace roadtest
