// What the validator keeps from one record to the next (the properties it
// reads, the amounts with a ceiling, the mandatory properties) changes no
// finding: a validator that has checked many records finds what a new one
// finds, and a change of the dictionary between records is seen at once.
#include "ValidacionesFixture.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "objects/clsDefinicionObjeto.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsDeclarante.h"
#include "prelmo/FuncionesEspecialesObjetos.h"
#include "runtime/Text.h"
#include "support/TestEnvironment.h"

namespace printrulestest {
namespace {

using Strings = std::vector<std::string>;

// The dictionary row of a property, to be changed by the test.
runtime::Collection& fila(objects::clsgestorObjetos& p_Objetos, const char* p_strObjeto, const char* p_strPropiedad)
{
    const runtime::Variant* item = p_Objetos.definicion(p_strObjeto)->Propiedades->find(p_strPropiedad);
    return const_cast<runtime::Collection&>(*item->collectionPtr());
}

// The checks of one record, as the driver brackets them.
class EnRegistro {
public:
    explicit EnRegistro(printrules::clsValidaciones& p_v) : m_v(p_v) { m_v.EmpezarRegistro(); }
    ~EnRegistro() { m_v.TerminarRegistro(); }
    EnRegistro(const EnRegistro&) = delete;
    EnRegistro& operator=(const EnRegistro&) = delete;

private:
    printrules::clsValidaciones& m_v;
};

class MemoriaTest : public ValidacionesTest {
protected:
    // A validator that has kept nothing, on the same managers and run.
    std::unique_ptr<printrules::clsValidaciones> nuevo() const
    {
        auto n = std::make_unique<printrules::clsValidaciones>();
        n->clsGestorErrores = v->clsGestorErrores;
        n->clsGestorMensajes = v->clsGestorMensajes;
        n->clsGestorObjetos = v->clsGestorObjetos;
        n->clsGestorParametros = v->clsGestorParametros;
        n->objPresentacion = v->objPresentacion;
        n->lngNumeroDeclaracionProceso = v->lngNumeroDeclaracionProceso;
        n->lngNumeroRegistro = v->lngNumeroRegistro;
        n->strReferencia = v->strReferencia;
        return n;
    }

    // Everything the driver checks of a book record, as code, type and text of each finding.
    static Strings todo(printrules::clsValidaciones& p_v, const std::string& p_strFormato,
                        const runtime::Collection& p_MAO, runtime::Collection& p_Instancias)
    {
        static const char* const libros[] = {"", "", "LIBRO_EXP", "LIBRO_REC", "LIBRO_INV", "LIBRO_INT"};
        const std::string libro = libros[std::stoi(p_strFormato)];
        runtime::Collection e;
        bool ok = p_v.booValidarTopesImportes("LIBRO_COM", p_MAO, p_strFormato, e);
        ok = p_v.booValidarTopesImportes(libro, p_MAO, p_strFormato, e) && ok;
        ok = p_v.booValidarDatosObligatorios(*p_Instancias.find("LIBRO_COM")->collectionPtr(), e, "LIBRO_COM") && ok;
        ok = p_v.booValidarDatosObligatorios(*p_Instancias.find(libro)->collectionPtr(), e, libro) && ok;
        bool nifCorrecto = true;
        ok = p_v.booValidarRegistroLibro(p_Instancias, e, "B48123459", nifCorrecto) && ok;
        ok = p_v.booValidarLibro(p_Instancias, e, "") && ok;
        switch (p_strFormato[0]) {
        case '2': ok = p_v.booValidarExpedidas(libro, p_Instancias, "REF", e) && ok; break;
        case '3': ok = p_v.booValidarRecibidas(libro, p_Instancias, "REF", e) && ok; break;
        case '4': ok = p_v.booValidarInversion(libro, p_Instancias, "REF", e) && ok; break;
        default: ok = p_v.booValidarIntracomunitarias(libro, p_Instancias, "REF", e) && ok; break;
        }
        return formateados(ok, e);
    }

    // Whether the checks passed, then each finding's code, type, number, reference and text.
    static Strings formateados(bool p_booOk, const runtime::Collection& p_Errores)
    {
        Strings hallazgos{p_booOk ? "ok" : "falla"};
        for (const runtime::Variant& item : p_Errores) {
            const runtime::Collection& error = *item.collectionPtr();
            std::string hallazgo;
            for (const char* campo : {"CODIGO", "TIPO", "CORRELATIVO", "REFERENCIA", "DESCRIPCION"}) {
                std::string valor = "<none>";
                if (const runtime::Variant* leido = error.find(campo)) leido->toString(valor);
                hallazgo += valor + " ";
            }
            hallazgos.push_back(hallazgo);
        }
        return hallazgos;
    }

    // The common part's check and the issued book's rules as the driver calls them.
    Strings entero(runtime::Collection& p_Instancias, const std::string& p_strFormato)
    {
        runtime::Collection e;
        bool ok = v->booValidarLibro(p_Instancias, e, "");
        if (p_strFormato == "2") ok = v->booValidarExpedidas("LIBRO_EXP", p_Instancias, "REF", e) && ok;
        return formateados(ok, e);
    }

