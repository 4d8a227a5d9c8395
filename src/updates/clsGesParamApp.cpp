#include "updates/clsGesParamApp.h"

#include "platform/Failure.h"
#include "updates/MexlunTexts.h"
#include "updates/ParamAppDialog.h"
#include "updates/UpdatesWindows.h"

clsGesParamApp::clsGesParamApp()
{
    m_operaciones.add("Gestionar", -1, [this](platform::Arguments& a, runtime::Variant&, runtime::Error* error) {
        if (a.size() < 8 || a.size() > 9) return runtime::fail(error, 450);
        std::string text[5];
        for (int i = 0; i < 5; ++i) a[static_cast<std::size_t>(i)].toString(text[i]);
        std::int32_t version[3] = {};
        for (int i = 0; i < 3; ++i) a[static_cast<std::size_t>(5 + i)].toLong(version[i]);
        bool backup = true;
        if (a.size() == 9) a[8].toBoolean(backup);
        Gestionar(text[0], text[1], text[2], text[3], text[4], version[0], version[1], version[2], backup);
        return true;
    });
}

bool clsGesParamApp::invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                            runtime::Error* error)
{
    return m_operaciones.invoke(operation, arguments, result, error);
}

void clsGesParamApp::Gestionar(const std::string& p_strIdioma, const std::string& p_strINI, const std::string& p_strBdW,
                               const std::string& p_strBdN, const std::string& p_strEXE, std::int32_t p_lngAppMajor,
                               std::int32_t p_lngAppMinor, std::int32_t p_lngAppRevision, bool p_booHabiliarCSA)
{
    platform::guarded("Gestionar", [&] {
        auto messages = std::make_shared<clsGesMsgDll>();
        messages->strIdioma = p_strIdioma;
        platform::guarded("CargarMensajes", [&] { updates::CargarTextos(*messages, "PARSAPP", updates::textosParsApp()); });
        ParamAppDialog dialog;
        dialog.objGesMsg = messages;
        dialog.booHabilitarCSA = p_booHabiliarCSA;
        dialog.strBaseDatosEscritura = p_strBdW;
        dialog.strBaseDatosRed = p_strBdN;
        dialog.strIni = p_strINI;
        dialog.strArchivoExe = p_strEXE;
        dialog.lngAppMajor = p_lngAppMajor;
        dialog.lngAppMinor = p_lngAppMinor;
        dialog.lngAppRevision = p_lngAppRevision;
        if (updates::UpdatesWindows* windows = updates::ventanas()) windows->MostrarParametros(dialog);
    });
}
