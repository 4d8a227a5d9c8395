// The filing manager's configuration, personal list settings and selection
// query, over the reference configuration and a small user database.
#include "filing/clsGesPresentacion.h"

#include "FilingFixture.h"
#include "filing/ListaSeleccionImpresa.h"
#include "platform/IniFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ui;

// Follows the filing manager from its bare state to the printed list. A loaded manager holds its
// columns, the columns it sorts by and a filter value on each column; from these it builds the
// SELECT, and booCargarDeclaraciones fills the rows that the column comparison and the printed
// list then read. Personal order and filters go to an INI file on Cerrar and come back when the
// next manager is loaded. Several tests therefore write that file first or use two managers in
// turn.
std::vector<std::string> names(const clsGesPresentacion::Campos& fields)
{
    std::vector<std::string> list;
    for (const auto& field : fields) list.push_back(field->strNombre);
    return list;
}

// Takes the row by position, counted from 1, and the column by its key, and returns the value as
// text whatever its stored type.
std::string rowValue(const runtime::Collection& rows, int position, const char* column)
{
    runtime::Variant row, value;
    EXPECT_TRUE(rows.item(position, row));
    EXPECT_TRUE(row.collectionPtr()->item(column, value));
    std::string text;
    value.toString(text);
    return text;
}

TEST(FilingManager, StartsWithItsDocumentedValues)
{
    clsGesPresentacion manager;
    EXPECT_EQ(manager.strNombre, "PRESENTACION");
    EXPECT_EQ(manager.strIdioma, "C");
    EXPECT_TRUE(manager.booHabilitarInternet);
    EXPECT_TRUE(manager.booHabilitarImpDeclaracion);
    EXPECT_FALSE(manager.booHabilitarFormaPago);
    EXPECT_FALSE(manager.booPosibilidadElegirImpresora);
    EXPECT_TRUE(manager.colCampos.empty());
    EXPECT_EQ(manager.objPresentacion, nullptr);
    // Personal settings never go to the program folder.
    EXPECT_EQ(manager.strFicConfiguracion, (testsupport::installFolder() / "Vantor.INI").string());
}

TEST(FilingManager, ReleasedWithoutConfigurationWritesTwoZeroCountsOnce)
{
    const std::string ini = (testsupport::installFolder() / "Vantor.INI").string();
    {
        clsGesPresentacion manager;
        // Writes both counts as 0, since no columns were loaded.
        manager.Cerrar();
        // A marker written after Cerrar: if the release at the end of this block saved again, the
        // 7 would be overwritten with 0.
        platform::IniFile::writeString(ini, "Gestion de Presentaciones - PRESENTACION", "Numero Campos", "7");
    }  // released after Cerrar: nothing written again
    EXPECT_EQ(platform::IniFile::readString(ini, "Gestion de Presentaciones - PRESENTACION", "Numero Campos", ""), "7");
    EXPECT_EQ(
        platform::IniFile::readString(ini, "Gestion de Presentaciones - PRESENTACION", "Numero Campos Ordenacion", ""),
        "0");
}

TEST(FilingManager, LoadsColumnsFiltersAndTheInitialOrder)
{
    auto manager = filingtest::loadedManager();
    EXPECT_EQ(names(manager->colCampos),
              (std::vector<std::string>{"NIF", "NOMBRE", "EJERCICIO", "PERIODO", "TIPO", "MOTIVO", "IDENTIFICATIVO"}));
    EXPECT_EQ(names(manager->colOrden), (std::vector<std::string>{"NIF", "EJERCICIO", "PERIODO"}));
    ASSERT_EQ(manager->colCombos.size(), 2u);
    // "all" first, then the distinct years in order.
    EXPECT_EQ(manager->colCombos[0]->colValores->count(), 3);
    // The list shown to the user is made of the columns' titles, not of their names in the table.
    EXPECT_EQ(manager->strListaOrdenacion(), "NIF del declarante, Ejercicio, Periodo");
    // Columns are found without regard to case.
    EXPECT_EQ(manager->campo("identificativo")->strAlinecion, "I");
    EXPECT_FALSE(manager->campo("IDENTIFICATIVO")->booVisible);
    EXPECT_TRUE(ui().boxes().empty());
}

TEST(FilingManager, BasqueTextsComeFromTheBasqueColumns)
{
    // The one language code switches both the column titles and the message texts.
    auto manager = filingtest::loadedManager("E");
    EXPECT_EQ(manager->campo("NIF")->strTitulo, "IFZ");
    EXPECT_EQ(manager->objGestorMensajes->strMensaje("M_SALIR"), "&Irten");
}

TEST(FilingManager, PersonalSettingsRoundTripThroughTheIni)
{
    // Declared outside the block because the file is read after the first manager is gone.
    std::string ini;
    {
        auto manager = filingtest::loadedManager();
        ini = manager->strFicConfiguracion;
        // The sort list shares the field objects of colCampos instead of holding copies. NOMBRE is
        // put first, against the column order, so that the saved order can be told from the
        // initial one.
        manager->colOrden = {manager->colCampos[1], manager->colCampos[0]};  // NOMBRE, NIF
        manager->campo("EJERCICIO")->strValorSeleccion = "2013";
        manager->Cerrar();
    }
    // Sections are numbered from 1 in column order, and EJERCICIO is the third column.
    EXPECT_EQ(platform::IniFile::readString(ini, "PRESENTACION - Campo 3", "Nombre", ""), "EJERCICIO");
    auto again = filingtest::loadedManager();
    EXPECT_EQ(names(again->colOrden), (std::vector<std::string>{"NOMBRE", "NIF"}));
    EXPECT_EQ(again->campo("EJERCICIO")->strValorSeleccion, "2013");
}

