// The book records of a data file worked out ahead of the run loop, on
// threads of their own: each worker has its own dictionary (over the run's
// definitions), record processor, validator and error manager, and reads the
// run's messages, parameters, code lists and declarations without changing
// them. The loop still reads every line, in order, and takes each record's
// result in as booCargarRegistro would have made it: the findings are
// admitted by the run's error manager then, so their order and limits are
// those of a run on one thread. A record whose result does not fit what the
// loop has (another line, number or declaration), or whose work held a box,
// is worked out again by the loop itself, boxes and all.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "runtime/Collection.h"

namespace db {
class Database;
}

namespace prelmo {

class clsDeclaracion;
class iPresentacion;
class iValidaciones;

// The book key of a data-file record: the key the format check and the
// loader see, and the record-format key.
struct ClaveLibro {
    char chrFichero;
    char chrCarga;
    const char* strFormato;
};
// The key of the file's book letter; null for a letter that names no book.
const ClaveLibro* claveLibro(std::string_view p_strLibro);

class BookReadAhead {
public:
    struct Settings {
        int workers = 0;
        std::size_t blockRecords = 64;  // records a worker takes at a time
        std::size_t blocksAhead = 4;    // blocks per worker given out ahead of the loop
        bool oem = false;               // the file's characters are OEM ("ASCII")
        std::int32_t keyColumn = 0;     // where the book letter is, from 1
        std::size_t pieceBytes = 1u << 20;  // bytes of the data file read at a time
        // Room for counterpart identifiers given out to the declarations, as
        // many as each declares, up to this many in all: the file's records,
        // so that declarations that declare more than the file holds cost
        // no more than it.
        std::int64_t nifRoom = 0;
    };
    // Null when the run's validator is not one that may run on threads, or a
    // worker cannot be set up quietly: the loop then works every record out.
    static std::unique_ptr<BookReadAhead> create(iPresentacion& p_Presentacion,
                                                 const std::function<std::unique_ptr<iValidaciones>()>& p_Validaciones,
                                                 db::Database* p_Dtb, const Settings& p_Settings);
    ~BookReadAhead();
    BookReadAhead(const BookReadAhead&) = delete;
    BookReadAhead& operator=(const BookReadAhead&) = delete;

    // The next line of p_Datos as std::getline gives it (lines are read
    // ahead of the loop for the workers).
    bool getline(std::istream& p_Datos, std::string& p_strLinea);
    // The line getline gave last as the loop converts it and what the
    // conversion answered, when a worker converted it; False otherwise.
    bool booLineaConvertida(std::string& p_strLinea, bool& p_booCorrecta);
    // What the format check of the processor answered for p_strCarga, the
    // book record of the line getline gave last, when a worker checked that
    // record quietly; False otherwise.
    bool booFormatoValidado(const std::string& p_strCarga, bool& p_booCorrecto, runtime::Collection& p_colFallos);
    // The book record of the line getline gave last, loaded into the
    // declaration: the same answer, findings and totals as the declaration's
    // booCargarRegistro.
    bool booCargarRegistro(clsDeclaracion& p_Declaracion, const std::string& p_strCarga,
                           runtime::Collection& p_colErrores, const std::string& p_strFormato,
                           const std::string& p_strLibro, std::int32_t p_lngNumRegistro, const std::string& p_strIdioma);
    // The same line stored in the declaration's disk file, as its
    // booGuardarRegistro stores it.
    bool booGuardarRegistro(clsDeclaracion& p_Declaracion, const std::string& p_strLinea,
                            const std::string& p_strFormato);
    // Before the loop takes in anything but a book record: no worker is
    // left reading what that changes, and what they worked out is dropped.
    void Parar();

    // The loop is done: the workers end, letting go of what it held on
    // their own threads while the run goes on; the object waits for them
    // when it is dropped. Nothing may be asked of it after this.
    void Acabar();

