// Checking one field of a record: the check that reads the record in place
// gives what the check that copied each slice of the field gave (kept here as
// the reference), on valid, cut, blank, wrongly typed and non-ASCII records,
// inside and outside a repeating table; a field is passed over unchecked
// exactly when that check would find, show and note nothing, and one taken
// as always clean has nothing on any record.
#include "FormatsTestSupport.h"

#include "formats/ClsCampo.h"
#include "formats/clsInformeErrores.h"
#include "formats/clsInformeNota.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <algorithm>

using namespace formatstest;
using formats::ClsCampo;
using formats::FieldClass;
using formats::RecordView;
using runtime::Collection;
using runtime::Variant;

namespace {

// ---- the reference: the check as it was, copying every slice -------------

bool soloDigitos(std::string_view t)
{
    // An empty text passes, since there is no byte to refuse; a numeric field cut off at the
    // record's end therefore counts as digits. The bytes of a non-ASCII character fall outside '0'
    // to '9' and fail.
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The shape a decimal text must have: a sign first when asked, the point d
// places from the end (a sign wins the first place), digits elsewhere.
bool refDecimal(std::string_view t, std::int64_t d, bool conSigno)
{
    // Builds a pattern as long as the text and compares byte by byte. For "+12.500" with d = 3 the
    // size is 7, the point falls at index 3 and the pattern is "s99.999".
    std::string forma(t.size(), '9');
    const std::int64_t punto = static_cast<std::int64_t>(t.size()) - d - 1;
    // With d or fewer bytes the index is negative and no point is asked for: "012" with d = 3
    // gives -1, so three plain digits pass.
    if (punto >= 0) forma[static_cast<std::size_t>(punto)] = '.';
    // Written after the point so that it replaces it when both fall on index 0: four bytes with d
    // = 3 and a sign give "s999", which "+123" meets. An empty text has no first place to mark and
    // passes.
    if (conSigno && !forma.empty()) forma[0] = 's';
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool bien = forma[i] == 's'   ? (t[i] == '+' || t[i] == '-')
                          : forma[i] == '.' ? t[i] == '.'
                                            : (t[i] >= '0' && t[i] <= '9');
        if (!bien) return false;
    }
    return true;
}

// Runs the steps in a fixed order: mandatory, prefix, suffix, then type. A failed step does not
// stop the later ones, so one field can give several findings, and their order is part of what the
// test compares.
bool referencia(const ClsCampo& campo, const RecordView& registro, std::int32_t fila, Collection& errores,
                formats::clsInformeErrores* informe, bool validarNum)
{
    bool ok = true;
    const bool sinFallo = platform::guarded("Verificar Registro_Campo", [&] {
        std::string v(campo.valueView(registro, fila));
        const std::string pos = std::to_string(campo.lngPosicionInicial(fila));
        const std::string& n = campo.strNombreCampo();
        // Findings go to the collection whether or not there is a report, and this is the one
        // place where ok turns false.
        auto hallazgo = [&](const std::string& texto) {
            errores.add(Variant(texto));
            ok = false;
        };
        // Notes exist only with a report. Both languages are looked up from the same key, so a
        // note carries its text in each.
        auto nota = [&](const std::string& valor, int error, const std::string& clave) {
            if (informe)
                informe->AgregarNota(campo, fila, valor, error, runtime::systemTextIn("C", clave),
                                     runtime::systemTextIn("E", clave));
        };
        if (!campo.booCumpleObligatorio(v)) {
            hallazgo(runtime::systemText("formats.mandatoryEmptyFinding", {n}));
            nota(v, 1, "formats.noteMandatory");
        }
        const std::string prefijo = campo.strPrefijoTipo();
        const std::string sufijo = campo.strSufijoTipo();
        // From here positions count from 1 within the field's own value, no longer within the
        // record.
        const RecordView vista(v);
        const std::int64_t largoPrefijo = static_cast<std::int64_t>(runtime::charCount(prefijo));
        // A type without a prefix gives an empty text here, which equals the empty prefix, so the
        // comparison below passes.
        const std::string prefijoHallado(prefijo.empty() ? std::string_view() : vista.upTo(largoPrefijo));
        std::string sufijoHallado;
        if (!sufijo.empty()) {
            const std::int64_t k = static_cast<std::int64_t>(runtime::charCount(sufijo));
            // The suffix starts at length - k + 1: a value of 5 characters with a suffix of 1 is
            // read from 5. A value shorter than the suffix would start at 0 or below, so it is
            // read from 1 and compared whole.
            sufijoHallado = std::string(vista.from(vista.length() - k + 1 > 0 ? vista.length() - k + 1 : 1));
        }
        // The content after the prefix. The prefix, suffix and type notes carry this part, while
        // the mandatory note carries the whole value.
        const std::string parte(vista.slice(largoPrefijo + 1, campo.intLongCampo()));
        if (prefijoHallado != prefijo) {
            hallazgo(runtime::systemText("formats.badPrefixFinding", {n, pos}));
            nota(parte, 3, "formats.noteBadPrefix");
        }
        if (sufijoHallado != sufijo) {
            hallazgo(runtime::systemText("formats.badSuffixFinding", {n, pos}));
            nota(parte, 3, "formats.noteBadSuffix");
        }
        bool correcto = true;
        // Both pointers stay null for classes without a type check. That is harmless because
        // correcto then stays true and the block that reads them is not entered.
        const char* finding = nullptr;
        const char* clave = nullptr;
        switch (campo.Clase()) {
        case FieldClass::NUM:
            // Only the type written exactly "NUM" depends on validarNum; other types of this class
            // have their digits checked in either case.
            if (campo.strTipoCampo() != "NUM" || validarNum) correcto = soloDigitos(parte);
            finding = "formats.alphaInNumeric";
            clave = "formats.noteBadNumeric";
            break;
        case FieldClass::NUM_SIGNO:
        case FieldClass::NUMN:
            // The size test comes first because substr(1) throws on an empty view, and it also
            // refuses a lone sign. "+012" passes for both classes; "N012", " 012" and "0012" pass
            // only for NUMN.
            correcto = parte.size() >= 2 && soloDigitos(std::string_view(parte).substr(1)) &&
                       (parte[0] == '+' || parte[0] == '-' ||
                        (campo.Clase() == FieldClass::NUMN &&
                         (parte[0] == 'N' || parte[0] == ' ' || (parte[0] >= '0' && parte[0] <= '9'))));
            finding = "formats.badSignedNumeric";
            clave = "formats.noteBadSignedNumeric";
            break;
        case FieldClass::DEC3:
            correcto = refDecimal(parte, 3, true);
            finding = "formats.badThreeDecimals";
            clave = "formats.noteBadThreeDecimals";
            break;
        // Gives the same finding as the signed class but a note of its own. The shapes differ in
        // the first place: "0.500" fits here, while the signed check wants a sign where its 0
        // stands.
        case FieldClass::DEC3_MAS:
            correcto = refDecimal(parte, 3, false);
            finding = "formats.badThreeDecimals";
            clave = "formats.noteBadUnsignedThreeDecimals";
            break;
        default: break;
        }
        if (!correcto) {
            hallazgo(runtime::systemText(finding, {n, pos}));
            nota(parte, 2, clave);
        }
    });
    return ok && sinFallo;
}

// ---- fields and records ----------------------------------------------------

struct Salida {
    bool ok = false;
    std::vector<std::string> hallazgos;
    std::vector<std::string> notas;
    std::string corregido;
    std::vector<std::string> cajas;

