// The listing's lines: B5 margins, rule lines as long as the column line,
// column titles always left-aligned, cells aligned as their headers.
#include "base/ListingText.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/FileFailure.h"
#include "base/QLG_STR.h"
#include "base/RegionalForms.h"
#include "platform/CodePage.h"
#include "runtime/Text.h"
#include "platform/Failure.h"
#include "platform/TempFile.h"

namespace listing {

namespace {

constexpr const char* Title = "Imprimir";
const std::string B5(5, ' ');
const std::string B10(10, ' ');

// Any value other than 1 or 2 falls back to left alignment.
std::int16_t justification(std::int32_t alignment)
{
    if (alignment == 1) return QLG_STR::AlineadoDerecha;
    if (alignment == 2) return QLG_STR::AlineadoCentro;
    return QLG_STR::AlineadoIzquierda;
}

// The width of header `position` (0-based); a missing one is reported.
bool widthOf(const std::vector<std::int32_t>& widths, std::size_t position, std::int32_t& width)
{
    return platform::guarded(Title, [&] {
        // Raised inside guarded so that the failure is reported there; the width is then left
        // untouched and the caller skips the column.
        if (position >= widths.size()) throw platform::Failure(runtime::standardDescription(9), 9);
        width = widths[position];
        return true;
    });
}

}  // namespace

std::vector<std::int32_t> widthsFromTags(const std::vector<std::string>& tags)
{
    std::vector<std::int32_t> widths;
    for (const std::string& tag : tags) {
        std::int32_t width = 0;
        // A number that does not fit leaves 0, which buildListing takes as a column to omit. The
        // entry is still added, because widths are matched to headers by position.
        if (!regional::roundToLong(regional::Val(tag), width)) width = 0;
        widths.push_back(width);
    }
    return widths;
}

std::vector<Line> buildListing(const std::string& title, const std::vector<std::int32_t>& widths,
                               const std::vector<Header>& headers, const std::vector<std::vector<std::string>>& rows,
                               const std::vector<std::string>& extraTitles, runtime::Date moment,
                               Etiquetas labels)
{
    const bool castilian = labels == Etiquetas::Castellano;
    // These five blanks and the margin put before the line later make ten, the same start as the
    // B10 of each row, so titles stand above their cells.
    std::string columns = B5;
    for (std::size_t i = 0; i < headers.size(); ++i) {
        std::int32_t width = 0;
        // The rows below use this same test. Both must leave out the same columns, or the cells
        // would slide under the wrong titles.
        if (!widthOf(widths, i, width) || width <= 0) continue;
        columns += QLG_STR::strJustificarTexto(headers[i].text, QLG_STR::AlineadoIzquierda, width) + " ";
    }
    columns += B5;
    // Counted in characters, not bytes, so that an accented title does not lengthen the rule.
    // Widths 10 and 8 give 5 + 11 + 9 + 5 = 30 hyphens, each column bringing one blank behind it.
    const std::string rule = B5 + std::string(runtime::charCount(columns), '-');

    std::vector<Line> lines;
    lines.push_back({rule});
    lines.push_back({""});
    for (const std::string& extra : extraTitles) lines.push_back({B10 + extra, true});
    lines.push_back({B5 + (castilian ? "     Listado     : " : "     Listatu/Listado : ") + title, true});
    lines.push_back({B5 + (castilian ? "     Fecha       : " : "     Data/Fecha      : ") + moment.toDMY('/'), true});
    lines.push_back({B5 + (castilian ? "     Hora        : " : "     Ordua/Hora      : ") + moment.toTime(), true});
    lines.push_back({""});
    lines.push_back({rule});
    lines.push_back({B5 + columns});
    lines.push_back({rule});
    lines.push_back({""});
    for (const auto& row : rows) {
        std::string line = B10;
        for (std::size_t i = 0; i < headers.size(); ++i) {
            std::int32_t width = 0;
            if (!widthOf(widths, i, width) || width <= 0) continue;
            // A short row is filled up with empty cells, which still take their full width and
            // keep later columns in place. Cells beyond the last header are not printed.
            const std::string cell = i < row.size() ? row[i] : std::string();
            line += QLG_STR::strJustificarTexto(cell, justification(headers[i].alignment), width) + " ";
        }
        lines.push_back({line});
    }
    lines.push_back({""});
    lines.push_back({rule});
    return lines;
}

bool writeListingFile(const std::string& path, const std::vector<Line>& lines)
{
    return platform::guarded(Title, [&] {
        std::string content;
        for (const Line& line : lines) content += line.text + "\r\n";
        const std::string encoded = platform::fromUtf8Lossy(platform::CodePage::Ansi, content);
        // The new file has to lie in the target's own folder, because a rename cannot move a file
        // between file systems. A bare file name has no parent path and means the current folder.
        std::string folder = std::filesystem::path(path).parent_path().string();
        if (folder.empty()) folder = ".";
        platform::TempFile replacement;
        std::string error;
        int cause = 0;
        // The folder's own cause: a missing folder is not a refused one.
        if (!replacement.create("LST", ".TMP", folder, &error, &cause)) throw base::fileFailure(cause ? cause : EIO, path);
        {
            std::ofstream out(replacement.path(), std::ios::binary | std::ios::trunc);
            out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
            // Closed before the test, since buffered bytes may only reach the file now and a full
            // disk would show up here. The target has not been touched yet at this point.
            out.close();
            if (!out) throw base::fileFailure(EIO, path);
        }
        // Takes the place of an existing file in one step, so a reader finds either the old
        // listing or the complete new one.
        if (std::rename(replacement.path().c_str(), path.c_str()) != 0) throw base::fileFailure(errno, path);
        // Given up only after the rename has succeeded; on every failure before this, the
        // temporary file still belongs to this object.
        replacement.release();
        return true;
    });
}

}  // namespace listing
