// Reads the generated program-folder databases with the plain SQLite API, so
// that the reference data can be checked apart from the program's own layers.
// Rows come back as column texts keyed by upper-case column name.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace refdata {

using Row = std::map<std::string, std::string>;

// Path of a database of the program folder of the build tree.
std::string programDatabase(const std::string& file);

// Runs a query on a database opened read-only; a failure throws with the
// database's message so that the test reports it.
std::vector<Row> query(const std::string& file, const std::string& sql);

// Column names of a table or view, upper-cased, in declaration order.
std::vector<std::string> columnsOf(const std::string& file, const std::string& table);

// Whole number of a text, or the fallback when it is not one.
long toLong(const std::string& text, long fallback = -1);

std::string upper(std::string text);
std::string trim(const std::string& text);

// One property of the dictionary table OBJETOS.
struct Property {
    std::string entity, name, memoryType, dataType, tag, defaultValue;
    long length = 0, counter = 0, decimals = 0;
};

// One field of a record format of WV_FORMATO_ENTRADA or WV_FORMATO_LOG.
struct Field {
    std::string name, type, defaultValue, object, property;
    std::string description;  // as authored
    long length = 0, counter = 0, start = 0;
    bool definesType = false;
};

// Entities in name order, properties in ORDEN order.
std::map<std::string, std::vector<Property>> loadDictionary();

// Formats by TIPO_REG, fields in ORDEN order with their start positions.
std::map<std::string, std::vector<Field>> loadFormats(const std::string& table);

// Custom conversion of a tag "MAC:kind:n[:m]": kind and field numbers, or an
// empty kind when the tag is none.
struct Conversion {
    std::string kind;
    std::vector<long> fields;
};
Conversion conversionOf(const std::string& tag);

}  // namespace refdata
