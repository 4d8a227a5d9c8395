// The filing hand-over end to end against the stand-in print module: the
// parameter file key by key, the filing recorded after a clean log, the
// judgement of the log (grave, missing, unreadable, a failed exit), the
// copies kept of the last filing and the proposed names.
#include "returns/clsPresentacion340.h"

#include "returns/ReturnsFixture.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "base/B_API.h"
#include "books/BookServices.h"
#include "declarants/clsDeclarante.h"
#include "filing/FilingWindows.h"
#include "filing/PrintOptions.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/UserInterface.h"
#include "returns/clsDeclaracion340.h"
#include "runtime/Date.h"
#include "runtime/SystemTexts.h"
#include "app/TQ340_MAIN.h"
#include "returns/ControladorProceso.h"

namespace {

namespace fs = std::filesystem;
using returns::clsPresentacion340;
using returnstest::Values;

// The print options answered as the user would, and what the hand-over showed.
class AnsweringWindows : public filing::FilingWindows {
public:
    bool accept = true;
    std::string printer = "Laser Oficina", preview = " ", pdf = "/tmp/out.pdf", openPdf = "N";
    std::string taxpayer = "2", administration = "1";
    // The "?" stands for "dialog never shown": an empty text is a valid value here, since a file
    // from disk is expected to show "".
    std::string shownFin, shownPdf, shownCopy, shownReturn = "?";
    std::vector<std::string> viewed;
    // Both counters only grow during a test, so a zero proves that the window was never reached.
    int onlineAsked = 0, optionsShown = 0;
    // Called at each round of events, while the print module runs too.
    std::function<void()> onEvents;
    // The callback runs inside the filing call itself, so a test can raise the cancel flag or
    // write a file while booRealizarPresentacion has not yet returned.
    void processEvents() override
    {
        if (onEvents) onEvents();
    }
    // Records what the dialog was given before it answers, so the shown values are there even when
    // the dialog is refused. On refusal it returns before writing any parameter, as a user who
    // cancels leaves the options untouched. strValorParametro reads with one argument and writes
    // with two.
    void showPrintOptions(filing::PrintOptions& o) override
    {
        ++optionsShown;
        shownFin = o.strValorParametro("FIN");
        shownPdf = o.strFicPDF;
        shownCopy = o.strCopiaDatos;
        shownReturn = o.strDeclaracion;
        o.booAceptarPulsado = accept;
        if (!accept) return;
        o.strValorParametro("IMP", printer);
        o.strValorParametro("INT", taxpayer);
        o.strValorParametro("ADM", administration);
        o.strValorParametro("PREV", preview);
        o.strValorParametro("FICPDF", pdf);
        o.strValorParametro("ABRIRPDF", openPdf);
    }
    void showTextFile(const std::string& p_strFichero) override { viewed.push_back(p_strFichero); }
    bool askOnlineService(const std::string&, const std::string&, const std::string&, const std::string&,
                          const std::string&) override
    {
        ++onlineAsked;
        return true;
    }
};

// DESTINO "-" is the state before any filing. Together with a null date and time it makes row()
// give "-||", which the tests use as proof that nothing was recorded.
const Values kHeader{{"IDENTIFICATIVO", "12345678Z_20140309170503_042"},
                     {"NIF", "12345678Z"},
                     {"PERIODO", "1T"},
                     {"TIPO", "N"},
                     {"MOTIVO", "V"},
                     {"DESTINO", "-"}};

// Each test starts with one stored declarant, one unfiled return of it, a data file ready to be
// filed, a fixed clock, and windows and a desktop opener that only record. The test then sets what
// the print module leaves behind with printModule(), files with file(), and checks the row, the
// installation folder and the recorders.
class Presentacion340 : public returnstest::ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        // Ownership passes to the unique_ptr handed over on the next line. The member is only a
        // borrowed pointer for setting answers and reading results, and must not be deleted or
        // used after TearDown has put the earlier windows back.
        windows = new AnsweringWindows;
        previousWindows = filing::installFilingWindows(std::unique_ptr<filing::FilingWindows>(windows));
        runtime::Date moment;
        // The order is day, month, year, hour, minute, second: these values are the
        // "2014/03/09|17:05:03" expected of every recorded filing.
        runtime::Date::fromParts(9, 3, 2014, 17, 5, 3, moment);
        previousClock = platform::installClock(std::make_unique<platform::FixedClock>(moment));
        opened.clear();
        // The lambda captures this fixture, so TearDown has to replace it before the object goes.
        // It returns true without opening anything.
        previousOpener = B_API::installDesktopOpener([this](const std::string& target, std::string&) {
            opened.push_back(target);
            return true;
        });
        // The path travels to the print module through the environment, which a child process
        // inherits. It must be set before a filing starts the module.
        control = (testsupport::tempRoot() / "standin.ini").string();
        ::setenv("PRELMO_STAND_IN", control.c_str(), 1);
        // The order matters: the declarant is saved first, then its DECLARANTE collection is
        // taken, because booMEM_BAS stores the return under that collection.
        const auto d = declarant("12345678Z", "GARCIA LOPEZ JUAN");
        ASSERT_TRUE(declarants::clsDeclarante().booGUARDAR(*d, true, "C"));
        d->find("DECLARANTE")->tryGetCollection(declarantInstance);
        ASSERT_TRUE(returns::clsDeclaracion340().booMEM_BAS(true, declarantInstance, header(kHeader)));
        dataFile = (testsupport::tempFolder() / "XUQdata.TMP").string();
        writeFile(dataFile, std::string(500, '1') + "\r\n");
    }
    // Undoes SetUp in reverse, with the base class last because its SetUp ran first. The globals
    // are put back by moving the kept pointers, so this can run only once per SetUp.
    void TearDown() override
    {
        ::unsetenv("PRELMO_STAND_IN");
        B_API::installDesktopOpener(previousOpener);
        platform::installClock(std::move(previousClock));
        filing::installFilingWindows(std::move(previousWindows));
        ReturnsTest::TearDown();
    }
    // What the stand-in does: the log it leaves and its exit status.
    void printModule(const std::string& log, int exit = 0)
    {
        // Only the Log and Exit keys are written, so a WaitFor key set earlier in the same control
        // file stays in force. A second call replaces the log and the exit status of the first.
        const std::string logFile = (testsupport::tempRoot() / "standin.log").string();
        writeFile(logFile, log);
        platform::IniFile::writeString(control, "StandIn", "Log", logFile);
        platform::IniFile::writeString(control, "StandIn", "Exit", std::to_string(exit));
    }
    // The blanks around the NIF and the lower-case reason are deliberate: the tests expect them to
    // come out as 12345678 in the file names and as MOTIVO=V in the parameters.
    clsPresentacion340::Solicitud ofReturn(const std::string& kind) const
    {
        clsPresentacion340::Solicitud s;
        s.strFicheroDatos = dataFile;
        s.strIdentificativo = "12345678Z_20140309170503_042";
        s.strTipo = kind;
        s.lngEjercicio = 2014;
        s.strPeriodo = "1T";
        s.strNif = " 12345678Z ";
        s.strMotivo = "v";
        return s;
    }
    // The hand-over object lives only for this call, so its booNubaroMostrado is copied to the
    // fixture before it is lost. Tests that need a controller or another module path build their
    // own object instead.
    bool file(clsPresentacion340::Solicitud s)
    {
        clsPresentacion340 handOver;
        handOver.strModuloImpresion = OSTRELO_STAND_IN;
        const bool ok = handOver.booRealizarPresentacion(std::move(s));
        nubaro = handOver.booNubaroMostrado;
        return ok;
    }
    std::string installed(const std::string& name) const
    {
        return (fs::path(platform::installationFolder()) / name).string();
    }
    // Columns are joined with "|" and a null gives an empty text, hence "-||" for an unfiled
    // return. at(0) throws if the table is empty, so a lost row shows up as an error.
    std::string row() { return rows("SELECT DESTINO, FECHA, HORA FROM DECLARACIONES").at(0); }
    // The keys of the kept parameter file in their order, as "KEY=value".
    std::vector<std::string> parameterLines()
    {
        std::vector<std::string> out;
        std::istringstream in(fileText(installed("XUQPAR.TXT")));
        // Only lines under [Parametros] are collected. The marks file name is kept under [XUQ] and
        // so does not count among the 18 keys.
        bool inSection = false;
        for (std::string line; std::getline(in, line);) {
            // getline cuts at the line feed and leaves the carriage return. Without this the
            // section name would never equal "[Parametros]" and the list would stay empty.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() && line.front() == '[') {
                inSection = line == "[Parametros]";
                continue;
            }
            if (inSection && !line.empty()) out.push_back(line);
        }
        return out;
    }

    AnsweringWindows* windows = nullptr;
    std::unique_ptr<filing::FilingWindows> previousWindows;
    std::unique_ptr<platform::Clock> previousClock;
    B_API::DesktopOpener previousOpener;
    std::vector<std::string> opened;
    runtime::CollectionPtr declarantInstance;
    std::string control, dataFile;
    bool nubaro = false;
};

