// Failures of the database layer, numbered as the desktop engine the program
// was written for numbers them (3022 duplicate key, 3356 file in use...), with
// a Castilian description in that engine's words. SQLite results are mapped
// onto these numbers in one place (JetError.cpp); callers test numbers only.
#pragma once

#include <string>
#include <string_view>

namespace db {

// Engine error numbers the program tells apart or reports.
namespace jet {
inline constexpr long InvalidArgument = 3001;      // argument not valid
inline constexpr long TableExists = 3010;          // table already exists
inline constexpr long ObjectExists = 3012;         // object (query, index) already exists
inline constexpr long DuplicateKey = 3022;         // duplicate value in a unique index or key
inline constexpr long FileNotFound = 3024;         // database file not found
inline constexpr long DiskFull = 3026;
inline constexpr long ReadOnly = 3027;             // database or object is read-only
inline constexpr long OutOfMemory = 3035;
inline constexpr long InvalidPath = 3044;          // folder of the file does not exist
inline constexpr long FileInUse = 3045;            // file already in use (exclusive open refused)
inline constexpr long CannotOpen = 3051;           // file cannot be opened (permissions)
inline constexpr long CorruptDatabase = 3049;      // damaged file
inline constexpr long TooFewParameters = 3061;     // unknown name: taken as a parameter
inline constexpr long SelectNotExecutable = 3065;  // Execute given a query that returns rows
inline constexpr long SyntaxError = 3075;          // syntax error in the statement
inline constexpr long TableNotFound = 3078;        // no such table or query
inline constexpr long UndefinedFunction = 3085;    // unknown function in an expression
inline constexpr long RecordDeleted = 3167;        // the current record was deleted
inline constexpr long RelatedRecordsExist = 3200;  // delete/change refused: related records
inline constexpr long RelatedRecordRequired = 3201;  // add/change refused: parent missing
inline constexpr long DatabaseExists = 3204;       // create over an existing file
inline constexpr long Locked = 3218;               // could not update; locked
inline constexpr long InvalidOperation = 3219;
inline constexpr long NotSupported = 3251;         // operation not valid for this object
inline constexpr long ItemNotFound = 3265;         // item not found in this collection
inline constexpr long RequiredField = 3314;        // NOT NULL column given Null
inline constexpr long ValidationRule = 3317;       // CHECK constraint refused the value
inline constexpr long UnrecognizedFormat = 3343;   // not a database file
inline constexpr long DatabaseInUse = 3356;        // file held exclusively by another user
inline constexpr long ObjectClosed = 3420;         // object no longer set (closed)
inline constexpr long NoCurrentRecord = 3021;
}  // namespace jet

// One failure of the layer. `number` is the engine number above (0 = none);
// `description` is what the user is shown. `sqliteCode` and `detail` keep the
// underlying SQLite result for logs and tests; nobody branches on them.
struct Error {
    long number = 0;
    std::string description;
    int sqliteCode = 0;   // extended result code, 0 when the failure is the layer's own
    std::string detail;   // SQLite's message, or empty

    bool isSet() const { return number != 0; }
    void clear()
    {
        number = 0;
        description.clear();
        sqliteCode = 0;
        detail.clear();
    }
};

// The engine's Castilian description of `number`, with `subject` (a file,
// table or field name) put where the text names one. Unknown numbers give
// "Error reservado (n); no hay ningún mensaje para este error.".
std::string jetDescription(long number, std::string_view subject = {});

// Fills `error` with `number`, its description and the optional SQLite
// details; always returns false, so that `return fail(error, ...)` ends a
// failing operation.
bool fail(Error& error, long number, std::string_view subject = {}, int sqliteCode = 0,
          std::string_view detail = {});

// The engine number for a SQLite result code (extended codes understood).
// Constraint failures that need the statement to tell a missing parent from
// existing children are resolved by the connection; here FOREIGN KEY gives
// 3201.
// `systemError` is the operating system's error behind the code, when the
// connection has one (sqlite3_system_errno): a full disk is told as one
// whatever the I/O step SQLite was at.
long jetNumberForSqlite(int extendedCode, std::string_view message = {}, int systemError = 0);

}  // namespace db
