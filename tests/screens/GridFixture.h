// A definitions-and-data database for the grid controller's tests: a letters
// list "LST" (NIF, name, amount, sequence) mapped by the connection "LISTA"
// onto the table CARTAS, its screen interface with a thousands amount, and a
// grid that records what the controller does to it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/db/Database.h"
#include "screens/clsControladorGrid.h"
#include "screens/clsGestorPantallas.h"
#include "support/TestEnvironment.h"

namespace gridtest {

// Builds a small database from one SQL script, loads the object dictionary, the connection and the
// screens from it, and joins them to a controller and a recording view. The script runs through a
// plain database object, which also feeds the dictionary and is closed before the storage opens
// the same path. A test then adds rows, declares its columns and conditions on the controller and
// calls initialise. From there on the controller reports to the view, and the test reads the
// outcome from the two of them.
inline const char* const kSchema =
    "CREATE TABLE OBJETOS (OBJETO TEXT COLLATE NOCASE, ORDEN INTEGER, CAMPO TEXT COLLATE NOCASE, TIPO TEXT,"
    " TIPO_DATO TEXT, TIPO_EXT TEXT, TIPO_SAL TEXT, MODALIDAD TEXT, TAG TEXT, NUM TEXT, LON_EXT TEXT, LON_SAL TEXT,"
    " CONTADOR TEXT, CONTADOR_ALTERNATIVO TEXT, PARTIDA TEXT, SUBPARTIDA TEXT, DECIMALES TEXT, OBLIGATORIO TEXT,"
    " ADMITE_NEG TEXT, DES_CAS TEXT, DES_EUS TEXT, VAL_DEF TEXT, VAR_XML TEXT);"
    "INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, TIPO, TIPO_DATO, NUM, DECIMALES, DES_CAS, DES_EUS) VALUES"
    " ('LST', 1, 'NIF', 'STR', 'TEXTO', '9', NULL, 'NIF', 'IFZ'),"
    " ('LST', 2, 'NOMBRE', 'STR', 'TEXTO', '20', NULL, 'Nombre', 'Izena'),"
    " ('LST', 3, 'IMPORTE', 'CUR', 'IMPORTE', '12', '2', 'Importe', 'Zenbatekoa'),"
    " ('LST', 4, 'SECUENCIA', 'LNG', 'NUMERO', '5', NULL, 'Secuencia', 'Sekuentzia');"
    "CREATE TABLE INTERFACES_BAS (CONEXION TEXT, TABLA TEXT, CAMPO TEXT, CLAVE TEXT, OBJETO TEXT, PROPIEDAD TEXT,"
    " TIPO_BAS TEXT);"
    "INSERT INTO INTERFACES_BAS VALUES ('LISTA', 'CARTAS', 'SECUENCIA', 'S', 'LST', 'SECUENCIA', 'NUM'),"
    " ('LISTA', 'CARTAS', 'NIF', '', 'LST', 'NIF', 'TXT'), ('LISTA', 'CARTAS', 'NOMBRE', '', 'LST', 'NOMBRE', 'TXT'),"
    " ('LISTA', 'CARTAS', 'IMPORTE', '', 'LST', 'IMPORTE', 'NUM');"
    "CREATE TABLE INTERFACES_PAN (PANTALLA TEXT, OBJETO TEXT, PROPIEDAD TEXT, CONTROL TEXT, INDICE INTEGER,"
    " TIPOCONTROL TEXT, FORMATO TEXT, ALINEACION TEXT);"
    "INSERT INTO INTERFACES_PAN VALUES ('LST', 'LST', 'NIF', 'grd', 0, 'TEXTBOX', '', ''),"
    " ('LST', 'LST', 'NOMBRE', 'grd', 1, 'TEXTBOX', 'TEXTO_40', ''),"
    " ('LST', 'LST', 'IMPORTE', 'grd', 2, 'TEXTBOX', 'IMPORTE', 'DER'),"
    " ('LST', 'LST', 'SECUENCIA', 'grd', 3, 'TEXTBOX', '', 'DER');"
    "CREATE TABLE DEFINICIONES_PAN (PANTALLA TEXT, CONTROL TEXT, INDICE INTEGER, DES_CAS TEXT, DES_EUS TEXT,"
    " TIPOCONTROL TEXT);"
    "CREATE TABLE INTERFACES_PAN_FORMATOS (FORMATO TEXT, FORMATO_GENERICO TEXT, SEPARADORES_MILES TEXT, SIGNO TEXT,"
    " LONGITUD INTEGER, DECIMALES INTEGER, CEROS_IZQUIERDA TEXT, CEROS_DERECHA TEXT, MAYUSCULAS TEXT,"
    " MOSTRAR_CERO TEXT, PUNTO_COMA TEXT, CUALQUIER_CARACTER TEXT, ALFABETICOS TEXT, DIGITOS TEXT, ESPACIOS TEXT,"
    " OTROS_CARACTERES TEXT, PROHIBIDOS TEXT);"
    "INSERT INTO INTERFACES_PAN_FORMATOS (FORMATO, FORMATO_GENERICO, SEPARADORES_MILES, SIGNO, LONGITUD, DECIMALES,"
    " CUALQUIER_CARACTER) VALUES ('IMPORTE', 'IMPORTE', 'S', 'S', 0, 2, 'S'), ('TEXTO_40', 'TEXTO', 'N', 'N', 40, 0,"
    " 'S');"
    "CREATE TABLE CARTAS (SECUENCIA INTEGER PRIMARY KEY, NIF TEXT, NOMBRE TEXT, IMPORTE NUMERIC);";

// What the controller did to the grid.
class FakeGrid : public GridView {
public:
    void MostrarFilas() override { ++shows; }
    // The sum is not reset by a reload. Pages of 100, 100 and 50 rows leave 250.
    void FilasAnadidas(std::int32_t, std::int32_t count) override { added += count; }
    // Columns count from 0 here but from 1 in AddColumna: AddColumna(4, 0, 7) arrives as column 3
    // with width 0 and alignment 7.
    void AsignarColumna(std::int32_t column, std::int32_t width, std::int32_t alignment) override
    {
        widths[column] = width;
        alignments[column] = alignment;
    }
    std::int32_t lngAnchoColumna(std::int32_t column) const override
    {
        auto found = widths.find(column);
        // A stored width of 0 marks a hidden column and is returned as 0; 1200 answers only for a
        // column that was never assigned.
        return found == widths.end() ? 1200 : found->second;
    }
    std::int32_t lngAlineacionColumna(std::int32_t column) const override
    {
        auto found = alignments.find(column);
        return found == alignments.end() ? 9 : found->second;
    }
    void SeleccionarFila(std::int32_t row) override { selected = row; }
    std::int32_t lngFilaSeleccionada() const override { return selected; }
    // The first ten rows are on screen.
    bool booFilaVisible(std::int32_t row) const override { return row >= top && row < top + 10; }
    // Moves the ten-row window that booFilaVisible tests: a top of 320 makes rows 320 to 329
    // visible.
    void FilaSuperior(std::int32_t row) override { top = row; }
    bool booHabilitarControl(const std::string& name, std::int32_t index, bool enabled) override
    {
        // Plays a control the screen does not have: the call fails and nothing is recorded.
        if (name == "cmdMissing") return false;
        enabledControls[{name, index}] = enabled;
        return true;
    }