const std::string kWarning = "0000000001 0000000000001 A01 AVI   Aviso de prueba\r\n";

// The print module learns of an imported return by the marks file its
// parameters name: the filing writes it from the marks table, entering a
// return this program imported by its declarant, year and period.
TEST_F(Presentacion340, TheMarksFileNamedByTheParametersHoldsAnImportedReturn)
{
    printModule("");
    // A filing moves the data file away, which is why it is written again before the second one
    // below.
    ASSERT_TRUE(file(ofReturn("P")));
    const std::string marks = installed("XUQMAR.TXT");
    EXPECT_EQ(platform::IniFile::readString(installed("XUQPAR.TXT"), "XUQ", "FicheroMarcasImportacion", ""), marks);
    EXPECT_EQ(fileText(marks), "");

    // As the import of an official file marks the return it made.
    std::string& importMarks = TQ340_MAIN::globales().gstrFicheroMarcasImportacion;
    // The reference is to a program-wide global, so its value is kept here and put back once the
    // second filing is done.
    const std::string previous = importMarks;
    importMarks = installed("MarcasImportacion.ini");
    TQ340_MAIN::MarcarIdentificativoImportado("12345678Z_20140309170503_042");
    writeFile(dataFile, std::string(500, '1') + "\r\n");
    ASSERT_TRUE(file(ofReturn("P")));
    importMarks = previous;
    // The mark is NIF, year and period run together: 12345678Z + 2014 + 1T.
    EXPECT_EQ(fileText(marks), "12345678Z20141T\r\n");
    EXPECT_EQ(rows("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION"), std::vector<std::string>{"12345678Z20141T"});
}
const std::string kGrave = "0000000002 0000000000001 E17 GRV   Error grave de prueba\r\n";
// Its kind is MEN, so the line is not grave by itself. Together with a failed exit it selects the
// text about a cancelled run in place of the one with the exit code.
const std::string kCancelled = "0000000003 0000000000000 111 MEN   El proceso ha sido cancelado por el usuario\r\n";

