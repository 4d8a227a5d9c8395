// The file helpers that the print module and the external library add to
// QLG_FIC: appending one file to another, taking a leading block off a file,
// the path of XUQ.INI, and the loader of the ";" definition files. The
// definition files come from outside: long lines are refused and nothing a
// line holds is more than a value.
#include "base/QLG_FIC.h"


#include "base/FileFailure.h"
#include "base/QLG_STR.h"
#include "base/RegionalForms.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "runtime/Error.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace QLG_FIC {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openOrThrow(const std::string& path, const char* mode)
{
    File file(std::fopen(path.c_str(), mode));
    if (!file) throw base::fileFailure(errno, path);
    return file;
}

void writeOrThrow(std::FILE* file, const char* bytes, std::size_t size, const std::string& path)
{
    if (size != 0 && std::fwrite(bytes, 1, size, file) != size) throw base::fileFailure(errno, path);
}

std::string upperTrim(const std::string& text) { return runtime::toUpper(runtime::trim(text)); }

std::string valueText(const runtime::Variant& value)
{
    std::string text;
    value.toString(text);
    return text;
}

// The value of a line in a column given by name (with a header) or by its
// position written as a number (without one).
std::string columnValue(const runtime::Collection& line, const std::string& column, bool byName)
{
    runtime::Variant value;
    runtime::Error error;
    if (byName) {
        platform::check(line.item(std::string_view(column), value, &error), error);
    } else {
        const double position = regional::Val(column);
        if (position < 1 || position > line.count()) platform::raiseFailure(runtime::err::SubscriptOutOfRange);
        platform::check(line.item(static_cast<std::int32_t>(position), value, &error), error);
    }
    return valueText(value);
}

// A failed append leaves the destination as the call found it: cut back to
// its earlier length, or gone when the call made it. The file is closed
// first, so that bytes still buffered cannot land after the cut.
struct AppendUndo {
    File& destination;
    const std::string& path;
    bool existed;
    off_t length;
    bool kept = false;
    ~AppendUndo()
    {
        if (kept) return;
        destination.reset();
        std::error_code ignored;
        if (!existed) std::filesystem::remove(path, ignored);
        else (void)::truncate(path.c_str(), length);
    }
};

}  // namespace

std::string strRutaXuqIni()
{
    const std::string folder = strDirectorioWindows();
    return folder.empty() ? std::string("XUQ.INI") : strComponerRuta(folder, "XUQ.INI");
}

bool booAgregarFichero(const std::string& p_strDestino, const std::string& p_strOrigen,
                       const std::function<void(std::size_t)>& p_alCopiar)
{
    return platform::guarded("booAgregarFichero", [&] {
        File origin = openOrThrow(p_strOrigen, "rb");
        struct stat originInfo {};
        if (::fstat(::fileno(origin.get()), &originInfo) != 0) throw base::fileFailure(errno, p_strOrigen);
        std::error_code absent;
        const bool existed = std::filesystem::exists(p_strDestino, absent);
        File destination = openOrThrow(p_strDestino, "ab");
        struct stat destinationInfo {};
        if (::fstat(::fileno(destination.get()), &destinationInfo) != 0) throw base::fileFailure(errno, p_strDestino);
        // Appended to itself, the copy would read what it has just written
        // until the disk is full.
        if (originInfo.st_dev == destinationInfo.st_dev && originInfo.st_ino == destinationInfo.st_ino)
            throw platform::Failure(runtime::systemText("base.agregarASiMismo", {p_strOrigen}), 75);
        AppendUndo undo{destination, p_strDestino, existed, destinationInfo.st_size};
        // The length is taken once: what is written to the origin while it is
        // copied is not the origin's.
        std::uint64_t left = originInfo.st_size > 0 ? static_cast<std::uint64_t>(originInfo.st_size) : 0;
        std::vector<char> piece(kPiezaAgregar);
        while (left > 0) {
            const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size()));
            const std::size_t read = std::fread(piece.data(), 1, want, origin.get());
            if (read < want) {
                if (std::ferror(origin.get())) throw base::fileFailure(errno ? errno : EIO, p_strOrigen);
                throw platform::Failure(runtime::standardDescription(62), 62);
            }
            writeOrThrow(destination.get(), piece.data(), read, p_strDestino);
            if (p_alCopiar) p_alCopiar(read);
            left -= read;
        }
        if (std::fclose(destination.release()) != 0) throw base::fileFailure(errno, p_strDestino);
        undo.kept = true;
        return true;
    });
}

