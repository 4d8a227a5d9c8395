// Reading the definition rows of a list into column definitions.
#include "lists/ListDefinitions.h"

#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "platform/db/DbFailure.h"
#include "runtime/Text.h"

namespace lists {

namespace {

// One definition row as a collection keyed by column name.
runtime::CollectionPtr rowOf(const db::Recordset& rows)
{
    // Each value is stored under its column's name, so the properties below are looked up by name
    // and the order of the table's columns does not matter.
    auto row = runtime::Collection::create();
    for (int i = 0; i < rows.fieldCount(); ++i) row->add(rows.field(i), rows.fieldName(i));
    return row;
}

}  // namespace

// All the work runs inside catchFailure, so every raiseFailure on the way ends in the one message
// box and a null result. Keys are appended to p_colClaves while rows are read, so that collection
// is complete only when the result is not null.
runtime::CollectionPtr ListDefinitions::colLeerDefinicion(db::Database* p_Dtb, const std::string& p_strNombre,
                                                          const std::string& p_strTabla,
                                                          const std::string& p_strSufijo,
                                                          runtime::Collection& p_colClaves)
{
    runtime::CollectionPtr result = runtime::Collection::create();
    platform::Failure failure;
    const bool ok = platform::catchFailure(
        [&] {
            if (!p_Dtb || !p_Dtb->isOpen()) platform::raiseFailure(91);
            db::Statement query;
            db::Error error;
            // The table name is configuration: bracketed, never spliced raw.
            if (!p_Dtb->prepare("SELECT * FROM " + db::quoteSqlName(p_strTabla) +
                                    " WHERE dgNombre = ? ORDER BY dgPosicion",
                                query, error))
                platform::raiseFailure(error);
            if (!query.bindText(1, p_strNombre, error)) platform::raiseFailure(error);
            db::Recordset rows;
            if (!p_Dtb->openRecordset(query, rows, error, db::RecordsetType::ForwardOnly)) platform::raiseFailure(error);
            // A name without rows is a failure and not an empty list, so a result that is not null
            // holds at least one definition.
            if (rows.isEOF()) platform::raiseFailure(3021);
            clsControlLista reader;
            // The suffix picks the language column once for all rows: "EUS" gives "dgTextoEUS".
            const std::string heading = "dgTexto" + p_strSufijo;
            while (!rows.isEOF()) {
                reader.colPropiedades(rowOf(rows));
                // The reader only serves to look up the row's properties. A new object is made per
                // row because the collection keeps a pointer to it; a shared one would leave every
                // entry showing the last row.
                auto definition = std::make_shared<clsControlLista>();
                definition->m_strAlineacion = reader.strPropiedad("dgAlineacion");
                const std::int16_t maxLong = reader.intPropiedad("dgMaxLong");
                // A negative length becomes 0, so the printed listing starts from a width that is
                // never below zero.
                definition->m_intMaxLong = maxLong > 0 ? maxLong : 0;
                definition->m_lngAncho = reader.lngPropiedad("dgAncho");
                definition->m_strOrigenDato = reader.strPropiedad("dgOrigenDato");
                definition->m_strTipoDato = reader.strPropiedad("dgTipoDato");
                definition->m_strTabla = reader.strPropiedad("dgTabla");
                definition->m_booEsClave = runtime::toUpper(reader.strPropiedad("dgClave")) == "X";
                // The key is recorded by its field, not by its heading, because ListQuery matches
                // keys against the fields of its columns.
                if (definition->m_booEsClave) p_colClaves.add(definition->m_strOrigenDato);
                definition->m_strEtiqueta = reader.strPropiedad(heading);
                runtime::Error error2;
                // A column without a field goes in unkeyed and can be reached by position only.
                // Keyed by its blank text, a second such column would clash with the first.
                if (booVacio(definition->m_strOrigenDato))
                    platform::check(result->add(runtime::ObjectPtr(definition), &error2), error2);
                else
                    platform::check(result->add(runtime::ObjectPtr(definition), definition->m_strOrigenDato, &error2),
                                    error2);
                if (!rows.moveNext(error)) platform::raiseFailure(error);
            }
        },
        failure);
    if (ok) return result;
    platform::MsgBox(failure.description(), platform::vb::OKOnly, "");
    return nullptr;
}

// Null covers a missing collection, a position that finds nothing and an entry that is not a
// column definition, so callers need a single test.
const clsControlLista* ListDefinitions::at(const runtime::Collection* p_Definicion, std::int32_t p_lngPosicion)
{
    if (!p_Definicion) return nullptr;
    const runtime::Variant* item = p_Definicion->find(runtime::Collection::Index(p_lngPosicion));
    return item ? dynamic_cast<const clsControlLista*>(item->objectPtr()) : nullptr;
}

// The definitions are compared one by one in position order, with upper and lower case kept apart.
const clsControlLista* ListDefinitions::byField(const runtime::Collection* p_Definicion, const std::string& p_strCampo)
{
    for (const clsControlLista* definition : all(p_Definicion))
        if (definition->strOrigenDato() == p_strCampo) return definition;
    return nullptr;
}

// The pointers are borrowed: they stay valid only while the collection keeps its definitions.
// Entries of another type are skipped, so an index here can differ from the position in the
// collection.
std::vector<const clsControlLista*> ListDefinitions::all(const runtime::Collection* p_Definicion)
{
    std::vector<const clsControlLista*> out;
    if (!p_Definicion) return out;
    for (const runtime::Variant& item : *p_Definicion)
        if (auto* definition = dynamic_cast<const clsControlLista*>(item.objectPtr())) out.push_back(definition);
    return out;
}

// The numbers returned are also the alignment codes that strAjustar takes, so both have to change
// together.
std::int32_t lngAlinearColumna(const std::string& p_strAlineacion)
{
    if (p_strAlineacion == "I") return 0;
    if (p_strAlineacion == "D") return 1;
    return 2;
}

bool booVacio(const std::string& p_strTexto) { return runtime::isBlank(p_strTexto); }

}  // namespace lists
