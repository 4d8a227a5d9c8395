// Record formats held in collections and the container inside a packed
// document: its header written by the reference table's layout, read back,
// and refused when damaged.
#include "PackedFixture.h"

#include "packed/QLG_FOR_FIC.h"
#include "packed/clsFicIMP.h"
#include "packed/clsXuqMD5.h"

#include <gtest/gtest.h>

namespace packedtest {
namespace {

using namespace packed::QLG_FOR_FIC;

TEST(RecordFormatsTest, FitsValuesToTheirFields)
{
    struct Case {
        const char* type;
        std::int32_t length;
        const char* value;
        const char* fitted;
    } cases[] = {
        {"NUM", 6, "12,50", "001250"}, {"NUM", 5, "1234567", "34567"}, {"NUM", 3, "", "000"},
        {"TXT", 4, " ab ", "ab  "},    {"TXT", 3, "abcdef", "abc"},    {"TXT", 0, "  libre  ", "libre"},
        {"NUM", 0, "-1.234,5", "12345"},
    };
    for (const Case& c : cases) {
        Campo field;
        field.CPO_TIP = c.type;
        field.CPO_LON = c.length;
        EXPECT_EQ(strValorCampo(field, c.value), c.fitted) << c.type << c.length << "'" << c.value << "'";
    }
}

TEST(RecordFormatsTest, BuildsRecognisesAndSplitsRecords)
{
    FormatoPtr format = colNuevoFormato(" xuq ");
    RegistroPtr first = colNuevoRegistro("uno");
    RegistroPtr second = colNuevoRegistro("dos");
    RegistroPtr empty = colNuevoRegistro("vacio");
    ASSERT_TRUE(booAgregarRegistro(format, first));
    ASSERT_TRUE(booAgregarRegistro(format, second));
    ASSERT_TRUE(booAgregarRegistro(format, empty));
    ASSERT_TRUE(colNuevoCampo("reg", "TXT", 2, "a1", true, first));
    ASSERT_TRUE(colNuevoCampo("n", "NUM", 4, "", false, first));
    ASSERT_TRUE(colNuevoCampo("resto", "TXT", 0, "", false, first));
    ASSERT_TRUE(colNuevoCampo("reg", "TXT", 2, "A1", true, second));  // matches the same texts: the first wins
    ObtenerValoresCalculados(format);
    EXPECT_EQ(*first->REG_LONGITUD, 6);
    EXPECT_EQ(*empty->REG_LONGITUD, 0);

    ValoresRegistro values;
    values.add("REG", "zz");  // an identifying field keeps its fixed value
    values.add("n", "7");
    values.add("RESTO", "  cola larga ");
    const std::string text = strGenerarRegistro(first, values);
    EXPECT_EQ(text, "A10007cola larga");
    std::string name;
    ASSERT_TRUE(booIdentificarRegistro(format, text, name));
    EXPECT_EQ(name, "UNO");
    // Fixed values are stored in capitals, so a text in small letters is
    // only matched by the record without identifying fields.
    ASSERT_TRUE(booIdentificarRegistro(format, "a10007", name));
    EXPECT_EQ(name, "VACIO");
    const auto split = colValoresRegistro("A1000", first);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->value("N"), "000");  // ends inside the field: the part present
    EXPECT_EQ(split->value("RESTO"), "");  // starts past the end
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(colNuevoCampo("N", "NUM", 1, "", false, first));  // a name twice is refused
    EXPECT_EQ(first->REG_CPOS.size(), 3u);
}

TEST(RecordFormatsTest, CopiesByteRangesInPieces)
{
    const std::string source = (testsupport::tempRoot() / "source.bin").string();
    std::string bytes(5001, 'x');
    bytes[5000] = 'y';
    put(source, "ab" + bytes);
    std::string text;
    ASSERT_TRUE(booExtraerCadenadeFichero(source, 3, 5001, text, false));
    EXPECT_EQ(text, bytes);
    std::string file;
    ASSERT_TRUE(booExtraerCadenadeFichero(source, 3, 5001, file, true));
    EXPECT_EQ(bytesOf(file), bytes);
    ASSERT_TRUE(booExtraerCadenadeFichero(source, 1, 0, file, true));
    EXPECT_EQ(bytesOf(file), "");
    ASSERT_TRUE(booExtraerCadenadeFichero(source, 1, 0, text, false));
    EXPECT_EQ(text, "");
    fs::remove(file);
    // More than the file holds is a failure, not bytes made up.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(booExtraerCadenadeFichero(source, 3, 6000, text, false));
    EXPECT_EQ(testsupport::ui().messageTexts().back(), "Se ha sobrepasado el final del archivo");
}

class ContainerTest : public PackedFixture {
protected:
    std::string rimFile(const std::vector<std::string>& lines)
    {
        std::string bytes;
        for (const std::string& line : lines) bytes += line + "\r\n";
        const std::string path = (testsupport::tempRoot() / "rim.txt").string();
        put(path, bytes);
        return path;
    }

