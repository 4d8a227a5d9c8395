// The road of one return, headless, through the program's own windows: a
// fresh installation, a new declarant, a new return, one record typed into
// the issued book and one into the received book, the validation, then the
// filing from the books window on paper or online, in Castilian or Basque.
// What the filing left on disk is then checked against what was typed: the
// official file, the support file, the PDF's pages and the values in their
// boxes, the internet file's envelope and its hash, the log, the return's row.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/TQ340_MAIN.h"
#include "app/ui/F_ESCUDO.h"
#include "app/ui/Mdi.h"
#include "app/ui/OstreloMain.h"
#include "bookswindow/ui/F_FACTURA.h"
#include "bookswindow/LongListPager.h"
#include "bookswindow/ui/F_FACTURAS.h"
#include "bookswindow/ui/clsLongListView.h"
#include "declarants/ui/F_DECLARANTE.h"
#include "declarants/ui/F_DECLARANTE_LISTA.h"
#include "filing/ui/F_IMPRESORA.h"
#include "filing/ui/F_NUBARO.h"
#include "lists/ui/ctrlLista.h"
#include "base/B_API.h"
#include "base/B_Utilidades_Comun.h"
#include "packed/MarkingKey.h"
#include "packed/clsMD5.h"
#include "platform/IniFile.h"
#include "platform/Folders.h"
#include "platform/ScriptedUserInterface.h"
#include "platform/db/Database.h"
#include "program/ui/ProgramComponents.h"
#include "returns/ui/F_DECLARACION.h"
#include "returns/ui/F_DECLARACION_LISTA.h"
#include "returns/ui/F_INFOR.h"
#include "transfer/ui/F_IMP340.h"
#include "road/FiledFiles.h"
#include "road/WindowSteps.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "screens/ui/F_LISTA.h"
#include "support/LocalFtpServer.h"
#include "support/TestEnvironment.h"
#include "updates/MexlunTexts.h"

namespace {

namespace fs = std::filesystem;
using namespace roadtest;

// ---- what is typed -----------------------------------------------------------

constexpr const char* kNif = "B12345674";
constexpr const char* kNombre = "TALLERES ARDENA SL";

struct Factura {
    const char* nif;
    const char* nombre;
    const char* numero;
    const char* fecha;
    const char* base;
    const char* tipo;
};
const Factura kEmitida = {"12345678Z", "GARCIA LOPEZ JUAN", "F-2014-001", "15012014", "100,00", "T021000"};
const Factura kRecibida = {"A48000004", "SUMINISTROS BIZKAIA SA", "A/778", "20012014", "100,00", "T021000"};

// The return's totals as the forms print them, in either language.
const char* const kBase = "200,00";
const char* const kCuota = "42,00";
const char* const kTotal = "242,00";

// ---- the rows ----------------------------------------------------------------

struct Row {
    const char* name;
    const char* idioma;  // "C" or "E"
    bool papel;          // paper, else online
};

class Road : public ::testing::TestWithParam<Row> {
protected:
    fs::path install() const { return testsupport::installFolder(); }
    // The one file of a folder of the installation.
    fs::path onlyFile(const char* p_strCarpeta) const
    {
        std::vector<fs::path> found;
        std::error_code error;
        for (const auto& e : fs::directory_iterator(install() / p_strCarpeta, error)) found.push_back(e.path());
        EXPECT_EQ(found.size(), 1u) << p_strCarpeta;
        return found.empty() ? fs::path() : found.front();
    }

    void walk(Mdi& p_Ventana, WindowSteps& p_Pasos);
};

// The row's name in ctest's list of the tests.
void PrintTo(const Row& p_Fila, std::ostream* p_Salida) { *p_Salida << p_Fila.name; }

// ---- the walk ------------------------------------------------------------------

// The record typed field by field; the tax rate is picked from its list.
bool fillInvoice(const Factura& f)
{
    auto* form = modal<bookswindowui::F_FACTURA>();
    if (!form) return false;
    type(form, "txt", 0, f.nif);
    type(form, "txt", 4, f.nombre);
    type(form, "txt", 5, f.numero);
    type(form, "txt", 6, f.fecha);
    type(form, "txt", 7, f.fecha);
    type(form, "txt", 8, f.base);
    return clickLater(form, "cmdSel", 1);
}

bool pickRate(const char* p_strCodigo)
{
    auto* list = modal<F_LISTA>();
    if (!list) return false;
    auto* grid = list->findChild<QTableWidget*>("grdLista");
    EXPECT_NE(grid, nullptr);
    if (!grid) return false;
    int found = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0) && grid->item(r, 0)->text() == p_strCodigo) found = r;
    EXPECT_GE(found, 0) << "no rate " << p_strCodigo << " in the list";
    if (found >= 0) grid->selectRow(found);
    return clickLater(list, "cmd", found >= 0 ? 0 : 1);
}

bool acceptInvoice()
{
    auto* form = modal<bookswindowui::F_FACTURA>();
    return form && clickLater(form, "cmd", 0);
}

// The books window at rest: no modal window over it, no run going on, its
// buttons given back after the last command.
F_FACTURAS* booksAtRest()
{
    auto* books = shown<F_FACTURAS>();
    if (!books || QApplication::activeModalWidget() || books->booEnProceso()) return nullptr;
    QWidget* add = control(books, "cmd", 0);
    return add && add->isEnabled() ? books : nullptr;
}

// From the fresh installation to the books window of a new return of a new
// declarant, in the language, with one record typed into the issued book.
void beginReturn(Mdi& p_Ventana, WindowSteps& p_Pasos, const std::string& idioma)
{
    p_Pasos.add("language", [&p_Ventana, idioma] {
        if (QApplication::activeModalWidget()) return false;
        if (p_Ventana.strIdioma() != idioma) triggerLater(p_Ventana.accion(idioma == "E" ? "mnuIdEus" : "mnuIdCas"));
        return true;
    });
    p_Pasos.add("declarant list", [&p_Ventana, idioma] {
        if (p_Ventana.strIdioma() != idioma) return false;
        return triggerLater(p_Ventana.accion("MnuDec", 1));
    });
    p_Pasos.add("new declarant", [] {
        auto* list = shown<F_DECLARANTE_LISTA>();
        return list && clickLater(list, "Cmd", 0);
    });
    p_Pasos.add("declarant typed", [] {
        auto* form = shown<F_DECLARANTE>();
        if (!form) return false;
        // A legal person: the NIF of a company.
        if (auto* kind = qobject_cast<QAbstractButton*>(control(form, "Opt", 2))) kind->click();
        type(form, "txt", 0, kNif);
        type(form, "txt", 1, kNombre);
        type(form, "txt", 3, "PEREZ LOPEZ ANA");
        type(form, "txt", 4, "944123456");
        return clickLater(form, "cmd", 0);
    });
    p_Pasos.add("returns of the declarant", [] {
        auto* list = shown<F_DECLARANTE_LISTA>();
        if (!list || shown<F_DECLARANTE>() || list->grdDeclarantes()->lngNumRegistros() < 1) return false;
        return clickLater(list, "Cmd", 3);
    });
    p_Pasos.add("new return", [] {
        auto* list = shown<F_DECLARACION_LISTA>();
        return list && clickLater(list, "cmd", 0);
    });
    p_Pasos.add("return header", [] {
        if (auto* info = modal<F_INFOR>()) {
            QTimer::singleShot(0, info, [info] { info->accept(); });
            return false;  // the header follows
        }
        auto* header = modal<F_DECLARACION>();
        if (!header) return false;
        // Listed in the order of their tables: the monthly-refund register
        // (which asks for the electronic code), 2014, January, normal.
        choose(header, "cbo", 3, 0);
        choose(header, "cbo", 2, 0);
        choose(header, "cbo", 0, 0);
        choose(header, "cbo", 1, 0);
        type(header, "txt", 1, "A1B2C3D4E");
        return clickLater(header, "cmd", 0);
    });
    p_Pasos.add("issued record", [] {
        auto* books = booksAtRest();
        if (!books || shown<F_DECLARACION_LISTA>()) return false;
        return clickLater(books, "cmd", 0);
    });
    p_Pasos.add("issued record typed", [] { return fillInvoice(kEmitida); });
    p_Pasos.add("issued record's rate", [] { return pickRate(kEmitida.tipo); });
    p_Pasos.add("issued record accepted", [] { return acceptInvoice(); });
}

