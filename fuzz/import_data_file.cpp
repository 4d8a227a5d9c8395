// The import manager's reading of a data file: the input is the file, any
// bytes, read with a fixture definition of two record types (a parent and a
// child entity) and a caller that rejects some records, in both character
// sets. Lines may be of any length, ends of any kind, parents missing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "importer/ImportReader.h"
#include "importer/ImportStorer.h"
#include "importer/clsGesImportacion.h"
#include "platform/Dispatchable.h"
#include "platform/db/Database.h"

namespace {

// Stands in for the application object that the manager calls back by operation name. Answers go
// out through the argument slots and r. An operation it does not know still returns true, with r
// left False.
class Caller : public runtime::Object, public platform::Dispatchable {
public:
    bool invoke(const std::string& operation, platform::Arguments& a, runtime::Variant& r, runtime::Error*) override
    {
        // Set before the name is looked at, so booImportar also answers False in r and reports its
        // outcome through its arguments.
        r = false;
        if (operation == "booValidar") {
            // Rejects and flags records by their key, so every path is taken.
            std::string clave;
            a[3].toString(clave);
            // The two flags depend on the key's length and the verdict on its last character.
            // ABC124 (6 characters) sets both flags and is accepted; 00017 (5 characters) sets
            // neither and is rejected for its final 7.
            a[5] = clave.size() % 3 == 0;
            a[6] = clave.size() % 2 == 0;
            r = clave.back() != '7';
        } else if (operation == "booImportar") {
            a[4] = true;
            // Slot 7 must arrive holding a collection, since its pointer is used directly; one
            // message is added to it.
            a[7].collectionPtr()->add(runtime::Variant("m"));
        }
        return true;
    }
};

// Built once by crear and then shared by all inputs, so whatever an import changes in the manager
// is still there for the next one.
std::shared_ptr<clsGesImportacion> g_gestor;

void crear()
{
    const std::string ruta = fuzzsupport::root() + "/DEF.MDB";
    db::Database base;
    db::Error error;
    if (!base.create(ruta, error)) std::abort();
    // Entity A names itself as its parent and B names A. TIPO_REGISTRO 1 and 2 match TIPO_REG in
    // FTO, where the lengths add up to 6 for type 1 (1+5) and 10 for type 2 (1+5+4). Keep both
    // tables in step when adding a record type.
    std::string ddl =
        "CREATE TABLE IMPORTACION_MENSAJES (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);"
        "INSERT INTO IMPORTACION_MENSAJES VALUES ('M_ERROR_ASOCIAR','a','a');"
        "INSERT INTO IMPORTACION_MENSAJES VALUES ('M_FORMATO_NO_TRATABLE','b','b');"
        "INSERT INTO IMPORTACION_MENSAJES VALUES ('M_FORMATO_NO_TRATABLE_BIS','c','c');"
        "INSERT INTO IMPORTACION_MENSAJES VALUES ('M_FORMATO_NO_TRATABLE_ESPECIAL','d','d');"
        "INSERT INTO IMPORTACION_MENSAJES VALUES ('M_FINAL_IMPORTACION','e','e');"
        "CREATE TABLE IMPORTACION_ENTIDADES (ENTIDAD TEXT, DES_CAS TEXT, DES_EUS TEXT, DES_PLURAL_CAS TEXT, "
        "DES_PLURAL_EUS TEXT, PADRE TEXT, LISTA_MSG_CAS TEXT, LISTA_MSG_EUS TEXT, LISTA_CODIGO TEXT, "
        "LISTA_CAMPO TEXT, TIPO_REGISTRO TEXT, RECHAZO_CAS TEXT, RECHAZO_EUS TEXT, FRASE1_CAS TEXT, FRASE2_CAS TEXT, "
        "FRASE3_CAS TEXT, FRASE4_CAS TEXT, FRASE1_EUS TEXT, FRASE2_EUS TEXT, FRASE3_EUS TEXT, FRASE4_EUS TEXT, "
        "ORDEN INTEGER);"
        "INSERT INTO IMPORTACION_ENTIDADES VALUES ('A','a','a','a','a','A','','','','','1','r','r','-','','','','-',"
        "'','','',1);"
        "INSERT INTO IMPORTACION_ENTIDADES VALUES ('B','b','b','b','b','A','','','','','2','r','r','-','','','','-',"
        "'','','',2);"
        "CREATE TABLE FTO (TIPO_REG TEXT, ORDEN INTEGER, CONTADOR TEXT, NOMBRE TEXT, TIPO_DATO TEXT, LONGITUD TEXT, "
        "VAL_DEF TEXT, DEFINE_REG TEXT, OBLIGATORIO TEXT, OBJETO TEXT, PROPIEDAD TEXT, TIPO_VISOR TEXT, "
        "DESCRIPCION TEXT);"
        "INSERT INTO FTO VALUES ('1',1,'1','TIPO','TXT','1','1','S','N','','','','');"
        "INSERT INTO FTO VALUES ('1',2,'2','CODIGO','TXT','5','','N','N','','','','');"
        "INSERT INTO FTO VALUES ('2',1,'1','TIPO','TXT','1','2','S','N','','','','');"
        "INSERT INTO FTO VALUES ('2',2,'2','CODIGO','TXT','5','','N','N','','','','');"
        "INSERT INTO FTO VALUES ('2',3,'3','IMPORTE','NUM','4','0','N','S','','','','');";
    if (!base.executeNative(ddl, error)) std::abort();
    base.close();
    g_gestor = std::make_shared<clsGesImportacion>();
    // The format is added only once the manager has initialised; a failure of either aborts, so no
    // input runs against a half-built fixture.
    if (!g_gestor->booInicializar(ruta) || !g_gestor->booAgregarFormato("F", ruta, "FTO", "F", false, ""))
        std::abort();
    g_gestor->objAppImportacion = runtime::Variant(runtime::ObjectPtr(std::make_shared<Caller>()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    crear();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fichero = fuzzsupport::tempFolder() + "/DATOS.TXT";
    if (!fuzzsupport::writeFile(fichero, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    // The lowest bit of the first byte picks the character set, and that byte stays part of the
    // file: a leading '1' (0x31) gives true, a leading '2' (0x32) false. The size test comes first
    // so that an empty input reads no byte.
    const bool ascii = size > 0 && (data[0] & 1);
    importer::RegistrosImportados registros;
    importer::ReadingObserver nada;
    importer::ImportReader lector(*g_gestor, 0, ascii, fuzzsupport::installFolder() + "/Importacion.Log");
    // The result is ignored on purpose of coverage: whatever records were gathered, even none, go
    // on to the storing step below.
    lector.booProcesarFichero(fichero, registros, nada);
    importer::StoringObserver lista;
    importer::RealizarImportacion(*g_gestor, registros, false, lista);
    return 0;
}