    std::string write(const std::vector<packed::PreimpresoWMF>& images, const packed::VariablesDocumento* variables,
                      const std::vector<std::string>& rim, std::int32_t count = -1)
    {
        packed::clsFicIMP writer;
        EXPECT_TRUE(writer.booCargarFormato(&database, log, "FORMATO_XUQ"));
        std::string path = (testsupport::tempRoot() / "container.imp").string();
        EXPECT_TRUE(writer.booGenerarFichero(rimFile(rim), count < 0 ? static_cast<std::int32_t>(rim.size()) : count,
                                             images, variables, path, log))
            << logText(log);
        return path;
    }

    bool load(packed::clsFicIMP& reader, const std::string& path)
    {
        bool save = false;
        EXPECT_TRUE(reader.booCargarFormato(&database, log, "FORMATO_XUQ"));
        return reader.booCargar(path, &manager, save, log);
    }

    // A container rewritten with its mark made anew, as a writer would.
    static void remark(const std::string& path, const std::string& body)
    {
        put(path, body);
        clsXuqMD5 mark;
        mark.booUtilizarTemporal = false;
        ASSERT_TRUE(mark.booCodificarFichero(path));
    }

    packed::ListaLog log;
};

TEST_F(ContainerTest, WritesTheHandWrittenLayout)
{
    put(testsupport::tempRoot() / "p1.svg", "IMAGEN-UNO");
    packed::VariablesDocumento variables;
    variables.add("borrador", " S ");
    variables.add("IDIOMA", "E");
    const std::string path =
        write({{"P1", (testsupport::tempRoot() / "p1.svg").string()}}, &variables, {"DOC: A='1'", "PAG: B='2'"});
    const std::string golden = "DEFIMPWMF+RIM   \r\n"
                               "CF1000001000000000024000000002000002\r\n"
                               "CAWP1" + std::string(38, ' ') + "000000000010\r\n"
                               "VR:BORRADOR=S\r\n"
                               "VR:IDIOMA=E\r\n"
                               "IMAGEN-UNO"
                               "DOC: A='1'\r\nPAG: B='2'\r\n";
    const std::string written = bytesOf(path);
    ASSERT_EQ(written.size(), golden.size() + 35);
    EXPECT_EQ(written.substr(0, golden.size()), golden);
    EXPECT_EQ(written[golden.size()], 'Z');
    EXPECT_EQ(written.substr(written.size() - 2), "\r\n");
    clsXuqMD5 mark;
    EXPECT_TRUE(mark.booDecodificarFichero(path));
}

TEST_F(ContainerTest, ReadsBackImagesRecordsAndVariables)
{
    put(testsupport::tempRoot() / "p1.svg", "IMAGEN-UNO");
    put(testsupport::tempRoot() / "p2.svg", "IMAGEN-DOS-MAS-LARGA");
    packed::VariablesDocumento variables;
    variables.add("CODIGO", "AB12");
    variables.add("PASSWORD", "secreto");
    const std::string path = write({{"P1", (testsupport::tempRoot() / "p1.svg").string()},
                                    {"p2", (testsupport::tempRoot() / "p2.svg").string()}},
                                   &variables, {"DOC: A='1'", "", "PAG: B='2'"}, 2);
    std::string image;
    {
        packed::clsFicIMP reader;
        ASSERT_TRUE(load(reader, path)) << logText(log);
        EXPECT_EQ(*reader.colRegsRIM, (std::vector<std::string>{"DOC: A='1'", "PAG: B='2'"}));
        ASSERT_EQ(reader.colArchivosWMF->size(), 2u);
        image = reader.colArchivosWMF->at(1).ARCHIVO;
        EXPECT_EQ(bytesOf(image), "IMAGEN-DOS-MAS-LARGA");
        EXPECT_EQ(reader.strValorVariable("codigo"), "AB12");
        EXPECT_EQ(reader.strValorVariable("VERSION"), "V0100");
        EXPECT_EQ(reader.strValorVariable("ONLINE"), "S");
        EXPECT_FALSE(reader.objFTP);
    }
    EXPECT_FALSE(fs::exists(image));  // released with the reader
    EXPECT_FALSE(logText(log).find("secreto") != std::string::npos) << logText(log);
    EXPECT_TRUE(logHas(log, "PASSWORD=********"));
}

TEST_F(ContainerTest, RecordsAreReadWholeWhateverTheirEnds)
{
    // Enough records that the reader takes them in several pieces, lines
    // crossing from one piece to the next; ends in CR LF or LF alone, blank
    // lines between them, the last without an end, a letter of the code page.
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string line = "CAM: PX='" + std::to_string(i) + "' VALOR='" +
                                 std::string(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26)) + "'";
        bytes += line + (i % 7 == 0 ? "\n" : "\r\n");
        expected.push_back(line);
        if (i % 500 == 0) bytes += i % 1000 == 0 ? "\r\n" : "   \n";
    }
    bytes += "CAM: VALOR='Espa\xF1" "a'";
    expected.push_back("CAM: VALOR='España'");
    const std::string rim = (testsupport::tempRoot() / "rim.txt").string();
    put(rim, bytes);
    packed::clsFicIMP writer;
    ASSERT_TRUE(writer.booCargarFormato(&database, log, "FORMATO_XUQ"));
    std::string path = (testsupport::tempRoot() / "container.imp").string();
    ASSERT_TRUE(writer.booGenerarFichero(rim, static_cast<std::int32_t>(expected.size()), {}, nullptr, path, log))
        << logText(log);
    packed::clsFicIMP reader;
    ASSERT_TRUE(load(reader, path)) << logText(log);
    ASSERT_EQ(reader.colRegsRIM->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(reader.colRegsRIM->at(i), expected[i]) << "line " << i;
}

