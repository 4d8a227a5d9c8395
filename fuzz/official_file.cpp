// The official-file import: the input is a file in the official model-340
// format as a client's accounting program sends it. It is read, split,
// calculated and validated into a work copy of the template book database
// with the real formats, dictionary and code lists; the report then says no,
// so nothing is stored, and nothing may be left in the work folder.
// Opening a fresh copy of the template costs far more than reading a small
// input, so the work copy is made and opened once and what each input wrote
// into it is rolled back.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "platform/db/Database.h"
#include "app/TQ340_MAIN.h"
#include "books/B_LISTAS.h"
#include "books/BookServices.h"
#include "books/clsControlTiposRecargo.h"
#include "books/clsGestorLibros.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "rules/ValidationEngineInstall.h"
#include "rules/clsGestorValidar340.h"
#include "transfer/clsImportador340.h"

namespace fs = std::filesystem;

namespace {

class Refusing final : public transfer::VentanasImportacion {
    class Quiet final : public transfer::ProgresoImportacion {
    public:
        void Inicializar(const std::string&, std::int64_t) override {}
        void Mostrar() override {}
        void EstablecerAvance(std::int64_t) override {}
        void EstablecerMensaje(const std::string&) override {}
        bool booCancelarPulsado() const override { return false; }
        void booCancelarPulsado(bool) override {}
        void Descargar() override {}
    };

public:
    std::unique_ptr<transfer::ProgresoImportacion> objProgreso() override { return std::make_unique<Quiet>(); }
    bool booInforme(const transfer::InformeImportacion&) override { return false; }
};

// The work copy every import of this process fills, with its prepared
// inserts. Each import runs inside a transaction begun when it opens the copy
// and rolled back when it finishes: the import's own transaction is then a
// savepoint within it, and the next input finds the copy exactly as the
// template shipped, with no tables to empty or look into.
class ReusedWorkCopy final : public transfer::ImportWorkCopy {
public:
    explicit ReusedWorkCopy(const std::string& path)
    {
        db::Error error;
        if (!m_base.open(path, {.exclusive = false, .readOnly = false}, error)) std::abort();
        // Nothing needs the copy to survive a crash: its journal stays in memory.
        if (!m_base.executeNative("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF;", error)) std::abort();
    }
    db::Database* open() override
    {
        db::Error error;
        // An import that opened the copy and did not finish it would leave
        // its rows to the next one.
        if (m_base.transactionDepth() != 0 || !m_base.beginTrans(error)) std::abort();
        return &m_base;
    }
    ~ReusedWorkCopy() override { forgetStores(); }
    // Only storing reads the copy from another connection, and the report
    // refuses every import.
    std::string release() override { std::abort(); }
    void finish() override
    {
        db::Error error;
        if (m_base.transactionDepth() != 1 || !m_base.rollback(error)) std::abort();
    }

private:
    db::Database m_base;
};

std::string g_work;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::prepare();
    const std::string reference = fuzzsupport::programFolder() + "/TQ340R14.MDB";
    auto storage = std::make_shared<data::clsInterfazAlmacDAO36>();
    if (!storage->booConectar(reference, false, true, 2014)) std::abort();
    books::BookServices services;
    services.objetos = std::make_shared<objects::clsgestorObjetos>();
    services.conexiones = std::make_shared<data::clsGestorConexSQL>();
    services.mensajes = std::make_shared<clsGestorMensajes>();
    services.formatos = std::make_shared<formats::clsProcesadorFicheros>();
    services.listas = runtime::Collection::create();
    services.recargos = std::make_shared<books::clsControlTiposRecargo>();
    if (!services.objetos->booCargarGestorObjetos(storage->Dtb.get(), "OBJETOS") ||
        !services.conexiones->booCargarConexiones(runtime::Variant(storage)) ||
        !services.mensajes->booInicializar(reference, "CLS", "LISTADOS", 2014) ||
        !services.formatos->booFormatos_Cargar(storage->Dtb.get(), "WV_FORMATO_ENTRADA") ||
        !B_LISTAS::booCargarListas(*storage, *services.listas) ||
        !services.recargos->booCargarRelaciones(*storage->Dtb))
        std::abort();
    g_work = fuzzsupport::installFolder() + "/work";
    fs::create_directories(g_work + "/Datos");
    services.carpetaTrabajo = g_work;
    books::installBookServices(std::move(services));
    auto& g = TQ340_MAIN::globales();
    g.gobjBDLectura = storage;
    // The declarant record and every book record are validated as the
    // program does: without these managers the first record stops the import.
    g.gobjGestorValidar = rules::installValidationEngine();
    g.gobjGestorErrores = clsGestorErrores::forProgramTables(reference);
    if (!g.gobjGestorValidar || !g.gobjGestorErrores->booInicializar(2014)) std::abort();
    const std::string user = g_work + "/TQ340W14.MDB";
    fs::copy_file(fuzzsupport::programFolder() + "/TQ340W14VB.MDB", user, fs::copy_options::overwrite_existing);
    g.gobjBDEscritura = std::make_shared<data::clsInterfazAlmacDAO36>();
    if (!g.gobjBDEscritura->booConectar(user, false, false, 2014)) std::abort();
    transfer::installImportWindows(std::make_shared<Refusing>());
    const std::string copy = fuzzsupport::tempFolder() + "/work-copy.mdb";
    fs::copy_file(books::clsGestorLibros().strDeclaracionBase(), copy);
    auto reused = std::make_shared<ReusedWorkCopy>(copy);
    transfer::installImportWorkCopies([reused] { return reused; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input = fuzzsupport::tempFolder() + "/in.txt";
    if (!fuzzsupport::writeFile(input, fuzzsupport::text(data, size))) return 0;
    runtime::CollectionPtr declarant, header;
    bool changed = false;
    transfer::clsImportador340().booImportar(input, nullptr, changed, declarant, header);
    // The report said no: nothing was stored and no work file is left behind.
    if (changed) std::abort();
    static fuzzsupport::FolderNames install(fuzzsupport::installFolder()), books(g_work + "/Datos");
    if (!install.only([](std::string_view name) { return !name.starts_with("M340"); }) || !books.empty()) std::abort();
    return 0;
}
