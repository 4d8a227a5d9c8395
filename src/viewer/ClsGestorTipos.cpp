/*
 * Loads record types from a database table and then answers questions about them by name. The load
 * turns each row into a shared object in the keyed collection, and every later query goes through
 * one lookup that raises a failure for an unknown name. The public queries run that lookup inside
 * a guard, so a caller gets an empty text or false instead of an exception. The parent query also
 * depends on the collective flag, which the tree load sets from its first record.
 */
#include "viewer/ClsGestorTipos.h"

#include "base/QLG_BAS.h"
#include "platform/Failure.h"
#include "platform/db/JetSql.h"
#include "runtime/Text.h"

namespace viewer {

namespace {

// A null cell reads as an empty text, whereas an absent column raises a failure.
std::string column(const runtime::Collection& row, const char* name)
{
    std::string text;
    if (const runtime::Variant* value = row.find(name)) {
        if (!value->isNull()) value->toString(text);
    } else {
        // A column the table lacks.
        platform::raiseFailure(runtime::err::InvalidCall);
    }
    return text;
}

}  // namespace

// The reference points into the object the collection holds, so writes through it persist although
// the method is const; it must not outlive that entry.
ClsTipo& ClsGestorTipos::tipo(const std::string& p_strTipo) const
{
    const runtime::Variant* held = colTipos.find(p_strTipo);
    const auto found = held ? held->objectAs<ClsTipo>() : nullptr;
    if (!found) platform::raiseFailure(runtime::err::InvalidCall);
    return *found;
}

bool ClsGestorTipos::booCargar(db::Database* p_Dtb)
{
    bool ok = true;
    runtime::Collection rows;
    if (!platform::guarded("Cargar", [&] {
            return QLG_BAS::booConsultaBaseDatos(p_Dtb, rows,
                                              "SELECT * FROM " + db::quoteSqlName(strNombre + "_REGISTROS_TRATABLES"));
        }))
        return false;
    for (const runtime::Variant& item : rows) {
        // Each row has its own guard: a failing row makes the result false, but the rows after it
        // are still loaded.
        if (!platform::guarded("Cargar", [&] {
                const runtime::Collection& row = *item.collectionPtr();
                auto type = std::make_shared<ClsTipo>();
                type->strTipo = column(row, "TIPO_REG");
                type->strTipoPadreColectivo = column(row, "PADRE_COLECTIVA");
                type->strTipoPadreIndividual = column(row, "PADRE_INDIVIDUAL");
                type->booExclusivoColectivas = runtime::trimUpper(column(row, "EXCLUSIVO_COLECTIVAS")) == "S";
                type->strCampoContenido = column(row, "CAMPO_CONTENIDO");
                // Any language other than "C" takes DES_EUS. The choice is fixed here, so changing
                // strIdioma later leaves the held types as they are.
                type->strDescripcion = column(row, strIdioma == "C" ? "DES_CAS" : "DES_EUS");
                if (type->strTipoPadreColectivo == type->strTipo) type->strTipoPadreColectivo.clear();
                if (type->strTipoPadreIndividual == type->strTipo) type->strTipoPadreIndividual.clear();
                runtime::Error error;
                // Copied first because the next statement moves the pointer away, and argument
                // evaluation order is not fixed.
                const std::string key = type->strTipo;
                platform::check(colTipos.add(runtime::Variant(std::move(type)), key, &error), error);
            }))
            ok = false;
    }
    return ok;
}

std::string ClsGestorTipos::strObtenerTipoPadre(const std::string& p_strTipo) const
{
    std::string parent;
    platform::guarded("Obtener Tipo Padre", [&] {
        const ClsTipo& type = tipo(p_strTipo);
        // Read at call time, so the flag must be settled before parents are asked for.
        parent = booFicheroColectivo ? type.strTipoPadreColectivo : type.strTipoPadreIndividual;
    });
    return parent;
}

std::string ClsGestorTipos::strObtenerCampoContenido(const std::string& p_strTipo) const
{
    std::string field;
    platform::guarded("Obtener Campo Contenido", [&] { field = tipo(p_strTipo).strCampoContenido; });
    return field;
}

std::string ClsGestorTipos::strObtenerDescripcion(const std::string& p_strTipo) const
{
    std::string description;
    platform::guarded("Obtener Descripcion", [&] { description = tipo(p_strTipo).strDescripcion; });
    return description;
}

bool ClsGestorTipos::booExclusivoColectivas(const std::string& p_strTipo) const
{
    bool exclusive = false;
    platform::guarded("", [&] { exclusive = tipo(p_strTipo).booExclusivoColectivas; });
    return exclusive;
}

void ClsGestorTipos::strValorUltimaInsercion(const std::string& p_strTipo, const std::string& p_strValor)
{
    // The tree load stores a node key here, such as "K_3" for node index 2.
    platform::guarded("Actualizar Valor", [&] { tipo(p_strTipo).strUltimoValorIns = p_strValor; });
}

std::string ClsGestorTipos::strValorUltimaInsercion(const std::string& p_strTipo) const
{
    std::string value;
    platform::guarded("Actualizar Valor", [&] { value = tipo(p_strTipo).strUltimoValorIns; });
    return value;
}

}  // namespace viewer
