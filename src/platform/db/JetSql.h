// The one translation of the program's Jet SQL into SQLite's dialect, and the
// one quoting of outside values for callers that must build statement text.
// The translation is a tokenizer: literals are read whole and re-emitted with
// SQLite quoting, so nothing inside a literal can change what a statement does.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/JetError.h"

namespace db {

// A second database file named by Jet's `IN 'file'`: the translated text
// refers to its tables as `<alias>.<table>`; the connection attaches the file
// under that alias before running the statement.
struct AttachedFile {
    std::string path;
    std::string alias;  // "jetin1", "jetin2"...
};

struct TranslatedSql {
    std::string sql;  // SQLite text
    // Parameters in placeholder order: the name of ?1 is parameterNames[0].
    // Named parameters (Jet PARAMETERS declarations, :name, @name) carry their
    // name; a plain "?" has an empty name. One name is one placeholder.
    std::vector<std::string> parameterNames;
    std::vector<AttachedFile> attachedFiles;
    // The PARAMETERS declaration of a stored query, in order: name and type
    // as written ("Text", "Long"...).
    struct DeclaredParameter {
        std::string name;
        std::string type;
    };
    std::vector<DeclaredParameter> declaredParameters;
    // The statement's first keyword upper-cased ("SELECT", "INSERT", "UPDATE",
    // "DELETE", "CREATE"...), and for INSERT/UPDATE/DELETE its target table
    // and the columns an UPDATE sets; used to tell engine errors apart.
    std::string verb;
    std::string targetTable;
    std::vector<std::string> updatedColumns;
};

// Looks up a stored query by name (case-insensitive): true and its Jet text
// when the name is a stored query. Given to the translation so that a stored
// query named where a table may stand (FROM, JOIN) reads as a sub-query, as
// the engine lets saved queries be used as tables.
using QueryResolver = std::function<bool(std::string_view name, std::string& jetSql)>;

// What the translation asks of the connection: stored queries, and the alias
// under which a file named by IN 'file' is (or will be) attached. Without an
// alias provider files are numbered "jetin1", "jetin2"... per statement.
struct TranslateContext {
    QueryResolver resolver;
    std::function<std::string(const std::string& path)> aliasForFile;
};

// Translates one Jet statement:
//  - [names] and names with "]]" inside brackets -> SQLite "quoted" names;
//  - 'text' and "text" literals -> 'text' (quotes doubled inside);
//  - #d/m/yyyy#, #d/m/yyyy hh:mm[:ss]# and #yyyy-mm-dd# dates -> 'YYYY-MM-DD'
//    (with ' HH:MM:SS' when a time is given): the program's dates are day
//    first, as its regional settings are fixed to dd/mm/yyyy;
//  - `&` -> `||`; `Mod` -> `%`; True/False -> -1/0;
//  - `SELECT [DISTINCT|DISTINCTROW] TOP n ...` -> `SELECT ... LIMIT n`
//    (DISTINCTROW reads as a plain SELECT);
//  - Jet functions (IIf, Nz, Val, UCase, LCase, Trim, LTrim, RTrim, Mid, Left,
//    Right, Len, InStr, Format, CStr, CLng, CInt, CDbl, Year, Month, Day) ->
//    the functions the connection registers (JetFunctions.h);
//  - `PARAMETERS a Text, b Long;` -> removed; the names then stand for
//    placeholders wherever they appear as names ([a] or a);
//  - `name IN 'file'` after INTO, FROM or a table of a FROM list ->
//    `jetinN.name`, with the file recorded in attachedFiles;
//  - `?`, `:name`, `@name` -> numbered placeholders;
//  - a stored query in table position -> `(its translated text) AS name`.
// LIKE keeps its text: the connection's like() is Jet's (* ? # [..], no case).
// Fails with 3075 (unterminated literal or bracket, bad date, TOP without a
// number) and leaves `out` unspecified.
bool translateJetSql(std::string_view jetSql, TranslatedSql& out, Error& error,
                     const TranslateContext& context = {});

// The SQL text literal of a value: the value between single quotes with every
// single quote doubled. O'Hara -> 'O''Hara'. The text is taken byte for byte;
// nothing in it can end the literal.
std::string quoteSqlText(std::string_view value);

// A table or column name as a Jet bracketed name: [name], with "]" doubled
// inside (the translation reads "]]" as one "]"). For names that come from
// outside (configuration, a database's own catalogue).
std::string quoteSqlName(std::string_view name);

}  // namespace db
