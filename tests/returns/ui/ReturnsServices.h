// The program's managers over the shipped reference database, as the start-up
// installs them for the returns windows, and a user database made from the
// delivered empty one under `root`, holding one declarant. Used by the tests'
// fixture and by the demonstration program.
#pragma once

#include <filesystem>
#include <string>

namespace returnsuitest {

inline constexpr const char* kNif = "B95000001";
inline constexpr const char* kNombre = "ARRASATE IRUDIAK SL";

// False, with the reason, when a database does not open or a manager does not load.
bool installReturnsServices(const std::filesystem::path& root, std::string& problem);
void releaseReturnsServices();
void setReturnsLanguage(const std::string& language);
// A statement on the user database; false with the reason.
bool executeOnUserDatabase(const std::string& sql, std::string& problem);

}  // namespace returnsuitest
