#include "prelmo/BookReadAhead.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "base/FCC.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/WorkerDictionary.h"
#include "objects/clsgestorObjetos.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/MessageBoxCount.h"
#include "prelmo/FuncionesBasicas.h"
#include "prelmo/Interfaces.h"
#include "prelmo/clsDeclaracion.h"
#include "prelmo/clsFicSalida.h"
#include "prelmo/clsGrupoLibros.h"
#include "printservices/ClsGestorErrores.h"
#include "runtime/Text.h"
#include "screens/FCC_PAN.h"

namespace prelmo {

namespace {

constexpr ClaveLibro kClavesLibro[] = {{'E', 'E', "2"}, {'F', 'E', "2"}, {'R', 'R', "3"}, {'S', 'R', "3"},
                                       {'I', 'I', "4"}, {'J', 'I', "4"}, {'U', 'U', "5"}};

using platform::HeldBoxes;

}  // namespace

const ClaveLibro* claveLibro(std::string_view p_strLibro)
{
    if (p_strLibro.size() != 1) return nullptr;
    for (const ClaveLibro& c : kClavesLibro)
        if (p_strLibro[0] == c.chrFichero) return &c;
    return nullptr;
}

struct BookReadAhead::Worker {
    std::shared_ptr<objects::clsgestorObjetos> objetos;
    std::unique_ptr<formats::clsProcesadorFicheros> procesador;
    std::unique_ptr<printservices::ClsGestorErrores> errores;
    std::unique_ptr<iValidaciones> validador;
    std::uint64_t cajas = 0;  // boxes held on its thread
    std::vector<runtime::CollectionPtr> libres;  // spare instances taken from the loop's, a few at a time
    // What the loop held at the end, for this worker to let go as it ends.
    std::vector<runtime::CollectionPtr> libresAlFinal;
    std::vector<std::shared_ptr<Block>> bloquesAlFinal;
    std::thread hilo;
};

struct BookReadAhead::Outcome {
    bool usable = false;
    std::int32_t numero = 0;
    // The book record as its loader takes it (carga): the line with the
    // book's load letter in place of the file's, at lugarCarga. Held as
    // that, not as a copy: the loop compares its own with it.
    bool conCarga = false;
    std::size_t lugarCarga = 0;
    char letraCarga = 0;
    std::string formato;
    std::string libro;
    RegistroCalculado registro;
    // The line as the loop converts it (when convertida) and what the
    // conversion answered, and the record stored from it.
    bool convertida = false;
    bool conversionCorrecta = false;
    // The format check of carga, when it showed nothing.
    bool validada = false;
    bool validacionCorrecta = false;
    runtime::Collection fallos;
    std::string linea;
    std::string guardado;
    std::string enFichero;  // guardado in the file's code page
    bool guardadoCorrecto = false;

    // As a new one, but for the room of the record stored, which the next
    // line's copy fills.
    void vaciar()
    {
        std::string guardadoVacio = std::move(guardado);
        *this = Outcome();
        guardadoVacio.clear();
        guardado = std::move(guardadoVacio);
    }
};

// Whole lines of the data file as one read gave them, each ended by its
// line feed but perhaps the file's last: the blocks and the loop read their
// lines in place, and a piece is let go once no block holds it.
struct BookReadAhead::Piece {
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    std::vector<std::uint32_t> starts;  // where each line starts, then the end
    std::size_t lines() const { return starts.size() - 1; }
    // The line as std::getline gives it: without its line feed.
    std::string_view line(std::size_t k) const
    {
        std::size_t end = starts[k + 1];
        if (end > starts[k] && buffer[end - 1] == '\n') --end;
        return std::string_view(buffer.get() + starts[k], end - starts[k]);
    }
};

// The buffers of pieces let go, for the pieces read after them: a new one
// would be filled with zeros and faulted in page by page. Shared with the
// pieces, which may go after the reading.
struct BookReadAhead::PieceBuffers {
    static constexpr std::size_t kKept = 8;
    std::mutex mutex;
    std::vector<std::unique_ptr<char[]>> free;
    std::size_t bytes = 0;  // the usual size, the only one kept
};

struct BookReadAhead::Block {
    std::int64_t first = 0;  // index of its first line in the file
    std::uint64_t epoca = 0;
    // Its lines: `count` of the piece's from its line `from`.
    std::shared_ptr<const Piece> piece;
    std::size_t from = 0;
    std::size_t count = 0;
    std::size_t lines() const { return count; }
    std::string_view line(std::size_t k) const { return piece->line(from + k); }
    std::vector<std::int32_t> numeros;  // the record numbers the loop will give them, if every line is a record
    std::vector<Outcome> outcomes;
    std::string strReferencia;
    std::int32_t lngNumeroDeclaracion = 0;
    std::string strMarcaSustitutiva;
    std::string strNIFDeclarante;
    // Set under m_mutex once its outcomes are written; read without it.
    std::atomic<bool> hecho{false};

