// The common-format writer that tests install: it keeps every line and list
// it is handed, and writes nothing.
#pragma once

#include "printengine/clsFicFC_XML.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace printengine {

// Keeps what it is handed. Its model code is set by whoever
// made it; box numbers pass unchanged.
class CommonFormatRecorder : public clsFicFC_XML, public clsGeneradorFtoComun, public clsInfoListasXML {
public:
    std::string modelo;
    std::string fichero;
    bool creado = false;
    bool cerrado = false;
    std::vector<std::vector<std::string>> paginas;               // one batch per page handed over
    std::vector<std::pair<std::string, BoxLines>> listas;        // list key, box lines, in order

    bool booCrear(const std::string& p_strFichero, const runtime::CollectionPtr& p_colValores) override;
    bool booCerrar() override;
    bool booEscribirColeccion(const std::vector<std::string>& p_colRegistros) override;
    clsGeneradorFtoComun& objGeneradorFtoComun() override { return *this; }
    clsInfoListasXML& objInfoListasXML() override { return *this; }

    std::string strModelo() const override { return modelo; }
    void ConversionArdena_Comun(std::int32_t p_lngNumParArdena, std::int32_t p_lngNumSecArdena,
                                std::int32_t& p_lngNumParComun, std::int32_t& p_lngNumSecComun, std::string&,
                                std::string&) override;
    bool booListaRegistrada(const std::string& p_strKey) const override;
    bool booAgregarDatosLista(const std::string& p_strLista, const BoxLines& p_colDatos,
                              std::int32_t p_lngND_Comun) override;
};

// Installs a factory of recorders while it lives; the last one made is at
// hand (null before the first).
class InstalledCommonFormatRecorder {
public:
    InstalledCommonFormatRecorder();
    ~InstalledCommonFormatRecorder();
    InstalledCommonFormatRecorder(const InstalledCommonFormatRecorder&) = delete;
    InstalledCommonFormatRecorder& operator=(const InstalledCommonFormatRecorder&) = delete;
    CommonFormatRecorder* last = nullptr;

private:
    CommonFormatFactory m_previous;
};

}  // namespace printengine
