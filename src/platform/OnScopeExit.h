// A step run when a scope is left, whether by its end, a return or a
// failure thrown through it: for what must follow a piece of work however
// that work ends. The step must not throw.
#pragma once

#include <utility>

namespace platform {

template <class Step>
class OnScopeExit {
public:
    explicit OnScopeExit(Step step) : step_(std::move(step)) {}
    OnScopeExit(const OnScopeExit&) = delete;
    OnScopeExit& operator=(const OnScopeExit&) = delete;
    ~OnScopeExit() { step_(); }

private:
    Step step_;
};

}  // namespace platform
