/*
 * Writes a fixed-width text file: a declarant record of 500 characters, then one invoice record of
 * the same length per row. The format processor from the book services places each value by field
 * name, through fill(). Fields that are the same for every invoice are set once, and the loop
 * overwrites only the rest in the same buffer, so memory does not grow with the file. A rejected
 * field ends the work with false and leaves the part already written on disk.
 */
#include "OfficialFileWriter.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "books/BookServices.h"
#include "formats/clsProcesadorFicheros.h"

namespace benchsupport {
namespace {

using Fields = std::initializer_list<std::pair<const char*, std::string>>;

// Stops at the first field the processor rejects; the fields before it are already in the record.
bool fill(const formats::clsProcesadorFicheros& formats, std::string& record, const char* format, Fields fields)
{
    for (const auto& [name, value] : fields)
        if (!formats.booFTO_AsignarValor(record, value, name, "", 0, format, false, nullptr)) return false;
    return true;
}

// Pads with zeros but never cuts: digits(7, 3) is 007, while digits(12345, 4) keeps its five
// characters. The width must therefore be large enough for the value.
std::string digits(std::int64_t value, int width)
{
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", width, static_cast<long long>(value));
    return text;
}

// A Spanish personal tax number: eight digits and their check letter.
std::string personalNif(std::int64_t number)
{
    static const char letters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    return digits(number, 8) + letters[number % 23];
}

}  // namespace

bool writeOfficialFile(const std::string& path, std::int64_t records)
{
    // Installation loads the formats this needs; the Setup of the invoice records does not.
    const formats::clsProcesadorFicheros* formats = books::bookServices().formatos.get();
    if (!formats) return false;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!out) return false;

    std::string declarant(500, ' ');
    if (!fill(*formats, declarant, "1",
              {{"TIPO_REG", "1"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", kDeclarantNif},
               {"NOM_DECLARANTE", "EMPRESA EJEMPLO SL"}, {"SOPORTE", "T"}, {"TELF_CONTACTO", "944123456"},
               {"NOM_CONTACTO", "GARCIA LOPEZ ANA"}, {"SELLO", digits(0, 13)}, {"NUM_DECL_ANTERIOR", digits(0, 13)},
               {"PERIODO", "03"}, {"NUM_REGISTROS", digits(records, 9)}, {"IMP_BASE_IMPONIBLE", digits(0, 17)},
               {"IMP_CUOTA", digits(0, 17)}, {"IMP_FACTURAS", digits(0, 17)}}))
        return false;
    std::fputs((declarant + "\r\n").c_str(), out.get());

    // Every field that varies must be assigned on each pass below, or it would show the previous
    // row's value.
    std::string invoice(500, ' ');
    if (!fill(*formats, invoice, "2",
              {{"TIPO_REG", "2"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", kDeclarantNif},
               {"CLAVE_PAIS_RESID", "1"}, {"CLAVE_LIBRO", "E"}, {"BASE_IMP_COSTE", digits(0, 13)},
               {"EXP_NUM_FACTURAS", digits(1, 8)}, {"EXP_DESGLOSE", "01"}, {"EXP_TIPO_RECARGO", digits(0, 5)},
               {"EXP_CUOTA_RECARGO", digits(0, 13)}, {"EXP_SITUACION", "0"}, {"EXP_IMPTE_METALICO", digits(0, 15)},
               {"EXP_EJ_METALICO", digits(0, 4)}, {"EXP_IMPTE_TRANSMISIONES", digits(0, 15)},
               {"EXP_FECHA_COBRO", digits(0, 8)}, {"EXP_IMPTES_COBRADOS", digits(0, 13)}}))
        return false;
    const std::int64_t rates[3] = {2100, 1000, 400};  // hundredths of a per cent
    char text[64];
    for (std::int64_t row = 1; row <= records; ++row) {
        const std::int64_t base = (row % 100000) * 125 + 5;  // cents
        const std::int64_t rate = rates[row % 3];
        // Adding 5000 before the division rounds to the nearest cent. Row 3 has base 380 and rate
        // 2100: 798000 + 5000 over 10000 gives 80, where plain division would give 79.
        const std::int64_t quota = (base * rate + 5000) / 10000;
        const std::string day = digits(1 + row % 28, 2);
        std::snprintf(text, sizeof text, "CONTRAPARTE %07lld S.L.", static_cast<long long>(row % 10000));
        // Copied out because the next line reuses `text` for the invoice number.
        const std::string name = text;
        std::snprintf(text, sizeof text, "F-2014/%07lld", static_cast<long long>(row));
        if (!fill(*formats, invoice, "2",
                  {{"NIF_DECDO", personalNif(row % 100000000)}, {"NOMBRE", name}, {"FECHA_EXPED", "201403" + day},
                   {"FECHA_OPER", "201403" + day}, {"TIPO_IMPOS", digits(rate, 5)}, {"BASE_IMPONIBLE", digits(base, 13)},
                   {"CUOTA_IMPUESTO", digits(quota, 13)}, {"IMP_FACTURA", digits(base + quota, 13)},
                   {"ID_FACTURA", text}, {"NUM_REGISTRO", std::to_string(row)}}))
            return false;
        std::fwrite(invoice.data(), 1, invoice.size(), out.get());
        std::fwrite("\r\n", 1, 2, out.get());
    }
    // The stream's error flag stays set after a failed write, so one test at the end covers every
    // record; the flush first pushes out what is still buffered.
    return std::fflush(out.get()) == 0 && !std::ferror(out.get());
}

}  // namespace benchsupport
