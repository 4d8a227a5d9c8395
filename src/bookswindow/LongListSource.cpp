// Windowed reads of a book table. The order text may come from a saved
// layout, so every name in it is bracketed through the database layer's
// quoting and only ASC and DESC are taken as words of its own.
#include "bookswindow/LongListSource.h"

#include <algorithm>
#include <cstdlib>

#include "base/QLG_BAS.h"
#include "platform/db/JetSql.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace bookswindow {

namespace {

struct OrderTerm {
    std::string name;
    bool descending = false;
};

bool fail(db::Error& error, const std::string& description)
{
    error.number = 3075;
    error.description = description;
    return false;
}

// Outer brackets go because quoteSqlName adds its own quoting and would otherwise take them as
// part of the name. "[Fecha]" gives "Fecha", and "[]" gives an empty name, which parseOrder
// rejects.
std::string bareName(std::string name)
{
    name = runtime::trim(name);
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    return name;
}

// Splits the text at commas. An empty or blank text gives no terms and succeeds, while an empty
// term beside a comma, as in "A,,B" or "A,", is an error.
bool parseOrder(const std::string& text, std::vector<OrderTerm>& terms, db::Error& error)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        std::string term = runtime::trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        // After the last term start goes one past the end, which stops the loop. A trailing comma
        // leaves it exactly at the end, so one more, empty term is read and refused.
        start = comma == std::string::npos ? text.size() + 1 : comma + 1;
        if (term.empty()) {
            if (comma == std::string::npos && terms.empty()) break;  // no order text at all
            return fail(error, runtime::systemText("bookswindow.badOrder", {text}));
        }
        OrderTerm parsed;
        const std::size_t blank = term.find_last_of(" \t");
        // A term ending in a bracket is a name as a whole, so "[Fecha DESC]" keeps its last word.
        // "Fecha DESC" splits into name and direction, and "Fecha Alta" stays one name because its
        // last word is no direction.
        if (blank != std::string::npos && term.back() != ']') {
            const std::string word = runtime::toUpper(term.substr(blank + 1));
            if (word == "DESC" || word == "ASC") {
                parsed.descending = word == "DESC";
                term = runtime::trim(term.substr(0, blank));
            }
        }
        parsed.name = bareName(term);
        if (parsed.name.empty()) return fail(error, runtime::systemText("bookswindow.badOrder", {text}));
        terms.push_back(parsed);
    }
    return true;
}

// Reversing flips every term: "FECHA DESC, NUMERO ASC" becomes "FECHA ASC, NUMERO DESC". readBlock
// relies on this being the exact opposite order when it reads from the end.
std::string orderClause(const std::vector<OrderTerm>& terms, bool reversed)
{
    std::string clause;
    for (const OrderTerm& term : terms) {
        if (!clause.empty()) clause += ", ";
        clause += db::quoteSqlName(term.name) + ((term.descending != reversed) ? " DESC" : " ASC");
    }
    return clause;
}

// A key text that is a whole number throughout is bound as a number, so "0042" looks for 42;
// others, such as "A-15" or an empty text, are bound as text.
bool bindKey(db::Statement& statement, int position, const std::string& value, db::Error& error)
{
    const std::string trimmed = runtime::trim(value);
    char* end = nullptr;
    const long long number = std::strtoll(trimmed.c_str(), &end, 10);
    if (!trimmed.empty() && end && *end == '\0') return statement.bindInt64(position, number, error);
    return statement.bindText(position, trimmed, error);
}

}  // namespace

// Closes the former query first and sets m_open only after all three statements are prepared, so a
// failure on the way leaves the source closed. m_count may be set by then, so callers must test
// isOpen as well.
bool LongListSource::open(db::Database& database, const std::string& tabla, const std::string& campoCodigo,
                          const std::vector<std::string>& camposSelect, const std::string& ordenacion,
                          db::Error& error)
{
    close();
    std::vector<OrderTerm> terms;
    if (!parseOrder(ordenacion, terms, error)) return false;
    const std::string key = bareName(campoCodigo);
    const bool keyInOrder = std::any_of(terms.begin(), terms.end(),
                                        [&](const OrderTerm& t) { return runtime::equalsNoCase(t.name, key); });
    // Worked out before the key is added to the terms below, since afterwards an order by one
    // other column could no longer be told from the terms alone.
    m_keyOnlyOrder = terms.empty() || (terms.size() == 1 && keyInOrder);
    m_keyDescending = !terms.empty() && terms.front().descending && m_keyOnlyOrder;
    // The key as last term settles ties between equal values. Without it two reads could place
    // tied rows differently, and blocks could repeat or miss records.
    if (!keyInOrder) terms.push_back({key, false});

    std::string list = db::quoteSqlName(key);
    // Names and select list grow together with the key in front: readBlock takes the first field
    // as the key, and the pager pairs names and texts by index.
    m_names = {key};
    for (const std::string& field : camposSelect) {
        list += ", " + db::quoteSqlName(bareName(field));
        m_names.push_back(bareName(field));
    }
    const std::string from = " FROM " + db::quoteSqlName(tabla);
    std::int64_t rows = 0;
    if (!lngFilasTabla(database, tabla, rows, error)) return false;
    m_count = static_cast<std::int32_t>(std::min<std::int64_t>(rows, INT32_MAX));

    if (!database.prepare("SELECT " + list + from + " ORDER BY " + orderClause(terms, false) + " LIMIT ? OFFSET ?",
                          m_forward, error))
        return false;
    if (!database.prepare("SELECT " + list + from + " ORDER BY " + orderClause(terms, true) + " LIMIT ? OFFSET ?",
                          m_backward, error))
        return false;
    const std::string keyName = db::quoteSqlName(key);
    // Ordered by the key alone, a position is the number of keys before it: of 3, 7 and 9
    // descending, 7 has one larger key and stands at 1. Any other order numbers the rows from 1,
    // hence the minus 1. Both forms give no row for a missing key.
    const std::string positionSql =
        m_keyOnlyOrder
            ? "SELECT (SELECT COUNT(*)" + from + " WHERE " + keyName + (m_keyDescending ? " > " : " < ") + ":v)" +
                  from + " WHERE " + keyName + " = :v"
            : "SELECT rn - 1 FROM (SELECT " + keyName + " AS k, ROW_NUMBER() OVER (ORDER BY " +
                  orderClause(terms, false) + ") AS rn" + from + ") WHERE k = :v";
    if (!database.prepare(positionSql, m_keyPosition, error)) return false;
    m_database = &database;
    m_open = true;
    return true;
}

