// The record-format engine over the real formats of the reference database:
// each line of the input is a record of an official file or of a log, as a
// file read from outside gives it (Windows-1252). Each record is identified,
// split into values, checked, corrected and described with the official
// formats and with the log formats.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/CodePage.h"
#include "platform/db/Database.h"
#include "runtime/Collection.h"

namespace {

formats::clsProcesadorFicheros* g_official = nullptr;
formats::clsProcesadorFicheros* g_log = nullptr;

formats::clsProcesadorFicheros* load(db::Database& database, const char* table)
{
    auto* processor = new formats::clsProcesadorFicheros();
    if (!processor->booFormatos_Cargar(&database, table) || processor->colFormatos().count() == 0) std::abort();
    return processor;
}

void readRecord(const formats::clsProcesadorFicheros& processor, const std::string& record)
{
    runtime::Collection values;
    runtime::Collection errors;
    runtime::Collection changes;
    std::string format = processor.strFormato(record);
    processor.booFTO_MAC(record, values, format);
    processor.booFTO_MAO(record, values, format);
    processor.booFTO_COL(record, values);
    processor.booFTO_CamposValoresCOL(record, values);
    processor.booFTO_MAP(record, values);
    processor.booVerificarRegistro(record, errors);
    std::string extended;
    processor.booFTO_Validar_Extendida(record, errors, extended);
    processor.booVerificarRegistro_Extendida(record, errors, extended);
    if (!format.empty()) {
        const std::string corrected = processor.strCorregirErroresFormato(record, format, changes);
        processor.booFTO_VerificarRegistro(corrected, errors, format);
        processor.strFTO_ExtraerCampo(record, "TIPO_REG", "", 1, format);
        processor.curFTO_ExtraerCampoDecimal(record, "IMPORTE_TOTAL", "", 1);
        processor.lngFTO_ExtraerCampo(record, "EJERCICIO", "", 1);
    }
    processor.booDescomponerRegistroDatos(record, values);
    processor.booFSP_COL(record, values, "|", 5);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    db::Database reference;
    db::Error error;
    if (!reference.open(fuzzsupport::programFolder() + "/TQ340R14.MDB", db::OpenOptions{false, true}, error))
        std::abort();
    g_official = load(reference, "WV_FORMATO_ENTRADA");
    g_log = load(reference, "WV_FORMATO_LOG");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (std::string_view line : fuzzsupport::lines(fuzzsupport::text(data, size))) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string record = platform::toUtf8(platform::CodePage::Ansi, line);
        readRecord(*g_official, record);
        readRecord(*g_log, record);
    }
    return 0;
}
