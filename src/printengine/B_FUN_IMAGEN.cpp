// Records of the page-record file: the three catalogues, the writer of one
// line and the two readers of one line, and the buffered file ends they use.
// A line is converted to Windows-1252 as it is written and back to the
// program's text as it is read; a line of plain ASCII is not converted at all.
#include "printengine/B_FUN_IMAGEN.h"

#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/FailureCause.h"
#include "runtime/Text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace printengine {

namespace {

struct CatalogueRow {
    std::string_view name;
    std::string_view description;
};

constexpr std::array<CatalogueRow, 7> kDOC = {{
    {"CODIGO_APLICACION", "Código de la aplicación"},
    {"VERSION_APLICACION", "Versión de la aplicación"},
    {"VERSION_LIBRERIA", "Versión de la librería de impresión"},
    {"TIPO_EJEMPLAR", "Tipo ejemplar: (I)nt,(A)dmón,(B)orr"},
    {"REFERENCIA", "Referencia de la declaración"},
    {"FECHA", "Fecha de generación"},
    {"HORA", "Hora de generación"},
}};

constexpr std::array<CatalogueRow, 11> kPAG = {{
    {"COD_PAGINA", "Código de la página"},
    {"PREIMPRESO_WMF", "Archivo WMF"},
    {"NUM_CAMPOS", "Número de campos impresos"},
    {"NUM_HOJA", "Número de Hoja"},
    {"DESCRIPCION", "Descripción"},
    {"GRUPO", "Grupo"},
    {"ID_CONTENIDO", "ID Contenido"},
    {"ORIENTACION", "Orientacion"},
    {"ESPECIAL", "Especial"},
    {"IDENTIFICATIVO", "Identificativo"},
    {"ID_PAG_FTO_COMUN", "Id.Pág formato común"},
}};

constexpr std::array<CatalogueRow, 14> kCAM = {{
    {"PX", "Posición X"},
    {"PY", "Posición Y"},
    {"VALOR", "Valor"},
    {"TIPO", "Tipo (TXT,BMP)"},
    {"PARTIDA_CONTADOR", "Partida_Contador"},
    {"PARTIDA_NUMERO", "Partida_Numero"},
    {"PARTIDA_SECUENCIA", "Partida_Secuencia"},
    {"PARTIDA_TIPO", "Partida_Tipo"},
    {"PAGINA_DESGLOSE", "PaginaDesglose"},
    {"TAG", "Tag"},
    {"LISTA_MARCA", "Lista_Marca"},
    {"LISTA_ID", "Lista_ID"},
    {"LISTA_TIPO", "Lista_Tipo"},
    {"LISTA_FTO_COMUN", "Lista_fto_comun"},
}};

// Names a reader meets on nearly every line besides the catalogues'.
constexpr std::array<std::string_view, 1> kOtherNames = {"SEEK"};

// The longest name or description of the catalogues, in bytes.
constexpr std::size_t kCatalogueTextMax = 48;

template <std::size_t N>
constexpr bool fitsCatalogueTexts(const std::array<CatalogueRow, N>& rows)
{
    for (const CatalogueRow& row : rows)
        if (row.name.size() > kCatalogueTextMax || row.description.size() > kCatalogueTextMax) return false;
    return true;
}
static_assert(fitsCatalogueTexts(kDOC) && fitsCatalogueTexts(kPAG) && fitsCatalogueTexts(kCAM));

template <std::size_t N>
PropertyCollection catalogue(const std::array<CatalogueRow, N>& rows)
{
    PropertyCollection col;
    col.reserve(N + 1);
    for (const CatalogueRow& row : rows) col.addStatic(row.name, row.description, std::string());
    return col;
}

bool isAsciiBytes(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// A value as written: apostrophes, double quotes and line breaks blanked, so
// nothing in it can end the value or the line.
void appendBlanked(std::string& line, std::string_view value)
{
    const std::size_t from = line.size();
    line.append(value);
    for (std::size_t i = from; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\'' || c == '"' || c == '\r' || c == '\n') line[i] = ' ';
    }
}

// A name trimmed and in capitals where it stands; names are short and nearly
// always plain ASCII, so this is the reader's hot path. True when the name
// is plain ASCII, and so already its own key.
bool upperInPlace(std::string& name)
{
    bool ascii = true;
    for (char& c : name) {
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
        else if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (!ascii) {
        name = runtime::trimUpper(name);
        return false;
    }
    const std::string_view trimmed = runtime::trimView(name);
    if (trimmed.size() != name.size()) name.assign(std::string(trimmed));
    return true;
}

bool isQuote(char c) { return c == '\'' || c == '"'; }

// True when a trimmed name is plain ASCII without small letters, and so the
// key its upper-casing would give.
bool isOwnKey(std::string_view name)
{
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z')) return false;
    return true;
}

constexpr std::size_t kBufferSize = 1 << 16;
// Reads go straight into the reader's own buffer, which grows for a long line.
constexpr std::size_t kReadSize = 1 << 14;

}  // namespace

// ---------------------------------------------------------------------------

PageRecordOutput::~PageRecordOutput()
{
    close();
}

bool PageRecordOutput::open(const std::string& path, bool append, std::string& error)
{
    close();
    m_file = std::fopen(path.c_str(), append ? "ab" : "wb");
    if (!m_file) {
        error = platform::causeOfSystemError(errno);
        return false;
    }
    if (!m_buffer) m_buffer.reset(new char[kBufferSize]);
    std::setvbuf(m_file, m_buffer.get(), _IOFBF, kBufferSize);
    return true;
}

bool PageRecordOutput::writeLine(std::string_view utf8)
{
    if (!m_file) return false;
    std::string_view bytes = utf8;
    if (!isAsciiBytes(utf8)) {
        m_bytes = platform::fromUtf8Lossy(platform::CodePage::Ansi, utf8);
        bytes = m_bytes;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) return false;
    return std::fwrite("\r\n", 1, 2, m_file) == 2;
}

bool PageRecordOutput::writeRawLine(std::string_view bytes)
{
    if (!m_file) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) return false;
    return std::fwrite("\r\n", 1, 2, m_file) == 2;
}

