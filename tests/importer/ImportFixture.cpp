// The import manager's test fixtures.

#include "ImportFixture.h"

#include "importer/ImportContract.h"
#include "platform/Failure.h"
#include "runtime/Text.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace importtest {

namespace {

// Brings a text to exactly n bytes, with blanks added at the end or the excess cut off: fit("A1",
// 5) gives "A1" and three blanks. Bytes are counted, so an accented letter in UTF-8 uses two
// positions.
std::string fit(std::string text, std::size_t n)
{
    text.resize(n, ' ');
    return text;
}

std::string q(const std::string& s) { return db::quoteSqlText(s); }

// One row of IMPORTACION_ENTIDADES. Both phrase lists need four entries, because crearDefiniciones
// reads indexes 0 to 3 without a check. An empty asociada is stored as NULL, not as an empty text.
struct Entidad {
    std::string nombre, des, desEus, plural, pluralEus, padre, tipo, rechazo, rechazoEus, asociada;
    std::vector<std::string> frases, frasesEus;
    int orden;
};

// B names A as its padre, while A and C name themselves. C has the same tipo as B, "2", and is the
// one with an asociada list, so choosing among the three gives tests different relations between
// entities.
const std::vector<Entidad>& entidades()
{
    static const std::vector<Entidad> lista = {
        {"A", "Persona", "Pertsona", "Personas", "Pertsonak", "A", "1", "Persona rechazada", "Pertsona baztertua", "",
         {"Algunas personas del fichero ya existen", "¿Qué desea hacer con sus cuentas?",
          "Deseo añadir las cuentas del fichero a las que tengo.", "Deseo sustituir las cuentas que tengo por las del fichero."},
         {"Fitxategiko pertsona batzuk badaude", "Zer egin nahi duzu haien kontuekin?",
          "Fitxategiko kontuak ditudanei gehitu nahi dizkiet.", "Ditudan kontuak fitxategikoekin ordeztu nahi ditut."},
         1},
        {"B", "Cuenta", "Kontua", "Cuentas", "Kontuak", "A", "2", "Cuenta rechazada", "Kontua baztertua", "",
         {"-", "", "", ""}, {"-", "", "", ""}, 2},
        {"C", "Resumen", "Laburpena", "Resúmenes", "Laburpenak", "C", "2", "Resumen rechazado", "Laburpena baztertua",
         "A, B", {"-", "", "", ""}, {"-", "", "", ""}, 3},
    };
    return lista;
}

// Code, Castilian, Basque.
const std::vector<std::vector<std::string>>& mensajes()
{
    // Each row must have exactly three texts, since the insert loop reads m[0], m[1] and m[2]
    // unchecked.
    static const std::vector<std::vector<std::string>> lista = {
        {"M_CAPTION", "Importación de Datos", "Datuen inportazioa"},
        {"M_ANTERIOR", "< &Anterior", "< &Aurrekoa"},
        {"M_SIGUIENTE", "Si&guiente >", "Hu&rrengoa >"},
        {"M_SALIR", "&Salir", "&Irten"},
        {"M_IMPORTAR", "&Importar", "&Inportatu"},
        {"M_LST_RECHAZADOS", "&Rechazados", "&Baztertuak"},
        {"M_REGISTROS_RECHAZADOS", "&Registros Rechazados", "&Baztertutako erregistroak"},
        {"M_LST_ERRORES", "&Lista de Errores", "&Akatsen zerrenda"},
        {"M_FICH", "Fichero que contiene los datos a importar", "Inportatzeko datuak dituen fitxategia"},
        {"M_BUSCAR", "&Buscar", "&Bilatu"},
        {"M_FTO", "Formato del fichero", "Fitxategiaren formatua"},
        {"M_JUEGO", "Juego de Caracteres", "Karaktere-jokoa"},
        {"M_FICHERO_DATOS", "Fichero de datos", "Datu-fitxategia"},
        {"M_PROCESADOS", "Procesados", "Tratatuak"},
        {"M_CORRECTOS", "Correctos", "Zuzenak"},
        {"M_ERRONEOS", "Erróneos", "Okerrak"},
        {"M_RECHAZADOS", "Rechazados", "Baztertuak"},
        {"M_OTROS", "Otros", "Besteak"},
        {"M_MSG_PASO_0_TITULO", "Paso 1 de 4: fichero y formato", "1. urratsa (4tik): fitxategia eta formatua"},
        {"M_MSG_PASO_0_EXPLICACION", "Indique el fichero que contiene los datos, su formato y su juego de caracteres.",
         "Adierazi datuak dituen fitxategia, haren formatua eta karaktere-jokoa."},
        {"M_MSG_PASO_1_TITULO", "Paso 2 de 4: lectura y comprobación", "2. urratsa (4tik): irakurketa eta egiaztapena"},
        {"M_MSG_PASO_1_EXPLICACION", "Se lee el fichero y se comprueba cada registro.",
         "Fitxategia irakurtzen da eta erregistro bakoitza egiaztatzen da."},
        {"M_MSG_PASO_2_TITULO", "Paso 3 de 4: datos existentes", "3. urratsa (4tik): dauden datuak"},
        {"M_MSG_PASO_2_EXPLICACION", "Indique qué hacer con los datos que ya existen.",
         "Adierazi zer egin lehendik dauden datuekin."},
        {"M_MSG_PASO_3_TITULO", "Paso 4 de 4: importación", "4. urratsa (4tik): inportazioa"},
        {"M_MSG_PASO_3_EXPLICACION", "Se guardan los datos aceptados.", "Onartutako datuak gordetzen dira."},
        {"M_BYTES", "bytes.", "byte."},
        {"M_CONFIRMAR", "¿Desea salir de la importación?", "Inportaziotik irten nahi duzu?"},
        {"M_ERROR_FALTA_FICHERO", "Debe consignar el fichero de datos.", "Datu-fitxategia adierazi behar duzu."},
        {"M_ERROR_FICHERO_NO_ENCONTRADO", "No se encuentra el fichero de datos.", "Ez da aurkitu datu-fitxategia."},
        {"M_SELECCIONAR_FORMATO", "Debe seleccionar el formato del fichero.", "Fitxategiaren formatua hautatu behar duzu."},
        {"M_ERROR_SELECCION", "Debe seleccionar una opción.", "Aukera bat hautatu behar duzu."},
        {"M_TODOS", "Todos los ficheros", "Fitxategi guztiak"},
        {"M_TEXTO", "Ficheros de texto", "Testu-fitxategiak"},
        {"M_CANCELAR", "&Cancelar", "&Utzi"},
        {"M_DESCARGA", "Liberando memoria", "Memoria askatzen"},
        {"M_ERROR_ASOCIAR", "No se encuentra el registro del que depende.", "Ez da aurkitu mendeko erregistroa."},
        {"M_FORMATO_NO_TRATABLE", "El formato del registro no se trata.", "Erregistroaren formatua ez da tratatzen."},
        {"M_FORMATO_NO_TRATABLE_BIS", "No se reconoce el formato del registro.", "Ez da ezagutzen erregistroaren formatua."},
        {"M_FORMATO_NO_TRATABLE_ESPECIAL", "El registro especial no se trata.", "Erregistro berezia ez da tratatzen."},
        {"M_IMPORTANDO", "Importando datos", "Datuak inportatzen"},
        {"M_FINAL_IMPORTACION", "La importación ha terminado.", "Inportazioa amaitu da."},
        {"M_REGISTRO", "Registro", "Erregistroa"},
        {"M_CAMPO", "Campo", "Eremua"},
        {"M_POSICION_INICIAL", "Posición inicial", "Hasierako posizioa"},
        {"M_AVISO_POSICION", "(La primera posición será la 1. Si no desea importar este campo consigne 0.)",
         "(Lehen posizioa 1 izango da. Eremu hau inportatu nahi ez baduzu, 0 adierazi.)"},
        {"M_LONGITUD", "Longitud", "Luzera"},
        {"M_LONGITUD_MAXIMA", "Longitud máxima", "Gehieneko luzera"},
        {"M_AVISO_LONGITUD", "La longitud de este campo no es modificable", "Eremu honen luzera ezin da aldatu"},
        {"M_ACEPTAR", "&Aceptar", "&Onartu"},
    };
    return lista;
}

// The assertion needs a function that returns nothing. On failure it leaves only this helper,
// marks the test as failed and prints the statement; the caller goes on.
void ejecutar(db::Database& base, const std::string& sql)
{
    db::Error error;
    ASSERT_TRUE(base.executeNative(sql, error)) << error.description << "\n" << sql;
}

// Goes down two levels: the entity at position i, counted from 1, and then its own values, where
// K_2 holds the code. The fixed-width blanks are trimmed, so "A1" padded to five comes back as
// "A1". A value that is no collection, a position without an entity or a missing K_2 gives an
// empty string.
std::string codigoDe(const runtime::Variant& valoresPorEntidad, std::int32_t i = 1)
{
    const runtime::Collection* c = valoresPorEntidad.collectionPtr();
    if (!c) return {};
    const runtime::Variant* propios = c->find(i);
    if (!propios || !propios->collectionPtr()) return {};
    const runtime::Variant* codigo = propios->collectionPtr()->find("K_2");
    return codigo ? runtime::trim(importer::asText(*codigo)) : std::string();
}

// Lists the keys of the outer collection in order. Each element must have been added with a key,
// because the result of keyAt is dereferenced directly. A value that is no collection gives an
// empty list.
std::vector<std::string> nombresDe(const runtime::Variant& valoresPorEntidad)
{
    std::vector<std::string> out;
    const runtime::Collection* c = valoresPorEntidad.collectionPtr();
    for (std::int32_t i = 1; c && i <= c->count(); ++i) out.push_back(*c->keyAt(i));
    return out;
}

// Sets only the member name; the other fields keep their defaults until the operation fills in
// those it knows.
Llamada llamada(const std::string& miembro)
{
    Llamada l;
    l.miembro = miembro;
    return l;
}

}  // namespace

