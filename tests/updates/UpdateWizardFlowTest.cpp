/*
 * Drives the update wizard's flow object from search to download to installation against a local
 * server, with the message boxes answered in advance. A test publishes a package and its
 * descriptor through the fixture, builds a flow with wizard(), and calls Siguiente() to advance.
 * The outcome is then read from the step number, the last box, the files under "Descargas" and the
 * mark that the installer leaves. Answers must be queued before the call that shows the box,
 * because the box appears inside that call.
 */
#include "updates/UpdateWizardFlow.h"

#include "UpdatesFixture.h"
#include "updates/MexlunTexts.h"
#include "updates/clsGesActualiz.h"

#include <algorithm>

namespace {

using updatestest::UpdatesFixture;

class UpdateWizardFlowTest : public UpdatesFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it creates the folders, the server, the settings and the fixed
        // clock that the tests of this class rely on.
        UpdatesFixture::SetUp();
        messages->strIdioma = "C";
        updates::CargarTextos(*messages, "GESACTS", updates::textosGesActs());
    }
    // A wizard as the update manager prepares it, for version 1.2.3.
    std::unique_ptr<UpdateWizardFlow> wizard(const std::string& descriptor)
    {
        // The settings go in before Cargar(), so a test that needs other settings or another
        // publisher key must write them before it calls this helper.
        auto flow = std::make_unique<UpdateWizardFlow>();
        flow->strArchivoINI = ini;
        flow->lngAppMajor = 1;
        flow->lngAppMinor = 2;
        flow->lngAppRevision = 3;
        flow->strCarpetaTrabajo = work.string();
        flow->strArchivoActualizaciones = descriptor;
        flow->booLogActivado = true;
        flow->objGesMsg = messages;
        // The flow gets a plain pointer to the fixture's manager, so it must not outlive the
        // fixture. A flow held in a local variable of the test body ends in time.
        flow->objGesActualiz = &manager;
        flow->lngSegundosSinDatos = 2;
        flow->Cargar(nullptr);
        return flow;
    }
    // Search and download, answering the box that warns of the time it takes.
    void toStepThree(UpdateWizardFlow& flow)
    {
        flow.Siguiente();
        // A failed ASSERT only leaves this helper, not the test that called it, so the lines after
        // the call still run.
        ASSERT_EQ(flow.intPaso(), 2);
        testsupport::ui().answerMessage(platform::vb::OK);
        flow.Siguiente();
        ASSERT_EQ(flow.intPaso(), 3) << ::testing::PrintToString(testsupport::ui().messageTexts());
    }
    // Search and download, answering both boxes: the download stays on step
    // two with a box that says why, and nothing is stored.
    void expectDownloadRefused(UpdateWizardFlow& flow, const std::string& box)
    {
        flow.Siguiente();
        // The first answer goes to the warning about time and the second to the box that gives the
        // reason. A refusal that comes before the warning needs just one answer, which is why some
        // tests below don't use this helper.
        testsupport::ui().answerMessage(platform::vb::OK);
        testsupport::ui().answerMessage(platform::vb::OK);
        flow.Siguiente();
        EXPECT_EQ(flow.intPaso(), 2);
        // The box is searched for a fragment, so callers can pass either the whole text or just
        // its telling part.
        EXPECT_NE(lastBox().find(box), std::string::npos) << lastBox();
        EXPECT_FALSE(std::filesystem::exists(work / "Descargas" / "Setup340.sh"));
    }
    static std::vector<std::string> filesIn(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // A directory is listed in no guaranteed order; sorting lets the callers compare with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string lastBox() const
    {
        // The texts are kept in the order shown, so the last one is the box that ended the step.
        // No box at all gives an empty string, and the comparison fails with a readable message
        // instead of reading past the end.
        const auto texts = testsupport::ui().messageTexts();
        return texts.empty() ? std::string() : texts.back();
    }
    std::shared_ptr<clsGesMsgDll> messages = std::make_shared<clsGesMsgDll>();
    clsGesActualiz manager;
};

TEST_F(UpdateWizardFlowTest, SameOrLowerPublishedVersionStaysOnStepOne)
{
    // The installed version is 1.2.3. Publishing 1.2.3 gives the "already up to date" box, with
    // the date taken from the descriptor, and 1.2.2 gives the "higher than the published one" box.
    // Neither leaves step one.
    const struct {
        int major, minor, revision;
        const char* box;
    } cases[] = {
        {1, 2, 3, "Su aplicación ya está actualizada con la última versión. (v1.2.3 15/01/2014 )"},
        {1, 2, 2, "Su aplicación tiene una versión superior a la disponible en Internet."},
    };
    for (const auto& c : cases) {
        auto flow = wizard(publish(c.major, c.minor, c.revision, installerBytes()));
        testsupport::ui().answerMessage(platform::vb::OK);
        flow->Siguiente();
        EXPECT_EQ(flow->intPaso(), 1);
        EXPECT_EQ(lastBox(), c.box);
    }
}

