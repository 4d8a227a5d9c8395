// Lists kept apart while the page data is written, merged in by one pass.
#include "xmlformat/clsInfoListasXML.h"

#include <cmath>

#include "base/QLG_BAS.h"
#include "base/RegionalForms.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "xmlformat/FilePass.h"

namespace xmlformat {

namespace {

using platform::vb::Information;
// A line that begins with this mark stands for a whole list. The rest of the line is the list's
// key, as booAgregarDatosLista builds it.
constexpr std::string_view kMarca = ">>>LIST-BOOKMARK<<<";

// Rounds in the current floating-point mode, by default half to even, so 2.5 gives 2 and 3.5 gives
// 4.
std::int32_t redondear(double value)
{
    // The range has to be tested before the cast, because converting a double that does not fit in
    // 32 bits is undefined. Such values, infinities and NaN count as 0.
    if (!std::isfinite(value) || std::fabs(value) > 2147483647.0) return 0;
    return static_cast<std::int32_t>(std::nearbyint(value));
}

// The number between the element's tags of the line under that name.
std::int32_t lngElemento(const clsInfoListasXML::Fila& p_Fila, std::string_view p_strNombre)
{
    // The entry is found by its exact name and only the first one counts. Its line is put in
    // capitals before the tags are cut out, so p_strNombre must itself be in capitals.
    for (const auto& [name, line] : p_Fila) {
        if (name != p_strNombre) continue;
        std::string text = runtime::trimUpper(line);
        text = runtime::replaceAll(text, "<" + std::string(p_strNombre) + ">", "");
        text = runtime::replaceAll(text, "</" + std::string(p_strNombre) + ">", "");
        return redondear(regional::Val(text));
    }
    // A row without the element yields 0, the same as a row whose number is 0.
    return 0;
}

}  // namespace

// Expects the full key, list name plus "_" and number, not the bare list name. Case and
// surrounding blanks do not matter.
bool clsInfoListasXML::booListaRegistrada(const std::string& p_strKey) const
{
    return colListasRegistradas.count(runtime::trimUpper(p_strKey)) != 0;
}

bool clsInfoListasXML::booAgregarDatosLista(const std::string& p_strLista, const Fila& p_colDatos,
                                            std::int32_t p_lngND_Comun)
{
    return platform::guarded("booAgregarDatosLista", [&] {
        // The number is part of the key, so the same list name under two numbers makes two lists:
        // " tfi1 " with 2 is filed as "TFI1_2". Repeated calls with one key append rows in call
        // order, and the renumbering later relies on that order.
        const std::string key = runtime::trimUpper(p_strLista) + "_" + std::to_string(p_lngND_Comun);
        colListasRegistradas[key].push_back(p_colDatos);
        return true;
    });
}

std::int32_t clsInfoListasXML::lngSecuenciaFila(const Fila& p_Fila) { return lngElemento(p_Fila, "SECUENCIA"); }
std::int32_t clsInfoListasXML::lngCodigoFila(const Fila& p_Fila) { return lngElemento(p_Fila, "CODIGO"); }

// Unlike lngElemento, this looks at the text of the lines and not at the entry names. The element
// must be in capitals, the value comes back in capitals, and a row without it gives an empty
// string.
std::string clsInfoListasXML::strValorElemento(const Fila& p_Fila, const std::string& p_strElemento)
{
    const std::string open = "<" + p_strElemento + ">";
    for (const auto& entry : p_Fila) {
        const std::string text = runtime::trimUpper(entry.second);
        // Position 0 is required: a line that merely contains the tag further along is not taken.
        if (text.rfind(open, 0) != 0) continue;
        return runtime::replaceAll(runtime::replaceAll(text, open, ""), "</" + p_strElemento + ">", "");
    }
    return {};
}

// The line is rebuilt whole, indentation included, so nothing of the old sequence remains. With 2
// and 0 it holds 2, with 2 and 3 it holds 2.3. A row that has no SECUENCIA entry stays as it is.
void clsInfoListasXML::AsignarSecuencia(Fila& p_Fila, std::int32_t p_lngNumero, std::int32_t p_lngSubNumero)
{
    for (auto& [name, line] : p_Fila) {
        if (name != "SECUENCIA") continue;
        line = "      <SECUENCIA>" + std::to_string(p_lngNumero) +
               (p_lngSubNumero > 0 ? "." + std::to_string(p_lngSubNumero) : std::string()) + "</SECUENCIA>";
        return;
    }
}

bool clsInfoListasXML::booRecalcularNumerosSecuencia(Lista& p_Lista, db::Database* p_Dtb,
                                                     const std::string& p_strModelo)
{
    // Neighbouring rows with the same old sequence form one printed row and share a number. Old
    // sequences 5, 5, 7, 5 become 1, 1, 2, 3: only the change from the previous row counts, not
    // whether the value was seen before.
    std::int32_t counter = 0;
    std::int32_t previous = -1;
    for (Fila& row : p_Lista) {
        const std::int32_t s = lngSecuenciaFila(row);
        const std::int32_t c = lngCodigoFila(row);
        // Each code is asked of the database once per pass, and the answer, yes or no, is kept for
        // all later rows and lists. Without a database no code counts as a total box, so every row
        // is renumbered.
        auto known = m_colTotales.find(c);
        if (known == m_colTotales.end()) {
            // A failed question (shown by the query) counts as no total box.
            const bool total =
                p_Dtb && QLG_BAS::booDAO_ExisteRegistro(*p_Dtb, "WV_TOTALES_LISTADOS", "NUM_PARTIDA", std::to_string(c),
                                                        {{"MODELO", "*"}, {"MODELO", p_strModelo}});
            known = m_colTotales.emplace(c, total).first;
        }
        if (known->second) {
            // A total box leaves both counter and previous alone, so it does not split the rows
            // around it: 5, a total with 9, then 5 gives 1, 9, 1.
            AsignarSecuencia(row, s, 0);
            continue;
        }
        if (s != previous) {
            ++counter;
            previous = s;
        }
        AsignarSecuencia(row, counter, 0);
    }
    return true;
}

// Cuts the list into runs, pairs declarants with administrators, merges equal declarants and
// writes the rows back renumbered. The rows are moved out of p_Lista along the way, so the list is
// only whole again once the last loop has refilled it.
void clsInfoListasXML::GenerarDatosListaTFI(Lista& p_Lista)
{
    platform::guarded("GenerarDatosListaTFI", [&] {
        // Code 4174 is what marks a row as an administrator's; a row with any other code, or none,
        // belongs to a declarant.
        const auto admin = [](const Fila& row) { return redondear(regional::Val(strValorElemento(row, "CODIGO"))) == 4174; };
        std::vector<Lista> declarants, admins;
        for (std::size_t i = 0; i < p_Lista.size();) {
            const bool kind = admin(p_Lista[i]);
            Lista run;
            while (i < p_Lista.size() && admin(p_Lista[i]) == kind) run.push_back(std::move(p_Lista[i++]));
            (kind ? admins : declarants).push_back(std::move(run));
        }
        struct Grupo {
            Lista DATOS;
            Lista ADMINISTRADORES;
            std::string firma;
        };
        std::vector<Grupo> groups;
        for (std::size_t n = 0; n < declarants.size(); ++n) {
            // Runs are paired by position, the first declarant run with the first administrator
            // run and so on. As the two kinds alternate, in a list that opens with a declarant
            // each run gets the administrators right after it. A declarant without any gets an
            // empty list.
            Grupo group{std::move(declarants[n]), n < admins.size() ? std::move(admins[n]) : Lista(), {}};
            // The signature joins the values in row order, for example "/12A/5", so two groups are
            // equal only if the same values come in the same order.
            for (const Fila& row : group.DATOS) group.firma += "/" + runtime::trimUpper(strValorElemento(row, "VALOR"));
            groups.push_back(std::move(group));
        }
        for (std::size_t i = 0; i < groups.size(); ++i) {
            for (std::size_t j = i + 1; j < groups.size();) {
                if (groups[j].firma != groups[i].firma) {
                    ++j;
                    continue;
                }
                for (Fila& row : groups[j].ADMINISTRADORES) groups[i].ADMINISTRADORES.push_back(std::move(row));
                // The next group slides into position j, so j must not advance here. The repeated
                // declarant's own rows go with the erased group, and its administrators have
                // already joined the first one.
                groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(j));
            }
        }
        p_Lista.clear();
        std::int32_t number = 0;
        for (Grupo& group : groups) {
            ++number;
            for (Fila& row : group.DATOS) {
                AsignarSecuencia(row, number, 0);
                p_Lista.push_back(std::move(row));
            }
            std::int32_t sub = 0;
            for (Fila& row : group.ADMINISTRADORES) {
                // Administrators continue one sub-count per declarant, also across merged groups:
                // declarant 2 with three of them gives 2.1, 2.2 and 2.3.
                AsignarSecuencia(row, number, ++sub);
                p_Lista.push_back(std::move(row));
            }
        }
    });
}

