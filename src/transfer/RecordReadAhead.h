// Reads the records of an official file a few blocks ahead of the import, on
// a thread of its own: each chunk of the file's record length, read as the
// analysis takes it (the last one as far as the file goes) and turned into
// the official character set. The records come in order, exactly as reading
// the file record after record gives them; at most kBlocks blocks of
// kRecordsPerBlock records are held, however long the file is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/BlockRing.h"
#include "transfer/ConversionRegistro.h"

namespace transfer {

class RecordReadAhead {
public:
    static constexpr std::size_t kBlocks = 8;
    static constexpr std::size_t kRecordsPerBlock = 256;

    // One chunk as read: the bytes asked for, how many came, and the first
    // 500 of them (blanks where the file ended, up to 500) in the official
    // character set. The file's last chunk loses its line end, which is none
    // of the record: `lineEnd` tells whether it had one.
    struct Record {
        std::size_t asked = 0;
        std::size_t read = 0;
        bool lineEnd = false;
        std::string text;
    };

    // Chunks of p_lngLongitud bytes, each counted as 500 towards p_lngTamaño
    // (the line end is not counted), while the file gives bytes.
    RecordReadAhead(const std::string& p_strFichero, std::size_t p_lngLongitud, std::int64_t p_lngTamaño);
    ~RecordReadAhead();
    RecordReadAhead(const RecordReadAhead&) = delete;
    RecordReadAhead& operator=(const RecordReadAhead&) = delete;

    // The next record, null after the last; valid until the next call. Its
    // text may be swapped for another string, whose room the reader reuses.
    Record* next();

private:
    struct Block {
        std::vector<Record> records;
        std::size_t count = 0;
        bool last = false;
        std::exception_ptr failure;  // reading the record after the others threw
    };
    void readAhead();

    std::ifstream m_in;
    const std::size_t m_longitud;
    const std::int64_t m_tamaño;
    const CaracteresOficiales m_caracteres;
    platform::BlockRing<Block> m_ring{kBlocks};
    Block* m_block = nullptr;
    std::size_t m_next = 0;
    std::thread m_thread;
};

}  // namespace transfer
