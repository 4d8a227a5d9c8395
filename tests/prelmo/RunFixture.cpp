#include "RunFixture.h"

#include "platform/UserInterface.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/CodePage.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/StandInFactories.h"
#include "prelmo/clsMain.h"
#include "runtime/Text.h"
#include "support/TestEnvironment.h"

namespace prelmotest {

namespace fs = std::filesystem;

namespace {

std::string leerFichero(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ValidadorGrabador final : public prelmo::iValidaciones {
public:
    explicit ValidadorGrabador(Guion& g) : m_g(g) {}
    bool booValidarDatosObligatorios(const runtime::Collection&, runtime::Collection&, const std::string& o) override
    {
        m_g.colLlamadas.push_back("Obligatorios " + o);
        return true;
    }
    bool booValidarTopesImportes(const std::string& o, const runtime::Collection&, const std::string& t,
                                 runtime::Collection&) override
    {
        m_g.colLlamadas.push_back("Topes " + o + " " + t);
        return true;
    }
    bool booValidarImportesDeclarante(const std::string&, runtime::Collection&, runtime::Collection&) override
    {
        return true;
    }
    bool booFormatearImportes(const std::string& o, runtime::Collection& mao, const std::string&,
                              runtime::Collection&) override
    {
        // As the real formatting does for what the tests read: the file's
        // hundredths become the amount's text.
        const runtime::Variant* item = mao.find(o);
        runtime::Collection* valores = item ? item->collectionPtr() : nullptr;
        if (!valores) return true;
        for (const char* campo : {"IMP_BASE_IMPONIBLE", "IMP_CUOTA", "IMP_FACTURAS", "BASE_IMPONIBLE",
                                  "CUOTA_IMPUESTO", "IMP_FACTURA", "BASE_IMP_COSTE"}) {
            const runtime::Variant* v = valores->find(campo);
            if (!v) continue;
            std::string t;
            v->toString(t);
            const std::string limpio = runtime::trim(t);
            if (limpio.size() < 2) continue;
            valores->replace(campo, runtime::Variant(limpio.substr(0, limpio.size() - 2) + "." +
                                                     limpio.substr(limpio.size() - 2)));
        }
        return true;
    }
    bool booValidarDeclarante(runtime::Collection&, runtime::Collection&) override
    {
        m_g.colLlamadas.push_back("Declarante");
        return m_g.booDeclaranteValido;
    }
    bool booValidarRegistroLibro(runtime::Collection& datos, runtime::Collection&, const std::string&,
                                 bool& ok) override
    {
        const runtime::Variant* item = datos.find("LIBRO_COM");
        const runtime::Collection* comun = item ? item->collectionPtr() : nullptr;
        std::string nif, clave;
        if (comun) {
            clsGestorObjetos->RecuperarValor("LIBRO_COM", "NIF_DECLARADO", nif, *comun);
            clsGestorObjetos->RecuperarValor("LIBRO_COM", "CLAVE_LIBRO", clave, *comun);
        }
        m_g.colClavesLibro.push_back(clave);
        ok = std::find(m_g.colNifsErroneos.begin(), m_g.colNifsErroneos.end(), nif) == m_g.colNifsErroneos.end();
        return true;
    }
    bool booValidarLibro(runtime::Collection&, runtime::Collection&, const std::string&) override { return true; }
    bool booValidarExpedidas(const std::string& l, runtime::Collection&, const std::string&,
                             runtime::Collection& e) override
    {
        return libro(l, e);
    }
    bool booValidarRecibidas(const std::string& l, runtime::Collection&, const std::string&,
                             runtime::Collection& e) override
    {
        return libro(l, e);
    }
    bool booValidarInversion(const std::string& l, runtime::Collection&, const std::string&,
                             runtime::Collection& e) override
    {
        return libro(l, e);
    }
    bool booValidarIntracomunitarias(const std::string& l, runtime::Collection&, const std::string&,
                                     runtime::Collection& e) override
    {
        return libro(l, e);
    }
    bool booMotivoCalculado(bool, const std::string&, std::string& m) override
    {
        if (m_g.strMotivo.empty()) return false;
        m = m_g.strMotivo;
        return true;
    }

private:
    bool libro(const std::string& l, runtime::Collection& e)
    {
        m_g.colLlamadas.push_back("Libro " + l);
        if (!m_g.strCajaPorLibro.empty()) platform::MsgBox(m_g.strCajaPorLibro, m_g.intEstiloCaja, "Libro");
        if (m_g.booGravePorLibro)
            prelmo::FuncionesEspecialesObjetos::ColeccionarError(*objPresentacion, "618", lngNumeroRegistro,
                                                                 strReferencia, "C", e, "GRV", "");
        return m_g.booLibroValido && !m_g.booGravePorLibro;
    }
    Guion& m_g;
};

class PresentacionGrabadora final : public prelmo::iPresentacion {
public:
    explicit PresentacionGrabadora(Guion& g) : m_g(g) {}
    bool booValidarEjercicioPeriodoXML(runtime::Collection&) override { return true; }
    bool booObtenerInternet(runtime::Collection&, bool) override
    {
        guardarEstado();
        ++m_g.intInternet;
        return true;
    }
    bool booSeleccionarUnidad(bool& cancelado, runtime::Collection&, std::string& ruta) override
    {
        guardarEstado();
        cancelado = m_g.booCancelarDestino;
        ruta = "/destino/MOD340.TXT";
        return true;
    }
    bool booObtenerSalidas(const std::string&) override
    {
        ++m_g.intSalidas;
        return m_g.strFalloSalidas.empty();
    }
    std::string strFalloSalidas() const override { return m_g.strFalloSalidas; }

private:
    void guardarEstado()
    {
        if (prelmo::clsDeclaracion* d = objDeclaracion(1)) m_g.strDisco = leerFichero(d->strFicheroDisco());
        const runtime::Variant* item = colOtros.find("ETIQUETA");
        const runtime::Collection* etiqueta = item ? item->collectionPtr() : nullptr;
        if (!etiqueta) return;
        for (const char* p : {"MOTIVO_PRES", "PERIODO_ORIG", "ORIGEN_GRABACION_PDF"}) {
            std::string v;
            clsGestorObjetos->RecuperarValor("ETIQUETA", p, v, *etiqueta);
            m_g.colEtiqueta[p] = v;
        }
    }
    Guion& m_g;
};


}  // namespace

bool Progreso::booCancelado() const
{
    if (m_g.fnCancelar && m_g.fnCancelar()) return true;
    if (m_g.intCancelarTrasRegistros <= 0) return false;
    int guardados = 0;
    for (const std::string& l : m_g.colLlamadas)
        if (l.rfind("Topes LIBRO_COM", 0) == 0) ++guardados;
    return guardados >= m_g.intCancelarTrasRegistros;
}

prelmo::Factorias factoriasGrabadoras(Guion& g)
{
    prelmo::Factorias f = prelmotest::factoriasQueAceptan();
    f.presentacion = [&g] { return std::make_unique<PresentacionGrabadora>(g); };
    f.validaciones = [&g] { return std::make_unique<ValidadorGrabador>(g); };
    return f;
}

void RunFixture::SetUp()
{
    m_Dtb = std::make_unique<db::Database>();
    db::Error error;
    ASSERT_TRUE(m_Dtb->open((testsupport::programFolder() / "TQ340R14.MDB").string(), {.readOnly = true}, error))
        << error.description;
    ASSERT_TRUE(m_Procesador.booFormatos_Cargar(m_Dtb.get(), "WV_FORMATO_ENTRADA"));
}

std::string RunFixture::registro(const std::string& p_strFormato,
                                 const std::vector<std::pair<std::string, std::string>>& p_Campos) const
{
    std::string r = m_Procesador.strGenerarRegistroValDefecto(p_strFormato);
    for (const auto& [campo, valor] : p_Campos) {
        std::string formato = p_strFormato;
        EXPECT_TRUE(m_Procesador.booFTO_AsignarValor(r, valor, campo, "", 0, formato, false)) << campo;
    }
    return r;
}

std::string RunFixture::declarante(int p_intRegistros, std::vector<std::pair<std::string, std::string>> p_Campos) const
{
    std::vector<std::pair<std::string, std::string>> campos = {{"EJERCICIO", "2014"},
                                                               {"NIF_DECLARANTE", "B48123459"},
                                                               {"NOM_DECLARANTE", "EMPRESA DE PRUEBAS SL"},
                                                               {"PERIODO", "1T"},
                                                               {"NUM_REGISTROS", std::to_string(p_intRegistros)}};
    campos.insert(campos.end(), p_Campos.begin(), p_Campos.end());
    return registro("1", campos);
}

std::string RunFixture::libro(char p_chrLibro, std::vector<std::pair<std::string, std::string>> p_Campos) const
{
    const char* formato = "2";
    char carga = p_chrLibro;
    switch (p_chrLibro) {
    case 'F': carga = 'E'; break;
    case 'R': formato = "3"; break;
    case 'S': formato = "3"; carga = 'R'; break;
    case 'I': formato = "4"; break;
    case 'J': formato = "4"; carga = 'I'; break;
    case 'U': formato = "5"; break;
    default: break;
    }
    std::vector<std::pair<std::string, std::string>> campos = {{"EJERCICIO", "2014"},
                                                               {"NIF_DECLARANTE", "B48123459"},
                                                               {"NIF_DECDO", "A48000005"},
                                                               {"NOMBRE", "CLIENTE"},
                                                               {"CLAVE_PAIS_RESID", "1"},
                                                               {"CLAVE_OPER", "Z"}};
    campos.insert(campos.end(), p_Campos.begin(), p_Campos.end());
    std::string r = registro(formato, campos);
    // The book key sits at column 99 of every book record.
    r[98] = p_chrLibro == 'X' ? 'X' : p_chrLibro;
    (void)carga;
    return r;
}

bool RunFixture::ejecutar(const std::vector<std::string>& p_Lineas,
                          const std::map<std::string, std::string>& p_Parametros)
{
    const fs::path datos = testsupport::tempRoot() / "DATOS.TXT";
    const fs::path log = testsupport::tempRoot() / "ERRORES.TXT";
    const fs::path parametros = testsupport::tempRoot() / "PARAM.INI";
    {
        std::ofstream out(datos, std::ios::binary | std::ios::trunc);
        for (const std::string& l : p_Lineas) out << l << "\r\n";
    }
    {
        std::map<std::string, std::string> claves = {
            {"FICHERODATOS", datos.string()}, {"FICHEROERRORES", log.string()}, {"IDIOMA", "C"}};
        for (const auto& [k, v] : p_Parametros) claves[k] = v;
        std::ofstream out(parametros, std::ios::binary | std::ios::trunc);
        out << "[Parametros]\r\n";
        for (const auto& [k, v] : claves) out << k << "=" << v << "\r\n";
    }
    fs::path carpeta = m_strCarpetaTrabajo;
    if (carpeta.empty()) {
        carpeta = testsupport::installFolder() / "VEXDIR";
        fs::create_directories(carpeta);
    }
    Progreso progreso(m_Guion);
    bool correcto = false;
    {
        prelmo::clsMain principal(m_Factorias(m_Guion), m_Dtb.get(), m_Referencia, carpeta.string(),
                                  parametros.string());
        correcto = principal.booRealizarDeclaraciones(progreso);
    }
    m_Progreso = progreso.textos;
    m_Posiciones = progreso.posiciones;
    m_strLog = platform::toUtf8(platform::CodePage::Ansi, leerFichero(log));
    m_Hallazgos.clear();
    std::istringstream lineas(m_strLog);
    std::string l;
    while (std::getline(lineas, l)) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.size() < 36) continue;
        Hallazgo h;
        h.numero = std::stol(l.substr(0, 10));
        h.codigo = l.substr(25, 3);
        h.tipo = runtime::trim(l.substr(29, 5));
        h.descripcion = runtime::trim(l.substr(35));
        if (h.codigo == "000") {
            if (!m_Hallazgos.empty()) m_Hallazgos.back().descripcion += " " + h.descripcion;
            continue;
        }
        m_Hallazgos.push_back(h);
    }
    return correcto;
}

std::vector<std::string> RunFixture::codigos() const
{
    std::vector<std::string> c;
    for (const Hallazgo& h : m_Hallazgos) c.push_back(h.codigo);
    return c;
}

const Hallazgo* RunFixture::buscar(const std::string& p_strCodigo) const
{
    for (const Hallazgo& h : m_Hallazgos)
        if (h.codigo == p_strCodigo) return &h;
    return nullptr;
}

}  // namespace prelmotest
