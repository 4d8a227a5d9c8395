// The records the wizard accepted, in the order of the file. A record keeps
// where its line starts in the file and, only when the caller's import
// object changed them, its text or values: the values are read again from
// the file when the storing asks for them, so a file of millions of records
// is not held in memory. The last record of each entity keeps its values
// whole while later records may still be handed them as ancestor values.
#pragma once

#include "runtime/Collection.h"
#include "runtime/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace formats {
class clsProcesadorFicheros;
}
namespace platform {
class TextLineReader;
}

namespace importer {

// A line of the data file as the reading takes it: bytes of the character
// set chosen (OEM 850 with `ascii`, else Windows-1252) to the program's text,
// normalised as every imported text is.
std::string decodeRecord(const std::string& bytes, bool ascii);
// The same into `texto`, whose memory is kept from line to line.
void decodeRecordInto(std::string_view bytes, bool ascii, std::string& texto);

std::string recordKey(std::int32_t number);
// The same into `key`, whose memory is kept.
void recordKeyInto(std::int32_t number, std::string& key);

class RegistrosImportados {
public:
    RegistrosImportados();
    ~RegistrosImportados();
    struct Registro {
        std::int64_t posicion = 0;
        std::int32_t clave = 0;       // the number of "K_n"
        std::int32_t clavePadre = 0;  // 0: none
        std::int16_t entidad = 0;     // 0-based in the manager's entities
        std::int16_t formato = 0;     // among formatNames()
        bool corregido = false;       // the format engine corrected its fields
    };

    // Where the values are read again from.
    void source(std::string dataFile, bool ascii, std::shared_ptr<const formats::clsProcesadorFicheros> engine);
    void clear();
    std::int32_t count() const { return static_cast<std::int32_t>(m_count); }
    const Registro& at(std::int32_t position) const
    {
        const auto i = static_cast<std::size_t>(position);
        return m_registros[i / kChunk][i % kChunk];
    }
    // The 0-based position of a key number; -1 when no record holds it.
    std::int32_t find(std::int32_t clave) const;
    const std::string& formatName(std::int16_t index) const { return m_formatos[static_cast<std::size_t>(index)]; }

    // Adds a record with its live values, as split when they were still the
    // format's (`cambiosIniciales`: their changes() then); `texto` is kept
    // only when it is not what the file's line gives.
    void add(const Registro& registro, const std::string& formato, runtime::CollectionPtr colMac,
             std::uint64_t cambiosIniciales, const std::string* texto);
    // The record is no longer any later record's ancestor: its values go,
    // keeping only those the caller changed. The collection of values that
    // nobody changed comes back, for the caller to split the next record of
    // the same format into when nobody else holds it; null otherwise.
    runtime::CollectionPtr release(std::int32_t position);
    // The record's values: live ones, or read again from the file with the
    // caller's changes. The same collection while it stays in the cache, so a
    // change made to it reaches the next call that gets it.
    runtime::CollectionPtr values(std::int32_t position);

private:
    // What a record keeps beyond its place: its text, the values the
    // caller changed, or all its values.
    struct Extra {
        runtime::CollectionPtr live;
        bool hasText = false;
        std::string text;
        std::vector<std::pair<std::int32_t, runtime::Variant>> changes;
        bool whole = false;  // changed beyond single values: `live` stays
    };
    // The live values of a record not yet released: few at a time (the last
    // record of each entity), so they are kept apart from the extras.
    struct Live {
        std::int32_t position = 0;
        runtime::CollectionPtr values;
        std::uint64_t baseline = 0;  // their changes() when split
    };
    runtime::CollectionPtr readBack(std::int32_t position, const Extra* extra);
    Extra* extraOf(std::int32_t position);

    // In chunks that never move: a file of millions of records grows its
    // store without copying it over and over into ever larger blocks.
    static constexpr std::size_t kChunk = 16384;
    std::vector<std::unique_ptr<Registro[]>> m_registros;
    std::size_t m_count = 0;
    std::vector<std::string> m_formatos;
    std::vector<Live> m_live;
    std::unordered_map<std::int32_t, Extra> m_extras;
    std::string m_fichero;
    bool m_ascii = false;
    std::shared_ptr<const formats::clsProcesadorFicheros> m_engine;
    std::vector<std::pair<std::int32_t, runtime::CollectionPtr>> m_cache;
    std::size_t m_cacheNext = 0;
    std::unique_ptr<platform::TextLineReader> m_reader;
};

}  // namespace importer