TEST_F(ContainerTest, EmptyListsWriteZeroCountsAndDefaultVariables)
{
    const std::string path = write({}, nullptr, {"DOC: A='1'"});
    EXPECT_EQ(bytesOf(path).substr(0, 60), "DEFIMPWMF+RIM   \r\nCF1000000000000000012000000001000000\r\nDOC:");
    packed::clsFicIMP reader;
    ASSERT_TRUE(load(reader, path)) << logText(log);
    EXPECT_TRUE(reader.colArchivosWMF->empty());
    EXPECT_EQ(reader.colVariables->find("VERSION")->VALOR, "V0100");
    EXPECT_EQ(reader.colVariables->find("ONLINE")->VALOR, "S");
}

TEST_F(ContainerTest, RefusesDamagedContainers)
{
    put(testsupport::tempRoot() / "p1.svg", "IMAGEN-UNO");
    put(testsupport::tempRoot() / "p2.svg", "IMAGEN-DOS");
    const std::string good = bytesOf(write({{"P1", (testsupport::tempRoot() / "p1.svg").string()}}, nullptr,
                                           {"DOC: A='1'", "PAG: B='2'"}));
    const std::string body = good.substr(0, good.size() - 35);
    const std::string path = (testsupport::tempRoot() / "damaged.imp").string();
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = body;
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool remarked;
        const char* error;
    } cases[] = {
        {"one record more than announced", replaced("000000002000000", "000000001000000"), true,
         "El número de registros RIM cargados 2 no es el esperado."},
        {"one record fewer", replaced("000000002000000", "000000003000000"), true,
         "El número de registros RIM cargados 2 no es el esperado."},
        {"header cut short", body.substr(0, 18), true, "Fin de fichero no esperado"},
        {"type in small letters", replaced("DEFIMP", "DEFimp"), true, "Tipo de fichero no tratable."},
        {"lengths beyond the file", replaced("000000000010", "000099999999"), true,
         "Las longitudes de la cabecera no caben en el fichero."},
        {"mark of other bytes", replaced("IMAGEN-UNO", "IMAGEN-ONU"), false, "Error de comprobación MD5: "},
        {"duplicate image code", replaced("CF1000001", "CF1000002").insert(body.find("CAW") + 57,
                                                                           body.substr(body.find("CAW"), 57)),
         true, "Esta clave ya está asociada"},
    };
    for (const Case& c : cases) {
        log.reset();
        if (c.remarked)
            remark(path, c.bytes);
        else
            put(path, c.bytes + good.substr(good.size() - 35));
        packed::clsFicIMP reader;
        EXPECT_FALSE(load(reader, path)) << c.what;
        EXPECT_TRUE(logHas(log, c.error)) << c.what << "\n" << logText(log);
    }
}

