// Checking records against their format and correcting them: findings per
// type class, numeric checking, table rows, and the correction report.
#include "FormatsTestSupport.h"
#include "formats/ClsFormato.h"
#include "formats/FormatsSnapshot.h"
#include "runtime/Text.h"

#include <map>
#include <optional>
#include <utility>

using namespace formatstest;
using formats::clsProcesadorFicheros;
using runtime::Collection;
using runtime::Variant;

namespace {

std::vector<std::string> lista(const Collection& col)
{
    std::vector<std::string> out;
    for (int i = 1; i <= col.count(); ++i) out.push_back(texto(col, i));
    return out;
}

db::Database baseV()
{
    Fila obligatorio = campo("V", 6, 9, "OBL", "TXT", 2);
    obligatorio.obligatorio = "S";
    obligatorio.descripcion = "Obligatorio";
    Fila numero = campo("V", 2, 7, "N", "NUM", 4);
    numero.descripcion = "Importe";
    return crearTabla("FMT", {campo("V", 1, 1, "TIPO", "TXT", 1, "V", "S"), numero,
                              campo("V", 3, 0, "S", "NUM+-", 3), campo("V", 4, 3, "D", "DEC3+-", 6),
                              campo("V", 5, 4, "M", "NE+", 2), obligatorio});
}

// TIPO(1) N(2-5) S(6-8) D(9-14) M(15-20: *@+dd#) OBL(21-22)
const std::string kBueno = "V0012+05+1.250*@+12#ok";

}  // namespace

TEST(clsProcesadorFicherosVerificar, GoodRecordPassesAndFindingsAreListedInOrder)
{
    auto base = baseV();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection errores;
    EXPECT_TRUE(p.booFTO_Validar(kBueno, errores));
    EXPECT_TRUE(errores.count() == 0) << lista(errores).front();

    const std::string malo = "V12A4x05 1.250*@-1A#ok";
    EXPECT_FALSE(p.booFTO_Validar(malo, errores, false));
    EXPECT_EQ(lista(errores), (std::vector<std::string>{
                                  "Contenido Erroneo en un Campo numérico con signoS 6",
                                  "Contenido Erroneo en un Campo numérico con 3 decimalesD 9",
                                  "El prefijo de campo no es correcto M 15",
                                  "Contenido Alfanumerico en un Campo numérico M 15"}));
    Collection conNumeros;
    EXPECT_FALSE(p.booFTO_Validar(malo, conNumeros, true));
    EXPECT_EQ(texto(conNumeros, 1), "Contenido Alfanumerico en un Campo numérico N 2");
}

TEST(clsProcesadorFicherosVerificar, ShortRecordMissesTheMandatoryField)
{
    auto base = baseV();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection errores;
    std::string formato;
    EXPECT_FALSE(p.booFTO_Validar_Extendida(kBueno.substr(0, 20), errores, formato));
    EXPECT_EQ(formato, "V");
    EXPECT_EQ(lista(errores), std::vector<std::string>{"El campo OBLes obligatorio. No tiene valor."});
    // Blanks count as a value.
    Collection otra;
    EXPECT_TRUE(p.booFTO_Validar(kBueno.substr(0, 20) + "  ", otra));
}

TEST(clsProcesadorFicherosVerificar, UnknownRecordAndUnknownNameAreReported)
{
    auto base = baseV();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection errores;
    std::string formato = "previo";
    EXPECT_FALSE(p.booFTO_Validar_Extendida("Q", errores, formato));
    EXPECT_EQ(formato, "");
    EXPECT_EQ(lista(errores), std::vector<std::string>{"El registro no pertenece a ninguno de los formatos posibles."});

    Collection nada;
    std::string nombre = "NOPE";
    responder(1);
    EXPECT_FALSE(p.booVerificarRegistro_Extendida(kBueno, nada, nombre));
    EXPECT_EQ(nada.count(), 0);
    EXPECT_EQ(titulos(), std::vector<std::string>{""});
    // The box names the format it could not check the record with.
    EXPECT_NE(testsupport::ui().boxes().back().text.find("'NOPE'"), std::string::npos);

    Collection una;
    EXPECT_FALSE(p.booFTO_VerificarRegistro("V00A2+05+1.250*@+12#ok", una, "V"));
    EXPECT_EQ(lista(una), (std::vector<std::string>{"Contenido Alfanumerico en un Campo numérico N 2",
                                                    "El registro no pertenece a ninguno de los formatos posibles."}));
}

