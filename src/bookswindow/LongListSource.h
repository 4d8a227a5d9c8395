// The rows of one book table in a given order, read a window at a time: the
// paged list asks for the record at a position and gets it from a small cache
// of blocks, each block one LIMIT/OFFSET query. Positions in the back half of
// the table are read with the order reversed, counted from the end, so the
// last page of a million records costs what the first one does. The record
// count is the one the database keeps for the table, taken once per query.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "books/FilasGuardadas.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace bookswindow {

// One record as the list reads it: the texts of the selected fields, in
// select order (Null gives ""), and the key field's text.
struct ListRecord {
    std::vector<std::string> campos;
    std::string clave;
};

using books::lngFilasTabla;

class LongListSource {
public:
    // Prepares the query over the table: the key field and the select fields
    // (names, bracketed here), ordered by the order text (field names with an
    // optional ASC or DESC, separated by commas) and then by the key field, so
    // that every position names one record. Takes the record count. Fails
    // (with the database's error) on an unknown table or field, or an order
    // text that is not a list of field names.
    bool open(db::Database& database, const std::string& tabla, const std::string& campoCodigo,
              const std::vector<std::string>& camposSelect, const std::string& ordenacion, db::Error& error);
    void close();
    bool isOpen() const { return m_open; }

    std::int32_t recordCount() const { return m_count; }
    // Field names in select order: the key field first.
    const std::vector<std::string>& fieldNames() const { return m_names; }

    // The record at the 0-based position, from the cache or read with its
    // block; null (and the error) when the position is outside the table or
    // the read failed. Valid until the next call.
    const ListRecord* record(std::int32_t position, db::Error& error);
    // The 0-based position of the record whose key field holds the value in
    // the present order, or -1 when no record has it.
    bool positionOfKey(const std::string& valorClave, std::int32_t& position, db::Error& error);

    // Drops the blocks read so far: the next reads show what is stored now,
    // as after an edit of a record on the page.
    void forgetRows() { m_blocks.clear(); }

    // Blocks read from the database since open (for the benchmark and tests).
    std::int64_t blocksRead() const { return m_blocksRead; }

    static constexpr std::int32_t BlockRows = 64;
    static constexpr std::size_t CachedBlocks = 8;

private:
    struct Block {
        std::int32_t first = 0;
        std::vector<ListRecord> rows;
    };
    bool readBlock(std::int32_t index, Block& block, db::Error& error);

    db::Database* m_database = nullptr;
    db::Statement m_forward;
    db::Statement m_backward;
    db::Statement m_keyPosition;
    std::vector<std::string> m_names;
    std::list<Block> m_blocks;  // most recently used first
    std::int32_t m_count = 0;
    std::int64_t m_blocksRead = 0;
    bool m_keyOnlyOrder = false;  // ordered by the key field alone: positions by counting
    bool m_keyDescending = false;
    bool m_open = false;
};

}  // namespace bookswindow
