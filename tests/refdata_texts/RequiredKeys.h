// The keys of the reference database that the program asks for: message
// groups and numbers, error codes with the objects and fields their findings
// name, and the code lists with the columns they are loaded through.
#pragma once

#include <string>
#include <vector>

namespace refdatatexts {

struct MessageKey {
    const char* group;
    int number;
};

struct ErrorUse {
    int code;
    const char* object;
    const char* field;  // "$GENERAL" for a finding on the record as a whole
};

struct CodeList {
    const char* table;
    const char* codeColumn;
    const char* casColumn;
    const char* eusColumn;
    const char* orderColumn;  // "" when the list is read without an order
    bool numericCode;         // codes are read as numbers (leading zeros drop)
    bool mayBeEmpty;
};

const std::vector<MessageKey>& requiredMessages();
const std::vector<ErrorUse>& requiredErrors();
const std::vector<CodeList>& requiredCodeLists();
// Objects that findings point at; each needs a row of MAESTRO_OBJETOS.
const std::vector<std::string>& findingObjects();

}  // namespace refdatatexts
