// Descriptions of the runtime's error numbers, in the words the user reads.
#include "runtime/Error.h"

#include "runtime/SystemTexts.h"

namespace runtime {

// The text is looked up anew on each call, so it follows the language set at that moment; a
// description already stored in an Error keeps the language it was made in.
std::string standardDescription(long number)
{
    switch (number) {
    case err::InvalidCall: return systemText("runtime.invalidCall");
    case err::Overflow: return systemText("runtime.overflow");
    case err::SubscriptOutOfRange: return systemText("runtime.subscriptOutOfRange");
    case err::DivisionByZero: return systemText("runtime.divisionByZero");
    case err::TypeMismatch: return systemText("runtime.typeMismatch");
    case err::ObjectNotSet: return systemText("runtime.objectNotSet");
    case err::InvalidUseOfNull: return systemText("runtime.invalidUseOfNull");
    case err::ObjectRequired: return systemText("runtime.objectRequired");
    case err::KeyAlreadyAssociated: return systemText("runtime.keyAlreadyAssociated");
    // The file errors, in the same words as the failures of file operations.
    case 52: return systemText("file.badFileName");
    case 53: return systemText("file.fileNotFound");
    case 57: return systemText("runtime.deviceIoError");
    case 58: return systemText("file.fileExists");
    case 61: return systemText("file.diskFull");
    case 62: return systemText("runtime.inputPastEnd");
    case 70: return systemText("file.permissionDenied");
    case 75: return systemText("file.pathAccess");
    case 76: return systemText("file.pathNotFound");
    // Zero lands here as well, so ask Error::isSet() before describing a number.
    default: return systemText("runtime.applicationDefined");
    }
}

bool fail(Error* error, long number, const std::string& description)
{
    // Without a record to fill, the standard text is not even looked up.
    if (error) {
        error->number = number;
        // Whatever an earlier failure left is overwritten: fail(error, 6) stores 6 with the
        // overflow text, while a non-empty description replaces that text and leaves the number as
        // given.
        error->description = description.empty() ? standardDescription(number) : description;
    }
    return false;
}

}  // namespace runtime