TEST_F(Presentacion340, APaperFilingWritesEveryKeyInOrderAndIsRecordedAfterACleanLog)
{
    printModule(kWarning);
    ASSERT_TRUE(file(ofReturn("P")));
    const std::string errorsCopy = installed("XUQERR.TXT");
    const std::vector<std::string> keys = parameterLines();
    // Five fixed keys at 0 to 4, the errors file at 5 and twelve more at 6 to 17 make 18. Tests
    // below address keys by these positions, so a key added in the middle shifts them all.
    ASSERT_EQ(keys.size(), 18u);
    const std::vector<std::string> expectedStart{"CopiasInteresado=2", "COPIASADMINISTRACION=1",
                                                 "IMPRESORA=Laser Oficina", "IDIOMA=C",
                                                 "FICHERODATOS=" + dataFile};
    for (std::size_t n = 0; n < expectedStart.size(); ++n) EXPECT_EQ(keys[n], expectedStart[n]);
    EXPECT_EQ(keys[5].rfind("FICHEROERRORES=", 0), 0u);
    // "FICHEROERRORES=" is 15 characters long, so substr(15) is the path. Only the prefix of the
    // work file's name is checked, because the rest of it is not fixed.
    EXPECT_EQ(fs::path(keys[5].substr(15)).filename().string().rfind("XUQ", 0), 0u) << keys[5];
    // FICHEROINTERNET is empty for a paper filing even though the dialog was offered a name for
    // it, as the check of shownFin shows.
    const std::vector<std::string> expectedRest{"FICHEROINTERNET=", "FormatoDatos=", "XUQ=S", "ORIGENGRABACION=1",
                                                "PREVISUALIZAR= ", "MostrarAvisos=S", "IMPORTACION=N", "MOTIVO=V",
                                                "FicheroPDF=/tmp/out.pdf", "AbrirPDF=N",
                                                "UNIDAD=" + installed("Soportes"), "TIPO_ORIGEN=I"};
    for (std::size_t n = 0; n < expectedRest.size(); ++n) EXPECT_EQ(keys[6 + n], expectedRest[n]) << n;
    EXPECT_TRUE(fs::is_directory(installed("Soportes")));

    EXPECT_EQ(row(), "P|2014/03/09|17:05:03");
    // The name is built from the request: year 2014, period 1T turned into T01, then "i" and the
    // NIF without its letter, 12345678.
    EXPECT_EQ(windows->shownFin, installed("Nubaro/2014T01i12345678.340"));
    EXPECT_TRUE(windows->viewed.empty());
    EXPECT_EQ(windows->onlineAsked, 0);
    // The work files of the last filing stay in the installation folder.
    EXPECT_EQ(fileText(errorsCopy), kWarning);
    EXPECT_EQ(fileText(installed("XUQDAT.TXT")), std::string(500, '1') + "\r\n");
    EXPECT_EQ(fileText(installed("Generados/2014T01i12345678.TXT")), std::string(500, '1') + "\r\n");
    // Both work files are gone after a filing: the data lives on as XUQDAT.TXT and in Generados,
    // the log as XUQERR.TXT.
    EXPECT_FALSE(fs::exists(dataFile));
    EXPECT_FALSE(fs::exists(keys[5].substr(15)));
}

