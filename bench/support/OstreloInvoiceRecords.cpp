/*
 * Loads the reference services and the validation engine once per process, and turns row numbers
 * into invoice records for that engine. setup() has to run first, because BookRecord creates its
 * objects through the installed services. A benchmark then keeps one BookRecord per book, lets
 * RowValues::make() work out a row's values and has fill() write them over the previous row's.
 * Only seven properties change between rows; the others stay as the BookRecord constructor set
 * them.
 */
#include "OstreloInvoiceRecords.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "books/B_LISTAS.h"
#include "books/BookServices.h"
#include "books/clsControlTiposRecargo.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "objects/clsgestorObjetos.h"
#include "rules/ValidationEngineInstall.h"

namespace benchsupport {

namespace {

runtime::Currency units(std::int64_t raw) { return runtime::Currency::fromRaw(raw); }

}  // namespace

// Everything but the number and the rate comes from `row`, which must not be negative, so the same
// row always gives the same values.
void RowValues::make(int row, std::int32_t n, const Book& book)
{
    static const char letters[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    char buffer[64];
    number = n;
    // Stays between 10000000 and 89999999, always eight digits, and repeats after 80 million rows.
    const int digits = 10000000 + row % 80000000;
    // One record in ten has a finding: a wrong check character, or no invoice identification.
    const bool warning = row % 10 == 3, grave = row % 10 == 7;
    // A row ending in 3 takes the next letter of the table, which is never the right one. Row 3
    // has number 10000003, remainder 17 and letter V, but is written with H.
    std::snprintf(buffer, sizeof buffer, "%08d%c", digits, letters[(digits + (warning ? 1 : 0)) % 23]);
    nif = buffer;
    // Rows ending in 7 get an empty identification. It has to be cleared, since the same RowValues
    // may still hold the one of an earlier row.
    if (grave) {
        id.clear();
    } else {
        std::snprintf(buffer, sizeof buffer, "F-2014/%07d", row);
        id = buffer;
    }
    // A day of at most 28 exists in every month, so any pairing of day and month is a real date.
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/2014", 1 + row % 28, 1 + row % 12);
    date = buffer;
    // The base is 1 to 1000 whole euros, so dividing by 100 first loses nothing. Row 4 at 21 per
    // cent: base 50000, quota 500 * 21 = 10500, total 60500, or 6.05 euros.
    base = (1 + row % 1000) * runtime::Currency::Scale;
    quota = base / 100 * book.rate;
    total = base + quota;
}

// A smaller set-up than Installation: it loads no messages or formats, opens no user database and
// installs no user interface. The errors manager stays in this object and is not put in the
// globals.
Setup::Setup()
{
    folder = (std::filesystem::temp_directory_path() / ("bench_rules_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder + "/Datos");
    setenv("OSTRELO_PROGRAM_DIR", OSTRELO_PROGRAM_BUILD_DIR, 1);
    const std::string file = std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/TQ340R14.MDB";
    // Opening a missing file asks again and again in a batch run: say so and stop.
    if (!std::filesystem::exists(file)) {
        std::fprintf(stderr, "bench_rules: no reference database at %s\n", file.c_str());
        std::abort();
    }
    reference = std::make_shared<data::clsInterfazAlmacDAO36>();
    if (!reference->booConectar(file, false, true, 2014)) std::abort();
    books::BookServices services;
    services.objetos = std::make_shared<objects::clsgestorObjetos>();
    services.conexiones = std::make_shared<data::clsGestorConexSQL>();
    services.listas = runtime::Collection::create();
    services.recargos = std::make_shared<books::clsControlTiposRecargo>();
    // The loads fill `services` before it is moved into place below; afterwards the services are
    // reached through books::bookServices().
    if (!services.objetos->booCargarGestorObjetos(reference->Dtb.get(), "OBJETOS") ||
        !services.conexiones->booCargarConexiones(runtime::Variant(reference)) ||
        !B_LISTAS::booCargarListas(*reference, *services.listas) ||
        !services.recargos->booCargarRelaciones(*reference->Dtb))
        std::abort();
    services.carpetaTrabajo = folder;
    books::installBookServices(std::move(services));
    if (!rules::installValidationEngine()) std::abort();
    errors = clsGestorErrores::forProgramTables(file);
    if (!errors->booInicializar(2014)) std::abort();
}

Setup::~Setup() { std::filesystem::remove_all(folder); }

// The first call does the loading and later ones return the same object, so calling it ahead of
// the timed part keeps the loading out of the measurement.
Setup& setup()
{
    static Setup s;
    return s;
}

BookRecord::BookRecord(const Book& book)
{
    auto& objects = *books::bookServices().objetos;
    data = runtime::Collection::create();
    // Returns a bare pointer although the local owner ends here: `data` holds the instance, so
    // `common` is good only as long as `data` is.
    auto part = [&](const std::string& object) {
        auto instance = runtime::Collection::create();
        objects.booCrearObjeto(object, *instance);
        data->add(runtime::Variant(instance), object);
        return instance.get();
    };
    common = part("LF_COM");
    runtime::Collection* own = part(book.object);
    runtime::Collection* declarant = part("DECLARANTE");
    runtime::Collection* header = part("DECLARACION");
    // Aborts on a refused assignment, so a mistyped property name shows up at construction and not
    // as a finding in the results.
    auto put = [&](runtime::Collection& instance, const char* object, const char* property, runtime::Variant v) {
        if (!objects.AsignarValor(object, property, v, instance)) std::abort();
    };
    put(*common, "LF_COM", "COM_TIPO_LIBRO", runtime::Variant(book.letter));
    put(*common, "LF_COM", "COM_CLAVE_ID", runtime::Variant::makeLong(1));
    put(*common, "LF_COM", "COM_NOMBRE", runtime::Variant("PEREZ LOPEZ JUAN"));
    // The rate is stored here once, while the quota is worked out in RowValues::make(). Both must
    // be given the same Book, or the amounts will not agree with the rate.
    put(*common, "LF_COM", "COM_TIPO_IMPOSITIVO", runtime::Variant(units(book.rate * runtime::Currency::Scale)));
    put(*declarant, "DECLARANTE", "NIF", runtime::Variant("B12345674"));
    put(*header, "DECLARACION", "EJERCICIO", runtime::Variant::makeLong(2014));
    put(*header, "DECLARACION", "PERIODO", runtime::Variant("A"));
    if (std::string(book.object) == "LF_BIN") {
        put(*own, "LF_BIN", "BIN_PRORRATA_ANUAL", runtime::Variant::makeLong(100));
        put(*own, "LF_BIN", "BIN_ID_ENTREGA", runtime::Variant("E1"));
        put(*own, "LF_BIN", "BIN_ID_BIEN", runtime::Variant("MAQUINA 1"));
    }
    if (std::string(book.object) == "LF_OPI") {
        put(*own, "LF_OPI", "OPI_TIPO_OPERACION", runtime::Variant("A"));
        put(*own, "LF_OPI", "OPI_CLAVE_DECLARADO", runtime::Variant("D"));
        put(*own, "LF_OPI", "OPI_CODIGO_ESTADO", runtime::Variant("FR"));
        put(*own, "LF_OPI", "OPI_PLAZO_OP", runtime::Variant::makeLong(30));
        put(*own, "LF_OPI", "OPI_DESCRIPCION_BIEN", runtime::Variant("MUESTRAS"));
        put(*own, "LF_OPI", "OPI_DIR_DOMICILIO", runtime::Variant("RUE DE LA PAIX 1"));
        put(*own, "LF_OPI", "OPI_DIR_POBLACION", runtime::Variant("PARIS"));
        put(*own, "LF_OPI", "OPI_DIR_CP", runtime::Variant("75002"));
    }
    // Looks up once where each changing property sits in the common part, counting from 1, so that
    // fill() need not search by name for every record. A name that is not found leaves its place
    // at 0.
    for (std::size_t i = 0; i < Names.size(); ++i)
        for (std::int32_t p = 1; p <= common->count(); ++p)
            if (*common->keyAt(p) == Names[i]) place[i] = p;
}

// The indexes follow the order of Names, so a change there has to be made here too. All seven are
// written each time, even an empty identification, which must replace the previous row's.
void BookRecord::fill(const RowValues& v)
{
    const auto put = [&](std::size_t i, auto value) {
        runtime::Variant& slot = *common->replaceable(place[i], Names[i], runtime::Collection::keyHash(Names[i]));
        slot = runtime::Variant(value);
    };
    put(0, runtime::Variant::makeLong(v.number));
    put(1, v.nif);
    put(2, v.id);
    put(3, v.date);
    put(4, units(v.base));
    put(5, units(v.quota));
    put(6, units(v.total));
}

}  // namespace benchsupport
