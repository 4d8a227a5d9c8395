// The failure record of the runtime value types: a number in the system's
// runtime numbering (6 overflow, 9 subscript out of range, 13 type mismatch...)
// and its description. Failing operations return false and fill an Error when
// the caller passes one; nothing is thrown.
#pragma once

#include <string>

namespace runtime {

// Error numbers of the system's runtime that these types report.
namespace err {
inline constexpr long InvalidCall = 5;         // invalid procedure call or argument
inline constexpr long Overflow = 6;
inline constexpr long SubscriptOutOfRange = 9;
inline constexpr long DivisionByZero = 11;
inline constexpr long TypeMismatch = 13;
inline constexpr long ObjectNotSet = 91;       // object variable not set
inline constexpr long InvalidUseOfNull = 94;
inline constexpr long ObjectRequired = 424;
inline constexpr long KeyAlreadyAssociated = 457;
}  // namespace err

struct Error {
    long number = 0;
    std::string description;

    bool isSet() const { return number != 0; }
    void clear()
    {
        number = 0;
        description.clear();
    }
};

// The runtime's own description of an error number, as the user sees it, in
// the program's language; an unknown number gives "Error definido por la
// aplicación o por el objeto".
std::string standardDescription(long number);

// Fills *error (when not null) with the number and its standard description,
// or with the given description when it is not empty. Always returns false,
// so that a failing operation can end with `return fail(error, err::Overflow);`.
bool fail(Error* error, long number, const std::string& description = std::string());

}  // namespace runtime
