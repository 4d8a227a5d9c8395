// Network access between real processes: slots held by running programs,
// slots and locks of a program that died taken over, and the lock table's
// rules for one program's own locks.

#include "app/clsGestorRed.h"

#include "platform/db/Database.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class NetworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        work = testsupport::tempRoot() / "red";
        fs::create_directories(work);
        fs::copy_file(testsupport::programFolder() / "TQ340N14.MDB", work / "TQ340N14.MDB");
        users = (work / "_Usuarios").string();
    }
    void TearDown() override
    {
        for (pid_t child : children) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }

    // Starts a slot-holding program connected to the network database; it
    // takes the lock, reports its slot name through a pipe and waits to be
    // killed. Returns its slot name.
    std::string startOther(const std::string& objeto = {}, const std::string& valor = {})
    {
        int channel[2];
        if (::pipe(channel) != 0) return {};
        const pid_t child = ::fork();
        if (child == 0) {
            // A forked copy shares the parent's open files and so its locks;
            // a program of its own has none of them.
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != channel[1]) ::close(fd);
            clsGestorRed red;
            std::string folder = users;
            std::string answer = "-";
            if (red.booInicializar(folder)) {
                red.strBD_RED = (work / "TQ340N14.MDB").string();
                if (red.booConectarAccesoCompartido() && (objeto.empty() || red.booBloquear(objeto, valor)))
                    answer = red.strNombreUsuario();
            }
            answer += "\n";
            if (::write(channel[1], answer.data(), answer.size()) < 0) ::_exit(2);
            for (;;) ::pause();
        }
        ::close(channel[1]);
        children.push_back(child);
        std::string name;
        char c;
        while (::read(channel[0], &c, 1) == 1 && c != '\n') name += c;
        ::close(channel[0]);
        return name;
    }
    void kill(std::size_t which)
    {
        ::kill(children[which], SIGKILL);
        ::waitpid(children[which], nullptr, 0);
        children.erase(children.begin() + static_cast<long>(which));
    }

    std::unique_ptr<clsGestorRed> connect()
    {
        auto red = std::make_unique<clsGestorRed>();
        std::string folder = users;
        EXPECT_TRUE(red->booInicializar(folder));
        red->strBD_RED = (work / "TQ340N14.MDB").string();
        EXPECT_TRUE(red->booConectarAccesoCompartido());
        return red;
    }

    // The rows of BLOQUEOS as "OBJETO/VALOR/USUARIO", in key order.
    std::vector<std::string> locks()
    {
        db::Database database;
        db::Error error;
        std::vector<std::string> rows;
        if (!database.open((work / "TQ340N14.MDB").string(), {false, true}, error)) return {"unreadable"};
        db::Recordset rs;
        database.openRecordset("SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS ORDER BY OBJETO, VALOR", rs, error);
        for (; !rs.isEOF(); rs.moveNext(error)) {
            std::string o, v, u;
            rs.text(0, o);
            rs.text(1, v);
            rs.text(2, u);
            rows.push_back(o + "/" + v + "/" + u);
        }
        return rows;
    }

    fs::path work;
    std::string users;
    std::vector<pid_t> children;
};

TEST_F(NetworkTest, RunningProgramsHoldDistinctSlotsAndADeadOnesSlotIsFreeAgain)
{
    EXPECT_EQ(startOther(), "Usuario_0001.TXT");
    EXPECT_EQ(startOther(), "Usuario_0002.TXT");
    auto third = connect();
    EXPECT_EQ(third->strNombreUsuario(), "Usuario_0003.TXT");

    // The first dies without cleaning up: its file stays, its lock goes.
    kill(0);
    EXPECT_TRUE(fs::exists(fs::path(users) / "Usuario_0001.TXT"));
    EXPECT_FALSE(app::booSlotOcupado(users + "/Usuario_0001.TXT"));
    EXPECT_TRUE(app::booSlotOcupado(users + "/Usuario_0002.TXT"));
    auto fourth = connect();
    EXPECT_EQ(fourth->strNombreUsuario(), "Usuario_0001.TXT");
}

TEST_F(NetworkTest, ARunningHoldersLockIsRefusedAndADeadHoldersLockIsTakenOver)
{
    const std::string other = startOther("declarante", " x ");
    ASSERT_EQ(other, "Usuario_0001.TXT");
    auto red = connect();
    EXPECT_EQ(locks(), std::vector<std::string>{"DECLARANTE/X/Usuario_0001.TXT"});

    EXPECT_FALSE(red->booBloquear("DECLARANTE", "X"));
    EXPECT_EQ(red->strUsuarioenLinea, "Usuario_0001.TXT");
    // Releasing is for one's own locks only: the running holder keeps it.
    red->Desbloquear("DECLARANTE", "X");
    red->Desbloquear("", "");
    EXPECT_EQ(locks(), std::vector<std::string>{"DECLARANTE/X/Usuario_0001.TXT"});

    kill(0);
    EXPECT_TRUE(red->booBloquear("declarante", " x "));
    EXPECT_EQ(red->strUsuarioenLinea, "");
    EXPECT_EQ(locks(), std::vector<std::string>{"DECLARANTE/X/Usuario_0002.TXT"});
    EXPECT_FALSE(fs::exists(fs::path(users) / "Usuario_0001.TXT"));
}

