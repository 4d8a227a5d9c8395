#include "prelmo/clsLstDescrip.h"

#include "base/QLG_BAS.h"
#include "platform/Failure.h"
#include "platform/db/JetSql.h"
#include "runtime/Text.h"

namespace prelmo {

clsLstDescrip::clsLstDescrip() : m_colPlantilla(runtime::Collection::create()) {}

bool clsLstDescrip::booCargar_Descripciones(db::Database* p_Dtb, const std::string& p_strTabla,
                                            const std::string& p_strCampoClave)
{
    m_colPlantilla->clear();
    bool resultado = false;
    platform::Failure fallo;
    const bool hecho = platform::catchFailure(
        [&] {
            auto filas = QLG_BAS::colConsultaDAO(p_Dtb, "SELECT * FROM " + db::quoteSqlName(p_strTabla), 0,
                                                 p_strCampoClave, true, false, false);
            if (!filas) return;
            m_colPlantilla = filas;
            resultado = true;
        },
        fallo);
    if (!hecho) platform::MsgBox(fallo.description() + ":", platform::vb::Information, "Cargar Fichero Descripciones");
    return resultado;
}

bool clsLstDescrip::booColumna(const std::string& p_strClave, const char* p_strColumna, std::string& p_strValor) const
{
    p_strValor.clear();
    if (!m_colPlantilla->contains(p_strClave)) return false;
    const runtime::Variant* fila = m_colPlantilla->find(runtime::Collection::Index(p_strClave));
    if (!fila || !fila->isCollection()) return false;
    const runtime::Variant* valor = fila->collectionPtr()->find(runtime::Collection::Index(p_strColumna));
    if (!valor) return false;
    if (valor->isNull()) return true;
    std::string texto;
    if (!valor->toString(texto)) return false;
    p_strValor = texto;
    return true;
}

bool clsLstDescrip::booObtenerDescripcion(const std::string& p_strClave, std::string& p_strDescripcion,
                                          const std::string& p_strIdioma) const
{
    return booColumna(p_strClave, runtime::trimUpper(p_strIdioma) == "C" ? "TXT_CAS" : "TXT_EUS", p_strDescripcion);
}

bool clsLstDescrip::booObtenerCodigoPaisListaPaises(const std::string& p_strClave, std::string& p_strCodigo) const
{
    return booColumna(p_strClave, "CODIGO_LISTA_PAISES", p_strCodigo);
}

bool clsLstDescrip::booObtenerDescripcionTipo(const std::string& p_strClave, std::string& p_strDescripcion) const
{
    return booColumna(p_strClave, "DESCRIPCION", p_strDescripcion);
}

bool clsLstDescrip::booObtenerRecargo(const std::string& p_strClave, std::string& p_strTipoRecargo) const
{
    return booColumna(p_strClave, "RECARGO", p_strTipoRecargo);
}

bool clsLstDescrip::booObtenerRecargo2(const std::string& p_strClave, std::string& p_strTipoRecargo) const
{
    return booColumna(p_strClave, "RECARGO2", p_strTipoRecargo);
}

bool clsLstDescrip::booObtenerCodigoXML(const std::string& p_strClave, std::string& p_strCodigo,
                                        const std::string&) const
{
    return booColumna(p_strClave, "CODIGO", p_strCodigo);
}

}  // namespace prelmo
