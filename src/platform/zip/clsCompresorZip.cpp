#include "platform/zip/clsCompresorZip.h"

#include "platform/SharedLibrary.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <zip.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <type_traits>

namespace fs = std::filesystem;

namespace platform {

namespace {

// libzip is opened the first time an archive is written or unpacked, not at
// every start of the program: it brings the cryptography library with it.
struct LibZip {
    decltype(&::zip_close) zip_close;
    decltype(&::zip_discard) zip_discard;
    decltype(&::zip_error_fini) zip_error_fini;
    decltype(&::zip_error_init_with_code) zip_error_init_with_code;
    decltype(&::zip_error_strerror) zip_error_strerror;
    decltype(&::zip_fclose) zip_fclose;
    decltype(&::zip_file_add) zip_file_add;
    decltype(&::zip_file_get_external_attributes) zip_file_get_external_attributes;
    decltype(&::zip_file_set_encryption) zip_file_set_encryption;
    decltype(&::zip_file_strerror) zip_file_strerror;
    decltype(&::zip_fopen_index) zip_fopen_index;
    decltype(&::zip_fread) zip_fread;
    decltype(&::zip_get_num_entries) zip_get_num_entries;
    decltype(&::zip_open) zip_open;
    decltype(&::zip_set_default_password) zip_set_default_password;
    decltype(&::zip_set_file_compression) zip_set_file_compression;
    decltype(&::zip_source_file) zip_source_file;
    decltype(&::zip_source_free) zip_source_free;
    decltype(&::zip_stat_index) zip_stat_index;
    decltype(&::zip_stat_init) zip_stat_init;
    decltype(&::zip_strerror) zip_strerror;
};

const LibZip* loadedLibZip = nullptr;

// False, with the loader's reason, when libzip or one of its functions is
// missing.
bool booCargarLibZip(std::string& p_strError)
{
    static std::once_flag once;
    static LibZip table;
    static std::string failure;
    std::call_once(once, [] {
        SharedLibrary library(OSTRELO_LIBZIP_SONAME);
        const auto load = [&](auto& function, const char* name) { library.load(function, name); };
        load(table.zip_close, "zip_close");
        load(table.zip_discard, "zip_discard");
        load(table.zip_error_fini, "zip_error_fini");
        load(table.zip_error_init_with_code, "zip_error_init_with_code");
        load(table.zip_error_strerror, "zip_error_strerror");
        load(table.zip_fclose, "zip_fclose");
        load(table.zip_file_add, "zip_file_add");
        load(table.zip_file_get_external_attributes, "zip_file_get_external_attributes");
        load(table.zip_file_set_encryption, "zip_file_set_encryption");
        load(table.zip_file_strerror, "zip_file_strerror");
        load(table.zip_fopen_index, "zip_fopen_index");
        load(table.zip_fread, "zip_fread");
        load(table.zip_get_num_entries, "zip_get_num_entries");
        load(table.zip_open, "zip_open");
        load(table.zip_set_default_password, "zip_set_default_password");
        load(table.zip_set_file_compression, "zip_set_file_compression");
        load(table.zip_source_file, "zip_source_file");
        load(table.zip_source_free, "zip_source_free");
        load(table.zip_stat_index, "zip_stat_index");
        load(table.zip_stat_init, "zip_stat_init");
        load(table.zip_strerror, "zip_strerror");
        failure = library.failure();
        if (library.complete()) loadedLibZip = &table;
    });
    if (!loadedLibZip) p_strError = failure;
    return loadedLibZip != nullptr;
}

// Only reached once booCargarLibZip has succeeded.
const LibZip& z() { return *loadedLibZip; }

struct ArchiveCloser {
    void operator()(zip_t* archive) const { z().zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct MemberCloser {
    void operator()(zip_file_t* file) const { z().zip_fclose(file); }
};
using Member = std::unique_ptr<zip_file_t, MemberCloser>;

std::string libraryError(zip_t* archive)
{
    return archive ? z().zip_strerror(archive) : std::string("zip");
}

std::string openError(int code)
{
    zip_error_t error;
    z().zip_error_init_with_code(&error, code);
    std::string text = z().zip_error_strerror(&error);
    z().zip_error_fini(&error);
    return text;
}

// A member that unpacks into a link, a folder or a device is refused: only
// unix-made archives say so, in the high half of the external attributes.
bool isRegularFileMember(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (z().zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    if (system != ZIP_OPSYS_UNIX) return true;
    const mode_t mode = static_cast<mode_t>(attributes >> 16);
    return mode == 0 || S_ISREG(mode);
}

}  // namespace

bool booNombreMiembroSeguro(const std::string& nombre)
{
    if (nombre.empty() || nombre == "." || nombre == "..") return false;
    if (nombre.size() > 255) return false;
    for (const char c : nombre) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

void clsCompresorZip::AddFile(const std::string& p_strFile)
{
    colFiles.push_back(p_strFile);
}

bool clsCompresorZip::booComprimir(const std::string& p_strFile)
{
    m_error.clear();
    // The list is used up by one compression, whatever its outcome.
    std::vector<std::string> files;
    files.swap(colFiles);

    const std::string target = runtime::trim(p_strFile);
    if (target.empty()) {
        m_error = runtime::systemText("zip.noArchiveName");
        return false;
    }
    const fs::path targetPath(target);
    TempFile work;
    std::string why;
    if (!work.create(".zip", ".TMP", targetPath.has_parent_path() ? targetPath.parent_path().string() : ".", &why)) {
        m_error = why;
        MsgBox(m_error, vb::Information, "Comprimir");
        return false;
    }

    if (!booCargarLibZip(m_error)) {
        MsgBox(m_error, vb::Information, "Comprimir");
        return false;
    }
    int code = 0;
    Archive archive(z().zip_open(work.path().c_str(), ZIP_TRUNCATE, &code));
    if (!archive) {
        m_error = openError(code);
        MsgBox(m_error, vb::Information, "Comprimir");
        return false;
    }
    if (!strPassword.empty() && z().zip_set_default_password(archive.get(), strPassword.c_str()) != 0) {
        m_error = libraryError(archive.get());
        MsgBox(m_error, vb::Information, "Comprimir");
        return false;
    }

    std::set<std::string> names;
    for (const std::string& entry : files) {
        const std::string path = runtime::trim(entry);
        if (path.empty()) continue;  // an empty path never reaches the archive
        const std::string name = fs::path(path).filename().string();
        std::error_code ec;
        if (!fs::is_regular_file(path, ec) || !booNombreMiembroSeguro(name)) {
            m_error = runtime::systemText("zip.cannotAdd", {path});
            MsgBox(m_error, vb::Information, "Comprimir");
            return false;
        }
        if (!names.insert(name).second) {
            m_error = runtime::systemText("zip.duplicateName", {name});
            MsgBox(m_error, vb::Information, "Comprimir");
            return false;
        }
        zip_source_t* source = z().zip_source_file(archive.get(), path.c_str(), 0, -1);
        if (!source) {
            m_error = libraryError(archive.get());
            return false;
        }
        const zip_int64_t index = z().zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_GUESS);
        if (index < 0) {
            z().zip_source_free(source);
            m_error = libraryError(archive.get());
            return false;
        }
        if (nivelCompresion != 0 &&
            z().zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                         nivelCompresion) != 0) {
            m_error = libraryError(archive.get());
            return false;
        }
        if (!strPassword.empty() &&
            z().zip_file_set_encryption(archive.get(), static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, nullptr) != 0) {
            m_error = libraryError(archive.get());
            return false;
        }
    }

    // An archive without members is still written, as an empty archive.
    const bool empty = names.empty();
    if (z().zip_close(archive.get()) != 0) {
        m_error = libraryError(archive.get());
        return false;
    }
    archive.release();
    if (empty) {
        // libzip writes no file for an archive without members: an empty zip
        // is its end record alone.
        static const unsigned char endRecord[22] = {0x50, 0x4B, 0x05, 0x06};
        std::FILE* out = std::fopen(work.path().c_str(), "wb");
        const bool written = out && std::fwrite(endRecord, 1, sizeof endRecord, out) == sizeof endRecord;
        if (out && std::fclose(out) != 0) m_error = "zip";
        if (!written || !m_error.empty()) {
            m_error = runtime::systemText("zip.cannotWrite", {target});
            return false;
        }
    }
    std::error_code ec;
    fs::rename(work.path(), targetPath, ec);
    if (ec) {
        m_error = ec.message();
        MsgBox(m_error, vb::Information, "Comprimir");
        return false;
    }
    work.release();
    return true;
}

bool clsCompresorZip::booDescomprimir(const std::string& p_strFileZip, const std::string& p_strCarpetaDestino)
{
    colFiles.clear();
    m_destino.clear();
    m_error.clear();

    auto refuse = [this](std::string text) {
        m_error = std::move(text);
        MsgBox(m_error, vb::Information, "Descomprimir");
        return false;
    };

    const std::string folder = runtime::trim(p_strCarpetaDestino);
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return refuse(runtime::systemText("zip.noFolder", {folder}));

    std::string unavailable;
    if (!booCargarLibZip(unavailable))
        return refuse(runtime::systemText("zip.cannotOpen", {p_strFileZip, unavailable}));
    int code = 0;
    Archive archive(z().zip_open(runtime::trim(p_strFileZip).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) return refuse(runtime::systemText("zip.cannotOpen", {p_strFileZip, openError(code)}));
    if (!strPassword.empty()) z().zip_set_default_password(archive.get(), strPassword.c_str());

    const zip_int64_t count = z().zip_get_num_entries(archive.get(), 0);
    if (count < 0) return refuse(runtime::systemText("zip.cannotOpen", {p_strFileZip, libraryError(archive.get())}));

    // Every member is checked before the first one is written.
    struct Plan {
        zip_uint64_t index;
        std::string name;
        zip_uint64_t size;
    };
    std::vector<Plan> plan;
    std::set<std::string> seen;
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        z().zip_stat_init(&stat);
        if (z().zip_stat_index(archive.get(), index, ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE))
            return refuse(runtime::systemText("zip.cannotOpen", {p_strFileZip, libraryError(archive.get())}));
        const std::string name = stat.name;
        if (!booNombreMiembroSeguro(name) || !isRegularFileMember(archive.get(), index))
            return refuse(runtime::systemText("zip.unsafeMember", {name}));
        if (!seen.insert(name).second) return refuse(runtime::systemText("zip.duplicateName", {name}));
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE && strPassword.empty())
            return refuse(runtime::systemText("zip.encryptedMember", {name}));
        if (stat.size > maximoPorMiembro || total + stat.size > maximoTotal)
            return refuse(runtime::systemText("zip.memberTooLarge", {name}));
        total += stat.size;
        plan.push_back({index, name, stat.size});
    }