void Road::walk(Mdi& p_Ventana, WindowSteps& p_Pasos)
{
    const Row row = GetParam();
    auto& ui = testsupport::ui();
    beginReturn(p_Ventana, p_Pasos, row.idioma);
    p_Pasos.add("received record", [] {
        auto* books = booksAtRest();
        if (!books) return false;
        QTest::mouseClick(books->lbl(2), Qt::LeftButton);
        return clickLater(books, "cmd", 0);
    });
    p_Pasos.add("received record typed", [] { return fillInvoice(kRecibida); });
    p_Pasos.add("received record's rate", [] { return pickRate(kRecibida.tipo); });
    p_Pasos.add("received record accepted", [] { return acceptInvoice(); });
    p_Pasos.add("validation", [&ui] {
        auto* books = booksAtRest();
        if (!books) return false;
        ui.answerMessage(platform::vb::OK);  // "the return is correct"
        return clickLater(books, "cmd", 15);
    });
    p_Pasos.add("filing", [&ui, row] {
        auto* books = booksAtRest();
        if (!books) return false;
        ui.answerMessage(platform::vb::Yes);  // the question before the return file
        return clickLater(books, "cmd", row.papel ? 7 : 9);
    });
    p_Pasos.add("print options", [row] {
        auto* options = modal<F_IMPRESORA>();
        if (!options) return false;
        EXPECT_EQ(options->windowTitle().toStdString(),
                  runtime::systemTextIn(row.idioma, row.papel ? "filing.optionsCaptionPaper"
                                                              : "filing.optionsCaptionInternet"));
        if (row.papel) {
            type(options, "txt", 0, "BILBAO");
            // Two copies for the declarant, the administration's one.
            type(options, "txt", 1, "2");
            type(options, "txt", 2, "1");
        }
        // The forms go into the proposed PDF file.
        clickLater(options, "optOpcionImp", 1);
        QTimer::singleShot(0, options, [options] {
            if (auto* accept = qobject_cast<QAbstractButton*>(control(options, "Cmd", 0))) accept->click();
        });
        return true;
    });
    if (!row.papel)
        p_Pasos.add("online service question", [] {
            auto* question = modal<F_NUBARO>();
            return question && clickLater(question, "cmd", 1);
        });
    p_Pasos.add("books closed", [] {
        auto* books = booksAtRest();
        return books && clickLater(books, "cmd", 10);
    });
    p_Pasos.add("returns list closed", [] {
        auto* list = shown<F_DECLARACION_LISTA>();
        if (!list || shown<F_FACTURAS>() || QApplication::activeModalWidget()) return false;
        return clickLater(list, "cmd", 5);
    });
    p_Pasos.add("declarant list closed", [] {
        auto* list = shown<F_DECLARANTE_LISTA>();
        if (!list || shown<F_DECLARACION_LISTA>()) return false;
        return clickLater(list, "Cmd", 4);
    });
    p_Pasos.add("program closed", [&p_Ventana] {
        if (shown<F_DECLARANTE_LISTA>() || QApplication::activeModalWidget()) return false;
        return triggerLater(p_Ventana.accion("MnuDec", 3));
    });
}

// ---- the checks ----------------------------------------------------------------

// A message of a screen in a language, as the reference table gives it.
std::string referenceMessage(const std::string& p_strPantalla, const std::string& p_strNumero,
                             const std::string& p_strIdioma)
{
    for (const TableRow& row : referenceRows("TQ340R14/MENSAJES.tsv"))
        if (row.at("OBJETO") == p_strPantalla && row.at("CODIGO") == p_strNumero)
            return row.at(p_strIdioma == "E" ? "TXT_EUS" : "TXT_CAS");
    return "<no message " + p_strPantalla + " " + p_strNumero + ">";
}

std::vector<std::string> lines(const std::string& p_strTexto)
{
    std::vector<std::string> found;
    std::istringstream in(p_strTexto);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        found.push_back(line);
    }
    return found;
}

std::string trimmed(const std::string& p_strTexto)
{
    const std::size_t first = p_strTexto.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return p_strTexto.substr(first, p_strTexto.find_last_not_of(' ') - first + 1);
}

// One record read by the layout of its format in WV_FORMATO_ENTRADA: the
// declarant's is "1", a book record's the one of "2" to "5" whose defining
// fields (record type, book letter) it matches.
std::map<std::string, std::string> recordFields(const std::string& p_strRegistro)
{
    const char* const table = "TQ340R14/WV_FORMATO_ENTRADA.tsv";
    std::vector<Field> layout;
    for (const char* format : {"1", "2", "3", "4", "5"}) {
        layout = recordLayout(table, format);
        const bool matches = std::all_of(layout.begin(), layout.end(), [&](const Field& f) {
            return f.definingValue.empty() || (f.offset + f.length <= p_strRegistro.size() &&
                                               p_strRegistro.compare(f.offset, f.length, f.definingValue) == 0);
        });
        if (matches) break;
        layout.clear();
    }
    EXPECT_FALSE(layout.empty()) << "no format for " << p_strRegistro.substr(0, 100);
    std::map<std::string, std::string> fields;
    for (const Field& f : layout)
        fields[f.name] = p_strRegistro.substr(std::min(f.offset, p_strRegistro.size()), f.length);
    return fields;
}

// The official file as typed: the declarant's record with the return's
// totals, one record per book record, each of 500 characters and CR LF.
void expectOfficialFile(const std::string& p_strFichero)
{
    const std::vector<std::string> records = lines(p_strFichero);
    ASSERT_EQ(records.size(), 3u) << p_strFichero;
    EXPECT_EQ(p_strFichero.size(), 3u * 502u);
    for (const std::string& r : records) EXPECT_EQ(r.size(), 500u);
    const auto declarante = recordFields(records[0]);
    EXPECT_EQ(declarante.at("TIPO_REG") + declarante.at("MODELO") + declarante.at("EJERCICIO"), "13402014");
    EXPECT_EQ(declarante.at("NIF_DECLARANTE"), kNif);
    EXPECT_EQ(trimmed(declarante.at("NOM_DECLARANTE")), kNombre);
    EXPECT_EQ(declarante.at("PERIODO"), "01");
    EXPECT_EQ(std::stol(declarante.at("NUM_REGISTROS")), 2);
    EXPECT_EQ(std::stol(declarante.at("IMP_BASE_IMPONIBLE")), 20000);
    EXPECT_EQ(std::stol(declarante.at("IMP_CUOTA")), 4200);
    EXPECT_EQ(std::stol(declarante.at("IMP_FACTURAS")), 24200);
    EXPECT_EQ(trimmed(declarante.at("COD_ELECTRONICO")), "A1B2C3D4E");
    const struct {
        const Factura& f;
        const char* libro;
    } books[] = {{kEmitida, "E"}, {kRecibida, "R"}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(books[i].libro);
        const auto libro = recordFields(records[i + 1]);
        EXPECT_EQ(libro.at("CLAVE_LIBRO"), books[i].libro);
        EXPECT_EQ(libro.at("NIF_DECLARANTE"), kNif);
        EXPECT_EQ(trimmed(libro.at("NIF_DECDO")), books[i].f.nif);
        EXPECT_EQ(trimmed(libro.at("NOMBRE")), books[i].f.nombre);
        EXPECT_EQ(trimmed(libro.at("ID_FACTURA")), books[i].f.numero);
        EXPECT_EQ(libro.at("FECHA_EXPED"), "2014" + std::string(books[i].f.fecha).substr(2, 2) +
                                               std::string(books[i].f.fecha).substr(0, 2));
        EXPECT_EQ(std::stol(libro.at("TIPO_IMPOS")), 2100);
        EXPECT_EQ(std::stol(libro.at("BASE_IMPONIBLE")), 10000);
        EXPECT_EQ(std::stol(libro.at("CUOTA_IMPUESTO")), 2100);
        EXPECT_EQ(std::stol(libro.at("IMP_FACTURA")), 12100);
    }
}

