// Record formats of the official file and of the print module's log: lengths,
// field types, the names the program reads, identification by DEFINE_REG, and
// the link between format field numbers and dictionary field numbers.

#include "refdata/RefdataReader.h"

#include <gtest/gtest.h>

#include <set>

namespace refdata {
namespace {

const Field* field(const std::vector<Field>& fields, const std::string& name) {
    for (const Field& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

long total(const std::vector<Field>& fields) {
    long sum = 0;
    for (const Field& f : fields) sum += f.length;
    return sum;
}

TEST(Formats, EveryRecordTypeAddsUpToItsLength) {
    const auto formats = loadFormats("WV_FORMATO_ENTRADA");
    for (const char* type : {"0", "1", "2", "3", "4", "5", "6", "A"}) ASSERT_TRUE(formats.count(type)) << type;
    for (const auto& [type, fields] : formats) {
        long expected = type == "6" ? 300 : 500;
        // The additional-fields block fills CAMPOS_ADICIONALES once its type character is dropped.
        if (type == "A") expected = field(formats.at("1"), "CAMPOS_ADICIONALES")->length + 1;
        EXPECT_EQ(total(fields), expected) << "format " << type;
    }
    const auto log = loadFormats("WV_FORMATO_LOG");
    ASSERT_TRUE(log.count("ERROR"));
    ASSERT_NE(field(log.at("ERROR"), "TIPO_ERROR"), nullptr);
    ASSERT_NE(field(log.at("ERROR"), "DESCRIPCION_ERROR"), nullptr);
    EXPECT_EQ(log.at("ERROR").size(), 9u) << "the error log writes nine values per record";
    EXPECT_GE(field(log.at("ERROR"), "TIPO_ERROR")->length, 5) << "\"GRAVE\" and \"-----\" fit";
}

TEST(Formats, FieldsUseKnownTypesAndPositiveLengths) {
    // Only types without prefix or suffix, so positions follow from the lengths alone.
    const std::set<std::string> plain{"TXT", "NUM", "NUM+-", "NUMN", "DEC3+-", "DEC3", "CENT", "CENT+-", "CENT3", "CENT3+-"};
    for (const char* table : {"WV_FORMATO_ENTRADA", "WV_FORMATO_LOG"})
        for (const auto& [type, fields] : loadFormats(table)) {
            std::set<std::string> names;
            for (const Field& f : fields) {
                EXPECT_TRUE(plain.count(f.type)) << type << "." << f.name << " " << f.type;
                EXPECT_GT(f.length, 0) << type << "." << f.name;
                EXPECT_GE(f.counter, 0) << type << "." << f.name << ": counter must be a number";
                EXPECT_TRUE(names.insert(f.name).second) << type << "." << f.name;
            }
        }
}

// The viewer, the format check's notes and the format report show a field by
// its description: words, never the field's internal name.
TEST(Formats, EveryFieldIsDescribedInWords) {
    for (const char* table : {"WV_FORMATO_ENTRADA", "WV_FORMATO_LOG"})
        for (const auto& [type, fields] : loadFormats(table))
            for (const Field& f : fields) {
                // Small letters and no "_": not a name in capitals.
                const bool words = f.description.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos &&
                                   f.description.find('_') == std::string::npos;
                EXPECT_TRUE(words) << table << " " << type << "." << f.name << ": \"" << f.description << "\"";
            }
}

TEST(Formats, FieldsTheProgramReadsByNameSitAtTheirPlaces) {
    const auto formats = loadFormats("WV_FORMATO_ENTRADA");
    struct Expected { const char* format; const char* name; long start, length; };
    const Expected expected[] = {
        {"1", "TIPO_REG", 1, 1},        {"1", "EJERCICIO", 5, 4},        {"1", "NIF_DECLARANTE", 9, 9},
        {"1", "SOPORTE", 58, 1},        {"1", "SELLO", 108, 13},         {"1", "DECL_SUSTIT", 122, 1},
        {"1", "PERIODO", 136, 2},       {"1", "CAMPOS_ADICIONALES", 201, 190},
        {"0", "NIF_PRESENTADOR", 9, 9}, {"6", "NIF_PRESENTADOR", 9, 9},  {"A", "TIPO_PRESENTACION", 2, 1},
        {"2", "EXP_MEDIO", 467, 34},    {"3", "MARCA_SUPLIDOS", 500, 1}, {"4", "MARCA_SUPLIDOS", 500, 1},
        {"5", "MARCA_SUPLIDOS", 500, 1}};
    for (const Expected& e : expected) {
        const Field* f = field(formats.at(e.format), e.name);
        ASSERT_NE(f, nullptr) << e.format << "." << e.name;
        EXPECT_EQ(f->start, e.start) << e.format << "." << e.name;
        EXPECT_EQ(f->length, e.length) << e.format << "." << e.name;
    }
    // The book formats share the common part field by field (positions 1 to 235).
    const auto& reference = formats.at("2");
    for (const char* type : {"3", "4", "5"})
        for (const Field& f : reference) {
            if (f.start > 235) break;
            const Field* other = field(formats.at(type), f.name);
            ASSERT_NE(other, nullptr) << type << "." << f.name;
            EXPECT_EQ(other->start, f.start) << type << "." << f.name;
            EXPECT_EQ(other->length, f.length) << type << "." << f.name;
            EXPECT_EQ(other->counter, f.counter) << type << "." << f.name;
        }
    for (const char* name : {"TIPO_REG", "CLAVE_LIBRO", "NIF_DECDO", "NOMBRE", "COD_PAIS"})
        ASSERT_NE(field(reference, name), nullptr) << name;
    EXPECT_EQ(field(reference, "CLAVE_LIBRO")->start, 99);
    EXPECT_EQ(field(reference, "NIF_DECDO")->start, 18);
    EXPECT_EQ(field(reference, "NOMBRE")->start, 36);
    EXPECT_EQ(field(reference, "COD_PAIS")->start, 76);
}

// Record text of a format with every field at its default value.
std::string defaults(const std::vector<Field>& fields) {
    std::string record;
    for (const Field& f : fields) {
        std::string v = f.defaultValue;
        if (f.type == "NUM") {
            v = std::string(f.length - std::min<size_t>(v.size(), f.length), '0') + v;
        } else {
            v.resize(f.length, ' ');
        }
        record += v;
    }
    return record;
}

TEST(Formats, EachRecordIsIdentifiedAsItsOwnFormat) {
    const auto formats = loadFormats("WV_FORMATO_ENTRADA");
    for (const auto& [type, fields] : formats) {
        std::string record = defaults(fields);
        if (type >= "2" && type <= "5") {
            EXPECT_EQ(record.substr(0, 4), "2340") << type;
        }
        // Formats are tried in TIPO_REG order; the first whose defining fields all match takes it.
        std::string found;
        for (const auto& [candidate, candidateFields] : formats) {
            bool matches = true;
            bool defines = false;
            for (const Field& f : candidateFields) {
                if (!f.definesType) continue;
                defines = true;
                std::string text = f.start <= long(record.size()) ? record.substr(f.start - 1, f.length) : "";
                if (upper(trim(text)) != f.defaultValue) matches = false;
            }
            EXPECT_TRUE(defines) << candidate << " has no defining field";
            if (matches) { found = candidate; break; }
        }
        EXPECT_EQ(found, type);
    }
}

TEST(Formats, FieldNumbersComeFromTheRecordsEntities) {
    const auto formats = loadFormats("WV_FORMATO_ENTRADA");
    const auto d = loadDictionary();
    const std::map<std::string, std::vector<std::string>> records{
        {"1", {"DECLARANTE", "DECLARACION", "DA_REG_DECLARANTE"}}, {"2", {"LF_COM", "LF_EXP", "DA_REG_FACTURA"}},
        {"3", {"LF_COM", "LF_REC", "DA_REG_FACTURA"}},           {"4", {"LF_COM", "LF_BIN", "DA_REG_FACTURA"}},
        {"5", {"LF_COM", "LF_OPI", "DA_REG_FACTURA"}}};
    for (const auto& [type, entities] : records) {
        std::set<long> supplied;
        for (const std::string& entity : entities)
            for (const Property& p : d.at(entity)) {
                if (p.counter > 0) supplied.insert(p.counter);
                for (long n : conversionOf(p.tag).fields) supplied.insert(n);
            }
        std::set<long> used;
        for (const Field& f : formats.at(type))
            if (f.counter > 0) {
                EXPECT_TRUE(supplied.count(f.counter)) << type << "." << f.name << " " << f.counter;
                used.insert(f.counter);
            }
        // A field number the import reads back must exist in the format.
        for (const std::string& entity : entities)
            for (const Property& p : d.at(entity))
                for (long n : conversionOf(p.tag).fields)
                    EXPECT_TRUE(used.count(n)) << type << ": " << entity << "." << p.name << " " << n;
    }
    // The presenter records are never built by the main program.
    for (const char* type : {"0", "6"})
        for (const Field& f : formats.at(type)) EXPECT_EQ(f.counter, 0) << type << "." << f.name;
}

}  // namespace
}  // namespace refdata
