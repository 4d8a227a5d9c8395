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
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "app/TQ340_MAIN.h"
#include "declarants/clsDeclarante.h"
#include "filing/FilingWindows.h"
#include "filing/PrintOptions.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/CodePage.h"
#include "platform/FailureCause.h"
#include "platform/FolderLock.h"
#include "platform/Process.h"
#include "platform/Folders.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "returns/ControladorProceso.h"
#include "printservices/clsGestorMensajes.h"
#include "returns/clsDeclaracion340.h"
#include "runtime/SystemTexts.h"
#include "books/TQ340_MAIN.h"

namespace {

namespace fs = std::filesystem;
using returns::clsPresentacion340;

// A progress window that keeps what it was told; the user's Cancel is
// asked of `cancelar` at each round.
class VentanaProgreso : public filing::ProgressWindow {
public:
    explicit VentanaProgreso(std::function<bool()> p_cancelar, std::vector<std::string>& p_mensajes)
        : m_cancelar(std::move(p_cancelar)), m_mensajes(p_mensajes)
    {
    }
    void setTitulo(const std::string&) override {}
    void setCancelar(const std::string&) override {}
    void setMensaje(const std::string& p_strMensaje) override { m_mensajes.push_back(p_strMensaje); }
    void setProceso(const std::string&) override {}
    void setTotal(std::int32_t p_lngTotal) override { m_lngTotal = p_lngTotal; }
    std::int32_t lngTotal() const override { return m_lngTotal; }
    void setHabilitarCancelar(bool) override {}
    void setIncremento(std::int32_t) override {}
    bool booCancelarPulsado() const override { return m_cancelar && m_cancelar(); }
    void setCancelarPulsado(bool) override {}
    void Incrementar(std::int32_t, const std::string&) override {}
    void Avanzar(const std::string&) override {}
    void Descargar() override {}
    void Clear() override {}
    void Mostrar() override {}

private:
    std::function<bool()> m_cancelar;
    std::vector<std::string>& m_mensajes;
    std::int32_t m_lngTotal = 0;
};

class Ventanas : public filing::FilingWindows {
public:
    std::function<void()> onEvents;
    std::function<bool()> cancelarProgreso;
    std::vector<std::string> mensajesProgreso;
    std::unique_ptr<filing::ProgressWindow> createProgressWindow() override
    {
        return std::make_unique<VentanaProgreso>(cancelarProgreso, mensajesProgreso);
    }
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
        ASSERT_TRUE(declarants::clsDeclarante().booGUARDAR(*declarant("B48123459", "EMPRESA DE PRUEBAS SL"), true, "C"));
        ASSERT_TRUE(crearDeclaracion(kIdentificativo));
        datos = (testsupport::tempFolder() / "XUQdata.TMP").string();
    }
    // A return of the declarant for the first quarter, never filed.
    bool crearDeclaracion(const std::string& p_strId)
    {
        runtime::CollectionPtr instancia;
        declarant("B48123459", "EMPRESA DE PRUEBAS SL")->find("DECLARANTE")->tryGetCollection(instancia);
        return returns::clsDeclaracion340().booMEM_BAS(true, instancia,
                                                        header({{"IDENTIFICATIVO", p_strId},
                                                                {"NIF", "B48123459"},
                                                                {"PERIODO", "1T"},
                                                                {"TIPO", "N"},
                                                                {"MOTIVO", "V"},
                                                                {"DESTINO", "-"}}));
    }
    // The print module's message table, for the texts its log must hold.
    static printservices::clsGestorMensajes mensajesReferencia()
    {
        db::Database referencia;
        db::Error error;
        printservices::clsGestorMensajes mensajes;
        EXPECT_TRUE(
            referencia.open((testsupport::programFolder() / "TQ340R14.MDB").string(), {.readOnly = true}, error));
        EXPECT_TRUE(mensajes.booCargarMensajes(&referencia, "WV_MENSAJES"));
        return mensajes;
    }
    // A small file system filled up to its last block.
    static void llenar(const std::string& p_strCarpeta)
    {
        std::ofstream relleno(p_strCarpeta + "/relleno", std::ios::binary);
        const std::string bloque(4096, 'x');
        for (int i = 0; i < 16 && relleno; ++i) relleno.write(bloque.data(), bloque.size());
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
    // The disk files of the declarations, or the engine's folder of documents,
    // in the print module's own temporary folder.
    static bool quedanTemporales()
    {
        for (const fs::path& carpeta : carpetasDeEjecucion())
            for (const auto& e : fs::directory_iterator(carpeta))
                if (e.path().filename().string().rfind("XUD", 0) == 0 || e.path().filename() == "XUQ") return true;
        return false;
    }
    // The temporary folders of print module runs, living or dead.
    static std::vector<fs::path> carpetasDeEjecucion()
    {
        std::vector<fs::path> carpetas;
        std::error_code ignorado;
        for (const auto& e : fs::directory_iterator(testsupport::tempFolder(), ignorado))
            if (e.path().filename().string().rfind("XUQRUN", 0) == 0 && e.is_directory(ignorado))
                carpetas.push_back(e.path());
        return carpetas;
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
    // Enough records that the print module is still reading them when the
    // cancel reaches it, on a fast machine too: a cancel after the reading
    // takes another way out.
    escribirDatos(20000);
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
    // Killed outright it could not clean up: its folder of temporary files
    // is left, for the next run to remove.
    EXPECT_FALSE(carpetasDeEjecucion().empty());
    for (const fs::path& carpeta : carpetasDeEjecucion()) fs::remove_all(carpeta);
}

}  // namespace

namespace {

// The entries of a log: code, type and the whole description, its
// continuation lines joined on.
struct Entrada {
    std::string codigo, tipo, texto;
};
std::vector<Entrada> entradas(const std::string& p_strLog)
{
    std::vector<Entrada> lista;
    // The log is in the system's code page.
    std::istringstream lineas(platform::toUtf8(platform::CodePage::Ansi, p_strLog));
    std::string linea;
    while (std::getline(lineas, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.size() < 35) continue;
        const std::string tipo = linea.substr(29, 5);
        std::string texto = linea.substr(35);
        texto.erase(texto.find_last_not_of(' ') + 1);
        if (tipo == "-----" && !lista.empty()) {
            lista.back().texto += texto;
            continue;
        }
        lista.push_back({linea.substr(25, 3), tipo.substr(0, tipo.find_last_not_of(' ') + 1), texto});
    }
    return lista;
}

// The log cuts a long description at a blank and drops the blank: texts are
// compared without their blanks.
std::string sinBlancos(std::string p_strTexto)
{
    p_strTexto.erase(std::remove(p_strTexto.begin(), p_strTexto.end(), ' '), p_strTexto.end());
    return p_strTexto;
}

const Entrada* entrada(const std::vector<Entrada>& p_Lista, const std::string& p_strCodigo)
{
    for (const Entrada& e : p_Lista)
        if (e.codigo == p_strCodigo) return &e;
    return nullptr;
}

class PrelmoFalloEndToEnd : public PrelmoEndToEnd {
protected:
    // A second return of the same declarant and period, imported from an
    // official file, whose data file holds three book records.
    clsPresentacion340::Solicitud segunda()
    {
        EXPECT_TRUE(crearDeclaracion(kSegunda));
        TQ340_MAIN::MarcarIdentificativoImportado(kSegunda);
        clsPresentacion340::Solicitud s = enPapel();
        s.strIdentificativo = kSegunda;
        return s;
    }
    std::string destinoDe(const std::string& p_strId)
    {
        return rows("SELECT DESTINO FROM DECLARACIONES WHERE IDENTIFICATIVO = '" + p_strId + "'").at(0);
    }
    static constexpr const char* kSegunda = "B48123459_20140310120000_043";
};

// The first return filed on paper; the second, imported, filed with its
// forms' PDF where none can be written: the failed run leaves the first
// return's support file as it was, byte for byte, and the second unfiled.
// Online the same: the first return's internet file stays when the second
// run fails on its sheet's PDF.
TEST_F(PrelmoFalloEndToEnd, AFailedFilingLeavesTheSupportAndInternetFilesOfTheReturnFiledBefore)
{
    std::string& marcasImportacion = TQ340_MAIN::globales().gstrFicheroMarcasImportacion;
    const std::string marcasAntes = marcasImportacion;
    marcasImportacion = instalado("MarcasImportacion.ini");
    struct Caso {
        const char* nombre;
        const char* tipo;
        std::function<std::string()> salida;  // the earlier output that must stay
    };
    const Caso casos[] = {
        {"paper", "P", [&] { return instalado("Soportes/FAC2014_T01iB4812345"); }},
        {"online", "I",
         [&] {
             for (const auto& e : fs::directory_iterator(instalado("Nubaro"))) return e.path().string();
             return std::string();
         }},
    };
    bool primera = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::error_code ignorado;
        fs::remove_all(instalado("Impresos"), ignorado);
        escribirDatos(2);
        ventanas->strCopias = "0";
        ventanas->strPdf.clear();
        clsPresentacion340 entrega;
        entrega.strModuloImpresion = OSTRELO_PRELMO;
        clsPresentacion340::Solicitud antes = enPapel();
        antes.strTipo = c.tipo;
        ASSERT_TRUE(entrega.booRealizarPresentacion(antes));
        const std::string salida = c.salida();
        ASSERT_FALSE(salida.empty());
        const std::string bytes = fileText(salida);
        ASSERT_FALSE(bytes.empty());

        clsPresentacion340::Solicitud despues = primera ? segunda() : enPapel();
        despues.strIdentificativo = kSegunda;
        despues.strTipo = c.tipo;
        primera = false;
        escribirDatos(3);
        // A file stands where the PDF's folder should be.
        std::ofstream(instalado("Impresos")) << "no soy una carpeta";
        ventanas->strCopias = "1";
        ventanas->strPdf = instalado("Impresos/MOD340.PDF");
        EXPECT_FALSE(entrega.booRealizarPresentacion(despues));
        EXPECT_EQ(destinoDe(kSegunda), "-");
        const std::string log = fileText(instalado("XUQERR.TXT"));
        EXPECT_NE(log.find(" 099 MEN "), std::string::npos) << log;
        EXPECT_EQ(fileText(salida), bytes) << "the earlier output was replaced";
        // Nothing of the failed run is left beside it.
        std::vector<std::string> nombres;
        for (const auto& e : fs::directory_iterator(fs::path(salida).parent_path()))
            nombres.push_back(e.path().filename().string());
        EXPECT_EQ(nombres, std::vector<std::string>{fs::path(salida).filename().string()});
        EXPECT_FALSE(quedanTemporales());
    }
    marcasImportacion = marcasAntes;
}

// Every output that cannot be written is told in the log with its cause, in
// the run's language, after a full stop: a file in the way of its folder, a
// folder that may not be written, a full disk.
TEST_F(PrelmoFalloEndToEnd, EveryFailedOutputIsLoggedWithItsCause)
{
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* carpeta;  // where the failing output goes
        const char* idioma;
        int causa;
        const char* codigo;
    };
    const Caso casos[] = {
        {"PDF: a file in the way", "P", "Impresos", "C", ENOTDIR, "085"},
        {"PDF: a read-only file system", "P", "Impresos", "E", EROFS, "085"},
        {"PDF: a folder that may not be written", "P", "Impresos", "C", EACCES, "085"},
        {"PDF: a full disk", "P", "Impresos", "E", ENOSPC, "085"},
        {"internet file: a full disk", "I", "Nubaro", "C", ENOSPC, "107"},
        {"internet file: a full disk, in Basque", "I", "Nubaro", "E", ENOSPC, "107"},
    };
    const printservices::clsGestorMensajes mensajes = mensajesReferencia();
    const std::string idiomaAntes = TQ340_MAIN::strIdiomaAplicacion();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string carpeta = instalado(c.carpeta);
        std::error_code ignorado;
        fs::remove_all(carpeta, ignorado);
        std::unique_ptr<Montaje> montaje;
        if (c.causa == ENOTDIR) {
            std::ofstream(carpeta) << "no soy una carpeta";
        } else if (c.causa == EACCES) {
            if (::geteuid() == 0) {
                std::cout << "[ SKIPPED  ] " << c.nombre << ": the superuser may write anywhere\n";
                continue;
            }
            fs::create_directories(carpeta);
            fs::permissions(carpeta, fs::perms::owner_read | fs::perms::owner_exec);
        } else {
            montaje = std::make_unique<Montaje>(carpeta, "size=16k", c.causa == EROFS);
            if (!montaje->montado()) {
                std::cout << "[ SKIPPED  ] " << c.nombre << ": no mount here (" << montaje->motivo << ")\n";
                continue;
            }
            if (c.causa == ENOSPC) llenar(carpeta);
        }
        TQ340_MAIN::EstablecerIdiomaAplicacion(c.idioma);
        escribirDatos(2);
        ventanas->strCopias = "1";
        ventanas->strPdf = std::string(c.tipo) == "P" ? carpeta + "/MOD340.PDF" : std::string();
        clsPresentacion340 entrega;
        entrega.strModuloImpresion = OSTRELO_PRELMO;
        clsPresentacion340::Solicitud s = enPapel();
        s.strTipo = c.tipo;
        EXPECT_FALSE(entrega.booRealizarPresentacion(s));
        const std::string log = fileText(instalado("XUQERR.TXT"));
        const std::vector<Entrada> lista = entradas(log);
        const Entrada* fallo = entrada(lista, c.codigo);
        ASSERT_NE(fallo, nullptr) << log;
        EXPECT_EQ(fallo->tipo, "GRV");
        const std::string texto = mensajes.strMensaje(c.codigo, "GRV", c.idioma);
        ASSERT_EQ(texto.back(), '.');
        EXPECT_EQ(sinBlancos(fallo->texto).rfind(sinBlancos(texto), 0), 0u) << fallo->texto;
        EXPECT_GT(sinBlancos(fallo->texto).size(), sinBlancos(texto).size()) << fallo->texto;
        EXPECT_NE(sinBlancos(fallo->texto).find(sinBlancos(platform::causeOfSystemErrorIn(c.idioma, c.causa))),
                  std::string::npos)
            << fallo->texto;
        montaje.reset();
        fs::permissions(carpeta, fs::perms::owner_all, ignorado);
        fs::remove_all(carpeta, ignorado);
    }
    TQ340_MAIN::EstablecerIdiomaAplicacion(idiomaAntes);
}

