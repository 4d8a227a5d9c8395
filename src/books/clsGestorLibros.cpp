// The book catalogue and the book database file of a return.
#include "books/clsGestorLibros.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/Text.h"
#include "runtime/TextCase.h"
#include "base/QLG_FIC.h"
#include "books/BookServices.h"
#include "books/TQ340_MAIN.h"
#include "books/clsLibroFacturas.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/UserInterface.h"

namespace books {
namespace {

// The file-name prefix: the fiscal year is fixed in the program.
const std::string kPrefijo = "D340_2014";

// The order here sets NUMERO in the catalogue and the order in which letters are matched. An
// object added here also needs a letter in strCalcularTipoLibro, without which the catalogue skips
// it, and a record type in strTipoRegistroAsociado.
const char* const kObjetosGenericos[] = {"LF_EXP", "LF_REC", "LF_BIN", "LF_OPI"};

// Collection::add reports a refusal through its result; here it becomes a platform::Failure, which
// breaks off the building of the catalogue at that item.
void add(runtime::Collection& collection, runtime::Variant value, const std::string& key)
{
    runtime::Error error;
    if (!collection.add(std::move(value), key, &error)) throw platform::Failure(error.description, static_cast<int>(error.number));
}

}  // namespace

// ---- the catalogue ---------------------------------------------------------

std::string clsGestorLibros::strCalcularTipoLibro(const std::string& p_strObjetoGenerico, bool p_booIGIC)
{
    // The name is trimmed and put in capitals first, so " lf_exp " without IGIC gives "E". An
    // empty result means that there is no such book: the name is unknown, or it is LF_OPI with
    // IGIC. Callers have to test for it.
    const std::string object = runtime::toUpper(runtime::trim(p_strObjetoGenerico));
    if (object == "LF_EXP") return p_booIGIC ? "F" : "E";
    if (object == "LF_REC") return p_booIGIC ? "S" : "R";
    if (object == "LF_BIN") return p_booIGIC ? "J" : "I";
    if (object == "LF_OPI") return p_booIGIC ? "" : "U";
    return {};
}

// Compares the name as it stands, so it has to come spelled as in kObjetosGenericos; "lf_exp"
// gives an empty text. The IGIC flag plays no part: the E and F books both get "2".
std::string clsGestorLibros::strTipoRegistroAsociado(const std::string& p_strObjetoGenerico)
{
    if (p_strObjetoGenerico == "LF_EXP") return "2";
    if (p_strObjetoGenerico == "LF_REC") return "3";
    if (p_strObjetoGenerico == "LF_BIN") return "4";
    if (p_strObjetoGenerico == "LF_OPI") return "5";
    return {};
}

runtime::CollectionPtr clsGestorLibros::colLista_TipoFacturaGenerico()
{
    auto list = runtime::Collection::create();
    for (const char* object : kObjetosGenericos) list->add(runtime::Variant(object));
    return list;
}

// Takes the four objects without IGIC and then with it, which gives the letters E, R, I, U, F, S,
// J with NUMERO 1 to 7. Each entry is a collection of its own, filed under its letter, so no two
// books may share a letter.
runtime::CollectionPtr clsGestorLibros::colLista_TiposLibroFacturas()
{
    auto catalogue = runtime::Collection::create();
    platform::quietly([&] {
        std::int32_t counter = 0;
        const runtime::CollectionPtr objects = colLista_TipoFacturaGenerico();
        for (const bool igic : {false, true}) {
            for (const runtime::Variant& item : *objects) {
                const std::string object = *item.stringPtr();
                const std::string letter = strCalcularTipoLibro(object, igic);
                // Left out before the counter goes up, so LF_OPI with IGIC makes no gap in the
                // numbers: U is 4 and F is 5.
                if (letter.empty()) continue;
                auto entry = runtime::Collection::create();
                add(*entry, runtime::Variant::makeLong(++counter), "NUMERO");
                add(*entry, runtime::Variant(object), "OBJETO");
                add(*entry, runtime::Variant(igic), "IGIC");
                add(*entry, runtime::Variant(letter), "TIPO_LIBRO");
                add(*entry, runtime::Variant(strTablaLibro(object, igic)), "TABLA");
                add(*entry, runtime::Variant(strConexionObjeto(object)), "CONEXION");
                add(*entry, runtime::Variant(strTipoRegistroAsociado(object)), "TIPO_REGISTRO");
                // KEY tells the two books of one object apart, "LF_EXP" and "LF_EXP_IGIC";
                // colResumenDeclaracion files its totals under it.
                add(*entry, runtime::Variant(igic ? object + "_IGIC" : object), "KEY");
                add(*catalogue, runtime::Variant(entry), letter);
            }
        }
    });
    return catalogue;
}

// Builds the whole catalogue to pick one entry; code that needs just the object and the IGIC flag
// gets them at less cost from booObtenerDatosTipoLibro.
runtime::CollectionPtr clsGestorLibros::colDatosDefinionLibro(const std::string& p_strTipoLibro)
{
    const runtime::CollectionPtr catalogue = colLista_TiposLibroFacturas();
    const runtime::Variant* entry = catalogue->find(p_strTipoLibro);
    runtime::CollectionPtr found;
    // entry points into the catalogue, which goes away at the return, so found takes its own hold
    // on the collection.
    if (entry) entry->tryGetCollection(found);
    return found;
}

// Both outputs are reset first, so an unknown letter returns false with an empty object and a
// false flag. Because the reset comes before the letter is read, p_strObjetoGenerico must not be
// the same string as p_strTipoLibro.
bool clsGestorLibros::booObtenerDatosTipoLibro(const std::string& p_strTipoLibro, std::string& p_strObjetoGenerico,
                                               bool& p_booIGIC)
{
    p_strObjetoGenerico.clear();
    p_booIGIC = false;
    // The catalogue's letters, matched as its keys are, without building the
    // catalogue: every record validated and calculated asks for its book, so
    // the letters are worked out once, in the catalogue's order, and so is the
    // answer for each text of one byte, which is how letters come.
    struct Letra {
        std::string letra;
        std::string objeto;
        bool igic;
    };
    struct Letras {
        std::vector<Letra> enOrden;
        // These are places in enOrden, so that list must keep its order and length once the array
        // is filled.
        std::array<std::int16_t, 256> deUnByte;  // the first letter the byte matches, or -1
    };
    // A local static is initialised once, at the first call, even when several threads arrive
    // together; afterwards the tables are only read.
    static const Letras letras = [] {
        Letras made;
        clsGestorLibros catalogue;
        for (const bool igic : {false, true})
            for (const char* object : kObjetosGenericos)
                if (std::string letter = catalogue.strCalcularTipoLibro(object, igic); !letter.empty())
                    made.enOrden.push_back({std::move(letter), object, igic});
        // With the order E, R, I, U, F, S, J, the bytes 'r' and 'R' both get 1 (LF_REC), 'F' gets
        // 4 (LF_EXP with IGIC), and 'X' keeps -1.
        for (int byte = 0; byte < 256; ++byte) {
            const char text = static_cast<char>(byte);
            made.deUnByte[static_cast<std::size_t>(byte)] = -1;
            for (std::size_t at = 0; at < made.enOrden.size(); ++at)
                if (runtime::equalsNoCase(made.enOrden[at].letra, std::string_view(&text, 1))) {
                    made.deUnByte[static_cast<std::size_t>(byte)] = static_cast<std::int16_t>(at);
                    break;
                }
        }
        return made;
    }();
    const Letra* found = nullptr;
    if (p_strTipoLibro.size() == 1) {
        // Where char is signed, a byte from 0x80 up would be a negative index without the cast to
        // unsigned.
        const std::int16_t at = letras.deUnByte[static_cast<unsigned char>(p_strTipoLibro[0])];
        if (at >= 0) found = &letras.enOrden[static_cast<std::size_t>(at)];
    } else {
        // An empty or longer text takes the plain comparison, so the array by byte is a shortcut
        // that changes no answer.
        for (const Letra& letra : letras.enOrden)
            if (runtime::equalsNoCase(letra.letra, p_strTipoLibro)) {
                found = &letra;
                break;
            }
    }
    if (!found) return false;
    p_strObjetoGenerico = found->objeto;
    p_booIGIC = found->igic;
    return true;
}

// LF_EXP with IGIC gives "XUQTDAT_LF_EXP_IGIC". The name is neither trimmed nor quoted here;
// colResumenDeclaracion quotes it before putting it into SQL.
std::string clsGestorLibros::strTablaLibro(const std::string& p_strObjetoGenerico, bool p_booIGIC)
{
    return "XUQTDAT_" + p_strObjetoGenerico + (p_booIGIC ? "_IGIC" : "");
}

std::string clsGestorLibros::strConexionObjeto(const std::string& p_strObjetoGenerico)
{
    return "DATOS_" + p_strObjetoGenerico;
}

// ---- identifiers -------------------------------------------------------------

bool clsGestorLibros::booIdentificativoEnCarpeta(const std::string& p_strIdentificativo)
{
    // The cast keeps bytes from 0x80 up, as in accented letters, from counting as control
    // characters where char is signed. An empty identifier passes, since the loop has nothing to
    // refuse.
    for (const char c : p_strIdentificativo)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

// Reads from left to right and demands that the parts fill the whole text. For
// "A1_12345678901234_001" nif is 2, the 14 digits stand at 3 to 16, the second "_" at 17, the last
// digits at 18 to 20, and at ends on 21, the length.
bool clsGestorLibros::booIdentificativoGenerado(const std::string& p_strIdentificativo)
{
    const std::string& id = p_strIdentificativo;
    std::size_t nif = 0;
    while (nif < id.size() && ((id[nif] >= 'A' && id[nif] <= 'Z') || runtime::isDigit(id[nif]))) ++nif;
    if (nif == 0 || nif > 9) return false;
    // The range is checked before a character is read, so a text that is cut short gives false
    // instead of a read past its end.
    const auto digits = [&](std::size_t from, std::size_t count) {
        if (from + count > id.size()) return false;
        for (std::size_t i = from; i < from + count; ++i)
            if (!runtime::isDigit(id[i])) return false;
        return true;
    };
    std::size_t at = nif;
    if (at >= id.size() || id[at] != '_' || !digits(at + 1, 14)) return false;
    // 15 is the "_" and its 14 digits; the 4 further down is the "_" and its 3 digits.
    at += 15;
    if (at >= id.size() || id[at] != '_' || !digits(at + 1, 3)) return false;
    at += 4;
    return at == id.size() || id.substr(at) == "_IMP";
}

// ---- the book database of a return --------------------------------------------

std::string clsGestorLibros::strCarpetaDatos()
{
    return QLG_FIC::strComponerRuta(bookServices().carpetaTrabajo, "Datos");
}

// Does not check the identifier itself: objLibroFacturas and booExportarPropiedades call
// booIdentificativoEnCarpeta beforehand, and the import calls the stricter
// booIdentificativoGenerado.
std::string clsGestorLibros::strCalcularNombreArchivo(const std::string& p_strIdentificativo)
{
    return QLG_FIC::strComponerRuta(strCarpetaDatos(), kPrefijo + "_" + p_strIdentificativo + ".MDB");
}

std::string clsGestorLibros::strArchivoDeclaracion(const runtime::Collection& p_colDeclaracion)
{
    // Stays empty when there is no object dictionary, and the path is then that of
    // "D340_2014_.MDB".
    std::string identifier;
    if (const auto& objects = bookServices().objetos)
        objects->RecuperarValor("DECLARACION", "IDENTIFICATIVO", identifier, p_colDeclaracion);
    return strCalcularNombreArchivo(identifier);
}

std::string clsGestorLibros::strDeclaracionBase()
{
    return QLG_FIC::strComponerRuta(platform::programFolder(), kPrefijo + ".MDB");
}

// A file already there counts as success and is not copied over, so the records in it stay.
// Otherwise the empty base from the program folder is copied under the name of the return.
bool clsGestorLibros::booCrearLibro(const runtime::Collection& p_colDeclaracion)
{
    bool result = false;
    platform::guarded("booCrearLibro", [&] {
        const std::string path = strArchivoDeclaracion(p_colDeclaracion);
        result = QLG_FIC::booExisteFichero(path) || QLG_FIC::booCopiarFichero(strDeclaracionBase(), path);
    });
    return result;
}

// The result stays null until the last step succeeds. A missing file is an error for the user
// unless p_booProcesoCreacion is set, in which case it is made from the base.
std::shared_ptr<clsLibroFacturas> clsGestorLibros::objLibroFacturas(const runtime::CollectionPtr& p_colDeclarante,
                                                                    const runtime::CollectionPtr& p_colDeclaracion,
                                                                    bool p_booProcesoCreacion)
{
    std::shared_ptr<clsLibroFacturas> book;
    platform::guarded("objLibroFacturas", [&] {
        if (!p_colDeclaracion) return;
        std::string identifier;
        if (const auto& objects = bookServices().objetos)
            objects->RecuperarValor("DECLARACION", "IDENTIFICATIVO", identifier, *p_colDeclaracion);
        if (!booIdentificativoEnCarpeta(identifier)) {
            platform::MsgBox(TQ340_MAIN::strMensajeDefecto("CLS", 97, "El identificativo de la declaración no es válido") +
                                 "\n\n" + identifier,
                             platform::vb::Information, "");
            return;
        }
        const std::string path = strCalcularNombreArchivo(identifier);
        bool created = false;
        if (!QLG_FIC::booExisteFichero(path)) {
            if (!p_booProcesoCreacion) {
                platform::MsgBox(TQ340_MAIN::strMensajeDefecto("CLS", 94, "No se encuentra el archivo de la declaración") +
                                     "\n\n" + path,
                                 platform::vb::Information, "");
                return;
            }
            if (!booCrearLibro(*p_colDeclaracion)) return;
            created = true;
        }
        // Works by path and has to come before booAbrir, which takes the file exclusively. A file
        // just copied from the base is left out.
        if (!created && bookServices().revision > 0) {
            // Test builds rewrite the two amount columns of the issued-invoice
            // tables; they stay numeric, whatever type an older design gave them.
            for (const char* table : {"XUQTDAT_LF_EXP", "XUQTDAT_LF_EXP_IGIC"})
                for (const char* column : {"EXP_IMPTE_METALICO", "EXP_IMPTE_TRANSMISIONES"})
                    TQ340_MAIN::CambioTipoCampoBD(path, table, column, "NUMERIC");
        }
        auto opened = std::make_shared<clsLibroFacturas>();
        opened->colDatosDeclarante = p_colDeclarante;
        opened->colDatosDeclaracion = p_colDeclaracion;
        // If the opening fails, opened goes away here with its own clean-up and the caller gets
        // null.
        if (opened->booAbrir(path)) book = opened;
    });
    return book;
}

}  // namespace books
