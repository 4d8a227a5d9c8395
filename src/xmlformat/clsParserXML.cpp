/*
 * Reads the FIELDS section of a field definition file into a collection keyed by field name.
 * colObtenerDatosXRP goes through the bytes once, gathering text until a closing tag completes an
 * element, and hands each element, decoded, to AgregarCampoXRP, which takes it apart and files it.
 * Trouble with the file itself ends the reading with a message and a null result, whereas an
 * element that cannot be used costs only that field.
 */
#include "xmlformat/clsParserXML.h"

#include <cstdio>
#include <memory>

#include "base/QLG_STR.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace xmlformat {

namespace {

using Log = printengine::B_FUN_IMAGEN::ListaLog;

// Tags compared in ASCII capitals, so the reader never decodes the text it
// is still gathering.
bool endsWithTag(const std::string& text, std::string_view tag)
{
    if (text.size() < tag.size()) return false;
    // Only the characters under comparison are put in capitals and the text itself is unchanged.
    // The tag must be given in capitals, or it cannot match.
    for (std::size_t i = 0; i < tag.size(); ++i) {
        char c = text[text.size() - tag.size() + i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != tag[i]) return false;
    }
    return true;
}

runtime::CollectionPtr newCollection() { return std::make_shared<runtime::Collection>(); }

}  // namespace

bool booTerminaEn(const std::string& p_strTexto, const std::string& p_strEtiqueta)
{
    const std::string text = runtime::toUpper(p_strTexto);
    const std::string tag = runtime::toUpper(p_strEtiqueta);
    // The length test must come before the comparison below. With a tag one character longer than
    // the text, the subtraction would wrap round to npos, the very value find returns for no
    // match, and the result would be true.
    if (tag.empty() || tag.size() > text.size()) return false;
    return text.find(tag) == text.size() - tag.size();
}

// Returns null only on failure, and the fields read until then are dropped. A file without a
// FIELDS section gives an empty collection, so callers must tell the two apart.
runtime::CollectionPtr clsParserXML::colObtenerDatosXRP(const std::string& p_strFichero, Log& p_colErrores)
{
    auto fields = newCollection();
    std::size_t line = 1;
    platform::Failure failure;
    const bool ok = platform::catchFailure(
        [&] {
            std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(p_strFichero.c_str(), "rb"), &std::fclose);
            if (!file) throw platform::Failure(runtime::systemText("xmlformat.xrpUnreadable", {p_strFichero}));
            if (std::fseek(file.get(), 0, SEEK_END) != 0) throw platform::Failure(runtime::systemText("xmlformat.xrpUnreadable", {p_strFichero}));
            const long size = std::ftell(file.get());
            if (size < 0) throw platform::Failure(runtime::systemText("xmlformat.xrpUnreadable", {p_strFichero}));
            // The size is checked before anything is read, so an oversized file is refused at
            // once.
            if (static_cast<unsigned long>(size) > kMaxFichero)
                throw platform::Failure(runtime::systemText("xmlformat.fileTooLarge", {p_strFichero}));
            std::rewind(file.get());
            enum { Waiting, Reading, Finished } state = Waiting;
            std::string text;
            char block[1000];
            for (long left = size; left > 0;) {
                // The last block is cut to what is left: 2500 bytes are read as 1000, 1000 and
                // 500. A short read therefore means an error or a file that shrank, and fails.
                const std::size_t want = static_cast<std::size_t>(std::min<long>(left, sizeof block));
                if (std::fread(block, 1, want, file.get()) != want)
                    throw platform::Failure(runtime::systemText("xmlformat.xrpUnreadable", {p_strFichero}));
                left -= static_cast<long>(want);
                for (std::size_t i = 0; i < want; ++i) {
                    const char c = block[i];
                    // Lines are counted before line ends are dropped, so the number in the error
                    // message matches the file.
                    if (c == '\n') ++line;
                    // Zero bytes, tabs and line ends never reach the text, so a tag broken over
                    // two lines is still recognised. Blanks are kept, because they separate the
                    // attributes.
                    if (c == 0 || c == 9 || c == 10 || c == 13) continue;
                    text += c;
                    switch (state) {
                    case Waiting:
                        if (endsWithTag(text, "<FIELDS>")) {
                            state = Reading;
                            text.clear();
                        }
                        break;
                    case Reading:
                        // Whatever follows the last complete element is discarded with the closing
                        // tag. The section may also end with the file: the fields found so far are
                        // still returned.
                        if (endsWithTag(text, "</FIELDS>")) {
                            state = Finished;
                            text.clear();
                        } else if (endsWithTag(text, "</FIELD>")) {
                            // Decoding waits for the complete element. The text must then be
                            // cleared, or the next element would carry this one in front of it.
                            AgregarCampoXRP(platform::toUtf8(platform::CodePage::Ansi, text), *fields, p_colErrores);
                            text.clear();
                        }
                        break;
                    case Finished: text.clear(); break;
                    }
                    // Text outside the list is only ever looked at for its end.
                    if (state == Waiting && text.size() > 16) text.erase(0, text.size() - 16);
                    // Outside the list the text is cut to 16 characters or cleared, so this limit
                    // is for an element in progress. One that is never closed stops the reading
                    // instead of gathering the rest of the file.
                    if (text.size() > kMaxElemento)
                        throw platform::Failure(runtime::systemText("xmlformat.xrpElementTooLong", {p_strFichero, std::to_string(line)}));
                }
            }
        },
        failure);
    if (ok) return fields;
    printengine::B_FUN_IMAGEN::AgregarLogError(failure.description(), "colObtenerDatosXRP", p_colErrores, true);
    platform::MsgBox(failure.description(), platform::vb::Information, "colObtenerDatosXRP");
    return nullptr;
}

