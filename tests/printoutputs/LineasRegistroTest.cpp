// The record lines read for the internet route: the same lines a line-by-line
// reading gives (line ends of either kind dropped, blank lines left out),
// whatever the file's size, where its halves meet, and how it ends.
#include "printoutputs/LineasRegistro.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "runtime/Text.h"
#include "support/TestEnvironment.h"

namespace {

// The reading the route did line by line with the standard library.
std::vector<std::string> lineaALinea(const std::string& ruta)
{
    std::vector<std::string> lineas;
    std::ifstream entrada(ruta, std::ios::binary);
    std::string linea;
    while (std::getline(entrada, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (runtime::isBlank(linea)) continue;
        lineas.push_back(linea);
    }
    return lineas;
}

// Records of 500 characters, each told by its number, with line ends of
// both kinds and a blank line now and then.
std::string registros(std::size_t cuantos, std::size_t largo = 500)
{
    std::string texto;
    for (std::size_t i = 0; i < cuantos; ++i) {
        std::string registro = "2340" + std::to_string(i);
        registro.resize(largo, i % 7 == 0 ? ' ' : 'X');
        texto += registro;
        texto += i % 3 == 0 ? "\n" : "\r\n";
        if (i % 50 == 0) texto += "   \r\n";
    }
    return texto;
}

}  // namespace

TEST(LineasRegistro, GivesTheLinesALineByLineReadingGives)
{
    // Over 4 MiB a file is read in two halves, the second from the first
    // line that begins at or after its middle.
    const std::string grande = registros(10000);
    std::string sinFinal = grande;
    sinFinal += "1340 SIN FIN DE LINEA";
    // A middle that falls on a line end, and one inside a line longer than
    // what one read looks at.
    std::string enMedio(2u << 20, 'A');
    enMedio += "\n";
    enMedio += std::string((2u << 20) - 1, 'B');
    enMedio += "\r\n";
    std::string lineaLarga = "1340 CORTA\n" + std::string(5u << 20, 'L') + "\r\nULTIMA\r\n";
    struct Caso {
        const char* que;
        std::string contenido;
    };
    const Caso casos[] = {
        {"empty", ""},
        {"one line without a line end", "1340 UNO"},
        {"only blank lines", "  \r\n\n \n\r\n"},
        {"a carriage return inside a line stays", "13\r40\r\r\n2340\n"},
        {"small, on one thread", registros(30)},
        {"large, in two halves", grande},
        {"large, its last line without a line end", sinFinal},
        {"halves meeting at a line end", enMedio},
        {"a line across both halves and many reads", lineaLarga},
    };
    const std::string ruta = (testsupport::tempRoot() / "LINEAS.TXT").string();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        {
            std::ofstream salida(ruta, std::ios::binary | std::ios::trunc);
            salida << caso.contenido;
        }
        std::vector<std::string> lineas{"lo que hubiera antes"};
        ASSERT_TRUE(printoutputs::booLeerLineasRegistro(ruta, lineas));
        const std::vector<std::string> esperadas = lineaALinea(ruta);
        EXPECT_EQ(lineas.size(), esperadas.size());
        EXPECT_TRUE(lineas == esperadas);
    }
}

TEST(LineasRegistro, AFileThatIsNotThereIsTold)
{
    std::vector<std::string> lineas;
    EXPECT_FALSE(printoutputs::booLeerLineasRegistro((testsupport::tempRoot() / "NO_ESTA.TXT").string(), lineas));
    EXPECT_TRUE(lineas.empty());
}
