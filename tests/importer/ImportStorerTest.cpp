// Storing the accepted records through the caller's booImportar: the next
// record beside each, skip-next, the replace flag, the ancestors' values,
// the caller's changes kept from the reading, the list's limit and a failed
// call that is said with its record while the run goes on.
#include "ImportFixture.h"

#include "importer/ImportReader.h"
#include "importer/ImportStorer.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace importtest;

namespace {

// Keeps what the storing tells its observer as plain text, in order of arrival, so a test can
// compare whole lines: Avance(1, 2000) is kept as "1/2000".
class Lista : public importer::StoringObserver {
public:
    void Avance(std::int32_t i, std::int32_t n) override { avances.push_back(std::to_string(i) + "/" + std::to_string(n)); }
    void Mensaje(const std::string& texto) override { lineas.push_back(texto); }
    std::vector<std::string> avances;
    std::vector<std::string> lineas;
};

// Each test gets its own caller, manager, records and list, so settings made on the caller last
// for one test only. The caller is shared with the manager, which lets a test set its behaviour
// before guardar and look at its calls afterwards.
class Storing : public ::testing::Test {
protected:
    void SetUp() override { gestor = crearGestor(crearDefiniciones(testsupport::tempRoot().string()), caller); }
    // Writes the lines to a file, reads it into registros and then stores what was read. The same
    // caller serves both halves, so anything a test wants from it must be set before this call.
    importer::ResultadoAlmacenamiento guardar(const std::vector<std::string>& lineas, bool sustituir = false)
    {
        const std::string fichero = crearFichero((testsupport::tempRoot() / "datos.txt").string(), lineas);
        importer::ReadingObserver nada;
        importer::ImportReader lector(*gestor, 0, false, (testsupport::installFolder() / "Importacion.Log").string());
        lector.booProcesarFichero(fichero, registros, nada);
        // The reading calls the caller too; clearing here, between the two halves, leaves only the
        // calls of the storing.
        caller->llamadas.clear();
        return importer::RealizarImportacion(*gestor, registros, sustituir, lista);
    }
    // Picks the booImportar calls out of all those noted, in call order. The result is a copy, so
    // it doesn't follow later calls.
    std::vector<Llamada> importadas() const
    {
        std::vector<Llamada> out;
        for (const Llamada& l : caller->llamadas)
            if (l.miembro == "booImportar") out.push_back(l);
        return out;
    }

