// A large book's lines made ahead by a few workers, a block of rows each,
// each worker in a record line of its own over a dictionary of its own. The
// listing's loop takes the records back one by one in record order and lays
// the pages, totals and progress as it would with lines of its own. A line a
// worker could not make without a failure or a box is made again by the
// loop, which shows them at that record's turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "books/BookRecordStore.h"
#include "listings/ListingTotals.h"
#include "listings/clsListadoFacturas.h"
#include "platform/OrderedWorkers.h"

namespace books {
class BookRowReader;
}

namespace listings {

class ListingWorkers {
public:
    // One record of a block as its worker left it: its line and amounts are
    // the loop's to take only when usable.
    struct Hecho {
        bool usable = false;
        std::string linea;
        ListingTotals::Amounts importes{};
    };

    ListingWorkers();
    ~ListingWorkers();
    ListingWorkers(const ListingWorkers&) = delete;
    ListingWorkers& operator=(const ListingWorkers&) = delete;

    // Workers for a book of so many records whose rows the store gives; none
    // when the settings, the book's size or the CPUs do not call for them,
    // when a column would tell something of its own, or when a worker cannot
    // be set up without a box: the loop then makes every line itself.
    void Empezar(const clsListadoFacturas::WorkerSettings& p_Ajustes, const clsListadoFacturas& p_Listado,
                 const std::string& p_strObjeto, const std::string& p_strTipoLibro, std::int64_t p_lngRegistros,
                 const books::BookRecordStore& p_Almacen);
    // Rows taken from the reader into blocks and given out, up to p_lngFilas
    // rows in all (less those taken), and up to a row the reader cannot give
    // as it is: the loop puts that one itself.
    void DarBloques(books::BookRowReader& p_Filas, std::int64_t& p_lngFilas);
    // The next record of the oldest block given out, its row and what was
    // made of it; false when no block is given out.
    bool booSiguiente(const books::BookRecordStore::Row*& p_Fila, Hecho*& p_Hecho);
    // Past the record booSiguiente gave: a move past a block's last row that
    // threw throws here, at its turn, as the reader would have.
    void Avanzar();

private:
    struct Bloque;
    struct Trabajador;
    void LlenarBloque(books::BookRowReader& p_Filas, Bloque& p_Bloque, std::size_t p_lngFilas);

    const books::BookRecordStore* m_almacen = nullptr;
    std::vector<std::unique_ptr<Trabajador>> m_trabajadores;
    std::deque<std::shared_ptr<Bloque>> m_dados;
    std::vector<std::shared_ptr<Bloque>> m_libres;
    bool m_tomado = false;             // the oldest block was taken back from its worker
    std::size_t m_enBloque = 0;        // the next record's place in it
    bool m_lecturaParada = false;      // a move failed: nothing past it is given out
    std::size_t m_filasBloque = 0;
    std::size_t m_adelante = 0;        // blocks given out at most
    // Declared last, so that it ends first: its jobs read the above.
    std::optional<platform::OrderedWorkers> m_pool;
};

}  // namespace listings
