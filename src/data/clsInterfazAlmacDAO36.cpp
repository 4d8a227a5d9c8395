// The storage interface: connect and close, the exclusive-use test, statements,
// row reading, code lists, stored queries and the design check, with the
// operations that callers reach by name. Condition values become literals
// that cannot change the statement: a "NUMERICO" value is written bare only
// when it is a number, and every other value is a quoted text.
#include "data/clsInterfazAlmacDAO36.h"

#include <cmath>
#include <vector>

#include "base/QLG_BAS.h"
#include "base/RegionalForms.h"
#include "data/DataSupport.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "runtime/Text.h"
#include "runtime/SystemTexts.h"

namespace data {
namespace {

using detail::collectionArgument;
using detail::textArgument;

// A code read as a number from its leading digits, written without leading
// zeros or blanks: 007 gives 7, an empty code 0.
std::string numericCode(const std::string& code)
{
    const double value = regional::Val(code);
    // The bound keeps the cast within what a long long can hold. A whole 7 is written "7", while
    // 7.5, or a value of 1e15 and more, goes to generalNumber.
    if (std::trunc(value) == value && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    return regional::generalNumber(value);
}

}  // namespace

// m_Variables is created here because booCrearLista uses it without a null test, even when
// booConectar got no year. The lambdas capture this, which stays valid because the class can be
// neither copied nor moved.
clsInterfazAlmacDAO36::clsInterfazAlmacDAO36() : m_Variables(std::make_unique<clsGestorVariables>())
{
    m_Operaciones.add("booRecuperarDatos", 5, [this](platform::Arguments& a, runtime::Variant& r, runtime::Error* e) {
        // The arguments come in the order of the method: columns, tables, conditions, order
        // columns, rows. The first one that is not a collection ends the call with the error in e,
        // before anything is read.
        runtime::Collection* lists[5];
        for (int i = 0; i < 5; ++i)
            if (!(lists[i] = collectionArgument(a[i], e))) return false;
        // The lambda's own result tells whether the call could be made, and r carries the outcome
        // of the operation. A read that fails therefore returns true here with r holding false.
        r = runtime::Variant(booRecuperarDatos(*lists[0], *lists[1], *lists[2], *lists[3], *lists[4]));
        return true;
    });
    m_Operaciones.add("booRecuperarDatosSQL", -1,
                      [this](platform::Arguments& a, runtime::Variant& r, runtime::Error* e) {
                          // The third argument is optional, so the number of arguments is tested
                          // here: two or three are accepted, any other number fails with error
                          // 450.
                          if (a.size() < 2 || a.size() > 3) return runtime::fail(e, 450);
                          std::string sql;
                          bool indexar = false;
                          if (!textArgument(a[0], sql, e)) return false;
                          runtime::Collection* datos = collectionArgument(a[1], e);
                          if (!datos) return false;
                          // A third argument that is left out or Empty keeps indexar false, which
                          // gives rows without keys.
                          if (a.size() == 3 && !a[2].isEmpty() && !a[2].toBoolean(indexar, e)) return false;
                          r = runtime::Variant(booRecuperarDatosSQL(sql, *datos, indexar));
                          return true;
                      });
    m_Operaciones.add("booEjecutarSQL", 3, [this](platform::Arguments& a, runtime::Variant& r, runtime::Error* e) {
        std::string sql;
        bool mensaje = false;
        bool duplicado = false;
        // All three conversions must succeed before the statement runs, so a wrong argument type
        // leaves the database and the duplicate-key state untouched.
        if (!textArgument(a[0], sql, e) || !a[1].toBoolean(mensaje, e) || !a[2].toBoolean(duplicado, e)) return false;
        r = runtime::Variant(booEjecutarSQL(sql, mensaje, duplicado));
        return true;
    });
    m_Operaciones.add("booCargarColeccion", 3, [this](platform::Arguments& a, runtime::Variant& r, runtime::Error* e) {
        runtime::Collection* col = collectionArgument(a[0], e);
        std::string sql;
        std::int32_t maximo = 0;
        if (!col || !textArgument(a[1], sql, e) || !a[2].toLong(maximo, e)) return false;
        r = runtime::Variant(booCargarColeccion(*col, sql, maximo));
        return true;
    });
    m_Operaciones.add("booClaveDuplicada", 0, [this](platform::Arguments&, runtime::Variant& r, runtime::Error*) {
        r = runtime::Variant(booClaveDuplicada());
        return true;
    });
}

clsInterfazAlmacDAO36::~clsInterfazAlmacDAO36() { CerrarBD(); }

bool clsInterfazAlmacDAO36::invoke(const std::string& operation, platform::Arguments& arguments,
                                   runtime::Variant& result, runtime::Error* error)
{
    return m_Operaciones.invoke(operation, arguments, result, error);
}

bool clsInterfazAlmacDAO36::booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                                           bool p_booMensajeSiDuplicado)
{
    bool ok = false;
    // ok starts false and is set only when the call returns, so a failure swallowed by quietly
    // also comes back as false. Dtb may be null: the worker turns that into an "object not set"
    // error with its own text.
    platform::quietly([&] { ok = m_SGBD.booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado, Dtb.get()); });
    return ok;
}

