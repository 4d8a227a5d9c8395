// Read-only access to the generated reference database for the text and
// code-list checks: plain SQLite, every value read as text, NULL as absent.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace refdatatexts {

using Row = std::vector<std::optional<std::string>>;

class TextsDatabase {
public:
    // Opens <program folder>/<file> read-only (the reference database unless
    // another, such as the letters' "_DA/DAR13.MDB", is named); ok() tells
    // whether it worked.
    explicit TextsDatabase(const std::string& file = "TQ340R14.MDB");
    ~TextsDatabase();
    TextsDatabase(const TextsDatabase&) = delete;
    TextsDatabase& operator=(const TextsDatabase&) = delete;

    bool ok() const { return db_ != nullptr; }
    const std::string& error() const { return error_; }

    // Runs a fixed statement with text parameters; the rows come back as text.
    std::vector<Row> query(const std::string& sql, const std::vector<std::string>& params = {});
    bool hasTable(const std::string& table);
    std::vector<std::string> columns(const std::string& table);

private:
    sqlite3* db_ = nullptr;
    std::string error_;
};

// Trimmed copy of a text (blanks, tabs, line ends).
std::string trimmed(const std::string& s);
std::string upper(const std::string& s);
// Text of a nullable value, empty for NULL.
std::string text(const std::optional<std::string>& v);
// Describes what is wrong with the {$NAME$} placeholders of a text, or "" when
// every placeholder is well formed: "{$" NAME ("+"|"-" digits)? "$}", NAME a
// registered variable, nothing unbalanced.
std::string placeholderProblem(const std::string& s);

}  // namespace refdatatexts
