// Connections of INTERFACES_BAS against the dictionary and the template
// databases, and the template databases themselves: tables, book columns,
// stored queries, code rows, and the cascades the declarant deletion needs.

#include "refdata/RefdataReader.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace refdata {
namespace {

namespace fs = std::filesystem;

TEST(Connections, MapExistingPropertiesOntoExistingColumns) {
    const auto d = loadDictionary();
    // Both maps are filled row by row by connection. Sets are used so that a connection spread
    // over two tables, or with a second key column, shows up in the checks after the loop.
    std::map<std::string, std::set<std::string>> keys, tables;
    for (const Row& row : query("TQ340R14.MDB", "SELECT * FROM INTERFACES_BAS ORDER BY CONEXION, TABLA, CAMPO")) {
        const std::string who = row.at("CONEXION") + "." + row.at("CAMPO");
        const std::string type = upper(trim(row.at("TIPO_BAS")));
        // The assertions in this loop end the whole test, because the lines after them look the
        // same values up and would fail without a useful message.
        ASSERT_TRUE(type == "TXT" || type == "NUM" || type == "FEC") << who;
        ASSERT_TRUE(d.count(row.at("OBJETO"))) << who;
        // Stays null when the object has no property of that name, which the assertion after the
        // search turns into a message naming the row.
        const Property* property = nullptr;
        for (const Property& p : d.at(row.at("OBJETO")))
            if (p.name == row.at("PROPIEDAD")) property = &p;
        ASSERT_NE(property, nullptr) << who << " maps " << row.at("OBJETO") << "." << row.at("PROPIEDAD");
        // Only LNG and CUR count as numeric. Dates and texts share the other side, so FEC and TXT
        // are not told apart here.
        const bool numeric = property->memoryType == "LNG" || property->memoryType == "CUR";
        EXPECT_EQ(type == "NUM", numeric) << who;
        // The table's prefix decides which database holds it: XUQTDAT_LF_EXP is looked for in the
        // book database, DECLARANTES in the user one.
        const std::string file = row.at("TABLA").rfind("XUQTDAT_", 0) == 0 ? "D340_2014.MDB" : "TQ340W14VB.MDB";
        const auto columns = columnsOf(file, row.at("TABLA"));
        EXPECT_TRUE(std::find(columns.begin(), columns.end(), upper(row.at("CAMPO"))) != columns.end())
            << who << " has no column in " << file << ":" << row.at("TABLA");
        tables[row.at("CONEXION")].insert(row.at("TABLA"));
        if (upper(trim(row.at("CLAVE"))) == "S") keys[row.at("CONEXION")].insert(row.at("CAMPO"));
    }
    // The one key column that each of these connections must have, and each must also keep to a
    // single table.
    const std::map<std::string, std::string> named{
        {"DATOS_DECLARACION", "IDENTIFICATIVO"}, {"DEC_DATOS_PERSONA", "NIF"}, {"DEC_DATOS_DECLARANTE", "NIF"},
        {"DATOS_LF_EXP", "COM_NUM_REGISTRO"},    {"DATOS_LF_REC", "COM_NUM_REGISTRO"},
        {"DATOS_LF_BIN", "COM_NUM_REGISTRO"},    {"DATOS_LF_OPI", "COM_NUM_REGISTRO"}};
    for (const auto& [connection, key] : named) {
        ASSERT_TRUE(tables.count(connection)) << connection;
        EXPECT_EQ(tables.at(connection).size(), 1u) << connection;
        // The index operator gives an empty set for a connection with no key, so that case fails
        // as a difference instead of throwing.
        EXPECT_EQ(keys[connection], std::set<std::string>{key}) << connection;
    }
    const auto name = query("TQ340R14.MDB",
        "SELECT OBJETO, PROPIEDAD FROM INTERFACES_BAS WHERE CONEXION = 'DEC_DATOS_PERSONA' AND CAMPO = 'NOMBRE'");
    ASSERT_EQ(name.size(), 1u);
    // The column and the property have different names here, so the mapping cannot be replaced by
    // matching names.
    EXPECT_EQ(name[0].at("PROPIEDAD"), "NOM");
}

TEST(Connections, BookTablesHoldOneColumnPerProperty) {
    const auto d = loadDictionary();
    for (const char* object : {"LF_EXP", "LF_REC", "LF_BIN", "LF_OPI"}) {
        std::set<std::string> expected, mapped;
        // A book's columns are the properties common to the books, from LF_COM, together with
        // those of its own object.
        for (const char* entity : {"LF_COM", object})
            for (const Property& p : d.at(entity)) expected.insert(upper(p.name));
        for (const Row& row : query("TQ340R14.MDB", std::string("SELECT CAMPO FROM INTERFACES_BAS WHERE CONEXION = 'DATOS_") + object + "'"))
            mapped.insert(upper(row.at("CAMPO")));
        // Equality works both ways: a property with no mapping fails, and so does a mapping with
        // no property.
        EXPECT_EQ(mapped, expected) << object;
        // Each book has two tables with the same columns, such as XUQTDAT_LF_EXP and
        // XUQTDAT_LF_EXP_IGIC. They are compared as sets, so the column order is free.
        for (const std::string suffix : {"", "_IGIC"}) {
            const std::string table = std::string("XUQTDAT_") + object + suffix;
            const auto columns = columnsOf("D340_2014.MDB", table);
            EXPECT_EQ(std::set<std::string>(columns.begin(), columns.end()), expected) << table;
        }
    }
}

TEST(Templates, BookDatabaseCarriesItsQueriesAndVersion) {
    // The stored queries are read as the program reads them: through the
    // database layer's catalogue of stored queries, in Jet SQL.
    db::Database book;
    db::Error error;
    ASSERT_TRUE(book.open(programDatabase("D340_2014.MDB"), db::OpenOptions{false, true}, error))
        << error.description;
    const std::vector<std::string> identification{"IDENTIFICACION", "COM_NOMBRE", "COM_CLAVE_ID"};
    // The list ends up with nine names: this one, which contains a space, and two for each of the
    // four books.
    std::vector<std::string> names{"ACTUALIZACION DI_LF_OPI_IGIC"};
    for (const char* object : {"LF_EXP", "LF_REC", "LF_BIN", "LF_OPI"})
        for (const std::string suffix : {"", "_IGIC"}) names.push_back(std::string("DI_") + object + suffix);
    for (const std::string& name : names) {
        db::QueryDef query;
        ASSERT_TRUE(book.queryDef(name, query, error)) << name << ": " << error.description;
        // Compared as a vector, so the order of the three fields matters as well as their names.
        EXPECT_EQ(query.fields, identification) << name;
        db::Recordset rows;
        // Opening the query runs it, which catches a reference to a table or column that its
        // stored definition alone would not show.
        EXPECT_TRUE(book.openQuery(name, {}, rows, error)) << name << ": " << error.description;
    }
    EXPECT_EQ(columnsOf("D340_2014.MDB", "PROPIEDADES"), (std::vector<std::string>{"OBJETO", "PROPIEDAD", "VALOR"}));
    for (const char* file : {"D340_2014.MDB", "TQ340W14VB.MDB"})
        EXPECT_GE(toLong(query(file, "SELECT MAX(NUMERO) AS N FROM T_VERSION").at(0).at("N")), 1) << file;
}

TEST(Templates, UserDatabaseHoldsExactlyItsTablesAndCodeRows) {
    std::set<std::string> tables;
    // Column names come back in upper case from the reader, so the catalogue's name column is read
    // as NAME.
    for (const Row& row : query("TQ340W14VB.MDB", "SELECT name FROM sqlite_master WHERE type = 'table'"))
        tables.insert(upper(row.at("NAME")));
    // The whole set is compared, so a table added to the template has to be added here too.
    EXPECT_EQ(tables, (std::set<std::string>{"PERSONAS", "DECLARANTES", "DECLARACIONES", "GESTOR_PRESENTACIONES",
                                             "MARCAS_IMPORTACION", "T_DESTINOS", "T_VERSION", "T_EJERCICIOS",
                                             "T_MOTIVOS", "T_PERIODOS", "TIPOS_DECLARACION", "ABECEDARIO",
                                             "DA_PERSONAS", "DA_RECTIFICACION", "DA_RECURSO", "DA_REQUERIMIENTO",
                                             "DA_LISTA_PERIODOS", "MSYSQUERIES"}));
    // Takes the first value of each row only, so the statements passed to it must select a single
    // column.
    auto codes = [](const std::string& sql) {
        std::vector<std::string> values;
        for (const Row& row : query("TQ340W14VB.MDB", sql)) values.push_back(row.begin()->second);
        return values;
    };
    EXPECT_EQ(codes("SELECT VALOR FROM T_PERIODOS WHERE TAG = 'O' ORDER BY ORDEN"),
              (std::vector<std::string>{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"}));
    // In LIKE the underscore stands for exactly one character, so the pattern picks 1T to 4T and
    // leaves the months out.
    EXPECT_EQ(codes("SELECT VALOR FROM T_PERIODOS WHERE VALOR LIKE '_T' ORDER BY ORDEN"),
              (std::vector<std::string>{"1T", "2T", "3T", "4T"}));
    // The first motive restricts the periods to the months: it is the monthly motive.
    EXPECT_EQ(codes("SELECT TIPO FROM T_MOTIVOS ORDER BY ORDEN").at(0), "D");
    EXPECT_EQ(codes("SELECT DESTINO FROM T_DESTINOS ORDER BY DESTINO"), (std::vector<std::string>{"-", "I", "P"}));
    EXPECT_EQ(codes("SELECT TIPO FROM TIPOS_DECLARACION ORDER BY ORDEN"), (std::vector<std::string>{"N", "S"}));
    EXPECT_EQ(codes("SELECT EJERCICIO FROM T_EJERCICIOS"), (std::vector<std::string>{"2014"}));
    EXPECT_EQ(codes("SELECT COUNT(*) FROM ABECEDARIO").at(0), "27");
}

// A writable copy of a template in a temporary folder, with foreign keys on.
class TemplateCopy {
public:
    // The process number in the name keeps test processes running side by side apart. Within one
    // process the name depends only on the file, so two copies of the same template must not be
    // alive at once.
    explicit TemplateCopy(const std::string& file) {
        path_ = fs::temp_directory_path() / ("refdata_" + std::to_string(::getpid()) + "_" + file);
        fs::copy_file(programDatabase(file), path_, fs::copy_options::overwrite_existing);
        sqlite3_open(path_.c_str(), &db_);
        // SQLite leaves foreign keys off on a new connection unless told otherwise. Without this
        // the cascades and refusals tested below would not happen.
        run("PRAGMA foreign_keys = ON");
    }
    ~TemplateCopy() {
        // The database is closed before its file is removed, so no open connection is left on it.
        sqlite3_close(db_);
        fs::remove(path_);
    }
    // Gives back only whether all the statements in the text succeeded; a refused insert is an
    // expected result in some tests.
    bool run(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    // The text is placed straight after FROM, so a caller can add a condition, as in
    // "DECLARACIONES WHERE NIF = 'B48999999'".
    long count(const std::string& table) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, ("SELECT COUNT(*) FROM " + table).c_str(), -1, &s, nullptr);
        // A statement that could not be prepared gives no row either, and the -1 cannot be
        // mistaken for a real count.
        long n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return n;
    }
    // Each row's columns joined with "|", NULL as "-".
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> result;
        sqlite3_stmt* s = nullptr;
        // A query that cannot be prepared is shown as a single row "?", which no row of the lists
        // below looks like.
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return {"?"};
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::string line;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const unsigned char* text = sqlite3_column_text(s, c);
                // A row holding 1, NULL and UNO becomes "1|-|UNO". The null pointer SQLite returns
                // for NULL is tested first because a std::string cannot be built from it.
                line += (c ? "|" : "") + (text ? std::string(reinterpret_cast<const char*>(text)) : "-");
            }
            result.push_back(line);
        }
        sqlite3_finalize(s);
        return result;
    }

private:
    fs::path path_;
    sqlite3* db_ = nullptr;
};

