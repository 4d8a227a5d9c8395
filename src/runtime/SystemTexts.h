// The program's own fixed texts (runtime and platform failures, the boxes of
// the libraries) in Castilian and Basque, from one catalogue compiled into the
// program, so they are there before any database is open. Texts are looked up
// by key in the current language; "%1".."%9" in a text take the arguments.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

// The one switch of the program's language for these texts: the code is
// trimmed and upper-cased, "E" is Basque and every other code Castilian "C".
// The language chosen at start-up and in the main window is set here.
void setSystemLanguage(std::string_view code);
// Told of every setting of the language (true for Basque), so that texts kept
// outside this catalogue, the toolkit's own, follow it; nullptr for none.
using SystemLanguageListener = void (*)(bool basque);
void setSystemLanguageListener(SystemLanguageListener listener);
// "C" or "E".
std::string systemLanguage();

// The text of the key in the current language, its "%n" replaced by the n-th
// argument (the arguments themselves are not scanned again). A key that the
// catalogue lacks comes back as it is, so the box still says something.
std::string systemText(std::string_view key, std::initializer_list<std::string_view> arguments = {});
// The same in the given language ("E" Basque, anything else Castilian), for
// callers that carry their own language code.
std::string systemTextIn(std::string_view language, std::string_view key,
                         std::initializer_list<std::string_view> arguments = {});

// One row of the catalogue, as authored (escapes already decoded).
struct SystemTextEntry {
    std::string key;
    std::string castilian;
    std::string basque;
};
// Every row, in the order of the table; rows that could not be read are in
// `problems` (for the consistency test).
const std::vector<SystemTextEntry>& systemTextEntries();
const std::vector<std::string>& systemTextProblems();

}  // namespace runtime