    bool enabled(const std::string& name, std::int32_t index) const
    {
        // False both for a disabled control and for one the controller never touched, so a test
        // proves a disabling by seeing the control enabled first.
        auto found = enabledControls.find({name, index});
        return found != enabledControls.end() && found->second;
    }

    int shows = 0;
    int added = 0;
    std::int32_t selected = -1;
    std::int32_t top = 0;
    // Tests may also write here directly, as a user resizing a column would: setting widths[3] to
    // 800 brings a hidden column into the report.
    std::map<std::int32_t, std::int32_t> widths, alignments;
    std::map<std::pair<std::string, std::int32_t>, bool> enabledControls;
};

// The database, the libraries loaded from it and a controller; the grid
// is the caller's.
class GridData {
protected:
    // An ASSERT that fails returns from make alone. As make runs inside SetUp, GoogleTest then
    // skips the test body.
    void make()
    {
        path = (testsupport::tempRoot() / "LISTA.MDB").string();
        db::Database database;
        db::Error error;
        ASSERT_TRUE(database.create(path, error)) << error.description;
        ASSERT_TRUE(database.executeNative(kSchema, error)) << error.description;
        ASSERT_TRUE(dictionary->booCargarGestorObjetos(&database, "OBJETOS"));
        // The dictionary is loaded by now, so from here on the file is used through the storage
        // alone.
        database.close();
        ASSERT_TRUE(storage->booConectar(path, false, false, 2014));
        // The connections and the screens are both loaded through the storage, which therefore has
        // to be connected first.
        ASSERT_TRUE(connections->booCargarConexiones(runtime::Variant(storage)));
        ASSERT_TRUE(screens.booCargarGestorPantallas(runtime::Variant(storage), 2014));
    }
    // Rows 1..count, sequence k with the NIF "N" + k and amount k,50.
    void fill(int count, const std::string& extra = "")
    {
        // The seed row is 1 and each step adds one while k is below count, so 3 gives 1, 2, 3. The
        // seed has no condition, so a count of 0 still inserts row 1. The extra text follows a
        // semicolon and must hold whole statements, with sequences outside 1..count because
        // SECUENCIA is the primary key.
        std::string sql = "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < " +
                          std::to_string(count) +
                          ") INSERT INTO CARTAS SELECT k, 'N' || k, 'Nombre ' || k, k + 0.5 FROM n;" + extra;
        db::Error error;
        ASSERT_TRUE(storage->Dtb->executeNative(sql, error)) << error.description;
    }
    void initialise(GridView& on)
    {
        // Applies the columns and conditions added beforehand, so those calls come first. Later
        // loads report to the same view, which must last as long as the controller is used.
        grid.Inicializar(screens, runtime::Variant(connections), runtime::Variant(storage), dictionary, on, "LISTA",
                         "LST", "C");
    }
    static runtime::CollectionPtr order(std::initializer_list<const char*> columns)
    {
        auto list = runtime::Collection::create();
        // A bare name is one of two forms CargarGrid takes; an item keyed CAMPO and TIPO_ORDEN
        // also gives the direction.
        for (const char* column : columns) list->add(runtime::Variant(column));
        return list;
    }
    // Both positions count from 0, and a row past the loaded ones gives an empty text.
    std::string cellText(std::int32_t row, std::int32_t column) const { return grid.strCelda(row, column); }

    std::string path;
    std::shared_ptr<objects::clsgestorObjetos> dictionary = std::make_shared<objects::clsgestorObjetos>();
    std::shared_ptr<data::clsInterfazAlmacDAO36> storage = std::make_shared<data::clsInterfazAlmacDAO36>();
    std::shared_ptr<data::clsGestorConexSQL> connections = std::make_shared<data::clsGestorConexSQL>();
    clsGestorPantallas screens;
    // Declared last and so destroyed first, before the screens and the shared parts it was
    // initialised with.
    clsControladorGrid grid;
};

class GridFixture : public ::testing::Test, protected GridData {
protected:
    // Stops short of initialise, because a test has to add its columns and conditions before that
    // call.
    void SetUp() override { make(); }
    // This overload hides the base one, so the call needs the class name to compile.
    void initialise() { GridData::initialise(view); }
    FakeGrid view;
};

}  // namespace gridtest
