// The Jet SQL translation as a table of statements and their SQLite text,
// the literals that must never leak into the statement, and the Jet LIKE and
// Format rules the connection registers.
#include "platform/db/JetFunctions.h"
#include "platform/db/JetSql.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A pair of texts compared character for character, so `sqlite` has to carry even the spacing the
// translation leaves behind.
struct Case {
    const char* jet;
    const char* sqlite;
};

// Runs the dialect table through translateJetSql without a context, so no stored query can be
// resolved here, and compares the whole output text.
TEST(JetSql, TranslatesTheJetDialect)
{
    // Words that are taken out leave their surrounding spaces in place: "SELECT TOP 5 A" loses TOP
    // and 5 and keeps three spaces before A, while DISTINCTROW leaves two. The LIMIT goes to the
    // end of the SELECT that had the TOP, which for a subquery is just before its closing
    // parenthesis.
    const Case cases[] = {
        // names and literals
        {"SELECT [NOMBRE] FROM [DECLARANTES]", "SELECT \"NOMBRE\" FROM \"DECLARANTES\""},
        {"SELECT [T].[A B] FROM [T]", "SELECT \"T\".\"A B\" FROM \"T\""},
        {"SELECT * FROM T WHERE N = \"O'Hara\"", "SELECT * FROM T WHERE N = 'O''Hara'"},
        {"SELECT * FROM T WHERE N = \"a\"\"b\"", "SELECT * FROM T WHERE N = 'a\"b'"},
        {"SELECT * FROM T WHERE N = 'it''s'", "SELECT * FROM T WHERE N = 'it''s'"},
        {"SELECT A & \"-\" & B FROM T", "SELECT A || '-' || B FROM T"},
        // dates are day first, as the program writes them
        {"SELECT * FROM T WHERE F = #05/03/2014#", "SELECT * FROM T WHERE F = '2014-03-05'"},
        {"SELECT * FROM T WHERE F >= #1/12/2014 9:30#", "SELECT * FROM T WHERE F >= '2014-12-01 09:30:00'"},
        {"SELECT * FROM T WHERE F = #2014-03-05#", "SELECT * FROM T WHERE F = '2014-03-05'"},
        // TOP, DISTINCTROW, booleans, Mod
        {"SELECT TOP 5 A FROM T ORDER BY A", "SELECT   A FROM T ORDER BY A LIMIT 5"},
        {"SELECT DISTINCT TOP 1 A FROM T", "SELECT DISTINCT   A FROM T LIMIT 1"},
        {"SELECT DISTINCTROW A FROM T", "SELECT  A FROM T"},
        {"SELECT * FROM T WHERE X IN (SELECT TOP 2 Y FROM U ORDER BY Y)",
         "SELECT * FROM T WHERE X IN (SELECT   Y FROM U ORDER BY Y LIMIT 2)"},
        {"UPDATE T SET B = True WHERE C = False", "UPDATE T SET B = -1 WHERE C = 0"},
        {"SELECT A Mod 3 FROM T", "SELECT A % 3 FROM T"},
        // functions
        {"SELECT IIf(A > 0, 'S', 'N'), Nz(B, 0), Val(C) FROM T",
         "SELECT iif(A > 0, 'S', 'N'), jet_nz(B, 0), jet_val(C) FROM T"},
        {"SELECT UCase(A), LCase$(A), Trim(A), Mid(A, 2, 3), Left(A, 1), Right(A, 2), Len(A) FROM T",
         "SELECT jet_ucase(A), jet_lcase(A), jet_trim(A), jet_mid(A, 2, 3), jet_left(A, 1), jet_right(A, 2), "
         "jet_len(A) FROM T"},
        {"SELECT InStr(A, 'x'), Format(F, 'dd/mm/yyyy') FROM T",
         "SELECT jet_instr(A, 'x'), jet_format(F, 'dd/mm/yyyy') FROM T"},
        {"SELECT * FROM T LEFT JOIN U ON T.A = U.A", "SELECT * FROM T LEFT JOIN U ON T.A = U.A"},
        // LIKE keeps its Jet pattern: the connection's like() reads it
        {"SELECT * FROM T WHERE N LIKE '*ab?#'", "SELECT * FROM T WHERE N LIKE '*ab?#'"},
        // placeholders
        {"SELECT * FROM T WHERE A = ? AND B = ?", "SELECT * FROM T WHERE A = ?1 AND B = ?2"},
        {"SELECT * FROM T WHERE A = :nif OR B = :nif", "SELECT * FROM T WHERE A = ?1 OR B = ?1"},
        {"PARAMETERS [pNombre] Text, pClave Long; SELECT * FROM T WHERE N LIKE [pNombre] AND C = pClave",
         "SELECT * FROM T WHERE N LIKE ?1 AND C = ?2"},
        // a second database file
        {"INSERT INTO [XUQTDAT_LF_EXP]IN '/tmp/b.MDB' SELECT * FROM [XUQTDAT_LF_EXP]",
         "INSERT INTO jetin1.\"XUQTDAT_LF_EXP\" SELECT * FROM \"XUQTDAT_LF_EXP\""},
        {"DELETE FROM PROPIEDADES IN '/tmp/b.MDB'", "DELETE FROM jetin1.PROPIEDADES"},
        // keywords inside literals and names are only text
        {"SELECT [FROM] FROM T WHERE X = 'SELECT TOP 1 # & [x]'",
         "SELECT \"FROM\" FROM T WHERE X = 'SELECT TOP 1 # & [x]'"},
    };
    for (const Case& c : cases) {
        // `out` and `error` are new on each turn, so nothing left by an earlier row can make a
        // later one pass.
        db::TranslatedSql out;
        db::Error error;
        // A refused statement ends the test here, whereas a wrong translation below is noted and
        // the remaining rows are still compared.
        ASSERT_TRUE(db::translateJetSql(c.jet, out, error)) << c.jet << ": " << error.description;
        EXPECT_EQ(out.sql, c.sqlite) << c.jet;
    }
}