    // As a new one, but for the room of its outcomes, which are made empty.
    void vaciar()
    {
        first = 0;
        epoca = 0;
        piece.reset();
        from = 0;
        count = 0;
        numeros.clear();
        for (Outcome& o : outcomes) o.vaciar();
        lngNumeroDeclaracion = 0;
        hecho.store(false, std::memory_order_relaxed);
    }
};

std::unique_ptr<BookReadAhead> BookReadAhead::create(
    iPresentacion& p_Presentacion, const std::function<std::unique_ptr<iValidaciones>()>& p_Validaciones,
    db::Database* p_Dtb, const Settings& p_Settings)
{
    if (p_Settings.workers <= 0 || p_Settings.blockRecords == 0 || !p_Validaciones || !p_Dtb ||
        !p_Presentacion.objValidador || !p_Presentacion.objValidador->booAdmiteHilos() ||
        !p_Presentacion.clsGestorObjetos || !p_Presentacion.clsProcesadorFicheros)
        return nullptr;
    std::unique_ptr<BookReadAhead> self(new BookReadAhead);
    self->m_presentacion = &p_Presentacion;
    self->m_settings = p_Settings;
    self->m_nifsPorDar = std::max<std::int64_t>(p_Settings.nifRoom, 0);
    self->m_buffers = std::make_shared<PieceBuffers>();
    self->m_buffers->bytes = std::max<std::size_t>(p_Settings.pieceBytes, 1);
    std::uint64_t cajas = 0;
    bool listo = false;
    {
        HeldBoxes retenidas(cajas);
        listo = platform::quietly([&] {
            // What the workers would otherwise read for the first time all
            // at once: the decimal separator and each book's instance plan.
            FCC::strSeparadorDecimal();
            for (const char* objeto : {"LIBRO_COM", "LIBRO_EXP", "LIBRO_REC", "LIBRO_INV", "LIBRO_INT"}) {
                runtime::Collection instancia;
                if (!p_Presentacion.clsGestorObjetos->booCrearObjeto(objeto, instancia))
                    throw platform::Failure("no instance");
            }
            for (int i = 0; i < p_Settings.workers; ++i) {
                auto worker = std::make_unique<Worker>();
                worker->objetos = objects::dictionaryForWorker(*p_Presentacion.clsGestorObjetos);
                worker->procesador = std::make_unique<formats::clsProcesadorFicheros>();
                if (!worker->procesador->booFormatos_Cargar(p_Dtb, "WV_FORMATO_ENTRADA"))
                    throw platform::Failure("no formats");
                // Admits every finding: the run's manager admits them again.
                worker->errores = std::make_unique<printservices::ClsGestorErrores>();
                worker->errores->lngNumMaximoAvisos = 0;
                worker->errores->lngNumMaximoErrores = 0;
                worker->errores->lngNumMaximoMensajes = 0;
                worker->validador = p_Validaciones();
                if (!worker->validador || !worker->validador->booAdmiteHilos()) throw platform::Failure("no validator");
                iValidaciones& v = *worker->validador;
                v.clsGestorErrores = worker->errores.get();
                v.clsGestorMensajes = p_Presentacion.clsGestorMensajes;
                v.clsGestorObjetos = worker->objetos.get();
                v.clsGestorParametros = p_Presentacion.clsGestorParametros;
                v.objPresentacion = &p_Presentacion;
                self->m_workers.push_back(std::move(worker));
            }
        });
    }
    if (!listo || cajas > 0) return nullptr;
    for (auto& worker : self->m_workers) {
        Worker& w = *worker;
        BookReadAhead* s = self.get();
        w.hilo = std::thread([s, &w] { s->work(w); });
    }
    return self;
}

BookReadAhead::~BookReadAhead()
{
    Acabar();
    for (auto& worker : m_workers)
        if (worker->hilo.joinable()) worker->hilo.join();
}

void BookReadAhead::Acabar()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_fin) return;
        m_fin = true;
        m_pendientes.clear();
        ++m_epoca;
        // The thousands of instances and results the loop still holds are
        // let go by the workers as they end, side by side: on the loop's
        // thread they took longer than the last blocks' reading.
        std::lock_guard<std::mutex> lockLibres(m_mutexLibres);
        if (!m_workers.empty()) {
            std::size_t i = 0;
            const auto siguiente = [&]() -> Worker& { return *m_workers[i++ % m_workers.size()]; };
            for (runtime::CollectionPtr& libre : m_libres) siguiente().libresAlFinal.push_back(std::move(libre));
            for (runtime::CollectionPtr& libre : m_libresPorDar) siguiente().libresAlFinal.push_back(std::move(libre));
            for (auto* bloques : {&m_spent, &m_toRelease})
                for (std::shared_ptr<Block>& bloque : *bloques) siguiente().bloquesAlFinal.push_back(std::move(bloque));
            for (std::shared_ptr<Block>& bloque : m_dados) siguiente().bloquesAlFinal.push_back(std::move(bloque));
            std::lock_guard<std::mutex> lockBloques(m_mutexBloques);
            for (std::shared_ptr<Block>& bloque : m_bloquesLibres)
                siguiente().bloquesAlFinal.push_back(std::move(bloque));
            m_bloquesLibres.clear();
        }
        m_libres.clear();
        m_libresPorDar.clear();
        m_spent.clear();
        m_toRelease.clear();
        m_dados.clear();
        m_tomado.reset();
        m_resultadoTomado = nullptr;
    }
    m_hayTrabajo.notify_all();
}