TEST_F(Presentacion340, AnInternetFilingPassesNoCopiesAndOffersTheOnlineService)
{
    printModule("");
    ASSERT_TRUE(file(ofReturn("I")));
    const std::vector<std::string> keys = parameterLines();
    ASSERT_EQ(keys.size(), 18u);
    // The dialog still answers 2 and 1 copies. The zeros show that an internet filing overrides
    // the answer.
    EXPECT_EQ(keys[0], "CopiasInteresado=0");
    EXPECT_EQ(keys[1], "COPIASADMINISTRACION=0");
    EXPECT_EQ(keys[6], "FICHEROINTERNET=" + installed("Nubaro/2014T01i12345678.340"));
    EXPECT_EQ(row(), "I|2014/03/09|17:05:03");
    EXPECT_EQ(windows->onlineAsked, 1);
    EXPECT_TRUE(nubaro);
}

TEST_F(Presentacion340, OnlyANormalEndWithAReadableCleanLogIsAFiling)
{
    // A case counts as filed only when the exit status is 0 and the log holds no grave line. 128 +
    // 9 is the shell's way of giving the status of a process ended by signal 9.
    const struct {
        const char* label;
        std::string log;
        int exit;
        bool filed;
    } cases[] = {
        {"warnings only", kWarning, 0, true},
        {"grave", kWarning + kGrave, 0, false},
        {"failed exit", kWarning, 3, false},
        {"killed", "", 128 + 9, false},
        // A run stopped by its findings: the findings are shown, not the code.
        {"grave with a failed exit", kWarning + kGrave, 1, false},
        // The user's cancel in the print module's window is told as such.
        {"cancelled", kWarning + kCancelled, 1, false},
    };
    for (const auto& c : cases) {
        // The first case records a filing, so the row is set back to its unfiled state each time.
        // Otherwise a later failed case would find the earlier date and look as if it had been
        // recorded.
        execute("UPDATE DECLARACIONES SET DESTINO = '-', FECHA = NULL, HORA = NULL");
        writeFile(dataFile, "data");
        printModule(c.log, c.exit);
        // Boxes pile up over the cases, so each case is measured against the count before it.
        const std::size_t before = testsupport::ui().boxes().size();
        // A grave line takes precedence over the exit status. Exit 3 with only a warning gives one
        // box, while exit 1 with a grave line gives no box and the log in the viewer. An answer is
        // queued only for the cases that will ask for one.
        const bool toldByCode = c.exit != 0 && c.log.find(kGrave) == std::string::npos;
        if (toldByCode) testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_EQ(file(ofReturn("P")), c.filed) << c.label;
        EXPECT_EQ(row(), c.filed ? "P|2014/03/09|17:05:03" : "-||") << c.label;
        // A failed end is told once, in the program's words.
        ASSERT_EQ(testsupport::ui().boxes().size(), before + (toldByCode ? 1 : 0)) << c.label;
        if (toldByCode) {
            const bool cancelled = c.log.find(kCancelled) != std::string::npos;
            EXPECT_EQ(testsupport::ui().boxes().back().text,
                      cancelled ? runtime::systemText("returns.printModuleCancelled")
                                : runtime::systemText("returns.printModuleFailed", {std::to_string(c.exit)}))
                << c.label;
            EXPECT_EQ(testsupport::ui().boxes().back().title, "Realizar Presentación");
        }
    }
    // Both grave logs were shown in the viewer (they are short).
    EXPECT_EQ(windows->viewed.size(), 2u);
}

