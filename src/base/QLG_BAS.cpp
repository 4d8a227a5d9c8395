// Database helpers: queries into collections of texts, statements, probes,
// literals, temporary files and the previous-year questions. Every failure of
// a routine is caught once, in its guarded step, and shown under its title.
#include "base/QLG_BAS.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "base/QLG_COL.h"
#include "base/QLG_FIC.h"
#include "base/QLG_STR.h"
#include "base/RegionalForms.h"
#include "platform/Failure.h"
#include "platform/FailureCause.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

namespace QLG_BAS {
namespace {

// Runs SQL through a database the caller holds, turns the rows into collections of value texts,
// and makes SQL literals and temporary files. Both query forms empty the result and pass an open
// recordset to readRows, which builds one row per record through valueText; the colConsultaDAO
// pair wraps them and gives null on failure. Helpers such as openDatabase and readRows raise their
// failures, so they have to run inside a guarded step. The existence probes run quietly and answer
// false instead. Nothing is kept between calls here; a prepared statement that is reused belongs
// to the caller.
constexpr const char* kTituloEjercicioAnterior = "Ardenako Kontseilua";

// Turns a null pointer into a raised failure, so the calling routine shows it under its own title
// instead of crashing. Call it only inside a guarded step.
db::Database& openDatabase(db::Database* database)
{
    if (!database) platform::raiseFailure(runtime::err::ObjectNotSet);
    return *database;
}

// A number in the plain SQL form: optional minus, digits with at most one
// ".", an optional exponent. Only such texts are ever written bare.
bool isPlainNumber(std::string_view text)
{
    // One pass with a single index; the text is a number only if the index ends exactly at its
    // length. "-12.5E3", ".5" and "1." pass; "", "-", ".", "1E" and "+5" do not.
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && text[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < n && runtime::isDigit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && runtime::isDigit(text[i])) ++i, ++digits;
    }
    // Digits on both sides of the point are counted together, so one on either side is enough, but
    // a lone "." or "-" stops here.
    if (digits == 0) return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < n && runtime::isDigit(text[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    // Anything left over refuses the whole text: "12 OR 1" stops at the blank, "1.2.3" at the
    // second point.
    return i == n;
}

// Doubling the inner quotes keeps the literal in one piece: 5" pipe becomes "5"" pipe". A single
// quote needs no change between double quotes.
std::string doubleQuoted(std::string_view value)
{
    return "\"" + runtime::replaceAll(value, "\"", "\"\"") + "\"";
}

// Characters that can never end or start a token around a delimited value.
bool isInertValue(std::string_view value)
{
    for (char c : value) {
        // Where char is signed, bytes of accented letters are negative and would count as control
        // characters below 0x20; the unsigned copy lets them through.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || c == '\'' || c == '"' || c == '[' || c == ']' || c == '#' || c == ';') return false;
    }
    return true;
}

// Digits, blanks and the marks of numbers, dates and times only: nothing in
// such a value can become a word or a literal of the statement.
bool isDelimitedSafe(std::string_view value)
{
    // An empty value would pass, but strValorLiteralSQL has already answered "NULL" for it before
    // asking.
    for (char c : value)
        if (!runtime::isDigit(c) && c != ' ' && c != '.' && c != ',' && c != ':' && c != '/' && c != '-')
            return false;
    return true;
}

// Reads the rows of an open source into the result, as booConsultaBaseDatos
// describes; throws on the first failure.
void readRows(db::Recordset& source, runtime::Collection& result, std::int32_t maximum,
              const std::vector<std::string>& keyFields, bool pairs)
{
    db::Error error;
    runtime::Error rtError;
    // The columns' keys and their hashes, made once for all the rows.
    const std::size_t columns = static_cast<std::size_t>(source.fieldCount());
    // names and hashes run in step with the column index: position i of both belongs to field i of
    // the source. The names are trimmed and in capitals because they become the keys of each row.
    std::vector<std::string> names;
    std::vector<std::size_t> hashes;
    names.reserve(columns);
    hashes.reserve(columns);
    for (std::size_t i = 0; i < columns; ++i) {
        names.push_back(runtime::trimUpper(source.fieldName(static_cast<int>(i))));
        hashes.push_back(runtime::Collection::keyHash(names.back()));
    }

    std::int32_t count = 0;
    runtime::Variant value;
    // Reading starts at the current record without moving first, which is what lets a caller hand
    // over a recordset that is already part read.
    while (!source.isEOF()) {
        ++count;
        runtime::CollectionPtr row = runtime::Collection::create();
        row->reserve(columns);
        for (std::size_t i = 0; i < columns; ++i) {
            if (!source.value(static_cast<int>(i), value, error)) platform::raiseFailure(error);
            // Moving the value lets valueText take over its string. The variant is filled again by
            // the next source.value call before anything reads it.
            std::string text = valueText(std::move(value));
            if (pairs) {
                runtime::CollectionPtr pair = runtime::Collection::create();
                pair->add(runtime::Variant(names[i]), "NOMBRE");
                pair->add(runtime::Variant(std::move(text)), "VALOR");
                platform::check(row->add(runtime::Variant(pair), names[i], hashes[i], &rtError), rtError);
            } else {
                platform::check(row->add(runtime::Variant(std::move(text)), names[i], hashes[i], &rtError), rtError);
            }
        }
        std::string key;
        // Builds the row's key from the texts just stored, not from the recordset, so a key field
        // has to be one of the columns the query returns.
        for (const std::string& field : keyFields) {
            runtime::Variant part;
            platform::check(row->item(field, part, &rtError), rtError);
            // With pairs, the items of the row are themselves records and not texts, so naming key
            // fields together with that form ends here in a type mismatch.
            if (part.isObject()) platform::raiseFailure(runtime::err::TypeMismatch);
            std::string text;
            platform::check(part.toString(text, &rtError), rtError);
            text = runtime::trimUpper(text);
            // The separator goes in only once the key holds something, so empty leading parts
            // leave no trace while later ones do: "" and "7" give "7", but "7" and "" give "7_".
            if (!key.empty()) key += "_";
            key += text;
        }
        // Without key fields, or when their values are all blank, the row is added unkeyed and can
        // be reached only by position or by iterating.
        if (key.empty())
            result.add(runtime::Variant(row));
        else
            platform::check(result.add(runtime::Variant(row), key, &rtError), rtError);

        // Tested before moving on, so a recordset passed in by the caller stays on the last row
        // read and not on the one after it. A maximum of 0 or less reads to the end.
        if (maximum > 0 && count >= maximum) break;
        if (!source.moveNext(error)) platform::raiseFailure(error);
    }
}

// The key fields named in a list like "NIF, EJERCICIO".
std::vector<std::string> keyFieldsOf(const std::string& list)
{
    runtime::Collection pieces;
    QLG_STR::DescomponerCadena(list, ",", pieces, 0, true, false);
    std::vector<std::string> keyFields;
    for (const runtime::Variant& piece : pieces) {
        std::string name;
        piece.toString(name);
        name = runtime::trim(name);
        // Blank pieces are dropped, so a stray comma does not become a key field with no name that
        // readRows would then look for in each row.
        if (!name.empty()) keyFields.push_back(name);
    }
    return keyFields;
}

}  // namespace

// Only a value that already holds a string gives it up. The cast to const picks the copying
// overload for everything else, which converts numbers, dates and Booleans.
std::string valueText(runtime::Variant&& value)
{
    if (std::string* text = value.stringPtr()) return std::move(*text);
    return valueText(static_cast<const runtime::Variant&>(value));
}

std::string valueText(const runtime::Variant& value)
{
    if (value.isNull() || value.isEmpty()) return {};
    // Texts leave before the decimal replacement below, so a text "1.5" keeps its point while the
    // number 1.5 gets the regional symbol.
    if (const std::string* text = value.stringPtr()) return *text;
    std::string text;
    if (!value.toString(text)) return {};
    if (value.isNumber()) text = runtime::replaceAll(text, ".", regional::DecimalSymbol);
    return text;
}

bool booConsultaBaseDatos(db::Database* p_Dtb, runtime::Collection& p_colResultado, const std::string& p_strSQL,
                          std::int32_t p_lngMaximo, const std::string& p_strCamposClave, bool p_booNombreValor,
                          bool p_booSnapshot, db::Recordset* p_rs)
{
    // Declared outside the guarded step so that it can be closed after a failure too. A recordset
    // passed in by the caller is never closed here.
    db::Recordset own;
    const bool ok = platform::guarded("Consulta Base Datos", [&] {
        // Emptied before anything can fail, so a query that does not open leaves an empty
        // collection and not the rows of an earlier call.
        QLG_COL::VaciarColeccion(&p_colResultado);

        const std::vector<std::string> keyFields = keyFieldsOf(p_strCamposClave);

        // When a recordset is given, the database and the SQL text are not looked at, so the
        // database pointer may then be null.
        db::Recordset* source = p_rs;
        if (!source) {
            db::Error error;
            const db::RecordsetType type =
                p_booSnapshot ? db::RecordsetType::Snapshot : db::RecordsetType::ForwardOnly;
            if (!openDatabase(p_Dtb).openRecordset(p_strSQL, own, error, type)) platform::raiseFailure(error);
            source = &own;
        }
        readRows(*source, p_colResultado, p_lngMaximo, keyFields, p_booNombreValor);
    });
    own.close();
    return ok;
}

bool booConsultaBaseDatos(db::Database* p_Dtb, runtime::Collection& p_colResultado, db::Statement& p_stmt,
                          const std::string& p_strSQL, const std::vector<runtime::Variant>& p_parametros,
                          std::int32_t p_lngMaximo, const std::string& p_strCamposClave, bool p_booNombreValor)
{
    db::Recordset rows;
    const bool ok = platform::guarded("Consulta Base Datos", [&] {
        QLG_COL::VaciarColeccion(&p_colResultado);
        db::Database& database = openDatabase(p_Dtb);
        db::Error error;
        // A statement that is already prepared keeps its own text and p_strSQL is ignored, so each
        // statement object must stay with one SQL text.
        if (!p_stmt.isPrepared()) platform::check(database.prepare(p_strSQL, p_stmt, error), error);
        // Parameters count from 1 while the vector counts from 0: the first value goes to
        // parameter 1. A bind that fails ends the step before any row is read.
        for (std::size_t i = 0; i < p_parametros.size(); ++i)
            platform::check(p_stmt.bind(static_cast<int>(i + 1), p_parametros[i], error), error);
        platform::check(database.openRecordset(p_stmt, rows, error, db::RecordsetType::ForwardOnly), error);
        readRows(rows, p_colResultado, p_lngMaximo, keyFieldsOf(p_strCamposClave), p_booNombreValor);
    });
    // Closed after success and failure alike, so no recordset is left open on the statement when
    // the caller binds it again.
    rows.close();
    return ok;
}

runtime::CollectionPtr colConsultaDAO(db::Database* p_Dtb, const std::string& p_strSQL, std::int32_t p_lngMaximo,
                                      const std::string& p_strCamposClave, bool /*p_booSinEfecto*/,
                                      bool p_booNombreValor, bool p_booSnapshot)
{
    runtime::CollectionPtr result;
    platform::guarded("colConsultaDAO", [&] {
        runtime::CollectionPtr rows = runtime::Collection::create();
        // The inner call has already shown its failure, so nothing more is raised here. Rows read
        // before the failure are dropped with the local collection, and the caller sees null
        // instead of a partial result.
        if (booConsultaBaseDatos(p_Dtb, *rows, p_strSQL, p_lngMaximo, p_strCamposClave, p_booNombreValor,
                                 p_booSnapshot))
            result = std::move(rows);
    });
    return result;
}

runtime::CollectionPtr colConsultaDAO(db::Database* p_Dtb, db::Statement& p_stmt, const std::string& p_strSQL,
                                      const std::vector<runtime::Variant>& p_parametros)
{
    runtime::CollectionPtr result;
    platform::guarded("colConsultaDAO", [&] {
        runtime::CollectionPtr rows = runtime::Collection::create();
        if (booConsultaBaseDatos(p_Dtb, *rows, p_stmt, p_strSQL, p_parametros)) result = std::move(rows);
    });
    return result;
}

bool booBAS_Ejecutar(db::Database* p_Dtb, const std::string& p_strSQL)
{
    return platform::guarded("booBAS_Ejecutar", [&] {
        db::Error error;
        // Throws its own failure instead of raising the engine's error, so that the box shows the
        // statement below the description; the engine's number is kept.
        if (!openDatabase(p_Dtb).execute(p_strSQL, error))
            throw platform::Failure(error.description + "\r\n\r\nSQL=" + p_strSQL, static_cast<int>(error.number));
    });
}

bool booExisteCampo(db::Database* p_Dtb, const std::string& p_strSQL, const std::string& p_strCampo)
{
    if (!p_Dtb) return false;
    bool found = false;
    platform::quietly([&] {
        db::Recordset rs;
        db::Error error;
        // The query is really opened, so SQL that the engine refuses gives the same false as a
        // column that is not there.
        if (!p_Dtb->openRecordset(p_strSQL, rs, error, db::RecordsetType::ForwardOnly)) return;
        found = booExisteCampoRS(p_strCampo, rs);
        rs.close();
    });
    return found;
}

bool booExisteCampoRS(const std::string& p_strCampo, const db::Recordset& p_rs)
{
    if (!p_rs.isOpen()) return false;
    return p_rs.fieldIndex(runtime::trimUpper(p_strCampo)) >= 0;
}

bool booExisteTabla(db::Database* p_Dtb, const std::string& p_strTabla)
{
    if (!p_Dtb || !p_Dtb->isOpen()) return false;
    bool found = false;
    platform::quietly([&] { found = p_Dtb->hasTable(p_strTabla); });
    return found;
}

bool booEjecutarEnlazado(db::Database& p_Dtb, const std::string& p_strSQL,
                         const std::vector<runtime::Variant>& p_valores, db::Error* p_error)
{
    db::Statement statement;
    db::Error error;
    // Once a step fails, ok skips the remaining ones, so error still describes the first failure.
    bool ok = p_Dtb.prepare(p_strSQL, statement, error);
    for (std::size_t i = 0; ok && i < p_valores.size(); ++i)
        ok = statement.bind(static_cast<int>(i + 1), p_valores[i], error);
    ok = ok && statement.execute(error);
    // Written on success as well, which replaces whatever the caller's error held before the call.
    if (p_error) *p_error = error;
    return ok;
}

bool booExisteConsulta(db::Database* p_Dtb, const std::string& p_strConsulta)
{
    if (!p_Dtb || !p_Dtb->isOpen()) return false;
    bool found = false;
    platform::quietly([&] { found = p_Dtb->hasQuery(p_strConsulta); });
    return found;
}

bool booComprobarBaseDatos(const std::string& p_strBD, int p_intTipo, const std::string& p_strNombre)
{
    db::Database database;
    // Only a failure to open is shown. The probes after it are silent, so false without a box
    // means the name was not found or the kind is neither 1 nor 2.
    const bool opened = platform::guarded("Comprobar Base de Datos", [&] {
        db::Error error;
        platform::check(database.open(p_strBD, {true, true}, error), error);
    });
    if (!opened) return false;
    if (p_intTipo == 1) return booExisteTabla(&database, p_strNombre);
    if (p_intTipo == 2) return booExisteConsulta(&database, p_strNombre);
    return false;
}

std::string strValorLiteralSQL(const std::string& p_strValor, const std::string& p_strDelimitador)
{
    // Tested before the delimiter, so an empty value is NULL for texts, numbers and dates alike.
    if (p_strValor.empty()) return "NULL";
    if (p_strDelimitador == "'" || p_strDelimitador == "\"") return doubleQuoted(p_strValor);
    if (p_strDelimitador.empty()) {
        // "1,5" is written as 1.5. "1.234,5" becomes "1.234.5", which is not a plain number, so
        // the value goes in unchanged between double quotes.
        std::string number = runtime::replaceAll(p_strValor, ",", ".");
        // Only a number is written bare; any other text would become part of
        // the statement, so it goes in as a text the engine refuses to add.
        if (isPlainNumber(number)) return number;
        // A Boolean's value text is True or False, which the engine reads as -1 and 0.
        const std::string word = runtime::toUpper(p_strValor);
        if (word == "TRUE" || word == "FALSE") return p_strValor;
        return doubleQuoted(p_strValor);
    }
    // A date between "#" is read whole by the engine, or refused.
    if (p_strDelimitador == "#" && isInertValue(p_strValor)) return "#" + p_strValor + "#";
    // A "#" value refused above cannot pass here either, because none of the characters
    // isInertValue rejects is among those allowed; it ends as a quoted text.
    if (isDelimitedSafe(p_strValor)) return p_strDelimitador + p_strValor + p_strDelimitador;
    return doubleQuoted(p_strValor);
}

std::string strSQL_Texto(const std::string& p_strTexto)
{
    // Trimming comes first, so a text of blanks only is written as NULL, and stored texts carry no
    // outer blanks.
    const std::string text = runtime::trim(p_strTexto);
    if (text.empty()) return "NULL";
    return strValorLiteralSQL(text, "'");
}

std::string strSQL_Long(std::int32_t p_lngValor)
{
    // Zero stands for "no value" here; a column that must hold a real 0 cannot be written through
    // this function.
    if (p_lngValor == 0) return "NULL";
    return std::to_string(p_lngValor);
}

bool booCrearFicheroTemporal(const std::string& p_strPrefijo, std::string& p_strRuta, std::string& p_strError)
{
    p_strRuta.clear();
    std::string prefix = runtime::trimUpper(p_strPrefijo);
    if (prefix.empty()) prefix = "_$$";
    prefix = std::string(runtime::leftChars(prefix, 3));
    const std::string folder = QLG_FIC::strDirectorioTemporal();
    if (folder.empty()) {
        p_strError = runtime::systemText("base.noTempFolder");
        return false;
    }
    // As the system does: a number taken from the clock, then the next
    // free one, four hexadecimal digits at most.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Keeps the low 16 bits of the clock, so the number fits four hexadecimal digits whatever the
    // uptime.
    const unsigned start =
        static_cast<unsigned>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) & 0xFFFFu;
    const auto nameFor = [&](unsigned tried) {
        // The number wraps round and skips 0: from a start of FFFE the names use FFFE, FFFF, 1,
        // then 1 again and 2. The repeat costs one attempt and leaves no number out.
        const unsigned number = ((start + tried) & 0xFFFFu) == 0 ? 1u : ((start + tried) & 0xFFFFu);
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", number);
        // Nothing is put between folder and prefix, so the folder text has to end in its
        // separator. The prefix "informe" with number 1A2B gives "INF1A2B.TMP".
        return folder + prefix + hex + ".TMP";
    };
    int systemError = 0;
    // The limit equals the count of 16-bit values, enough for one full round of the numbers.
    if (platform::createNewFile(nameFor, 0x10000u, p_strRuta, systemError)) return true;
    p_strError = runtime::systemText("base.cannotCreateTempFile", {platform::causeOfSystemError(systemError)});
    return false;
}

std::string strFicheroTemporal(const std::string& p_strPrefijo)
{
    std::string result;
    platform::guarded("", [&] {
        std::string error;
        // Turns the reason from the silent form into a failure, which is what makes the guarded
        // step show it.
        if (!booCrearFicheroTemporal(p_strPrefijo, result, error)) throw platform::Failure(error);
    });
    return result;
}

bool booPreguntarRecuperarEjercicioAnterior()
{
    const int answer = platform::MsgBox(
        runtime::systemText("base.previousYearNotInstalled"),
        platform::vb::Question + platform::vb::YesNo, kTituloEjercicioAnterior);
    // Any answer other than Yes counts as a refusal.
    return answer == platform::vb::Yes;
}

void MostrarErrorBDEjercicioAnterior()
{
    platform::MsgBox(runtime::systemText("base.notPreviousYearDatabase"),
                     platform::vb::Information + platform::vb::OKOnly, kTituloEjercicioAnterior);
}

}  // namespace QLG_BAS
