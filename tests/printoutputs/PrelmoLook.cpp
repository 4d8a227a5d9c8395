// The look-around program of the filing outputs (ctest starts it once):
// prelmo_look <C|E> <folder> <papel|internet> writes the data file of a clean
// return and the parameter file Ostrelo would write for it, then prints the
// command that starts the print module on them.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "formats/clsProcesadorFicheros.h"
#include "platform/db/Database.h"

// Returns 2 when an argument is missing, 1 when the reference database does not open, and 0 once
// the command is printed. Usage and errors go to standard error, so standard output holds nothing
// but the command line.
int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    if (argc < 4) {
        std::cerr << "prelmo_look <C|E> <folder> <papel|internet>\n";
        return 2;
    }
    const std::string idioma = argv[1];
    // Made absolute because the paths built from it go into the parameter file and the printed
    // command, which may be used from another working folder.
    const fs::path carpeta = fs::absolute(argv[2]);
    // Only the exact word "internet" picks that route; any other third argument gives the paper
    // one.
    const bool internet = std::string(argv[3]) == "internet";
    // Creates the folder itself as well, which the two output streams below need, since they do
    // not create folders.
    fs::create_directories(carpeta / "Soportes");
    db::Database referencia;
    db::Error error;
    if (!referencia.open(std::string(OSTRELO_PROGRAM_BUILD_DIR) + "/TQ340R14.MDB", {.readOnly = true}, error)) {
        std::cerr << error.description << "\n";
        return 1;
    }
    formats::clsProcesadorFicheros formatos;
    formatos.booFormatos_Cargar(&referencia, "WV_FORMATO_ENTRADA");
    // Builds one record: the format's default values first, then the listed fields over them, so a
    // field left out keeps its default. It needs the formats loaded above.
    const auto hacer = [&](const char* formato, std::vector<std::pair<const char*, std::string>> campos) {
        std::string r = formatos.strGenerarRegistroValDefecto(formato);
        for (const auto& [campo, valor] : campos) formatos.booFTO_AsignarValor(r, valor, campo, "", 0, formato, false);
        return r;
    };
    const fs::path datos = carpeta / "datos.txt";
    std::ofstream out(datos, std::ios::binary | std::ios::trunc);
    out << hacer("1", {{"EJERCICIO", "2014"},
                       {"NIF_DECLARANTE", "B48123459"},
                       {"NOM_DECLARANTE", "EMPRESA DE PRUEBAS SL"},
                       {"PERIODO", "1T"},
                       {"NUM_REGISTROS", "2"},
                       // The totals of the two book records below, in hundredths.
                       {"IMP_BASE_IMPONIBLE", "20000"},
                       {"IMP_CUOTA", "4200"},
                       {"IMP_FACTURAS", "24200"}})
        << "\r\n";
    // The base of 10000 at 2100 (21.00 %) gives a tax of 2100 and an invoice of 12100. Written
    // twice, that makes the 20000, 4200 and 24200 of the first record, so an amount changed here
    // has to be changed there too.
    const std::string libro = hacer("2", {{"EJERCICIO", "2014"},
                                          {"NIF_DECLARANTE", "B48123459"},
                                          {"NIF_DECDO", "A48000004"},
                                          {"NOMBRE", "CLIENTE"},
                                          {"CLAVE_PAIS_RESID", "1"},
                                          {"CLAVE_LIBRO", "E"},
                                          {"FECHA_EXPED", "20140115"},
                                          {"FECHA_OPER", "20140115"},
                                          {"TIPO_IMPOS", "2100"},
                                          {"BASE_IMPONIBLE", "10000"},
                                          {"CUOTA_IMPUESTO", "2100"},
                                          {"IMP_FACTURA", "12100"},
                                          {"ID_FACTURA", "F-1"},
                                          {"NUM_REGISTRO", "1"},
                                          {"EXP_NUM_FACTURAS", "1"},
                                          {"EXP_DESGLOSE", "1"}});
    // The number of copies must match NUM_REGISTROS in the first record.
    for (int i = 0; i < 2; ++i) out << libro << "\r\n";
    out.close();
    const fs::path parametros = carpeta / "XUQPAR.INI";
    std::ofstream ini(parametros, std::ios::binary | std::ios::trunc);
    // The route shows in three keys: internet asks for no paper copies and names the file to
    // generate, while paper asks for one copy of each kind and leaves that name empty. The vector
    // keeps the keys in this order in the file.
    const std::vector<std::pair<const char*, std::string>> claves = {
        {"CopiasInteresado", internet ? "0" : "1"},
        {"COPIASADMINISTRACION", internet ? "0" : "1"},
        {"IMPRESORA", ""},
        {"IDIOMA", idioma},
        {"FICHERODATOS", datos.string()},
        {"FICHEROERRORES", (carpeta / "XUQERR.TXT").string()},
        {"FICHEROINTERNET", internet ? (carpeta / "B48123459_141T.340").string() : std::string()},
        {"XUQ", "S"},
        {"ORIGENGRABACION", "1"},
        {"MostrarAvisos", "S"},
        {"MOTIVO", "V"},
        {"FicheroPDF", (carpeta / "impresos.pdf").string()},
        {"AbrirPDF", "N"},
        {"UNIDAD", (carpeta / "Soportes").string()},
    };
    ini << "[Parametros]\r\n";
    for (const auto& [clave, valor] : claves) ini << clave << "=" << valor << "\r\n";
    ini.close();
    std::cout << std::string(OSTRELO_PROGRAM_BUILD_DIR) << "/VEXDIR/Prelmo " << parametros.string() << "\n";
    return 0;
}
