// libzip's error codes told from the catalogue in both languages.
#include "platform/zip/ZipFailure.h"

#include "runtime/SystemTexts.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <cerrno>

namespace {

TEST(ZipFailure, EveryCodeIsToldInBothLanguagesFromTheCatalogue)
{
    for (int code = ZIP_ER_OK; code <= ZIP_ER_CANCELLED + 8; ++code) {
        SCOPED_TRACE(code);
        runtime::setSystemLanguage("C");
        const std::string castilian = platform::causeOfZipError(code, 0);
        runtime::setSystemLanguage("E");
        const std::string basque = platform::causeOfZipError(code, 0);
        runtime::setSystemLanguage("C");
        EXPECT_NE(castilian, basque);
        // A key missing from the catalogue comes back as the key itself.
        EXPECT_EQ(castilian.find("zip.cause"), std::string::npos);
        EXPECT_EQ(castilian.find("cause."), std::string::npos);
        EXPECT_EQ(basque.find("cause."), std::string::npos);
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        EXPECT_EQ(castilian.find(zip_error_strerror(&error)), std::string::npos) << castilian;
        zip_error_fini(&error);
    }
    // A system error libzip kept is the system's cause.
    EXPECT_EQ(platform::causeOfZipError(ZIP_ER_WRITE, ENOSPC), "Disco lleno");
    EXPECT_EQ(platform::causeOfZipError(ZIP_ER_NOZIP, 0), "el archivo no es un archivo comprimido o está dañado");
}

}  // namespace
