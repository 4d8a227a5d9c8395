// Generates returns from a seed and writes, for each, every output the
// program makes of it, one file each, so that two builds can be compared byte
// for byte (scripts/differential.sh):
//   official.txt  the official file, generated as the books window asks for it
//   findings.txt  every finding of that generation, with all its data and its
//                 message in both languages
//   imported.sql  the book imported back from the official file, dumped by sqlite3
//   support.txt, log.txt, filing.txt  for every n-th return, filed on paper
//                 through the print module: its support file (the support key
//                 the module draws at each filing written as '#'), its log, the result
// Paths of the scratch installation are written as "$INSTALL" and the times
// of day the log tells as "$NOW", so that two runs compare alike.
//
// Usage: return_outputs --seed S --returns N --out DIR [--file-every N]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "AcceptingWindows.h"
#include "BenchInstallation.h"
#include "ReturnMaker.h"
#include "app/TQ340_MAIN.h"
#include "books/clsGestorLibros.h"
#include "books/clsLibroFacturas.h"
#include "filing/FilingWindows.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "messages/clsRegError.h"
#include "returns/clsDeclaracion340.h"
#include "returns/clsPresentacion340.h"
#include "runtime/Currency.h"
#include "runtime/Date.h"
#include "transfer/clsImportador340.h"

