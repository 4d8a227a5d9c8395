// The print module's dictionary WV_OBJETOS: every property that a field of
// its record formats is bound to exists, and every row reads as the object
// manager and the second validation read it.

#include "refdata/RefdataReader.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace refdata {
namespace {

// Loads WV_OBJETOS into a map keyed by the trimmed, upper-cased pair of OBJETO and CAMPO, then
// checks it against the bindings of the record formats, a fixed list of names, rules for each
// row's own columns, and the lengths of the file fields. Each test reads the table afresh, so the
// tests share no state and need no order. A lookup has to use names normalised in the same way, or
// it misses. Rows whose names differ only in case or outer spaces collapse into the last one read.
std::map<std::pair<std::string, std::string>, Row> printDictionary()
{
    std::map<std::pair<std::string, std::string>, Row> rows;
    for (const Row& row : query("TQ340R14.MDB", "SELECT * FROM WV_OBJETOS"))
        rows[{upper(trim(row.at("OBJETO"))), upper(trim(row.at("CAMPO")))}] = row;
    return rows;
}

TEST(PrintDictionary, HoldsEveryObjectAndPropertyOfTheRecordFormats)
{
    const auto rows = printDictionary();
    int bound = 0;
    for (const Row& field :
         query("TQ340R14.MDB", "SELECT TIPO_REG, NOMBRE, OBJETO, PROPIEDAD FROM WV_FORMATO_ENTRADA")) {
        const std::string object = upper(trim(field.at("OBJETO")));
        const std::string property = upper(trim(field.at("PROPIEDAD")));
        // A field is skipped only when both names are blank. With just one of them filled, the
        // half-empty pair is still looked up, so an incomplete binding is reported.
        if (object.empty() && property.empty()) continue;
        ++bound;
        EXPECT_TRUE(rows.count({object, property}))
            << "format " << field.at("TIPO_REG") << " field " << field.at("NOMBRE") << ": " << object << "."
            << property;
    }
    // With no bound field the loop would check nothing and the test would pass, so at least one is
    // required.
    EXPECT_GT(bound, 0);
}

TEST(PrintDictionary, HoldsTheObjectsAndPropertiesTheDriverNames)
{
    const auto rows = printDictionary();
    const std::map<std::string, std::vector<std::string>> named{
        {"PRESENTADOR", {"REFERENCIA_IMP", "NIF_PRESENTADOR"}},
        {"DECLARANTE",
         {"NIF_DECLARANTE", "NOM_DECLARANTE", "DECL_SUSTITUTIVA", "MODELO", "EJERCICIO", "PERIODO", "NIF_REPR",
          "NUM_REGISTROS", "IMP_BASE_IMPONIBLE", "IMP_CUOTA", "IMP_FACTURAS", "MARCA_IMPORTACION", "SELLO"}},
        {"LIBRO_COM",
         {"CLAVE_LIBRO", "NUM_REGISTRO", "ID_FACTURA", "CLAVE_PAIS_RESID", "NIF_DECLARADO", "NOM_DECLARADO",
          "CLAVE_OPER", "NUM_ID_FISCAL", "BASE_IMPONIBLE", "CUOTA_IMPUESTO", "IMP_FACTURA"}},
        {"LIBRO_EXP", {"EXP_MEDIO"}},
        {"LIBRO_REC", {"MARCA_SUPLIDOS"}},
        {"LIBRO_INV", {"MARCA_SUPLIDOS"}},
        {"LIBRO_INT", {"MARCA_SUPLIDOS"}},
        {"ETIQUETA", {"MOTIVO_PRES", "PERIODO_ORIG", "ORIGEN_GRABACION_PDF"}},
    };
    for (const auto& [object, properties] : named)
        for (const std::string& property : properties)
            EXPECT_TRUE(rows.count({object, property})) << object << "." << property;
}

TEST(PrintDictionary, EveryRowReadsAsTheSecondValidationReadsIt)
{
    const std::set<std::string> memory{"LNG", "CUR", "BOO", "STR"};
    const std::set<std::string> tags{"", "REG1", "REG2", "REG2:IMPORTE_SIN_SIGNO", "REG3", "REG4", "REG_COM"};
    std::map<std::string, std::set<long>> counters;
    const auto rows = printDictionary();
    for (const auto& [key, row] : rows) {
        const std::string who = key.first + "." + key.second;
        // toLong gives -1 for blank, signed or non-digit text, so this demands a readable whole
        // number in each column; 0 passes.
        for (const char* column : {"NUM", "LON_EXT", "LON_SAL", "CONTADOR", "CONTADOR_ALTERNATIVO"})
            EXPECT_GE(toLong(row.at(column)), 0) << who << " " << column;
        const std::string type = upper(trim(row.at("TIPO")));
        const std::string data = upper(trim(row.at("TIPO_DATO")));
        EXPECT_TRUE(memory.count(type)) << who;
        EXPECT_TRUE(tags.count(row.at("TAG"))) << who << " tag " << row.at("TAG");
        for (const char* flag : {"OBLIGATORIO", "ADMITE_NEG"})
            EXPECT_TRUE(row.at(flag) == "S" || row.at(flag) == "N") << who << " " << flag;
        EXPECT_FALSE(row.at("DES_CAS").empty()) << who;
        EXPECT_FALSE(row.at("DES_EUS").empty()) << who;
        // A field counter is the key of the property's file text: unique in
        // the record that the label and the declarant fill together.
        const long counter = toLong(row.at("CONTADOR"));
        // ETIQUETA shares the set of DECLARANTE: a counter 7 in both fails. The map is in name
        // order, so the ETIQUETA row is the one reported.
        const std::string group = key.first == "ETIQUETA" ? "DECLARANTE" : key.first;
        // Any number of rows may hold 0 without clashing; only positive counters have to be
        // unique.
        if (counter > 0) {
            EXPECT_TRUE(counters[group].insert(counter).second) << who << " repeats " << counter;
        }

        // A filled TAG is what marks a row as an amount; rows without one are done at this point.
        const bool amount = !row.at("TAG").empty();
        if (!amount) continue;
        // The ceiling of an amount is NUM - 2 nines and 99 hundredths.
        EXPECT_GT(toLong(row.at("NUM")), 2) << who;
        const bool unsignedAmount = row.at("TAG").find("IMPORTE_SIN_SIGNO") != std::string::npos;
        // The sign field is found by name alone: for IMP_CUOTA of DECLARANTE it is SIGNO_IMP_CUOTA
        // of the same object.
        const bool sign = rows.count({key.first, "SIGNO_" + key.second}) > 0;
        if (data == "IMPORTE" && !unsignedAmount) {
            EXPECT_EQ(type, "CUR") << who;
        } else {
            // The declarant's totals and the unsigned amounts stay texts.
            EXPECT_EQ(type, "STR") << who;
        }
        // REG1 is compared whole, so a TEXTO amount can't carry the unsigned tag as well, and this
        // check never conflicts with the one on unsigned amounts below.
        if (data == "TEXTO") {
            EXPECT_EQ(row.at("TAG"), "REG1") << who;
            EXPECT_TRUE(sign) << who << " has no sign field";
        }
        if (unsignedAmount) {
            EXPECT_FALSE(sign) << who;
        }
    }
}

TEST(PrintDictionary, AmountsCarryTheCeilingOfTheirFileField)
{
    // NUM of an amount is the number of digits of its field in the record.
    std::map<std::pair<std::string, std::string>, long> lengths;
    // A property bound by several fields keeps the length of the row read last; fields bound to
    // nothing all fall on the pair of empty names.
    for (const Row& field : query("TQ340R14.MDB", "SELECT OBJETO, PROPIEDAD, LONGITUD FROM WV_FORMATO_ENTRADA"))
        lengths[{upper(trim(field.at("OBJETO"))), upper(trim(field.at("PROPIEDAD")))}] = toLong(field.at("LONGITUD"));
    for (const auto& [key, row] : printDictionary()) {
        if (row.at("TAG").empty()) continue;
        // Stops the test on a missing key, because lengths.at on the next line would throw. A
        // field of 15 digits requires NUM 15, which means a ceiling of 13 nines and 99 hundredths.
        ASSERT_TRUE(lengths.count(key)) << key.first << "." << key.second;
        EXPECT_EQ(toLong(row.at("NUM")), lengths.at(key)) << key.first << "." << key.second;
    }
}

}  // namespace
}  // namespace refdata
