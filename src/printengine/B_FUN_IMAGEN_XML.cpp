// A stored page in the common format: one PAGINA element with a PARTIDA per
// box, box numbers translated by the format generator, values converted by
// box type. Lines of grouped lists go to the list collector instead, the page
// keeping a bookmark where the list will stand; annex pages give no lines.
#include "printengine/B_FUN_IMAGEN.h"

#include "base/QLG_STR.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsFicFC_XML.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace printengine {

namespace {

// An absent property reads the same as an empty one. The result refers into the collection or to
// the static string, so it must not be held longer than the collection lives.
const std::string& valueOf(const PropertyCollection& col, std::string_view name)
{
    static const std::string empty;
    const Propiedad* property = col.find(name);
    return property ? property->strValor : empty;
}

// Rounds to the nearest whole number instead of cutting. A value that will not fit in 32 bits
// raises a failure; the calls sit inside the guarded body of booGenerarRegistroXML, which is where
// that failure ends.
std::int32_t wholeValue(const std::string& text)
{
    std::int32_t value = 0;
    runtime::Error error;
    if (!regional::roundToLong(regional::Val(text), value, &error)) platform::raiseFailure(error);
    return value;
}

std::string without(std::string_view text, char c)
{
    std::string out;
    out.reserve(text.size());
    for (char x : text)
        if (x != c) out.push_back(x);
    return out;
}

bool contains(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

namespace B_FUN_IMAGEN {

// The type code of the box picks both the type name for the XML and the way the value is cleaned.
// A false return means the user has been told, and it stops the whole page, since
// booGenerarRegistroXML and booEscribirPaginaXML pass it on.
bool booConversionValorTipoXML(const std::string& p_strTipoPartida, const std::string& p_strValor,
                               std::string& p_strTipo, std::string& p_strValorConvertido)
{
    return platform::guarded("booConversionValorTipoXML", [&] {
        const std::string code = runtime::trimUpper(p_strTipoPartida);
        const std::string value = runtime::trim(p_strValor);
        // The thousands dots must go before the comma turns into a dot, or the new decimal point
        // would be removed with them: "1.234,56" becomes "1234,56", then "1234.56".
        auto decimal = [&] { return runtime::trim(runtime::replaceAll(without(value, '.'), ",", ".")); };
        if (code == "MR") {
            p_strTipo = "MAR";
            p_strValorConvertido = value;
        } else if (code == "EP") {
            p_strTipo = "TXT";
            p_strValorConvertido = without(value, ' ');
        } else if (code == "TX") {
            p_strTipo = "TXT";
            p_strValorConvertido = value;
        } else if (code == "N0") {
            p_strTipo = "ENT";
            // Dots and commas are dropped without being read as separators: "1.234" gives "1234".
            p_strValorConvertido = runtime::trim(without(without(value, '.'), ','));
        } else if (code == "IM") {
            p_strTipo = "IMP";
            // The amount loses its decimal point too: "1.234,56" gives "1234.56" and then
            // "123456". The decimals are taken as they come, with none added.
            p_strValorConvertido = without(decimal(), '.');
        } else if (code == "N3" || code == "PR") {
            p_strTipo = code == "N3" ? "DEC" : "PCT";
            p_strValorConvertido = decimal();
        } else if (code == "FE") {
            p_strTipo = "FEC";
            // Dates turn into year, month, day. Eight characters are taken as day, month, year
            // without separators: "31122024" gives "20241231".
            if (value.size() == 8) {
                p_strValorConvertido = value.substr(4, 4) + value.substr(2, 2) + value.substr(0, 2);
            } else if (value.size() == 10) {
                // Ten characters carry a separator at positions 2 and 5, skipped whatever it is:
                // "31/12/2024" gives "20241231".
                p_strValorConvertido = value.substr(6, 4) + value.substr(3, 2) + value.substr(0, 2);
            } else if (value.empty()) {
                // A blank date is accepted and stays blank; other lengths are refused with a
                // message.
                p_strValorConvertido.clear();
            } else {
                platform::MsgBox(runtime::systemText("printengine.xmlDateValue", {p_strValor, code}));
                return false;
            }
        } else {
            platform::MsgBox(runtime::systemText("printengine.xmlUnknownType", {p_strValor, code}));
            return false;
        }
        // Every kind goes between tags: a mark or an amount from outside may
        // hold "&" or "<" as well as a text does.
        p_strValorConvertido = runtime::escapeXml(p_strValorConvertido);
        return true;
    });
}

// Without a processor the page counts as an ordinary one, so its boxes are written.
bool booPaginaAnexoXML(ClsProcesadorImpresion* p_objPi, const PropertyCollection& p_colPagina)
{
    if (!p_objPi) return false;
    return platform::quietly(
        [&] { return p_objPi->booEsPaginaAnexo(runtime::trimUpper(valueOf(p_colPagina, "IDENTIFICATIVO"))); });
}

// Appends to p_colLineas what one record gives: "PAG" opens or closes the page, "CAM" gives one
// box. True means the page may go on, also when the box was left out on purpose; false means the
// page cannot be written.
bool booGenerarRegistroXML(ClsProcesadorImpresion* p_objPi, std::string_view p_strTipo,
                           std::vector<std::string>& p_colLineas, const PropertyCollection& p_colPagina,
                           const PropertyCollection* p_colCampo, bool p_booCierre, clsFicFC_XML& p_objXML)
{
    return platform::guarded("booGenerarRegistroXML", [&] {
        if (p_strTipo == "PAG") {
            p_colLineas.push_back(p_booCierre ? std::string("   </PAGINA>")
                                              : "   <PAGINA NUM='" +
                                                    runtime::escapeXml(valueOf(p_colPagina, "ID_PAG_FTO_COMUN")) + "'>");
            return true;
        }
        if (p_strTipo != "CAM" || !p_colCampo) return true;
        const PropertyCollection& field = *p_colCampo;
        const bool listLine = runtime::trimUpper(valueOf(field, "LISTA_MARCA")) == "S";
        std::string listId = runtime::trimUpper(valueOf(field, "LISTA_ID"));
        const std::string options = runtime::trimUpper(valueOf(field, "LISTA_FTO_COMUN"));
        // The option replaces the list's own id, so lists "L1" and "L2" that both carry it are
        // collected as the single list "TFI". It has no effect on a box without a list id.
        if (!listId.empty() && contains(options, "TFI")) listId = "TFI";
        // With NO_AGRUPAR the box keeps its list id but is written in the page like an ordinary
        // box.
        const bool grouped = !listId.empty() && !contains(options, "NO_AGRUPAR");
        const bool sequenceZero = !listId.empty() && contains(options, "PONER_SECUENCIA_CERO");
        const std::int32_t box = wholeValue(valueOf(field, "PARTIDA_NUMERO"));
        // Outside a list a box needs a number of 1 or more. A list box may come without one and
        // goes on to the translation.
        if (listId.empty() && box < 1) return true;

        std::string type;
        std::string value;
        if (!booConversionValorTipoXML(valueOf(field, "PARTIDA_TIPO"), valueOf(field, "VALOR"), type, value))
            return false;
        const std::string sequence = sequenceZero ? std::string("0") : valueOf(field, "PARTIDA_SECUENCIA");
        const std::int32_t breakdown = wholeValue(valueOf(field, "PAGINA_DESGLOSE"));

        clsGeneradorFtoComun& generator = p_objXML.objGeneradorFtoComun();
        // The box's own number and sequence are the starting values, so they stand where the
        // generator sets nothing else. commonSequence goes in as the own sequence and also
        // receives the translated one.
        std::int32_t commonBox = box;
        std::int32_t commonSequence = wholeValue(sequence);
        std::string commonType;
        std::string replacement;
        generator.ConversionArdena_Comun(box, commonSequence, commonBox, commonSequence, commonType, replacement);
        const bool model220 = generator.strModelo() == "220";
        if (model220) {
            const double number = regional::Val(valueOf(field, "PARTIDA_NUMERO"));
            const std::string& tag = valueOf(field, "TAG");
            // In model 220 these two boxes take their number from TAG when it is not zero, over
            // whatever the generator gave. The comparison uses the unrounded number, so 2850.4
            // does not match although box is then 2850.
            if ((number == 2850.0 || number == 2851.0) && regional::Val(tag) != 0.0) commonBox = wholeValue(tag);
            // Tested after the TAG replacement, so a box that became 13 through its TAG is also
            // held back on pages other than "01".
            if (commonBox == 13 && valueOf(p_colPagina, "ID_PAG_FTO_COMUN") != "01") return true;
        }
        // The value was escaped in the conversion, so the replacement needs its own escaping here.
        // commonType serves this test alone; TIPO is written from the converted type.
        if (commonType == "ENT" && !QLG_STR::booTodoDigitos(value)) value = runtime::escapeXml(replacement);
        // A negative number after translation leaves the box out; zero is still written.
        if (commonBox < 0) return true;

        // The element name travels beside its text for the list collector; the page itself uses
        // the text alone.
        BoxLines lines;
        lines.emplace_back("", "   <PARTIDA>");
        lines.emplace_back("CODIGO", "      <CODIGO>" + std::to_string(commonBox) + "</CODIGO>");
        if (model220) lines.emplace_back("DESGLOSE", "      <DESGLOSE>" + std::to_string(breakdown) + "</DESGLOSE>");
        lines.emplace_back("SECUENCIA", "      <SECUENCIA>" + std::to_string(commonSequence) + "</SECUENCIA>");
        lines.emplace_back("VALOR", "      <VALOR>" + value + "</VALOR>");
        lines.emplace_back("TIPO", "      <TIPO>" + type + "</TIPO>");
        lines.emplace_back("PX", "      <PX>" + runtime::escapeXml(valueOf(field, "PX")) + "</PX>");
        lines.emplace_back("PY", "      <PY>" + runtime::escapeXml(valueOf(field, "PY")) + "</PY>");
        lines.emplace_back("", "   </PARTIDA>");

        if (listLine && grouped) {
            const std::string key = listId + "_" + std::to_string(breakdown);
            clsInfoListasXML& lists = p_objXML.objInfoListasXML();
            // The key joins list and breakdown, so breakdown 2 of "L1" leaves the bookmark ending
            // in "L1_2". The check has to come before the lines are handed over, while the
            // collector's answer still describes the state before this box.
            if (!lists.booListaRegistrada(key)) p_colLineas.push_back(">>>LIST-BOOKMARK<<<" + key);
            lists.booAgregarDatosLista(listId, lines, breakdown);
            return true;
        }
        // A box of a grouped list without the "S" mark is written nowhere. The annex test stands
        // after the list branch, so list lines of an annex page still reach the collector.
        if (grouped || booPaginaAnexoXML(p_objPi, p_colPagina)) return true;
        for (auto& line : lines) p_colLineas.push_back(std::move(line.second));
        return true;
    });
}

// The lines are gathered first and written in one call, so a page that fails halfway puts nothing
// in the file. List lines already handed to the collector are not taken back.
bool booEscribirPaginaXML(PaginaAlmacenada& p_Pagina, clsFicFC_XML& p_objXML, ClsProcesadorImpresion* p_objPi)
{
    if (!p_Pagina.PROPIEDADES) return false;
    const PropertyCollection& page = *p_Pagina.PROPIEDADES;
    std::vector<std::string> lines;
    if (!booGenerarRegistroXML(p_objPi, "PAG", lines, page, nullptr, false, p_objXML)) return false;
    for (const PropertyCollection& field : p_Pagina.CAMPOS)
        if (!booGenerarRegistroXML(p_objPi, "CAM", lines, page, &field, false, p_objXML)) return false;
    if (!booGenerarRegistroXML(p_objPi, "PAG", lines, page, nullptr, true, p_objXML)) return false;
    // Two lines are just the opening and closing tags: a page without boxes is skipped and counts
    // as done.
    if (lines.size() <= 2) return true;
    // A box takes 9 lines in model 220, so 20 lines are the two page tags and two boxes. A "BARRA"
    // page with up to two boxes is left out; with three it has 29 lines and is written.
    if (p_objXML.objGeneradorFtoComun().strModelo() == "220" &&
        runtime::trimUpper(valueOf(page, "ESPECIAL")) == "BARRA" && lines.size() <= 20)
        return true;
    return p_objXML.booEscribirColeccion(lines);
}

}  // namespace B_FUN_IMAGEN

}  // namespace printengine