    std::shared_ptr<Caller> caller = std::make_shared<Caller>();
    std::shared_ptr<clsGesImportacion> gestor;
    // A member rather than a local of guardar, because datoImportado needs the records after the
    // storing has ended.
    importer::RegistrosImportados registros;
    Lista lista;
};

TEST_F(Storing, OneRecordIsHandedOverOnceWithNothingNext)
{
    const auto r = guardar({persona("P1", "Ana")});
    ASSERT_EQ(importadas().size(), 1u);
    EXPECT_EQ(importadas()[0].entidadSiguiente, "");
    EXPECT_TRUE(importadas()[0].entidadesSiguientes.empty());
    EXPECT_FALSE(importadas()[0].sustituir);
    EXPECT_EQ(importer::strCabeceraFinal(*gestor, r), "La importación ha terminado.");
}

TEST_F(Storing, AChildComesWithItsAncestorsAndTheNextRecord)
{
    guardar({persona("P1", "Ana"), cuenta("C11", "5"), persona("P2", "Luis")}, true);
    const auto l = importadas();
    ASSERT_EQ(l.size(), 3u);
    // The record's own entity comes first and its parent after it; the codes follow the same
    // order, C11 and then P1.
    EXPECT_EQ(l[1].entidades, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(l[1].codigos, (std::vector<std::string>{"C11", "P1"}));
    EXPECT_EQ(l[0].entidadSiguiente, "B");
    // The first call is for P1 and the next record is C11, so the list holds C11's own chain, B
    // and then A, not P1's.
    EXPECT_EQ(l[0].entidadesSiguientes, (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(l[2].sustituir);
}

TEST_F(Storing, SkipNextPassesOverOneRecordOnly)
{
    caller->saltarTras = {"P2"};
    guardar({persona("P1", "A"), persona("P2", "B"), persona("P3", "C"), persona("P4", "D")});
    std::vector<std::string> nombres;
    for (const Llamada& l : importadas()) nombres.push_back(l.codigos[0]);
    // P2 asks for the skip, so P3 gets no call; P4 shows that the request is spent after one
    // record.
    EXPECT_EQ(nombres, (std::vector<std::string>{"P1", "P2", "P4"}));
}

TEST_F(Storing, ValuesTheCallerChangedWhileReadingReachTheStoring)
{
    caller->corregirCodigo = "P1";
    caller->corregirNombre = "ANA MARIA";
    // P1 stops being the last person when P2 comes: its values are read
    // again from the file with the change.
    guardar({persona("P1", "Ana"), persona("P2", "Luis"), persona("P3", "Eva")});
    ASSERT_EQ(importadas().size(), 3u);
    EXPECT_EQ(importadas()[0].clave, "ANA MARIA");
    // P2 is the control: its name arrives in capitals but otherwise as written, so the correction
    // touched P1 alone.
    EXPECT_EQ(importadas()[1].clave, "LUIS");
}

TEST_F(Storing, TheListShowsFiveHundredMessagesAndCountsTheRest)
{
    caller->mensajesPorLlamada = 200;
    const auto r = guardar({persona("P1", "A"), persona("P2", "B"), persona("P3", "C")});
    EXPECT_EQ(lista.lineas.size(), 500u);
    // Three calls of 200 messages make 600. The first two fill 400 places and the third gets the
    // last 100, so the list ends on message 100 of record 3 and the other 100 are only counted.
    EXPECT_EQ(lista.lineas.back(), "Mensaje 3.100");
    EXPECT_EQ(r.lngMensajesOmitidos, 100);
    EXPECT_EQ(importer::strCabeceraFinal(*gestor, r),
              "La importación ha terminado. Hay 100 mensajes más que no caben en la lista.");
}

TEST_F(Storing, AFailedCallIsSaidWithItsRecordAndTheLaterOnesStillGo)
{
    caller->fallarEnLlamada = {3};
    caller->mensajesPorLlamada = 1;
    // The answer has to be waiting before guardar, since the box comes up during the storing.
    testsupport::ui().answerMessage(1);
    const auto r = guardar({persona("P1", "A"), persona("P2", "B"), persona("P3", "C"), persona("P4", "D"),
                            persona("P5", "E")});
    // The failed call is among the five: the caller notes it even though it fails.
    EXPECT_EQ(importadas().size(), 5u);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Realizar Importación");
    EXPECT_EQ(testsupport::ui().boxes()[0].text, "Fallo al guardar\r\nRegistro 3 de 5.");
    EXPECT_EQ(lista.lineas.size(), 5u);
    EXPECT_EQ(r.lngFallos, 1);
    EXPECT_EQ(importer::strCabeceraFinal(*gestor, r),
              "La importación ha terminado con errores: falló la importación de 1 de los 5 registros tratados "
              "(5 registros leídos).");
}

}  // namespace

namespace {

TEST_F(Storing, ARecordTheCallerRewroteIsStoredAsRewritten)
{
    caller->especialesX = true;
    // "X" records are special: the caller makes them person records.
    guardar({"X" + persona("P9", "Zoe").substr(1), persona("P2", "Luis"), cuenta("C21", "3")});
    const auto l = importadas();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].codigos[0], "P9");
    EXPECT_EQ(l[0].clave, "ZOE");
    EXPECT_EQ(l[0].tipo, "1");  // read again from the rewritten text, not the file's line
}

}  // namespace

namespace {

TEST_F(Storing, AnAcceptedRecordComesBackWithItsKeysAndEntity)
{
    guardar({persona("P1", "Ana"), cuenta("C11", "5"), persona("P2", "Luis"), cuenta("C21", "6")});
    // The position counts from 0 while the keys count from 1: position 3 is the fourth record,
    // K_4, whose parent is P2, the third, K_3.
    const auto cuenta2 = importer::datoImportado(*gestor, registros, 3);
    EXPECT_EQ(cuenta2->strEntidad, "B");
    EXPECT_EQ(cuenta2->strClave, "K_4");
    EXPECT_EQ(cuenta2->strClavePadre, "K_3");
    // Inside colMac the K_ keys name the values of one record, not records: here K_2 is the code.
    EXPECT_EQ(runtime::trim(importer::asText(*cuenta2->colMac->find("K_2"))), "C21");
    // P1 is no longer held whole: its values come from the file.
    EXPECT_EQ(runtime::trim(importer::asText(*importer::datoImportado(*gestor, registros, 0)->colMac->find("K_3"))),
              "ANA");
}

TEST_F(Storing, TheWindowIsToldAFewTimesASecondAndEndsOnTheWholeCount)
{
    std::vector<std::string> lineas;
    for (int i = 1; i <= 2000; ++i) lineas.push_back(persona("P" + std::to_string(i), "Nombre"));
    // Taken before guardar, so the time also covers writing and reading the file. That can only
    // loosen the limit below: 350 ms in all would allow 3 + 2 = 5 notices.
    const auto antes = std::chrono::steady_clock::now();
    const auto r = guardar(lineas);
    const auto pasados = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - antes);
    ASSERT_EQ(r.lngRegistros, 2000);
    ASSERT_FALSE(lista.avances.empty());
    EXPECT_EQ(lista.avances.front(), "1/2000");
    EXPECT_EQ(lista.avances.back(), "2000/2000");
    // One at the start, one at the end, and no more than one per tenth of a second between.
    EXPECT_LE(lista.avances.size(), static_cast<std::size_t>(pasados.count() / 100 + 2));
}

}  // namespace
