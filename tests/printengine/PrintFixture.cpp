/*
 * Builds a small definition database for a test and records what the print engine then draws or
 * writes to PDF. The constructor makes the tables and the library row, and the insert methods add
 * one row each for documents, fields and lists, while a page also registers its images in the
 * library. Rows have to be in place before the engine under test reads them. On the output side,
 * printerRecorder and drawnValues belong together through a fixed vertical offset, and
 * RecordedPdfComponents puts in a component that logs its calls to a shared list.
 */
#include "PrintFixture.h"

#include "EngineTables.h"

#include "platform/db/JetSql.h"
#include "platform/pdf/BmpReader.h"
#include "platform/pdf/PdfComponent.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace printtest {

namespace {

std::string q(const std::string& text)
{
    return db::quoteSqlText(text);
}

}  // namespace

DefinitionDatabase::DefinitionDatabase()
{
    // Several databases may be made in one test.
    static int made = 0;
    ++made;
    // The image folder, database and library share one number, so the third database of a run uses
    // _WMF3, DEFIMP3.MDB and PRUEBA3.PDF. libraryFile() reads the number back from the folder
    // name, so the "_WMF" prefix must keep its four characters.
    m_images = testsupport::tempRoot() / ("_WMF" + std::to_string(made));
    std::filesystem::create_directories(m_images);
    const std::string path = (testsupport::tempRoot() / ("DEFIMP" + std::to_string(made) + ".MDB")).string();
    db::Error error;
    EXPECT_TRUE(m_database.create(path, error)) << error.description;
    std::string failure;
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow. A failure is therefore recorded and the statements below still run.
    EXPECT_TRUE(createEngineTables(m_database, failure)) << failure;
    // One PDF library beside the image folder, holding every page image the
    // pages name, so that the engine starts.
    exec("INSERT INTO WV_BIBLIOTECAS_PDF_MAESTRO (CODIGO, DESCRIPCION, BIBLIOTECA_PDF, DESA_CARPETA_BIBLIOTECA_PDF) "
         "VALUES ('PRUEBA', 'Biblioteca de prueba', " + q("PRUEBA" + std::to_string(made) + ".PDF") + ", '')");
    exec("INSERT INTO WV_MENSAJES_PROIMP (CODIGO, DES_CAS, DES_EUS) VALUES ('IMPRIMIR', 'Imprimir', 'Inprimatu')");
}

void DefinitionDatabase::exec(const std::string& sql)
{
    db::Error error;
    // A failing statement marks the test as failed but does not stop it, so later rows are still
    // tried; the message carries the SQL to tell which one broke.
    EXPECT_TRUE(m_database.executeNative(sql, error)) << sql << ": " << error.description;
}

void DefinitionDatabase::document(const std::string& code, const std::string& marks)
{
    exec("INSERT INTO WV_DEFIMP_DOCUMENTOS (ID_DOCUMENTO, DES_CAS, DES_EUS, MARCAS) VALUES (" + q(code) +
         ", 'Documento', 'Dokumentua', " + q(marks) + ")");
}

void DefinitionDatabase::page(const Page& p)
{
    exec("INSERT INTO WV_DEFIMP_PAGINAS (ID_DOCUMENTO, ID_PAGINA, ORDEN, MARCAS, NUM_HOJA, ID_PAG_FTO_COMUN, DES_CAS, "
         "DES_EUS, FIC_CAS, FIC_EUS, ORIENTACION, ANEXO, ESPECIAL, VITAL, TAG, INICIO_DECLARACION) VALUES (" +
         q(p.document) + ", " + q(p.code) + ", " + std::to_string(p.order) + ", " + q(p.marks) + ", " + q(p.numHoja) +
         ", NULL, 'Hoja castellano', 'Euskarazko orria', " + q(p.ficCas) + ", " + q(p.ficEus) + ", " +
         q(p.orientation) + ", " + q(p.anexo) + ", " + q(p.especial) + ", " + q(p.vital) + ", '', " + q(p.inicio) +
         ")");
    // An image gets its library row the first time a page names it, and the size of the set after
    // the insertion is its page number. With P_CAS and P_EUS on the first page they become 1 and
    // 2; a second page with P_CAS and a new image adds just number 3. Nothing may be removed from
    // the set, or numbers would repeat. Empty names are skipped.
    for (const std::string& image : {p.ficCas, p.ficEus}) {
        if (image.empty() || !m_libraryPages.insert(image).second) continue;
        exec("INSERT INTO WV_BIBLIOTECAS_PDF_METAFILES (BIBLIOTECA, NUM_PAGINA, FICHERO_WMF) VALUES ('PRUEBA', " +
             std::to_string(m_libraryPages.size()) + ", " + q(image) + ")");
    }
}