    // Compares every member, so a member added to this struct joins the comparison without further
    // changes.
    bool operator==(const Salida&) const = default;
};

// Takes the check as a callable so that the reference and the field's own method run with the same
// set-up and have their results gathered in the same way.
template <class Check>
Salida ejecutar(const ClsCampo& campo, const std::string& registro, std::int32_t fila, bool validarNum,
                bool conInforme, Check&& check)
{
    // A type outside the table shows its box at each request.
    testsupport::ui().clear();
    responder(8);
    Salida s;
    Collection errores;
    formats::clsInformeErrores informe;
    // Prepared even when conInforme is false. The check then gets a null pointer, and the notes
    // and corrected record are read from a report it never touched.
    informe.Inicializar("F", registro);
    s.ok = check(campo, RecordView(registro), fila, errores, conInforme ? &informe : nullptr, validarNum);
    // The collection counts from 1, so the last index is count() itself.
    for (int i = 1; i <= errores.count(); ++i) s.hallazgos.push_back(texto(errores, i));
    for (const Variant& item : informe.colNotas()) {
        auto nota = item.objectAs<formats::clsInformeNota>();
        s.notas.push_back(std::to_string(nota->lngError()) + "|" + nota->strValor() + "|" + nota->strDesCas() + "|" +
                          nota->strDesEus() + "|" + nota->strValorCorregido());
    }
    s.corregido = informe.strRegistroCorregido();
    // Must be read before the clear below, which empties the boxes for the next run.
    s.cajas = textos();
    testsupport::ui().clear();
    return s;
}

}  // namespace

