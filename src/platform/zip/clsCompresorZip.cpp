/*
 * Packs files into a zip archive and unpacks an archive into a folder, in both directions through
 * temporary files that are renamed once complete. Packing has two paths: a single large file
 * without password is deflated in blocks and its archive laid out by hand, and the rest goes
 * through libzip. libzip is reached through the table behind z(), so booCargarLibZip must have
 * succeeded before anything calls z(). Unpacking first checks the whole directory, then extracts,
 * then renames. colFiles serves both directions: it is the input list of a compression and, after
 * an extraction, the member names that strArchivo joins to m_destino.
 */
#include "platform/zip/clsCompresorZip.h"

#include "platform/FailureCause.h"
#include "platform/SharedLibrary.h"
#include "platform/TempFile.h"
#include "platform/UserInterface.h"
#include "platform/zip/BlockDeflate.h"
#include "platform/zip/ZipFailure.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <zip.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <type_traits>

namespace fs = std::filesystem;

namespace platform {

namespace {

// libzip is opened the first time an archive is written or unpacked, not at
// every start of the program: it brings the cryptography library with it.
struct LibZip {
    // Each pointer takes its type from the declaration in zip.h, so a call through the table is
    // checked like a direct one. Another libzip function needs a field here and its load line in
    // booCargarLibZip.
    decltype(&::zip_close) zip_close;
    decltype(&::zip_discard) zip_discard;
    decltype(&::zip_error_fini) zip_error_fini;
    decltype(&::zip_error_init_with_code) zip_error_init_with_code;
    decltype(&::zip_error_code_system) zip_error_code_system;
    decltype(&::zip_error_code_zip) zip_error_code_zip;
    decltype(&::zip_error_system_type) zip_error_system_type;
    decltype(&::zip_fclose) zip_fclose;
    decltype(&::zip_file_add) zip_file_add;
    decltype(&::zip_file_get_external_attributes) zip_file_get_external_attributes;
    decltype(&::zip_file_set_encryption) zip_file_set_encryption;
    decltype(&::zip_file_get_error) zip_file_get_error;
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
    decltype(&::zip_get_error) zip_get_error;
};

// Null until the table is complete; set once, inside the call_once below, and never reset.
const LibZip* loadedLibZip = nullptr;

// False, with the loader's reason, when libzip or one of its functions is
// missing.
bool booCargarLibZip(std::string& p_strError)
{
    static std::once_flag once;
    static LibZip table;
    static std::string failure;
    // The loading is tried once per process. A failure is kept too: later calls give the same
    // reason without looking for the library again.
    std::call_once(once, [] {
        SharedLibrary library(OSTRELO_LIBZIP_SONAME);
        const auto load = [&](auto& function, const char* name) { library.load(function, name); };
        load(table.zip_close, "zip_close");
        load(table.zip_discard, "zip_discard");
        load(table.zip_error_fini, "zip_error_fini");
        load(table.zip_error_init_with_code, "zip_error_init_with_code");
        load(table.zip_error_code_system, "zip_error_code_system");
        load(table.zip_error_code_zip, "zip_error_code_zip");
        load(table.zip_error_system_type, "zip_error_system_type");
        load(table.zip_fclose, "zip_fclose");
        load(table.zip_file_add, "zip_file_add");
        load(table.zip_file_get_external_attributes, "zip_file_get_external_attributes");
        load(table.zip_file_set_encryption, "zip_file_set_encryption");
        load(table.zip_file_get_error, "zip_file_get_error");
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
        load(table.zip_get_error, "zip_get_error");
        failure = library.failure();
        // Published only when every function was found, so z() cannot hand out a table with a null
        // entry.
        if (library.complete()) loadedLibZip = &table;
    });
    if (!loadedLibZip) p_strError = failure;
    return loadedLibZip != nullptr;
}

// Only reached once booCargarLibZip has succeeded.
const LibZip& z() { return *loadedLibZip; }

// Discarding drops the pending changes and writes nothing, which is what an early return needs.
// After a successful zip_close the handle is already freed, so the owner must let go of it with
// release().
struct ArchiveCloser {
    void operator()(zip_t* archive) const { z().zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// A member belongs to its open archive, so it has to be closed before the archive is discarded;
// declaring it in a narrower scope than the archive gives that order.
struct MemberCloser {
    void operator()(zip_file_t* file) const { z().zip_fclose(file); }
};
using Member = std::unique_ptr<zip_file_t, MemberCloser>;

// libzip's errors in the user's language, with the system's cause when it
// has one.
std::string errorText(const zip_error_t* error)
{
    // The second number is an errno only for errors of type ZIP_ET_SYS; for others it may be
    // zlib's code or a detail of libzip, so 0 is passed instead.
    const int system = z().zip_error_system_type(error) == ZIP_ET_SYS ? z().zip_error_code_system(error) : 0;
    return causeOfZipError(z().zip_error_code_zip(error), system);
}

std::string libraryError(zip_t* archive)
{
    // Without an archive there is no error to ask for, and the generic internal code is told.
    return archive ? errorText(z().zip_get_error(archive)) : causeOfZipError(ZIP_ER_INTERNAL, 0);
}

// zip_open gives only the code: the system error is errno of its failed call.
std::string openError(int code, int systemError)
{
    // A temporary error object is built only to learn the type of the code. ZIP_ER_OPEN is a
    // system type, so errno is used; ZIP_ER_NOZIP is not, and a leftover errno must not hide it.
    zip_error_t error;
    z().zip_error_init_with_code(&error, code);
    const bool system = z().zip_error_system_type(&error) == ZIP_ET_SYS;
    z().zip_error_fini(&error);
    return causeOfZipError(code, system ? systemError : 0);
}

// What a member unpacks into, as only unix-made archives say, in the high
// half of the external attributes. A mode without type bits (common tools
// write the permissions alone) is a plain file.
enum class MemberKind { File, Link, Folder, Device, Unreadable };

// Reads the unix mode from the upper 16 bits: attributes 0xA1FF0000 give mode 0xA1FF, octal
// 120777, a symbolic link. Attributes that cannot be read get their own kind, so that they are
// refused and not taken for a plain file.
MemberKind memberKind(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (z().zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return MemberKind::Unreadable;
    // For other systems the high half is not a unix mode, so it is not interpreted.
    if (system != ZIP_OPSYS_UNIX) return MemberKind::File;
    const mode_t mode = static_cast<mode_t>(attributes >> 16);
    if ((mode & S_IFMT) == 0 || S_ISREG(mode)) return MemberKind::File;
    if (S_ISLNK(mode)) return MemberKind::Link;
    if (S_ISDIR(mode)) return MemberKind::Folder;
    return MemberKind::Device;
}

// The refusal of a member that is not a plain file, "" for one that is.
std::string memberKindRefusal(zip_t* archive, zip_uint64_t index, const std::string& name)
{
    switch (memberKind(archive, index)) {
    case MemberKind::File: return {};
    case MemberKind::Link: return runtime::systemText("zip.linkMember", {name});
    case MemberKind::Folder: return runtime::systemText("zip.folderMember", {name});
    case MemberKind::Device: return runtime::systemText("zip.deviceMember", {name});
    // Leaves the switch for the general refusal below, which names the member as well.
    case MemberKind::Unreadable: break;
    }
    return runtime::systemText("zip.unsafeMember", {name});
}

struct StdioCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioCloser>;

// Names libzip stores as they are, without the UTF-8 flag or an extra field.
bool isPlainAsciiName(const std::string& name)
{
    // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there.
    // A name such as "año.txt" is not plain and takes the libzip path, which marks its encoding.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
    return true;
}

// Appends the low `bytes` bytes of the value, lowest first, whatever the byte order of the
// machine: 0x04034b50 in 4 bytes becomes 50 4B 03 04. Higher bytes are dropped silently, so the
// caller must know that the value fits.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The modification time in the DOS form of the headers, local time to the
// even second below, as libzip gives it (1980 at the earliest).
void dosDateTime(std::time_t when, std::uint32_t& time, std::uint32_t& date)
{
    std::tm local{};
    localtime_r(&when, &local);
    // The DOS year is counted from 1980 and has no room for earlier ones: a file of 1975 gets
    // 1980-01-01 00:00:00. The whole structure is reset, so no part of the old date remains.
    if (local.tm_year < 80) {
        local = std::tm{};
        local.tm_year = 80;
        local.tm_mday = 1;
    }
    // Hours from bit 11, minutes from bit 5, seconds halved: 15:30:45 is 30720 + 960 + 22 = 31702,
    // which reads back as 15:30:44.
    time = static_cast<std::uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
    // Years since 1980 from bit 9, month from bit 5, then the day: 2024-03-05 is 22528 + 96 + 5 =
    // 22629. tm_mon starts at 0, hence the + 1.
    date = static_cast<std::uint32_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
}

// The failure of the last system call on the file, with its cause: a full
// disk is told as one, not as a file that could not be written.
Failure systemFailure(const std::string& path)
{
    // Must be called right after the failed call, before anything else can change errno. A short
    // write need not set errno, so 0 is told as a general input/output error.
    return fileFailure(errno ? errno : EIO, path);
}

// Below this a member's sizes and offsets fit the headers without Zip64,
// with room for deflate's growth over incompressible data.
constexpr std::uint64_t kThreadedLimit = 0xF0000000u;

// An archive of one file whose deflated data `data` writes through the
// writer given (returning its sums), laid out as libzip lays out the same
// archive: the local header with the CRC and sizes (no data descriptor), the
// data, the central entry of a unix file with its mode, the end record. The
// time and mode are the file's once its data is written. Throws on any
// failure; the caller owns the archive.
using MemberData = std::function<BlockDeflateResult(const BlockWriter&)>;
// Works in one pass over the data: a header with zeros goes out first, then the data, and the real
// values are put over the zeros afterwards. The file must therefore be seekable. An exception
// closes it but leaves its incomplete content for the caller's TempFile to deal with.
void writeOneMemberArchive(const std::string& source, const std::string& name, const std::string& archive, int level,
                           const MemberData& data)
{
    StdioFile out(std::fopen(archive.c_str(), "wb"));
    if (!out) throw systemFailure(archive);
    // The deflate option bits libzip sets for the level.
    const std::uint32_t flags = level <= 2 ? 4u : level >= 8 ? 2u : 0u;
    std::uint32_t time = 0, date = 0;

    // The 26 bytes that the local header and the central entry have in common, so the two cannot
    // disagree. Time and date are captured by reference: the first use writes zeros, the later
    // ones the values set by dosDateTime.
    const auto fields = [&](std::string& record, std::uint32_t crc, std::uint32_t compressed, std::uint32_t size) {
        putLittleEndian(record, 20, 2);  // version needed: deflate
        putLittleEndian(record, flags, 2);
        putLittleEndian(record, 8, 2);  // deflate
        putLittleEndian(record, time, 2);
        putLittleEndian(record, date, 2);
        putLittleEndian(record, crc, 4);
        putLittleEndian(record, compressed, 4);
        putLittleEndian(record, size, 4);
        putLittleEndian(record, static_cast<std::uint32_t>(name.size()), 2);
        putLittleEndian(record, 0, 2);  // no extra field
    };
    const auto put = [&](const std::string& bytes) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), out.get()) != bytes.size()) throw systemFailure(archive);
    };

