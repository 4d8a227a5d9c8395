// Engine error numbers and their Castilian descriptions, and the mapping of
// SQLite result codes onto them. A "|" in a description is where the file,
// table or field name goes; without a name the quotes around it go too.
#include "platform/db/JetError.h"

#include <sqlite3.h>

#include <string>

namespace db {

namespace {

const char* rawDescription(long number)
{
    switch (number) {
    case jet::InvalidArgument: return "Argumento no válido.";
    case jet::TableExists: return "La tabla '|' ya existe.";
    case jet::ObjectExists: return "El objeto '|' ya existe.";
    case jet::NoCurrentRecord: return "No hay ningún registro activo.";
    case jet::DuplicateKey:
        return "Los cambios solicitados en la tabla no se realizaron correctamente porque "
               "crearían valores duplicados en el índice, clave principal o relación. Cambie "
               "los datos en el campo o los campos que contienen datos duplicados, quite el "
               "índice o vuelva a definir el índice para permitir entradas duplicadas e "
               "inténtelo de nuevo.";
    case jet::FileNotFound: return "No se pudo encontrar el archivo '|'.";
    case jet::DiskFull: return "No hay suficiente espacio en el disco.";
    case jet::ReadOnly:
        return "No se puede actualizar. La base de datos o el objeto es de sólo lectura.";
    case jet::OutOfMemory: return "Se ha superado la memoria del sistema.";
    case jet::InvalidPath:
        return "'|' no es una ruta de acceso válida. Asegúrese de que la ruta de acceso "
               "está escrita correctamente y que está conectado al servidor en el que reside "
               "el archivo.";
    case jet::FileInUse: return "No se puede utilizar '|'; el archivo ya está en uso.";
    case jet::CorruptDatabase:
        return "No se puede abrir la base de datos '|'. Puede que no sea una base de datos "
               "que su aplicación reconozca o que el archivo esté dañado.";
    case jet::CannotOpen:
        return "El motor de base de datos no puede abrir el archivo '|'. Otro usuario lo ha "
               "abierto en modo exclusivo o necesita permiso para ver sus datos.";
    case jet::TooFewParameters: return "Pocos parámetros. Se esperaba 1.";
    case jet::SelectNotExecutable: return "No se puede ejecutar una consulta de selección.";
    case jet::SyntaxError: return "Error de sintaxis en la expresión de consulta '|'.";
    case jet::TableNotFound:
        return "El motor de base de datos no puede encontrar la tabla o consulta de entrada "
               "'|'. Asegúrese de que existe y que su nombre está escrito correctamente.";
    case jet::UndefinedFunction: return "Función '|' no definida en la expresión.";
    case jet::RecordDeleted: return "El registro se ha eliminado.";
    case jet::RelatedRecordsExist:
        return "No se puede eliminar o cambiar el registro porque la tabla '|' contiene "
               "registros relacionados.";
    case jet::RelatedRecordRequired:
        return "No se puede agregar o cambiar el registro porque se necesita un registro "
               "relacionado en la tabla '|'.";
    case jet::DatabaseExists: return "La base de datos ya existe.";
    case jet::Locked: return "No se pudo actualizar; bloqueado actualmente.";
    case jet::InvalidOperation: return "Operación no válida.";
    case jet::NotSupported: return "La operación no es válida para este tipo de objeto.";
    case jet::ItemNotFound: return "Elemento no encontrado en esta colección.";
    case jet::RequiredField:
        return "El campo '|' no puede contener un valor Null porque la propiedad Requerido "
               "para este campo está establecida como True. Escriba un valor en este campo.";
    case jet::ValidationRule:
        return "Uno o más valores están prohibidos por la regla de validación establecida "
               "para '|'. Escriba un valor que la expresión de este campo pueda aceptar.";
    case jet::UnrecognizedFormat: return "Formato de base de datos no reconocido '|'.";
    case jet::DatabaseInUse:
        return "Ha intentado abrir una base de datos que ya está abierta en modo exclusivo "
               "por otro usuario. Inténtelo de nuevo cuando la base de datos esté disponible.";
    case jet::ObjectClosed: return "El objeto no es válido o ya no está establecido.";
    default: return nullptr;
    }
}

}  // namespace

std::string jetDescription(long number, std::string_view subject)
{
    const char* raw = rawDescription(number);
    if (!raw) {
        return "Error reservado (" + std::to_string(number) +
               "); no hay ningún mensaje para este error.";
    }
    std::string text(raw);
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos) return text;
    if (!subject.empty()) return text.replace(bar, 1, subject);
    // No name to give: drop the quoted place (and the blank before it).
    std::size_t from = bar;
    std::size_t to = bar + 1;
    if (from > 0 && text[from - 1] == '\'') --from;
    if (to < text.size() && text[to] == '\'') ++to;
    if (from > 0 && text[from - 1] == ' ') --from;
    return text.erase(from, to - from);
}

bool fail(Error& error, long number, std::string_view subject, int sqliteCode,
          std::string_view detail)
{
    error.number = number;
    error.description = jetDescription(number, subject);
    error.sqliteCode = sqliteCode;
    error.detail = std::string(detail);
    return false;
}

long jetNumberForSqlite(int extendedCode, std::string_view message)
{
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID: return jet::DuplicateKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY: return jet::RelatedRecordRequired;
    case SQLITE_CONSTRAINT_NOTNULL: return jet::RequiredField;
    case SQLITE_CONSTRAINT_CHECK: return jet::ValidationRule;
    case SQLITE_READONLY_DBMOVED: return jet::FileNotFound;
    default: break;
    }
    switch (extendedCode & 0xff) {
    case SQLITE_CONSTRAINT: return jet::ValidationRule;
    case SQLITE_READONLY: return jet::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return jet::Locked;
    case SQLITE_NOMEM: return jet::OutOfMemory;
    case SQLITE_FULL: return jet::DiskFull;
    case SQLITE_CORRUPT: return jet::CorruptDatabase;
    case SQLITE_NOTADB: return jet::UnrecognizedFormat;
    case SQLITE_CANTOPEN: return jet::CannotOpen;
    case SQLITE_PERM:
    case SQLITE_AUTH: return jet::CannotOpen;
    case SQLITE_RANGE: return jet::ItemNotFound;
    case SQLITE_MISMATCH: return 13;  // the runtime's type mismatch
    case SQLITE_ERROR: {
        if (message.find("no such column") != std::string_view::npos) return jet::TooFewParameters;
        if (message.find("no such table") != std::string_view::npos) return jet::TableNotFound;
        if (message.find("no such function") != std::string_view::npos ||
            message.find("wrong number of arguments") != std::string_view::npos)
            return jet::UndefinedFunction;
        if (message.find("already exists") != std::string_view::npos) return jet::TableExists;
        if (message.find("syntax error") != std::string_view::npos ||
            message.find("incomplete input") != std::string_view::npos ||
            message.find("unrecognized token") != std::string_view::npos)
            return jet::SyntaxError;
        return jet::InvalidOperation;
    }
    default: return jet::InvalidOperation;
    }
}

}  // namespace db