// Runs over the same positions as nombresDe, so the two lists pair up index by index. An entity
// without a code yields an empty string, which keeps the pairs aligned.
std::vector<std::string> codigosDe(const runtime::Variant& valoresPorEntidad)
{
    std::vector<std::string> out;
    const runtime::Collection* c = valoresPorEntidad.collectionPtr();
    for (std::int32_t i = 1; c && i <= c->count(); ++i) out.push_back(codigoDe(valoresPorEntidad, i));
    return out;
}

// Follows the type 1 layout in FTO: 1 + 5 + 20 = 26 positions. persona("A1", "Ana") gives "1",
// "A1" with three blanks, and "Ana" with seventeen.
std::string persona(const std::string& codigo, const std::string& nombre)
{
    return "1" + fit(codigo, 5) + fit(nombre, 20);
}

// Follows the type 2 layout: 1 + 5 + 8 + 12 = 26 positions, with the amount filled with zeros on
// the left, so "150" becomes "00000150". The min keeps the unsigned subtraction from wrapping when
// the amount is longer than eight; such an amount goes in whole and lengthens the record.
std::string cuenta(const std::string& codigo, const std::string& importe)
{
    return "2" + fit(codigo, 5) + std::string(8 - std::min<std::size_t>(8, importe.size()), '0') + importe +
           std::string(12, ' ');
}

