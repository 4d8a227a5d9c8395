/*
 * Keeps many files inside one container file: each item is a 16-byte prefix, a text header of
 * {KEY=value} fields ending in CR LF, and then the item's bytes, with the next item straight
 * after. Cargar() walks the file from item to item and builds the list in memory that the other
 * methods work from, so each successful change to the file is followed by a new load. No handle
 * stays open between calls; m_strNombre alone tells which container is open. Deleting only sets a
 * mark, and booCompactar() later rebuilds the file without the marked items.
 */
#include "transfer/clsFicheroMultiple.h"

#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/FailureCause.h"
#include "platform/TempFile.h"
#include "platform/zip/clsCompresorZip.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace transfer {

namespace {

// Nine digits with the header's length, a blank, five marks and a blank, as in "000000100 N---- ".
constexpr std::int64_t kPrefijo = 16;
// A header holds a few short texts; one longer than this is not a header.
constexpr std::int64_t kCabeceraMaxima = 1 << 16;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void fallar(const std::string& texto) { throw platform::Failure(texto); }

File abrir(const std::string& ruta, const char* modo)
{
    File file(std::fopen(ruta.c_str(), modo));
    if (!file) fallar(runtime::systemText("transfer.cannotOpenFile", {ruta, platform::causeOfSystemError(errno)}));
    return file;
}

std::int64_t longitud(std::FILE* file)
{
    struct stat st;
    if (fstat(fileno(file), &st) != 0) fallar(platform::causeOfSystemError(errno));
    return static_cast<std::int64_t>(st.st_size);
}

bool soloDigitos(std::string_view texto)
{
    // Eighteen digits at most: the largest such number fits in 64 bits, so std::stoll cannot
    // overflow on a text that passes.
    if (texto.empty() || texto.size() > 18) return false;
    for (const char c : texto)
        if (c < '0' || c > '9') return false;
    return true;
}

std::int64_t comoNumero(const std::string& texto)
{
    const std::string limpio = runtime::trim(texto);
    // Text that is blank or not all digits counts as 0 and is not an error, so code that needs a
    // real number checks it beforehand, as Cargar() does.
    if (!soloDigitos(limpio)) return 0;
    return std::stoll(limpio);
}

// Copies `cuantos` bytes in blocks of `bloque` from one open file to another.
void copiarBloques(std::FILE* origen, std::FILE* destino, std::int64_t cuantos, std::size_t bloque)
{
    std::vector<char> buffer(bloque);
    while (cuantos > 0) {
        // 12000 bytes in blocks of 5000 go as 5000, 5000 and 2000. A read that gives less is a
        // failure, so the copy is either whole or reported.
        const std::size_t paso = static_cast<std::size_t>(std::min<std::int64_t>(cuantos, static_cast<std::int64_t>(bloque)));
        if (std::fread(buffer.data(), 1, paso, origen) != paso) fallar(runtime::systemText("transfer.containerShort"));
        if (std::fwrite(buffer.data(), 1, paso, destino) != paso) fallar(platform::causeOfSystemError(errno));
        cuantos -= static_cast<std::int64_t>(paso);
    }
}

std::string formatoFecha(const std::tm& t, const char* formato)
{
    char texto[32];
    std::strftime(texto, sizeof texto, formato, &t);
    return texto;
}

}  // namespace

// ---- attributes -------------------------------------------------------------

void AtributosItem::asignar(const std::string& clave, const std::string& valor)
{
    for (auto& campo : m_campos)
        if (campo.first == clave) {
            campo.second = valor;
            return;
        }
    m_campos.emplace_back(clave, valor);
}

// An absent key and an empty value both give an empty text; contiene() tells them apart. Keys are
// compared exactly, and booDescomponerRegistro() stores them in upper case.
std::string AtributosItem::valor(const std::string& clave) const
{
    for (const auto& campo : m_campos)
        if (campo.first == clave) return campo.second;
    return {};
}

bool AtributosItem::contiene(const std::string& clave) const
{
    for (const auto& campo : m_campos)
        if (campo.first == clave) return true;
    return false;
}

