// The workers of a large listing (see ListingWorkers.h): how many, how each is
// set up, what a worker does with its block, and how the loop takes the
// blocks back in the order they were given.
#include "listings/ListingWorkers.h"

#include <algorithm>
#include <exception>

#include "base/FCC.h"
#include "books/BookRowReader.h"
#include "books/BookServices.h"
#include "listings/ListingRecordLine.h"
#include "objects/WorkerDictionary.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/MessageBoxCount.h"
#include "platform/Prefetch.h"
#include "platform/UsableCpus.h"
#include "platform/db/JetError.h"

namespace listings {

// Rows taken from the reader for a worker, with what it made of each; after
// the last one, a move past it that threw.
struct ListingWorkers::Bloque {
    std::vector<books::BookRecordStore::Row> filas;
    std::vector<Hecho> hechos;
    std::size_t count = 0;
    std::exception_ptr fallo;
};

// A worker's own means: a dictionary over the run's definitions, the run's
// services with it, and a record line with the places its rows are put at.
// It reads the definitions and the listing's columns, and changes neither.
struct ListingWorkers::Trabajador {
    std::shared_ptr<objects::clsgestorObjetos> diccionario;
    books::BookServices servicios;
    ListingRecordLine linea;
    books::BookRecordStore::PutPlaces lugares;
    std::uint64_t avisos = 0;  // the boxes it held
};

namespace {

// Blocks given out ahead of the loop, per worker, so that the others keep
// busy while the worker of the next block to be taken is set aside; no more,
// since every row in flight is memory the reader writes again once its block
// comes back, and the fewer there are, the nearer the caches hold them.
constexpr std::size_t kBloquesPorTrabajador = 4;

int trabajadoresAUsar(int p_intPedidos)
{
    if (p_intPedidos >= 0) return p_intPedidos;
    // The loop lays the pages while the workers make the lines: on one CPU
    // there is nothing to gain, and past four the loop cannot take more in.
    const int cpus = static_cast<int>(platform::usableCpus());
    return cpus > 1 ? std::min(cpus, 4) : 0;
}

}  // namespace

ListingWorkers::ListingWorkers() = default;
ListingWorkers::~ListingWorkers() = default;

void ListingWorkers::Empezar(const clsListadoFacturas::WorkerSettings& p_Ajustes, const clsListadoFacturas& p_Listado,
                             const std::string& p_strObjeto, const std::string& p_strTipoLibro,
                             std::int64_t p_lngRegistros, const books::BookRecordStore& p_Almacen)
{
    const int cuantos = trabajadoresAUsar(p_Ajustes.workers);
    const std::shared_ptr<objects::clsgestorObjetos> objetos = books::bookServices().objetos;
    if (cuantos <= 0 || p_Ajustes.blockRows == 0 || p_lngRegistros < p_Ajustes.leastRows || !objetos) return;
    std::uint64_t avisos = 0;
    bool listos = false;
    {
        platform::HeldBoxes held(avisos);
        listos = platform::quietly([&] {
            // Filled on first use: filled here, before any worker reads it.
            FCC::strSeparadorDecimal();
            for (int i = 0; i < cuantos; ++i) {
                auto trabajador = std::make_unique<Trabajador>();
                trabajador->diccionario = objects::dictionaryForWorker(*objetos);
                trabajador->servicios = books::bookServices();
                trabajador->servicios.objetos = trabajador->diccionario;
                books::ServicesOnThisThread propios(trabajador->servicios);
                trabajador->linea.PrepararColumnas(p_Listado, p_strObjeto, p_strTipoLibro);
                if (!trabajador->linea.booLineasSinAvisos() || !trabajador->linea.booCrearInstancias())
                    throw platform::Failure("no worker");
                m_trabajadores.push_back(std::move(trabajador));
            }
        });
    }
    if (!listos || avisos > 0) {
        m_trabajadores.clear();
        return;
    }
    m_almacen = &p_Almacen;
    m_filasBloque = p_Ajustes.blockRows;
    m_adelante = m_trabajadores.size() * kBloquesPorTrabajador;
    m_pool.emplace(static_cast<int>(m_trabajadores.size()));
}

namespace {

// The block's lines made as the loop makes them, into the worker's own
// record; a line whose making failed or showed anything is left to the loop.
void TrabajarBloque(ListingRecordLine& p_Linea, books::BookRecordStore::PutPlaces& p_Lugares,
                    std::uint64_t& p_Avisos, const books::BookRecordStore& p_Almacen,
                    const std::vector<books::BookRecordStore::Row>& p_Filas, std::vector<ListingWorkers::Hecho>& p_Hechos,
                    std::size_t p_lngCount)
{
    for (std::size_t k = 0; k < p_lngCount; ++k) {
        // The rows were written on the reader's thread: while this one is
        // put, the next one's cells and texts, and the place of the one after
        // it, are fetched, so that the put does not wait for them line by line.
        if (k + 2 < p_lngCount) p_Filas[k + 2].prefetchHeader();
        if (k + 1 < p_lngCount) p_Filas[k + 1].prefetchContents();
        ListingWorkers::Hecho& hecho = p_Hechos[k];
        hecho.usable = false;
        const std::uint64_t antes = p_Avisos;
        hecho.importes = {};
        try {
            if (!p_Linea.booLeerRegistro([&](db::Error& error) {
                    return p_Almacen.putRow(p_Filas[k], p_Linea.registro(), error, p_Lugares);
                }))
                continue;
            p_Linea.Generar(hecho.linea, hecho.importes);
        } catch (...) {
            continue;
        }
        hecho.usable = p_Avisos == antes;
    }
}

}  // namespace

void ListingWorkers::DarBloques(books::BookRowReader& p_Filas, std::int64_t& p_lngFilas)
{
    if (!m_pool) return;
    while (!m_lecturaParada && m_dados.size() < m_adelante && p_lngFilas > 0 && p_Filas.atRow() && p_Filas.row()) {
        std::shared_ptr<Bloque> bloque;
        if (!m_libres.empty()) {
            bloque = std::move(m_libres.back());
            m_libres.pop_back();
        } else {
            bloque = std::make_shared<Bloque>();
            bloque->filas.resize(m_filasBloque);
            bloque->hechos.resize(m_filasBloque);
        }
        LlenarBloque(p_Filas, *bloque, static_cast<std::size_t>(std::min<std::int64_t>(
                                           p_lngFilas, static_cast<std::int64_t>(m_filasBloque))));
        p_lngFilas -= static_cast<std::int64_t>(bloque->count);
        Bloque* trabajo = bloque.get();
        m_pool->give([this, trabajo](int numero) {
            Trabajador& t = *m_trabajadores[static_cast<std::size_t>(numero)];
            platform::HeldBoxes held(t.avisos);
            books::ServicesOnThisThread propios(t.servicios);
            TrabajarBloque(t.linea, t.lugares, t.avisos, *m_almacen, trabajo->filas, trabajo->hechos, trabajo->count);
        });
        m_dados.push_back(std::move(bloque));
    }
}

// Up to so many rows taken from the reader, each moved past as the loop
// moves past it: a move that fails ends the block and the giving out.
void ListingWorkers::LlenarBloque(books::BookRowReader& p_Filas, Bloque& p_Bloque, std::size_t p_lngFilas)
{
    p_Bloque.count = 0;
    p_Bloque.fallo = nullptr;
    while (p_Bloque.count < p_lngFilas) {
        if (!p_Filas.takeRow(p_Bloque.filas[p_Bloque.count])) break;
        ++p_Bloque.count;
        bool movida = false;
        try {
            db::Error error;
            movida = p_Filas.moveNext(error);
        } catch (...) {
            p_Bloque.fallo = std::current_exception();
        }
        if (!movida) {
            m_lecturaParada = true;
            break;
        }
        if (!p_Filas.atRow()) break;
    }
}

bool ListingWorkers::booSiguiente(const books::BookRecordStore::Row*& p_Fila, Hecho*& p_Hecho)
{
    if (m_dados.empty()) return false;
    if (!m_tomado) {
        m_pool->takeNext();
        m_tomado = true;
        m_enBloque = 0;
    }
    Bloque& bloque = *m_dados.front();
    p_Fila = &bloque.filas[m_enBloque];
    p_Hecho = &bloque.hechos[m_enBloque];
    // Likewise the lines the worker made: the next one's bytes, and the
    // place of the one after it, are fetched while this one is laid.
    if (m_enBloque + 2 < bloque.count) platform::prefetchBytes(&bloque.hechos[m_enBloque + 2], sizeof(Hecho));
    if (m_enBloque + 1 < bloque.count) {
        const std::string& siguiente = bloque.hechos[m_enBloque + 1].linea;
        platform::prefetchBytes(siguiente.data(), siguiente.size());
    }
    return true;
}

void ListingWorkers::Avanzar()
{
    Bloque& bloque = *m_dados.front();
    if (++m_enBloque < bloque.count) return;
    std::exception_ptr fallo = bloque.fallo;
    m_libres.push_back(std::move(m_dados.front()));
    m_dados.pop_front();
    m_tomado = false;
    if (fallo) std::rethrow_exception(fallo);
}

}  // namespace listings
