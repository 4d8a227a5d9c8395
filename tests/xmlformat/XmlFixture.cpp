/*
 * Builds the object/property values and handles the files that the XML format tests work on.
 * Values are held in two levels: an outer collection keyed by object name, whose items are
 * collections keyed by property name. headerValues fills both levels through setValue, and a test
 * can call setValue again to change one property. The file helpers work on raw bytes, so line ends
 * and single-byte characters can be compared exactly.
 */
#include "XmlFixture.h"

#include <fstream>
#include <sstream>

namespace xmltest {

void setValue(runtime::Collection& values, const std::string& object, const std::string& property,
              const std::string& value)
{
    const runtime::Variant* item = values.find(object);
    runtime::CollectionPtr properties;
    if (!item) {
        properties = runtime::Collection::create();
        // The new inner collection is attached before it is filled; the handle is shared, so the
        // property added below is seen through values.
        values.add(runtime::Variant(properties), object);
    } else {
        item->tryGetCollection(properties);
    }
    // Removing first turns a repeated call into a replacement: EJERCICIO is set blank in the loop
    // of headerValues and then ends as 2014.
    if (properties->contains(property)) properties->remove(property);
    properties->add(runtime::Variant(value), property);
}

runtime::CollectionPtr headerValues(const std::string& model, bool withXml)
{
    auto values = runtime::Collection::create();
    const char* properties[] = {"ADMONDEST", "EJERCICIO", "NIF_ENT", "NOMBRE_ENT", "NIF_CON", "NOMBRE_CON",
                                "TELEFONO_CON", "EMAIL", "FECHA_INI", "FECHA_FIN", "IDIOMA", "DEC_COMP", "RES_POS",
                                "RES_DEV", "RES_NEG", "RENUNCIA_DEV", "IMPORTE_RES_POS", "IMPORTE_RES_DEV", "BANCO",
                                "SUCURSAL", "DIG_CONT", "NUM_CTA"};
    for (const char* property : properties) setValue(*values, "CABECERA", property, "");
    for (int i = 1; i <= 3; ++i)
        for (const char* property : {"NOMBRE_REP_", "NIF_REP_", "FECHA_REP_", "NOTARIA_REP_"})
            setValue(*values, "CABECERA", property + std::to_string(i), "");
    setValue(*values, "CABECERA", "MODELO", model);
    setValue(*values, "CABECERA", "EJERCICIO", "2014");
    setValue(*values, "CABECERA", "ADMONDEST", "A");
    setValue(*values, "CABECERA", "NIF_ENT", "B48123459");
    // Without XML the object is absent altogether, not present with blank properties.
    if (withXml) {
        setValue(*values, "XML", "RDO", "P");
        setValue(*values, "XML", "IMPORTETOTAL", "100,00");
        setValue(*values, "XML", "FP", "");
    }
    return values;
}

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string crlf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

std::vector<std::string> lines(const std::string& bytes)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        out.push_back(bytes.substr(at, end - at));
        // Skips the CR LF, so "a\r\nb\r\n" gives two entries and no empty third one; an unended
        // last line is kept too.
        at = end + 2;
    }
    return out;
}

}  // namespace xmltest
