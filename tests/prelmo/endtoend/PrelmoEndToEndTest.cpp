// Ostrelo files a return by starting the built print module: a clean run
// ends with exit status 0 and a clean log; Ostrelo's cancel (SIGTERM) is the
// Cancel path, logged with 111 and leaving no temporary file; a print module
// killed outright is a failed filing.
#include "returns/clsPresentacion340.h"

#include "returns/ReturnsFixture.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/TQ340_MAIN.h"
#include "declarants/clsDeclarante.h"
#include "filing/FilingWindows.h"
#include "filing/PrintOptions.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/Folders.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "returns/ControladorProceso.h"
#include "returns/clsDeclaracion340.h"
#include "runtime/SystemTexts.h"

namespace {

namespace fs = std::filesystem;
using returns::clsPresentacion340;

class Ventanas : public filing::FilingWindows {
public:
    std::function<void()> onEvents;
    std::string strCopias = "1";
    void processEvents() override
    {
        if (onEvents) onEvents();
    }
    void showPrintOptions(filing::PrintOptions& o) override
    {
        o.booAceptarPulsado = true;
        o.strValorParametro("INT", strCopias);
        o.strValorParametro("ADM", strCopias);
    }
    void showTextFile(const std::string&) override {}
    bool askOnlineService(const std::string&, const std::string&, const std::string&, const std::string&,
                          const std::string&) override
    {
        return false;
    }
};

class Controlador : public returns::ControladorProceso {
public:
    void MensajeProceso(const std::string&) override {}
    bool booCancelarPulsado() const override { return cancel; }
    void booCancelarPulsado(bool p_booPulsado) override { cancel = p_booPulsado; }
    bool cancel = false;
};

// The print module started by this test process, or 0.
pid_t moduloEnMarcha()
{
    for (const auto& entrada : fs::directory_iterator("/proc")) {
        const std::string nombre = entrada.path().filename().string();
        if (nombre.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entrada.path() / "stat");
        std::string linea;
        if (!std::getline(stat, linea)) continue;
        const std::size_t cierre = linea.rfind(')');
        if (cierre == std::string::npos || linea.find("(Prelmo)") == std::string::npos) continue;
        std::istringstream resto(linea.substr(cierre + 2));
        std::string estado;
        pid_t padre = 0;
        resto >> estado >> padre;
        if (padre == ::getpid()) return static_cast<pid_t>(std::stol(nombre));
    }
    return 0;
}

class PrelmoEndToEnd : public returnstest::ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        ventanas = new Ventanas;
        anteriores = filing::installFilingWindows(std::unique_ptr<filing::FilingWindows>(ventanas));
        const auto d = declarant("B48123459", "EMPRESA DE PRUEBAS SL");
        ASSERT_TRUE(declarants::clsDeclarante().booGUARDAR(*d, true, "C"));
        runtime::CollectionPtr instancia;
        d->find("DECLARANTE")->tryGetCollection(instancia);
        ASSERT_TRUE(returns::clsDeclaracion340().booMEM_BAS(true, instancia,
                                                             header({{"IDENTIFICATIVO", kIdentificativo},
                                                                     {"NIF", "B48123459"},
                                                                     {"PERIODO", "1T"},
                                                                     {"TIPO", "N"},
                                                                     {"MOTIVO", "V"},
                                                                     {"DESTINO", "-"}})));
        datos = (testsupport::tempFolder() / "XUQdata.TMP").string();
    }
    void TearDown() override
    {
        filing::installFilingWindows(std::move(anteriores));
        ReturnsTest::TearDown();
    }

    // A data file of one declaration with this many book records.
    void escribirDatos(int p_intLibros)
    {
        db::Database referencia;
        db::Error error;
        ASSERT_TRUE(referencia.open((testsupport::programFolder() / "TQ340R14.MDB").string(), {.readOnly = true},
                                    error));
        formats::clsProcesadorFicheros formatos;
        ASSERT_TRUE(formatos.booFormatos_Cargar(&referencia, "WV_FORMATO_ENTRADA"));
        const auto hacer = [&](const char* formato, std::vector<std::pair<const char*, std::string>> campos) {
            std::string r = formatos.strGenerarRegistroValDefecto(formato);
            std::string f = formato;
            for (const auto& [campo, valor] : campos)
                EXPECT_TRUE(formatos.booFTO_AsignarValor(r, valor, campo, "", 0, f, false)) << campo;
            return r;
        };
        std::ofstream out(datos, std::ios::binary | std::ios::trunc);
        out << hacer("1", {{"EJERCICIO", "2014"},
                           {"NIF_DECLARANTE", "B48123459"},
                           {"NOM_DECLARANTE", "EMPRESA DE PRUEBAS SL"},
                           {"PERIODO", "1T"},
                           {"NUM_REGISTROS", std::to_string(p_intLibros)},
                           // The totals of the book records below, in hundredths.
                           {"IMP_BASE_IMPONIBLE", std::to_string(10000 * p_intLibros)},
                           {"IMP_CUOTA", std::to_string(2100 * p_intLibros)},
                           {"IMP_FACTURAS", std::to_string(12100 * p_intLibros)}})
            << "\r\n";
        const std::string libro = hacer("2", {{"EJERCICIO", "2014"},
                                              {"NIF_DECLARANTE", "B48123459"},
                                              {"NIF_DECDO", "A48000004"},
                                              {"NOMBRE", "CLIENTE"},
                                              {"CLAVE_PAIS_RESID", "1"},
                                              {"CLAVE_LIBRO", "E"},
                                              {"FECHA_EXPED", "20140115"},
                                              {"FECHA_OPER", "20140115"},
                                              {"TIPO_IMPOS", "2100"},
                                              {"BASE_IMPONIBLE", "10000"},
                                              {"CUOTA_IMPUESTO", "2100"},
                                              {"IMP_FACTURA", "12100"},
                                              {"ID_FACTURA", "F-1"},
                                              {"NUM_REGISTRO", "1"},
                                              {"EXP_NUM_FACTURAS", "1"},
                                              {"EXP_DESGLOSE", "1"}});
        for (int i = 0; i < p_intLibros; ++i) out << libro << "\r\n";
    }

    clsPresentacion340::Solicitud enPapel() const
    {
        clsPresentacion340::Solicitud s;
        s.strFicheroDatos = datos;
        s.strIdentificativo = kIdentificativo;
        s.strTipo = "P";
        s.lngEjercicio = 2014;
        s.strPeriodo = "1T";
        s.strNif = "B48123459";
        s.strMotivo = "V";
        return s;
    }
    std::string instalado(const std::string& nombre) const
    {
        return (fs::path(platform::installationFolder()) / nombre).string();
    }
    std::string destino() { return rows("SELECT DESTINO FROM DECLARACIONES").at(0); }
    bool quedanTemporales() const
    {
        for (const auto& e : fs::directory_iterator(testsupport::tempFolder()))
            if (e.path().filename().string().rfind("XUD", 0) == 0) return true;
        return false;
    }

    static constexpr const char* kIdentificativo = "B48123459_20140309170503_042";
    Ventanas* ventanas = nullptr;
    std::unique_ptr<filing::FilingWindows> anteriores;
    std::string datos;
};

