// The one place that makes common-format writers, and the writer that stands
// in until the common-format library installs its own.
#include "printengine/clsFicFC_XML.h"

#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"

namespace printengine {

namespace {

CommonFormatFactory& factory()
{
    static CommonFormatFactory current;
    return current;
}

// Without the common-format library no file of it can be made: the creation
// says so and fails, and so does everything after it.
class WriterSinInstalar final : public clsFicFC_XML, public clsGeneradorFtoComun, public clsInfoListasXML {
public:
    bool booCrear(const std::string&, const runtime::CollectionPtr&) override
    {
        platform::MsgBox(runtime::systemText("printengine.componentNotInstalled", {"clsFicFC_XML"}),
                         platform::vb::Critical);
        return false;
    }
    bool booCerrar() override { return false; }
    bool booEscribirColeccion(const std::vector<std::string>&) override { return false; }
    clsGeneradorFtoComun& objGeneradorFtoComun() override { return *this; }
    clsInfoListasXML& objInfoListasXML() override { return *this; }
    std::string strModelo() const override { return {}; }
    void ConversionArdena_Comun(std::int32_t p_lngNumParArdena, std::int32_t p_lngNumSecArdena,
                                std::int32_t& p_lngNumParComun, std::int32_t& p_lngNumSecComun, std::string&,
                                std::string&) override
    {
        p_lngNumParComun = p_lngNumParArdena;
        p_lngNumSecComun = p_lngNumSecArdena;
    }
    bool booListaRegistrada(const std::string&) const override { return false; }
    bool booAgregarDatosLista(const std::string&, const BoxLines&, std::int32_t) override { return false; }
};

}  // namespace

CommonFormatFactory installCommonFormatWriter(CommonFormatFactory next)
{
    CommonFormatFactory previous = std::move(factory());
    factory() = std::move(next);
    return previous;
}

std::unique_ptr<clsFicFC_XML> newCommonFormatWriter()
{
    if (factory()) return factory()();
    return std::make_unique<WriterSinInstalar>();
}

}  // namespace printengine
