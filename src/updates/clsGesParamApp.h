// The application settings: shows the settings dialog over the program INI
// in the caller's language, and returns once it has closed.
#pragma once

#include "platform/Dispatchable.h"
#include "runtime/Object.h"

#include <cstdint>
#include <string>

class clsGesParamApp : public runtime::Object, public platform::Dispatchable {
public:
    clsGesParamApp();

    void Gestionar(const std::string& p_strIdioma, const std::string& p_strINI, const std::string& p_strBdW,
                   const std::string& p_strBdN, const std::string& p_strEXE, std::int32_t p_lngAppMajor,
                   std::int32_t p_lngAppMinor, std::int32_t p_lngAppRevision, bool p_booHabiliarCSA = true);

    std::string typeName() const override { return "clsGesParamApp"; }
    bool invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                runtime::Error* error = nullptr) override;

private:
    platform::Dispatcher m_operaciones;
};
