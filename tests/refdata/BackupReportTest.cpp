// The backup contents report's data: its columns in the reference database
// match, in ORDEN order, the fields of the user database's declarants query,
// with texts in both languages, and both report queries run on the template.
#include "RefdataReader.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace {

// Shared, read-only: other tests read the template at the same time.
std::vector<std::string> fieldsOf(const std::string& query)
{
    db::Database database;
    db::Error error;
    EXPECT_TRUE(database.open(refdata::programDatabase("TQ340W14VB.MDB"), {.readOnly = true}, error))
        << error.description;
    db::Recordset rs;
    EXPECT_TRUE(database.openRecordset("SELECT * FROM " + query, rs, error)) << query << ": " << error.description;
    std::vector<std::string> names;
    for (const std::string& name : rs.fieldNames()) names.push_back(refdata::upper(name));
    return names;
}

TEST(BackupReport, ColumnsMatchTheDeclarantsQueryInOrder)
{
    std::vector<std::string> columns;
    for (const refdata::Row& row :
         refdata::query("TQ340R14.MDB", "SELECT * FROM COPIASEGURIDAD_CAMPOS ORDER BY ORDEN")) {
        columns.push_back(refdata::upper(refdata::trim(row.at("CAMPO"))));
        for (const char* text : {"DES_CAS", "DES_EUS", "TIT_CAS", "TIT_EUS"})
            EXPECT_FALSE(refdata::trim(row.at(text)).empty()) << row.at("CAMPO") << " " << text;
        EXPECT_GT(refdata::toLong(row.at("LONGITUD")), 0) << row.at("CAMPO");
    }
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(fieldsOf("RESUMEN_DECLARANTES"), columns);
}

TEST(BackupReport, PresenterQueryGivesTwoTexts)
{
    EXPECT_EQ(fieldsOf("RESUMEN_PRESENTADOR").size(), 2u);
}

}  // namespace