std::string B_FICHEROS_ESPECIALES::strComponerRegistro(const std::vector<std::string>& p_colLista)
{
    std::string registro;
    const bool ok = platform::guarded("Componer Registro", [&] {
        // The list alternates keys and values: "TAG", " a ", "NOMBRE", "b" gives
        // "{TAG=a},{NOMBRE=b}". A key without its value is a failure, and the caller gets an empty
        // text.
        for (std::size_t i = 0; i < p_colLista.size(); i += 2) {
            if (i + 1 >= p_colLista.size()) fallar(runtime::systemText("transfer.oddHeaderList"));
            if (!registro.empty()) registro += ",";
            registro += "{" + runtime::trim(p_colLista[i]) + "=" + runtime::trim(p_colLista[i + 1]) + "}";
        }
    });
    return ok ? registro : std::string();
}

// Reads the header one character at a time in three states: before a field, inside its braces, and
// after them until the comma. " {tag = a},{NOMBRE=b}" gives TAG "a" and NOMBRE "b"; anything
// between a closing brace and the comma is skipped, and a field whose brace never closes is not
// stored.
bool B_FICHEROS_ESPECIALES::booDescomponerRegistro(const std::string& p_strRegistro, AtributosItem& p_colDestino)
{
    p_colDestino.vaciar();
    return platform::guarded("Descomponer Registro", [&] {
        enum class Estado { Entre, Dentro, Despues } estado = Estado::Entre;
        std::string campo;
        for (const char c : p_strRegistro) {
            switch (estado) {
            case Estado::Entre:
                if (c == '{') {
                    estado = Estado::Dentro;
                    campo.clear();
                }
                break;
            case Estado::Dentro:
                if (c != '}') {
                    campo += c;
                    break;
                }
                estado = Estado::Despues;
                {
                    const std::size_t igual = campo.find('=');
                    // Without an "=", igual is npos and the whole field becomes the key, with an
                    // empty value.
                    const std::string clave = runtime::trimUpper(campo.substr(0, igual));
                    std::string valor;
                    if (igual != std::string::npos) {
                        // The value is the piece up to a second "=".
                        const std::size_t segundo = campo.find('=', igual + 1);
                        valor = runtime::trim(campo.substr(igual + 1, segundo == std::string::npos ? std::string::npos
                                                                                                   : segundo - igual - 1));
                    }
                    // A field with no key is passed over; this break leaves the switch, with the
                    // state already set to Despues.
                    if (clave.empty()) break;
                    if (p_colDestino.contiene(clave)) fallar(runtime::systemText("transfer.headerKeyTwice", {clave}));
                    p_colDestino.asignar(clave, valor);
                }
                break;
            case Estado::Despues:
                if (c == ',') estado = Estado::Entre;
                break;
            }
        }
    });
}

// ---- the container ----------------------------------------------------------

const AtributosItem* clsFicheroMultiple::item(std::int32_t n) const
{
    // Items are numbered from 1; any other number gives null, which texto() turns into an empty
    // text and numero() into 0.
    if (n < 1 || n > lngItemNumero()) return nullptr;
    return &m_items[static_cast<std::size_t>(n - 1)];
}

std::string clsFicheroMultiple::texto(std::int32_t n, const char* clave) const
{
    const AtributosItem* entrada = item(n);
    return entrada ? entrada->valor(clave) : std::string();
}

std::int64_t clsFicheroMultiple::numero(std::int32_t n, const char* clave) const
{
    return comoNumero(texto(n, clave));
}

bool clsFicheroMultiple::booMarcaEliminado(std::int32_t n) const
{
    const std::string marca = runtime::trimUpper(texto(n, "MARCAS"));
    // Only the first of the five marks is looked at: "N----" is a live item, "S----" a deleted
    // one.
    return !marca.empty() && marca[0] == 'S';
}

std::int32_t clsFicheroMultiple::lngNumeroEliminados() const
{
    std::int32_t total = 0;
    for (std::int32_t n = 1; n <= lngItemNumero(); ++n) total += booMarcaEliminado(n) ? 1 : 0;
    return total;
}