    // Written beside their final names and renamed once all are complete.
    std::vector<TempFile> parts;
    for (const Plan& member : plan) {
        TempFile part;
        std::string why;
        if (!part.create(".unzip", ".TMP", folder, &why)) return refuse(why);
        Member in(z().zip_fopen_index(archive.get(), member.index, 0));
        if (!in) return refuse(runtime::systemText("zip.damagedMember", {member.name, libraryError(archive.get())}));
        std::FILE* out = std::fopen(part.path().c_str(), "wb");
        if (!out) return refuse(runtime::systemText("zip.cannotWrite", {part.path()}));
        char buffer[65536];
        zip_uint64_t written = 0;
        bool ok = true;
        for (;;) {
            const zip_int64_t got = z().zip_fread(in.get(), buffer, sizeof buffer);
            if (got < 0) {
                ok = false;
                break;
            }
            if (got == 0) break;
            written += static_cast<zip_uint64_t>(got);
            // The declared size is only a claim: what the data yields counts.
            if (written > member.size || std::fwrite(buffer, 1, static_cast<size_t>(got), out) != static_cast<size_t>(got)) {
                ok = false;
                break;
            }
        }
        if (std::fclose(out) != 0) ok = false;
        if (!ok || written != member.size)
            return refuse(runtime::systemText("zip.damagedMember", {member.name, z().zip_file_strerror(in.get())}));
        parts.push_back(std::move(part));
    }
    for (size_t i = 0; i < plan.size(); ++i) {
        const fs::path destination = fs::path(folder) / plan[i].name;
        fs::rename(parts[i].path(), destination, ec);
        if (ec) return refuse(runtime::systemText("zip.cannotWrite", {destination.string()}));
        parts[i].release();
    }

    for (const Plan& member : plan) colFiles.push_back(member.name);
    m_destino = folder;
    return true;
}

std::string clsCompresorZip::strArchivo(long p_lngNumArchivo) const
{
    if (p_lngNumArchivo < 1 || static_cast<size_t>(p_lngNumArchivo) > colFiles.size() || m_destino.empty()) return {};
    std::string folder = m_destino;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder + "/" + colFiles[static_cast<size_t>(p_lngNumArchivo - 1)];
}

}  // namespace platform
