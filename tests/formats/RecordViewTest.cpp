// A record read by character positions: over any bytes (plain, UTF-8, bytes
// that are no UTF-8 at all) every slice must be the characters the text
// library cuts the record into.
#include "formats/FormatosComun.h"
#include "runtime/Text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The expected text is rebuilt character by character from runtime::characters, so slice and from
// are checked against the text library itself and not against hand-written answers.
TEST(RecordView, SlicesAreTheTextLibrarysCharacters)
{
    // Some literals are split in two, such as "a\xC3\xB1" "b", because a hex escape would take the
    // following b as one more hex digit.
    std::vector<std::string> registros = {"", "PLAIN 0001", "\xC3\xB1", "a\xC3\xB1" "b", "\xE2\x82\xAC" "1",
                                          "\x80", "ab\xC3", "\xF0\x9F\x98\x80x", "\xC3\xC3\xB1", "\xFF\xFE" "a"};
    std::mt19937 azar(340);
    // Pieces may join into one character: "\xC3" followed by "\x80" is valid UTF-8, so a record's
    // length is not its number of pieces. The first three pieces are plain, and the choice below
    // draws from those alone about half the time.
    const std::vector<std::string> piezas = {"A", "7", " ", "\xC3\xB1", "\xC3\x91", "\xE2\x82\xAC", "\x80", "\xC3",
                                             "\xF0\x9F\x98\x80", "\xE2\x82"};
    for (int n = 0; n < 300; ++n) {
        std::string r;
        for (std::size_t i = azar() % 40; i > 0; --i) r += piezas[azar() % (azar() % 2 ? 3 : piezas.size())];
        registros.push_back(r);
    }
    for (const std::string& registro : registros) {
        const std::vector<std::string_view> caracteres = runtime::characters(registro);
        const formats::RecordView vista(registro);
        const auto largo = static_cast<std::int64_t>(caracteres.size());
        ASSERT_EQ(vista.length(), largo) << registro;
        // Positions count from 1, and the loop goes one past the end, where the slice must be
        // empty. An empty record is therefore still tried once, at position 1.
        for (std::int64_t inicio = 1; inicio <= largo + 1; ++inicio) {
            for (const std::int64_t cuantos : {std::int64_t{1}, std::int64_t{2}, std::int64_t{5}, largo}) {
                std::string esperado;
                for (std::int64_t k = inicio; k < inicio + cuantos && k <= largo; ++k)
                    esperado += caracteres[static_cast<std::size_t>(k - 1)];
                ASSERT_EQ(std::string(vista.slice(inicio, cuantos)), esperado)
                    << "[" << registro << "] " << inicio << " " << cuantos;
            }
            std::string resto;
            for (std::int64_t k = inicio; k <= largo; ++k) resto += caracteres[static_cast<std::size_t>(k - 1)];
            ASSERT_EQ(std::string(vista.from(inicio)), resto) << "[" << registro << "] " << inicio;
        }
    }
}

}  // namespace
