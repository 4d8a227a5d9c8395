// The SQL generator: loading the connections, the operations on a named
// connection, and the operations callers reach by name.
#include "data/clsGestorConexSQL.h"

#include "data/DataSupport.h"
#include "data/ObjectDictionary.h"
#include "platform/Failure.h"
#include "runtime/Text.h"

namespace data {
namespace {

using detail::collectionArgument;
using detail::textArgument;

runtime::CollectionPtr listOf(std::initializer_list<const char*> names)
{
    runtime::CollectionPtr list = runtime::Collection::create();
    for (const char* name : names) list->add(runtime::Variant(name));
    return list;
}

// Gives null with the error set: "object not set" for Nothing, a type mismatch for anything else
// that is not a dictionary. The shared pointer keeps the dictionary alive while the operation
// runs.
std::shared_ptr<ObjectDictionary> dictionaryArgument(const runtime::Variant& argument, runtime::Error* error)
{
    auto dictionary = argument.objectAs<ObjectDictionary>();
    if (!dictionary) runtime::fail(error, argument.isNothing() ? runtime::err::ObjectNotSet : runtime::err::TypeMismatch);
    return dictionary;
}

}  // namespace

// The column order is a contract with the loaders. CONEXION and TABLA come first because each
// level of grouping takes the first value off the row, which leaves the five that
// booCargarPropiedades reads by position. The sort by the same first columns matters as much:
// takeGroup gathers only adjacent rows, so unsorted rows would split one connection into several
// groups.
clsGestorConexSQL::clsGestorConexSQL()
    : colTablasExternas(runtime::Collection::create()),
      CARGA_Conexiones_Campos(listOf({"CONEXION", "TABLA", "CAMPO", "CLAVE", "OBJETO", "PROPIEDAD", "TIPO_BAS"})),
      CARGA_Conexiones_Tablas(listOf({"INTERFACES_BAS"})),
      CARGA_Conexiones_Campos_Orden(listOf({"CONEXION", "TABLA", "CAMPO"})),
      CARGA_Conexiones_Opciones(runtime::Collection::create())
{
    using platform::Arguments;
    // In these handlers false means the arguments were unusable and the error is set. True means
    // the operation ran, and its own outcome, which may be false, is in the result.
    m_Operaciones.add("strNombreCampoBas", 3, [this](Arguments& a, runtime::Variant& r, runtime::Error* e) {
        std::string conexion, objeto, propiedad;
        if (!textArgument(a[0], conexion, e) || !textArgument(a[1], objeto, e) || !textArgument(a[2], propiedad, e))
            return false;
        r = runtime::Variant(strNombreCampoBas(conexion, objeto, propiedad));
        return true;
    });
    m_Operaciones.add("booGenerarCONSULTA", 6, [this](Arguments& a, runtime::Variant& r, runtime::Error* e) {
        std::string conexion;
        if (!textArgument(a[0], conexion, e)) return false;
        // Each argument is converted only if the one before it succeeded, so the error describes
        // the first bad one and nothing runs with a null collection.
        runtime::Collection* valores = collectionArgument(a[1], e);
        runtime::Collection* orden = valores ? collectionArgument(a[2], e) : nullptr;
        runtime::Collection* where = orden ? collectionArgument(a[3], e) : nullptr;
        auto dictionary = where ? dictionaryArgument(a[4], e) : nullptr;
        if (!dictionary) return false;
        std::string sql;
        // The last argument goes in and out. Its text is loaded first so that a query that fails
        // writes the same text back; an argument that is not a string comes back as an empty one
        // in that case.
        if (a[5].isString()) a[5].toString(sql);
        const bool ok = booGenerarCONSULTA(conexion, *valores, *orden, *where, *dictionary, sql);
        a[5] = runtime::Variant(sql);
        r = runtime::Variant(ok);
        return true;
    });
    m_Operaciones.add("booBAS_MEM", 4, [this](Arguments& a, runtime::Variant& r, runtime::Error* e) {
        std::string conexion;
        if (!textArgument(a[0], conexion, e)) return false;
        runtime::Collection* bas = collectionArgument(a[1], e);
        // The record is passed by reference and filled in place, so the caller sees the values in
        // its own collection, including those copied before or after a field that failed.
        runtime::Collection* mem = bas ? collectionArgument(a[2], e) : nullptr;
        auto dictionary = mem ? dictionaryArgument(a[3], e) : nullptr;
        if (!dictionary) return false;
        r = runtime::Variant(booBAS_MEM(conexion, *bas, *mem, *dictionary));
        return true;
    });
    // The four statement operations share one signature, so a name and a member pointer are enough
    // to register them with a single handler.
    struct Kind {
        const char* name;
        bool (clsGestorConexSQL::*operation)(const std::string&, const runtime::Collection&, ObjectDictionary&,
                                             runtime::Collection&);
    };
    for (const Kind& kind : {Kind{"booGenerarINSERT", &clsGestorConexSQL::booGenerarINSERT},
                             Kind{"booGenerarSELECT", &clsGestorConexSQL::booGenerarSELECT},
                             Kind{"booGenerarUPDATE", &clsGestorConexSQL::booGenerarUPDATE},
                             Kind{"booGenerarDELETE", &clsGestorConexSQL::booGenerarDELETE}}) {
        // The entry is captured by value because the loop's list is gone by the time the handler
        // is called. The argument order is connection, record, dictionary, then the list that
        // receives the SQL.
        m_Operaciones.add(kind.name, 4, [this, kind](Arguments& a, runtime::Variant& r, runtime::Error* e) {
            std::string conexion;
            if (!textArgument(a[0], conexion, e)) return false;
            runtime::Collection* datos = collectionArgument(a[1], e);
            auto dictionary = datos ? dictionaryArgument(a[2], e) : nullptr;
            runtime::Collection* sql = dictionary ? collectionArgument(a[3], e) : nullptr;
            if (!sql) return false;
            r = runtime::Variant((this->*kind.operation)(conexion, *datos, *dictionary, *sql));
            return true;
        });
    }
    // Leaves the result untouched, as the operation has no outcome to report beyond the filled
    // list.
    m_Operaciones.add("DiseñoBaseDatos", 1, [this](Arguments& a, runtime::Variant&, runtime::Error* e) {
        runtime::Collection* lista = collectionArgument(a[0], e);
        if (!lista) return false;
        DiseñoBaseDatos(*lista);
        return true;
    });
    // The storage object is passed on unchecked. If it cannot be used, the load itself fails and
    // gives false as the result, not an error of the call.
    m_Operaciones.add("booCargarConexiones", 1, [this](Arguments& a, runtime::Variant& r, runtime::Error*) {
        r = runtime::Variant(booCargarConexiones(a[0]));
        return true;
    });
}

bool clsGestorConexSQL::invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                               runtime::Error* error)
{
    return m_Operaciones.invoke(operation, arguments, result, error);
}

