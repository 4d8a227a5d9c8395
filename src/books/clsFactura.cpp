// The invoice record between its stored row and its object instances, the
// IGIC table renaming and the record's validation state.
#include "books/clsFactura.h"

#include "runtime/Text.h"
#include "base/QLG_BAS.h"
#include "base/QLG_STR.h"
#include "books/BookRecordStore.h"
#include "books/FacturaDatos.h"
#include "books/TQ340_MAIN.h"
#include "books/clsGestorLibros.h"
#include "data/clsGestorConexSQL.h"
#include "messages/clsListaErrores.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"

namespace books {
namespace {

// Moves an invoice between its database row and a collection of named instances: LF_COM for the
// common part and one for the book's own object. booMEM_BAS copies both instances, puts their
// dates in stored form and runs a generated INSERT or UPDATE. booBAS_MEM goes the other way: it
// creates empty instances, fills them from the row, blanks unreadable values, restores the screen
// dates and recalculates. IGIC books use the same generated statements with the table name
// replaced. booVALIDAR passes the instances to the installed validator and derives the record's
// state from the error list.
[[noreturn]] void raise(const db::Error& error)
{
    throw platform::Failure(error.description, static_cast<int>(error.number));
}

// The service is looked up at each call, and an unset one raises the object-not-set failure
// instead of being dereferenced.
data::clsGestorConexSQL& generator()
{
    const auto& generator = bookServices().conexiones;
    if (!generator) throw platform::Failure(runtime::standardDescription(runtime::err::ObjectNotSet), runtime::err::ObjectNotSet);
    return *generator;
}

// The first statement of a generator's list.
std::string firstStatement(const runtime::Collection& statements)
{
    // Positions count from 1. An empty list and a first item that is not text both end in the same
    // failure, so callers get a real statement or none.
    const runtime::Variant* first = statements.find(1);
    if (!first || !first->stringPtr()) throw platform::Failure(runtime::standardDescription(runtime::err::SubscriptOutOfRange));
    return *first->stringPtr();
}

// Replaces (or adds) the instance under its object's name.
void putInstance(runtime::Collection& data, const std::string& object, runtime::CollectionPtr instance)
{
    // The old instance is removed first so that its key is free for the add.
    if (data.contains(object)) data.remove(object);
    data.add(runtime::Variant(std::move(instance)), object);
}

}  // namespace

std::string clsFactura::strFecha8_BAS_MEM(const std::string& p_strFecha)
{
    const std::string date = runtime::trim(p_strFecha);
    // Only eight digits pass, after trimming: "20240305" becomes "05-03-2024", while an empty or
    // shorter text gives "".
    if (date.size() != 8 || !QLG_STR::booTodoDigitos(date)) return {};
    return date.substr(6, 2) + "-" + date.substr(4, 2) + "-" + date.substr(0, 4);
}

void clsFactura::TransformarCamposFecha(const std::string& p_strObjeto, const runtime::Collection& p_colInstancia,
                                        bool p_booAlmacen)
{
    platform::guarded("TransformarCamposFechaPAN_BAS", [&] {
        objects::clsgestorObjetos& objects = detail::dictionary();
        runtime::Collection properties;
        objects.ObtenerListaPropiedades(p_strObjeto, properties);
        // The dates are rewritten in place although the instance arrives as const, so a caller
        // must pass a collection that may change: booMEM_BAS gives its copies, booBAS_MEM the
        // instances it has just created.
        runtime::Collection& instance = const_cast<runtime::Collection&>(p_colInstancia);
        for (const runtime::Variant& name : properties) {
            const std::string property = *name.stringPtr();
            if (objects.strTipoDato(p_strObjeto, property) != "FECHA") continue;
            std::string value;
            objects.RecuperarValor(p_strObjeto, property, value, instance);
            // The direction must fit the form the dates have now. A date already on screen as
            // "05-03-2024" has ten characters, so a second conversion to screen form would empty
            // it.
            value = p_booAlmacen ? TQ340_MAIN::strFecha_PAN_AAAAMMDD(value) : strFecha8_BAS_MEM(value);
            objects.AsignarValor(p_strObjeto, property, runtime::Variant(value), instance);
        }
    });
}

std::string clsFactura::strCambiarNombreTabla(const std::string& p_strSQL, const std::string& p_strObjetoGenerico,
                                              bool p_booIGIC, const std::string& p_strPrefijo)
{
    if (!p_booIGIC) return p_strSQL;
    std::string result;
    platform::guarded("strCambiarNombreTabla", [&] {
        clsGestorLibros catalogue;
        // The keyword and the brackets are part of the searched text, so the same name elsewhere
        // in the statement, such as before a column, is left alone.
        const std::string from = p_strPrefijo + "[" + catalogue.strTablaLibro(p_strObjetoGenerico, false) + "]";
        const std::string to = p_strPrefijo + "[" + catalogue.strTablaLibro(p_strObjetoGenerico, true) + "]";
        const std::string renamed = runtime::replaceAll(p_strSQL, from, to);
        // An unchanged text means the expected table was not found. The result then stays empty,
        // which stops the callers; otherwise the statement would run on the table of the other
        // tax.
        if (renamed == p_strSQL) {
            platform::MsgBox("Error al realizar el cambio de tabla.", platform::vb::Information);
            return;
        }
        result = renamed;
    });
    return result;
}

bool clsFactura::booMEM_BAS(bool p_booAlta, const std::string& p_strObjetoGenerico, bool p_booIGIC,
                            const runtime::Collection& p_colDatos, db::Database& p_Dtb)
{
    return platform::guarded("booMEM_BAS", [&] {
        objects::clsgestorObjetos& objects = detail::dictionary();
        const std::string connection = "DATOS_" + p_strObjetoGenerico;
        runtime::Collection statementData;
        for (const std::string& object : {std::string("LF_COM"), p_strObjetoGenerico}) {
            // The work is done on a copy so that the caller's instance keeps its dates in screen
            // form.
            auto copy = runtime::Collection::create();
            if (!objects.booCopiarObjeto(object, detail::instanceOf(p_colDatos, object), *copy)) return false;
            TransformarCamposFecha(object, *copy, true);
            statementData.add(runtime::Variant(copy), object);
        }
        runtime::Collection statements;
        const bool built = p_booAlta ? generator().booGenerarINSERT(connection, statementData, objects, statements)
                                     : generator().booGenerarUPDATE(connection, statementData, objects, statements);
        if (!built) return false;
        // The prefix must match the start of the generated statement, since strCambiarNombreTabla
        // finds the table by it.
        const std::string sql =
            strCambiarNombreTabla(firstStatement(statements), p_strObjetoGenerico, p_booIGIC, p_booAlta ? "INSERT INTO " : "UPDATE ");
        // Empty here also covers a table renaming that failed.
        if (sql.empty()) return false;
        db::Error error;
        std::int64_t changed = 0;
        if (!p_Dtb.execute(sql, error, &changed)) raise(error);
        // An update of a record number that is not in the table saves nothing.
        if (changed != 1) throw platform::Failure(db::jetDescription(db::jet::NoCurrentRecord), db::jet::NoCurrentRecord);
        return true;
    });
}

bool clsFactura::booRecuperarDatosConexion(const std::string& p_strObjetoGenerico, bool p_booIGIC, db::Database& p_Dtb,
                                           runtime::Collection& p_colDatos, db::Recordset* p_rs)
{
    return platform::guarded("Recuperar datos conexion", [&] {
        clsGestorLibros catalogue;
        const std::string connection = catalogue.strConexionObjeto(p_strObjetoGenerico);
        runtime::Collection rows;
        // A recordset given by the caller supplies the row directly, so no SELECT is generated and
        // no table name needs replacing.
        if (p_rs) {
            if (!QLG_BAS::booConsultaBaseDatos(&p_Dtb, rows, "", 1, "", false, false, p_rs)) return false;
        } else {
            runtime::Collection statements;
            // The SELECT is built from p_colDatos, so the record number must already be in its
            // LF_COM instance; booBAS_MEM assigns it before calling.
            if (!generator().booGenerarSELECT(connection, p_colDatos, detail::dictionary(), statements)) return false;
            const std::string sql = strCambiarNombreTabla(firstStatement(statements), p_strObjetoGenerico, p_booIGIC, "FROM ");
            if (sql.empty() || !QLG_BAS::booConsultaBaseDatos(&p_Dtb, rows, sql)) return false;
        }
        // No row found is reported as false, without a failure, and keeps the access to row 1
        // below valid.
        if (rows.count() == 0) return false;
        return generator().booBAS_MEM(connection, *rows.find(1)->collectionPtr(), p_colDatos, detail::dictionary());
    });
}

// A stored value that cannot be read never reaches the instances as it is:
// the property keeps its empty value, and whoever validates the record from
// the book tells the stored value (BookRecordStore::booValoresIlegibles).
void clsFactura::VaciarIlegibles(const std::string& p_strObjetoGenerico, bool p_booIGIC, std::int32_t p_lngNumRegistro,
                                 db::Database& p_Dtb, runtime::Collection& p_colDatos)
{
    platform::quietly([&] {
        BookRecordStore store;
        std::vector<BookRecordStore::UnreadableValue> values;
        db::Error error;
        // If the store cannot be prepared or asked, the instances stay as they were loaded.
        if (!store.booPreparar(p_Dtb, p_strObjetoGenerico, p_booIGIC, error) ||
            !store.booValoresIlegibles(p_lngNumRegistro, values, error))
            return;
        objects::clsgestorObjetos& objects = detail::dictionary();
        for (const BookRecordStore::UnreadableValue& value : values) {
            // A newly created object supplies the empty value that the dictionary gives this
            // property, so no blank has to be chosen here by type.
            runtime::Collection empty;
            if (!objects.booCrearObjeto(value.object, empty)) continue;
            const runtime::Variant* blank = empty.find(value.property);
            runtime::Collection& instance = detail::instanceOf(p_colDatos, value.object);
            // Only a property that the loaded instance already holds is replaced; none is added.
            if (blank && instance.contains(value.property)) instance.replace(value.property, *blank);
        }
    });
}

bool clsFactura::booBAS_MEM(const std::string& p_strObjetoGenerico, bool p_booIGIC, std::int32_t p_lngNumRegistro,
                            db::Database& p_Dtb, runtime::Collection& p_colDatos, std::int32_t p_lngNumNuevo,
                            db::Recordset* p_rs)
{
    bool ok = false;
    platform::guarded("booBAS_MEM", [&] {
        objects::clsgestorObjetos& objects = detail::dictionary();
        auto common = runtime::Collection::create();
        if (!objects.booCrearObjeto("LF_COM", *common)) return;
        // The number goes in before the read because the generated SELECT takes its data from
        // these instances.
        objects.AsignarValor("LF_COM", "COM_NUM_REGISTRO", runtime::Variant::makeLong(p_lngNumRegistro), *common);
        // The collection stays shared with p_colDatos, so later changes made through common are
        // seen there too. The previous instance is already gone if a later step fails.
        putInstance(p_colDatos, "LF_COM", common);
        auto book = runtime::Collection::create();
        if (!objects.booCrearObjeto(p_strObjetoGenerico, *book)) return;
        putInstance(p_colDatos, p_strObjetoGenerico, book);

        // Record number 0 stands for a new invoice: nothing is read, and the empty instances get
        // p_lngNumNuevo as their number.
        if (p_lngNumRegistro == 0) {
            objects.AsignarValor("LF_COM", "COM_NUM_REGISTRO", runtime::Variant::makeLong(p_lngNumNuevo), *common);
        } else if (!booRecuperarDatosConexion(p_strObjetoGenerico, p_booIGIC, p_Dtb, p_colDatos, p_rs)) {
            return;
        } else {
            // Blanking comes before the date conversion and the calculation, so neither works on a
            // value that could not be read.
            VaciarIlegibles(p_strObjetoGenerico, p_booIGIC, p_lngNumRegistro, p_Dtb, p_colDatos);
        }
        TransformarCamposFecha("LF_COM", *common, false);
        TransformarCamposFecha(p_strObjetoGenerico, *book, false);
        clsGestorLibros catalogue;
        // Assigned after the row is loaded, so the book type calculated from the object and the
        // IGIC flag replaces one read from the table.
        objects.AsignarValor("LF_COM", "COM_TIPO_LIBRO",
                             runtime::Variant(catalogue.strCalcularTipoLibro(p_strObjetoGenerico, p_booIGIC)), *common);
        // Each earlier return leaves ok false; only a completed load takes its result from the
        // calculation.
        ok = booCALCULAR(p_colDatos, false);
    });
    return ok;
}

bool clsFactura::booVALIDAR(runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
                            bool& p_booNifCorrecto)
{
    // Set before the guarded part, so the caller has a defined value even when no validator is
    // installed.
    p_booNifCorrecto = true;
    return platform::guarded("booValidar", [&] {
        const auto& validator = bookServices().validador;
        if (!validator) throw platform::Failure(runtime::standardDescription(runtime::err::ObjectNotSet), runtime::err::ObjectNotSet);
        return validator->booValidarFactura(p_colDatos, p_objListaErrores, p_booNifCorrecto);
    });
}

bool clsFactura::booVALIDAR(runtime::Collection& p_colDatos, clsListaErrores& p_objListaErrores,
                            std::string& p_strEstado, bool& p_booNifCorrecto)
{
    p_strEstado = "XUQ";
    // The result does not end the method: the state is still derived from the list, so false can
    // come back together with any of the states below.
    bool ok = booVALIDAR(p_colDatos, p_objListaErrores, p_booNifCorrecto);
    // A list that cannot be asked gives the worse state.
    bool grave = true;
    if (!platform::guarded("booValidar", [&] { grave = p_objListaErrores.booHayErroresGraves(); })) ok = false;
    // Serious errors decide alone; warnings are not asked for once one is present.
    if (grave) {
        p_strEstado = "GRAVE";
        return ok;
    }
    bool warning = true;
    if (!platform::guarded("booValidar", [&] { warning = p_objListaErrores.booHayAvisos(); })) ok = false;
    // When the question about warnings fails, warning keeps its initial true, giving "AVISO" with
    // a false result.
    p_strEstado = warning ? "AVISO" : "CORRECTO";
    return ok;
}

}  // namespace books