// Writes a definitions database into the folder and returns its path. Only the entities named in
// cuales are inserted, and frase1A takes the place of A's first phrase. The messages and the
// record layouts are written whatever the selection.
std::string crearDefiniciones(const std::string& carpeta, const std::vector<std::string>& cuales,
                              const std::string& frase1A)
{
    const std::string ruta = carpeta + "/DEFINICIONES.MDB";
    // A second call in the same folder has to start from nothing, or CREATE TABLE would meet the
    // existing tables. Removing a file that is not there is no error.
    std::filesystem::remove(ruta);
    db::Database base;
    db::Error error;
    EXPECT_TRUE(base.create(ruta, error)) << error.description;
    // This one list serves both the CREATE TABLE and the INSERT, so the values further down must
    // keep its order.
    std::string columnas = "ENTIDAD, DES_CAS, DES_EUS, DES_PLURAL_CAS, DES_PLURAL_EUS, PADRE, LISTA_MSG_CAS, "
                           "LISTA_MSG_EUS, LISTA_CODIGO, LISTA_CAMPO, TIPO_REGISTRO, RECHAZO_CAS, RECHAZO_EUS, "
                           "FRASE1_CAS, FRASE2_CAS, FRASE3_CAS, FRASE4_CAS, FRASE1_EUS, FRASE2_EUS, FRASE3_EUS, "
                           "FRASE4_EUS, ORDEN, ENTIDAD_ASOCIADA";
    std::string ddl = "CREATE TABLE IMPORTACION_ENTIDADES (" ;
    {
        std::string cols = columnas;
        std::string out;
        std::size_t at = 0;
        // Takes one name per turn: the first comma is at 7, which gives ENTIDAD, and the search
        // goes on at 8, with trim removing the blank. After the last name there is no comma, so at
        // becomes npos and the loop ends. ORDEN is the one numeric column; the others compare
        // without regard to case.
        while (at != std::string::npos) {
            const std::size_t coma = cols.find(',', at);
            std::string nombre = runtime::trim(cols.substr(at, coma == std::string::npos ? coma : coma - at));
            out += (out.empty() ? "" : ", ") + nombre + (nombre == "ORDEN" ? " INTEGER" : " TEXT COLLATE NOCASE");
            at = coma == std::string::npos ? coma : coma + 1;
        }
        ddl += out + ");";
    }
    for (const Entidad& e : entidades()) {
        // The names are compared exactly, so "a" would not select entity A.
        if (std::find(cuales.begin(), cuales.end(), e.nombre) == cuales.end()) continue;
        const std::string f1 = e.nombre == "A" ? frase1A : e.frases[0];
        // The four empty texts after padre fill the LISTA_ columns. Together with the quoted
        // values, the order number and asociada they make up the 23 columns of the list.
        ddl += "INSERT INTO IMPORTACION_ENTIDADES (" + columnas + ") VALUES (" + q(e.nombre) + "," + q(e.des) + "," +
               q(e.desEus) + "," + q(e.plural) + "," + q(e.pluralEus) + "," + q(e.padre) + ",'','','',''," +
               q(e.tipo) + "," + q(e.rechazo) + "," + q(e.rechazoEus) + "," + q(f1) + "," + q(e.frases[1]) + "," +
               q(e.frases[2]) + "," + q(e.frases[3]) + "," + q(e.frasesEus[0]) + "," + q(e.frasesEus[1]) + "," +
               q(e.frasesEus[2]) + "," + q(e.frasesEus[3]) + "," + std::to_string(e.orden) + "," +
               (e.asociada.empty() ? std::string("NULL") : q(e.asociada)) + ");";
    }
    ddl += "CREATE TABLE IMPORTACION_MENSAJES (CODIGO TEXT COLLATE NOCASE, DES_CAS TEXT, DES_EUS TEXT);";
    for (const auto& m : mensajes())
        ddl += "INSERT INTO IMPORTACION_MENSAJES VALUES (" + q(m[0]) + "," + q(m[1]) + "," + q(m[2]) + ");";
    // CONTADOR and LONGITUD are text columns although they hold numbers, which is why campo quotes
    // them and leaves ORDEN bare.
    ddl += "CREATE TABLE FTO (TIPO_REG TEXT COLLATE NOCASE, ORDEN INTEGER, CONTADOR TEXT, NOMBRE TEXT, "
           "TIPO_DATO TEXT, LONGITUD TEXT, VAL_DEF TEXT, DEFINE_REG TEXT, OBLIGATORIO TEXT, OBJETO TEXT, "
           "PROPIEDAD TEXT, TIPO_VISOR TEXT, DESCRIPCION TEXT);";
    // Appends one field row to ddl, so its calls must come before ejecutar runs the text. The
    // fixed values are for OBLIGATORIO, OBJETO and PROPIEDAD.
    const auto campo = [&](const std::string& tipo, int orden, int contador, const std::string& nombre,
                           const std::string& dato, int longitud, const std::string& def, const std::string& define,
                           const std::string& visor, const std::string& descripcion) {
        ddl += "INSERT INTO FTO VALUES (" + q(tipo) + "," + std::to_string(orden) + "," + q(std::to_string(contador)) +
               "," + q(nombre) + "," + q(dato) + "," + q(std::to_string(longitud)) + "," + q(def) + "," + q(define) +
               ",'N','',''," + q(visor) + "," + q(descripcion) + ");";
    };
    // The field with "S" in DEFINE_REG has the record's first character as its default, "1" here
    // and "2" below. The lengths must agree with what persona and cuenta write, or the fields
    // would be cut at the wrong positions.
    campo("1", 1, 1, "TIPO", "TXT", 1, "1", "S", "", "Tipo");
    campo("1", 2, 2, "CODIGO", "TXT", 5, "", "N", "", "Código");
    campo("1", 3, 3, "NOMBRE", "TXT", 20, "", "N", "", "Nombre");
    campo("2", 1, 1, "TIPO", "TXT", 1, "2", "S", "", "Tipo");
    campo("2", 2, 2, "CODIGO", "TXT", 5, "", "N", "", "Código");
    // In this record order and counter part ways: the third field has counter 4 and the fourth has
    // 5, so code that mixes up the two columns gets a different result.
    campo("2", 3, 4, "IMPORTE", "NUM", 8, "0", "N", "", "Importe");
    campo("2", 4, 5, "RELLENO", "TXT", 12, "", "N", "FILLER", "Relleno");
    ejecutar(base, ddl);
    return ruta;
}

