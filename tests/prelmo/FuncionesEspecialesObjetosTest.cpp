// Finding recording and the exact decimal conversions between memory, file
// and printed forms.
#include "prelmo/FuncionesEspecialesObjetos.h"

#include "RunFixture.h"
#include "base/QLG_FOR.h"
#include "objects/clsgestorObjetos.h"
#include "prelmo/Interfaces.h"
#include "prelmo/clsGrupoLibros.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <vector>

namespace {

namespace fseo = prelmo::FuncionesEspecialesObjetos;
using prelmo::Decimal;

// Reads the text as the file form does, with a point before the decimals.
Decimal dec(const char* texto)
{
    return fseo::varFIC_MEM_Decimal(texto);
}

// Takes the raw count of ten-thousandths with no text parsing in between, so a failure points at
// the function under test: 26750 is 2.675.
Decimal unidades(long long diezmilesimas)
{
    return Decimal::deUnidades(diezmilesimas);
}

// A record's instance is found whatever place or case of its key the record
// has, as a lookup by its key finds it, and not when the record lacks it.
TEST(InstanciaRegistro, IsTheInstanceTheKeyNames)
{
    // The same keys in both orders, in mixed case, among strangers, and a record with no keys, so
    // that neither a fixed position nor an exact spelling can pass for a lookup.
    const std::vector<std::vector<const char*>> registros = {
        {"LIBRO_COM", "LIBRO_EXP"}, {"LIBRO_EXP", "LIBRO_COM"}, {"libro_com", "Libro_Exp"},
        {"LIBRO_REC"},              {"OTRA", "LIBRO_INV", "LIBRO_COM"}, {},
    };
    for (const auto& claves : registros) {
        runtime::Collection valores;
        for (const char* clave : claves)
            ASSERT_TRUE(valores.add(runtime::Variant(runtime::Collection::create()), clave));
        for (const char* pedido : {"LIBRO_COM", "LIBRO_EXP", "LIBRO_REC", "LIBRO_INV", "LIBRO_INT"}) {
            // The collection's own find is the reference: a key it lacks, such as LIBRO_INT in
            // every record here, must give a null pointer.
            const runtime::Variant* item = valores.find(pedido);
            EXPECT_EQ(fseo::instanciaRegistro(valores, pedido), item ? item->collectionPtr() : nullptr)
                << pedido << " among " << claves.size();
        }
    }
}

TEST(Decimales, RoundHalfAwayFromZero)
{
    struct Case {
        long long valor;  // ten-thousandths
        int decimales;
        const char* esperado;
    };
    // 2.675 goes up to 2.68 and -0.125 away from zero to -0.13, while 0.994 stays at 0.99. 0.995
    // becomes 1, printed without trailing zeros. Six decimals leave the four that are held, and -1
    // decimals round as 0 does: 1.2345 gives 1.
    const Case cases[] = {
        {26750, 2, "2.68"}, {-26750, 2, "-2.68"}, {-1250, 2, "-0.13"}, {1250, 2, "0.13"}, {9940, 2, "0.99"},
        {9950, 2, "1"},     {75000, 0, "8"},      {-75000, 0, "-8"},   {12345, 6, "1.2345"}, {12345, -1, "1"},
        {0, 2, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fseo::varRedondear(unidades(c.valor), c.decimales).toString(), c.esperado)
            << c.valor << " " << c.decimales;
}

TEST(Decimales, PrintedAndFileForms)
{
    struct Case {
        long long valor;
        bool miles;
        int decimales;
        bool cero;
        const char* pan;
    };
    // An exact zero prints as nothing unless cero is set, but 0.001 prints as 0,00 with cero off:
    // the value is tested before rounding, not after. Decimals are padded to the number asked for,
    // up to four, so seven give 1234,5000.
    const Case cases[] = {
        {12345678910LL, true, 2, false, "1.234.567,89"},
        {-12345000, true, 2, false, "-1.234,50"},
        {-1250, false, 2, false, "-0,13"},
        {120000, true, 0, false, "12"},
        {12345000, true, 3, false, "1.234,500"},
        {0, true, 2, false, ""},
        {0, false, 2, true, "0,00"},
        {10, false, 2, false, "0,00"},
        {12345000, false, 7, false, "1234,5000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fseo::strMEM_PAN_Decimal(unidades(c.valor), c.miles, c.decimales, c.cero), c.pan) << c.valor;
    EXPECT_EQ(fseo::strMEM_PAN_Importe(unidades(12345000)), "1.234,50");
    EXPECT_EQ(fseo::strMEM_PAN_Importe(Decimal()), "");
    // The file form has a point, no thousands separator, and nothing at all for zero. Half a cent,
    // 50 units, still rounds up to 0.01.
    EXPECT_EQ(fseo::strMEM_FIC_Decimal(unidades(12345000), 2), "1234.50");
    EXPECT_EQ(fseo::strMEM_FIC_Decimal(unidades(-30000), 2), "-3.00");
    EXPECT_EQ(fseo::strMEM_FIC_Decimal(unidades(50), 2), "0.01");
    EXPECT_EQ(fseo::strMEM_FIC_Decimal(Decimal(), 2), "");
    EXPECT_EQ(fseo::strMEM_BAS_Decimal(unidades(12345000), 0), "1235");
}

TEST(Decimales, TextsIntoAmounts)
{
    struct Case {
        const char* texto;
        const char* esperado;
    };
    // A second point ends the number: 1.234.56 is read as 1.234 and rounds to 1.23. Leading zeros
    // are dropped and an empty text is zero.
    const Case fic[] = {{"1234.56", "1234.56"}, {"-0.125", "-0.13"}, {"0012345", "12345"},
                        {"12.3", "12.3"},       {"1.234.56", "1.23"}, {"", "0"}};
    for (const Case& c : fic) EXPECT_EQ(dec(c.texto).toString(), c.esperado) << c.texto;
    // In the printed form points only separate thousands and the comma starts the decimals, so
    // 1.234,567 is 1234.567 and rounds to 1234.57. Texts with no digit, a lone sign included, give
    // zero.
    const Case pan[] = {{"1.234,567", "1234.57"}, {"-0,5", "-0.5"}, {"12", "12"}, {"abc", "0"}, {"   ", "0"}, {"-", "0"}};
    for (const Case& c : pan) EXPECT_EQ(fseo::varPAN_MEM_Decimal(c.texto, 2).toString(), c.esperado) << c.texto;
    // The fifth decimal is cut before any rounding, so the result is 1.2345 and not 1.2346.
    EXPECT_EQ(fseo::varPAN_MEM_Decimal("1,23456", 4).toString(), "1.2345");
    // The parts are sign, whole digits and decimal digits. Zeros in front of the decimals count,
    // so 05 is five hundredths, and an empty whole part is zero.
    EXPECT_EQ(fseo::varFormarVariantDecimal("-", "12", "05").toString(), "-12.05");
    EXPECT_EQ(fseo::varFormarVariantDecimal("", "", "500").toString(), "0.5");
}

TEST(Decimales, TooManyDigitsAreShownAndCountZero)
{
    // The answer has to be queued before the call that shows the box. Only the whole part is too
    // long and counts as zero; the decimal 5 is kept, which leaves 0.5.
    testsupport::ui().answerMessage(1);
    EXPECT_EQ(fseo::varFormarVariantDecimal("", "12345678901234567890123456789", "5").toString(), "0.5");
    EXPECT_EQ(testsupport::ui().messageTexts().back(), "Importe demasiado grande");
}

TEST(Decimales, FileAmountsTakeTheirPointBeforeTheCents)
{
    struct Case {
        const char* tipo;
        const char* valor;
        const char* esperado;
    };
    // The last two digits become the cents and the rest is left as it stands: 0012345 keeps its
    // zeros as 00123.45, and 05 has nothing before the point. A date passes through unchanged.
    const Case cases[] = {{"IMPORTE", "12345", "123.45"}, {"texto", "0012345", "00123.45"}, {"IMPORTE", "05", ".05"},
                          {"FECHA", "20140101", "20140101"}};
    for (const Case& c : cases) EXPECT_EQ(fseo::strConvertirValorFIC(c.tipo, c.valor), c.esperado) << c.valor;
    // One digit is too short to split into whole part and cents, so a box is shown and the value
    // comes back as given.
    testsupport::ui().answerMessage(1);
    EXPECT_EQ(fseo::strConvertirValorFIC("IMPORTE", "5"), "5");
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Convertir valor FIC");
}

// The recorder against the run's real managers.
class Coleccionar : public prelmotest::RunFixture {
protected:
    // Each step answers true, so what the recorder does here depends on the managers that preparar
    // hangs on the object.
    class Presentacion final : public prelmo::iPresentacion {
    public:
        bool booValidarEjercicioPeriodoXML(runtime::Collection&) override { return true; }
        bool booObtenerInternet(runtime::Collection&, bool) override { return true; }
        bool booSeleccionarUnidad(bool&, runtime::Collection&, std::string&) override { return true; }
        bool booObtenerSalidas(const std::string&) override { return true; }
    };

    // Loads the managers and links them to the presentation; registrar needs this done first. A
    // null argument leaves the MostrarAvisos entry out, while an empty text writes it without a
    // value. It returns void because the fatal assertions of gtest return from the function they
    // stand in.
    void preparar(const char* p_strMostrarAvisos)
    {
        const std::string ini = (testsupport::tempRoot() / "P.INI").string();
        {
            // The inner block closes the stream, so the file is complete before
            // booCargar_FicParametros opens it. Truncating matters because a test may call
            // preparar several times on the same path.
            std::ofstream out(ini, std::ios::binary | std::ios::trunc);
            out << "[Parametros]\r\nFICHEROERRORES=x\r\n";
            if (p_strMostrarAvisos) out << "MostrarAvisos=" << p_strMostrarAvisos << "\r\n";
        }
        ASSERT_TRUE(m_Parametros.booCargarConfiguracion(m_Dtb.get(), "WV_PARAMETROS"));
        bool aceptado = false;
        ASSERT_TRUE(m_Parametros.booCargar_FicParametros(ini, aceptado, false));
        ASSERT_TRUE(m_Mensajes.booCargarMensajes(m_Dtb.get(), "WV_MENSAJES"));
        // Plain pointers to members of the fixture, which owns the managers and keeps them for the
        // whole test.
        m_Presentacion.clsGestorParametros = &m_Parametros;
        m_Presentacion.clsGestorMensajes = &m_Mensajes;
        m_Presentacion.clsGestorErrores = &m_Errores;
    }

    // Records one finding into a new collection and gives back its descriptions, so an empty
    // result means the finding was dropped and nothing carries over from an earlier call.
    std::vector<std::string> registrar(const std::string& p_strTipo, const std::string& p_strExtra)
    {
        runtime::Collection errores;
        fseo::ColeccionarError(m_Presentacion, "304", 7, "REF", "C", errores, p_strTipo, p_strExtra);
        std::vector<std::string> textos;
        for (const runtime::Variant& e : errores) {
            std::string t;
            e.collectionPtr()->find("DESCRIPCION")->toString(t);
            textos.push_back(t);
        }
        return textos;
    }

    printservices::clsGestorParametros m_Parametros;
    printservices::clsGestorMensajes m_Mensajes;
    printservices::ClsGestorErrores m_Errores;
    Presentacion m_Presentacion;
};

TEST_F(Coleccionar, WarningsAreDroppedOnlyWhenSwitchedOff)
{
    struct Case {
        const char* mostrar;
        const char* tipo;
        bool registrado;
    };
    // The switch is read without regard to blanks or case, so " n " turns warnings off, and an
    // empty value leaves them on. The type is compared exactly: "avi" and "AVISO" are recorded
    // even with N.
    const Case cases[] = {{" n ", "AVI", false}, {"N", "AVI", false}, {"S", "AVI", true},
                          {"", "AVI", true},     {"N", "avi", true},  {"N", "AVISO", true}};
    for (const Case& c : cases) {
        preparar(c.mostrar);
        // The table holds "AVI", in any case; "AVISO" finds no text and the
        // manager says so.
        const bool sinTexto = std::string(c.tipo) == "AVISO";
        // An answer is queued just for the case that shows a box.
        if (sinTexto && c.registrado) testsupport::ui().answerMessage(1);
        EXPECT_EQ(registrar(c.tipo, "").size(), c.registrado ? 1u : 0u) << c.mostrar << " " << c.tipo;
    }
}

TEST_F(Coleccionar, TheExtraTextFollowsAfterOneBlank)
{
    preparar("S");
    const std::string base = "Se ha cancelado la elección del destino del fichero de soporte";
    // An extra text of blanks adds nothing, not even the separator. Otherwise one blank is put in
    // front and the text keeps its own, so " X" ends up after two.
    EXPECT_EQ(registrar("AVI", "   "), std::vector<std::string>{base});
    EXPECT_EQ(registrar("AVI", ": campo"), std::vector<std::string>{base + " : campo"});
    EXPECT_EQ(registrar("AVI", " X"), std::vector<std::string>{base + "  X"});
}

TEST_F(Coleccionar, AnInstanceIsAddedOnceUnderItsName)
{
    objects::clsgestorObjetos objetos;
    ASSERT_TRUE(objetos.booCargarGestorObjetos(m_Dtb.get(), "WV_OBJETOS"));
    runtime::Collection instancias;
    // The blanks around the name are dropped before it becomes the key, which is why the second
    // call, without them, meets the same entry.
    EXPECT_TRUE(fseo::booAgregarObjeto(objetos, " declarante ", instancias));
    ASSERT_NE(instancias.find("DECLARANTE"), nullptr);
    testsupport::ui().answerMessage(1);
    // The refusal shows a box and leaves the collection with its single instance.
    EXPECT_FALSE(fseo::booAgregarObjeto(objetos, "DECLARANTE", instancias));
    EXPECT_EQ(instancias.count(), 1);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Agregar Objeto");
}

TEST_F(Coleccionar, ASplitRecordIsCopiedByMemoryType)
{
    objects::clsgestorObjetos objetos;
    ASSERT_TRUE(objetos.booCargarGestorObjetos(m_Dtb.get(), "WV_OBJETOS"));
    runtime::Collection instancias;
    ASSERT_TRUE(fseo::booAgregarObjeto(objetos, "LIBRO_COM", instancias));
    // The record holds texts, as a split line does; the dictionary decides what each becomes in
    // memory. The blanks round the identifier go, the amount is rounded to cents and the year
    // becomes a number.
    auto valores = runtime::Collection::create();
    valores->add(runtime::Variant(" B48123459 "), "NIF_DECLARADO");
    valores->add(runtime::Variant("1234.567"), "BASE_IMPONIBLE");
    valores->add(runtime::Variant("2014"), "EJERCICIO");
    runtime::Collection mao;
    mao.add(runtime::Variant(valores), "LIBRO_COM");
    EXPECT_TRUE(fseo::booMAO_MEM(objetos, mao, instancias, "LIBRO_COM"));
    const runtime::Collection& comun = *instancias.find("LIBRO_COM")->collectionPtr();
    std::string nif, clave;
    runtime::Currency base;
    // Both start at zero, so the 340 read further down can only come from the instance.
    std::int32_t ejercicio = 0, modelo = 0;
    objetos.RecuperarValor("LIBRO_COM", "NIF_DECLARADO", nif, comun);
    objetos.RecuperarValor("LIBRO_COM", "BASE_IMPONIBLE", base, comun);
    objetos.RecuperarValor("LIBRO_COM", "EJERCICIO", ejercicio, comun);
    objetos.RecuperarValor("LIBRO_COM", "MODELO", modelo, comun);
    EXPECT_EQ(nif, "B48123459");
    // The raw value counts ten-thousandths: 1234.567 rounds to 1234.57, which is 12345700.
    EXPECT_EQ(base.raw(), 12345700);
    EXPECT_EQ(ejercicio, 2014);
    // Not in the record: the default stays.
    EXPECT_EQ(modelo, 340);
    // The question is put to the record, not to the instance: MODELO has a default in memory and
    // is still absent, and LIBRO_EXP has no entry in the record at all.
    EXPECT_TRUE(fseo::booExisteValorMAO("LIBRO_COM", "EJERCICIO", mao));
    EXPECT_FALSE(fseo::booExisteValorMAO("LIBRO_COM", "MODELO", mao));
    EXPECT_FALSE(fseo::booExisteValorMAO("LIBRO_EXP", "EJERCICIO", mao));
}

// Split records into instances, record after record over one dictionary,
// beside the same copy made property by property: every book's entities,
// records of every format and values of every kind, odd ones among them.
TEST_F(Coleccionar, SplitRecordsFillTheInstancesAsEachPropertySaysEveryTime)
{
    objects::clsgestorObjetos objetos;
    ASSERT_TRUE(objetos.booCargarGestorObjetos(m_Dtb.get(), "WV_OBJETOS"));
    using Items = std::vector<std::pair<std::string, runtime::Variant>>;
    // Flattens an instance into pairs of key and value in their order, so that one comparison
    // covers order, key spelling and content. keyAt counts from 1, and an item without a key gets
    // an empty one.
    const auto itemsOf = [](const runtime::Collection& c) {
        Items items;
        std::int32_t position = 1;
        for (const runtime::Variant& v : c) {
            const std::string* key = c.keyAt(position++);
            items.emplace_back(key ? *key : std::string(), v);
        }
        return items;
    };
    // Property by property, each asked of the dictionary by name.
    const auto oneByOne = [&](const runtime::Collection& mao, runtime::Collection& instancias, const std::string& o) {
        runtime::Collection nombres;
        objetos.ObtenerListaPropiedades(o, nombres);
        const runtime::Variant* item = mao.find(o);
        const runtime::Collection* valores = item ? item->collectionPtr() : nullptr;
        for (const runtime::Variant& nombre : nombres) {
            std::string p, texto;
            nombre.toString(p);
            const runtime::Variant* valor = valores ? valores->find(p) : nullptr;
            // A property the record lacks is skipped, so it keeps its default or what an earlier
            // record left there.
            if (!valor) continue;
            valor->toString(texto);
            const std::string tipo = objetos.strTipoMemoria(o, p);
            // The memory type picks the conversion: CUR to an amount of two decimals, BOO to a
            // boolean, LNG to a long, and the rest to text. A different variant type would already
            // make the comparison of items fail.
            runtime::Variant memoria = tipo == "CUR"   ? runtime::Variant(QLG_FOR::curMAO_MEM(texto, 2))
                                       : tipo == "BOO" ? runtime::Variant(QLG_FOR::booMAO_VAL(texto))
                                       : tipo == "LNG" ? runtime::Variant::makeLong(QLG_FOR::lngMAO_VAL(texto))
                                                       : runtime::Variant(QLG_FOR::strMAO_VAL(texto));
            objetos.AsignarValor(o, p, memoria, *instancias.find(o)->collectionPtr());
        }
    };
    struct Case {
        const char* formato;
        char libro;
        std::vector<std::pair<std::string, std::string>> campos;
    };
    // Each case names the record format, the book and the fields to override. Among them are an
    // empty identifier, negative amounts, lower case and repeated blanks, the thirtieth of
    // February, and quotes inside an invoice number.
    const std::vector<Case> cases = {
        {"2", 'E', {}},
        {"2", 'F', {{"CLAVE_OPER", "b"}, {"NOMBRE", "  minusculas y  blancos "}, {"BASE_IMPONIBLE", "-12345"}}},
        {"3", 'R', {{"NIF_DECDO", ""}, {"CUOTA_IMPUESTO", "99999999999"}, {"TIPO_IMPOS", "0"}}},
        {"3", 'S', {{"IMP_FACTURA", "-1"}, {"CLAVE_PAIS_RESID", "3"}}},
        {"4", 'I', {{"INV_PRORRATA", "101"}, {"FECHA_EXPED", "20140230"}}},
        {"4", 'J', {{"ID_FACTURA", "F/1-'\"x\""}}},
        {"5", 'U', {{"INT_COD_ESTADO", "us"}, {"BASE_IMP_COSTE", "5000"}}},
        {"2", 'E', {{"NUM_REGISTRO", "999999999"}, {"EJERCICIO", "0000"}}},
    };
    // The year (a count, at columns 5-8) as the file may hold it, not only digits.
    const std::vector<std::string> ejercicios = {" 214", "21 4", "+201", "-201", "1e3 ", "&H1F", "12.5",
                                                 "2,51", "20x4", "0000", "0012", "    ", "2014"};
    // The eight cases go first with no year of their own, then one plain R record for each of the
    // thirteen years, which makes 21 lines.
    std::vector<std::pair<Case, std::string>> lineas;
    for (const Case& c : cases) lineas.emplace_back(c, "");
    for (const std::string& ejercicio : ejercicios) lineas.emplace_back(Case{"3", 'R', {}}, ejercicio);
    // These two live through all the records, so a value left over from one record shows up if the
    // fast copy treats it differently from the slow one.
    runtime::Collection rapidas, lentas;
    for (const auto& [c, ejercicio] : lineas) {
        const std::string libro = prelmo::strObjetoLibro(c.formato);
        std::string linea = this->libro(c.libro, c.campos);
        if (!ejercicio.empty()) {
            // Makes sure the year really is at offset 4 before it is overwritten. Each replacement
            // is four characters long, so the fields behind it do not move.
            ASSERT_EQ(linea.substr(4, 4), "2014");
            linea.replace(4, 4, ejercicio);
        }
        // The key the loader sees.
        if (c.libro == 'F') linea[98] = 'E';
        // Offset 98 holds the book letter. S goes in as R and J as I, just as F goes in as E; the
        // other books keep their letter.
        if (c.libro == 'S') linea[98] = 'R';
        if (c.libro == 'J') linea[98] = 'I';
        runtime::Collection mao;
        std::string formato = c.formato;
        ASSERT_TRUE(m_Procesador.booFTO_MAO(linea, mao, formato)) << c.libro;
        for (const std::string& o : {std::string("LIBRO_COM"), libro}) {
            // Each record into new instances and into the ones of the record before.
            for (runtime::Collection* instancias : {&rapidas, &lentas}) {
                if (!instancias->find(o)) {
                    ASSERT_TRUE(fseo::booAgregarObjeto(objetos, o, *instancias));
                }
            }
            // New instances hold nothing but defaults, so they show which properties the record
            // leaves alone, where the long-lived ones show which it overwrites.
            runtime::Collection nuevasRapidas, nuevasLentas;
            ASSERT_TRUE(fseo::booAgregarObjeto(objetos, o, nuevasRapidas));
            ASSERT_TRUE(fseo::booAgregarObjeto(objetos, o, nuevasLentas));
            EXPECT_TRUE(fseo::booMAO_MEM(objetos, mao, rapidas, o));
            EXPECT_TRUE(fseo::booMAO_MEM(objetos, mao, nuevasRapidas, o));
            oneByOne(mao, lentas, o);
            oneByOne(mao, nuevasLentas, o);
            EXPECT_EQ(itemsOf(*rapidas.find(o)->collectionPtr()), itemsOf(*lentas.find(o)->collectionPtr()))
                << c.libro << " " << o;
            EXPECT_EQ(itemsOf(*nuevasRapidas.find(o)->collectionPtr()), itemsOf(*nuevasLentas.find(o)->collectionPtr()))
                << c.libro << " " << o;
            // Given the number of the list as a record read it, of another
            // entity's list, or of none: the same instance.
            std::uint64_t sello = 0, otroSello = 0;
            ASSERT_TRUE(objetos.etiquetas(o, sello));
            ASSERT_TRUE(objetos.etiquetas(o == "LIBRO_COM" ? libro : "LIBRO_COM", otroSello));
            // The number is only a hint. The entity's own, the one of another entity and a sum
            // that names neither must all lead to the same values; a copy that trusted a wrong
            // number would fill the wrong properties.
            for (const std::uint64_t dado : {sello, otroSello, sello + otroSello + 1000}) {
                runtime::Collection conSello;
                ASSERT_TRUE(fseo::booAgregarObjeto(objetos, o, conSello));
                EXPECT_TRUE(fseo::booMAO_MEM(objetos, mao, conSello, o, &dado));
                EXPECT_EQ(itemsOf(*conSello.find(o)->collectionPtr()), itemsOf(*nuevasLentas.find(o)->collectionPtr()))
                    << c.libro << " " << o << " given " << (dado == sello ? "its" : dado == otroSello ? "another's" : "no")
                    << " list";
            }
        }
    }
    // Values no record format gives: blanks, commas, letters, signs, other
    // spellings of the keys, keys of no property.
    auto valores = runtime::Collection::create();
    valores->add(runtime::Variant(" 12,5 "), "base_imponible");
    valores->add(runtime::Variant("-0.005"), "CUOTA_IMPUESTO");
    valores->add(runtime::Variant("abc"), "IMP_FACTURA");
    valores->add(runtime::Variant(" 2014x"), "EJERCICIO");
    valores->add(runtime::Variant("  "), "NIF_DECLARADO");
    // No property has this key, so the slow copy never asks for it, and the box count at the end
    // of the test leaves it out.
    valores->add(runtime::Variant("S"), "NO_ES_PROPIEDAD");
    runtime::Collection mao;
    mao.add(runtime::Variant(valores), "LIBRO_COM");
    // Copied over what the last line of the loop left in both instances, so the two sides start
    // equal.
    EXPECT_TRUE(fseo::booMAO_MEM(objetos, mao, rapidas, "LIBRO_COM"));
    oneByOne(mao, lentas, "LIBRO_COM");
    EXPECT_EQ(itemsOf(*rapidas.find("LIBRO_COM")->collectionPtr()),
              itemsOf(*lentas.find("LIBRO_COM")->collectionPtr()));
    // Amounts the validator has already turned into amounts, as the copy
    // finds them after it: read as their texts would be, rounding, ends of
    // the range and the box of the lowest, whose text does not read back, included.
    struct Importe {
        // The amount in ten-thousandths, and the number of boxes that copying it must show.
        std::int64_t raw;
        std::size_t cajas;
    };
    // 100 is one cent. 50 lies exactly on the half cent and 49 just under it, and the signs are
    // tried both ways. The values within a hundred units of either limit have no room left to
    // round outwards. Only the very lowest expects a box.
    const Importe importes[] = {{0, 0},
                                {100, 0},
                                {-100, 0},
                                {1215000, 0},
                                {-12345678, 0},
                                {50, 0},
                                {-50, 0},
                                {49, 0},
                                {-149, 0},
                                {99999999999999, 0},
                                {std::numeric_limits<std::int64_t>::max(), 0},
                                {std::numeric_limits<std::int64_t>::max() - 99, 0},
                                {std::numeric_limits<std::int64_t>::max() - 20, 0},
                                {std::numeric_limits<std::int64_t>::min() + 1, 0},
                                {std::numeric_limits<std::int64_t>::min() + 20, 0},
                                {std::numeric_limits<std::int64_t>::min(), 1}};
    for (const Importe& importe : importes) {
        auto enMemoria = runtime::Collection::create();
        enMemoria->add(runtime::Variant(runtime::Currency::fromRaw(importe.raw)), "BASE_IMPONIBLE");
        // A third of the amount gives the second property a different value that is far from the
        // limits, so the box for the lowest amount comes from BASE_IMPONIBLE alone.
        enMemoria->add(runtime::Variant(runtime::Currency::fromRaw(importe.raw / 3)), "CUOTA_IMPUESTO");
        runtime::Collection maoImportes;
        maoImportes.add(runtime::Variant(enMemoria), "LIBRO_COM");
        // Queues the answers, runs the step and returns the titles of the boxes it showed, leaving
        // out those already there. An answer still pending means that fewer boxes came than were
        // expected.
        const auto cajas = [&](const std::function<void()>& p_Paso) {
            for (std::size_t i = 0; i < importe.cajas; ++i) testsupport::ui().answerMessage(1);
            const std::size_t antes = testsupport::ui().boxes().size();
            p_Paso();
            EXPECT_EQ(testsupport::ui().pendingAnswers(), 0u) << importe.raw;
            std::vector<std::string> titulos;
            for (std::size_t i = antes; i < testsupport::ui().boxes().size(); ++i)
                titulos.push_back(testsupport::ui().boxes()[i].title);
            return titulos;
        };
        // Fast and slow copies must agree on the boxes shown as well as on the values stored.
        std::vector<std::string> rapida = cajas([&] { fseo::booMAO_MEM(objetos, maoImportes, rapidas, "LIBRO_COM"); });
        std::vector<std::string> lenta = cajas([&] { oneByOne(maoImportes, lentas, "LIBRO_COM"); });
        EXPECT_EQ(rapida, lenta) << importe.raw;
        EXPECT_EQ(rapida.size(), importe.cajas) << importe.raw;
        EXPECT_EQ(itemsOf(*rapidas.find("LIBRO_COM")->collectionPtr()),
                  itemsOf(*lentas.find("LIBRO_COM")->collectionPtr()))
            << importe.raw;
    }
    // No instance to fill: a box for each value, as before.
    runtime::Collection ninguna;
    // Six values less the one that is no property make five boxes. With no answer left pending,
    // each of the five was shown.
    for (int i = 0; i < valores->count() - 1; ++i) testsupport::ui().answerMessage(1);
    EXPECT_FALSE(fseo::booMAO_MEM(objetos, mao, ninguna, "LIBRO_COM"));
    EXPECT_EQ(testsupport::ui().pendingAnswers(), 0u);
}

}  // namespace