bool clsInterfazAlmacDAO36::booClaveDuplicada() const { return m_SGBD.booClaveDuplicada(); }

// Three steps, each in its own quietly, so a failure while closing or while setting the year does
// not stop the open. The close comes first, so that an exclusive open of the same file is not
// tried while this object still has it open.
bool clsInterfazAlmacDAO36::booConectar(const std::string& p_strBD, bool p_booExclusivo, bool p_booSoloLectura,
                                        std::int32_t p_lngEjercicio)
{
    const bool silent = p_booExclusivo;
    platform::quietly([&] {
        // The pointer is kept after the close. It is replaced in booAbrirBaseDatos, and there only
        // once the new database is open.
        if (Dtb) Dtb->close();
    });
    platform::quietly([&] {
        // Year 0 leaves the present variables as they are: connecting with 2024 and later with 0
        // still replaces EJERCICIO by 2024. Any other year builds a new set, which takes the old
        // one's place only when the variable has been added.
        if (p_lngEjercicio == 0) return;
        auto variables = std::make_unique<clsGestorVariables>();
        variables->booAgregarVariable("EJERCICIO", std::to_string(p_lngEjercicio));
        m_Variables = std::move(variables);
    });
    bool ok = false;
    platform::quietly([&] { ok = m_SGBD.booAbrirBaseDatos(Dtb, p_strBD, p_booExclusivo, p_booSoloLectura, silent); });
    return ok;
}

// The test works on a local database object and leaves Dtb alone. The loop ends when the file
// opens or when the user answers anything but Retry.
bool clsInterfazAlmacDAO36::booModoExclusivo(const std::string& p_strBD, bool& p_booCancel)
{
    p_booCancel = false;
    db::OpenOptions options;
    options.exclusive = true;
    // The probe asks for exclusive use but not for writing, since nothing is written through it.
    options.readOnly = true;
    for (;;) {
        db::Database probe;
        db::Error error;
        if (probe.open(p_strBD, options, error)) {
            // Closed before returning, so that the caller can open the file exclusively itself.
            probe.close();
            return true;
        }
        // The layer tells a file that someone else holds with 3356 (and 3045
        // where the exclusive open itself is refused): both mean "in use".
        const bool inUse = error.number == db::jet::DatabaseInUse || error.number == db::jet::FileInUse;
        const std::string text = inUse ? runtime::systemText("data.databaseInUse", {p_strBD}) : error.description;
        const int answer =
            platform::MsgBox(text, platform::vb::Exclamation + platform::vb::RetryCancel,
                             runtime::systemText("data.titleDatabase"));
        if (answer == platform::vb::Retry) continue;
        // p_booCancel is set for both kinds of failure, and the result tells them apart. A caller
        // must look at both values: a true result means the file is free only while p_booCancel is
        // false.
        p_booCancel = true;
        return inUse;
    }
}

bool clsInterfazAlmacDAO36::booRecuperarDatosSQL(const std::string& p_strSQL, runtime::Collection& p_Datos,
                                                 bool p_booIndexar)
{
    bool ok = false;
    platform::quietly([&] {
        // The empty column list makes the worker fill it with the statement's own column names,
        // which is how every column gets read. Tables, condition and order are ignored there
        // because a ready statement is given.
        runtime::Collection campos;
        runtime::Collection tablas;
        runtime::Collection orden;
        ok = m_SGBD.booRecuperarDatos_Extendida(Dtb.get(), campos, tablas, std::string(), orden, p_Datos, p_strSQL,
                                                p_booIndexar);
    });
    return ok;
}

bool clsInterfazAlmacDAO36::booObtenerDatosQuery(const std::string& p_strNombreQuery,
                                                 const runtime::Collection& p_colParametrosQuery,
                                                 runtime::Collection& p_colResultado)
{
    bool ok = false;
    platform::quietly(
        [&] { ok = m_SGBD.booObtenerDatosQuery(Dtb.get(), p_strNombreQuery, p_colParametrosQuery, p_colResultado); });
    return ok;
}