TEST(JetSql, RecordsTargetAndParameters)
{
    db::TranslatedSql out;
    db::Error error;
    // The NIF of the WHERE must not be added to updatedColumns, which takes names from the SET
    // list without their brackets. Both question marks count as parameters, although one is in the
    // SET and the other in the WHERE.
    ASSERT_TRUE(db::translateJetSql("UPDATE [DECLARANTES] SET [NIF] = ?, NOMBRE = 'x' WHERE NIF = ?", out, error));
    EXPECT_EQ(out.verb, "UPDATE");
    EXPECT_EQ(out.targetTable, "DECLARANTES");
    EXPECT_EQ(out.updatedColumns, (std::vector<std::string>{"NIF", "NOMBRE"}));
    EXPECT_EQ(out.parameterNames.size(), 2u);

    // The same `out` serves all three translations, so the sizes and lists expected from here on
    // hold only if a call drops what the previous one recorded.
    ASSERT_TRUE(db::translateJetSql("PARAMETERS [p 1] Text(40), q DateTime; SELECT * FROM T WHERE A=q OR B=[p 1]",
                                    out, error));
    // The size is asserted before the elements are indexed, since reading past the end of the
    // vector would be undefined.
    ASSERT_EQ(out.declaredParameters.size(), 2u);
    EXPECT_EQ(out.declaredParameters[0].name, "p 1");
    EXPECT_EQ(out.declaredParameters[0].type, "Text(40)");
    EXPECT_EQ(out.declaredParameters[1].type, "DateTime");
    // Declared order decides the placeholders, not the order of use.
    EXPECT_EQ(out.parameterNames, (std::vector<std::string>{"p 1", "q"}));
    // q is used first but declared second, so A=q becomes ?2, and [p 1], declared first, becomes
    // ?1.
    EXPECT_EQ(out.sql, "SELECT * FROM T WHERE A=?2 OR B=?1");

    // The IN clause must not cloud the target: targetTable is the bare LIBROS, with no prefix for
    // the other file, and the path is recorded apart in attachedFiles.
    ASSERT_TRUE(db::translateJetSql("DELETE * FROM [LIBROS] IN '/x/a.MDB' WHERE ID = 1", out, error));
    EXPECT_EQ(out.targetTable, "LIBROS");
    ASSERT_EQ(out.attachedFiles.size(), 1u);
    EXPECT_EQ(out.attachedFiles[0].path, "/x/a.MDB");
}