std::int64_t clsFicheroMultiple::lngEspacioEliminado() const
{
    std::int64_t total = 0;
    for (std::int32_t n = 1; n <= lngItemNumero(); ++n)
        if (booMarcaEliminado(n)) total += lngItemTamañoInterno(n);
    return total;
}

std::int64_t clsFicheroMultiple::lngTamañoFicherosDescomprimidos() const
{
    std::int64_t total = 0;
    for (std::int32_t n = 1; n <= lngItemNumero(); ++n)
        if (!booMarcaEliminado(n)) total += lngItemTamaño(n);
    return total;
}

void clsFicheroMultiple::Cerrar()
{
    m_strNombre.clear();
    m_items.clear();
}

bool clsFicheroMultiple::booAbrir(const std::string& p_strFichero)
{
    Cerrar();
    m_strNombre = p_strFichero;
    if (!Cargar()) {
        Cerrar();
        return false;
    }
    return true;
}

bool clsFicheroMultiple::booCrear(const std::string& p_strFichero)
{
    // Opening with "wb" empties a file that already exists, and the handle is closed at once. A
    // container of zero bytes is valid and loads as one without items, so booAbrir() accepts it.
    const bool ok = platform::guarded("Crear", [&] { abrir(p_strFichero, "wb"); });
    return ok && booAbrir(p_strFichero);
}

bool clsFicheroMultiple::Cargar()
{
    m_items.clear();
    // Items are gathered in a local list and taken over only when the whole file has been read, so
    // a damaged container leaves the list empty and never half filled.
    std::vector<AtributosItem> items;
    bool pequeño = false;
    const bool ok = platform::guarded("Cargar", [&] {
        File file = abrir(m_strNombre, "rb");
        const std::int64_t total = longitud(file.get());
        if (total == 0) return true;
        if (total <= 12) {
            pequeño = true;
            return false;
        }
        const auto dañado = [&](const std::string& porque) {
            fallar(runtime::systemText("transfer.containerDamaged", {m_strNombre, porque}));
        };
        // Positions count from 1, so each seek subtracts 1. For a first item with a header of 100
        // bytes and data of 50, the data starts at 1 + 16 + 100 = 117 and the next item at 167; in
        // a file of 166 bytes the loop ends there.
        std::int64_t posicion = 1;
        while (posicion <= total) {
            if (posicion - 1 + kPrefijo > total) dañado(runtime::systemText("transfer.containerShort"));
            char prefijo[kPrefijo];
            if (std::fseek(file.get(), static_cast<long>(posicion - 1), SEEK_SET) != 0 ||
                std::fread(prefijo, 1, kPrefijo, file.get()) != kPrefijo)
                dañado(runtime::systemText("transfer.containerShort"));
            const std::string_view cuenta(prefijo, 9);
            if (!soloDigitos(cuenta) || prefijo[9] != ' ' || prefijo[15] != ' ')
                dañado(runtime::systemText("transfer.containerPrefix", {std::to_string(posicion)}));
            const std::int64_t n = std::stoll(std::string(cuenta));
            // The length counts the closing CR LF, hence at least 2. The limits are checked before
            // the buffer is made, so a wrong prefix cannot ask for a huge one.
            if (n < 2 || n > kCabeceraMaxima || posicion - 1 + kPrefijo + n > total)
                dañado(runtime::systemText("transfer.containerPrefix", {std::to_string(posicion)}));
            std::string cabecera(static_cast<std::size_t>(n), '\0');
            if (std::fread(cabecera.data(), 1, cabecera.size(), file.get()) != cabecera.size())
                dañado(runtime::systemText("transfer.containerShort"));
            if (cabecera.compare(cabecera.size() - 2, 2, "\r\n") != 0)
                dañado(runtime::systemText("transfer.containerPrefix", {std::to_string(posicion)}));
            AtributosItem entrada;
            if (!B_FICHEROS_ESPECIALES::booDescomponerRegistro(
                    platform::toUtf8(platform::CodePage::Ansi, cabecera.substr(0, cabecera.size() - 2)), entrada))
                return false;  // the header reader has said why
            const std::string interno = runtime::trim(entrada.valor("TAMAÑO_INTERNO"));
            if (!entrada.contiene("TAMAÑO_INTERNO") || !soloDigitos(interno))
                dañado(runtime::systemText("transfer.containerSize", {std::to_string(items.size() + 1)}));
            const std::int64_t datos = posicion + kPrefijo + n;
            const std::int64_t m = std::stoll(interno);
            // What is left from the data's start to the end of the file is total - (datos - 1):
            // with 166 bytes and data at 117, that is 50. A size of exactly that makes this the
            // last item.
            if (m > total - (datos - 1))
                dañado(runtime::systemText("transfer.containerSize", {std::to_string(items.size() + 1)}));
            const std::string tamaño = runtime::trim(entrada.valor("TAMAÑO"));
            if (!tamaño.empty() && !soloDigitos(tamaño))
                dañado(runtime::systemText("transfer.containerSize", {std::to_string(items.size() + 1)}));
            // These three are worked out here, after the header is parsed, so they replace any
            // fields of the same name in it. The marks begin ten bytes into the prefix: position
            // 11 for the first item.
            entrada.asignar("POSICION_MARCAS", std::to_string(posicion + 10));
            entrada.asignar("MARCAS", std::string(prefijo + 10, 5));
            entrada.asignar("POSICION", std::to_string(datos));
            items.push_back(std::move(entrada));
            posicion = datos + m;
        }
        return true;
    });
    if (!ok) {
        (void)pequeño;  // a file of 1 to 12 bytes is refused without a box of its own
        return false;
    }
    m_items = std::move(items);
    return true;
}

