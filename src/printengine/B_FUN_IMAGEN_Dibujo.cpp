// Page images of stored pages: where a page's blank form lies, and the
// drawing of its fields over it on a surface in twips.
#include "printengine/B_FUN_IMAGEN.h"

#include "base/QLG_FIC.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/B_PRINTER.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <cmath>

namespace printengine::B_FUN_IMAGEN {

namespace {

// Text fields sit on this pitch whatever the font's own widths.
constexpr std::int32_t kPasoCaracter = 96;
// Taken off y for marks and text alike; images drawn by CargarCamposPic keep their stored y.
constexpr std::int32_t kSubidaTexto = 40;

// A missing property reads as empty and shows no box, unlike strPropiedadObjeto, so drawing goes
// on when a record lacks a name.
std::string storedValue(const PropertyCollection& properties, std::string_view name)
{
    const Propiedad* property = properties.find(name);
    return property ? property->strValor : std::string();
}

// The name after the last folder mark; stored paths may come with either.
std::string fileNameOf(const std::string& path)
{
    const std::size_t at = path.find_last_of("/\\");
    return at == std::string::npos ? path : path.substr(at + 1);
}

// Position or size text as whole twips. Text that gives no finite number, or one beyond two
// thousand million either way, becomes 0; the limit lies inside the 32-bit range, so the cast
// below cannot overflow.
std::int32_t wholeTwips(const std::string& text)
{
    const double value = regional::Val(text);
    if (!std::isfinite(value) || std::fabs(value) > 2.0e9) return 0;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

}  // namespace

std::string strSubRutaFicheroImagen(const PropertyCollection& p_colDOC, const PaginaAlmacenada& p_Pagina)
{
    std::string path;
    platform::guarded("strSubRutaFicheroImagen", [&] {
        // Only the file name of the stored path is used, so a page recorded with C:\FORMS\a.wmf
        // looks for A.WMF under the application and version folders.
        const std::string image = p_Pagina.PROPIEDADES ? storedValue(*p_Pagina.PROPIEDADES, "PREIMPRESO_WMF") : "";
        path = QLG_FIC::strComponerRuta(
            QLG_FIC::strComponerRuta(runtime::trimUpper(storedValue(p_colDOC, "CODIGO_APLICACION")),
                                     runtime::trimUpper(storedValue(p_colDOC, "VERSION_APLICACION"))),
            runtime::trimUpper(fileNameOf(image)));
    });
    return path;
}

// p_strRuta is filled even when the result is false: it then holds the path that was tried under
// p_strCarpetaImagenes.
bool booObtenerPreimpreso(const PropertyCollection& p_colDOC, const PaginaAlmacenada& p_Pagina,
                          const std::string& p_strCarpetaImagenes, std::string& p_strRuta,
                          bool p_booIgnorarRutaPropia)
{
    bool found = false;
    platform::guarded("booObtenerPreimpreso", [&] {
        if (!p_booIgnorarRutaPropia && p_Pagina.PROPIEDADES) {
            const std::string own = storedValue(*p_Pagina.PROPIEDADES, "PREIMPRESO_WMF");
            // The page's own path is tested as stored, folder included; a blank one falls through
            // to the folder of page images.
            if (!runtime::isBlank(own) && QLG_FIC::booExisteFichero(own)) {
                p_strRuta = own;
                found = true;
                return;
            }
        }
        p_strRuta = QLG_FIC::strComponerRuta(p_strCarpetaImagenes, strSubRutaFicheroImagen(p_colDOC, p_Pagina));
        found = QLG_FIC::booExisteFichero(p_strRuta);
    });
    return found;
}

// Both sizes are set to 0 first, so a caller may ignore the result. True means only that the name
// has the prefix and enough pieces; a piece that is no usable number still gives 0.
bool booDimensionesNombreImagen(const std::string& p_strImagen, std::int32_t& p_lngAncho, std::int32_t& p_lngAlto)
{
    p_lngAncho = 0;
    p_lngAlto = 0;
    return platform::quietly([&] {
        const std::string name = runtime::trimUpper(QLG_FIC::strExtraerNombreSinExtension(fileNameOf(p_strImagen)));
        if (name.rfind("XUQBMPRBC", 0) != 0) return false;
        std::vector<std::string> pieces;
        std::size_t from = 0;
        // Cuts the name at each underscore: XUQBMPRBC_LOGO_1440_720 gives four pieces, with width
        // 1440 in pieces[2] and height 720 in pieces[3]. The second piece must hold no underscore
        // of its own, or the sizes move along; pieces after the fourth are ignored.
        for (;;) {
            const std::size_t at = name.find('_', from);
            pieces.push_back(name.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) break;
            from = at + 1;
        }
        if (pieces.size() < 4) return false;
        p_lngAncho = wholeTwips(pieces[2]);
        p_lngAlto = wholeTwips(pieces[3]);
        return true;
    });
}

void EscribirValorEnPicBox(PrinterSurface& p_pic, std::int32_t p_lngX, std::int32_t p_lngY,
                           const std::string& p_strValor, const std::string& p_strTipo)
{
    platform::guarded("EscribirValorEnPicBox", [&] {
        const std::int32_t y = p_lngY - kSubidaTexto;
        // The kind is compared trimmed and in capitals here, while CargarCamposPic compares BMP
        // exactly as stored.
        if (runtime::trimUpper(p_strTipo) == "MBO") {
            p_pic.setFont("Impact", 14);
            p_pic.setTextColor(128, 128, 128);
            p_pic.drawText(p_lngX, y, p_strValor);
            return;
        }
        p_pic.setFont("Courier New", 8);
        p_pic.setTextColor(0, 0, 0);
        std::int32_t x = p_lngX;
        // The record file delimits values with apostrophes and its writer blanks them, so a # in
        // the text stands for one: D#OR is drawn as D'OR. Marks, drawn above, keep their #.
        const std::string text = runtime::replaceAll(p_strValor, "#", "'");
        // Steps by whole characters, not bytes, so an accented letter takes one place: the third
        // character of a text at x 1000 lies at 1192.
        for (std::string_view character : runtime::characters(text)) {
            p_pic.drawText(x, y, std::string(character));
            x += kPasoCaracter;
        }
    });
}

void CargarCamposPic(PrinterSurface& p_pic, const PropertyCollection& p_colDOC, const PaginaAlmacenada& p_Pagina,
                     bool p_booAviso)
{
    for (const PropertyCollection& field : p_Pagina.CAMPOS) {
        // The guard is inside the loop, so each field is guarded on its own, and a return in the
        // body only moves on to the next field.
        platform::guarded("CargarCamposPic", [&] {
            const std::int32_t x = wholeTwips(storedValue(field, "PX"));
            const std::int32_t y = wholeTwips(storedValue(field, "PY"));
            const std::string value = storedValue(field, "VALOR");
            const std::string kind = storedValue(field, "TIPO");
            if (kind != "BMP") {
                EscribirValorEnPicBox(p_pic, x, y, value, kind);
                return;
            }
            // An image field holds a path in VALOR; when no such file exists the field is passed
            // over without a notice.
            if (!QLG_FIC::booExisteFichero(value)) return;
            std::int32_t width = 0;
            std::int32_t height = 0;
            // The result is not needed: a name without sizes leaves 0 by 0, which is what
            // drawImage then receives.
            booDimensionesNombreImagen(value, width, height);
            p_pic.drawImage(value, x, y, width, height);
        });
    }
    // Drawn after the fields, so the notice lies over them. Its empty kind sends it down the plain
    // text branch, one character per pitch step.
    if (p_booAviso)
        EscribirValorEnPicBox(p_pic, 10, 10,
                              runtime::systemText("printengine.blankFormNotFoundNotice",
                                                  {strSubRutaFicheroImagen(p_colDOC, p_Pagina)}),
                              "");
}

}  // namespace printengine::B_FUN_IMAGEN