namespace {

namespace fs = std::filesystem;

using benchsupport::AcceptingWindows;

// Settings of a run as they stand when the command line leaves them out. Only out has no usable
// default, and parse refuses a run without it.
struct Options {
    std::uint64_t seed = 1;
    int returns = 10;
    // A return is also filed when its index divides by this: with 10, returns 10, 20, 30 and so
    // on. Zero or less files none.
    int fileEvery = 10;
    std::string out;
};

// Sums over the run, raised by oneReturn and printed by main. A return that could not be made adds
// nothing, and imported and filed are counted only after generated, so neither can exceed it.
struct Totals {
    int returns = 0, records = 0, wrongRecords = 0, books = 0, findings = 0, generated = 0, imported = 0,
        filed = 0;
};

// Folder of the scratch installation, set by main before the first return. The helpers below build
// their paths from it and cut it out of the texts they write.
std::string g_install;

// Reads the file as bytes, with no change of line ends. A file that cannot be opened gives an
// empty text, not an error.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scratch installation's folder, wherever it is, as "$INSTALL".
std::string withoutInstallation(std::string text)
{
    // Each search starts at the place just replaced, so every occurrence is found. The test for an
    // empty folder is needed because an empty string is found at every position and the loop would
    // never end.
    for (std::size_t at = text.find(g_install); !g_install.empty() && at != std::string::npos;
         at = text.find(g_install, at))
        text.replace(at, g_install.size(), "$INSTALL");
    return text;
}

void writeFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The times a log tells ("31/12/2026 01:42:23") as "$NOW".
std::string withoutTimes(std::string text)
{
    static const std::regex when("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}");
    // In a regex replacement "$$" stands for one dollar sign, so the text written is "$NOW". The
    // plain replace in withoutInstallation needs no such doubling.
    return std::regex_replace(text, when, "$$NOW");
}

// Copies a text output with what differs between runs taken out: the installation's path, and with
// timed the times of day too. When the source is missing no file is written, so its absence shows
// in the comparison.
void copyPlain(const std::string& from, const fs::path& to, bool timed = false)
{
    std::error_code error;
    if (!fs::exists(from, error)) return;
    const std::string text = withoutInstallation(readFile(from));
    writeFile(to, timed ? withoutTimes(text) : text);
}

// Declared ahead because valueText and collectionText call each other: a value may be a
// collection, whose items are values again.
std::string valueText(const runtime::Variant& v);

// Writes the items in their order as key=value pairs. An Integer 5 under the key A followed by a
// text x without a key reads {A=int:5; ="x"}.
std::string collectionText(const runtime::Collection& c)
{
    std::string text = "{";
    // Positions in a Collection count from 1, so the last one is count() itself.
    for (std::int32_t p = 1; p <= c.count(); ++p) {
        runtime::Variant item;
        c.item(runtime::Collection::Index(p), item);
        const std::string* key = c.keyAt(p);
        text += (p > 1 ? "; " : "") + (key ? *key : std::string()) + "=" + valueText(item);
    }
    return text + "}";
}

// Puts the type in front of most values, so that a change of type alone, such as int:5 to long:5,
// still shows as a difference. The getters are tried in turn and the first to accept decides the
// prefix, so another order could change the outputs.
std::string valueText(const runtime::Variant& v)
{
    char text[64];
    std::int16_t i16 = 0;
    std::int32_t i32 = 0;
    runtime::Currency money;
    double number = 0;
    runtime::Date date;
    std::string s;
    bool flag = false;
    runtime::CollectionPtr items;
    if (v.isEmpty()) return "<empty>";
    if (v.isNull()) return "<null>";
    if (v.tryGetInteger(i16)) return "int:" + std::to_string(i16);
    if (v.tryGetLong(i32)) return "long:" + std::to_string(i32);
    if (v.tryGetCurrency(money)) return "cur:" + std::to_string(money.raw());
    // Seventeen significant digits are enough to tell any two different doubles apart. The comma
    // operator fills the buffer first and then gives it as the result.
    if (v.tryGetDate(date)) return std::snprintf(text, sizeof text, "date:%.17g", date.serial()), text;
    if (v.tryGetDouble(number)) return std::snprintf(text, sizeof text, "dbl:%.17g", number), text;
    if (v.tryGetString(s)) return "\"" + s + "\"";
    if (v.tryGetBoolean(flag)) return flag ? "true" : "false";
    // A variant that holds a null collection fails the second test and falls through to its type
    // name.
    if (v.tryGetCollection(items) && items) return collectionText(*items);
    return "<" + v.typeName() + ">";
}

// Every finding of the list, as registered, with its messages.
std::string findingsText(clsListaErrores& list, bool generated)
{
    const clsGestorErrores* manager = TQ340_MAIN::globales().gobjGestorErrores.get();
    std::ostringstream out;
    out << "generated=" << generated << " entries=" << list.lngNumErrores()
        << " graves=" << list.lng_NumErroresGraves_Rapida() << " warnings=" << list.lng_NumAvisos_Rapida()
        << " messages=" << list.lng_NumMensajes_Rapida() << " not_shown=" << list.lngNumElementosNoMostrados()
        << " too_many_graves=" << list.booDemasiados_ErroresGraves()
        << " too_many_warnings=" << list.booDemasiados_Avisos() << "\n";
    // Entries are numbered from 1. One that the list does not give is written as missing, so the
    // numbers of those after it do not shift.
    for (std::int32_t i = 1; i <= list.lngNumErrores(); ++i) {
        const auto entry = list.objRegistro(i);
        if (!entry) {
            out << "#" << i << " <missing>\n";
            continue;
        }
        // Both objCampo and objCampoAdicional are read without a test, so an entry must have them.
        // Only colValoresAdicionales may be null, which is written as none.
        out << "#" << i << " code=" << entry->lngCodigo << " object=" << entry->strObjeto << "["
            << entry->lngObjetoNdx << "] field=" << entry->objCampo->strNombre << "[" << entry->objCampo->lngNdx
            << "]=\"" << entry->objCampo->strValor << "\" extra=" << entry->objCampoAdicional->strNombre << "["
            << entry->objCampoAdicional->lngNdx << "]=\"" << entry->objCampoAdicional->strValor << "\" text=\""
            << entry->strTextoComplementario << "\" shown=" << entry->booMostrar << " values="
            << (entry->colValoresAdicionales ? collectionText(*entry->colValoresAdicionales) : "none") << "\n";
        for (const char* language : {"C", "E"}) {
            // Starts empty for each language and is written only after strMsgBox has returned, so
            // the brackets show what that call left in it.
            std::string field;
            out << "  " << language << ": " << entry->strMsgBox(manager, language, field) << " [" << field << "]\n";
        }
    }
    // Done once over the finished text, so a path is replaced wherever it stands: in a field, an
    // extra value or a message.
    return withoutInstallation(out.str());
}

// Gives the path of the folder's single entry, or an empty string when there is none or more than
// one. A missing folder also counts as empty, since the error code keeps the iterator from
// throwing.
std::string onlyFile(const std::string& folder)
{
    std::error_code error;
    std::string found;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        found = entry.path().string();
        ++count;
    }
    return count == 1 ? found : std::string();
}