    // The same steps called one by one, each reading on its own whether the
    // record is a special one.
    Strings porPasos(runtime::Collection& p_Instancias, const std::string& p_strFormato)
    {
        runtime::Collection e;
        const std::string o = "LIBRO_COM";
        runtime::Collection& d = p_Instancias;
        bool especial = false, metalico = false, transmisiones = false;
        v->CalcularCamposRegistroEspecial(d, especial, metalico, transmisiones);
        bool ok = v->booValidarModeloEjercicio(d, e, o);
        ok = v->booValidarNombreDeclarado(o, "NOM_DECLARADO", d, e) && ok;
        ok = v->booValidarPais(o, d, e) && ok;
        ok = v->booValidarClave(o, "CLAVE_PAIS_RESID", m_Presentacion->lista(prelmo::Lista::ClavesNumId), d, e) && ok;
        ok = v->booValidarClave(o, "CLAVE_LIBRO", m_Presentacion->lista(prelmo::Lista::ClavesLibro), d, e) && ok;
        if (!especial) ok = v->booValidarOperacion(o, "CLAVE_OPER", d, e) && ok;
        bool fuera = false;
        ok = v->booValidarFechaExped(o, fuera, d, e) && ok;
        if (!especial) {
            ok = v->booValidarFechaOperacion(o, "FECHA_OPER", fuera, d, e) && ok;
            ok = v->booValidarTipoImpositivo(o, d, e) && ok;
            ok = v->booValidarImportesLibro(o, d, e) && ok;
            ok = v->booValidarIdentFactura(o, d, e) && ok;
        }
        ok = v->booValidarNumRegistro(o, d, e) && ok;
        if (p_strFormato != "2") return formateados(ok, e);
        const std::string l = "LIBRO_EXP";
        bool okLibro = true;
        v->strReferencia = "REF";
        v->CalcularCamposRegistroEspecial(d, especial, metalico, transmisiones);
        if (!especial) {
            okLibro = v->booValidarNumFactRegInt(l, "EXP_NUM_FACTURAS", "A|B", d, e) && okLibro;
            okLibro = v->booValidarNumFactRegInt(l, "EXP_DESGLOSE", "C", d, e) && okLibro;
            okLibro = v->booValidarNumFactRegInt(l, "EXP_INTERVALO_ID_PRIM", "A|B", d, e) && okLibro;
            okLibro = v->booValidarIdAcumulacion(l, "EXP_ID_FACTURA_RECT", d, e) && okLibro;
            okLibro = v->booValidarTipoRecargoEquivalencia(l, "EXP_TIPO_RECARGO", d, e) && okLibro;
            okLibro = v->booValidarCuotaRecargoEquivalencia(l, "EXP_CUOTA_RECARGO", d, e) && okLibro;
            okLibro = v->booValidarCamposCriterioCaja(l, d, e) && okLibro;
            okLibro = v->booValidarSituacionInmueble(l, "EXP_SITUACION", d, e) && okLibro;
            okLibro = v->booValidarReferenciaCatastral(l, "EXP_REFERENCIA", d, e) && okLibro;
        }
        okLibro = v->booValidarImporteMetalico(l, "EXP_IMPTE_METALICO", d, e) && okLibro;
        okLibro = v->booValidarEjImporteMetalico(l, "EXP_EJ_METALICO", d, e) && okLibro;
        okLibro = v->booValidarImporteTransmisiones(l, "EXP_IMPTE_TRANSMISIONES", d, e) && okLibro;
        return formateados(ok && okLibro, e);
    }
};

struct Registro {
    const char* formato;
    Campos cambios;
};

// Records of every book in turn, sound and faulty, with keys in either case.
const std::vector<Registro>& registros()
{
    static const std::vector<Registro> r = {
        {"2", {}},
        {"3", {{"CUOTA_IMPUESTO", "2101"}}},
        {"2", {{"CLAVE_LIBRO", "F"}, {"NIF_DECLARANTE", ""}, {"BASE_IMPONIBLE", "9999999999999"}}},
        {"4", {{"INV_PRORRATA", "101"}}},
        {"5", {{"CLAVE_LIBRO", "U"}, {"NIF_DECDO", ""}, {"CLAVE_PAIS_RESID", "2"}, {"COD_PAIS", "FR"},
               {"NUM_ID_FISCAL", "FR12345678901"}, {"INT_TIPO_OPER", "A"}, {"INT_CLAVE_DECLARADO", "D"},
               {"INT_COD_ESTADO", "FR"}, {"INT_PLAZO_OPER", "30"}}},
        {"3", {{"CLAVE_LIBRO", "s"}, {"CLAVE_OPER", "c"}, {"FECHA_OPER", "20150101"}}},
        {"2", {{"CLAVE_OPER", "d"}, {"IMP_FACTURA", "12101"}, {"NOMBRE", ""}}},
        {"4", {{"CLAVE_LIBRO", "J"}, {"INV_FECHA_INI", "20140230"}, {"ID_FACTURA", ""}}},
        {"5", {{"CLAVE_LIBRO", "U"}}},
        {"3", {}},
    };
    return r;
}

TEST_F(MemoriaTest, ARecordFindsWhatANewValidatorFinds)
{
    // Twice over, so that every record comes after records of the other books.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const Registro& r : registros()) {
            const std::string registro = strLibro(r.formato, r.cambios);
            const runtime::Collection mao = colMAO(registro, r.formato);
            runtime::Collection instancias = colInstancias(registro, r.formato);
            runtime::Collection instanciasNuevo = colInstancias(registro, r.formato);
            const Strings esperado = todo(*nuevo(), r.formato, mao, instanciasNuevo);
            // Read once for the record, as the driver has it.
            EnRegistro enRegistro(*v);
            EXPECT_EQ(todo(*v, r.formato, mao, instancias), esperado) << vuelta << " " << registro;
        }
    }
}

TEST_F(MemoriaTest, ABookRecordFindsWhatItsStepsFindOneByOne)
{
    // Special records (cash, property transfer, both) with invoice fields
    // they must leave empty, and invoice records of every book with faults
    // in their keys, dates, amounts and numbering, keys in either case.
    const std::vector<Registro> casos = {
        {"2", {}},
        {"2", {{"EXP_IMPTE_METALICO", "700000"}, {"EXP_EJ_METALICO", "2014"}}},
        {"2", {{"EXP_IMPTE_METALICO", "500000"}, {"EXP_EJ_METALICO", "0"}, {"CLAVE_OPER", "d"}}},
        {"2", {{"CLAVE_LIBRO", "F"}, {"EXP_IMPTE_TRANSMISIONES", "100000"}, {"FECHA_EXPED", "20140230"}}},
        {"2", {{"EXP_IMPTE_METALICO", "700000"}, {"EXP_IMPTE_TRANSMISIONES", "100000"}, {"EXP_EJ_METALICO", "2015"}}},
        {"2", {{"CLAVE_LIBRO", "f"}, {"EXP_IMPTE_TRANSMISIONES", "100000"}, {"FECHA_EXPED", "0"}, {"NOMBRE", ""}}},
        {"2", {{"CLAVE_OPER", "e"}, {"FECHA_OPER", "0"}, {"EXP_NUM_FACTURAS", "0"}, {"EXP_EJ_METALICO", "2014"}}},
        {"2", {{"CLAVE_OPER", "A"}, {"EXP_NUM_FACTURAS", "1"}, {"IMP_FACTURA", "12101"}, {"FECHA_EXPED", "20130101"}}},
        {"2", {{"CLAVE_OPER", "z"}, {"EXP_FECHA_COBRO", "20140301"}, {"FECHA_OPER", "20140401"}}},
        {"3", {{"CLAVE_LIBRO", "s"}, {"CLAVE_OPER", "c"}, {"FECHA_OPER", "20150101"}, {"CUOTA_IMPUESTO", "2101"}}},
        {"3", {{"NUM_REGISTRO", "12A"}, {"CLAVE_OPER", "G"}, {"CLAVE_PAIS_RESID", "2"}}},
        {"4", {{"CLAVE_LIBRO", "J"}, {"INV_FECHA_INI", "20140230"}, {"ID_FACTURA", ""}, {"FECHA_EXPED", "20031231"}}},
        {"5", {{"CLAVE_LIBRO", "U"}, {"NIF_DECDO", ""}, {"CLAVE_PAIS_RESID", "2"}, {"COD_PAIS", "FR"},
               {"NUM_ID_FISCAL", "FR12345678901"}, {"INT_TIPO_OPER", "B"}, {"CLAVE_OPER", "A"}, {"IMP_FACTURA", "0"}}},
        {"5", {{"CLAVE_LIBRO", "X"}, {"CLAVE_PAIS_RESID", "7"}}},
    };
    for (const Registro& r : casos) {
        const std::string registro = strLibro(r.formato, r.cambios);
        runtime::Collection instancias = colInstancias(registro, r.formato);
        runtime::Collection instanciasPasos = colInstancias(registro, r.formato);
        const Strings esperado = porPasos(instanciasPasos, r.formato);
        EXPECT_EQ(entero(instancias, r.formato), esperado) << registro;
        EXPECT_TRUE(testsupport::ui().messageTexts().empty()) << registro;
    }
}