    // The time and sizes are known at the end: the header is written again then.
    std::string local;
    putLittleEndian(local, 0x04034b50, 4);
    fields(local, 0, 0, 0);
    local += name;
    put(local);

    const BlockDeflateResult deflated = data([&](const unsigned char* bytes, std::size_t count) {
        if (std::fwrite(bytes, 1, count, out.get()) != count) throw systemFailure(archive);
    });
    // The directory starts right after the data. The local header is 30 bytes plus the name, so
    // with an 8-letter name and 1000 deflated bytes it starts at 38 + 1000 = 1038.
    const std::uint64_t directoryAt = local.size() + deflated.compressedSize;
    // Checked again although booEnHilos looked at the size, because the file may have grown since
    // and the deflated size is known only now. It must come before the casts to 32 bits below,
    // which would cut larger values.
    if (deflated.size >= kThreadedLimit || directoryAt >= kThreadedLimit) throw fileFailure(EFBIG, archive);
    struct stat info {};
    if (::stat(source.c_str(), &info) != 0) throw systemFailure(source);
    dosDateTime(info.st_mtime, time, date);
    const auto crc = deflated.crc;
    const auto compressed = static_cast<std::uint32_t>(deflated.compressedSize);
    const auto size = static_cast<std::uint32_t>(deflated.size);

