// One page of a printed document: its blank-form image, its flags, the marks
// it gives values to, its lists, and its own fields (loaded on first use and
// kept for the life of the page).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace db {
class Database;
}

namespace printengine {

class ClsProcesadorImpresion;
class clsDocumentoImpresion;
class clsListaImpresion;

class clsPaginaImpresion : public runtime::Object {
public:
    std::string typeName() const override { return "clsPaginaImpresion"; }

    std::string strDocumento;
    std::string strCodigo;
    std::string strDescripcion;
    std::string strFichero;
    bool booVital = false;
    std::string strTag;
    std::string strOrientacion = "V";
    std::string strNumHoja;
    std::string strAnexo;
    std::string strEspecial;
    std::string strIdPagFtoComun;
    std::int32_t lngNumBarra = 0;
    bool booInicioDeclaracion = false;

    std::int32_t lngOrientacion() const;
    const runtime::CollectionPtr& colListasImpresion() const { return m_colListas; }
    const runtime::CollectionPtr& colListas() const { return m_colListas; }
    bool booEsAnexo() const;
    std::shared_ptr<clsListaImpresion> objListaImpresion(const std::string& p_strCodigo) const;
    std::string strMarca(const std::string& p_strNombre) const;
    void strMarca(const std::string& p_strNombre, const std::string& p_strValor);
    std::string strPropiedadesGrid() const;
    std::string strPropiedadesCampos(ClsProcesadorImpresion& p_objPi, std::int32_t p_lngNum);

    // ---- printing ----
    void ImprimirPaginaPrueba(ClsProcesadorImpresion& p_objPi);
    // One print of the page with its boxes and lists when it is to come out
    // (always asked, vital, a list with lines or a vital box with a value);
    // ends its page.
    void ImprimirPag(ClsProcesadorImpresion& p_objPi, const runtime::Collection& p_Datos, bool p_booImprimirSiempre,
                     const runtime::Collection* p_colDatosListas, bool* p_booPaginaImpresa);
    // One listing page of up to p_lngMax rows, taken from the front of the
    // rows; leaves the page open.
    void ImprimirListado(ClsProcesadorImpresion& p_objPi, const runtime::Collection& p_Datos,
                         runtime::Collection& p_DatosList, std::int32_t p_lngMax, std::int32_t p_lngSalto);
    // The image and every free value of the annex data, which is emptied.
    void ImprimirAnexo(ClsProcesadorImpresion& p_objPi, runtime::Collection& p_Datos);
    void ImprimirPreImpreso(ClsProcesadorImpresion& p_objPi);

    // ---- used inside the engine ----
    bool booAsignarPropiedadesPagina(db::Database& p_Dtb, const clsDocumentoImpresion& p_Documento,
                                     const runtime::Collection& p_Fila, const std::string& p_strTablaListas,
                                     const std::string& p_strTablaCampos, const std::string& p_strTablaPartidasMaestro);
    // The page's own fields (none of a list), loaded once; none on failure.
    runtime::CollectionPtr colCampos(ClsProcesadorImpresion& p_objPi);
    std::string strRutaPreimpreso(const ClsProcesadorImpresion& p_objPi) const;
    bool booAgregarMarca(const std::string& p_strNombre, const std::string& p_strValor);

private:
    void ImprimirContenidoPagina(ClsProcesadorImpresion& p_objPi, const runtime::Collection& p_Datos,
                                 const runtime::Collection* p_colDatosListas);
    void ImprimirPaginaListado(ClsProcesadorImpresion& p_objPi, const runtime::Collection& p_Datos,
                               runtime::Collection& p_DatosList, std::int32_t p_lngMax, std::int32_t p_lngSalto);
    bool booAlgunCampoVitalConValor(ClsProcesadorImpresion& p_objPi, const runtime::Collection& p_Datos,
                                    const char* p_strTitulo);
    bool booAsignarMarcas(const std::string& p_strMarcas, const clsDocumentoImpresion& p_Documento);
    bool booCargarListas(db::Database& p_Dtb, const clsDocumentoImpresion& p_Documento,
                         const std::string& p_strTablaListas, const std::string& p_strTablaCampos,
                         const std::string& p_strTablaPartidasMaestro);
    std::pair<std::string, std::string>* markOf(const std::string& p_strNombre);

    std::vector<std::pair<std::string, std::string>> m_marcas;  // name, value
    runtime::CollectionPtr m_colListas;
    runtime::CollectionPtr m_colCampos = runtime::Collection::create();
};

}  // namespace printengine
