/*
 * Downloads files from a local server through clsXUQ_FTP and checks the copy on disk, the message
 * and the final state. The transfer takes its texts from a GESACTS table and reports progress by
 * calling invoke on a receiver object. That receiver records the notices and can ask for a cancel
 * from inside one, while the download is still running. Failed downloads are checked to leave no
 * local file behind.
 */
#include "updates/clsXUQ_FTP.h"

#include "UpdatesFixture.h"
#include "base/QLG_FIC.h"
#include "platform/Dispatchable.h"
#include "runtime/Collection.h"
#include "updates/MexlunTexts.h"

namespace {

using updatestest::UpdatesFixture;

// A progress receiver that records the states and may ask for a cancel.
class Receiver : public runtime::Object, public platform::Dispatchable {
public:
    clsXUQ_FTP* transfer = nullptr;
    // Counts from 1. The default of -1 never equals the number of notices, so such a receiver only
    // records.
    int cancelAtNotice = -1;
    std::vector<std::pair<std::int32_t, std::int32_t>> notices;
    bool invoke(const std::string&, platform::Arguments& arguments, runtime::Variant&, runtime::Error*) override
    {
        runtime::CollectionPtr notice;
        // The notice is a collection passed as the first argument, and the state and the bytes
        // read are looked up in it by key.
        arguments[0].tryGetCollection(notice);
        std::int32_t state = 0, bytes = 0;
        notice->find(runtime::Collection::Index("ESTADO"))->toLong(state);
        notice->find(runtime::Collection::Index("BYTES_LEIDOS"))->toLong(bytes);
        notices.emplace_back(state, bytes);
        // The notice has already been added, so a value of 6 asks for the cancel during the sixth
        // one. The request is made from within the transfer's own callback.
        if (static_cast<int>(notices.size()) == cancelAtNotice && transfer) transfer->Socilitud_CancelarProceso();
        return true;
    }
};

class clsXUQ_FTPTest : public UpdatesFixture {
protected:
    void SetUp() override
    {
        UpdatesFixture::SetUp();
        // 10000 bytes give two full steps of 4096 and a rest of 1808, which is why the progress
        // runs 4096, 8192, 10000.
        updatestest::writeFile(served / "pub" / "Datos.bin", std::string(10000, 'd'));
        messages->strIdioma = "C";
        updates::CargarTextos(*messages, "GESACTS", updates::textosGesActs());
        transfer.objGesMensajes = messages;
        local = (testsupport::tempRoot() / "local.bin").string();
    }
    bool download(const std::string& address, const runtime::Variant& receiver = runtime::Variant::makeNothing())
    {
        // Cleared so that a test with several downloads does not read the message of the previous
        // one.
        message.clear();
        return transfer.booDescargarFicheroFTP(address, local, message, receiver, state);
    }
    std::shared_ptr<clsGesMsgDll> messages = std::make_shared<clsGesMsgDll>();
    clsXUQ_FTP transfer;
    std::string local, message;
    std::int32_t state = 0;
};

TEST_F(clsXUQ_FTPTest, CopiesTheFileAndAnnouncesEveryState)
{
    auto receiver = std::make_shared<Receiver>();
    // An existing local file must be overwritten by the download.
    updatestest::writeFile(local, "old");
    ASSERT_TRUE(download(server.ftpUrl("pub/Datos.bin"), runtime::Variant(receiver))) << message;
    EXPECT_EQ(updatestest::readFile(local), std::string(10000, 'd'));
    EXPECT_EQ(state, 5);
    // State 4 is announced twice with no bytes before the first block arrives. The sixth notice is
    // therefore the first with data, and the cancel tests use that number.
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 0}, {4, 4096}, {4, 8192}, {4, 10000}, {5, 10000}};
    EXPECT_EQ(receiver->notices, expected);
}

TEST_F(clsXUQ_FTPTest, MissingFileIsToldAsMissingNotAsAFailedConnection)
{
    const std::string address = server.ftpUrl("pub/NoHay.bin");
    EXPECT_FALSE(download(address));
    // The server answered: no failed connection is told.
    EXPECT_EQ(message, "El servidor no tiene el archivo 'NoHay.bin'.");
    // The final state is 5 after a failure too, so it tells that the process ended and not that it
    // went well; the return value tells that.
    EXPECT_EQ(state, 5);
    EXPECT_FALSE(std::filesystem::exists(local));
}