// A clean return on paper, without printed copies: the print module copies
// the support file, the declaration's records, to Soportes under its name
// and the return is filed.
TEST_F(PrelmoEndToEnd, ACleanReturnIsFiledWithItsSupportFile)
{
    escribirDatos(2);
    ventanas->strCopias = "0";
    clsPresentacion340 entrega;
    entrega.strModuloImpresion = OSTRELO_PRELMO;
    EXPECT_TRUE(entrega.booRealizarPresentacion(enPapel()));
    EXPECT_EQ(destino(), "P");
    const std::string log = fileText(instalado("XUQERR.TXT"));
    EXPECT_EQ(clsPresentacion340::RevisarRegistro(instalado("XUQERR.TXT")), clsPresentacion340::Registro::Limpio);
    EXPECT_NE(log.find(" 098 MEN "), std::string::npos) << log;
    const std::string soporte = fileText(instalado("Soportes/FAC2014_T01iB4812345"));
    // The declarant's record and the two book records, one per line.
    ASSERT_EQ(soporte.size(), 3u * 502u) << soporte;
    EXPECT_EQ(soporte.substr(0, 17), "13402014B48123459");
    EXPECT_EQ(soporte.substr(502, 4), "2340");
    EXPECT_EQ(soporte.substr(1004, 4), "2340");
    for (std::size_t fin : {500u, 1002u, 1504u}) EXPECT_EQ(soporte.substr(fin, 2), "\r\n");
    EXPECT_FALSE(quedanTemporales());
}