bool PageRecordOutput::flush()
{
    return m_file && std::fflush(m_file) == 0;
}

bool PageRecordOutput::close()
{
    if (!m_file) return true;
    const bool ok = std::fclose(m_file) == 0;
    m_file = nullptr;
    return ok;
}

// ---------------------------------------------------------------------------

PageRecordReader::~PageRecordReader()
{
    if (m_file) std::fclose(m_file);
}

bool PageRecordReader::open(const std::string& path, std::string& error)
{
    if (m_file) std::fclose(m_file);
    m_file = std::fopen(path.c_str(), "rb");
    if (!m_file) {
        error = platform::causeOfSystemError(errno);
        return false;
    }
    std::fseek(m_file, 0, SEEK_END);
    const long size = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_SET);
    m_size = size < 0 ? 0 : static_cast<std::uint64_t>(size);
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    if (!m_buffer) {
        m_capacity = kReadSize;
        m_buffer.reset(new char[m_capacity]);
    }
    m_at = m_end = 0;
    m_bufferStart = 0;
    return true;
}

bool PageRecordReader::fill()
{
    // Keeps the unread tail, then reads after it.
    if (m_at > 0) {
        std::memmove(m_buffer.get(), m_buffer.get() + m_at, m_end - m_at);
        m_bufferStart += m_at;
        m_end -= m_at;
        m_at = 0;
    }
    if (m_end == m_capacity) {
        // A line longer than the buffer: twice the room, the read part kept.
        std::unique_ptr<char[]> larger(new char[m_capacity * 2]);
        std::memcpy(larger.get(), m_buffer.get(), m_end);
        m_buffer = std::move(larger);
        m_capacity *= 2;
    }
    const std::size_t got = std::fread(m_buffer.get() + m_end, 1, m_capacity - m_end, m_file);
    m_end += got;
    return got > 0;
}