// A slot file that cannot be opened, for a reason other than its absence, may
// be held by a program this account cannot see: its locks stay and are
// refused, and the slot search passes it over. Once it can be opened and
// locked, it is free and its lock is taken over.
class UnopenableSlotTest : public NetworkTest {
protected:
    void expectHeldUntilOpenable(void (*block)(const fs::path&), void (*unblock)(const fs::path&))
    {
        const std::string other = startOther("DECLARANTE", "X");
        ASSERT_EQ(other, "Usuario_0001.TXT");
        kill(0);  // its file and its row stay
        const fs::path slot = fs::path(users) / other;
        block(slot);
        EXPECT_TRUE(app::booSlotOcupado(slot.string()));
        {
            auto red = connect();
            EXPECT_EQ(red->strNombreUsuario(), "Usuario_0002.TXT");
            EXPECT_FALSE(red->booBloquear("DECLARANTE", "X"));
            EXPECT_EQ(red->strUsuarioenLinea, other);
        }
        EXPECT_EQ(locks(), std::vector<std::string>{"DECLARANTE/X/" + other});
        EXPECT_TRUE(fs::exists(slot));

        unblock(slot);
        EXPECT_FALSE(app::booSlotOcupado(slot.string()));
        auto red = connect();
        EXPECT_EQ(red->strNombreUsuario(), "Usuario_0001.TXT");
        EXPECT_TRUE(red->booBloquear("DECLARANTE", "X"));
        EXPECT_EQ(locks(), std::vector<std::string>{"DECLARANTE/X/Usuario_0001.TXT"});
    }
};

TEST_F(UnopenableSlotTest, AnotherAccountsSlotFileCountsAsOnline)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root opens a file whatever its permissions";
    expectHeldUntilOpenable([](const fs::path& p) { fs::permissions(p, fs::perms::none); },
                            [](const fs::path& p) {
                                fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
                            });
}

TEST_F(UnopenableSlotTest, AFolderInPlaceOfTheSlotFileCountsAsOnline)
{
    expectHeldUntilOpenable(
        [](const fs::path& p) {
            fs::remove(p);
            fs::create_directory(p);
        },
        [](const fs::path& p) {
            fs::remove(p);
            std::ofstream(p).close();
        });
}

TEST_F(NetworkTest, LocksAreStoredTrimmedInCapitalsAndReleasedByTheirOwnerOnly)
{
    auto red = connect();
    EXPECT_TRUE(red->booBloquear("declarante", " x "));
    EXPECT_TRUE(red->booBloquear("declarante", " x "));  // already this program's
    EXPECT_TRUE(red->booBloquear(" declaracion ", ""));
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "Y"));
    EXPECT_EQ(locks(), (std::vector<std::string>{"DECLARACION/-/Usuario_0001.TXT", "DECLARANTE/X/Usuario_0001.TXT",
                                                 "DECLARANTE/Y/Usuario_0001.TXT"}));

    red->Desbloquear("declarante", "x");
    EXPECT_EQ(locks(), (std::vector<std::string>{"DECLARACION/-/Usuario_0001.TXT", "DECLARANTE/Y/Usuario_0001.TXT"}));
    red->Desbloquear("DECLARACION", "");
    EXPECT_EQ(locks(), std::vector<std::string>{"DECLARANTE/Y/Usuario_0001.TXT"});
    red->Desbloquear("", "");
    EXPECT_TRUE(locks().empty());

    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(red->booBloquear("  ", "X"));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "Debe especificar el Objeto que desea bloquear.");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Red");
}

TEST_F(NetworkTest, ExclusiveAccessWaitsForTheOthersAndClearsEveryLock)
{
    startOther("DECLARANTE", "A");
    auto red = connect();
    EXPECT_FALSE(red->booConectarAccesoExclusivo());
    EXPECT_TRUE(red->booConectado());  // shared again
    EXPECT_EQ(locks().size(), 1u);

    kill(0);
    EXPECT_TRUE(red->booConectarAccesoExclusivo());
    EXPECT_EQ(locks(), std::vector<std::string>{"unreadable"});  // held exclusively
    // While it is held exclusively no other program can start.
    EXPECT_EQ(startOther(), "-");
    EXPECT_TRUE(red->booConectarAccesoCompartido());
    EXPECT_TRUE(locks().empty());
}

TEST_F(NetworkTest, ReleaseRemovesTheSlotFileAndTheProgramsLocks)
{
    {
        auto red = connect();
        EXPECT_TRUE(red->booBloquear("DECLARANTE", "A"));
        EXPECT_TRUE(fs::exists(fs::path(users) / "Usuario_0001.TXT"));
    }
    EXPECT_FALSE(fs::exists(fs::path(users) / "Usuario_0001.TXT"));
    EXPECT_TRUE(locks().empty());
}

TEST_F(NetworkTest, SwitchedOffInTheSettingsEverythingSucceedsWithoutFiles)
{
    const fs::path ini = testsupport::installFolder() / "Red.INI";
    fs::create_directories(ini.parent_path());
    std::ofstream(ini) << "[Configuracion Red]\r\nHabilitado = no\r\n";
    clsGestorRed red;
    std::string folder = users;
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_TRUE(red.booInicializar(folder));
    EXPECT_EQ(testsupport::ui().boxes().at(0).text,
              "La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\nComprobar configuración en: '" +
                  ini.string() + "'.");
    EXPECT_TRUE(red.booConectarAccesoCompartido());
    EXPECT_TRUE(red.booBloquear("DECLARANTE", "A"));
    EXPECT_TRUE(red.booActivo());
    EXPECT_FALSE(fs::exists(fs::path(users) / "Usuario_0001.TXT"));
    EXPECT_TRUE(locks().empty());
}

}  // namespace
