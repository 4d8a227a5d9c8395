// The data dictionary OBJETOS: every row readable by the object manager, every
// entity and property the program names present, custom tags well formed.

#include "refdata/RefdataReader.h"

#include <gtest/gtest.h>

#include <set>

namespace refdata {
namespace {

// Looks up one property by linear scan. An absent entity and an absent property both give null, so
// callers can't tell the two apart. The pointer refers to an element inside the caller's map, so
// the map must outlive it: pass a named variable, not the temporary returned by loadDictionary().
const Property* find(const std::map<std::string, std::vector<Property>>& d, const std::string& entity,
                     const std::string& name) {
    // find() is used because operator[] isn't available on a const map and at() would throw,
    // ending the test before it could name the missing entry.
    auto e = d.find(entity);
    if (e == d.end()) return nullptr;
    for (const Property& p : e->second)
        if (p.name == name) return &p;
    return nullptr;
}

TEST(Dictionary, EveryRowReadsAsTheObjectManagerExpects) {
    const std::set<std::string> memory{"LNG", "CUR", "BOO", "STR"};
    const std::set<std::string> data{"IMPORTE", "ENTERO_EDIT", "FECHA", "REAL", "PORCENTAJE", "TEXTO",
                                     "EPIGRAFE", "MARCA", "LOGICO", "CODIGO", "ENTERO"};
    // Lives outside the row loop, so a box number must be unique across the whole table and not
    // just within one entity.
    std::set<long> boxes;
    // Reads the raw table rather than loadDictionary(), so the checks apply to the column text as
    // stored.
    for (const Row& row : query("TQ340R14.MDB", "SELECT * FROM OBJETOS")) {
        const std::string who = row.at("OBJETO") + "." + row.at("CAMPO");
        for (const char* column : {"NUM", "LON_EXT", "LON_SAL", "CONTADOR", "CONTADOR_ALTERNATIVO"})
            EXPECT_GE(toLong(row.at(column)), 0) << who << " " << column;
        // Type names are trimmed and upper-cased before the lookup, so " lng" counts as LNG.
        EXPECT_TRUE(memory.count(upper(trim(row.at("TIPO"))))) << who;
        EXPECT_TRUE(data.count(upper(trim(row.at("TIPO_DATO"))))) << who;
        // Flags, unlike the types above, are compared exactly as stored: "s" or "S " fails.
        for (const char* flag : {"OBLIGATORIO", "ADMITE_NEG"})
            EXPECT_TRUE(row.at(flag) == "S" || row.at(flag) == "N") << who << " " << flag;
        EXPECT_FALSE(row.at("DES_CAS").empty()) << who;
        EXPECT_FALSE(row.at("DES_EUS").empty()) << who;
        long box = toLong(row.at("PARTIDA"), 0);
        // Zero stands for no box, so it may appear on many rows. For other numbers, insert()
        // reports false the second time: if two rows both hold 12, the later one is reported.
        if (box != 0) {
            EXPECT_TRUE(boxes.insert(box).second) << who << " repeats box " << box;
        }
    }
}

TEST(Dictionary, HoldsEveryEntityAndPropertyTheProgramNames) {
    const auto d = loadDictionary();
    // This is a lower bound. A property in the dictionary but absent here passes, while a name
    // listed here and absent there fails. A property the program starts to read by name has to be
    // added by hand to be covered.
    const std::map<std::string, std::vector<std::string>> named{
        {"DECLARANTE", {"NIF", "NOM", "NIF_REPR", "TIPO_CON", "NOM_CONTACTO", "TEL_CONTACTO"}},
        {"DECLARACION", {"IDENTIFICATIVO", "NIF", "EJERCICIO", "PERIODO", "TIPO", "MOTIVO", "DESTINO", "FECHA",
                         "HORA", "CODIGO_ELECTRONICO"}},
        {"DA_REG_DECLARANTE", {"SUSTITUTIVA", "NUM_REGISTROS", "SIGNO_BI", "IMP_BI", "SIGNO_CUOTA", "IMP_CUOTA",
                               "SIGNO_FACTURAS", "IMP_FACTURAS"}},
        {"DA_REG_FACTURA", {"MODELO", "EJERCICIO", "NIF_DECLARANTE"}},
        {"LF_COM", {"COM_NUM_REGISTRO", "COM_TIPO_LIBRO", "COM_NIF", "COM_NIF_REPRESENTANTE", "COM_NUM_ID",
                    "COM_PAIS", "COM_CLAVE_ID", "COM_CLAVE_OPERACION", "COM_NUM_ID_OFICIAL", "COM_PAIS_OFICIAL",
                    "COM_IDENTIFICATIVO_LISTADOS", "COM_NOMBRE", "COM_BASE_IMPONIBLE", "COM_TIPO_IMPOSITIVO",
                    "COM_CUOTA_IMPUESTO", "COM_FECHA_EXPEDICION", "COM_FECHA_OPERACION", "COM_BASE_IMPONIBLE_COSTE",
                    "COM_IMPORTE_TOTAL_FACTURA", "COM_MODIFICADO_PAN", "COM_ID_FACTURA", "COM_SUPLIDOS"}},
        {"LF_EXP", {"EXP_RECARGO_EQ_TIPO", "EXP_RECARGO_EQ_CUOTA", "EXP_NUM_FACTURAS", "EXP_NUM_REGISTROS",
                    "EXP_SITUACION", "EXP_INTERVALO_INICIO", "EXP_INTERVALO_FIN", "EXP_ID_RECTIFICADA",
                    "EXP_FECHA_COBRO", "EXP_COD_MEDIO", "EXP_MEDIO", "EXP_REFERENCIA", "EXP_IMPTES_COBRADOS",
                    "EXP_IMPTE_TRANSMISIONES", "EXP_IMPTE_METALICO", "EXP_EJ_METALICO"}},
        {"LF_REC", {"REC_CUOTA_DEDUCIBLE", "REC_NUM_FACTURAS", "REC_CUOTA_DEDUCIBLE_MANUAL",
                    "REC_NUM_FACTURAS_FICHERO", "REC_NUM_REGISTROS", "REC_INTERVALO_INICIO", "REC_INTERVALO_FIN",
                    "REC_FECHA_PAGO", "REC_COD_MEDIO", "REC_MEDIO", "REC_IMPTES_PAGADOS"}},
        {"LF_BIN", {"BIN_PRORRATA_ANUAL", "BIN_REGUL_ANUAL", "BIN_ID_ENTREGA", "BIN_REGUL_DEDUCCION",
                    "BIN_FECHA_INICIO_UTIL", "BIN_ID_BIEN", "BIN_REGULARIZACION_LISTADOS"}},
        {"LF_OPI", {"OPI_TIPO_OPERACION", "OPI_CLAVE_DECLARADO", "OPI_CODIGO_ESTADO", "OPI_PLAZO_OP",
                    "OPI_DESCRIPCION_BIEN", "OPI_DIR_DOMICILIO", "OPI_DIR_POBLACION", "OPI_DIR_CP", "OPI_OTROS",
                    "OPI_TIPO_OPERACION_LISTADOS", "OPI_CLAVE_DECLARADO_LISTADOS", "OPI_CODIGO_ESTADO_LISTADOS",
                    "OPI_DIRECCION_LISTADOS"}},
    };
    // EXPECT rather than ASSERT, so one run lists all the missing names instead of stopping at the
    // first.
    for (const auto& [entity, names] : named)
        for (const std::string& name : names) EXPECT_NE(find(d, entity, name), nullptr) << entity << "." << name;
    // Types the Parts fix for particular properties.
    const std::map<std::string, std::string> types{
        {"DA_REG_DECLARANTE.NUM_REGISTROS", "LNG"}, {"DA_REG_DECLARANTE.IMP_BI", "STR"},
        {"DA_REG_FACTURA.EJERCICIO", "LNG"},        {"DECLARACION.EJERCICIO", "LNG"},
        {"LF_COM.COM_NUM_REGISTRO", "LNG"},        {"LF_COM.COM_CLAVE_ID", "LNG"},
        {"LF_COM.COM_BASE_IMPONIBLE", "CUR"},      {"LF_COM.COM_TIPO_IMPOSITIVO", "CUR"},
        {"LF_EXP.EXP_SITUACION", "LNG"},           {"LF_EXP.EXP_IMPTES_COBRADOS", "CUR"},
        {"LF_REC.REC_NUM_FACTURAS", "LNG"},        {"LF_REC.REC_NUM_FACTURAS_FICHERO", "STR"},
        {"LF_BIN.BIN_REGUL_ANUAL", "CUR"},         {"DECLARANTE.TIPO_CON", "STR"}};
    for (const auto& [who, type] : types) {
        // Splits at the first dot: "LF_COM.COM_CLAVE_ID" has it at index 6, giving entity "LF_COM"
        // and property "COM_CLAVE_ID" from index 7.
        const size_t dot = who.find('.');
        const Property* p = find(d, who.substr(0, dot), who.substr(dot + 1));
        // Must stop the test here, because the next line dereferences p.
        ASSERT_NE(p, nullptr) << who;
        EXPECT_EQ(p->memoryType, type) << who;
    }
    for (const char* date : {"COM_FECHA_EXPEDICION", "COM_FECHA_OPERACION"})
        EXPECT_EQ(find(d, "LF_COM", date)->dataType, "FECHA");
}

TEST(Dictionary, CustomTagsFitTheirPropertiesAndLeaveNoOrdinaryCounter) {
    // For each conversion kind, the memory type its property must have and how many field numbers
    // its tag must carry. IMPORTE_SIGNO is the one kind with two; a new kind needs an entry here
    // before the dictionary can use it.
    const std::map<std::string, std::pair<std::string, size_t>> kinds{
        {"FECHA", {"STR", 1}}, {"PORCENTAJE", {"CUR", 1}}, {"IMPORTE_SIGNO", {"CUR", 2}},
        {"IMPORTE_SIN_SIGNO", {"CUR", 1}}, {"SUPLIDOS", {"STR", 1}}};
    int tagged = 0;
    for (const auto& [entity, properties] : loadDictionary())
        for (const Property& p : properties) {
            // Untagged properties are skipped, so the zero-counter rule below doesn't bind them.
            if (p.tag.empty()) continue;
            const Conversion c = conversionOf(p.tag);
            // Has to be an ASSERT: kinds.at() below would throw for an unknown kind.
            ASSERT_TRUE(kinds.count(c.kind)) << entity << "." << p.name << " " << p.tag;
            EXPECT_EQ(p.memoryType, kinds.at(c.kind).first) << entity << "." << p.name;
            ASSERT_EQ(c.fields.size(), kinds.at(c.kind).second) << entity << "." << p.name;
            // Field numbers must be positive because zero in a counter means no field.
            for (long n : c.fields) EXPECT_GT(n, 0) << entity << "." << p.name;
            // The tag writes the field itself: an ordinary counter would give it twice.
            EXPECT_EQ(p.counter, 0) << entity << "." << p.name;
            ++tagged;
        }
    // Without this, a dictionary that loaded with no tags would pass, since the loop would have
    // checked nothing.
    EXPECT_GT(tagged, 0);
}

// Uniqueness holds per record, not per dictionary. LF_EXP and LF_REC never share a record here, so
// they may use the same number, but neither may reuse one from LF_COM or DA_REG_FACTURA, which go
// with both.
TEST(Dictionary, FieldNumbersOfOneRecordNeverRepeat) {
    const auto d = loadDictionary();
    const std::vector<std::vector<std::string>> records{
        {"DECLARANTE", "DECLARACION", "DA_REG_DECLARANTE"}, {"LF_COM", "LF_EXP", "DA_REG_FACTURA"},
        {"LF_COM", "LF_REC", "DA_REG_FACTURA"},           {"LF_COM", "LF_BIN", "DA_REG_FACTURA"},
        {"LF_COM", "LF_OPI", "DA_REG_FACTURA"}};
    for (const auto& entities : records) {
        // Starts empty for each record; keeping it between records would report LF_COM against
        // itself from the third record on.
        std::map<long, std::string> used;
        for (const std::string& entity : entities)
            for (const Property& p : d.at(entity)) {
                // Gathers the numbers a property supplies by either route, its tag or its ordinary
                // counter, so a clash between the two is found too, as is a number repeated within
                // one tag.
                std::vector<long> numbers = conversionOf(p.tag).fields;
                if (p.counter > 0) numbers.push_back(p.counter);
                for (long n : numbers) {
                    // emplace() leaves an existing entry alone, so on a clash "at" still points to
                    // the first property that took the number and the message can name both.
                    auto [at, fresh] = used.emplace(n, entity + "." + p.name);
                    EXPECT_TRUE(fresh) << n << " used by " << at->second << " and " << entity << "." << p.name;
                }
            }
    }
}

}  // namespace
}  // namespace refdata
