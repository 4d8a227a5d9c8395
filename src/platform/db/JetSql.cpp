// Jet SQL to SQLite: the text is cut into tokens first (names, literals,
// dates, numbers, placeholders, operators), and only then rewritten token by
// token, so a quote, bracket or keyword inside a literal is never read as
// SQL. Table positions (after FROM, JOIN, INTO, UPDATE and in FROM lists) are
// followed so that IN 'file' and stored queries can be resolved there.
#include "platform/db/JetSql.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "platform/db/JetSqlDate.h"
#include "runtime/Text.h"

namespace db {

namespace {

// Word is unquoted text that may turn out to be a keyword, a function or a name. Name comes from
// brackets and is not compared with keywords, so [Select] stays a column or table name.
enum class Tok { Space, Word, Name, String, Date, Number, Param, Op };

// Spaces are kept as tokens, so the translated statement keeps most of the spacing of the
// original. The value stays empty for spaces, words, numbers and operators, and for a plain "?",
// which has no name.
struct Token {
    Tok kind;
    std::string text;   // as written
    std::string value;  // Name/String: content; Date: SQLite text; Param: name
};

// Bytes from 0x80 up count as letters, so an accented name in UTF-8 stays one word. The argument
// must be unsigned: std::isalpha is undefined for a negative char.
bool isWordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool isWordChar(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// Callers return this result directly as their own failure; `near` is the piece of text the error
// will point at.
bool syntax(Error& error, std::string_view near)
{
    return fail(error, jet::SyntaxError, near);
}

// Each branch begins at `start`, moves i past one token and pushes it, so tokens stand in source
// order. A failure leaves the tokens read so far in the vector, and the callers then drop the
// whole statement.
bool tokenize(std::string_view sql, std::vector<Token>& tokens, Error& error)
{
    std::size_t i = 0;
    const std::size_t n = sql.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        const std::size_t start = i;
        if (std::isspace(c)) {
            while (i < n && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
            tokens.push_back({Tok::Space, std::string(sql.substr(start, i - start)), {}});
        } else if (c == '\'' || c == '"') {
            // A literal runs to the matching quote; a doubled quote is one quote.
            std::string value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (sql[i] == static_cast<char>(c)) {
                    // The pair is tested before the closing quote is accepted: 'it''s' gives the
                    // value it's, while the text keeps both quotes.
                    if (i + 1 < n && sql[i + 1] == static_cast<char>(c)) {
                        value += sql[i];
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += sql[i++];
            }
            // The reported text runs from the opening quote to the end of the statement, because
            // no end of the literal is known.
            if (!closed) return syntax(error, sql.substr(start));
            tokens.push_back({Tok::String, std::string(sql.substr(start, i - start)), value});
        } else if (c == '[') {
            // A bracketed name; "]]" stands for one "]" (see quoteSqlName).
            std::string value;
            ++i;
            bool closed = false;
            while (i < n) {
                if (sql[i] == ']') {
                    // [a]]b] gives the name a]b; a single "]" ends the name.
                    if (i + 1 < n && sql[i + 1] == ']') {
                        value += ']';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += sql[i++];
            }
            if (!closed) return syntax(error, sql.substr(start));
            tokens.push_back({Tok::Name, std::string(sql.substr(start, i - start)), value});
        } else if (c == '#') {
            // There is no doubling here: the next "#" ends the date. The conversion is done at
            // once, so a date that cannot be read stops the translation before any SQL is written.
            const std::size_t close = sql.find('#', i + 1);
            if (close == std::string_view::npos) return syntax(error, sql.substr(start));
            std::string value;
            if (!jetDateLiteralToSqlite(sql.substr(i + 1, close - i - 1), value))
                return syntax(error, sql.substr(start, close + 1 - start));
            i = close + 1;
            tokens.push_back({Tok::Date, std::string(sql.substr(start, i - start)), value});
        } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
            while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
            // The digits before and after the point are both optional in this scan, so "5.", ".5"
            // and "5.25" are all one number.
            if (i < n && sql[i] == '.') {
                ++i;
                while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
            }
            // The scan looks ahead with j and moves i only once a digit is found. "2e-3" is
            // therefore one number, while "2e" leaves i on the "e" and is refused by the check
            // below.
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                std::size_t j = i + 1;
                if (j < n && (sql[j] == '+' || sql[j] == '-')) ++j;
                if (j < n && std::isdigit(static_cast<unsigned char>(sql[j]))) {
                    i = j;
                    while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) ++i;
                }
            }
            // Without this check "12abc" would split into the number 12 and a word, which could
            // pass as an alias.
            if (i < n && isWordChar(static_cast<unsigned char>(sql[i])))
                return syntax(error, sql.substr(start, i + 1 - start));
            tokens.push_back({Tok::Number, std::string(sql.substr(start, i - start)), {}});
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(static_cast<unsigned char>(sql[i]))) ++i;
            // The "$" stays in the token text; translateTokens removes it when it looks the
            // function up.
            if (i < n && sql[i] == '$') ++i;  // Mid$, UCase$...
            tokens.push_back({Tok::Word, std::string(sql.substr(start, i - start)), {}});
        } else if (c == '?') {
            ++i;
            // The empty value tells placeholderFor that this parameter has no name and needs a
            // number of its own.
            tokens.push_back({Tok::Param, "?", {}});
        } else if ((c == ':' || c == '@') && i + 1 < n &&
                   isWordStart(static_cast<unsigned char>(sql[i + 1]))) {
            ++i;
            while (i < n && isWordChar(static_cast<unsigned char>(sql[i]))) ++i;
            tokens.push_back({Tok::Param, std::string(sql.substr(start, i - start)),
                              std::string(sql.substr(start + 1, i - start - 1))});
        } else {
            // Two-character operators stay together so that "<>" is never split.
            static const char* pairs[] = {"<>", "<=", ">=", "!=", "||", "=="};
            // The length is settled before the character test below. That test looks at the first
            // character alone, which is enough because every pair starts with a character in its
            // list.
            std::size_t len = 1;
            for (const char* p : pairs)
                if (i + 1 < n && sql[i] == p[0] && sql[i + 1] == p[1]) len = 2;
            if (c == ';' || c == '(' || c == ')' || c == ',' || c == '.' || c == '&' ||
                c == '=' || c == '<' || c == '>' || c == '+' || c == '-' || c == '*' ||
                c == '/' || c == '!' || c == '|' || c == '%' || c == '\\') {
                i += len;
                tokens.push_back({Tok::Op, std::string(sql.substr(start, len)), {}});
            } else {
                return syntax(error, sql.substr(start, 1));
            }
        }
    }
    return true;
}

// Jet functions and the names the connection registers them under.
const std::unordered_map<std::string, std::string>& functionNames()
{
    // Keys are upper-cased and carry no "$", so Mid and Mid$ share one entry. A function not
    // listed here is written as it stands in the statement.
    static const std::unordered_map<std::string, std::string> names = {
        {"IIF", "iif"},         {"NZ", "jet_nz"},       {"VAL", "jet_val"},
        {"UCASE", "jet_ucase"}, {"LCASE", "jet_lcase"}, {"TRIM", "jet_trim"},
        {"LTRIM", "jet_ltrim"}, {"RTRIM", "jet_rtrim"}, {"MID", "jet_mid"},
        {"LEFT", "jet_left"},   {"RIGHT", "jet_right"}, {"LEN", "jet_len"},
        {"INSTR", "jet_instr"}, {"FORMAT", "jet_format"}, {"CSTR", "jet_cstr"},
        {"CLNG", "jet_clng"},   {"CINT", "jet_cint"},   {"CDBL", "jet_cdbl"},
        {"YEAR", "jet_year"},   {"MONTH", "jet_month"}, {"DAY", "jet_day"},
    };
    return names;
}

// Writes a name in SQLite's double quotes, doubling any quote inside: a"b becomes "a""b".
std::string quoteIdentifier(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// Keywords after which a bare word in table position is not an alias.
bool endsTableAlias(const std::string& u)
{
    // LEFT and RIGHT are also functions, so translateTokens checks for a following "(" before it
    // trusts this list. AS is absent on purpose of the alias test: after a stored query it counts
    // as the start of an alias.
    static const char* words[] = {"WHERE", "INNER", "LEFT", "RIGHT", "OUTER", "JOIN", "ON",
                                  "GROUP", "ORDER", "HAVING", "UNION", "IN", "SET",
                                  "SELECT", "VALUES", "LIMIT", "CROSS", "FULL", "NATURAL"};
    return std::any_of(std::begin(words), std::end(words), [&](const char* w) { return u == w; });
}

// One level exists for the statement and one for each open parenthesis, so the FROM list and TOP
// of a sub-select do not disturb the query around it.
struct Level {
    bool inFrom = false;
    bool expectTable = false;
    bool selectStart = false;  // just after SELECT (DISTINCT/TOP may follow)
    std::string limit;         // TOP n of the SELECT at this level
};

// `out` is shared by reference with the stored queries being expanded, which keeps placeholder
// numbers and file aliases unique over the whole statement. `declared` is a copy at each depth, so
// names declared by a stored query are not seen outside it.
struct Context {
    TranslatedSql& out;
    const TranslateContext& tc;
    std::vector<std::string> declared;  // PARAMETERS names, upper-cased
    int depth = 0;                      // nesting of stored queries
};

// Returns the 1-based number of a parameter. A name seen before, in any letter case, gets its old
// number; an unnamed one gets a new number each time. "a = :x AND b = ? AND c = :X" gives ?1, ?2
// and ?1.
int placeholderFor(Context& ctx, const std::string& name)
{
    auto& names = ctx.out.parameterNames;
    if (!name.empty()) {
        const std::string u = runtime::toUpper(name);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (runtime::toUpper(names[i]) == u) return static_cast<int>(i + 1);
    }
    names.push_back(name);
    return static_cast<int>(names.size());
}

// The declared names are stored upper-cased, so the name must be upper-cased the same way before
// the search.
bool isDeclared(const Context& ctx, const std::string& name)
{
    const std::string u = runtime::toUpper(name);
    return std::find(ctx.declared.begin(), ctx.declared.end(), u) != ctx.declared.end();
}

// Declared ahead because resolveStoredQuery and translateTokens call each other.
bool translateTokens(const std::vector<Token>& tokens, std::size_t begin, Context& ctx,
                     std::string& sql, Error& error, bool topLevel);

// Reads "PARAMETERS a Text, [b c] Long(4);" at tokens[at]; moves `at` past it.
bool readParameters(const std::vector<Token>& tokens, std::size_t& at, Context& ctx,
                    Error& error)
{
    // `at` stands on the word PARAMETERS itself, so reading starts one token later.
    std::size_t i = at + 1;
    auto skip = [&] {
        while (i < tokens.size() && tokens[i].kind == Tok::Space) ++i;
    };
    // Each pass reads one name with its type and stops at the comma or semicolon behind it. The
    // list has to end with ";": running out of tokens is a syntax error.
    while (true) {
        skip();
        if (i >= tokens.size()) return syntax(error, "PARAMETERS");
        const Token& nameToken = tokens[i];
        if (nameToken.kind != Tok::Word && nameToken.kind != Tok::Name)
            return syntax(error, nameToken.text);
        const std::string name = nameToken.kind == Tok::Name ? nameToken.value : nameToken.text;
        ++i;
        std::string type;
        int parens = 0;
        while (i < tokens.size()) {
            const Token& t = tokens[i];
            // A comma inside parentheses belongs to the type, so Decimal(10,2) is not cut in two.
            if (parens == 0 && t.kind == Tok::Op && (t.text == "," || t.text == ";")) break;
            if (t.kind == Tok::Op && t.text == "(") ++parens;
            if (t.kind == Tok::Op && t.text == ")") --parens;
            // Spaces before the type are skipped and those inside it are kept; the trailing ones
            // are removed after the loop.
            if (t.kind != Tok::Space || !type.empty()) type += t.text;
            ++i;
        }
        while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back()))) type.pop_back();
        ctx.out.declaredParameters.push_back({name, type});
        ctx.declared.push_back(runtime::toUpper(name));
        if (i >= tokens.size()) return syntax(error, "PARAMETERS");
        // The inner loop stops early only at "," or ";", so anything other than ";" here is the
        // comma before the next parameter.
        if (tokens[i].text == ";") {
            at = i + 1;
            return true;
        }
        ++i;  // ","
    }
}

