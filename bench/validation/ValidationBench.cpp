// Validates 1,000,000 mixed tax identifiers (NIF, NIE, CIF, other natural
// persons, wrong check characters and malformed values), each with a new
// validator as the return validation engine does, and once more through one
// validator reused. Reports identifiers per second.
#include "validation/clsValNIF.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t Identifiers = 1000000;

std::vector<std::string> mixedIdentifiers()
{
    const std::string nifLetters = "TRWAGMYFPDXBNJZSQVHLCKE";
    const std::string cifKinds = "ABCDEFGHJNPQRSUVW";
    // The fixed seed makes runs of the same build validate the same list, so their rates can be
    // compared.
    std::mt19937 random(340);
    std::uniform_int_distribution<long> eight(0, 99999999), seven(0, 9999999);
    std::uniform_int_distribution<int> pick(0, 9), letter(0, 25);
    std::vector<std::string> values;
    values.reserve(Identifiers);
    char buffer[32];
    while (values.size() < Identifiers) {
        // One draw from 0 to 9 sets the mix: about 40% NIF, 20% NIE, 20% CIF, 10% lower case with
        // blanks and 10% malformed.
        const int kind = pick(random);
        if (kind < 4) {  // NIF, right letter
            const long n = eight(random);
            // The remainder by 23 picks the letter: 12345678 leaves 14, which gives 12345678Z.
            std::snprintf(buffer, sizeof buffer, "%08ld%c", n, nifLetters[static_cast<std::size_t>(n % 23)]);
        } else if (kind < 6) {  // NIE, right letter
            // X, Y and Z stand for a leading 0, 1 or 2 in the check: Y1234567 is reckoned as
            // 11234567, which leaves 10 and takes the letter X.
            const int prefix = pick(random) % 3;
            const long n = seven(random);
            std::snprintf(buffer, sizeof buffer, "%c%07ld%c", "XYZ"[prefix], n,
                          nifLetters[static_cast<std::size_t>((prefix * 10000000L + n) % 23)]);
        } else if (kind < 8) {  // CIF, any control character
            // The control is a digit or a letter from A to J, drawn without regard to the number,
            // so only some of these are correct.
            std::snprintf(buffer, sizeof buffer, "%c%07ld%c", cifKinds[static_cast<std::size_t>(letter(random) % 17)],
                          seven(random), pick(random) < 5 ? '0' + pick(random) : 'A' + pick(random));
        } else if (kind == 8) {  // wrong letter, lower case, blanks
            // The letter is drawn at random too, so about one in 26 matches its number.
            std::snprintf(buffer, sizeof buffer, " %08ld%c ", eight(random), 'a' + letter(random));
        } else {  // malformed
            // The number is not padded, so the length varies, as in 42-K.
            std::snprintf(buffer, sizeof buffer, "%ld-%c", seven(random), 'A' + letter(random));
        }
        values.emplace_back(buffer);
    }
    return values;
}

const std::vector<std::string>& identifiers()
{
    // Built on the first call and shared by both benchmarks, which call this before their timed
    // loops so that building the list is not measured.
    static const std::vector<std::string> values = mixedIdentifiers();
    return values;
}

void BM_ValidateTaxIdentifiers_NewValidatorEach(benchmark::State& state)
{
    const auto& values = identifiers();
    std::size_t correct = 0;
    for (auto _ : state) {
        for (const std::string& value : values) {
            // Construction and destruction are inside the timed loop; the gap to the other
            // benchmark's rate is what they cost.
            validation::clsValNIF nif(0);
            nif.strValor(value);
            correct += nif.booVal_Correcto();
        }
    }
    // Keeps the count in use, so the compiler cannot drop the validations as work without a
    // result.
    benchmark::DoNotOptimize(correct);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}
BENCHMARK(BM_ValidateTaxIdentifiers_NewValidatorEach)->Unit(benchmark::kMillisecond);

void BM_ValidateTaxIdentifiers_OneValidator(benchmark::State& state)
{
    const auto& values = identifiers();
    std::size_t correct = 0;
    // Made once, before the timing starts; each strValor call gives it the next value.
    validation::clsValNIF nif(0);
    for (auto _ : state) {
        for (const std::string& value : values) {
            nif.strValor(value);
            correct += nif.booVal_Correcto();
        }
    }
    benchmark::DoNotOptimize(correct);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}
BENCHMARK(BM_ValidateTaxIdentifiers_OneValidator)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
