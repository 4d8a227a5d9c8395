// Helper process of the database tests: opens a database through the layer
// ("exclusive" or "shared"), says "ready" (or "failed <number>") on stdout and
// keeps the file open until its stdin closes.
#include "platform/db/Database.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    db::Database database;
    db::Error error;
    db::OpenOptions options;
    options.exclusive = std::strcmp(argv[2], "exclusive") == 0;
    if (!database.open(argv[1], options, error)) {
        std::cout << "failed " << error.number << std::endl;
        return 1;
    }
    std::cout << "ready" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    return 0;
}