// Takes over the details of an item, such as its name, date and time, for a new copy. The sizes
// are not passed on, since the append measures them again; an absent name, date or time comes from
// the file itself.
bool clsFicheroMultiple::booAgregarFicheroEspecial(const std::string& p_strFichero, const AtributosItem& p_colAtributos)
{
    return booAgregarFichero(p_strFichero, p_colAtributos.valor("DESCRIPCION"), p_colAtributos.valor("ATRIBUTOS"),
                             p_colAtributos.valor("TAG"), p_colAtributos.valor("COMENTARIO"),
                             p_colAtributos.valor("NOMBRE"), p_colAtributos.valor("FECHA"),
                             p_colAtributos.valor("HORA"));
}

// Packs the file into a temporary one, appends prefix, header and data to the container, then
// loads it again so that the new item appears in the list with its positions.
bool clsFicheroMultiple::booAgregarFichero(const std::string& p_strFichero, const std::string& p_strDescripcion,
                                           const std::string& p_strAtributos, const std::string& p_strTag,
                                           const std::string& p_strComentario, const std::string& p_strOtroNombre,
                                           const std::string& p_strOtraFecha, const std::string& p_strOtraHora)
{
    const std::string titulo = "Agregar Archivo: '" + p_strFichero + "'.";
    platform::TempFile temporal;
    // This and the length below are outside the guarded block because the clean-up after it needs
    // them: escrito is true only from just before the first write until the data is on disk.
    bool escrito = false;
    std::int64_t longitudAnterior = -1;
    bool ok = platform::guarded(titulo, [&] {
        if (m_strNombre.empty()) fallar(runtime::systemText("transfer.containerNotOpen"));
        const std::string fichero = runtime::trim(p_strFichero);
        struct stat st;
        if (stat(fichero.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            fallar(runtime::systemText("transfer.cannotOpenFile", {fichero, platform::causeOfSystemError(errno ? errno : ENOENT)}));
        const std::string nombre = p_strOtroNombre.empty() ? QLG_FIC::strExtraerNombreFichero(fichero) : p_strOtroNombre;
        if (!platform::booNombreMiembroSeguro(nombre)) fallar(runtime::systemText("transfer.itemNameUnsafe", {nombre}));
        std::tm cambio{};
        const std::time_t instante = st.st_mtime;
        localtime_r(&instante, &cambio);

        std::string error;
        if (!temporal.create("CSA", ".TMP", QLG_FIC::strDirectorioTemporal(), &error)) fallar(error);
        // The stored copy is made first because the header, which comes before the data, must
        // state its size. Nothing written to the container records whether compression was used,
        // so an item must be extracted with the same setting.
        if (booUtilizarCompresion) {
            platform::clsCompresorZip zip;
            zip.AddFile(fichero);
            if (!zip.booComprimir(temporal.path())) return false;
        } else {
            std::error_code ec;
            fs::copy_file(fichero, temporal.path(), fs::copy_options::overwrite_existing, ec);
            if (ec) fallar(platform::causeOfSystemError(ec));
        }
        std::error_code ec;
        const auto interno = fs::file_size(temporal.path(), ec);
        if (ec) fallar(platform::causeOfSystemError(ec));

        const std::string cabecera = B_FICHEROS_ESPECIALES::strComponerRegistro({
            "TAMAÑO", std::to_string(static_cast<long long>(st.st_size)),
            "TAMAÑO_INTERNO", std::to_string(interno),
            "NOMBRE", nombre,
            "FECHA", p_strOtraFecha.empty() ? formatoFecha(cambio, "%Y/%m/%d") : p_strOtraFecha,
            "HORA", p_strOtraHora.empty() ? formatoFecha(cambio, "%H:%M:%S") : p_strOtraHora,
            "DESCRIPCION", p_strDescripcion,
            "COMENTARIO", p_strComentario,
            "TAG", p_strTag,
            "ATRIBUTOS", p_strAtributos,
        });
        if (cabecera.empty()) return false;
        std::string bytes;
        // The length in the prefix must be in bytes as stored, so the header is converted before
        // it is measured.
        if (!platform::fromUtf8(platform::CodePage::Ansi, cabecera, bytes))
            fallar(runtime::systemText("transfer.headerNotAnsi"));
        // One more than kPrefijo for the terminating null, which is not written. A header of 98
        // bytes gives "000000100 N---- ", the CR LF included.
        char prefijo[kPrefijo + 1];
        std::snprintf(prefijo, sizeof prefijo, "%09zu N---- ", bytes.size() + 2);

        File contenedor = abrir(m_strNombre, "r+b");
        // Taken before anything is written: this is the length the file is cut back to.
        longitudAnterior = longitud(contenedor.get());
        escrito = true;
        if (std::fseek(contenedor.get(), 0, SEEK_END) != 0 ||
            std::fwrite(prefijo, 1, kPrefijo, contenedor.get()) != kPrefijo ||
            std::fwrite(bytes.data(), 1, bytes.size(), contenedor.get()) != bytes.size() ||
            std::fwrite("\r\n", 1, 2, contenedor.get()) != 2)
            fallar(platform::causeOfSystemError(errno));
        File datos = abrir(temporal.path(), "rb");
        copiarBloques(datos.get(), contenedor.get(), static_cast<std::int64_t>(interno), 5000);
        // fflush hands the buffered bytes to the system and fsync has them put on disk; only then
        // is the append taken as complete.
        if (std::fflush(contenedor.get()) != 0 || fsync(fileno(contenedor.get())) != 0) fallar(platform::causeOfSystemError(errno));
        escrito = false;
        return true;
    });
    // The container's handle is closed by now, as it belonged to the guarded block; anything still
    // buffered went out on closing, before the cut.
    if (!ok && escrito && longitudAnterior >= 0) {
        // An append that stopped midway is cut off again, so that no partial
        // item is left at the end for a later load to misread.
        if (truncate(m_strNombre.c_str(), static_cast<off_t>(longitudAnterior)) != 0)
            platform::MsgBox(runtime::systemText("transfer.cannotCutBack", {m_strNombre}), platform::vb::Information, titulo);
    }
    if (ok) ok = Cargar();
    temporal.remove();
    return ok;
}

// The five marks have a fixed place and width, so one can be changed without moving anything else
// in the file.
bool clsFicheroMultiple::booModificarMarca(std::int32_t n, int posicion, char marca)
{
    const bool ok = platform::guarded("booModificarMarca", [&] {
        const AtributosItem* entrada = item(n);
        if (!entrada || posicion < 1 || posicion > 5) fallar(runtime::systemText("transfer.noSuchItem", {std::to_string(n)}));
        File file = abrir(m_strNombre, "r+b");
        const long donde = static_cast<long>(comoNumero(entrada->valor("POSICION_MARCAS")) - 1);
        char marcas[5];
        if (std::fseek(file.get(), donde, SEEK_SET) != 0 || std::fread(marcas, 1, 5, file.get()) != 5)
            fallar(runtime::systemText("transfer.containerShort"));
        marcas[posicion - 1] = marca;
        // A stream open for update needs a seek between a read and a write, and this one also goes
        // back to the marks' start.
        if (std::fseek(file.get(), donde, SEEK_SET) != 0 || std::fwrite(marcas, 1, 5, file.get()) != 5)
            fallar(platform::causeOfSystemError(errno));
    });
    return ok && Cargar();
}

// With p_booCancelarCompactacion the item is only marked and the numbers of the others stay.
// Otherwise compaction may follow, and then later items move down: with item 2 of 4 removed, 3 and
// 4 become 2 and 3.
bool clsFicheroMultiple::booEliminar(std::int32_t p_lngArchivo, bool p_booCancelarCompactacion)
{
    bool ok = platform::guarded("booEliminar", [&] { return booModificarMarca(p_lngArchivo, 1, 'S'); });
    if (ok && !p_booCancelarCompactacion) ok = booCompactar(true);
    return ok;
}

// Number 0 extracts every item, those marked as deleted included. Each one goes through a raw
// copy, the unpacking if compression is on, and a partial file beside the destination; the first
// failure ends the run, and items already written stay.
bool clsFicheroMultiple::booExtraerFichero(std::int32_t p_lngFichero, const std::string& p_strNuevaRuta,
                                           const std::string& p_strNuevoNombre)
{
    return platform::guarded("", [&] {
        std::vector<std::int32_t> numeros;
        if (p_lngFichero != 0) {
            if (!item(p_lngFichero)) fallar(runtime::systemText("transfer.noSuchItem", {std::to_string(p_lngFichero)}));
            numeros.push_back(p_lngFichero);
        } else {
            for (std::int32_t n = 1; n <= lngItemNumero(); ++n) numeros.push_back(n);
        }
        std::string carpeta = runtime::trim(p_strNuevaRuta);
        if (carpeta.empty()) carpeta = QLG_FIC::strExtraerRuta(m_strNombre, false);
        if (carpeta.empty()) carpeta = ".";

        platform::TempFolder descompresion;
        if (booUtilizarCompresion) {
            std::string error;
            if (!descompresion.create("UNZ", QLG_FIC::strDirectorioTemporal(), &error))
                fallar(runtime::systemText("transfer.cannotMakeUnpackFolder", {error}));
        }
        for (const std::int32_t n : numeros) {
            const AtributosItem& entrada = *item(n);
            const std::string nombreItem = entrada.valor("NOMBRE");
            // The new name holds for a single item only; with several, each would overwrite the
            // one before.
            const std::string nombre = (p_lngFichero > 0 && !p_strNuevoNombre.empty()) ? p_strNuevoNombre : nombreItem;
            // A name read from the container names a file only when it is a
            // plain file name.
            if (!platform::booNombreMiembroSeguro(nombreItem) || !platform::booNombreMiembroSeguro(nombre))
                fallar(runtime::systemText("transfer.itemNameUnsafe", {nombreItem}));
            const std::string destino = QLG_FIC::strComponerRuta(carpeta, nombre);

            platform::TempFile datos;
            std::string error;
            if (!datos.create("CSA", ".TMP", QLG_FIC::strDirectorioTemporal(), &error)) fallar(error);
            {
                File contenedor = abrir(m_strNombre, "rb");
                File salida = abrir(datos.path(), "wb");
                if (std::fseek(contenedor.get(), static_cast<long>(comoNumero(entrada.valor("POSICION")) - 1), SEEK_SET) != 0)
                    fallar(runtime::systemText("transfer.containerShort"));
                copiarBloques(contenedor.get(), salida.get(), comoNumero(entrada.valor("TAMAÑO_INTERNO")), 10000);
                // Closed by hand to see its result: buffered bytes may be written only here, and
                // the deleter would drop the error. Input and output are both closed before the
                // copy is unpacked.
                if (std::fclose(salida.release()) != 0) fallar(platform::causeOfSystemError(errno));
            }
            std::string desempaquetado = datos.path();
            if (booUtilizarCompresion) {
                // Emptied for each item, so a file left from the one before cannot pass for this
                // one.
                QLG_FIC::VaciarCarpeta(descompresion.path());
                platform::clsCompresorZip zip;
                // The unpacked file may not be larger than the item says.
                const std::int64_t tamaño = comoNumero(entrada.valor("TAMAÑO"));
                zip.maximoPorMiembro = static_cast<std::uint64_t>(tamaño);
                zip.maximoTotal = static_cast<std::uint64_t>(tamaño);
                if (!zip.booDescomprimir(datos.path(), descompresion.path())) fallar(zip.strUltimoError());
                desempaquetado = QLG_FIC::strComponerRuta(descompresion.path(), nombreItem);
                if (zip.colFiles.size() != 1 || zip.colFiles.front() != nombreItem || !QLG_FIC::booExisteFichero(desempaquetado))
                    return false;
            }
            // Written beside the destination and renamed over it, so a
            // failed copy never leaves half a file under the final name.
            platform::TempFile parcial;
            // Made in the destination folder because a rename works only within one file system.
            if (!parcial.create(".part", ".TMP", carpeta, &error)) fallar(error);
            std::error_code ec;
            fs::copy_file(desempaquetado, parcial.path(), fs::copy_options::overwrite_existing, ec);
            if (!ec) fs::rename(parcial.path(), destino, ec);
            if (ec) fallar(runtime::systemText("transfer.cannotOpenFile", {destino, platform::causeOfSystemError(ec)}));
            parcial.release();
            if (booUtilizarCompresion) fs::remove(desempaquetado, ec);
        }
        return true;
    });
}

bool clsFicheroMultiple::booCompactar(bool p_booCompactarSegunEspacioMaximo)
{
    if (lngNumeroEliminados() == 0) return true;
    // Space equal to the limit is still tolerated: with a limit of 1000, 1000 deleted bytes wait
    // and 1001 are compacted.
    if (p_booCompactarSegunEspacioMaximo && lngEspacioEliminado() <= lngEspacioMaximo) return true;
    platform::TempFolder trabajo;
    platform::TempFile nuevo;
    const bool ok = platform::guarded("booCompactar", [&] {
        std::string error;
        if (!trabajo.create("CSA", QLG_FIC::strDirectorioTemporal(), &error)) fallar(error);
        const std::string carpetaContenedor = QLG_FIC::strExtraerRuta(m_strNombre, false);
        if (!nuevo.create("CSA", ".TMP", carpetaContenedor.empty() ? "." : carpetaContenedor, &error)) fallar(error);
        clsFicheroMultiple destino;
        // The copy must be packed as the original is, since this object will read it with its own
        // setting.
        destino.booUtilizarCompresion = booUtilizarCompresion;
        if (!destino.booCrear(nuevo.path())) return false;
        for (std::int32_t n = 1; n <= lngItemNumero(); ++n) {
            if (booMarcaEliminado(n)) continue;
            QLG_FIC::VaciarCarpeta(trabajo.path());
            const std::string nombre = strItemNombre(n);
            if (!booExtraerFichero(n, trabajo.path(), nombre)) return false;
            const std::string extraido = QLG_FIC::strComponerRuta(trabajo.path(), nombre);
            // The item's own date and time are passed on, as the extracted file carries those of
            // its extraction.
            if (!destino.booAgregarFicheroEspecial(extraido, *item(n))) return false;
            std::error_code ec;
            fs::remove(extraido, ec);
        }
        std::error_code ec;
        // The original is replaced only when every live item has been copied, so a failure before
        // this leaves it untouched.
        fs::rename(nuevo.path(), m_strNombre, ec);
        if (ec) fallar(platform::causeOfSystemError(ec));
        nuevo.release();
        return true;
    });
    return ok && Cargar();
}

}  // namespace transfer