// The print module's records of the filing (the support file, or the data
// part of the internet file) are the official file's, but for the fields it
// fills itself: the electronic stamp, the kind of support on paper, the
// block of additional fields and the counterparts' country.
void expectPrintModuleRecords(const std::vector<std::string>& p_Registros, const std::string& p_strOficial,
                              bool p_booPapel, std::string& p_strSello)
{
    const std::vector<std::string> official = lines(p_strOficial);
    ASSERT_EQ(p_Registros.size(), official.size());
    for (std::size_t i = 0; i < official.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i + 1));
        ASSERT_EQ(p_Registros[i].size(), official[i].size());
        const auto own = recordFields(official[i]);
        auto filled = recordFields(p_Registros[i]);
        if (i == 0) {
            p_strSello = filled.at("SELLO");
            EXPECT_EQ(p_strSello.substr(0, 4), "XUQ ");
            EXPECT_EQ(trimmed(p_strSello).size(), 13u) << p_strSello;
            EXPECT_EQ(filled.at("SOPORTE"), p_booPapel ? "C" : own.at("SOPORTE"));
            // Not imported, the return's motive, no period of origin, typed
            // in this program.
            EXPECT_EQ(filled.at("CAMPOS_ADICIONALES"), "1D  1" + std::string(185, ' '));
            for (const char* field : {"SELLO", "SOPORTE", "CAMPOS_ADICIONALES"}) filled[field] = own.at(field);
        } else {
            EXPECT_EQ(filled.at("COD_PAIS"), "ES");
            filled["COD_PAIS"] = own.at("COD_PAIS");
        }
        for (const auto& [name, value] : own) EXPECT_EQ(filled.at(name), value) << name;
    }
}

// The lines between an opening line and its closing one.
std::string section(const std::string& p_strSobre, const std::string& p_strNombre)
{
    const std::string open = "<" + p_strNombre + ">\r\n", close = "</" + p_strNombre + ">\r\n";
    const std::size_t from = p_strSobre.find(open);
    const std::size_t to = from == std::string::npos ? from : p_strSobre.find(close, from);
    return to == std::string::npos ? std::string() : p_strSobre.substr(from + open.size(), to - from - open.size());
}

std::string element(const std::string& p_strSeccion, const std::string& p_strNombre)
{
    std::smatch found;
    const std::regex value("<" + p_strNombre + ">([^<]*)</" + p_strNombre + ">");
    return std::regex_search(p_strSeccion, found, value) ? found[1].str() : "<no " + p_strNombre + ">";
}

std::string item(const std::string& p_strSeccion, const std::string& p_strNombre)
{
    std::smatch found;
    const std::regex value("<CMP ID='" + p_strNombre + "'[^>]*>([^<]*)</CMP>");
    return std::regex_search(p_strSeccion, found, value) ? found[1].str() : "<no " + p_strNombre + ">";
}

// The print module's records the envelope's data carries, in order.
std::vector<std::string> envelopeRecords(const std::string& p_strSobre)
{
    std::vector<std::string> records;
    const std::string data = section(p_strSobre, "DATOS");
    const std::regex subrecord("<SUBREG ORDEN='(\\d+)'>([^<]*)</SUBREG>");
    for (auto it = std::sregex_iterator(data.begin(), data.end(), subrecord); it != std::sregex_iterator(); ++it) {
        EXPECT_EQ((*it)[1].str(), std::to_string(records.size() + 1));
        records.push_back((*it)[2]);
    }
    return records;
}

// The envelope holds every element of its layout in the section of its
// kind, the filing's values, the print module's records as its data, and a
// hash that is the keyed digest of the data part.
void expectEnvelope(const std::string& p_strSobre, const std::string& p_strOficial, std::string& p_strSello)
{
    EXPECT_EQ(p_strSobre.substr(0, 15), "<ENVIO>\r\n<RC>\r\n");
    const std::string end = "</IMPRESOS>\r\n</ENVIO>\r\n";
    EXPECT_TRUE(p_strSobre.size() > end.size() &&
                p_strSobre.compare(p_strSobre.size() - end.size(), end.size(), end) == 0);
    const std::string rc = section(p_strSobre, "RC"), r0 = section(p_strSobre, "R0");
    const std::string ri = section(p_strSobre, "RI"), rp = section(p_strSobre, "RP");
    const std::map<std::string, const std::string*> sections = {{"RC", &rc}, {"R0", &r0}, {"RI", &ri}, {"RP", &rp}};
    for (const TableRow& layout : referenceRows("TQ340R14/WV_FORMATO_XML.tsv")) {
        const std::string& kind = layout.at("TIPO_REG");
        const auto in = sections.find(kind);
        ASSERT_NE(in, sections.end()) << kind;
        const std::string& name = layout.at("NOMBRE");
        const std::string tag = kind == "RP" ? "<CMP ID='" + name + "'" : "<" + name + ">";
        EXPECT_NE(in->second->find(tag), std::string::npos) << kind << " lacks " << tag;
    }
    EXPECT_TRUE(std::regex_match(element(rc, "FCREAC"), std::regex("\\d{8}")));
    EXPECT_TRUE(std::regex_match(element(rc, "HCREAC"), std::regex("\\d{6}")));
    EXPECT_EQ(element(r0, "MODELO"), "340");
    EXPECT_EQ(element(r0, "EJERCICIO"), "2014");
    EXPECT_EQ(element(ri, "XML_NIF"), kNif);
    EXPECT_EQ(element(ri, "XML_NOMBRE"), kNombre);
    EXPECT_EQ(element(ri, "XML_EJERCICIO"), "2014");
    EXPECT_EQ(item(rp, "XML_TOTAL_DEC"), "1");
    EXPECT_EQ(item(rp, "XML_TOTAL_OPER"), "2");
    EXPECT_EQ(item(rp, "XML_TOTAL_BASE_IMP"), kBase);
    EXPECT_EQ(item(rp, "XML_TOTAL_CUOTA"), kCuota);
    EXPECT_EQ(item(rp, "XML_TOTAL_FACTURAS"), kTotal);

    expectPrintModuleRecords(envelopeRecords(p_strSobre), p_strOficial, false, p_strSello);
    EXPECT_EQ(item(rp, "XML_SELLOHOJA"), trimmed(p_strSello));

    // The system's digest of the marking key's 64-character block and the
    // data part, from R0 to the end of IMPRESOS.
    const std::size_t from = p_strSobre.find("<R0>\r\n");
    const std::size_t to = p_strSobre.rfind("\r\n</ENVIO>\r\n");
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to);
    const std::string key = packed::strClaveMarcado();
    ASSERT_FALSE(key.empty());
    ASSERT_LE(key.size(), 64u);
    const std::string block = key + std::string(64 - key.size(), ' ');
    EXPECT_EQ(element(rc, "HASH"), clsMD5().DigestBytesToHexStr(block + p_strSobre.substr(from, to - from)));
}

// "1.628" for 1628, as the forms print a count of bytes.
std::string withThousands(std::uintmax_t p_lngValor)
{
    std::string digits = std::to_string(p_lngValor);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ".");
    return digits;
}

struct BoxValue {
    int counter;
    std::string text;  // its words, each inside the box
};

// A page of the PDF is the form its title names, in the row's language, and
// each value lies in its box, with half a millimetre of play.
void expectPage(const Page& p_Pagina, const std::string& p_strForma, const std::vector<BoxValue>& p_Valores)
{
    SCOPED_TRACE(p_strForma);
    std::istringstream title(formTitle(p_strForma));
    for (std::string word; title >> word;)
        EXPECT_TRUE(std::any_of(p_Pagina.begin(), p_Pagina.end(), [&](const Word& w) { return w.text == word; }))
            << "the page lacks the title word " << word;
    const std::map<int, Area> boxes = formBoxes(p_strForma);
    for (const BoxValue& value : p_Valores) {
        const auto box = boxes.find(value.counter);
        ASSERT_NE(box, boxes.end()) << "no box " << value.counter;
        const Area& b = box->second;
        std::istringstream words(value.text);
        for (std::string word; words >> word;) {
            const bool inside = std::any_of(p_Pagina.begin(), p_Pagina.end(), [&](const Word& w) {
                return w.text == word && w.at.x0 >= b.x0 - 0.5 && w.at.x1 <= b.x1 + 0.5 && w.at.y0 >= b.y0 - 0.5 &&
                       w.at.y1 <= b.y1 + 0.5;
            });
            EXPECT_TRUE(inside) << "'" << word << "' is not in box " << value.counter;
        }
    }
}

