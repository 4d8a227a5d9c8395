/*
 * Runs a clsPresentacion on the program's own tables, with recorders where the printing and the
 * file generator would be. SetUp loads formats, objects, messages and parameters from the
 * database, and NuevaPresentacion ties them to a new presentation. The print processor, its PDF
 * document and the generator all write into the one Grabacion, g, whose fields also tell them when
 * to fail. A test sets its parameters, adds the presenter and declarations to the current
 * presentation, runs it, and then reads g and errores. Replacing the presentation drops what was
 * added to it, so the data has to be added again afterwards.
 */
#include "PresentacionFixture.h"

#include <filesystem>
#include <fstream>

#include "base/PrinterSeam.h"
#include "platform/IniFile.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsMain.h"
#include "prelmo/clsPresentador.h"
#include "runtime/Text.h"
#include "support/TestEnvironment.h"

namespace printoutputstest {

namespace fs = std::filesystem;

namespace {

// A PDF document that writes no file; it only notes what it was asked to save.
class DocPDFGrabador final : public printoutputs::iDocPDF {
public:
    explicit DocPDFGrabador(Grabacion& g) : m_g(g) {}
    void AsignarNombreFichero(const std::string& n) override { m_strNombre = n; }
    std::string strNombreFicheroPDF() const override { return m_strNombre; }
    // Copies the name as it stands at this moment, so AsignarNombreFichero has to come first. The
    // request is recorded even when booFallarPdf makes it fail.
    bool booGenerarDocumentoPDF(bool abrir) override
    {
        m_g.strPdfGuardado = m_strNombre;
        m_g.booPdfAbierto = abrir;
        return !m_g.booFallarPdf;
    }

private:
    Grabacion& m_g;
    std::string m_strNombre;
};

// Plays two parts: the processor the factory creates, with an empty ejemplar, and each document
// that processor opens, with its own ejemplar and file. Both write into the same Grabacion.
class ProcesadorGrabador final : public printoutputs::iProcesadorImpresion {
public:
    ProcesadorGrabador(Grabacion& g, std::string ejemplar) : m_g(g), m_strEjemplar(std::move(ejemplar)) {}

