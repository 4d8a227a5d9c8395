// Stored pages and whole page-record files: a page built field by field and
// written once complete, the index of a file's pages with the byte position
// of each PAG line, one page loaded from its position, and the records of one
// file appended to another. Readers check what they read and never go past
// the end of the file; a page whose fields do not add up is refused.
#include "printengine/B_FUN_IMAGEN.h"

#include "base/RegionalForms.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/Version.h"

#include <filesystem>
#include <system_error>

namespace printengine {

namespace {

// None is a line with no colon or with one as its first character; Other is a kind not known here.
// The difference matters in booAgregarFicImpresion, which drops None and copies Other.
enum class Kind { None, DOC, PAG, CAM, Other };

// The kind of a line without building its text: the part before the first
// colon, trimmed, in any case.
Kind kindOf(std::string_view line)
{
    const std::size_t colon = line.find(':');
    // Works on the file's raw bytes: the colon and the kind letters are ASCII, the same in
    // Windows-1252 and UTF-8, so no conversion is needed to sort lines.
    if (colon == std::string_view::npos || colon == 0) return Kind::None;
    const std::string_view kind = runtime::trimView(line.substr(0, colon));
    if (kind.size() != 3) return Kind::Other;
    auto is = [&](const char* name) {
        for (int i = 0; i < 3; ++i) {
            char c = kind[static_cast<std::size_t>(i)];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (c != name[i]) return false;
        }
        return true;
    };
    if (is("CAM")) return Kind::CAM;
    if (is("PAG")) return Kind::PAG;
    if (is("DOC")) return Kind::DOC;
    return Kind::Other;
}

// Expects a line that kindOf has recognised, which therefore has a colon. Later colons stay in the
// rest, so values may contain them.
std::string_view restOf(std::string_view line)
{
    return line.substr(line.find(':') + 1);
}

bool isAscii(std::string_view bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Pure ASCII reads the same in both encodings, so only a line with a byte of 0x80 or above pays
// for the conversion.
std::string toProgramText(const std::string& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return platform::toUtf8(platform::CodePage::Ansi, bytes);
    return bytes;
}

[[noreturn]] void raiseFileFailure(const std::string& path, const std::string& reason)
{
    throw platform::Failure(runtime::systemText("printengine.fileError", {path, reason}), 75);
}

}  // namespace

namespace B_FUN_IMAGEN {

PaginaAlmacenada colNuevaPagina()
{
    PaginaAlmacenada page;
    page.PROPIEDADES = colPropiedadesPAG();
    return page;
}

// Values are set by index into the list from colPropiedadesCAM, not by name, so a change in the
// catalogue's order must be matched here or values land silently under other names. The parameters
// run in another order than the catalogue: PAGINA_DESGLOSE and TAG come last in the call but go to
// places 8 and 9.
void AgregarCampo(PaginaAlmacenada& p_Pagina, std::int32_t p_lngX, std::int32_t p_lngY, const std::string& p_strValor,
                  const std::string& p_strTipo, const std::string& p_strPartidaContador,
                  const std::string& p_strPartidaNumero, std::int32_t p_lngPartidaSecuencia,
                  const std::string& p_strPartidaTipo, const std::string& p_strListaMarca,
                  const std::string& p_strListaID, const std::string& p_strListaTipo,
                  const std::string& p_strListaFtoComun, std::int32_t p_lngPaginaDesglose, const std::string& p_strTag)
{
    platform::guarded("AgregarCampo", [&] {
        PropertyCollection& field = p_Pagina.CAMPOS.emplace_back(colPropiedadesCAM());
        // The catalogue's order: PX PY VALOR TIPO PARTIDA_CONTADOR PARTIDA_NUMERO
        // PARTIDA_SECUENCIA PARTIDA_TIPO PAGINA_DESGLOSE TAG LISTA_*.
        field.at(0).strValor = std::to_string(p_lngX);
        field.at(1).strValor = std::to_string(p_lngY);
        field.at(2).strValor = p_strValor;
        field.at(3).strValor = p_strTipo;
        field.at(4).strValor = p_strPartidaContador;
        field.at(5).strValor = p_strPartidaNumero;
        field.at(6).strValor = std::to_string(p_lngPartidaSecuencia);
        field.at(7).strValor = p_strPartidaTipo;
        field.at(8).strValor = std::to_string(p_lngPaginaDesglose);
        field.at(9).strValor = p_strTag;
        // Only the four LISTA_ values are trimmed and put in capitals; the others are stored as
        // given.
        field.at(10).strValor = runtime::trimUpper(p_strListaMarca);
        field.at(11).strValor = runtime::trimUpper(p_strListaID);
        field.at(12).strValor = runtime::trimUpper(p_strListaTipo);
        field.at(13).strValor = runtime::trimUpper(p_strListaFtoComun);
    });
}

// A missing name shows a box and gives an empty text, so the result alone does not tell it from a
// property that is present but empty.
std::string strPropiedadObjeto(const PropertyCollection& p_col, std::string_view p_strPropiedad)
{
    const Propiedad* property = p_col.find(p_strPropiedad);
    if (!property) {
        platform::MsgBox(runtime::systemText("printengine.propertyNotFound", {p_strPropiedad}));
        return {};
    }
    return property->strValor;
}

// Changes an existing property only; a missing name shows the box and is not added.
void strPropiedadObjeto(PropertyCollection& p_col, std::string_view p_strPropiedad, std::string p_strValor)
{
    Propiedad* property = p_col.find(p_strPropiedad);
    if (!property) {
        platform::MsgBox(runtime::systemText("printengine.propertyNotFound", {p_strPropiedad}));
        return;
    }
    property->strValor = std::move(p_strValor);
}

std::string strPropiedadPagina(const PaginaAlmacenada& p_Pagina, std::string_view p_strPropiedad)
{
    if (!p_Pagina.PROPIEDADES) {
        platform::MsgBox(runtime::systemText("printengine.pagePropertiesMissing"));
        return {};
    }
    return strPropiedadObjeto(*p_Pagina.PROPIEDADES, p_strPropiedad);
}

void strPropiedadPagina(PaginaAlmacenada& p_Pagina, std::string_view p_strPropiedad, std::string p_strValor)
{
    if (!p_Pagina.PROPIEDADES) {
        platform::MsgBox(runtime::systemText("printengine.pagePropertiesMissing"));
        return;
    }
    strPropiedadObjeto(*p_Pagina.PROPIEDADES, p_strPropiedad, std::move(p_strValor));
}

// Empties any file already at the path, writes the DOC line and leaves p_fichero open for the
// booAgregarPagina calls that follow.
bool booIniciarFicheroDOC(PageRecordOutput& p_fichero, const std::string& p_strRuta, const PropertyCollection& p_colDOC)
{
    return platform::guarded("booIniciarFicheroDOC", [&] {
        std::string reason;
        if (!p_fichero.open(p_strRuta, false, reason)) raiseFileFailure(p_strRuta, reason);
        return booGenerarRegistro(&p_fichero, "DOC", p_colDOC, nullptr);
    });
}

// Writes the PAG line, then one CAM line per field in drawing order. The PAG line must come first,
// because colCargarPagina takes the next PAG as the end of a page.
bool booAgregarPagina(PageRecordOutput& p_fichero, PaginaAlmacenada& p_Pagina, clsFicFC_XML* p_objXML,
                      ClsProcesadorImpresion* p_objPi)
{
    return platform::guarded("booAgregarPagina", [&] {
        if (!p_Pagina.PROPIEDADES) return false;
        // The count is refreshed in the caller's page just before writing, since colCargarPagina
        // refuses a page whose NUM_CAMPOS differs from the fields it finds. A page with three
        // fields gets '3', whatever stood there before.
        Propiedad* count = p_Pagina.PROPIEDADES->find("NUM_CAMPOS");
        if (count) count->strValor = std::to_string(p_Pagina.CAMPOS.size());
        if (!booGenerarRegistro(&p_fichero, "PAG", *p_Pagina.PROPIEDADES, nullptr)) return false;
        for (const PropertyCollection& field : p_Pagina.CAMPOS)
            if (!booGenerarRegistro(&p_fichero, "CAM", field, nullptr)) return false;
        // The common format comes after the records, and its result becomes the result of the
        // whole call.
        if (p_objXML) return booEscribirPaginaXML(p_Pagina, *p_objXML, p_objPi);
        return true;
    });
}

// Gives no value when the reading fails, but an empty index when the file has no page to list.
// p_colDOC is replaced as soon as a DOC line is read, so with several such lines the last readable
// one stays.
std::optional<IndicePaginas> colCargarIndicePaginas(const std::string& p_strFichero, PropertyCollection& p_colDOC)
{
    std::optional<IndicePaginas> index;
    platform::guarded("colCargarIndicePaginas", [&] {
        PageRecordReader reader;
        std::string reason;
        if (!reader.open(p_strFichero, reason)) raiseFileFailure(p_strFichero, reason);
        IndicePaginas pages;
        std::string_view bytes;
        std::uint64_t position = 0;
        // The view is valid only until the next read, so everything kept from a line is copied
        // into its properties within the same turn.
        while (reader.nextView(bytes, position)) {
            const Kind kind = kindOf(bytes);
            if (kind != Kind::PAG && kind != Kind::DOC) continue;
            // CAM lines never get this far, so they cost neither a copy nor a conversion. An empty
            // converted text means the line is ASCII and is parsed straight from the reader's
            // buffer.
            const std::string converted = isAscii(bytes) ? std::string() : toProgramText(std::string(bytes));
            const std::string_view line = converted.empty() ? std::string_view(bytes) : std::string_view(converted);
            std::optional<PropertyCollection> properties = colObtenerValoresRegistro(restOf(line));
            if (kind == Kind::DOC) {
                if (properties) p_colDOC = std::move(*properties);
                continue;
            }
            if (!properties) {
                platform::MsgBox(runtime::systemText("printengine.indexLineError", {std::string(line)}));
                continue;
            }
            // The position is the index's own: a SEEK written in the line
            // itself must not send a load elsewhere.
            if (Propiedad* seek = properties->find("SEEK")) seek->strValor = std::to_string(position);
            else properties->add("SEEK", "", std::to_string(position));
            const Propiedad* special = properties->find("ESPECIAL");
            // Pages marked this way stay in the file but not in the index, so an entry's place in
            // the index may differ from the page's place in the file; SEEK is what finds the page.
            if (special && special->strValor == "NOIMPRIMIBLE") continue;
            pages.push_back(std::move(*properties));
        }
        index = std::move(pages);
    });
    return index;
}

// Opens the file anew for each page and starts at the entry's SEEK, so the entry must come from an
// index of this same file in its present state.
std::optional<PaginaAlmacenada> colCargarPagina_PorIndice(const std::string& p_strFichero,
                                                          const PropertyCollection& p_colEntrada)
{
    std::optional<PaginaAlmacenada> page;
    platform::guarded("colCargarPagina_PorIndice", [&] {
        PageRecordReader reader;
        std::string reason;
        if (!reader.open(p_strFichero, reason)) raiseFileFailure(p_strFichero, reason);
        const Propiedad* seek = p_colEntrada.find("SEEK");
        const double position = seek ? regional::Val(seek->strValor) : 0.0;
        // Positions count from 1, so a missing SEEK, read as 0, is refused. Written as a negation,
        // the test also turns away a value that is not a number, and below 9.0e15 a double still
        // holds every whole number exactly, so the cast loses nothing.
        if (!(position >= 1.0 && position < 9.0e15) || !reader.seek(static_cast<std::uint64_t>(position)))
            platform::raiseFailure(63);
        page = colCargarPagina(reader, std::string(), nullptr);
    });
    return page;
}

// Reads one page from the reader's present position and leaves the reader at the start of the next
// PAG or DOC line, so repeated calls walk through a file. At the end of the file it gives a page
// with neither properties nor fields, not an absent result; the caller must look at PROPIEDADES to
// know when to stop.
std::optional<PaginaAlmacenada> colCargarPagina(PageRecordReader& p_fichero, const std::string& p_strIdentificativo,
                                                const PropertyCollection* p_colCampoAdicional)
{
    std::optional<PaginaAlmacenada> result;
    platform::guarded("colCargarPagina", [&] {
        PaginaAlmacenada page;
        bool extraDue = false;
        bool extraAdded = false;
        std::string bytes;
        std::uint64_t position = 0;
        while (p_fichero.nextRaw(bytes, position)) {
            const Kind kind = kindOf(bytes);
            // A DOC line met before the page's PAG line is passed over, so a load may start at the
            // top of the file.
            if (kind == Kind::DOC && page.PROPIEDADES) {
                // A second document in the file: left for the caller to see.
                p_fichero.seek(position);
                break;
            }
            if (kind != Kind::PAG && kind != Kind::CAM) continue;
            if (kind == Kind::PAG && page.PROPIEDADES) {
                // The next page: left for the next load.
                p_fichero.seek(position);
                break;
            }
            const std::string line = toProgramText(bytes);
            std::optional<PropertyCollection> properties = colObtenerValoresRegistro(restOf(line));
            // A CAM line that gives no properties is left out here, and the count check below then
            // refuses the page.
            if (!properties) continue;
            if (kind == Kind::PAG) {
                page.PROPIEDADES = std::move(*properties);
                const Propiedad* id = page.PROPIEDADES->find("IDENTIFICATIVO");
                // The extra field is wanted only for the page whose IDENTIFICATIVO equals the one
                // asked for; an empty identifier or a null field turns this off.
                extraDue = p_colCampoAdicional && !p_strIdentificativo.empty() && id &&
                           id->strValor == p_strIdentificativo;
                continue;
            }
            page.CAMPOS.push_back(std::move(*properties));
            // The extra field goes in once, right after the page's first field, so it is drawn
            // second. A page without fields never receives it.
            if (extraDue) {
                page.CAMPOS.push_back(*p_colCampoAdicional);
                extraDue = false;
                extraAdded = true;
            }
        }
        const Propiedad* announced = page.PROPIEDADES ? page.PROPIEDADES->find("NUM_CAMPOS") : nullptr;
        // The added field is not in the stored count, so it is allowed for: NUM_CAMPOS '5' with
        // the extra field expects 6. Without a PAG line the count is 0, so fields that belong to
        // no page are refused.
        const double expected = (announced ? regional::Val(announced->strValor) : 0.0) + (extraAdded ? 1.0 : 0.0);
        const double loaded = static_cast<double>(page.CAMPOS.size());
        if (expected != loaded) {
            platform::MsgBox(runtime::systemText("printengine.pageLoadCount",
                                                 {regional::generalNumber(expected), std::to_string(page.CAMPOS.size())}));
            return;
        }
        result = std::move(page);
    });
    return result;
}

// Appends the records of one file to another as raw bytes, so no value changes through conversion.
// Positions in an index built earlier for the destination still hold, as its old bytes do not
// move.
bool booAgregarFicImpresion(const std::string& p_strOrigen, const std::string& p_strDestino)
{
    return platform::guarded("booAgregarFicImpresion", [&] {
        std::error_code ec;
        // Compares the files themselves, not the spelling of their paths, since a file appended to
        // itself would be read while it grows. With the error code form, a destination that does
        // not exist yet gives false and does not throw.
        if (std::filesystem::equivalent(p_strOrigen, p_strDestino, ec))
            throw platform::Failure(runtime::systemText("printengine.appendToItself", {p_strOrigen}), 75);
        PageRecordReader reader;
        std::string reason;
        if (!reader.open(p_strOrigen, reason)) raiseFileFailure(p_strOrigen, reason);
        // Must be measured before the file is opened for appending, as this is the length to go
        // back to after a failure; a new file counts as 0.
        const std::uintmax_t before = std::filesystem::exists(p_strDestino, ec) ? std::filesystem::file_size(p_strDestino, ec) : 0;
        PageRecordOutput out;
        if (!out.open(p_strDestino, true, reason)) raiseFileFailure(p_strDestino, reason);
        std::string bytes;
        std::uint64_t position = 0;
        bool written = true;
        while (written && reader.nextRaw(bytes, position)) {
            const Kind kind = kindOf(bytes);
            // The source's DOC header is left out so that the destination keeps its own; lines of
            // other kinds are copied even if unknown here.
            if (kind == Kind::None || kind == Kind::DOC) continue;
            written = out.writeRawLine(bytes);
        }
        // close comes first so that it runs even after a failed write. The output is buffered, so
        // a full disk may show only at this point, and the file must be closed before it is cut
        // back.
        written = out.close() && written;
        if (!written) {
            // Nothing half appended: the destination goes back to what it was.
            std::filesystem::resize_file(p_strDestino, before, ec);
            raiseFileFailure(p_strDestino, runtime::systemText("printengine.writeFailed"));
        }
        return true;
    });
}

bool booVersionDesarrollo()
{
    return runtime::kVersionRevision > 0;
}

}  // namespace B_FUN_IMAGEN

}  // namespace printengine