std::vector<BoxValue> declarantCover(bool p_booAdministracion, const std::string& p_strSello)
{
    return {{p_booAdministracion ? 3501 : 3502, "X"}, {3503, "X"}, {3507, "X"}, {1, kNif}, {2, kNombre},
            {21, "2014"}, {42, "2"}, {3515, kBase}, {3516, kCuota}, {3517, kTotal}, {3513, p_strSello}};
}

// The return's row after its filing: "destination|date|time".
std::string filingOfTheReturn()
{
    db::Database user;
    db::Error error;
    if (!user.open((testsupport::installFolder() / "TQ340W14.MDB").string(), {.readOnly = true}, error))
        return "<" + error.description + ">";
    db::Recordset rows;
    std::string destination, date, time;
    if (!user.openRecordset("SELECT DESTINO, FECHA, HORA FROM DECLARACIONES", rows, error) || rows.recordCount() != 1 ||
        !rows.text(0, destination) || !rows.text(1, date) || !rows.text(2, time))
        return "<no one return>";
    return destination + "|" + date + "|" + time;
}

// Where a field of the log's one record format lies.
Field logField(const char* p_strNombre)
{
    for (const Field& f : recordLayout("TQ340R14/WV_FORMATO_LOG.tsv", "ERROR"))
        if (f.name == p_strNombre) return f;
    return {};
}

// The program started as its own entry starts it, on a fresh installation
// (no previous year taken over), the steps given the main window once its
// about box is accepted; the program's exit status.
int runTheProgram(const std::function<void(Mdi&)>& p_Pasos)
{
    program::registerProgramComponents();
    testsupport::ui().answerMessage(platform::vb::No);  // the previous year's question
    char name[] = "Ostrelo";
    char* argv[] = {name, nullptr};
    return runOstrelo(
        1, argv,
        [&](Mdi& window) {
            if (auto* about = qobject_cast<F_ESCUDO*>(QApplication::activeModalWidget())) about->accept();
            p_Pasos(window);
        },
        false);
}

TEST_P(Road, AReturnTypedInTwoBooksIsFiledAndItsFilesHoldWhatWasTyped)
{
    const Row row = GetParam();
    WindowSteps steps;
    const int code = runTheProgram([&](Mdi& window) {
        walk(window, steps);
        steps.start();
    });
    EXPECT_EQ(code, 0);
    ASSERT_FALSE(steps.failed()) << steps.left() << " step(s) not done";

    // What the user was told, in the row's language.
    std::vector<std::string> told;
    for (const auto& box : testsupport::ui().boxes()) told.push_back(box.text);
    for (const char* message : {"62", row.papel ? "51" : "52"}) {
        const std::string wanted = referenceMessage("F_FACTURAS", message, row.idioma);
        EXPECT_NE(std::find(told.begin(), told.end(), wanted), told.end()) << wanted;
    }

    // The filing is recorded with its route, and the print module's log is
    // that of a run ended normally without a grave finding.
    const std::regex filed(std::string(row.papel ? "P" : "I") + "\\|\\d{4}/\\d{2}/\\d{2}\\|\\d{2}:\\d{2}:\\d{2}");
    EXPECT_TRUE(std::regex_match(filingOfTheReturn(), filed)) << filingOfTheReturn();
    const Field severity = logField("TIPO_ERROR"), number = logField("CODIGO_ERROR");
    const std::vector<std::string> log = lines(fileText(install() / "XUQERR.TXT"));
    EXPECT_FALSE(log.empty());
    bool ended = false;
    for (const std::string& entry : log) {
        const std::string kind = trimmed(entry.substr(std::min(severity.offset, entry.size()), severity.length));
        EXPECT_TRUE(kind != "GRV" && kind != "GRAVE") << entry;
        ended = ended || (entry.substr(std::min(number.offset, entry.size()), number.length) == "098" && kind == "MEN");
    }
    EXPECT_TRUE(ended) << "no end of run in the log";

    // The official file of the return, kept as the last filing's data file
    // and in Generados under the filing's name.
    const std::string official = fileText(install() / "XUQDAT.TXT");
    expectOfficialFile(official);
    EXPECT_EQ(fileText(onlyFile("Generados")), official);

    std::string stamp;
    const std::vector<Page> pages = pdfPages(onlyFile("Inprimaketak"));
    const std::string language = row.idioma;
    if (row.papel) {
        // The support file for handing in; no internet file.
        // Named from the year, the period and the declarant's NIF.
        const fs::path support = onlyFile("Soportes");
        EXPECT_EQ(support.filename(), "FAC2014_M01i" + std::string(kNif).substr(0, 8));
        expectPrintModuleRecords(lines(fileText(support)), official, true, stamp);
        EXPECT_FALSE(fs::exists(install() / "Nubaro"));
        // Two declarant's copies, then the administration's with the labels.
        ASSERT_EQ(pages.size(), 4u);
        expectPage(pages[0], "34001" + language, declarantCover(false, stamp));
        expectPage(pages[1], "34001" + language, declarantCover(false, stamp));
        expectPage(pages[2], "34001" + language, declarantCover(true, stamp));
        expectPage(pages[3], "34003" + language,
                   {{3305, kNif}, {3307, kNombre}, {3303, "2014"}, {3309, "2"}, {3310, "3"}, {3311, kBase},
                    {3312, kCuota}, {3313, kTotal}, {3302, stamp}});
        return;
    }

    // The internet file: a zip of one envelope, named after the file.
    EXPECT_FALSE(fs::exists(install() / "Soportes") && !fs::is_empty(install() / "Soportes"));
    const fs::path internet = onlyFile("Nubaro");
    EXPECT_EQ(onlyFile("Generados").stem(), internet.stem());
    std::string member;
    const std::optional<std::string> envelope = onlyZipMember(internet, member);
    ASSERT_TRUE(envelope) << internet;
    EXPECT_EQ(member, internet.stem().string() + "_" + internet.extension().string().substr(1) + ".tmp");
    EXPECT_EQ(fileText(install() / "VEXDIR/XUQNET.TXT"), *envelope);
    expectEnvelope(*envelope, official, stamp);

    // Its sheet tells the file's size.
    ASSERT_EQ(pages.size(), 1u);
    expectPage(pages[0], "34005" + language,
               {{3402, kNif}, {3403, kNombre}, {3404, "2014"}, {3409, "1"}, {3410, "2"}, {3411, kBase},
                {3412, kCuota}, {3413, kTotal}, {3416, stamp}, {3427, withThousands(fs::file_size(internet))}});
}

