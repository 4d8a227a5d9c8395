// A data file with a faulty record of each book, run through the print
// module's driver with this validator: the log it leaves is the one a
// reader of the rules expects, line by line.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "formats/clsProcesadorFicheros.h"
#include "platform/Failure.h"
#include "platform/db/Database.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsMain.h"
#include "prelmo/StandInFactories.h"
#include "printrules/clsValidaciones.h"
#include "printservices/PrintServiceWindows.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using Campos = std::vector<std::pair<std::string, std::string>>;

std::string leerFichero(const fs::path& p_Ruta)
{
    std::ifstream in(p_Ruta, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The data file of a run, its parameter file naming it and the log, and the
// print module's folder of the installation.
struct Entrada {
    fs::path datos, log, parametros;
    fs::path carpeta = testsupport::installFolder() / "VEXDIR";
};

Entrada escribirEntrada(const std::vector<std::string>& p_Lineas, bool p_booSinSaltoFinal = false)
{
    Entrada e{testsupport::tempRoot() / "DATOS.TXT", testsupport::tempRoot() / "ERRORES.TXT",
              testsupport::tempRoot() / "PARAM.INI"};
    {
        std::ofstream out(e.datos, std::ios::binary | std::ios::trunc);
        for (std::size_t i = 0; i < p_Lineas.size(); ++i)
            out << p_Lineas[i] << (p_booSinSaltoFinal && i + 1 == p_Lineas.size() ? "" : "\r\n");
    }
    {
        std::ofstream out(e.parametros, std::ios::binary | std::ios::trunc);
        out << "[Parametros]\r\nFICHERODATOS=" << e.datos.string() << "\r\nFICHEROERRORES=" << e.log.string()
            << "\r\nIDIOMA=C\r\n";
    }
    fs::create_directories(e.carpeta);
    return e;
}

std::string sinEspacios(std::string p_strTexto)
{
    std::erase(p_strTexto, ' ');
    return p_strTexto;
}

// Takes the log's first message off its text, with the lines that carry on
// its description (code "000", type "-----"), and gives that description.
std::string quitarPrimerMensaje(std::string& p_strLog)
{
    constexpr std::size_t kDescripcion = 35;  // where a line's description starts
    const std::string continuacion = "0000000000               000 ----- ";
    std::string descripcion;
    bool primera = true;
    while (primera || p_strLog.rfind(continuacion, 0) == 0) {
        const std::size_t fin = p_strLog.find("\r\n");
        if (fin == std::string::npos) break;
        std::string linea = p_strLog.substr(0, fin);
        linea.erase(linea.find_last_not_of(' ') + 1);
        if (linea.size() > kDescripcion) descripcion += linea.substr(kDescripcion);
        p_strLog.erase(0, fin + 2);
        primera = false;
    }
    return descripcion;
}

class SinProgreso : public printservices::ProgressSink {
public:
    void strProcesoEnCurso(const std::string&) override {}
    void strProcesoGeneral(const std::string&) override {}
    void curProgreso(runtime::Currency c) override { m_cur = c; }
    runtime::Currency curProgreso() const override { return m_cur; }
    bool booCancelado() const override { return false; }

private:
    runtime::Currency m_cur;
};

class PrelmoLibros : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Error error;
        ASSERT_TRUE(m_Dtb.open((testsupport::programFolder() / "TQ340R14.MDB").string(), {.readOnly = true}, error))
            << error.description;
        ASSERT_TRUE(m_Formatos.booFormatos_Cargar(&m_Dtb, "WV_FORMATO_ENTRADA"));
    }
    std::string registro(const char* p_strFormato, const Campos& p_Campos)
    {
        std::string r = m_Formatos.strGenerarRegistroValDefecto(p_strFormato);
        for (const auto& [campo, valor] : p_Campos) {
            std::string formato = p_strFormato;
            EXPECT_TRUE(m_Formatos.booFTO_AsignarValor(r, valor, campo, "", 0, formato, false)) << campo;
        }
        return r;
    }
    std::string libro(const char* p_strFormato, const char* p_strLibro, Campos p_Cambios)
    {
        Campos campos = {{"EJERCICIO", "2014"},      {"NIF_DECLARANTE", "B48123459"}, {"NIF_DECDO", "A48000004"},
                         {"NOMBRE", "CLIENTE SA"},   {"CLAVE_PAIS_RESID", "1"},      {"CLAVE_LIBRO", p_strLibro},
                         {"FECHA_EXPED", "20140115"}, {"FECHA_OPER", "20140115"},     {"TIPO_IMPOS", "2100"},
                         {"BASE_IMPONIBLE", "10000"}, {"CUOTA_IMPUESTO", "2100"},     {"IMP_FACTURA", "12100"},
                         {"ID_FACTURA", "F-1"},       {"NUM_REGISTRO", "1"}};
        campos.insert(campos.end(), p_Cambios.begin(), p_Cambios.end());
        return registro(p_strFormato, campos);
    }

    // The declarant's record of a return: its declared count, totals of 1
    // unless a change says otherwise.
    std::string declarante(const std::string& p_strRegistros, Campos p_Cambios = {})
    {
        Campos campos = {{"EJERCICIO", "2014"},           {"NIF_DECLARANTE", "B48123459"},
                         {"NOM_DECLARANTE", "EMPRESA DE PRUEBAS SL"}, {"SOPORTE", "T"},
                         {"TELF_CONTACTO", "944000000"},  {"NOM_CONTACTO", "GARCIA LOPEZ ANA"},
                         {"COD_ELECTRONICO", "ABCDEFGHI"}, {"PERIODO", "01"},
                         {"NUM_REGISTROS", p_strRegistros}, {"IMP_BASE_IMPONIBLE", "1"},
                         {"IMP_CUOTA", "1"},              {"IMP_FACTURAS", "1"}};
        campos.insert(campos.end(), p_Cambios.begin(), p_Cambios.end());
        return registro("1", campos);
    }

    db::Database m_Dtb;
    formats::clsProcesadorFicheros m_Formatos;
};

