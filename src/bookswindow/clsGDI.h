// The identification data of the counterparts already entered in a return's
// books: for each of the eight book tables, its data table and the stored
// query that lists its counterparts. Serves the counterpart search (the list
// and one chosen counterpart's data) and the check that a book database
// carries the template's stored queries, rebuilding it from the template,
// with its data kept, when it does not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Collection.h"

namespace db {
class Database;
}

namespace bookswindow {

class clsGDI {
public:
    static constexpr std::int32_t MaximoRegistros = 3000;

    struct Libro {
        std::string OBJETO;
        std::string CONSULTA;
        std::string TABLA;
    };

    clsGDI();

    // Up to 3000 counterparts of the book whose identification and name
    // contain the filters (no regard to case; empty filters take all), in
    // name order; the flag is set when 3000 came back.
    void RecuperarDatos(db::Database* p_Dtb, const std::string& p_strObjeto, const std::string& p_strIdentificacion,
                        const std::string& p_strNombre, runtime::Collection& p_colDatos,
                        bool& p_booDemasiadosRegistros);
    // The identification fields of the book's record with that name, kind and
    // identification (the tax identifier for kind 1, the other number else),
    // appended to p_colDatos as one row.
    bool booObtenerDatos(db::Database* p_Dtb, const std::string& p_strObjeto, std::int32_t p_lngClaveID,
                         const std::string& p_strIdentificacion, const std::string& p_strNombre,
                         runtime::Collection& p_colDatos);
    // True when the book database carries every stored query of the
    // counterpart search, or was rebuilt from the template without failure.
    bool booComprobarTablasGDI(const std::string& p_strBD, const std::string& p_strBD_Modelo);

    const std::vector<Libro>& Libros() const { return m_libros; }
    const std::string& strCamposIdentificacion() const { return m_strCampos; }

    // A filter as a LIKE pattern that finds the text anywhere: the pattern
    // characters of the text stand for themselves.
    static std::string strPatronContiene(const std::string& p_strTexto);

private:
    void AgregarObjeto(const std::string& p_strObjeto, const std::string& p_strConsulta,
                       const std::string& p_strTabla, bool p_booIGIC);
    const Libro& libro(const std::string& p_strObjeto) const;
    bool booReconstruir(const std::string& p_strBD, const std::string& p_strBD_Modelo);

    std::vector<Libro> m_libros;
    std::string m_strCampos;
};

}  // namespace bookswindow