// Rebuilds the name stored by the constructor: dropping four characters from "_WMF3" leaves "3",
// which gives PRUEBA3.PDF beside the image folder. Both places must change together.
std::string DefinitionDatabase::libraryFile() const
{
    return (m_images.parent_path() / ("PRUEBA" + m_images.filename().string().substr(4) + ".PDF")).string();
}

void DefinitionDatabase::field(const Field& f)
{
    // Several fields may use the same counter: a box row that clashes with a key of the table is
    // ignored, so the box type given first stays in force.
    exec("INSERT OR IGNORE INTO \"PARTIDAS MAESTRO\" (CONTADOR, PARTIDA, TIPO) VALUES (" + std::to_string(f.counter) +
         ", " + std::to_string(f.counter + 1000) + ", " + q(f.boxType) + ")");
    // The document code is fixed to 340 here and in list(), matching the default of Page; a page
    // put under another document gets no fields or lists from these methods.
    exec("INSERT INTO WV_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, CONTADORPARTIDA, PX, PY, NUM, TIPO, ALINEACION, VITAL, "
         "TABLA, TAG, LST_ID, LST_VITAL, LST_TIPO, LST_FTO_COMUN) VALUES ('340', " +
         q(f.page) + ", " + std::to_string(f.counter) + ", " + std::to_string(f.px) + ", " + std::to_string(f.py) +
         ", " + std::to_string(f.length) + ", " + q(f.type) + ", " + q(f.align) + ", " + q(f.vital) + ", " + q(f.tabla) + ", '', " +
         q(f.list) + ", '', " + q(f.listRole) + ", '')");
}

void DefinitionDatabase::list(const List& l)
{
    exec("INSERT INTO WV_DEFIMP_LISTAS (ID_DOCUMENTO, ID_PAGINA, ID_LISTA, CONTADOR, NUM_LINEAS, SALTO, ORIENTACION, "
         "ID_PAGINA_ADICIONAL, ADI_PX, ADI_PY, ADI_NUM_LINEAS, SUBL_NUMERO, SUBL_SALTO, SUBL_TIPO, CAMPO_LIBRE) VALUES "
         "('340', " +
         q(l.page) + ", " + q(l.code) + ", 0, " + std::to_string(l.lines) + ", " + std::to_string(l.step) + ", " +
         q(l.orientation) + ", " + q(l.annexPage) + ", 0, 0, " + std::to_string(l.annexLines) + ", " +
         std::to_string(l.subNumber) + ", " +
         std::to_string(l.subStep) + ", " + q(l.subType) + ", '')");
}

runtime::CollectionPtr texts(const std::vector<std::pair<std::string, std::string>>& items)
{
    auto col = runtime::Collection::create();
    // The collection takes the value first and the key second, the reverse of the pair.
    for (const auto& [key, value] : items) col->add(runtime::Variant(value), key);
    return col;
}