TEST(clsProcesadorFicherosVerificar, CorrectionWritesDefaultsAndListsNumberedFields)
{
    auto base = baseV();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection modificaciones;
    const std::string corregido =
        p.strCorregirErroresFormato("V12A4+05+1.250*@-12#ok", "V", modificaciones);
    EXPECT_EQ(corregido, "V0000+05+1.250*@+00#ok");
    ASSERT_EQ(modificaciones.count(), 2);
    EXPECT_EQ(texto(*sub(modificaciones, 1), "ERROR_DESCRIPCION"), "Contenido no numérico, se asume '0000'.");
    EXPECT_EQ(texto(*sub(modificaciones, 1), "CAMPO_VALOR"), "12A4");
    EXPECT_EQ(texto(*sub(modificaciones, 1), "CAMPO_DESCRIPCION"), "Importe");
    EXPECT_EQ(texto(*sub(modificaciones, 2), "ERROR_DESCRIPCION"), "Contenido no numérico, se asume '*@+00#'.");

    // Only a missing mandatory value: nothing corrected, nothing listed.
    Collection ninguna;
    EXPECT_EQ(p.strCorregirErroresFormato(kBueno.substr(0, 20), "V", ninguna), kBueno.substr(0, 20));
    EXPECT_EQ(ninguna.count(), 0);
    // A field without a number is corrected but not listed.
    Collection sinNumero;
    EXPECT_EQ(p.strCorregirErroresFormato("V0012+x5+1.250*@+12#ok", "V", sinNumero), "V0012+00+1.250*@+12#ok");
    EXPECT_EQ(sinNumero.count(), 0);
    responder(1);
    EXPECT_EQ(p.strCorregirErroresFormato(kBueno, "NOPE", sinNumero), "");
}

TEST(clsProcesadorFicherosVerificar, TableFieldsAreAlwaysCheckedAsNumbers)
{
    auto base = crearTabla("FMT", {campo("T", 1, 1, "TIPO", "TXT", 1, "T", "S"), tabla("T", 2, "L", 2, 1),
                                   campo("T", 3, 0, "N", "NUM", 2)});
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    Collection errores;
    EXPECT_FALSE(p.booFTO_Validar("T12x4", errores, false));
    EXPECT_EQ(lista(errores), std::vector<std::string>{"Contenido Alfanumerico en un Campo numérico N 4"});
}

namespace {

// Formats whose numbers are checked in one pass over the record: numbers
// within and across eight-byte words, at the record's very start and end,
// mandatory fields, marked and signed fields checked one by one; a second
// format told by its own type.
db::Database basePase()
{
    Fila obligatorio = campo("P", 4, 0, "OBL", "TXT", 3);
    obligatorio.obligatorio = "S";
    Fila numeroObligatorio = campo("P", 6, 0, "NOB", "NUM", 2);
    numeroObligatorio.obligatorio = "S";
    return crearTabla("PASE", {campo("P", 1, 0, "TIPO", "TXT", 1, "P", "S"), campo("P", 2, 0, "N1", "NUM", 1),
                               campo("P", 3, 0, "N13", "NUM", 13), obligatorio, campo("P", 5, 0, "S", "NUM+-", 4),
                               numeroObligatorio, campo("P", 7, 0, "T", "TXT", 5), campo("P", 8, 0, "D", "DEC3", 6),
                               campo("P", 9, 0, "M", "NE+", 2), campo("P", 10, 0, "N9", "NUM", 9),
                               campo("Q", 1, 0, "TIPO", "TXT", 1, "Q", "S"), campo("Q", 2, 0, "N3", "NUM", 3)});
}

// The same fields with counters, so that a split gives their values, and a
// third format whose two fields share a key.
db::Database basePaseConContadores()
{
    Fila obligatorio = campo("P", 4, 4, "OBL", "TXT", 3);
    obligatorio.obligatorio = "S";
    Fila numeroObligatorio = campo("P", 6, 6, "NOB", "NUM", 2);
    numeroObligatorio.obligatorio = "S";
    return crearTabla("PASE", {campo("P", 1, 1, "TIPO", "TXT", 1, "P", "S"), campo("P", 2, 2, "N1", "NUM", 1),
                               campo("P", 3, 3, "N13", "NUM", 13), obligatorio, campo("P", 5, 5, "S", "NUM+-", 4),
                               numeroObligatorio, campo("P", 7, 0, "T", "TXT", 5), campo("P", 8, 8, "D", "DEC3", 6),
                               campo("P", 9, 9, "M", "NE+", 2), campo("P", 10, 10, "N9", "NUM", 9),
                               campo("Q", 1, 1, "TIPO", "TXT", 1, "Q", "S"), campo("Q", 2, 2, "N3", "NUM", 3),
                               campo("R", 1, 1, "TIPO", "TXT", 1, "R", "S"), campo("R", 2, 2, "A", "NUM", 2),
                               campo("R", 3, 2, "B", "TXT", 3)});
}

std::string valores(const Collection& col)
{
    std::string out;
    for (int i = 1; i <= col.count(); ++i) {
        const std::string* clave = col.keyAt(i);
        out += (clave ? *clave : std::string("-")) + "=" + texto(col, i) + ";";
    }
    return out;
}

// The check as every field makes it, one after the other.
bool verificarCampoACampo(const formats::ClsFormato& formato, const std::string& registro, Collection& errores)
{
    bool ok = true;
    for (const Variant& item : formato.colCampos()) {
        const auto campo = item.objectAs<formats::ClsCampo>();
        if (campo) ok &= campo->booVerificarRegistro(formats::RecordView(registro), 0, errores, nullptr, true);
    }
    return ok;
}

}  // namespace

