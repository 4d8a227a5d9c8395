/*
 * Drives ParamAppDialog without a window: a test sets its fields, calls Cargar, booAceptar or
 * BorrarArchivoCSA, and looks at the fields, the message boxes and the ini file. Cargar turns the
 * ini into choices and booAceptar checks the choices before writing them back. A refused entry
 * shows a message, moves intPagina to the page concerned and leaves the ini as it was. Answers to
 * message boxes are queued before the call that shows them.
 */
#include "updates/ParamAppDialog.h"

#include "UpdatesFixture.h"
#include "base/QLG_FINI.h"
#include "platform/IniDocument.h"
#include "updates/MexlunTexts.h"

namespace {

namespace fs = std::filesystem;

class ParamAppDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp sets the path but creates no file, so a test that never calls write() starts
        // without an ini.
        ini = (testsupport::tempRoot() / "Ostrelo.INI").string();
        messages->strIdioma = "C";
        updates::CargarTextos(*messages, "PARSAPP", updates::textosParsApp());
        dialog.objGesMsg = messages;
        dialog.strIni = ini;
        // The folder /prog need not exist: for the network check, the file names are looked for in
        // the chosen network folder.
        dialog.strBaseDatosEscritura = "/prog/TQ340W14.MDB";
        dialog.strBaseDatosRed = "/prog/TQ340N14.MDB";
    }
    void write(const std::string& text) { updatestest::writeFile(ini, text); }
    std::optional<std::string> key(const char* section, const char* name) const
    {
        platform::IniDocument document;
        document.load(ini);
        return document.value(section, name);
    }
    std::string ini;
    std::shared_ptr<clsGesMsgDll> messages = std::make_shared<clsGesMsgDll>();
    ParamAppDialog dialog;
};

TEST_F(ParamAppDialogTest, LoadsTheChoicesFromTheIni)
{
    const struct {
        const char* text;
        int check;
        const char* interval;
        bool network;
        const char* folder;
        bool backup;
    } cases[] = {
        {"", ParamAppDialog::Nunca, "", false, "", false},
        {"[Actualizacion]\r\nAutomatica=s\r\nPeriodo=7\r\n", ParamAppDialog::CadaDias, "7", false, "", false},
        {"[Actualizacion]\r\nAutomatica=S\r\nPeriodo=0\r\n", ParamAppDialog::Siempre, "", false, "", false},
        {"[Actualizacion]\r\nAutomatica=N\r\nPeriodo=7\r\n[Instalacion]\r\nTipoInstalacion=red\r\nCarpetaRed= /srv \r\n"
         "[CSA]\r\nActiva=s\r\n",
         ParamAppDialog::Nunca, "", true, "/srv", true},
    };
    // One dialog serves all cases, so Cargar must reset the fields: the interval 7 of the second
    // case has to be empty again in the third. A period of 0 with automatic checking means check
    // at each start, and with Automatica=N the period is ignored.
    for (const auto& c : cases) {
        write(c.text);
        dialog.Cargar();
        EXPECT_EQ(dialog.intComprobar, c.check) << c.text;
        EXPECT_EQ(dialog.strIntervalo, c.interval);
        EXPECT_EQ(dialog.booRed, c.network);
        EXPECT_EQ(dialog.strCarpetaRed, c.folder);
        EXPECT_EQ(dialog.booCSA, c.backup);
    }
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text after a leading number is
// dropped; zero or no number gives an empty box.
TEST_F(ParamAppDialogTest, IntervalBoxRoundsHalvesToEven)
{
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"7.6", "8"}, {"2.5", "2"}, {"3.5", "4"}, {"abc", ""}, {"0", ""}, {" 12 dias", "12"}};
    for (const auto& c : cases) EXPECT_EQ(ParamAppDialog::strNormalizarIntervalo(c.typed), c.shown) << c.typed;
}