// Gives null both for an unknown name and for an item of another type. The pointer is borrowed
// from the collection, so it must not be kept across a new booCargarConexiones.
clsConexion* clsGestorConexSQL::conexion(const std::string& name) const
{
    const runtime::Variant* item = m_colConexiones.find(name);
    return item ? dynamic_cast<clsConexion*>(item->objectPtr()) : nullptr;
}

// Asks the storage object for all mapping rows, then cuts them into one group per connection,
// which clsConexion cuts further into tables and fields. The old connections are dropped before
// the read, so a failed load does not bring them back; the groups loaded before the failure remain
// available.
bool clsGestorConexSQL::booCargarConexiones(const runtime::Variant& p_InterfazAlmacenamiento)
{
    return platform::guarded("Cargar Conexiones", [&] {
        m_colConexiones.clear();
        m_conexiones.clear();

        // The fifth argument shares this collection with the called object, which is how the rows
        // come back: they are read from here after the call and not from its result.
        runtime::CollectionPtr filas = runtime::Collection::create();
        platform::Arguments arguments = {runtime::Variant(CARGA_Conexiones_Campos),
                                         runtime::Variant(CARGA_Conexiones_Tablas),
                                         runtime::Variant(CARGA_Conexiones_Opciones),
                                         runtime::Variant(CARGA_Conexiones_Campos_Orden), runtime::Variant(filas)};
        runtime::Variant result;
        runtime::Error error;
        // Two things can go wrong and both are checked: the call itself may fail, or it may run
        // and answer false. Either way no rows are processed.
        platform::check(platform::callByName(p_InterfazAlmacenamiento, "booRecuperarDatos", arguments, result,
                                                &error),
                           error);
        bool read = false;
        platform::check(result.toBoolean(read, &error), error);
        if (!read) return false;

        // takeGroup removes at least the front row on each pass, so the loop ends when all rows
        // are used up.
        while (filas->count() > 0) {
            runtime::Collection grupo;
            const std::string name = clsConexion::takeGroup(*filas, grupo);
            auto loaded = std::make_shared<clsConexion>();
            // The new connection is stored only after it has loaded in full. A failure here also
            // abandons the rows still waiting in filas.
            if (!loaded->booCargarConexion(name, grupo)) return false;
            // The keyed collection serves the lookups by name and the vector keeps load order for
            // DiseñoBaseDatos, so both must receive the same connections.
            detail::addItem(m_colConexiones, runtime::Variant(loaded), loaded->strNombre());
            m_conexiones.push_back(loaded);
        }
        return true;
    });
}

