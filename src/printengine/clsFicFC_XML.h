// What the page-record writer asks of the common-format writer: the file of
// data lines, its format generator (the return's model and the translation of
// box numbers) and its collector of list lines. The common-format library
// provides the real writer through installCommonFormatWriter; until it does,
// the writer made refuses to create its file, saying what is missing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Collection.h"

namespace printengine {

// The lines of one box, each under its element name (CODIGO, SECUENCIA...);
// the opening and closing lines carry an empty name.
using BoxLines = std::vector<std::pair<std::string, std::string>>;

class clsGeneradorFtoComun {
public:
    virtual ~clsGeneradorFtoComun() = default;
    virtual std::string strModelo() const = 0;
    // Box number and sequence of the print definitions into those of the
    // common format; without a conversion row they come back unchanged and
    // the two texts are left alone.
    virtual void ConversionArdena_Comun(std::int32_t p_lngNumParArdena, std::int32_t p_lngNumSecArdena,
                                        std::int32_t& p_lngNumParComun, std::int32_t& p_lngNumSecComun,
                                        std::string& p_strTipoComun, std::string& p_strValorErrorConversion) = 0;
};

class clsInfoListasXML {
public:
    virtual ~clsInfoListasXML() = default;
    virtual bool booListaRegistrada(const std::string& p_strKey) const = 0;
    virtual bool booAgregarDatosLista(const std::string& p_strLista, const BoxLines& p_colDatos,
                                      std::int32_t p_lngND_Comun) = 0;
};

class clsFicFC_XML {
public:
    virtual ~clsFicFC_XML() = default;
    std::string strBD;
    virtual bool booCrear(const std::string& p_strFichero, const runtime::CollectionPtr& p_colValoresObjetoPropiedad) = 0;
    virtual bool booCerrar() = 0;
    // Each line in order; false at the first that fails.
    virtual bool booEscribirColeccion(const std::vector<std::string>& p_colRegistros) = 0;
    virtual clsGeneradorFtoComun& objGeneradorFtoComun() = 0;
    virtual clsInfoListasXML& objInfoListasXML() = 0;
};

using CommonFormatFactory = std::function<std::unique_ptr<clsFicFC_XML>()>;
// Installs the maker of common-format writers; an empty factory puts back the
// writer that refuses. Returns the previous one.
CommonFormatFactory installCommonFormatWriter(CommonFormatFactory factory);
std::unique_ptr<clsFicFC_XML> newCommonFormatWriter();

}  // namespace printengine
