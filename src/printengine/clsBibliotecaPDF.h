// One PDF library: a PDF file delivered with the program whose pages are the
// blank forms, and which page holds the form of each page image.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace printengine {

class clsBibliotecaPDF {
public:
    struct Pagina {
        std::string BIBLIOTECA;
        std::string NUM_PAGINA;
        std::string FICHERO_WMF;
    };
    std::string strCodigo;
    std::string strDescripcion;
    std::string strFicheroPDF;
    // The pages in page order: page n is the n-th.
    std::vector<Pagina> colPaginas;

    // False when the key is already a page of the library.
    bool booAgregarPagina(const Pagina& p_Pagina, const std::string& p_strClave);
    // The page under the key, or none.
    const Pagina* objPagina(const std::string& p_strClave) const;

private:
    std::map<std::string, std::size_t> m_indice;
};

// The key of a page image: its file name without folder and extension,
// trimmed and in capitals ("Forms/m1.wmf" and " M1 " are both "M1").
std::string strClavePagina(const std::string& p_strFichero);

}  // namespace printengine
