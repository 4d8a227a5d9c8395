// The reading and checking of a data file: each line is identified (by the
// caller's import object or by the format engine), corrected and checked,
// taken by the first entity of its record type, gathered with its ancestor
// records' values and judged by the caller's booValidar; accepted records are
// kept, rejected ones written to the rejected-records log with their reasons.
#pragma once

#include "importer/RegistrosImportados.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class clsGesImportacion;

namespace importer {

// Lines longer than this are refused whole, never held.
inline constexpr std::size_t kLongitudMaximaRegistro = 32768;

struct Contadores {
    std::int32_t lngProcesados = 0;
    std::int32_t lngCorrectos = 0;
    std::int32_t lngErroneos = 0;
    std::int32_t lngRechazados = 0;
};

// What the wizard shows while the file is read.
class ReadingObserver {
public:
    virtual ~ReadingObserver() = default;
    // Looked at before each record.
    virtual bool booCancelar() { return false; }
    // Bytes read of the file's size: a few times a second, and at the end.
    virtual void Avance(std::int64_t /*leidos*/, std::int64_t /*tamano*/) {}
    // An accepted record for the grid of its entity (0-based).
    virtual void Aceptado(std::int32_t /*entidad*/, const std::string& /*registro*/, const std::string& /*formato*/) {}
    // The counters changed: told with Avance.
    virtual void Contado() {}
};

struct ResultadoLectura {
    bool booFallo = false;
    bool booErrores = false;      // enables the error list
    bool booCancelado = false;
    bool booExistentes = false;
    bool booHayRegistros = false;
    std::int32_t lngRechazados = 0;  // also the Otros counter
    std::int64_t lngBytesLeidos = 0;
    std::int64_t lngTamano = 0;
    std::int64_t lngLineas = 0;
    std::vector<Contadores> colContadores;  // one per entity, in order
};

class ImportReader {
public:
    // `formato` is the 0-based position of the chosen import format;
    // `ascii` reads the file as OEM 850; `log` is the rejected-records log.
    ImportReader(clsGesImportacion& manager, std::int32_t formato, bool ascii, std::string log);

    // Reads the whole file (or until cancelled). Failures are shown titled
    // "Procesar Fichero" and stop the reading; what was accepted stays.
    ResultadoLectura booProcesarFichero(const std::string& fichero, RegistrosImportados& registros,
                                        ReadingObserver& observer);

    // Threads that turn lines into text, check and split them ahead of the
    // reading (0: the reading does it all itself); the results are the same.
    void setWorkers(std::size_t workers) { m_workers = workers; }
    // What the machine gives room for, leaving the reading and its calling
    // thread a core each.
    static std::size_t defaultWorkers();

private:
    clsGesImportacion& m_manager;
    std::int32_t m_formato;
    bool m_ascii;
    std::string m_log;
    std::size_t m_workers = defaultWorkers();
};

}  // namespace importer
