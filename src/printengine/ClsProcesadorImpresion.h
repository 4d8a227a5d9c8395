// The print processor: loads one document definition (documents, pages and,
// through the pages, their lists and fields) from definition tables of the
// caller's database, and is the object through which pages, fields and lists
// print: they read its output mode, page-record writer, folder, fonts and
// flags. Processors made for an output mode share the loaded definitions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Collection.h"
#include "runtime/Object.h"

class clsGesMSG;

namespace db {
class Database;
}

namespace printengine {

class F_PROCESADOR_DOC;
class clsGestorImpresionPDF;
class clsPaginaImpresion;

class ClsProcesadorImpresion : public runtime::Object {
public:
    ClsProcesadorImpresion();
    ~ClsProcesadorImpresion() override;
    std::string typeName() const override { return "ClsProcesadorImpresion"; }

    std::string strSeparadorFicheroCarga = "@";
    std::string strGrupo;
    std::string strIDContenido;
    std::shared_ptr<std::vector<std::string>> colCarpetasTemporales = std::make_shared<std::vector<std::string>>();
    // Removes every temporary folder of page-record files made here, then
    // forgets them; never fails.
    void DestruirCarpetasTemporales();

    bool booModoGeneracionFicXML() const;
    const runtime::CollectionPtr& colPaginas() const { return m_colPaginas; }
    bool booDesarrollo() const { return m_lngRevision > 0; }
    std::string strVersionAplicacion() const;

    bool booIniciar(db::Database& p_Dtb, const std::string& p_strIdioma, const std::string& p_strDocumento,
                    const std::string& p_strCarpetaWMF, const std::string& p_strCodigoAplicacion,
                    std::int32_t p_lngAppMajor, std::int32_t p_lngAppMinor, std::int32_t p_lngAppRevision,
                    const std::string& p_strTablaImpresosDocumentos = "WV_DEFIMP_DOCUMENTOS",
                    const std::string& p_strTablaImpresosPaginas = "WV_DEFIMP_PAGINAS",
                    const std::string& p_strTablaImpresosCampos = "WV_DEFIMP_CAMPOS",
                    const std::string& p_strTablaImpresosListas = "WV_DEFIMP_LISTAS",
                    const std::string& p_strTablaMensajes = "WV_MENSAJES_PROIMP",
                    const std::string& p_strTablaPartidasMaestro = "PARTIDAS MAESTRO");

    const std::string& strCarpetaWMF() const { return m_strCarpetaWMF; }
    const std::string& strCodigoAplicacion() const { return m_strCodigoAplicacion; }
    void strImpresora(const std::string& p_strImpresora);
    const std::string& strImpresora() const { return m_strImpresora; }
    std::int32_t lngOrientacion() const { return m_lngOrientacion; }
    void lngOrientacion(std::int32_t p_lngOrientacion);
    void TipoLetra(const std::string& p_strTipoLetra);
    std::string strTipoLetra() const;
    void TamañoLetra(const std::string& p_strTamaño);
    double dblTamañoLetra() const { return m_dblTamañoLetra; }
    void Copias(const std::string& p_strCopias);
    std::int32_t lngCopias() const { return m_lngCopias; }
    std::int32_t lngNumPaginas() const;
    std::int32_t lngNumCampos(const std::string& p_strCodigo);
    std::string strCodigoPagina(std::int16_t p_intPagina) const;
    std::shared_ptr<clsPaginaImpresion> objPagina(const std::string& p_strCodigo) const;
    runtime::CollectionPtr colCamposPagina(const std::string& p_strCodigo);
    std::string strPaginaGrid(std::int16_t p_intPagina) const;
    std::string strCamposGrid(ClsProcesadorImpresion& p_objPi, const std::string& p_strPagina,
                              std::int32_t p_lngNumCampo);
    const runtime::CollectionPtr& colPaginasNormales() const { return m_colPaginasNormales; }
    const runtime::CollectionPtr& colPaginasAnexo() const { return m_colPaginasAnexo; }
    const std::shared_ptr<clsGesMSG>& objGesMensajes() const { return m_objGesMensajes; }
    bool booEsPaginaAnexo(const std::string& p_strCodigoPagina) const;
    std::string strPaginaInicioDeclaracion() const;

    // ---- reached only by the engine's own classes ----
    const std::shared_ptr<clsGestorImpresionPDF>& objGestorImpresionPDF() const { return m_objGestorImpresionPDF; }
    db::Database* objBaseDatos() const { return m_objBaseDatos; }
    const std::string& strTablaImpresosCampos() const { return m_strTablaImpresosCampos; }
    const std::string& strTablaPartidasMaestro() const { return m_strTablaPartidasMaestro; }
    std::int32_t lngModo() const { return m_lngModo; }
    F_PROCESADOR_DOC* objProcesadorDOC() const { return m_objProcesadorDOC.get(); }
    // The output mode with its page-record writer (file mode, 1), or the
    // printer (2), or none (0), as the engine's output modes set them.
    void EstablecerModo(std::int32_t p_lngModo, std::shared_ptr<F_PROCESADOR_DOC> p_objProcesadorDOC);

private:
    bool booIniciarObjeto(db::Database& p_Dtb, const std::string& p_strIdioma, const std::string& p_strDocumento,
                          const std::string& p_strCarpetaWMF, const std::string& p_strCodigoAplicacion,
                          std::int32_t p_lngAppMajor, std::int32_t p_lngAppMinor, std::int32_t p_lngAppRevision,
                          const std::string& p_strTablaImpresosDocumentos, const std::string& p_strTablaImpresosPaginas,
                          const std::string& p_strTablaImpresosCampos, const std::string& p_strTablaImpresosListas,
                          const std::string& p_strTablaMensajes, const std::string& p_strTablaPartidasMaestro);
    bool booCargarDefinicionImpresos(db::Database& p_Dtb, const std::string& p_strIdioma,
                                     const std::string& p_strDocumento, const std::string& p_strTablaDocumentos,
                                     const std::string& p_strTablaPaginas, const std::string& p_strTablaCampos,
                                     const std::string& p_strTablaListas, const std::string& p_strTablaPartidas);

    std::shared_ptr<clsGesMSG> m_objGesMensajes;
    db::Database* m_objBaseDatos = nullptr;
    std::string m_strTablaImpresosDocumentos;
    std::string m_strTablaImpresosPaginas;
    std::string m_strTablaImpresosCampos;
    std::string m_strTablaImpresosListas;
    std::string m_strTablaMensajes;
    std::string m_strIdioma;
    std::string m_strDocumento;
    std::string m_strTablaPartidasMaestro;
    runtime::CollectionPtr m_colDocumentos;
    runtime::CollectionPtr m_colPaginas = runtime::Collection::create();
    runtime::CollectionPtr m_colPaginasNormales;
    runtime::CollectionPtr m_colPaginasAnexo;
    std::string m_strCarpetaWMF;
    std::int32_t m_lngMajor = 0;
    std::int32_t m_lngMinor = 0;
    std::int32_t m_lngRevision = 0;
    std::string m_strCodigoAplicacion;
    std::int32_t m_lngModo = 0;
    std::shared_ptr<F_PROCESADOR_DOC> m_objProcesadorDOC;
    std::string m_strImpresora;
    std::int32_t m_lngOrientacion = 1;
    std::int32_t m_lngCopias = 1;
    std::string m_strTipoLetra = "COURIER NEW";
    double m_dblTamañoLetra = 8;
    std::shared_ptr<clsGestorImpresionPDF> m_objGestorImpresionPDF;
};

}  // namespace printengine
