// The print module's own start-up fills every seam of the print engine and of
// the driver with the real piece, so that none of them refuses in a run.
#include "prelmo/ui/ComponentesPrelmo.h"

#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsFicFC_XML.h"
#include "printengine/ui/QtPrinterSurface.h"
#include "printrules/clsValidaciones.h"
#include "support/FormTest.h"
#include "xmlformat/clsFicFC_XML.h"

namespace {

// Each test runs the real start-up, which sets state held by the print engine and not by the
// fixture, so the teardown has to undo it.
class PrelmoStartUp : public testsupport::FormTest {
protected:
    void TearDown() override
    {
        // By now the test's local holding the surface has been destroyed, so the engine is told to
        // drop its pointer as well as the writer and preview hooks.
        printengine::installPrinterSurface(nullptr);
        printengine::installCommonFormatWriter({});
        printengine::installPreviewWindow(nullptr);
        FormTest::TearDown();
    }
};

TEST_F(PrelmoStartUp, InstallsThePrinterSurfaceThePreviewAndTheCommonFormatWriter)
{
    const auto superficie = prelmoui::InstalarComponentes();
    ASSERT_NE(superficie, nullptr);
    // The cast yields null for another type, and the assertion above rules out null, so equality
    // proves both the type and that it is the very object returned.
    EXPECT_EQ(dynamic_cast<printengineui::QtPrinterSurface*>(&printengine::printerSurface()), superficie.get());
    const std::unique_ptr<printengine::clsFicFC_XML> writer = printengine::newCommonFormatWriter();
    EXPECT_NE(dynamic_cast<xmlformat::clsFicFC_XML*>(writer.get()), nullptr);
    // Installing null hands back the hook that was in place, which is how the test reads it.
    printengine::PreviewWindow preview = printengine::installPreviewWindow(nullptr);
    EXPECT_TRUE(preview);
}

TEST_F(PrelmoStartUp, MakesTheRealValidatorOutputsAndGenerator)
{
    const auto superficie = prelmoui::InstalarComponentes();
    prelmo::Factorias factorias = prelmoui::factoriasPrelmo();
    // Stops the test here if a factory is empty, since each is called below.
    ASSERT_TRUE(factorias.validaciones && factorias.presentacion && factorias.gestorXML);
    const auto validador = factorias.validaciones();
    EXPECT_NE(dynamic_cast<printrules::clsValidaciones*>(validador.get()), nullptr);
    EXPECT_NE(factorias.presentacion(), nullptr);
    EXPECT_NE(factorias.gestorXML(), nullptr);
}

}  // namespace