bool booExtraerCadenaFichero(const std::string& p_strOrigen, const std::string& p_strDestino,
                             std::int32_t p_lngLongitud, std::string& p_strCadena)
{
    booBorrarFichero(p_strDestino);
    p_strCadena.clear();
    if (p_lngLongitud <= 0) {
        std::string failure;
        // The whole file is a copy, and fails as a copy does.
        if (booReemplazarFichero(p_strOrigen, p_strDestino, failure)) return true;
        MostrarFalloCopia(p_strOrigen, p_strDestino, failure);
        return false;
    }
    return platform::guarded("booExtraerCadenaFichero", [&] {
        File source = openOrThrow(p_strOrigen, "rb");
        platform::TempFile beside;
        std::string error;
        if (!beside.createBeside(p_strDestino, ".", ".TMP", &error))
            throw platform::Failure(error, 75);
        File out = openOrThrow(beside.path(), "wb");
        std::string head(static_cast<std::size_t>(p_lngLongitud), '\0');
        const std::size_t first = std::fread(head.data(), 1, head.size(), source.get());
        if (first < head.size() && std::ferror(source.get())) throw base::fileFailure(EIO, p_strOrigen);
        std::string leading;
        if (first == head.size()) leading = platform::toUtf8(platform::CodePage::Ansi, head);
        else writeOrThrow(out.get(), head.data(), first, beside.path());
        std::vector<char> piece(1 << 16);
        for (;;) {
            const std::size_t read = std::fread(piece.data(), 1, piece.size(), source.get());
            if (read == 0) {
                if (std::ferror(source.get())) throw base::fileFailure(EIO, p_strOrigen);
                break;
            }
            writeOrThrow(out.get(), piece.data(), read, beside.path());
        }
        if (std::fclose(out.release()) != 0) throw base::fileFailure(errno, beside.path());
        std::error_code renamed;
        std::filesystem::rename(beside.path(), p_strDestino, renamed);
        if (renamed) throw base::fileFailure(renamed, p_strDestino);
        beside.release();
        p_strCadena = leading;
        return true;
    });
}

void IndexarValores(runtime::Collection& p_colValores, const runtime::Collection& p_colColumnas,
                    runtime::Collection& p_colErrores)
{
    const std::int32_t count = p_colValores.count();
    for (std::int32_t i = 1; i <= count; ++i) {
        if (i > p_colColumnas.count()) continue;
        platform::Failure failure;
        // A repeated column name is refused by the collection: that failure
        // is noted as it comes, without a throw, since outside files repeat
        // names on every line.
        if (!platform::catchFailure(
                [&] {
                    runtime::Variant value;
                    runtime::Variant name;
                    runtime::Error error;
                    if (p_colValores.item(i, value, &error) && p_colColumnas.item(i, name, &error) &&
                        p_colValores.add(value, valueText(name), &error))
                        return true;
                    failure = platform::failureOf(error);
                    return false;
                },
                failure))
            p_colErrores.add(runtime::Variant(runtime::systemText("base.indexarValores", {failure.description()})));
    }
    for (std::int32_t i = 0; i < count; ++i) p_colValores.remove(1);
}