TEST_F(UpdateWizardFlowTest, NewerVersionShowsItsReportAndInstallsTheSignedPackage)
{
    auto flow = wizard(publish(2, 0, 0, installerBytes()));
    toStepThree(*flow);
    // The descriptor holds the accented letter as one byte, while the report is expected in this
    // source's encoding, so the comparison also covers the conversion. Only the report for
    // language "C" appears, not the one for "E".
    EXPECT_EQ(flow->strInforme, "Cambios de la versión\r\n- uno");
    // A fatal check, because the next lines index the collection and would read past a shorter
    // one.
    ASSERT_EQ(flow->colDetalles.size(), 6u);
    EXPECT_EQ(flow->colDetalles[2].strValor, "Setup340.sh");
    EXPECT_TRUE(flow->colDetalles[2].booNegrita);
    EXPECT_EQ(flow->colDetalles[3].strTag, (work / "Descargas").string() + "/");
    EXPECT_TRUE(std::filesystem::exists(work / "Descargas" / "Setup340.sh"));
    EXPECT_TRUE(std::filesystem::exists(work / "Descargas" / "Ostrelo.iav"));
    flow->Siguiente();
    EXPECT_TRUE(flow->booTerminarAplicacion());
    // The wizard may finish before the script has run, so the mark is waited for instead of being
    // checked once.
    EXPECT_TRUE(installerRan());
    // The date is that of the fixed clock, not the descriptor's 15/01/2014.
    EXPECT_EQ(manager.strUltimaF, "20/01/2014");
}

TEST_F(UpdateWizardFlowTest, WrongSizeOrDigestIsNotStored)
{
    // Each case spoils one value. The first announces 500 bytes for a shorter script with its true
    // digest; the second passes -1, which publishes the true size, so that only the digest is
    // wrong.
    const struct {
        std::string control;
        long size;
        const char* box;
    } cases[] = {
        {"", 500, "Tamaño del archivo Incorrecto."},
        {"0123456789ABCDEF0123456789ABCDEF", -1, "El archivo de actualizaciones no se descargó correctamente."},
    };
    for (const auto& c : cases) {
        auto flow = wizard(publish(2, 0, 0, installerBytes(), true, c.control, c.size));
        flow->Siguiente();
        testsupport::ui().answerMessage(platform::vb::OK);
        testsupport::ui().answerMessage(platform::vb::OK);
        flow->Siguiente();
        EXPECT_EQ(flow->intPaso(), 2);
        EXPECT_EQ(lastBox(), c.box);
        EXPECT_FALSE(std::filesystem::exists(work / "Descargas" / "Setup340.sh"));
    }
}