TEST(JetSql, ResolvesStoredQueriesInTablePositions)
{
    db::TranslateContext context;
    // The resolver answers true only after filling `sql`; for a name it does not know it returns
    // false and leaves `sql` untouched. The text it gives is still Jet, with brackets and a final
    // semicolon, and the results expected below show it translated and without the semicolon.
    context.resolver = [](std::string_view name, std::string& sql) {
        if (name != "DI_LF_EXP") return false;
        sql = "SELECT COM_NIF AS IDENTIFICACION FROM [XUQTDAT_LF_EXP];";
        return true;
    };
    db::TranslatedSql out;
    db::Error error;
    // A stored query used without an alias gets its own name as the alias of the subquery, so that
    // the outer statement can go on naming it.
    ASSERT_TRUE(db::translateJetSql("SELECT * FROM [DI_LF_EXP] WHERE IDENTIFICACION LIKE ?", out, error, context));
    EXPECT_EQ(out.sql,
              "SELECT * FROM (SELECT COM_NIF AS IDENTIFICACION FROM \"XUQTDAT_LF_EXP\") AS \"DI_LF_EXP\" "
              "WHERE IDENTIFICACION LIKE ?1");
    // With an alias already written, D stays the only one and the query's name disappears from the
    // output.
    ASSERT_TRUE(db::translateJetSql("SELECT D.IDENTIFICACION FROM DI_LF_EXP AS D", out, error, context));
    EXPECT_EQ(out.sql, "SELECT D.IDENTIFICACION FROM (SELECT COM_NIF AS IDENTIFICACION FROM \"XUQTDAT_LF_EXP\") AS D");
    // Not in table position: a column of that name stays a column.
    ASSERT_TRUE(db::translateJetSql("SELECT DI_LF_EXP FROM T", out, error, context));
    EXPECT_EQ(out.sql, "SELECT DI_LF_EXP FROM T");
}

TEST(JetSql, RefusesMalformedText)
{
    // Besides unclosed quotes, brackets and parentheses, the list has values of the right shape
    // that mean nothing: #31/02/2014# reads as a day, month and year, but February has no day 31.
    const char* bad[] = {
        "SELECT * FROM T WHERE A = 'open",  "SELECT * FROM [T",       "SELECT * FROM T WHERE F = #31/02/2014#",
        "SELECT * FROM T WHERE F = #2014#", "SELECT TOP x A FROM T",   "SELECT TOP 5 PERCENT A FROM T",
        "SELECT * FROM T WHERE A = \"x",    "SELECT (A FROM T",
    };
    for (const char* sql : bad) {
        db::TranslatedSql out;
        db::Error error;
        // A refusal has two parts that callers can rely on, the false result and the SyntaxError
        // number, and both are checked for every text.
        EXPECT_FALSE(db::translateJetSql(sql, out, error)) << sql;
        EXPECT_EQ(error.number, db::jet::SyntaxError) << sql;
    }
}

TEST(JetSql, OutsideValuesCannotEndTheirLiteralOrName)
{
    // Whatever the value holds, the translated statement has one literal
    // (or one name) in its place and nothing after it.
    const char* values[] = {"x' OR '1'='1", "a\"b", "x'; DROP TABLE T; --", "]; DELETE FROM T; [", "#1/1/2014#"};
    for (const char* value : values) {
        db::TranslatedSql out;
        db::Error error;
        // The value goes in already quoted, and the output must be the very same literal. The
        // first value becomes 'x'' OR ''1''=''1', with its inner quotes doubled, so the literal
        // ends only at the last one.
        ASSERT_TRUE(db::translateJetSql("SELECT * FROM T WHERE N = " + db::quoteSqlText(value), out, error))
            << value;
        EXPECT_EQ(out.sql, "SELECT * FROM T WHERE N = " + db::quoteSqlText(value));
        // As a name the value travels in brackets with any ] doubled; the translation has to undo
        // that doubling and quote the name again the SQLite way.
        ASSERT_TRUE(db::translateJetSql("SELECT " + db::quoteSqlName(value) + " FROM T", out, error)) << value;
        // The expected name is built by hand, doubling each inner double quote: a"b gives "a""b".
        // Only the opening quote is put here; the closing one comes with the comparison below.
        std::string quoted = "\"";
        for (const char* c = value; *c; ++c) quoted += *c == '"' ? std::string("\"\"") : std::string(1, *c);
        EXPECT_EQ(out.sql, "SELECT " + quoted + "\" FROM T");
    }
    EXPECT_EQ(db::quoteSqlText("O'Hara"), "'O''Hara'");
    EXPECT_EQ(db::quoteSqlName("a]b"), "[a]]b]");
}