TEST(Templates, DeletingOrRenamingAPersonCarriesOverToDeclarantAndReturns) {
    TemplateCopy user("TQ340W14VB.MDB");
    // The persons go in first, since a declarant is refused while its person is missing, and the
    // returns follow the declarants.
    ASSERT_TRUE(user.run("INSERT INTO PERSONAS VALUES ('12345678Z', 'UNO'), ('B48123459', 'DOS')"));
    ASSERT_TRUE(user.run("INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z'), ('B48123459')"));
    ASSERT_TRUE(user.run("INSERT INTO DECLARACIONES (IDENTIFICATIVO, NIF) VALUES ('12345678Z_1', '12345678Z'), "
                         "('B48123459_1', 'B48123459')"));
    EXPECT_FALSE(user.run("INSERT INTO DECLARANTES (NIF) VALUES ('00000000T')")) << "declarant without person";
    // The lower-case z is deliberate: the NIF is matched without regard to case, so the person
    // stored with Z is deleted.
    ASSERT_TRUE(user.run("DELETE FROM PERSONAS WHERE NIF = '12345678z'"));
    // Two of each were stored. One left shows that the deletion went on to the declarant and its
    // return, and left the other person's alone.
    EXPECT_EQ(user.count("DECLARANTES"), 1);
    EXPECT_EQ(user.count("DECLARACIONES"), 1);
    ASSERT_TRUE(user.run("UPDATE PERSONAS SET NIF = 'B48999999' WHERE NIF = 'B48123459'"));
    // Only the person's NIF was changed, so the return found under the new one got it through the
    // cascade.
    EXPECT_EQ(user.count("DECLARACIONES WHERE NIF = 'B48999999'"), 1);
}