    std::string header;
    fields(header, crc, compressed, size);
    // Skips the 4 signature bytes. The rewritten fields have exactly the length of the first ones,
    // so the name and the data behind them stay untouched.
    if (std::fseek(out.get(), 4, SEEK_SET) != 0) throw systemFailure(archive);
    put(header);
    // Back behind the data; without this the directory would be written over the name and the
    // data.
    if (std::fseek(out.get(), 0, SEEK_END) != 0) throw systemFailure(archive);

    std::string directory;
    putLittleEndian(directory, 0x02014b50, 4);
    putLittleEndian(directory, 0x033F, 2);  // made on unix, by format version 6.3
    fields(directory, crc, compressed, size);
    putLittleEndian(directory, 0, 2);  // no comment
    putLittleEndian(directory, 0, 2);  // disk 0
    putLittleEndian(directory, 0, 2);  // internal attributes
    // The upper half carries the full mode, type bits included: a regular file with 0644 is
    // 0x81A4, stored as 0x81A40000. memberKind reads it back with the opposite shift.
    putLittleEndian(directory, static_cast<std::uint32_t>(info.st_mode) << 16, 4);
    putLittleEndian(directory, 0, 4);  // the local header's offset
    directory += name;
    std::string end;
    putLittleEndian(end, 0x06054b50, 4);
    putLittleEndian(end, 0, 4);  // this disk, the directory's disk
    // The number of entries twice: on this disk and in the whole archive.
    putLittleEndian(end, 1, 2);
    putLittleEndian(end, 1, 2);
    // Both values need the finished directory, name included: 46 bytes plus the name for its size,
    // and its start as computed above.
    putLittleEndian(end, static_cast<std::uint32_t>(directory.size()), 4);
    putLittleEndian(end, static_cast<std::uint32_t>(directoryAt), 4);
    putLittleEndian(end, 0, 2);  // no comment
    put(directory + end);
    // The close flushes the last buffered bytes, so a full disk may show only here. The handle is
    // released first so that its deleter does not close it a second time when this throws.
    if (std::fclose(out.release()) != 0) throw systemFailure(archive);
}

// One file deflated in blocks on several threads.
void writeThreadedArchive(const std::string& source, const std::string& name, const std::string& archive,
                          int level, std::size_t block, unsigned workers)
{
    // The source is opened first, so one that cannot be read fails before the archive is touched.
    StdioFile in(std::fopen(source.c_str(), "rb"));
    if (!in) throw systemFailure(source);
    writeOneMemberArchive(source, name, archive, level, [&](const BlockWriter& write) {
        BlockDeflateOptions options;
        options.level = level;
        options.blockBytes = block;
        options.threads = workers;
        return deflateInBlocks(
            [&](unsigned char* buffer, std::size_t bytes) {
                // fread gives fewer bytes both at the end and on an error, and ferror tells them
                // apart. Without the test a read error would pass for the end and give a valid
                // archive of a cut file.
                const std::size_t got = std::fread(buffer, 1, bytes, in.get());
                if (got < bytes && std::ferror(in.get())) throw systemFailure(source);
                return got;
            },
            write, options);
    });
}

// Head and tail deflated around a middle deflated already, as pieces of
// one stream.
void writeArchiveAroundMiddle(const std::string& source, const std::string& name, const std::string& archive,
                              int level, std::string_view head, const BlockDeflateStream& middle,
                              const BlockDeflateResult& middleSums, std::string_view tail)
{
    // Three deflate pieces go to the same file one after another, so their order here is the order
    // of the content. Only the last piece may end the stream, or a reader would stop before the
    // tail.
    writeOneMemberArchive(source, name, archive, level, [&](const BlockWriter& write) {
        BlockDeflateOptions options;
        options.level = level;
        options.threads = 1;
        BlockDeflateStream first(options, write);
        first.add(head.data(), head.size());
        first.endInput(false);
        // The head must be finished before the middle's bytes are written, so that none of its
        // output follows them.
        BlockDeflateResult sums = first.finish();
        const std::string& deflated = middle.output();
        write(reinterpret_cast<const unsigned char*>(deflated.data()), deflated.size());
        // The sums are joined in the order of the content, since a CRC depends on it: head with
        // middle, then that with the tail.
        sums = joined(sums, middleSums);
        BlockDeflateStream last(options, write);
        last.add(tail.data(), tail.size());
        last.endInput(true);
        return joined(sums, last.finish());
    });
}

// The archive that could not be written, and why.
std::string cannotWrite(const std::string& target, std::exception_ptr caught)
{
    return runtime::systemText("zip.cannotWrite", {target}) + " " + failureOf(caught).description();
}

}  // namespace

