/*
 * Builds fixed-width records and turns them into object instances, so that validation rules can be
 * run on a filing object without reading an input file. SetUp loads formats, dictionary, messages,
 * parameters and code lists from the reference database, connects them to the filing and gives it
 * one declaration with a clean declarant. Test values start as name and value pairs, become a
 * 500-character record laid out by the database's format, are split into fields again and end up
 * in instances. Declarant and presenter instances are then stored in the shared filing, replacing
 * the earlier ones. The last helpers read back the findings collected in errores.
 */
#include "ValidacionesFixture.h"

#include "base/QLG_BAS.h"
#include "platform/IniFile.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsMain.h"
#include "prelmo/clsPresentador.h"
#include "runtime/Text.h"
#include "support/TestEnvironment.h"

namespace printrulestest {

namespace {

// A missing field reads as empty text, so callers cannot tell it from a field that is present but
// empty.
std::string textoDe(const runtime::Collection& p_Fila, const char* p_strCampo)
{
    const runtime::Variant* valor = p_Fila.find(runtime::Collection::Index(p_strCampo));
    std::string texto;
    if (valor) valor->toString(texto);
    return texto;
}

// A clean record of each book, as a treasury would accept it.
const Campos& camposLibro(const std::string& p_strFormato)
{
    // The amounts agree with each other: 2100 is 21 % of 10000, and 12100 is their sum. A test
    // that changes one of them leaves the others as they are. This list must stay ahead of the
    // others, which copy it when they are first built.
    static const Campos comun = {
        {"TIPO_REG", "2"},       {"MODELO", "340"},           {"EJERCICIO", "2014"},
        {"NIF_DECLARANTE", "B48123459"}, {"NIF_DECDO", "A48000004"}, {"NOMBRE", "CLIENTE SA"},
        {"CLAVE_PAIS_RESID", "1"}, {"FECHA_EXPED", "20140115"}, {"FECHA_OPER", "20140115"},
        {"TIPO_IMPOS", "2100"},  {"BASE_IMPONIBLE", "10000"},   {"CUOTA_IMPUESTO", "2100"},
        {"IMP_FACTURA", "12100"}, {"ID_FACTURA", "F-1"},         {"NUM_REGISTRO", "1"},
    };
    static const Campos expedidas = [] {
        Campos c = comun;
        c.push_back({"CLAVE_LIBRO", "E"});
        c.push_back({"EXP_NUM_FACTURAS", "1"});
        c.push_back({"EXP_DESGLOSE", "1"});
        return c;
    }();
    static const Campos recibidas = [] {
        Campos c = comun;
        c.push_back({"CLAVE_LIBRO", "R"});
        c.push_back({"REC_NUM_FACTURAS", "1"});
        c.push_back({"REC_DESGLOSE", "1"});
        return c;
    }();
    static const Campos inversion = [] {
        Campos c = comun;
        c.push_back({"CLAVE_LIBRO", "I"});
        c.push_back({"INV_PRORRATA", "100"});
        c.push_back({"INV_ID_ENTREGA", "E-1"});
        c.push_back({"INV_FECHA_INI", "20140115"});
        c.push_back({"INV_ID_BIEN", "MAQUINA"});
        return c;
    }();
    static const Campos intracomunitarias = [] {
        Campos c = comun;
        c.push_back({"CLAVE_LIBRO", "U"});
        c.push_back({"INT_TIPO_OPER", "A"});
        c.push_back({"INT_CLAVE_DECLARADO", "D"});
        c.push_back({"INT_COD_ESTADO", "FR"});
        c.push_back({"INT_DESC_BIENES", "PIEZAS"});
        return c;
    }();
    if (p_strFormato == "3") return recibidas;
    if (p_strFormato == "4") return inversion;
    if (p_strFormato == "5") return intracomunitarias;
    // Format "2" and any value not handled above get the issued invoices' fields.
    return expedidas;
}

// A change replaces the field of the same name or is appended when there is none; if a name comes
// twice among the changes, the last value wins. The base is taken by value, so the static lists it
// is copied from keep their clean values for later calls.
Campos conCambios(Campos p_Base, const Campos& p_Cambios)
{
    for (const auto& cambio : p_Cambios) {
        bool hecho = false;
        for (auto& campo : p_Base)
            if (campo.first == cambio.first) {
                campo.second = cambio.second;
                hecho = true;
            }
        if (!hecho) p_Base.push_back(cambio);
    }
    return p_Base;
}

}  // namespace

// The steps depend on their order: managers are loaded before the filing is initialized, and the
// declaration exists before its declarant is filled. A failed ASSERT here leaves SetUp at once, so
// later members may still be null.
void ValidacionesTest::SetUp()
{
    m_Dtb = std::make_unique<db::Database>();
    db::Error error;
    ASSERT_TRUE(m_Dtb->open((testsupport::programFolder() / "TQ340R14.MDB").string(), {.readOnly = true}, error))
        << error.description;
    ASSERT_TRUE(m_Procesador.booFormatos_Cargar(m_Dtb.get(), "WV_FORMATO_ENTRADA"));
    ASSERT_TRUE(m_Objetos.booCargarGestorObjetos(m_Dtb.get(), "WV_OBJETOS"));
    ASSERT_TRUE(m_Mensajes.booCargarMensajes(m_Dtb.get(), "WV_MENSAJES"));
    ASSERT_TRUE(m_Parametros.booCargarConfiguracion(m_Dtb.get(), "WV_PARAMETROS"));
    // The path comes first because FicheroParametros writes to it, and the file has to exist
    // before it is read. The two parameters below are set after the read, so that the read cannot
    // replace them.
    m_Parametros.strFicheroParametros = (testsupport::tempRoot() / "XUQPAR.INI").string();
    FicheroParametros("N", "");
    bool aceptado = false;
    ASSERT_TRUE(m_Parametros.booCargar_FicParametros(m_Parametros.strFicheroParametros, aceptado, false));
    Parametro("IDIOMA", "C");
    Parametro("MOSTRAR_AVISOS", "S");
    m_Errores = std::make_unique<printservices::ClsGestorErrores>();

    // The vector gets its final size before addresses of its elements are handed out. Growing it
    // later could move the elements and leave the filing with dangling pointers.
    m_Listas.resize(prelmo::kNumListas);
    m_Presentacion = std::make_unique<PresentacionPrueba>();
    for (std::size_t i = 0; i < prelmo::kNumListas; ++i) {
        ASSERT_TRUE(m_Listas[i].booCargar_Descripciones(m_Dtb.get(), prelmo::kListasCodigos[i].strTabla,
                                                        prelmo::kListasCodigos[i].strCampoClave));
        m_Presentacion->Listas[i] = &m_Listas[i];
    }
    m_Presentacion->clsProcesadorFicheros = &m_Procesador;
    m_Presentacion->clsGestorParametros = &m_Parametros;
    m_Presentacion->clsGestorObjetos = &m_Objetos;
    m_Presentacion->clsGestorMensajes = &m_Mensajes;
    m_Presentacion->clsGestorErrores = m_Errores.get();
    auto validador = std::make_unique<printrules::clsValidaciones>();
    // The plain pointer is taken before the move, because the filing owns the validator from then
    // on. It must not be used once the filing has released the validator.
    v = validador.get();
    m_Presentacion->objValidador = std::move(validador);
    ASSERT_TRUE(m_Presentacion->booInicializar());

    m_Presentacion->colDeclaraciones.add(runtime::Variant(std::make_shared<prelmo::clsDeclaracion>()));
    prelmo::clsDeclaracion* declaracion = m_Presentacion->objDeclaracion(1);
    ASSERT_NE(declaracion, nullptr);
    declaracion->objPresentacion = m_Presentacion.get();
    declaracion->lngNumeroDeclaracion = 1;
    Declarante({});
    // No file is being read, so the position and reference that a reading loop would supply are
    // set by hand.
    v->lngNumeroDeclaracionProceso = 1;
    v->lngNumeroRegistro = 2;
    v->strReferencia = "REF";
}

// TearDown also runs after a fatal failure in SetUp, when the filing may not have been created
// yet.
void ValidacionesTest::TearDown()
{
    if (m_Presentacion) m_Presentacion->Terminar();
}

// Writes a value for every field of the format: zeros for numeric fields and spaces for the
// others, unless p_Campos names the field. With a width of 5, the number "12" becomes "00012", and
// the text "AB" is followed by three spaces.
std::string ValidacionesTest::strRegistro(const std::string& p_strFormato, const Campos& p_Campos) const
{
    // The record is joined field by field, so ORDER BY ORDEN is what puts each value at its
    // position.
    auto filas = QLG_BAS::colConsultaDAO(m_Dtb.get(),
                                         "SELECT NOMBRE, TIPO_DATO, LONGITUD FROM WV_FORMATO_ENTRADA WHERE TIPO_REG = '" +
                                             p_strFormato + "' ORDER BY ORDEN");
    EXPECT_TRUE(filas && filas->count() > 0) << p_strFormato;
    std::string registro;
    if (!filas) return registro;
    for (const runtime::Variant& item : *filas) {
        const runtime::Collection& fila = *item.collectionPtr();
        const std::string nombre = textoDe(fila, "NOMBRE");
        const bool numero = runtime::trimUpper(textoDe(fila, "TIPO_DATO")) == "NUM";
        const std::size_t ancho = std::stoul(textoDe(fila, "LONGITUD"));
        std::string valor = numero ? std::string(ancho, '0') : std::string(ancho, ' ');
        // Names that the format does not have are skipped silently, so a misspelled field leaves
        // the default value in the record. The loop does not stop at a match: the last of several
        // values for a name is used.
        for (const auto& campo : p_Campos) {
            if (campo.first != nombre) continue;
            // A value of the exact width is taken as it is. Longer text is cut, but a longer
            // number is not: std::min keeps the count of zeros from wrapping below zero, and the
            // extra digits make the record too long, which the size check below reports.
            if (campo.second.size() == ancho) valor = campo.second;
            else if (numero) valor = std::string(ancho - std::min(ancho, campo.second.size()), '0') + campo.second;
            else valor = (campo.second + std::string(ancho, ' ')).substr(0, ancho);
        }
        registro += valor;
    }
    EXPECT_EQ(registro.size(), 500u) << p_strFormato;
    return registro;
}

std::string ValidacionesTest::strDeclarante(const Campos& p_Cambios) const
{
    static const Campos base = {
        {"TIPO_REG", "1"},        {"MODELO", "340"},        {"EJERCICIO", "2014"},
        {"NIF_DECLARANTE", "B48123459"}, {"NOM_DECLARANTE", "EMPRESA DE PRUEBAS SL"}, {"SOPORTE", "T"},
        {"TELF_CONTACTO", "944000000"}, {"NOM_CONTACTO", "GARCIA LOPEZ ANA"}, {"PERIODO", "01"},
        {"COD_ELECTRONICO", "ABCDEFGHI"},
    };
    return strRegistro("1", conCambios(base, p_Cambios));
}

// The format picks both the clean fields and the layout, so the two always belong to the same
// book.
std::string ValidacionesTest::strLibro(const std::string& p_strFormato, const Campos& p_Cambios) const
{
    return strRegistro(p_strFormato, conCambios(camposLibro(p_strFormato), p_Cambios));
}

runtime::Collection ValidacionesTest::colMAO(const std::string& p_strRegistro, const std::string& p_strFormato) const
{
    // The format is passed through a local copy, so a change made to it by booFTO_MAO would not
    // reach the caller.
    runtime::Collection mao;
    std::string formato = p_strFormato;
    EXPECT_TRUE(m_Procesador.booFTO_MAO(p_strRegistro, mao, formato));
    return mao;
}

// Turns a record into the instances its format needs: the declarant for "1", or the common part of
// a book plus its own part for "2" to "5". The format number is the index into the table, so "4"
// gives LIBRO_COM and LIBRO_INV; other numbers are not expected here.
runtime::Collection ValidacionesTest::colInstancias(const std::string& p_strRegistro, const std::string& p_strFormato)
{
    static const char* const libros[] = {"", "", "LIBRO_EXP", "LIBRO_REC", "LIBRO_INV", "LIBRO_INT"};
    runtime::Collection mao = colMAO(p_strRegistro, p_strFormato);
    runtime::Collection instancias;
    std::vector<std::string> objetos;
    if (p_strFormato == "1") objetos = {"DECLARANTE"};
    else objetos = {"LIBRO_COM", libros[std::stoi(p_strFormato)]};
    // Findings from formatting the amounts go into this local collection, which keeps them out of
    // errores and of the tests' counts.
    runtime::Collection nadaQueAnotar;
    for (const std::string& objeto : objetos) {
        // The amounts are formatted in the field collection first, because booMAO_MEM then fills
        // the instance from that same collection.
        EXPECT_TRUE(v->booFormatearImportes(objeto, mao, p_strFormato, nadaQueAnotar)) << objeto;
        EXPECT_TRUE(prelmo::FuncionesEspecialesObjetos::booAgregarObjeto(m_Objetos, objeto, instancias));
        EXPECT_TRUE(prelmo::FuncionesEspecialesObjetos::booMAO_MEM(m_Objetos, mao, instancias, objeto));
    }
    return instancias;
}

// Replaces the declarant of the only declaration. Changes are applied to the clean base on each
// call, so they do not add up: a second call with another field brings the first one back to its
// base value.
void ValidacionesTest::Declarante(const Campos& p_Cambios)
{
    prelmo::clsDeclaracion* declaracion = m_Presentacion->objDeclaracion(1);
    ASSERT_NE(declaracion, nullptr);
    declaracion->objDeclarante->colValores.clear();
    runtime::Collection instancias = colInstancias(strDeclarante(p_Cambios), "1");
    for (const runtime::Variant& item : instancias) declaracion->objDeclarante->colValores.add(item, "DECLARANTE");
}

// Builds a presenter instance with a period. From the first call on, m_Objetos works with an
// extended copy of the dictionary, kept in the temporary folder because the reference database is
// opened read-only. The instance is only returned; PresentadorCargado puts it into the filing.
runtime::Collection ValidacionesTest::colPresentador(const Campos& p_Cambios, const std::string& p_strPeriodo)
{
    if (!m_DtbDiccionario) {
        const std::string referencia = (testsupport::programFolder() / "TQ340R14.MDB").string();
        m_DtbDiccionario = std::make_unique<db::Database>();
        db::Error error;
        EXPECT_TRUE(m_DtbDiccionario->create((testsupport::tempRoot() / "DICCIONARIO.MDB").string(), error));
        // The PERIODO table is a staging place: the declarant's two field definitions are copied
        // there, renamed to PRESENTADOR and then inserted. NOT IN leaves out those the presenter
        // already has, which avoids duplicates, and adding 1000 to ORDEN keeps them away from the
        // existing order numbers.
        EXPECT_TRUE(m_DtbDiccionario->executeNative(
            "ATTACH DATABASE '" + referencia + "' AS ref;"
            "CREATE TABLE WV_OBJETOS AS SELECT * FROM ref.WV_OBJETOS;"
            "CREATE TABLE PERIODO AS SELECT * FROM ref.WV_OBJETOS WHERE OBJETO = 'DECLARANTE' AND "
            "CAMPO IN ('PERIODO', 'NIF_REPR') AND CAMPO NOT IN "
            "(SELECT CAMPO FROM ref.WV_OBJETOS WHERE OBJETO = 'PRESENTADOR');"
            "UPDATE PERIODO SET OBJETO = 'PRESENTADOR', ORDEN = ORDEN + 1000;"
            "INSERT INTO WV_OBJETOS SELECT * FROM PERIODO;"
            "DETACH DATABASE ref;",
            error))
            << error.description;
        EXPECT_TRUE(m_Objetos.booCargarGestorObjetos(m_DtbDiccionario.get(), "WV_OBJETOS"));
    }
    static const Campos base = {
        {"TIPO_REG", "0"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_PRESENTADOR", "B48123459"},
        {"NOMBRE_PRESENTADOR", "EMPRESA DE PRUEBAS SL"}, {"TELF_CONTACTO", "944000000"},
        {"TOT_DECLARANTES", "1"}, {"TOT_RELACIONES", "1"},
    };
    runtime::Collection mao = colMAO(strRegistro("0", conCambios(base, p_Cambios)), "0");
    runtime::Collection instancias;
    EXPECT_TRUE(prelmo::FuncionesEspecialesObjetos::booAgregarObjeto(m_Objetos, "PRESENTADOR", instancias));
    EXPECT_TRUE(prelmo::FuncionesEspecialesObjetos::booMAO_MEM(m_Objetos, mao, instancias, "PRESENTADOR"));
    // The cast gives write access to the instance inside the collection to be returned. The period
    // is assigned after booMAO_MEM, so loading the record cannot overwrite it.
    runtime::Collection& presentador = const_cast<runtime::Collection&>(*instancias.find("PRESENTADOR")->collectionPtr());
    EXPECT_TRUE(m_Objetos.AsignarValor("PRESENTADOR", "PERIODO", runtime::Variant(p_strPeriodo), presentador));
    return instancias;
}

// Expects a collection with a PRESENTADOR entry, as colPresentador returns it; the entry is
// dereferenced without a check.
void ValidacionesTest::PresentadorCargado(const runtime::Collection& p_colPresentador)
{
    if (!m_Presentacion->objPresentador) m_Presentacion->objPresentador = std::make_unique<prelmo::clsPresentador>();
    prelmo::clsPresentador& presentador = *m_Presentacion->objPresentador;
    presentador.colValores.clear();
    presentador.colValores.add(*p_colPresentador.find("PRESENTADOR"), "PRESENTADOR");
    presentador.colRegistros.clear();
    // One entry is enough for the filing to count a presenter record. Its text is not a
    // 500-character record, so fields cannot be extracted from it.
    presentador.colRegistros.add(runtime::Variant("0"));
}

void ValidacionesTest::Idioma(const std::string& p_strIdioma) { Parametro("IDIOMA", p_strIdioma); }

void ValidacionesTest::Parametro(const std::string& p_strNombre, const std::string& p_strValor)
{
    m_Parametros.strParametro(p_strNombre, p_strValor);
}

// Changes only the file on disk; the values already loaded in m_Parametros are not touched here. A
// failed ASSERT ends this helper but not the calling test.
void ValidacionesTest::FicheroParametros(const std::string& p_strXUQ, const std::string& p_strMotivo)
{
    ASSERT_TRUE(platform::IniFile::writeString(m_Parametros.strFicheroParametros, "PARAMETROS", "XUQ", p_strXUQ));
    ASSERT_TRUE(platform::IniFile::writeString(m_Parametros.strFicheroParametros, "PARAMETROS", "MOTIVO", p_strMotivo));
}

// Keeps the order of the findings and any repeated codes, so a comparison with a list checks both.
std::vector<std::string> ValidacionesTest::codigos() const
{
    std::vector<std::string> lista;
    for (const runtime::Variant& item : errores) lista.push_back(textoDe(*item.collectionPtr(), "CODIGO"));
    return lista;
}

std::string ValidacionesTest::campo(int p_lngPosicion, const char* p_strCampo) const
{
    const runtime::Variant* item = errores.find(runtime::Collection::Index(p_lngPosicion));
    if (!item || !item->collectionPtr()) return "<none>";
    return textoDe(*item->collectionPtr(), p_strCampo);
}

std::string ValidacionesTest::texto(int p_lngPosicion) const { return campo(p_lngPosicion, "DESCRIPCION"); }

int ValidacionesTest::numero(int p_lngPosicion) const { return std::stoi(campo(p_lngPosicion, "CORRELATIVO")); }

}  // namespace printrulestest
