// The one place where a failed step is caught. An operation runs each of its
// steps through `guarded`: a failure is shown through the user interface with
// its description as text and the operation's title as caption, and the step
// reports false so the operation goes on as it says. `quietly` is the same
// without the box; `catchFailure` hands the failure to the caller instead.
#pragma once

#include "platform/UserInterface.h"
#include "runtime/Error.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform {

// A failure raised inside an operation, with the system's error number and
// description (0 when the failure has no number of its own).
class Failure : public std::exception {
public:
    Failure() = default;
    explicit Failure(std::string description, int number = 0)
        : number_(number), description_(std::move(description)) {}

    int number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

private:
    int number_ = 0;
    std::string description_;
};

// The failure that a caught exception stands for: a Failure as it is, a
// standard exception with its message, out of memory as the system's error 7.
Failure failureOf(std::exception_ptr caught);

// The failure that a runtime error record stands for: its number, and its
// description or, when it has none, the runtime's standard one for the
// number. The database layer's errors have the same pair in
// platform/db/DbFailure.h.
Failure failureOf(const runtime::Error& error);
[[noreturn]] void raiseFailure(const runtime::Error& error);
// A runtime error number with its standard description.
[[noreturn]] void raiseFailure(long runtimeNumber);
// Raises the error when the runtime operation that filled it failed.
inline void check(bool ok, const runtime::Error& error)
{
    if (!ok) raiseFailure(error);
}

namespace detail {
// Runs the step; the result is the step's own when it returns something
// convertible to bool, else true. The failure is made only when the step
// throws (false then), so that a step on a hot path pays for none.
template <class Step>
bool runStep(Step& step, std::optional<Failure>& caught) {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Step&>>) {
            step();
            return true;
        } else {
            return static_cast<bool>(step());
        }
    } catch (...) {
        caught.emplace(failureOf(std::current_exception()));
        return false;
    }
}
}  // namespace detail

// Runs the step; any exception becomes `caught` and the result false.
template <class Step>
bool catchFailure(Step&& step, Failure& caught) {
    std::optional<Failure> failure;
    const bool result = detail::runStep(step, failure);
    if (failure) caught = std::move(*failure);
    return result;
}

// Shows a caught failure: its description as text, the operation's title.
void showFailure(const Failure& failure, const std::string& title, int style = vb::Information);

// The title is only read when there is a failure to show.
template <class Step>
bool guarded(std::string_view title, Step&& step, int style = vb::Information) {
    std::optional<Failure> caught;
    const bool result = detail::runStep(step, caught);
    if (caught) showFailure(*caught, std::string(title), style);
    return result;
}

template <class Step>
bool quietly(Step&& step) {
    std::optional<Failure> ignored;
    return detail::runStep(step, ignored);
}

}  // namespace platform
