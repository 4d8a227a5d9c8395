// Lines of a viewed file as the viewer reads them: each with the byte
// position at which it starts, so the tree keeps positions and the record is
// read again when it is shown. A line ends at CR LF, at a lone CR (as the
// system reads lines) or at a lone LF (as files written here end them); a
// line longer than the display limit is cut there and the rest of it is
// passed over, so a file without line ends cannot fill the memory.
#pragma once

#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace viewer {

// Longest part of a line the viewer keeps; official records are 500 bytes.
inline constexpr std::size_t kLongitudMaximaLinea = 64 * 1024;

class LectorLineas {
public:
    LectorLineas() = default;
    ~LectorLineas();
    LectorLineas(const LectorLineas&) = delete;
    LectorLineas& operator=(const LectorLineas&) = delete;

    bool booAbrir(const std::string& p_strRuta);
    void Cerrar();
    bool booAbierto() const { return m_file != nullptr; }
    // The file's length in bytes, taken at opening.
    std::int64_t lngLongitud() const { return m_longitud; }
    // Places the reading at a byte position from 0; false when it cannot be.
    bool booSituar(std::int64_t p_lngPosicion);

    // The next line, without its end; false at the end of the file.
    // p_lngPosicion: where it starts (from 0); p_lngLeidos: its length in the
    // file before any cut.
    bool booLeerLinea(std::string& p_strLinea, std::int64_t& p_lngPosicion, std::int64_t& p_lngLeidos);

private:
    // Refills the buffer; false at the end of the file.
    bool booLlenar();

    std::FILE* m_file = nullptr;
    std::int64_t m_longitud = 0;
    std::int64_t m_posicion = 0;  // of the next byte the caller reads
    std::string m_buffer;
    std::size_t m_inicio = 0;  // next unread byte of the buffer
    std::size_t m_fin = 0;
};

// Whether a line of an online-filing file carries a record: its first seven
// characters, trimmed and in capitals, are "<SUBREG".
bool booLineaSubreg(std::string_view p_strLinea);
// The record an online-filing line carries: the text of the trimmed line
// after its first ">" and before the next "<"; "" when there is none.
std::string strRegistroXML(std::string_view p_strLinea);

}  // namespace viewer
