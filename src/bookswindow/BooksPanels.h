// What the books window knows of its seven panels without any widget: the
// fields each panel's list reads, its columns, the cell texts of one row, the
// fold of a panel onto its section tab, the last states of the rows shown,
// the paste of a copied record and the record limit of internet filing.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Collection.h"

namespace db {
class Database;
}

namespace bookswindow {

constexpr std::int32_t NumeroApartados = 7;

// Panel numbers follow the book catalogue: 1 issued, 2 received, 3 investment
// goods, 4 intra-community, 5..7 the IGIC books of the first three.
enum class ClaseLibro { Emitidas, Recibidas, BienesInversion, Intracomunitarias, Ninguna };
ClaseLibro claseApartado(std::int32_t p_lngApartado);

// p - generics when p is above the count of generic books, else p (no range check).
std::int32_t lngCalcularApartadoGenerico(std::int32_t p_lngApartado, std::int32_t p_lngGenericos = 4);

// The fields a panel's query reads, in order (the list puts the key first).
std::vector<std::string> camposConsulta(std::int32_t p_lngApartado);

struct ColumnaApartado {
    std::int32_t lngMensaje;  // message of "F_FACTURAS" giving the title; 0 for none
    std::string strTitulo;    // built-in title
    std::int32_t lngAncho;    // -1 the list's default
    std::int32_t lngAlineacion;  // -1 default, 0 left, 1 right, 2 centre
    std::string strCampos;    // the order the column sorts by
};
std::vector<ColumnaApartado> columnasApartado(std::int32_t p_lngApartado);

// Cell texts of the stored values.
std::string strImportePantalla(const std::string& p_strImporte);
std::string strPorcentajePantalla(const std::string& p_strValor, std::int16_t p_intDecimales);
std::string strNumeroFacturas(const std::string& p_strFacturas, const std::string& p_strRegistros);
std::string strIntervalo(const std::string& p_strInicio, const std::string& p_strFin);
std::string strComponerDireccion(const std::string& p_strCalle, const std::string& p_strPoblacion,
                                 const std::string& p_strCP);
// A leading whole number of a text (blanks first); 0 when there is none.
std::int64_t lngValorTexto(const std::string& p_strTexto);

// The cells of one row of the panel, in column order, from the record's field
// texts keyed by field name; empty for empty texts.
runtime::CollectionPtr colCeldas(std::int32_t p_lngApartado, const runtime::Collection& p_colDatos);

// The last state icons of the rows, per book, kept for the newest 1000 rows
// of each book; at 1001 the oldest 25 go.
class EstadosRegistros {
public:
    struct Estado {
        std::string strIcono;
        std::int32_t lngNumero = 0;
        std::string strIcono2;
    };
    static constexpr std::size_t Maximo = 1000;
    static constexpr std::size_t Recorte = 25;

    bool booLeer(std::int32_t p_lngLibro, std::int64_t p_lngRegistro, Estado& p_Estado) const;
    // Stores (or stores again, as the newest) the row's state.
    void Guardar(std::int32_t p_lngLibro, std::int64_t p_lngRegistro, const Estado& p_Estado);
    void BorrarLibro(std::int32_t p_lngLibro);
    void BorrarRegistro(std::int32_t p_lngLibro, std::int64_t p_lngRegistro);
    std::size_t lngEntradas(std::int32_t p_lngLibro) const;

private:
    struct Libro {
        std::list<std::pair<std::int64_t, Estado>> orden;  // oldest first
        std::unordered_map<std::int64_t, std::list<std::pair<std::int64_t, Estado>>::iterator> porNumero;
    };
    std::unordered_map<std::int32_t, Libro> m_libros;
};

// Where a paste goes: after the anchor record (the selected one, else the
// highest), the new number anchor + 1, and the position of that number in
// the book's number order.
struct DestinoPegado {
    std::int32_t lngAncla = 0;
    std::int32_t lngNuevo = 0;
    std::int32_t lngPosicion = 0;
};
DestinoPegado destinoPegado(std::int32_t p_lngSeleccionado, std::int32_t p_lngMaximo, std::int32_t p_lngMinimo);

// Makes room after the anchor and inserts the whole record under the new
// number, in one transaction: the records after the anchor move up by one and
// the record takes every column of the table from the values (by field name).
// A failure at any step leaves the book as it was; false after the database's
// message.
bool booPegarRegistro(db::Database& p_Dtb, const runtime::Collection& p_colDiseño, const std::string& p_strTabla,
                      std::int32_t p_lngMaximo, const DestinoPegado& p_Destino, const runtime::Collection& p_colValores);

// Every column of one record of the table, keyed by field name (Null as "");
// null when there is no such record.
runtime::CollectionPtr colRegistroCompleto(db::Database& p_Dtb, const std::string& p_strTabla,
                                           std::int32_t p_lngNumero);

// Internet filing takes at most this many records, the declarant's included.
constexpr std::int64_t LimiteRegistrosInternet = 50000;
// 1 (the declarant's record) plus the records of every book of the summary.
std::int64_t lngRegistrosDeclaracion(const runtime::Collection& p_colResumen);

}  // namespace bookswindow
