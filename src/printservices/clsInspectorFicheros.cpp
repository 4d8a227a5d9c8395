// The data file is Windows-1252; record types are ASCII, so lines are
// compared byte by byte with ASCII capitals and never decoded.
#include "printservices/clsInspectorFicheros.h"

#include "base/FileFailure.h"
#include "base/QLG_FIC.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "runtime/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace printservices {

namespace {

// Size of one read, 65536 bytes. It sets no limit on a line, because a longer one is gathered in
// carry.
constexpr std::size_t kBloque = 1 << 16;

// Changes only a to z; every other byte, accented letters included, comes back as it was.
char mayuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Cuts spaces only, so a tab at either end stays. The result is a view into the caller's bytes and
// is valid only while they are.
std::string_view recortar(std::string_view line)
{
    std::size_t from = 0, to = line.size();
    while (from < to && line[from] == ' ') ++from;
    while (to > from && line[to - 1] == ' ') --to;
    return line.substr(from, to - from);
}

// The line (trimmed) is of one of the types: its first characters, as many
// as the type has, trimmed and in capitals, are the type.
bool booTipoEnLista(std::string_view line, const std::vector<std::string>& types)
{
    // An empty line is of no type, whatever the list holds. An empty type, on the other hand,
    // matches any line that is not empty.
    if (line.empty()) return false;
    for (const std::string& type : types) {
        if (type.size() > line.size()) continue;
        // Trimming can only shorten the head, so a space at its end rules the type out: for type
        // "10" the line "1 0" gives the head "1 ", cut to "1", and the sizes differ.
        const std::string_view head = recortar(line.substr(0, type.size()));
        if (head.size() != type.size()) continue;
        bool same = true;
        // Only the line's side is put in capitals here, so the types must already be in the form
        // tipoGuardado gives them.
        for (std::size_t n = 0; n < head.size() && same; ++n) same = mayuscula(head[n]) == type[n];
        if (same) return true;
    }
    return false;
}

// Brings a type to the form of the file's bytes: trimmed, in the ANSI code page and in capitals.
// Without the conversion an accented type in UTF-8 would differ in length from its bytes in the
// file.
std::string tipoGuardado(const std::string& p_strTipo)
{
    std::string bytes = platform::fromUtf8Lossy(platform::CodePage::Ansi, runtime::trim(p_strTipo));
    for (char& c : bytes) c = mayuscula(c);
    return bytes;
}

void agregar(std::vector<std::string>& list, const std::string& p_strTipo)
{
    platform::quietly([&] {
        const std::string type = tipoGuardado(p_strTipo);
        // Duplicates are looked for in the stored form, so "a" and " A" make one entry.
        if (std::find(list.begin(), list.end(), type) == list.end()) list.push_back(type);
    });
}

// Closes the file on every way out of the reading, a thrown failure included; -1 means nothing was
// opened.
struct Descriptor {
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void clsInspectorFicheros::Clear()
{
    m_lngRegistros = 0;
    // An empty expected type switches the check of the first record off.
    strPrimerRegistroEsperado.clear();
    booIgnorarRegistrosEnBlanco = false;
    m_colIgnorables.clear();
    m_colExcluyentes.clear();
}

void clsInspectorFicheros::AgregarTipoRegistroIgnorable(const std::string& p_strTipo) { agregar(m_colIgnorables, p_strTipo); }

void clsInspectorFicheros::AgregarTipoRegistroExcluyente(const std::string& p_strTipo)
{
    agregar(m_colExcluyentes, p_strTipo);
}

bool clsInspectorFicheros::booProcesarFichero(const std::string& p_strFichero, std::int32_t p_lngMaxRegistros)
{
    // Leaves before the count is reset, so after this false lngRegistrosProcesados still gives the
    // earlier count.
    if (!QLG_FIC::booExisteFichero(p_strFichero)) return false;
    // Becomes true only at the end of the guarded block, so a failure thrown on the way leaves
    // false.
    bool ok = false;
    platform::guarded("booProcesarFichero", [&] {
        Descriptor file;
        file.fd = ::open(runtime::trim(p_strFichero).c_str(), O_RDONLY | O_CLOEXEC);
        if (file.fd < 0) throw base::fileFailure(errno, p_strFichero);
        m_lngRegistros = 0;
        // A list of one, so that booTipoEnLista can test the first record by the same rules as the
        // filters.
        const std::vector<std::string> expected{tipoGuardado(strPrimerRegistroEsperado)};
        const bool checkFirst = !expected.front().empty();
        // Zero or a negative maximum means no limit.
        const bool noMax = p_lngMaxRegistros <= 0;
        const std::unique_ptr<char[]> buffer(new char[kBloque]);
        std::string carry;  // a line cut by the end of a block
        bool stopped = false, failed = false;

        // One line; false when the reading stops.
        auto line = [&](std::string_view raw) {
            // Takes off the CR of a CRLF ending first, since recortar stops at anything but a
            // space and would keep the blanks before it.
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            const std::string_view text = recortar(raw);
            if (booIgnorarRegistrosEnBlanco && text.empty()) return true;
            // Tested before the ignorable types, so a type in both lists ends the run as failed.
            // The assignment sets the flag and its negation gives the false that stops the
            // reading; the line is not counted.
            if (booTipoEnLista(text, m_colExcluyentes)) return !(failed = true);
            if (booTipoEnLista(text, m_colIgnorables)) return true;
            ++m_lngRegistros;
            // "First" means first counted: skipped blank or ignorable lines may come before it. A
            // wrong first record has already been counted, so the count is 1 when this fails.
            if (m_lngRegistros == 1 && checkFirst && !booTipoEnLista(text, expected)) return !(failed = true);
            // With a maximum of 3 the third record is counted and then stops the reading, which is
            // still a success.
            return noMax || m_lngRegistros < p_lngMaxRegistros;
        };

        bool any = false;
        for (;;) {
            const ssize_t got = ::read(file.fd, buffer.get(), kBloque);
            if (got < 0) {
                // A signal that interrupts the read is no failure; the same read is tried again.
                if (errno == EINTR) continue;
                throw base::fileFailure(errno, p_strFichero);
            }
            if (got == 0) break;
            any = true;
            const char* at = buffer.get();
            const char* end = at + got;
            while (at < end) {
                const char* lf = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
                if (!lf) {
                    // Keeps the cut piece until its line break turns up: "AB" at the end of one
                    // block and "C" before the break in the next are passed on as "ABC". A line
                    // longer than a block adds a piece per read.
                    carry.append(at, end);
                    break;
                }
                bool go;
                // A line that lies whole in the block is passed as a view, without a copy.
                if (carry.empty()) {
                    go = line(std::string_view(at, static_cast<std::size_t>(lf - at)));
                } else {
                    carry.append(at, lf);
                    go = line(carry);
                    carry.clear();
                }
                at = lf + 1;
                if (!go) {
                    stopped = true;
                    break;
                }
            }
            if (stopped) break;
        }
        // The last line, when the file does not end with a line break.
        if (!stopped && any && !carry.empty()) line(carry);
        // Stopping at the maximum also sets stopped, so the result rests on failed alone. An empty
        // file succeeds with a count of 0.
        ok = !failed;
    });
    return ok;
}

bool clsInspectorFicheros::booCalculoGeneral_MarcaH(const std::string& p_strFichero, std::int32_t p_lngTopeRegs)
{
    bool mark = false;
    platform::guarded("booCalculoGeneral_MarcaH", [&] {
        // Drops whatever filters the caller had set; the ones set below stay in the object
        // afterwards.
        Clear();
        const std::int32_t limit = p_lngTopeRegs > 0 ? p_lngTopeRegs : 50000;
        booIgnorarRegistrosEnBlanco = true;
        strPrimerRegistroEsperado = "1";
        AgregarTipoRegistroExcluyente("0");
        AgregarTipoRegistroIgnorable("6");
        AgregarTipoRegistroIgnorable("8");
        // One more than the limit is enough to answer; the greatest limit reads the whole file.
        const std::int32_t max = limit == INT32_MAX ? 0 : limit + 1;
        // With a limit of 50000 the reading stops at record 50001 and the mark is true, while a
        // file of exactly 50000 gives false. A file that fails the filters gives false however
        // long it is.
        mark = booProcesarFichero(p_strFichero, max) && m_lngRegistros > limit;
    });
    return mark;
}

}  // namespace printservices
