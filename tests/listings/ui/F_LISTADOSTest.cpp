// The listings window over the shipped listing definitions: the rows, the
// preview at opening, the text file and the refusals that produce nothing;
// the destination dialog's file name and its overwrite question; the
// print-selection dialog's count of copies.
#include <filesystem>
#include <fstream>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "listings/ListingsFixture.h"
#include "listings/ui/F_IMP_SEL.h"
#include "listings/ui/F_LISTADOS.h"
#include "listings/ui/F_LISTADOS_DESTINO.h"
#include "listings/ui/ListingsComponents.h"
#include "platform/ComponentRegistry.h"
#include "support/FormTest.h"

namespace {

// The listing tests' set-up, run inside a form test.
struct ListingsEnvironment : listingstest::ListingsTest {
    void TestBody() override {}
    using ListingsTest::SetUp;
    using ListingsTest::TearDown;
    using ListingsTest::addInvoices;
    using ListingsTest::book;
};

class ListingsWindowTest : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        env.SetUp();
        env.addInvoices({{"ALFA S.L.", "1000", "21", "210"}, {"BETA", "250.5", "10", "25.05"}});
    }
    void TearDown() override
    {
        env.TearDown();
        FormTest::TearDown();
    }
    std::shared_ptr<F_LISTADOS> window()
    {
        std::shared_ptr<F_LISTADOS> form;
        EXPECT_TRUE(listingsui::registerListingsComponents());
        EXPECT_TRUE(platform::ComponentRegistry::createAs("Ostrelo.F_LISTADOS", form));
        form->strNif = "B12345674";
        form->strCod_Periodo = "1T";
        form->strCod_TipoDeclaracion = "N";
        form->strDes_Declarante = "B12345674 EMPRESA DE PRUEBA";
        form->strDes_Periodo = "Primer trimestre";
        form->strDes_TipoDeclaracion = "Normal";
        form->objLibro = env.book;
        return form;
    }
    std::string preview(F_LISTADOS& form) { return control<QPlainTextEdit>(form, "txtListado")->toPlainText().toStdString(); }

    ListingsEnvironment env;
};

TEST_F(ListingsWindowTest, OpensWithEveryListingTickedAndItsPreview)
{
    auto form = window();
    show(*form);
    QTRY_VERIFY(preview(*form).find("FACTURAS EXPEDIDAS") != std::string::npos);
    auto* list = control<QTreeWidget>(*form, "lvListados");
    ASSERT_EQ(list->topLevelItemCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const bool igic = i >= 4;
        EXPECT_EQ(list->topLevelItem(i)->checkState(0), igic ? Qt::Unchecked : Qt::Checked) << i;
        EXPECT_EQ(list->topLevelItem(i)->text(0).endsWith(" (IGIC)"), igic) << i;
    }
    const std::string text = preview(*form);
    EXPECT_NE(text.find("ALFA S.L."), std::string::npos);
    EXPECT_EQ(text.find("FACTURAS RECIBIDAS"), std::string::npos);  // an empty book lists nothing
    EXPECT_EQ(text.find("(IGIC)"), std::string::npos);
    EXPECT_EQ(text.find("Total acumulado"), std::string::npos);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    form->close();
}

TEST_F(ListingsWindowTest, WritesTheTextFileAndOpensIt)
{
    auto form = window();
    show(*form);
    QTRY_VERIFY(!preview(*form).empty());
    const std::string path = (testsupport::installFolder() / "LF_TEST.TXT").string();
    form->GenerarListados("FICHERO", path);
    std::ifstream written(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(written)), {});
    EXPECT_NE(bytes.find("Total acumulado de facturas    21,00%"), std::string::npos);
    ASSERT_FALSE(openedLinks().empty());
    EXPECT_EQ(openedLinks().back(), path);
    form->close();
}

