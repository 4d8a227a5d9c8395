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

// "DD-MM-YYYY" -> "YYYYMMDD" and back; anything else gives "".
std::string storedDate(const std::string& memory)
{
    if (memory.size() != 10) return {};
    return memory.substr(6, 4) + memory.substr(3, 2) + memory.substr(0, 2);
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
        names += (names.empty() ? "" : ", ") + db::quoteSqlName(campo->strNombre());
        marks += marks.empty() ? "?" : ", ?";
        m_columns.push_back(std::move(column));
    }
    const std::string table = db::quoteSqlName(catalogue.strTablaLibro(p_strObjetoGenerico, p_booIGIC));
    m_select = "SELECT " + names + " FROM " + table + " ORDER BY COM_NUM_REGISTRO";
    m_Dtb = &p_Dtb;
    return p_Dtb.prepare("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", m_insert, p_error);
}

const runtime::Variant* BookRecordStore::value(const runtime::Collection& data, Column& column) const
{
    const runtime::Variant* instance = data.find(column.object, column.objectHash);
    const runtime::Collection* values = instance ? instance->collectionPtr() : nullptr;
    if (!values) return nullptr;
    const runtime::Variant* found = values->findAt(column.hint, column.property, column.propertyHash);
    if (found) return found;
    for (std::int32_t i = 1; i <= values->count(); ++i)
        if ((found = values->findAt(i, column.property, column.propertyHash))) {
            column.hint = i;
            return found;
        }
    return values->find(column.property);
}

bool BookRecordStore::booInsertar(const runtime::Collection& p_colDatos, db::Error& p_error)
{
    if (!m_insert.isPrepared()) return db::fail(p_error, db::jet::InvalidOperation);
    int position = 0;
    for (Column& column : m_columns) {
        ++position;
        const runtime::Variant* item = value(p_colDatos, column);
        if (!item) return db::fail(p_error, db::jet::ItemNotFound, column.property);
        bool bound = false;
        if (column.date) {
            const std::string* text = item->stringPtr();
            const std::string stored = text ? storedDate(*text) : std::string();
            bound = stored.empty() ? m_insert.bindNull(position, p_error) : m_insert.bindText(position, stored, p_error);
        } else if (const std::string* text = item->stringPtr()) {
            // An empty text is stored as NULL, as the generator's literals store it.
            bound = text->empty() ? m_insert.bindNull(position, p_error) : m_insert.bindText(position, *text, p_error);
        } else {
            bound = m_insert.bind(position, *item, p_error);
        }
        if (!bound) return false;
    }
    return m_insert.execute(p_error);
}

bool BookRecordStore::booAbrirLectura(db::Recordset& p_rs, db::Error& p_error)
{
    if (!m_Dtb) return db::fail(p_error, db::jet::InvalidOperation);
    return m_Dtb->openRecordset(m_select, p_rs, p_error, db::RecordsetType::ForwardOnly);
}

bool BookRecordStore::booLeer(const db::Recordset& p_rs, runtime::Collection& p_colDatos, db::Error& p_error)
{
    // The record's two instances, looked up once per row.
    runtime::Collection* instances[2] = {nullptr, nullptr};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& object = m_objects[i];
        const runtime::Variant* item = p_colDatos.find(object, m_objectHashes[i]);
        instances[i] = item ? item->collectionPtr() : nullptr;
        if (!instances[i]) return db::fail(p_error, db::jet::ItemNotFound, object);
    }
    int field = 0;
    for (Column& column : m_columns) {
        const int index = field++;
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
        if (column.memoryType == Memory::Text) {
            // Texts are read into the string the instance already holds.
            if (!target->stringPtr()) *target = runtime::Variant(std::string());
            std::string& text = *target->stringPtr();
            p_rs.text(index, column.date ? m_buffer : text);
            if (column.date) memoryDate(m_buffer, text);
            continue;
        }
        if (column.memoryType == Memory::Whole) {
            std::int64_t number = 0;
            p_rs.int64(index, number);
            if (number < INT32_MIN || number > INT32_MAX) return db::fail(p_error, db::jet::InvalidArgument, column.property);
            *target = runtime::Variant::makeLong(static_cast<std::int32_t>(number));
            continue;
        }
        if (column.memoryType == Memory::Amount) {
            runtime::Currency amount;
            bool isNull = false;
            if (!p_rs.currency(index, amount, isNull)) return db::fail(p_error, db::jet::InvalidArgument, column.property);
            *target = runtime::Variant(isNull ? runtime::Currency() : amount);
            continue;
        }
        const runtime::Variant stored = p_rs.field(index);
        runtime::Error conversion;
        bool flag = false;
        if (!stored.isNull() && !stored.toBoolean(flag, &conversion))
            return db::fail(p_error, db::jet::InvalidArgument, column.property);
        *target = runtime::Variant(flag);
    }
    return true;
}

}  // namespace books
