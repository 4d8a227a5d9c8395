// Loading the definition files, valuing each field from the XRP fields and
// writing the records.
#include "runtime/Version.h"
#include "xmlformat/clsConversorFormatos.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/clsCampoImpresion.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "xmlformat/FilePass.h"
#include "xmlformat/clsParserXML.h"

namespace xmlformat {

namespace {

namespace BFI = printengine::B_FUN_IMAGEN;
using Log = BFI::ListaLog;

// A missing column and an empty one both come back as an empty string, so callers cannot tell them
// apart.
std::string text(const runtime::Collection& row, const char* column)
{
    const runtime::Variant* value = row.find(column);
    std::string out;
    if (value) value->toString(out);
    return out;
}

void logDirect(Log& log, const std::string& entry)
{
    // The list is created by its first entry, so a run that logs nothing leaves it unset.
    if (!log) log.emplace();
    log->push_back(entry);
}

// A definition file loaded with the shared loader, refused beforehand when
// it is too big to be one; the loader's own entries go to the log.
runtime::CollectionPtr cargar(const std::string& path, const std::string& group, const std::string& key,
                              const std::string& filterColumn, const std::string& filterValue, Log& log)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // The limit is 33,554,432 bytes, and a file of exactly that size still passes. When the size
    // cannot be read, the check is skipped and the loader deals with the path.
    if (!error && size > clsConversorFormatos::kMaxDefinicion) {
        BFI::AgregarLogError(runtime::systemText("xmlformat.fileTooLarge", {path}), "booXRP_to_RIM", log, false);
        logDirect(log, runtime::systemText("xmlformat.fileTooLarge", {path}));
        return nullptr;
    }
    runtime::Collection errors;
    runtime::CollectionPtr rows =
        QLG_FIC::colCargarFicheroGenerico(path, ";", group, true, key, !key.empty(), filterColumn, filterValue, errors);
    // The loader's messages are copied whether or not it returned rows; only a null result counts
    // as failure for the callers.
    for (const runtime::Variant& entry : errors) {
        std::string message;
        entry.toString(message);
        logDirect(log, message);
    }
    return rows;
}

}  // namespace

// Finds a field's value in two steps: the counter gives a name through the format rows, and the
// name gives VALOR in the XRP fields. Counter 12 looks up "K_12"; if that row names "NIF" and is
// bilingual, language "E" searches for "NIF_E". When either step finds nothing, the value stays
// empty, the miss is logged and the result is false.
bool clsConversorFormatos::booObtenerValorXRP(const std::string& p_strContador, const runtime::Collection& p_colFXML,
                                              const runtime::Collection& p_colCampos, const std::string& p_strIdioma,
                                              std::string& p_strValor, Log& p_colErrores)
{
    p_strValor.clear();
    std::string name;
    const runtime::Variant* format = p_colFXML.find("K_" + p_strContador);
    if (const runtime::Collection* row = format ? format->collectionPtr() : nullptr) {
        name = text(*row, "NOMBRE_NUBARO");
        // An empty language counts as "C" here; any other code is appended exactly as passed.
        if (runtime::trimUpper(text(*row, "BILING")) == "S") name += "_" + (p_strIdioma.empty() ? std::string("C") : p_strIdioma);
    }
    if (!name.empty()) {
        if (const runtime::Variant* field = p_colCampos.find(name)) {
            if (const runtime::Collection* values = field->collectionPtr()) {
                // A field that is present with an empty VALOR still counts as found, so it raises
                // no message and no missing-data flag.
                p_strValor = text(*values, "VALOR");
                return true;
            }
        }
    }
    std::string message = runtime::systemText("xmlformat.fieldNotFound", {p_strContador});
    if (!name.empty()) message += " " + runtime::systemText("xmlformat.fieldNotFoundName", {name});
    BFI::AgregarLogError(message, "booObtenerValorXRP", p_colErrores, false);
    // The log entry is made in either case; the flag only suppresses the message box, which would
    // otherwise appear once for each missing field.
    if (!booOmitirMsgCampoNoEncontrado) platform::MsgBox(message, platform::vb::Information);
    return false;
}

