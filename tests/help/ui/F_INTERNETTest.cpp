// The help browser window over a chain of local help pages.
#include "help/ui/F_INTERNET.h"

#include "support/FormTest.h"
#include "support/TestEnvironment.h"

#include <QMenu>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using help::F_INTERNET;

// Writes a chain of small pages into the temporary folder and loads the window with the first one.
// The window is not shown yet, so a test that looks at pages calls show itself before it follows
// links.
class HelpWindow : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        folder = testsupport::tempRoot() / "_html";
        fs::create_directories(folder);
        // p0 … p11, each linking to the next; p0 has the first page's title.
        for (int i = 0; i <= 11; ++i) {
            // Page i links to page i + 1, so p11 points at p12, which is not written. The tests
            // stop at p10.
            std::ofstream page(folder / ("p" + std::to_string(i) + "_C.HTML"));
            page << "<html><head><meta charset='utf-8'><title>" << (i == 0 ? "Instrucciones" : "")
                 << "</title></head><body><p>Página " << i << "</p><a href='p" << i + 1 << "_C.HTML'>Enlace "
                 << i + 1 << "</a> <a href='https://example.org/'>fuera</a></body></html>";
        }
        window.strIdioma = "C";
        // The closing hash is the form in which the help manager passes an address without an
        // anchor. Language and address are set before Cargar, which reads them.
        window.strURL = (folder / "p0_C.HTML").string() + "#";
        window.Cargar();
    }
    std::string page(int i) const { return (folder / ("p" + std::to_string(i) + "_C.HTML")).string(); }
    // Converting to a local file leaves out the fragment, so the result can be compared with
    // page(i) directly.
    std::string shownPage() const { return window.Explorador()->source().toLocalFile().toStdString(); }
    // Follows the link of the page shown, as a click on it.
    void follow(int i) { window.SeguirEnlace(QUrl("p" + QString::number(i) + "_C.HTML")); }

    fs::path folder;
    F_INTERNET window;
};

TEST_F(HelpWindow, CaptionsFollowTheLanguage)
{
    struct Case {
        const char* language;
        const char* captions[5];
    } cases[] = {
        {"C", {"Atrás", "Adelante", "Imprimir", "Actualizar", "Salir"}},
        {"", {"Atrás", "Adelante", "Imprimir", "Actualizar", "Salir"}},
        {"EUS", {"Aurrekoa", "Hurrengoa", "Inprimatu", "Oraingotu", "Irten"}},
    };
    // The order of the keys must match the order of the captions in each case, since one index
    // serves both.
    const char* keys[5] = {"ATRAS", "ADELANTE", "IMPRIMIR", "ACTUALIZAR", "SALIR"};
    for (const Case& c : cases) {
        // Each case gets a fresh window without an address: the captions must be set even so, and
        // with no page visited neither history button is enabled. An empty language gives the same
        // captions as "C".
        F_INTERNET other;
        other.strIdioma = c.language;
        other.Cargar();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(text(other.boton(keys[i])), c.captions[i]) << c.language << keys[i];
        EXPECT_FALSE(other.boton("ATRAS")->isEnabled());
        EXPECT_FALSE(other.boton("ADELANTE")->isEnabled());
    }
}

TEST_F(HelpWindow, OpensTheFirstPageAndTitlesItsCaption)
{
    show(window);
    EXPECT_EQ(shownPage(), page(0));
    EXPECT_EQ(window.windowTitle().toStdString(), "Instrucciones");
    // p1 was written with an empty title, so the caption falls back to the general one.
    follow(1);
    // A page without a title.
    EXPECT_EQ(window.windowTitle().toStdString(), "Ayuda");
}

TEST_F(HelpWindow, FollowingLinksFillsTheBackHistory)
{
    show(window);
    follow(1);
    EXPECT_TRUE(window.boton("ATRAS")->isEnabled());
    // The page that was left goes into the history, not the one just opened.
    ASSERT_EQ(window.colAtras().size(), 1u);
    // The first page under its document title, later ones under the link's text.
    EXPECT_EQ(window.colAtras().at(0).titulo, "Instrucciones");
    EXPECT_EQ(window.colAtras().at(0).tag, page(0));
    follow(2);
    EXPECT_EQ(window.colAtras().at(0).titulo, "Enlace 1");
    EXPECT_EQ(window.menuAtras()->actions().value(0)->text().toStdString(), "Enlace 1");
    // At p10 there are ten pages behind, p0 to p9. The list holds nine, so p0 is gone and the
    // oldest entry is p1.
    for (int i = 3; i <= 10; ++i) follow(i);
    EXPECT_EQ(shownPage(), page(10));
    ASSERT_EQ(window.colAtras().size(), 9u);
    EXPECT_EQ(window.menuAtras()->actions().size(), 9);
    EXPECT_EQ(window.colAtras().at(0).tag, page(9));
    EXPECT_EQ(window.colAtras().at(8).tag, page(1));
}