void BookReadAhead::work(Worker& p_Worker)
{
    HeldBoxes retenidas(p_Worker.cajas);
    for (;;) {
        std::shared_ptr<Block> bloque;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_hayTrabajo.wait(lock, [&] { return m_fin || !m_pendientes.empty(); });
            if (m_fin) {
                std::vector<runtime::CollectionPtr> libres = std::move(p_Worker.libresAlFinal);
                std::vector<std::shared_ptr<Block>> bloques = std::move(p_Worker.bloquesAlFinal);
                lock.unlock();
                bloques.clear();
                libres.clear();
                p_Worker.libres.clear();
                return;
            }
            bloque = std::move(m_pendientes.front());
            m_pendientes.pop_front();
            ++m_trabajando;
        }
        workBlock(p_Worker, *bloque);
        std::vector<std::shared_ptr<Block>> released;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_trabajando;
            bloque->hecho.store(true, std::memory_order_release);
            released.swap(m_toRelease);
        }
        m_hecho.notify_all();
        // The blocks the loop is done with are let go here, not on its thread.
        keepReleased(released);
    }
}

void BookReadAhead::keepReleased(std::vector<std::shared_ptr<Block>>& p_Bloques)
{
    // As many as the blocks out at once, and a few more.
    const std::size_t guardar = (m_settings.blocksAhead + 2) * m_workers.size();
    for (std::shared_ptr<Block>& bloque : p_Bloques) {
        if (bloque.use_count() != 1) continue;
        bloque->vaciar();
        std::lock_guard<std::mutex> lock(m_mutexBloques);
        if (m_bloquesLibres.size() < guardar) m_bloquesLibres.push_back(std::move(bloque));
    }
    p_Bloques.clear();
}