// A clean return online: the print module writes the internet file, zipped,
// where Ostrelo named it, and prints its sheet; the return is filed online.
TEST_F(PrelmoEndToEnd, ACleanReturnOnlineEndsInItsInternetFile)
{
    escribirDatos(2);
    clsPresentacion340 entrega;
    entrega.strModuloImpresion = OSTRELO_PRELMO;
    clsPresentacion340::Solicitud solicitud = enPapel();
    solicitud.strTipo = "I";
    EXPECT_TRUE(entrega.booRealizarPresentacion(solicitud));
    EXPECT_EQ(destino(), "I");
    const std::string log = fileText(instalado("XUQERR.TXT"));
    EXPECT_NE(log.find(" 098 MEN "), std::string::npos) << log;
    std::vector<fs::path> ficheros;
    for (const auto& e : fs::directory_iterator(instalado("Nubaro"))) ficheros.push_back(e.path());
    ASSERT_EQ(ficheros.size(), 1u);
    EXPECT_EQ(ficheros[0].extension(), ".340");
    EXPECT_EQ(fileText(ficheros[0].string()).substr(0, 2), "PK");
    EXPECT_FALSE(quedanTemporales());
}

// A return this program imported from an official file: the print module
// reads the marks file the filing wrote and gives the declarant's record
// the import mark "2" as its kind of filing, the first of its additional
// fields; a recorded return keeps "1".
TEST_F(PrelmoEndToEnd, AnImportedReturnIsFiledWithItsImportMark)
{
    db::Database referencia;
    db::Error error;
    ASSERT_TRUE(referencia.open((testsupport::programFolder() / "TQ340R14.MDB").string(), {.readOnly = true}, error));
    formats::clsProcesadorFicheros formatos;
    ASSERT_TRUE(formatos.booFormatos_Cargar(&referencia, "WV_FORMATO_ENTRADA"));
    const auto marca = [&] {
        const std::string soporte = fileText(instalado("Soportes/FAC2014_T01iB4812345"));
        return formatos.strFTO_ExtraerCampo(soporte.substr(0, 500), "CAMPOS_ADICIONALES", "", 0, "1").substr(0, 1);
    };
    ventanas->strCopias = "0";
    clsPresentacion340 entrega;
    entrega.strModuloImpresion = OSTRELO_PRELMO;
    escribirDatos(1);
    ASSERT_TRUE(entrega.booRealizarPresentacion(enPapel()));
    EXPECT_EQ(marca(), "1");

    std::string& marcasImportacion = TQ340_MAIN::globales().gstrFicheroMarcasImportacion;
    const std::string anterior = marcasImportacion;
    marcasImportacion = instalado("MarcasImportacion.ini");
    TQ340_MAIN::MarcarIdentificativoImportado(kIdentificativo);
    escribirDatos(1);
    const bool presentada = entrega.booRealizarPresentacion(enPapel());
    marcasImportacion = anterior;
    ASSERT_TRUE(presentada);
    EXPECT_EQ(marca(), "2");
}

TEST_F(PrelmoEndToEnd, OstrelosCancelEndsTheRunThroughItsCancelPath)
{
    escribirDatos(4000);
    Controlador controlador;
    clsPresentacion340 entrega;
    entrega.strModuloImpresion = OSTRELO_PRELMO;
    entrega.objControlador = &controlador;
    // Once the print module has stored records, the user cancels and confirms.
    ventanas->onEvents = [&] {
        if (controlador.cancel || quedanTemporales() == false) return;
        controlador.cancel = true;
    };
    testsupport::ui().answerMessage(platform::vb::Yes);
    EXPECT_FALSE(entrega.booRealizarPresentacion(enPapel()));
    EXPECT_EQ(destino(), "-");
    const std::string log = fileText(instalado("XUQERR.TXT"));
    EXPECT_NE(log.find(" 111 MEN "), std::string::npos) << log;
    EXPECT_EQ(log.find(" 098 MEN "), std::string::npos) << log;
    EXPECT_FALSE(quedanTemporales());
}

TEST_F(PrelmoEndToEnd, AKilledPrintModuleIsAFailedFiling)
{
    escribirDatos(4000);
    clsPresentacion340 entrega;
    entrega.strModuloImpresion = OSTRELO_PRELMO;
    bool matado = false;
    ventanas->onEvents = [&] {
        if (matado || !quedanTemporales()) return;
        if (const pid_t modulo = moduloEnMarcha()) matado = ::kill(modulo, SIGKILL) == 0;
    };
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(entrega.booRealizarPresentacion(enPapel()));
    EXPECT_TRUE(matado);
    EXPECT_EQ(destino(), "-");
    ASSERT_FALSE(testsupport::ui().boxes().empty());
    EXPECT_EQ(testsupport::ui().boxes().back().text,
              runtime::systemText("returns.printModuleFailed", {std::to_string(128 + SIGKILL)}));
    // Killed outright it could not clean up: its disk file is left.
    for (const auto& e : fs::directory_iterator(testsupport::tempFolder()))
        if (e.path().filename().string().rfind("XUD", 0) == 0) fs::remove(e.path());
}

}  // namespace
