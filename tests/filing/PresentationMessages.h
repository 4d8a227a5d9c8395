// The presentation manager's message table of the build's reference
// database, in the language asked for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FilingFixture.h"
#include "base/clsGesMSG.h"
#include "platform/db/Database.h"

namespace filingtest {

inline std::unique_ptr<clsGesMSG> presentationMessages(const std::string& p_strIdioma = "C")
{
    auto messages = std::make_unique<clsGesMSG>();
    messages->strTabla = "PRESENTACION_MENSAJES";
    messages->strIdioma = p_strIdioma;
    db::Database database;
    db::Error error;
    EXPECT_TRUE(database.open(referenceDatabase(), db::OpenOptions{}, error)) << error.description;
    EXPECT_TRUE(messages->booCargar(database));
    return messages;
}

}  // namespace filingtest
