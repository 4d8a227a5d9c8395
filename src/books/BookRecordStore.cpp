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

namespace books {
namespace {

// "DD-MM-YYYY" -> "YYYYMMDD" and back; anything else gives "".
std::string storedDate(const std::string& memory)
{
    if (memory.size() != 10) return {};
    return memory.substr(6, 4) + memory.substr(3, 2) + memory.substr(0, 2);
}

std::string memoryDate(const std::string& stored)
{
    if (stored.size() != 8) return {};
    for (const char c : stored)
        if (c < '0' || c > '9') return {};
    return stored.substr(6, 2) + "-" + stored.substr(4, 2) + "-" + stored.substr(0, 4);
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
    std::string names, marks;
    for (const auto& campo : found->tablas().front()->campos()) {
        Column column;
        column.object = campo->strObjeto();
        column.property = campo->strPropiedad();
        column.objectHash = runtime::Collection::keyHash(column.object);
        column.propertyHash = runtime::Collection::keyHash(column.property);
        column.memoryType = services.objetos->strTipoMemoria(column.object, column.property);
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
    int index = 0;
    std::string text;
    for (Column& column : m_columns) {
        const int field = index++;
        const runtime::Variant* instance = p_colDatos.find(column.object, column.objectHash);
        runtime::Collection* values = instance ? instance->collectionPtr() : nullptr;
        if (!values) return db::fail(p_error, db::jet::ItemNotFound, column.object);
        // The hint is the property's place in the last instance seen; an
        // instance whose values were replaced in another order is searched.
        if (!values->findAt(column.hint, column.property, column.propertyHash)) {
            column.hint = 0;
            for (std::int32_t i = 1; i <= values->count() && column.hint == 0; ++i)
                if (values->findAt(i, column.property, column.propertyHash)) column.hint = i;
        }
        runtime::Variant* target = values->replaceable(column.hint, column.property, column.propertyHash);
        if (!target) return db::fail(p_error, db::jet::ItemNotFound, column.property);
        if (column.memoryType == "STR") {
            p_rs.text(field, text);
            *target = runtime::Variant(column.date ? memoryDate(text) : text);
            continue;
        }
        const runtime::Variant stored = p_rs.field(field);
        runtime::Error conversion;
        if (column.memoryType == "CUR") {
            runtime::Currency amount;
            if (!stored.isNull() && !stored.toCurrency(amount, &conversion)) return db::fail(p_error, db::jet::InvalidArgument, column.property);
            *target = runtime::Variant(amount);
        } else if (column.memoryType == "LNG") {
            std::int32_t number = 0;
            if (!stored.isNull() && !stored.toLong(number, &conversion)) return db::fail(p_error, db::jet::InvalidArgument, column.property);
            *target = runtime::Variant::makeLong(number);
        } else {
            bool flag = false;
            if (!stored.isNull() && !stored.toBoolean(flag, &conversion)) return db::fail(p_error, db::jet::InvalidArgument, column.property);
            *target = runtime::Variant(flag);
        }
    }
    return true;
}

}  // namespace books