INSTANTIATE_TEST_SUITE_P(RoutesAndLanguages, Road,
                         ::testing::Values(Row{"PaperCastilian", "C", true}, Row{"PaperBasque", "E", true},
                                           Row{"OnlineCastilian", "C", false}, Row{"OnlineBasque", "E", false}),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace

// ---- the walk through the menus --------------------------------------------------

namespace {

// The rows of every table of a database but the transfer's properties, as
// text: what a return's book file holds, or the user database's rows.
std::string tableRows(const fs::path& p_Fichero, const std::vector<std::string>& p_Tablas = {})
{
    db::Database database;
    db::Error error;
    if (!database.open(p_Fichero.string(), {.readOnly = true}, error)) return "<" + error.description + ">";
    std::vector<std::string> tables = p_Tablas;
    if (tables.empty() && !database.tableNames(tables, error)) return "<" + error.description + ">";
    std::sort(tables.begin(), tables.end());
    std::string text;
    for (const std::string& table : tables) {
        if (table == "PROPIEDADES") continue;
        db::Recordset rows;
        if (!database.openRecordset("SELECT * FROM " + table, rows, error)) return "<" + error.description + ">";
        text += "[" + table + "]\n";
        for (; !rows.isEOF(); rows.moveNext(error)) {
            for (std::size_t i = 0; i < rows.fieldNames().size(); ++i) {
                std::string value;
                rows.text(static_cast<int>(i), value);
                text += rows.fieldName(static_cast<int>(i)) + "=" + value + "|";
            }
            text += "\n";
        }
    }
    return text;
}

// The one book file of the data folder.
fs::path bookFileOfTheReturn()
{
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& e : fs::directory_iterator(testsupport::installFolder() / "Datos", error))
        if (e.path().extension() == ".MDB") found.push_back(e.path());
    return found.size() == 1 ? found.front() : fs::path();
}

// A window of the program that is up now: a modal window, a child of the
// main window or another top-level window.
std::vector<QWidget*> windowsUp(Mdi& p_Ventana)
{
    std::vector<QWidget*> up;
    if (QWidget* modalUp = QApplication::activeModalWidget()) up.push_back(modalUp);
    if (auto* area = p_Ventana.findChild<QMdiArea*>())
        for (QMdiSubWindow* child : area->subWindowList())
            if (child->widget() && child->isVisible()) up.push_back(child->widget());
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &p_Ventana && top->isVisible() && !qobject_cast<QMenu*>(top) &&
            std::find(up.begin(), up.end(), top) == up.end())
            up.push_back(top);
    return up;
}

// What a window of the program calls itself: its object name (the system's
// form name), else its class's.
std::string windowName(QWidget* p_Ventana)
{
    if (!p_Ventana->objectName().isEmpty()) return p_Ventana->objectName().toStdString();
    return p_Ventana->metaObject()->className();
}

// A box the walk answers, by how its text begins in the walk's language: the
// walk expects these and no other, in the order it answers them. Each text
// is read from the table the program takes it from, then what the command
// adds after it.
struct ExpectedBox {
    std::function<std::string(const std::string& idioma)> begins;
};
namespace box {
// A message of a screen in the reference database.
ExpectedBox message(const char* p_strPantalla, int p_intNumero, std::string p_strTras = "")
{
    return {[=](const std::string& idioma) {
        return referenceMessage(p_strPantalla, std::to_string(p_intNumero), idioma) + p_strTras;
    }};
}
// A text of the program's own catalogue, up to its first line break.
ExpectedBox systemText(const char* p_strClave, const char* p_strIdioma = nullptr)
{
    return {[=](const std::string& idioma) {
        const std::string text = runtime::systemTextIn(p_strIdioma ? p_strIdioma : idioma, p_strClave);
        return text.substr(0, text.find_first_of("\r\n"));
    }};
}
// A text of the update process's windows.
ExpectedBox updateText(int p_intCodigo)
{
    return {[=](const std::string& idioma) -> std::string {
        for (const updates::MexlunText& text : updates::textosGesActs())
            if (text.codigo == p_intCodigo) return idioma == "E" ? text.euskera : text.castellano;
        return "<no update text " + std::to_string(p_intCodigo) + ">";
    }};
}
// Asked at the start of a fresh installation, before the walk turns to its
// language: in Castilian on both walks.
const ExpectedBox kAnioAnterior = systemText("base.previousYearNotInstalled", "C");
const ExpectedBox kFicheroImpreso = message("F_FACTURAS", 51);
const ExpectedBox kFicheroInternet = message("F_FACTURAS", 52);
const ExpectedBox kSobrescribirPdf = systemText("filing.optionsFileExists");
const ExpectedBox kExportar = message("IE", 5, " (1)");
const ExpectedBox kExportado = message("IE", 11);
const ExpectedBox kBorrar = message("PAN", 67);
const ExpectedBox kImportar = message("IE", 4, " (1)");
const ExpectedBox kImportado = message("IE", 7);
const ExpectedBox kImportarOficial = message("F_IMP340", 1);
const ExpectedBox kReemplazar = message("IMP340", 10);
const ExpectedBox kPegar = message("F_FACTURAS", 45);
const ExpectedBox kBorrarRegistro = message("F_FACTURAS", 2);
const ExpectedBox kCompactar = message("PAN", 71);
const ExpectedBox kCopiar = message("PAN", 70);
const ExpectedBox kActualizacion = updateText(30);
}  // namespace box

// A menu entry and the window it must open, closed again by the walk.
struct MenuEntry {
    const char* action;
    int index;  // -1: no index
    const char* window;
};
const MenuEntry kWindowEntries[] = {
    {"mnuImportarOficial", -1, "F_IMP340"}, {"mnuPresentar", -1, "F_PRES340"}, {"mnuContestacion", -1, "F_REQUER"},
    {"mnuParams", -1, "F_APP_PARAM"},       {"mnuAyCons", -1, "F_ATTCON"},    {"MnuDec", 0, "F_DECLARANTE_LISTA"},
};
// The returns list's buttons not walked on the way: the question the command
// asks first (none: null), the window it must open (none: null), and the
// rows the list shows after it.
struct ListButton {
    int index;
    const ExpectedBox* asks;
    const char* window;
    int rowsAfter;
};
const ListButton kListButtons[] = {
    {1, nullptr, "F_DECLARACION", 1},   // Modify: the header dialog
    {7, nullptr, "F_RESUMEN_DEC", 1},   // Summary
    {6, &box::kCompactar, nullptr, 1},  // Compact
    {4, &box::kCopiar, nullptr, 2},     // Copy
};
// What a books window's button that opens no window must leave: the first
// or the last record selected, the record in the clipboard, one record more
// or one less than before.
enum class BooksResult { First, Last, Copied, OneMore, OneLess };
// The books window's buttons not walked on the way, in this order: the
// question the command asks first (none: null), and the window it must open,
// or (null) the result it must leave.
struct BooksButton {
    int index;
    const ExpectedBox* asks;
    const char* window;
    BooksResult result;
};
const BooksButton kBooksButtons[] = {
    {1, nullptr, "F_FACTURA", {}},                              // Modify the selected record
    {11, nullptr, "F_RESUMEN_DEC", {}},                         // Summary
    {14, nullptr, "F_LISTADOS", {}},                            // Listings
    {13, nullptr, "F_IMP340", {}},                              // Import
    {3, nullptr, nullptr, BooksResult::First},                  // First
    {4, nullptr, nullptr, BooksResult::Last},                   // Last
    {6, nullptr, nullptr, BooksResult::Copied},                 // Copy
    {5, &box::kPegar, nullptr, BooksResult::OneMore},           // Paste
    {12, nullptr, "F_CAMB_NUM", {}},                            // Renumber: its dialog
    {2, &box::kBorrarRegistro, nullptr, BooksResult::OneLess},  // Delete
};
// The help entries that hand an address to the desktop.
const char* const kAddressEntries[] = {"mnuNTV", "mnuNTV_IVA", "mnuNF", "mnuModelo", "mnuPregFrec"};

// The message boxes the walk has answered so far, in order.
std::vector<ExpectedBox>& expectedBoxes()
{
    static std::vector<ExpectedBox> expected;
    return expected;
}

// The answer to the next box, which must be that one.
void answerBox(int p_intBoton, const ExpectedBox& p_Caja)
{
    testsupport::ui().answerMessage(p_intBoton);
    expectedBoxes().push_back(p_Caja);
}

struct WalkRow {
    const char* name;
    const char* idioma;
};

class Walk : public ::testing::TestWithParam<WalkRow> {};

void PrintTo(const WalkRow& p_Fila, std::ostream* p_Salida) { *p_Salida << p_Fila.name; }