// The print module's folder on a full file system: its copies of the last
// run's files stay whole, each copy that fails is told in the log with the
// copier's words for a full disk, and the filing fails before any output.
TEST_F(PrelmoFalloEndToEnd, AFullWorkFolderKeepsTheLastCopiesAndFailsTheRunWithItsCause)
{
    const std::string carpeta = instalado("VEXDIR");
    std::error_code ignorado;
    fs::remove_all(carpeta, ignorado);
    Montaje montaje(carpeta, "size=16k");
    if (!montaje.montado()) GTEST_SKIP() << "no mount here (" << montaje.motivo << ")";
    const std::map<std::string, std::string> anteriores = {
        {"XUQPAR.TXT", "par anterior\r\n"}, {"XUQDAT.TXT", "datos anteriores\r\n"}, {"XUQERR.TXT", "log anterior\r\n"}};
    for (const auto& [nombre, texto] : anteriores) std::ofstream(carpeta + "/" + nombre, std::ios::binary) << texto;
    llenar(carpeta);
    escribirDatos(2);
    ventanas->strCopias = "0";
    clsPresentacion340 entrega;
    entrega.strModuloImpresion = OSTRELO_PRELMO;
    EXPECT_FALSE(entrega.booRealizarPresentacion(enPapel()));
    EXPECT_EQ(destino(), "-");
    for (const auto& [nombre, texto] : anteriores) EXPECT_EQ(fileText(carpeta + "/" + nombre), texto) << nombre;
    const std::string log = fileText(instalado("XUQERR.TXT"));
    const std::string lleno = mensajesReferencia().strMensaje("305", "MEN", "C");
    const std::vector<Entrada> lista = entradas(log);
    for (const char* nombre : {"XUQPAR.TXT", "XUQDAT.TXT"}) {
        bool contado = false;
        for (const Entrada& e : lista)
            if (e.codigo == "309" &&
                sinBlancos(e.texto).find(sinBlancos(lleno + ": " + carpeta + "/" + nombre)) != std::string::npos)
                contado = e.tipo == "GRV";
        EXPECT_TRUE(contado) << nombre << "\n" << log;
    }
    EXPECT_EQ(log.find(" 098 MEN "), std::string::npos) << log;
    std::error_code sinSoportes;
    EXPECT_TRUE(fs::is_empty(instalado("Soportes"), sinSoportes)) << "no support file";
}

