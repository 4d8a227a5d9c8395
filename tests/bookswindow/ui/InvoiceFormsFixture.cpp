#include "InvoiceFormsFixture.h"

#include "books/BookServices.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "bookswindow/ui/ShellServices.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "screens/clsGestorPantallas.h"

namespace bookswindowtest {

void InvoiceFormsTest::SetUp()
{
    FormTest::SetUp();
    const std::string reference = (testsupport::programFolder() / "TQ340R14.MDB").string();
    auto storage = std::make_shared<data::clsInterfazAlmacDAO36>();
    ASSERT_TRUE(storage->booConectar(reference, false, true, 2014));
    books::BookServices services;
    services.objetos = std::make_shared<objects::clsgestorObjetos>();
    ASSERT_TRUE(services.objetos->booCargarGestorObjetos(storage->Dtb.get(), "OBJETOS"));
    services.mensajes = std::make_shared<clsGestorMensajes>();
    ASSERT_TRUE(services.mensajes->booInicializar(reference, "CLS", "LISTADOS", 2014));
    books::installBookServices(std::move(services));
    bookswindowui::ShellServices shell;
    shell.pantallas = std::make_shared<clsGestorPantallas>();
    ASSERT_TRUE(shell.pantallas->booCargarGestorPantallas(runtime::Variant(storage), 2014));
    shell.ficheroIni = (testsupport::installFolder() / "Ostrelo.INI").string();
    bookswindowui::installShellServices(std::move(shell));
    ASSERT_TRUE(testsupport::ui().boxes().empty());
}

void InvoiceFormsTest::TearDown()
{
    bookswindowui::installShellServices({});
    books::installBookServices({});
    FormTest::TearDown();
}

void InvoiceFormsTest::setLanguage(const std::string& language)
{
    books::bookServices().idioma = language;
}

}  // namespace bookswindowtest
