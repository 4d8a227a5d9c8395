// Prepared, bound inserts and forward-only reads of the records of one book.
#include "books/BookRecordStore.h"

#include "books/BookServices.h"
#include "books/clsFactura.h"
#include "books/clsGestorLibros.h"
#include "data/clsConexion.h"
#include "data/clsConexionCampo.h"
#include "data/clsConexionTabla.h"
#include "data/clsGestorConexSQL.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Prefetch.h"
#include "platform/db/Definitions.h"
#include "runtime/Remembered.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>

namespace books {
namespace {

// "DD-MM-YYYY" -> "YYYYMMDD" and back; anything else gives "". Appended to
// `stored`, laid out first and appended in one go.
void appendStoredDate(std::string_view memory, std::string& stored)
{
    if (memory.size() != 10) return;
    const char date[8] = {memory[6], memory[7], memory[8], memory[9], memory[3], memory[4], memory[0], memory[1]};
    stored.append(date, sizeof date);
}

// Appended to `memory`.
void appendMemoryDate(std::string_view stored, std::string& memory)
{
    if (stored.size() != 8) return;
    for (const char c : stored)
        if (c < '0' || c > '9') return;
    // Laid out first and appended in one go: a row's texts grow by one call.
    const char date[10] = {stored[6], stored[7], '-', stored[4], stored[5], '-',
                           stored[0], stored[1], stored[2], stored[3]};
    memory.append(date, sizeof date);
}

// Told apart from every other preparation of the columns, so that places
// found for one are no use to another.
std::uint64_t newLayout()
{
    static std::atomic<std::uint64_t> layouts{0};
    return layouts.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Eight digits, or nothing: what a stored date may be.
bool storedDateReadable(std::string_view stored)
{
    if (stored.empty()) return true;
    if (stored.size() != 8) return false;
    for (const char c : stored)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

void BookRecordStore::Row::setText(Cell& cell, std::string_view text)
{
    cell.textAt = static_cast<std::uint32_t>(m_texts.size());
    cell.textSize = static_cast<std::uint32_t>(text.size());
    m_texts.append(text);
}

void BookRecordStore::Row::prefetchHeader() const { platform::prefetchBytes(this, sizeof(Row)); }

void BookRecordStore::Row::prefetchContents() const
{
    platform::prefetchBytes(m_cells.data(), m_cells.size() * sizeof(Cell));
    platform::prefetchBytes(m_texts.data(), m_texts.size());
}

bool BookRecordStore::booPreparar(db::Database& p_Dtb, const std::string& p_strObjetoGenerico, bool p_booIGIC,
                                  db::Error& p_error)
{
    const BookServices& services = bookServices();
    if (!services.conexiones || !services.objetos) return db::fail(p_error, db::jet::InvalidOperation);
    clsGestorLibros catalogue;
    const std::string connection = catalogue.strConexionObjeto(p_strObjetoGenerico);
    const data::clsConexion* found = nullptr;
    for (const auto& candidate : services.conexiones->conexiones())
        if (runtime::equalsNoCase(candidate->strNombre(), connection)) found = candidate.get();
    if (!found || found->tablas().empty()) return db::fail(p_error, db::jet::ItemNotFound, connection);

    m_layout = newLayout();
    m_columns.clear();
    clearKindLists();
    m_sources.clear();
    m_objects[0] = "LF_COM";
    m_objects[1] = p_strObjetoGenerico;
    m_numberColumn = -1;
    m_letters.clear();
    if (const runtime::CollectionPtr books = catalogue.colLista_TiposLibroFacturas())
        for (const runtime::Variant& entry : *books) {
            runtime::CollectionPtr book;
            std::string letter;
            if (entry.tryGetCollection(book) && book && book->contains("TIPO_LIBRO") &&
                book->find("TIPO_LIBRO")->tryGetString(letter))
                m_letters += runtime::trimUpper(letter);
        }
    for (std::size_t i = 0; i < 2; ++i) m_objectHashes[i] = runtime::Collection::keyHash(m_objects[i]);
    std::string names, marks;
    for (const auto& campo : found->tablas().front()->campos()) {
        Column column;
        column.object = campo->strObjeto();
        column.property = campo->strPropiedad();
        column.name = campo->strNombre();
        column.objectHash = runtime::Collection::keyHash(column.object);
        column.propertyHash = runtime::Collection::keyHash(column.property);
        const std::string memory = services.objetos->strTipoMemoria(column.object, column.property);
        column.memoryType = memory == "STR"   ? Memory::Text
                            : memory == "LNG" ? Memory::Whole
                            : memory == "CUR" ? Memory::Amount
                                              : Memory::Flag;
        column.instance = runtime::equalsNoCase(column.object, "LF_COM") ? 0 : 1;
        column.date = services.objetos->strTipoDato(column.object, column.property) == "FECHA";
        const bool common = column.instance == 0;
        column.letter = common && runtime::equalsNoCase(column.property, "COM_TIPO_LIBRO");
        if (common && runtime::equalsNoCase(column.property, "COM_NUM_REGISTRO"))
            m_numberColumn = static_cast<int>(m_columns.size());
        // Names alike but for case find the same instance.
        column.source = 0;
        while (column.source < m_sources.size() && !runtime::equalsNoCase(m_sources[column.source].object, column.object))
            ++column.source;
        if (column.source == m_sources.size()) m_sources.push_back({column.object, column.objectHash});
        names += (names.empty() ? "" : ", ") + db::quoteSqlName(campo->strNombre());
        marks += marks.empty() ? "?" : ", ?";
        listByKind(column, static_cast<int>(m_columns.size()));
        m_columns.push_back(std::move(column));
    }
    m_table = catalogue.strTablaLibro(p_strObjetoGenerico, p_booIGIC);
    const std::string table = db::quoteSqlName(m_table);
    makeSelect();
    m_highest = "SELECT MAX(COM_NUM_REGISTRO) FROM " + table;
    m_Dtb = &p_Dtb;
    return p_Dtb.prepare("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", m_insert, p_error);
}

// Every column in its place, so that the recordset's fields are the
// columns' own: one left unread as NULL, which SQLite makes once a run.
void BookRecordStore::makeSelect()
{
    std::string names;
    for (const Column& column : m_columns)
        names += (names.empty() ? "" : ", ") + (column.read ? db::quoteSqlName(column.name) : std::string("NULL"));
    m_select = "SELECT " + names + " FROM " + db::quoteSqlName(m_table) + " ORDER BY COM_NUM_REGISTRO";
}

void BookRecordStore::readTextsOnlyFor(const UsedProperties& p_Leidas)
{
    clearKindLists();
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        Column& column = m_columns[i];
        column.read = column.memoryType != Memory::Text ||
                      p_Leidas.has(objects::PropiedadObjeto(column.object, column.property));
        if (column.read) listByKind(column, static_cast<int>(i));
    }
    makeSelect();
    m_layout = newLayout();
}

void BookRecordStore::clearKindLists()
{
    for (std::vector<int>* list : {&m_textColumns, &m_letterColumns, &m_wholeColumns, &m_amountColumns,
                                   &m_dateColumns, &m_flagColumns})
        list->clear();
}

// The column in readRow's list of its kind.
void BookRecordStore::listByKind(const Column& p_Columna, int p_index)
{
    switch (p_Columna.memoryType) {
    case Memory::Text:
        (p_Columna.date ? m_dateColumns : m_textColumns).push_back(p_index);
        if (p_Columna.letter && !p_Columna.date) m_letterColumns.push_back(p_index);
        break;
    case Memory::Whole: m_wholeColumns.push_back(p_index); break;
    case Memory::Amount: m_amountColumns.push_back(p_index); break;
    case Memory::Flag: m_flagColumns.push_back(p_index); break;
    }
}

const runtime::Variant* BookRecordStore::value(const runtime::Collection& values, Column& column)
{
    const runtime::Variant* found = values.findAt(column.hint, column.property, column.propertyHash);
    if (found) return found;
    // Keys are unique without regard to case: only the item under the key may
    // hold it spelled alike.
    const std::int32_t place = values.positionOf(column.property, column.propertyHash);
    if ((found = values.findAt(place, column.property, column.propertyHash))) {
        column.hint = place;
        return found;
    }
    return values.find(column.property);
}

bool BookRecordStore::booInsertar(const runtime::Collection& p_colDatos, db::Error& p_error)
{
    return takeRow(p_colDatos, m_row, p_error) && insertRow(m_row, p_error);
}

bool BookRecordStore::takeRow(const runtime::Collection& p_colDatos, Row& p_Fila, db::Error& p_error)
{
    if (!m_insert.isPrepared()) return db::fail(p_error, db::jet::InvalidOperation);
    return takeInto(m_columns, m_sources, m_taken, p_colDatos, p_Fila, p_error);
}

BookRecordStore::RowTaker::RowTaker(const BookRecordStore& p_Almacen) : m_sources(p_Almacen.m_sources)
{
    // What the inserts write of a column (what is bound) is left: they may be running.
    m_columns.reserve(p_Almacen.m_columns.size());
    for (const Column& column : p_Almacen.m_columns) {
        Column& copy = m_columns.emplace_back();
        copy.object = column.object;
        copy.property = column.property;
        copy.objectHash = column.objectHash;
        copy.propertyHash = column.propertyHash;
        copy.memoryType = column.memoryType;
        copy.instance = column.instance;
        copy.source = column.source;
        copy.date = column.date;
        copy.hint = column.hint;
    }
}

bool BookRecordStore::RowTaker::take(const runtime::Collection& p_colDatos, Row& p_Fila, db::Error& p_error)
{
    return takeInto(m_columns, m_sources, m_taken, p_colDatos, p_Fila, p_error);
}

int BookRecordStore::RowTaker::wholeColumn(std::string_view p_strObjeto, std::string_view p_strPropiedad) const
{
    int found = -1;
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (runtime::equalsNoCase(m_columns[i].object, p_strObjeto) &&
            runtime::equalsNoCase(m_columns[i].property, p_strPropiedad)) {
            if (found >= 0 || m_columns[i].date || m_columns[i].memoryType != Memory::Whole) return -1;
            found = static_cast<int>(i);
        }
    return found;
}

void BookRecordStore::Row::setWhole(std::size_t p_field, std::int32_t p_value)
{
    Cell& cell = m_cells[p_field];
    cell.stored = Cell::Stored::Whole;
    cell.number = p_value;
}

// Each source's instance in the record's data, first where it stood in the
// last record's, and whether its columns are at the places kept for it.
void BookRecordStore::findSources(const std::vector<Source>& p_Origenes, std::vector<TakePlaces>& p_Lugares,
                                  const runtime::Collection& p_colDatos)
{
    p_Lugares.resize(p_Origenes.size());
    for (std::size_t i = 0; i < p_Origenes.size(); ++i) {
        TakePlaces& place = p_Lugares[i];
        const runtime::Variant* instance = p_colDatos.find(p_Origenes[i].object, p_Origenes[i].hash, place.position);
        if (instance && instance != p_colDatos.valueAt(place.position))
            place.position = p_colDatos.positionOf(p_Origenes[i].object, p_Origenes[i].hash);
        place.item = instance;
        place.values = instance ? instance->collectionPtr() : nullptr;
        place.kept = place.values && place.values == place.seenAt && !place.seen.expired() &&
                     place.values->keyChanges() == place.keyChanges;
        place.atHints = true;
    }
}

bool BookRecordStore::takeInto(std::vector<Column>& p_Columnas, const std::vector<Source>& p_Origenes,
                               std::vector<TakePlaces>& p_Lugares, const runtime::Collection& p_colDatos, Row& p_Fila,
                               db::Error& p_error)
{
    findSources(p_Origenes, p_Lugares, p_colDatos);
    p_Fila.m_cells.resize(p_Columnas.size());
    p_Fila.m_values.resize(p_Columnas.size());
    p_Fila.m_texts.clear();
    std::size_t field = 0;
    for (Column& column : p_Columnas) {
        Row::Cell& cell = p_Fila.m_cells[field];
        TakePlaces& source = p_Lugares[column.source];
        const runtime::Variant* item = nullptr;
        if (source.kept) {
            const runtime::Collection& values = *source.values;
            item = runtime::remembered(
                values.valueAt(column.hint), [&] { return values.find(column.property, column.propertyHash); },
                "a book column's place in its instance");
        } else if (source.values) {
            item = value(*source.values, column);
            // A key spelt otherwise than the column's is found but has no hint.
            if (item != source.values->valueAt(column.hint)) source.atHints = false;
        }
        if (!item) return db::fail(p_error, db::jet::ItemNotFound, column.property);
        using Stored = Row::Cell::Stored;
        if (column.date) {
            cell.textAt = static_cast<std::uint32_t>(p_Fila.m_texts.size());
            if (const std::string* text = item->stringPtr()) appendStoredDate(*text, p_Fila.m_texts);
            cell.textSize = static_cast<std::uint32_t>(p_Fila.m_texts.size() - cell.textAt);
            cell.stored = cell.textSize == 0 ? Stored::Null : Stored::Text;
        } else if (const std::string* text = item->stringPtr()) {
            // An empty text is stored as NULL, as the generator's literals store it.
            cell.stored = text->empty() ? Stored::Null : Stored::Text;
            p_Fila.setText(cell, *text);
        } else if (item->isNull() || item->isEmpty()) {
            cell.stored = Stored::Null;
        } else {
            // The usual kinds stay in the cell; only others take a Variant.
            std::int32_t whole = 0;
            runtime::Currency amount;
            bool flag = false;
            if (item->tryGetLong(whole)) {
                cell.stored = Stored::Whole;
                cell.number = whole;
            } else if (item->tryGetCurrency(amount)) {
                cell.stored = Stored::Amount;
                cell.number = amount.raw();
                cell.amountForm = db::Recordset::AmountForm::Raw;
            } else if (item->tryGetBoolean(flag)) {
                cell.stored = Stored::Flag;
                cell.number = flag ? 1 : 0;
            } else {
                cell.stored = Stored::Value;
                p_Fila.m_values[field] = *item;
            }
        }
        ++field;
    }
    // Every column was taken: the hints found hold for these instances.
    for (TakePlaces& place : p_Lugares) {
        if (place.kept || !place.values || !place.atHints) continue;
        runtime::CollectionPtr owner;
        if (!place.item->tryGetCollection(owner)) continue;
        place.seen = owner;
        place.seenAt = place.values;
        place.keyChanges = place.values->keyChanges();
    }
    return true;
}

bool BookRecordStore::insertRow(const Row& p_Fila, db::Error& p_error)
{
    if (!m_insert.isPrepared()) return db::fail(p_error, db::jet::InvalidOperation);
    if (p_Fila.m_cells.size() != m_columns.size()) return db::fail(p_error, db::jet::InvalidOperation);
    // Each cell's value bound for its column, unless the insert holds it
    // already: SQLite keeps a binding from run to run, and a text bound by
    // view for a run before this one is NULL for this one unless bound
    // again. Texts are bound where they stand in the row, which stays as it
    // is until the insert has run.
    using Bound = Column::Bound;
    using Stored = Row::Cell::Stored;
    int position = 0;
    bool bound = true;
    for (Column& column : m_columns) {
        const Row::Cell& cell = p_Fila.m_cells[static_cast<std::size_t>(position++)];
        switch (cell.stored) {
        case Stored::Null:
            if (column.bound == Bound::Null || column.bound == Bound::View) continue;
            bound = m_insert.bindNull(position, p_error);
            column.bound = Bound::Null;
            break;
        case Stored::Text:
            if (column.letter) {
                const std::string_view text = p_Fila.text(cell);
                if (column.bound == Bound::Copy && column.text == text) continue;
                bound = m_insert.bindText(position, text, p_error);
                column.text.assign(text);
                column.bound = Bound::Copy;
                break;
            }
            bound = m_insert.bindTextView(position, p_Fila.text(cell), p_error);
            column.bound = Bound::View;
            break;
        case Stored::Whole:
        case Stored::Amount:
        case Stored::Flag:
            if (column.bound == Bound::Number && column.numberKind == cell.stored && column.number == cell.number)
                continue;
            bound = cell.stored == Stored::Whole ? m_insert.bindInt64(position, cell.number, p_error)
                    : cell.stored == Stored::Amount
                        ? m_insert.bindCurrency(position, runtime::Currency::fromRaw(cell.number), p_error)
                        : m_insert.bindBoolean(position, cell.number != 0, p_error);
            column.bound = Bound::Number;
            column.numberKind = cell.stored;
            column.number = cell.number;
            break;
        case Stored::Value: {
            const runtime::Variant& value = p_Fila.m_values[static_cast<std::size_t>(position - 1)];
            if (column.bound == Bound::Value && column.value == value) continue;
            bound = m_insert.bind(position, value, p_error);
            column.bound = Bound::Value;
            column.value = value;
            break;
        }
        }
        if (!bound) break;
    }
    const bool inserted = bound && m_insert.execute(p_error);
    // After a failure nothing is assumed of what is bound.
    if (!inserted)
        for (Column& column : m_columns) column.bound = Bound::Unknown;
    return inserted;
}

bool BookRecordStore::writeCachedPages(db::Error& p_error)
{
    if (!m_Dtb) return db::fail(p_error, db::jet::InvalidOperation);
    return m_Dtb->writeCachedPages(p_error);
}

bool BookRecordStore::booAbrirLectura(db::Recordset& p_rs, db::Error& p_error)
{
    if (!m_Dtb) return db::fail(p_error, db::jet::InvalidOperation);
    return m_Dtb->openRecordset(m_select, p_rs, p_error, db::RecordsetType::ForwardOnly);
}

bool BookRecordStore::highestRecordNumber(std::int64_t& p_lngNumero, db::Error& p_error)
{
    p_lngNumero = 0;
    if (!m_Dtb) return db::fail(p_error, db::jet::InvalidOperation);
    db::Recordset rs;
    if (!m_Dtb->openRecordset(m_highest, rs, p_error, db::RecordsetType::ForwardOnly)) return false;
    // MAX of no rows is NULL, which leaves 0.
    if (!rs.isEOF()) rs.int64(0, p_lngNumero);
    return true;
}

bool BookRecordStore::recordNumberRange(std::int64_t& p_lngMenor, std::int64_t& p_lngMayor, db::Error& p_error)
{
    p_lngMenor = p_lngMayor = 0;
    if (!m_Dtb) return db::fail(p_error, db::jet::InvalidOperation);
    db::TableDef table;
    if (!m_Dtb->tableDef(m_table, table, p_error)) return false;
    const std::vector<std::string> key = table.primaryKey();
    const db::FieldDef* number = table.field("COM_NUM_REGISTRO");
    if (key.size() != 1 || !runtime::equalsNoCase(key.front(), "COM_NUM_REGISTRO") || !number || !number->required)
        return false;
    // Each end in a query of its own: SQLite finds a lone MIN or MAX through
    // the key, but both at once by reading every row.
    const auto end = [&](const std::string& p_strConsulta, std::int64_t& p_lngFin) {
        db::Recordset rs;
        return m_Dtb->openRecordset(p_strConsulta, rs, p_error, db::RecordsetType::ForwardOnly) && !rs.isEOF() &&
               rs.storedWhole(0, p_lngFin) == db::Recordset::Stored::Whole;
    };
    return end("SELECT MIN(COM_NUM_REGISTRO) FROM " + db::quoteSqlName(m_table), p_lngMenor) &&
           end(m_highest, p_lngMayor) && p_lngMayor < std::numeric_limits<std::int64_t>::max();
}

bool BookRecordStore::prepareRangeReading(db::Database& p_Dtb, db::Statement& p_Consulta, db::Error& p_error) const
{
    const std::size_t order = m_select.rfind(" ORDER BY ");
    return p_Dtb.prepare(m_select.substr(0, order) + " WHERE COM_NUM_REGISTRO >= ? AND COM_NUM_REGISTRO < ?" +
                             m_select.substr(order),
                         p_Consulta, p_error);
}

bool BookRecordStore::booLeer(const db::Recordset& p_rs, runtime::Collection& p_colDatos, db::Error& p_error)
{
    readRow(p_rs, m_row);
    return putRow(m_row, p_colDatos, p_error);
}

// A value that cannot be read keeps its stored bytes as the cell's text.
void BookRecordStore::keepStoredBytes(const db::Recordset& p_rs, int p_index, Row& p_Fila, Row::Cell& p_Celda)
{
    std::string_view bytes;
    p_rs.stored(p_index, &bytes);
    p_Celda.unreadable = true;
    p_Celda.textAt = static_cast<std::uint32_t>(p_Fila.m_texts.size());
    p_Celda.textSize = static_cast<std::uint32_t>(bytes.size());
    p_Fila.m_texts.append(bytes);
    p_Fila.m_unreadable = true;
    if (!p_Celda.valid) p_Fila.m_refused = true;
}

void BookRecordStore::readRow(const db::Recordset& p_rs, Row& p_Fila) const
{
    p_Fila.m_cells.resize(m_columns.size());
    p_Fila.m_texts.clear();
    p_Fila.m_unreadable = false;
    p_Fila.m_refused = false;
    // A row's first use makes room for the texts of nearly any row at once,
    // rather than growing text after text.
    if (p_Fila.m_texts.capacity() < kTextRoom) p_Fila.m_texts.reserve(kTextRoom);
    // The columns kind by kind: each kind's values are asked of the
    // recordset in one call.
    readTexts(p_rs, p_Fila);
    readWholes(p_rs, p_Fila);
    readAmounts(p_rs, p_Fila);
    readDates(p_rs, p_Fila);
    for (const int index : m_flagColumns) readFlag(p_rs, index, p_Fila, p_Fila.m_cells[static_cast<std::size_t>(index)]);
}

// The plain texts first, all in one call: they lie in the row's texts in
// column order, the others after them.
void BookRecordStore::readTexts(const db::Recordset& p_rs, Row& p_Fila) const
{
    std::uint32_t ends[kColumnsAtOnce];
    const std::size_t texts = m_textColumns.size();
    const int* const indexes = m_textColumns.data();
    Row::Cell* const cells = p_Fila.m_cells.data();
    const bool together =
        texts > 0 && texts <= kColumnsAtOnce && p_rs.appendTexts(indexes, texts, p_Fila.m_texts, ends);
    std::uint32_t at = 0;
    for (std::size_t i = 0; i < texts; ++i) {
        Row::Cell& cell = cells[indexes[i]];
        cell.unreadable = false;
        if (together) {
            cell.read = true;
            cell.textAt = at;
            at = ends[i];
        } else {
            cell.textAt = static_cast<std::uint32_t>(p_Fila.m_texts.size());
            cell.read = p_rs.appendText(indexes[i], p_Fila.m_texts);
            at = static_cast<std::uint32_t>(p_Fila.m_texts.size());
        }
        cell.textSize = at - cell.textAt;
    }
    // Texts all of ASCII are characters: only a block of them that is not
    // is looked at text by text. The book letter is looked at always.
    const bool ascii = together && runtime::isAscii(p_Fila.m_texts);
    for (const int index : ascii ? m_letterColumns : m_textColumns) {
        Row::Cell& cell = cells[index];
        checkText(m_columns[static_cast<std::size_t>(index)], ascii && cell.read, p_Fila, cell);
    }
}

// Only a whole number reads as one. NULL is a zero: the program stores a
// zero it shows blank as NULL.
void BookRecordStore::readWholes(const db::Recordset& p_rs, Row& p_Fila) const
{
    db::Recordset::Stored kinds[kColumnsAtOnce];
    std::int64_t numbers[kColumnsAtOnce];
    const std::size_t count = m_wholeColumns.size();
    const bool together = count <= kColumnsAtOnce && p_rs.storedWholes(m_wholeColumns.data(), count, kinds, numbers);
    for (std::size_t i = 0; i < count; ++i) {
        const int index = m_wholeColumns[i];
        Row::Cell& cell = p_Fila.m_cells[static_cast<std::size_t>(index)];
        cell.unreadable = false;
        db::Recordset::Stored stored;
        if (together) {
            stored = kinds[i];
            cell.number = numbers[i];
        } else {
            stored = p_rs.storedWhole(index, cell.number);
        }
        cell.valid = (stored == db::Recordset::Stored::Whole || stored == db::Recordset::Stored::Null) &&
                     cell.number >= INT32_MIN && cell.number <= INT32_MAX;
        if (!cell.valid) keepStoredBytes(p_rs, index, p_Fila, cell);
    }
}

// A text in an amount's column is no amount, whatever digits it holds; NULL
// is a zero, as for whole numbers.
void BookRecordStore::readAmounts(const db::Recordset& p_rs, Row& p_Fila) const
{
    db::Recordset::Stored kinds[kColumnsAtOnce];
    std::int64_t numbers[kColumnsAtOnce];
    db::Recordset::AmountForm forms[kColumnsAtOnce];
    bool taken[kColumnsAtOnce];
    const std::size_t count = m_amountColumns.size();
    const bool together =
        count <= kColumnsAtOnce && p_rs.storedAmounts(m_amountColumns.data(), count, kinds, numbers, forms, taken);
    for (std::size_t i = 0; i < count; ++i) {
        const int index = m_amountColumns[i];
        Row::Cell& cell = p_Fila.m_cells[static_cast<std::size_t>(index)];
        cell.unreadable = false;
        if (together) {
            cell.valid = taken[i];
            cell.number = numbers[i];
            cell.amountForm = forms[i];
        } else {
            runtime::Currency amount;
            const db::Recordset::Stored stored = p_rs.storedAmount(index, amount, cell.valid);
            cell.number = cell.valid && stored != db::Recordset::Stored::Null ? amount.raw() : 0;
            cell.amountForm = db::Recordset::AmountForm::Raw;
        }
        if (!cell.valid) keepStoredBytes(p_rs, index, p_Fila, cell);
    }
}

void BookRecordStore::readFlag(const db::Recordset& p_rs, int p_index, Row& p_Fila, Row::Cell& p_Celda)
{
    p_Celda.unreadable = false;
    const runtime::Variant stored = p_rs.field(p_index);
    runtime::Error conversion;
    bool flag = false;
    p_Celda.valid = stored.isNull() || stored.toBoolean(flag, &conversion);
    p_Celda.number = flag ? 1 : 0;
    if (!p_Celda.valid) keepStoredBytes(p_rs, p_index, p_Fila, p_Celda);
}

// The dates, each read where it stands when the recordset can give them so,
// a few at a time: a book has few, and the room for their views is made
// empty at each call.
void BookRecordStore::readDates(const db::Recordset& p_rs, Row& p_Fila) const
{
    constexpr std::size_t kDatesAtOnce = 4;
    const std::size_t count = m_dateColumns.size();
    for (std::size_t first = 0; first < count; first += kDatesAtOnce) {
        std::string_view stored[kDatesAtOnce];
        const std::size_t some = std::min(kDatesAtOnce, count - first);
        const bool together = p_rs.textViews(m_dateColumns.data() + first, some, stored);
        for (std::size_t i = 0; i < some; ++i) {
            const int index = m_dateColumns[first + i];
            Row::Cell& cell = p_Fila.m_cells[static_cast<std::size_t>(index)];
            readDate(p_rs, index, together ? &stored[i] : nullptr, p_Fila, cell);
        }
    }
}

// A date, from where it stands when `p_Visto` holds it.
void BookRecordStore::readDate(const db::Recordset& p_rs, int p_index, const std::string_view* p_Visto, Row& p_Fila,
                               Row::Cell& p_Celda)
{
    p_Celda.unreadable = false;
    p_Celda.textAt = static_cast<std::uint32_t>(p_Fila.m_texts.size());
    std::string_view stored;
    if (p_Visto) stored = *p_Visto;
    p_Celda.read = p_Visto || p_rs.textView(p_index, stored);
    if (p_Celda.read) {
        if (storedDateReadable(stored)) appendMemoryDate(stored, p_Fila.m_texts);
        else p_Celda.unreadable = true;
    } else {
        p_Celda.read = p_rs.text(p_index, p_Fila.m_scratch);
        if (p_Celda.read) appendMemoryDate(p_Fila.m_scratch, p_Fila.m_texts);
    }
    p_Celda.textSize = static_cast<std::uint32_t>(p_Fila.m_texts.size() - p_Celda.textAt);
    if (p_Celda.unreadable) keepStoredBytes(p_rs, p_index, p_Fila, p_Celda);
}

// Bytes that are no characters, or a book letter that is no book's
// (`p_booAscii`: the text is known to be ASCII).
void BookRecordStore::checkText(const Column& p_Columna, bool p_booAscii, Row& p_Fila, Row::Cell& p_Celda) const
{
    const std::string_view text = p_Fila.text(p_Celda);
    if (!p_booAscii && !runtime::isAscii(text) && !runtime::isValidUtf8(text)) p_Celda.unreadable = true;
    if (p_Columna.letter && !isBookLetter(text)) p_Celda.unreadable = true;
    if (p_Celda.unreadable) p_Fila.m_unreadable = true;
}

// One of the books' letters, blanks around allowed, in either case: the
// letter as trimUpper gives it, which keeps a text's size (a byte beyond
// ASCII alone stays as it is).
bool BookRecordStore::isBookLetter(std::string_view p_strTexto) const
{
    const std::string_view trimmed = runtime::trimView(p_strTexto);
    if (trimmed.size() != 1) return false;
    const char c = trimmed[0] >= 'a' && trimmed[0] <= 'z' ? static_cast<char>(trimmed[0] - 'a' + 'A') : trimmed[0];
    return m_letters.find(c) != std::string::npos;
}

void BookRecordStore::unreadableValues(const Row& p_Fila, std::vector<UnreadableValue>& p_Valores) const
{
    p_Valores.clear();
    if (!p_Fila.m_unreadable || p_Fila.m_cells.size() != m_columns.size()) return;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const Row::Cell& cell = p_Fila.m_cells[i];
        if (!cell.unreadable) continue;
        p_Valores.push_back({m_columns[i].object, m_columns[i].property, runtime::escapedBytes(p_Fila.text(cell))});
    }
}

bool BookRecordStore::booValoresIlegibles(std::int32_t p_lngNumRegistro, std::vector<UnreadableValue>& p_Valores,
                                          db::Error& p_error)
{
    p_Valores.clear();
    if (!m_Dtb) return db::fail(p_error, db::jet::InvalidOperation);
    const std::string where = " WHERE COM_NUM_REGISTRO = " + std::to_string(p_lngNumRegistro);
    const std::size_t order = m_select.rfind(" ORDER BY ");
    db::Recordset rs;
    if (!m_Dtb->openRecordset(m_select.substr(0, order) + where, rs, p_error, db::RecordsetType::ForwardOnly))
        return false;
    if (rs.isEOF()) return true;
    Row row;
    readRow(rs, row);
    unreadableValues(row, p_Valores);
    return true;
}

std::int32_t BookRecordStore::recordNumber(const Row& p_Fila) const
{
    if (m_numberColumn < 0 || static_cast<std::size_t>(m_numberColumn) >= p_Fila.m_cells.size()) return 0;
    const Row::Cell& cell = p_Fila.m_cells[static_cast<std::size_t>(m_numberColumn)];
    return cell.unreadable ? 0 : static_cast<std::int32_t>(cell.number);
}

bool BookRecordStore::booEstructuraUtilizable(std::string& p_strTabla, std::string& p_strColumna, db::Error& p_error)
{
    p_strTabla = m_table;
    p_strColumna.clear();
    if (!m_Dtb) return db::fail(p_error, db::jet::InvalidOperation);
    if (!m_Dtb->hasTable(m_table)) return false;
    // Only the columns' names are asked for: the rest of the table's
    // definition would cost every book of the official file more than its
    // first records.
    std::vector<std::string> names;
    if (!m_Dtb->fieldNames(m_table, names, p_error)) return false;
    for (const Column& column : m_columns)
        if (std::none_of(names.begin(), names.end(),
                         [&](const std::string& name) { return runtime::equalsNoCase(name, column.name); })) {
            p_strColumna = column.name;
            return false;
        }
    return true;
}

bool BookRecordStore::putRow(const Row& p_Fila, runtime::Collection& p_colDatos, db::Error& p_error)
{
    return putRow(p_Fila, p_colDatos, p_error, m_putHints);
}

bool BookRecordStore::putRow(const Row& p_Fila, runtime::Collection& p_colDatos, db::Error& p_error,
                             PutPlaces& p_Lugares) const
{
    if (p_Fila.m_cells.size() != m_columns.size()) return db::fail(p_error, db::jet::InvalidOperation);
    p_Lugares.columns.resize(m_columns.size());
    // The record's two instances, looked up once per row, first where they stood.
    runtime::Collection* instances[2] = {nullptr, nullptr};
    const runtime::Variant* items[2] = {nullptr, nullptr};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& object = m_objects[i];
        std::int32_t& place = p_Lugares.instances[i];
        const runtime::Variant* item = p_colDatos.findAt(place, object, m_objectHashes[i]);
        if (!item) {
            item = p_colDatos.find(object, m_objectHashes[i]);
            place = item ? p_colDatos.positionOf(object, m_objectHashes[i]) : 0;
        }
        items[i] = item;
        instances[i] = item ? item->collectionPtr() : nullptr;
        if (!instances[i]) return db::fail(p_error, db::jet::ItemNotFound, object);
    }
    // The places of the last whole row, when this one goes into the same instances, keyed as they were.
    const bool kept = p_Lugares.layout == m_layout && p_Lugares.layout != 0 &&
                      instances[0] == p_Lugares.held[0].get() && instances[1] == p_Lugares.held[1].get() &&
                      instances[0]->keyChanges() == p_Lugares.keyChanges[0] &&
                      instances[1]->keyChanges() == p_Lugares.keyChanges[1];
    // A row that putRow refuses fails column by column, leaving the columns
    // before the refused one put, as it always has.
    if (kept && p_Lugares.itemForItem && !p_Fila.m_refused) {
        putItemForItem(p_Fila, instances, p_Lugares);
        return true;
    }
    if (!kept) p_Lugares.layout = 0;
    if (!putByColumns(p_Fila, instances, kept, p_Lugares, p_error)) return false;
    // Every column was found by its key: the places hold for these instances.
    if (!kept) {
        for (std::size_t i = 0; i < 2; ++i) {
            if (p_Lugares.held[i].get() != instances[i]) items[i]->tryGetCollection(p_Lugares.held[i]);
            p_Lugares.keyChanges[i] = instances[i]->keyChanges();
        }
        listItems(instances, p_Lugares);
        p_Lugares.layout = m_layout;
    }
    return true;
}

// A readable cell's value into its item: a text into the string the item
// already holds. Inline: called out of line from putItemForItem's loop, the
// official file costs 1 % more instructions.
inline void BookRecordStore::putValue(Memory p_Tipo, const Row& p_Fila, const Row::Cell& p_Celda, runtime::Variant& p_Valor)
{
    switch (p_Tipo) {
    case Memory::Text:
        if (!p_Valor.stringPtr()) p_Valor = runtime::Variant(std::string());
        if (p_Celda.read) {
            // Emptied and appended to: the same text as assign() gives, without its check for a
            // source inside the string, which a row's own buffer never is.
            std::string& text = *p_Valor.stringPtr();
            text.clear();
            if (p_Celda.textSize > 0) text.append(p_Fila.text(p_Celda));
        }
        break;
    case Memory::Whole:
        p_Valor.setLong(static_cast<std::int32_t>(p_Celda.number));
        break;
    case Memory::Amount:
        p_Valor.setCurrency(db::Recordset::amountFrom(p_Celda.amountForm, p_Celda.number));
        break;
    case Memory::Flag:
        p_Valor.setBoolean(p_Celda.number != 0);
        break;
    }
}

// Each item offered once counts one change, as a column put at its place
// counts one: the instances' changes() end as putByColumns leaves them.
void BookRecordStore::putItemForItem(const Row& p_Fila, runtime::Collection* const (&p_Instancias)[2],
                                     const PutPlaces& p_Lugares)
{
    for (std::size_t i = 0; i < 2; ++i) {
        const PutPlaces::Item* const listed = p_Lugares.items[i].data();
        p_Instancias[i]->refillInPlace([&](std::int32_t p_index, runtime::Variant& p_Valor) {
            const PutPlaces::Item& item = listed[p_index];
            if (!item.unread)
                putValue(static_cast<Memory>(item.memory), p_Fila,
                         p_Fila.m_cells[static_cast<std::size_t>(item.field)], p_Valor);
            return true;
        });
    }
}

bool BookRecordStore::putByColumns(const Row& p_Fila, runtime::Collection* const (&p_Instancias)[2],
                                   bool p_booConocidos, PutPlaces& p_Lugares, db::Error& p_error) const
{
    std::size_t field = 0;
    for (const Column& column : m_columns) {
        std::int32_t& hint = p_Lugares.columns[field];
        const Row::Cell& cell = p_Fila.m_cells[field++];
        runtime::Collection* values = p_Instancias[column.instance];
        runtime::Variant* target = nullptr;
        if (p_booConocidos) {
            target = values->replaceableAt(hint);
        } else {
            // The hint is the property's place in the last instance seen; an
            // instance whose values were replaced in another order is searched.
            target = values->replaceable(hint, column.property, column.propertyHash);
            if (!target) {
                hint = 0;
                for (std::int32_t i = 1; i <= values->count() && hint == 0; ++i)
                    if (values->findAt(i, column.property, column.propertyHash)) hint = i;
                target = values->replaceable(hint, column.property, column.propertyHash);
            }
        }
        if (!target) return db::fail(p_error, db::jet::ItemNotFound, column.property);
        if (!column.read) continue;
        if (column.memoryType != Memory::Text && !cell.valid)
            return db::fail(p_error, db::jet::InvalidArgument, column.property);
        putValue(column.memoryType, p_Fila, cell, *target);
    }
    return true;
}

// The instances' items with the columns found at them, when every item has
// exactly one: two columns of one property, or an item no column fills,
// leave the rows to go in column by column.
void BookRecordStore::listItems(runtime::Collection* const (&p_Instancias)[2], PutPlaces& p_Lugares) const
{
    bool itemForItem = true;
    for (std::size_t i = 0; i < 2; ++i) p_Lugares.items[i].assign(static_cast<std::size_t>(p_Instancias[i]->count()), {});
    for (std::size_t field = 0; field < m_columns.size(); ++field) {
        const Column& column = m_columns[field];
        PutPlaces::Item& item =
            p_Lugares.items[column.instance][static_cast<std::size_t>(p_Lugares.columns[field] - 1)];
        if (item.field >= 0) itemForItem = false;
        item.field = static_cast<std::int32_t>(field);
        item.memory = static_cast<std::uint8_t>(column.memoryType);
        item.unread = !column.read;
    }
    for (const std::vector<PutPlaces::Item>& listed : p_Lugares.items)
        for (const PutPlaces::Item& item : listed)
            if (item.field < 0) itemForItem = false;
    p_Lugares.itemForItem = itemForItem;
}

}  // namespace books