bool clsInterfazAlmacDAO36::booRecuperarDatos(runtime::Collection& p_Campos, runtime::Collection& p_Tablas,
                                              const runtime::Collection& p_Opciones,
                                              runtime::Collection& p_CamposOrdenacion, runtime::Collection& p_Datos)
{
    return platform::guarded("Recuperar Datos", [&] {
        // An empty text is also the correct result for no conditions, so this flag, not the text,
        // tells whether the conditions could be read.
        bool correcto = false;
        const std::string where = strConstruirWhere(p_Opciones, correcto);
        // A condition that cannot be read would widen the read to rows the
        // caller did not ask for: nothing is read instead.
        if (!correcto) return false;
        return m_SGBD.booRecuperarDatos(Dtb.get(), p_Campos, p_Tablas, where, p_CamposOrdenacion, p_Datos,
                                        std::string());
    });
}

std::string clsInterfazAlmacDAO36::strConstruirWhere(const runtime::Collection& p_Opciones, bool& p_booCorrecto)
{
    // Conditions are joined with AND: CAMPO A, TIPO NUMERICO, VALOR 5 followed by a text condition
    // on B gives [A]=5 AND [B]= and the quoted text. An empty p_Opciones gives "" with
    // p_booCorrecto true.
    std::string where;
    p_booCorrecto = platform::guarded("Construir Where", [&] {
        for (const runtime::Variant& item : p_Opciones) {
            const runtime::Collection* opcion = item.collectionPtr();
            // The failure leaves the whole loop, so one bad item rejects all the conditions, not
            // just its own.
            if (!opcion) platform::raiseFailure(runtime::err::TypeMismatch);
            const std::string campo = detail::itemText(*opcion, "CAMPO");
            // The type is compared exactly, letter case included: "numerico" is not "NUMERICO",
            // and its value is written as a quoted text.
            const std::string tipo = detail::itemText(*opcion, "TIPO");
            const std::string valor = detail::itemText(*opcion, "VALOR");
            // A "NUMERICO" value stands bare only when it is a number.
            const std::string literal =
                tipo == "NUMERICO" && detail::isPlainNumber(valor) ? valor : db::quoteSqlText(valor);
            if (!where.empty()) where += " AND ";
            where += db::quoteSqlName(campo) + "=" + literal;
        }
    });
    // After a failure where may hold the first conditions of the list. They are dropped, because
    // half a condition would select more rows than the full one.
    return p_booCorrecto ? where : std::string();
}

// The reset stands outside quietly so that it runs even when the close fails. A second call finds
// Dtb null and does nothing, so the destructor may follow an explicit close.
void clsInterfazAlmacDAO36::CerrarBD()
{
    platform::quietly([&] {
        if (Dtb) Dtb->close();
    });
    Dtb.reset();
}

bool clsInterfazAlmacDAO36::booValidarDiseñoBaseDatos(runtime::Collection& p_Diseño)
{
    bool ok = false;
    platform::quietly([&] { ok = m_SGBD.booValidarDiseñoBaseDatos(Dtb.get(), p_Diseño); });
    return ok;
}

bool clsInterfazAlmacDAO36::booCargarColeccion(runtime::Collection& p_Col, const std::string& p_strSQL,
                                               std::int32_t p_lngMaximo)
{
    // This goes to QLG_BAS directly and not through m_SGBD, so booClaveDuplicada keeps the answer
    // of the last booEjecutarSQL.
    return QLG_BAS::booConsultaBaseDatos(Dtb.get(), p_Col, p_strSQL, p_lngMaximo, std::string(), false, false);
}

bool clsInterfazAlmacDAO36::booAgregarLista(const std::string& p_strNombre, const std::string& p_strCampoCodigo,
                                            bool p_booCodigoNumerico, const std::string& p_strCampoDesCas,
                                            const std::string& p_strCampoDesEus, const std::string& p_strCampoOrden,
                                            const std::string& p_strTabla, runtime::Collection& p_Listas,
                                            bool p_booKeyOrden)
{
    return platform::guarded("Agregar Lista", [&] {
        runtime::CollectionPtr lista = runtime::Collection::create();
        // booCrearLista reads the definition by position: 1 code, 2 DES_CAS text, 3 DES_EUS text,
        // 4 order column, 5 table. The order of the names below must match.
        runtime::Collection definicion;
        for (const std::string* name :
             {&p_strCampoCodigo, &p_strCampoDesCas, &p_strCampoDesEus, &p_strCampoOrden, &p_strTabla})
            definicion.add(runtime::Variant(*name));
        // The list joins p_Listas only when it is complete; after a failure p_Listas has no new
        // entry.
        if (!booCrearLista(*lista, definicion, p_booCodigoNumerico, p_booKeyOrden)) return false;
        detail::addItem(p_Listas, runtime::Variant(lista), runtime::trimUpper(p_strNombre));
        return true;
    });
}

