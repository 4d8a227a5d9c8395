// The viewer window: the remembered file, the tree of a plain file and of a
// password-protected online-filing archive, Show, the listing to a text
// file and to the printer, and no closing while a load runs.
#include "viewer/ui/F_PANTALLA_VISOR.h"

#include "VisorFixture.h"
#include "base/QLG_FINI.h"
#include "base/ui/F_AVANCE.h"
#include "base/ui/PrinterList.h"
#include "platform/Clock.h"
#include "platform/zip/clsCompresorZip.h"
#include "support/FormTest.h"
#include "viewer/ui/F_DatoFormat.h"
#include "viewer/ui/ModeloArbolVisor.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QTreeView>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using viewerui::F_PANTALLA_VISOR;

// Gives the tests an initialised viewer and a file of four records: a declarant with two invoices,
// then one with none. The viewer is a member because the windows keep working with the pointer
// they are given.
class ViewerWindow : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // A fatal failure in SetUp keeps the test's body from running on a viewer that is not
        // ready.
        ASSERT_TRUE(viewertest::prepararVisor(visor));
        fichero = viewertest::escribirFichero(
            "DATOS.340", {viewertest::registro1("12345678Z"), viewertest::registro2("FAC001"),
                          viewertest::registro2("FAC002"), viewertest::registro1("87654321X")});
    }
    // Writes the key from which the window takes its last file. It must be called before the
    // window is shown, as the load happens at the first showing.
    void recordar(const std::string& ruta) { QLG_FINI::EscribirClaveIni(visor.strFicheroConfiguracion, "Visor", "Fichero", ruta); }
    viewer::clsVisor visor;
    std::string fichero;
};

// The remembered path was never created. The window is expected to open as usual with "..." for
// the file, and the test queues no answer for a message.
TEST_F(ViewerWindow, AMissingRememberedFileLeavesTheTreeEmpty)
{
    recordar((testsupport::tempFolder() / "NO_ESTA.340").string());
    F_PANTALLA_VISOR ventana(&visor);
    show(ventana);
    EXPECT_EQ(ventana.lblFichero()->text().toStdString(), "...");
    EXPECT_TRUE(ventana.arbol().booVacio());
    EXPECT_EQ(ventana.windowTitle().toStdString(), "Visor");
    EXPECT_EQ(text(control(ventana, "lblBoton", 3)), "Imprimir");
}

TEST_F(ViewerWindow, LoadsTheRememberedFileAtFirstShowing)
{
    recordar(fichero);
    F_PANTALLA_VISOR ventana(&visor);
    show(ventana);
    // Four nodes in the flat list, one per record, appear in the tree as two top rows, the first
    // with two children. strPrefijo is the first declarant's tax id, which also begins the name of
    // the text listing.
    ASSERT_EQ(ventana.arbol().nodos.size(), 4u);
    EXPECT_EQ(ventana.strPrefijo(), "12345678Z");
    QTreeView* arbol = ventana.Arbol();
    EXPECT_EQ(arbol->model()->rowCount(), 2);
    const QModelIndex primero = arbol->model()->index(0, 0);
    EXPECT_EQ(primero.data().toString().toStdString(), "Declarante: 12345678Z");
    EXPECT_EQ(arbol->model()->rowCount(primero), 2);
    EXPECT_TRUE(arbol->isExpanded(primero));
    // Every control is given back its state after the load.
    EXPECT_TRUE(control(ventana, "cmdBoton", 0)->isEnabled());
}