// A work folder that is a plain file: the run stops at its start, and its
// log says why, so that Ostrelo shows the cause, not an exit code.
TEST_F(PrelmoFalloEndToEnd, AWorkFolderThatIsAFileIsToldInTheLog)
{
    const std::string carpeta = instalado("VEXDIR");
    std::error_code ignorado;
    fs::remove_all(carpeta, ignorado);
    std::ofstream(carpeta) << "no soy una carpeta";
    escribirDatos(2);
    ventanas->strCopias = "0";
    clsPresentacion340 entrega;
    entrega.strModuloImpresion = OSTRELO_PRELMO;
    EXPECT_FALSE(entrega.booRealizarPresentacion(enPapel()));
    fs::remove(carpeta, ignorado);
    EXPECT_EQ(destino(), "-");
    const std::string log = fileText(instalado("XUQERR.TXT"));
    EXPECT_EQ(clsPresentacion340::RevisarRegistro(instalado("XUQERR.TXT")), clsPresentacion340::Registro::Grave);
    const std::vector<Entrada> lista = entradas(log);
    ASSERT_FALSE(lista.empty()) << log;
    EXPECT_EQ(lista.front().tipo, "GRAVE");
    // The file that stands in its place.
    EXPECT_NE(sinBlancos(lista.front().texto).find(sinBlancos(platform::causeOfSystemError(EEXIST))),
              std::string::npos)
        << log;
}

