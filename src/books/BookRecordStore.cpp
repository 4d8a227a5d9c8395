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
    m_dates.assign(m_columns.size(), std::string());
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
    if (!m_insert.isPrepared()) return db::fail(p_error, db::jet::InvalidOperation);
    for (Source& source : m_sources) {
        const runtime::Variant* instance = p_colDatos.find(source.object, source.hash);
        source.values = instance ? instance->collectionPtr() : nullptr;
    }
    // Texts are bound where they stand: the record data and m_dates stay as
    // they are until the insert has run.
    int position = 0;
    for (Column& column : m_columns) {
        ++position;
        const runtime::Collection* values = m_sources[column.source].values;
        const runtime::Variant* item = values ? value(*values, column) : nullptr;
        if (!item) return db::fail(p_error, db::jet::ItemNotFound, column.property);
        using Bound = Column::Bound;
        const auto null = [&] {
            if (column.bound == Bound::Null) return true;
            column.bound = Bound::Unknown;
            if (!m_insert.bindNull(position, p_error)) return false;
            column.bound = Bound::Null;
            return true;
        };
        const auto view = [&](const std::string& text) {
            column.bound = Bound::Unknown;
            if (!m_insert.bindTextView(position, text, p_error)) return false;
            column.bound = Bound::View;
            return true;
        };
        bool bound = false;
        if (column.date) {
            std::string& stored = m_dates[static_cast<std::size_t>(position - 1)];
            if (const std::string* text = item->stringPtr()) storedDate(*text, stored);
            else stored.clear();
            bound = stored.empty() ? null() : view(stored);
        } else if (const std::string* text = item->stringPtr()) {
            // An empty text is stored as NULL, as the generator's literals store it.
            bound = text->empty() ? null() : view(*text);
        } else if (item->isNull() || item->isEmpty()) {
            bound = null();
        } else if (column.bound == Bound::Value && column.value == *item) {
            bound = true;
        } else {
            column.bound = Bound::Unknown;
            bound = m_insert.bind(position, *item, p_error);
            if (bound) {
                column.value = *item;
                column.bound = Bound::Value;
            }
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