// The window that drives the run: its cancel flag, and what it was told.
class ControladorPrueba : public returns::ControladorProceso {
public:
    void MensajeProceso(const std::string&) override {}
    // The flag is written from both sides: the test raises it from within processEvents, and the
    // hand-over lowers it through the setter once the user has declined to stop.
    bool booCancelarPulsado() const override { return cancel; }
    void booCancelarPulsado(bool p_booPulsado) override { cancel = p_booPulsado; }
    bool cancel = false;
};

TEST_F(Presentacion340, TheUserMayEndThePrintModuleWhileTheWindowsAreServed)
{
    // This file lets the test decide how long the print module runs: its path is given under
    // WaitFor, and it is written only at the sixth round of events.
    const std::string marker = (testsupport::tempRoot() / "go").string();
    platform::IniFile::writeString(control, "StandIn", "WaitFor", marker);
    printModule(kWarning);
    ControladorPrueba controller;
    clsPresentacion340 handOver;
    handOver.strModuloImpresion = OSTRELO_STAND_IN;
    handOver.objControlador = &controller;

    // No: the print module goes on and ends by itself; the filing is made.
    int rounds = 0;
    // The cancel at round 3 comes while the module still runs, and three more rounds pass before
    // the marker appears. Reaching round 6 therefore proves that answering No did not stop the
    // run.
    windows->onEvents = [&] {
        ++rounds;
        if (rounds == 3) controller.cancel = true;
        if (rounds == 6) writeFile(marker, "x");
    };
    testsupport::ui().answerMessage(platform::vb::No);
    EXPECT_TRUE(handOver.booRealizarPresentacion(ofReturn("P")));
    EXPECT_GE(rounds, 6);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Ardenako Kontseilua");
    // The flag has to be lowered after a No. Had it stayed up, the later rounds would have asked
    // again, and there would be more than the one box counted above.
    EXPECT_FALSE(controller.cancel);
    EXPECT_EQ(row(), "P|2014/03/09|17:05:03");

    // Yes: the print module is ended, nothing is recorded and nothing more is said.
    execute("UPDATE DECLARACIONES SET DESTINO = '-', FECHA = NULL, HORA = NULL");
    // With the marker of the first run still there, the second run would have nothing to wait for
    // and could end before the cancel at round 3.
    fs::remove(marker);
    writeFile(dataFile, "data");
    rounds = 0;
    // No marker is written this time, so it is the Yes that ends the run. The count of two boxes
    // below is one question from each run, with no failure message added.
    windows->onEvents = [&] {
        if (++rounds == 3) controller.cancel = true;
    };
    testsupport::ui().answerMessage(platform::vb::Yes);
    EXPECT_FALSE(handOver.booRealizarPresentacion(ofReturn("P")));
    EXPECT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(row(), "-||");
}