// Removes whatever a filing may leave in the installation. Folders and files that are not there
// are passed over, so it can run before the first filing too.
void clearFilingOutputs()
{
    std::error_code ignored;
    for (const char* folder : {"Soportes", "Nubaro", "Inprimaketak", "Generados"})
        fs::remove_all(g_install + "/" + folder, ignored);
    for (const char* file : {"XUQDAT.TXT", "XUQERR.TXT", "XUQPAR.TXT"}) fs::remove(g_install + "/" + file, ignored);
}

// Files the return through clsPresentacion340 and keeps the result, the support file and the log
// in the return's folder. The outputs are cleared before, so that onlyFile can find this filing's
// support alone, and again after, so that nothing reaches the next return.
bool fileOnPaper(const differential::MadeReturn& made, const std::string& official, const fs::path& folder,
                 AcceptingWindows& windows)
{
    clearFilingOutputs();
    // The same windows object serves the whole run, so the mark left by an earlier filing must be
    // taken back first.
    windows.shownLog = false;
    returns::clsPresentacion340::Solicitud request;
    request.strFicheroDatos = official;
    request.strIdentificativo = made.identificativo;
    request.strTipo = "P";
    request.lngEjercicio = 2014;
    request.strPeriodo = made.periodo;
    request.strNif = made.nif;
    request.strNombre = made.nombre;
    request.strMotivo = made.motivo;
    returns::clsPresentacion340 handOver;
    const bool filed = handOver.booRealizarPresentacion(request);
    const std::string support = onlyFile(g_install + "/Soportes");
    writeFile(folder / "filing.txt", "filed=" + std::to_string(filed) + " log_shown=" +
                                         std::to_string(windows.shownLog) + " support=" +
                                         (support.empty() ? "none" : fs::path(support).filename().string()) + "\n");
    if (!support.empty()) {
        // The declarant's support key (positions 108 to 120 of the first
        // record) is new at every filing: it is written as '#'.
        std::string text = readFile(support);
        // Position 108 counted from 1 is offset 107, and 13 characters from there end at position
        // 120. The length stays the same, and a shorter file is left as it is.
        if (text.size() >= 120) text.replace(107, 13, 13, '#');
        writeFile(folder / "support.txt", text);
    }
    copyPlain(g_install + "/XUQERR.TXT", folder / "log.txt", true);
    clearFilingOutputs();
    return filed;
}

// The official file imported into a new return, its book dumped by sqlite3.
bool importBack(const std::string& official, const fs::path& folder)
{
    runtime::CollectionPtr declarant, header;
    bool changed = false;
    // An import counts only when the call succeeds and also leaves a header, because the path of
    // the imported book is worked out from that header.
    const bool imported =
        transfer::clsImportador340().booImportar(official, nullptr, changed, declarant, header) && header;
    std::string book = imported ? books::clsGestorLibros().strArchivoDeclaracion(*header) : std::string();
    // The imported book's name holds the time of the import: only its being there is told.
    writeFile(folder / "import.txt", "imported=" + std::to_string(imported) + " changed=" + std::to_string(changed) +
                                         " book=" + (book.empty() ? "none" : "made") + "\n");
    if (!imported) return false;
    const fs::path dump = folder / "imported.sql";
    const std::string command = "sqlite3 '" + book + "' .dump > '" + dump.string() + "'";
    // A failed dump is told on stderr and does not end the run.
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "return_outputs: %s failed\n", command.c_str());
    std::error_code ignored;
    // The book is of no use once dumped. Its path is taken from the header, so it must be removed
    // here, while that path is known.
    fs::remove(book, ignored);
    return true;
}