TEST_F(PrelmoLibros, LogOfAFaultyRecordOfEachBookIsTheGoldenLog)
{
    std::vector<std::string> lineas = {
        registro("1", {{"EJERCICIO", "2014"}, {"NIF_DECLARANTE", "B48123459"},
                       {"NOM_DECLARANTE", "EMPRESA DE PRUEBAS SL"}, {"SOPORTE", "T"}, {"TELF_CONTACTO", "944000000"},
                       {"NOM_CONTACTO", "GARCIA LOPEZ ANA"}, {"COD_ELECTRONICO", "ABCDEFGHI"}, {"PERIODO", "01"},
                       {"NUM_REGISTROS", "4"},
                       {"IMP_BASE_IMPONIBLE", "40000"}, {"IMP_CUOTA", "8400"}, {"IMP_FACTURAS", "48401"}}),
        // Issued: the quota of a summary above its rate, and its count of invoices.
        libro("2", "E", {{"CLAVE_OPER", "A"}, {"CUOTA_IMPUESTO", "2250"}, {"IMP_FACTURA", "12250"},
                         {"EXP_NUM_FACTURAS", "1"}, {"EXP_DESGLOSE", "1"}, {"EXP_INTERVALO_ID_PRIM", "F1"}}),
        // Received: a total that is not the sum, a deductible quota above the quota.
        libro("3", "R", {{"IMP_FACTURA", "12101"}, {"REC_NUM_FACTURAS", "000000000000000001"}, {"REC_DESGLOSE", "1"},
                         {"REC_CUOTA_DEDUCIBLE", "2200"}}),
        // Investment goods: a rate missing from its list, a pro-rata above 100.
        libro("4", "I", {{"TIPO_IMPOS", "1900"}, {"CUOTA_IMPUESTO", "1900"}, {"IMP_FACTURA", "11900"},
                         {"INV_PRORRATA", "101"}, {"INV_ID_ENTREGA", "E-1"}, {"INV_FECHA_INI", "20140115"},
                         {"INV_ID_BIEN", "MAQUINA"}}),
        // Intra-community: a member state outside the Union and a cost base.
        libro("5", "U", {{"BASE_IMP_COSTE", "5000"}, {"INT_TIPO_OPER", "A"}, {"INT_CLAVE_DECLARADO", "D"},
                         {"INT_COD_ESTADO", "US"}, {"INT_PLAZO_OPER", "30"}, {"INT_DESC_BIENES", "PIEZAS"},
                         {"INT_DOMIC_OPER", "MAIN STREET 1"}, {"INT_POBLACION_OPER", "BOSTON"},
                         {"INT_CP_OPER", "02108"}}),
    };
    const Entrada entrada = escribirEntrada(lineas);
    const fs::path& log = entrada.log;
    const fs::path& parametros = entrada.parametros;
    const fs::path& carpeta = entrada.carpeta;
    prelmo::Factorias factorias = prelmotest::factoriasQueAceptan();
    factorias.validaciones = [] { return printrules::crearValidaciones(); };
    // With its own start-up, then twice over a reference loaded once.
    const std::shared_ptr<const prelmo::ReferenciaCargada> cargada = prelmo::ReferenciaCargada::cargar(&m_Dtb);
    ASSERT_NE(cargada, nullptr);
    for (const auto& referencia : {std::shared_ptr<const prelmo::ReferenciaCargada>(), cargada, cargada}) {
        SCOPED_TRACE(referencia ? "reference loaded once" : "own start-up");
        SinProgreso progreso;
        {
            prelmo::clsMain principal(factorias, &m_Dtb, referencia, carpeta.string(), parametros.string());
            EXPECT_FALSE(principal.booRealizarDeclaraciones(progreso));
        }
        // The first message names the moment and the file of the run, on as
        // many lines as the file's path takes.
        std::string escrito = leerFichero(log);
        ASSERT_EQ(escrito.rfind("0000000000               094 MEN ", 0), 0u) << escrito;
        const std::string primero = quitarPrimerMensaje(escrito);
        EXPECT_NE(sinEspacios(primero).find(sinEspacios(entrada.datos.string())), std::string::npos) << primero;
        EXPECT_EQ(escrito,
                  leerFichero(fs::path(OSTRELO_SOURCE_DIR) / "tests/printrules/golden/log_libros_erroneos.txt"));
        EXPECT_TRUE(testsupport::ui().boxes().empty());
    }
}

