// A shared library opened by its shared-object name, and its functions taken
// by name: for the layers that open a library on first use instead of linking
// it, so that the program loads it only when it is needed. It stays open.
#pragma once

#include <dlfcn.h>

#include <string>

namespace platform {

class SharedLibrary {
public:
    explicit SharedLibrary(const char* p_soname) : m_handle(::dlopen(p_soname, RTLD_NOW | RTLD_LOCAL))
    {
        if (m_handle) return;
        // The library's name: the loader's own text is English, for no box.
        ::dlerror();
        m_failure = p_soname;
    }

    // Takes one function; the first one missing (or the library itself)
    // becomes the failure.
    template <class Function>
    void load(Function& p_function, const char* p_name)
    {
        p_function = m_handle ? reinterpret_cast<Function>(::dlsym(m_handle, p_name)) : nullptr;
        if (!p_function && m_failure.empty()) m_failure = p_name;
    }

    bool complete() const { return m_failure.empty(); }
    const std::string& failure() const { return m_failure; }

private:
    void* m_handle;
    std::string m_failure;
};

}  // namespace platform
