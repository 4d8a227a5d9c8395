// Prepared, bound inserts and forward-only reads of the records of one book.
#include "books/BookRecordStore.h"

#include "books/BookServices.h"
#include "books/clsGestorLibros.h"
#include "data/clsConexion.h"
#include "data/clsConexionCampo.h"
#include "data/clsConexionTabla.h"
#include "data/clsGestorConexSQL.h"
#include "objects/clsgestorObjetos.h"
#include "runtime/TextCase.h"

#include <cstdint>

namespace books {
namespace {

// "DD-MM-YYYY" -> "YYYYMMDD" and back; anything else gives "". Written over
// `stored`, keeping its room.
void storedDate(const std::string& memory, std::string& stored)
{
    stored.clear();
    if (memory.size() != 10) return;
    stored.append(memory, 6, 4).append(memory, 3, 2).append(memory, 0, 2);
}

// Written over `memory`, keeping its room.
void memoryDate(const std::string& stored, std::string& memory)
{
    memory.clear();
    if (stored.size() != 8) return;
    for (const char c : stored)
        if (c < '0' || c > '9') return;
    memory.append(stored, 6, 2).append(1, '-').append(stored, 4, 2).append(1, '-').append(stored, 0, 4);
}

}  // namespace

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

    m_columns.clear();
    m_sources.clear();
    m_objects[0] = "LF_COM";
    m_objects[1] = p_strObjetoGenerico;
    for (std::size_t i = 0; i < 2; ++i) m_objectHashes[i] = runtime::Collection::keyHash(m_objects[i]);
    std::string names, marks;
    for (const auto& campo : found->tablas().front()->campos()) {
        Column column;
        column.object = campo->strObjeto();
        column.property = campo->strPropiedad();
        column.objectHash = runtime::Collection::keyHash(column.object);
        column.propertyHash = runtime::Collection::keyHash(column.property);
        const std::string memory = services.objetos->strTipoMemoria(column.object, column.property);
        column.memoryType = memory == "STR"   ? Memory::Text
                            : memory == "LNG" ? Memory::Whole
                            : memory == "CUR" ? Memory::Amount
                                              : Memory::Flag;
        column.instance = runtime::equalsNoCase(column.object, "LF_COM") ? 0 : 1;
        column.date = services.objetos->strTipoDato(column.object, column.property) == "FECHA";
        // Names alike but for case find the same instance.
        column.source = 0;
        while (column.source < m_sources.size() && !runtime::equalsNoCase(m_sources[column.source].object, column.object))
            ++column.source;
        if (column.source == m_sources.size()) m_sources.push_back({column.object, column.objectHash});
        names += (names.empty() ? "" : ", ") + db::quoteSqlName(campo->strNombre());
        marks += marks.empty() ? "?" : ", ?";
        m_columns.push_back(std::move(column));
    }
    const std::string table = db::quoteSqlName(catalogue.strTablaLibro(p_strObjetoGenerico, p_booIGIC));
    m_select = "SELECT " + names + " FROM " + table + " ORDER BY COM_NUM_REGISTRO";
    m_Dtb = &p_Dtb;
    return p_Dtb.prepare("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", m_insert, p_error);
}

const runtime::Variant* BookRecordStore::value(const runtime::Collection& values, Column& column) const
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
    m_sourceValues.resize(m_sources.size());
    for (std::size_t i = 0; i < m_sources.size(); ++i) {
        const runtime::Variant* instance = p_colDatos.find(m_sources[i].object, m_sources[i].hash);
        m_sourceValues[i] = instance ? instance->collectionPtr() : nullptr;
    }
    p_Fila.m_cells.resize(m_columns.size());
    std::size_t field = 0;
    for (Column& column : m_columns) {
        Row::Cell& cell = p_Fila.m_cells[field++];
        const runtime::Collection* values = m_sourceValues[column.source];
        const runtime::Variant* item = values ? value(*values, column) : nullptr;
        if (!item) return db::fail(p_error, db::jet::ItemNotFound, column.property);
        using Stored = Row::Cell::Stored;
        if (column.date) {
            if (const std::string* text = item->stringPtr()) storedDate(*text, cell.text);
            else cell.text.clear();
            cell.stored = cell.text.empty() ? Stored::Null : Stored::Text;
        } else if (const std::string* text = item->stringPtr()) {
            // An empty text is stored as NULL, as the generator's literals store it.
            cell.stored = text->empty() ? Stored::Null : Stored::Text;
            cell.text = *text;
        } else if (item->isNull() || item->isEmpty()) {
            cell.stored = Stored::Null;
        } else {
            cell.stored = Stored::Value;
            cell.value = *item;
        }
    }
    return true;
}