std::string crearFichero(const std::string& ruta, const std::vector<std::string>& lineas)
{
    // Every line ends in CR LF, the last one included, and an empty list gives an empty file.
    // Binary mode keeps these bytes as they are, and the temporary stream is closed at the end of
    // its statement, so the file is complete when the path is returned.
    std::string bytes;
    for (const std::string& l : lineas) bytes += l + "\r\n";
    std::ofstream(ruta, std::ios::binary) << bytes;
    return ruta;
}

// Registers the operations that the import manager calls on its application. Each one reads the
// public fields when it is called, so a test can change the behaviour between calls and look at
// llamadas afterwards. The lambdas hold this, so the object must stay where it was created. The
// number beside each name is its argument count.
Caller::Caller()
{
    using platform::Arguments;
    using runtime::Variant;
    m_operaciones.add("CargarFormato", 1, [this](Arguments&, Variant&, runtime::Error* error) {
        // The simulated absence is checked first, so a failed call leaves no entry in llamadas.
        if (sinCargarFormato) return runtime::fail(error, 438, "Falta CargarFormato");
        llamadas.push_back(llamada("CargarFormato"));
        return true;
    });
    // Works as a property: without arguments it returns the flag, with one it sets it. That is why
    // its argument count is left open with -1.
    m_operaciones.add("booRechazarTodo", -1, [this](Arguments& a, Variant& r, runtime::Error*) {
        if (a.empty()) r = m_booRechazarTodo;
        else a[0].toBoolean(m_booRechazarTodo);
        return true;
    });
    m_operaciones.add("booIdentificarRegistrosEspeciales", 4, [this](Arguments& a, Variant& r, runtime::Error*) {
        const std::string registro = importer::asText(a[0]);
        identificados.push_back(registro);
        // The test for an empty record comes before the look at its first character.
        r = especialesX && !registro.empty() && registro[0] == 'X';
        // The changed record goes back through the arguments: "XA1" followed by the rest becomes
        // "1A1" with the same rest, and a[1] receives type "1". From there it can be read like a
        // record made by persona.
        if (importer::asBoolean(r)) {
            a[0] = "1" + registro.substr(1);
            a[1] = std::string("1");
        }
        // Runs after the results are set, so a test can replace them.
        if (trasIdentificar) trasIdentificar(a);
        return true;
    });
    // Notes the arguments first and changes them afterwards, so llamadas shows what the manager
    // passed in. The code of the first entity then decides the outcome: a[5] says rejected, a[6]
    // says already existing, and the result is false for a code in conErrores.
    m_operaciones.add("booValidar", 8, [this](Arguments& a, Variant& r, runtime::Error*) {
        Llamada l = llamada("booValidar");
        l.entidad = importer::asText(a[1]);
        l.clave = importer::asText(a[3]);
        l.clavePadre = importer::asText(a[4]);
        l.entidades = nombresDe(a[0]);
        l.codigos = codigosDe(a[0]);
        l.gestor = a[2].objectPtr();
        // True only if the corrections arrive as a collection with nothing in it; any other kind
        // of value counts as not empty.
        l.correccionesVacias = a[7].isCollection() && a[7].collectionPtr()->isEmpty();
        llamadas.push_back(l);
        // Comes after l.gestor was taken, so the record still has the object although the argument
        // is cleared.
        if (vaciarGestor) a[2] = Variant();
        const std::string codigo = codigoDe(a[0]);
        // An empty corregirCodigo means no correction. Without the second condition a record with
        // no code would match it. The new K_3 is written into the collection inside a[0], so the
        // caller gets it back with the arguments.
        if (codigo == corregirCodigo && !corregirCodigo.empty())
            a[0].collectionPtr()->find(1)->collectionPtr()->replace("K_3", Variant(corregirNombre));
        a[5] = rechazar.count(codigo) > 0;
        a[6] = existentes.count(codigo) > 0;
        r = conErrores.count(codigo) == 0;
        // Does not touch the answer for this record; the flag shows when booRechazarTodo is next
        // read.
        if (rechazarTodoTras.count(codigo)) m_booRechazarTodo = true;
        // Both hooks come last, and trasValidar gets the arguments with the results already in
        // them, so it has the final word.
        if (alValidar) alValidar();
        if (trasValidar) trasValidar(a);
        return true;
    });
    m_operaciones.add("AntesDeImportar", 1, [this](Arguments&, Variant&, runtime::Error*) {
        llamadas.push_back(llamada("AntesDeImportar"));
        return true;
    });
    // Receives the entities to save in a[0] and the ones that follow in a[2], and answers through
    // a[4] and the messages in a[7]. The call number starts at 1 and is used for the message texts
    // and for fallarEnLlamada.
    m_operaciones.add("booImportar", 8, [this](Arguments& a, Variant& r, runtime::Error* error) {
        ++importaciones;
        Llamada l = llamada("booImportar");
        l.entidad = importer::asText(a[1]);
        l.entidades = nombresDe(a[0]);
        l.codigos = codigosDe(a[0]);
        l.entidadSiguiente = importer::asText(a[3]);
        l.entidadesSiguientes = nombresDe(a[2]);
        l.sustituir = importer::asBoolean(a[5]);
        // Needs at least one entity whose value is a collection; there is no check as there is in
        // codigoDe.
        const runtime::Collection* propios = a[0].collectionPtr()->find(1)->collectionPtr();
        // Here clave holds the trimmed name from K_3, whereas booValidar stores its fourth
        // argument there. A missing K_3 or K_1 leaves the field at its default.
        if (const Variant* nombre = propios->find("K_3")) l.clave = runtime::trim(importer::asText(*nombre));
        if (const Variant* tipo = propios->find("K_1")) l.tipo = importer::asText(*tipo);
        llamadas.push_back(l);
        // The texts carry call and position: the second message of the third call is "Mensaje
        // 3.2".
        for (int i = 0; i < mensajesPorLlamada; ++i)
            a[7].collectionPtr()->add(Variant("Mensaje " + std::to_string(importaciones) + "." + std::to_string(i + 1)));
        a[4] = saltarTras.count(codigoDe(a[0])) > 0;
        r = true;
        // The failure comes last, so a failed call is still in llamadas, has added its messages
        // and has set a[4].
        if (fallarEnLlamada.count(importaciones)) return runtime::fail(error, 5, "Fallo al guardar");
        return true;
    });
}

