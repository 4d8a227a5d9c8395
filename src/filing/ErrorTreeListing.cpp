// The error tree's nodes and its printed listing. Widths and positions count
// characters, not bytes, so accented texts wrap where they are seen to.
#include "filing/ErrorTreeListing.h"

#include <unordered_map>

#include "base/ListingText.h"
#include "base/QLG_STR.h"
#include "filing/clsArbolErrores.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace filing {

namespace {

constexpr std::size_t ListingWidth = 110;
// A first colon further right than this does not set the continuation indent. At the limit of 104,
// continuation lines still have 110 - 104 = 6 columns for text.
constexpr std::size_t MaxContinuationIndent = 104;
// Counts listing lines only. The eight header lines come on top, so a full page holds 8 + 78 = 86
// lines.
constexpr std::int32_t LinesPerPage = 85 - 7;
constexpr std::size_t RuleWidth = 125;
constexpr std::size_t LabelColumn = 90;
constexpr std::int32_t LabelWidth = 6;
constexpr std::int32_t TitleWidth = 70;

using Chars = std::vector<std::string_view>;

std::string joined(const Chars& chars, std::size_t from, std::size_t to)
{
    std::string text;
    for (std::size_t i = from; i < to && i < chars.size(); ++i) text += chars[i];
    return text;
}

// The position (from 1) of the last blank in the first `width` characters,
// or `width` when there is none.
std::size_t lngCalcularPosicionCorte(const Chars& chars, std::size_t width)
{
    // Since positions count from 1, the result is also the number of characters to take, the blank
    // included: "uno dos tres" with width 7 gives 4, so the piece is "uno ". The width must be at
    // least 1, because a result of 0 would keep SepararEnTrozos from moving forward.
    for (std::size_t position = width; position >= 1; --position)
        if (position <= chars.size() && chars[position - 1] == " ") return position;
    return width;
}

// The text cut into pieces of at most `width` characters at blanks; a text
// exactly `width` long is split too, which may leave an empty last piece.
void SepararEnTrozos(const Chars& chars, std::size_t from, std::size_t width, std::vector<std::string>& pieces)
{
    // With width 7, "uno dos tres" becomes "uno ", "dos " and "tres". Each cut lies between 1 and
    // `width`, and a cut is made only while at least `width` characters remain, so `from` moves on
    // every turn and never passes the end.
    while (true) {
        const std::size_t length = chars.size() - from;
        if (length < width) {
            pieces.push_back(joined(chars, from, chars.size()));
            return;
        }
        const Chars rest(chars.begin() + static_cast<std::ptrdiff_t>(from), chars.end());
        const std::size_t cut = lngCalcularPosicionCorte(rest, width);
        pieces.push_back(joined(chars, from, from + cut));
        from += cut;
    }
}

// Adds one node's line to the listing. A line over 110 characters keeps its first piece as it
// stands, and the rest is cut again to the narrower width left beside the continuation indent.
void appendWrapped(const std::string& line, std::size_t indent, std::vector<std::string>& listing)
{
    const Chars chars = runtime::characters(line);
    if (chars.size() <= ListingWidth) {
        listing.push_back(line);
        return;
    }
    // Continuations align with the text after the first colon and its blank: in "  Campo: texto"
    // the colon has index 7, so k is 9 and 101 columns remain. Without a colon, or with the first
    // one too far right, the node's own indent is used; later colons are not tried.
    std::size_t k = indent;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == ":") {
            if (i + 2 <= MaxContinuationIndent) k = i + 2;
            break;
        }
    }
    const std::size_t cut = lngCalcularPosicionCorte(chars, ListingWidth);
    listing.push_back(joined(chars, 0, cut));
    // Nodes so deep that their indent leaves no room still move forward one
    // character a line.
    const std::size_t width = ListingWidth > k ? ListingWidth - k : 1;
    std::vector<std::string> pieces;
    SepararEnTrozos(chars, cut, width, pieces);
    // The trim drops the blank each piece was cut at, so continuation text starts exactly at
    // column k.
    for (const std::string& piece : pieces) listing.push_back(std::string(k, ' ') + runtime::trim(piece));
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

}  // namespace