// Without a current row the button answers with a message. With one, the field window must show
// the values of that very record.
TEST_F(ViewerWindow, ShowNeedsASelectedRecordAndReadsItAgain)
{
    recordar(fichero);
    F_PANTALLA_VISOR ventana(&visor);
    show(ventana);
    testsupport::ui().answerMessage(1);
    ventana.Click_Boton(F_PANTALLA_VISOR::Mostrar);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "Seleccione un registro.");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Visor");

    QTreeView* arbol = ventana.Arbol();
    // Row 1 under the first declarant is its second invoice, FAC002. Taking the first one would
    // not tell a correct position from a default of zero.
    const QModelIndex factura = arbol->model()->index(1, 0, arbol->model()->index(0, 0));
    arbol->setCurrentIndex(factura);
    std::string titulo, valor;
    // Queued before the click because Click_Boton does not come back until the field window is
    // closed. The timer fires in that window's event loop, notes title and value, and closes it;
    // without the close the test would hang.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* campos = qobject_cast<viewerui::F_DatoFormat*>(w); campos && campos->isVisible()) {
                titulo = campos->windowTitle().toStdString();
                // Row 1 is REF, the second field of format "2", and column 2 holds the values.
                if (auto* item = campos->GridValorCampo()->item(1, 2)) valor = item->text().toStdString();
                campos->close();
            }
    });
    ventana.Click_Boton(F_PANTALLA_VISOR::Mostrar);
    EXPECT_EQ(titulo, "Datos del registro Factura: FAC002");
    EXPECT_EQ(valor, "FAC002");
}

// Checks the whole life of the extracted file: it exists while the window is open, in a folder of
// its own one level below the installation folder, and closing the window removes both.
TEST_F(ViewerWindow, OpensAPasswordProtectedArchiveWithTheSettingsPassword)
{
    const std::string clave = "Clave de prueba visor ";  // 22 letters and blanks
    ASSERT_EQ(clave.size(), 22u);
    const std::string archivo = (testsupport::tempFolder() / "ENVIO.ZIP").string();
    {
        // Of the three lines just the SUBREG one carries a record, hence the single node expected
        // below.
        const std::string dentro = viewertest::escribirFichero(
            "XUQNET.TXT", {"<ENVIO>", "<SUBREG>" + viewertest::registro1("12345678Z") + "</SUBREG>", "</ENVIO>"});
        // The block destroys the zip object before the window opens the archive.
        platform::clsCompresorZip zip;
        zip.strPassword = clave;
        zip.AddFile(dentro);
        ASSERT_TRUE(zip.booComprimir(archivo));
    }
    visor.strClaveArchivo = clave;
    F_PANTALLA_VISOR ventana(&visor);
    show(ventana);
    ventana.CargarArbol(archivo);
    ASSERT_TRUE(ventana.booModoInternet());
    ASSERT_EQ(ventana.arbol().nodos.size(), 1u);
    // Copied while the window is open, so that the path can still be checked after the close.
    const fs::path extraido = ventana.strFicheroExtraido();
    // Out of the program folder, in the user's own installation folder.
    EXPECT_EQ(extraido.parent_path().parent_path(), testsupport::installFolder());
    EXPECT_TRUE(fs::exists(extraido));
    ventana.close();
    EXPECT_FALSE(fs::exists(extraido));
    EXPECT_FALSE(fs::exists(extraido.parent_path()));

    // With a wrong password the tree stays empty and the window tells the
    // zip facade's reason in its one box; nothing shows the password. The
    // archive, remembered, is loaded at the first showing.
    visor.strClaveArchivo = "otra";
    F_PANTALLA_VISOR otra(&visor);
    // Queued before show(), because the failing load runs during it.
    testsupport::ui().answerMessage(1);
    show(otra);
    EXPECT_TRUE(otra.arbol().booVacio());
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    const auto& box = testsupport::ui().boxes()[0];
    EXPECT_EQ(box.title, "Cargar Arbol");
    EXPECT_NE(box.text.find("está dañado"), std::string::npos) << box.text;
    EXPECT_EQ(box.text.find(clave), std::string::npos);
}