TEST(JetFunctions, LikeFollowsJetWildcards)
{
    // The pattern must cover the whole text, so abc does not match abcd. A ? takes exactly one
    // character, while * may take none. Letter case is ignored beyond ASCII too (*ÑO* finds año),
    // and SQL's % and _ stand only for themselves.
    const struct {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"*ab*", "xxABxx", true},   {"a?c", "abc", true},        {"a?c", "ac", false},
        {"#", "7", true},           {"#", "x", false},           {"[a-c]x", "Bx", true},
        {"[!a-c]x", "bx", false},   {"[*]", "*", true},          {"a%", "a%", true},
        {"a%", "abc", false},       {"a_c", "abc", false},       {"*ÑO*", "año", true},
        {"", "", true},             {"*", "", true},             {"abc", "abcd", false},
    };
    for (const auto& c : cases) EXPECT_EQ(db::jetLike(c.pattern, c.text), c.match) << c.pattern << " / " << c.text;
}

// Plain ASCII texts are matched byte by byte, others by character: an "ñ"
// put before both texts makes the same match go by character, and may never
// change its result.
TEST(JetFunctions, LikeOfPlainTextsMatchesAsByCharacter)
{
    // A fixed seed gives the same patterns and texts on every run, so a failure can be repeated.
    std::mt19937 azar(59);
    const std::string_view patron = "aAbZz09#?*[]!-^ %_";
    // Stars and letters alone too, as the schema reading's "*AUTOINCREMENT*".
    const std::string_view estrellas = "aAbB**";
    const std::string_view texto = "aAbBzZ09#?*[]!- %_";
    int coinciden = 0;
    for (int n = 0; n < 40000; ++n) {
        std::string p, t;
        // Odd turns draw from the full alphabet, wildcards and brackets included, and may give
        // patterns with an unclosed bracket; the check asks only that both ways agree. Even turns
        // draw from four letters and two stars.
        const std::string_view de = n % 2 ? patron : estrellas;
        // Patterns have 0 to 7 characters and the texts below 0 to 9, so empty ones are compared
        // as well.
        for (std::size_t i = azar() % 8; i > 0; --i) p += de[azar() % de.size()];
        // substr(0, 4) drops the two stars, so on even turns the texts are made of letters only.
        const std::string_view en = n % 2 ? texto : estrellas.substr(0, 4);
        for (std::size_t i = azar() % 10; i > 0; --i) t += en[azar() % en.size()];
        const bool directo = db::jetLike(p, t);
        // The two bytes are ñ in UTF-8. It matches itself at the start of both, which leaves the
        // result to the rest of the pattern and text.
        ASSERT_EQ(directo, db::jetLike("\xC3\xB1" + p, "\xC3\xB1" + t)) << p << " / " << t;
        coinciden += directo;
    }
    // Matches and misses both came up often enough to compare.
    EXPECT_GT(coinciden, 400);
    // Of 40,000 comparisons, more than 1 % must match and fewer than 95 % may.
    EXPECT_LT(coinciden, 38000);
}

TEST(JetFunctions, FormatsNumbersWithTheProgramsSeparators)
{
    // The pattern is written with a dot for decimals and a comma for thousands, but the result has
    // them the other way round.
    EXPECT_EQ(db::jetFormatNumber(1234.5, "#0.00"), "1234,50");
    EXPECT_EQ(db::jetFormatNumber(1234567.891, "##,##0.00"), "1.234.567,89");
    EXPECT_EQ(db::jetFormatNumber(7, "0000"), "0007");
    // -0.125 is exact in binary, so this is a true half: it rounds away from zero to -0,13, where
    // rounding to even would give -0,12.
    EXPECT_EQ(db::jetFormatNumber(-0.125, "#0.00"), "-0,13");
    EXPECT_EQ(db::jetFormatNumber(0.5, "#0.0000"), "0,5000");
    // Patterns from outside without a digit placeholder in their first section.
    EXPECT_EQ(db::jetFormatNumber(5, ";#,#50.#0"), "");
    EXPECT_EQ(db::jetFormatNumber(5, "abc;#0"), "abc");
    // The minus sign is kept even when the pattern has no place for a digit.
    EXPECT_EQ(db::jetFormatNumber(-5, "abc"), "-abc");
}

}  // namespace