// A false result means an error. A name that is no stored query is a success with `resolved`
// false, and the caller then writes it as a table.
bool resolveStoredQuery(Context& ctx, const std::string& name, std::string& sql, bool& resolved,
                        Error& error)
{
    resolved = false;
    if (!ctx.tc.resolver) return true;
    std::string jet;
    if (!ctx.tc.resolver(name, jet)) return true;
    // The statement itself has depth 0, so eight nested stored queries are expanded and a ninth is
    // refused. The test follows the resolver call, so plain tables are still accepted at the
    // deepest level.
    if (ctx.depth >= 8) return syntax(error, name);  // a query that names itself
    std::vector<Token> tokens;
    if (!tokenize(jet, tokens, error)) return false;
    Context inner{ctx.out, ctx.tc, ctx.declared, ctx.depth + 1};
    std::size_t begin = 0;
    while (begin < tokens.size() && tokens[begin].kind == Tok::Space) ++begin;
    if (begin < tokens.size() && tokens[begin].kind == Tok::Word &&
        runtime::toUpper(tokens[begin].text) == "PARAMETERS") {
        // readParameters appends to the shared list, so its size is noted and restored afterwards.
        // The names stay in inner.declared, where they still turn into placeholders within this
        // query's text.
        const std::size_t before = ctx.out.declaredParameters.size();
        if (!readParameters(tokens, begin, inner, error)) return false;
        ctx.out.declaredParameters.resize(before);  // the outer statement declares its own
    }
    std::string body;
    // Not top level: the inner text leaves the outer verb and target alone,
    // and adds its placeholders and files to the outer statement's.
    if (!translateTokens(tokens, begin, inner, body, error, false)) return false;
    // The body goes between parentheses, where a closing semicolon would be a syntax error.
    while (!body.empty() && (body.back() == ';' || std::isspace(static_cast<unsigned char>(body.back()))))
        body.pop_back();
    sql = "(" + body + ")";
    resolved = true;
    return true;
}