    // Records taken from the workers and worked out by the loop, so far.
    std::int64_t lngTomados() const { return m_tomados; }
    std::int64_t lngRehechos() const { return m_rehechos; }

private:
    struct Worker;
    struct Outcome;
    struct Piece;
    struct PieceBuffers;
    struct Block;
    BookReadAhead() = default;
    void work(Worker& p_Worker);
    void workBlock(Worker& p_Worker, Block& p_Block);
    // Pieces read until the file's first p_lines lines are in; false when
    // the file ends before.
    bool readAhead(std::int64_t p_lines);
    bool readPiece();
    void giveOut(std::int64_t p_lngLinea, std::int32_t p_lngNumRegistro);
    // The worker's outcome of the line getline gave last, once worked out;
    // null when no block has it.
    Outcome* outcomeOfLastLine();
    // Whether the loop's book record is the one the worker checked.
    static bool esSuCarga(const Outcome& p_Resultado, const std::string& p_strCarga);
    runtime::CollectionPtr spareInstances(Worker& p_Worker);
    static constexpr std::size_t kInstanciasALaVez = 16;
    // A block to give out: one the workers let go, made empty, or a new one.
    std::shared_ptr<Block> blockToGiveOut();
    // The blocks released on a worker's thread: the ones nobody else holds
    // are made empty there and kept for blockToGiveOut, the rest let go.
    void keepReleased(std::vector<std::shared_ptr<Block>>& p_Bloques);

    iPresentacion* m_presentacion = nullptr;
    Settings m_settings;
    std::vector<std::unique_ptr<Worker>> m_workers;

    // The loop's side: the pieces read that hold lines not yet given to it
    // (the first holds line m_primeraLinea first), the bytes read after the
    // last piece's last line, the index of the next line, and the blocks
    // given out in file order.
    std::istream* m_datos = nullptr;
    std::deque<std::shared_ptr<const Piece>> m_piezas;
    std::shared_ptr<PieceBuffers> m_buffers;
    std::int64_t m_primeraLinea = 0;
    std::int64_t m_lineasLeidas = 0;  // lines in m_piezas and before them
    std::string m_resto;
    bool m_finDatos = false;
    std::int64_t m_siguiente = 0;
    std::int64_t m_siguienteDada = 0;  // the first line no block has
    std::deque<std::shared_ptr<Block>> m_dados;
    std::vector<std::shared_ptr<Block>> m_spent;  // behind the loop, for a worker to let go
    // The declaration the blocks given out work for, as it was read then.
    const clsDeclaracion* m_declaracion = nullptr;
    std::string m_strReferencia;
    std::int32_t m_lngNumeroDeclaracion = 0;
    std::string m_strMarcaSustitutiva;
    std::string m_strNIFDeclarante;
    // The result the loop took last, which also holds the record to store.
    std::shared_ptr<Block> m_tomado;
    Outcome* m_resultadoTomado = nullptr;
    std::int64_t m_lineaTomada = -1;
    bool m_apagado = false;  // the declaration could not be read quietly: the loop does it all
    std::int64_t m_nifsPorDar = 0;
    std::int64_t m_tomados = 0;
    std::int64_t m_rehechos = 0;

    // Shared with the workers.
    std::mutex m_mutex;
    std::condition_variable m_hayTrabajo;
    std::condition_variable m_hecho;
    std::deque<std::shared_ptr<Block>> m_pendientes;
    int m_trabajando = 0;
    std::atomic<std::uint64_t> m_epoca{0};  // changed under m_mutex; a worker reads it record by record
    std::vector<std::shared_ptr<Block>> m_toRelease;
    bool m_fin = false;
    std::mutex m_mutexLibres;
    std::vector<runtime::CollectionPtr> m_libres;  // instances the loop let go, for the workers to fill again
    std::vector<runtime::CollectionPtr> m_libresPorDar;  // the loop's, until there are enough to hand over
    std::mutex m_mutexBloques;
    std::vector<std::shared_ptr<Block>> m_bloquesLibres;  // made empty, their outcomes' room kept
};

}  // namespace prelmo
