// Packed documents and their manager: pages and draft fields built from the
// print records, the save into a packed file and its load, both variants.
#include "PackedFixture.h"

#include "base/clsB64.h"
#include "packed/clsFicIMP.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "platform/zip/clsCompresorZip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace packedtest {
namespace {

namespace img = printengine::B_FUN_IMAGEN;

// Records every call, answers from the real service unless told to fail.
class RecordingService : public packed::ServicioHost {
public:
    // The operation's name is stored before the real service runs, so a call that fails is in the
    // list as well. An empty list therefore means the service was not asked at all.
    bool booEjecutarServicio(const std::string& group, const std::string& operation,
                             packed::ParametrosServicio& parameters, packed::ListaLog& log) override
    {
        calls.push_back(operation);
        return real.booEjecutarServicio(group, operation, parameters, log);
    }
    std::vector<std::string> calls;
    packed::clsServicioZip real;
};

std::string field(const printengine::PropertyCollection& campo, const char* name)
{
    const printengine::Propiedad* p = campo.find(name);
    return p ? p->strValor : "<none>";
}

// Names of whatever is in the temporary folder at this moment. Tests call it after a save or load,
// when the list must be empty, and print the first name if it is not.
std::vector<std::string> leftovers()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(testsupport::tempFolder())) names.push_back(entry.path().filename());
    return names;
}

// The helpers build packed files without the manager's save, so a test can hand the load contents
// that a save would not produce, such as a malformed record or plain text under a container's
// extension.
class DocumentTest : public PackedFixture {
protected:
    // A packed file of the given container or text, as the host would zip it.
    std::string pack(const std::string& inner, const std::string& name)
    {
        // The packed form is Base64 text inside a zip, so the content is encoded first and the
        // encoded file is what gets compressed. The intermediate file is removed once the archive
        // exists; the extension in the name is left to the caller, because the load chooses its
        // variant by it.
        const std::string b64 = (testsupport::tempRoot() / "inner.b64").string();
        clsB64 coder;
        EXPECT_TRUE(coder.booInicializarModoKorvel());
        EXPECT_TRUE(coder.booCodificarFichero(inner, b64, true));
        const std::string path = (testsupport::tempRoot() / name).string();
        packed::ParametrosServicio parameters{{"FICHERO", b64}, {"FIC_ZIP", path}};
        packed::ListaLog log;
        EXPECT_TRUE(packed::clsServicioZip().booEjecutarServicio("ZIP", "COMPRIMIR", parameters, log));
        fs::remove(b64);
        return path;
    }

    // Joins the records with CRLF and has the container writer turn them into a container. The
    // records are not checked here, so a broken one reaches the file as it stands.
    std::string containerOf(const std::vector<std::string>& records)
    {
        std::string rim;
        for (const std::string& r : records) rim += r + "\r\n";
        put(testsupport::tempRoot() / "rim.txt", rim);
        packed::clsFicIMP writer;
        packed::ListaLog log;
        // The writer needs its format, read from the reference database, before it can generate a
        // file.
        EXPECT_TRUE(writer.booCargarFormato(&database, log, "FORMATO_XUQ"));
        std::string path = (testsupport::tempRoot() / "inner.imp").string();
        // The number of records is passed beside the file that holds them. Both come from the same
        // vector, so they agree.
        EXPECT_TRUE(writer.booGenerarFichero((testsupport::tempRoot() / "rim.txt").string(),
                                             static_cast<std::int32_t>(records.size()), {}, nullptr, path, log));
        return path;
    }

    // The last save or load log, decoded.
    static std::string savedLog(const char* name)
    {
        // The log is named without its extension, as in "XUQ-SAVE", and is kept as Base64. A log
        // that was not written reads as empty bytes, so a search for a message in it fails instead
        // of stopping the test.
        const std::string file = (fs::path(img::strCarpetaLog()) / (std::string(name) + ".LOG")).string();
        std::string text;
        clsB64 coder;
        coder.booInicializarModoKorvel();
        coder.booDecodificarCadena(bytesOf(file), text);
        return text;
    }
};

