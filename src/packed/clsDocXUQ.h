// One packed client document in memory: the print records of one printed
// document as they were read, the pages and fields built from them (with the
// draft mark when the document's variables ask for it), its variables, and
// the save into a new packed file (container, Base64, zip through the host).
#pragma once

#include "packed/VariablesDocumento.h"
#include "packed/clsFicIMP.h"
#include "printengine/B_FUN_IMAGEN.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace packed {

class clsGesDocXUQ;

class clsDocXUQ {
public:
    std::string strArchivo;
    std::optional<printengine::PropertyCollection> colPropiedades;
    std::vector<printengine::PaginaAlmacenada> colPaginas;
    std::shared_ptr<VariablesDocumento> colVariablesInternet = std::make_shared<VariablesDocumento>();

    bool booGenerarFicheroRIM(std::string& p_strFichero, ListaLog& p_colInforme) const;
    std::int32_t lngNumRegsRIM() const { return static_cast<std::int32_t>(m_colRegistros.size()); }
    // One image per distinct page code, in the order of their first pages;
    // nothing when a page's image is not in the library.
    std::optional<std::vector<PreimpresoWMF>> colPreimpresosWMF(const std::string& p_strBiblioteca) const;
    bool booGuardar(const std::string& p_strFichero, clsGesDocXUQ& p_objGesDoc) const;
    std::string strVariableInternet(const std::string& p_strNombre) const;
    std::string strCodigoDocumento() const;
    std::string strVersionDocumento() const;

    // For the manager: one print record. The second takes the text over
    // when it keeps it, and leaves it as it was when it refuses it.
    bool booAgregarRegistroImpresion(const std::string& p_strRegistro);
    bool booAgregarRegistroImpresion(std::string&& p_strRegistro);

    // The pairs of a record read ahead of the document, on any thread. The
    // boxes of its repeated names are shown when the document takes it, so
    // a document fed these takes its records just as it would one by one.
    struct RegistroLeido {
        bool leido = false;  // false: read when taken
        std::optional<printengine::PropertyCollection> propiedades;
        std::size_t repetidos = 0;
    };
    // The records of a load read ahead, on a few threads for a long one.
    static std::vector<RegistroLeido> colLeerRegistros(const std::vector<std::string>& p_colRegistros);
    bool booAgregarRegistroImpresion(std::string&& p_strRegistro, RegistroLeido&& p_leido);

    static constexpr const char* kTextoBorradorE = "Paperan Aurkezteko Kopia Baliogaea";
    static constexpr const char* kTextoBorradorC = "Copia no válida para presentación en papel";

private:
    // Takes the text over when it keeps it.
    bool booAgregar(std::string& p_strRegistro, RegistroLeido* p_leido);
    void AgregarCampo(std::vector<printengine::PropertyCollection>& p_colCampos, const std::string& p_strTipo,
                      std::int32_t p_lngX, std::int32_t p_lngY, const std::string& p_strValor);

    std::vector<std::string> m_colRegistros;
};

// The library path of a page image, when code, version and image name are
// each one plain name; "" otherwise.
std::string strRutaBibliotecaPagina(const std::string& p_strBiblioteca,
                                    const printengine::PropertyCollection& p_colDOC,
                                    const printengine::PaginaAlmacenada& p_Pagina);

}  // namespace packed
