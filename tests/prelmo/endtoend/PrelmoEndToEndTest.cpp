// Ostrelo files a return by starting the built print module: a clean run
// ends with exit status 0 and a clean log; Ostrelo's cancel (SIGTERM) is the
// Cancel path, logged with 111 and leaving no temporary file; a print module
// killed outright is a failed filing.
#include "returns/clsPresentacion340.h"

#include "returns/ReturnsFixture.h"

#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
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
#include "printservices/clsGestorMensajes.h"
#include "returns/clsDeclaracion340.h"
#include "runtime/SystemTexts.h"

namespace {

namespace fs = std::filesystem;
using returns::clsPresentacion340;

class Ventanas : public filing::FilingWindows {
public:
    std::function<void()> onEvents;
    std::string strCopias = "1";
    std::string strPdf;
    void processEvents() override
    {
        if (onEvents) onEvents();
    }
    void showPrintOptions(filing::PrintOptions& o) override
    {
        o.booAceptarPulsado = true;
        o.strValorParametro("INT", strCopias);
        o.strValorParametro("ADM", strCopias);
        if (!strPdf.empty()) o.strValorParametro("FICPDF", strPdf);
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
    // The disk files of the declarations, or the engine's folder of documents.
    bool quedanTemporales() const
    {
        for (const auto& e : fs::directory_iterator(testsupport::tempFolder()))
            if (e.path().filename().string().rfind("XUD", 0) == 0 || e.path().filename() == "XUQ") return true;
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

// A small file system of its own in place of a folder; skipped with the
// reason where the machine allows no mount.
class Montaje {
public:
    Montaje(const std::string& p_strCarpeta, const char* p_strOpciones, bool p_booSoloLectura = false)
        : m_strCarpeta(p_strCarpeta)
    {
        fs::create_directories(p_strCarpeta);
        m_booMontado = ::mount("tmpfs", p_strCarpeta.c_str(), "tmpfs", 0, p_strOpciones) == 0;
        if (m_booMontado && p_booSoloLectura)
            m_booMontado = ::mount(nullptr, p_strCarpeta.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        if (!m_booMontado) motivo = std::strerror(errno);
    }
    ~Montaje()
    {
        if (m_booMontado) ::umount2(m_strCarpeta.c_str(), MNT_DETACH);
    }
    bool montado() const { return m_booMontado; }
    std::string motivo;

private:
    std::string m_strCarpeta;
    bool m_booMontado = false;
};

// The support file cannot be put where the filing goes: the print module's
// Retry box, answered headless with Cancel, ends the run at once; the log
// holds the cause as a grave finding and the return stays unfiled.
TEST_F(PrelmoEndToEnd, AnOutputFolderThatTakesNoSupportFileFailsTheFilingWithItsCause)
{
    db::Database referencia;
    db::Error error;
    ASSERT_TRUE(
        referencia.open((testsupport::programFolder() / "TQ340R14.MDB").string(), {.readOnly = true}, error));
    printservices::clsGestorMensajes mensajes;
    ASSERT_TRUE(mensajes.booCargarMensajes(&referencia, "WV_MENSAJES"));
    const std::string soportes = instalado("Soportes");
    struct Caso {
        const char* nombre;
        std::function<std::unique_ptr<Montaje>()> preparar;
        const char* codigo;
    };
    const Caso casos[] = {
        {"a file in its place",
         [&] {
             std::ofstream(soportes) << "no soy una carpeta";
             return nullptr;
         },
         "307"},
        {"a full file system",
         [&] {
             auto m = std::make_unique<Montaje>(soportes, "size=16k");
             // Filled up to its last block.
             std::ofstream relleno(soportes + "/relleno", std::ios::binary);
             const std::string bloque(4096, 'x');
             for (int i = 0; i < 16 && relleno; ++i) relleno.write(bloque.data(), bloque.size());
             return m;
         },
         "305"},
        {"a read-only file system", [&] { return std::make_unique<Montaje>(soportes, "size=16k", true); }, "307"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::error_code ignorado;
        fs::remove_all(soportes, ignorado);
        std::unique_ptr<Montaje> montaje = c.preparar();
        if (montaje && !montaje->montado()) {
            std::cout << "[ SKIPPED  ] " << c.nombre << ": no mount here (" << montaje->motivo << ")\n";
            continue;
        }
        escribirDatos(2);
        ventanas->strCopias = "0";
        testsupport::ui().clear();
        clsPresentacion340 entrega;
        entrega.strModuloImpresion = OSTRELO_PRELMO;
        const auto inicio = std::chrono::steady_clock::now();
        EXPECT_FALSE(entrega.booRealizarPresentacion(enPapel()));
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(60));
        EXPECT_EQ(destino(), "-");
        const std::string log = fileText(instalado("XUQERR.TXT"));
        EXPECT_EQ(clsPresentacion340::RevisarRegistro(instalado("XUQERR.TXT")), clsPresentacion340::Registro::Grave);
        EXPECT_NE(log.find(" 085 GRV "), std::string::npos) << log;
        // The cause, as far as the first line of the finding holds it.
        EXPECT_NE(log.find(mensajes.strMensaje(c.codigo, "MEN", "C").substr(0, 16)), std::string::npos) << log;
        EXPECT_EQ(log.find(" 098 MEN "), std::string::npos) << log;
        EXPECT_FALSE(quedanTemporales());
        montaje.reset();
        fs::remove_all(soportes, ignorado);
    }
}

// A blank form missing from a copy of the program folder: the forms cannot
// be printed whole, so nothing is saved under the PDF's name, the log names
// the form as grave and the return stays unfiled.
TEST_F(PrelmoEndToEnd, AMissingBlankFormFailsTheFilingAndSavesNoPdf)
{
    const fs::path copia = testsupport::tempRoot() / "programa";
    const fs::path original = testsupport::programFolder();
    fs::create_directories(copia / "VEXDIR");
    for (const auto& e : fs::directory_iterator(original)) {
        if (e.path().filename() != "VEXDIR") fs::copy(e.path(), copia / e.path().filename(), fs::copy_options::recursive);
    }
    for (const char* parte : {"PDF", "_WMF"})
        fs::copy(original / "VEXDIR" / parte, copia / "VEXDIR" / parte, fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(copia / "VEXDIR" / "_WMF" / "34001C.SVG"));
    const std::string anterior = std::getenv("OSTRELO_PROGRAM_DIR");
    ::setenv("OSTRELO_PROGRAM_DIR", copia.c_str(), 1);

    escribirDatos(2);
    const std::string pdf = instalado("Impresos/MOD340.PDF");
    ventanas->strPdf = pdf;
    clsPresentacion340 entrega;
    entrega.strModuloImpresion = OSTRELO_PRELMO;
    const bool presentada = entrega.booRealizarPresentacion(enPapel());
    ::setenv("OSTRELO_PROGRAM_DIR", anterior.c_str(), 1);
    EXPECT_FALSE(presentada);
    EXPECT_EQ(destino(), "-");
    const std::string log = fileText(instalado("XUQERR.TXT"));
    EXPECT_NE(log.find(" 085 GRV "), std::string::npos) << log;
    EXPECT_NE(log.find("34001"), std::string::npos) << log;
    EXPECT_NE(log.find(" 099 MEN "), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_FALSE(quedanTemporales());
}

// Blank lines only: refused as an empty file, and no support file is made.
TEST_F(PrelmoEndToEnd, ADataFileOfBlankLinesIsRefusedBeforeAnyOutput)
{
    std::ofstream(datos, std::ios::binary | std::ios::trunc) << "   \r\n\r\n \r\n";
    ventanas->strCopias = "0";
    clsPresentacion340 entrega;
    entrega.strModuloImpresion = OSTRELO_PRELMO;
    EXPECT_FALSE(entrega.booRealizarPresentacion(enPapel()));
    EXPECT_EQ(destino(), "-");
    const std::string log = fileText(instalado("XUQERR.TXT"));
    EXPECT_NE(log.find(" 613 GRV "), std::string::npos) << log;
    std::error_code ignorado;
    EXPECT_TRUE(fs::is_empty(instalado("Soportes"), ignorado)) << "no support file";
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