std::shared_ptr<BookReadAhead::Block> BookReadAhead::blockToGiveOut()
{
    {
        std::lock_guard<std::mutex> lock(m_mutexBloques);
        if (!m_bloquesLibres.empty()) {
            std::shared_ptr<Block> bloque = std::move(m_bloquesLibres.back());
            m_bloquesLibres.pop_back();
            return bloque;
        }
    }
    return std::make_shared<Block>();
}

void BookReadAhead::workBlock(Worker& p_Worker, Block& p_Block)
{
    MediosLibro medios{*p_Worker.objetos,         *p_Worker.procesador,     *p_Worker.validador,
                       nullptr,                   p_Block.strReferencia,    p_Block.lngNumeroDeclaracion,
                       p_Block.strMarcaSustitutiva, p_Block.strNIFDeclarante};
    std::string bruto;
    for (std::size_t k = 0; k < p_Block.lines(); ++k) {
        if (m_epoca.load(std::memory_order_relaxed) != p_Block.epoca) return;
        Outcome& resultado = p_Block.outcomes[k];
        const std::uint64_t antes = p_Worker.cajas;
        bool seguir = false;
        platform::quietly([&] {
            // The line as the loop makes it, made where the loop takes it.
            bruto.assign(p_Block.line(k));
            if (!bruto.empty() && bruto.back() == '\r') bruto.pop_back();
            std::string& linea = resultado.linea;
            linea = m_settings.oem ? FuncionesBasicas::strOemAnsi(bruto)
                                   : platform::toUtf8(platform::CodePage::Ansi, bruto);
            resultado.conversionCorrecta = FCC::booConvertir_Cadena_HOST(linea, true, true, true, true);
            resultado.convertida = p_Worker.cajas == antes;
            if (!resultado.conversionCorrecta) return;
            // A blank line is no record: the numbers after it are not those given.
            seguir = true;
            if (runtime::isBlank(linea)) return;
            seguir = false;
            if (runtime::firstChar(linea) != "2") return;
            const std::int32_t columna = m_settings.keyColumn;
            const std::size_t desplazamiento =
                columna > 0 ? runtime::byteOffset(linea, static_cast<std::size_t>(columna - 1)) : linea.size();
            if (desplazamiento >= linea.size()) return;
            std::string libro = linea.substr(desplazamiento, runtime::charBytes(linea, desplazamiento));
            const ClaveLibro* clave = claveLibro(libro);
            if (!clave) return;
            std::string carga = linea;
            carga[desplazamiento] = clave->chrCarga;
            resultado.lugarCarga = desplazamiento;
            resultado.letraCarga = clave->chrCarga;
            const std::uint64_t antesValidar = p_Worker.cajas;
            resultado.validacionCorrecta = p_Worker.procesador->booFTO_Validar(carga, resultado.fallos, true);
            if (p_Worker.cajas != antesValidar) return;
            resultado.validada = true;
            // A refused record ends the reading.
            if (!resultado.validacionCorrecta) {
                resultado.conCarga = true;
                return;
            }
            resultado.registro = clsGrupoLibros::calcularRegistro(medios, spareInstances(p_Worker), carga, clave->strFormato,
                                                                  libro, p_Block.numeros[k], nullptr);
            resultado.guardado = linea;
            resultado.guardadoCorrecto =
                clsDeclaracion::booPrepararLibro(*p_Worker.objetos, *p_Worker.procesador, *m_presentacion,
                                                 resultado.registro.colValores, resultado.guardado, clave->strFormato);
            resultado.enFichero = clsFicSalida::strEnFichero(resultado.guardado);
            resultado.numero = p_Block.numeros[k];
            resultado.conCarga = true;
            resultado.formato = clave->strFormato;
            resultado.libro = std::move(libro);
            resultado.usable = true;
            seguir = true;
        });
        // Its work showed something: the loop does it again, showing it.
        if (p_Worker.cajas != antes) resultado.usable = false;
        if (!resultado.convertida) resultado.linea.clear();
        if (!seguir) return;
    }
}