// The validator itself, which also holds each record's instances once it has
// seen them (when given where to count them): the driver then cannot give
// their defaults again in place and makes new ones for every record, as it
// once always did. Without that it may run on threads, and it fails the
// book rules of one record number when given one.
class ValidadorQueRetiene : public prelmo::iValidaciones {
public:
    explicit ValidadorQueRetiene(std::size_t* p_Retenidas, std::int32_t p_lngFalla = 0)
        : m_Propio(printrules::crearValidaciones()), m_Retenidas(p_Retenidas), m_lngFalla(p_lngFalla)
    {
    }
    bool booAdmiteHilos() const override { return m_Retenidas == nullptr; }

    bool booValidarDatosObligatorios(const runtime::Collection& o, runtime::Collection& e, const std::string& n) override
    {
        return llamar([&] { return m_Propio->booValidarDatosObligatorios(o, e, n); });
    }
    bool booValidarTopesImportes(const std::string& o, const runtime::Collection& m, const std::string& t,
                                 runtime::Collection& e) override
    {
        return llamar([&] { return m_Propio->booValidarTopesImportes(o, m, t, e); });
    }
    bool booValidarImportesDeclarante(const std::string& o, runtime::Collection& m, runtime::Collection& e) override
    {
        return llamar([&] { return m_Propio->booValidarImportesDeclarante(o, m, e); });
    }
    bool booFormatearImportes(const std::string& o, runtime::Collection& m, const std::string& t,
                              runtime::Collection& e) override
    {
        return llamar([&] { return m_Propio->booFormatearImportes(o, m, t, e); });
    }
    bool booValidarDeclarante(runtime::Collection& d, runtime::Collection& e) override
    {
        return llamar([&] { return m_Propio->booValidarDeclarante(d, e); });
    }
    bool booValidarRegistroLibro(runtime::Collection& d, runtime::Collection& e, const std::string& n,
                                 bool& c) override
    {
        retener(d);
        return llamar([&] { return m_Propio->booValidarRegistroLibro(d, e, n, c); });
    }
    bool booValidarLibro(runtime::Collection& d, runtime::Collection& e, const std::string& m) override
    {
        if (m_lngFalla != 0 && lngNumeroRegistro == m_lngFalla) throw platform::Failure("A planted failure");
        return llamar([&] { return m_Propio->booValidarLibro(d, e, m); });
    }
    bool booValidarExpedidas(const std::string& l, runtime::Collection& d, const std::string& r,
                             runtime::Collection& e) override
    {
        return llamar([&] { return m_Propio->booValidarExpedidas(l, d, r, e); });
    }
    bool booValidarRecibidas(const std::string& l, runtime::Collection& d, const std::string& r,
                             runtime::Collection& e) override
    {
        return llamar([&] { return m_Propio->booValidarRecibidas(l, d, r, e); });
    }
    bool booValidarInversion(const std::string& l, runtime::Collection& d, const std::string& r,
                             runtime::Collection& e) override
    {
        return llamar([&] { return m_Propio->booValidarInversion(l, d, r, e); });
    }
    bool booValidarIntracomunitarias(const std::string& l, runtime::Collection& d, const std::string& r,
                                     runtime::Collection& e) override
    {
        return llamar([&] { return m_Propio->booValidarIntracomunitarias(l, d, r, e); });
    }
    bool booMotivoCalculado(bool x, const std::string& p, std::string& m) override
    {
        return llamar([&] { return m_Propio->booMotivoCalculado(x, p, m); });
    }

private:
    // What the driver set on this object reaches the validator, and what the validator set comes back.
    template <class F>
    bool llamar(F&& p_Llamada)
    {
        prelmo::iValidaciones& v = *m_Propio;
        v.lngNumeroDeclaracionProceso = lngNumeroDeclaracionProceso;
        v.lngNumeroRegistro = lngNumeroRegistro;
        v.strReferencia = strReferencia;
        v.clsGestorErrores = clsGestorErrores;
        v.clsGestorMensajes = clsGestorMensajes;
        v.clsGestorObjetos = clsGestorObjetos;
        v.clsGestorParametros = clsGestorParametros;
        v.objPresentacion = objPresentacion;
        const bool resultado = p_Llamada();
        lngNumeroDeclaracionProceso = v.lngNumeroDeclaracionProceso;
        lngNumeroRegistro = v.lngNumeroRegistro;
        strReferencia = v.strReferencia;
        return resultado;
    }
    void retener(const runtime::Collection& p_colDatos)
    {
        if (!m_Retenidas) return;
        for (const runtime::Variant& item : p_colDatos) {
            runtime::CollectionPtr instancia;
            if (item.tryGetCollection(instancia) && instancia) m_Instancias.push_back(instancia);
        }
        *m_Retenidas = m_Instancias.size();
    }