// A reference database the print module cannot open: it can write no log,
// and Ostrelo names what it sees instead of an exit code alone.
TEST_F(PrelmoFalloEndToEnd, AReferenceDatabaseThatCannotBeOpenedIsNamedByOstrelo)
{
    const fs::path copia = testsupport::tempRoot() / "sin_referencia";
    fs::create_directories(copia);
    std::ofstream(copia / "TQ340R14.MDB") << "no soy una base de datos";
    const std::string anterior = std::getenv("OSTRELO_PROGRAM_DIR");
    ::setenv("OSTRELO_PROGRAM_DIR", copia.c_str(), 1);
    escribirDatos(2);
    ventanas->strCopias = "0";
    testsupport::ui().clear();
    // Ostrelo's own reading of the filing's settings there fails too.
    for (int i = 0; i < 2; ++i) testsupport::ui().answerMessage(platform::vb::OK);
    clsPresentacion340 entrega;
    entrega.strModuloImpresion = OSTRELO_PRELMO;
    const bool presentada = entrega.booRealizarPresentacion(enPapel());
    ::setenv("OSTRELO_PROGRAM_DIR", anterior.c_str(), 1);
    EXPECT_FALSE(presentada);
    EXPECT_EQ(destino(), "-");
    ASSERT_FALSE(testsupport::ui().boxes().empty());
    const std::string texto = testsupport::ui().boxes().back().text;
    EXPECT_NE(texto.find((copia / "TQ340R14.MDB").string()), std::string::npos) << texto;
    EXPECT_EQ(texto.rfind(runtime::systemText("returns.printModuleFailed", {"1"}), 0), 0u) << texto;
}