runtime::CollectionPtr BookReadAhead::spareInstances(Worker& p_Worker)
{
    // Taken a few at a time, as the loop hands them over: a lock a record
    // between the loop and every worker kept them waiting on each other.
    if (p_Worker.libres.empty()) {
        std::lock_guard<std::mutex> lock(m_mutexLibres);
        for (std::size_t n = 0; n < kInstanciasALaVez && !m_libres.empty(); ++n) {
            p_Worker.libres.push_back(std::move(m_libres.back()));
            m_libres.pop_back();
        }
    }
    // Instances someone else still holds are not filled again.
    while (!p_Worker.libres.empty() && p_Worker.libres.back().use_count() != 1) p_Worker.libres.pop_back();
    if (p_Worker.libres.empty()) return nullptr;
    runtime::CollectionPtr libres = std::move(p_Worker.libres.back());
    p_Worker.libres.pop_back();
    return libres;
}

bool BookReadAhead::readPiece()
{
    if (m_finDatos || !m_datos) return false;
    // A piece of the usual size, holding first the last piece's unfinished
    // line, unless that line alone fills one.
    const std::size_t usual = m_buffers->bytes;
    std::size_t capacidad = std::max(usual, m_resto.size() + 1);
    std::unique_ptr<char[]> buffer;
    if (capacidad == usual) {
        std::lock_guard<std::mutex> lock(m_buffers->mutex);
        if (!m_buffers->free.empty()) {
            buffer = std::move(m_buffers->free.back());
            m_buffers->free.pop_back();
        }
    }
    if (!buffer) buffer = std::make_unique_for_overwrite<char[]>(capacidad);
    std::memcpy(buffer.get(), m_resto.data(), m_resto.size());
    std::size_t lleno = m_resto.size();
    m_resto.clear();
    // Until the piece ends with a line feed, or the file ends.
    std::size_t buscarDesde = lleno;
    std::size_t ultimo = std::string::npos;
    for (;;) {
        if (lleno == capacidad) {
            auto mayor = std::make_unique_for_overwrite<char[]>(2 * capacidad);
            std::memcpy(mayor.get(), buffer.get(), lleno);
            buffer = std::move(mayor);
            capacidad *= 2;
        }
        const std::size_t pedidos = capacidad - lleno;
        m_datos->read(buffer.get() + lleno, static_cast<std::streamsize>(pedidos));
        const auto leidos = static_cast<std::size_t>(std::max<std::streamsize>(m_datos->gcount(), 0));
        lleno += leidos;
        if (leidos < pedidos) m_finDatos = true;
        ultimo = std::string_view(buffer.get() + buscarDesde, lleno - buscarDesde).rfind('\n');
        if (ultimo != std::string::npos) ultimo += buscarDesde;
        if (ultimo != std::string::npos || m_finDatos) break;
        buscarDesde = lleno;
    }
    // The bytes after the last line feed begin the next piece; at the file's
    // end they are its last line.
    if (!m_finDatos && ultimo != std::string::npos && ultimo + 1 < lleno) {
        m_resto.assign(buffer.get() + ultimo + 1, lleno - ultimo - 1);
        lleno = ultimo + 1;
    }
    if (lleno > UINT32_MAX) throw platform::Failure("a line of the data file is too long");
    std::vector<std::uint32_t> inicios;
    for (std::size_t at = 0; at < lleno;) {
        inicios.push_back(static_cast<std::uint32_t>(at));
        const void* fin = std::memchr(buffer.get() + at, '\n', lleno - at);
        at = fin ? static_cast<std::size_t>(static_cast<const char*>(fin) - buffer.get()) + 1 : lleno;
    }
    if (inicios.empty()) return false;
    inicios.push_back(static_cast<std::uint32_t>(lleno));
    auto propia = std::make_unique<Piece>(Piece{std::move(buffer), capacidad, std::move(inicios)});
    const std::size_t lineas = propia->lines();
    // Let go, its buffer goes back for another piece of the usual size.
    std::shared_ptr<Piece> pieza(propia.release(), [buffers = m_buffers](Piece* p_Pieza) {
        std::unique_ptr<Piece> dejada(p_Pieza);
        if (dejada->capacity != buffers->bytes) return;
        std::lock_guard<std::mutex> lock(buffers->mutex);
        if (buffers->free.size() < PieceBuffers::kKept) buffers->free.push_back(std::move(dejada->buffer));
    });
    m_lineasLeidas += static_cast<std::int64_t>(lineas);
    m_piezas.push_back(std::move(pieza));
    return true;
}

