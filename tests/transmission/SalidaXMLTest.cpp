// The filing's text file and its tap: the file holds every byte in order, in
// the Windows page, and the tap every byte written after it was set, in the
// same order, however the writes mix small lines, large pieces and files.
#include "transmission/SalidaXML.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/TempFile.h"

namespace {

using transmission::SalidaXML;

enum class Paso { Bytes, Linea, Fichero, Tap };

struct Escritura {
    Paso paso;
    std::string texto;  // the bytes, the line, or the appended file's content
};

std::string leer(const std::string& ruta)
{
    std::ifstream in(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void escribirFichero(const std::string& ruta, const std::string& contenido)
{
    std::ofstream out(ruta, std::ios::binary);
    out << contenido;
}

}  // namespace

TEST(SalidaXML, TheTapHasEveryByteWrittenAfterItInTheFilesOrder)
{
    const std::string muchas(70000, 'a');       // over the buffer alone
    const std::string casi(65530, 'b');         // just under it
    const std::string grande(200000, 'c');      // several buffers at once
    const std::string anexo = std::string(100000, 'x') + "y";
    struct Caso {
        const char* que;
        std::vector<Escritura> escrituras;
        std::string fichero;  // what the file must hold
        std::string tap;      // and the tap
    };
    const Caso casos[] = {
        {"what comes before the tap stays out of it",
         {{Paso::Bytes, "CABEZA"}, {Paso::Tap, ""}, {Paso::Linea, "uno"}, {Paso::Bytes, "dos"}},
         "CABEZAuno\r\ndos",
         "uno\r\ndos"},
        {"lines in the Windows page, a character it lacks as a question mark",
         {{Paso::Tap, ""}, {Paso::Linea, "A\xC3\xB1o \xC4\xB3"}, {Paso::Linea, "fin"}},
         "A\xF1o ?\r\nfin\r\n",
         "A\xF1o ?\r\nfin\r\n"},
        {"pieces around and over the buffer's size",
         {{Paso::Tap, ""}, {Paso::Bytes, casi}, {Paso::Bytes, "12345678"}, {Paso::Bytes, muchas}, {Paso::Bytes, grande},
          {Paso::Linea, "fin"}},
         casi + "12345678" + muchas + grande + "fin\r\n",
         casi + "12345678" + muchas + grande + "fin\r\n"},
        {"a file appended between lines",
         {{Paso::Bytes, "<A>"}, {Paso::Tap, ""}, {Paso::Linea, "<RD>"}, {Paso::Fichero, anexo}, {Paso::Linea, "</RD>"}},
         "<A><RD>\r\n" + anexo + "</RD>\r\n",
         "<RD>\r\n" + anexo + "</RD>\r\n"},
        {"no tap",
         {{Paso::Linea, "uno"}, {Paso::Fichero, anexo}, {Paso::Bytes, grande}},
         "uno\r\n" + anexo + grande,
         ""},
    };
    platform::TempFolder carpeta;
    ASSERT_TRUE(carpeta.create("SALIDA"));
    const std::string ruta = carpeta.path() + "/salida.txt";
    const std::string origen = carpeta.path() + "/anexo.txt";
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        std::string tap;
        SalidaXML salida;
        salida.abrir(ruta, false);
        for (const Escritura& e : caso.escrituras) {
            switch (e.paso) {
            case Paso::Bytes:
                salida.bytes(e.texto);
                break;
            case Paso::Linea:
                salida.linea(e.texto);
                break;
            case Paso::Fichero:
                escribirFichero(origen, e.texto);
                salida.anadirFichero(origen);
                break;
            case Paso::Tap:
                salida.setTap([&](std::string_view bytes) { tap.append(bytes); });
                break;
            }
        }
        salida.cerrar();
        EXPECT_TRUE(leer(ruta) == caso.fichero);
        EXPECT_TRUE(tap == caso.tap);
    }
}

// Many short lines reach the tap in a few large pieces, not one call each.
TEST(SalidaXML, ManyLinesReachTheTapInLargePieces)
{
    platform::TempFolder carpeta;
    ASSERT_TRUE(carpeta.create("SALIDA"));
    const std::string ruta = carpeta.path() + "/salida.txt";
    std::string esperado, tap;
    int piezas = 0;
    SalidaXML salida;
    salida.abrir(ruta, false);
    salida.setTap([&](std::string_view bytes) {
        ++piezas;
        tap.append(bytes);
    });
    for (int i = 0; i < 20000; ++i) {
        const std::string linea = "<SUBREG ORDEN='" + std::to_string(i + 1) + "'>1340</SUBREG>";
        salida.linea(linea);
        esperado += linea + "\r\n";
    }
    salida.cerrar();
    EXPECT_TRUE(tap == esperado);
    EXPECT_TRUE(leer(ruta) == esperado);
    EXPECT_LE(piezas, static_cast<int>(esperado.size() / 60000 + 1));
}

// The tapped pieces go to the file past its buffer: a file opened to add to
// keeps what it held and takes them after it, and one that cannot take
// them (a full disk) stops the writing with a failure, tap or none.
TEST(SalidaXML, TappedPiecesAreAddedAfterWhatTheFileHeldAndAFullDiskStopsThem)
{
    platform::TempFolder carpeta;
    ASSERT_TRUE(carpeta.create("SALIDA"));
    const std::string ruta = carpeta.path() + "/salida.txt";
    escribirFichero(ruta, "ANTES\r\n");
    const std::string grande(150000, 'g');
    {
        SalidaXML salida;
        salida.abrir(ruta, true);
        salida.bytes("sin tap ");
        salida.setTap([](std::string_view) {});
        salida.bytes(grande);
        salida.linea("fin");
        salida.cerrar();
    }
    EXPECT_TRUE(leer(ruta) == "ANTES\r\nsin tap " + grande + "fin\r\n");

    for (const bool conTap : {true, false}) {
        SCOPED_TRACE(conTap);
        SalidaXML salida;
        salida.abrir("/dev/full", false);
        if (conTap) salida.setTap([](std::string_view) {});
        EXPECT_ANY_THROW({
            for (int i = 0; i < 10; ++i) salida.bytes(grande);
            salida.cerrar();
        });
    }
}