// Answers booVisibleCancelar itself, in any mix of capitals, and passes everything else to the
// registered operations. With sinVisibleCancelar set the first test wins and the call fails, so a
// test can see how the manager copes without it.
bool Caller::invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                    runtime::Error* error)
{
    if (sinVisibleCancelar && runtime::trimUpper(operation) == "BOOVISIBLECANCELAR")
        return runtime::fail(error, 438, "Falta booVisibleCancelar");
    if (runtime::trimUpper(operation) == "BOOVISIBLECANCELAR") {
        result = true;
        return true;
    }
    return m_operaciones.invoke(operation, arguments, result, error);
}

// Builds a manager ready to import: language first, then the definitions, the format and the
// application. One database serves twice, for the entities and messages and for the FTO table. A
// failed step marks the test but the manager is still returned.
std::shared_ptr<clsGesImportacion> crearGestor(const std::string& definiciones, std::shared_ptr<Caller> caller,
                                               const std::string& idioma)
{
    auto gestor = std::make_shared<clsGesImportacion>();
    gestor->strIdioma = idioma;
    EXPECT_TRUE(gestor->booInicializar(definiciones));
    EXPECT_TRUE(gestor->booAgregarFormato("fto", definiciones, "FTO", "Formato de prueba", false, ""));
    // The manager gets the same Caller object that the test holds, so the test can read the
    // recorded calls while the import runs and after it.
    gestor->objAppImportacion = runtime::Variant(runtime::ObjectPtr(caller));
    return gestor;
}

}  // namespace importtest
