// Conversion of caught exceptions into failures and their display.
#include "platform/Failure.h"

#include "platform/FailureCause.h"
#include "runtime/SystemTexts.h"

#include <filesystem>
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

void showFailure(const Failure& failure, const std::string& title, int style) {
    // The box itself must never turn a handled failure into a new one.
    try {
        MsgBox(failure.description(), style, title);
    } catch (...) {
    }
}

}  // namespace platform
