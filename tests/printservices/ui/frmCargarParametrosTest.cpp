/*
 * Builds the parameter dialog from rows made by the tests and checks its layout, its starting
 * values and what it writes. Each row names an entry of the dialog's INI file, a default and a
 * kind of control; booCrearControles turns the rows into numbered controls, so the row collection
 * and the flags must be set before it is called. Starting values come from the file first and from
 * the defaults after it. Printers, file choices and message boxes are supplied by test
 * substitutes, and the values are read back from the INI file itself.
 */
#include "printservices/ui/frmCargarParametros.h"

#include "base/ui/PrinterList.h"
#include "platform/IniFile.h"
#include "printservices/PrintServiceWindows.h"
#include "support/FormTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>

namespace {

namespace vb = platform::vb;
using printservices::frmCargarParametros;

// The row's items are keyed by column name, as the dialog looks them up. The section is the same
// for all rows because stored() reads only that one.
runtime::CollectionPtr definition(const std::string& nombre, const std::string& entrada, const std::string& defecto,
                                  const std::string& control)
{
    auto row = runtime::Collection::create();
    row->add(runtime::Variant(nombre), "NOMBRE");
    row->add(runtime::Variant(std::string("Parametros")), "SECCION_INI");
    row->add(runtime::Variant(entrada), "ENTRADA_INI");
    row->add(runtime::Variant(defecto), "VALOR_DEFECTO");
    row->add(runtime::Variant(control), "TIPO_CONTROL_PANTALLA");
    return row;
}

class CargarParametros : public testsupport::FormTest {
protected:
    void TearDown() override
    {
        // The printer list is global state, so it is dropped here even for tests that set none;
        // otherwise it would carry over into the next test.
        baseui::clearPrintersForTesting();
        FormTest::TearDown();
    }
    void add(const std::string& nombre, const std::string& entrada, const std::string& defecto, const std::string& control)
    {
        // The order of the calls fixes the control numbers: the first row added becomes index 1.
        rows.add(runtime::Variant(definition(nombre, entrada, defecto, control)), nombre);
    }
    std::string stored(const std::string& key) const
    {
        // The fallback text tells an entry that is absent from one written with an empty value.
        return platform::IniFile::readString(printservices::strFicheroDialogoParametros(), "Parametros", key, "<none>");
    }
    runtime::Collection rows;
};

TEST_F(CargarParametros, TheWindowGrowsWithItsRows)
{
    for (int n = 1; n <= 10; ++n) add("P" + std::to_string(n), "Clave" + std::to_string(n), "", "TXT");
    frmCargarParametros dialog;
    // The dialog holds a pointer to the rows, so they must outlive it; the fixture owns them.
    dialog.colPlantillaForm = &rows;
    ASSERT_TRUE(dialog.booCrearControles());
    EXPECT_EQ(dialog.intAltura(), 3950);
    EXPECT_EQ(dialog.intArribaAceptar(), 2500);
    EXPECT_EQ(dialog.intArribaCancelar(), 2950);
    // The layout is in twips, 15 to a pixel: 3950 / 15 gives 263 pixels, the fraction dropped.
    EXPECT_EQ(dialog.height(), 3950 / 15);
    auto* label = control<QLabel>(dialog, "lblEntradaTexto", 10);
    ASSERT_NE(label, nullptr);
    // Finding the text at position 0 is a test of the prefix; the dots are filler after the
    // entry's name, 89 characters of it here.
    EXPECT_EQ(text(label).rfind("Clave10 . . .", 0), 0u) << text(label);
    EXPECT_EQ(text(label).size(), std::string("Clave10").size() + 89);
}

TEST_F(CargarParametros, EntriesStartFromTheDialogsFileOrTheirDefaults)
{
    baseui::setPrintersForTesting({"Oficina", "Planta 2"}, "Oficina");
    add("F_DATOS", "FICHERODATOS", "/datos/defecto.txt", "SFC");
    add("IDIOMA", "IDIOMA", "C", "TXT");
    add("IMPRESORA", "IMPRESORA", "$(PRINTER)", "PRI");
    platform::IniFile::writeString(printservices::strFicheroDialogoParametros(), "Parametros", "IDIOMA", "E");
    // The blanks and the lower case are deliberate: the stored name must still select the
    // installed "Planta 2".
    platform::IniFile::writeString(printservices::strFicheroDialogoParametros(), "Parametros", "IMPRESORA", " planta 2 ");
    for (const bool valdef : {false, true}) {
        frmCargarParametros dialog;
        dialog.colPlantillaForm = &rows;
        dialog.booValdef = valdef;
        ASSERT_TRUE(dialog.booCrearControles());
        // This entry is not in the file, so only booValdef decides whether its default shows.
        // IDIOMA is in the file and stays E in both passes, although its default is C.
        EXPECT_EQ(text(control(dialog, "txtEntradaParametro", 1)), valdef ? "/datos/defecto.txt" : "") << valdef;
        EXPECT_EQ(text(control(dialog, "txtEntradaParametro", 2)), "E");
        EXPECT_EQ(control<QComboBox>(dialog, "cboLista", 3)->currentText().toStdString(), "Planta 2");
        // Qt reports a child as not visible until its window is shown, so the buttons can only be
        // checked after this.
        dialog.show();
        EXPECT_TRUE(control(dialog, "cmdEscogerFichero", 1)->isVisible());
        EXPECT_FALSE(control(dialog, "cmdEscogerFichero", 2)->isVisible());
        EXPECT_FALSE(control(dialog, "cmdEscogerFichero", 3)->isVisible());
    }
    // A printer that is not installed selects the first one.
    platform::IniFile::writeString(printservices::strFicheroDialogoParametros(), "Parametros", "IMPRESORA", "Otra");
    frmCargarParametros dialog;
    dialog.colPlantillaForm = &rows;
    ASSERT_TRUE(dialog.booCrearControles());
    EXPECT_EQ(control<QComboBox>(dialog, "cboLista", 3)->currentText().toStdString(), "Oficina");
}

TEST_F(CargarParametros, AcceptWritesEveryEntryAndCancelNothing)
{
    baseui::setPrintersForTesting({}, "");
    add("F_DATOS", "FICHERODATOS", "", "SFC");
    add("IMPRESORA", "IMPRESORA", "$(PRINTER)", "PRI");
    {
        frmCargarParametros dialog;
        dialog.colPlantillaForm = &rows;
        ASSERT_TRUE(dialog.booCrearControles());
        // The answer must be waiting before the dialog runs, because the picker asks for it inside
        // the click.
        testsupport::ui().answerFile(std::string("/datos/elegido.txt"));
        runModal(dialog, [&] {
            click(control(dialog, "cmdEscogerFichero", 1));
            click(control(dialog, "cmdCancelar"));
        });
        EXPECT_FALSE(dialog.booAceptar);
        EXPECT_EQ(testsupport::ui().boxes().at(0).title, "Seleccione un Archivo");
    }
    // The chosen path had reached the dialog, yet cancelling leaves not even an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(printservices::strFicheroDialogoParametros()));

    frmCargarParametros dialog;
    dialog.colPlantillaForm = &rows;
    ASSERT_TRUE(dialog.booCrearControles());
    testsupport::ui().answerFile(std::string("/datos/elegido.txt"));
    // The same choice as before, ended by Accept instead, so the two runs differ only in the
    // closing button.
    runModal(dialog, [&] {
        click(control(dialog, "cmdEscogerFichero", 1));
        click(control(dialog, "cmdAceptar"));
    });
    EXPECT_TRUE(dialog.booAceptar);
    EXPECT_EQ(stored("FICHERODATOS"), "/datos/elegido.txt");
    // No printer: the list's empty text is written.
    EXPECT_EQ(stored("IMPRESORA"), "");
    // One value is kept for each row, the empty printer included.
    EXPECT_EQ(dialog.colValores.count(), 2);
}

}  // namespace