TEST_F(Presentacion340, AMissingPrintModuleIsToldByNameInTheUsersLanguage)
{
    for (const char* language : {"C", "E"}) {
        // The language is a global setting, put back to "C" after the loop. The boxes are cleared
        // as well, so that each language is checked against exactly one.
        runtime::setSystemLanguage(language);
        testsupport::ui().clear();
        writeFile(dataFile, "data");
        clsPresentacion340 handOver;
        // The folder VEXDIR is not created, so the module cannot be found. The message is expected
        // to name only the last part of the path, "Prelmo", with no slash in it.
        handOver.strModuloImpresion = (testsupport::tempRoot() / "VEXDIR" / "Prelmo").string();
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(handOver.booRealizarPresentacion(ofReturn("P"))) << language;
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u) << language;
        const auto& box = testsupport::ui().boxes()[0];
        // Titled as the program is, not with the operation that failed.
        EXPECT_EQ(box.title, "");
        EXPECT_EQ(box.text, runtime::systemTextIn(language, "platform.programNotFound", {"Prelmo"})) << language;
        EXPECT_EQ(box.text.find('/'), std::string::npos) << box.text;
        EXPECT_EQ(row(), "-||");
        // The return's file is kept where the dialog said.
        EXPECT_EQ(windows->shownCopy, installed("Generados/2014T01i12345678.TXT"));
        EXPECT_EQ(fileText(windows->shownCopy), "data");
    }
    runtime::setSystemLanguage("C");
}

TEST_F(Presentacion340, AManagerThatCannotBeSetUpIsAFailedFiling)
{
    printModule(kWarning);
    // A reference to the global pointer itself, so emptying it here is what the filing sees. It is
    // put back straight after the call, before the checks and TearDown.
    auto& user = TQ340_MAIN::globales().gobjBDEscritura;
    auto kept = std::move(user);
    // Makes the pointer empty explicitly, without leaning on the state a move leaves behind.
    user.reset();
    testsupport::ui().answerMessage(platform::vb::OK);
    const bool filed = file(ofReturn("P"));
    user = std::move(kept);
    EXPECT_FALSE(filed);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Realizar Presentación");
    // The failure comes before the dialog: the user is not asked for options for a filing that
    // cannot be made.
    EXPECT_EQ(windows->optionsShown, 0);
    EXPECT_EQ(row(), "-||");
}

TEST_F(Presentacion340, TheLogJudgement)
{
    const std::string folder = (testsupport::tempRoot() / "logs").string();
    fs::create_directories(folder);
    // What decides is the kind in the fourth column, which starts at offset 29 (10 digits, 13
    // digits and 3 characters, each with a blank after). GRV in the second column or in the text
    // does not count, and neither does one after the "-----" of a continuation line. GRAVE in that
    // column is as grave as GRV, whatever the line ending.
    const struct {
        const char* label;
        std::string content;
        clsPresentacion340::Registro verdict;
    } cases[] = {
        {"empty", "", clsPresentacion340::Registro::Limpio},
        {"blank lines", "\r\n   \r\n", clsPresentacion340::Registro::Limpio},
        {"warnings and messages", kWarning + "0000000003 0000000000001 M01 MEN   Mensaje\r\n",
         clsPresentacion340::Registro::Limpio},
        {"grave after warnings", kWarning + kGrave, clsPresentacion340::Registro::Grave},
        {"grave with blanks around", "0000000002 0000000000001 E17 GRV   \r\n", clsPresentacion340::Registro::Grave},
        {"grave in a line feed file", "0000000002 0000000000001 E17 GRV   x\n", clsPresentacion340::Registro::Grave},
        {"GRV elsewhere", "0000000002 GRV0000000001 E17 AVI   GRV\r\n", clsPresentacion340::Registro::Limpio},
        {"run-time error", "0000000000 0000000000001 000 GRAVE Error de ejecución\r\n",
         clsPresentacion340::Registro::Grave},
        {"continuation of a warning", kWarning + "0000000001 0000000000001 000 ----- GRV\r\n",
         clsPresentacion340::Registro::Limpio},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = folder + "/log" + std::to_string(n++);
        writeFile(path, c.content);
        EXPECT_EQ(clsPresentacion340::RevisarRegistro(path), c.verdict) << c.label;
    }
    // A log that is missing is not the same as an empty one: it gives Ilegible, not Limpio, so a
    // module that left no log cannot pass as a clean run.
    EXPECT_EQ(clsPresentacion340::RevisarRegistro(folder + "/missing"), clsPresentacion340::Registro::Ilegible);
    // A folder where the log should be cannot be read as a log.
    EXPECT_EQ(clsPresentacion340::RevisarRegistro(folder), clsPresentacion340::Registro::Ilegible);
}

