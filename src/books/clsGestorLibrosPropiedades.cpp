// A return carried between installations inside its book database: the
// declarant and the return header written into PROPIEDADES, one row per
// property with its value as text, and read back on the other side.
#include "runtime/Text.h"
#include "base/QLG_FIC.h"
#include "base/QLG_FOR.h"
#include "books/BookServices.h"
#include "books/TQ340_MAIN.h"
#include "books/clsGestorLibros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "platform/db/ScopedTransaction.h"

#include <filesystem>

namespace books {
namespace {

// Carries the database's text and number over into the exception that the guarded blocks deal
// with. Being noreturn, it can end a branch without a return after it.
[[noreturn]] void raise(const db::Error& error)
{
    throw platform::Failure(error.description, static_cast<int>(error.number));
}

// A missing dictionary becomes the standard "object not set" failure instead of a null
// dereference. Since it throws, it belongs inside a guarded block, as does text(), which goes
// through it.
objects::clsgestorObjetos& dictionary()
{
    const auto& objects = bookServices().objetos;
    if (!objects) throw platform::Failure(runtime::standardDescription(runtime::err::ObjectNotSet), runtime::err::ObjectNotSet);
    return *objects;
}

// The same rule for the stored declarants and returns: call it where a platform::Failure is
// caught.
ReturnHeaders& headers()
{
    const auto& headers = bookServices().declaraciones;
    if (!headers) throw platform::Failure(runtime::standardDescription(runtime::err::ObjectNotSet), runtime::err::ObjectNotSet);
    return *headers;
}

std::string text(const runtime::Collection& instance, const std::string& object, const std::string& property)
{
    std::string value;
    dictionary().RecuperarValor(object, property, value, instance);
    return value;
}

}  // namespace

// Only adds rows: emptying the table and holding the transaction are the caller's part. One row
// goes in for each property the dictionary lists for the object, and a failure comes back as false
// through guarded.
bool clsGestorLibros::booEscribirPropiedades(db::Database& p_Dtb, const std::string& p_strObjeto,
                                             const runtime::Collection& p_colObjeto)
{
    return platform::guarded("booEscribirPropiedades", [&] {
        objects::clsgestorObjetos& objects = dictionary();
        db::Statement insert;
        db::Error error;
        if (!p_Dtb.prepare("INSERT INTO PROPIEDADES (OBJETO, PROPIEDAD, VALOR) VALUES (?, ?, ?)", insert, error)) raise(error);
        runtime::Collection properties;
        objects.ObtenerListaPropiedades(p_strObjeto, properties);
        for (const runtime::Variant& name : properties) {
            const std::string property = *name.stringPtr();
            // The type decides how the value becomes text, and booObtenerObjetoImportacion must
            // undo it with the matching call: strCurrencyVAL_BAS with curBAS_VAL, both with "E",
            // and to_string with lngBAS_VAL. Change one side and files already exported are read
            // differently. A property of another type gets a row without a value.
            const std::string type = objects.strTipoMemoria(p_strObjeto, property);
            std::string value;
            if (type == "LNG") {
                std::int32_t number = 0;
                objects.RecuperarValor(p_strObjeto, property, number, p_colObjeto);
                value = std::to_string(number);
            } else if (type == "CUR") {
                runtime::Currency amount;
                objects.RecuperarValor(p_strObjeto, property, amount, p_colObjeto);
                value = QLG_FOR::strCurrencyVAL_BAS(amount, "E");
            } else if (type == "STR") {
                objects.RecuperarValor(p_strObjeto, property, value, p_colObjeto);
            }
            // The chain stops at the first call that fails, so error still holds its cause when
            // raise uses it. All three parameters are bound anew in each pass, so nothing carries
            // over from the row before; an empty value goes in as NULL.
            if (!insert.bindText(1, p_strObjeto, error) || !insert.bindText(2, property, error) ||
                !(value.empty() ? insert.bindNull(3, error) : insert.bindText(3, value, error)) || !insert.execute(error))
                raise(error);
        }
        return true;
    });
}

// Everything that can be read is read before the table is touched: the file is opened, both
// objects are created and filled, and only then does the transaction begin. A return that is not
// found therefore leaves PROPIEDADES as it was.
bool clsGestorLibros::booExportarPropiedades(const std::string& p_strNif, const std::string& p_strIdentificativo)
{
    return platform::guarded("booExportarPropiedades", [&] {
        if (!booIdentificativoEnCarpeta(p_strIdentificativo)) {
            platform::MsgBox(TQ340_MAIN::strMensajeDefecto("CLS", 97, "El identificativo de la declaración no es válido") +
                                 "\n\n" + p_strIdentificativo,
                             platform::vb::Information, "");
            return false;
        }
        db::Database database;
        db::Error error;
        // A clsLibroFacturas also holds its file exclusively, so the book of this return has to be
        // closed before the export. The first message gives the cause from the database, the
        // second says what it means for the user.
        if (!database.open(strCalcularNombreArchivo(p_strIdentificativo), {.exclusive = true}, error)) {
            platform::MsgBox(error.description, platform::vb::Information, "booExportarPropiedades");
            platform::MsgBox(TQ340_MAIN::strMensajeDefecto("CLS", 95, "No se puede acceder a la declaración en modo exclusivo"),
                             platform::vb::Information, "");
            return false;
        }
        auto declarante = runtime::Collection::create();
        auto declaracion = runtime::Collection::create();
        if (!dictionary().booCrearObjeto("DECLARANTE", *declarante) || !dictionary().booCrearObjeto("DECLARACION", *declaracion))
            return false;
        // The declarant comes first because reading the return takes the filled declarant as
        // input.
        if (!headers().booLeerDeclarante(p_strNif, *declarante) ||
            !headers().booLeerDeclaracion(*declarante, p_strIdentificativo, *declaracion))
            return false;
        // The table is written afresh as a whole, or left as it was.
        db::ScopedTransaction transaction(database, error);
        // The transaction is declared after the database and so ends before it. Leaving by return
        // false or by an exception skips the commit, which undoes the delete along with the
        // inserts.
        if (!transaction.isActive()) raise(error);
        // Rows of an earlier export would otherwise stand beside the new ones, and the import
        // keeps the first row it meets for a property, which could be the old value.
        if (!database.execute("DELETE FROM PROPIEDADES", error)) raise(error);
        // The helper has a guarded block of its own, so its failures arrive here as false and not
        // as exceptions; the test is what keeps a half-written table from being committed.
        if (!booEscribirPropiedades(database, "DECLARANTE", *declarante) ||
            !booEscribirPropiedades(database, "DECLARACION", *declaracion))
            return false;
        if (!transaction.commit(error)) raise(error);
        return true;
    });
}

// Gathers the rows of one object by property name, then walks the dictionary's list and not the
// rows. Rows with a name the dictionary does not know are thus ignored, and a property without a
// row is assigned from an empty text.
bool clsGestorLibros::booObtenerObjetoImportacion(const std::string& p_strObjeto, db::Database& p_Dtb,
                                                  runtime::Collection& p_colObjeto)
{
    return platform::guarded("booObtenerObjetoImportacion", [&] {
        objects::clsgestorObjetos& objects = dictionary();
        if (!objects.booCrearObjeto(p_strObjeto, p_colObjeto)) return false;
        db::Statement query;
        db::Error error;
        if (!p_Dtb.prepare("SELECT PROPIEDAD, VALOR FROM PROPIEDADES WHERE OBJETO = ?", query, error) ||
            !query.bindText(1, p_strObjeto, error))
            raise(error);
        db::Recordset rs;
        if (!p_Dtb.openRecordset(query, rs, error)) raise(error);
        runtime::Collection rows;
        for (; !rs.isEOF(); rs.moveNext(error)) {
            std::string property, value;
            rs.text(0, property);
            rs.text(1, value);
            const std::string key = runtime::toUpper(runtime::trim(property));
            // Names are compared trimmed and in capitals, so " nif" and "NIF" are one key. The
            // first row wins; the test keeps a second one from being added under a key in use.
            if (!rows.contains(key)) rows.add(runtime::Variant(value), key);
        }
        runtime::Collection properties;
        objects.ObtenerListaPropiedades(p_strObjeto, properties);
        for (const runtime::Variant& name : properties) {
            const std::string property = *name.stringPtr();
            std::string value;
            // The dictionary's name is put into the same form as the keys of rows, or the lookup
            // would miss it.
            if (const runtime::Variant* row = rows.find(runtime::toUpper(runtime::trim(property)))) row->toString(value);
            const std::string type = objects.strTipoMemoria(p_strObjeto, property);
            if (type == "CUR")
                objects.AsignarValor(p_strObjeto, property, runtime::Variant(QLG_FOR::curBAS_VAL(value, "E")), p_colObjeto);
            else if (type == "LNG")
                objects.AsignarValor(p_strObjeto, property, runtime::Variant::makeLong(QLG_FOR::lngBAS_VAL(value)), p_colObjeto);
            else if (type == "STR")
                objects.AsignarValor(p_strObjeto, property, runtime::Variant(value), p_colObjeto);
        }
        return true;
    });
}

// The order matters: the file is read and closed, its identifier and owner are checked, the
// headers are stored, and the file itself is brought in last. A refusal in the checks leaves both
// the stored headers and the data folder untouched.
bool clsGestorLibros::booImportarDeclaracion(const std::string& p_strFicheroExterno)
{
    return platform::guarded("booImportarDeclaracion", [&] {
        auto declarante = runtime::Collection::create();
        auto declaracion = runtime::Collection::create();
        {
            // The inner block closes the database at its end, so the exclusive hold on the outside
            // file is gone before that file is copied below.
            db::Database database;
            db::Error error;
            if (!database.open(p_strFicheroExterno, {.exclusive = true, .readOnly = true}, error)) {
                platform::MsgBox(error.description, platform::vb::Information, "booImportarDeclaracion");
                return false;
            }
            if (!booObtenerObjetoImportacion("DECLARANTE", database, *declarante) ||
                !booObtenerObjetoImportacion("DECLARACION", database, *declaracion))
                return false;
        }
        const std::string nif = text(*declarante, "DECLARANTE", "NIF");
        const std::string identifier = text(*declaracion, "DECLARACION", "IDENTIFICATIVO");
        // The identifier names a file of this installation: only the form
        // that start-up generates is taken, so the name stays in the data folder.
        if (!booIdentificativoGenerado(identifier)) {
            platform::MsgBox(TQ340_MAIN::strMensajeDefecto("CLS", 97, "El identificativo de la declaración no es válido") +
                                 "\n\n" + identifier,
                             platform::vb::Information, "");
            return false;
        }
        // A lookup that fails ends the import: it is no answer that the return is new.
        std::string existing;
        if (!headers().booNifDeclaracion(identifier, existing)) return false;
        // An empty existing means that no local return has this identifier, so there is no owner
        // to compare. Otherwise blanks and case are disregarded: "12345678z " and "12345678Z" are
        // the same declarant.
        if (!existing.empty() && runtime::toUpper(runtime::trim(existing)) != runtime::toUpper(runtime::trim(nif))) {
            platform::MsgBox(TQ340_MAIN::strMensajeDefecto("CLS", 98, "La declaración importada pertenece a otro declarante") +
                                 "\n\n" + identifier,
                             platform::vb::Information, "");
            return false;
        }
        // A return without a motive gets one from its period: "1T" contains a T and gives "V",
        // "05" is numeric and gives "D". With any other period the motive stays blank. A motive
        // that is already filled in is kept.
        const std::string motive = text(*declaracion, "DECLARACION", "MOTIVO");
        if (runtime::trim(motive).empty()) {
            const std::string period = text(*declaracion, "DECLARACION", "PERIODO");
            std::string derived = motive;
            if (period.find('T') != std::string::npos) derived = "V";
            else if (runtime::Variant(period).isNumeric() && !runtime::trim(period).empty()) derived = "D";
            dictionary().AsignarValor("DECLARACION", "MOTIVO", runtime::Variant(derived), *declaracion);
        }
        bool stored = false;
        if (!headers().booExisteDeclarante(nif, stored)) return false;
        // A declarant already stored here keeps the local data; the imported ones are used only
        // when there is none.
        if (!stored && !headers().booGuardarDeclarante(*declarante)) return false;
        // The first argument is true for a return not yet known here and false for one being
        // replaced.
        if (!headers().booGuardarDeclaracion(existing.empty(), *declarante, *declaracion)) return false;

        const std::string target = strCalcularNombreArchivo(identifier);
        // The copy lies beside its target, as "….MDB.tmp", so the rename stays within one folder
        // and replaces an earlier file of that name. A copy that breaks off midway does not end up
        // under the name that objLibroFacturas opens.
        const std::string temporary = target + ".tmp";
        if (!QLG_FIC::booCopiarFichero(p_strFicheroExterno, temporary)) return false;
        std::error_code failure;
        std::filesystem::rename(temporary, target, failure);
        if (failure) {
            // The removal overwrites failure, which is no loss, as the exception names the two
            // paths and not the code.
            std::filesystem::remove(temporary, failure);
            throw platform::Failure("Origen: " + p_strFicheroExterno + "\nDestino: " + target);
        }
        return true;
    });
}

}  // namespace books
