// Page data streamed to the file as pages come; the closing passes read and
// write line by line, holding at most one box and the lines added for it.
#include "xmlformat/clsFicFC_XML.h"

#include <cerrno>

#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/FailureCause.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "xmlformat/FilePass.h"
#include "xmlformat/clsGenDatRein.h"

namespace xmlformat {

namespace {

using platform::vb::Information;

// The element a line of the page data holds ("VALOR" of "<VALOR>x</VALOR>").
std::string strElementoLinea(const std::string& p_strLinea)
{
    const std::string_view line = strRecortar(p_strLinea);
    // Text that opens no tag is identified by its first 40 bytes, which keeps the message short.
    if (line.empty() || line.front() != '<') return std::string(line.substr(0, 40));
    // Stopping at a space as well as at the bracket leaves attributes out, so a page line gives
    // just PAGINA. The view starts at index 1, hence the length end - 1.
    const std::size_t end = line.find_first_of("> ");
    return std::string(line.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
}

// Whether the line opens page n: "<PAGINA ... NUM='n'" with n plain or
// zero-padded to two digits or more.
bool booAbrePagina(std::string_view p_strLinea, std::string_view p_strPagina)
{
    if (!booEmpiezaPor(p_strLinea, "<PAGINA")) return false;
    // number below is a view into this copy, so the copy has to live until the last comparison.
    const std::string upper = runtime::toUpper(strRecortar(p_strLinea));
    std::size_t at = upper.find("NUM='");
    if (at == std::string::npos) return false;
    // Skips the five characters of NUM=' to reach the value.
    at += 5;
    const std::size_t close = upper.find('\'', at);
    if (close == std::string::npos) return false;
    std::string_view number(upper.data() + at, close - at);
    if (number == p_strPagina) return true;
    // Only a value made wholly of digits may lose its zeros: 025 matches page 25, but 25A does
    // not. The loop below keeps the last digit, so 00 becomes 0 and not an empty text.
    if (number.size() < 2 || number.find_first_not_of("0123456789") != std::string_view::npos) return false;
    while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
    return number == p_strPagina;
}

// Whether the line can hold a CODIGO element: it names it, in any case.
bool booLineaCodigo(std::string_view p_strLinea)
{
    // This is a cheap filter that may let through lines that merely mention the word;
    // ControlDatosReinvesion later compares the parsed tag itself.
    static constexpr std::string_view kCodigo = "CODIGO";
    // The bound is written as a sum because the sizes are unsigned: subtracting from a line
    // shorter than the word would wrap round.
    for (std::size_t at = 0; at + kCodigo.size() <= p_strLinea.size(); ++at) {
        std::size_t i = 0;
        while (i < kCodigo.size()) {
            char c = p_strLinea[at + i];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (c != kCodigo[i]) break;
            ++i;
        }
        if (i == kCodigo.size()) return true;
    }
    return false;
}

}  // namespace

clsFicFC_XML::clsFicFC_XML() = default;

clsFicFC_XML::~clsFicFC_XML()
{
    // An exception leaving a destructor would end the program, so both steps run inside quietly.
    // Closing comes first because its last pass still reads and replaces the file that is then
    // deleted.
    platform::quietly([&] {
        booCerrar();
        if (m_booFicheroTemporal && QLG_FIC::booExisteFichero(m_strFicheroXML)) QLG_FIC::booBorrarFichero(m_strFicheroXML);
    });
}

bool clsFicFC_XML::booCrear(const std::string& p_strFichero, const runtime::CollectionPtr& p_colValoresObjetoPropiedad)
{
    // One writer handles one open file at a time; a second call leaves the open one untouched.
    if (m_booFicheroAbierto) {
        platform::MsgBox(runtime::systemText("xmlformat.alreadyOpen"), Information);
        return false;
    }
    return platform::guarded("booCrear", [&] {
        // Cleared before the new name is set: a flag left from an earlier temporary file would
        // make the destructor delete a file the caller named.
        m_booFicheroTemporal = false;
        m_booFicheroAbierto = false;
        if (!p_strFichero.empty()) {
            m_strFicheroXML = p_strFichero;
        } else {
            m_strFicheroXML = QLG_BAS::strFicheroTemporal("VOXA");
            if (m_strFicheroXML.empty()) return false;
            m_booFicheroTemporal = true;
        }
        std::string error;
        if (!m_salida.open(m_strFicheroXML, false, error)) throw platform::Failure(error);
        // Raised only after the open succeeded, so that after a failure booEscribirRegistro
        // refuses records and booCerrar has nothing to finish.
        m_booFicheroAbierto = true;
        // The generator needs these values at closing, for the model as well as for the header
        // fields.
        m_objGeneradorFtoComun->colValoresObjetoPropiedad = p_colValoresObjetoPropiedad;
        return true;
    });
}

bool clsFicFC_XML::booEscribirRegistro(const std::string& p_strRegistro)
{
    if (!m_booFicheroAbierto) {
        platform::MsgBox(runtime::systemText("xmlformat.notOpen"), Information);
        return false;
    }
    // The file declares ISO-8859-1: a character it lacks is told with its
    // element, never written as another byte.
    if (!platform::utf8ToLatin1(p_strRegistro, m_bytes)) {
        platform::MsgBox(runtime::systemText("xmlformat.characterOutside", {strElementoLinea(p_strRegistro), p_strRegistro}),
                         Information, "booEscribirRegistro");
        return false;
    }
    // m_bytes holds the converted record and is a member so that its storage is reused from one
    // record to the next.
    if (m_salida.writeRawLine(m_bytes)) return true;
    platform::MsgBox(runtime::systemText("xmlformat.recordWriteFailed", {m_strFicheroXML, platform::causeOfSystemError(errno), p_strRegistro}),
                     Information);
    return false;
}

bool clsFicFC_XML::booEscribirColeccion(const std::vector<std::string>& p_colRegistros)
{
    return platform::guarded("booEscribirColeccion", [&] {
        // Stops at the first record refused; those before it stay in the file.
        for (const std::string& record : p_colRegistros)
            if (!booEscribirRegistro(record)) return false;
        return true;
    });
}

bool clsFicFC_XML::booCerrar()
{
    // Nothing open counts as success, which lets the destructor call this after an explicit close.
    if (!m_booFicheroAbierto) return true;
    bool ok = false;
    platform::quietly([&] {
        // Lowered before the work starts, so a close that fails halfway is not run again by the
        // destructor over data already closed.
        m_booFicheroAbierto = false;
        // The passes open the file by name, so what was written has to be out and the file closed
        // before they read it.
        if (!m_salida.close()) return;
        // The passes hand their results on through files of their own beside
        // the page data; only the envelope takes the page data's place.
        const std::string folder = QLG_FIC::strExtraerRuta(m_strFicheroXML, false);
        platform::TempFile lists, tfi;
        // current names the input of the next pass. Without lists it stays on the page data and
        // the first pass is skipped.
        std::string current = m_strFicheroXML;
        const std::string model = m_objGeneradorFtoComun->strModelo();
        if (m_objInfoListasXML->booHayListas()) {
            // The intermediate files go in the folder of the page data; a name without a folder
            // means the current directory.
            if (!lists.create("RIM", ".TMP", folder.empty() ? "." : folder)) return;
            if (!m_objInfoListasXML->booGenerarDatosListas(current, strBD, model, lists.path())) return;
            current = lists.path();
        }
        if (!tfi.create("TFI", ".TMP", folder.empty() ? "." : folder)) return;
        if (!booEliminarSegundasPaginasTFI(current, "25", tfi.path())) return;
        // Reads the result of the previous pass and writes over the page data's name. Each earlier
        // return leaves ok false.
        ok = m_objGeneradorFtoComun->booGenerarFichero(tfi.path(), m_strFicheroXML);
    });
    return ok;
}

bool clsFicFC_XML::booEliminarSegundasPaginasTFI(const std::string& p_strFichero, const std::string& p_strPagina,
                                                 const std::string& p_strSalida)
{
    return platform::guarded("booEliminarSegundasPaginasTFI", [&] {
        clsGenDatRein generator;
        // Has to be set before the first box is handled, because the model decides which lines an
        // added box has.
        generator.strModelo = m_objGeneradorFtoComun->strModelo();
        FilePass pass;
        std::string error;
        if (!pass.open(p_strFichero, p_strSalida, "TFI", error)) throw platform::Failure(error);
        bool seen = false, dropping = false, inBox = false;
        std::vector<std::string> box, added, extra;
        std::string line, bytes;
        while (pass.next(line)) {
            if (booAbrePagina(line, p_strPagina)) {
                // The first page with this number is kept; each later one switches dropping on
                // until its closing line.
                if (!seen) seen = true;
                else dropping = true;
            }
            // On a dropped page lines are neither written nor examined, so its boxes add nothing.
            if (!dropping) {
                bool addAfter = false;
                if (booEmpiezaPor(line, "<PARTIDA>")) {
                    box.clear();
                    inBox = true;
                } else if (booEmpiezaPor(line, "</PARTIDA")) {
                    // A closing line without its opening one is just copied.
                    if (inBox) {
                        inBox = false;
                        added.clear();
                        // Worked out here but written after the closing line below, because the
                        // added boxes are siblings of this one and must not fall inside it.
                        generator.ControlDatosReinvesion(box, added);
                        addAfter = true;
                    }
                    box.clear();
                } else if (inBox && booLineaCodigo(line)) {
                    // Only a box's code line decides what the table adds after it.
                    box.emplace_back(strRecortar(line));
                }
                if (!pass.write(line)) throw platform::Failure(runtime::systemText("xmlformat.writeFailed", {p_strSalida}));
                if (addAfter) {
                    for (const std::string& extraLine : added) {
                        // The table's own texts are plain ASCII.
                        if (!pass.write(extraLine))
                            throw platform::Failure(runtime::systemText("xmlformat.writeFailed", {p_strSalida}));
                    }
                }
            }
            const std::string_view trimmed = strRecortar(line);
            // Runs for dropped pages too, or dropping would never end. It comes after the write,
            // so the closing line of a dropped page is left out with the rest. Nine is the length
            // of the closing tag, so nothing else may share the line.
            if (trimmed.size() == 9 && booEmpiezaPor(trimmed, "</PAGINA>")) {
                dropping = false;
                // The generator remembers the boxes added to a page; without this the next page
                // would miss its own.
                generator.ClearRegistroPagina();
            }
        }
        if (!pass.commit(error)) throw platform::Failure(error);
        return true;
    });
}

bool clsFicFC_XML::booCopiar(const std::string& p_strDestino)
{
    // Until it is closed the file holds bare page data without the envelope, so a copy would be
    // incomplete.
    if (m_booFicheroAbierto) {
        platform::MsgBox(runtime::systemText("xmlformat.copyWhileOpen", {m_strFicheroXML}), Information);
        return false;
    }
    if (!QLG_FIC::booExisteFichero(m_strFicheroXML)) {
        platform::MsgBox(runtime::systemText("xmlformat.fileMissing", {m_strFicheroXML}), Information);
        return false;
    }
    bool ok = false;
    platform::guarded("booCopiar", [&] { ok = QLG_FIC::booCopiarFichero(m_strFicheroXML, p_strDestino); });
    return ok;
}

void installCommonFormatWriter()
{
    // The qualified name picks the print engine's function instead of this one. The factory makes
    // a new writer per call, so documents share no state.
    printengine::installCommonFormatWriter([] { return std::make_unique<clsFicFC_XML>(); });
}

}  // namespace xmlformat