TEST_F(Presentacion340, AGraveLogAbove61016BytesIsOpenedOutsideAndNoCopyIsKept)
{
    // The two sizes sit on either side of the limit: 61016 bytes still go to the program's own
    // viewer, 61017 go to the desktop opener.
    for (const std::uintmax_t size : {std::uintmax_t{61016}, std::uintmax_t{61017}}) {
        std::string log = kGrave;
        // Pads the grave line to the exact size, with 2 bytes kept back for the line ending.
        // kGrave has 58 bytes, so the first round adds 60956 times "x".
        log += std::string(size - log.size() - 2, 'x') + "\r\n";
        ASSERT_EQ(log.size(), size);
        printModule(log);
        // Starts each size without the folder, so that the entry count below sees only what this
        // filing left. The filing has to create the folder again even when it keeps no copy, or
        // the iterator would throw.
        fs::remove_all(installed("Generados"));
        writeFile(dataFile, "data");
        windows->viewed.clear();
        opened.clear();
        EXPECT_FALSE(file(ofReturn("P")));
        const bool outside = size > 61016;
        EXPECT_EQ(windows->viewed.size(), outside ? 0u : 1u) << size;
        EXPECT_EQ(opened, outside ? std::vector<std::string>{installed("XUQERR.TXT")} : std::vector<std::string>{})
            << size;
        EXPECT_EQ(fs::exists(installed("Generados/2014T01i12345678.TXT")), !outside) << size;
        // Nothing else is left there: the copy made meanwhile is in place or dropped.
        EXPECT_EQ(std::distance(fs::directory_iterator(installed("Generados")), fs::directory_iterator()),
                  outside ? 0 : 1)
            << size;
        // The log itself is kept whole at either size. Only the copy of the return depends on the
        // limit.
        EXPECT_EQ(fs::file_size(installed("XUQERR.TXT")), size);
    }
}

TEST_F(Presentacion340, ACancelledPrintOptionsDialogStartsNothingButKeepsTheWorkFiles)
{
    // The log is grave on purpose: the empty XUQERR.TXT below shows that the module was not
    // started, since a run would have left this text there.
    printModule(kGrave);
    windows->accept = false;
    EXPECT_FALSE(file(ofReturn("P")));
    EXPECT_EQ(fs::file_size(installed("XUQPAR.TXT")), 0u);
    EXPECT_EQ(fs::file_size(installed("XUQERR.TXT")), 0u);
    EXPECT_EQ(fileText(installed("XUQDAT.TXT")), std::string(500, '1') + "\r\n");
    EXPECT_EQ(row(), "-||");
}

// Two returns of one declarant and period share the names the dialog shows:
// it is told which return it files, in the filing's language, with the
// declarant's name when the caller has it.
TEST_F(Presentacion340, TheOptionsDialogIsToldWhichReturnItFiles)
{
    const struct {
        const char* language;
        const char* name;
        const char* told;
    } rows[] = {{"C", " Ana Etxeberria ",
                 "Declaración: 12345678Z_20140309170503_042 (12345678Z Ana Etxeberria), ejercicio 2014, periodo 1T"},
                {"E", "", "Aitorpena: 12345678Z_20140309170503_042 (12345678Z), 2014 ekitaldia, 1T aldia"}};
    // The local names rows and row hide the fixture's methods of the same names, so the database
    // cannot be queried by those plain names inside this test.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        const std::string previous = books::bookServices().idioma;
        books::bookServices().idioma = row.language;
        writeFile(dataFile, "data");
        // Refusing the dialog is enough here, because the text is recorded before the answer is
        // given.
        windows->accept = false;
        clsPresentacion340::Solicitud s = ofReturn("P");
        // Blanks around the name are expected to be trimmed. An empty name leaves just the NIF in
        // the brackets, with no trailing blank.
        s.strNombre = row.name;
        EXPECT_FALSE(file(s));
        EXPECT_EQ(windows->shownReturn, row.told);
        books::bookServices().idioma = previous;
    }
}