TEST(clsProcesadorFicherosVerificar, OnePassOverAPlainRecordFindsWhatEveryFieldFinds)
{
    auto base = basePase();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "PASE"));
    // TIPO(1) N1(2) N13(3-15) OBL(16-18) S(19-22) NOB(23-24) T(25-29) D(30-35) M(36-41) N9(42-50)
    const std::string bueno = "P71234567890123abc+012" "05" "texto" "12.500" "*@+12#" "123456789";
    ASSERT_EQ(bueno.size(), 50u);
    std::vector<std::string> registros = {bueno, "Q123", "Q12", "Q12A", "R123", ""};
    for (std::size_t corte = 0; corte < bueno.size(); ++corte) registros.push_back(bueno.substr(0, corte));
    for (std::size_t i = 0; i < bueno.size(); ++i)
        for (const char c : {'A', '/', ':', ' ', '0', '+', '.', '\x7f', '\x01'}) {
            std::string otro = bueno;
            otro[i] = c;
            registros.push_back(otro);
        }
    registros.push_back(bueno + "resto");
    registros.push_back("P71234567890123abñ+012" "05" "texto" "12.500" "*@+12#" "123456789");
    for (const std::string& registro : registros) {
        Collection errores;
        std::string nombre;
        const bool ok = p.booFTO_Validar_Extendida(registro, errores, nombre);
        const formats::ClsFormato* formato = nullptr;
        if (const Variant* item = p.colFormatos().find(nombre)) formato = item->objectAs<formats::ClsFormato>().get();
        Collection esperados;
        const bool esperado = formato && verificarCampoACampo(*formato, registro, esperados);
        EXPECT_EQ(ok, esperado) << "'" << registro << "'";
        if (formato) {
            EXPECT_EQ(lista(errores), lista(esperados)) << "'" << registro << "'";
        } else {
            EXPECT_EQ(errores.count(), 1) << "'" << registro << "'";
        }
        // Told without the check only when that check finds nothing, and
        // always so of a whole plain record.
        const formats::ClsFormato* limpio = p.cleanRecordFormat(formats::RecordView(registro));
        const bool sinNada = formato && esperado && esperados.count() == 0 && runtime::isAscii(registro);
        EXPECT_EQ(limpio != nullptr, sinNada && static_cast<std::int64_t>(registro.size()) >= formato->lnglongitud())
            << "'" << registro << "'";
        if (limpio) {
            EXPECT_EQ(limpio->strNombre(), nombre);
        }
    }
}

