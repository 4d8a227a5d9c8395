// The draft print options dialog: pages and ranges, copies, printers, and
// its texts in both languages from the reference database.
#include "printengine/ui/F_OPCIMP.h"

#include "base/clsGesMSG.h"
#include "base/ui/PrinterList.h"
#include "platform/db/Database.h"
#include "support/FormTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

std::shared_ptr<clsGesMSG> messages(const std::string& language)
{
    static db::Database database;
    if (!database.isOpen()) {
        db::Error error;
        EXPECT_TRUE(database.open((testsupport::programFolder() / "TQ340R14.MDB").string(), {.readOnly = true}, error))
            << error.description;
    }
    auto manager = std::make_shared<clsGesMSG>();
    manager->strTabla = "WV_MENSAJES_PROIMP";
    manager->strIdioma = language;
    EXPECT_TRUE(manager->booCargar(database));
    return manager;
}

class DraftOptions : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        baseui::setPrintersForTesting({"Oficina", "Planta 2", "PDF"}, "Planta 2");
        dialog.objGestorMensajes = messages("C");
        dialog.lngPaginaMin = 1;
        dialog.lngPaginaMax = 10;
        dialog.lngPaginaActual = 3;
    }
    void TearDown() override
    {
        baseui::clearPrintersForTesting();
        FormTest::TearDown();
    }
    // Accepts with the given option, range and copies; whether it closed.
    bool accept(int option, const QString& range, const QString& copies)
    {
        bool closed = false;
        runModal(dialog, [&] {
            click(control<QRadioButton>(dialog, "optOpciones", option));
            auto* rango = control<QLineEdit>(dialog, "txtRango");
            rango->setText(range);
            control<QLineEdit>(dialog, "txtCopias")->setText(copies);
            click(control<QPushButton>(dialog, "cmd", 0));
            closed = !dialog.isVisible();
        });
        return closed;
    }
    F_OPCIMP dialog;
};

TEST_F(DraftOptions, RangesGiveThePagesInTheOrderTyped)
{
    EXPECT_TRUE(dialog.booAgregarIntervalo("1, 5, 4-8"));
    EXPECT_EQ(dialog.colPaginas, (std::vector<std::int32_t>{1, 5, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(dialog.booAgregarIntervalo("1, 2,"));
    EXPECT_EQ(dialog.colPaginas, (std::vector<std::int32_t>{1, 2}));
    for (const char* refused : {"8-4", "4-", "-4", "4-6-8", "0", "11", "1,,2", "", "a"})
        EXPECT_FALSE(dialog.booAgregarIntervalo(refused)) << refused;
}

TEST_F(DraftOptions, AcceptedRangeAndCopies)
{
    EXPECT_TRUE(accept(2, "2-3, 9", "2.5"));
    EXPECT_TRUE(dialog.booAceptar);
    EXPECT_EQ(dialog.colPaginas, (std::vector<std::int32_t>{2, 3, 9}));
    EXPECT_EQ(dialog.lngCopias, 2);
    EXPECT_EQ(dialog.strImpresora, "Planta 2");
}

TEST_F(DraftOptions, HalfCopiesGoToTheEvenNumber)
{
    EXPECT_TRUE(accept(1, "", "3.5"));
    EXPECT_EQ(dialog.lngCopias, 4);
    EXPECT_EQ(dialog.colPaginas, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(DraftOptions, NoCopiesKeepTheDialogOpen)
{
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(accept(0, "", "0"));
    EXPECT_FALSE(dialog.booAceptar);
    EXPECT_EQ(testsupport::ui().boxes().at(0).text, "El número de copias debe ser 1 o mayor.");
}

TEST_F(DraftOptions, BadRangeKeepsTheDialogOpen)
{
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(accept(2, "8-4", "1"));
    EXPECT_FALSE(dialog.booAceptar);
    EXPECT_EQ(testsupport::ui().boxes().at(0).text,
              "Las páginas indicadas no son correctas. Indique páginas y rangos de páginas del documento separados "
              "por comas, p.e: 1, 5, 4-8");
}

TEST_F(DraftOptions, CurrentPageOutsideTheDocumentStillAccepts)
{
    dialog.lngPaginaActual = 12;
    EXPECT_TRUE(accept(0, "", "1"));
    EXPECT_TRUE(dialog.booAceptar);
    EXPECT_TRUE(dialog.colPaginas.empty());
}

TEST_F(DraftOptions, UnknownPreselectedPrinterLeavesTheFirst)
{
    dialog.strImpresora = "Sótano";
    show(dialog);
    EXPECT_EQ(control<QComboBox>(dialog, "cboImpresoras")->currentText(), QStringLiteral("Oficina"));
    EXPECT_TRUE(control<QPushButton>(dialog, "cmd", 0)->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(dialog, "txtRango")->isEnabled());
}

TEST_F(DraftOptions, TextsInBasque)
{
    dialog.objGestorMensajes = messages("E");
    show(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ZIRRIBORROAK inprimatzeko aukerak"));
    EXPECT_EQ(text(control(dialog, "cmd", 1)), "&Utzi");
    EXPECT_EQ(text(control(dialog, "lbl", 0)), "Kopia kopurua");
}

class DraftOptionsNoPrinter : public testsupport::FormTest {};

TEST_F(DraftOptionsNoPrinter, AcceptStaysDisabled)
{
    baseui::setPrintersForTesting({}, "");
    F_OPCIMP dialog;
    show(dialog);
    EXPECT_FALSE(control<QPushButton>(dialog, "cmd", 0)->isEnabled());
    baseui::clearPrintersForTesting();
}

}  // namespace