// The names in a folder, sorted.
std::vector<std::string> nombresEn(const std::string& p_strCarpeta)
{
    std::vector<std::string> nombres;
    for (const auto& e : fs::directory_iterator(p_strCarpeta)) nombres.push_back(e.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

// The number of a process that has ended.
pid_t procesoTerminado()
{
    platform::Process proceso;
    EXPECT_TRUE(proceso.start("/bin/true", {}));
    const pid_t numero = proceso.id();
    proceso.wait();
    return numero;
}

// A print module killed half way left, beside the support file, the earlier
// file kept under a hidden name and its partial new one; the kill fell after
// its rename, so a partial file stands in the earlier one's place; its
// temporary files are in its own folder. The next filing, failing, puts the
// earlier file back before it writes and removes the rest, and says so; the
// one after it, succeeding, finds nothing left to put back.
TEST_F(PrelmoFalloEndToEnd, AKilledRunsLeftoversArePutBackBeforeTheNextRunWrites)
{
    escribirDatos(2);
    ventanas->strCopias = "0";
    clsPresentacion340 entrega;
    entrega.strModuloImpresion = OSTRELO_PRELMO;
    ASSERT_TRUE(entrega.booRealizarPresentacion(enPapel()));
    const std::string soporte = instalado("Soportes/FAC2014_T01iB4812345");
    const std::string anterior = fileText(soporte);
    ASSERT_FALSE(anterior.empty());

    const std::string pid = std::to_string(procesoTerminado());
    fs::create_hard_link(soporte, instalado("Soportes/.FAC2014_T01iB4812345." + pid + ".0.kept"));
    fs::remove(soporte);
    std::ofstream(soporte, std::ios::binary) << std::string(700, '2');
    std::ofstream(instalado("Soportes/~FAC2014_T01iB4812345." + pid + ".0.tmp"), std::ios::binary)
        << std::string(300, '2');
    const fs::path temporales = testsupport::tempFolder() / ("XUQRUN" + pid + ".a1B2c3");
    fs::create_directories(temporales);
    std::ofstream(temporales / ".XUQRUN.LCK");
    std::ofstream(temporales / "XUDk4T9zQ.TMP") << "x";
    std::ofstream(temporales / "XUQp0Lm2n.TMP") << "y";

    // The next filing fails on its forms' PDF.
    escribirDatos(3);
    std::ofstream(instalado("Impresos")) << "no soy una carpeta";
    ventanas->strCopias = "1";
    ventanas->strPdf = instalado("Impresos/MOD340.PDF");
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(entrega.booRealizarPresentacion(enPapel()));
    ASSERT_FALSE(testsupport::ui().boxes().empty());
    const std::string aviso = TQ340_MAIN::strMensajeDefecto("CLSPRESENTACION340", 3, "");
    ASSERT_FALSE(aviso.empty());
    const std::string caja = testsupport::ui().boxes().front().text;
    EXPECT_EQ(caja.rfind(aviso, 0), 0u) << caja;
    EXPECT_NE(caja.find(soporte), std::string::npos) << caja;
    EXPECT_EQ(fileText(soporte), anterior) << "the earlier support file is back";
    EXPECT_EQ(nombresEn(instalado("Soportes")), std::vector<std::string>{"FAC2014_T01iB4812345"});
    EXPECT_TRUE(carpetasDeEjecucion().empty());

    // And the one after it succeeds.
    const std::size_t cajas = testsupport::ui().boxes().size();
    fs::remove(instalado("Impresos"));
    ventanas->strCopias = "0";
    ventanas->strPdf.clear();
    escribirDatos(4);
    EXPECT_TRUE(entrega.booRealizarPresentacion(enPapel()));
    EXPECT_EQ(testsupport::ui().boxes().size(), cajas) << "nothing more to put back";
    EXPECT_NE(fileText(soporte), anterior);
    EXPECT_EQ(nombresEn(instalado("Soportes")), std::vector<std::string>{"FAC2014_T01iB4812345"});
    EXPECT_TRUE(carpetasDeEjecucion().empty());
}

// Two filings on one work folder: while the first holds it, the second
// waits in its progress window, saying why. Given up, it stops with a
// message in the user's language and touches nothing of the first's
// outputs; once the first has ended, it goes on.
TEST_F(PrelmoFalloEndToEnd, ASecondFilingWaitsForTheFirstOrStopsWithoutTouchingItsOutputs)
{
    struct Caso {
        const char* nombre;
        const char* idioma;
        bool seTermina;  // the first filing ends while the second waits
    };
    const Caso casos[] = {{"given up", "C", false}, {"given up, in Basque", "E", false}, {"waited for", "C", true}};
    const std::string idiomaAntes = TQ340_MAIN::strIdiomaAplicacion();
    std::set<std::string> textos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TQ340_MAIN::EstablecerIdiomaAplicacion(c.idioma);
        // The first filing's outputs, and the lock it holds while it writes.
        fs::create_directories(instalado("Soportes"));
        const std::map<std::string, std::string> suyas = {{"Soportes/FAC2014_T01iB4812345", "soporte de la primera\r\n"},
                                                          {"XUQPAR.TXT", "par de la primera\r\n"},
                                                          {"XUQERR.TXT", "log de la primera\r\n"}};
        for (const auto& [nombre, texto] : suyas) std::ofstream(instalado(nombre), std::ios::binary) << texto;
        auto primera = std::make_unique<platform::FolderLock>();
        int error = 0;
        ASSERT_EQ(primera->tryTake(platform::installationFolder(), error), platform::FolderLock::Outcome::Taken);

        int rondas = 0;
        ventanas->mensajesProgreso.clear();
        ventanas->cancelarProgreso = [&] {
            if (++rondas < 3) return false;
            if (c.seTermina) primera.reset();
            return !c.seTermina;
        };
        escribirDatos(2);
        ventanas->strCopias = "0";
        clsPresentacion340 entrega;
        entrega.strModuloImpresion = OSTRELO_PRELMO;
        const std::size_t cajas = testsupport::ui().boxes().size();
        if (!c.seTermina) testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_EQ(entrega.booRealizarPresentacion(enPapel()), c.seTermina);
        ventanas->cancelarProgreso = nullptr;
        const std::string espera = TQ340_MAIN::strMensajeDefecto("CLSPRESENTACION340", 1, "");
        ASSERT_FALSE(espera.empty());
        ASSERT_FALSE(ventanas->mensajesProgreso.empty());
        EXPECT_EQ(ventanas->mensajesProgreso.front().rfind(espera, 0), 0u) << ventanas->mensajesProgreso.front();
        textos.insert(espera);
        if (c.seTermina) {
            EXPECT_EQ(destino(), "P");
            EXPECT_NE(fileText(instalado("XUQERR.TXT")), suyas.at("XUQERR.TXT"));
        } else {
            EXPECT_EQ(destino(), "-");
            ASSERT_EQ(testsupport::ui().boxes().size(), cajas + 1);
            const std::string parada = TQ340_MAIN::strMensajeDefecto("CLSPRESENTACION340", 2, "");
            ASSERT_FALSE(parada.empty());
            EXPECT_EQ(testsupport::ui().boxes().back().text.rfind(parada, 0), 0u)
                << testsupport::ui().boxes().back().text;
            textos.insert(parada);
            for (const auto& [nombre, texto] : suyas) EXPECT_EQ(fileText(instalado(nombre)), texto) << nombre;
        }
        primera.reset();
    }
    // Castilian and Basque: four texts, none the same.
    EXPECT_EQ(textos.size(), 4u);
    TQ340_MAIN::EstablecerIdiomaAplicacion(idiomaAntes);
}

// The print module's folder with room for its small copies but not for the
// data file's: none of the three copies of the last run is replaced.
TEST_F(PrelmoFalloEndToEnd, APrintModuleFolderFullForOneCopyReplacesNone)
{
    const std::string carpeta = instalado("VEXDIR");
    std::error_code ignorado;
    fs::remove_all(carpeta, ignorado);
    Montaje montaje(carpeta, "size=16k");
    if (!montaje.montado()) GTEST_SKIP() << "no mount here (" << montaje.motivo << ")";
    const std::map<std::string, std::string> anteriores = {
        {"XUQPAR.TXT", "par anterior\r\n"}, {"XUQDAT.TXT", "datos anteriores\r\n"}, {"XUQERR.TXT", "log anterior\r\n"}};
    for (const auto& [nombre, texto] : anteriores) std::ofstream(carpeta + "/" + nombre, std::ios::binary) << texto;
    // One page of the folder is left: the parameter file or the log fit in
    // it, the data file does not.
    escribirDatos(30);
    ventanas->strCopias = "0";
    clsPresentacion340 entrega;
    entrega.strModuloImpresion = OSTRELO_PRELMO;
    EXPECT_FALSE(entrega.booRealizarPresentacion(enPapel()));
    for (const auto& [nombre, texto] : anteriores) EXPECT_EQ(fileText(carpeta + "/" + nombre), texto) << nombre;
    EXPECT_EQ(nombresEn(carpeta), (std::vector<std::string>{"XUQDAT.TXT", "XUQERR.TXT", "XUQPAR.TXT"}));
}

}  // namespace