TEST(FilingManager, AnUnknownSortColumnStopsThePersonalLoadWithOneBox)
{
    // The file has to be filled before loadedManager runs, because personal settings are read
    // while the manager loads.
    const std::string ini = (testsupport::installFolder() / "Ostrelo.INI").string();
    const std::string section = "Gestion de Presentaciones - PRESENTACION";
    platform::IniFile::writeString(ini, section, "Numero Campos Ordenacion", "1");
    platform::IniFile::writeString(ini, section, "Campo Ordenacion 1", "BORRADO");
    platform::IniFile::writeString(ini, section, "Numero Campos", "1");
    platform::IniFile::writeString(ini, "PRESENTACION - Campo 1", "Nombre", "NIF");
    // A valid filter for an existing column. It is still empty at the end of the test, which shows
    // that the sort columns are read first and that a bad one ends the load before any filter is
    // applied.
    platform::IniFile::writeString(ini, "PRESENTACION - Campo 1", "Valor Seleccion", "X");
    ui().answerMessage(platform::vb::OK);
    auto manager = filingtest::loadedManager();
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].title, "Cargar Configuracion Personal");
    EXPECT_TRUE(manager->colOrden.empty());
    EXPECT_EQ(manager->campo("NIF")->strValorSeleccion, "");
}

TEST(SelectionQuery, BindsFiltersInColumnOrderAndSortsByTheOrder)
{
    auto manager = filingtest::loadedManager();
    // Without filter values there is no WHERE, and the columns appear in configuration order, the
    // hidden IDENTIFICATIVO included.
    EXPECT_EQ(manager->strSQL_SELECT(),
              "SELECT NIF,NOMBRE,EJERCICIO,PERIODO,TIPO,MOTIVO,IDENTIFICATIVO FROM GESTOR_PRESENTACIONES ORDER BY "
              "NIF,EJERCICIO,PERIODO");
    manager->campo("NIF")->strValorSeleccion = "12345678Z' OR 'a'='a";
    manager->campo("EJERCICIO")->strValorSeleccion = " 2014 ";
    // A filter of blanks counts as no filter, so NOMBRE is missing from the WHERE below.
    manager->campo("NOMBRE")->strValorSeleccion = "   ";
    // An empty sort list drops the ORDER BY altogether.
    manager->colOrden.clear();
    // The values stand as question marks and are bound in the order of the columns, so the
    // conditions and the bound values must be built in the same sequence.
    EXPECT_EQ(manager->strSQL_SELECT(),
              "SELECT NIF,NOMBRE,EJERCICIO,PERIODO,TIPO,MOTIVO,IDENTIFICATIVO FROM GESTOR_PRESENTACIONES WHERE NIF=? "
              "AND EJERCICIO=?");
    ASSERT_TRUE(manager->booCargarDeclaraciones());
    EXPECT_EQ(manager->colDeclaraciones->count(), 0);  // the quote is part of the value, not of the statement
    // A small letter still finds the row, and so does the year filter with blanks around it, which
    // is still set.
    manager->campo("NIF")->strValorSeleccion = "12345678z";
    ASSERT_TRUE(manager->booCargarDeclaraciones());
    ASSERT_EQ(manager->colDeclaraciones->count(), 1);
    EXPECT_EQ(rowValue(*manager->colDeclaraciones, 1, "IDENTIFICATIVO"), "D1");
}

TEST(SelectionQuery, ComparesOneColumnOverTheRows)
{
    auto manager = filingtest::loadedManager();
    ASSERT_TRUE(manager->booCargarDeclaraciones());
    EXPECT_FALSE(manager->booComprobarCampoComun("NIF", *manager->colDeclaraciones));
    EXPECT_TRUE(manager->booComprobarCampoComun("TIPO", *manager->colDeclaraciones));
    // An unknown column raises a box and counts as not common.
    ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(manager->booComprobarCampoComun("NO_EXISTE", *manager->colDeclaraciones));
}

TEST(PrintedList, HeaderRulesAndLinesFitTheVisibleWidths)
{
    auto manager = filingtest::loadedManager();
    ASSERT_TRUE(manager->booCargarDeclaraciones());
    const std::vector<std::string> lines = filing::lineasListaImpresa(*manager);
    // 5 + (1+9) + (1+40) + (1+9) + (1+7) + (1+5) + (1+7) + 5: the hidden column is left out.
    const std::string header =
        "      NIF       Nombre                                   Ejercicio Periodo Tipo  Motivo      ";
    // Six lines come before the rows, then one line for each of the three rows, then four closing
    // lines. The rows are thus at 6 to 8 and the total at 11.
    ASSERT_EQ(lines.size(), 6u + 3u + 4u);
    EXPECT_EQ(lines[3], header);
    // The rule is as long as the header: 5 + 10 + 41 + 10 + 8 + 6 + 8 + 5 = 93 characters.
    EXPECT_EQ(lines[0], std::string(header.size(), '-'));
    EXPECT_EQ(lines[1], "     Relación de declaraciones");
    // Values are padded to the width of their column, so they start under their titles.
    EXPECT_EQ(lines[6], "      12345678Z ZUBIA SL                                   2013      4T      N      N   ");
    EXPECT_EQ(lines[11], "     Número de declaraciones: 3");
}

}  // namespace