// Each case looks at the second page. With BORRADOR at "S" two draft fields stand before the
// page's own one, and IDIOMA "E" selects the Basque text, while no language gives the Spanish one.
// The value is case-sensitive: "s" adds nothing.
TEST_F(DocumentTest, DraftFieldsFollowTheVariables)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> variables;
        const char* text;  // nullptr: no draft field
    } cases[] = {
        {{{"BORRADOR", "S"}, {"IDIOMA", "E"}}, "Paperan Aurkezteko Kopia Baliogaea"},
        {{{"BORRADOR", "S"}}, "Copia no válida para presentación en papel"},
        {{{"BORRADOR", "s"}, {"IDIOMA", "E"}}, nullptr},
    };
    for (const Case& c : cases) {
        auto doc = document(threePageRecords(), c.variables);
        ASSERT_EQ(doc->colPaginas.size(), 3u);
        const auto& fields = doc->colPaginas[1].CAMPOS;
        // Without a draft the page holds just the field of its own CAM record, so the count is 1
        // and not 3.
        if (!c.text) {
            ASSERT_EQ(fields.size(), 1u);
            continue;
        }
        ASSERT_EQ(fields.size(), 3u);
        EXPECT_EQ(field(fields[0], "TIPO"), "TXT");
        EXPECT_EQ(field(fields[0], "PX") + "," + field(fields[0], "PY"), "10,10");
        EXPECT_EQ(field(fields[1], "TIPO"), "MBO");
        EXPECT_EQ(field(fields[1], "PX") + "," + field(fields[1], "PY"), "3000,14400");
        EXPECT_EQ(field(fields[1], "VALOR"), c.text);
        // The page's own field comes third because the draft fields are put in front of it. Code
        // that takes a page's first field gets the draft text when there is one.
        EXPECT_EQ(field(fields[2], "VALOR"), "Segunda");
    }
}

// Checks what is accepted and how it is normalised. A record needs a colon with a name before it;
// an unknown name such as OTRO is accepted and counted, and so is a field that has no page to go
// to.
TEST_F(DocumentTest, RecordsVariablesAndNames)
{
    auto doc = document({"DOC: CODIGO_APLICACION=' ab12 ' VERSION_APLICACION='v2'", "CAM: PX='1'",
                         "PAG: COD_PAGINA='P1' PREIMPRESO_WMF='C:\\A\\B\\IMG.SVG'", "OTRO: X='1'"});
    EXPECT_FALSE(doc->booAgregarRegistroImpresion("SIN DOS PUNTOS"));
    EXPECT_FALSE(doc->booAgregarRegistroImpresion(":PAG"));
    // The four records given to document() count, including the stray field and the unknown one.
    // The two refused lines leave the number alone.
    EXPECT_EQ(doc->lngNumRegsRIM(), 4);
    EXPECT_EQ(doc->colPaginas.size(), 1u);
    EXPECT_TRUE(doc->colPaginas[0].CAMPOS.empty());  // the field came before any page
    // The folder part of the image is dropped: C:\A\B\IMG.SVG becomes IMG.SVG, so the page names a
    // file that can be looked up in any library.
    EXPECT_EQ(field(*doc->colPaginas[0].PROPIEDADES, "PREIMPRESO_WMF"), "IMG.SVG");
    // Code and version are trimmed and put in upper case when read: ' ab12 ' gives AB12 and 'v2'
    // gives V2.
    EXPECT_EQ(doc->strCodigoDocumento(), "AB12");
    EXPECT_EQ(doc->strVersionDocumento(), "V2");
    // The name is looked up without regard to blanks or case. The test set no variables and the
    // document's own version is V2, so V0100 comes from neither of them.
    EXPECT_EQ(doc->strVariableInternet(" version "), "V0100");
    EXPECT_EQ(doc->strVariableInternet("OTRA"), "");
    std::string rim;
    packed::ListaLog log;
    ASSERT_TRUE(doc->booGenerarFicheroRIM(rim, log));
    // The generated file repeats the accepted records as they were given, with blanks, lower case
    // and full image path untouched, and CRLF after the last one too. Normalising happens in the
    // properties and getters, not in the stored record.
    EXPECT_EQ(bytesOf(rim), "DOC: CODIGO_APLICACION=' ab12 ' VERSION_APLICACION='v2'\r\nCAM: PX='1'\r\n"
                            "PAG: COD_PAGINA='P1' PREIMPRESO_WMF='C:\\A\\B\\IMG.SVG'\r\nOTRO: X='1'\r\n");
}

