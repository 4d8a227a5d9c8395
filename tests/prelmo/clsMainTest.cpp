#include "prelmo/clsMain.h"

#include "formats/clsProcesadorFicheros.h"
#include "platform/db/Database.h"
#include "prelmo/StandInFactories.h"
#include "printservices/PrintServiceWindows.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

// A failed open is recorded as a test failure but does not stop the caller, which still gets a
// database object.
std::unique_ptr<db::Database> referencia()
{
    auto database = std::make_unique<db::Database>();
    db::Error error;
    EXPECT_TRUE(database->open((testsupport::programFolder() / "TQ340R14.MDB").string(), {.readOnly = true}, error))
        << error.description;
    return database;
}

class SinProgreso : public printservices::ProgressSink {
public:
    void strProcesoEnCurso(const std::string&) override {}
    void strProcesoGeneral(const std::string&) override {}
    void curProgreso(runtime::Currency) override {}
};

// Records what the driver asked of the generator and the filing object.
struct Registro {
    std::string strXUQNET;
    std::int32_t lngMaxDeclaraciones = 0;
    std::int32_t lngMaxTamaño = 0;
    std::string strTablaXML;
    int presentaciones = 0;
};

// Copies the inherited settings at the moment the format is loaded, so the record shows what had
// been set before that call. It reports success without reading the database.
class GestorXMLGrabador : public prelmo::iGestorXML {
public:
    explicit GestorXMLGrabador(Registro& r) : m_r(r) {}
    bool booCargarFormato(db::Database*, const std::string& p_strTabla) override
    {
        m_r.strXUQNET = strXUQNET;
        m_r.lngMaxDeclaraciones = lngMaxDeclaraciones;
        m_r.lngMaxTamaño = lngMaxTamaño;
        m_r.strTablaXML = p_strTabla;
        return true;
    }

private:
    Registro& m_r;
};

// The factory captures the record by reference, so the record must outlive the returned factories
// and any generator they make.
prelmo::Factorias factorias(Registro& r)
{
    prelmo::Factorias f = prelmotest::factoriasQueAceptan();
    f.gestorXML = [&r] { return std::make_unique<GestorXMLGrabador>(r); };
    return f;
}

// The field is found by its name; its description is words, as the viewer
// and the format check's notes show it.
TEST(clsMain, FieldPositionIsFoundByNameAndTheBookKeyIsDescribedInWords)
{
    auto database = referencia();
    formats::clsProcesadorFicheros procesador;
    ASSERT_TRUE(procesador.booFormatos_Cargar(database.get(), "WV_FORMATO_ENTRADA"));
    const struct {
        const char* formato;
        const char* campo;
        std::int32_t columna;
    } cases[] = {
        // The book key is column 99 of a book record (107 is its counter).
        {"2", "CLAVE_LIBRO", 99},
        {"2", " clave_libro ", 99},
        {"3", "CLAVE_LIBRO", 99},
        {"5", "CLAVE_LIBRO", 99},
        // A description is no name.
        {"2", "Clave tipo de libro", 0},
        {"2", "NO_EXISTE", 0},
    };
    // Case and surrounding blanks do not matter in the field name, and 0 means that no field has
    // it.
    for (const auto& c : cases)
        EXPECT_EQ(prelmo::clsMain::lngPosicionCampo(c.formato, c.campo, procesador), c.columna)
            << c.formato << " " << c.campo;
    runtime::Collection datos;
    procesador.ObtenerDatosFormato("2", datos);
    // This starting text shows up in the failure message if no field of that name is found.
    std::string descripcion = "(no CLAVE_LIBRO)";
    for (const runtime::Variant& entrada : datos) {
        const runtime::Collection* campo = entrada.collectionPtr();
        std::string nombre;
        // Each entry is itself a collection with the name at index 8 and the description at 9; the
        // count is checked first so that shorter entries are skipped.
        if (campo && campo->count() >= 9 && campo->find(runtime::Collection::Index(8))->toString(nombre) &&
            nombre == "CLAVE_LIBRO")
            campo->find(runtime::Collection::Index(9))->toString(descripcion);
    }
    EXPECT_EQ(descripcion, "Clave tipo de libro");
}

TEST(clsMain, ARefusedParameterDialogEndsTheRunWithoutALog)
{
    const fs::path log = testsupport::tempRoot() / "F_LOG.txt";
    {
        // The inner block closes the stream, so the old text is on disk before the run starts.
        std::ofstream out(log, std::ios::binary);
        out << "anterior";
    }
    // The refusal travels through the reference parameter; the handler itself returns true.
    printservices::installParameterDialog([](const runtime::Collection&, bool, bool& aceptar) {
        aceptar = false;
        return true;
    });
    auto database = referencia();
    Registro r;
    SinProgreso progreso;
    const fs::path carpeta = testsupport::installFolder() / "VEXDIR";
    fs::create_directories(carpeta);
    prelmo::clsMain principal(factorias(r), database.get(), carpeta.string(), "");
    EXPECT_FALSE(principal.booRealizarDeclaraciones(progreso));
    // The handler is installed globally, so it is replaced with an empty one before the checks, or
    // later tests would also be refused.
    printservices::installParameterDialog({});
    std::ifstream in(log, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "anterior");
    EXPECT_FALSE(fs::exists(carpeta / "XUQERR.TXT"));
    EXPECT_FALSE(fs::exists(carpeta / "XUQPAR.TXT"));
    // The table name is written only when the generator loads its format, so an empty one shows
    // the run ended before that.
    EXPECT_TRUE(r.strTablaXML.empty());
}

TEST(clsMain, CodeListsAreTheTwentyOfTheReferenceDatabase)
{
    auto database = referencia();
    for (const prelmo::ListaCodigos& lista : prelmo::kListasCodigos) {
        prelmo::clsLstDescrip objLista;
        EXPECT_TRUE(objLista.booCargar_Descripciones(database.get(), lista.strTabla, lista.strCampoClave))
            << lista.strTabla;
        // A load also succeeds on a table without rows, so the count is checked separately.
        EXPECT_GT(objLista.colPlantilla().count(), 0) << lista.strTabla;
    }
}

}  // namespace

// The book records' workers by the CPUs the module may use: none on one, two
// on two, one more than the CPUs above that, at most ten.
TEST(clsMain, BookWorkersFollowTheUsableCpus)
{
    const char* antes = std::getenv("OSTRELO_WORKERS");
    // The text is copied because later setenv or unsetenv calls may invalidate the pointer from
    // getenv; afterwards the pointer serves only as a null test.
    const std::string guardado = antes ? antes : "";
    unsetenv("OSTRELO_PRINT_WORKERS");
    // With 3 CPUs the result is 3 + 1 = 4 and with 8 it is 9; 15 would give 16 and is held to 10.
    // Two CPUs give 2, not 3.
    const std::pair<const char*, int> casos[] = {{"1", 0}, {"2", 2}, {"3", 4}, {"8", 9}, {"15", 10}};
    for (const auto& [cpus, hilos] : casos) {
        SCOPED_TRACE(cpus);
        setenv("OSTRELO_WORKERS", cpus, 1);
        EXPECT_EQ(prelmo::clsMain::hilosLibrosPorDefecto(), hilos);
    }
    // A variable that was not set at the start is removed again, not left behind as an empty
    // string.
    if (antes)
        setenv("OSTRELO_WORKERS", guardado.c_str(), 1);
    else
        unsetenv("OSTRELO_WORKERS");
}