// Makes one pass over the tokens and appends to `sql`, going back only to insert a file alias or
// trim spaces. `topLevel` is true for the caller's own statement; only then are the verb, target
// table and updated columns recorded.
bool translateTokens(const std::vector<Token>& tokens, std::size_t begin, Context& ctx,
                     std::string& sql, Error& error, bool topLevel)
{
    std::vector<Level> levels(1);
    // Where the last table name of a table position was written, for IN 'file'.
    std::size_t lastTableAt = std::string::npos;
    // Holds for just the next significant token: the loop copies it to wasTable and clears it.
    // Spaces leave it alone, because they are handled earlier.
    bool lastWasTable = false;
    // Stays empty until the first significant token is done, which is how a leading UPDATE is
    // recognised. Bracketed names, numbers, dates and parameters are recorded as "x", so they
    // cannot look like a keyword.
    std::string prevUpper;  // previous significant token, upper-cased
    bool inSet = false;     // between SET and WHERE of an UPDATE
    bool verbSeen = false;

    // Returns tokens.size() when nothing but spaces is left, so each use has to check the index
    // first.
    auto nextSignificant = [&](std::size_t i) {
        ++i;
        while (i < tokens.size() && tokens[i].kind == Tok::Space) ++i;
        return i;
    };
    // Jet writes the row count after SELECT, SQLite at the end: "SELECT TOP 5 a FROM t;" becomes
    // "SELECT a FROM t LIMIT 5;", apart from spacing. It must run before the closing ")" or ";" is
    // appended. Clearing the limit keeps the last call, after the loop, from writing it twice.
    auto flushLimit = [&](Level& level) {
        if (!level.limit.empty()) {
            while (!sql.empty() && std::isspace(static_cast<unsigned char>(sql.back()))) sql.pop_back();
            sql += " LIMIT " + level.limit;
            level.limit.clear();
        }
    };

    for (std::size_t i = begin; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        Level& level = levels.back();
        if (t.kind == Tok::Space) {
            sql += t.text;
            continue;
        }
        const bool wasTable = lastWasTable;
        lastWasTable = false;
        const std::string u = (t.kind == Tok::Word || t.kind == Tok::Op) ? runtime::toUpper(t.text) : std::string();
        const std::size_t next = nextSignificant(i);
        const bool callFollows = next < tokens.size() && tokens[next].kind == Tok::Op && tokens[next].text == "(";
        // What follows a dot is part of a qualified name, so it is not taken as a keyword,
        // function, parameter or table.
        const bool afterDot = prevUpper == ".";

        if (topLevel && !verbSeen && t.kind == Tok::Word) {
            ctx.out.verb = u;
            verbSeen = true;
        }

        switch (t.kind) {
        case Tok::String:
            // Jet also allows double quotes around text, but SQLite reads those as a name. The
            // literal is therefore rebuilt from its value: "O'Neil" becomes 'O''Neil'.
            sql += quoteSqlText(t.value);
            break;
        case Tok::Date:
            sql += quoteSqlText(t.value);
            break;
        case Tok::Number:
            // The number is held back in the level instead of being written; flushLimit puts it at
            // the end of this SELECT.
            if (level.selectStart && prevUpper == "TOP") {
                level.limit = t.text;
                break;
            }
            sql += t.text;
            break;
        case Tok::Param: {
            // SQLite's numbered form ?N lets one bound value serve every place where the same name
            // is used.
            const int index = placeholderFor(ctx, t.value);
            sql += '?';
            sql += std::to_string(index);
            break;
        }
        case Tok::Op:
            if (t.text == "&") {
                sql += "||";
            } else if (t.text == "(") {
                sql += t.text;
                // "FROM (a INNER JOIN b ...)": the group starts in table position.
                const bool table = level.expectTable;
                level.expectTable = false;
                // Adding a level may move the vector's storage, so `level` must not be used after
                // this line; expectTable was read and cleared before it for that reason.
                levels.emplace_back();
                levels.back().expectTable = table;
                levels.back().inFrom = table;
            } else if (t.text == ")") {
                // The bottom level is never removed, because levels.back() and levels.front() need
                // at least one element.
                if (levels.size() > 1) {
                    flushLimit(levels.back());
                    levels.pop_back();
                }
                sql += t.text;
            } else if (t.text == ";") {
                flushLimit(levels.front());
                sql += t.text;
            } else {
                // In a FROM list a comma brings another table. Commas between function arguments
                // lie in a deeper level, whose inFrom is false, and do not count.
                if (t.text == "," && level.inFrom) level.expectTable = true;
                sql += t.text;
            }
            break;
        case Tok::Word:
        case Tok::Name: {
            const bool bare = t.kind == Tok::Word;
            const std::string name = bare ? t.text : t.value;
            // The word before must have been a table name and a literal must follow, so the IN of
            // a condition is not caught. With no aliasForFile given, "FROM t IN 'b.mdb'" becomes
            // "FROM jetin1.t" for the first file.
            if (bare && u == "IN" && wasTable && next < tokens.size() &&
                tokens[next].kind == Tok::String) {
                // name IN 'file': the table lives in a second database file.
                const std::string& path = tokens[next].value;
                std::string alias;
                // Two tables from the same path share one alias, so the file is listed once. The
                // paths are compared exactly as written.
                for (const AttachedFile& f : ctx.out.attachedFiles)
                    if (f.path == path) alias = f.alias;
                if (alias.empty()) {
                    alias = ctx.tc.aliasForFile
                                ? ctx.tc.aliasForFile(path)
                                : std::string("jetin").append(std::to_string(ctx.out.attachedFiles.size() + 1));
                    ctx.out.attachedFiles.push_back({path, alias});
                }
                // The table name is already in `sql`, so the alias is inserted in front of it at
                // the position noted when it was written.
                sql.insert(lastTableAt, alias + ".");
                while (!sql.empty() && std::isspace(static_cast<unsigned char>(sql.back()))) sql.pop_back();
                i = next;
                // `continue` skips the update at the end of the loop, so the literal just consumed
                // is recorded here.
                prevUpper = "'";
                continue;
            }
            if (bare && !callFollows && !afterDot) {
                // True is -1 in Jet but 1 in SQLite, so the number is written out to keep
                // comparisons with stored values the same.
                if (u == "TRUE") { sql += "-1"; break; }
                if (u == "FALSE") { sql += "0"; break; }
                if (u == "MOD") { sql += "%"; break; }
            }
            if (bare && level.selectStart) {
                if (u == "DISTINCTROW") {
                    prevUpper = u;
                    continue;
                }
                // selectStart stays set, so the TOP in "SELECT DISTINCT TOP 5 a" is still
                // recognised.
                if (u == "DISTINCT" || u == "ALL") {
                    sql += t.text;
                    break;
                }
                if (u == "TOP") {
                    if (next >= tokens.size() || tokens[next].kind != Tok::Number)
                        return syntax(error, "TOP");
                    const std::size_t after = nextSignificant(next);
                    // LIMIT takes a number of rows and has no percentage form, so the statement is
                    // refused rather than given a wrong count.
                    if (after < tokens.size() && runtime::toUpper(tokens[after].text) == "PERCENT")
                        return syntax(error, "TOP PERCENT");
                    prevUpper = u;
                    continue;
                }
            }
            // Past this point the modifiers are over: in "SELECT a, top" the second word is a
            // plain column.
            level.selectStart = false;
            if (bare && !afterDot) {
                if (u == "SELECT") {
                    level.selectStart = true;
                    // A new SELECT starts with its column list, so the table position inherited
                    // from "FROM (" or "INSERT INTO t" ends here; otherwise the first column would
                    // be taken for a table.
                    level.inFrom = false;
                    level.expectTable = false;
                    sql += t.text;
                    break;
                }
                if (u == "FROM" || u == "JOIN") {
                    level.inFrom = true;
                    level.expectTable = true;
                    // In a DELETE the first FROM of the outer level names the target. The "\x01"
                    // mark is replaced by the next table name met at that level.
                    if (topLevel && levels.size() == 1 && u == "FROM" && ctx.out.verb == "DELETE" &&
                        ctx.out.targetTable.empty())
                        ctx.out.targetTable = "\x01";  // the next table name
                    sql += t.text;
                    break;
                }
                if (u == "INTO" || (u == "UPDATE" && prevUpper.empty())) {
                    level.expectTable = true;
                    if (topLevel && levels.size() == 1) ctx.out.targetTable = "\x01";
                    sql += t.text;
                    break;
                }
                // The held LIMIT would be written at the end, where SQLite applies it to the whole
                // union and not to the one SELECT that had the TOP.
                if (u == "UNION" && !level.limit.empty()) return syntax(error, "TOP ... UNION");
                if (endsTableAlias(u) && !(callFollows && (u == "LEFT" || u == "RIGHT"))) {
                    // JOIN and ON are left out, so the list stays open after a join: in "FROM a
                    // INNER JOIN b ON a.x = b.x, c" the comma still announces table c.
                    if (u == "WHERE" || u == "GROUP" || u == "ORDER" || u == "HAVING" ||
                        u == "UNION" || u == "SET" || u == "VALUES" || u == "LIMIT")
                        level.inFrom = false;
                    level.expectTable = false;
                    if (u == "SET") inSet = true;
                    if (u == "WHERE") inSet = false;
                    sql += t.text;
                    break;
                }
            }
            // Declared parameters are used without any mark, so they are known by name alone,
            // bracketed or not. The test comes before those for tables and functions, so a
            // declared name wins over a table or column of the same name unless it follows a dot.
            if (!afterDot && isDeclared(ctx, name)) {
                sql += '?';
                sql += std::to_string(placeholderFor(ctx, name));
                break;
            }
            if (level.expectTable && !afterDot) {
                // A table position: a stored query reads as a sub-query.
                level.expectTable = false;
                if (topLevel && levels.size() == 1 && ctx.out.targetTable == "\x01")
                    ctx.out.targetTable = name;
                std::string sub;
                bool resolved = false;
                if (!resolveStoredQuery(ctx, name, sub, resolved, error)) return false;
                if (resolved) {
                    sql += sub;
                    bool aliased = false;
                    if (next < tokens.size()) {
                        const Token& n2 = tokens[next];
                        aliased = n2.kind == Tok::Name ||
                                  (n2.kind == Tok::Word && !endsTableAlias(runtime::toUpper(n2.text)));
                    }
                    // Without an alias of its own the sub-query takes the stored query's name, so
                    // that q.a elsewhere in the statement still finds its column.
                    if (!aliased) sql += " AS " + quoteIdentifier(name);
                    break;
                }
                // Noted before the name is appended, so it marks where an IN 'file' alias has to
                // go.
                lastTableAt = sql.size();
                lastWasTable = true;
                sql += bare ? t.text : quoteIdentifier(name);
                break;
            }
            if (bare && callFollows && !afterDot) {
                std::string key = u;
                if (!key.empty() && key.back() == '$') key.pop_back();
                const auto& names = functionNames();
                const auto found = names.find(key);
                sql += found != names.end() ? found->second : t.text;
                break;
            }
            // A column counts when it directly follows SET or a comma at the outer level and "="
            // comes next. "SET a = 1, b = f(x, y)" records a and b; x and y lie one level deeper.
            if (inSet && topLevel && levels.size() == 1 && (prevUpper == "SET" || prevUpper == ",") &&
                next < tokens.size() && tokens[next].text == "=")
                ctx.out.updatedColumns.push_back(name);
            sql += bare ? t.text : quoteIdentifier(name);
            break;
        }
        case Tok::Space:
            break;
        }
        prevUpper = t.kind == Tok::String ? "'" : (u.empty() ? "x" : u);
    }
    flushLimit(levels.front());
    // A level left over means an opening parenthesis was not closed.
    if (levels.size() != 1) return syntax(error, "(");
    return true;
}

}  // namespace