// The library is altered between save and load, so the test sees which images the load writes back
// and which it leaves.
TEST_F(DocumentTest, SavesAndLoadsAThreePageDocument)
{
    const std::string path = savedThreePages({{"BORRADOR", "S"}, {"IDIOMA", "E"}});
    // A library image of another length is replaced by the container's; one
    // of the same length stays as it is.
    const fs::path p1 = library / "AB12" / "V0100" / "P1.SVG";
    const fs::path p2 = library / "AB12" / "V0100" / "P2.SVG";
    const std::string p1bytes = bytesOf(p1);
    std::string sameLength = bytesOf(p2);
    // The page ends in </text></svg>, 13 characters, so the eighth from the end is the last t of
    // </text>. Changing it alters the content and keeps the length, which is what the load
    // compares.
    sameLength[sameLength.size() - 8] = 'Q';
    put(p1, "corto");
    put(p2, sameLength);
    std::shared_ptr<packed::Documentos> docs;
    ASSERT_TRUE(manager.booCargar(path, docs)) << savedLog("XUQ-LOAD");
    ASSERT_EQ(docs->size(), 1u);
    const auto& doc = *docs->front();
    ASSERT_EQ(doc.colPaginas.size(), 3u);
    // The draft fields saved with the page come first, so the page's own field is the last one.
    EXPECT_EQ(field(doc.colPaginas[2].CAMPOS.back(), "VALOR"), "Tercera");
    EXPECT_EQ(doc.strVariableInternet("IDIOMA"), "E");
    EXPECT_EQ(bytesOf(p1), p1bytes);
    EXPECT_EQ(bytesOf(p2), sameLength);
    // The first name is read only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(leftovers().empty()) << leftovers().front();
}

// The images are collected before the zip service is asked for anything. One missing image
// therefore ends the save with no target file and no temporary file, while the log is still
// written and holds the reason.
TEST_F(DocumentTest, AMissingImageStopsTheSaveBeforeCompression)
{
    auto service = std::make_shared<RecordingService>();
    manager.objInterfaz = service;
    fs::remove(library / "AB12" / "V0100" / "P2.SVG");
    const std::string target = (testsupport::tempRoot() / "nuevo.xuq").string();
    // The failing save shows a message box, so its answer must be queued before the call.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(document(threePageRecords())->booGuardar(target, manager));
    EXPECT_EQ(testsupport::ui().messageTexts().back(), "No se pudo recuperar el preimpreso de la página 'P2'.");
    EXPECT_TRUE(service->calls.empty());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_NE(savedLog("XUQ-SAVE").find("Error al obtener los preimpresos"), std::string::npos);
    EXPECT_TRUE(leftovers().empty()) << leftovers().front();
}

// The decoder fails on no content, but it fails when it cannot write: with
// no usable temporary folder the first file already stops the folder, and
// every file is left as it was unpacked.
TEST_F(DocumentTest, AFolderWhoseFilesCannotBeDecodedIntoTemporaryFilesFails)
{
    const fs::path work = testsupport::tempRoot() / "piezas";
    platform::clsCompresorZip zip;
    clsB64 coder;
    ASSERT_TRUE(coder.booInicializarModoKorvel());
    std::map<std::string, std::string> encoded;
    for (const std::string name : {"A.SVG", "B.SVG", "C.SVG"}) {
        // The encoded text is kept per name as well as written to disk. The end of the test
        // compares the unpacked files with it to show that they are still encoded.
        ASSERT_TRUE(coder.booCodificarCadena(pageSvg(name.substr(0, 1)), encoded[name], true));
        put(work / name, encoded[name]);
        zip.AddFile((work / name).string());
    }
    const fs::path archive = testsupport::tempRoot() / "piezas.zip";
    ASSERT_TRUE(zip.booComprimir(archive.string()));
    const fs::path target = testsupport::tempRoot() / "destino";
    fs::create_directories(target);
    // A file where the temporary folder should be: not even root writes there.
    const fs::path blocked = testsupport::tempRoot() / "no-carpeta";
    // An ordinary file stands where a folder is needed, so creating "tmp" below it fails whatever
    // rights the user has. The variable is set after the archive has been made, so encoding and
    // zipping above are not affected.
    put(blocked, "");
    setenv("OSTRELO_TEMP_DIR", (blocked / "tmp").c_str(), 1);
    testsupport::ui().answerMessage(platform::vb::OK);  // the folder is named to the user
    packed::ListaLog log;
    EXPECT_FALSE(manager.booDescomprimirCarpeta(archive.string(), target.string(), log));
    const std::string all = logText(log);
    const auto decoding = all.find("Error al decodificar B64");
    ASSERT_NE(decoding, std::string::npos) << all;
    // The search starts at the position of the first message, so the summary line must come after
    // the error of the single file; the same two lines in the other order would fail.
    EXPECT_NE(all.find("Error al decodificar archivos.", decoding), std::string::npos) << all;
    for (const auto& [name, text] : encoded) EXPECT_EQ(bytesOf(target / name), text) << name;
    // rfind with position 0 matches at the very start, so this asks whether the message begins
    // with the text. The rest of the message, which names the folder, is free to vary.
    EXPECT_EQ(testsupport::ui().messageTexts().back().rfind("No se ha podido crear el fichero temporal", 0), 0u);
}