runtime::CollectionPtr colCargarFicheroGenerico(const std::string& p_strFichero, const std::string& p_strSeparador,
                                                const std::string& p_strColumnaGrupo, bool p_booNombresEnPrimeraLinea,
                                                const std::string& p_strColumnaClave, bool p_booCeroSinClave,
                                                const std::string& p_strColumnaFiltro,
                                                const std::string& p_strValorFiltro, runtime::Collection& p_colErrores)
{
    if (!booExisteFichero(p_strFichero)) {
        p_colErrores.add(runtime::Variant(runtime::systemText("base.cargaSinFichero", {p_strFichero})));
        return nullptr;
    }
    auto result = std::make_shared<runtime::Collection>();
    platform::Failure failure;
    // The line a failure stopped at is told with the file: these files come from outside.
    std::size_t lineNumber = 1;
    const bool loaded = platform::catchFailure(
        [&] {
            File file = openOrThrow(p_strFichero, "rb");
            runtime::Collection columns;
            bool haveHeader = false;
            std::string previousGroup;
            runtime::CollectionPtr group;
            std::string raw;
            const auto takeLine = [&](std::string line) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (line.empty()) return;
                if (line.size() > kLineaMaxima) throw platform::Failure(runtime::systemText("base.lineaLarga"), 6);
                auto values = std::make_shared<runtime::Collection>();
                QLG_STR::DescomponerCadena(platform::toUtf8(platform::CodePage::Ansi, line), p_strSeparador, *values,
                                           haveHeader ? static_cast<std::int16_t>(columns.count()) : 0, true, false);
                if (p_booNombresEnPrimeraLinea && !haveHeader) {
                    for (const runtime::Variant& name : *values) columns.add(name);
                    haveHeader = true;
                    return;
                }
                if (p_booNombresEnPrimeraLinea) IndexarValores(*values, columns, p_colErrores);
                const bool byName = p_booNombresEnPrimeraLinea;
                if (!p_strColumnaFiltro.empty()) {
                    if (!byName) platform::raiseFailure(runtime::err::InvalidCall);
                    if (upperTrim(columnValue(*values, p_strColumnaFiltro, true)) != upperTrim(p_strValorFiltro))
                        return;
                }
                std::string key;
                if (!p_strColumnaClave.empty()) {
                    if (!byName) platform::raiseFailure(runtime::err::InvalidCall);
                    key = upperTrim(columnValue(*values, p_strColumnaClave, true));
                    if (p_booCeroSinClave && regional::Val(key) == 0) key.clear();
                    if (!key.empty()) key = "K_" + key;
                }
                runtime::Collection* target = result.get();
                if (!p_strColumnaGrupo.empty()) {
                    const std::string groupKey = "K_" + upperTrim(columnValue(*values, p_strColumnaGrupo, byName));
                    if (!group || groupKey != previousGroup) {
                        group = std::make_shared<runtime::Collection>();
                        runtime::Error error;
                        platform::check(result->add(runtime::Variant(group), groupKey, &error), error);
                        previousGroup = groupKey;
                    }
                    target = group.get();
                }
                runtime::Error error;
                if (key.empty()) platform::check(target->add(runtime::Variant(values), &error), error);
                else platform::check(target->add(runtime::Variant(values), key, &error), error);
            };
            char buffer[1 << 14];
            for (;;) {
                const std::size_t read = std::fread(buffer, 1, sizeof buffer, file.get());
                if (read == 0) {
                    if (std::ferror(file.get())) throw base::fileFailure(EIO, p_strFichero);
                    break;
                }
                for (std::size_t i = 0; i < read; ++i) {
                    if (buffer[i] == '\n') {
                        takeLine(std::move(raw));
                        raw.clear();
                        ++lineNumber;
                    } else if (raw.size() > kLineaMaxima + 1) {
                        throw platform::Failure(runtime::systemText("base.lineaLarga"), 6);
                    } else {
                        raw += buffer[i];
                    }
                }
            }
            takeLine(std::move(raw));
        },
        failure);
    if (loaded) return result;
    p_colErrores.add(runtime::Variant(
        runtime::systemText("base.cargaFallida", {failure.description()}) + " " +
        runtime::systemText("base.cargaLinea", {p_strFichero, std::to_string(lineNumber)})));
    return nullptr;
}

}  // namespace QLG_FIC