// Loads the XRP fields and the four definition files, then writes one DOC record and, for each
// page, its PAG record followed by its CAM records. A field without a value does not make the
// result false; it only sets p_booErrorFaltaAlgunDato. After a failure part-way, records already
// delivered stay in the file or in the caller's collection.
bool clsConversorFormatos::booXRP_to_RIM(const std::string& p_strFicXRP, const std::string& p_strFic_DOCS,
                                         const std::string& p_strFic_PAGS, const std::string& p_strFic_CPOS,
                                         const std::string& p_strFic_FXML, std::string& p_strFicRIM,
                                         const std::string& p_strCodigoAplicacion,
                                         const std::string& p_strVersionAplicacion, const std::string& p_strModelo,
                                         const std::string& p_strIdioma, bool p_booOnline,
                                         std::vector<std::string>* p_colRegsRIM, Log& p_colErrores,
                                         bool& p_booErrorFaltaAlgunDato)
{
    bool failed = false;
    // This suffix picks the page columns FIC_ and DES_. Anything but exactly "E" means "CAS"; the
    // field lookup receives p_strIdioma itself instead.
    const std::string language = p_strIdioma == "E" ? "EUS" : "CAS";
    p_booErrorFaltaAlgunDato = false;
    printengine::PageRecordOutput file;
    // Gives back nothing, so "return fail(...)" leaves only the enclosing lambda and control still
    // reaches the closing of the file below.
    const auto fail = [&](const std::string& entry) {
        BFI::AgregarLogError(entry, "booXRP_to_RIM", p_colErrores, false);
        failed = true;
    };
    platform::Failure caught;
    // The work runs inside a lambda so that plain returns and raised failures meet at the same
    // end, where the file is closed and the result decided.
    const bool ran = platform::catchFailure(
        [&] {
            clsParserXML parser;
            const runtime::CollectionPtr fields = parser.colObtenerDatosXRP(p_strFicXRP, p_colErrores);
            if (!fields) {
                failed = true;
                return;
            }
            const runtime::CollectionPtr docs = cargar(p_strFic_DOCS, "", "", "ID_DOCUMENTO", p_strModelo, p_colErrores);
            if (!docs) return fail(runtime::systemText("xmlformat.loadFailed", {p_strFic_DOCS}));
            // The model must match exactly one document row; with 0 or 2 rows there is no single
            // record type to go on with, so the count is logged and the run stops.
            if (docs->count() != 1) return fail(runtime::systemText("xmlformat.documentCount", {std::to_string(docs->count())}));
            // Links the document to its formats: this type is the filter for the FXML rows loaded
            // below.
            const std::string recordType = runtime::trimUpper(text(*docs->find(1)->collectionPtr(), "RP_ASOCIADO"));
            const runtime::CollectionPtr pages = cargar(p_strFic_PAGS, "", "", "ID_DOCUMENTO", p_strModelo, p_colErrores);
            if (!pages) return fail(runtime::systemText("xmlformat.loadFailed", {p_strFic_PAGS}));
            // Grouped by page, so the page loop can fetch all the fields of one page with a single
            // lookup.
            const runtime::CollectionPtr fieldRows =
                cargar(p_strFic_CPOS, "ID_PAGINA", "", "ID_DOCUMENTO", p_strModelo, p_colErrores);
            if (!fieldRows) return fail(runtime::systemText("xmlformat.loadFailed", {p_strFic_CPOS}));
            // Grouped by type and keyed by counter within the group. The filter leaves one type,
            // so one group is expected, and its "K_" keys are what booObtenerValorXRP searches.
            const runtime::CollectionPtr formats =
                cargar(p_strFic_FXML, "TIPO_REG", "CONTADOR", "TIPO_REG", recordType, p_colErrores);
            if (!formats) return fail(runtime::systemText("xmlformat.loadFailed", {p_strFic_FXML}));
            if (formats->count() != 1)
                return fail(runtime::systemText("xmlformat.formatCount", {std::to_string(formats->count())}));
            const runtime::Collection& format = *formats->find(1)->collectionPtr();

            // The output is opened only once every definition has loaded and been counted, so a
            // bad definition never costs an existing file its contents. With a caller's collection
            // no file is opened and p_strFicRIM stays as passed.
            if (!p_colRegsRIM) {
                // Assigned to the caller's reference, which is how the new path gets back.
                if (p_strFicRIM.empty()) p_strFicRIM = QLG_BAS::strFicheroTemporal("XUQ");
                std::string error;
                if (p_strFicRIM.empty() || !file.open(p_strFicRIM, false, error)) {
                    failed = true;
                    return;
                }
            }
            // Exactly one destination is active: a null output sends the records to the
            // collection, a null collection sends them to the file.
            printengine::PageRecordOutput* out = p_colRegsRIM ? nullptr : &file;
            // Read once, so FECHA and HORA belong to the same instant even when the run crosses
            // midnight.
            const runtime::Date now = platform::clock().now();
            printengine::PropertyCollection doc = BFI::colPropiedadesDOC();
            BFI::strPropiedadObjeto(doc, "CODIGO_APLICACION", p_strCodigoAplicacion);
            BFI::strPropiedadObjeto(doc, "VERSION_APLICACION", p_strVersionAplicacion);
            BFI::strPropiedadObjeto(doc, "VERSION_LIBRERIA",
                                    std::to_string(runtime::kVersionMajor) + "." + std::to_string(runtime::kVersionMinor) +
                                        "." + std::to_string(runtime::kVersionRevision));
            // A four-digit year needs 11 bytes with the terminator, as in "2024/03/07"; the zero
            // padding keeps the width fixed.
            char date[16];
            std::snprintf(date, sizeof date, "%04d/%02d/%02d", now.year(), now.month(), now.day());
            BFI::strPropiedadObjeto(doc, "FECHA", date);
            BFI::strPropiedadObjeto(doc, "HORA", now.toTime());
            if (!BFI::booGenerarRegistro(out, "DOC", doc, p_colRegsRIM)) {
                failed = true;
                return;
            }
            std::int32_t number = 0;
            for (const runtime::Variant& pageItem : *pages) {
                ++number;
                // Outside online mode only the first page is written, and the rows after it are
                // not even checked for fields.
                if (!p_booOnline && number > 1) break;
                const runtime::Collection& page = *pageItem.collectionPtr();
                // Trimmed and put in capitals to form the group key: " p1 " looks up "K_P1". The
                // message below shows the id as the file has it.
                const std::string id = runtime::trimUpper(text(page, "ID_PAGINA"));
                const runtime::Variant* group = fieldRows->find("K_" + id);
                // A page with no field rows at all ends the whole conversion, unlike a page whose
                // fields merely turn out empty, which still gets its PAG record.
                if (!group || !group->collectionPtr())
                    return fail(runtime::systemText("xmlformat.pageFieldsMissing", {text(page, "ID_PAGINA")}));
                // The CAM records wait here because the PAG record must precede them and carries
                // their number, known only after the last field.
                std::vector<std::string> records;
                for (const runtime::Variant& rowItem : *group->collectionPtr()) {
                    const runtime::Collection& row = *rowItem.collectionPtr();
                    printengine::PropertyCollection cam = BFI::colPropiedadesCAM();
                    BFI::strPropiedadObjeto(cam, "PX", text(row, "PX"));
                    BFI::strPropiedadObjeto(cam, "PY", text(row, "PY"));
                    BFI::strPropiedadObjeto(cam, "TIPO", text(row, "TIPO"));
                    printengine::clsCampoImpresion field;
                    field.booAsignarPropiedades(&row, true, id);
                    std::string value;
                    if (!booObtenerValorXRP(std::to_string(field.lngContador), format, *fields, p_strIdioma, value,
                                            p_colErrores)) {
                        // The loop goes on after a miss, so one run reports every field that lacks
                        // data on the pages it reaches.
                        p_booErrorFaltaAlgunDato = true;
                        value.clear();
                    }
                    if (value.empty()) continue;
                    // strValor takes its input from a collection keyed by counter, so the single
                    // value is wrapped in one, under "K_12" for counter 12.
                    runtime::Collection data;
                    data.add(runtime::Variant(value), "K_" + std::to_string(field.lngContador));
                    const std::string printed = field.strValor(&data, nullptr);
                    BFI::strPropiedadObjeto(cam, "VALOR", printed);
                    // Second test for emptiness: a value that was not empty can still print as
                    // blanks only, and such a field gets no record.
                    if (runtime::trim(printed).empty()) continue;
                    if (!BFI::booGenerarRegistro(nullptr, "CAM", cam, &records)) {
                        failed = true;
                        return;
                    }
                }
                printengine::PropertyCollection pag = BFI::colPropiedadesPAG();
                // The page's image name serves twice: "A1.WMF" goes whole into PREIMPRESO_WMF and
                // as "A1" into COD_PAGINA.
                const std::string image = QLG_FIC::strExtraerNombreFichero(text(page, ("FIC_" + language).c_str()));
                BFI::strPropiedadObjeto(pag, "COD_PAGINA", QLG_FIC::strExtraerNombreSinExtension(image));
                BFI::strPropiedadObjeto(pag, "PREIMPRESO_WMF", image);
                BFI::strPropiedadObjeto(pag, "DESCRIPCION", text(page, ("DES_" + language).c_str()));
                // Counts the records made, not the definition rows: 10 rows of which 3 came out
                // empty give 7.
                BFI::strPropiedadObjeto(pag, "NUM_CAMPOS", std::to_string(records.size()));
                BFI::strPropiedadObjeto(pag, "NUM_HOJA", text(page, "NUM_HOJA"));
                BFI::strPropiedadObjeto(pag, "ORIENTACION", text(page, "ORIENTACION"));
                if (!BFI::booGenerarRegistro(out, "PAG", pag, p_colRegsRIM)) {
                    failed = true;
                    return;
                }
                for (std::string& record : records) {
                    if (p_colRegsRIM) {
                        // Moving is fine because the list belongs to this page and is discarded
                        // right after.
                        p_colRegsRIM->push_back(std::move(record));
                    } else if (!file.writeLine(record)) {
                        failed = true;
                        return;
                    }
                }
            }
        },
        caught);
    // Reached only by a raised failure; the plain returns have already set the flag themselves.
    if (!ran) {
        BFI::AgregarLogError(caught.description(), "booXRP_to_RIM", p_colErrores, true);
        failed = true;
    }
    // Also closes the file after a failure. A close that fails turns an otherwise good run into a
    // failed one, since the last records may not have been stored.
    if (file.isOpen() && !file.close()) failed = true;
    return !failed;
}