// `out` is reset first and out.sql is filled in last, so after a failure the SQL is empty, though
// other fields may already hold entries. An empty statement succeeds with empty SQL.
bool translateJetSql(std::string_view jetSql, TranslatedSql& out, Error& error,
                     const TranslateContext& context)
{
    out = TranslatedSql();
    std::vector<Token> tokens;
    if (!tokenize(jetSql, tokens, error)) return false;
    Context ctx{out, context, {}, 0};
    std::size_t begin = 0;
    while (begin < tokens.size() && tokens[begin].kind == Tok::Space) ++begin;
    if (begin < tokens.size() && tokens[begin].kind == Tok::Word &&
        runtime::toUpper(tokens[begin].text) == "PARAMETERS") {
        if (!readParameters(tokens, begin, ctx, error)) return false;
        // Declared parameters take the first placeholders, in declared order.
        for (const auto& p : out.declaredParameters) placeholderFor(ctx, p.name);
    }
    std::string sql;
    if (!translateTokens(tokens, begin, ctx, sql, error, true)) return false;
    // The mark is still there when no table name followed at the outer level, for example when a
    // parenthesis came instead; it must not reach the caller.
    if (out.targetTable == "\x01") out.targetTable.clear();
    // Spaces that stood between a PARAMETERS clause and the statement are still at the front and
    // are dropped here.
    const std::size_t first = sql.find_first_not_of(" \t\r\n");
    out.sql = first == std::string::npos ? std::string() : sql.substr(first);
    return true;
}

namespace {

// Encloses a text between two marks, doubling the closing mark inside it, so
// that the engine reads it back whole and unchanged.
std::string enclose(std::string_view text, char open, char close)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += open;
    for (char c : text) {
        // Only the closing mark is doubled, as tokenize expects: the name a[b]c becomes [a[b]]c],
        // and the inner "[" stays single.
        if (c == close) out += close;
        out += c;
    }
    out += close;
    return out;
}

}  // namespace

std::string quoteSqlText(std::string_view value) { return enclose(value, '\'', '\''); }

std::string quoteSqlName(std::string_view name) { return enclose(name, '[', ']'); }

}  // namespace db