TEST_F(MemoriaTest, InstancesInAnotherOrderAreFoundAsWell)
{
    const std::string registro = strLibro("2", {{"CUOTA_IMPUESTO", "2101"}, {"NIF_DECLARANTE", ""}});
    const runtime::Collection mao = colMAO(registro, "2");
    runtime::Collection enOrden = colInstancias(registro, "2");
    const Strings esperado = todo(*v, "2", mao, enOrden);
    ASSERT_GT(esperado.size(), 2u);
    // The book's instance first, then the common one.
    runtime::Collection alReves;
    alReves.add(*enOrden.find("LIBRO_EXP"), "LIBRO_EXP");
    alReves.add(*enOrden.find("LIBRO_COM"), "LIBRO_COM");
    EXPECT_EQ(todo(*v, "2", mao, alReves), esperado);
    EXPECT_EQ(todo(*v, "2", mao, enOrden), esperado);
}

TEST_F(MemoriaTest, ACeilingChangedInTheDictionaryCountsForTheNextRecord)
{
    struct Caso {
        const char* numero;
        const char* tipoDato;
        bool ok;
        int cajas;  // the boxes of each check: the column's and the check's
    };
    // Thirteen nines pass thirteen digits; fewer digits, or a number column
    // that is no number, fail; a property that is no amount has no ceiling.
    const Caso casos[] = {
        {"13", "IMPORTE", true, 0}, {"12", "IMPORTE", false, 0}, {"12", "ENTERO", true, 0},
        {"13", "IMPORTE", true, 0}, {"12", "importe ", false, 0}, {"X", "IMPORTE", false, 2},
        {"X", "ENTERO", true, 0},   {"14", "TEXTO", true, 0},    {"X", "IMPORTE", false, 2},
    };
    const runtime::Collection mao = colMAO(strLibro("2", {{"BASE_IMPONIBLE", "9999999999999"}}), "2");
    runtime::Collection& base = fila(m_Objetos, "LIBRO_COM", "BASE_IMPONIBLE");
    for (const Caso& c : casos) {
        ASSERT_TRUE(base.replace("NUM", runtime::Variant(c.numero)));
        ASSERT_TRUE(base.replace("TIPO_DATO", runtime::Variant(c.tipoDato)));
        errores.clear();
        for (int i = 0; i < c.cajas; ++i) testsupport::ui().answerMessage(platform::vb::OK);
        {
            EnRegistro enRegistro(*v);
            EXPECT_EQ(v->booValidarTopesImportes("LIBRO_COM", mao, "2", errores), c.ok) << c.numero << c.tipoDato;
        }
        const Strings cajas = testsupport::ui().messageTexts();
        testsupport::ui().clear();
        for (int i = 0; i < c.cajas; ++i) testsupport::ui().answerMessage(platform::vb::OK);
        runtime::Collection deUnoNuevo;
        EXPECT_EQ(nuevo()->booValidarTopesImportes("LIBRO_COM", mao, "2", deUnoNuevo), c.ok) << c.numero << c.tipoDato;
        EXPECT_EQ(errores.count(), deUnoNuevo.count()) << c.numero << c.tipoDato;
        EXPECT_EQ(cajas, testsupport::ui().messageTexts()) << c.numero << c.tipoDato;
        EXPECT_EQ(cajas.size(), static_cast<std::size_t>(c.cajas)) << c.numero << c.tipoDato;
        testsupport::ui().clear();
    }
}

// Every value of an instance as its kind and text, in order.
Strings valores(const runtime::Collection& p_MAO, const char* p_strObjeto)
{
    Strings todos;
    for (const runtime::Variant& valor : *p_MAO.find(p_strObjeto)->collectionPtr()) {
        std::string texto;
        valor.toString(texto);
        todos.push_back(std::to_string(static_cast<int>(valor.kind())) + ":" + texto);
    }
    return todos;
}

TEST_F(MemoriaTest, ADataTypeOrTagChangedInTheDictionaryCountsForTheNextRecord)
{
    struct Caso {
        const char* objeto;
        const char* propiedad;
        const char* columna;  // of the property's row, changed before the record
        const char* valor;    // null: the dictionary's own
        const char* formateado;
    };
    // The base is a signed amount, or no amount at all when its data type
    // says so (in small letters and padded as the dictionary may hold it);
    // the declarant's text total is turned only while its tag says so.
    const Caso casos[] = {
        {"LIBRO_COM", "BASE_IMPONIBLE", "TIPO_DATO", nullptr, "-2.5"},
        {"LIBRO_COM", "BASE_IMPONIBLE", "TIPO_DATO", "TEXTO", "0000000000250"},
        {"LIBRO_COM", "BASE_IMPONIBLE", "TIPO_DATO", "importe ", "-2.5"},
        {"LIBRO_COM", "BASE_IMPONIBLE", "TIPO_DATO", "ENTERO", "0000000000250"},
        {"LIBRO_COM", "BASE_IMPONIBLE", "TIPO_DATO", nullptr, "-2.5"},
        {"DECLARANTE", "IMP_CUOTA", "TAG", nullptr, "-1.05"},
        {"DECLARANTE", "IMP_CUOTA", "TAG", "", "00000000000000105"},
        {"DECLARANTE", "IMP_CUOTA", "TAG", nullptr, "-1.05"},
    };
    const std::string libro =
        strLibro("2", {{"SIGNO_BASE_IMPONIBLE", "N"}, {"BASE_IMPONIBLE", "250"}, {"CUOTA_IMPUESTO", "5250"}});
    const std::string declarante =
        strDeclarante({{"SIGNO_IMP_CUOTA", "N"}, {"IMP_CUOTA", "00000000000000105"}, {"IMP_FACTURAS", "500"}});
    std::vector<std::pair<runtime::Collection*, std::pair<std::string, runtime::Variant>>> propios;
    for (const Caso& c : casos) {
        runtime::Collection& f = fila(m_Objetos, c.objeto, c.propiedad);
        propios.push_back({&f, {c.columna, *f.find(c.columna)}});
    }
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const Caso& c = casos[i];
        ASSERT_TRUE(propios[i].first->replace(c.columna, c.valor ? runtime::Variant(c.valor)
                                                                 : propios[i].second.second));
        const std::string caso = std::string(c.propiedad) + " " + c.columna + " " + (c.valor ? c.valor : "-");
        const bool esLibro = std::string(c.objeto) == "LIBRO_COM";
        const std::string formato = esLibro ? "2" : "1";
        runtime::Collection mao = colMAO(esLibro ? libro : declarante, formato);
        runtime::Collection deUnoNuevo = colMAO(esLibro ? libro : declarante, formato);
        errores.clear();
        std::optional<EnRegistro> enRegistro(std::in_place, *v);
        const Strings hallazgos = formateados(v->booFormatearImportes(c.objeto, mao, formato, errores), errores);
        enRegistro.reset();
        runtime::Collection e;
        EXPECT_EQ(hallazgos, formateados(nuevo()->booFormatearImportes(c.objeto, deUnoNuevo, formato, e), e)) << caso;
        EXPECT_EQ(hallazgos, Strings{"ok"}) << caso;
        EXPECT_EQ(valores(mao, c.objeto), valores(deUnoNuevo, c.objeto)) << caso;
        std::string texto;
        mao.find(c.objeto)->collectionPtr()->find(c.propiedad)->toString(texto);
        EXPECT_EQ(texto, c.formateado) << caso;
        EXPECT_TRUE(testsupport::ui().messageTexts().empty()) << caso;
    }
}