// The returns list of the one declarant, from the declarant menu.
void openReturnsList(Mdi& p_Ventana, WindowSteps& p_Pasos, const std::string& p_strNombre)
{
    p_Pasos.add(p_strNombre + ": declarants", [&p_Ventana] {
        if (QApplication::activeModalWidget() || shown<F_DECLARANTE_LISTA>() || shown<F_DECLARACION_LISTA>())
            return false;
        return triggerLater(p_Ventana.accion("MnuDec", 1));
    });
    p_Pasos.add(p_strNombre + ": returns", [] {
        auto* list = shown<F_DECLARANTE_LISTA>();
        if (!list || list->grdDeclarantes()->lngNumRegistros() < 1) return false;
        return clickLater(list, "Cmd", 3);
    });
}

// The books window closed once its close button is given back.
bool closeBooks()
{
    auto* books = booksAtRest();
    QWidget* close = books ? control(books, "cmd", 10) : nullptr;
    return close && close->isEnabled() && clickLater(books, "cmd", 10);
}

// A filing's options accepted into the proposed PDF file; one already there
// is replaced. On paper one copy each.
bool filingOptions(bool p_booPapel)
{
    auto* options = modal<F_IMPRESORA>();
    if (!options) return false;
    if (p_booPapel) {
        type(options, "txt", 0, "BILBAO");
        type(options, "txt", 1, "1");
        type(options, "txt", 2, "1");
    }
    clickLater(options, "optOpcionImp", 1);
    QTimer::singleShot(0, options, [options] {
        if (auto* text = qobject_cast<QLineEdit*>(control(options, "txtFicPDF"));
            text && fs::exists(text->text().toStdString()))
            answerBox(platform::vb::Yes, box::kSobrescribirPdf);
        if (auto* accept = qobject_cast<QAbstractButton*>(control(options, "Cmd", 0))) accept->click();
    });
    return true;
}

// The transfer window, its list loaded and its answers used: every return
// marked, then its command run with the user's answers queued.
bool markAllAndRun(const std::function<void()>& p_Respuestas)
{
    QWidget* form = QApplication::activeModalWidget();
    QWidget* run = form ? control(form, "cmd", 10) : nullptr;
    if (!run || !run->isEnabled() || testsupport::ui().pendingAnswers() > 0) return false;
    qobject_cast<QAbstractButton*>(control(form, "cmd", 1))->click();
    p_Respuestas();
    return clickLater(form, "cmd", 10);
}

bool closeTransferWindow()
{
    QWidget* form = QApplication::activeModalWidget();
    if (!form || testsupport::ui().pendingAnswers() > 0) return false;
    return clickLater(form, "cmd", 11);
}

void closeLists(WindowSteps& p_Pasos, const std::string& p_strNombre)
{
    p_Pasos.add(p_strNombre + ": returns closed", [] {
        auto* list = shown<F_DECLARACION_LISTA>();
        if (!list || QApplication::activeModalWidget()) return false;
        return clickLater(list, "cmd", 5);
    });
    p_Pasos.add(p_strNombre + ": declarants closed", [] {
        auto* list = shown<F_DECLARANTE_LISTA>();
        if (!list || shown<F_DECLARACION_LISTA>()) return false;
        return clickLater(list, "Cmd", 4);
    });
}

