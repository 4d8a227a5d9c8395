// The accepted records, kept by their place in the data file.

#include "importer/RegistrosImportados.h"

#include "formats/clsProcesadorFicheros.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/TextLineReader.h"
#include "screens/FCC_PAN.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace importer {

namespace {
// Enough for the chain of ancestors of a record and of the next one.
constexpr std::size_t kCache = 32;
}  // namespace

namespace {

// What one byte of the data file becomes: its character in the chosen set,
// then the clean-up every imported text gets. Both go character by
// character, so a line's text is the texts of its bytes one after another,
// and each byte's is found once, by the conversions themselves.
struct ByteText {
    char bytes[4] = {};
    std::uint8_t size = 0;
};
struct ByteTable {
    std::array<ByteText, 256> text;
    // The one byte a byte becomes, and 1 where it becomes more than one: the
    // common case is read off these two without a branch per byte.
    std::array<std::uint8_t, 256> single{};
    std::array<std::uint8_t, 256> longer{};
    // Spaces, digits and letters (most of a record) stay themselves, small
    // letters perhaps becoming capitals, and so may ",-./": a stretch of only
    // those bytes is turned 16 bytes at a time.
    bool plainStretches = false;
    bool capitals = false;     // small letters become capitals
    bool punctuation = false;  // ",-./" stay themselves
};

void findPlainStretches(ByteTable& table)
{
    const auto stays = [&](unsigned from, unsigned to, int shift) {
        for (unsigned b = from; b <= to; ++b)
            if (table.single[b] != b - static_cast<unsigned>(shift) || table.longer[b]) return false;
        return true;
    };
    table.capitals = stays('a', 'z', 0x20);
    table.punctuation = stays(',', '/', 0);
    table.plainStretches =
        stays(' ', ' ', 0) && stays('0', '9', 0) && stays('A', 'Z', 0) && (table.capitals || stays('a', 'z', 0));
}

#if defined(__SSE2__)
// Bytes from `low` to `high`: those of them, as 0xFF.
inline __m128i within(__m128i v, char low, char high)
{
    const __m128i above = _mm_sub_epi8(v, _mm_set1_epi8(low));
    return _mm_cmpeq_epi8(_mm_subs_epu8(above, _mm_set1_epi8(static_cast<char>(high - low))), _mm_setzero_si128());
}

// A stretch of 16 plain bytes turned at once; false (nothing written) when
// it holds any other byte.
inline bool plainStretch(const ByteTable& table, const unsigned char* in, char* out)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i small = within(v, 'a', 'z');
    __m128i plain = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), within(v, '0', '9')),
                                 _mm_or_si128(within(v, 'A', 'Z'), small));
    if (table.punctuation) plain = _mm_or_si128(plain, within(v, ',', '/'));
    if (_mm_movemask_epi8(plain) != 0xFFFF) return false;
    const __m128i text = table.capitals ? _mm_sub_epi8(v, _mm_and_si128(small, _mm_set1_epi8(0x20))) : v;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), text);
    return true;
}
#endif

ByteTable byteTable(bool ascii)
{
    ByteTable table;
    for (unsigned b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        std::string texto = ascii ? platform::toUtf8(platform::CodePage::Ansi, platform::oemToAnsi(one))
                                  : platform::toUtf8(platform::CodePage::Ansi, one);
        FCC::booConvertir_Cadena_HOST(texto, true, true, true, true);
        if (texto.empty() || texto.size() > sizeof table.text[b].bytes) throw std::logic_error("byte text");
        texto.copy(table.text[b].bytes, texto.size());
        table.text[b].size = static_cast<std::uint8_t>(texto.size());
        table.single[b] = static_cast<std::uint8_t>(texto[0]);
        table.longer[b] = texto.size() == 1 ? 0 : 1;
    }
    findPlainStretches(table);
    return table;
}

}  // namespace

void decodeRecordInto(std::string_view bytes, bool ascii, std::string& texto)
{
    static const ByteTable ansi = byteTable(false);
    static const ByteTable oem = byteTable(true);
    const ByteTable& table = ascii ? oem : ansi;
    // Nearly every byte stays one byte: a stretch at a time is written where
    // it goes, until a stretch with one that does not.
    constexpr std::size_t kStretch = 16;
    texto.resize(bytes.size());
    char* out = texto.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = 0;
    for (; at + kStretch <= bytes.size(); at += kStretch) {
#if defined(__SSE2__)
        if (table.plainStretches && plainStretch(table, in + at, out + at)) continue;
#endif
        unsigned longer = 0;
        for (std::size_t i = 0; i < kStretch; ++i) {
            out[at + i] = static_cast<char>(table.single[in[at + i]]);
            longer |= table.longer[in[at + i]];
        }
        if (longer) break;
    }
    for (; at < bytes.size(); ++at) {
        const ByteText& t = table.text[in[at]];
        if (t.size != 1) break;
        out[at] = t.bytes[0];
    }
    if (at == bytes.size()) return;
    texto.resize(at);
    for (; at < bytes.size(); ++at) {
        const ByteText& t = table.text[in[at]];
        texto.append(t.bytes, t.size);
    }
}

std::string decodeRecord(const std::string& bytes, bool ascii)
{
    std::string texto;
    decodeRecordInto(bytes, ascii, texto);
    return texto;
}

void recordKeyInto(std::int32_t number, std::string& key)
{
    char digits[16] = {'K', '_'};
    const auto end = std::to_chars(digits + 2, digits + sizeof digits, number).ptr;
    key.assign(digits, end);
}

std::string recordKey(std::int32_t number)
{
    std::string key;
    recordKeyInto(number, key);
    return key;
}

RegistrosImportados::RegistrosImportados() = default;
RegistrosImportados::~RegistrosImportados() = default;