TEST_F(MemoriaTest, AMandatoryFlagChangedInTheDictionaryCountsForTheNextRecord)
{
    runtime::Collection instancias = colInstancias(strLibro("2", {{"ID_FACTURA", ""}}), "2");
    const runtime::Collection& comun = *instancias.find("LIBRO_COM")->collectionPtr();
    runtime::Collection& id = fila(m_Objetos, "LIBRO_COM", "ID_FACTURA");
    for (const char* marca : {"S", "N", " s ", "N", "S"}) {
        ASSERT_TRUE(id.replace("OBLIGATORIO", runtime::Variant(marca)));
        errores.clear();
        const bool obligatorio = runtime::trimUpper(marca) == "S";
        EnRegistro enRegistro(*v);
        EXPECT_EQ(v->booValidarDatosObligatorios(comun, errores, "LIBRO_COM"), !obligatorio) << marca;
        EXPECT_EQ(codigos(), obligatorio ? Strings{"095"} : Strings{}) << marca;
    }
}

TEST_F(MemoriaTest, ALanguageChangedBetweenRecordsCountsForTheNextRecord)
{
    runtime::Collection instancias = colInstancias(strLibro("2", {{"ID_FACTURA", ""}}), "2");
    const runtime::Collection& comun = *instancias.find("LIBRO_COM")->collectionPtr();
    ASSERT_TRUE(fila(m_Objetos, "LIBRO_COM", "ID_FACTURA").replace("OBLIGATORIO", runtime::Variant("S")));
    // The finding names the property in the run's language, as a new validator does.
    for (const char* idioma : {"C", "E", "E", "C"}) {
        Idioma(idioma);
        errores.clear();
        runtime::Collection e;
        {
            EnRegistro enRegistro(*v);
            EXPECT_FALSE(v->booValidarDatosObligatorios(comun, errores, "LIBRO_COM")) << idioma;
        }
        EXPECT_FALSE(nuevo()->booValidarDatosObligatorios(comun, e, "LIBRO_COM")) << idioma;
        EXPECT_EQ(formateados(false, errores), formateados(false, e)) << idioma;
    }
    EXPECT_NE(m_Objetos.strDescripcion("LIBRO_COM", "ID_FACTURA", "C"), m_Objetos.strDescripcion("LIBRO_COM", "ID_FACTURA", "E"));
}

TEST_F(MemoriaTest, ADictionaryLoadedAgainIsReadAgain)
{
    runtime::Collection instancias = colInstancias(strLibro("2", {{"NIF_DECLARANTE", ""}}), "2");
    const runtime::Collection& comun = *instancias.find("LIBRO_COM")->collectionPtr();
    EXPECT_FALSE(v->booValidarDatosObligatorios(comun, errores, "LIBRO_COM"));
    const Strings antes = codigos();
    ASSERT_EQ(antes, Strings{"095"});
    ASSERT_TRUE(m_Objetos.booCargarGestorObjetos(m_Dtb.get(), "WV_OBJETOS"));
    fila(m_Objetos, "LIBRO_COM", "NIF_DECLARANTE").replace("OBLIGATORIO", runtime::Variant("N"));
    errores.clear();
    EXPECT_TRUE(v->booValidarDatosObligatorios(comun, errores, "LIBRO_COM"));
    EXPECT_TRUE(errores.isEmpty());
}

TEST_F(MemoriaTest, ARightSignShowsWhatItsDescriptionShowsWhateverTheDictionaryHolds)
{
    // The sign's description column as the dictionary holds it before the
    // record: its own text, none, a number, a row without the column.
    runtime::Collection& signo = fila(m_Objetos, "LIBRO_COM", "SIGNO_BASE_IMPONIBLE");
    const runtime::Variant propia = *signo.find("DES_CAS");
    const std::vector<std::pair<const char*, std::optional<runtime::Variant>>> columnas = {
        {"own", propia}, {"empty", runtime::Variant()}, {"number", runtime::Variant(7)},
        {"missing", std::nullopt}, {"own again", propia},
    };
    for (const auto& [que, columna] : columnas) {
        if (signo.find("DES_CAS")) {
            ASSERT_TRUE(signo.remove("DES_CAS"));
        }
        if (columna) {
            ASSERT_TRUE(signo.add(*columna, "DES_CAS"));
        }
        for (const char* marca : {"", "N", " n", "X"}) {
            const std::string caso = std::string(que) + " [" + marca + "]";
            // What asking for the description shows, as the dictionary answers it by name.
            testsupport::ui().clear();
            for (int i = 0; i < 4; ++i) testsupport::ui().answerMessage(platform::vb::OK);
            const std::string descripcion =
                runtime::trim(m_Objetos.strDescripcion("LIBRO_COM", "SIGNO_BASE_IMPONIBLE", "C"));
            const Strings cajas = testsupport::ui().messageTexts();
            testsupport::ui().clear();
            for (int i = 0; i < 4; ++i) testsupport::ui().answerMessage(platform::vb::OK);
            runtime::Collection mao =
                colMAO(strLibro("2", {{"SIGNO_BASE_IMPONIBLE", marca}, {"BASE_IMPONIBLE", "250"}}), "2");
            errores.clear();
            const bool ok = v->booFormatearImportes("LIBRO_COM", mao, "2", errores);
            const bool correcto = std::string(marca) != "X";
            EXPECT_EQ(testsupport::ui().messageTexts(), cajas) << caso;
            EXPECT_EQ(ok, correcto) << caso;
            EXPECT_EQ(codigos(), correcto ? Strings{} : Strings{"661"}) << caso;
            if (!correcto) {
                EXPECT_NE(texto(1).find(descripcion + " - X"), std::string::npos) << caso << texto(1);
            }
        }
    }
    testsupport::ui().clear();
}

}  // namespace
}  // namespace printrulestest

