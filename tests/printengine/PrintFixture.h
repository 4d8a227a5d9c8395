// A definition database of the print engine in the test's own tree: the six
// definition tables made from their schemas in refdata/, filled by the test
// with small rows, and an image folder; and helpers to read files back.
#pragma once

#include "platform/db/Database.h"
#include "printengine/B_PRINTER.h"
#include "support/RecordingSurface.h"
#include "runtime/Collection.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace printtest {

class DefinitionDatabase {
public:
    DefinitionDatabase();
    db::Database& database() { return m_database; }
    // Runs one statement; the test fails when it does not run.
    void exec(const std::string& sql);
    void document(const std::string& code, const std::string& marks = "");
    // Page row: code, order and the columns most tests vary.
    struct Page {
        std::string document = "340";
        std::string code;
        int order = 1;
        std::string marks;
        std::string anexo;
        std::string especial;
        std::string inicio;
        std::string numHoja = "1";
        std::string ficCas = "P_CAS.WMF";
        std::string ficEus = "P_EUS.WMF";
        std::string vital = "S";
        std::string orientation = "V";
    };
    void page(const Page& page);
    // Field row with its box in the master (box number = counter + 1000).
    struct Field {
        std::string page;
        int counter = 0;
        int px = 0;
        int py = 0;
        int length = 10;
        std::string type = "T";
        std::string align = "I";
        std::string list;
        std::string listRole;
        std::string boxType = "TX";
        std::string tabla = "N";
        std::string vital = "S";
    };
    void field(const Field& field);
    struct List {
        std::string page;
        std::string code;
        int lines = 10;
        int step = 200;
        std::string orientation = "F";
        std::string annexPage;
        int subNumber = 0;
        int subStep = 0;
        std::string subType = "SIMPLE";
        int annexLines = 0;
    };
    void list(const List& list);
    std::string imageFolder() const { return m_images.string(); }
    // The PDF file of the library "PRUEBA", whose page n is the n-th page
    // image the pages named (not written by the fixture).
    std::string libraryFile() const;

private:
    std::filesystem::path m_images;
    std::set<std::string> m_libraryPages;
    db::Database m_database;
};

// A keyed collection of texts.
runtime::CollectionPtr texts(const std::vector<std::pair<std::string, std::string>>& items);
std::string readBytes(const std::string& path);

// A recording printer whose 8-point line is 161 twips high, so that a value
// is drawn 10 twips below the Y it was printed at; and the values it drew as
// text, at the positions they were printed at.
struct DrawnValue {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string valor;
};
std::shared_ptr<printengine::RecordingSurface> printerRecorder();

// A PDF component that writes down each call ("page 1", "import 2 -> 1",
// "lay 1", "font Courier  8", "text 6.0 9.0 value", "rotated x y angle
// value", "image WxH x y w h", "save"), millimetres with one decimal;
// installed as the maker of components for as long as it lives.
struct PdfCalls {
    std::vector<std::string> calls;
    bool failSave = false;
};
class RecordedPdfComponents {
public:
    RecordedPdfComponents();
    ~RecordedPdfComponents();
    // The calls of every component made meanwhile, in order.
    std::shared_ptr<PdfCalls> log = std::make_shared<PdfCalls>();
};
std::vector<DrawnValue> drawnValues(const printengine::RecordingSurface& surface);
void writeBytes(const std::string& path, const std::string& bytes);

}  // namespace printtest
