#include "updates/clsInstalacionCIN.h"

#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/RandomSource.h"
#include "platform/UserInterface.h"
#include "platform/zip/clsCompresorZip.h"
#include "runtime/Collection.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"
#include "updates/MexlunSettings.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> splitIndexPath(const std::string& subPath)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : subPath + "\\") {
        if (c == '\\' || c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    return parts;
}

std::string pad(long value, int width)
{
    std::string digits = std::to_string(value);
    return std::string(digits.size() < static_cast<std::size_t>(width) ? width - digits.size() : 0, '0') + digits;
}

std::string withoutFinalSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

void removeTree(const std::string& folder)
{
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
}

}  // namespace

clsInstalacionCIN::clsInstalacionCIN()
{
    const auto paths = [](platform::Arguments& a, std::string& package, std::string& folder) {
        if (a.size() > 0) a[0].toString(package);
        if (a.size() > 1) a[1].toString(folder);
    };
    m_operaciones.add("booInstalarPaquete_CIN", 2, [this, paths](platform::Arguments& a, runtime::Variant& r, runtime::Error*) {
        std::string package, folder;
        paths(a, package, folder);
        r = runtime::Variant(booInstalarPaquete_CIN(package, folder));
        return true;
    });
    m_operaciones.add("booGenerarPaquete_CIN", 2, [this, paths](platform::Arguments& a, runtime::Variant& r, runtime::Error*) {
        std::string package, folder;
        paths(a, package, folder);
        r = runtime::Variant(booGenerarPaquete_CIN(package, folder));
        return true;
    });
    m_operaciones.add("GestionarArchivoCIN", 2, [this, paths](platform::Arguments& a, runtime::Variant&, runtime::Error*) {
        std::string package, folder;
        paths(a, package, folder);
        GestionarArchivoCIN(package, folder);
        return true;
    });
}

bool clsInstalacionCIN::invoke(const std::string& operation, platform::Arguments& arguments, runtime::Variant& result,
                               runtime::Error* error)
{
    return m_operaciones.invoke(operation, arguments, result, error);
}

std::string clsInstalacionCIN::strAlias(long p_lngNumero) { return "A" + pad(p_lngNumero, 5) + ".DAT"; }