TEST_F(ParamAppDialogTest, EmptyIntervalIsRefusedAndNothingIsWritten)
{
    write("[Actualizacion]\r\nAutomatica=N\r\n");
    const std::string before = updatestest::readFile(ini);
    dialog.Cargar();
    dialog.intComprobar = ParamAppDialog::CadaDias;
    // Starts on another page, so the 0 expected below shows that the refusal moved the dialog.
    dialog.intPagina = 2;
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(dialog.booAceptar());
    EXPECT_EQ(dialog.intPagina, 0);
    EXPECT_EQ(testsupport::ui().messageTexts(),
              std::vector<std::string>{"Debe introducir un número de días superior a Cero"});
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Configuración de la aplicación");
    EXPECT_EQ(updatestest::readFile(ini), before);
}

TEST_F(ParamAppDialogTest, NetworkFolderWithoutTheDatabasesIsRefused)
{
    const fs::path folder = testsupport::tempRoot() / "red";
    fs::create_directories(folder);
    // Just one of the two databases is put there, which must not be enough. The message then lists
    // both required paths, including the one that exists.
    updatestest::writeFile(folder / "TQ340W14.MDB", "x");
    dialog.Cargar();
    dialog.booRed = true;
    const struct {
        std::string folder;
        std::string message;
    } cases[] = {
        {"  ", "Debe indicar la carpeta de Red de Instalación de la aplicación"},
        {(testsupport::tempRoot() / "nada").string(), "No se encuentra la carpeta de Red"},
        {folder.string(), "La carpeta de Red seleccionada no contiene una instalación en Red\r\n\r\n"
                          "No se han encontrado los archivos necesarios\r\n\r\n" +
                              (folder / "TQ340N14.MDB").string() + "\r\n" + (folder / "TQ340W14.MDB").string()},
    };
    for (const auto& c : cases) {
        testsupport::ui().clear();
        dialog.strCarpetaRed = c.folder;
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(dialog.booAceptar());
        EXPECT_EQ(dialog.intPagina, 1);
        EXPECT_EQ(testsupport::ui().messageTexts(), std::vector<std::string>{c.message});
    }
    // All three refusals must come before the first write, so the ini has still not been created.
    EXPECT_FALSE(fs::exists(ini));
}

// Known keys are changed in place, while the comment and the foreign key Otra stay. Missing
// sections are appended. Choosing Siempre empties Periodo, and the network folder is stored even
// though the installation is LOCAL.
TEST_F(ParamAppDialogTest, AcceptWritesEveryKeyOnce)
{
    write("; mine\r\n[Actualizacion]\r\nAutomatica=S\r\nPeriodo=7\r\nOtra=1\r\n");
    dialog.Cargar();
    dialog.intComprobar = ParamAppDialog::Siempre;
    dialog.strCarpetaRed = "/srv/ostrelo";
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_TRUE(dialog.booAceptar());
    EXPECT_EQ(testsupport::ui().messageTexts(),
              std::vector<std::string>{"Para que tengan efecto los cambios, debe reiniciar la aplicación"});
    EXPECT_EQ(updatestest::readFile(ini),
              "; mine\r\n[Actualizacion]\r\nAutomatica=S\r\nPeriodo=\r\nOtra=1\r\n[Instalacion]\r\n"
              "TipoInstalacion=LOCAL\r\nCarpetaRed=/srv/ostrelo\r\n[CSA]\r\nActiva=N\r\n");
}

TEST_F(ParamAppDialogTest, DeletesTheBackupFileAfterTheQuestion)
{
    const std::string backup = (testsupport::tempRoot() / "copias.csa").string();
    write("[CSA]\r\nArchivoCSA=" + backup + "\r\n");
    updatestest::writeFile(backup, "x");
    // Answering No ends the exchange after one box and keeps the file.
    testsupport::ui().answerMessage(platform::vb::No);
    dialog.BorrarArchivoCSA();
    EXPECT_TRUE(fs::exists(backup));
    // Two answers are queued in the order of the boxes: Yes for the question, then OK for the
    // notice that the file is gone.
    testsupport::ui().answerMessage(platform::vb::Yes);
    testsupport::ui().answerMessage(platform::vb::OK);
    dialog.BorrarArchivoCSA();
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_EQ(testsupport::ui().messageTexts().back(), "El archivo ya está eliminado");
}

}  // namespace