bool PageRecordReader::nextView(std::string_view& bytes, std::uint64_t& position)
{
    if (!m_file) return false;
    std::size_t scanned = m_at;
    for (;;) {
        const void* found = std::memchr(m_buffer.get() + scanned, '\n', m_end - scanned);
        if (found) {
            const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(found) - m_buffer.get());
            position = m_bufferStart + m_at + 1;
            std::size_t stop = lf;
            if (stop > m_at && m_buffer[stop - 1] == '\r') --stop;
            bytes = std::string_view(m_buffer.get() + m_at, stop - m_at);
            m_at = lf + 1;
            return true;
        }
        const std::size_t before = m_end - m_at;
        if (!fill()) {
            if (m_at == m_end) return false;
            // The last line, without a line end.
            position = m_bufferStart + m_at + 1;
            std::size_t stop = m_end;
            if (stop > m_at && m_buffer[stop - 1] == '\r') --stop;
            bytes = std::string_view(m_buffer.get() + m_at, stop - m_at);
            m_at = m_end;
            return true;
        }
        scanned = m_at + before;
    }
}

bool PageRecordReader::nextRaw(std::string& bytes, std::uint64_t& position)
{
    std::string_view view;
    if (!nextView(view, position)) return false;
    bytes.assign(view);
    return true;
}

bool PageRecordReader::next(std::string& line, std::uint64_t& position)
{
    if (!nextRaw(line, position)) return false;
    if (!isAsciiBytes(line)) line = platform::toUtf8(platform::CodePage::Ansi, line);
    return true;
}

bool PageRecordReader::seek(std::uint64_t position)
{
    if (!m_file || position < 1 || position > m_size + 1) return false;
    const std::uint64_t offset = position - 1;
    if (offset >= m_bufferStart && offset <= m_bufferStart + m_end) {
        m_at = static_cast<std::size_t>(offset - m_bufferStart);
        return true;
    }
    if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0) return false;
    m_bufferStart = offset;
    m_at = m_end = 0;
    return true;
}

// ---------------------------------------------------------------------------

