// Engine error numbers and their descriptions, in the program's language, and
// the mapping of SQLite result codes onto them. A "|" in a description is where
// the file, table or field name goes; without a name the quotes around it go too.
#include "platform/db/JetError.h"

#include "platform/db/RowRefusal.h"

#include "runtime/SystemTexts.h"

#include <sqlite3.h>

#include <cerrno>

#include <string>

namespace db {

namespace {

// An empty result is the signal for an unknown number, on which jetDescription falls back to the
// "reserved" text. A new constant in jet therefore needs a case here too.
std::string rawDescription(long number)
{
    switch (number) {
    case jet::InvalidArgument: return runtime::systemText("db.invalidArgument");
    case jet::TableExists: return runtime::systemText("db.tableExists");
    case jet::ObjectExists: return runtime::systemText("db.objectExists");
    case jet::NoCurrentRecord: return runtime::systemText("db.noCurrentRecord");
    case jet::DuplicateKey: return runtime::systemText("db.duplicateKey");
    case jet::FileNotFound: return runtime::systemText("db.fileNotFound");
    case jet::DiskFull: return runtime::systemText("db.diskFull");
    case jet::ReadOnly: return runtime::systemText("db.readOnly");
    case jet::OutOfMemory: return runtime::systemText("db.outOfMemory");
    case jet::InvalidPath: return runtime::systemText("db.invalidPath");
    case jet::FileInUse: return runtime::systemText("db.fileInUse");
    case jet::CorruptDatabase: return runtime::systemText("db.corruptDatabase");
    case jet::CannotOpen: return runtime::systemText("db.cannotOpen");
    case jet::TooFewParameters: return runtime::systemText("db.tooFewParameters");
    case jet::SelectNotExecutable: return runtime::systemText("db.selectNotExecutable");
    case jet::SyntaxError: return runtime::systemText("db.syntaxError");
    case jet::TableNotFound: return runtime::systemText("db.tableNotFound");
    case jet::UndefinedFunction: return runtime::systemText("db.undefinedFunction");
    case jet::RecordDeleted: return runtime::systemText("db.recordDeleted");
    case jet::RelatedRecordsExist: return runtime::systemText("db.relatedRecordsExist");
    case jet::RelatedRecordRequired: return runtime::systemText("db.relatedRecordRequired");
    case jet::DatabaseExists: return runtime::systemText("db.databaseExists");
    case jet::Locked: return runtime::systemText("db.locked");
    case jet::InvalidOperation: return runtime::systemText("db.invalidOperation");
    case jet::NotSupported: return runtime::systemText("db.notSupported");
    case jet::ItemNotFound: return runtime::systemText("db.itemNotFound");
    case jet::RequiredField: return runtime::systemText("db.requiredField");
    case jet::ValidationRule: return runtime::systemText("db.validationRule");
    case jet::UnrecognizedFormat: return runtime::systemText("db.unrecognizedFormat");
    case jet::DatabaseInUse: return runtime::systemText("db.databaseInUse");
    case jet::ObjectClosed: return runtime::systemText("db.objectClosed");
    default: return std::string();
    }
}

}  // namespace

// Looks up the text and settles its first "|", either by putting the subject there or by cutting
// the place out.
std::string jetDescription(long number, std::string_view subject)
{
    std::string text = rawDescription(number);
    if (text.empty()) return runtime::systemText("db.reserved", {std::to_string(number)});
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos) return text;
    if (!subject.empty()) return text.replace(bar, 1, subject);
    // No name to give: drop the quoted place (and the blank before it).
    std::size_t from = bar;
    // The range [from, to) starts as the bar alone and grows over its quotes and one blank. In
    // "Table '|' exists" the bar is at 7, the range ends up as 5 to 9, and "Table exists" remains.
    std::size_t to = bar + 1;
    if (from > 0 && text[from - 1] == '\'') --from;
    if (to < text.size() && text[to] == '\'') ++to;
    if (from > 0 && text[from - 1] == ' ') --from;
    return text.erase(from, to - from);
}

// Overwrites each field of `error`, so nothing of an earlier failure stays behind. The detail is
// copied, so the caller's message buffer need not outlive the call.
bool fail(Error& error, long number, std::string_view subject, int sqliteCode,
          std::string_view detail)
{
    error.number = number;
    error.description = jetDescription(number, subject);
    error.sqliteCode = sqliteCode;
    error.detail = std::string(detail);
    return false;
}

// Tells whether a constraint turned the row down. It relies on the SQLite code given to fail: a
// failure reported without one has code 0 and is not a row refusal, whatever its engine number.
bool isRowRefusal(const Error& error)
{
    // The low byte of an extended code is the primary code: 2067 (SQLITE_CONSTRAINT_UNIQUE) & 0xFF
    // is 19, SQLITE_CONSTRAINT.
    return error.isSet() && (error.sqliteCode & 0xFF) == SQLITE_CONSTRAINT;
}

// Decides in three steps, from the most telling evidence to the least: the system error, the
// extended code, then the primary code, with the message text consulted for the generic
// SQLITE_ERROR.
long jetNumberForSqlite(int extendedCode, std::string_view message, int systemError)
{
    // A full disk or an exhausted quota can surface as an I/O, open or even damaged-file code, so
    // it is checked before those get their own numbers. With other primary codes, such as a
    // constraint failure, the system error is ignored.
    if ((systemError == ENOSPC || systemError == EDQUOT) &&
        ((extendedCode & 0xff) == SQLITE_IOERR || (extendedCode & 0xff) == SQLITE_CANTOPEN ||
         (extendedCode & 0xff) == SQLITE_CORRUPT || (extendedCode & 0xff) == SQLITE_NOTADB))
        return jet::DiskFull;
    // Extended codes go first because the low byte alone cannot tell a duplicate key from a Null
    // in a required field: both reduce to SQLITE_CONSTRAINT.
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID: return jet::DuplicateKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY: return jet::RelatedRecordRequired;
    case SQLITE_CONSTRAINT_NOTNULL: return jet::RequiredField;
    case SQLITE_CONSTRAINT_CHECK: return jet::ValidationRule;
    // SQLite gives this code when the database file was moved or deleted while open, so it is told
    // as a missing file, not as a read-only one.
    case SQLITE_READONLY_DBMOVED: return jet::FileNotFound;
    default: break;
    }
    switch (extendedCode & 0xff) {
    // Constraint kinds without a case above, such as one raised by a trigger, end here.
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
    // SQLite uses this one code for most faults in a statement, so its English message is what
    // tells them apart. The tests depend on that wording, and an empty message falls through to
    // InvalidOperation.
    case SQLITE_ERROR: {
        // An unknown name counts as a parameter without a value, hence this number and not one
        // about columns.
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