std::string readBytes(const std::string& path)
{
    // Binary mode keeps line ends and byte counts as they are on disk. A file that cannot be
    // opened reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::shared_ptr<printengine::RecordingSurface> printerRecorder()
{
    auto surface = std::make_shared<printengine::RecordingSurface>();
    // This is 20.125 twips per point, so 8 points come to exactly 161. The 10 twips taken off in
    // drawnValues depend on this figure.
    surface->twipsPerPoint = 161.0 / 8;
    return surface;
}

std::vector<DrawnValue> drawnValues(const printengine::RecordingSurface& surface)
{
    std::vector<DrawnValue> drawn;
    for (const std::string& operation : surface.only("text")) {
        DrawnValue value;
        int used = 0;
        // The %n stores how many characters were read up to the value: for "text 1200 1010 A B"
        // that is 15, leaving "A B" as the value and 1000 as the Y after the correction. The blank
        // before %n also swallows blanks at the start of the value.
        std::sscanf(operation.c_str(), "text %d %d %n", &value.x, &value.y, &used);
        value.y -= 10;
        value.valor = operation.substr(static_cast<std::size_t>(used));
        drawn.push_back(value);
    }
    return drawn;
}

namespace {

// One decimal gives tests a stable text to compare: 6 becomes "6.0", and so does 5.96.
std::string mm(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Stands in for a real PDF component without producing a document. Each operation reports success
// through note(), except a save that the test has told to fail. The log is shared between
// components, but page count and import handles belong to each one.
class RecordingComponent final : public pdf::PdfComponent {
public:
    explicit RecordingComponent(std::shared_ptr<PdfCalls> log) : m_log(std::move(log)) {}
    bool openSource(const std::string& path, std::string&) override { return note("open " + path); }
    bool addPage(int orientation, std::string&) override
    {
        ++m_pages;
        return note("page " + std::to_string(orientation));
    }
    bool importPage(int page, int& handle, std::string&) override
    {
        // Importing a page again gives back its first handle, since emplace leaves an existing
        // entry alone: pages 2, 5, 2 get handles 1, 2, 1. The repeated call is still logged.
        auto found = m_imported.emplace(page, static_cast<int>(m_imported.size()) + 1).first;
        handle = found->second;
        return note("import " + std::to_string(page) + " -> " + std::to_string(handle));
    }
    bool layImportedPage(int handle, std::string&) override { return note("lay " + std::to_string(handle)); }
    bool selectFont(const std::string& family, const std::string& style, double size, std::string&) override
    {
        // An empty style leaves two blanks in the line, as in "font Courier  8.0".
        return note("font " + family + " " + style + " " + mm(size));
    }
    bool writeText(double x, double y, const std::string& text, std::string&) override
    {
        return note("text " + mm(x) + " " + mm(y) + " " + text);
    }
    bool writeRotatedText(double x, double y, const std::string& text, double angle, std::string&) override
    {
        return note("rotated " + mm(x) + " " + mm(y) + " " + mm(angle) + " " + text);
    }
    bool setTextColour(int red, int green, int blue, std::string&) override
    {
        return note("colour " + std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue));
    }
    bool drawImage(const pdf::BmpImage& image, double x, double y, double w, double h, std::string&) override
    {
        return note("image " + std::to_string(image.width) + "x" + std::to_string(image.height) + " " + mm(x) + " " +
                    mm(y) + " " + mm(w) + " " + mm(h));
    }
    bool save(std::string& bytes, std::string& error) override
    {
        // The call is logged before failSave is looked at, so a failed save shows in the log as
        // well. The flag is read at this moment, so a test can set it after the component was
        // made.
        note("save");
        if (m_log->failSave) {
            error = "disk full";
            return false;
        }
        bytes = "%PDF-1.4 recorded\n";
        return true;
    }
    int pageCount() const override { return m_pages; }

private:
    bool note(std::string call)
    {
        m_log->calls.push_back(std::move(call));
        return true;
    }
    std::shared_ptr<PdfCalls> m_log;
    std::map<int, int> m_imported;
    int m_pages = 0;
};

}  // namespace

RecordedPdfComponents::RecordedPdfComponents()
{
    // The maker captures a copy of the shared pointer and not this object, so a component that
    // outlives the fixture still has a valid log.
    auto calls = log;
    pdf::installPdfComponentMaker([calls](std::string*) { return std::make_unique<RecordingComponent>(calls); });
}

// An earlier maker is not remembered or put back, so two of these objects should not overlap: the
// first to go would take away the maker of the other.
RecordedPdfComponents::~RecordedPdfComponents() { pdf::installPdfComponentMaker(nullptr); }

}  // namespace printtest