namespace printrulestest {
namespace {

// The rules read a text where the instance holds it when the dictionary's
// read by reference would give that very text: for every property of every
// instance, whatever it holds, the text in place is the read's own text,
// shown without a box, and it is there for the texts of a sound record.
TEST_F(MemoriaTest, ATextReadInPlaceIsTheTextTheReadGives)
{
    objects::clsgestorObjetos& gestor = m_Objetos;
    // What a value may have become before a rule reads it.
    const std::vector<std::pair<const char*, std::optional<runtime::Variant>>> cambios = {
        {"as split", std::nullopt},
        {"a number", runtime::Variant(std::int32_t{7})},
        {"an amount", runtime::Variant(runtime::Currency::fromRaw(15000))},
        {"empty", runtime::Variant()},
        {"no text", runtime::Variant(std::string())},
        {"a long text", runtime::Variant(std::string(300, 'L'))},
    };
    std::vector<std::pair<std::string, std::string>> lecturas;
    lecturas.emplace_back("1", strDeclarante());
    lecturas.emplace_back("1", strDeclarante({{"NOMBRE", ""}, {"PERIODO", "xx"}}));
    for (const Registro& r : registros()) lecturas.emplace_back(r.formato, strLibro(r.formato, r.cambios));
    // Kept from one record to the next, as a rule keeps the names it reads.
    std::map<std::string, objects::PropiedadObjeto> nombradas;
    std::set<std::string> vistos;
    // Names the dictionary lacks show their box on every read: counted here.
    testsupport::ui().setFailureCallback([](const std::string&) {});
    for (const auto& [formato, registro] : lecturas) {
        for (const auto& [cambio, valor] : cambios) {
            runtime::Collection instancias = colInstancias(registro, formato);
            int enSuSitio = 0;
            for (std::int32_t i = 1; i <= instancias.count(); ++i) {
                const std::string entidad = *instancias.keyAt(i);
                auto& instancia = const_cast<runtime::Collection&>(*instancias.find(i)->collectionPtr());
                const std::vector<objects::EtiquetaPropiedad>* lista = gestor.etiquetas(entidad);
                ASSERT_NE(lista, nullptr) << entidad;
                std::vector<std::string> nombres;
                for (const objects::EtiquetaPropiedad& e : *lista) nombres.push_back(e.propiedad);
                if (!nombres.empty()) nombres.push_back(runtime::toLower(nombres.front()));
                nombres.push_back("NO_ESTA_EN_EL_DICCIONARIO");
                nombres.push_back(std::string(40, 'P'));
                for (const std::string& nombre : nombres) {
                    if (valor) {
                        if (runtime::Variant* guardado = instancia.replaceable(nombre, runtime::Collection::keyHash(nombre)))
                            *guardado = *valor;
                    }
                    const std::string donde = formato + " " + cambio + " " + entidad + "." + nombre;
                    const objects::PropiedadObjeto& propiedad =
                        nombradas.try_emplace(entidad + "." + nombre, entidad, nombre).first->second;
                    testsupport::ui().clear();
                    const std::string* enSitio = gestor.textoGuardado(propiedad, instancia);
                    EXPECT_TRUE(testsupport::ui().boxes().empty()) << donde;
                    const std::string copia = enSitio ? *enSitio : std::string();
                    std::string leido = "<untouched>";
                    const bool ok = gestor.RecuperarValor(propiedad, leido, instancia);
                    const std::size_t cajas = testsupport::ui().boxes().size();
                    testsupport::ui().clear();
                    if (!enSitio) continue;
                    ++enSuSitio;
                    EXPECT_TRUE(ok) << donde;
                    EXPECT_EQ(cajas, 0u) << donde;
                    EXPECT_EQ(copia, leido) << donde;
                }
            }
            // A record after the first of its kind finds its texts in place.
            if (std::string(cambio) == "as split" && !vistos.insert(formato).second) {
                EXPECT_GT(enSuSitio, 10) << formato << " " << registro;
            }
        }
    }
    testsupport::ui().setFailureCallback([](const std::string& p_Caja) { ADD_FAILURE() << "unexpected box: " << p_Caja; });
}


// A rule's names may come in the same buffer with another text each time
// (a caller's string given a new name): the property read is the one named
// now, as a new validator reads it.
TEST_F(MemoriaTest, ANameGivenInTheSameBufferAsAnotherReadsTheOneItNamesNow)
{
    const std::string registro = strLibro("2", {{"NOM_DECLARADO", ""}, {"ID_FACTURA", ""}, {"EXP_NUM_FACTURAS", "0"}});
    runtime::Collection instancias = colInstancias(registro, "2");
    std::vector<std::pair<std::string, std::string>> nombres;
    const std::vector<objects::EtiquetaPropiedad>* comun = m_Objetos.etiquetas("LIBRO_COM");
    const std::vector<objects::EtiquetaPropiedad>* expedidas = m_Objetos.etiquetas("LIBRO_EXP");
    ASSERT_TRUE(comun && expedidas);
    // The two entities in turn, so that the object's buffer changes its text too.
    for (std::size_t i = 0; i < std::max(comun->size(), expedidas->size()); ++i) {
        if (i < comun->size()) nombres.emplace_back("LIBRO_COM", (*comun)[i].propiedad);
        if (i < expedidas->size()) nombres.emplace_back("LIBRO_EXP", (*expedidas)[i].propiedad);
    }
    std::string objeto, propiedad;
    objeto.reserve(64);
    propiedad.reserve(64);
    // The validator reads every name in the same buffers, one after another;
    // a new validator for each name reads it afresh.
    std::vector<Strings> leidos, esperados;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (const auto& [o, p] : nombres) {
            objeto = o;
            propiedad = p;
            runtime::Collection e;
            const bool ok = v->booValidarObligatorio(objeto, propiedad, instancias, e, false);
            leidos.push_back(formateados(ok, e));
        }
    }
    int faltas = 0;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        for (const auto& [o, p] : nombres) {
            runtime::Collection e;
            const bool ok = nuevo()->booValidarObligatorio(std::string(o), std::string(p), instancias, e, false);
            esperados.push_back(formateados(ok, e));
            if (!ok) ++faltas;
        }
    }
    ASSERT_EQ(leidos.size(), esperados.size());
    for (std::size_t i = 0; i < leidos.size(); ++i)
        EXPECT_EQ(leidos[i], esperados[i]) << nombres[i % nombres.size()].first << "." << nombres[i % nombres.size()].second;
    // Blank and filled properties both came by.
    EXPECT_GT(faltas, 0);
    EXPECT_LT(faltas, static_cast<int>(3 * nombres.size()));
}

