// A look around the transmission file generator: writes the internet filing
// file of a sample collective filing (the presenter and two declarations,
// the presenter's sheet in Castilian or Basque) with the definitions of the
// build's reference database and the program folder's marking key.
// Usage: filing_look <C|E> <folder>; the folder then holds M340.xuq, and
// VEXDIR/XUQNET.TXT of its installation folder the envelope. ctest starts it once.
#include "base/QLG_FIC.h"
#include "platform/Folders.h"
#include "platform/db/Database.h"
#include "transmission/clsGestor_XML.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// Produces one complete filing from fixed sample data and reports the outcome by exit code: 0 when
// written, 1 on failure, 2 on wrong arguments. The environment is set first, so that folder
// lookups land under the given folder; then the reference database is opened and the format loaded
// into the generator. The presenter and the declarations are added next, each with values built by
// lookValores, and a single call writes the file from all of them.
runtime::CollectionPtr lookValores(const std::string& identificador, const std::string& nif, const std::string& nombre)
{
    auto valores = runtime::Collection::create();
    // Only the first three values vary between declarations. The sample amounts add up: 1.250,00
    // plus 262,50 is 1.512,50.
    const std::pair<const char*, std::string> pares[] = {
        {"K_3401", identificador}, {"K_3402", nif}, {"K_3403", nombre}, {"K_3404", "2014"},
        {"K_3405", "1T"}, {"K_3406", "Declaración informativa"}, {"K_3407", "Ana Etxeberria"},
        {"K_3408", "944000000"}, {"K_3409", "2"}, {"K_3410", "3"}, {"K_3411", "1.250,00"},
        {"K_3412", "262,50"}, {"K_3413", "1.512,50"}, {"K_3414", " "}, {"K_3415", "B"},
        {"K_3416", "SELLO0001"}, {"K_3417", "5"}};
    for (const auto& [clave, valor] : pares) valores->add(runtime::Variant(valor), clave);
    return valores;
}

}  // namespace

int main(int argc, char** argv)
{
    // The count is tested first, so argv[1] is never read when it is absent.
    if (argc != 3 || (std::string(argv[1]) != "C" && std::string(argv[1]) != "E")) {
        std::cerr << "usage: filing_look <C|E> <folder>\n";
        return 2;
    }
    const bool euskera = std::string(argv[1]) == "E";
    // Made absolute so that the paths put in the environment do not depend on the working
    // directory.
    const fs::path carpeta = fs::absolute(argv[2]);
    // Folders that already exist are accepted, so the same folder can be used again.
    fs::create_directories(carpeta / "instalacion");
    fs::create_directories(carpeta / "temporal");
    ::setenv("OSTRELO_INSTALL_DIR", (carpeta / "instalacion").c_str(), 1);
    ::setenv("OSTRELO_TEMP_DIR", (carpeta / "temporal").c_str(), 1);
    // Unlike the two folders above, which are always overridden, a program folder set by the
    // caller is kept; the build's own is the fallback.
    if (!std::getenv("OSTRELO_PROGRAM_DIR")) ::setenv("OSTRELO_PROGRAM_DIR", OSTRELO_PROGRAM_BUILD_DIR, 1);

    db::Database referencia;
    db::Error error;
    db::OpenOptions modo;
    // The reference database belongs to the build and is only read here.
    modo.readOnly = true;
    if (!referencia.open(QLG_FIC::strComponerRuta(platform::programFolder(), "TQ340R14.MDB"), modo, error)) {
        std::cerr << error.description << "\n";
        return 1;
    }
    transmission::clsGestor_XML gestor;
    gestor.lngMaxDeclaraciones = 101;
    gestor.lngMaxTamaño = 2000000;
    if (!gestor.booCargarFormato(&referencia, "WV_FORMATO_XML")) return 1;

    // The sheet must be complete on disk before its path is handed over; the block below closes
    // the stream in time. Its sample texts are plain ASCII, so their bytes are the same in
    // Windows-1252.
    const fs::path hoja = carpeta / "temporal" / "hoja.doc";
    {
        std::ofstream out(hoja, std::ios::binary);
        const std::string titulo = euskera ? "340 eredua - Interneteko orria" : "Modelo 340 - Hoja Internet";
        const std::string etiqueta = euskera ? "Aurkezlearen IFZ" : "NIF del presentador";
        // The sheet's lines as the document writer leaves them (Windows-1252).
        out << "DOC: CODIGO_APLICACION='M340' TITULO='" << titulo << "'\r\n"
            << "PAG: IDENTIFICATIVO='34005' GRUPO='1' NUM_CAMPOS='2'\r\n"
            << "CAM: PX='1200' PY='1800' VALOR='" << etiqueta << "'\r\n"
            << "CAM: PX='4800' PY='1800' VALOR='B48123459'\r\n";
    }
    // The presenter goes first and is the only entry flagged true and given a sheet; the
    // declarations pass false and an empty path.
    gestor.AddDeclaracion(lookValores("AURKEZLEA / PRESENTADOR", "B48123459", "ASESORIA ARDENA SL"),
                          runtime::Collection::create(), {"0340B48123459 PRESENTADOR"}, true, hoja.string());
    gestor.AddDeclaracion(lookValores("AITORTZAILEA / DECLARANTE", "B48123459", "EMPRESA UNO SL"),
                          runtime::Collection::create(),
                          {"1340201 4B48123459EMPRESA UNO SL", "2340201 4B48123459CLIENTE A"}, false, "");
    gestor.AddDeclaracion(lookValores("AITORTZAILEA / DECLARANTE", "A48000007", "EMPRESA DOS SA"),
                          runtime::Collection::create(), {"1340201 4A48000007EMPRESA DOS SA"}, false, "");
    // Header values are stored under their K_ keys, like those of the declarations.
    auto cabecera = runtime::Collection::create();
    cabecera->add(runtime::Variant(std::string("340")), "K_1");
    cabecera->add(runtime::Variant(std::string("2014")), "K_2");
    cabecera->add(runtime::Variant(std::string("1")), "K_442");
    cabecera->add(runtime::Variant(std::string("V1.0 0-2011")), "K_3420");
    const fs::path final = carpeta / "M340.xuq";
    if (!gestor.booGenerarFichero(final.string(), cabecera, true, 3, "1", "0", "0", true)) {
        std::cerr << "generation failed: " << gestor.strCodigoError << "\n";
        return 1;
    }
    // Results go to standard output and errors to standard error, so a script can read the path
    // from the first line.
    std::cout << final.string() << "\n" << gestor.strXUQNET << "\n";
    return 0;
}