// Common path of the four statement operations, which differ only in title and kind. An unknown
// connection raises a failure inside the inner guard, so it ends as false with nothing added to
// p_SQL. The list is not cleared here: new statements follow those the caller already had.
bool clsGestorConexSQL::generate(const char* title, const std::string& p_strConexion,
                                 const runtime::Collection& p_Datos, ObjectDictionary& p_GestorObjetos,
                                 runtime::Collection& p_SQL, int kind)
{
    return platform::guarded(title, [&] {
        return platform::guarded("Generar SQL", [&] {
            clsConexion* found = conexion(p_strConexion);
            if (!found) platform::raiseFailure(runtime::err::InvalidCall);
            return found->booGenerarSQL(p_Datos, p_GestorObjetos, p_SQL, kind);
        });
    });
}

bool clsGestorConexSQL::booGenerarINSERT(const std::string& p_strConexion, const runtime::Collection& p_Datos,
                                         ObjectDictionary& p_GestorObjetos, runtime::Collection& p_SQL)
{
    return generate("Generar INSERT", p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::SQL_INSERT);
}

bool clsGestorConexSQL::booGenerarSELECT(const std::string& p_strConexion, const runtime::Collection& p_Datos,
                                         ObjectDictionary& p_GestorObjetos, runtime::Collection& p_SQL)
{
    return generate("Generar SELECT", p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::SQL_SELECT);
}

bool clsGestorConexSQL::booGenerarUPDATE(const std::string& p_strConexion, const runtime::Collection& p_Datos,
                                         ObjectDictionary& p_GestorObjetos, runtime::Collection& p_SQL)
{
    return generate("Generar UPDATE", p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::SQL_UPDATE);
}

bool clsGestorConexSQL::booGenerarDELETE(const std::string& p_strConexion, const runtime::Collection& p_Datos,
                                         ObjectDictionary& p_GestorObjetos, runtime::Collection& p_SQL)
{
    return generate("Generar DELETE", p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::SQL_DELETE);
}

// An unknown connection fails before p_strSQL is touched, so the caller's text survives.
bool clsGestorConexSQL::booGenerarCONSULTA(const std::string& p_strConexion, const runtime::Collection& p_Valores,
                                           const runtime::Collection& p_CamposOrden,
                                           const runtime::Collection& p_CamposWhere,
                                           ObjectDictionary& p_GestorObjetos, std::string& p_strSQL)
{
    return platform::guarded("Generar CONSULTA", [&] {
        clsConexion* found = conexion(p_strConexion);
        if (!found) platform::raiseFailure(runtime::err::InvalidCall);
        return found->booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos, p_strSQL);
    });
}

// Rebuilds the list from scratch, going through the connections in load order. The list is cleared
// first, so entries the caller had are lost even if a later step fails.
void clsGestorConexSQL::DiseñoBaseDatos(runtime::Collection& p_Lista)
{
    platform::guarded("Diseño Base Datos", [&] {
        p_Lista.clear();
        // Stands in when no external tables are set. It is declared before the reference that may
        // bind to it, so it lives through the whole loop.
        const runtime::Collection none;
        const runtime::Collection& externas = colTablasExternas ? *colTablasExternas : none;
        for (const auto& loaded : m_conexiones) loaded->DiseñoBaseDatos(p_Lista, externas);
    });
}

bool clsGestorConexSQL::booBAS_MEM(const std::string& p_strConexion, const runtime::Collection& p_BAS,
                                   runtime::Collection& p_MEM, ObjectDictionary& p_GestorObjetos)
{
    return platform::guarded("BAS->MEM", [&] {
        // The name is brought to the form takeGroup gives when loading, so " ventas " finds the
        // connection VENTAS.
        clsConexion* found = conexion(runtime::trimUpper(p_strConexion));
        if (!found) platform::raiseFailure(runtime::err::InvalidCall);
        return found->booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos);
    });
}

// A lookup that reports no failure: an unknown connection, an unmapped property and an error on
// the way all give an empty name, and the caller cannot tell them apart.
std::string clsGestorConexSQL::strNombreCampoBas(const std::string& p_strConexion, const std::string& p_strObjeto,
                                                 const std::string& p_strPropiedad) const
{
    std::string name;
    platform::quietly([&] {
        if (const clsConexion* found = conexion(p_strConexion)) name = found->strNombreCampoBas(p_strObjeto, p_strPropiedad);
    });
    return name;
}

}  // namespace data