// Within a record the rules read the same keys many times over; what they
// read is what the instances hold at that moment: another record's
// instances read in the same record, and a key written in place between two
// reads, give what a new validator finds of them.
TEST_F(MemoriaTest, WithinARecordEachReadGivesWhatTheInstanceHoldsThen)
{
    const auto reglas = [](printrules::clsValidaciones& p_v, runtime::Collection& p_Instancias) {
        runtime::Collection e;
        bool ok = p_v.booValidarLibro(p_Instancias, e, "");
        ok = p_v.booValidarExpedidas("LIBRO_EXP", p_Instancias, "REF", e) && ok;
        return formateados(ok, e);
    };
    // Keys and a date that take the rules other ways: a lease with its own
    // findings, a record without identifier issued in another year.
    const Campos claves[] = {
        {}, {{"CLAVE_OPER", "R"}}, {{"CLAVE_OPER", "d"}, {"CLAVE_LIBRO", "F"}, {"FECHA_EXPED", "20130105"}}};
    std::vector<runtime::Collection> instancias;
    std::vector<Strings> esperados;
    for (const Campos& c : claves) {
        const std::string registro = strLibro("2", c);
        runtime::Collection propias = colInstancias(registro, "2");
        esperados.push_back(reglas(*nuevo(), propias));
        instancias.push_back(colInstancias(registro, "2"));
    }
    ASSERT_NE(esperados[0], esperados[1]);
    ASSERT_NE(esperados[0], esperados[2]);
    EnRegistro enRegistro(*v);
    for (const std::size_t i : {0, 1, 2, 0, 2, 1, 0}) EXPECT_EQ(reglas(*v, instancias[i]), esperados[i]) << i;
    // The first record's keys and date, just read, written as the third's, in place.
    const runtime::Collection& tercera = *instancias[2].find("LIBRO_COM")->collectionPtr();
    for (const char* propiedad : {"CLAVE_OPER", "CLAVE_LIBRO", "FECHA_EXPED"})
        Asignar(instancias[0], "LIBRO_COM", propiedad, *tercera.find(propiedad));
    EXPECT_EQ(reglas(*v, instancias[0]), esperados[2]);
}

// A rule looks at the texts it read side by side; a text the instance holds
// otherwise than as text (a number where the dictionary has a text) is read
// into a copy of its own, which each of the others read after it leaves as
// it was: the country check, with the residence key and the tax identifier
// held as numbers, finds what it finds of the same texts, in the first
// record and in those after it.
TEST_F(MemoriaTest, TextsReadByConversionEachKeepTheirOwnCopyWhileARuleLooksAtThem)
{
    struct Case {
        std::int32_t clave;
        std::int32_t idFiscal;  // 0: left blank, as text
        Strings codigos;
        bool pasa;
    };
    const Case cases[] = {
        {4, 123, {"648"}, true},
        {4, 0, {"648", "691"}, false},
        {1, 123, {}, true},
        {7, 4, {}, true},
    };
    const auto comoNumero = [](runtime::Collection& p_Instancias, const char* p_strPropiedad, std::int32_t p_lngValor) {
        auto& instancia = const_cast<runtime::Collection&>(*p_Instancias.find("LIBRO_COM")->collectionPtr());
        runtime::Variant* guardado =
            instancia.replaceable(p_strPropiedad, runtime::Collection::keyHash(p_strPropiedad));
        ASSERT_NE(guardado, nullptr) << p_strPropiedad;
        *guardado = runtime::Variant(p_lngValor);
    };
    for (int registro = 1; registro <= 3; ++registro) {
        for (const Case& c : cases) {
            runtime::Collection libro =
                colInstancias(strLibro("2", {{"NIF_DECDO", ""}, {"COD_PAIS", ""}, {"NUM_ID_FISCAL", ""}}), "2");
            comoNumero(libro, "CLAVE_PAIS_RESID", c.clave);
            if (c.idFiscal != 0) comoNumero(libro, "NUM_ID_FISCAL", c.idFiscal);
            errores.clear();
            EnRegistro enRegistro(*v);
            EXPECT_EQ(v->booValidarPais("LIBRO_COM", libro, errores), c.pasa) << registro << " " << c.clave;
            EXPECT_EQ(codigos(), c.codigos) << registro << " " << c.clave << " " << c.idFiscal;
        }
    }
}

TEST_F(MemoriaTest, APropertyOfTwoEntitiesNamedAlikeIsReadFromEach)
{
    // LIBRO_COM's rows again under another name of its length and last
    // letter: a read of the same property must still tell the two apart.
    const std::string ruta = (testsupport::tempRoot() / "DOS_ENTIDADES.MDB").string();
    db::Database dtb;
    db::Error error;
    ASSERT_TRUE(dtb.create(ruta, error)) << error.description;
    ASSERT_TRUE(dtb.executeNative("ATTACH DATABASE '" + (testsupport::programFolder() / "TQ340R14.MDB").string() +
                                      "' AS ref; CREATE TABLE WV_OBJETOS AS SELECT * FROM ref.WV_OBJETOS;"
                                      " CREATE TABLE OTRA AS SELECT * FROM ref.WV_OBJETOS WHERE OBJETO = 'LIBRO_COM';"
                                      " UPDATE OTRA SET OBJETO = 'OTRO__COM';"
                                      " INSERT INTO WV_OBJETOS SELECT * FROM OTRA;"
                                      " DETACH DATABASE ref;",
                                  error))
        << error.description;
    ASSERT_TRUE(m_Objetos.booCargarGestorObjetos(&dtb, "WV_OBJETOS"));
    runtime::Collection instancias = colInstancias(strLibro("2", {}), "2");
    ASSERT_TRUE(prelmo::FuncionesEspecialesObjetos::booAgregarObjeto(m_Objetos, "OTRO__COM", instancias));
    Asignar(instancias, "OTRO__COM", "MODELO", runtime::Variant(std::int32_t{341}));
    Asignar(instancias, "OTRO__COM", "EJERCICIO", runtime::Variant(std::int32_t{2013}));
    const auto leer = [&](printrules::clsValidaciones& p_v, const std::string& p_strObjeto) {
        runtime::Collection e;
        return formateados(p_v.booValidarModeloEjercicio(instancias, e, p_strObjeto), e);
    };
    const Strings comun = leer(*nuevo(), "LIBRO_COM");
    const Strings otro = leer(*nuevo(), "OTRO__COM");
    ASSERT_NE(comun, otro);
    for (const std::string objeto : {"LIBRO_COM", "OTRO__COM", "OTRO__COM", "LIBRO_COM"})
        EXPECT_EQ(leer(*v, objeto), objeto == "LIBRO_COM" ? comun : otro) << objeto;
}