// Files one element as a collection with NOMBRE, VALOR and PROPIEDADES. An element with
// NAME="total" and the value a"b is stored under TOTAL with the value a#b. Attribute names and
// values are put in capitals; the field's value keeps its case.
void clsParserXML::AgregarCampoXRP(const std::string& p_strElemento, runtime::Collection& p_colCampos, Log& p_colErrores)
{
    auto field = newCollection();
    auto properties = newCollection();
    std::string name;
    std::string value;
    const bool ok = platform::quietly([&] {
        const std::string inner = runtime::trim(QLG_STR::strExtraerTextoDelimitado(p_strElemento, "<FIELD", "</FIELD>"));
        value = QLG_STR::strExtraerTextoDelimitado(inner, "<VALUE>", "</VALUE>");
        const std::string attributes = runtime::trim(QLG_STR::strExtraerTextoDelimitado(p_strElemento, "<FIELD", ">"));
        runtime::Collection pieces;
        QLG_STR::DescomponerCadena(attributes, " ", pieces, 0, true, false);
        for (const runtime::Variant& piece : pieces) {
            const std::string& text = *piece.stringPtr();
            if (text.find('=') == std::string::npos) continue;
            runtime::Collection parts;
            QLG_STR::DescomponerCadena(text, "=", parts, 0, true, false);
            // Only a plain name=value pair is taken; a piece such as A=B=C is passed over and the
            // other attributes still count.
            if (parts.count() != 2) continue;
            const std::string attribute = QLG_STR::strQuitarComillas(runtime::trimUpper(*parts.find(1)->stringPtr()));
            const std::string attributeValue =
                QLG_STR::strQuitarComillas(runtime::trimUpper(*parts.find(2)->stringPtr()));
            auto entry = newCollection();
            entry->add(runtime::Variant(attribute), "NOMBRE");
            entry->add(runtime::Variant(attributeValue), "VALOR");
            runtime::Error error;
            // A refused attribute ends the whole step, and the element is then dropped at the
            // check below.
            platform::check(properties->add(runtime::Variant(entry), attribute, &error), error);
            if (attribute == "NAME") name = attributeValue;
        }
    });
    // The name is the key in the collection, so an element without a NAME attribute is left out.
    if (!ok || name.empty()) return;
    for (char& c : value)
        if (c == '"' || c == '\'') c = '#';
    field->add(runtime::Variant(name), "NOMBRE");
    field->add(runtime::Variant(value), "VALOR");
    field->add(runtime::Variant(properties), "PROPIEDADES");
    runtime::Error error;
    // The first field of a name stays. A later one that is refused is logged twice, with the
    // collection's error and with the field's name, and the reading goes on.
    if (p_colCampos.add(runtime::Variant(field), name, &error)) return;
    printengine::B_FUN_IMAGEN::AgregarLogError(error.description, "AgregarCampoXRP", p_colErrores, true);
    const std::string text = runtime::systemText("xmlformat.duplicateField", {name});
    printengine::B_FUN_IMAGEN::AgregarLogError(text, "AgregarCampoXRP", p_colErrores, false);
    // The message box appears in development versions only; elsewhere the log is the only trace.
    if (printengine::B_FUN_IMAGEN::booVersionDesarrollo())
        platform::MsgBox(text, platform::vb::Information, "Versión en desarrollo");
}

}  // namespace xmlformat
