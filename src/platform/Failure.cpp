// Conversion of caught exceptions into failures and their display.
#include "platform/Failure.h"

#include "platform/FailureCause.h"
#include "runtime/SystemTexts.h"

#include <cctype>
#include <filesystem>
#include <iostream>
#include <new>
#include <system_error>

namespace platform {

Failure failureOf(std::exception_ptr caught) {
    try {
        if (caught) std::rethrow_exception(caught);
    } catch (const Failure& failure) {
        return failure;
    } catch (const std::bad_alloc&) {
        return Failure(runtime::systemText("platform.outOfMemory"), 7);
    } catch (const std::filesystem::filesystem_error& error) {
        // The library's own text is English: the cause is told from ours.
        return fileFailure(error.code(), error.path1().string());
    } catch (const std::system_error& error) {
        return fileFailure(error.code(), "");
    } catch (const std::exception& exception) {
        return Failure(exception.what());
    } catch (...) {
    }
    return Failure(runtime::systemText("platform.unexpectedError"));
}

Failure failureOf(const runtime::Error& error) {
    if (error.description.empty() && error.number != 0)
        return Failure(runtime::standardDescription(error.number), static_cast<int>(error.number));
    return Failure(error.description, static_cast<int>(error.number));
}

void raiseFailure(const runtime::Error& error) { throw failureOf(error); }

void raiseFailure(long runtimeNumber) {
    runtime::Error error;
    error.number = runtimeNumber;
    throw failureOf(error);
}

bool looksLikeOperationName(std::string_view title) {
    // A word of the code, not of the user: no blank, and a capital after a
    // small letter ("booCALCULAR"), an underscore ("cmd_Click") or one of
    // the marks the code's own names use ("MDI:Load", "PAN->MEM").
    if (title.empty() || title.find(' ') != std::string_view::npos) return false;
    if (title.find_first_of("_:>") != std::string_view::npos) return true;
    for (std::size_t i = 1; i < title.size(); ++i)
        if (std::islower(static_cast<unsigned char>(title[i - 1])) && std::isupper(static_cast<unsigned char>(title[i])))
            return true;
    return false;
}

void showFailure(const Failure& failure, const std::string& title, int style) {
    // The box itself must never turn a handled failure into a new one.
    try {
        // The operation's own name is the developer's: it goes to the log,
        // and the box takes the program's title, as a box of no window does.
        if (looksLikeOperationName(title)) {
            std::clog << title << ": " << failure.description() << '\n';
            MsgBox(failure.description(), style, std::string());
        } else {
            MsgBox(failure.description(), style, title);
        }
    } catch (...) {
    }
}

}  // namespace platform