// A fresh package is proven by the digests taken while it arrived: a package
// the server changed after the publisher's descriptor and signature, in one
// byte or in its length, is never stored, whichever check catches it.
TEST_F(UpdateWizardFlowTest, PackageChangedOnTheServerIsNotStored)
{
    // The table keeps a pointer into this string, so it must live as long as the table does.
    const std::string digestBox = "El archivo de actualizaciones no se descargó correctamente.";
    const struct {
        const char* name;
        bool controlOfTheChanged;  // the descriptor agrees with the change
        // Flipping the lowest bit of byte 3 turns the "b" of "#!/bin/sh" into "c" and keeps the
        // length, so a size check can't notice it. The added line feed does change the length, but
        // there the descriptor announces the longer size too.
        void (*change)(std::string& bytes);
        const char* box;
    } cases[] = {
        {"one byte", false, [](std::string& bytes) { bytes[3] ^= 0x01; }, digestBox.c_str()},
        {"one byte, descriptor agreeing", true, [](std::string& bytes) { bytes[3] ^= 0x01; },
         "no lleva una firma válida del editor"},
        {"one byte more, descriptor agreeing", true, [](std::string& bytes) { bytes += '\n'; },
         "no lleva una firma válida del editor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A package left by an earlier round would make the check that nothing was stored fail for
        // the wrong reason.
        std::filesystem::remove_all(work / "Descargas");
        std::string changed = installerBytes();
        c.change(changed);
        // When the descriptor is made from the changed bytes, size and digest both agree with what
        // is served, and the signature is the only thing left to refuse it. Otherwise the digest
        // stops it first.
        const std::string descriptor =
            c.controlOfTheChanged ? publish(2, 0, 0, changed, false) : publish(2, 0, 0, installerBytes(), false);
        // Signed as the publisher made it, then changed on the server.
        updatestest::writeFile(served / "pub" / "Setup340.sh", installerBytes());
        publisher.sign(served / "pub" / "Setup340.sh");
        updatestest::writeFile(served / "pub" / "Setup340.sh", changed);
        auto flow = wizard(descriptor);
        expectDownloadRefused(*flow, c.box);
    }
    EXPECT_FALSE(std::filesystem::exists(testsupport::tempRoot() / "installer-ran"));
}

TEST_F(UpdateWizardFlowTest, EmptyControlRefusesThePackage)
{
    // The "-" makes publish() write an empty CONTROL; an empty argument would have made it compute
    // the right digest.
    auto flow = wizard(publish(2, 0, 0, installerBytes(), true, "-"));
    flow->Siguiente();
    testsupport::ui().answerMessage(platform::vb::OK);
    flow->Siguiente();
    EXPECT_EQ(flow->intPaso(), 2);
    EXPECT_EQ(lastBox(), "El archivo de actualizaciones no indica su código de control: no se puede comprobar su "
                         "integridad.");
    // One file served means that just the descriptor was fetched: the refusal came before the
    // package was requested.
    EXPECT_EQ(server.filesServed(), 1);
}

TEST_F(UpdateWizardFlowTest, UnsignedOrForeignPackageOrNoKeyNeverRuns)
{
    const struct {
        bool signedByPublisher;
        bool signedByStranger;
        bool keySet;
        const char* box;
    } cases[] = {
        {false, false, true, "Falta la firma del editor de 'Setup340.sh'."},
        {true, true, true, "no lleva una firma válida del editor"},
        // As shipped: no package is at fault, the installation lacks the key.
        {true, false, false, "Esta instalación no tiene la clave pública del editor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        std::filesystem::remove_all(work / "Descargas");
        // publish() without signing leaves an older signature in place, so the one from the
        // previous round has to go or the unsigned case would not be unsigned.
        std::filesystem::remove(served / "pub" / "Setup340.sh.sig");
        writeSettings(c.keySet ? publisher.publicHex() : "");
        auto flow = wizard(publish(2, 0, 0, installerBytes(), c.signedByPublisher));
        // This replaces the signature that publish() has just made, and must come after it. The
        // flow is already built, but the signature is not fetched until the download.
        if (c.signedByStranger) testsupport::SigningKey().sign(served / "pub" / "Setup340.sh");
        expectDownloadRefused(*flow, c.box);
        // With no key configured, the box has to name the setting and the file to fill in, and
        // must not mention a signature, since the package isn't what is wrong.
        if (!c.keySet) {
            EXPECT_NE(lastBox().find("ClaveEditor= de " + (program / "Actualizaciones.ini").string()), std::string::npos)
                << lastBox();
            EXPECT_EQ(lastBox().find("firma"), std::string::npos) << lastBox();
        }
    }
    EXPECT_FALSE(std::filesystem::exists(testsupport::tempRoot() / "installer-ran"));
}

TEST_F(UpdateWizardFlowTest, PackageLargerThanAnnouncedStopsAtTheSize)
{
    // Ten bytes is just the script's first line, "#!/bin/sh" and its line feed, so the real
    // package runs past the announced size while it arrives.
    auto flow = wizard(publish(2, 0, 0, installerBytes(), true, "", 10));
    expectDownloadRefused(*flow, "El archivo 'Setup340.sh' es mayor de lo admitido: no se ha descargado.");
}

// A descriptor may announce up to 2 GB: such a package is refused before
// anything is fetched.
TEST_F(UpdateWizardFlowTest, PackageAnnouncedAtTwoGigabytesIsNotFetched)
{
    // This is the largest 32-bit signed value, four times the 536,870,912 byte limit less one
    // byte. The script actually served is tiny, so the refusal can only come from the announced
    // size.
    auto flow = wizard(publish(2, 0, 0, installerBytes(), true, "", 2147483647));
    flow->Siguiente();
    ASSERT_EQ(flow->intPaso(), 2);
    testsupport::ui().answerMessage(platform::vb::OK);
    flow->Siguiente();
    EXPECT_EQ(flow->intPaso(), 2);
    EXPECT_EQ(lastBox(), "La actualización anuncia un archivo de 2.147.483.647 bytes, más de los 536.870.912 que se "
                         "admiten: no se descarga.");
    // The descriptor stored by the search is alone in the folder, without a partial package or a
    // signature.
    EXPECT_EQ(filesIn(work / "Descargas"), std::vector<std::string>{"Ostrelo.iav"});
}

// The package is fetched into "Descargas" and kept there once: no copy of it
// is left in the temporary folder.
TEST_F(UpdateWizardFlowTest, OneCopyOfThePackageIsKept)
{
    auto flow = wizard(publish(2, 0, 0, installerBytes()));
    toStepThree(*flow);
    EXPECT_EQ(filesIn(work / "Descargas"), (std::vector<std::string>{"Ostrelo.iav", "Setup340.sh", "Setup340.sh.sig"}));
    // The copies are looked for by content, so one kept under another name would be found as well.
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::tempFolder()))
        EXPECT_NE(updatestest::readFile(entry.path()), installerBytes()) << entry.path();
}

