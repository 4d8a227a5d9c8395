/*
 * Loads a description table into memory as a collection of rows and answers lookups of one column
 * by row key. The public lookups pick a column and pass through booVerColumna, either directly for
 * a view of the text or through booColumna for a copy. Lookups may run on several threads, sharing
 * just the remembered column place. Loading replaces the rows without a lock, so it must be
 * finished before they start.
 */
#include "prelmo/clsLstDescrip.h"

#include <atomic>

#include "base/QLG_BAS.h"
#include "platform/Failure.h"
#include "platform/db/JetSql.h"
#include "runtime/Text.h"

namespace prelmo {

// Starts with an empty collection rather than a null pointer, so a lookup made before any load
// simply finds nothing.
clsLstDescrip::clsLstDescrip() : m_colPlantilla(runtime::Collection::create()) {}

// The old rows go first, so a failed load leaves an empty list and not the previous table. A query
// that gives no collection answers false silently; a failure also shows a message box.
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

// The copying form: the view may point into the local espacio, so the text must be copied before
// returning. p_strValor is emptied before the search and must not be the same string as
// p_strClave.
bool clsLstDescrip::booColumna(const std::string& p_strClave, std::string_view p_strColumna,
                               std::size_t p_lngHashColumna, std::string& p_strValor) const
{
    p_strValor.clear();
    std::string_view texto;
    std::string espacio;
    const bool hallado = booVerColumna(p_strClave, p_strColumna, p_lngHashColumna, texto, espacio);
    p_strValor = texto;
    return hallado;
}

// False means that the row or column is missing or its value cannot be turned into text. True with
// an empty text can also mean a null column.
bool clsLstDescrip::booVerColumna(std::string_view p_strClave, std::string_view p_strColumna,
                                  std::size_t p_lngHashColumna, std::string_view& p_Texto,
                                  std::string& p_Espacio) const
{
    // Asked for several codes of every record: each key is hashed once.
    p_Texto = {};
    const runtime::Variant* fila = m_colPlantilla->find(p_strClave, runtime::Collection::keyHash(p_strClave));
    if (!fila || !fila->isCollection()) return false;
    // Asked first where this list's rows held the column asked last: the
    // rows of a list are alike, and a rule asks a list for one column. The
    // workers share the list, hence the relaxed atomic (a place only speeds
    // the find up, whichever a worker sees).
    const runtime::Collection& columnas = *fila->collectionPtr();
    std::atomic_ref<std::int32_t> lugar(m_lugarColumna);
    const std::int32_t visto = lugar.load(std::memory_order_relaxed);
    const runtime::Variant* valor = columnas.find(p_strColumna, p_lngHashColumna, visto);
    if (!valor) return false;
    // The remembered place is rewritten just when it missed. With rows alike, the first lookup
    // stores the position and later ones for that column merely read it.
    if (columnas.valueAt(visto) != valor)
        lugar.store(columnas.positionOf(p_strColumna, p_lngHashColumna), std::memory_order_relaxed);
    if (valor->isNull()) return true;
    // A string value is not copied: the view points into the row itself and lasts as long as that
    // value does. Other types are converted into p_Espacio, and the view then holds until the
    // caller changes that string.
    if (const std::string* texto = valor->stringPtr()) {
        p_Texto = *texto;
        return true;
    }
    p_Espacio.clear();
    if (!valor->toString(p_Espacio)) return false;
    p_Texto = p_Espacio;
    return true;
}

namespace {

// A column of the lists with its key hashed once.
struct Columna {
    explicit Columna(std::string_view p_strNombre)
        : nombre(p_strNombre), hash(runtime::Collection::keyHash(p_strNombre))
    {
    }
    // Only a view, so the text named must outlive the object. The columns here are built from
    // literals, which last for the whole program.
    std::string_view nombre;
    std::size_t hash;
};

// The description's column in the language asked (Castilian for "C", Basque otherwise).
const Columna& columnaDescripcion(std::string_view p_strIdioma)
{
    // The static columns are hashed on first use and then shared. The language is compared trimmed
    // and upper-cased: " c " picks TXT_CAS, while "E" or an empty text picks TXT_EUS.
    static const Columna castellano("TXT_CAS"), euskera("TXT_EUS");
    return runtime::equalsTrimUpper(p_strIdioma, "C") ? castellano : euskera;
}

// The description of a rate list's row.
const Columna& columnaDescripcionTipo()
{
    static const Columna columna("DESCRIPCION");
    return columna;
}

}  // namespace

bool clsLstDescrip::booObtenerDescripcion(const std::string& p_strClave, std::string& p_strDescripcion,
                                          const std::string& p_strIdioma) const
{
    const Columna& columna = columnaDescripcion(p_strIdioma);
    return booColumna(p_strClave, columna.nombre, columna.hash, p_strDescripcion);
}

// Avoids the copy made by booObtenerDescripcion; the caller must keep p_Espacio alive and
// unchanged while it uses p_Texto.
bool clsLstDescrip::booVerDescripcion(std::string_view p_strClave, std::string_view& p_Texto, std::string& p_Espacio,
                                      std::string_view p_strIdioma) const
{
    const Columna& columna = columnaDescripcion(p_strIdioma);
    return booVerColumna(p_strClave, columna.nombre, columna.hash, p_Texto, p_Espacio);
}

bool clsLstDescrip::booObtenerCodigoPaisListaPaises(const std::string& p_strClave, std::string& p_strCodigo) const
{
    static const Columna columna("CODIGO_LISTA_PAISES");
    return booColumna(p_strClave, columna.nombre, columna.hash, p_strCodigo);
}

// Reads DESCRIPCION, which does not depend on a language. A list whose rows have TXT_CAS and
// TXT_EUS but not this column answers false.
bool clsLstDescrip::booObtenerDescripcionTipo(const std::string& p_strClave, std::string& p_strDescripcion) const
{
    const Columna& columna = columnaDescripcionTipo();
    return booColumna(p_strClave, columna.nombre, columna.hash, p_strDescripcion);
}

bool clsLstDescrip::booVerDescripcionTipo(std::string_view p_strClave, std::string_view& p_Texto,
                                          std::string& p_Espacio) const
{
    const Columna& columna = columnaDescripcionTipo();
    return booVerColumna(p_strClave, columna.nombre, columna.hash, p_Texto, p_Espacio);
}

// A null RECARGO gives true with an empty text, so callers should look at the text as well as the
// answer.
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

// The last parameter has no name and is not used: the code found is the same whatever is passed
// there.
bool clsLstDescrip::booObtenerCodigoXML(const std::string& p_strClave, std::string& p_strCodigo,
                                        const std::string&) const
{
    static const Columna columna("CODIGO");
    return booColumna(p_strClave, columna.nombre, columna.hash, p_strCodigo);
}

}  // namespace prelmo
