#include "viewer/VisorLineas.h"

#include "runtime/Text.h"

#include <cctype>
#include <algorithm>
#include <cstring>

namespace viewer {

LectorLineas::~LectorLineas() { Cerrar(); }

bool LectorLineas::booAbrir(const std::string& p_strRuta)
{
    Cerrar();
    m_file = std::fopen(p_strRuta.c_str(), "rb");
    if (!m_file) return false;
    if (std::fseek(m_file, 0, SEEK_END) == 0) m_longitud = std::ftell(m_file);
    if (m_longitud < 0) m_longitud = 0;
    std::fseek(m_file, 0, SEEK_SET);
    m_posicion = 0;
    m_inicio = m_fin = 0;
    return true;
}

void LectorLineas::Cerrar()
{
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    m_longitud = 0;
    m_posicion = 0;
    m_inicio = m_fin = 0;
}

bool LectorLineas::booSituar(std::int64_t p_lngPosicion)
{
    if (!m_file || p_lngPosicion < 0 || p_lngPosicion > m_longitud) return false;
    if (std::fseek(m_file, static_cast<long>(p_lngPosicion), SEEK_SET) != 0) return false;
    m_posicion = p_lngPosicion;
    m_inicio = m_fin = 0;
    return true;
}

bool LectorLineas::booLlenar()
{
    // Sized to what the file holds past the reading (one byte more sees its
    // end), up to 256 KiB: a short file costs no large zeroed block.
    constexpr std::int64_t kMaximo = 256 * 1024;
    const std::int64_t quedan = std::clamp<std::int64_t>(m_longitud - m_posicion + 1, 4096, kMaximo);
    if (m_buffer.size() < static_cast<std::size_t>(quedan)) m_buffer.resize(static_cast<std::size_t>(quedan));
    m_inicio = 0;
    m_fin = std::fread(m_buffer.data(), 1, m_buffer.size(), m_file);
    return m_fin > 0;
}

bool LectorLineas::booLeerLinea(std::string& p_strLinea, std::int64_t& p_lngPosicion, std::int64_t& p_lngLeidos)
{
    p_strLinea.clear();
    p_lngPosicion = m_posicion;
    p_lngLeidos = 0;
    if (!m_file) return false;
    if (m_inicio == m_fin && !booLlenar()) return false;
    std::int64_t fin = 0;  // bytes of the line's end
    while (fin == 0) {
        if (m_inicio == m_fin && !booLlenar()) break;
        const char* desde = m_buffer.data() + m_inicio;
        const std::size_t quedan = m_fin - m_inicio;
        // The first CR or LF ends the line.
        const char* salto = static_cast<const char*>(std::memchr(desde, '\n', quedan));
        const std::size_t hastaLf = salto ? static_cast<std::size_t>(salto - desde) : quedan;
        if (const void* cr = std::memchr(desde, '\r', hastaLf)) salto = static_cast<const char*>(cr);
        const std::size_t tramo = salto ? static_cast<std::size_t>(salto - desde) : quedan;
        if (p_strLinea.size() < kLongitudMaximaLinea)
            p_strLinea.append(desde, std::min(tramo, kLongitudMaximaLinea - p_strLinea.size()));
        p_lngLeidos += static_cast<std::int64_t>(tramo);
        m_inicio += tramo;
        if (!salto) continue;
        const bool retorno = *salto == '\r';
        ++m_inicio;
        fin = 1;
        // A CR with an LF after it is one line end, the LF perhaps in the next block.
        if (retorno && (m_inicio < m_fin || booLlenar()) && m_buffer[m_inicio] == '\n') {
            ++m_inicio;
            fin = 2;
        }
    }
    m_posicion += p_lngLeidos + fin;
    return true;
}

bool booLineaSubreg(std::string_view p_strLinea)
{
    std::string head(p_strLinea.substr(0, 7));
    for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return runtime::trim(head) == "<SUBREG";
}

std::string strRegistroXML(std::string_view p_strLinea)
{
    const std::string line = runtime::trim(std::string(p_strLinea));
    const std::size_t open = line.find('>');
    if (open == std::string::npos) return {};
    const std::size_t close = line.find('<', open + 1);
    if (close == std::string::npos) return {};
    return line.substr(open + 1, close - open - 1);
}

}  // namespace viewer
