/*
 * Each call on the surface becomes one line of space-separated words appended to operations, in
 * call order, so a test compares plain strings instead of pixels. Nothing is drawn, no file is
 * opened and no argument is refused. Three calls also leave state behind that the getters in the
 * class body answer from: the selected printer, the font with its size, and the orientation. A
 * caller must therefore set the font before it asks for a text height or a font name, or it gets
 * the defaults.
 */
#include "support/RecordingSurface.h"

#include <cstdio>

#include "base/QLG_FIC.h"
#include "runtime/Text.h"

namespace printengine {

namespace {

std::string twips(std::int32_t value)
{
    return std::to_string(value);
}

}  // namespace


void RecordingSurface::selectPrinter(const std::string& name)
{
    // The name is not looked up in printerNames, so a test can select a printer that the list
    // lacks.
    current = name;
    operations.push_back("printer " + name);
}

void RecordingSurface::setFont(const std::string& name, double points)
{
    // textHeight() multiplies this by twipsPerPoint: 10 points at 23.4 give 234, whatever the
    // text.
    m_points = points;
    // Both sides of the comparison go through trimUpper, and fontName() later returns that form
    // rather than the name as it was asked for.
    const std::string wanted = runtime::trimUpper(name);
    bool missing = false;
    for (const std::string& font : missingFonts)
        if (runtime::trimUpper(font) == wanted) missing = true;
    // ARIAL is the substitute even when missingFonts lists it too.
    m_font = missing ? std::string("ARIAL") : wanted;
    char size[32];
    // %g drops trailing zeros, so 8.0 is recorded as "8" and 8.5 as "8.5".
    std::snprintf(size, sizeof size, "%g", points);
    operations.push_back("font " + m_font + " " + size);
}

void RecordingSurface::setTextColor(int red, int green, int blue)
{
    operations.push_back("color " + std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue));
}

void RecordingSurface::drawText(std::int32_t x, std::int32_t y, const std::string& text)
{
    // The text comes last and unquoted, so it may hold blanks without making the two coordinates
    // ambiguous.
    operations.push_back("text " + twips(x) + " " + twips(y) + " " + text);
}

bool RecordingSurface::drawImage(const std::string& path, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height)
{
    // The line holds what strExtraerNombreFichero returns instead of the path, so expectations
    // need not know the folder.
    operations.push_back("image " + QLG_FIC::strExtraerNombreFichero(path) + " " + twips(x) + " " + twips(y) + " " +
                         twips(width) + " " + twips(height));
    return true;
}

void RecordingSurface::drawPictureAnd(const Picture& picture, std::int32_t x, std::int32_t y)
{
    // A picture of 40 by 30 at 100, 200 gives "picture 40x30 100 200"; its pixels are not
    // recorded.
    operations.push_back("picture " + twips(picture.width) + "x" + twips(picture.height) + " " + twips(x) + " " +
                         twips(y));
}

void RecordingSurface::setOrientation(std::int32_t orientation)
{
    m_orientation = orientation;
    operations.push_back("orientation " + twips(orientation));
}

std::vector<std::string> RecordingSurface::only(const std::string& word) const
{
    std::vector<std::string> kept;
    // The blank after the word keeps whole words apart: "print" does not pick "printer X". The
    // equality test is for lines without arguments, such as "page".
    for (const std::string& operation : operations)
        if (operation == word || operation.rfind(word + " ", 0) == 0) kept.push_back(operation);
    return kept;
}

}  // namespace printengine