// Accepts a bare file name and nothing that could lead out of a folder: "a.txt" passes, while
// "../a.txt", "dir/a.txt" and "C:a.txt" do not. Both directions use it, so an archive packed here
// meets the same name rule when unpacked. Bytes from 0x80 up pass, so UTF-8 names are accepted;
// the limit of 255 counts bytes, not letters.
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

// Nothing is checked here: the path is trimmed and tested when booComprimir uses the list.
void clsCompresorZip::AddFile(const std::string& p_strFile)
{
    colFiles.push_back(p_strFile);
}

// Prepares the temporary file, fills it by one of the two paths and ends in booReemplazar, the
// only step that touches the target. Until then an archive already there under that name stays as
// it was.
bool clsCompresorZip::booComprimir(const std::string& p_strFile)
{
    m_error.clear();
    // The list is used up by one compression, whatever its outcome.
    std::vector<std::string> files;
    files.swap(colFiles);

    const std::string target = runtime::trim(p_strFile);
    fs::path targetPath;
    TempFile work;
    if (!booPrepararDestino(target, targetPath, work)) return false;

    // True only for a list of exactly one file, which is why front() is enough below. This path
    // does not need libzip at all.
    if (booEnHilos(files)) {
        const std::string path = runtime::trim(files.front());
        try {
            writeThreadedArchive(path, fs::path(path).filename().string(), work.path(),
                                 static_cast<int>(nivelCompresion), threadedBlock, threadedWorkers);
        } catch (...) {
            m_error = cannotWrite(target, std::current_exception());
            return false;
        }
        return booReemplazar(work, targetPath);
    }

    if (!booCargarLibZip(m_error)) {
        MsgBox(m_error, vb::Information, "Comprimir");
        return false;
    }
    int code = 0;
    // The temporary file exists already, so ZIP_TRUNCATE tells libzip to disregard its content and
    // start an empty archive.
    Archive archive(z().zip_open(work.path().c_str(), ZIP_TRUNCATE, &code));
    if (!archive) {
        m_error = openError(code, errno);
        MsgBox(m_error, vb::Information, "Comprimir");
        return false;
    }
    if (!strPassword.empty() && z().zip_set_default_password(archive.get(), strPassword.c_str()) != 0) {
        m_error = libraryError(archive.get());
        MsgBox(m_error, vb::Information, "Comprimir");
        return false;
    }

    // Members are stored under their file name without folder, so /a/x.txt and /b/x.txt would both
    // become "x.txt"; the second one is refused.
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
        // Start 0 and length -1 mean the whole file. Its data is read during zip_close, so the
        // source files must stay in place until then.
        zip_source_t* source = z().zip_source_file(archive.get(), path.c_str(), 0, -1);
        if (!source) {
            m_error = libraryError(archive.get());
            return false;
        }
        const zip_int64_t index = z().zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_GUESS);
        if (index < 0) {
            // The archive owns the source only once it was added; after a failure it is still ours
            // to free.
            z().zip_source_free(source);
            m_error = libraryError(archive.get());
            return false;
        }
        // Level 0 sets nothing and leaves libzip's default compression.
        if (nivelCompresion != 0 &&
            z().zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                         nivelCompresion) != 0) {
            m_error = libraryError(archive.get());
            return false;
        }
        // The null password makes libzip use the default one given to the archive above.
        if (!strPassword.empty() &&
            z().zip_file_set_encryption(archive.get(), static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, nullptr) != 0) {
            m_error = libraryError(archive.get());
            return false;
        }
    }

    // An archive without members is still written, as an empty archive.
    const bool empty = names.empty();
    // The members are read, compressed and written here, so most errors of the files show up now.
    // After a failure the handle is still valid: its error can be read and its deleter discards
    // it. After a success it is freed, hence the release() below.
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
        // The text is only a mark that the close failed; the next test replaces it with the full
        // message.
        if (out && std::fclose(out) != 0) m_error = "zip";
        if (!written || !m_error.empty()) {
            m_error = runtime::systemText("zip.cannotWrite", {target});
            return false;
        }
    }
    return booReemplazar(work, targetPath);
}

