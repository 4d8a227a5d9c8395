// The backup archive (".XUQ"): a text part in Windows-1252 (a header line of
// 118 characters, then one index line of 63 per stored file, each ended by
// CR LF) followed by every stored file's compressed bytes, back to back. The
// archive comes from outside when it is restored, so the reader refuses any
// field that is not what the writer puts there: sizes that are not numbers,
// a text-part length that is not where the index ends, parts that do not add
// up to the file, names with folder parts, ".." or absolute sub-folders.
// The header's comment field, which nothing shows, carries the archive's
// digest; archives written before it hold the fixed text "Comentario".
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace backup {

inline constexpr std::size_t kAnchoCabecera = 118;
inline constexpr std::size_t kAnchoIndice = 63;
inline constexpr std::size_t kAnchoClave = 40;
inline constexpr std::size_t kAnchoSubRuta = 30;
inline constexpr std::size_t kAnchoNombre = 15;
// Characters 73-112 of the header line: "Comentario" or the digest.
inline constexpr std::size_t kInicioResumen = 72;
inline constexpr std::size_t kAnchoResumen = 40;
inline constexpr std::int32_t kMaximoFicheros = 32767;
// Stored parts and their sources are under 1,000,000,000 bytes (9 digits).
inline constexpr std::uint64_t kMaximoTamano = 999999999;

// One index entry: the texts as registered (or as read, trimmed, in UTF-8).
struct EntradaCopia {
    std::string strSubRuta;
    std::string strNombre;
    std::uint64_t lngTamComp = 0;
    std::uint64_t lngTamOrig = 0;
};

// The value as text, trimmed, padded with blanks or cut to exactly `ancho`
// characters (UTF-8 characters, each one byte on disk).
std::string strAjustar(std::string_view texto, std::size_t ancho);

// The whole text part in Windows-1252 with its length in characters 1-10.
// False with the reason when a text cannot be written in that code page.
bool booTextoCabeceras(const std::string& clave, const std::string& fecha, const std::string& hora,
                       const std::vector<EntradaCopia>& entradas, std::string& texto, std::string& motivo);

// What the reader gives back: the stored key (trimmed), the digest ("" when
// the archive carries none), the index and where the data part begins
// (0-based byte offset).
struct IndiceCopia {
    std::string strClave;
    std::string strResumen;
    std::vector<EntradaCopia> entradas;
    std::uint64_t lngInicioDatos = 0;
};

// Reads and checks the text part of an archive of `tamano` bytes. False with
// the reason (a text of the catalogue) when the archive is not well formed;
// the key is not compared here.
bool booLeerIndice(std::istream& archivo, std::uint64_t tamano, IndiceCopia& indice, std::string& motivo);

// The archive's digest: the first 20 bytes of the SHA-512 of every byte of
// the archive but the digest's own field, in 40 small hexadecimal digits.
// Any change of the key, the date, the index or the stored data changes it.
// False when the archive cannot be read or libcrypto cannot digest.
bool booResumenCopia(std::istream& archivo, std::string& resumen);

// The sub-folder of an entry as a relative path ("/" between its parts), or
// false when it holds "..", ".", an absolute part or a drive.
bool booSubRutaSegura(const std::string& subRuta, std::string& relativa);
// A plain file name: no folder separator, not "." or "..", not empty.
bool booNombreSeguro(const std::string& nombre);

}  // namespace backup