// The trims remove the blank left in front when the earlier parts are missing: a value of 12 alone
// gives "'12'", and with the field Campo it gives "Campo: '12'".
std::string strLineaError(const ErrorEntry& p_Error)
{
    std::string line;
    if (!p_Error.strCampo.empty()) line = p_Error.strCampo + ":";
    if (!p_Error.strDescripcion.empty()) line = runtime::trim(line + " " + p_Error.strDescripcion);
    if (!p_Error.strValor.empty()) line = runtime::trim(line + " '" + p_Error.strValor + "'");
    return line;
}

// Builds the nodes in one pass, so a parent must come before its children in the collection. A
// group left out never enters `levels`, and therefore its own descendants are left out as well.
std::vector<ErrorTreeNode> errorTreeNodes(const runtime::Collection& p_colErrores, const std::function<void()>& p_Avance)
{
    std::vector<ErrorTreeNode> nodes;
    std::unordered_map<std::string, std::int16_t> levels;  // key of every node added, with its level
    std::int32_t counted = 0;
    auto formLoad = [](const std::string& text) { platform::MsgBox(text, platform::vb::Information, "Form Load"); };
    for (const runtime::Variant& item : p_colErrores) {
        // Counted before the null check, so an item that is no group still uses up one of the 1000
        // places.
        ++counted;
        if (p_Avance) p_Avance();
        if (counted > MaxShownGroups) break;
        const GrupoErroresPtr group = item.objectAs<clsGrupoErrores>();
        if (!group) continue;
        ErrorTreeNode node;
        node.strClave = group->strClave;
        node.strClavePadre = group->strClavePadre;
        node.strTexto = group->strDescripcion;
        node.booDesplegado = group->booDesplegado;
        if (!group->strClavePadre.empty()) {
            const auto parent = levels.find(group->strClavePadre);
            if (parent == levels.end()) {
                const std::string missing = runtime::systemText("errortree.nodeMissing", {group->strClavePadre});
                formLoad(missing);
                formLoad(missing);
                if (group->intImagen() > 0) formLoad(missing);
                for (std::size_t i = 0; i < group->colErrores.size(); ++i) formLoad(missing);
                continue;
            }
            node.intNivel = static_cast<std::int16_t>(parent->second + 1);
            // Default picture of a nested group; a top-level group stays at 0. A positive
            // intImagen() of the group replaces either one below.
            node.intImagen = 2;
        }
        if (group->intImagen() > 0) node.intImagen = group->intImagen();
        // emplace keeps the first entry, so when a key is repeated the later group is still
        // listed, but children naming that key take their level from the first.
        levels.emplace(node.strClave, node.intNivel);
        nodes.push_back(node);
        for (const ErrorEntry& error : group->colErrores) {
            const std::string line = strLineaError(error);
            if (runtime::trim(line).empty()) continue;
            // The values follow the declaration order of ErrorTreeNode; the last false is
            // booGrupo, which marks the node as an error line. Its level is one below its group.
            nodes.push_back({"", group->strClave, line, static_cast<std::int16_t>(node.intNivel + 1), 1, false, false});
        }
    }
    return nodes;
}

std::vector<std::string> errorTreeListing(const std::vector<ErrorTreeNode>& p_Nodos)
{
    std::vector<std::string> listing;
    std::int32_t counted = 0;
    std::int16_t previous = 0;
    for (const ErrorTreeNode& node : p_Nodos) {
        // The limit counts nodes, not wrapped lines: exactly 5000 nodes print without the notice,
        // and the 5001st is replaced by it.
        if (++counted > MaxListedNodes) {
            listing.push_back("---------- Listado truncado por excesivo número de líneas -------------");
            break;
        }
        // One separator line is added however many levels are climbed, for example from an error
        // line at level 2 to a group at level 0. `previous` starts at 0, so the listing never
        // opens with a separator.
        if (node.intNivel < previous) listing.push_back(" ");
        previous = node.intNivel;
        const std::size_t indent = 2 * static_cast<std::size_t>(node.intNivel);
        appendWrapped(blanks(indent) + node.strTexto, indent, listing);
    }
    return listing;
}