// Head, middle and tail together are the content of the member file, whose middle the caller has
// deflated already, so that work is not repeated. If the pieces cannot be used, the file itself is
// compressed by booComprimir with the same result for the caller.
bool clsCompresorZip::booComprimirConMedio(const std::string& p_strFile, const std::string& p_strMiembro,
                                           std::string_view p_cabeza, BlockDeflateStream& p_medio,
                                           std::string_view p_cola)
{
    const std::string path = runtime::trim(p_strMiembro);
    // The middle must have been deflated at the level that the header will state, and must not end
    // the deflate stream, because the tail still follows it.
    bool usable = booEnHilos({path}) && p_medio.level() == static_cast<int>(nivelCompresion) &&
                  !p_medio.endsStream();
    BlockDeflateResult medio;
    if (usable) {
        try {
            // Input that was ended before must not be ended again; finish() is called in either
            // case, as it gives the sums.
            if (!p_medio.finished() && !p_medio.ended()) p_medio.endInput(false);
            medio = p_medio.finish();
        } catch (const std::exception&) {
            usable = false;
        }
    }
    std::error_code ec;
    // Head 100, middle 5000 and tail 20 need a file of 5120 bytes. When the size cannot be read,
    // file_size gives the largest value and the comparison fails as well. Only lengths are
    // compared: that the pieces are the file's bytes is up to the caller.
    if (usable && fs::file_size(path, ec) != p_cabeza.size() + medio.size + p_cola.size()) usable = false;
    if (!usable) {
        // Replaces whatever AddFile had collected, so the archive holds this member alone.
        colFiles.assign(1, p_strMiembro);
        return booComprimir(p_strFile);
    }

    m_error.clear();
    colFiles.clear();
    const std::string target = runtime::trim(p_strFile);
    fs::path targetPath;
    TempFile work;
    if (!booPrepararDestino(target, targetPath, work)) return false;
    try {
        writeArchiveAroundMiddle(path, fs::path(path).filename().string(), work.path(),
                                 static_cast<int>(nivelCompresion), p_cabeza, p_medio, medio, p_cola);
    } catch (...) {
        m_error = cannotWrite(target, std::current_exception());
        return false;
    }
    return booReemplazar(work, targetPath);
}

