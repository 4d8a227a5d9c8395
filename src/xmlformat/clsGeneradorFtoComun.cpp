// The catalogue of the two header sections, the values of its fields and
// the finished file around the page data.
#include "xmlformat/clsGeneradorFtoComun.h"

#include <cstdio>

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "runtime/Error.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"
#include "xmlformat/FilePass.h"

namespace xmlformat {

namespace {

using platform::vb::Information;

// Builds the finished XML file by wrapping page data in an envelope with two header sections. The
// sections are kept as a catalogue of fields, defined once and copied into each generator.
// booGenerarFichero walks that catalogue: each field gets its value from a fixed text, the clock
// or the collection in colValoresObjetoPropiedad, which must be filled beforehand. Lines are
// gathered per section and written to a new file that takes the target's name only after all
// succeeded. The class also fronts the box converter, loading its table for the model on first
// use.
struct DefinicionCampo {
    const char* nombre;
    const char* descripcion;
    // Selects how definicion is read: 1 is an OBJECT:PROPERTY reference, 2 the value itself, 3 a
    // code worked out when the file is written.
    std::int32_t tipo;
    const char* definicion;
};

// The fields are written in the order of this table.
constexpr DefinicionCampo kCabeceraEnvio[] = {
    {"ADMON", "Admistración", 2, "B"},
    {"ADMONDEST", "Administración destino", 1, "CABECERA:ADMONDEST"},
    {"EJERCICIO", "Ejercicio de la declaración", 1, "CABECERA:EJERCICIO"},
    {"MODELO", "Modelo de la declaración", 1, "CABECERA:MODELO"},
    {"PERIODO", "Periodo de la declaración", 2, "0"},
    {"FCREAC", "Fecha de generación del archivo", 3, "CV_FECHA"},
    {"HCREAC", "Hora de generación del archivo", 3, "CV_HORA"},
    {"VERSION_PROGRAMA", "Versión del programa", 2, "V0100"},
    {"VERSION_IMPRESO", "Versión del impreso", 2, "V0100"},
    {"CONTROL", "Código de control", 2, "NO_HASH"},
};

// Each type 1 reference has to be present in the values collection, under object CABECERA or XML;
// one that is missing makes the whole file fail. The NOMRL4 group is fixed and empty, so its
// elements always appear without content.
constexpr DefinicionCampo kCabeceraDeclaracion[] = {
    {"NIFD", "", 1, "CABECERA:NIF_ENT"},
    {"NOMD", "", 1, "CABECERA:NOMBRE_ENT"},
    {"NIFR", "", 1, "CABECERA:NIF_CON"},
    {"NOMR", "", 1, "CABECERA:NOMBRE_CON"},
    {"TELEFONOR", "", 1, "CABECERA:TELEFONO_CON"},
    {"EMAIL", "", 1, "CABECERA:EMAIL"},
    {"FECHADESDE", "", 1, "CABECERA:FECHA_INI"},
    {"FECHAHASTA", "", 1, "CABECERA:FECHA_FIN"},
    {"IDIOMAD", "", 1, "CABECERA:IDIOMA"},
    {"SUSTITUTIVA", "", 1, "CABECERA:DEC_COMP"},
    {"MARCAPOSITIVA", "", 1, "CABECERA:RES_POS"},
    {"MARCADEVOLVER", "", 1, "CABECERA:RES_DEV"},
    {"MARCANEGATIVA", "", 1, "CABECERA:RES_NEG"},
    {"MARCARENUNCIA", "", 1, "CABECERA:RENUNCIA_DEV"},
    {"IMPORTEPOSITIVA", "", 1, "CABECERA:IMPORTE_RES_POS"},
    {"IMPORTEDEVOLVER", "", 1, "CABECERA:IMPORTE_RES_DEV"},
    {"RESULTADO", "", 1, "XML:RDO"},
    {"IMPORTETOTAL", "", 1, "XML:IMPORTETOTAL"},
    {"FORMA_PAGO", "", 1, "XML:FP"},
    {"CODENTIDAD", "", 1, "CABECERA:BANCO"},
    {"SUCURSAL", "", 1, "CABECERA:SUCURSAL"},
    {"DC", "", 1, "CABECERA:DIG_CONT"},
    {"CUENTA", "", 1, "CABECERA:NUM_CTA"},
    {"NOMRL1", "", 1, "CABECERA:NOMBRE_REP_1"},
    {"NIFRL1", "", 1, "CABECERA:NIF_REP_1"},
    {"FECHARL1", "", 1, "CABECERA:FECHA_REP_1"},
    {"NOTARIARL1", "", 1, "CABECERA:NOTARIA_REP_1"},
    {"NOMRL2", "", 1, "CABECERA:NOMBRE_REP_2"},
    {"NIFRL2", "", 1, "CABECERA:NIF_REP_2"},
    {"FECHARL2", "", 1, "CABECERA:FECHA_REP_2"},
    {"NOTARIARL2", "", 1, "CABECERA:NOTARIA_REP_2"},
    {"NOMRL3", "", 1, "CABECERA:NOMBRE_REP_3"},
    {"NIFRL3", "", 1, "CABECERA:NIF_REP_3"},
    {"FECHARL3", "", 1, "CABECERA:FECHA_REP_3"},
    {"NOTARIARL3", "", 1, "CABECERA:NOTARIA_REP_3"},
    {"NOMRL4", "", 2, ""},
    {"NIFRL4", "", 2, ""},
    {"FECHARL4", "", 2, ""},
    {"NOTARIARL4", "", 2, ""},
};

std::string dosDigitos(int n)
{
    char text[8];
    // Pads to two digits, 7 giving 07; snprintf keeps within the buffer whatever the number.
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

}  // namespace

// Three spaces per level. The level must not be negative: the cast would turn it into a huge
// length and the string constructor would throw.
std::string strSangria(int p_intNivel) { return std::string(static_cast<std::size_t>(3 * p_intNivel), ' '); }

clsGeneradorFtoComun::clsGeneradorFtoComun()
{
    // The two header sections are the same for every file: defined once and
    // copied, not checked field by field for every file written.
    static const std::vector<Seccion> definidas = [] {
        // The tagged constructor is essential here: the default one would enter the initialisation
        // of this same static again.
        clsGeneradorFtoComun generador(SinDefinir{});
        platform::quietly([&] { generador.booDefinirFormato(); });
        return generador.colSecciones;
    }();
    // Each generator has its own copy, so sections or fields added to one do not show in another.
    colSecciones = definidas;
}

// Leaves the catalogue empty for booDefinirFormato to fill.
clsGeneradorFtoComun::clsGeneradorFtoComun(SinDefinir) {}

bool clsGeneradorFtoComun::booDefinirFormato()
{
    return platform::guarded("booDefinirFormato", [&] {
        // A section has to exist before its fields, because booAgregarCampo looks it up by name.
        // The first refusal ends the definition.
        if (!booAgregarSeccion("E_CABECERA", "Registro de cabecera del envío")) return false;
        for (const DefinicionCampo& field : kCabeceraEnvio)
            if (!booAgregarCampo("E_CABECERA", field.nombre, field.descripcion, field.tipo, field.definicion))
                return false;
        if (!booAgregarSeccion("D_CABECERA", "Registro de cabecera de la declaración")) return false;
        for (const DefinicionCampo& field : kCabeceraDeclaracion)
            if (!booAgregarCampo("D_CABECERA", field.nombre, field.descripcion, field.tipo, field.definicion))
                return false;
        return true;
    });
}

clsGeneradorFtoComun::Seccion* clsGeneradorFtoComun::objSeccion(const std::string& p_strNombre)
{
    const std::string name = runtime::trimUpper(p_strNombre);
    // The pointer returned leads into the vector, so it must not be kept across a
    // booAgregarSeccion call, which may move the sections.
    for (Seccion& section : colSecciones)
        if (runtime::equalsNoCase(section.SEC_NOMBRE, name)) return &section;
    // The miss is reported here, so callers just return false without a message of their own.
    platform::MsgBox(runtime::systemText("xmlformat.sectionMissing", {name}), Information);
    return nullptr;
}

bool clsGeneradorFtoComun::booAgregarSeccion(const std::string& p_strNombre, const std::string& p_strDescripcion)
{
    // Names are stored trimmed and in upper case, and they become the element names in the file.
    const std::string name = runtime::trimUpper(p_strNombre);
    for (const Seccion& section : colSecciones) {
        if (runtime::equalsNoCase(section.SEC_NOMBRE, name)) {
            platform::MsgBox(runtime::standardDescription(457), Information);
            return false;
        }
    }
    // The section starts without fields.
    colSecciones.push_back({name, runtime::trim(p_strDescripcion), {}});
    return true;
}

bool clsGeneradorFtoComun::booAgregarCampo(const std::string& p_strSeccion, const std::string& p_strCampo,
                                           const std::string& p_strDescripcion, std::int32_t p_lngTipo,
                                           const std::string& p_strDefinicion)
{
    Seccion* section = objSeccion(p_strSeccion);
    if (!section) return false;
    const std::string name = runtime::trimUpper(p_strCampo);
    // A field name has to be unique within its section only; two sections may use the same one.
    for (const Campo& field : section->SEC_CAMPOS) {
        if (runtime::equalsNoCase(field.CAM_NOMBRE, name)) {
            platform::MsgBox(runtime::standardDescription(457), Information, "booAgregarCampo");
            return false;
        }
    }
    // The definition is stored exactly as given, since for type 2 it is the text that goes to the
    // file and for type 3 it is compared exactly.
    section->SEC_CAMPOS.push_back({name, runtime::trim(p_strDescripcion), p_lngTipo, p_strDefinicion});
    return true;
}

bool clsGeneradorFtoComun::booValorObjetoPropiedad(const std::string& p_strReferencia, std::string& p_strValor) const
{
    p_strValor.clear();
    // An empty reference is not an error: it succeeds with an empty value.
    if (p_strReferencia.empty()) return true;
    const std::string reference = runtime::trimUpper(p_strReferencia);
    const std::size_t colon = reference.find(':');
    // Both sides of the colon need text, so CABECERA: and :MODELO are refused. The first colon
    // divides, and later ones belong to the property.
    if (colon == std::string::npos || colon == 0 || colon + 1 == reference.size()) {
        platform::MsgBox(runtime::systemText("xmlformat.badReference", {reference}), Information);
        return false;
    }
    const std::string object = runtime::trimUpper(reference.substr(0, colon));
    const std::string property = runtime::trimUpper(reference.substr(colon + 1));
    // The collection may not have been set yet; that case ends in the same message as an object
    // that is not in it.
    const runtime::Variant* item = colValoresObjetoPropiedad ? colValoresObjetoPropiedad->find(object) : nullptr;
    const runtime::Collection* values = item ? item->collectionPtr() : nullptr;
    // An object that exists but holds no collection is treated as missing too.
    if (!values) {
        platform::MsgBox(runtime::systemText("xmlformat.objectMissing", {object}), Information);
        return false;
    }
    const runtime::Variant* value = values->find(property);
    if (!value) {
        platform::MsgBox(runtime::systemText("xmlformat.propertyMissing", {property, object}), Information);
        return false;
    }
    // The result of the conversion to text is the result of the method, so finding the property is
    // not enough to succeed.
    return value->toString(p_strValor);
}

bool clsGeneradorFtoComun::booValorCodificado(const std::string& p_strCodigo, std::string& p_strValor) const
{
    // Read once per call, so the parts of one value belong to the same instant; the date and time
    // fields are separate calls and each reads the clock.
    const runtime::Date now = platform::clock().now();
    if (p_strCodigo == "CV_FECHA") {
        // Year, month and day without separators; month 3 and day 5 end the text with 0305.
        p_strValor = std::to_string(now.year()) + dosDigitos(now.month()) + dosDigitos(now.day());
        return true;
    }
    if (p_strCodigo == "CV_HORA") {
        // Seven hours, five minutes and nine seconds give 070509.
        p_strValor = dosDigitos(now.hour()) + dosDigitos(now.minute()) + dosDigitos(now.second());
        return true;
    }
    // Codes are matched in exact case; an unknown one fails its field and with it the file.
    platform::MsgBox(runtime::systemText("xmlformat.unknownCode", {p_strCodigo}), platform::vb::OKOnly);
    return false;
}

std::string clsGeneradorFtoComun::strModelo() const
{
    std::string model;
    platform::guarded("strModelo", [&] {
        // Looked up anew at each call. On failure the model is empty, which callers treat like a
        // model other than 220.
        if (!booValorObjetoPropiedad("CABECERA:MODELO", model)) model.clear();
    });
    return model;
}

void clsGeneradorFtoComun::ConversionArdena_Comun(std::int32_t p_lngNumParArdena, std::int32_t p_lngNumSecArdena,
                                                  std::int32_t& p_lngNumParComun, std::int32_t& p_lngNumSecComun,
                                                  std::string& p_strTipoComun,
                                                  std::string& p_strValorErrorConversion)
{
    platform::quietly([&] {
        // Loaded at the first conversion because the model is known only once the values
        // collection is in place. booAgregada then keeps the table for the life of this object, so
        // the collection must be set before the first conversion in either direction.
        if (!objConversorPartidas.booAgregada) objConversorPartidas.AgregarConversiones(strModelo());
    });
    platform::quietly([&] {
        // The last argument receives the row's VEC_COMUN and stays as passed when no row matches.
        // For model 220 the order of calls matters: once box 2029 with sequence 1 has been
        // converted, boxes 2025 to 2029 with that sequence come back unchanged.
        objConversorPartidas.ConversionArdena_Comun(p_lngNumParArdena, p_lngNumSecArdena, p_lngNumParComun,
                                                    p_lngNumSecComun, p_strTipoComun, p_strValorErrorConversion);
    });
}

void clsGeneradorFtoComun::ConversionComun_Ardena(std::int32_t p_lngNumParComun, std::int32_t p_lngNumSecComun,
                                                  std::int32_t& p_lngNumParArdena, std::int32_t& p_lngNumSecArdena,
                                                  std::string& p_strTipoArdena)
{
    platform::quietly([&] {
        // Either direction may be the first one used, so the same loading step stands in both.
        if (!objConversorPartidas.booAgregada) objConversorPartidas.AgregarConversiones(strModelo());
    });
    // The converter needs somewhere to put this flag, but it is not passed on to the caller.
    bool generable = true;
    platform::quietly([&] {
        objConversorPartidas.ConversionComun_Ardena(p_lngNumParComun, p_lngNumSecComun, p_lngNumParArdena,
                                                    p_lngNumSecArdena, p_strTipoArdena, generable);
    });
}

bool clsGeneradorFtoComun::booGenerarCampo(const Campo& p_Campo, std::vector<std::string>& p_colLineas, int p_intNivel)
{
    return platform::guarded("booGenerarCampo", [&] {
        std::string value;
        // A type outside 1 to 3 leaves the value empty, and the field becomes an empty element.
        if (p_Campo.CAM_TIPO_VALOR == 1) {
            if (!booValorObjetoPropiedad(p_Campo.CAM_DEF_VALOR, value)) return false;
        } else if (p_Campo.CAM_TIPO_VALOR == 2) {
            value = p_Campo.CAM_DEF_VALOR;
        } else if (p_Campo.CAM_TIPO_VALOR == 3) {
            if (!booValorCodificado(p_Campo.CAM_DEF_VALOR, value)) return false;
        }
        // The file is ISO-8859-1: a character it lacks is told, never
        // written as some other byte.
        std::string bytes;
        // From here on the line holds ISO-8859-1 bytes, so it must not be converted again on its
        // way to the file. Only the value is escaped; the name comes from the catalogue and is
        // written as it is.
        if (!platform::utf8ToLatin1(strEscaparXML(value), bytes)) {
            platform::MsgBox(runtime::systemText("xmlformat.characterOutside", {p_Campo.CAM_NOMBRE, value}),
                             Information, "booGenerarCampo");
            return false;
        }
        const std::string& name = p_Campo.CAM_NOMBRE;
        // Fields sit one level deeper than their section. An empty value gives a single
        // self-closing element, as for NOMRL4.
        p_colLineas.push_back(strSangria(p_intNivel + 1) +
                              (bytes.empty() ? "<" + name + "/>" : "<" + name + ">" + bytes + "</" + name + ">"));
        return true;
    });
}

bool clsGeneradorFtoComun::booGenerarSeccion(const std::string& p_strNombre, std::vector<std::string>& p_colLineas,
                                             int p_intNivel)
{
    return platform::guarded("booGenerarSeccion", [&] {
        const Seccion* section = objSeccion(p_strNombre);
        if (!section) return false;
        // The empty line sets the section apart from what comes before it.
        p_colLineas.emplace_back();
        p_colLineas.push_back(strSangria(p_intNivel) + "<" + section->SEC_NOMBRE + ">");
        // When a field fails, the lines gathered so far remain in the vector; booGenerarFichero
        // does not write them, since it tests this result first.
        for (const Campo& field : section->SEC_CAMPOS)
            if (!booGenerarCampo(field, p_colLineas, p_intNivel)) return false;
        p_colLineas.push_back(strSangria(p_intNivel) + "</" + section->SEC_NOMBRE + ">");
        return true;
    });
}

void clsGeneradorFtoComun::GenerarSeccionVacia(const std::string& p_strNombre, std::vector<std::string>& p_colLineas,
                                               int p_intNivel)
{
    // The name is not looked up in the catalogue: E_PRIVADO and D_PRIVADO are not defined there,
    // and objSeccion would report them as missing.
    const std::string name = runtime::trimUpper(p_strNombre);
    p_colLineas.emplace_back();
    p_colLineas.push_back(strSangria(p_intNivel) + "<" + name + ">");
    p_colLineas.push_back(strSangria(p_intNivel) + "</" + name + ">");
}

bool clsGeneradorFtoComun::booEscribirLinea(FilePass& p_Salida, const std::string& p_strLinea)
{
    if (p_Salida.write(p_strLinea)) return true;
    // The message names the temporary file, because that is where the lines go until the commit.
    platform::MsgBox(runtime::systemText("xmlformat.writeFailed", {p_Salida.strTemporal()}), Information,
                     "Escribir Registro");
    return false;
}

bool clsGeneradorFtoComun::booEscribirLineas(FilePass& p_Salida, const std::vector<std::string>& p_colLineas)
{
    bool ok = true;
    // Goes on after a line that fails, so each failing line gives its own message; a single
    // failure is enough for a false result.
    for (const std::string& line : p_colLineas)
        if (!booEscribirLinea(p_Salida, line)) ok = false;
    return ok;
}

bool clsGeneradorFtoComun::booIncorporarFichero(FilePass& p_Salida, const std::string& p_strFichero, int p_intNivel)
{
    printengine::PageRecordReader input;
    std::string error;
    if (!input.open(p_strFichero, error)) {
        platform::MsgBox(error, Information, "booIncorporarFichero");
        return false;
    }
    // Computed once, as it is the same for all lines of the file: level 4 gives 12 spaces.
    const std::string indent = strSangria(p_intNivel);
    std::string line;
    std::string out;
    std::uint64_t position = 0;
    // The lines are taken raw because the page data is already in ISO-8859-1. The position is
    // required by the reader and not used here.
    while (input.nextRaw(line, position)) {
        // Assigning and appending reuses the storage of out from line to line.
        out.assign(indent);
        out += line;
        if (!booEscribirLinea(p_Salida, out)) return false;
    }
    return true;
}

bool clsGeneradorFtoComun::booGenerarFichero(const std::string& p_strFicheroDatos, const std::string& p_strSalida)
{
    return platform::guarded("booGenerarFichero", [&] {
        FilePass output;
        std::string error;
        // Without an output name the result replaces the data file itself. That works because the
        // data is read while the output still goes to its temporary file.
        if (!output.openOutput(p_strSalida.empty() ? p_strFicheroDatos : p_strSalida, "XUQ", error)) {
            platform::MsgBox(error, Information, "booGenerarFichero");
            return false;
        }
        std::vector<std::string> lines;
        const auto section = [&](const char* name, int level) {
            lines.clear();
            // The lines are written only if the whole section could be generated.
            return booGenerarSeccion(name, lines, level) && booEscribirLineas(output, lines);
        };
        const auto empty = [&](const char* name, int level) {
            lines.clear();
            GenerarSeccionVacia(name, lines, level);
            return booEscribirLineas(output, lines);
        };
        // The order of this chain is the order of the document, and the first step that fails
        // skips the rest. The headers come before the data, so a missing header value is noticed
        // before the page data is copied.
        const bool ok = booEscribirLinea(output, "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>") &&
                        booEscribirLinea(output, "<ENVIO>") && section("E_CABECERA", 1) && empty("E_PRIVADO", 1) &&
                        booEscribirLinea(output, "") && booEscribirLinea(output, strSangria(2) + "<DECLAR NAME='1'>") &&
                        section("D_CABECERA", 3) && empty("D_PRIVADO", 3) && booEscribirLinea(output, "") &&
                        booEscribirLinea(output, strSangria(3) + "<D_DATOS>") &&
                        booIncorporarFichero(output, p_strFicheroDatos, 4) && booEscribirLinea(output, "") &&
                        booEscribirLinea(output, strSangria(3) + "</D_DATOS>") && booEscribirLinea(output, "") &&
                        booEscribirLinea(output, strSangria(2) + "</DECLAR>") && booEscribirLinea(output, "") &&
                        booEscribirLinea(output, "</ENVIO>");
        // Returning without a commit means the target name is not given to a half-written file.
        if (!ok) return false;
        // The output takes the target's name here, after the last line has been written.
        if (!output.commit(error)) {
            platform::MsgBox(error, Information, "booGenerarFichero");
            return false;
        }
        return true;
    });
}

}  // namespace xmlformat