TEST_P(Walk, EveryMenuAndTheReturnsTransferWorkThroughTheProgramsOwnStartUp)
{
    const WalkRow row = GetParam();
    const std::string idioma = row.idioma;
    auto& ui = testsupport::ui();
    const fs::path container = testsupport::tempFolder() / "RETURNS.DBY";
    const fs::path official = testsupport::tempFolder() / "OFICIAL.TXT";
    const fs::path user = testsupport::installFolder() / "TQ340W14.MDB";
    std::string bookBefore, headerBefore;
    std::vector<QWidget*> before;
    std::size_t boxesBefore = 0;
    std::int32_t recordsBefore = 0;
    // The question of the program's start, asked before the first step.
    expectedBoxes() = {box::kAnioAnterior};
    // The desktop stands for the browser of the help entries.
    std::vector<std::string> opened;
    B_API::installDesktopOpener([&opened](const std::string& target, std::string&) {
        opened.push_back(target);
        return true;
    });
    // The update search asks the local server, which offers nothing newer.
    const fs::path served = testsupport::tempFolder() / "served";
    fs::create_directories(served / "pub");
    testsupport::LocalFtpServer server(served);
    ASSERT_TRUE(server.start());
    std::ofstream(served / "pub" / "ACTUALIZ.IAV")
        << "[CURRENT VERSION]\r\nCHECK=3401\r\nAPPMAJOR=0\r\nAPPMINOR=9\r\nAPPREVISION=0\r\nFILE="
        << server.ftpUrl("pub/none") << "\r\nSIZE=1\r\nCONTROL=0\r\nDATE=15/01/2014\r\n[INF/C]\r\n-\r\n[INF/E]\r\n-\r\n";
    platform::IniFile::writeString((testsupport::installFolder() / "Ostrelo.INI").string(), "GesAct", "Archivo",
                                   server.ftpUrl("pub/ACTUALIZ.IAV"));
    WindowSteps steps;
    const auto walk = [&](Mdi& window) {
        beginReturn(window, steps, idioma);
        // Opened again while its books window is open: that window comes forward.
        openReturnsList(window, steps, "open again");
        steps.add("open again: Abrir", [] {
            auto* list = shown<F_DECLARACION_LISTA>();
            if (!list || list->lista()->lngNumRegistros() < 1) return false;
            return clickLater(list, "cmd", 3);
        });
        steps.add("open again: the same books window", [&window] {
            if (shown<F_DECLARACION_LISTA>() || shown<F_DECLARANTE_LISTA>()) return false;
            auto* books = booksAtRest();
            auto* area = window.findChild<QMdiArea*>();
            EXPECT_TRUE(books && area && area->activeSubWindow() && area->activeSubWindow()->widget() == books);
            int open = 0;
            for (QWidget* any : QApplication::allWidgets())
                if (qobject_cast<F_FACTURAS*>(any)) ++open;
            EXPECT_EQ(open, 1);
            return books != nullptr;
        });
        // Filed on paper while the returns list is open too: the list shows
        // the filing at once and the books window stays in front.
        openReturnsList(window, steps, "filing");
        steps.add("filing: from the books window", [&ui, &window] {
            auto* list = shown<F_DECLARACION_LISTA>();
            auto* books = booksAtRest();
            if (!list || !books || list->lista()->lngNumRegistros() < 1) return false;
            window.findChild<QMdiArea*>()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(books->parentWidget()));
            answerBox(platform::vb::Yes, box::kFicheroImpreso);
            return clickLater(books, "cmd", 7);
        });
        // While it files, the books window of the return stays in front of
        // the returns list behind it.
        steps.add("filing: print options", [&window] {
            if (!modal<F_IMPRESORA>()) return false;
            auto* books = shown<F_FACTURAS>();
            QMdiSubWindow* active = window.findChild<QMdiArea*>()->activeSubWindow();
            EXPECT_TRUE(books && active && active->widget() == books)
                << (active && active->widget() ? active->widget()->objectName().toStdString() : std::string("none"));
            return filingOptions(true);
        });
        steps.add("filing: shown in the list", [&window] {
            auto* books = booksAtRest();
            if (!books || filingOfTheReturn().rfind("P|", 0) != 0) return false;
            auto* list = shown<F_DECLARACION_LISTA>();
            EXPECT_TRUE(list && list->lista()->colElementoSeleccionado());
            if (list && list->lista()->colElementoSeleccionado()) {
                const runtime::Variant* destination = list->lista()->colElementoSeleccionado()->find("DESTINO");
                std::string text;
                if (destination) destination->toString(text);
                EXPECT_EQ(runtime::trim(text), "P");
            }
            QMdiSubWindow* active = window.findChild<QMdiArea*>()->activeSubWindow();
            EXPECT_TRUE(active && active->widget() == books);
            return true;
        });
        closeLists(steps, "after the filing");
        steps.add("books closed", [] {
            auto* books = booksAtRest();
            return books && clickLater(books, "cmd", 10);
        });
        closeLists(steps, "after the books");
        steps.add("what the return holds", [&] {
            if (shown<F_DECLARANTE_LISTA>() || QApplication::activeModalWidget()) return false;
            bookBefore = tableRows(bookFileOfTheReturn());
            fs::copy_file(testsupport::installFolder() / "XUQDAT.TXT", official, fs::copy_options::overwrite_existing);
            headerBefore = tableRows(user, {"DECLARACIONES", "PERSONAS", "DECLARANTES"});
            return true;
        });

        // Exported into a container, as the user's backup.
        steps.add("export", [&window] { return triggerLater(window.accion("mnuExportar")); });
        steps.add("export: all marked and saved", [&] {
            return markAllAndRun([&] {
                answerBox(platform::vb::Yes, box::kExportar);
                ui.answerFile(container.string());
                answerBox(platform::vb::OK, box::kExportado);
            });
        });
        steps.add("export: closed", closeTransferWindow);
        // Deleted from this installation.
        openReturnsList(window, steps, "delete");
        steps.add("delete: Borrar", [&] {
            auto* list = shown<F_DECLARACION_LISTA>();
            if (!list || list->lista()->lngNumRegistros() < 1 || !fs::exists(container)) return false;
            answerBox(platform::vb::Yes, box::kBorrar);
            return clickLater(list, "cmd", 2);
        });
        steps.add("delete: gone", [] {
            auto* list = shown<F_DECLARACION_LISTA>();
            return list && !QApplication::activeModalWidget() && list->lista()->lngNumRegistros() == 0 &&
                   bookFileOfTheReturn().empty();
        });
        // Imported back from the container, the returns list open behind.
        steps.add("import", [&window] {
            if (shown<F_DECLARANTE_LISTA>() || QApplication::activeModalWidget()) return false;
            return triggerLater(window.accion("mnuImportar"));
        });
        steps.add("import: the container chosen", [&] {
            QWidget* form = QApplication::activeModalWidget();
            if (!form || !control(form, "cmd", 0)) return false;
            ui.answerFile(container.string());
            return clickLater(form, "cmd", 0);
        });
        steps.add("import: all marked and taken", [&] {
            return markAllAndRun([&] {
                answerBox(platform::vb::Yes, box::kImportar);
                answerBox(platform::vb::OK, box::kImportado);
            });
        });
        steps.add("import: closed", closeTransferWindow);
        // The list open behind shows the imported return at once, its
        // commands offered, without being opened again.
        steps.add("imported: shown in the list behind", [] {
            auto* list = shown<F_DECLARACION_LISTA>();
            if (!list || QApplication::activeModalWidget()) return false;
            EXPECT_EQ(list->lista()->lngNumRegistros(), 1);
            QWidget* open = control(list, "cmd", 3);
            EXPECT_TRUE(open && open->isEnabled());
            return true;
        });
        // Opened: the same declarant, header and book rows.
        steps.add("imported: Abrir", [&] {
            auto* list = shown<F_DECLARACION_LISTA>();
            if (!list || list->lista()->lngNumRegistros() < 1) return false;
            EXPECT_EQ(tableRows(user, {"DECLARACIONES", "PERSONAS", "DECLARANTES"}), headerBefore);
            EXPECT_EQ(tableRows(bookFileOfTheReturn()), bookBefore);
            return clickLater(list, "cmd", 3);
        });
        // The books window's other buttons on the imported return, each
        // giving its window or its result.
        for (const BooksButton& button : kBooksButtons) {
            const std::string name = "books button " + std::to_string(button.index);
            steps.add(name, [&window, &recordsBefore, button] {
                auto* books = booksAtRest();
                if (!books || QApplication::activeModalWidget() || windowsUp(window).size() != 1) return false;
                recordsBefore = books->Lista()->Pager().lngNumeroRegistros();
                if (button.asks) answerBox(platform::vb::Yes, *button.asks);
                return clickLater(books, "cmd", button.index);
            });
            steps.add(name + ": done", [&ui, &window, &recordsBefore, button, name] {
                const std::vector<QWidget*> up = windowsUp(window);
                if (button.window) {
                    for (QWidget* other : up)
                        if (!qobject_cast<F_FACTURAS*>(other)) {
                            EXPECT_EQ(windowName(other), button.window) << name;
                            closeLater(other);
                            return true;
                        }
                    return false;
                }
                auto* books = booksAtRest();
                if (!books || up.size() != 1 || ui.pendingAnswers() != 0) return false;
                const bookswindow::LongListPager& pager = books->Lista()->Pager();
                switch (button.result) {
                case BooksResult::First:
                    EXPECT_EQ(pager.lngFilaSeleccionada(), 1) << name;
                    EXPECT_NE(pager.colDatosSeleccionados(), nullptr) << name;
                    break;
                case BooksResult::Last:
                    EXPECT_EQ(pager.lngFilaSeleccionada(),
                              std::min(pager.lngNumeroRegistros(), static_cast<std::int32_t>(pager.Filas().size())))
                        << name;
                    EXPECT_NE(pager.colDatosSeleccionados(), nullptr) << name;
                    break;
                case BooksResult::Copied:
                    EXPECT_NE(books->colPortapapeles(), nullptr) << name;
                    break;
                case BooksResult::OneMore:
                    EXPECT_EQ(pager.lngNumeroRegistros(), recordsBefore + 1) << name;
                    break;
                case BooksResult::OneLess:
                    EXPECT_EQ(pager.lngNumeroRegistros(), recordsBefore - 1) << name;
                    break;
                }
                return true;
            });
            steps.add(name + ": back in the books", [&window] {
                const std::vector<QWidget*> up = windowsUp(window);
                if (up.size() != 1 || !booksAtRest()) {
                    for (QWidget* other : up)
                        if (!qobject_cast<F_FACTURAS*>(other)) closeLater(other);
                    return false;
                }
                return true;
            });
        }
        steps.add("imported: books closed", closeBooks);
        closeLists(steps, "after the import");

        // The official file of the first filing imported as a return of its
        // own and filed: its support file carries the import mark.
        steps.add("official import", [&window] {
            if (shown<F_DECLARANTE_LISTA>() || QApplication::activeModalWidget()) return false;
            return triggerLater(window.accion("mnuImportarOficial"));
        });
        steps.add("official import: the file chosen", [&] {
            auto* form = shown<transferui::F_IMP340>();
            if (!form) return false;
            ui.answerFile(official.string());
            return clickLater(form, "cmd", 0);
        });
        steps.add("official import: taken", [&] {
            auto* form = shown<transferui::F_IMP340>();
            if (!form || ui.pendingAnswers() > 0) return false;
            answerBox(platform::vb::Yes, box::kImportarOficial);
            return clickLater(form, "cmd", 1);
        });
        steps.add("official import: confirmed", [&ui] {
            QWidget* confirm = QApplication::activeModalWidget();
            if (!confirm || confirm->objectName() != "F_INF_IMPORTACION") return false;
            answerBox(platform::vb::Yes, box::kReemplazar);
            return clickLater(confirm, "cmd", 0);
        });
        steps.add("official import: filed", [&ui] {
            auto* books = booksAtRest();
            if (!books || shown<transferui::F_IMP340>() || ui.pendingAnswers() > 0) return false;
            fs::remove_all(testsupport::installFolder() / "Soportes");
            answerBox(platform::vb::Yes, box::kFicheroImpreso);
            return clickLater(books, "cmd", 7);
        });
        steps.add("official import: print options", [] { return filingOptions(true); });
        steps.add("official import: the mark", [] {
            auto* books = booksAtRest();
            if (!books || QApplication::activeModalWidget() || !fs::exists(testsupport::installFolder() / "Soportes"))
                return false;
            std::vector<fs::path> supports;
            for (const auto& e : fs::directory_iterator(testsupport::installFolder() / "Soportes"))
                supports.push_back(e.path());
            EXPECT_EQ(supports.size(), 1u);
            if (supports.size() == 1) {
                const std::vector<std::string> records = lines(fileText(supports[0]));
                EXPECT_FALSE(records.empty());
                if (!records.empty()) {
                    EXPECT_EQ(recordFields(records[0]).at("CAMPOS_ADICIONALES").substr(0, 1), "2");
                }
            }
            return true;
        });
        // Filed online too: the internet file's declarant record carries it.
        steps.add("official import: filed online", [&ui] {
            auto* books = booksAtRest();
            if (!books || QApplication::activeModalWidget()) return false;
            fs::remove_all(testsupport::installFolder() / "Nubaro");
            answerBox(platform::vb::Yes, box::kFicheroInternet);
            return clickLater(books, "cmd", 9);
        });
        steps.add("official import: online options", [] { return filingOptions(false); });
        steps.add("official import: online service question", [] {
            auto* question = modal<F_NUBARO>();
            return question && clickLater(question, "cmd", 1);
        });
        steps.add("official import: the mark online", [] {
            const fs::path folder = testsupport::installFolder() / "Nubaro";
            if (!booksAtRest() || QApplication::activeModalWidget() || !fs::exists(folder)) return false;
            std::vector<fs::path> internet;
            for (const auto& e : fs::directory_iterator(folder)) internet.push_back(e.path());
            EXPECT_EQ(internet.size(), 1u);
            std::string member;
            const std::optional<std::string> envelope =
                internet.size() == 1 ? onlyZipMember(internet[0], member) : std::nullopt;
            EXPECT_TRUE(envelope);
            const std::vector<std::string> records = envelope ? envelopeRecords(*envelope) : std::vector<std::string>{};
            EXPECT_FALSE(records.empty());
            if (!records.empty()) {
                EXPECT_EQ(recordFields(records[0]).at("CAMPOS_ADICIONALES").substr(0, 1), "2");
            }
            return true;
        });
        steps.add("official import: books closed", closeBooks);
        closeLists(steps, "after the official import");

        // The list's other buttons, each doing its job on the one return.
        openReturnsList(window, steps, "list buttons");
        for (const ListButton& button : kListButtons) {
            const std::string name = "list button " + std::to_string(button.index);
            steps.add(name, [button] {
                auto* list = shown<F_DECLARACION_LISTA>();
                if (!list || QApplication::activeModalWidget() || list->lista()->lngNumRegistros() < 1) return false;
                if (button.asks) answerBox(platform::vb::Yes, *button.asks);
                return clickLater(list, "cmd", button.index);
            });
            steps.add(name + ": done", [&ui, button, name] {
                QWidget* up = QApplication::activeModalWidget();
                if (button.window) {
                    if (!up) return false;
                    EXPECT_EQ(windowName(up), button.window) << name;
                    closeLater(up);
                    return true;
                }
                auto* list = shown<F_DECLARACION_LISTA>();
                return !up && ui.pendingAnswers() == 0 && list && list->lista()->lngNumRegistros() == button.rowsAfter;
            });
            steps.add(name + ": back in the list", [button] {
                auto* list = shown<F_DECLARACION_LISTA>();
                if (!list || QApplication::activeModalWidget()) return false;
                EXPECT_EQ(list->lista()->lngNumRegistros(), button.rowsAfter);
                return true;
            });
        }
        closeLists(steps, "after the list buttons");

        // Every other entry opens its window, which is closed again.
        for (const MenuEntry& entry : kWindowEntries) {
            const std::string name = std::string(entry.action) + (entry.index >= 0 ? std::to_string(entry.index) : "");
            steps.add(name, [&window, &before, entry] {
                if (QApplication::activeModalWidget() || !windowsUp(window).empty()) return false;
                before = windowsUp(window);
                QAction* action = window.accion(entry.action, entry.index);
                EXPECT_NE(action, nullptr) << entry.action;
                return action && triggerLater(action);
            });
            steps.add(name + ": its window", [&window, entry, name] {
                const std::vector<QWidget*> up = windowsUp(window);
                if (up.empty()) return false;
                EXPECT_EQ(windowName(up.front()), entry.window) << name;
                closeLater(up.front());
                return true;
            });
            // Whatever else it opened, closed the same way, the last first.
            steps.add(name + ": closed", [&window] {
                const std::vector<QWidget*> up = windowsUp(window);
                if (up.empty()) return true;
                if (QApplication::activeModalWidget() == up.front() || up.size() == 1) closeLater(up.front());
                else closeLater(up.back());
                return false;
            });
        }
        // Each help entry hands an address of its own to the desktop.
        for (const char* entry : kAddressEntries)
            steps.add(entry, [&window, &opened, entry] {
                if (QApplication::activeModalWidget() || !windowsUp(window).empty()) return false;
                const std::size_t before = opened.size();
                window.accion(entry)->trigger();
                EXPECT_EQ(opened.size(), before + 1) << entry;
                if (opened.size() == before + 1) {
                    EXPECT_NE(opened.back().find("://"), std::string::npos) << entry << ": " << opened.back();
                    EXPECT_EQ(std::count(opened.begin(), opened.end(), opened.back()), 1) << entry;
                }
                return true;
            });
        // The other language and back: the main window's caption and the
        // setting follow.
        steps.add("language", [&window, &idioma] {
            const QString caption = window.windowTitle();
            window.accion(idioma == "E" ? "mnuIdCas" : "mnuIdEus")->trigger();
            EXPECT_NE(window.windowTitle(), caption);
            EXPECT_EQ(B_Utilidades_Comun::strLeerIni(platform::installationFolder(), TQ340_MAIN::kFicheroINI,
                                                     "OPCIONES", "Idioma", ""),
                      idioma == "E" ? "C" : "E");
            window.accion(idioma == "E" ? "mnuIdEus" : "mnuIdCas")->trigger();
            EXPECT_EQ(window.windowTitle().toStdString(), caption.toStdString());
            return true;
        });
        // The update search against the local server: the wizard's first
        // step ends in the program's own box, and the wizard is left.
        steps.add("MnuAyActu", [&window] {
            if (QApplication::activeModalWidget() || !windowsUp(window).empty()) return false;
            return triggerLater(window.accion("MnuAyActu"));
        });
        steps.add("MnuAyActu: search", [&ui, &boxesBefore] {
            QWidget* wizard = QApplication::activeModalWidget();
            QWidget* next = wizard ? control(wizard, "cmd", 1) : nullptr;
            if (!next || !next->isEnabled()) return false;
            boxesBefore = ui.boxes().size();
            answerBox(platform::vb::OK, box::kActualizacion);
            return clickLater(wizard, "cmd", 1);
        });
        steps.add("MnuAyActu: the program's box", [&ui, &boxesBefore, &idioma] {
            QWidget* wizard = QApplication::activeModalWidget();
            if (!wizard || ui.boxes().size() == boxesBefore) return false;
            EXPECT_EQ(ui.boxes().back().text.rfind(box::kActualizacion.begins(idioma), 0), 0u)
                << ui.boxes().back().text;
            closeLater(wizard);
            return true;
        });
        steps.add("program closed", [&window] {
            if (QApplication::activeModalWidget() || !windowsUp(window).empty()) return false;
            return triggerLater(window.accion("MnuDec", 3));
        });
        steps.start();
    };
    const int code = runTheProgram(walk);
    B_API::installDesktopOpener(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(steps.failed()) << steps.left() << " step(s) not done";
    EXPECT_FALSE(bookBefore.empty());
    // Every message box was one the walk expected, in its order, and no box
    // of any kind came unasked.
    std::vector<platform::ScriptedUserInterface::Box> messages;
    for (const auto& shown : ui.boxes()) {
        EXPECT_TRUE(shown.expected) << shown.title << ": " << shown.text;
        if (shown.kind == platform::ScriptedUserInterface::Kind::Message) messages.push_back(shown);
    }
    const std::vector<ExpectedBox>& expected = expectedBoxes();
    EXPECT_EQ(messages.size(), expected.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const std::string start = i < expected.size() ? expected[i].begins(idioma) : "(none)";
        EXPECT_EQ(messages[i].text.rfind(start, 0), 0u)
            << "box " << i << ", " << messages[i].title << ": " << messages[i].text << "\n expected: " << start;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Walk,
                         ::testing::Values(WalkRow{"Castilian", "C"}, WalkRow{"Basque", "E"}),
                         [](const ::testing::TestParamInfo<WalkRow>& info) { return std::string(info.param.name); });

}  // namespace