// Fills p_target and p_work for the caller. An empty name only sets m_error, while a temporary
// file that cannot be made is also shown in a box.
bool clsCompresorZip::booPrepararDestino(const std::string& p_strTarget, std::filesystem::path& p_target,
                                         TempFile& p_work)
{
    if (p_strTarget.empty()) {
        m_error = runtime::systemText("zip.noArchiveName");
        return false;
    }
    p_target = p_strTarget;
    return booCrearTemporal(p_work, p_target);
}

bool clsCompresorZip::booCrearTemporal(TempFile& p_work, const std::filesystem::path& p_target)
{
    std::string why;
    // The temporary file is made in the target's own folder because a rename works only within one
    // file system. A bare name such as "a.zip" has no parent path, and "." stands for the current
    // folder.
    if (p_work.create(".zip", ".TMP", p_target.has_parent_path() ? p_target.parent_path().string() : ".", &why))
        return true;
    m_error = why;
    MsgBox(m_error, vb::Information, "Comprimir");
    return false;
}

// Decides whether writeOneMemberArchive can take the job: it knows neither encryption nor several
// members, nor names that need an encoding mark, and it states deflate levels 1 to 9. Anything
// else goes to libzip.
bool clsCompresorZip::booEnHilos(const std::vector<std::string>& p_files) const
{
    if (!strPassword.empty() || nivelCompresion < 1 || nivelCompresion > 9 || p_files.size() != 1) return false;
    const std::string path = runtime::trim(p_files.front());
    const std::string name = fs::path(path).filename().string();
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec) || !booNombreMiembroSeguro(name) || !isPlainAsciiName(name))
        return false;
    const std::uintmax_t size = fs::file_size(path, ec);
    // The lower bound keeps small files on the libzip path; the upper one, 4026531840 bytes,
    // excludes files that could need Zip64. A size that could not be read also answers false.
    return !ec && size >= threadedFrom && size < kThreadedLimit;
}

