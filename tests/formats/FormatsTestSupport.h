// Fixtures of the record-format engine's tests: a small format table built in
// the test's own database, a processor loaded from it, and the boxes the
// engine shows, answered and read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/ClsCampo.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "runtime/Collection.h"
#include "support/TestEnvironment.h"

namespace formatstest {

// One row of a format table: TIPO_REG, ORDEN, CONTADOR, NOMBRE, TIPO_DATO,
// LONGITUD and the optional columns.
struct Fila {
    // The column made for this by crearTabla is NOCASE, so the database compares it without regard
    // to the case of ASCII letters.
    std::string tipoReg;
    int orden = 0;
    // Text rather than a number because a table row holds "TAB" here.
    std::string contador;
    std::string nombre;
    // In a table row this holds the number of rows, and longitud the number of fields, instead of
    // a type and a length.
    std::string tipoDato;
    std::string longitud;
    std::string valDef = "";
    std::string defineReg = "N";
    std::string obligatorio = "N";
    std::string objeto = "";
    std::string propiedad = "";
    std::string tipoVisor = "";
    std::string descripcion = "";
};

// A database in the test's tree holding the table `tabla` with the rows.
inline db::Database crearTabla(const std::string& tabla, const std::vector<Fila>& filas,
                               bool conOrden = true)
{
    // One file serves all the calls that share a temporary root: the first creates it and later
    // ones open it. A test can so add a second table, such as "FMT2" beside "FMT", but each needs
    // its own name because CREATE TABLE refuses one that exists.
    const std::filesystem::path ruta = testsupport::tempRoot() / "formatos.db";
    db::Database base;
    db::Error error;
    if (!std::filesystem::exists(ruta)) {
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one. A failure is recorded and the function goes on.
        EXPECT_TRUE(base.create(ruta.string(), error)) << error.description;
    } else {
        EXPECT_TRUE(base.open(ruta.string(), {}, error)) << error.description;
    }
    const std::string nombre = "\"" + tabla + "\"";
    // The table and all its rows are gathered into one script and run in a single call.
    std::string ddl = "CREATE TABLE " + nombre +
                      " (TIPO_REG TEXT COLLATE NOCASE, " + (conOrden ? "ORDEN INTEGER, " : "") +
                      "CONTADOR TEXT, NOMBRE TEXT, TIPO_DATO TEXT, LONGITUD TEXT, VAL_DEF TEXT, DEFINE_REG TEXT, "
                      "OBLIGATORIO TEXT, OBJETO TEXT, PROPIEDAD TEXT, TIPO_VISOR TEXT, DESCRIPCION TEXT);";
    for (const Fila& f : filas) {
        // The INSERT names no columns, so the values must follow the order of the CREATE TABLE
        // above. With conOrden false, ORDEN has to be left out of both, or every later value would
        // move by one column.
        ddl += "INSERT INTO " + nombre + " VALUES (" + db::quoteSqlText(f.tipoReg) + "," +
               (conOrden ? std::to_string(f.orden) + "," : "") + db::quoteSqlText(f.contador) + "," +
               db::quoteSqlText(f.nombre) + "," + db::quoteSqlText(f.tipoDato) + "," + db::quoteSqlText(f.longitud) +
               "," + db::quoteSqlText(f.valDef) + "," + db::quoteSqlText(f.defineReg) + "," +
               db::quoteSqlText(f.obligatorio) + "," + db::quoteSqlText(f.objeto) + "," +
               db::quoteSqlText(f.propiedad) + "," + db::quoteSqlText(f.tipoVisor) + "," +
               db::quoteSqlText(f.descripcion) + ");";
    }
    EXPECT_TRUE(base.executeNative(ddl, error)) << error.description;
    return base;
}

// A field row with the usual defaults.
inline Fila campo(const std::string& tipo, int orden, int contador, const std::string& nombre,
                  const std::string& tipoDato, int longitud, const std::string& valDef = "",
                  const std::string& defineReg = "N")
{
    // The columns not set here keep the defaults of Fila, so the field is not mandatory; a test
    // that needs it mandatory changes the returned row.
    Fila f;
    f.tipoReg = tipo;
    f.orden = orden;
    f.contador = std::to_string(contador);
    f.nombre = nombre;
    f.tipoDato = tipoDato;
    f.longitud = std::to_string(longitud);
    f.valDef = valDef;
    f.defineReg = defineReg;
    return f;
}

// Describes a repeating group: tabla("T", 2, "FILAS", 2, 1) stands for two rows of one field, and
// the row of that field comes next in the order.
inline Fila tabla(const std::string& tipo, int orden, const std::string& nombre, int filas, int campos)
{
    Fila f;
    f.tipoReg = tipo;
    f.orden = orden;
    f.contador = "TAB";
    f.nombre = nombre;
    f.tipoDato = std::to_string(filas);
    f.longitud = std::to_string(campos);
    return f;
}

// A field filled from a format-table row with these texts, placed from
// `inicio` (in rows of `largoFila` characters when that is not 0).
inline std::shared_ptr<formats::ClsCampo> campoDeFila(const std::string& nombre, const std::string& tipo, int longitud,
                                                      const std::string& valDef = "", bool obligatorio = false,
                                                      int inicio = 1, int largoFila = 0)
{
    // Goes round the database: the collection is keyed by column name, as a row of the format
    // table would be, and handed straight to the field.
    runtime::Collection fila;
    fila.add(runtime::Variant(nombre), "NOMBRE");
    fila.add(runtime::Variant(tipo), "TIPO_DATO");
    fila.add(runtime::Variant(valDef), "VAL_DEF");
    fila.add(runtime::Variant(""), "DESCRIPCION");
    fila.add(runtime::Variant(""), "OBJETO");
    fila.add(runtime::Variant(""), "PROPIEDAD");
    fila.add(runtime::Variant(""), "TIPO_VISOR");
    fila.add(runtime::Variant("1"), "CONTADOR");
    fila.add(runtime::Variant(std::to_string(longitud)), "LONGITUD");
    fila.add(runtime::Variant("N"), "DEFINE_REG");
    fila.add(runtime::Variant(obligatorio ? "S" : "N"), "OBLIGATORIO");
    auto campo = std::make_shared<formats::ClsCampo>();
    EXPECT_TRUE(campo->booAsignarPropiedades(fila, "F", "T"));
    std::int32_t posicion = inicio;
    // Properties are set first and the place second. A largoFila of 0 also says that the field is
    // outside a table; 9 puts it in rows of nine characters.
    campo->booAgregar_LngIni_Campos(largoFila > 0, posicion, largoFila);
    return campo;
}

// Queues OK answers for `n` boxes.
inline void responder(int n)
{
    // Call it before the code that shows the boxes, since the answers are taken while that code
    // runs.
    for (int i = 0; i < n; ++i) testsupport::ui().answerMessage(platform::vb::OK);
}

inline std::vector<std::string> textos() { return testsupport::ui().messageTexts(); }
inline std::vector<std::string> titulos()
{
    std::vector<std::string> t;
    for (const auto& b : testsupport::ui().boxes()) t.push_back(b.title);
    return t;
}

// The marker keeps an entry that is not there apart from one whose text is empty, and shows up
// plainly in a failed comparison.
inline std::string texto(const runtime::Collection& col, const runtime::Collection::Index& i)
{
    runtime::Variant v;
    if (!col.item(i, v)) return "<missing>";
    std::string s;
    v.toString(s);
    return s;
}

// A missing entry gives back the pointer as constructed and records no failure, so check it before
// use.
inline runtime::CollectionPtr sub(const runtime::Collection& col, const runtime::Collection::Index& i)
{
    runtime::Variant v;
    runtime::CollectionPtr c;
    if (col.item(i, v)) v.tryGetCollection(c);
    return c;
}

}  // namespace formatstest
