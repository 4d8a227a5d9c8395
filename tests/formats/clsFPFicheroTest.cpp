// Custom format files: fields, formats and files saved and read back,
// records recognised by key fields, split by name or counter and validated,
// records built, and formats imported from a loaded processor.
#include "FormatsTestSupport.h"

#include <fstream>

#include "formats/FormatsComponents.h"
#include "formats/clsFPFichero.h"
#include "platform/ComponentRegistry.h"

using namespace formatstest;
using formats::clsFPCampo;
using formats::clsFPFichero;
using formats::clsFPFormato;
using runtime::Collection;
using runtime::Variant;

namespace {

// A counter of 0 leaves the field without a K_ entry when a record is split by counter. The
// importable mark is set here because a new field would otherwise be saved with IMPORTABLE=N.
std::shared_ptr<clsFPCampo> fp(const std::string& nombre, const std::string& tipo, int inicio, int longitud,
                               int contador = 0, bool clave = false, const std::string& vdef = "")
{
    auto c = std::make_shared<clsFPCampo>();
    c->strNombre(nombre);
    c->strTipo(tipo);
    c->lngPosicionInicial(inicio);
    c->lnglongitud(longitud);
    c->lngContador(contador);
    c->booClave(clave);
    c->strValorDefecto(vdef);
    c->booImportable(true);
    return c;
}

std::shared_ptr<clsFPFormato> formatoFP(const std::string& nombre,
                                        const std::vector<std::shared_ptr<clsFPCampo>>& campos)
{
    auto f = std::make_shared<clsFPFormato>();
    f->strNombre(nombre);
    for (const auto& c : campos) f->colCampos().add(Variant(c), c->strNombre());
    // The call comes after the loop, when the format already holds its fields; their names serve
    // as keys in the collection.
    f->GenerarDatosCalculados();
    return f;
}

}  // namespace