bool clsCompresorZip::booReemplazar(TempFile& p_work, const std::filesystem::path& p_target)
{
    std::error_code ec;
    // On a POSIX system the rename replaces an existing archive in one step, so other programs see
    // the old one or the new one, never a partial one.
    fs::rename(p_work.path(), p_target, ec);
    if (ec) {
        m_error = causeOfSystemError(ec);
        MsgBox(m_error, vb::Information, "Comprimir");
        return false;
    }
    // The temporary name no longer exists, so the TempFile must stop looking after it.
    p_work.release();
    return true;
}

// Three passes: every member is checked into a plan, every planned member is extracted to a
// temporary file, and then all are renamed. The results of an earlier call are cleared first, and
// new ones are set only at the very end, so after a refusal strArchivo gives "".
bool clsCompresorZip::booDescomprimir(const std::string& p_strFileZip, const std::string& p_strCarpetaDestino)
{
    colFiles.clear();
    m_destino.clear();
    m_error.clear();

    // The facade shows nothing of its own here: the reason waits in
    // strUltimoError for the caller, whose message tells it.
    auto refuse = [this](std::string text) {
        m_error = std::move(text);
        return false;
    };

    const std::string folder = runtime::trim(p_strCarpetaDestino);
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return refuse(runtime::systemText("zip.noFolder", {folder}));

    std::string unavailable;
    if (!booCargarLibZip(unavailable))
        return refuse(runtime::systemText("zip.cannotOpen", {p_strFileZip, unavailable}));
    int code = 0;
    // ZIP_CHECKCONS asks libzip for stricter consistency checks on opening, and an archive that
    // fails them is refused here.
    Archive archive(z().zip_open(runtime::trim(p_strFileZip).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) return refuse(runtime::systemText("zip.cannotOpen", {p_strFileZip, openError(code, errno)}));
    if (!strPassword.empty()) z().zip_set_default_password(archive.get(), strPassword.c_str());

    const zip_int64_t count = z().zip_get_num_entries(archive.get(), 0);
    if (count < 0) return refuse(runtime::systemText("zip.cannotOpen", {p_strFileZip, libraryError(archive.get())}));

    // Every member is checked before the first one is written.
    struct Plan {
        // What the later passes need: the index opens the member, the name is its final one, and
        // the size is the one declared in the directory, against which the data is measured.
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
        // libzip marks in `valid` which fields it filled. Name and size are both used below, so a
        // member lacking either refuses the archive.
        if (z().zip_stat_index(archive.get(), index, ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE))
            return refuse(runtime::systemText("zip.cannotOpen", {p_strFileZip, libraryError(archive.get())}));
        const std::string name = stat.name;
        if (!booNombreMiembroSeguro(name)) return refuse(runtime::systemText("zip.unsafeMember", {name}));
        if (const std::string why = memberKindRefusal(archive.get(), index, name); !why.empty()) return refuse(why);
        // Two members of one name would be renamed onto the same file, and the second would
        // replace the first.
        if (!seen.insert(name).second) return refuse(runtime::systemText("zip.duplicateName", {name}));
        // Told before anything is extracted. A wrong password, by contrast, shows only when the
        // member is opened or read.
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE && strPassword.empty())
            return refuse(runtime::systemText("zip.encryptedMember", {name}));
        // The member's own limit is tested first, so an enormous declared size never enters the
        // sum. With a total limit of 100 and 80 already planned, a member of 30 is refused.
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
        // A plain pointer without an owner: the loop below leaves by break with ok = false, never
        // by return, so that the fclose after it is always reached.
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
            // The loop has to read up to this 0: libzip compares the CRC at the end of the data
            // and reports a mismatch as a failed read.
            if (got == 0) break;
            written += static_cast<zip_uint64_t>(got);
            // The declared size is only a claim: what the data yields counts.
            if (written > member.size || std::fwrite(buffer, 1, static_cast<size_t>(got), out) != static_cast<size_t>(got)) {
                ok = false;
                break;
            }
        }
        if (std::fclose(out) != 0) ok = false;
        // Data that ends short of the declared size is refused as well, although each read
        // succeeded.
        if (!ok || written != member.size)
            return refuse(runtime::systemText("zip.damagedMember", {member.name, errorText(z().zip_file_get_error(in.get()))}));
        parts.push_back(std::move(part));
    }
    // parts[i] belongs to plan[i], since the loop above adds one part per member in the same
    // order. A file already in the folder under a member's name is replaced.
    for (size_t i = 0; i < plan.size(); ++i) {
        const fs::path destination = fs::path(folder) / plan[i].name;
        fs::rename(parts[i].path(), destination, ec);
        if (ec) return refuse(runtime::systemText("zip.cannotWrite", {destination.string()}));
        parts[i].release();
    }

    // Only now are the names and the folder made known, so strArchivo never points to a file that
    // was not put in place.
    for (const Plan& member : plan) colFiles.push_back(member.name);
    m_destino = folder;
    return true;
}

std::string clsCompresorZip::strArchivo(long p_lngNumArchivo) const
{
    // Members count from 1, in archive order. Any other number, or no completed extraction, gives
    // "".
    if (p_lngNumArchivo < 1 || static_cast<size_t>(p_lngNumArchivo) > colFiles.size() || m_destino.empty()) return {};
    std::string folder = m_destino;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Slashes at the end were removed above, so "/tmp/out/" and member 1 "a.txt" give
    // "/tmp/out/a.txt".
    return folder + "/" + colFiles[static_cast<size_t>(p_lngNumArchivo - 1)];
}

}  // namespace platform
