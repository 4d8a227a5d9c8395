// Loading of the screen tables through the storage object of a small
// definitions database: screens grouped by key, captions with the fiscal
// year, refused duplicates, warned missing formats, and the queries.
#include "screens/clsGestorPantallas.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/clsInterfazAlmacDAO36.h"
#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

namespace {

// INTERFACES_PAN and DEFINICIONES_PAN are filled below by INSERT statements without a column list,
// so the order of the columns here is part of the test data. The closing semicolon matters as
// well, because make() appends the row statements to this text and runs both as one script.
const char* const kTables =
    "CREATE TABLE INTERFACES_PAN (PANTALLA TEXT, OBJETO TEXT, PROPIEDAD TEXT, CONTROL TEXT, INDICE INTEGER,"
    " TIPOCONTROL TEXT, FORMATO TEXT, ALINEACION TEXT);"
    "CREATE TABLE DEFINICIONES_PAN (PANTALLA TEXT, CONTROL TEXT, INDICE INTEGER, DES_CAS TEXT, DES_EUS TEXT,"
    " TIPOCONTROL TEXT);"
    "CREATE TABLE INTERFACES_PAN_FORMATOS (FORMATO TEXT, FORMATO_GENERICO TEXT, SEPARADORES_MILES TEXT, SIGNO TEXT,"
    " LONGITUD INTEGER, DECIMALES INTEGER, CEROS_IZQUIERDA TEXT, CEROS_DERECHA TEXT, MAYUSCULAS TEXT,"
    " MOSTRAR_CERO TEXT, PUNTO_COMA TEXT, CUALQUIER_CARACTER TEXT, ALFABETICOS TEXT, DIGITOS TEXT, ESPACIOS TEXT,"
    " OTROS_CARACTERES TEXT, PROHIBIDOS TEXT);";

// Each row serves a case: TEXTO_NIF has no format row, 'declarante' and ' nif ' need cleaning,
// 'fecha' must match the format FECHA, lbl 2 stands before lbl 1 to show the sorting, and F_INFOR
// has a definition but no binding.
const char* const kRows =
    "INSERT INTO INTERFACES_PAN_FORMATOS (FORMATO, FORMATO_GENERICO, SIGNO, PUNTO_COMA) VALUES"
    " ('IMPORTE', 'IMPORTE', 'S', 'S'), ('FECHA', 'FECHA', '', '');"
    "INSERT INTO INTERFACES_PAN VALUES"
    " ('F_REQUER', 'declarante', ' nif ', 'txt', 0, 'CUSTOM_TEXTBOX', 'TEXTO_NIF', ''),"
    " ('F_DECLARACION', 'DECLARACION', 'FECHA', 'txtFecha', -1, 'CUSTOM_TEXTBOX', 'fecha', 'CEN'),"
    " ('F_DECLARACION', 'DECLARACION', 'IMPORTE', 'txtImporte', -1, 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),"
    " ('F_DECLARACION', 'DECLARACION', 'COMPLEMENTARIA', 'chk', -1, 'CHECK', '', '');"
    "INSERT INTO DEFINICIONES_PAN VALUES"
    " ('F_DECLARACION', 'F_DECLARACION', -1, 'Declaración {$EJERCICIO$}', 'Aitorpena {$EJERCICIO-1$}', 'FORM'),"
    " ('F_DECLARACION', 'lbl', 2, 'Fecha', 'Data', 'LABEL'),"
    " ('F_DECLARACION', 'lbl', 1, 'Importe', 'Zenbatekoa', 'LABEL'),"
    " ('F_INFOR', 'cmd', 0, 'Aceptar', 'Onartu', 'BOTON');";

class ScreenTables : public ::testing::Test {
protected:
    // Builds a fresh file and connects storage to it. Removing the old file lets one test call
    // this twice with different rows. The building connection is closed before storage opens the
    // same file. A failed ASSERT leaves only this method, not the test that called it.
    void make(const std::string& rows)
    {
        const std::string path = (testsupport::tempRoot() / "DEF.MDB").string();
        std::filesystem::remove(path);
        db::Database database;
        db::Error error;
        ASSERT_TRUE(database.create(path, error)) << error.description;
        ASSERT_TRUE(database.executeNative(std::string(kTables) + rows, error)) << error.description;
        database.close();
        storage = std::make_shared<data::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(storage->booConectar(path, false, true, 0));
    }
    bool load(std::int32_t year = 2014) { return manager.booCargarGestorPantallas(runtime::Variant(storage), year); }
    // A position the row lacks gives an empty text, the same as an empty column.
    static std::string text(const runtime::Collection& row, std::int32_t position)
    {
        std::string out;
        if (const runtime::Variant* item = row.find(position)) item->toString(out);
        return out;
    }
    // The index may be a key such as DECLARACION_IMPORTE or a position counted from 1. The
    // reference points to a row held by the collection, so read it before the manager loads again.
    static const runtime::Collection& entry(const runtime::Collection& controls, const runtime::Collection::Index& at)
    {
        const runtime::Variant* item = controls.find(at);
        EXPECT_NE(item, nullptr);
        return *item->collectionPtr();
    }

