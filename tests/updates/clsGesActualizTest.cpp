#include "updates/clsGesActualiz.h"

#include "UpdatesFixture.h"
#include "base/QLG_FINI.h"
#include "platform/IniDocument.h"
#include "updates/UpdateWizardFlow.h"
#include "updates/UpdatesWindows.h"

#include <cstring>

namespace {

using updatestest::UpdatesFixture;

// Stands in for the windows: the notice answers as told and is counted.
class StandInWindows : public updates::UpdatesWindows {
public:
    int notices = 0;
    // Zero lets the search go on after the notice; 1 turns the automatic search off.
    int noticeAnswer = 0;
    int wizards = 0;
    // The flow is counted but never advanced, so a test that opens the wizard returns at once and
    // nothing is downloaded.
    void MostrarAsistente(UpdateWizardFlow&) override { ++wizards; }
    int MostrarAviso(clsGesMsgDll&) override
    {
        ++notices;
        return noticeAnswer;
    }
    void MostrarParametros(ParamAppDialog&) override {}
};

class clsGesActualizTest : public UpdatesFixture {
protected:
    void SetUp() override
    {
        UpdatesFixture::SetUp();
        // The test keeps its own share of the windows, so it can set the answer and read the
        // counts after handing them over.
        windows = std::make_shared<StandInWindows>();
        updates::instalarVentanas(windows);
    }
    void TearDown() override
    {
        // The windows are installed for the whole process and are taken out before the base is
        // torn down, so that later tests don't reach these.
        updates::instalarVentanas(nullptr);
        UpdatesFixture::TearDown();
    }
    void setKey(const char* key, const std::string& value)
    {
        // "Archivo", the descriptor's address, lives in section "GesAct" and the other keys in
        // "Actualizacion". The std::string is needed: comparing two char pointers would compare
        // addresses, not text.
        QLG_FINI::EscribirClaveIni(ini, key == std::string("Archivo") ? "GesAct" : "Actualizacion", key, value);
    }
    std::optional<std::string> key(const char* section, const char* name) const
    {
        platform::IniDocument document;
        // The INI is loaded again on each call, so the answer is what is on disk now. A key that
        // is absent gives no value, which differs from an empty one.
        document.load(ini);
        return document.value(section, name);
    }
    void check(bool& found, std::string& message, const std::string& language = "C")
    {
        clsGesActualiz manager;
        // The installed version is 1.2.3, so a test announces news by publishing something above
        // it.
        manager.ComprobarActualizaciones(false, language, ini, 1, 2, 3, work.string(), found, message);
    }
    std::shared_ptr<StandInWindows> windows;
};

TEST_F(clsGesActualizTest, DueAfterThePeriodCountedEitherWay)
{
    // Today is 20/01/2014. With a period of 7, 14/01 is six days away and not due, while 13/01 is
    // seven and due. Dates ahead count the same way: 28/01 is eight days off and due, 23/01 only
    // three. A period of 0 is due even on the same day, and an empty, impossible or unreadable
    // date is due too.
    const struct {
        const char* last;
        int period;
        bool due;
    } cases[] = {
        {"14/01/2014", 7, false}, {"13/01/2014", 7, true}, {"12/01/2014", 7, true}, {"28/01/2014", 7, true},
        {"23/01/2014", 7, false}, {"20/01/2014", 0, true}, {"", 7, true},           {"31/02/2014", 7, true},
        {"basura", 7, true},
    };
    for (const auto& c : cases) EXPECT_EQ(clsGesActualiz::booBusquedaPendiente(c.last, c.period), c.due) << c.last;
}

TEST_F(clsGesActualizTest, ReadsAndWritesItsSettings)
{
    clsGesActualiz manager;
    // There is no INI yet, so these are the defaults: search off, period 0, and the clock's
    // present date and time as the last search.
    manager.CargarParametrosINI(ini);
    EXPECT_FALSE(manager.booAutomat);
    EXPECT_EQ(manager.lngPeriodo, 0);
    EXPECT_EQ(manager.strUltimaF, "20/01/2014");
    EXPECT_EQ(manager.strUltimaH, "10:30:00");
    manager.GuardarParametrosINI(ini);
    EXPECT_EQ(key("Actualizacion", "Automatica"), "N");
    EXPECT_EQ(key("Actualizacion", "Periodo"), "0");
    // The flag ignores case and surrounding spaces. The period takes the number at the start of
    // the text, so "7 dias" is 7 and "2.5" is 2; text without one gives 0 instead of an error.
    const struct {
        const char* automatic;
        const char* period;
        bool on;
        std::int32_t days;
    } cases[] = {{" s ", "7 dias", true, 7}, {"N", "2.5", false, 2}, {"", "abc", false, 0}, {"S", "", true, 0}};
    for (const auto& c : cases) {
        setKey("Automatica", c.automatic);
        setKey("Periodo", c.period);
        manager.CargarParametrosINI(ini);
        EXPECT_EQ(manager.booAutomat, c.on) << c.automatic;
        EXPECT_EQ(manager.lngPeriodo, c.days) << c.period;
    }
}

TEST_F(clsGesActualizTest, AutomaticSearchOffWritesNothing)
{
    // Both outputs start with values the call must overwrite; starting from false and empty would
    // pass even if it never touched them.
    bool found = true;
    std::string message = "x";
    check(found, message);
    EXPECT_FALSE(found);
    EXPECT_EQ(message, "");
    // With the search off, the call must not even create the INI.
    EXPECT_FALSE(std::filesystem::exists(ini));
}

TEST_F(clsGesActualizTest, SwitchOffInTheNoticeMakesNoSearch)
{
    setKey("Automatica", "S");
    // "N" says that the last automatic search did not finish, which is what brings up the notice.
    setKey("CheckAuto", "N");
    setKey("Archivo", publish(2, 1, 0, installerBytes()));
    windows->noticeAnswer = 1;
    bool found = true;
    std::string message = "x";
    check(found, message);
    EXPECT_EQ(windows->notices, 1);
    EXPECT_FALSE(found);
    EXPECT_EQ(message, "");
    EXPECT_EQ(key("Actualizacion", "Automatica"), "N");
    EXPECT_EQ(key("Actualizacion", "CheckAuto"), "N");
    // A newer version is published, yet no date was recorded: the search was never made, so it
    // doesn't count as one.
    EXPECT_EQ(key("Actualizacion", "FechaUltimaComprobacion"), std::nullopt);
}

TEST_F(clsGesActualizTest, NewerVersionIsAnnounced)
{
    setKey("Automatica", "S");
    setKey("Archivo", publish(2, 1, 0, installerBytes()));
    bool found = false;
    std::string message;
    check(found, message);
    // CheckAuto is absent here, and that does not count as an unfinished search.
    EXPECT_EQ(windows->notices, 0);
    EXPECT_TRUE(found);
    // The version is written "2.1" because its revision is zero, and the date is the descriptor's,
    // not today's.
    EXPECT_EQ(message,
              "Tiene disponible una nueva versión de la aplicación\r\n\r\nVersión: 2.1\r\n\r\n"
              "Fecha de publicación: 15/01/2014\r\n\r\n"
              "¿Desea acceder al módulo de búsqueda y descarga de actualizaciones?");
    // The flag returns to "S" when the search ends, so the next start shows no notice; the date
    // and time are those of the fixed clock.
    EXPECT_EQ(key("Actualizacion", "CheckAuto"), "S");
    EXPECT_EQ(key("Actualizacion", "FechaUltimaComprobacion"), "20/01/2014");
    EXPECT_EQ(key("Actualizacion", "HoraUltimaComprobacion"), "10:30:00");
}

TEST_F(clsGesActualizTest, RetryAfterANoticeSearchesAndSameVersionIsNoNews)
{
    setKey("Automatica", "S");
    // The lower-case letter counts as "N" as well.
    setKey("CheckAuto", "n");
    setKey("Archivo", publish(1, 2, 3, installerBytes()));
    bool found = true;
    std::string message;
    check(found, message, "E");
    EXPECT_EQ(windows->notices, 1);
    EXPECT_FALSE(found);
    // The message is filled in even without news, with the places for version and date left empty,
    // so a caller must go by "found" and not by whether there is text.
    EXPECT_EQ(message, "Aplikazioaren bertsio berria duzu erabilgarri.\r\n\r\n\r\n\r\n"
                       "Egunerapen bilaketa eta deskarga modulura joan nahi duzu?");
    EXPECT_EQ(key("Actualizacion", "CheckAuto"), "S");
}

TEST_F(clsGesActualizTest, FailedSilentSearchShowsNothingAndKeepsTheDate)
{
    setKey("Automatica", "S");
    // Nineteen days have passed against a period of 7, so the search is due and really runs.
    setKey("FechaUltimaComprobacion", "01/01/2014");
    setKey("Periodo", "7");
    setKey("Archivo", server.ftpUrl("pub/NoHay.iav"));
    bool found = true;
    std::string message;
    check(found, message);
    EXPECT_FALSE(found);
    // The failed search leaves the old date, so the next one is still due. CheckAuto does return
    // to "S": the search failed, but it came to its end.
    EXPECT_EQ(key("Actualizacion", "FechaUltimaComprobacion"), "01/01/2014");
    EXPECT_EQ(key("Actualizacion", "CheckAuto"), "S");
    const std::string log = updatestest::readFile(UpdateWizardFlow::strArchivoLog());
    EXPECT_NE(log.find("Error en Descarga del archivo de Actualizaciones\r\n"), std::string::npos) << log;
    // Where the download stopped, in words: the server answered that it has no such file.
    EXPECT_NE(log.find(" La descarga se detuvo al recibir el archivo del servidor ("), std::string::npos) << log;
    EXPECT_EQ(log.find("estado"), std::string::npos) << log;
}

// The log's line of a failed search is in the user's language, where the
// download stopped included; the transfer library's own words (English)
// come after it.
TEST_F(clsGesActualizTest, TheLogLineOfAFailedSearchIsInTheUsersLanguageAndTheLibrarysTextLast)
{
    setKey("Automatica", "S");
    setKey("Archivo", server.ftpUrl("pub/NoHay.iav"));
    // The server's answer is the same in both rounds; only the language changes. The heading
    // looked for below stays in Spanish for both.
    const struct {
        const char* language;
        const char* before;  // the line up to the library's text
        const char* other;   // the other language's words for where it stopped
    } cases[] = {
        {"C",
         "El servidor no tiene el archivo 'NoHay.iav'. La descarga se detuvo al recibir el archivo del servidor "
         "(biblioteca de descargas: ",
         "gelditu da"},
        {"E",
         "Zerbitzariak ez du 'NoHay.iav' fitxategia. Deskarga zerbitzaritik fitxategia jasotzean gelditu da "
         "(deskargen liburutegia: ",
         "se detuvo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        bool found = true;
        std::string message;
        // The second round can search again because the failed first one recorded no date.
        check(found, message, c.language);
        const std::string log = updatestest::readFile(UpdateWizardFlow::strArchivoLog());
        const std::string heading = "Error en Descarga del archivo de Actualizaciones\r\n";
        const std::size_t at = log.find(heading);
        ASSERT_NE(at, std::string::npos) << log;
        // Takes the text between the end of the heading and the next line break, that is, the line
        // with the reason and nothing else.
        const std::string line = log.substr(at + heading.size(), log.find("\r\n", at + heading.size()) - at -
                                                                     heading.size());
        ASSERT_EQ(line.rfind(c.before, 0), 0u) << line;
        const std::string library = line.substr(std::strlen(c.before));
        // More than one character means that there is some text of the library before the closing
        // parenthesis.
        ASSERT_GT(library.size(), 1u) << line;
        EXPECT_EQ(library.back(), ')') << line;
        EXPECT_EQ(log.find(c.other), std::string::npos) << log;
        // Nothing after that line: the library's text has no line of its own.
        EXPECT_EQ(log.substr(at + heading.size() + line.size()), "\r\n") << log;
    }
}

TEST_F(clsGesActualizTest, CalledByNameWithTheMainWindowsArguments)
{
    clsGesActualiz manager;
    // Calls by name pass their arguments by position. The last two are written to by the method,
    // so they go in as true to show the change.
    platform::Arguments arguments = {runtime::Variant(false), runtime::Variant(std::string("C")),
                                     runtime::Variant(ini), runtime::Variant::makeLong(1),
                                     runtime::Variant::makeLong(0), runtime::Variant::makeLong(0),
                                     runtime::Variant(work.string()), runtime::Variant(true), runtime::Variant(true)};
    runtime::Variant result;
    ASSERT_TRUE(manager.invoke("GestionarActualizaciones", arguments, result));
    EXPECT_EQ(windows->wizards, 1);
    bool end = true;
    arguments[7].toBoolean(end);
    EXPECT_FALSE(end);
    // The first seven arguments serve both methods; only the last two differ, being "found" and
    // the message for this one, and they are given values of the matching types.
    arguments[7] = runtime::Variant(false);
    arguments[8] = runtime::Variant(std::string());
    ASSERT_TRUE(manager.invoke("ComprobarActualizaciones", arguments, result));
}

}  // namespace
