// The files a run keeps before it replaces them, and what a killed run left:
// a kept file is the owner's alone until it goes back with its own mode; the
// leftovers of a run are put back by the one that holds the folder's lock,
// and elsewhere only when the run's process is gone.
#include "platform/KeptOutputs.h"

#include "platform/FolderLock.h"
#include "platform/Process.h"
#include "support/TestEnvironment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string leer(const fs::path& p_Ruta)
{
    std::ifstream in(p_Ruta, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

unsigned modo(const fs::path& p_Ruta)
{
    struct stat info {};
    EXPECT_EQ(::stat(p_Ruta.c_str(), &info), 0) << p_Ruta;
    return info.st_mode & 0777;
}

std::vector<std::string> nombres(const fs::path& p_Carpeta)
{
    std::vector<std::string> lista;
    for (const auto& e : fs::directory_iterator(p_Carpeta)) lista.push_back(e.path().filename().string());
    std::sort(lista.begin(), lista.end());
    return lista;
}

pid_t procesoTerminado()
{
    platform::Process proceso;
    EXPECT_TRUE(proceso.start("/bin/true", {}));
    const pid_t numero = proceso.id();
    proceso.wait();
    return numero;
}

fs::path carpetaNueva(const char* p_strNombre)
{
    const fs::path carpeta = testsupport::tempRoot() / p_strNombre;
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    return carpeta;
}

TEST(KeptOutputs, AKeptFileIsTheOwnersAloneUntilItGoesBackWithItsMode)
{
    for (const bool devuelto : {true, false}) {
        SCOPED_TRACE(devuelto ? "restored" : "released");
        const fs::path carpeta = carpetaNueva("kept");
        const fs::path salida = carpeta / "FAC2014_T01iB4812345";
        std::ofstream(salida, std::ios::binary) << "anterior";
        ::chmod(salida.c_str(), 0644);
        platform::KeptOutputs anteriores;
        ASSERT_EQ(anteriores.keep(salida.string()), 0);
        const fs::path guardado =
            carpeta / (".FAC2014_T01iB4812345." + std::to_string(::getpid()) + ".0.kept");
        ASSERT_TRUE(fs::exists(guardado));
        EXPECT_EQ(modo(guardado), 0600u);
        if (devuelto) {
            // The run wrote its new file, then failed.
            fs::remove(salida);
            std::ofstream(salida, std::ios::binary) << "nuevo";
            std::string causa;
            EXPECT_TRUE(anteriores.restore(causa)) << causa;
            EXPECT_EQ(leer(salida), "anterior");
        } else {
            // The run wrote nothing there and succeeded.
            anteriores.release();
        }
        EXPECT_EQ(modo(salida), 0644u);
        EXPECT_EQ(nombres(carpeta), std::vector<std::string>{"FAC2014_T01iB4812345"});
    }
}

// A killed run's leftovers as it leaves them: the earlier file kept under a
// hidden name, its own partial file in the earlier one's place, and its
// partial temporary beside them.
TEST(KeptOutputs, ADeadRunsLeftoversArePutBackAndALivingRunsAreLeftAlone)
{
    struct Caso {
        const char* nombre;
        bool cerrojo;   // the caller holds the folder's lock
        bool vivo;      // the leftovers carry the number of a living process
        bool repuesto;  // what is expected
    };
    const Caso casos[] = {
        {"under the lock", true, false, true},
        {"under the lock, whatever the number", true, true, true},
        {"without it, a process that has ended", false, false, true},
        {"without it, a process that lives", false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const fs::path carpeta = carpetaNueva("leftovers");
        const fs::path salida = carpeta / "FAC2014_T01iB4812345";
        std::ofstream(salida, std::ios::binary) << "anterior";
        const std::string pid = std::to_string(c.vivo ? ::getpid() : procesoTerminado());
        fs::create_hard_link(salida, carpeta / (".FAC2014_T01iB4812345." + pid + ".0.kept"));
        fs::remove(salida);
        std::ofstream(salida, std::ios::binary) << "parcial";
        std::ofstream(carpeta / ("~FAC2014_T01iB4812345." + pid + ".0.tmp"), std::ios::binary) << "parc";
        const platform::KeptOutputs::Leftovers restos =
            platform::KeptOutputs::putBackLeftovers(carpeta.string(), c.cerrojo);
        if (c.repuesto) {
            EXPECT_EQ(restos.putBack, std::vector<std::string>{salida.string()});
            EXPECT_EQ(restos.removed, 1);
            EXPECT_EQ(leer(salida), "anterior");
            EXPECT_EQ(nombres(carpeta), std::vector<std::string>{"FAC2014_T01iB4812345"});
        } else {
            EXPECT_FALSE(restos.any());
            EXPECT_EQ(leer(salida), "parcial");
            EXPECT_EQ(nombres(carpeta).size(), 3u);
        }
    }
}

// Where nothing stood, a run leaves a marker while it lasts: what a dead run
// made there goes; a run that ends, either way, leaves no marker.
TEST(KeptOutputs, WhatADeadRunMadeWhereNothingStoodIsRemoved)
{
    const fs::path carpeta = carpetaNueva("made");
    const fs::path salida = carpeta / "MOD340.PDF";
    const std::string marca = "." + salida.filename().string() + "." + std::to_string(::getpid()) + ".0.new";
    for (const bool devuelto : {true, false}) {
        platform::KeptOutputs anteriores;
        ASSERT_EQ(anteriores.keep(salida.string()), 0);
        EXPECT_TRUE(fs::exists(carpeta / marca));
        std::ofstream(salida, std::ios::binary) << "nuevo";
        std::string causa;
        if (devuelto) {
            EXPECT_TRUE(anteriores.restore(causa));
            EXPECT_TRUE(fs::is_empty(carpeta));
        } else {
            anteriores.release();
            EXPECT_EQ(nombres(carpeta), std::vector<std::string>{"MOD340.PDF"});
            fs::remove(salida);
        }
    }
    const std::string pid = std::to_string(procesoTerminado());
    std::ofstream(carpeta / ("." + salida.filename().string() + "." + pid + ".0.new"));
    std::ofstream(salida, std::ios::binary) << "parcial";
    const platform::KeptOutputs::Leftovers restos = platform::KeptOutputs::putBackLeftovers(carpeta.string(), false);
    EXPECT_TRUE(restos.putBack.empty());
    EXPECT_EQ(restos.removed, 1);
    EXPECT_TRUE(fs::is_empty(carpeta));
}

// A place kept with its file held beside may lose its name before the run's
// file is renamed there. However the run ends, and wherever it stops, the
// place ends with the run's file only when the run succeeded after writing
// it; otherwise with the earlier file and its own mode, and nothing beside.
TEST(KeptOutputs, AFreedPlaceGetsItsEarlierFileBackUnlessTheRunWroteItAndSucceeded)
{
    enum class Fin { Restored, Released, Killed };
    struct Caso {
        const char* nombre;
        bool escrito;  // the run's file was renamed to the freed place
        Fin fin;
        const char* esperado;
    };
    const Caso casos[] = {
        {"failed after writing it", true, Fin::Restored, "anterior"},
        {"failed before writing it", false, Fin::Restored, "anterior"},
        {"succeeded after writing it", true, Fin::Released, "nuevo"},
        {"succeeded without writing it", false, Fin::Released, "anterior"},
        {"killed after writing it", true, Fin::Killed, "anterior"},
        {"killed between the free and the rename", false, Fin::Killed, "anterior"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const fs::path carpeta = carpetaNueva("freed");
        const fs::path salida = carpeta / "XUQDAT.TXT";
        std::ofstream(salida, std::ios::binary) << "anterior";
        ::chmod(salida.c_str(), 0640);
        const fs::path nueva = carpeta / ".XUQDAT.TXT.a1b2c3.tmp";
        std::ofstream(nueva, std::ios::binary) << "nuevo";
        {
            platform::KeptOutputs anteriores;
            ASSERT_EQ(anteriores.keep(salida.string()), 0);
            anteriores.freePlace(salida.string());
            EXPECT_FALSE(fs::exists(salida));
            if (c.escrito) fs::rename(nueva, salida);
            std::string causa;
            if (c.fin == Fin::Restored) {
                EXPECT_TRUE(anteriores.restore(causa)) << causa;
            }
            if (c.fin == Fin::Released) anteriores.release();
            if (c.fin == Fin::Killed) {
                // What a run killed here leaves: its kept file stays beside,
                // under a dead process's number.
                const std::string pid = std::to_string(::getpid());
                const std::string muerto = std::to_string(procesoTerminado());
                const std::string kept = ".XUQDAT.TXT." + pid + ".0.kept";
                fs::rename(carpeta / kept, carpeta / (".XUQDAT.TXT." + muerto + ".0.kept"));
                anteriores.release();
                platform::KeptOutputs::putBackLeftovers(carpeta.string(), true);
            }
        }
        fs::remove(nueva);
        EXPECT_EQ(leer(salida), c.esperado);
        // A dead run's kept file goes back with the usual mode: its own is not known.
        if (std::string(c.esperado) == "anterior" && c.fin != Fin::Killed) {
            EXPECT_EQ(modo(salida), 0640u);
        }
        EXPECT_EQ(nombres(carpeta), std::vector<std::string>{"XUQDAT.TXT"});
    }
}

// Where nothing of the place is held, its name is not let go: a place not
// kept, or one where nothing stood when it was kept.
TEST(KeptOutputs, APlaceWithNothingHeldIsNotFreed)
{
    const fs::path carpeta = carpetaNueva("notfreed");
    const fs::path otra = carpeta / "XUQPAR.TXT";
    const fs::path vacia = carpeta / "XUQERR.TXT";
    std::ofstream(otra, std::ios::binary) << "otra";
    platform::KeptOutputs anteriores;
    ASSERT_EQ(anteriores.keep(vacia.string()), 0);
    std::ofstream(vacia, std::ios::binary) << "hecho";
    anteriores.freePlace(otra.string());
    anteriores.freePlace(vacia.string());
    EXPECT_EQ(leer(otra), "otra");
    EXPECT_EQ(leer(vacia), "hecho");
    anteriores.release();
    EXPECT_EQ(nombres(carpeta), (std::vector<std::string>{"XUQERR.TXT", "XUQPAR.TXT"}));
}

// A run's temporary folder is its own while it lives: a dead run's is
// removed by the next run, a living one's is not.
TEST(RunFolder, TheFolderOfADeadRunIsRemovedAndALivingOnesIsNot)
{
    const fs::path padre = carpetaNueva("runs");
    platform::RunFolder viva;
    int retiradas = -1;
    ASSERT_TRUE(viva.create(padre.string(), retiradas));
    EXPECT_EQ(retiradas, 0);
    std::ofstream(fs::path(viva.path()) / "XUDabc123.TMP") << "x";
    const fs::path muerta = padre / ("XUQRUN" + std::to_string(procesoTerminado()) + ".a1B2c3");
    fs::create_directories(muerta);
    std::ofstream(muerta / ".XUQRUN.LCK");
    std::ofstream(muerta / "XUDk4T9zQ.TMP") << "x";
    const fs::path sinCerrojo = padre / ("XUQRUN" + std::to_string(procesoTerminado()) + ".d4E5f6");
    fs::create_directories(sinCerrojo);
    EXPECT_EQ(platform::RunFolder::removeDeadRuns(padre.string()), 2);
    EXPECT_EQ(nombres(padre), std::vector<std::string>{fs::path(viva.path()).filename().string()});
    EXPECT_TRUE(fs::exists(fs::path(viva.path()) / "XUDabc123.TMP"));
    viva.remove();
    EXPECT_TRUE(fs::is_empty(padre));
}

// One holder at a time, in this process too; a second waits until the first
// lets go, or gives up.
TEST(FolderLock, OneHolderAtATime)
{
    const fs::path carpeta = carpetaNueva("locked");
    platform::FolderLock primera, segunda;
    int error = 0;
    ASSERT_EQ(primera.tryTake(carpeta.string(), error), platform::FolderLock::Outcome::Taken);
    EXPECT_EQ(segunda.tryTake(carpeta.string(), error), platform::FolderLock::Outcome::Busy);
    int rondas = 0;
    EXPECT_EQ(segunda.take(carpeta.string(), [&] { return ++rondas < 3; }, 1, error),
              platform::FolderLock::Outcome::Busy);
    EXPECT_EQ(rondas, 3);
    rondas = 0;
    EXPECT_EQ(segunda.take(
                  carpeta.string(),
                  [&] {
                      if (++rondas == 2) primera.release();
                      return true;
                  },
                  1, error),
              platform::FolderLock::Outcome::Taken);
    EXPECT_TRUE(segunda.held());
}

// Handed down to a program started for the same work, the lock is held
// while either lives: the starter letting go leaves it held, the program's
// end lets it go.
TEST(FolderLock, AHandedDownLockLastsWhileTheStartedProgramLives)
{
    const fs::path carpeta = carpetaNueva("handed");
    auto ostrelo = std::make_unique<platform::FolderLock>();
    int error = 0;
    ASSERT_EQ(ostrelo->tryTake(carpeta.string(), error), platform::FolderLock::Outcome::Taken);
    platform::Process modulo;
    modulo.handDown(ostrelo->descriptor());
    ASSERT_TRUE(modulo.start("/bin/sleep", {"30"}));
    ostrelo.reset();
    platform::FolderLock otra;
    EXPECT_EQ(otra.tryTake(carpeta.string(), error), platform::FolderLock::Outcome::Busy);
    modulo.terminate();
    modulo.wait();
    EXPECT_EQ(otra.tryTake(carpeta.string(), error), platform::FolderLock::Outcome::Taken);
}

}  // namespace
