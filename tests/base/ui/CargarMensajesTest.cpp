// Captions from a message table in the print module's modes: "MSG:" tags,
// "TTT:" tooltips, and the code itself when the table has no text.
#include "base/ui/CargarMensajes.h"

#include "base/clsGesMSG.h"
#include "support/FormTest.h"
#include "support/TestEnvironment.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace {

using testsupport::ui;

class PrintCaptions : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        auto add = [&](const char* code, const char* cas, const char* eus) {
            auto pair = std::make_shared<runtime::Collection>();
            pair->add(runtime::Variant(std::string(cas)), "C");
            pair->add(runtime::Variant(std::string(eus)), "E");
            messages.colMensajes->add(runtime::Variant(pair), code);
        };
        add("ACEPTAR_BOTON", "Aceptar", "Onartu");
        add("MOVER", "Mover", "Mugitu");
        add("CENTRAR", "", "");
        add("TITULO_LISTA_PAGINAS", "Lista de páginas", "Orrien zerrenda");
    }
    clsGesMSG messages;
};

TEST_F(PrintCaptions, PrefixedTagsAndTooltipsTakeTheirTexts)
{
    for (const char* language : {"C", "E"}) {
        SCOPED_TRACE(language);
        messages.strIdioma = language;
        const bool cas = std::string(language) == "C";
        QDialog window;
        auto* accept = new QPushButton(QStringLiteral("x"), &window);
        baseui::setTag(accept, " msg: aceptar_boton ");
        accept->setToolTip(QStringLiteral("ttt:mover"));
        auto* positional = new QLabel(QStringLiteral("IZ"), &window);
        baseui::setTag(positional, "IZ");
        auto* bare = new QLabel(QStringLiteral("igual"), &window);
        baseui::setTag(bare, "MSG:");
        auto* empty = new QPushButton(QStringLiteral("y"), &window);
        empty->setToolTip(QStringLiteral("TTT:CENTRAR"));
        auto* plain = new QPushButton(QStringLiteral("z"), &window);
        plain->setToolTip(QStringLiteral("Sin código"));
        baseui::CargarMensajes(&window, messages, "TITULO_LISTA_PAGINAS", true);
        EXPECT_EQ(window.windowTitle().toStdString(), cas ? "Lista de páginas" : "Orrien zerrenda");
        EXPECT_EQ(accept->text().toStdString(), cas ? "Aceptar" : "Onartu");
        EXPECT_EQ(accept->toolTip().toStdString(), cas ? "Mover" : "Mugitu");
        EXPECT_EQ(positional->text().toStdString(), "IZ");
        EXPECT_EQ(bare->text().toStdString(), "igual");
        EXPECT_EQ(empty->toolTip().toStdString(), "CENTRAR");
        EXPECT_EQ(plain->toolTip().toStdString(), "Sin código");
        EXPECT_TRUE(ui().boxes().empty());
    }
}

TEST_F(PrintCaptions, AMissingCodeShowsTheCodeAfterItsBox)
{
    QDialog window;
    auto* button = new QPushButton(QStringLiteral("x"), &window);
    baseui::setTag(button, "MSG:NUM_COPIAS");
    ui().answerMessage(platform::vb::OK);
    baseui::CargarMensajes(&window, messages, "", true);
    EXPECT_EQ(button->text().toStdString(), "NUM_COPIAS");
    EXPECT_EQ(ui().messageTexts(),
              std::vector<std::string>{"No se pudo encontrar el mensaje 'NUM_COPIAS' en el idioma 'C'."});
}

TEST_F(PrintCaptions, WithoutThePrefixTheWholeTagIsTheCode)
{
    QDialog window;
    auto* button = new QPushButton(QStringLiteral("x"), &window);
    baseui::setTag(button, " aceptar_boton");
    button->setToolTip(QStringLiteral("TTT:MOVER"));
    baseui::CargarMensajes(&window, messages, "", false);
    EXPECT_EQ(button->text().toStdString(), "Aceptar");
    EXPECT_EQ(button->toolTip().toStdString(), "Mover");
}

TEST_F(PrintCaptions, AMissingCaptionCodeLeavesAnEmptyCaption)
{
    QDialog window;
    window.setWindowTitle(QStringLiteral("Propio"));
    ui().answerMessage(platform::vb::OK);
    baseui::CargarMensajes(&window, messages, "NO_ESTA", true);
    EXPECT_EQ(window.windowTitle().toStdString(), "");
}

}  // namespace