bool clsInfoListasXML::booEscribirLista(FilePass& p_Salida, const Lista& p_Lista, const std::string& p_strFichero)
{
    std::string bytes;
    for (const Fila& row : p_Lista) {
        for (const auto& [name, line] : row) {
            // The rows are held as UTF-8 but written as ISO-8859-1. A character that has no place
            // there stops the list, and the message names the element and its line.
            if (!platform::utf8ToLatin1(line, bytes)) {
                platform::MsgBox(runtime::systemText("xmlformat.characterOutside", {name, line}), Information,
                                 "booGenerarDatosListas");
                return false;
            }
            if (!p_Salida.write(bytes)) {
                platform::MsgBox(runtime::systemText("xmlformat.writeFailed", {p_strFichero}), Information,
                                 "booGenerarDatosListas");
                return false;
            }
        }
    }
    return true;
}

bool clsInfoListasXML::booGenerarDatosListas(const std::string& p_strFicheroRIM_XML, const std::string& p_strBD,
                                             const std::string& p_strModelo, const std::string& p_strSalida)
{
    if (colListasRegistradas.empty()) return true;
    bool failed = false;
    platform::guarded("booGenerarDatosListas", [&] {
        // One read-only connection answers every total-box question of the pass.
        db::Database database;
        // A database that cannot be opened does not stop the pass: opened stays false and the
        // lists are numbered as if there were no total boxes.
        bool opened = false;
        if (!p_strBD.empty()) {
            opened = platform::guarded("booGenerarDatosListas", [&] {
                db::Error error;
                platform::check(database.open(p_strBD, {false, true}, error), error);
            });
        }
        // The answers depend on the database and the model, which may differ from the previous
        // call.
        m_colTotales.clear();
        FilePass pass;
        std::string error;
        if (!pass.open(p_strFicheroRIM_XML, p_strSalida, "RIM", error)) {
            platform::MsgBox(error, Information, "booGenerarDatosListas");
            failed = true;
            return;
        }
        std::string line;
        // After a failure the remaining lines are still read, but nothing more is written and the
        // commit below is not reached.
        while (pass.next(line)) {
            if (line.compare(0, kMarca.size(), kMarca) != 0) {
                if (!failed && !pass.write(line)) {
                    platform::MsgBox(runtime::systemText("xmlformat.writeFailed", {p_strFicheroRIM_XML}), Information,
                                     "booGenerarDatosListas");
                    failed = true;
                }
                continue;
            }
            if (failed) continue;
            const std::string key =
                runtime::trimUpper(platform::toUtf8(platform::CodePage::Ansi, line.substr(kMarca.size())));
            const auto found = colListasRegistradas.find(key);
            if (found == colListasRegistradas.end()) {
                platform::MsgBox(runtime::systemText("xmlformat.listMissing", {key}), Information,
                                 "booGenerarDatosListas");
                failed = true;
                continue;
            }
            // A bookmark uses its list up, so a second bookmark with the same key is reported as
            // missing and fails the pass.
            Lista list = std::move(found->second);
            colListasRegistradas.erase(found);
            if (key.rfind("TFI", 0) == 0) {
                GenerarDatosListaTFI(list);
            } else if (!booRecalcularNumerosSecuencia(list, opened ? &database : nullptr, p_strModelo)) {
                failed = true;
            }
            if (!failed && !booEscribirLista(pass, list, p_strFicheroRIM_XML)) failed = true;
        }
        // This is the only commit, and it must come after the last line: until then an error in
        // any list can still abandon the whole result.
        if (!failed && !pass.commit(error)) {
            platform::MsgBox(error, Information, "booGenerarDatosListas");
            failed = true;
        }
    });
    return !failed;
}

}  // namespace xmlformat
