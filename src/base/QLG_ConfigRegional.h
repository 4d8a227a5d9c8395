// Start-up check of the decimal symbol: the number and amount conversions of
// the suite accept only "," or "." as decimal mark. Here the program's number
// forms are fixed (decimal comma), so the check passes; it still refuses any
// other symbol, and then ends the program at once, as the start-up expects.
#pragma once

#include <string>

namespace QLG_ConfigRegional {

// Returns when the settings are acceptable; otherwise shows why and ends the
// whole program at once (no unload or termination handling runs).
void ComprobarConfiguracionRegional();

// The check itself on a given decimal symbol: writes 3.25 with it as "#0.00"
// does and takes the third character from the right. True when that is "," or
// "."; otherwise the critical box is shown and the result is false.
bool isAcceptableDecimalSymbol(const std::string& p_strSimboloDecimal);

// The check on a given symbol, ending the program (exit code 1) when refused.
void ComprobarConfiguracionRegional(const std::string& p_strSimboloDecimal);

}  // namespace QLG_ConfigRegional