TEST_F(ViewerWindow, ListsToATextFileAndOpensIt)
{
    recordar(fichero);
    visor.booImprimiraFic = true;
    visor.strRutaFicImp = testsupport::tempFolder().string();
    runtime::Date momento;
    // The parts go day, month, year, hour, minute, second: 5 March 2014 at 09:07:02 becomes the
    // 20140305090702 of the file name.
    ASSERT_TRUE(runtime::Date::fromParts(5, 3, 2014, 9, 7, 2, momento));
    // installClock hands back the clock it replaces. It is kept here and put back right after the
    // listing, ahead of the checks, so a failed ASSERT cannot leave the fixed time to later tests.
    auto reloj = platform::installClock(std::make_unique<platform::FixedClock>(momento));
    F_PANTALLA_VISOR ventana(&visor);
    show(ventana);
    ventana.Click_Boton(F_PANTALLA_VISOR::Imprimir);
    platform::installClock(std::move(reloj));
    const fs::path listado = testsupport::tempFolder() / "VISOR" / "12345678Z_20140305090702.txt";
    EXPECT_TRUE(fs::exists(listado));
    ASSERT_EQ(openedLinks().size(), 1u);
    EXPECT_EQ(openedLinks()[0], listado.string());
}

// Cancelling is the user's own decision: the choice is asked once and no message follows.
TEST_F(ViewerWindow, APrinterChoiceCancelledPrintsNothing)
{
    recordar(fichero);
    int elegidas = 0;
    viewer::installPrinterChoice([&](viewer::clsVisor&, const std::string&) {
        ++elegidas;
        return false;
    });
    visor.booPosibilidadElegirImpresora = true;
    F_PANTALLA_VISOR ventana(&visor);
    show(ventana);
    ventana.Click_Boton(F_PANTALLA_VISOR::Imprimir);
    EXPECT_EQ(elegidas, 1);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    // Removed before the test ends, since the lambda refers to the local counter.
    viewer::installPrinterChoice({});
}

// The close is tried when the load's progress window comes up, inside the
// load itself, however fast the build reads the file.
class CloseWhenProgressShows : public QObject {
public:
    explicit CloseWhenProgressShows(QWidget& p_Ventana) : m_ventana(p_Ventana) {}
    bool tried = false;
    bool closed = false;
    bool active = false;

protected:
    // Installed on the application, it sees the events of all the objects and waits for the first
    // F_AVANCE to show. It returns false, so the event goes on to its receiver.
    bool eventFilter(QObject* p_Objeto, QEvent* p_Evento) override
    {
        if (!tried && p_Evento->type() == QEvent::Show && dynamic_cast<baseui::F_AVANCE*>(p_Objeto)) {
            // Set before the close, which sends events of its own through this same filter; a
            // second attempt would overwrite the first result.
            tried = true;
            closed = m_ventana.close();
            // Read inside the load, as booActivo is expected to be false once the window has
            // closed. The cast relies on the constructor having been given an F_PANTALLA_VISOR.
            active = static_cast<F_PANTALLA_VISOR&>(m_ventana).booActivo;
        }
        return false;
    }

private:
    QWidget& m_ventana;
};

TEST_F(ViewerWindow, RefusesToCloseWhileALoadRuns)
{
    std::vector<std::string> lineas;
    // Gives 20 declarants with nine invoices each. Adding 100000 and dropping the first digit pads
    // the number: 7 becomes 100007, then "00007", so REF gets the six characters "F00007".
    for (int i = 0; i < 200; ++i) lineas.push_back(i % 10 == 0 ? viewertest::registro1("12345678Z") : viewertest::registro2("F" + std::to_string(100000 + i).substr(1)));
    const std::string grande = viewertest::escribirFichero("GRANDE.340", lineas);
    F_PANTALLA_VISOR ventana(&visor);
    show(ventana);
    CloseWhenProgressShows intento(ventana);
    // Installed after the first showing, so that the attempt belongs to the load started by
    // Buscar.
    qApp->installEventFilter(&intento);
    testsupport::ui().answerFile(grande);
    ventana.Click_Boton(F_PANTALLA_VISOR::Buscar);
    qApp->removeEventFilter(&intento);
    EXPECT_EQ(ventana.arbol().nodos.size(), 200u);
    EXPECT_EQ(ventana.lblFichero()->text().toStdString(), grande);
    ASSERT_TRUE(intento.tried);
    EXPECT_FALSE(intento.closed);
    EXPECT_TRUE(intento.active);
    // The refusal lasts no longer than the load: the same window now closes.
    EXPECT_TRUE(ventana.close());
    EXPECT_FALSE(ventana.booActivo);
}

}  // namespace