// Wraps all the records in a single REG element, one SUBREG each, with ORDEN counting from 1. An
// empty list still gives a complete file with no SUBREG.
bool clsConversorFormatos::booGenerarFicRIM_XML(const std::vector<std::string>& p_colRegistros,
                                                const std::string& p_strFichero, Log& p_colInforme)
{
    printengine::PageRecordOutput out;
    std::string error;
    if (!out.open(p_strFichero, false, error)) {
        logDirect(p_colInforme, runtime::systemText("xmlformat.rimFailed", {error}));
        return false;
    }
    bool ok = out.writeLine("<IMPRESOS>") && out.writeLine("<REG NAME='1'>");
    std::size_t n = 0;
    for (const std::string& record : p_colRegistros) {
        // The first failed write ends the loop; the closing tags and the close are still
        // attempted.
        if (!ok) break;
        // Markup characters of a value would break the file: they go as references.
        ok = out.writeLine("<SUBREG ORDEN='" + std::to_string(++n) + "'>" + strEscaparXML(record) + "</SUBREG>");
    }
    const bool closing = out.writeLine("</REG>") && out.writeLine("</IMPRESOS>");
    // close() stands first in the condition so that it runs even when the closing tags could not
    // be written.
    if (!out.close() || !closing) ok = false;
    if (!ok) logDirect(p_colInforme, runtime::systemText("xmlformat.rimFailed", {p_strFichero}));
    return ok;
}

