/*
 * Records what the print engine sends to a common format writer, so that tests can inspect the
 * file name, pages and lists without a file being made.
 */
#include "support/CommonFormatRecorder.h"

#include "runtime/Text.h"

namespace printengine {

bool CommonFormatRecorder::booCrear(const std::string& p_strFichero, const runtime::CollectionPtr&)
{
    // A second file is refused while one is open. After closing, another may be started, and the
    // recorded pages and lists stay.
    if (creado && !cerrado) return false;
    fichero = p_strFichero;
    creado = true;
    cerrado = false;
    return true;
}

bool CommonFormatRecorder::booCerrar()
{
    cerrado = true;
    return true;
}

bool CommonFormatRecorder::booEscribirColeccion(const std::vector<std::string>& p_colRegistros)
{
    paginas.push_back(p_colRegistros);
    return true;
}

void CommonFormatRecorder::ConversionArdena_Comun(std::int32_t p_lngNumParArdena, std::int32_t p_lngNumSecArdena,
                                                  std::int32_t& p_lngNumParComun, std::int32_t& p_lngNumSecComun,
                                                  std::string&, std::string&)
{
    // Numbers pass through unchanged, and the two texts are left alone.
    p_lngNumParComun = p_lngNumParArdena;
    p_lngNumSecComun = p_lngNumSecArdena;
}

bool CommonFormatRecorder::booListaRegistrada(const std::string& p_strKey) const
{
    // Keys carry the number suffix, so the caller must include it.
    const std::string key = runtime::trimUpper(p_strKey);
    for (const auto& lista : listas)
        if (lista.first == key) return true;
    return false;
}

bool CommonFormatRecorder::booAgregarDatosLista(const std::string& p_strLista, const BoxLines& p_colDatos,
                                                std::int32_t p_lngND_Comun)
{
    // For example, abc with number 3 is kept as ABC_3.
    listas.emplace_back(runtime::trimUpper(p_strLista) + "_" + std::to_string(p_lngND_Comun), p_colDatos);
    return true;
}

InstalledCommonFormatRecorder::InstalledCommonFormatRecorder()
    : m_previous(installCommonFormatWriter([this] {
          auto made = std::make_unique<CommonFormatRecorder>();
          // The caller owns the recorder; last merely points to the newest one.
          last = made.get();
          return made;
      }))
{
}

// Puts back the writer that was installed before.
InstalledCommonFormatRecorder::~InstalledCommonFormatRecorder() { installCommonFormatWriter(std::move(m_previous)); }

}  // namespace printengine