bool BookRecordStore::insertRow(const Row& p_Fila, db::Error& p_error)
{
    if (!m_insert.isPrepared()) return db::fail(p_error, db::jet::InvalidOperation);
    if (p_Fila.m_cells.size() != m_columns.size()) return db::fail(p_error, db::jet::InvalidOperation);
    // Texts are bound where they stand in the row, which stays as it is
    // until the insert has run.
    int position = 0;
    for (Column& column : m_columns) {
        const Row::Cell& cell = p_Fila.m_cells[static_cast<std::size_t>(position++)];
        using Bound = Column::Bound;
        bool bound = false;
        switch (cell.stored) {
        case Row::Cell::Stored::Null:
            bound = column.bound == Bound::Null;
            if (!bound) {
                column.bound = Bound::Unknown;
                bound = m_insert.bindNull(position, p_error);
                if (bound) column.bound = Bound::Null;
            }
            break;
        case Row::Cell::Stored::Text:
            column.bound = Bound::Unknown;
            bound = m_insert.bindTextView(position, cell.text, p_error);
            if (bound) column.bound = Bound::View;
            break;
        case Row::Cell::Stored::Value:
            bound = column.bound == Bound::Value && column.value == cell.value;
            if (!bound) {
                column.bound = Bound::Unknown;
                bound = m_insert.bind(position, cell.value, p_error);
                if (bound) {
                    column.value = cell.value;
                    column.bound = Bound::Value;
                }
            }
            break;
        }
        if (!bound) return false;
    }
    const bool inserted = m_insert.execute(p_error);
    // The run unbinds the texts bound by view; after a failure nothing is assumed.
    for (Column& column : m_columns)
        if (!inserted || column.bound == Column::Bound::View)
            column.bound = inserted ? Column::Bound::Null : Column::Bound::Unknown;
    return inserted;
}

bool BookRecordStore::booAbrirLectura(db::Recordset& p_rs, db::Error& p_error)
{
    if (!m_Dtb) return db::fail(p_error, db::jet::InvalidOperation);
    return m_Dtb->openRecordset(m_select, p_rs, p_error, db::RecordsetType::ForwardOnly);
}

bool BookRecordStore::booLeer(const db::Recordset& p_rs, runtime::Collection& p_colDatos, db::Error& p_error)
{
    readRow(p_rs, m_row);
    return putRow(m_row, p_colDatos, p_error);
}

void BookRecordStore::readRow(const db::Recordset& p_rs, Row& p_Fila) const
{
    p_Fila.m_cells.resize(m_columns.size());
    int index = 0;
    for (const Column& column : m_columns) {
        Row::Cell& cell = p_Fila.m_cells[static_cast<std::size_t>(index)];
        switch (column.memoryType) {
        case Memory::Text:
            if (column.date) {
                cell.read = p_rs.text(index, p_Fila.m_stored);
                if (cell.read) memoryDate(p_Fila.m_stored, cell.text);
            } else {
                cell.read = p_rs.text(index, cell.text);
            }
            break;
        case Memory::Whole:
            cell.whole = 0;
            p_rs.int64(index, cell.whole);
            cell.valid = cell.whole >= INT32_MIN && cell.whole <= INT32_MAX;
            break;
        case Memory::Amount: {
            bool isNull = false;
            cell.valid = p_rs.currency(index, cell.amount, isNull);
            if (isNull) cell.amount = runtime::Currency();
            break;
        }
        case Memory::Flag: {
            const runtime::Variant stored = p_rs.field(index);
            runtime::Error conversion;
            cell.flag = false;
            cell.valid = stored.isNull() || stored.toBoolean(cell.flag, &conversion);
            break;
        }
        }
        ++index;
    }
}

bool BookRecordStore::putRow(const Row& p_Fila, runtime::Collection& p_colDatos, db::Error& p_error)
{
    if (p_Fila.m_cells.size() != m_columns.size()) return db::fail(p_error, db::jet::InvalidOperation);
    // The record's two instances, looked up once per row.
    runtime::Collection* instances[2] = {nullptr, nullptr};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& object = m_objects[i];
        const runtime::Variant* item = p_colDatos.find(object, m_objectHashes[i]);
        instances[i] = item ? item->collectionPtr() : nullptr;
        if (!instances[i]) return db::fail(p_error, db::jet::ItemNotFound, object);
    }
    std::size_t field = 0;
    for (Column& column : m_columns) {
        const Row::Cell& cell = p_Fila.m_cells[field++];
        runtime::Collection* values = instances[column.instance];
        // The hint is the property's place in the last instance seen; an
        // instance whose values were replaced in another order is searched.
        runtime::Variant* target = values->replaceable(column.hint, column.property, column.propertyHash);
        if (!target) {
            column.hint = 0;
            for (std::int32_t i = 1; i <= values->count() && column.hint == 0; ++i)
                if (values->findAt(i, column.property, column.propertyHash)) column.hint = i;
            target = values->replaceable(column.hint, column.property, column.propertyHash);
        }
        if (!target) return db::fail(p_error, db::jet::ItemNotFound, column.property);
        switch (column.memoryType) {
        case Memory::Text:
            // Texts are read into the string the instance already holds.
            if (!target->stringPtr()) *target = runtime::Variant(std::string());
            if (cell.read) *target->stringPtr() = cell.text;
            break;
        case Memory::Whole:
            if (!cell.valid) return db::fail(p_error, db::jet::InvalidArgument, column.property);
            *target = runtime::Variant::makeLong(static_cast<std::int32_t>(cell.whole));
            break;
        case Memory::Amount:
            if (!cell.valid) return db::fail(p_error, db::jet::InvalidArgument, column.property);
            *target = runtime::Variant(cell.amount);
            break;
        case Memory::Flag:
            if (!cell.valid) return db::fail(p_error, db::jet::InvalidArgument, column.property);
            *target = runtime::Variant(cell.flag);
            break;
        }
    }
    return true;
}

}  // namespace books