namespace B_FUN_IMAGEN {

std::string_view strTextoCatalogo(std::string_view text)
{
    // Every line read adds its names through here, so the texts are grouped
    // by length and a text is compared only with those of its own length,
    // first byte first. Within a length the order is that of field, page,
    // document and other names, so the first catalogue that has a text wins.
    struct Known {
        std::vector<std::string_view> byLength[kCatalogueTextMax + 1];
        void add(std::string_view known)
        {
            std::vector<std::string_view>& same = byLength[known.size()];
            if (std::find(same.begin(), same.end(), known) == same.end()) same.push_back(known);
        }
    };
    static const Known known = [] {
        Known texts;
        auto addRows = [&texts](const auto& rows) {
            for (const CatalogueRow& row : rows) {
                texts.add(row.name);
                texts.add(row.description);
            }
        };
        addRows(kCAM);
        addRows(kPAG);
        addRows(kDOC);
        for (std::string_view name : kOtherNames) texts.add(name);
        return texts;
    }();
    if (text.empty() || text.size() > kCatalogueTextMax) return {};
    for (std::string_view candidate : known.byLength[text.size()])
        if (candidate[0] == text[0] && std::memcmp(candidate.data(), text.data(), text.size()) == 0) return candidate;
    return {};
}

PropertyCollection colPropiedadesDOC() { return catalogue(kDOC); }
PropertyCollection colPropiedadesPAG() { return catalogue(kPAG); }
PropertyCollection colPropiedadesCAM() { return catalogue(kCAM); }

void AgregarPropiedad(PropertyCollection& p_col, std::string_view p_strNombre, std::string_view p_strDescripcion,
                      std::string p_strValor)
{
    platform::guarded("AgregarPropiedad", [&] {
        if (!p_col.add(p_strNombre, p_strDescripcion, std::move(p_strValor))) platform::raiseFailure(457);
    });
}

std::string strLineaRegistro(std::string_view p_strTipo, const PropertyCollection& p_col)
{
    std::string line;
    line.reserve(32 + p_col.size() * 24);
    line.append(p_strTipo);
    line.push_back(':');
    for (const Propiedad& property : p_col) {
        line.push_back(' ');
        line.append(property.strPropiedad);
        line.append("='");
        appendBlanked(line, property.strValor);
        line.push_back('\'');
    }
    return line;
}

bool booGenerarRegistro(PageRecordOutput* p_fichero, std::string_view p_strTipo, const PropertyCollection& p_col,
                        std::vector<std::string>* p_colDestino)
{
    return platform::guarded("booGenerarRegistro", [&] {
        std::string line = strLineaRegistro(p_strTipo, p_col);
        if (p_colDestino) {
            p_colDestino->push_back(std::move(line));
            return true;
        }
        if (!p_fichero || !p_fichero->writeLine(line)) platform::raiseFailure(57);
        return true;
    });
}

bool booDescomponerRegistroImpresion(std::string_view p_strLinea, std::string& p_strTipo,
                                     std::string_view& p_strResto)
{
    p_strTipo.clear();
    p_strResto = {};
    const std::size_t colon = p_strLinea.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    p_strTipo = runtime::trimUpper(p_strLinea.substr(0, colon));
    p_strResto = p_strLinea.substr(colon + 1);
    return true;
}

bool booDescomponerRegistroImpresion(std::string_view p_strLinea, std::string& p_strTipo, std::string& p_strResto)
{
    std::string_view resto;
    const bool ok = booDescomponerRegistroImpresion(p_strLinea, p_strTipo, resto);
    p_strResto.assign(resto);
    return ok;
}

void MostrarNombreRepetido()
{
    // Shown without a throw, since damaged files repeat names on every line.
    runtime::Error repeated;
    repeated.number = 457;
    platform::showFailure(platform::failureOf(repeated), "AgregarPropiedad");
}

std::optional<PropertyCollection> colObtenerValoresRegistro(std::string_view p_strResto)
{
    std::size_t repeated = 0;
    std::optional<PropertyCollection> col = colObtenerValoresRegistro(p_strResto, repeated);
    for (; repeated > 0; --repeated) MostrarNombreRepetido();
    return col;
}

std::optional<PropertyCollection> colObtenerValoresRegistro(std::string_view p_strResto, std::size_t& p_intRepetidos)
{
    const std::string_view line = p_strResto;
    const std::size_t size = line.size();
    PropertyCollection col;
    // Room for the pairs of the line and one more (the index adds SEEK), so
    // a record is one small block however it is used.
    std::size_t quotes = 0;
    for (char c : line) quotes += isQuote(c) ? 1 : 0;
    col.reserve(std::min<std::size_t>(quotes / 2, 64) + 1);
    // The name buffer keeps its room from pair to pair and line to line; a
    // value is copied once, whole, from the line.
    thread_local std::string name;
    name.clear();
    // Set while the name is as its last '=' left it: trimmed, in capitals
    // and plain ASCII, so the collection need not work its key out again.
    bool nameIsKey = false;
    // Whole runs between the characters that mean something are taken at
    // once: a name up to its '=' or quote, a value up to its closing quote.
    std::size_t i = 0;
    while (i < size) {
        std::size_t stop = i;
        while (stop < size && line[stop] != '=' && !isQuote(line[stop])) ++stop;
        // The usual pair, NAME='VALUE' with the name in capitals, needs no
        // buffer: the name is its own key, read where it stands.
        std::string_view key;
        bool direct = false;
        if (name.empty() && stop + 1 < size && line[stop] == '=' && isQuote(line[stop + 1])) {
            key = runtime::trimView(line.substr(i, stop - i));
            direct = isOwnKey(key);
            if (direct) ++stop;
        }
        if (!direct) {
            if (stop != i) {
                name.append(line.substr(i, stop - i));
                nameIsKey = false;
            }
            if (stop == size) break;
            if (line[stop] == '=') {
                nameIsKey = upperInPlace(name);
                i = stop + 1;
                continue;
            }
        }
        const std::size_t valueStart = stop + 1;
        std::size_t close = valueStart;
        while (close < size && !isQuote(line[close])) ++close;
        // A value left open at the end of the line is dropped.
        if (close == size) break;
        std::string value(line.substr(valueStart, close - valueStart));
        bool added = false;
        if (direct) added = col.addKey(key, std::move(value));
        else if (nameIsKey) added = col.addKey(name, std::move(value));
        else added = col.add(name, name, std::move(value));
        // A repeated name is skipped, and shown by the caller.
        if (!added) ++p_intRepetidos;
        name.clear();
        nameIsKey = false;
        i = close + 1;
    }
    return col;
}

bool booValorNulo(std::string_view p_strValor)
{
    return runtime::trimUpper(p_strValor).find("NULL:") != std::string::npos;
}

}  // namespace B_FUN_IMAGEN

}  // namespace printengine