TEST_F(ListingsWindowTest, AnUnreadableBookWritesAndOpensNothing)
{
    auto form = window();
    show(*form);
    QTRY_VERIFY(!preview(*form).empty());
    db::Error error;
    ASSERT_TRUE(env.book->Dtb()->execute("DROP TABLE XUQTDAT_LF_EXP", error));
    const std::string path = (testsupport::installFolder() / "LF_TEST.TXT").string();
    const std::size_t opened = openedLinks().size();
    testsupport::ui().answerMessage(platform::vb::OK);
    form->GenerarListados("FICHERO", path);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(openedLinks().size(), opened);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "objObtenerConsultaListado");
    form->close();
}

TEST_F(ListingsWindowTest, APrinterNoLongerInstalledPrintsNothingAndSaysSo)
{
    auto form = window();
    show(*form);
    QTRY_VERIFY(!preview(*form).empty());
    testsupport::ui().answerMessage(platform::vb::OK);
    form->GenerarListados("IMPRESORA", "IMPRESORA RETIRADA");
    ASSERT_FALSE(testsupport::ui().boxes().empty());
    EXPECT_NE(testsupport::ui().boxes().back().text.find("IMPRESORA RETIRADA"), std::string::npos);
    form->close();
}

class DestinationTest : public ListingsWindowTest {};

TEST_F(DestinationTest, ProposesTheReturnsFileNameAndAsksBeforeOverwriting)
{
    F_LISTADOS_DESTINO dialog;
    dialog.strNif = "B12345674";
    dialog.strPeriodo = "1T";
    dialog.strTipo = "N";
    const std::string folder = F_LISTADOS_DESTINO::strCarpetaListados();
    std::filesystem::create_directories(folder);
    { std::ofstream(folder + "/LF_B12345674_1T_N_20141217.TXT") << "x"; }
    runModal(dialog, [&] {
        EXPECT_EQ(text(control(dialog, "txtFichero")), "LF_B12345674_1T_N_20141217.TXT");
        control<QRadioButton>(dialog, "Opt", 1)->setChecked(true);
        testsupport::ui().answerMessage(platform::vb::No);
        dialog.Cmd_Click(0);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.booAceptar);
        testsupport::ui().answerMessage(platform::vb::Yes);
        dialog.Cmd_Click(0);
    });
    EXPECT_TRUE(dialog.booAceptar);
    EXPECT_TRUE(dialog.booGenerarFichero);
    EXPECT_EQ(dialog.strFicheroSalida, folder + "/LF_B12345674_1T_N_20141217.TXT");
    EXPECT_EQ(testsupport::ui().boxes().back().text, "El fichero ya existe, ¿Desea sobre-escribirlo?");
}

class PrintSelectionTest : public ListingsWindowTest {};

TEST_F(PrintSelectionTest, AcceptsOnlyAPositiveNumberOfCopies)
{
    const struct {
        const char* typed;
        bool accepted;
        std::int32_t copies;
    } cases[] = {{"0", false, 0}, {"ab", false, 0}, {"", false, 0}, {"-3", false, -3}, {"12", true, 12}};
    for (const auto& c : cases) {
        F_IMP_SEL dialog;
        dialog.strTitulo = "Declarantes";
        testsupport::ui().clear();
        runModal(dialog, [&] {
            EXPECT_EQ(text(control(dialog, "txt", 1)), "1");
            EXPECT_EQ(text(control(dialog, "Cmd", 0)), "Aceptar");
            control<QLineEdit>(dialog, "txt", 1)->setText(c.typed);
            if (!c.accepted) testsupport::ui().answerMessage(platform::vb::OK);
            dialog.Cmd_Click(0);
        });
        EXPECT_EQ(dialog.booAceptarPulsado, c.accepted) << c.typed;
        EXPECT_EQ(dialog.lngCopias, c.copies) << c.typed;
        if (!c.accepted) {
            ASSERT_FALSE(testsupport::ui().boxes().empty());
            EXPECT_EQ(testsupport::ui().boxes().back().text, "El número de copias debe ser mayor que cero.");
            EXPECT_EQ(testsupport::ui().boxes().back().title, "Declarantes");
        }
    }
}

}  // namespace