    std::unique_ptr<prelmo::iValidaciones> m_Propio;
    std::vector<runtime::CollectionPtr> m_Instancias;
    std::size_t* m_Retenidas;
    std::int32_t m_lngFalla;
};

// Runs of records of one book, clean and faulty, long texts before short
// ones and fields set in one record left blank in the next: the log is the
// one the run leaves when every record gets new instances.
TEST_F(PrelmoLibros, RecordsOfOneBookInARowGiveTheLogOfNewInstancesForEach)
{
    std::vector<std::string> lineas = {
        registro("1", {{"EJERCICIO", "2014"}, {"NIF_DECLARANTE", "B48123459"},
                       {"NOM_DECLARANTE", "EMPRESA DE PRUEBAS SL"}, {"SOPORTE", "T"}, {"TELF_CONTACTO", "944000000"},
                       {"NOM_CONTACTO", "GARCIA LOPEZ ANA"}, {"COD_ELECTRONICO", "ABCDEFGHI"}, {"PERIODO", "01"},
                       {"NUM_REGISTROS", "16"}, {"IMP_BASE_IMPONIBLE", "160000"}, {"IMP_CUOTA", "33600"},
                       {"IMP_FACTURAS", "193600"}})};
    const Campos largo = {{"NOMBRE", "UNA RAZON SOCIAL MUY LARGA DE UN CLIENTE CON NOMBRE EXTENSO SA"},
                          {"ID_FACTURA", "FACTURA-NUMERO-2014-000000000001"}};
    const Campos sinNombre = {{"NOMBRE", ""}, {"NIF_DECDO", ""}};
    const std::vector<std::pair<const char*, std::vector<const char*>>> libros = {
        {"2", {"E", "E", "E", "F"}}, {"3", {"R", "R", "S"}}, {"4", {"I", "I", "J"}}, {"5", {"U", "U", "U"}}};
    int n = 0;
    for (const auto& [formato, claves] : libros) {
        for (const char* clave : claves) {
            Campos cambios;
            switch (n++ % 4) {
            case 0: cambios = largo; break;
            case 1: cambios = {{"IMP_FACTURA", "12101"}, {"ID_FACTURA", "F-2"}}; break;
            case 2: cambios = sinNombre; break;
            default: cambios = {{"TIPO_IMPOS", "1900"}, {"CUOTA_IMPUESTO", "1900"}, {"IMP_FACTURA", "11900"}};
            }
            const std::string f = formato;
            if (f == "2" && n % 2) cambios.insert(cambios.end(), {{"CLAVE_OPER", "B"}, {"EXP_NUM_FACTURAS", "1"},
                                                                  {"EXP_DESGLOSE", "1"}});
            if (f == "3" && n % 2) cambios.insert(cambios.end(), {{"REC_CUOTA_DEDUCIBLE", "2200"}});
            if (f == "4" && n % 2) cambios.insert(cambios.end(), {{"INV_PRORRATA", "101"}, {"INV_ID_BIEN", "MAQUINA"}});
            if (f == "5")
                cambios.insert(cambios.end(), {{"INT_TIPO_OPER", n % 2 ? "A" : "B"}, {"INT_CLAVE_DECLARADO", "D"},
                                               {"INT_COD_ESTADO", n % 2 ? "US" : "FR"}, {"INT_PLAZO_OPER", "30"},
                                               {"INT_DESC_BIENES", n % 2 ? "PIEZAS DE RECAMBIO VARIAS" : "X"}});
            lineas.push_back(libro(formato, clave, cambios));
        }
    }
    const Entrada entrada = escribirEntrada(lineas);
    const fs::path& log = entrada.log;
    const fs::path& parametros = entrada.parametros;
    const fs::path& carpeta = entrada.carpeta;
    const auto ejecutar = [&](prelmo::Factorias p_Factorias) {
        SinProgreso progreso;
        {
            prelmo::clsMain principal(p_Factorias, &m_Dtb, nullptr, carpeta.string(), parametros.string());
            EXPECT_FALSE(principal.booRealizarDeclaraciones(progreso));
        }
        std::string escrito = leerFichero(log);
        // Without the moment of the run.
        escrito.erase(0, escrito.find("\r\n") + 2);
        return escrito;
    };
    prelmo::Factorias factorias = prelmotest::factoriasQueAceptan();
    factorias.validaciones = [] { return printrules::crearValidaciones(); };
    const std::string enSuSitio = ejecutar(factorias);
    std::size_t retenidas = 0;
    factorias.validaciones = [&] { return std::make_unique<ValidadorQueRetiene>(&retenidas); };
    const std::string nuevas = ejecutar(factorias);
    // Both instances of every book record were held.
    EXPECT_EQ(retenidas, 2 * (lineas.size() - 1));
    EXPECT_EQ(enSuSitio, nuevas);
    // Findings of several kinds, in every book.
    for (const char* codigo : {" 352 MEN", " 350 MEN", " 354 MEN", " 356 MEN", " 707 AVI", " 677 GRV", " 665 GRV",
                               " 659 GRV"})
        EXPECT_NE(enSuSitio.find(codigo), std::string::npos) << codigo;
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// The provisional filing object that also keeps what each declaration's
// disk file holds when the run ends: the records as stored.
class PresentacionQueGuarda final : public prelmo::iPresentacion {
public:
    explicit PresentacionQueGuarda(std::string& p_strGuardado) : m_strGuardado(p_strGuardado) {}
    bool booValidarEjercicioPeriodoXML(runtime::Collection&) override { return true; }
    bool booObtenerInternet(runtime::Collection&, bool) override { return true; }
    bool booSeleccionarUnidad(bool& p_booCancelado, runtime::Collection&, std::string& p_strRuta) override
    {
        p_booCancelado = false;
        p_strRuta.clear();
        return true;
    }
    bool booObtenerSalidas(const std::string&) override { return false; }
    void Terminar() override
    {
        for (std::int32_t n = 1; n <= colDeclaraciones.count(); ++n) {
            prelmo::clsDeclaracion* declaracion = objDeclaracion(n);
            if (!declaracion || !declaracion->objFicheroDisco) continue;
            declaracion->objFicheroDisco->Cerrar();
            m_strGuardado += leerFichero(declaracion->strFicheroDisco());
        }
        iPresentacion::Terminar();
    }

private:
    std::string& m_strGuardado;
};

// Book records worked out on threads ahead of the reading give what the
// reading gives working each out itself: the same answer, the same log line
// by line (findings, their order, the limits, the totals and the share of
// wrong identifiers checked at the end), the same records stored in the
// declaration's disk file and the same boxes, over returns of
// every book with clean and faulty records in blocks of two, so that runs
// of findings cross the blocks' edges.
TEST_F(PrelmoLibros, BookRecordsWorkedOutOnThreadsGiveTheRunOfOneThread)
{
    // A record of the mix: every book, clean and faulty, long and blank texts.
    const auto mezcla = [&](int n) {
        static const char* const kLibros[][2] = {{"2", "E"}, {"3", "R"}, {"2", "F"}, {"4", "I"}, {"5", "U"},
                                                 {"3", "S"}, {"4", "J"}, {"2", "E"}};
        const char* formato = kLibros[n % 8][0];
        const char* clave = kLibros[n % 8][1];
        const std::string f = formato;
        const std::string id = "F-" + std::to_string(n);
        Campos cambios = {{"ID_FACTURA", id}, {"NUM_REGISTRO", std::to_string(n + 1)}};
        switch (n % 5) {
        case 0: break;
        case 1:
            cambios.insert(cambios.end(), {{"NOMBRE", "UNA RAZON SOCIAL MUY LARGA DE UN CLIENTE CON NOMBRE EXTENSO SA"},
                                           {"IMP_FACTURA", "12101"}});
            break;
        case 2: cambios.insert(cambios.end(), {{"NOMBRE", ""}, {"NIF_DECDO", ""}}); break;
        case 3:
            cambios.insert(cambios.end(),
                           {{"TIPO_IMPOS", "1900"}, {"CUOTA_IMPUESTO", "1900"}, {"IMP_FACTURA", "11900"}});
            break;
        default: cambios.insert(cambios.end(), {{"NIF_DECDO", "12345678A"}}); break;
        }
        if (f == "2" && n % 3 == 0)
            cambios.insert(cambios.end(), {{"CLAVE_OPER", "B"}, {"EXP_NUM_FACTURAS", "1"}, {"EXP_DESGLOSE", "1"}});
        if (f == "3" && n % 3 == 1) cambios.insert(cambios.end(), {{"REC_CUOTA_DEDUCIBLE", "2200"}});
        if (f == "4" && n % 2) cambios.insert(cambios.end(), {{"INV_PRORRATA", "101"}, {"INV_ID_BIEN", "MAQUINA"}});
        if (f == "5")
            cambios.insert(cambios.end(), {{"INT_TIPO_OPER", n % 2 ? "A" : "B"}, {"INT_CLAVE_DECLARADO", "D"},
                                           {"INT_COD_ESTADO", n % 2 ? "US" : "FR"}, {"INT_PLAZO_OPER", "30"},
                                           {"INT_DESC_BIENES", n % 2 ? "PIEZAS DE RECAMBIO VARIAS" : "X"}});
        std::string r = libro(formato, clave, cambios);
        // A name with a letter outside ASCII, as the data file's code page has it.
        if (const std::size_t at = r.find("CLIENTE SA"); n % 3 == 2 && at != std::string::npos) r[at + 2] = '\xD1';
        return r;
    };
    const auto mezclas = [&](int p_Desde, int p_Cuantos) {
        std::vector<std::string> lineas;
        for (int n = p_Desde; n < p_Desde + p_Cuantos; ++n) lineas.push_back(mezcla(n));
        return lineas;
    };
    const auto unir = [](std::vector<std::vector<std::string>> p_Partes) {
        std::vector<std::string> lineas;
        for (auto& parte : p_Partes) lineas.insert(lineas.end(), parte.begin(), parte.end());
        return lineas;
    };
    const std::string limpio = libro("2", "E", {});
    // A year of letters: the format check refuses the record, and the reading stops.
    std::string rehusado = mezcla(13);
    rehusado.replace(4, 4, "20X4");
    struct Caso {
        const char* nombre;
        std::vector<std::string> lineas;
        std::int32_t graves = 1000, avisos = 1000;  // the limits of the log
        std::int32_t falla = 0;                     // a record whose rules fail
        bool adelantados = true;                    // records are taken from the threads
        const char* hallazgo = nullptr;             // a finding the log must hold
        bool sinSaltoFinal = false;                 // the file's last line has no line end
    };
    const std::vector<Caso> casos = {
        {"every book, clean and faulty", unir({{declarante("41")}, mezclas(0, 41)})},
        {"totals as declared", unir({{declarante("3", {{"IMP_BASE_IMPONIBLE", "30000"}, {"IMP_CUOTA", "6300"},
                                                               {"IMP_FACTURAS", "36300"}})},
                                     {limpio, limpio, limpio}})},
        {"more findings than the limits", unir({{declarante("60")}, mezclas(3, 60)}), 25, 12},
        {"no book record", {declarante("0")}, 1000, 1000, 0, false},
        {"one book record", {declarante("1"), mezcla(1)}, 1000, 1000, 0, false},
        {"the declarant's own findings",
         unir({{declarante("9", {{"TELF_CONTACTO", "12"}, {"NOM_CONTACTO", ""}})}, mezclas(5, 9)})},
        {"a blank line and an unknown record",
         unir({{declarante("12")}, mezclas(7, 5), {std::string(500, ' ')}, mezclas(12, 6),
               {"7" + std::string(499, ' ')}})},
        {"a second declarant", unir({{declarante("6")}, mezclas(2, 6), {declarante("2")}, mezclas(8, 2)})},
        {"a book key of no book", unir({{declarante("8")}, mezclas(9, 5), {libro("2", "X", {})}, mezclas(9, 2)})},
        {"a failure in the rules of one record", unir({{declarante("9")}, mezclas(4, 9)}), 1000, 1000, 6},
        {"a record the format check refuses", unir({{declarante("12")}, mezclas(7, 6), {rehusado}, mezclas(14, 5)}),
         1000, 1000, 0, true, " 050 GRV "},
        // Room is made for as many identifiers as a declaration declares,
        // but never for more than the file holds.
        {"a count declared far beyond the file's", unir({{declarante("999999999")}, mezclas(30, 5)})},
        {"the last line without its line end", unir({{declarante("7")}, mezclas(20, 7)}), 1000, 1000, 0, true,
         nullptr, true},
    };
    struct Resultado {
        bool correcto = false;
        std::string log;
        std::string guardado;
        std::vector<std::string> cajas;
        std::int64_t adelantados = 0;
        std::int64_t rehechos = 0;
    };
    // p_Pieza: the bytes the threads read at a time (0: as the module reads).
    const auto ejecutar = [&](const Caso& p_Caso, int p_Hilos, std::size_t p_Pieza = 0) {
        const Entrada entrada = escribirEntrada(p_Caso.lineas, p_Caso.sinSaltoFinal);
        prelmo::Factorias factorias = prelmotest::factoriasQueAceptan();
        const std::int32_t falla = p_Caso.falla;
        factorias.validaciones = [falla]() -> std::unique_ptr<prelmo::iValidaciones> {
            if (falla) return std::make_unique<ValidadorQueRetiene>(nullptr, falla);
            return printrules::crearValidaciones();
        };
        Resultado r;
        factorias.presentacion = [&r] { return std::make_unique<PresentacionQueGuarda>(r.guardado); };
        testsupport::ui().clear();
        // The planted failure shows its box: the boxes are compared below.
        for (int i = 0; i < 4; ++i) testsupport::ui().answerMessage(platform::vb::OK);
        {
            SinProgreso progreso;
            prelmo::clsMain principal(factorias, &m_Dtb, nullptr, entrada.carpeta.string(),
                                      entrada.parametros.string());
            principal.intHilosLibros = p_Hilos;
            principal.lngRegistrosPorBloque = 2;
            principal.lngBytesMinimosHilos = 0;
            if (p_Pieza) principal.lngBytesPorLectura = p_Pieza;
            principal.objErrores().lngNumMaximoErrores = p_Caso.graves;
            principal.objErrores().lngNumMaximoAvisos = p_Caso.avisos;
            r.correcto = principal.booRealizarDeclaraciones(progreso);
            r.adelantados = principal.lngRegistrosAdelantados();
            r.rehechos = principal.lngRegistrosRehechos();
        }
        r.log = leerFichero(entrada.log);
        // Without the moment of the run.
        r.log.erase(0, r.log.find("\r\n") + 2);
        // Without the stamp each run draws.
        r.guardado = std::regex_replace(r.guardado, std::regex("XUQ [0-9A-Z]{9}"), "XUQ #########");
        r.cajas = testsupport::ui().messageTexts();
        testsupport::ui().clear();
        return r;
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const Resultado uno = ejecutar(caso, 0);
        EXPECT_EQ(uno.adelantados, 0);
        if (caso.adelantados) {
            EXPECT_NE(uno.guardado.find("\r\n2"), std::string::npos);
        }
        // Read in pieces of the module's size, of about two lines (a block
        // cut where its piece ends), and of a byte (a piece a line); and by
        // two workers, as on two CPUs.
        const std::pair<int, std::size_t> lecturas[] = {{3, 0}, {3, 1100}, {3, 1}, {2, 0}};
        std::int64_t rehechos = -1;
        for (const auto& [hilos, pieza] : lecturas) {
            SCOPED_TRACE(std::to_string(hilos) + " workers, pieces of " + std::to_string(pieza));
            const Resultado varios = ejecutar(caso, hilos, pieza);
            EXPECT_EQ(varios.correcto, uno.correcto);
            EXPECT_EQ(varios.log, uno.log);
            EXPECT_EQ(varios.guardado, uno.guardado);
            EXPECT_EQ(varios.cajas, uno.cajas);
            if (caso.adelantados) {
                EXPECT_GT(varios.adelantados, 0);
            }
            // Without a box, every book record the workers had is taken as
            // they worked it out, however their blocks come and go: the loop
            // works out again only what it gave none of them.
            if (!caso.falla) {
                if (rehechos < 0) rehechos = varios.rehechos;
                EXPECT_EQ(varios.rehechos, rehechos);
            }
        }
        // The cases say what they are about.
        EXPECT_NE(uno.log.find(" GRV "), std::string::npos);
        if (caso.graves < 1000) {
            EXPECT_NE(uno.log.find(" 721 MEN "), std::string::npos);
            EXPECT_NE(uno.log.find(" 722 MEN "), std::string::npos);
        }
        if (caso.falla) {
            EXPECT_FALSE(uno.cajas.empty());
        }
        if (caso.hallazgo) {
            EXPECT_NE(uno.log.find(caso.hallazgo), std::string::npos) << uno.log;
        }
    }
}

}  // namespace