// A property a rule names as a literal, read with entities whose names are
// alike (of the same length, or long and differing only inside), each name
// given in the same buffer as the one before: every read is of the entity
// named now.
TEST_F(MemoriaTest, ALiteralPropertyIsReadFromTheEntityNamedNowWhateverItsName)
{
    const std::string largo(40, 'L');
    std::string largoOtro = largo;
    largoOtro[35] = 'M';
    // Each alias of LIBRO_COM's rows with the model and year that tell it
    // apart (0: the year of LIBRO_COM, which is the declarant's).
    struct Alias {
        std::string objeto;
        std::int32_t modelo;
        std::int32_t ejercicio;
    };
    std::vector<Alias> alias{{"OTRO__COM", 341, 0}, {largo, 340, 1999}, {largoOtro, 341, 1999}};
    const std::string ruta = (testsupport::tempRoot() / "ENTIDADES_ALIKE.MDB").string();
    db::Database dtb;
    db::Error error;
    std::string sql = "ATTACH DATABASE '" + (testsupport::programFolder() / "TQ340R14.MDB").string() +
                      "' AS ref; CREATE TABLE WV_OBJETOS AS SELECT * FROM ref.WV_OBJETOS;";
    for (const auto& a : alias)
        sql += " CREATE TABLE OTRA AS SELECT * FROM ref.WV_OBJETOS WHERE OBJETO = 'LIBRO_COM';"
               " UPDATE OTRA SET OBJETO = '" + a.objeto + "'; INSERT INTO WV_OBJETOS SELECT * FROM OTRA; DROP TABLE OTRA;";
    sql += " DETACH DATABASE ref;";
    ASSERT_TRUE(dtb.create(ruta, error)) << error.description;
    ASSERT_TRUE(dtb.executeNative(sql, error)) << error.description;
    ASSERT_TRUE(m_Objetos.booCargarGestorObjetos(&dtb, "WV_OBJETOS"));
    runtime::Collection instancias = colInstancias(strLibro("2", {}), "2");
    const runtime::Variant ejercicioComun = *instancias.find("LIBRO_COM")->collectionPtr()->find("EJERCICIO");
    for (const auto& a : alias) {
        ASSERT_TRUE(prelmo::FuncionesEspecialesObjetos::booAgregarObjeto(m_Objetos, a.objeto, instancias)) << a.objeto;
        Asignar(instancias, a.objeto, "MODELO", runtime::Variant(a.modelo));
        Asignar(instancias, a.objeto, "EJERCICIO", a.ejercicio ? runtime::Variant(a.ejercicio) : ejercicioComun);
    }
    const auto leer = [&](printrules::clsValidaciones& p_v, const std::string& p_strObjeto) {
        runtime::Collection e;
        return formateados(p_v.booValidarModeloEjercicio(instancias, e, p_strObjeto), e);
    };
    std::map<std::string, Strings> esperados{{"LIBRO_COM", leer(*nuevo(), "LIBRO_COM")}};
    for (const auto& a : alias) esperados[a.objeto] = leer(*nuevo(), a.objeto);
    std::set<Strings> distintos;
    for (const auto& [nombre, hallazgos] : esperados) distintos.insert(hallazgos);
    ASSERT_EQ(distintos.size(), esperados.size());
    std::string objeto;
    objeto.reserve(64);
    for (const std::string& nombre : {std::string("LIBRO_COM"), largo, largoOtro, std::string("OTRO__COM"), largo,
                                      std::string("LIBRO_COM"), largoOtro, largoOtro, std::string("OTRO__COM")}) {
        objeto = nombre;
        EXPECT_EQ(leer(*v, objeto), esperados[nombre]) << nombre;
    }
}

// The number of an entity's list a record read is given within that record
// only, as the dictionary gives it then; a record after the dictionary
// changed gives the new one.
TEST_F(MemoriaTest, TheNumberOfAListIsGivenOnlyWithinTheRecordThatReadIt)
{
    const runtime::Collection mao = colMAO(strLibro("2", {}), "2");
    std::uint64_t sello = 0;
    EXPECT_FALSE(v->booSelloDelRegistro("LIBRO_COM", sello));
    runtime::Collection& base = fila(m_Objetos, "LIBRO_COM", "BASE_IMPONIBLE");
    for (const char* tipoDato : {"IMPORTE", "TEXTO", "IMPORTE"}) {
        ASSERT_TRUE(base.replace("TIPO_DATO", runtime::Variant(tipoDato)));
        std::uint64_t vigente = 0, vigenteLibro = 0;
        ASSERT_TRUE(m_Objetos.etiquetas("LIBRO_COM", vigente));
        ASSERT_TRUE(m_Objetos.etiquetas("LIBRO_EXP", vigenteLibro));
        {
            EnRegistro enRegistro(*v);
            EXPECT_FALSE(v->booSelloDelRegistro("LIBRO_COM", sello)) << tipoDato;
            errores.clear();
            v->booValidarTopesImportes("LIBRO_COM", mao, "2", errores);
            sello = 0;
            EXPECT_TRUE(v->booSelloDelRegistro("LIBRO_COM", sello)) << tipoDato;
            EXPECT_EQ(sello, vigente) << tipoDato;
            EXPECT_FALSE(v->booSelloDelRegistro("LIBRO_EXP", sello)) << tipoDato;
            v->booValidarTopesImportes("LIBRO_EXP", mao, "2", errores);
            EXPECT_TRUE(v->booSelloDelRegistro("LIBRO_EXP", sello)) << tipoDato;
            EXPECT_EQ(sello, vigenteLibro) << tipoDato;
        }
        EXPECT_FALSE(v->booSelloDelRegistro("LIBRO_COM", sello)) << tipoDato;
    }
}

// The declarant a record's checks read is the one of the declaration whose
// number the validator has then: another number within the record reads
// another declarant, and a declarant given anew reads anew in the next record.
TEST_F(MemoriaTest, TheDeclarantReadIsTheOneOfTheDeclarationInProcess)
{
    auto segunda = std::make_shared<prelmo::clsDeclaracion>();
    segunda->objPresentacion = m_Presentacion.get();
    for (const runtime::Variant& item : colInstancias(strDeclarante({{"EJERCICIO", "2013"}}), "1"))
        segunda->objDeclarante->colValores.add(item, "DECLARANTE");
    m_Presentacion->colDeclaraciones.add(runtime::Variant(segunda));
    runtime::Collection libro = colInstancias(strLibro("2", {}), "2");
    const auto comprobar = [&](printrules::clsValidaciones& p_v, std::int32_t p_lngDeclaracion) {
        p_v.lngNumeroDeclaracionProceso = p_lngDeclaracion;
        runtime::Collection e;
        return formateados(p_v.booValidarModeloEjercicio(libro, e, "LIBRO_COM"), e);
    };
    // Declaration 1 as loaded (2014), then given the year 2013 between records.
    for (const char* ejercicio : {"2014", "2013", "2014"}) {
        Declarante({{"EJERCICIO", ejercicio}});
        EnRegistro enRegistro(*v);
        for (const std::int32_t declaracion : {1, 2, 2, 1, 1}) {
            auto otro = nuevo();
            EXPECT_EQ(comprobar(*v, declaracion), comprobar(*otro, declaracion)) << ejercicio << " " << declaracion;
        }
    }
    v->lngNumeroDeclaracionProceso = 1;
}

}  // namespace
}  // namespace printrulestest

