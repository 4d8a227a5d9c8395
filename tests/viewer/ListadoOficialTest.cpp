// The listing of a declarant record of the shipped formats: the electronic
// code, a hidden field, lies in its own positions and never shows, while the
// fields around it do.
#include "VisorFixture.h"
#include "viewer/ListadoVisor.h"
#include "viewer/clsVisor.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(ViewerListingOfficial, TheElectronicCodeOfADeclarantRecordNeverShows)
{
    viewer::clsVisor visor;
    viewertest::usarDefinicionesOficiales(visor);
    ASSERT_TRUE(visor.booInicializar());
    std::string registro = visor.GesFicheros->strGenerarRegistroValDefecto("1");
    ASSERT_EQ(registro.size(), 500u);
    for (const auto& [campo, valor] : {std::pair<const char*, const char*>{"NIF_DECLARANTE", "12345678Z"},
                                       {"NIF_REPR", "87654321X"},
                                       {"COD_ELECTRONICO", "ABCDEFGHIJKLMNOP"}})
        ASSERT_TRUE(visor.GesFicheros->booFTO_AsignarValor(registro, valor, campo, "", 0, "1", false)) << campo;
    // Positions 391-399 and 400-415 of the record design, past the additional fields.
    EXPECT_EQ(registro.substr(390, 9), "87654321X");
    EXPECT_EQ(registro.substr(399, 16), "ABCDEFGHIJKLMNOP");

    const std::string fichero = (testsupport::tempFolder() / "DECLARANTE.340").string();
    std::ofstream(fichero, std::ios::binary) << registro << "\r\n";
    struct Lineas : viewer::SalidaListado {
        void Linea(bool, const std::string& texto, std::int32_t) override { texto_ += texto + "\n"; }
        std::string texto_;
    } salida;
    ASSERT_TRUE(viewer::booListarFichero(visor, fichero, false, salida));
    EXPECT_NE(salida.texto_.find("87654321X"), std::string::npos) << salida.texto_;
    EXPECT_EQ(salida.texto_.find("ABCDEFGH"), std::string::npos) << salida.texto_;
}

}  // namespace