// Crosses every type with mandatory or not, in a table or not, each value, filler and cut, and
// then row, number checking and report. Each combination runs the reference first and the field's
// method second, on the same field and record.
TEST(ClsCampoVerificar, InPlaceCheckGivesTheCopyingChecksFindingsNotesAndCorrections)
{
    struct Tipo {
        const char* codigo;
        int longitud;
    };
    const Tipo tipos[] = {{"TXT", 4},   {"NUM", 4},    {"NUM+-", 4}, {"NUMN", 4},  {"DEC3+-", 7},
                          {"DEC3", 6},  {"NE+", 3},    {"NNE+-", 3}, {"INE+", 2},  {"CENT", 4},
                          {"CENT3+-", 5}, {"XYZ", 3},  {"NUM", 12},   {"NUM+-", 13}};
    // Values put at the field's place (from the third character), then cut.
    const std::string valores[] = {
        "0012",     "+012",      "-0.500",    "+012.500",  "012.500",   "*@+012#",  "*&-12#",    "*\\+07#",
        "N012",     " 012",      "12A4",      "    ",      "",          "ñand",     "1ñ23",      "*@+1ñ#",
        "€12.500",  "+01€.500",  "*@+012",    "@+012#",    "*@+012#xx", "1.2.3",    "ab\tc",     "++12",
        "-",        "*@",        "#",         "*&-ñ2#",    "99999999999",
        // Long numbers, a wrong byte at each end and in the middle.
        "123456789012", "12345678901/", "1234567:9012", "?23456789012", "1234567890 2", "+123456789012",
        "-12345678901:", "12345678\x7f" "012", "1234567890129"};
    for (const Tipo& tipo : tipos)
        for (const bool obligatorio : {false, true})
            for (const bool enTabla : {false, true}) {
                // Position 3 matches the two characters "AB" put before each value. In a table the
                // rows are 9 characters long, so row 2 looks further along the record, often into
                // the filler or past the end.
                auto campo = campoDeFila("CAMPO_" + std::string(tipo.codigo), tipo.codigo, tipo.longitud, "",
                                          obligatorio, 3, enTabla ? 9 : 0);
                for (const std::string& valor : valores)
                    for (const std::string& resto : {std::string(), std::string("Zñ0123456789")})
                        for (const std::size_t corte : {std::string::npos, std::size_t{4}}) {
                            std::string registro = "AB" + valor + resto;
                            // The cut counts bytes, not characters. It leaves "AB" and two bytes
                            // more: "ñand" keeps its ñ whole, while "1ñ23" and "€12.500" end
                            // inside a character.
                            if (corte != std::string::npos && corte < registro.size()) registro.resize(corte);
                            // Row 0 stands for a field outside a table; a field in a table is
                            // checked on rows 1 and 2.
                            for (const std::int32_t fila : enTabla ? std::vector<std::int32_t>{1, 2}
                                                                   : std::vector<std::int32_t>{0})
                                for (const bool validarNum : {false, true})
                                    for (const bool conInforme : {false, true}) {
                                        const Salida esperada =
                                            ejecutar(*campo, registro, fila, validarNum, conInforme, referencia);
                                        const Salida hallada = ejecutar(
                                            *campo, registro, fila, validarNum, conInforme,
                                            [](const ClsCampo& c, const RecordView& r, std::int32_t f,
                                               Collection& e, formats::clsInformeErrores* i, bool n) {
                                                return c.booVerificarRegistro(r, f, e, i, n);
                                            });
                                        // Passed over only when the check has nothing to say.
                                        const bool enSitio = runtime::isAscii(registro) && !enTabla &&
                                                             std::string_view(tipo.codigo) != "XYZ";
                                        // Taken from the reference, not from the method under
                                        // test. Boxes count too, so a check that only showed a box
                                        // is not silent.
                                        const bool nada = esperada.ok && esperada.hallazgos.empty() &&
                                                          esperada.notas.empty() && esperada.cajas.empty();
                                        // The equality works both ways. A good text in a table has
                                        // nothing to report, yet enSitio is false there, so the
                                        // answer must be false; an ASCII record outside a table
                                        // with a silent reference must give true.
                                        ASSERT_EQ(campo->booSinHallazgos(RecordView(registro), validarNum),
                                                  enSitio && nada)
                                            << tipo.codigo << " '" << registro << "'";
                                        // Tested in one direction only: a field declared always
                                        // clean must have a silent reference, but a silent
                                        // reference does not require the declaration.
                                        if (ClsCampo::alwaysClean(campo->directField())) {
                                            ASSERT_TRUE(nada) << tipo.codigo << " '" << registro << "'";
                                        }
                                        ASSERT_TRUE(hallada == esperada)
                                            << tipo.codigo << " '" << registro << "' row " << fila
                                            << (obligatorio ? " mandatory" : "") << (validarNum ? " numbers" : "")
                                            << " findings " << hallada.hallazgos.size() << "/"
                                            << esperada.hallazgos.size() << " notes " << hallada.notas.size()
                                            << "/" << esperada.notas.size() << " boxes " << hallada.cajas.size()
                                            << "/" << esperada.cajas.size();
                                    }
                        }
            }
}