// Drops the cached blocks, so pointers handed out by record are invalid from here on.
void LongListSource::close()
{
    m_forward.close();
    m_backward.close();
    m_keyPosition.close();
    m_blocks.clear();
    m_names.clear();
    m_count = 0;
    m_database = nullptr;
    m_open = false;
}

// Reads one block of consecutive rows; record has already checked that the index lies within the
// count. The last block may be shorter than BlockRows.
bool LongListSource::readBlock(std::int32_t index, Block& block, db::Error& error)
{
    block.first = index * BlockRows;
    const std::int32_t rows = std::min(BlockRows, m_count - block.first);
    // The back half is read from the end, so no query skips more than half the table.
    const bool fromEnd = block.first > m_count / 2;
    db::Statement& statement = fromEnd ? m_backward : m_forward;
    // Counted from the end, the offset is the number of rows behind the block. If blocks had 100
    // rows, the one starting at 800 of 1000 would skip 100 rows of the reversed order.
    const std::int32_t offset = fromEnd ? m_count - (block.first + rows) : block.first;
    if (!statement.bindInt64(1, rows, error) || !statement.bindInt64(2, offset, error)) return false;
    db::Recordset rs;
    if (!m_database->openRecordset(statement, rs, error, db::RecordsetType::ForwardOnly)) return false;
    block.rows.clear();
    block.rows.reserve(static_cast<std::size_t>(rows));
    const int fields = rs.fieldCount();
    while (!rs.isEOF()) {
        ListRecord record;
        record.campos.reserve(static_cast<std::size_t>(fields));
        for (int i = 0; i < fields; ++i) record.campos.push_back(QLG_BAS::valueText(rs.field(i)));
        record.clave = record.campos.front();
        block.rows.push_back(std::move(record));
        if (!rs.moveNext(error)) return false;
    }
    rs.close();
    // The reversed query delivers the block's last row first; record indexes by position, so the
    // rows are turned back into list order.
    if (fromEnd) std::reverse(block.rows.begin(), block.rows.end());
    ++m_blocksRead;
    return true;
}

// The pointer returned belongs to the block cache and holds only while its block stays there, so
// callers copy what they need before reading on.
const ListRecord* LongListSource::record(std::int32_t position, db::Error& error)
{
    if (!m_open || position < 0 || position >= m_count) {
        error.number = 3021;
        error.description.clear();
        return nullptr;
    }
    const std::int32_t index = position / BlockRows;
    auto found = std::find_if(m_blocks.begin(), m_blocks.end(),
                              [&](const Block& b) { return b.first == index * BlockRows; });
    if (found == m_blocks.end()) {
        // Read into a local block first, so a failed read leaves the cache as it was.
        Block block;
        if (!readBlock(index, block, error)) return nullptr;
        // The cache runs from the latest used block to the oldest: a new block goes in front, a
        // block found again is moved there, and above CachedBlocks the last one goes.
        m_blocks.push_front(std::move(block));
        if (m_blocks.size() > CachedBlocks) m_blocks.pop_back();
        found = m_blocks.begin();
    } else if (found != m_blocks.begin()) {
        m_blocks.splice(m_blocks.begin(), m_blocks, found);
        found = m_blocks.begin();
    }
    const std::size_t at = static_cast<std::size_t>(position - found->first);
    if (at >= found->rows.size()) {  // the table shrank under the count
        error.number = 3021;
        error.description.clear();
        return nullptr;
    }
    return &found->rows[at];
}

// A key that is not found, or a closed source, is no failure: the result is true with position -1.
// False means that binding or the query failed, so callers check both.
bool LongListSource::positionOfKey(const std::string& valorClave, std::int32_t& position, db::Error& error)
{
    position = -1;
    if (!m_open) return true;
    if (!bindKey(m_keyPosition, 1, valorClave, error)) return false;
    db::Recordset rs;
    if (!m_database->openRecordset(m_keyPosition, rs, error, db::RecordsetType::ForwardOnly)) return false;
    std::int64_t found = -1;
    if (!rs.isEOF()) rs.int64(0, found);
    rs.close();
    position = static_cast<std::int32_t>(found);
    return true;
}

}  // namespace bookswindow
