// Braced item records and the older multi-file container: the bytes of an
// item, the directory, extraction, and the names and sizes it refuses.
#include "FormatsTestSupport.h"

#include <fstream>
#include <iterator>

#include "formats/B_FICHEROS_ESPECIALES.h"
#include "formats/clsFicheroMultiple.h"

using namespace formatstest;
using formats::clsFicheroMultiple;
namespace B = formats::B_FICHEROS_ESPECIALES;
using runtime::Collection;
using runtime::Variant;

namespace {

// Binary mode keeps the \r\n of the headers as stored on platforms that translate line ends, so
// offsets and sizes can be compared byte by byte.
std::string leer(const std::filesystem::path& ruta)
{
    std::ifstream in(ruta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void escribir(const std::filesystem::path& ruta, const std::string& bytes)
{
    // Earlier content is dropped, and the stream closes when the function returns, so a container
    // opened next sees the whole file.
    std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> partir(const std::string& registro)
{
    Collection items;
    // The split reports success even for records with missing commas or braces; what it could not
    // read is simply absent from the items.
    EXPECT_TRUE(B::booDescomponerRegistroLlaves(registro, items));
    std::vector<std::string> out;
    for (int i = 1; i <= items.count(); ++i) out.push_back(texto(items, i));
    return out;
}

}  // namespace

TEST(BracedRecords, ComposeAndSplitByPosition)
{
    Collection items;
    items.add(Variant(" a "));
    items.add(Variant(" b"));
    items.add(Variant(std::int32_t{7}));
    // Items are trimmed at both ends before they are braced, and a number is written as its text.
    EXPECT_EQ(B::strComponerRegistroLlaves(items), "{a},{b},{7}");
    EXPECT_EQ(B::strComponerRegistroLlaves(Collection()), "");
    EXPECT_EQ(partir("{a},{b},{7}"), (std::vector<std::string>{"a", "b", "7"}));
    // Text outside the braces is skipped, and blanks inside them are trimmed.
    EXPECT_EQ(partir("x{ a },y{b}"), (std::vector<std::string>{"a", "b"}));
    // Without a comma after the closing brace the split stops, so b is not returned. A comma
    // inside braces belongs to the item, and an item that is never closed is left out.
    EXPECT_EQ(partir("{a}{b}"), std::vector<std::string>{"a"});
    EXPECT_EQ(partir("{a=1,b}"), std::vector<std::string>{"a=1,b"});
    EXPECT_EQ(partir("{a},{b"), std::vector<std::string>{"a"});
}

TEST(clsFicheroMultiple, AddedItemHasTheOlderLayout)
{
    const auto carpeta = testsupport::tempRoot();
    const auto datos = carpeta / "fichero.txt";
    std::string contenido(12345, 'x');
    // A repeating alphabet replaces the uniform fill, so content read from a wrong offset would
    // not compare equal.
    for (std::size_t i = 0; i < contenido.size(); ++i) contenido[i] = static_cast<char>('a' + i % 26);
    escribir(datos, contenido);
    const auto contenedor = carpeta / "c.dat";
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booCrear(contenedor.string()));
    EXPECT_EQ(c.lngItemNumero(), 0);
    ASSERT_TRUE(c.booAgregarFichero(datos.string(), "Prueba"));
    const std::string bytes = leer(contenedor);
    // The number at the front counts the directory text and its line end:
    // "{12345},{fichero.txt},{Prueba}" is 30 characters, plus 2 gives 32. With the 10 characters
    // of the number field the header takes 42 bytes, and 42 + 12345 = 12387.
    EXPECT_EQ(bytes.size(), 12387u);
    EXPECT_EQ(bytes.substr(0, 42), std::string("000000032 {12345},{fichero.txt},{Prueba}\r\n"));
    EXPECT_EQ(bytes.substr(42), contenido);
    ASSERT_EQ(c.lngItemNumero(), 1);
    EXPECT_EQ(c.strItemNombre(1), "fichero.txt");
    EXPECT_EQ(c.strItemDescripcion(1), "Prueba");
    EXPECT_EQ(c.lngItemTamaño(1), 12345);
    // Positions count from 1, so content that begins after 42 bytes is at 43. Item numbers outside
    // 1 to the count give an empty name or 0 and no box.
    EXPECT_EQ(c.lngItemPosicion(1), 43);
    EXPECT_EQ(c.strItemNombre(2), "");
    EXPECT_EQ(c.lngItemPosicion(0), 0);

    // An empty file, then extraction into the container's folder.
    escribir(carpeta / "vacio.txt", "");
    ASSERT_TRUE(c.booAgregarFichero((carpeta / "vacio.txt").string(), ""));
    // The second header begins right where the content of the first item ends. Here 18 characters
    // of directory plus the line end give 20, and no content follows.
    EXPECT_EQ(leer(contenedor).substr(12387), "000000020 {0},{vacio.txt},{}\r\n");
    std::filesystem::create_directory(carpeta / "sal");
    std::string ruta = (carpeta / "sal").string();
    // Item number 0 extracts every item, under the stored names; the name in the last argument has
    // no effect.
    ASSERT_TRUE(c.booExtraerFichero(0, ruta, "ignorado"));
    EXPECT_EQ(leer(carpeta / "sal" / "fichero.txt"), contenido);
    EXPECT_TRUE(std::filesystem::exists(carpeta / "sal" / "vacio.txt"));
    // The source file is removed so that the last comparison can only succeed with the extracted
    // copy.
    std::filesystem::remove(datos);
    std::string propia;
    // An empty destination stands for the container's own folder, and the path used is written
    // back into the argument with a closing slash.
    ASSERT_TRUE(c.booExtraerFichero(1, propia, ""));
    EXPECT_EQ(propia, carpeta.string() + "/");
    EXPECT_EQ(leer(datos), contenido);
}

TEST(clsFicheroMultiple, ContainersThatDoNotFitTheirFileAreRefused)
{
    const auto carpeta = testsupport::tempRoot();
    const struct {
        const char* caso;
        std::string bytes;
        bool abre;
    } casos[] = {
        {"empty", "", true},
        {"too short", "000000001 x", false},
        {"header past the end", "000099999 {1},{a},{b}\r\nx", false},
        {"size past the end", "000000016 {9},{a},{b}\r\nxyz", false},
        {"no number", "abcdefghij {1},{a},{b}\r\nx", false},
        {"missing item", "000000010 {1},{a}\r\nx", false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        testsupport::ui().clear();
        escribir(carpeta / "c.dat", caso.bytes);
        clsFicheroMultiple c;
        // The empty file opens as a container without items, and the one that is too short is
        // refused without a box. The other cases each show one box, which needs an answer ready.
        responder(caso.abre || std::string(caso.caso) == "too short" ? 0 : 1);
        EXPECT_EQ(c.booAbrir((carpeta / "c.dat").string()), caso.abre);
        // The name is kept only when the container opens.
        EXPECT_EQ(c.strNombre().empty(), !caso.abre);
    }
}

TEST(clsFicheroMultiple, StoredNamesCannotLeaveTheDestination)
{
    const auto carpeta = testsupport::tempRoot();
    // The names cover a step up, a subfolder, the parent folder itself and a backslash.
    for (const std::string nombre : {"../fuera.txt", "sub/x.txt", "..", "a\\b"}) {
        SCOPED_TRACE(nombre);
        testsupport::ui().clear();
        const std::string cabecera = "{1},{" + nombre + "},{d}";
        char campo[16];
        // The count takes in the directory text and its line end: for ".." the text is 12
        // characters, so the field reads 14, padded to nine digits and followed by a blank.
        std::snprintf(campo, sizeof campo, "%09zu ", cabecera.size() + 2);
        escribir(carpeta / "c.dat", std::string(campo) + cabecera + "\r\nZ");
        clsFicheroMultiple c;
        // Opening accepts such a name; the refusal comes from the extraction, with one box.
        ASSERT_TRUE(c.booAbrir((carpeta / "c.dat").string()));
        std::filesystem::create_directories(carpeta / "dest");
        std::string ruta = (carpeta / "dest").string();
        responder(1);
        EXPECT_FALSE(c.booExtraerFichero(1, ruta, ""));
        EXPECT_FALSE(std::filesystem::exists(carpeta / "fuera.txt"));
    }
}