    std::shared_ptr<data::clsInterfazAlmacDAO36> storage;
    // GoogleTest builds a new fixture for each test, so a manager starts unloaded. Within one test
    // it outlives a second make(), which shows what a new load replaces.
    clsGestorPantallas manager;
};

TEST_F(ScreenTables, ScreensGroupTheirRowsAndCaptionsCarryTheYear)
{
    make(kRows);
    testsupport::ui().answerMessage(platform::vb::OK);  // the missing format TEXTO_NIF
    // A missing format is only a warning: the message is shown, yet the load goes on and returns
    // true.
    ASSERT_TRUE(load());
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Cargar Interfaces");
    EXPECT_EQ(testsupport::ui().boxes()[0].text,
              "Error en el control 'txt(0) de la pantalla 'F_REQUER: Su formato 'TEXTO_NIF' no está definido en la "
              "tabla INTERFACES_PAN_FORMATOS.");

    EXPECT_EQ(manager.Formatos->count(), 2);
    EXPECT_EQ(manager.Interfaces->count(), 2);
    const clsInterfazPantalla* declaracion = manager.interfaz("f_declaracion");
    ASSERT_NE(declaracion, nullptr);
    EXPECT_EQ(declaracion->GestorPantallas, &manager);
    EXPECT_EQ(declaracion->Controles->count(), 3);
    EXPECT_EQ(text(entry(*declaracion->Controles, "DECLARACION_IMPORTE"), clsInterfazPantalla::CONTROL), "txtImporte");
    EXPECT_EQ(text(entry(*declaracion->Controles, "DECLARACION_FECHA"), clsInterfazPantalla::ALINEACION), "CEN");
    // The row with the missing format is bound all the same, under its cleaned key.
    ASSERT_NE(manager.interfaz("F_REQUER"), nullptr);
    // Both parts of the key are trimmed and put in capitals, then joined: 'declarante' and ' nif '
    // give DECLARANTE_NIF.
    EXPECT_TRUE(manager.interfaz("F_REQUER")->Controles->contains("DECLARANTE_NIF"));

    const clsDefinicionPantalla* definicion = manager.definicion("F_DECLARACION");
    ASSERT_NE(definicion, nullptr);
    ASSERT_EQ(definicion->Controles->count(), 3);
    // In the order of control and index: the form, then lbl(1), lbl(2).
    EXPECT_EQ(text(entry(*definicion->Controles, 1), clsDefinicionPantalla::DES_CAS), "Declaración 2014");
    // The variable takes an offset: with 2014, {$EJERCICIO-1$} becomes 2013.
    EXPECT_EQ(text(entry(*definicion->Controles, 1), clsDefinicionPantalla::DES_EUS), "Aitorpena 2013");
    EXPECT_EQ(text(entry(*definicion->Controles, 2), clsDefinicionPantalla::DES_CAS), "Importe");
    EXPECT_EQ(text(entry(*definicion->Controles, 3), clsDefinicionPantalla::INDICE), "2");
    EXPECT_NE(manager.definicion("F_INFOR"), nullptr);
    // Bindings and definitions are grouped apart, so a screen may exist in one collection only;
    // the query on the other gives null.
    EXPECT_EQ(manager.interfaz("F_INFOR"), nullptr);

    // Loading again gives the same contents, not twice as many.
    testsupport::ui().answerMessage(platform::vb::OK);
    ASSERT_TRUE(load());
    EXPECT_EQ(manager.Interfaces->count(), 2);
    EXPECT_EQ(manager.definicion("F_DECLARACION")->Controles->count(), 3);
}

// Year 0 stands for no year: the marks are left in the caption instead of being replaced by 0.
TEST_F(ScreenTables, WithoutAYearTheVariablesStayAsWritten)
{
    make(kRows);
    testsupport::ui().answerMessage(platform::vb::OK);
    ASSERT_TRUE(load(0));
    EXPECT_EQ(text(entry(*manager.definicion("F_DECLARACION")->Controles, 1), clsDefinicionPantalla::DES_CAS),
              "Declaración {$EJERCICIO$}");
}

// Tables without rows are no error: the load succeeds silently and leaves collections that exist
// but are empty.
TEST_F(ScreenTables, EmptyTablesLoadEmpty)
{
    make("");
    ASSERT_TRUE(load());
    EXPECT_TRUE(manager.Interfaces->isEmpty());
    EXPECT_TRUE(manager.Definiciones->isEmpty());
    EXPECT_TRUE(manager.Formatos->isEmpty());
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// The load runs formats, interfaces and definitions in that order, and a refused duplicate ends it
// with false. What was added before the duplicate stays, so the counts below show how far it got.
TEST_F(ScreenTables, DuplicatesAreRefusedAndStopTheLoad)
{
    // Two formats that differ only in case: the interfaces are not read.
    make("INSERT INTO INTERFACES_PAN_FORMATOS (FORMATO, FORMATO_GENERICO) VALUES ('Fecha', 'FECHA'), ('FECHA', 'FECHA');"
         "INSERT INTO INTERFACES_PAN VALUES ('F', 'O', 'P', 'c', -1, 'TEXTBOX', '', '');");
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(load());
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Cargar Formatos");
    EXPECT_EQ(manager.Formatos->count(), 1);
    EXPECT_TRUE(manager.Interfaces->isEmpty());

    // Two bindings of one screen that differ only in case: the definitions are not read.
    make("INSERT INTO INTERFACES_PAN VALUES ('F', 'obj', 'Prop', 'a', -1, 'TEXTBOX', '', ''),"
         " ('F', 'OBJ', 'PROP', 'b', -1, 'TEXTBOX', '', ''), ('G', 'O', 'P', 'c', -1, 'TEXTBOX', '', '');"
         "INSERT INTO DEFINICIONES_PAN VALUES ('F', 'F', -1, 'x', 'y', 'FORM');");
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(load());
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Cargar Interfaces");
    // F keeps its first binding under OBJ_PROP; the second gives the same key and stops the load,
    // so G is never reached.
    EXPECT_EQ(manager.Interfaces->count(), 1);
    EXPECT_EQ(manager.interfaz("F")->Controles->count(), 1);
    EXPECT_TRUE(manager.Definiciones->isEmpty());
}

TEST_F(ScreenTables, QueriesOnTheLoadedConfiguration)
{
    make(kRows);
    testsupport::ui().answerMessage(platform::vb::OK);
    ASSERT_TRUE(load());
    EXPECT_EQ(manager.strClaveCampoInterfaz(" lf_com ", "com_cuota "), "LF_COM_COM_CUOTA");
    // Empty parts are not refused: the separator remains.
    EXPECT_EQ(manager.strClaveCampoInterfaz("", ""), "_");
    // A blank name counts as an existing format, in line with the COMPLEMENTARIA row, which names
    // none and causes no warning.
    EXPECT_TRUE(manager.booExisteFormato("   "));
    EXPECT_TRUE(manager.booExisteFormato(" importe "));
    EXPECT_FALSE(manager.booExisteFormato("TEXTO_NIF"));

    clsFormato copy;
    // Set beforehand to show that CopiarFormato fills the object it is given but leaves this field
    // alone.
    copy.lngNumeroMaximoDigitos = 9;
    manager.CopiarFormato("importe", copy);
    EXPECT_EQ(copy.strFormato, "IMPORTE");
    EXPECT_EQ(copy.lngLongitud, 21);
    EXPECT_TRUE(copy.booPuntoComa);
    EXPECT_EQ(copy.lngNumeroMaximoDigitos, 9);

    testsupport::ui().answerMessage(platform::vb::OK);
    clsFormato untouched;
    // An unknown name shows a message, here with an empty title, and leaves the target as it was.
    manager.CopiarFormato("NADA", untouched);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "");
    EXPECT_TRUE(untouched.strFormato.empty());
}

// Runs on the definitions file of the program folder instead of the small database. No box at all
// means that the load met no missing format and no duplicate there.
TEST(ReferenceScreenTables, LoadWithoutAnyWarning)
{
    auto storage = std::make_shared<data::clsInterfazAlmacDAO36>();
    ASSERT_TRUE(storage->booConectar((testsupport::programFolder() / "TQ340R14.MDB").string(), false, true, 2014));
    clsGestorPantallas manager;
    ASSERT_TRUE(manager.booCargarGestorPantallas(runtime::Variant(storage), 2014));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    EXPECT_TRUE(manager.booExisteFormato("IMPORTE"));
}

}  // namespace