    // Answers true whatever it is given; a wrong document or application shows only as booIniciado
    // being false.
    bool booIniciar(db::Database&, const std::string&, const std::string& documento, const std::string& carpeta,
                    const std::string& aplicacion, std::int32_t, std::int32_t, std::int32_t, const std::string&,
                    const std::string&, const std::string&, const std::string&, const std::string&,
                    const std::string&) override
    {
        m_g.booIniciado = documento == "340" && aplicacion == "Prelmo";
        m_g.strCarpetaWMF = carpeta;
        return true;
    }
    // The file number is the count after adding this document: the first is DOC1.TXT, the second
    // DOC2.TXT. Emptying the recording starts the numbers again at 1.
    std::shared_ptr<printoutputs::iProcesadorImpresion> objProcesadorImpresion_ModoFichero(
        const std::string& ejemplar, const std::string&, bool, const std::string&,
        const runtime::CollectionPtr&) override
    {
        m_g.documentos.push_back(ejemplar);
        auto documento = std::make_shared<ProcesadorGrabador>(m_g, ejemplar);
        documento->m_strFichero =
            (testsupport::tempRoot() / ("DOC" + std::to_string(m_g.documentos.size()) + ".TXT")).string();
        // Creates the file, or empties one left under the same name, before any page is appended
        // to it.
        std::ofstream(documento->m_strFichero, std::ios::binary) << "DOC:\r\n";
        return documento;
    }
    // Keeps the values as text taken now, so later changes to the collection do not alter the
    // recorded page. The file is opened and closed for each page, which leaves FinalizarDocumento
    // nothing to do.
    void ImprimirPagina(const runtime::Collection& datos, const std::string& pagina, const std::string& titulo,
                        bool, const runtime::Collection*, bool*) override
    {
        m_g.paginas.push_back({m_strEjemplar, pagina, titulo, valores(datos)});
        std::ofstream(m_strFichero, std::ios::binary | std::ios::app) << "PAG:" << pagina << "\r\n";
    }
    void FinalizarDocumento() override {}
    std::string strFicheroDOC() const override { return m_strFichero; }
    // The job is noted before the answer, so a refused job also counts in g.trabajos.
    bool booImprimir_DocFichero(const std::string&, const std::string& impresora, bool fin, const std::string&,
                                const std::string& titulo) override
    {
        m_g.trabajos.push_back({m_strEjemplar, titulo, impresora, fin});
        return !m_g.booFallarTrabajos;
    }
    // Goes to g.pdf and not to g.trabajos, which lets a test tell the sheets sent to a PDF from
    // those sent to a printer.
    bool booImprimirPDF_DocFichero(const std::string&, printoutputs::iDocPDF&, const std::string&,
                                   const std::string&, bool, const std::string&) override
    {
        m_g.pdf.push_back(m_strEjemplar);
        return true;
    }
    void FinImpresionDocFichero() override { ++m_g.intFinImpresion; }
    std::shared_ptr<printoutputs::iDocPDF> booIniciarDocumentoPDF(const std::string&) override
    {
        return std::make_shared<DocPDFGrabador>(m_g);
    }
    // A PDF name that is not blank wins over the printer and clears its name; an empty or
    // all-space name means normal printing. Preview is always off.
    void CalcularParametrosImpresion(std::string& impresora, std::string& pdf, bool& normal, bool& enPdf,
                                     bool& previsualizar) override
    {
        enPdf = !runtime::trim(pdf).empty();
        normal = !enPdf;
        if (enPdf) impresora.clear();
        previsualizar = false;
    }
    void DestruirCarpetasTemporales() override { ++m_g.intDestruir; }

private:
    Grabacion& m_g;
    std::string m_strEjemplar;
    std::string m_strFichero;
};

// Notes the parts and the header it is given, and writes a file of a chosen size in place of real
// content.
class GeneradorGrabador final : public prelmo::iGestorXML {
public:
    explicit GeneradorGrabador(Grabacion& g) : m_g(g) {}
    bool booCargarFormato(db::Database*, const std::string&) override { return true; }
    // Records a copy of the values and lines as they are now, but also keeps the collection
    // itself, since colObtenerMAC_RP has to give back the same object later.
    void AddDeclaracion(runtime::CollectionPtr datos, runtime::CollectionPtr, platform::LineBlock lineas,
                        bool presentador, const std::string& paginas, std::int32_t) override
    {
        std::vector<std::string> copia;
        for (std::size_t k = 0; k < lineas.size(); ++k) copia.emplace_back(lineas[k]);
        m_g.partes.push_back({valores(*datos), std::move(copia), presentador, paginas});
        (presentador ? m_presentador : m_declaraciones).push_back(datos);
    }
    // Declarations count from 1, so n = 1 gives the first one added, and 0 or a number past the
    // last gives null. For the presenter n is ignored and the first one added is returned.
    runtime::CollectionPtr colObtenerMAC_RP(bool presentador, std::int32_t n) override
    {
        if (presentador) return m_presentador.empty() ? nullptr : m_presentador.front();
        if (n < 1 || static_cast<std::size_t>(n) > m_declaraciones.size()) return nullptr;
        return m_declaraciones[static_cast<std::size_t>(n) - 1];
    }
    // The header, part count and name are recorded before the outcome is decided, so a test can
    // check them after a refusal too.
    bool booGenerarFichero(const std::string& fichero, runtime::CollectionPtr cabecera, bool, std::int32_t partes,
                           const std::string&, const std::string&, const std::string&, bool,
                           const std::string&) override
    {
        m_g.cabecera = valores(*cabecera);
        m_g.lngPartes = partes;
        m_g.strFichero = fichero;
        // Any code that is not empty refuses the file, even a single space, which is how a test
        // gets a refusal with no known code.
        if (!m_g.strCodigo.empty()) return false;
        std::ofstream(fichero, std::ios::binary) << std::string(m_g.lngTamaño, 'x');
        return true;
    }
    std::string strCodigoError() const override { return m_g.strCodigo; }

private:
    Grabacion& m_g;
    std::vector<runtime::CollectionPtr> m_presentador, m_declaraciones;
};

}  // namespace

// Turns a collection into a map of texts that tests can compare. Positions start at 1, and an item
// without a key is stored under its position, so an unnamed third item is found at "3".
Valores valores(const runtime::Collection& p_col)
{
    Valores v;
    for (std::int32_t i = 1; i <= p_col.count(); ++i) {
        const std::string* clave = p_col.keyAt(i);
        std::string texto;
        p_col.find(i)->toString(texto);
        v[clave ? *clave : std::to_string(i)] = texto;
    }
    return v;
}

// The order matters: the parameter file's path must be set before Ini and ValoresDeLaPrueba use
// it, and the tables must be loaded before NuevaPresentacion hands them over.
void PresentacionTest::SetUp()
{
    m_Dtb = std::make_unique<db::Database>();
    db::Error error;
    ASSERT_TRUE(m_Dtb->open((testsupport::programFolder() / "TQ340R14.MDB").string(), {.readOnly = true}, error))
        << error.description;
    ASSERT_TRUE(m_Procesador.booFormatos_Cargar(m_Dtb.get(), "WV_FORMATO_ENTRADA"));
    ASSERT_TRUE(m_Objetos.booCargarGestorObjetos(m_Dtb.get(), "WV_OBJETOS"));
    ASSERT_TRUE(m_Mensajes.booCargarMensajes(m_Dtb.get(), "WV_MENSAJES"));
    ASSERT_TRUE(m_Parametros.booCargarConfiguracion(m_Dtb.get(), "WV_PARAMETROS"));
    m_Parametros.strFicheroParametros = (testsupport::tempRoot() / "XUQPAR.INI").string();
    Ini("MOTIVO", "");
    ValoresDeLaPrueba(true);
    fs::create_directories(testsupport::tempRoot() / "destino");
    m_Errores = std::make_unique<printservices::ClsGestorErrores>();
    // Sized once, before any presentation exists, because each presentation keeps pointers to
    // these elements and a later resize could move them.
    m_Listas.resize(prelmo::kNumListas);

    NuevaPresentacion(entorno());
}

// Each call of the factory makes a new processor on the same g. It holds g by reference, so a test
// may assign an empty Grabacion to it between runs.
printoutputs::EntornoSalidas PresentacionTest::entorno()
{
    printoutputs::EntornoSalidas entorno;
    entorno.crearProcesador = [this] { return std::make_shared<ProcesadorGrabador>(g, ""); };
    entorno.strCarpetaWMF = "/programa/VEXDIR/_WMF";
    entorno.lngMajor = 1;
    entorno.lngMinor = 2;
    entorno.lngRevision = 0;
    return entorno;
}

// Loads the parameter file and then sets the common values over it. With false, IMPRESORA is not
// set here, for tests where the printer has to come from the default one.
void PresentacionTest::ValoresDeLaPrueba(bool p_booConImpresora)
{
    bool aceptado = false;
    ASSERT_TRUE(m_Parametros.booCargar_FicParametros(m_Parametros.strFicheroParametros, aceptado, false));
    for (const auto& [nombre, valor] :
         std::vector<std::pair<const char*, const char*>>{{"IDIOMA", "C"},
                                                          {"MOSTRAR_AVISOS", "S"},
                                                          {"COP_INT", "1"},
                                                          {"COP_ADM", "1"},
                                                          {"IMPRESORA", "Cola"},
                                                          {"SOLO_UN_DOC", ""},
                                                          {"F_PDF", ""},
                                                          {"F_INTERNET", ""},
                                                          {"TIPO_ORIGEN", "I"}})
        if (p_booConImpresora || std::string(nombre) != "IMPRESORA") Parametro(nombre, valor);
    Parametro("UNIDAD", (testsupport::tempRoot() / "destino").string());
}

// Ends the current presentation and puts a new one in its place, with the same managers and a new
// generator. Neither g nor errores is emptied here.
void PresentacionTest::NuevaPresentacion(const printoutputs::EntornoSalidas& p_Entorno)
{
    // Terminar deletes page files the generator never took, so it has to run before the old object
    // is dropped.
    if (p) p->Terminar();
    p = std::make_unique<printoutputs::clsPresentacion>(p_Entorno);
    for (std::size_t i = 0; i < prelmo::kNumListas; ++i) {
        ASSERT_TRUE(m_Listas[i].booCargar_Descripciones(m_Dtb.get(), prelmo::kListasCodigos[i].strTabla,
                                                        prelmo::kListasCodigos[i].strCampoClave));
        p->Listas[i] = &m_Listas[i];
    }
    // The fixture keeps the generator alive; the presentation gets only a plain pointer. The old
    // presentation is already gone when this replaces its generator.
    m_Generador = std::make_shared<GeneradorGrabador>(g);
    p->clsProcesadorFicheros = &m_Procesador;
    p->clsGestorParametros = &m_Parametros;
    p->clsGestorObjetos = &m_Objetos;
    p->clsGestorMensajes = &m_Mensajes;
    p->clsGestorErrores = m_Errores.get();
    p->clsGestorXML = m_Generador.get();
    p->clsGestorProgreso = &m_Progreso;
    p->objBaseDatos = m_Dtb.get();
    p->strSelloElectronico = "3401234567890";
    // Puts in the PRESENTADOR instance that Presentador later looks up and fills.
    ASSERT_TRUE(prelmo::FuncionesEspecialesObjetos::booAgregarObjeto(m_Objetos, "PRESENTADOR",
                                                                     p->objPresentador->colValores));
    ASSERT_TRUE(p->booInicializar());
    ASSERT_TRUE(p->booAsignarValoresPorDefecto());
}

// SetUp may stop at a failed assertion before p exists, hence the check. The printer source is
// global and may hold references to a test's local variables, so it must not outlive the test.
void PresentacionTest::TearDown()
{
    if (p) p->Terminar();
    p.reset();
    base::installPrinterSource({});
}

void PresentacionTest::Parametro(const std::string& p_strNombre, const std::string& p_strValor)
{
    m_Parametros.strParametro(p_strNombre, p_strValor);
}

// Writes to the file on disk, so the value counts from the next time the file is read. A failed
// assertion here ends this helper, not the calling test.
void PresentacionTest::Ini(const std::string& p_strClave, const std::string& p_strValor)
{
    ASSERT_TRUE(platform::IniFile::writeString(m_Parametros.strFicheroParametros, "PARAMETROS", p_strClave, p_strValor));
}

// A field that cannot be assigned fails the test under its name, but the record is still returned,
// so one run reports every bad field.
std::string PresentacionTest::registro(const std::string& p_strFormato, const Campos& p_Campos) const
{
    std::string r = m_Procesador.strGenerarRegistroValDefecto(p_strFormato);
    for (const auto& [campo, v] : p_Campos)
        EXPECT_TRUE(m_Procesador.booFTO_AsignarValor(r, v, campo, "", 0, p_strFormato, false)) << campo;
    return r;
}

namespace {

// The value converted to the property's memory type, as the loaders store it.
void asignar(objects::clsgestorObjetos& o, const char* objeto, const std::string& campo, const std::string& v,
             runtime::Collection& instancia)
{
    // LNG properties get a number and the rest get the text as it is. std::stol throws on text
    // that does not start with a number, so such a field needs digits.
    if (runtime::trimUpper(o.strTipoMemoria(objeto, campo)) == "LNG") {
        EXPECT_TRUE(o.AsignarValor(objeto, campo, runtime::Variant(static_cast<std::int32_t>(std::stol(v))), instancia))
            << campo;
    } else {
        EXPECT_TRUE(o.AsignarValor(objeto, campo, runtime::Variant(v), instancia)) << campo;
    }
}

}  // namespace

// Fills the presenter of the current presentation. The optional record always has the same year
// and NIF, whatever p_Campos says.
void PresentacionTest::Presentador(const Campos& p_Campos, bool p_booRegistro)
{
    runtime::Collection& instancia = *p->objPresentador->colValores.find("PRESENTADOR")->collectionPtr();
    for (const auto& [campo, v] : p_Campos) asignar(m_Objetos, "PRESENTADOR", campo, v, instancia);
    if (p_booRegistro)
        p->objPresentador->colRegistros.add(
            runtime::Variant(registro("0", {{"EJERCICIO", "2014"}, {"NIF_PRESENTADOR", "B48123459"}})));
}

void PresentacionTest::Declaracion(const Campos& p_Campos, const std::vector<std::string>& p_Lineas)
{
    auto declaracion = std::make_shared<prelmo::clsDeclaracion>();
    declaracion->objPresentacion = p.get();
    // Counted before the declaration is added, so the first is number 1 with reference REF1.
    declaracion->lngNumeroDeclaracion = p->colDeclaraciones.count() + 1;
    declaracion->strReferencia = "REF" + std::to_string(declaracion->lngNumeroDeclaracion);
    declaracion->objDeclarante = std::make_unique<prelmo::clsDeclarante>();
    // A plain pointer back to the owner: the declaration owns its declarant, so the pointer holds
    // as long as the declarant does.
    declaracion->objDeclarante->objDeclaracion = declaracion.get();
    ASSERT_TRUE(prelmo::FuncionesEspecialesObjetos::booAgregarObjeto(m_Objetos, "DECLARANTE",
                                                                     declaracion->objDeclarante->colValores));
    runtime::Collection& instancia = *declaracion->objDeclarante->colValores.find("DECLARANTE")->collectionPtr();
    for (const auto& [campo, v] : p_Campos) asignar(m_Objetos, "DECLARANTE", campo, v, instancia);
    // Closes the declaration's own handle, if it has one, before the file is emptied and rewritten
    // through another stream.
    if (declaracion->objFicheroDisco) declaracion->objFicheroDisco->Cerrar();
    std::ofstream disco(declaracion->strFicheroDisco(), std::ios::binary | std::ios::trunc);
    for (const std::string& l : p_Lineas) disco << l << "\r\n";
    // Added last, so a failed assertion above leaves no half-built declaration in the list.
    p->colDeclaraciones.add(runtime::Variant(declaracion));
}

// Each declaration has its own NIF, from 10000001Z for the first, and one line of format 1 in its
// file.
void PresentacionTest::Declaraciones(int p_n)
{
    for (int i = 1; i <= p_n; ++i)
        Declaracion({{"EJERCICIO", "2014"}, {"PERIODO", "1T"}, {"NIF_DECLARANTE", std::to_string(10000000 + i) + "Z"}},
                    {registro("1", {{"EJERCICIO", "2014"}})});
}

// A missing field fails the test and gives an empty text. The object's name serves only the
// failure message.
std::string PresentacionTest::valor(const char* p_strObjeto, const runtime::Collection& p_Instancia,
                                    const char* p_strCampo)
{
    const runtime::Variant* item = p_Instancia.find(p_strCampo);
    std::string texto;
    EXPECT_NE(item, nullptr) << p_strObjeto << "." << p_strCampo;
    if (item) item->toString(texto);
    return texto;
}

// Needs a run that has already put ETIQUETA into colOtros; the lookup is used without a check.
std::string PresentacionTest::etiqueta(const char* p_strCampo)
{
    return valor("ETIQUETA", *p->colOtros.find("ETIQUETA")->collectionPtr(), p_strCampo);
}

// Keeps the order of the findings and any repeats, so comparing with a list of one code also
// proves there was no other finding.
std::vector<std::string> PresentacionTest::codigos() const
{
    std::vector<std::string> lista;
    for (const runtime::Variant& item : errores) {
        std::string c;
        item.collectionPtr()->find("CODIGO")->toString(c);
        lista.push_back(c);
    }
    return lista;
}

// Gives the first finding with the code, or null. The pointer leads into errores, so it must not
// be used after that list is cleared.
const runtime::Collection* PresentacionTest::hallazgo(const std::string& p_strCodigo) const
{
    for (const runtime::Variant& item : errores) {
        std::string c;
        item.collectionPtr()->find("CODIGO")->toString(c);
        if (c == p_strCodigo) return item.collectionPtr();
    }
    return nullptr;
}

// Covers printer jobs only, in the order they were sent; sheets sent to a PDF do not appear.
std::vector<std::string> PresentacionTest::titulos() const
{
    std::vector<std::string> t;
    for (const Trabajo& j : g.trabajos) t.push_back(j.titulo);
    return t;
}

// Page codes of one ejemplar in printing order, even when pages of others were recorded between
// them.
std::vector<std::string> PresentacionTest::paginas(const std::string& p_strEjemplar) const
{
    std::vector<std::string> t;
    for (const Pagina& pg : g.paginas)
        if (pg.ejemplar == p_strEjemplar) t.push_back(pg.codigo);
    return t;
}

}  // namespace printoutputstest