bool BookReadAhead::readAhead(std::int64_t p_lines)
{
    while (m_lineasLeidas < p_lines)
        if (!readPiece()) return false;
    return true;
}

bool BookReadAhead::getline(std::istream& p_Datos, std::string& p_strLinea)
{
    m_datos = &p_Datos;
    if (!readAhead(m_siguiente + 1)) return false;
    // Pieces the loop has read through stay only as long as a block holds them.
    while (m_primeraLinea + static_cast<std::int64_t>(m_piezas.front()->lines()) <= m_siguiente) {
        m_primeraLinea += static_cast<std::int64_t>(m_piezas.front()->lines());
        m_piezas.pop_front();
    }
    p_strLinea.assign(m_piezas.front()->line(static_cast<std::size_t>(m_siguiente - m_primeraLinea)));
    ++m_siguiente;
    return true;
}

void BookReadAhead::giveOut(std::int64_t p_lngLinea, std::int32_t p_lngNumRegistro)
{
    const std::size_t porBloque = m_settings.blockRecords;
    const auto adelanto = static_cast<std::int64_t>(porBloque * m_settings.blocksAhead * m_workers.size());
    m_siguienteDada = std::max(m_siguienteDada, p_lngLinea + 1);
    while (m_siguienteDada <= p_lngLinea + adelanto) {
        if (!readAhead(m_siguienteDada + 1)) break;
        // The piece that holds the first line: a block ends where its piece does.
        std::int64_t inicio = m_primeraLinea;
        std::size_t p = 0;
        while (inicio + static_cast<std::int64_t>(m_piezas[p]->lines()) <= m_siguienteDada)
            inicio += static_cast<std::int64_t>(m_piezas[p++]->lines());
        std::shared_ptr<Block> bloque = blockToGiveOut();
        bloque->first = m_siguienteDada;
        bloque->piece = m_piezas[p];
        bloque->from = static_cast<std::size_t>(m_siguienteDada - inicio);
        const std::size_t n = std::min(porBloque, bloque->piece->lines() - bloque->from);
        bloque->count = n;
        bloque->numeros.resize(n);
        for (std::size_t k = 0; k < n; ++k)
            bloque->numeros[k] =
                p_lngNumRegistro + static_cast<std::int32_t>(bloque->first + static_cast<std::int64_t>(k) - p_lngLinea);
        bloque->outcomes.resize(n);
        bloque->strReferencia = m_strReferencia;
        bloque->lngNumeroDeclaracion = m_lngNumeroDeclaracion;
        bloque->strMarcaSustitutiva = m_strMarcaSustitutiva;
        bloque->strNIFDeclarante = m_strNIFDeclarante;
        m_dados.push_back(bloque);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            bloque->epoca = m_epoca.load(std::memory_order_relaxed);
            m_pendientes.push_back(std::move(bloque));
            for (auto& spent : m_spent) m_toRelease.push_back(std::move(spent));
        }
        m_spent.clear();
        m_hayTrabajo.notify_one();
        m_siguienteDada += static_cast<std::int64_t>(n);
    }
}