TEST_F(Presentacion340, AFileFromDiskIsNeitherRecordedNorCopied)
{
    // A known content, so that a filing which wrongly replaced the kept data file would be
    // noticed.
    writeFile(installed("XUQDAT.TXT"), "previous");
    printModule("");
    // Built from nothing instead of with ofReturn: there is no identifier, NIF, year or period, so
    // there is no return to record or to name in the dialog.
    clsPresentacion340::Solicitud s;
    s.strFicheroDatos = dataFile;
    s.strTipo = "I";
    s.booDesdeFichero = true;
    s.strFicheroInternet = "/chosen/DATOS2014A.340";
    s.strFicheroPDF = "/chosen/DATOS2014A.pdf";
    s.booMostrarAvisos = false;
    s.booNoGeneradoPrograma = true;
    ASSERT_TRUE(file(s));
    EXPECT_EQ(windows->shownFin, "/chosen/DATOS2014A.340");
    EXPECT_EQ(windows->shownPdf, "/chosen/DATOS2014A.pdf");
    EXPECT_EQ(windows->shownReturn, "");
    const std::vector<std::string> keys = parameterLines();
    ASSERT_EQ(keys.size(), 18u);
    // Positions as in the paper filing: 8 is XUQ, 11 is MostrarAvisos and 13 is MOTIVO, empty
    // because the request gives no reason.
    EXPECT_EQ(keys[8], "XUQ=N");
    EXPECT_EQ(keys[11], "MostrarAvisos=N");
    EXPECT_EQ(keys[13], "MOTIVO=");
    EXPECT_EQ(row(), "-||");
    EXPECT_EQ(fileText(installed("XUQDAT.TXT")), "previous");
    EXPECT_TRUE(fs::is_empty(installed("Generados")));
    // The file belongs to the user, so unlike a generated work file it must survive the filing.
    EXPECT_TRUE(fs::exists(dataFile));
}

TEST_F(Presentacion340, AReturnFileAlreadyAtItsKeptPlaceStaysThere)
{
    // Moved onto itself, the data file is neither copied over itself nor deleted.
    writeFile(installed("XUQDAT.TXT"), std::string(500, '2') + "\r\n");
    printModule("");
    clsPresentacion340::Solicitud s = ofReturn("P");
    // Source and destination of the move are now the same path. The content is made of "2" where
    // the fixture's own data file has "1", so the checks show which file was used.
    s.strFicheroDatos = installed("XUQDAT.TXT");
    ASSERT_TRUE(file(s));
    EXPECT_EQ(fileText(installed("XUQDAT.TXT")), std::string(500, '2') + "\r\n");
    EXPECT_EQ(fileText(installed("Generados/2014T01i12345678.TXT")), std::string(500, '2') + "\r\n");
}

TEST_F(Presentacion340, ProposedNames)
{
    clsPresentacion340 handOver;
    // Must be a variable: the method trims it in place, as the check after the first call shows,
    // and the later calls go on with the trimmed value.
    std::string nif = " 12345678Z ";
    EXPECT_EQ(handOver.strNombreFicheroSalida("INTERNET", 2014, "1T", 1, "340", nif),
              installed("Nubaro/2014T01i12345678.340"));
    EXPECT_EQ(nif, "12345678Z");
    // A two-digit period is a month and gives M05, where the quarter 1T gave T01.
    const std::string monthly = handOver.strNombreFicheroSalida("INTERNET", 2014, "05", 1, "340", nif);
    EXPECT_NE(monthly.find("2014M05"), std::string::npos) << monthly;
    EXPECT_NE(handOver.strNombreFicheroSalida("PDF", 2014, "05", 1, "340", nif).find("Inprimaketak"),
              std::string::npos);
    // A negative year or a period of three characters yields an empty name for both kinds of
    // output, not a name made of wrong parts.
    for (const auto& [year, period] : std::vector<std::pair<int, std::string>>{{-1, "05"}, {2014, "A1B"},
                                                                               {2014, "123"}, {2014, "1X1"}}) {
        EXPECT_EQ(handOver.strNombreFicheroSalida("INTERNET", year, period, 1, "340", nif), "") << period;
        EXPECT_EQ(handOver.strNombreFicheroSalida("PDF", year, period, 1, "340", nif), "") << period;
    }
    // A blank model is refused in the same way, though year and period are valid.
    EXPECT_EQ(handOver.strNombreFicheroSalida("INTERNET", 2014, "05", 1, " ", nif), "");
}

}  // namespace