TEST_F(ContainerTest, SubtypeIsReadTrimmedAndInAnyCase)
{
    const std::string good = bytesOf(write({}, nullptr, {"DOC: A='1'"}));
    const std::string path = (testsupport::tempRoot() / "subtype.imp").string();
    remark(path, "DEFIMP wmf+rim  " + good.substr(16, good.size() - 16 - 35));
    packed::clsFicIMP reader;
    EXPECT_TRUE(load(reader, path)) << logText(log);
}

TEST_F(ContainerTest, AFirstRecordOfAnotherTypeIsNamed)
{
    // A layout with one more record type, so that the line is recognised.
    const std::string path = (testsupport::tempRoot() / "format.mdb").string();
    db::Database scratch;
    db::Error error;
    ASSERT_TRUE(scratch.create(path, error));
    ASSERT_TRUE(scratch.executeNative("CREATE TABLE FORMATO_XUQ (REGISTRO TEXT, ORDEN INTEGER, CAMPO TEXT, TIPO TEXT, "
                                      "LONGITUD INTEGER, VAL_DEFECTO TEXT, DEFINE_REG TEXT)",
                                      error));
    ASSERT_TRUE(scratch.executeNative("INSERT INTO FORMATO_XUQ VALUES ('ABC', 10, 'REG', 'TXT', 3, 'ABC', 'S'),"
                                      "('DEF', 10, 'REG', 'TXT', 3, 'DEF', 'S')",
                                      error));
    const std::string container = (testsupport::tempRoot() / "abc.imp").string();
    remark(container, "ABCIMPWMF+RIM   \r\n");
    packed::clsFicIMP reader;
    ASSERT_TRUE(reader.booCargarFormato(&scratch, log, "FORMATO_XUQ")) << logText(log);
    bool save = false;
    EXPECT_FALSE(reader.booCargar(container, &manager, save, log));
    EXPECT_TRUE(logHas(log, "El tipo de registro: 'ABC' no es el esperado.")) << logText(log);
}

}  // namespace
}  // namespace packedtest
