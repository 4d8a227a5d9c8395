// The official-file import: the input is a file in the official model-340
// format as a client's accounting program sends it. It is read, split,
// calculated and validated into a work copy of the template book database
// with the real formats, dictionary and code lists; the report then says no,
// so nothing is stored, and nothing may be left in the work folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "app/TQ340_MAIN.h"
#include "books/B_LISTAS.h"
#include "books/BookServices.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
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
    if (!services.objetos->booCargarGestorObjetos(storage->Dtb.get(), "OBJETOS") ||
        !services.conexiones->booCargarConexiones(runtime::Variant(storage)) ||
        !services.mensajes->booInicializar(reference, "CLS", "LISTADOS", 2014) ||
        !services.formatos->booFormatos_Cargar(storage->Dtb.get(), "WV_FORMATO_ENTRADA") ||
        !B_LISTAS::booCargarListas(*storage, *services.listas))
        std::abort();
    g_work = fuzzsupport::installFolder() + "/work";
    fs::create_directories(g_work + "/Datos");
    services.carpetaTrabajo = g_work;
    books::installBookServices(std::move(services));
    auto& g = TQ340_MAIN::globales();
    g.gobjBDLectura = storage;
    const std::string user = g_work + "/TQ340W14.MDB";
    fs::copy_file(fuzzsupport::programFolder() + "/TQ340W14VB.MDB", user, fs::copy_options::overwrite_existing);
    g.gobjBDEscritura = std::make_shared<data::clsInterfazAlmacDAO36>();
    if (!g.gobjBDEscritura->booConectar(user, false, false, 2014)) std::abort();
    transfer::installImportWindows(std::make_shared<Refusing>());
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
    for (const auto& entry : fs::directory_iterator(fuzzsupport::installFolder())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("M340", 0) == 0) std::abort();
    }
    if (!fs::is_empty(g_work + "/Datos")) std::abort();
    return 0;
}
