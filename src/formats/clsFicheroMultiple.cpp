// The older multi-file container.
#include "formats/clsFicheroMultiple.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "base/QLG_FIC.h"
#include "formats/B_FICHEROS_ESPECIALES.h"
#include "formats/FormatosComun.h"
#include "platform/CodePage.h"
#include "runtime/Text.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

namespace formats {

using runtime::Collection;
using runtime::Variant;

namespace {

constexpr std::size_t kBloqueAgregar = 5000;
constexpr std::size_t kBloqueExtraer = 10000;

[[noreturn]] void raiseDamagedContainer(const std::string& motivo)
{
    raiseFailure(runtime::systemText("formats.damagedContainer", {motivo}));
}

// A stored name may only name a file of the destination folder itself.
bool isPlainFileName(const std::string& nombre)
{
    if (nombre.empty() || nombre == "." || nombre == "..") return false;
    for (char c : nombre)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

}  // namespace

clsFicheroMultiple::clsFicheroMultiple() : m_colDirectorio(Collection::create()) {}

void clsFicheroMultiple::Cerrar()
{
    m_strNombre.clear();
    m_colDirectorio = Collection::create();
}

bool clsFicheroMultiple::booAbrir(const std::string& p_strFichero)
{
    bool ok = false;
    platform::guarded("Abrir", [&] {
        Cerrar();
        m_strNombre = p_strFichero;
        ok = Cargar();
        if (!ok) m_strNombre.clear();
    });
    return ok;
}

bool clsFicheroMultiple::booCrear(const std::string& p_strFichero)
{
    bool ok = platform::guarded("Crear", [&] {
        std::ofstream fichero(p_strFichero, std::ios::binary | std::ios::trunc);
        if (!fichero) raiseFailure(runtime::standardDescription(75));
    });
    return ok && booAbrir(p_strFichero);
}

bool clsFicheroMultiple::Cargar()
{
    m_colDirectorio = Collection::create();
    std::ifstream fichero(m_strNombre, std::ios::binary);
    if (!fichero) {
        showInformation(runtime::standardDescription(53), "Cargar");
        return false;
    }
    fichero.seekg(0, std::ios::end);
    const std::int64_t longitud = static_cast<std::int64_t>(fichero.tellg());
    fichero.seekg(0);
    if (longitud == 0) return true;
    if (longitud <= 12) return false;
    return platform::guarded("Cargar", [&] {
        std::int64_t posicion = 1;
        while (posicion <= longitud) {
            // Every count read from the file must fit what is left of it.
            if (longitud - posicion + 1 < 10) raiseDamagedContainer(runtime::systemText("formats.lengthFieldIncomplete"));
            char campo[10];
            fichero.seekg(posicion - 1);
            if (!fichero.read(campo, 10)) raiseDamagedContainer(runtime::systemText("formats.lengthFieldUnreadable"));
            const double n = leadingNumber(std::string_view(campo, 10));
            if (!(n >= 1) || n > static_cast<double>(longitud - posicion + 1 - 10))
                raiseDamagedContainer(runtime::systemText("formats.headerOutsideFile"));
            const auto largoCabecera = static_cast<std::size_t>(roundHalfEven(n, 1, INT32_MAX));
            std::string cabecera(largoCabecera, '\0');
            if (!fichero.read(cabecera.data(), static_cast<std::streamsize>(largoCabecera)))
                raiseDamagedContainer("no se puede leer la cabecera");
            const std::int64_t datos = posicion + 10 + static_cast<std::int64_t>(largoCabecera);
            Collection items;
            B_FICHEROS_ESPECIALES::booDescomponerRegistroLlaves(platform::toUtf8(platform::CodePage::Ansi, cabecera),
                                                                items);
            if (items.count() < 3) raiseDamagedContainer("cabecera incompleta");
            const double tamano = leadingNumber(textOf(itemOf(items, 1)));
            if (!(tamano >= 0) || tamano > static_cast<double>(longitud - datos + 1) || tamano > INT32_MAX ||
                datos > INT32_MAX)
                raiseDamagedContainer(runtime::systemText("formats.itemOutsideFile"));
            const auto lngTamano = static_cast<std::int32_t>(roundHalfEven(tamano, 0, INT32_MAX));
            auto entrada = Collection::create();
            addItem(*entrada, itemOf(items, 2), "NOMBRE");
            addItem(*entrada, itemOf(items, 3), "DESCRIPCION");
            addItem(*entrada, Variant(lngTamano), "TAMAÑO");
            addItem(*entrada, Variant(static_cast<std::int32_t>(datos)), "POSICION");
            addItem(*m_colDirectorio, Variant(entrada));
            posicion = datos + lngTamano;
        }
    });
}

bool clsFicheroMultiple::booAgregarFichero(const std::string& p_strFichero, const std::string& p_strDescripcion)
{
    const std::string titulo = "Agregar Archivo: '" + p_strFichero + "'.";
    bool ok = platform::guarded(titulo, [&] {
        const std::string ruta = runtime::trim(p_strFichero);
        // The file is read whole before anything is appended, so a file that
        // cannot be read never leaves a header without its data.
        std::ifstream origen(ruta, std::ios::binary);
        if (!origen) raiseFailure(runtime::standardDescription(53));
        std::vector<char> contenido;
        std::vector<char> bloque(kBloqueAgregar);
        while (origen) {
            origen.read(bloque.data(), static_cast<std::streamsize>(bloque.size()));
            contenido.insert(contenido.end(), bloque.data(), bloque.data() + origen.gcount());
        }
        if (origen.bad()) raiseFailure(runtime::standardDescription(57));
        if (contenido.size() > static_cast<std::size_t>(INT32_MAX)) platform::raiseFailure(runtime::err::Overflow);
        if (m_strNombre.empty()) raiseFailure(runtime::standardDescription(52));

        Collection items;
        addItem(items, Variant(digitsOf(static_cast<std::int64_t>(contenido.size()))));
        addItem(items, Variant(QLG_FIC::strExtraerNombreFichero(ruta)));
        addItem(items, Variant(p_strDescripcion));
        const std::string cabecera =
            platform::fromUtf8Lossy(platform::CodePage::Ansi, B_FICHEROS_ESPECIALES::strComponerRegistroLlaves(items));
        char campo[16];
        std::snprintf(campo, sizeof campo, "%09zu ", cabecera.size() + 2);

        std::error_code ec;
        const auto anterior = std::filesystem::exists(m_strNombre, ec) ? std::filesystem::file_size(m_strNombre, ec) : 0;
        std::ofstream destino(m_strNombre, std::ios::binary | std::ios::app);
        if (!destino) raiseFailure(runtime::standardDescription(75));
        destino.write(campo, 10);
        destino << cabecera << "\r\n";
        for (std::size_t i = 0; i < contenido.size(); i += kBloqueAgregar)
            destino.write(contenido.data() + i,
                          static_cast<std::streamsize>(std::min(kBloqueAgregar, contenido.size() - i)));
        destino.close();
        if (!destino) {
            // Cut the container back so that later items stay in step.
            std::filesystem::resize_file(m_strNombre, anterior, ec);
            raiseFailure(runtime::standardDescription(61));
        }
    });
    return ok && Cargar();
}

bool clsFicheroMultiple::booExtraerFichero(std::int32_t p_lngFichero, std::string& p_strNuevaRuta,
                                           const std::string& p_strNuevoNombre)
{
    p_strNuevaRuta = runtime::trim(p_strNuevaRuta);
    if (p_strNuevaRuta.empty()) p_strNuevaRuta = QLG_FIC::strExtraerRuta(m_strNombre, false);
    const std::int32_t desde = p_lngFichero != 0 ? p_lngFichero : 1;
    const std::int32_t hasta = p_lngFichero != 0 ? p_lngFichero : lngItemNumero();
    for (std::int32_t n = desde; n <= hasta; ++n) {
        const bool ok = platform::guarded("", [&] {
            std::string nombre = strItemNombre(n);
            if (p_lngFichero > 0 && !p_strNuevoNombre.empty()) nombre = p_strNuevoNombre;
            if (!isPlainFileName(nombre)) raiseFailure(runtime::systemText("formats.badNameInContainer", {nombre}));
            const std::string destinoRuta = QLG_FIC::strComponerRuta(p_strNuevaRuta, nombre);
            std::error_code ec;
            if (std::filesystem::equivalent(destinoRuta, m_strNombre, ec))
                raiseFailure(runtime::systemText("formats.extractOntoContainer"));
            const std::int32_t tamano = lngItemTamaño(n);
            const std::int32_t posicion = lngItemPosicion(n);
            if (posicion <= 0) platform::raiseFailure(runtime::err::SubscriptOutOfRange);
            std::ifstream origen(m_strNombre, std::ios::binary);
            if (!origen) raiseFailure(runtime::standardDescription(53));
            origen.seekg(posicion - 1);
            std::ofstream destino(destinoRuta, std::ios::binary | std::ios::trunc);
            if (!destino) raiseFailure(runtime::standardDescription(75));
            std::vector<char> bloque(kBloqueExtraer);
            for (std::int64_t resto = tamano; resto > 0;) {
                const auto cuantos = static_cast<std::size_t>(std::min<std::int64_t>(resto, kBloqueExtraer));
                if (!origen.read(bloque.data(), static_cast<std::streamsize>(cuantos)))
                    raiseFailure(runtime::standardDescription(62));
                destino.write(bloque.data(), static_cast<std::streamsize>(cuantos));
                resto -= static_cast<std::int64_t>(cuantos);
            }
            destino.close();
            if (!destino) raiseFailure(runtime::standardDescription(61));
        });
        if (!ok) return false;
    }
    return true;
}

std::int32_t clsFicheroMultiple::numberItem(std::int32_t p_lngItem, const char* p_strClave) const
{
    std::int32_t valor = 0;
    platform::quietly([&] {
        const Variant& dato = itemOf(collectionOf(itemOf(*m_colDirectorio, p_lngItem)), p_strClave);
        runtime::Error error;
        platform::check(dato.toLong(valor, &error), error);
    });
    return valor;
}

std::string clsFicheroMultiple::textItem(std::int32_t p_lngItem, const char* p_strClave) const
{
    std::string valor;
    platform::quietly([&] { valor = textOf(itemOf(collectionOf(itemOf(*m_colDirectorio, p_lngItem)), p_strClave)); });
    return valor;
}

std::string clsFicheroMultiple::strItemNombre(std::int32_t p_lngItem) const { return textItem(p_lngItem, "NOMBRE"); }
std::int32_t clsFicheroMultiple::lngItemPosicion(std::int32_t p_lngItem) const { return numberItem(p_lngItem, "POSICION"); }
std::int32_t clsFicheroMultiple::lngItemTamaño(std::int32_t p_lngItem) const { return numberItem(p_lngItem, "TAMAÑO"); }
std::string clsFicheroMultiple::strItemDescripcion(std::int32_t p_lngItem) const
{
    return textItem(p_lngItem, "DESCRIPCION");
}
std::int32_t clsFicheroMultiple::lngItemNumero() const { return m_colDirectorio->count(); }

}  // namespace formats
