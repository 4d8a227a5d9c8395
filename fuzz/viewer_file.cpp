// The file viewer's reading of a file: the input is any file a user may pick
// in the viewer, plain or the file of an online-filing archive. Its lines
// (cut when overlong) and their "<SUBREG" records are read into the tree
// against the official formats and record types, and listed; every node
// must point into the file, after its parent, sit among its parent's
// children at its row, and the record read again at its position must be
// the line that made it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "viewer/ArbolVisor.h"
#include "viewer/ListadoVisor.h"
#include "viewer/VisorLineas.h"
#include "viewer/clsVisor.h"

namespace {

viewer::clsVisor* g_visor = nullptr;

class Discarding final : public viewer::SalidaListado {
public:
    void Linea(bool, const std::string& texto, std::int32_t) override { bytes += texto.size(); }
    std::size_t bytes = 0;
};

void check(const std::string& path, bool internet)
{
    viewer::ArbolVisor arbol;
    std::int64_t last = -1;
    std::int64_t length = 0;
    viewer::CargarArbolVisor(*g_visor, path, internet, arbol, [&](std::int64_t read, std::int64_t total) {
        if (read > total || read < last) std::abort();
        last = read;
        length = total;
        return false;
    });
    // One reader for every input: it keeps its buffer.
    static viewer::LectorLineas lector;
    if (!arbol.nodos.empty() && !lector.booAbrir(path)) std::abort();
    for (std::size_t i = 0; i < arbol.nodos.size(); ++i) {
        const viewer::NodoVisor& nodo = arbol.nodos[i];
        if (nodo.lngPosicion < 0 || nodo.lngPosicion >= length) std::abort();
        if (nodo.intPadre >= static_cast<std::int32_t>(i)) std::abort();
        // Each node sits where its parent's children say, and its text is
        // made from what the load kept.
        const std::vector<std::int32_t>& hermanos = arbol.hijos(nodo.intPadre);
        if (nodo.intFila < 0 || static_cast<std::size_t>(nodo.intFila) >= hermanos.size() ||
            hermanos[static_cast<std::size_t>(nodo.intFila)] != static_cast<std::int32_t>(i))
            std::abort();
        if (arbol.strTexto(static_cast<std::int32_t>(i)).size() > 4 * viewer::kLongitudMaximaLinea) std::abort();
        std::string line;
        std::int64_t at = 0, read = 0;
        if (!lector.booSituar(nodo.lngPosicion) || !lector.booLeerLinea(line, at, read) || at != nodo.lngPosicion)
            std::abort();
        if (internet && !viewer::booLineaSubreg(line)) std::abort();
    }
    lector.Cerrar();
    Discarding listing;
    viewer::booListarFichero(*g_visor, path, internet, listing);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    static viewer::clsVisor visor;
    visor.strBDL = fuzzsupport::programFolder() + "/TQ340R14.MDB";
    visor.strTablaFormatoEntrada = "WV_FORMATO_ENTRADA";
    visor.strMascaraFicDisquete = "*.340";
    visor.strMascaraFicInternet = "*.zip";
    if (!visor.booInicializar()) std::abort();
    g_visor = &visor;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input = fuzzsupport::tempFolder() + "/visor.340";
    if (!fuzzsupport::writeFile(input, fuzzsupport::text(data, size))) return 0;
    check(input, false);
    check(input, true);
    return 0;
}