std::string clsInstalacionCIN::strSello(const std::string& p_strArchivoCIN)
{
    struct stat info {};
    std::tm local {};
    long long size = 0;
    if (::stat(p_strArchivoCIN.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        const std::time_t seconds = info.st_mtime;
        localtime_r(&seconds, &local);
        size = static_cast<long long>(info.st_size);
    } else {
        local.tm_year = 100;
        local.tm_mon = 0;
        local.tm_mday = 1;
    }
    return pad(local.tm_year + 1900, 4) + pad(local.tm_mon + 1, 2) + pad(local.tm_mday, 2) + "-" +
           pad(local.tm_hour, 2) + pad(local.tm_min, 2) + pad(local.tm_sec, 2) + "-" + pad(static_cast<long>(size), 12);
}

bool clsInstalacionCIN::booSubRutaSegura(const std::string& p_strSubRuta)
{
    if (p_strSubRuta.empty()) return true;
    if (p_strSubRuta.find(':') != std::string::npos) return false;  // a drive or a stream
    for (const std::string& part : splitIndexPath(p_strSubRuta))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

bool clsInstalacionCIN::booLeerIndice(const std::string& p_strTexto, std::vector<EntradaIndice>& p_colEntradas,
                                      std::string& p_strLineaRechazada)
{
    p_colEntradas.clear();
    std::size_t start = 0;
    while (start < p_strTexto.size()) {
        const std::size_t end = p_strTexto.find('\n', start);
        std::string line = p_strTexto.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? p_strTexto.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (runtime::trim(line).empty()) continue;
        std::vector<std::string> parts;
        std::string part;
        for (char c : line + "|") {
            if (c == '|') {
                parts.push_back(runtime::trim(part));
                part.clear();
            } else {
                part += c;
            }
        }
        parts.resize(std::max<std::size_t>(parts.size(), 3));
        EntradaIndice entry{parts[0], parts[1], parts[2]};
        if (!platform::booNombreMiembroSeguro(entry.strAlias) || !platform::booNombreMiembroSeguro(entry.strNombre) ||
            entry.strNombre.find('\\') != std::string::npos || entry.strNombre.find(':') != std::string::npos ||
            !booSubRutaSegura(entry.strSubRuta)) {
            p_strLineaRechazada = line;
            return false;
        }
        p_colEntradas.push_back(std::move(entry));
    }
    return true;
}

std::string clsInstalacionCIN::strNombreUnico()
{
    const runtime::Date now = platform::clock().now();
    const std::string stamp = now.toYYYYMMDD() + pad(now.hour(), 2) + pad(now.minute(), 2) + pad(now.second(), 2);
    return stamp + pad(platform::randomSource().between(1, 100), 3);
}

bool clsInstalacionCIN::booInstalarPaquete_CIN(const std::string& p_strArchivoCIN, const std::string& p_strRutaMetafiles)
{
    bool failed = false;
    std::string work;
    const auto fail = [&](const std::string& text) {
        platform::MsgBox(text, platform::vb::Information);
        failed = true;
    };
    const std::string package = p_strArchivoCIN;
    const std::string destination =
        p_strRutaMetafiles.empty()
            ? QLG_FIC::strComponerRuta(QLG_FIC::strExtraerRuta(package, false),
                                       QLG_FIC::strExtraerNombreSinExtension(package))
            : runtime::trim(p_strRutaMetafiles);
    const std::string mark = QLG_FIC::strCambiarExtension(package, "ini");
    const std::string target = withoutFinalSlash(destination);
    std::string staging, previous;
    platform::guarded("booInstalarPaquete_CIN", [&] {
        if (!QLG_FIC::booExisteFichero(package)) {
            fail(runtime::systemText("updates.cin.notFound", {package}));
            return;
        }
        if (QLG_FIC::booExisteFichero(mark) && QLG_FINI::strLeerClaveIni(mark, "CIN", "HASH", "") == strSello(package))
            return;
        const std::string unique = strNombreUnico();
        work = QLG_FIC::strComponerRuta(platform::tempFolder(), unique);
        if (!QLG_FIC::booCrearRuta(work)) {
            fail(runtime::systemText("updates.cin.cannotCreate", {work}));
            return;
        }
        {
            platform::clsCompresorZip zip;
            if (!zip.booDescomprimir(package, work)) {
                const std::string why = zip.strUltimoError();
                fail(runtime::systemText("updates.cin.cannotUnpack", {package}) + (why.empty() ? "" : "\r\n\r\n" + why));
                return;
            }
        }
        const std::string index = QLG_FIC::strComponerRuta(work, "A00000.DAT");
        if (!QLG_FIC::booExisteFichero(index)) {
            fail(runtime::systemText("updates.cin.noIndex", {index}));
            return;
        }
        // Every line is read and checked before the destination is touched.
        std::vector<EntradaIndice> lines;
        std::string refused;
        std::ifstream in(index, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The index is text of the system's code page, as every file of the
        // system's format is: its names become the program's text here.
        bool valid = booLeerIndice(platform::toUtf8(platform::CodePage::Ansi, bytes), lines, refused);
        for (const EntradaIndice& entry : lines) {
            std::error_code ec;
            if (valid && !fs::is_regular_file(fs::symlink_status(fs::path(work) / entry.strAlias, ec))) {
                valid = false;
                refused = entry.strAlias + " | " + entry.strNombre + " | " + entry.strSubRuta;
            }
        }
        if (!valid) {
            fail(runtime::systemText("updates.cin.unsafePath", {package, refused}));
            return;
        }
        // The tree there now goes aside, to be removed once the new one is in.
        const auto apartarAnterior = [&] {
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(target, ec))) return true;
            previous = target + ".viejo" + unique;
            fs::rename(target, previous, ec);
            if (!ec) return true;
            previous.clear();
            fail(runtime::systemText("updates.cin.cannotReplace", {destination}));
            return false;
        };
        // A package of no files leaves no destination folder.
        if (lines.empty()) {
            apartarAnterior();
            return;
        }
        // The new tree beside the destination, then swapped in.
        staging = target + ".nuevo" + unique;
        removeTree(staging);
        if (!platform::createFolders(staging)) {
            fail(runtime::systemText("updates.cin.cannotCreate", {staging}));
            return;
        }
        for (const EntradaIndice& entry : lines) {
            fs::path folder = staging;
            for (const std::string& piece :
                 entry.strSubRuta.empty() ? std::vector<std::string>() : splitIndexPath(entry.strSubRuta))
                folder /= piece;
            if (!QLG_FIC::booExisteCarpeta(folder.string()) && !platform::createFolders(folder.string())) {
                fail(runtime::systemText("updates.cin.cannotMakeFolder", {folder.string()}));
                return;
            }
            const std::string source = QLG_FIC::strComponerRuta(work, entry.strAlias);
            if (!QLG_FIC::booCopiarFichero(source, (folder / entry.strNombre).string())) {
                failed = true;
                return;
            }
            QLG_FIC::booBorrarFichero(source);
        }
        if (!apartarAnterior()) return;
        std::error_code ec;
        fs::rename(staging, target, ec);
        if (ec) {
            if (!previous.empty()) fs::rename(previous, target, ec);
            previous.clear();
            fail(runtime::systemText("updates.cin.cannotReplace", {destination}));
            return;
        }
        staging.clear();
    });
    if (failed && !staging.empty()) removeTree(staging);
    removeTree(previous);
    removeTree(work);
    if (failed) {
        platform::MsgBox(runtime::systemText("updates.cin.cannotInstall", {package}), platform::vb::Information);
        return false;
    }
    platform::quietly([&] { QLG_FINI::EscribirClaveIni(mark, "CIN", "HASH", strSello(package)); });
    return true;
}

bool clsInstalacionCIN::booGenerarPaquete_CIN(const std::string& p_strArchivoCIN, const std::string& p_strRutaMetafiles)
{
    const std::string package = p_strArchivoCIN;
    const std::string source =
        p_strRutaMetafiles.empty()
            ? QLG_FIC::strComponerRuta(QLG_FIC::strExtraerRuta(package, false),
                                       QLG_FIC::strExtraerNombreSinExtension(package))
            : runtime::trim(p_strRutaMetafiles);
    const updates::MexlunSettings settings = updates::ajustesMexlun();
    if (settings.strCarpetaDesarrollo.empty() || !QLG_FIC::booExisteCarpeta(settings.strCarpetaDesarrollo) ||
        settings.strMarcaDesarrollo.empty() ||
        !QLG_FIC::booExisteFichero(QLG_FIC::strComponerRuta(settings.strCarpetaDesarrollo, settings.strMarcaDesarrollo)))
        return false;
    if (platform::MsgBox(runtime::systemText("updates.cin.confirmBuild", {package, source}),
                         platform::vb::YesNo | platform::vb::Question) != platform::vb::Yes)
        return false;
    bool failed = false;
    std::string work;
    const auto fail = [&](const std::string& text) {
        platform::MsgBox(text, platform::vb::Information);
        failed = true;
    };
    platform::guarded("booGenerarPaquete_CIN", [&] {
        work = QLG_FIC::strComponerRuta(settings.strCarpetaGeneracion, strNombreUnico());
        if (!QLG_FIC::booCrearRuta(work)) {
            fail(runtime::systemText("updates.cin.cannotCreateWork", {work}));
            return;
        }
        runtime::Collection files;
        if (!QLG_FIC::booObtenerListaArchivos(source, "*.*", files, true, 0, true)) {
            fail(runtime::systemText("updates.cin.cannotList", {source}));
            return;
        }
        const std::string root = withoutFinalSlash(source);
        std::ofstream index(QLG_FIC::strComponerRuta(work, "A00000.DAT"), std::ios::binary | std::ios::trunc);
        std::vector<std::string> members;
        long number = 0;
        for (const runtime::Variant& item : files) {
            std::string path;
            item.toString(path);
            ++number;
            const std::string folder = withoutFinalSlash(QLG_FIC::strExtraerRuta(path, false));
            if (runtime::toUpper(folder).rfind(runtime::toUpper(root), 0) != 0) {
                platform::MsgBox(runtime::systemText("updates.cin.wrongPath", {path}), platform::vb::OKOnly);
                failed = true;
                return;
            }
            std::string subPath = folder.substr(root.size());
            if (!subPath.empty() && subPath.front() == '/') subPath.erase(0, 1);
            subPath = runtime::trim(subPath);
            for (char& c : subPath)
                if (c == '/') c = '\\';
            const std::string alias = strAlias(number);
            const std::string name = QLG_FIC::strExtraerNombreFichero(path);
            // Written in the system's code page: a name it cannot hold would
            // come back as another name.
            std::string line;
            if (!platform::fromUtf8(platform::CodePage::Ansi, alias + " | " + name + " | " + subPath + "\r\n", line)) {
                fail(runtime::systemText("updates.cin.nameOutsideCodePage", {path}));
                return;
            }
            const std::string member = QLG_FIC::strComponerRuta(work, alias);
            if (!QLG_FIC::booCopiarFichero(path, member)) {
                failed = true;
                return;
            }
            index << line;
            members.push_back(member);
        }
        index.close();
        if (QLG_FIC::booExisteFichero(package)) {
            if (platform::MsgBox(runtime::systemText("updates.cin.overwrite", {package}),
                                 platform::vb::YesNo | platform::vb::Question) != platform::vb::Yes) {
                failed = true;
                return;
            }
            if (!QLG_FIC::booBorrarFichero(package)) {
                fail(runtime::systemText("updates.cin.cannotDeletePackage", {package}));
                return;
            }
        }
        platform::clsCompresorZip zip;
        zip.AddFile(QLG_FIC::strComponerRuta(work, "A00000.DAT"));
        for (const std::string& member : members) zip.AddFile(member);
        if (!zip.booComprimir(package)) fail(runtime::systemText("updates.cin.cannotZip", {package}));
    });
    removeTree(work);
    return !failed;
}

void clsInstalacionCIN::GestionarArchivoCIN(const std::string& p_strArchivoCIN, const std::string& p_strRutaMetafiles)
{
    platform::quietly([&] {
        if (QLG_FIC::booExisteFichero(p_strArchivoCIN))
            booInstalarPaquete_CIN(p_strArchivoCIN, p_strRutaMetafiles);
        else
            booGenerarPaquete_CIN(p_strArchivoCIN, p_strRutaMetafiles);
    });
}