void BookReadAhead::Parar()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_pendientes.clear();
        ++m_epoca;
        m_hecho.wait(lock, [&] { return m_trabajando == 0; });
    }
    m_dados.clear();
    m_tomado.reset();
    m_resultadoTomado = nullptr;
    m_declaracion = nullptr;
}

bool BookReadAhead::booCargarRegistro(clsDeclaracion& p_Declaracion, const std::string& p_strCarga,
                                      runtime::Collection& p_colErrores, const std::string& p_strFormato,
                                      const std::string& p_strLibro, std::int32_t p_lngNumRegistro,
                                      const std::string& p_strIdioma)
{
    clsGrupoLibros& libros = *p_Declaracion.objLibro;
    const std::int64_t linea = m_siguiente - 1;
    if (!m_apagado && m_declaracion != &p_Declaracion) {
        Parar();
        // What each record would read of the declaration, read once; when
        // that shows anything, every record reads it itself.
        std::uint64_t cajas = 0;
        std::string marca, nif;
        std::int32_t declarados = 0;
        bool leida = false;
        {
            HeldBoxes retenidas(cajas);
            leida = platform::quietly([&] {
                marca = p_Declaracion.strMarcaSustitutiva();
                nif = p_Declaracion.strNIFDeclarante();
            });
        }
        {
            // Only for the room of its identifiers: a count that cannot be
            // read quietly gives none.
            std::uint64_t cajasCuenta = 0;
            HeldBoxes retenidas(cajasCuenta);
            if (!platform::quietly([&] { declarados = p_Declaracion.lngRegistrosDeclarados(); }) || cajasCuenta > 0)
                declarados = 0;
        }
        if (!leida || cajas > 0) {
            m_apagado = true;
        } else {
            m_declaracion = &p_Declaracion;
            m_strReferencia = p_Declaracion.strReferencia;
            m_lngNumeroDeclaracion = p_Declaracion.lngNumeroDeclaracion;
            m_strMarcaSustitutiva = std::move(marca);
            m_strNIFDeclarante = std::move(nif);
            m_siguienteDada = linea + 1;
            const std::int64_t sitio = std::min<std::int64_t>(std::max(declarados, 0), m_nifsPorDar);
            if (sitio > 0) {
                libros.ReservarNifs(static_cast<std::size_t>(sitio));
                m_nifsPorDar -= sitio;
            }
        }
    }
    if (m_apagado) {
        ++m_rehechos;
        return libros.booCargarRegistro(p_strCarga, p_colErrores, p_strFormato, p_strLibro, p_lngNumRegistro,
                                        p_strIdioma);
    }
    // Out first, so that the workers go on while this one is awaited.
    giveOut(linea, p_lngNumRegistro);
    Outcome* resultado = outcomeOfLastLine();
    if (resultado && resultado->usable && resultado->numero == p_lngNumRegistro && esSuCarga(*resultado, p_strCarga) &&
        resultado->formato == p_strFormato && resultado->libro == p_strLibro) {
        ++m_tomados;
        m_tomado = m_dados.front();
        m_resultadoTomado = resultado;
        m_lineaTomada = linea;
        // The identifier of a record a few lines on, in the block at hand
        // (worked out, as this one is): the set is far larger than the caches.
        constexpr std::size_t kNifsAdelante = 8;
        const Block& bloque = *m_dados.front();
        const auto enBloque = static_cast<std::size_t>(linea - bloque.first) + kNifsAdelante;
        if (enBloque < bloque.lines() && bloque.outcomes[enBloque].usable)
            libros.AnticiparNif(bloque.outcomes[enBloque].registro);
        runtime::CollectionPtr anteriores = std::move(libros.colValores);
        const bool correcto = libros.booTomarRegistro(resultado->registro, p_colErrores, p_strLibro, p_lngNumRegistro,
                                                      p_strIdioma, false);
        // The last record's instances, for a worker to fill again if nothing
        // else holds them: the worker asks, as their count lies in its memory.
        if (anteriores) {
            m_libresPorDar.push_back(std::move(anteriores));
            if (m_libresPorDar.size() >= kInstanciasALaVez) {
                std::lock_guard<std::mutex> lock(m_mutexLibres);
                for (runtime::CollectionPtr& libre : m_libresPorDar)
                    if (m_libres.size() < 4 * m_settings.blockRecords * m_workers.size())
                        m_libres.push_back(std::move(libre));
                m_libresPorDar.clear();
            }
        }
        return correcto;
    }
    ++m_rehechos;
    return libros.booCargarRegistro(p_strCarga, p_colErrores, p_strFormato, p_strLibro, p_lngNumRegistro, p_strIdioma);
}