// A copy of the formats, asked from other threads while the reading goes on,
// must tell of a record what the calls tell of it: the format strFormato
// finds, a check that finds nothing and the values booFTO_MAC splits (into a
// new collection or one holding another record's values); and it must no
// longer hold once the formats change.
TEST(clsProcesadorFicherosVerificar, ACopyOfTheFormatsTellsOfACleanRecordWhatTheCallsTell)
{
    auto base = basePaseConContadores();
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "PASE"));
    const formats::FormatsSnapshot copia(p);
    EXPECT_TRUE(copia.current(p));
    const std::string bueno = "P71234567890123abc+012" "05" "texto" "12.500" "*@+12#" "123456789";
    std::vector<std::string> registros = {bueno, "Q123", "Q12", "Q12A", "R12abc", "R1xabc", "R12", "", "q123"};
    for (std::size_t corte = 0; corte < bueno.size(); ++corte) registros.push_back(bueno.substr(0, corte));
    for (std::size_t i = 0; i < bueno.size(); ++i)
        for (const char c : {'A', '/', ':', ' ', '0', '+', '.', '\x7f'}) {
            std::string otro = bueno;
            otro[i] = c;
            registros.push_back(otro);
            registros.push_back("Q" + otro.substr(i % 7, 3));
        }
    registros.push_back(bueno + "resto");
    registros.push_back("P71234567890123abñ+012" "05" "texto" "12.500" "*@+12#" "123456789");
    auto reusada = Collection::create();
    // One for each format as well, split again over the keys known from before.
    std::map<int, std::pair<Collection, std::uint64_t>> porFormato;
    int limpios = 0, leidosEnLugar = 0;
    for (const std::string& registro : registros) {
        const formats::RecordView vista(registro);
        const int f = copia.cleanFormat(vista);
        EXPECT_EQ(f >= 0, p.cleanRecordFormat(vista) != nullptr) << "'" << registro << "'";
        if (f < 0) continue;
        ++limpios;
        std::string nombre = copia.formatName(f);
        EXPECT_EQ(nombre, p.strFormato(registro)) << "'" << registro << "'";
        Collection errores;
        EXPECT_TRUE(p.booVerificarRegistro_Extendida(registro, errores, nombre)) << "'" << registro << "'";
        EXPECT_EQ(lista(errores), std::vector<std::string>{}) << "'" << registro << "'";
        Collection partido;
        const bool dividido = copia.split(f, vista, partido);
        // Two fields of one key: only booFTO_MAC tells (with its box).
        EXPECT_EQ(dividido, nombre != "R") << "'" << registro << "'";
        if (!dividido) continue;
        Collection esperado;
        ASSERT_TRUE(p.booFTO_MAC(registro, esperado, nombre));
        EXPECT_EQ(valores(partido), valores(esperado)) << "'" << registro << "'";
        ASSERT_TRUE(copia.split(f, vista, *reusada));
        EXPECT_EQ(valores(*reusada), valores(esperado)) << "'" << registro << "'";
        auto& [propia, claves] = porFormato[f];
        const bool sabidas = propia.count() > 0 && claves == propia.keyChanges();
        // Read where they lie, the values are the split's, under the keys the last split left.
        if (const std::optional<formats::ValuesInPlace> enLugar = sabidas ? copia.valuesInPlace(f, vista, propia)
                                                                         : std::nullopt) {
            ++leidosEnLugar;
            std::string leidos;
            for (std::int32_t i = 1; i <= propia.count(); ++i)
                leidos += *propia.keyAt(i) + "=" + std::string(enLugar->valueAt(i).value()) + ";";
            EXPECT_EQ(leidos, valores(esperado)) << "'" << registro << "'";
            EXPECT_FALSE(enLugar->valueAt(0));
            EXPECT_FALSE(enLugar->valueAt(propia.count() + 1));
        } else if (sabidas) {
            // Only a record that does not hold every field whole, in plain ASCII, is left to the split.
            const Variant* formato = p.colFormatos().find(nombre);
            ASSERT_TRUE(formato);
            const std::int64_t longitud = formato->objectAs<formats::ClsFormato>()->lnglongitud();
            EXPECT_TRUE(!runtime::isAscii(registro) || static_cast<std::int64_t>(registro.size()) < longitud)
                << "'" << registro << "'";
        }
        ASSERT_TRUE(copia.split(f, vista, propia, sabidas));
        claves = propia.keyChanges();
        EXPECT_EQ(valores(propia), valores(esperado)) << "'" << registro << "'";
    }
    EXPECT_GT(limpios, 20);
    EXPECT_GT(leidosEnLugar, 10);
    EXPECT_TRUE(copia.current(p));

    // A field changed in place, a format renamed, the formats loaded again.
    const formats::FormatsSnapshot antesDelCampo(p);
    p.InsertarCampoVacio("Q", "N3");
    EXPECT_FALSE(antesDelCampo.current(p));
    const formats::FormatsSnapshot antesDelNombre(p);
    ASSERT_TRUE(p.booModificarFormato("Q", "QQ"));
    EXPECT_FALSE(antesDelNombre.current(p));
    const formats::FormatsSnapshot antesDeCargar(p);
    EXPECT_TRUE(antesDeCargar.current(p));
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "PASE"));
    EXPECT_FALSE(antesDeCargar.current(p));
    EXPECT_FALSE(copia.current(p));
}