TEST_F(clsXUQ_FTPTest, CancelConfirmedKeepsNothing)
{
    // A larger file than the fixture's leaves plenty still to come when the cancel is asked for at
    // the first block.
    updatestest::writeFile(served / "pub" / "Datos.bin", std::string(100000, 'd'));
    auto receiver = std::make_shared<Receiver>();
    receiver->transfer = &transfer;
    receiver->cancelAtNotice = 6;
    testsupport::ui().answerMessage(platform::vb::Yes);
    EXPECT_FALSE(download(server.ftpUrl("pub/Datos.bin"), runtime::Variant(receiver)));
    EXPECT_EQ(message, "Descarga cancelada por el usuario");
    EXPECT_EQ(testsupport::ui().messageTexts(), std::vector<std::string>{"¿Desea cancelar la descarga del archivo?"});
    EXPECT_FALSE(std::filesystem::exists(local));
}

TEST_F(clsXUQ_FTPTest, CancelRefusedGoesOn)
{
    auto receiver = std::make_shared<Receiver>();
    receiver->transfer = &transfer;
    receiver->cancelAtNotice = 6;
    // With No the transfer carries on from where it was and the file arrives complete.
    testsupport::ui().answerMessage(platform::vb::No);
    EXPECT_TRUE(download(server.ftpUrl("pub/Datos.bin"), runtime::Variant(receiver))) << message;
    EXPECT_EQ(updatestest::readFile(local).size(), 10000u);
}

TEST_F(clsXUQ_FTPTest, StallDropAndOverflowLeaveNoPart)
{
    // One second without data is enough to give up, which keeps the stalled case short.
    transfer.lngSegundosSinDatos = 1;
    server.setMode(testsupport::LocalFtpServer::Mode::Stall);
    EXPECT_FALSE(download(server.ftpUrl("pub/Datos.bin")));
    EXPECT_EQ(message, "El servidor no respondió a tiempo al pedir 'Datos.bin'.");
    EXPECT_FALSE(std::filesystem::exists(local));

    // The server cuts the connection after 3000 of the 10000 bytes, so a part has arrived and must
    // not stay on disk.
    server.setMode(testsupport::LocalFtpServer::Mode::DropAfter, 3000);
    EXPECT_FALSE(download(server.ftpUrl("pub/Datos.bin")));
    EXPECT_NE(message.find("La descarga de 'Datos.bin' se cortó después de"), std::string::npos) << message;
    // libcurl's own text is kept for the log, never put in the message.
    EXPECT_FALSE(transfer.strMotivoBiblioteca.empty());
    EXPECT_EQ(message.find(transfer.strMotivoBiblioteca), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(local));

    server.setMode(testsupport::LocalFtpServer::Mode::Normal);
    // One byte under the file's size. This download goes over HTTP, so the limit is checked on
    // that path as well.
    transfer.lngMaximoBytes = 9999;
    EXPECT_FALSE(download(server.httpUrl("pub/Datos.bin")));
    EXPECT_EQ(message, "El archivo 'Datos.bin' es mayor de lo admitido: no se ha descargado.");
    EXPECT_FALSE(std::filesystem::exists(local));
}

TEST_F(clsXUQ_FTPTest, WithoutATableTextsAreMarked)
{
    transfer.objGesMensajes.reset();
    EXPECT_FALSE(download("file:///etc/hostname"));
    // Without a table the built-in text is used, with the "$" in front, and the address follows
    // after a blank line.
    EXPECT_EQ(message, "$No se pudo conectar con el archivo.\r\n\r\nfile:///etc/hostname");
}

TEST_F(clsXUQ_FTPTest, TestBuildGoesToTheTestServerInCapitals)
{
    transfer.booPruebas = true;
    // Removes the last character, the slash that ends the address, because the path appended below
    // brings its own.
    const std::string test = server.ftpUrl("").substr(0, server.ftpUrl("").size() - 1);
    EXPECT_EQ(transfer.strDireccionEfectiva("ftp://publico.example/pub/Datos.bin"), test + "/PUB/DATOS.BIN");
    // Another host is not redirected; its address is only put in capitals.
    EXPECT_EQ(transfer.strDireccionEfectiva("ftp://otro.example/a.bin"), "FTP://OTRO.EXAMPLE/A.BIN");
    ASSERT_TRUE(download("ftp://publico.example/pub/Datos.bin")) << message;
    // The INI is written after the object was already used, and the next call sees the new value,
    // so it is not held from before. The server stays as written in the INI, and only the path is
    // in capitals.
    updatestest::writeFile(testsupport::settingsFolder() / "XUQFTP.INI", "[FTP_TQ]\r\nPRUEBAS=ftp://elsewhere\r\n");
    EXPECT_EQ(transfer.strDireccionEfectiva("ftp://publico.example/a"), "ftp://elsewhere/A");
}

}  // namespace
