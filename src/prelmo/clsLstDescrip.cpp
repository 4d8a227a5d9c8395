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

bool clsLstDescrip::booColumna(const std::string& p_strClave, std::string_view p_strColumna,
                               std::size_t p_lngHashColumna, std::string& p_strValor) const
{
    // Asked for several codes of every record: each key is hashed once.
    p_strValor.clear();
    const runtime::Variant* fila = m_colPlantilla->find(p_strClave, runtime::Collection::keyHash(p_strClave));
    if (!fila || !fila->isCollection()) return false;
    const runtime::Variant* valor = fila->collectionPtr()->find(p_strColumna, p_lngHashColumna);
    if (!valor) return false;
    if (valor->isNull()) return true;
    if (const std::string* texto = valor->stringPtr()) {
        p_strValor = *texto;
        return true;
    }
    std::string texto;
    if (!valor->toString(texto)) return false;
    p_strValor = texto;
    return true;
}

namespace {

// A column of the lists with its key hashed once.
struct Columna {
    explicit Columna(std::string_view p_strNombre)
        : nombre(p_strNombre), hash(runtime::Collection::keyHash(p_strNombre))
    {
    }
    std::string_view nombre;
    std::size_t hash;
};

}  // namespace

bool clsLstDescrip::booObtenerDescripcion(const std::string& p_strClave, std::string& p_strDescripcion,
                                          const std::string& p_strIdioma) const
{
    static const Columna castellano("TXT_CAS"), euskera("TXT_EUS");
    const Columna& columna = runtime::equalsTrimUpper(p_strIdioma, "C") ? castellano : euskera;
    return booColumna(p_strClave, columna.nombre, columna.hash, p_strDescripcion);
}

bool clsLstDescrip::booObtenerCodigoPaisListaPaises(const std::string& p_strClave, std::string& p_strCodigo) const
{
    static const Columna columna("CODIGO_LISTA_PAISES");
    return booColumna(p_strClave, columna.nombre, columna.hash, p_strCodigo);
}

bool clsLstDescrip::booObtenerDescripcionTipo(const std::string& p_strClave, std::string& p_strDescripcion) const
{
    static const Columna columna("DESCRIPCION");
    return booColumna(p_strClave, columna.nombre, columna.hash, p_strDescripcion);
}

bool clsLstDescrip::booObtenerRecargo(const std::string& p_strClave, std::string& p_strTipoRecargo) const
{
    static const Columna columna("RECARGO");
    return booColumna(p_strClave, columna.nombre, columna.hash, p_strTipoRecargo);
}

bool clsLstDescrip::booObtenerRecargo2(const std::string& p_strClave, std::string& p_strTipoRecargo) const
{
    static const Columna columna("RECARGO2");
    return booColumna(p_strClave, columna.nombre, columna.hash, p_strTipoRecargo);
}

bool clsLstDescrip::booObtenerCodigoXML(const std::string& p_strClave, std::string& p_strCodigo,
                                        const std::string&) const
{
    static const Columna columna("CODIGO");
    return booColumna(p_strClave, columna.nombre, columna.hash, p_strCodigo);
}

}  // namespace prelmo