bool BookReadAhead::esSuCarga(const Outcome& p_Resultado, const std::string& p_strCarga)
{
    const std::string& linea = p_Resultado.linea;
    const std::size_t lugar = p_Resultado.lugarCarga;
    if (!p_Resultado.conCarga || p_strCarga.size() != linea.size() || lugar >= linea.size()) return false;
    return p_strCarga[lugar] == p_Resultado.letraCarga && std::memcmp(p_strCarga.data(), linea.data(), lugar) == 0 &&
           std::memcmp(p_strCarga.data() + lugar + 1, linea.data() + lugar + 1, linea.size() - lugar - 1) == 0;
}

BookReadAhead::Outcome* BookReadAhead::outcomeOfLastLine()
{
    const std::int64_t linea = m_siguiente - 1;
    while (!m_dados.empty() &&
           m_dados.front()->first + static_cast<std::int64_t>(m_dados.front()->lines()) <= linea) {
        m_spent.push_back(std::move(m_dados.front()));
        m_dados.pop_front();
    }
    if (m_dados.empty() || m_dados.front()->first > linea) return nullptr;
    Block& bloque = *m_dados.front();
    if (!bloque.hecho.load(std::memory_order_acquire)) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_hecho.wait(lock, [&] { return bloque.hecho.load(std::memory_order_relaxed); });
    }
    return &bloque.outcomes[static_cast<std::size_t>(linea - bloque.first)];
}

bool BookReadAhead::booFormatoValidado(const std::string& p_strCarga, bool& p_booCorrecto,
                                       runtime::Collection& p_colFallos)
{
    Outcome* resultado = outcomeOfLastLine();
    if (!resultado || !resultado->validada || !esSuCarga(*resultado, p_strCarga)) return false;
    p_booCorrecto = resultado->validacionCorrecta;
    // Asked once a line. No findings, as most records have, are not moved
    // over: the worker's memory is let go on its thread with its block, not
    // on this one.
    if (resultado->fallos.count() > 0)
        p_colFallos = std::move(resultado->fallos);
    else
        p_colFallos.clear();
    return true;
}

bool BookReadAhead::booLineaConvertida(std::string& p_strLinea, bool& p_booCorrecta)
{
    const Outcome* resultado = outcomeOfLastLine();
    if (!resultado || !resultado->convertida) return false;
    p_strLinea = resultado->linea;
    p_booCorrecta = resultado->conversionCorrecta;
    return true;
}

bool BookReadAhead::booGuardarRegistro(clsDeclaracion& p_Declaracion, const std::string& p_strLinea,
                                       const std::string& p_strFormato)
{
    Outcome* resultado = m_lineaTomada == m_siguiente - 1 ? m_resultadoTomado : nullptr;
    m_tomado.reset();
    m_resultadoTomado = nullptr;
    if (resultado && resultado->formato == p_strFormato && resultado->linea == p_strLinea)
        return p_Declaracion.booEscribirRegistroEnFichero(resultado->enFichero, resultado->guardadoCorrecto);
    return p_Declaracion.booGuardarRegistro(p_strLinea, p_strFormato);
}

}  // namespace prelmo