void RegistrosImportados::source(std::string dataFile, bool ascii,
                                 std::shared_ptr<const formats::clsProcesadorFicheros> engine)
{
    m_fichero = std::move(dataFile);
    m_ascii = ascii;
    m_engine = std::move(engine);
    m_reader.reset();
}

void RegistrosImportados::clear()
{
    m_registros.clear();
    m_count = 0;
    m_formatos.clear();
    m_live.clear();
    m_extras.clear();
    m_cache.clear();
    m_cacheNext = 0;
    m_reader.reset();
}

std::int32_t RegistrosImportados::find(std::int32_t clave) const
{
    // Keys grow with the file, so the records are in the order of their keys;
    // the key asked for is nearly always that of the last record.
    if (m_count > 0 && at(count() - 1).clave == clave) return count() - 1;
    std::int32_t low = 0;
    std::int32_t high = count();
    while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (at(middle).clave < clave) low = middle + 1;
        else high = middle;
    }
    if (low == count() || at(low).clave != clave) return -1;
    return low;
}

void RegistrosImportados::add(const Registro& registro, const std::string& formato, runtime::CollectionPtr colMac,
                              std::uint64_t cambiosIniciales, const std::string* texto)
{
    Registro nuevo = registro;
    const auto known = std::find(m_formatos.begin(), m_formatos.end(), formato);
    nuevo.formato = static_cast<std::int16_t>(known - m_formatos.begin());
    if (known == m_formatos.end()) m_formatos.push_back(formato);
    if (m_count % kChunk == 0) m_registros.push_back(std::make_unique<Registro[]>(kChunk));
    m_registros[m_count / kChunk][m_count % kChunk] = nuevo;
    ++m_count;
    if (texto) {
        Extra& extra = m_extras[count() - 1];
        extra.hasText = true;
        extra.text = *texto;
    }
    if (colMac) m_live.push_back(Live{count() - 1, std::move(colMac), cambiosIniciales});
}

RegistrosImportados::Extra* RegistrosImportados::extraOf(std::int32_t position)
{
    const auto found = m_extras.find(position);
    return found == m_extras.end() ? nullptr : &found->second;
}

runtime::CollectionPtr RegistrosImportados::release(std::int32_t position)
{
    // The record released is nearly always the last one added.
    auto at = m_live.end();
    while (at != m_live.begin())
        if ((--at)->position == position) break;
    if (at == m_live.end() || at->position != position) return nullptr;
    // Values nobody touched are the file's: nothing to keep.
    if (at->values->changes() == at->baseline) {
        runtime::CollectionPtr valores = std::move(at->values);
        m_live.erase(at);
        return valores;
    }
    Extra* kept = extraOf(position);
    const runtime::CollectionPtr fresh = readBack(position, kept);
    Extra& extra = kept ? *kept : m_extras[position];
    runtime::CollectionPtr valores = std::move(at->values);
    m_live.erase(at);
    const runtime::Collection& live = *valores;
    const auto whole = [&]() -> runtime::CollectionPtr {
        extra.live = std::move(valores);
        extra.whole = true;
        return nullptr;
    };
    if (!fresh || fresh->count() != live.count()) return whole();
    for (std::int32_t i = 1; i <= live.count(); ++i) {
        const runtime::Variant* mine = live.find(i);
        const runtime::Variant* read = fresh->find(i);
        const std::string* mineKey = live.keyAt(i);
        const std::string* readKey = fresh->keyAt(i);
        if ((mineKey == nullptr) != (readKey == nullptr) || (mineKey && *mineKey != *readKey)) return whole();
        if (!runtime::valuesEqual(*mine, *read) || mine->kind() != read->kind()) extra.changes.emplace_back(i, *mine);
    }
    if (!extra.hasText && extra.changes.empty()) m_extras.erase(position);
    return nullptr;
}

runtime::CollectionPtr RegistrosImportados::readBack(std::int32_t position, const Extra* extra)
{
    const Registro& registro = at(position);
    std::string texto;
    if (extra && extra->hasText) {
        texto = extra->text;
    } else {
        if (!m_reader) {
            m_reader = std::make_unique<platform::TextLineReader>();
            std::string error;
            if (!m_reader->open(m_fichero, error)) {
                m_reader.reset();
                throw platform::Failure(error, 53);
            }
        }
        std::string bytes;
        if (!m_reader->seek(registro.posicion) || !m_reader->next(bytes))
            throw platform::Failure(m_fichero, 62);
        texto = decodeRecord(bytes, m_ascii);
    }
    const std::string& formato = formatName(registro.formato);
    if (registro.corregido) {
        runtime::Collection correcciones;
        std::string corregido = m_engine->strCorregirErroresFormato(texto, formato, correcciones);
        if (!corregido.empty()) texto = std::move(corregido);
    }
    auto valores = runtime::Collection::create();
    std::string nombre = formato;
    m_engine->booFTO_MAC(texto, *valores, nombre);
    if (extra)
        for (const auto& [i, valor] : extra->changes) valores->replace(i, valor);
    return valores;
}

runtime::CollectionPtr RegistrosImportados::values(std::int32_t position)
{
    for (auto at = m_live.rbegin(); at != m_live.rend(); ++at)
        if (at->position == position) return at->values;
    Extra* extra = extraOf(position);
    if (extra && extra->live) return extra->live;
    for (const auto& [at, valores] : m_cache)
        if (at == position) return valores;
    runtime::CollectionPtr valores = readBack(position, extra);
    if (m_cache.size() < kCache) {
        m_cache.emplace_back(position, valores);
    } else {
        m_cache[m_cacheNext] = {position, valores};
        m_cacheNext = (m_cacheNext + 1) % kCache;
    }
    return valores;
}

}  // namespace importer