// The extension is compared without regard to case, as "a.XuX" shows. Each REG block becomes a
// document, and the PAG record that stands outside any REG belongs to none.
TEST_F(DocumentTest, TheXmlVariantIsChosenByItsExtension)
{
    put(testsupport::tempRoot() / "docs.txt",
        "<R0>\r\n<MODELO>340</MODELO>\r\n<IMPRESOS>\r\n<SUBREG>PAG: COD_PAGINA='X'</SUBREG>\r\n<REG>\r\n"
        "<SUBREG>DOC: CODIGO_APLICACION='AB12' VERSION_APLICACION='V0100'</SUBREG>\r\n"
        "<SUBREG>PAG: COD_PAGINA='P1' PREIMPRESO_WMF='P1.SVG'</SUBREG>\r\n</REG>\r\n<REG>\r\n"
        "<SUBREG>DOC: CODIGO_APLICACION='AB12' VERSION_APLICACION='V0100'</SUBREG>\r\n</REG>\r\n");
    std::shared_ptr<packed::Documentos> docs;
    ASSERT_TRUE(manager.booCargar(pack((testsupport::tempRoot() / "docs.txt").string(), "a.XuX"), docs));
    ASSERT_EQ(docs->size(), 2u);
    EXPECT_EQ(docs->at(0)->colPaginas.size(), 1u);
    // The first block has one DOC and one PAG record, hence 2. The stray PAG before it would have
    // made it 3.
    EXPECT_EQ(docs->at(0)->lngNumRegsRIM(), 2);
    // The MODELO element of the text is not turned into a variable of the documents.
    EXPECT_EQ(docs->at(1)->strVariableInternet("MODELO"), "");
    // The same bytes under another name are a container, which they are not.
    EXPECT_FALSE(manager.booCargar(pack((testsupport::tempRoot() / "docs.txt").string(), "a.XUQ"), docs));
    // The list still held the two documents of the load before. A failed load must empty it, or
    // the caller would go on with documents of another file.
    EXPECT_TRUE(docs->empty());
}

// Every property of a document as "name|value|key", page by page.
std::vector<std::string> contents(const packed::clsDocXUQ& doc)
{
    // A heading goes before each group of properties. A property that moves to another page or
    // field therefore changes the list even if the texts are the same.
    std::vector<std::string> out;
    const auto add = [&out](const char* what, const printengine::PropertyCollection& col) {
        out.push_back(what);
        for (const printengine::Propiedad& p : col)
            out.push_back(std::string(p.strPropiedad) + "|" + p.strValor + "|" + std::string(p.clave));
    };
    // Both property collections are held by pointer and may be null. A page without one is written
    // out as such, so that two documents differing in this do not compare equal.
    if (doc.colPropiedades) add("DOC", *doc.colPropiedades);
    for (const printengine::PaginaAlmacenada& page : doc.colPaginas) {
        if (page.PROPIEDADES) add("PAG", *page.PROPIEDADES);
        else out.push_back("PAG without properties");
        for (const printengine::PropertyCollection& campo : page.CAMPOS) add("CAM", campo);
    }
    return out;
}

// Title and text of each box in the order shown, copied out so that the list outlives the clearing
// of the recorder.
std::vector<std::string> boxesShown()
{
    std::vector<std::string> out;
    for (const auto& box : testsupport::ui().boxes()) out.push_back(box.title + ": " + box.text);
    return out;
}