namespace printrulestest {
namespace {

// An instance freed and made again at the same address in the middle of a
// record, with as many changes as the one before, holding another value: the
// rules read the new one.
TEST_F(MemoriaTest, AnInstanceMadeAgainAtTheSameAddressWithinARecordIsReadAgain)
{
    // A resident counterpart with a foreign identification, then without.
    const Campos primero = {{"NUM_ID_FISCAL", "X123"}};
    const Campos segundo = {{"NUM_ID_FISCAL", ""}};
    runtime::Collection instancias = colInstancias(strLibro("2", primero), "2");
    runtime::Collection otras = colInstancias(strLibro("2", segundo), "2");
    auto* comun = const_cast<runtime::Collection*>(instancias.find("LIBRO_COM")->collectionPtr());
    auto* otra = const_cast<runtime::Collection*>(otras.find("LIBRO_COM")->collectionPtr());
    ASSERT_EQ(comun->changes(), otra->changes());
    // Put in its place once, as the new one will be: the same count of changes.
    const auto enSuSitio = [comun](runtime::Collection&& p_Nueva) {
        runtime::Collection pasada(std::move(p_Nueva));
        std::destroy_at(comun);
        std::construct_at(comun, std::move(pasada));
    };
    enSuSitio(std::move(*comun));
    ASSERT_EQ(comun->changes(), otra->changes() + 2);

    EnRegistro registro(*v);
    bool correcto = true;
    errores.clear();
    v->booValidarRegistroLibro(instancias, errores, "B48123459", correcto);
    EXPECT_EQ(codigos(), Strings{"690"});
    enSuSitio(std::move(*otra));

    errores.clear();
    v->booValidarRegistroLibro(instancias, errores, "B48123459", correcto);
    EXPECT_EQ(codigos(), Strings{});
}

// The record's data given another instance of an entity between two checks
// of one record: the rules read the one the data hold then.
TEST_F(MemoriaTest, AnotherInstanceGivenToARecordWithinTheRecordIsReadFromThen)
{
    // A resident counterpart with a foreign identification, then without.
    runtime::Collection instancias = colInstancias(strLibro("2", {{"NUM_ID_FISCAL", "X123"}}), "2");
    const runtime::Collection otras = colInstancias(strLibro("2", {{"NUM_ID_FISCAL", ""}}), "2");
    EnRegistro registro(*v);
    bool correcto = true;
    errores.clear();
    v->booValidarRegistroLibro(instancias, errores, "B48123459", correcto);
    EXPECT_EQ(codigos(), Strings{"690"});
    ASSERT_TRUE(instancias.replace("LIBRO_COM", *otras.find("LIBRO_COM")));

    errores.clear();
    v->booValidarRegistroLibro(instancias, errores, "B48123459", correcto);
    EXPECT_EQ(codigos(), Strings{});
}

// Numbers held as numbers, read first thing by a check: the record's data
// given another instance of the common part between two checks of one
// record, and its own back, each check reads the model and year the data hold then.
TEST_F(MemoriaTest, ANumberReadFirstAfterAnotherInstanceWasGivenIsTheNewOnes)
{
    struct Case {
        std::int32_t modelo;
        std::int32_t ejercicio;
        Strings codigos;
    };
    const Case cases[] = {{340, 2014, {}}, {341, 2014, {"005"}}, {340, 2013, {"628"}}, {341, 2013, {"005", "628"}}};
    std::vector<runtime::Collection> propias;
    for (const Case& c : cases) {
        runtime::Collection instancias = colInstancias(strLibro("2", {}), "2");
        Asignar(instancias, "LIBRO_COM", "MODELO", runtime::Variant(c.modelo));
        Asignar(instancias, "LIBRO_COM", "EJERCICIO", runtime::Variant(c.ejercicio));
        propias.push_back(std::move(instancias));
    }
    runtime::Collection datos = colInstancias(strLibro("2", {}), "2");
    // Twice: the second record reads what the first has named already.
    for (int registro = 1; registro <= 2; ++registro) {
        EnRegistro enRegistro(*v);
        for (const std::size_t i : {0, 1, 0, 2, 3, 1, 3, 0}) {
            ASSERT_TRUE(datos.replace("LIBRO_COM", *propias[i].find("LIBRO_COM")));
            errores.clear();
            EXPECT_EQ(v->booValidarModeloEjercicio(datos, errores, "LIBRO_COM"), cases[i].codigos.empty())
                << registro << " " << i;
            EXPECT_EQ(codigos(), cases[i].codigos) << registro << " " << i;
        }
    }
}

// The record's data given other instances of the common part and the book
// between two walks of every check of one record: each read gives what the
// instances the data hold then give, and the first ones again once put back,
// in a record whose properties were named before as in the first.
TEST_F(MemoriaTest, EveryCheckReadsTheInstancesTheDataHoldAfterTheyWereReplacedWithinTheRecord)
{
    const auto reglas = [](printrules::clsValidaciones& p_v, runtime::Collection& p_Instancias) {
        runtime::Collection e;
        bool correcto = true;
        bool ok = p_v.booValidarRegistroLibro(p_Instancias, e, "B48123459", correcto);
        ok = p_v.booValidarLibro(p_Instancias, e, "") && ok;
        ok = p_v.booValidarExpedidas("LIBRO_EXP", p_Instancias, "REF", e) && ok;
        return formateados(ok, e);
    };
    // A record without findings, a lease with its own, a record without
    // identifier issued in another year, a counterpart with a foreign identification.
    const Campos claves[] = {{},
                             {{"CLAVE_OPER", "R"}},
                             {{"CLAVE_OPER", "d"}, {"CLAVE_LIBRO", "F"}, {"FECHA_EXPED", "20130105"}},
                             {{"NUM_ID_FISCAL", "X123"}}};
    std::vector<runtime::Collection> propias;
    std::vector<Strings> esperados;
    for (const Campos& c : claves) {
        propias.push_back(colInstancias(strLibro("2", c), "2"));
        runtime::Collection solas = colInstancias(strLibro("2", c), "2");
        esperados.push_back(reglas(*nuevo(), solas));
    }
    for (std::size_t i = 1; i < esperados.size(); ++i) ASSERT_NE(esperados[0], esperados[i]) << i;
    runtime::Collection datos = colInstancias(strLibro("2", claves[0]), "2");
    // Twice: the second record reads what the first has named already.
    for (int registro = 1; registro <= 2; ++registro) {
        EnRegistro enRegistro(*v);
        for (const std::size_t i : {0, 1, 2, 0, 3, 2, 1, 3}) {
            for (const char* objeto : {"LIBRO_COM", "LIBRO_EXP"})
                ASSERT_TRUE(datos.replace(objeto, *propias[i].find(objeto)));
            EXPECT_EQ(reglas(*v, datos), esperados[i]) << registro << " " << i;
        }
    }
}

}  // namespace
}  // namespace printrulestest
