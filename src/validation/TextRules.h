// The letter classes of the validators that accept ASCII capitals only (plate
// letters, ISIN letters): a character-class check, not a case rule. Trimming,
// capitals and UTF-8 counting are the runtime's (runtime/Text.h).
#pragma once

namespace validation::text {

inline bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
inline bool isLetter(char c) { return isUpperLetter(c) || (c >= 'a' && c <= 'z'); }

}  // namespace validation::text