// Checks the input files, converts in memory and then writes the XML, so a failed conversion
// leaves p_strFicResultado untouched. A true result can come with p_booFaltaAlgunDato set: the
// file was written, but without the fields that had no data.
bool clsConversorFormatos::booGenerarXML_RIM(const std::string& p_strFicXRP,
                                             const std::string& p_strCarpetaFicherosDefinicion,
                                             const std::string& p_strFicResultado,
                                             const std::string& p_strCodigoAplicacion,
                                             const std::string& p_strVersionAplicacion,
                                             const std::string& p_strModelo, const std::string& p_strIdioma,
                                             Log& p_colInforme, bool& p_booFaltaAlgunDato)
{
    p_booFaltaAlgunDato = false;
    const std::string docs = QLG_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, "DOCS.TXT");
    const std::string pags = QLG_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, "PAGS.TXT");
    const std::string cpos = QLG_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, "CPOS.TXT");
    const std::string fxml = QLG_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, "FXML.TXT");
    bool missing = false;
    // All five paths are tested before giving up, so one run names every missing file.
    for (const std::string& path : {p_strFicXRP, docs, pags, cpos, fxml}) {
        if (QLG_FIC::booExisteFichero(path)) continue;
        logDirect(p_colInforme, runtime::systemText("xmlformat.notFound", {path}));
        missing = true;
    }
    if (missing) return false;
    std::vector<std::string> records;
    std::string rim;
    // Online mode is on, so all pages are converted. The records go to the vector, which is why
    // rim stays empty and no page-record file is made.
    if (!booXRP_to_RIM(p_strFicXRP, docs, pags, cpos, fxml, rim, p_strCodigoAplicacion, p_strVersionAplicacion,
                       p_strModelo, p_strIdioma, true, &records, p_colInforme, p_booFaltaAlgunDato))
        return false;
    return booGenerarFicRIM_XML(records, p_strFicResultado, p_colInforme);
}

}  // namespace xmlformat