TEST_F(HelpWindow, BackThenForwardReturnsToThePage)
{
    show(window);
    follow(1);
    follow(2);
    // Going back from p2 to p1 puts p2 in the forward list. Going forward uses that entry up and
    // returns p1 to the top of the back list.
    click(window.boton("ATRAS"));
    EXPECT_EQ(shownPage(), page(1));
    EXPECT_TRUE(window.boton("ADELANTE")->isEnabled());
    click(window.boton("ADELANTE"));
    EXPECT_EQ(shownPage(), page(2));
    EXPECT_FALSE(window.boton("ADELANTE")->isEnabled());
    EXPECT_TRUE(window.colAdelante().empty());
    EXPECT_EQ(window.colAtras().at(0).tag, page(1));
}

TEST_F(HelpWindow, ChoosingTheThirdBackEntryMovesTheOthersForward)
{
    show(window);
    for (int i = 1; i <= 5; ++i) follow(i);
    // Back, newest first: p4, p3, p2, p1, p0.
    window.menuAtras()->actions().value(2)->trigger();
    EXPECT_EQ(shownPage(), page(2));
    // The page left, p5, and the two passed over, p4 and p3, form the forward list. The chosen p2
    // becomes the current page and leaves the back list, so two of its five entries remain.
    ASSERT_EQ(window.colAdelante().size(), 3u);
    EXPECT_EQ(window.colAdelante().at(0).tag, page(3));  // nearest the chosen page first
    EXPECT_EQ(window.colAdelante().at(1).tag, page(4));
    EXPECT_EQ(window.colAdelante().at(2).tag, page(5));
    ASSERT_EQ(window.colAtras().size(), 2u);
    EXPECT_EQ(window.colAtras().at(0).tag, page(1));
    EXPECT_EQ(window.paginaActual().tag, page(2));
}

TEST_F(HelpWindow, RefreshReturnsToTheStartPage)
{
    show(window);
    // On the start page it only scrolls to the top.
    click(window.boton("ACTUALIZAR"));
    EXPECT_EQ(shownPage(), page(0));
    EXPECT_TRUE(window.colAtras().empty());
    follow(1);
    follow(2);
    // Away from the start page the button is a normal step of navigation: it opens p0 and puts p2,
    // the page left, on top of the back list.
    click(window.boton("ACTUALIZAR"));
    EXPECT_EQ(shownPage(), page(0));
    EXPECT_EQ(window.colAtras().at(0).tag, page(2));
    EXPECT_EQ(window.windowTitle().toStdString(), "Instrucciones");
}

TEST_F(HelpWindow, LinksOutsideTheHelpGoToTheDesktop)
{
    show(window);
    // An address outside the help is only handed over, so neither the page shown nor the history
    // may change.
    window.SeguirEnlace(QUrl("https://example.org/"));
    EXPECT_EQ(shownPage(), page(0));
    EXPECT_TRUE(window.colAtras().empty());
    ASSERT_EQ(openedLinks().size(), 1u);
    EXPECT_EQ(openedLinks()[0], "https://example.org/");
}

TEST_F(HelpWindow, ExitCloses)
{
    // The exit button has to end the dialog as accepted, unlike a window that is merely dismissed.
    const int result = runModal(window, [this] { click(window.boton("SALIR")); });
    EXPECT_EQ(result, QDialog::Accepted);
}

}  // namespace

// The hand-written help pages of both languages, as the help manager names them.
TEST_F(HelpWindow, TheHandWrittenPagesOpenInTheirLanguageAndRunNoScript)
{
    struct Case {
        const char* idioma;
        const char* titulo;
        const char* siguiente;
    } cases[] = {{"C", "Ayuda del visor de ficheros", "Datos de un registro"},
                 {"E", "Fitxategi-ikustailearen laguntza", "Erregistro baten datuak"}};
    // These pages come from the source tree, not from the temporary folder that the fixture fills.
    const fs::path fixtures = fs::path(OSTRELO_SOURCE_DIR) / "tests/help/fixtures";
    for (const Case& c : cases) {
        F_INTERNET pages;
        pages.strIdioma = c.idioma;
        pages.strURL = (fixtures / (std::string("X_") + c.idioma + ".HTML")).string() + "#";
        pages.Cargar();
        show(pages);
        EXPECT_EQ(pages.windowTitle().toStdString(), c.titulo);
        // indexOf gives -1 when the text is absent. A script whose source was shown as page text
        // would be found here.
        EXPECT_EQ(pages.Explorador()->toPlainText().indexOf("document.write"), -1);
        // The link is relative, so it has to be resolved against the folder of the page on
        // display.
        pages.SeguirEnlace(QUrl(QString("X1_") + c.idioma + ".HTML"));
        EXPECT_EQ(pages.windowTitle().toStdString(), c.siguiente);
        // Boton takes the button's key and must have the same effect as a click on it.
        pages.Boton("ATRAS");
        EXPECT_EQ(pages.windowTitle().toStdString(), c.titulo);
    }
}
