// What the print module's outputs read of the reference data: the messages
// of their findings and progress in both languages, and box counters that
// do not collide among the instances printed on the same page of document
// "340", with every box of those pages bound to one of them.

#include "refdata/RefdataReader.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace refdata {
namespace {

TEST(PrintOutputs, EveryMessageOfTheOutputsHasBothTexts)
{
    std::map<std::pair<std::string, std::string>, Row> mensajes;
    for (const Row& row : query("TQ340R14.MDB", "SELECT CODIGO, TIPO, DES_CAS, DES_EUS FROM WV_MENSAJES"))
        mensajes[{trim(row.at("CODIGO")), upper(trim(row.at("TIPO")))}] = row;
    const std::vector<std::pair<const char*, const char*>> usados = {
        {"085", "GRV"}, {"098", "MEN"}, {"099", "MEN"}, {"100", "MEN"}, {"101", "MEN"}, {"105", "GRV"},
        {"106", "GRV"}, {"107", "GRV"}, {"304", "AVI"}, {"401", "MEN"}, {"402", "MEN"}, {"403", "MEN"},
        {"404", "MEN"}, {"406", "MEN"}, {"505", "MEN"}, {"506", "MEN"}, {"622", "GRV"}, {"632", "GRV"},
        {"633", "GRV"}, {"634", "GRV"}, {"641", "GRV"}, {"642", "GRV"}, {"733", "MEN"}};
    for (const auto& [codigo, tipo] : usados) {
        const auto fila = mensajes.find({codigo, tipo});
        ASSERT_NE(fila, mensajes.end()) << codigo << " " << tipo;
        EXPECT_FALSE(trim(fila->second.at("DES_CAS")).empty()) << codigo;
        EXPECT_FALSE(trim(fila->second.at("DES_EUS")).empty()) << codigo;
    }
}

TEST(PrintOutputs, InstancesOfOnePageHaveCountersOfTheirOwn)
{
    // Object and counter column of each instance a page's data is filled from.
    using Fuente = std::pair<std::string, std::string>;
    const std::map<std::string, std::vector<Fuente>> paginas = {
        {"34011", {{"PRESENTADOR", "CONTADOR"}, {"DEC340", "CONTADOR"}}},
        {"34001", {{"DECLARANTE", "CONTADOR"}, {"DEC340", "CONTADOR"}, {"PRESENTADOR", "CONTADOR"}}},
        // The presenter's internet part, then a declaration's.
        {"34021P", {{"PRESENTADOR", "CONTADOR_ALTERNATIVO"}, {"INTERNET", "CONTADOR"},
                    {"INTERNET", "CONTADOR_ALTERNATIVO"}, {"DEC340", "CONTADOR"}}},
        {"34021", {{"PRESENTADOR", "CONTADOR"}, {"DECLARANTE", "CONTADOR"}, {"INTERNET", "CONTADOR"},
                   {"DEC340", "CONTADOR"}}},
        {"34003", {{"ETIQUETA", "CONTADOR"}}},
        {"34005", {{"INTERNET", "CONTADOR"}}},
    };
    const std::vector<Row> filas = query("TQ340R14.MDB", "SELECT * FROM WV_OBJETOS");
    std::map<std::string, std::set<long>> contadores;
    for (const auto& [pagina, fuentes] : paginas) {
        std::map<long, std::string> vistos;
        for (const auto& [objeto, columna] : fuentes)
            for (const Row& fila : filas) {
                if (upper(trim(fila.at("OBJETO"))) != objeto) continue;
                const long contador = toLong(fila.at(columna));
                if (contador <= 0) continue;
                const std::string quien = objeto + "." + fila.at("CAMPO") + " " + columna;
                const auto [previo, nuevo] = vistos.emplace(contador, quien);
                EXPECT_TRUE(nuevo) << pagina << ": " << quien << " repeats " << contador << " of " << previo->second;
                contadores[pagina.substr(0, 5)].insert(contador);
            }
    }
    // The print definitions of the pages: each box a counter of the page's
    // instances (none yet while the pages are not defined).
    for (const Row& campo :
         query("TQ340R14.MDB", "SELECT ID_PAGINA, CONTADORPARTIDA FROM WV_DEFIMP_CAMPOS WHERE ID_DOCUMENTO = '340'")) {
        const std::string pagina = trim(campo.at("ID_PAGINA"));
        if (!contadores.count(pagina)) continue;
        EXPECT_TRUE(contadores.at(pagina).count(toLong(campo.at("CONTADORPARTIDA"))))
            << pagina << " box " << campo.at("CONTADORPARTIDA");
    }
    // The internet sheet's version box is the header's version element.
    const std::vector<Row> version =
        query("TQ340R14.MDB", "SELECT CONTADOR FROM WV_FORMATO_XML WHERE OBJETO = 'INTERNET' AND PROPIEDAD = 'VERSION'");
    ASSERT_EQ(version.size(), 1u);
    EXPECT_TRUE(contadores.at("34005").count(toLong(version[0].at("CONTADOR"))));
}

}  // namespace
}  // namespace refdata