bool clsInterfazAlmacDAO36::booCrearLista(runtime::Collection& p_Lista, const runtime::Collection& p_Definicion,
                                          bool p_booCodigoNumerico, bool p_booKeyOrden)
{
    return platform::guarded("Crear Lista", [&] {
        runtime::Collection campos;
        // The order column is read even when it does not serve as the key. The statement is a
        // SELECT DISTINCT, so two rows that differ only in their order value both come back.
        for (std::int32_t i = 1; i <= 4; ++i) campos.add(runtime::Variant(detail::itemText(p_Definicion, i)));
        runtime::Collection tablas;
        tablas.add(runtime::Variant(detail::itemText(p_Definicion, 5)));
        // This stays empty, so the long way reads with no condition, just as booLeerTextos does.
        runtime::Collection opciones;
        runtime::Collection orden;
        // Rows are sorted only when the order value is the key. Otherwise the statement has no
        // ORDER BY and the entries follow the order in which the engine gives the rows.
        if (p_booKeyOrden) orden.add(runtime::Variant(detail::itemText(p_Definicion, 4)));

        // The four texts of each row, read straight from the statement; a
        // list that cannot be read so is read the long way, row by row.
        std::vector<std::string> textos;
        runtime::Collection filas;
        const bool directo = m_SGBD.booLeerTextos(Dtb.get(), campos, tablas, orden, textos);
        if (!directo && !booRecuperarDatos(campos, tablas, opciones, orden, filas)) return false;
        // textos is flat, four texts a row: 12 texts are 3 rows, and column 3 of row 2, counting
        // rows from 0, is at 2 * 4 + 2 = 10. What a failed direct read left in textos is not
        // looked at.
        const std::size_t filasLeidas = directo ? textos.size() / 4 : static_cast<std::size_t>(filas.count());
        std::int32_t posicion = 0;
        const runtime::Collection* fila = nullptr;
        // Each text is taken once.
        const auto texto = [&](std::size_t row, std::int32_t column) {
            // The text is moved out, so asking again for the same row and column would not give it
            // back. The code below therefore keeps column 1 in codigo and builds the key from
            // that.
            if (directo) return std::move(textos[row * 4 + static_cast<std::size_t>(column - 1)]);
            return detail::itemText(*fila, column);
        };

        // The entries' keys, hashed once for every list.
        static const std::size_t kCodigo = runtime::Collection::keyHash("CODIGO");
        static const std::size_t kDesCas = runtime::Collection::keyHash("DES_CAS");
        static const std::size_t kDesEus = runtime::Collection::keyHash("DES_EUS");
        // p_Lista is not cleared: entries already in it stay, and the new ones are added to them.
        p_Lista.reserve(static_cast<std::size_t>(p_Lista.count()) + filasLeidas);
        for (std::size_t row = 0; row < filasLeidas; ++row) {
            if (!directo) {
                // Collections count from 1, while row counts from 0, hence the separate position
                // raised before use.
                fila = filas.find(++posicion)->collectionPtr();
                if (!fila) platform::raiseFailure(runtime::err::TypeMismatch);
            }
            std::string codigo = runtime::trimUpper(texto(row, 1));
            // Done before the key is built, so that code and key agree: 007 is stored as "7" under
            // "K_7". A code that is not numeric, such as " ab1 ", becomes "AB1" under "K_AB1".
            if (p_booCodigoNumerico) codigo = numericCode(codigo);
            // Variables are replaced in the two descriptions only; the code and the key keep what
            // the table holds.
            std::string desCas = m_Variables->strReemplazarVariables(texto(row, 2));
            std::string desEus = m_Variables->strReemplazarVariables(texto(row, 3));
            // An order value goes into the key as it was read, without capitals or numericCode:
            // 010 gives "K_010". The key has to be built before codigo is moved into the entry
            // below.
            const std::string clave = "K_" + (p_booKeyOrden ? texto(row, 4) : codigo);
            runtime::CollectionPtr entrada = runtime::Collection::create();
            entrada->reserve(3);
            entrada->add(runtime::Variant(std::move(codigo)), "CODIGO", kCodigo);
            entrada->add(runtime::Variant(std::move(desCas)), "DES_CAS", kDesCas);
            entrada->add(runtime::Variant(std::move(desEus)), "DES_EUS", kDesEus);
            detail::addItem(p_Lista, runtime::Variant(entrada), clave);
        }
        return true;
    });
}

}  // namespace data