std::vector<std::string> errorTreeHeader(const ListingHeader& p_Cabecera, std::int32_t p_lngPagina,
                                         std::int32_t p_lngPaginas)
{
    const bool castilian = runtime::trimUpper(p_Cabecera.strIdioma) == "C";
    auto label = [&](const char* cas, const char* eus) {
        return QLG_STR::strJustificar(castilian ? cas : eus, QLG_STR::CampoTexto, QLG_STR::AlineadoDerecha, LabelWidth);
    };
    std::string title = QLG_STR::strJustificar(p_Cabecera.strTitulo, QLG_STR::CampoTexto, QLG_STR::AlineadoIzquierda,
                                               TitleWidth);
    // Pads by characters, so accented titles still line up. The min keeps the unsigned subtraction
    // from wrapping when the title has more than 70 characters. On the time line, 5 + 70 + 15 = 90
    // puts the label in the same column as the others.
    title += blanks(TitleWidth - std::min<std::size_t>(TitleWidth, runtime::charCount(title)));
    const std::string rule(RuleWidth, '_');
    return {
        rule,
        blanks(RuleWidth),
        blanks(LabelColumn) + label("Fecha", "Data") + " " + p_Cabecera.strFecha,
        blanks(5) + title + blanks(15) + label("Hora", "Ordua") + " " + p_Cabecera.strHora,
        blanks(LabelColumn) + label("Página", "Orria") + " " + std::to_string(p_lngPagina) + "/" +
            std::to_string(p_lngPaginas),
        blanks(LabelColumn) + label("Modelo", "Eredua") + " " + runtime::trim(p_Cabecera.strModelo),
        rule,
        blanks(RuleWidth),
    };
}

std::vector<std::vector<std::string>> errorTreePages(const std::vector<std::string>& p_Listado,
                                                     const ListingHeader& p_Cabecera)
{
    std::vector<std::vector<std::string>> pages;
    const auto total = static_cast<std::int32_t>(p_Listado.size());
    // Rounds up: 78 lines give 155 / 78 = 1 page, 79 give 156 / 78 = 2, and none give 77 / 78 = 0.
    // The count is needed before the loop because every header shows the total.
    const std::int32_t count = (total + LinesPerPage - 1) / LinesPerPage;
    for (std::int32_t page = 0; page < count; ++page) {
        std::vector<std::string> lines = errorTreeHeader(p_Cabecera, page + 1, count);
        const auto first = p_Listado.begin() + static_cast<std::ptrdiff_t>(page) * LinesPerPage;
        // The last page may be short, so its end is held to the size of the listing: with 79
        // lines, page 2 takes only the line at index 78.
        const auto last = p_Listado.begin() + std::min<std::ptrdiff_t>(total, (page + 1) * LinesPerPage);
        lines.insert(lines.end(), first, last);
        pages.push_back(std::move(lines));
    }
    return pages;
}

bool writeErrorTreeListing(const std::string& p_strFichero, const std::vector<std::vector<std::string>>& p_Paginas)
{
    std::vector<listing::Line> lines;
    for (const auto& page : p_Paginas) {
        // The lines of all pages go into one flat list; the first line of the page just added is
        // found by counting back page.size() entries. Each page after the first must therefore
        // hold at least one line, which the header guarantees for pages from errorTreePages.
        for (const std::string& text : page) lines.push_back({text, false});
        // Every later page begins with a form feed before its first line.
        if (&page != &p_Paginas.front()) lines[lines.size() - page.size()].text.insert(0, "\f");
    }
    return listing::writeListingFile(p_strFichero, lines);
}

}  // namespace filing