// The same lines are read twice, first one at a time and then by the load in one go. Boxes, record
// count and contents must agree. The lines number 12,003: two at the start, 1200 pages with nine
// lines each, and one DOC in the middle.
TEST_F(DocumentTest, ALongLoadTakesItsRecordsAsOneByOne)
{
    // Enough records for the load to read them on several threads, with the
    // lines that show boxes spread among them.
    std::vector<std::string> lines = {
        "CAM: PX='1' PX='2'",  // before any page: not read, nothing shown
        "DOC: CODIGO_APLICACION='AB12' VERSION_APLICACION='V0100' FECHA='1' fecha='2'",
    };
    for (int page = 1; page <= 1200; ++page) {
        // Page 89 and its multiples have no image and page 53 and its multiples repeat COD_PAGINA.
        // The two never coincide below 1200, since 53 times 89 is 4717.
        if (page % 89 == 0) lines.push_back("PAG: COD_PAGINA='P1' NUM_HOJA='" + std::to_string(page) + "'");
        else if (page % 53 == 0)
            lines.push_back("PAG: COD_PAGINA='P2' COD_PAGINA='P3' PREIMPRESO_WMF='lib\\P2.SVG'");
        else lines.push_back("PAG: cod_pagina = 'P3' PREIMPRESO_WMF=\"P3.SVG\" Año='" + std::to_string(page) + "'");
        for (int field = 0; field < 9; ++field) {
            const std::string n = std::to_string(page * 10 + field);
            // The tests run in this order, so a sum that fits several takes the first. Page 96
            // with field 1 sums to 97 and gives PX='961' followed by two more PX in different
            // case. The ordinary line has a lower-case name, a blank before the colon, both kinds
            // of quote, a value with = and : in it, and a quote left open.
            if ((page + field) % 97 == 0) lines.push_back("CAM: PX='" + n + "' px='x' VALOR='a' PX='y'");
            else if ((page + field) % 31 == 0) lines.push_back("XYZ: A='1' A='2'");
            else if ((page + field) % 37 == 0) lines.push_back("CAM:");
            else lines.push_back("cam : PX='" + n + "' PY=\"2\" VALOR='v=" + n + ":x' TIPO = 'TXT' open='");
        }
        // A second DOC in the middle of the pages. The load still yields one document, so it does
        // not start another.
        if (page == 600) lines.push_back("DOC: REFERENCIA='second' REFERENCIA='again'");
    }

    auto variables = std::make_shared<packed::VariablesDocumento>();
    packed::clsDocXUQ oneByOne;
    oneByOne.colVariablesInternet = variables;
    testsupport::ui().clear();
    for (int i = 0; i < 400; ++i) testsupport::ui().answerMessage(platform::vb::OK);
    for (const std::string& line : lines) ASSERT_TRUE(oneByOne.booAgregarRegistroImpresion(line)) << line;
    const std::vector<std::string> expectedBoxes = boxesShown();
    // Answers left over prove that the 400 queued were enough and that no box of this first
    // reading went without one.
    ASSERT_GT(testsupport::ui().pendingAnswers(), 0u);
    ASSERT_GT(expectedBoxes.size(), 50u);

    testsupport::ui().clear();
    // Exactly as many answers as the first reading showed boxes, so one box more in the second has
    // none waiting.
    for (std::size_t i = 0; i < expectedBoxes.size(); ++i) testsupport::ui().answerMessage(platform::vb::OK);
    packed::Documentos docs;
    packed::ListaLog log;
    ASSERT_TRUE(manager.booCargarDeColeccionXUQ(std::vector<std::string>(lines), docs, library.string(), nullptr,
                                                variables, log));
    ASSERT_EQ(docs.size(), 1u);
    // The lists are compared in order, so reading on several threads must not change the sequence
    // in which the user sees the boxes.
    EXPECT_EQ(boxesShown(), expectedBoxes);
    EXPECT_EQ(docs[0]->lngNumRegsRIM(), oneByOne.lngNumRegsRIM());
    EXPECT_EQ(contents(*docs[0]), contents(oneByOne));
}

// The container itself is well formed and its first record is good, but one record without a colon
// rejects the whole load. No partial document is handed over, and the log quotes the record.
TEST_F(DocumentTest, AMalformedPrintRecordLoadsNoDocument)
{
    std::shared_ptr<packed::Documentos> docs;
    const std::string path =
        pack(containerOf({"DOC: CODIGO_APLICACION='AB12' VERSION_APLICACION='V0100'", "MALFORMADA"}), "mal.xuq");
    EXPECT_FALSE(manager.booCargar(path, docs));
    EXPECT_TRUE(docs->empty());
    EXPECT_NE(savedLog("XUQ-LOAD").find("Error al cargar el RIM MALFORMADA"), std::string::npos);
}

}  // namespace
}  // namespace packedtest
