// The reading with workers, which check and split clean records ahead on a
// copy of the formats, against the reading done wholly on the calling
// thread: over files of good and bad records of every kind of reject, odd
// line ends and both character sets, with the caller rejecting, correcting
// and stopping, a format edited between readings or during one, a caller
// failure and a cancel part way, everything the reading gives must be the
// same: counters, accepted records and their values, the caller's calls,
// what the wizard was told, the log and the boxes.
#include "ImportFixture.h"

#include "importer/ImportReader.h"
#include "importer/LineReadAhead.h"
#include "platform/Failure.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

using namespace importtest;

namespace parallelreading {

class Observer : public importer::ReadingObserver {
public:
    // Asked before each line: cancelled once `cancelarTras` lines are read.
    bool booCancelar() override { return cancelarTras >= 0 && ++preguntas > cancelarTras; }
    // Told at the reading's pace: only the last one is the same in every run.
    void Avance(std::int64_t leidos, std::int64_t tamano) override
    {
        ultimoAvance = std::to_string(leidos) + "/" + std::to_string(tamano);
    }
    void Aceptado(std::int32_t entidad, const std::string& registro, const std::string& formato) override
    {
        eventos.push_back(std::to_string(entidad) + ":" + formato + ":" + registro);
    }
    int cancelarTras = -1;
    int preguntas = 0;
    std::string ultimoAvance;
    std::vector<std::string> eventos;
};

// Everything one reading gives, as text.
struct Lectura {
    std::vector<std::string> resultado;
    std::vector<std::string> registros;
    std::vector<std::string> llamadas;
    std::vector<std::string> eventos;
    std::string log;
    std::vector<std::string> cajas;
};

std::string unir(const std::vector<std::string>& partes)
{
    std::string out;
    for (const std::string& p : partes) out += p + ",";
    return out;
}

std::string valoresDe(const runtime::Collection& c)
{
    std::string out;
    for (std::int32_t i = 1; i <= c.count(); ++i) {
        const std::string* clave = c.keyAt(i);
        out += (clave ? *clave : std::string("-")) + "=" + importer::asText(*c.find(i)) + ";";
    }
    return out;
}

// One case: the file's bytes, its character set, the entities of the
// definitions and what the caller, the wizard and the test do.
struct Caso {
    const char* nombre;
    std::string bytes;
    bool ascii = false;
    std::vector<std::string> entidades = {"A", "B", "C"};
    std::function<void(Caller&)> ajustar = {};
    int cancelarTras = -1;
    // Done to the manager after a first reading, before the one compared.
    std::function<void(clsGesImportacion&)> entreLecturas = {};
    // Done at each booValidar of the reading compared, with its number.
    std::function<void(clsGesImportacion&, int)> durante = {};
    int cajasEsperadas = 0;
};

Lectura leer(const Caso& caso, std::size_t workers)
{
    testsupport::ui().clear();
    for (int i = 0; i < caso.cajasEsperadas; ++i) testsupport::ui().answerMessage(1);
    const std::string carpeta = (testsupport::tempRoot() / ("w" + std::to_string(workers))).string();
    std::filesystem::create_directories(carpeta);
    auto caller = std::make_shared<Caller>();
    if (caso.ajustar) caso.ajustar(*caller);
    auto gestor = crearGestor(crearDefiniciones(carpeta, caso.entidades), caller);
    const std::string fichero = carpeta + "/datos.txt";
    std::ofstream(fichero, std::ios::binary | std::ios::trunc) << caso.bytes;
    const std::string log = carpeta + "/Importacion.Log";
    importer::RegistrosImportados registros;
    if (caso.entreLecturas) {
        Observer primero;
        importer::ImportReader lector(*gestor, 0, caso.ascii, log);
        lector.setWorkers(workers);
        lector.booProcesarFichero(fichero, registros, primero);
        caso.entreLecturas(*gestor);
        caller->llamadas.clear();
    }
    int validaciones = 0;
    caller->alValidar = [&] {
        if (caso.durante) caso.durante(*gestor, ++validaciones);
    };
    Observer observer;
    observer.cancelarTras = caso.cancelarTras;
    importer::ImportReader lector(*gestor, 0, caso.ascii, log);
    lector.setWorkers(workers);
    const importer::ResultadoLectura r = lector.booProcesarFichero(fichero, registros, observer);

    Lectura l;
    l.resultado = {std::to_string(r.booFallo),        std::to_string(r.booErrores),     std::to_string(r.booCancelado),
                   std::to_string(r.booExistentes),   std::to_string(r.booHayRegistros), std::to_string(r.lngRechazados),
                   std::to_string(r.lngBytesLeidos),  std::to_string(r.lngTamano),      std::to_string(r.lngLineas),
                   observer.ultimoAvance};
    for (const importer::Contadores& c : r.colContadores)
        l.resultado.push_back(std::to_string(c.lngProcesados) + "/" + std::to_string(c.lngCorrectos) + "/" +
                              std::to_string(c.lngErroneos) + "/" + std::to_string(c.lngRechazados));
    for (std::int32_t i = 0; i < registros.count(); ++i) {
        const importer::RegistrosImportados::Registro& g = registros.at(i);
        l.registros.push_back(std::to_string(g.posicion) + " " + std::to_string(g.clave) + "<" +
                              std::to_string(g.clavePadre) + " e" + std::to_string(g.entidad) + " " +
                              registros.formatName(g.formato) + (g.corregido ? " corregido " : " ") +
                              valoresDe(*registros.values(i)));
    }
    for (const Llamada& c : caller->llamadas)
        l.llamadas.push_back(c.miembro + " " + c.entidad + " " + c.clave + "<" + c.clavePadre + " " + unir(c.entidades) +
                             " " + unir(c.codigos) + (c.gestor == gestor.get() ? " gestor" : ""));
    l.eventos = observer.eventos;
    if (std::ifstream in{log, std::ios::binary}) {
        std::stringstream s;
        s << in.rdbuf();
        l.log = s.str();
    }
    for (const auto& caja : testsupport::ui().boxes()) l.cajas.push_back(caja.title + ": " + caja.text);
    return l;
}

// The first place two lists differ, for a readable failure.
void mismas(const std::vector<std::string>& serie, const std::vector<std::string>& paralelo, const char* que,
            const char* caso)
{
    for (std::size_t i = 0; i < std::min(serie.size(), paralelo.size()); ++i) {
        ASSERT_EQ(paralelo[i], serie[i]) << caso << ": " << que << " " << i;
    }
    ASSERT_EQ(paralelo.size(), serie.size()) << caso << ": " << que;
}

// Lines of every kind, mostly clean records, codes from a small set so that
// the caller's decisions fall on some of them.
std::string variedFile(unsigned semilla, int lineas, bool conLargas)
{
    std::mt19937 azar(semilla);
    const char* codigos[] = {"P1", "P2", "P3", "R1", "E1", "X1", "C1", "T1", "p4", "Z9"};
    const auto codigo = [&] { return std::string(codigos[azar() % 10]); };
    const auto nombre = [&] {
        std::string n(azar() % 22, ' ');
        for (char& c : n) c = static_cast<char>(azar() % 4 == 0 ? 'a' + azar() % 26 : 'A' + azar() % 26);
        return n;
    };
    std::string bytes;
    for (int n = 0; n < lineas; ++n) {
        const unsigned tipo = azar() % 40;
        std::string linea;
        if (tipo < 16) linea = persona(codigo(), nombre());
        else if (tipo < 30) linea = cuenta(codigo(), std::to_string(azar() % 100000));
        else if (tipo == 30) linea = cuenta(codigo(), "12A4");                 // a number the check refuses
        else if (tipo == 31) linea = "9 " + nombre();                          // no format
        else if (tipo == 32) linea = persona(codigo(), nombre()).substr(0, 4 + azar() % 20);  // cut short
        else if (tipo == 33) linea = persona(codigo(), nombre()) + "RESTO";  // longer
        else if (tipo == 34) linea = persona(codigo(), "Nu\xA4o \xE9\xF1");  // outside ASCII, either set
        else if (tipo == 35) linea = "X" + persona(codigo(), nombre()).substr(1);  // special, changed by the caller
        else if (tipo == 36) linea = "";
        else if (tipo == 37) linea = persona(codigo(), "LF\nDENTRO");
        else if (tipo == 38 && conLargas && azar() % 8 == 0) linea = std::string(importer::kLongitudMaximaRegistro + 5, 'L');
        else linea = cuenta(codigo(), "7");
        bytes += linea;
        bytes += azar() % 9 == 0 ? "\r" : "\r\n";
    }
    bytes += persona("P1", "SIN FIN DE LINEA");
    return bytes;
}

void decisiones(Caller& c)
{
    c.rechazar = {"R1"};
    c.conErrores = {"E1"};
    c.existentes = {"X1"};
    c.corregirCodigo = "C1";
    c.corregirNombre = "CAMBIADO";
    c.especialesX = true;
}

TEST(ParallelReading, GivesWhatTheReadingOnOneThreadGives)
{
    // The larger files go round the read-ahead's ring of lines more than once.
    constexpr int kRing = static_cast<int>(importer::LineReadAhead::kBlocks * importer::LineReadAhead::kLinesPerBlock);
    const std::string mezcla = variedFile(56, kRing + 3800, true);
    const std::vector<Caso> casos = {
        {.nombre = "mixed ANSI", .bytes = mezcla, .ajustar = decisiones},
        {.nombre = "mixed OEM", .bytes = mezcla, .ascii = true, .ajustar = decisiones},
        {.nombre = "a caller that accepts all", .bytes = variedFile(7, kRing + 800, false)},
        {.nombre = "no entity for accounts", .bytes = variedFile(8, 6000, false), .entidades = {"A"},
         .ajustar = decisiones},
        {.nombre = "reject all after one record",
         .bytes = variedFile(9, 3000, false) + "\r\n" + persona("QQ", "PARA TODO") + "\r\n" + variedFile(13, 3000, false),
         .ajustar = [](Caller& c) { c.rechazarTodoTras = {"QQ"}; }},
        {.nombre = "cancelled part way", .bytes = mezcla, .ajustar = decisiones, .cancelarTras = 5000},
        {.nombre = "a format renamed between readings",
         .bytes = variedFile(10, 6000, false),
         .ajustar = decisiones,
         .entreLecturas = [](clsGesImportacion& g) { ASSERT_TRUE(g.formato(0)->objGesFicheros->booModificarFormato("2", "7")); }},
        {.nombre = "formats edited during the reading",
         .bytes = variedFile(11, 9000, false),
         .ajustar = [](Caller& c) {
             decisiones(c);
             c.especialesX = false;  // their format name is "1", renamed for a while
         },
         .durante = [](clsGesImportacion& g, int n) {
             // For a while persons have a format no entity takes.
             auto& motor = *g.formato(0)->objGesFicheros;
             if (n == 1500) {
                 ASSERT_TRUE(motor.booModificarFormato("1", "8"));
             }
             if (n == 2500) {
                 ASSERT_TRUE(motor.booModificarFormato("8", "1"));
             }
         }},
        {.nombre = "a caller failure", .bytes = variedFile(12, 6000, false),
         .durante = [](clsGesImportacion&, int n) {
             if (n == 3000) throw platform::Failure("Fallo del llamador", 5);
         },
         .cajasEsperadas = 1},
    };
    for (const Caso& caso : casos) {
        const Lectura serie = leer(caso, 0);
        const Lectura paralelo = leer(caso, 3);
        mismas(serie.resultado, paralelo.resultado, "result", caso.nombre);
        mismas(serie.registros, paralelo.registros, "record", caso.nombre);
        mismas(serie.llamadas, paralelo.llamadas, "call", caso.nombre);
        mismas(serie.eventos, paralelo.eventos, "event", caso.nombre);
        mismas(serie.cajas, paralelo.cajas, "box", caso.nombre);
        EXPECT_EQ(paralelo.log, serie.log) << caso.nombre;
        // The window is left with the whole reading.
        EXPECT_EQ(serie.resultado[9], serie.resultado[6] + "/" + serie.resultado[7]) << caso.nombre;
        // The cases reach what they are about.
        EXPECT_GT(serie.registros.size(), 100u) << caso.nombre;
        EXPECT_EQ(serie.cajas.size(), static_cast<std::size_t>(caso.cajasEsperadas)) << caso.nombre;
    }
}

}  // namespace parallelreading