TEST_F(UpdateWizardFlowTest, StoredPackageChangedAfterTheDownloadNeverRuns)
{
    auto flow = wizard(publish(2, 0, 0, installerBytes()));
    toStepThree(*flow);
    // Same size, other content: the digest and the signature no longer match.
    std::string bytes = installerBytes();
    // The second byte from the end is the quote that closes the path, just before the line feed.
    bytes[bytes.size() - 2] = 'X';
    updatestest::writeFile(work / "Descargas" / "Setup340.sh", bytes);
    testsupport::ui().answerMessage(platform::vb::OK);
    flow->Siguiente();
    EXPECT_FALSE(flow->booTerminarAplicacion());
    EXPECT_EQ(flow->intPaso(), 3);
    EXPECT_EQ(lastBox(), "El archivo de actualizaciones no se descargó correctamente.");
    EXPECT_FALSE(std::filesystem::exists(testsupport::tempRoot() / "installer-ran"));
}

TEST_F(UpdateWizardFlowTest, PackageOnAnotherHostIsRefused)
{
    const std::string address = publish(2, 0, 0, installerBytes());
    std::string text = updatestest::readFile(served / "pub" / "Ostrelo.iav");
    const std::string mine = server.ftpUrl("pub/Setup340.sh");
    // Only the host changes, from the server's own to another loopback address; port, path, size
    // and digest stay valid. The refusal therefore comes from the host alone, and already on step
    // one, before any download.
    text.replace(text.find(mine), mine.size(), "ftp://127.0.0.2:" + std::to_string(server.ftpPort()) + "/pub/Setup340.sh");
    updatestest::writeFile(served / "pub" / "Ostrelo.iav", text);
    auto flow = wizard(address);
    testsupport::ui().answerMessage(platform::vb::OK);
    flow->Siguiente();
    EXPECT_EQ(flow->intPaso(), 1);
    EXPECT_NE(lastBox().find("no pertenece al servidor de actualizaciones"), std::string::npos) << lastBox();
    // Finding the text at position 0 with rfind() is a test for "starts with"; what follows the
    // prefix is left open.
    EXPECT_EQ(lastBox().rfind("El archivo de actualizaciones está dañado, pruebe a descargarlo de nuevo\r\n\r\nError: ", 0),
              0u);
}

TEST_F(UpdateWizardFlowTest, FailedSearchOffersTheStoredDescriptor)
{
    const std::string address = publish(2, 0, 0, installerBytes());
    {
        // This first search succeeds and leaves the descriptor in "Descargas", which is the copy
        // the second wizard offers once the server no longer has it.
        auto flow = wizard(address);
        flow->Siguiente();
        ASSERT_EQ(flow->intPaso(), 2);
    }
    std::filesystem::remove(served / "pub" / "Ostrelo.iav");
    auto flow = wizard(address);
    testsupport::ui().answerMessage(platform::vb::Yes);
    flow->Siguiente();
    EXPECT_EQ(flow->intPaso(), 2);
    EXPECT_EQ(lastBox().rfind("No se puede recuperar el archivo de actualizaciones.\r\n\r\n"
                              "¿Desea utilizar el archivo recuperado anteriormente? ",
                              0),
              0u);
}

TEST_F(UpdateWizardFlowTest, BackupButtonClosesAndAsksForTheBackup)
{
    auto flow = wizard(publish(2, 0, 0, installerBytes()));
    testsupport::ui().answerMessage(platform::vb::OK);
    flow->CopiaSeguridad();
    // The two flags are separate: asking for the backup must not also ask the application to end
    // for an installation.
    EXPECT_TRUE(flow->booLanzarCopiaSeguridad());
    EXPECT_FALSE(flow->booTerminarAplicacion());
    EXPECT_EQ(lastBox().rfind("Recuerde que una vez", 0), 0u);
}

}  // namespace