TEST(clsFPCampo, NewFieldSavesItsDefaultsAndLoadsThemBack)
{
    const std::string ini = (testsupport::tempRoot() / "fp.ini").string();
    clsFPCampo nuevo;
    // The section name is the format name plus the field number padded to two digits, so number 7
    // gives Formato02_Campo07.
    ASSERT_TRUE(nuevo.booGuardar(ini, "Formato02", 7));
    std::ifstream in(ini);
    const std::string contenido((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(contenido.find("[Formato02_Campo07]"), std::string::npos);
    EXPECT_NE(contenido.find("LMAX=-1"), std::string::npos);
    EXPECT_NE(contenido.find("IMPORTABLE=N"), std::string::npos);

    clsFPCampo ausente;
    // Loading from a section that is not in the file succeeds and fills in the load defaults. They
    // differ from those of a new field: importable is yes here and N above, and the maximum length
    // is 0 here and -1 above.
    ASSERT_TRUE(ausente.booCargar(ini, "Formato09", 1));
    EXPECT_EQ(ausente.strTipo(), "TXT");
    EXPECT_EQ(ausente.strDescripcionEUS(), "@");
    EXPECT_TRUE(ausente.booImportable());
    EXPECT_EQ(ausente.lngLongitudMaxima(), 0);

    auto num = fp("N", "NUM", 3, 10);
    // The field covers positions 3 to 12 but the record has 7 characters, so the value is what
    // remains, without padding.
    EXPECT_EQ(num->strExtraerValor("ABCDEFG"), "CDEFG");
    // A numeric key is compared without its leading zeros, and an empty one counts as "0".
    EXPECT_EQ(num->strValorClave("0012"), "12");
    EXPECT_EQ(num->strValorClave(""), "0");
    bool obl = false, tipo = false;
    num->booObligatorio(true);
    // Zeros alone count as no value in a mandatory numeric field, so the mandatory flag is raised
    // and not the type flag.
    EXPECT_FALSE(num->booValidar("000", obl, tipo));
    EXPECT_TRUE(obl);
    EXPECT_FALSE(tipo);
    // The trailing blank makes the value non-numeric. The mandatory flag was true before this call
    // and must come back false, so both flags are written again on each validation.
    EXPECT_FALSE(num->booValidar("1 ", obl, tipo));
    EXPECT_FALSE(obl);
    EXPECT_TRUE(tipo);
}

TEST(clsFPFichero, SavesLoadsAndSplitsByCounterWithValidation)
{
    const std::string ini = (testsupport::tempRoot() / "fp.ini").string();
    clsFPFichero fichero;
    // TIPO takes position 1, IMPORTE 2 to 6 and NOMBRE 8 to 10. Position 7 belongs to no field,
    // and a built record must fill it with a blank.
    fichero.colFormatos().add(Variant(formatoFP("CAB", {fp("TIPO", "TXT", 1, 1, 0, true, "C"),
                                                         fp("IMPORTE", "NUM", 2, 5, 3),
                                                         fp("NOMBRE", "TXT", 8, 3, 4)})),
                              "CAB");
    ASSERT_TRUE(fichero.booGuardar(ini));

    clsFPFichero leido;
    ASSERT_TRUE(leido.booCargar(ini));
    EXPECT_EQ(leido.strFichero(), ini);
    ASSERT_EQ(leido.colFormatos().count(), 1);

    Collection valores;
    Collection errores;
    std::string formato;
    // The lower case c still matches the key default "C". TIPO has counter 0, so the split yields
    // two values, K_3 and K_4, and IMPORTE keeps its zeros as read.
    EXPECT_TRUE(leido.booFTO_MAC("c00042 Ana", valores, formato, true, false, &errores));
    EXPECT_EQ(formato, "CAB");
    EXPECT_EQ(valores.count(), 2);
    EXPECT_EQ(texto(valores, "K_3"), "00042");
    EXPECT_EQ(errores.count(), 0);

    // Validation of values keyed by counter still finds every field.
    EXPECT_FALSE(leido.booFTO_MAC("c00A42 Ana", valores, formato, true, false, &errores));
    ASSERT_EQ(errores.count(), 1);
    EXPECT_EQ(texto(errores, 1), "El campo 'IMPORTE' es númerico, pero tiene contenido alfanumérico: '00A42'.");

    std::string ninguno;
    // The same error collection is passed again without being emptied, so this message lands at
    // position 2, after the one about IMPORTE.
    EXPECT_FALSE(leido.booRecuperarValoresRegistro("X", valores, ninguno, false, false, &errores, false));
    EXPECT_EQ(texto(errores, 2), "El registro no pertenece a ninguno de los formatos posibles");

    Collection porNombre;
    porNombre.add(Variant("C"), "TIPO");
    porNombre.add(Variant("42"), "importe");
    // The format name is trimmed and "importe" is found whatever its case. The result is C, then
    // 42 padded to 00042, one blank for position 7 and three blanks for NOMBRE, which has no
    // value: 10 characters.
    EXPECT_EQ(leido.strGenerarRegistro(" CAB ", porNombre), "C00042    ");
    responder(1);
    EXPECT_EQ(leido.strGenerarRegistro("NOPE", porNombre).size(), 0u);
}

TEST(clsFPFichero, FileWithoutFormatCountFailsToLoad)
{
    const std::string ini = (testsupport::tempRoot() / "nada.ini").string();
    clsFPFichero fichero;
    responder(1);
    EXPECT_FALSE(fichero.booCargar(ini));
    EXPECT_EQ(titulos(), std::vector<std::string>{"Cargar Formato"});
    // A failed load leaves the path empty, and that is the state in which booGuardarCampo refuses
    // to save below.
    EXPECT_EQ(fichero.strFichero(), "");
    responder(1);
    EXPECT_FALSE(fichero.booGuardarCampo("A", "B"));
    EXPECT_EQ(textos().back(), "No se puede guardar un campo sin haber cargado antes el fichero.");
}

TEST(clsFPFichero, ImportsProcessorFormatsLastFirst)
{
    // CENT has no counterpart among the custom field types, so it forces the conversion message,
    // while format "2" converts without one.
    auto base = crearTabla("FMT", {campo("1", 1, 1, "TIPO", "TXT", 1, "1", "S"), campo("1", 2, 2, "IMP", "CENT", 5),
                                   campo("2", 1, 1, "TIPO", "TXT", 1, "2", "S"), campo("2", 2, 2, "N", "NUM", 3)});
    formats::clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(&base, "FMT"));
    clsFPFichero fichero;
    responder(1);
    // The import succeeds even though a field type had to be replaced by text; the box is the only
    // sign of it.
    EXPECT_TRUE(fichero.booImportarFormato(p, nullptr));
    EXPECT_EQ(textos(), std::vector<std::string>{
                            "Campo de tipo no convertible 'CENT' , se asume TEXTO.\r\n Formato: 1\r\n Campo: IMP"});
    ASSERT_EQ(fichero.colFormatos().count(), 2);
    auto primero = fichero.colFormatos().find(1)->objectAs<clsFPFormato>();
    EXPECT_EQ(primero->strNombre(), "2");
    // One character for TIPO plus three for N.
    EXPECT_EQ(primero->lnglongitud(), 4);
    Collection valores;
    std::string formato;
    // This call files the values under the field names, so the number is read back as N and not as
    // K_2. No error collection is given, which the call accepts.
    EXPECT_TRUE(fichero.booRecuperarValoresRegistro("2007", valores, formato, true, false, nullptr, false));
    EXPECT_EQ(formato, "2");
    EXPECT_EQ(texto(valores, "N"), "007");
}

TEST(FormatsComponents, ClassesAreCreatedUnderBothNames)
{
    // Registration has to come first, because the names below are looked up in the component
    // registry.
    ASSERT_TRUE(formats::registerFormatsComponents());
    for (const char* nombre : {"Fildor.clsProcesadorFicheros", "Mevrin.clsProcesadorFicheros", "Fildor.clsFPFichero",
                               "Mevrin.clsFPCampo"}) {
        std::shared_ptr<runtime::Object> objeto;
        EXPECT_TRUE(platform::ComponentRegistry::create(nombre, objeto)) << nombre;
    }
    std::shared_ptr<formats::clsProcesadorFicheros> procesador;
    // The registered name is matched without regard to case, and createAs hands back the concrete
    // type.
    EXPECT_TRUE(platform::ComponentRegistry::createAs("fildor.clsprocesadorficheros", procesador));
    EXPECT_EQ(procesador->strSeparador(), "|");
}