// Takes one return through all its steps: make, fill, generate, import back and, for some, file.
// False means only that the return could not be made, and it stops the loop in main; a generation,
// import or filing that fails is a result to compare and gives true.
bool oneReturn(const Options& options, int index, AcceptingWindows& windows, Totals& totals)
{
    // The test for a positive number comes first, since a remainder by zero is undefined.
    const bool filed = options.fileEvery > 0 && index % options.fileEvery == 0;
    char name[32];
    // Five digits with leading zeros, so return 7 goes to r00007 and the folders sort in the order
    // of the returns.
    std::snprintf(name, sizeof name, "r%05d", index);
    const fs::path folder = fs::path(options.out) / name;
    fs::create_directories(folder);

    differential::MadeReturn made = differential::makeReturn(options.seed, index, filed);
    const std::string bookPath = books::clsGestorLibros().strArchivoDeclaracion(*made.header);
    std::error_code ignored;
    // A book left at this path by an earlier run must not add its records to this one.
    fs::remove(bookPath, ignored);
    auto book = books::clsGestorLibros().objLibroFacturas(made.declarant, made.header, true);
    if (!book || !book->Dtb() || !differential::fillReturn(*book, made, options.seed, index, filed)) {
        std::fprintf(stderr, "return_outputs: return %d could not be made\n", index);
        return false;
    }
    const std::string official = g_install + "/XUQ340.TMP";
    // The official file has the same path for each return. Without this, one left from before
    // could pass the test for existence further down.
    fs::remove(official, ignored);
    auto list = TQ340_MAIN::globales().gobjGestorErrores->objCrearListaErrores();
    list->lngNumMax_Errores(250);
    list->lngNumMax_Avisos(250);
    const bool generated = returns::clsDeclaracion340().booGenerarFicheroDeclaracion(*book->Dtb(), *made.data,
                                                                                     official, *list);
    writeFile(folder / "findings.txt", findingsText(*list, generated));
    // The book is closed and released before its file is deleted. The list of errors is held apart
    // and is still read for the totals.
    book->Cerrar();
    book.reset();
    fs::remove(bookPath, ignored);

    totals.returns += 1;
    totals.records += made.records;
    totals.wrongRecords += made.wrongRecords;
    totals.books += made.books;
    totals.findings += list->lngNumErrores();
    // Without an official file there is nothing to import or file. The findings are already
    // written and the return counted, so the run goes on.
    if (!generated || !fs::exists(official)) return true;
    totals.generated += 1;
    fs::copy_file(official, folder / "official.txt", fs::copy_options::overwrite_existing);
    // The import first: the filing takes the official file away.
    if (importBack(official, folder)) totals.imported += 1;
    if (filed && fileOnPaper(made, official, folder, windows)) totals.filed += 1;
    fs::remove(official, ignored);
    return true;
}

// Reads the command line as pairs of flag and value, and gives false for an unknown flag. A number
// that cannot be read becomes 0, which is refused for --returns and means no filing for
// --file-every.
bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--seed") options.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (flag == "--returns") options.returns = std::atoi(value.c_str());
        else if (flag == "--out") options.out = value;
        else if (flag == "--file-every") options.fileEvery = std::atoi(value.c_str());
        else return false;
    }
    // With the program's name in front, whole pairs make argc odd. In "--seed 5 --out" argc is 4:
    // the loop never looks at the last flag, and this test refuses the line.
    return !options.out.empty() && argc % 2 == 1 && options.returns > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: return_outputs --seed S --returns N --out DIR [--file-every N]\n");
        return 2;
    }
    fs::create_directories(options.out);
    // The print module's settings and options stay in the scratch tree.
    const std::string settings = (fs::temp_directory_path() / ("return_outputs_settings_" +
                                                                std::to_string(::getpid()))).string();
    // The process number in the name keeps two runs at the same time from sharing a settings
    // folder.
    fs::create_directories(settings);
    setenv("OSTRELO_SETTINGS_DIR", settings.c_str(), 1);
    // The last argument 0 keeps a platform already chosen in the environment, while the settings
    // folder above is set whatever was there.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto& installation = benchsupport::Installation::get("return_outputs");
    g_install = installation.folder();
    auto owned = std::make_unique<AcceptingWindows>();
    // Taken before the pointer is moved away. The move hands over ownership and leaves the object
    // where it is, so the reference stays good for as long as the installed windows live.
    AcceptingWindows& windows = *owned;
    filing::installFilingWindows(std::move(owned));

    Totals totals;
    bool ok = true;
    // The first return that cannot be made ends the run, and the summary below then covers only
    // those before it.
    for (int index = 1; index <= options.returns && ok; ++index) ok = oneReturn(options, index, windows, totals);
    std::ostringstream summary;
    summary << "returns=" << totals.returns << " records=" << totals.records
            << " wrong_records=" << totals.wrongRecords << " books=" << totals.books
            << " findings=" << totals.findings << " generated=" << totals.generated
            << " imported=" << totals.imported << " filed=" << totals.filed
            << " boxes=" << installation.boxes() << "\n";
    writeFile(fs::path(options.out) / "summary.txt", summary.str());
    std::fputs(summary.str().c_str(), stdout);
    std::error_code ignored;
    fs::remove_all(settings, ignored);
    // The exit code is 0 when every return was made, 1 when one could not be, and 2 above for a
    // wrong command line.
    return ok ? 0 : 1;
}
