// Records of the official file built from sample values through the
// dictionary rows and the formats, compared with lines laid out by hand from
// the public record design.

#include "refdata/RecordSketch.h"

#include <gtest/gtest.h>

#include <fstream>

namespace refdata {
namespace {

// Returns the expected records in file order, which must match the order of samples(), as the two
// are paired by index. A file that can't be opened gives an empty list, which the size check in
// the test then reports.
std::vector<std::string> goldenLines() {
    // Binary mode leaves line endings untouched, so the code below deals with them the same way on
    // every platform.
    std::ifstream in(std::string(OSTRELO_REFDATA_GOLDEN_DIR) + "/official_records.txt", std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // The carriage return goes first, so that a line holding nothing else becomes empty and is
        // skipped. Trailing spaces stay, because they are part of a fixed-width record.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines and lines starting with '#' are left out, so notes can sit between records
        // without shifting the pairing.
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

const std::map<std::string, std::string> kDeclaracion{
    {"EJERCICIO", "2014"}, {"PERIODO", "03"}, {"TIPO", "N"}, {"MOTIVO", "D"}, {"CODIGO_ELECTRONICO", "A1B2C3D4E"}};
// Shared by the five book samples, so a change here alters all of their records and needs the
// matching golden lines updated.
const std::map<std::string, std::string> kFactura{
    {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", "B48123459"}};

// One record to build. The entities list says which dictionary entities feed the format, and
// values holds their texts by entity, then property. The name serves only to label failures.
struct Sample {
    const char* name;
    const char* format;
    std::vector<std::string> entities;
    Values values;
};

// Amounts in the samples are chosen to agree with each other, so a wrong figure in a built record
// can be traced by hand. Adding, removing or moving a sample means doing the same in the golden
// file.
std::vector<Sample> samples() {
    // The IMP_ values are written as 17 digits with leading zeros, whereas the book samples below
    // give plain numbers such as "1000". IMP_BI is a STR property in the dictionary, not a CUR
    // one.
    Values declarant{
        {"DECLARANTE", {{"NIF", "B48123459"}, {"NOM", "EMPRESA EJEMPLO SL"}, {"NIF_REPR", ""}, {"TIPO_CON", "D"},
                        {"NOM_CONTACTO", "GARCIA LOPEZ ANA"}, {"TEL_CONTACTO", "944123456"}}},
        {"DECLARACION", kDeclaracion},
        {"DA_REG_DECLARANTE", {{"SUSTITUTIVA", ""}, {"NUM_REGISTROS", "6"}, {"SIGNO_BI", ""},
                               {"IMP_BI", "00000000000123450"}, {"SIGNO_CUOTA", ""}, {"IMP_CUOTA", "00000000000025924"},
                               {"SIGNO_FACTURAS", "N"}, {"IMP_FACTURAS", "00000000000000500"}}}};
    // Supplies the LF_COM values that most book samples share, letting each sample override them.
    auto common = [](std::map<std::string, std::string> v) {
        std::map<std::string, std::string> base{{"COM_CLAVE_ID", "1"}, {"COM_NIF_REPRESENTANTE", ""},
                                                {"COM_CLAVE_OPERACION", ""}, {"COM_BASE_IMPONIBLE_COSTE", "0"}};
        // Runs after base is filled, so the sample's value wins: the IGIC sample passes
        // COM_CLAVE_OPERACION "D", which replaces the empty default.
        for (auto& [k, x] : v) base[k] = x;
        return base;
    };
    // The total adds up from its parts: 1000 at 21% is 210, the 5.2% surcharge is 52, and 1000 +
    // 210 + 52 = 1262. The two dates differ by a day, so swapping their fields would show.
    Values e{{"LF_COM", common({{"COM_NUM_REGISTRO", "1"}, {"COM_TIPO_LIBRO", "E"}, {"COM_NIF", "12345678Z"},
                                {"COM_NOMBRE", "CLIENTE UNO SA"}, {"COM_PAIS_OFICIAL", "ES"}, {"COM_NUM_ID_OFICIAL", ""},
                                {"COM_FECHA_EXPEDICION", "15-03-2014"}, {"COM_FECHA_OPERACION", "14-03-2014"},
                                {"COM_TIPO_IMPOSITIVO", "21"}, {"COM_BASE_IMPONIBLE", "1000"},
                                {"COM_CUOTA_IMPUESTO", "210"}, {"COM_IMPORTE_TOTAL_FACTURA", "1262"},
                                {"COM_ID_FACTURA", "F-2014/0001"}})},
             {"LF_EXP", {{"EXP_NUM_FACTURAS", "1"}, {"EXP_NUM_REGISTROS", "1"}, {"EXP_RECARGO_EQ_TIPO", "5.2"},
                         {"EXP_RECARGO_EQ_CUOTA", "52"}, {"EXP_SITUACION", "0"}, {"EXP_EJ_METALICO", ""}}},
             {"DA_REG_FACTURA", kFactura}};
    // Covers negative amounts: -100 at 7% is -7, total -107. The total is written "-107.00" while
    // the others have no decimals, so both spellings are exercised. EXP_ID_RECTIFICADA repeats the
    // invoice number of the sample above.
    Values f{{"LF_COM", common({{"COM_NUM_REGISTRO", "2"}, {"COM_TIPO_LIBRO", "F"}, {"COM_NIF", "12345678Z"},
                                {"COM_NOMBRE", "CLIENTE UNO SA"}, {"COM_PAIS_OFICIAL", "ES"},
                                {"COM_CLAVE_OPERACION", "D"}, {"COM_SUPLIDOS", "X"},
                                {"COM_FECHA_EXPEDICION", "20-03-2014"}, {"COM_FECHA_OPERACION", "20-03-2014"},
                                {"COM_TIPO_IMPOSITIVO", "7"}, {"COM_BASE_IMPONIBLE", "-100"},
                                {"COM_CUOTA_IMPUESTO", "-7"}, {"COM_IMPORTE_TOTAL_FACTURA", "-107.00"},
                                {"COM_ID_FACTURA", "R-2014/0001"}})},
             {"LF_EXP", {{"EXP_ID_RECTIFICADA", "F-2014/0001"}, {"EXP_RECARGO_EQ_TIPO", "0"}, {"EXP_RECARGO_EQ_CUOTA", "0"}}},
             {"DA_REG_FACTURA", kFactura}};
    // A foreign supplier: COM_NIF is empty, COM_CLAVE_ID overrides the shared "1" with "2", and
    // the identifier goes in COM_NUM_ID_OFICIAL instead. 200 at 21% is 42, and the 242 total is
    // also the amount paid.
    Values r{{"LF_COM", common({{"COM_NUM_REGISTRO", "1"}, {"COM_TIPO_LIBRO", "R"}, {"COM_NIF", ""},
                                {"COM_CLAVE_ID", "2"}, {"COM_NOMBRE", "FOURNISSEUR SARL"}, {"COM_PAIS_OFICIAL", "FR"},
                                {"COM_NUM_ID_OFICIAL", "FR12345678901"}, {"COM_CLAVE_OPERACION", "Z"},
                                {"COM_FECHA_EXPEDICION", "10-03-2014"}, {"COM_FECHA_OPERACION", "10-03-2014"},
                                {"COM_TIPO_IMPOSITIVO", "21"}, {"COM_BASE_IMPONIBLE", "200"},
                                {"COM_CUOTA_IMPUESTO", "42"}, {"COM_IMPORTE_TOTAL_FACTURA", "242"},
                                {"COM_ID_FACTURA", "FA-778"}})},
             {"LF_REC", {{"REC_NUM_FACTURAS_FICHERO", "000000000000000001"}, {"REC_NUM_REGISTROS", "1"},
                         {"REC_CUOTA_DEDUCIBLE", "42"}, {"REC_FECHA_PAGO", "20-03-2014"},
                         {"REC_IMPTES_PAGADOS", "242"}, {"REC_COD_MEDIO", "C"},
                         {"REC_MEDIO", "ES7620770024003102575766"}}},
             {"DA_REG_FACTURA", kFactura}};
    // BIN_REGUL_ANUAL is negative with cents, -150.25, while the base, tax and total are positive
    // (20000 + 4200 = 24200), so the sign has to be handled per field.
    Values i{{"LF_COM", common({{"COM_NUM_REGISTRO", "1"}, {"COM_TIPO_LIBRO", "I"}, {"COM_NIF", "A01111111"},
                                {"COM_NOMBRE", "CONCESIONARIO SA"}, {"COM_PAIS_OFICIAL", "ES"},
                                {"COM_FECHA_EXPEDICION", "10-01-2014"}, {"COM_FECHA_OPERACION", "01-01-2014"},
                                {"COM_TIPO_IMPOSITIVO", "21"}, {"COM_BASE_IMPONIBLE", "20000"},
                                {"COM_CUOTA_IMPUESTO", "4200"}, {"COM_IMPORTE_TOTAL_FACTURA", "24200"},
                                {"COM_ID_FACTURA", "V-0045"}})},
             {"LF_BIN", {{"BIN_PRORRATA_ANUAL", "80"}, {"BIN_REGUL_ANUAL", "-150.25"}, {"BIN_REGUL_DEDUCCION", "0"},
                         {"BIN_FECHA_INICIO_UTIL", "01-01-2014"}, {"BIN_ID_BIEN", "FURGONETA 1234ABC"}}},
             {"DA_REG_FACTURA", kFactura}};
    // Base, tax and total are all zero, which checks how zero amounts are written in a record.
    Values u{{"LF_COM", common({{"COM_NUM_REGISTRO", "1"}, {"COM_TIPO_LIBRO", "U"}, {"COM_NIF", ""},
                                {"COM_CLAVE_ID", "2"}, {"COM_NOMBRE", "ATELIER DUPONT"}, {"COM_PAIS_OFICIAL", "FR"},
                                {"COM_NUM_ID_OFICIAL", "FR98765432109"}, {"COM_SUPLIDOS", "X"},
                                {"COM_FECHA_EXPEDICION", "05-03-2014"}, {"COM_FECHA_OPERACION", "05-03-2014"},
                                {"COM_TIPO_IMPOSITIVO", "0"}, {"COM_BASE_IMPONIBLE", "0"}, {"COM_CUOTA_IMPUESTO", "0"},
                                {"COM_IMPORTE_TOTAL_FACTURA", "0"}, {"COM_ID_FACTURA", "ENV-12"}})},
             {"LF_OPI", {{"OPI_TIPO_OPERACION", "A"}, {"OPI_CLAVE_DECLARADO", "D"}, {"OPI_CODIGO_ESTADO", "FR"},
                         {"OPI_PLAZO_OP", "30"}, {"OPI_DESCRIPCION_BIEN", "MAQUINA PARA REPARACION"},
                         {"OPI_DIR_DOMICILIO", "12 RUE DE LA PAIX"}, {"OPI_DIR_POBLACION", "PARIS"},
                         {"OPI_DIR_CP", "75002"}}},
             {"DA_REG_FACTURA", kFactura}};
    // Each row follows the member order of Sample. Format "2" appears twice, once with positive
    // and once with negative amounts.
    return {{"declarant", "1", {"DECLARANTE", "DECLARACION", "DA_REG_DECLARANTE"}, declarant},
            {"issued", "2", {"LF_COM", "LF_EXP", "DA_REG_FACTURA"}, e},
            {"issued IGIC", "2", {"LF_COM", "LF_EXP", "DA_REG_FACTURA"}, f},
            {"received", "3", {"LF_COM", "LF_REC", "DA_REG_FACTURA"}, r},
            {"investment goods", "4", {"LF_COM", "LF_BIN", "DA_REG_FACTURA"}, i},
            {"intra-community", "5", {"LF_COM", "LF_OPI", "DA_REG_FACTURA"}, u}};
}

TEST(OfficialRecords, SampleRecordsSitAtThePublicPositions) {
    const std::vector<std::string> golden = goldenLines();
    const std::vector<Sample> all = samples();
    // Guards the indexing of golden below, and catches an unreadable golden file as 0 against 6.
    ASSERT_EQ(golden.size(), all.size());
    RecordSketch sketch;
    for (size_t n = 0; n < all.size(); ++n) {
        // Fresh for each sample, so a message is reported under the name of the record that caused
        // it.
        std::vector<std::string> errors;
        const std::string record = sketch.build(all[n].format, all[n].entities, all[n].values, errors);
        for (const std::string& error : errors) ADD_FAILURE() << all[n].name << ": " << error;
        // Must stop the test on a wrong length, since the loop below reads record[at] up to index
        // 499.
        ASSERT_EQ(record.size(), 500u) << all[n].name;
        for (size_t at = 0; at < 500; ++at)
            if (record[at] != golden[n][at]) {
                // Positions are printed from 1, as in the formats: index 98 is position 99, where
                // CLAVE_LIBRO starts in the book formats. Forty characters of each side give
                // enough context to recognise the field.
                ADD_FAILURE() << all[n].name << ": first difference at position " << at + 1 << "\n  built:  "
                              << record.substr(at, 40) << "\n  golden: " << golden[n].substr(at, 40);
                // One difference per record is enough: a field of the wrong width shifts
                // everything after it and would flood the output.
                break;
            }
    }
}

TEST(OfficialRecords, DefaultsAloneBuildEveryRecordTypeWithoutMissingValues) {
    // A record of each book from dictionary defaults only: every field number
    // is supplied once, and every default fits its field.
    RecordSketch sketch;
    const std::map<std::string, std::vector<std::string>> records{
        {"2", {"LF_COM", "LF_EXP", "DA_REG_FACTURA"}}, {"3", {"LF_COM", "LF_REC", "DA_REG_FACTURA"}},
        {"4", {"LF_COM", "LF_BIN", "DA_REG_FACTURA"}}, {"5", {"LF_COM", "LF_OPI", "DA_REG_FACTURA"}},
        {"1", {"DECLARANTE", "DECLARACION", "DA_REG_DECLARANTE"}}};
    for (const auto& [format, entities] : records) {
        std::vector<std::string> errors;
        // The empty values argument leaves the dictionary defaults as the source for all
        // properties.
        const std::string record = sketch.build(format, entities, {}, errors);
        // Problems found by build() come back as text in errors, so they have to be turned into
        // failures here; checking the length alone would let them pass.
        for (const std::string& error : errors) ADD_FAILURE() << format << ": " << error;
        // EXPECT is enough here, as nothing afterwards indexes into the record and the remaining
        // formats can still be checked.
        EXPECT_EQ(record.size(), 500u) << format;
    }
}

}  // namespace
}  // namespace refdata