TEST(Templates, EachLetterListShowsItsTaxpayersNameAsThePersonsHoldIt) {
    // Every step of storing, renaming, moving and removing persons and
    // letters, in the order the list shows them by name.
    const char* steps[] = {
        "INSERT INTO {L} (SECUENCIA, CON_NIF, REP_NIF) VALUES (1, 'B48123459', '12345678Z'), (2, 'a4800000x', NULL)",
        "INSERT INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('B48123459', 'ZUBIA SL'), ('12345678Z', 'ASESORIA')",
        "INSERT INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('A4800000X', 'arrieta')",
        "INSERT INTO {L} (SECUENCIA, CON_NIF) VALUES (3, 'B48123459'), (4, '00000000T')",
        "UPDATE DA_PERSONAS SET NOMBRE = 'ARRIETA SA' WHERE NIF = 'A4800000X'",
        "UPDATE DA_PERSONAS SET NOMBRE = 'OTRO' WHERE NIF = '12345678Z'",
        "UPDATE {L} SET CON_NIF = '12345678Z' WHERE SECUENCIA = 3",
        "UPDATE {L} SET CON_NOMBRE = 'FALSO' WHERE SECUENCIA = 1",
        "UPDATE DA_PERSONAS SET NIF = 'B48999999' WHERE NIF = 'B48123459'",
        "UPDATE {L} SET CON_NIF = 'B48999999' WHERE SECUENCIA = 1",
        "DELETE FROM DA_PERSONAS WHERE NIF = 'A4800000X'",
        "INSERT OR REPLACE INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('12345678z', 'NUEVO')",
        "UPDATE DA_PERSONAS SET NOMBRE = NULL WHERE NIF = 'B48999999'",
    };
    for (const char* letters : {"DA_REQUERIMIENTO", "DA_RECTIFICACION", "DA_RECURSO"}) {
        // A fresh copy for each letter table, because the steps insert the same persons each time
        // and start from empty tables.
        TemplateCopy user("TQ340W14VB.MDB");
        const std::string table = letters;
        // Dropping the three characters "DA_" turns DA_RECURSO into V_DA_LISTA_RECURSO.
        const std::string view = "V_DA_LISTA_" + table.substr(3);
        for (const char* step : steps) {
            std::string sql = step;
            // Replaces each {L} in turn until none is found. It ends because the table names do
            // not contain the mark themselves.
            for (std::size_t at; (at = sql.find("{L}")) != std::string::npos;) sql.replace(at, 3, table);
            // Adds the statement to the message of a failure, which would otherwise not tell which
            // of the steps or tables was at fault.
            SCOPED_TRACE(sql);
            ASSERT_TRUE(user.run(sql));
            // After each step the view must give the same rows as a direct join with the persons.
            // The left join keeps letters whose person is unknown, so after the first step both
            // names are "-". The view is ordered by name alone, yet equal names must come out by
            // SECUENCIA, as the join orders them.
            EXPECT_EQ(user.rows("SELECT SECUENCIA, NIF, NOMBRE FROM " + view + " ORDER BY NOMBRE"),
                      user.rows("SELECT L.SECUENCIA, L.CON_NIF, P.NOMBRE FROM " + table +
                                " AS L LEFT JOIN DA_PERSONAS AS P ON P.NIF = L.CON_NIF ORDER BY P.NOMBRE, L.SECUENCIA"));
        }
    }
}

TEST(Templates, LockTableRefusesASecondLockOnOneThing) {
    TemplateCopy network("TQ340N14.MDB");
    ASSERT_TRUE(network.run("INSERT INTO BLOQUEOS VALUES ('DECLARANTE', '12345678Z', 'Usuario_0001.TXT')"));
    // The kind of thing is matched without regard to case, so this is the same lock, and naming
    // another user's file does not get it through.
    EXPECT_FALSE(network.run("INSERT INTO BLOQUEOS VALUES ('declarante', '12345678Z', 'Usuario_0002.TXT')"));
    // The same kind with another NIF is a different thing and can be locked at the same time.
    EXPECT_TRUE(network.run("INSERT INTO BLOQUEOS VALUES ('DECLARANTE', 'B48123459', 'Usuario_0002.TXT')"));
}

}  // namespace
}  // namespace refdata
