// The causes of system errors: every error number is told from the catalogue
// in both languages, never with the operating system's English text.
#include "platform/FailureCause.h"

#include "runtime/SystemTexts.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

namespace vb = platform::vb;

// Linux numbers its errors from 1 up to EHWPOISON (133).
constexpr int kLastErrno = 133;

// Goes through the whole range of error numbers twice over: first the bare cause in each language,
// then the box that a guarded step shows for a file failure with that cause.
TEST(FailureCause, EveryErrorNumberIsToldInBothLanguagesWithoutTheSystemText) {
    auto& ui = testsupport::ui();
    for (int errnum = 1; errnum <= kLastErrno; ++errnum) {
        // Copied into a string at once, because strerror may reuse its buffer on a later call.
        const std::string english = std::strerror(errnum);
        const std::string castilian = platform::causeOfSystemErrorIn("C", errnum);
        const std::string basque = platform::causeOfSystemErrorIn("E", errnum);
        SCOPED_TRACE(english);
        EXPECT_NE(castilian, basque);
        for (const std::string& text : {castilian, basque}) {
            // A key missing from the catalogue comes back as the key itself.
            EXPECT_EQ(text.find('.'), std::string::npos) << text;
            EXPECT_EQ(text.find(english), std::string::npos) << text;
        }
        // What a box shows of a failed file operation.
        for (const char* language : {"C", "E"}) {
            runtime::setSystemLanguage(language);
            // The answer is queued before the step runs, since the box is raised inside guarded.
            ui.answerMessage(vb::OK);
            platform::guarded("Guardar", [&] { throw platform::fileFailure(errnum, "/datos/DAW13.MDB"); });
            // Boxes pile up over the loop, two for each error number, so the newest is the one to
            // look at.
            const std::string shown = ui.boxes().back().text;
            EXPECT_EQ(shown.find(english), std::string::npos) << shown;
            EXPECT_NE(shown.find("'/datos/DAW13.MDB'"), std::string::npos) << shown;
        }
        // The language is shared state: it goes back to Castilian so that later code does not run
        // in Basque.
        runtime::setSystemLanguage("C");
    }
}

TEST(FailureCause, NamesTheCausesTheUserMeets) {
    struct Case {
        int errnum;
        // Several system errors share one runtime number: a full disk, a used-up quota and an
        // oversized file all give 61. The number alone therefore cannot tell the cause, and the
        // text has to.
        int runtimeNumber;
        const char* castilian;
        const char* basque;
    };
    const Case cases[] = {
        {ENOSPC, 61, "Disco lleno", "Diskoa beteta dago"},
        {EDQUOT, 61, "Disco lleno", "Diskoa beteta dago"},
        {EACCES, 70, "Permiso denegado", "Baimena ukatu da"},
        {EROFS, 70, "Permiso denegado: la carpeta es de solo lectura",
         "Baimena ukatu da: karpeta irakurtzeko soilik da"},
        {ENOENT, 53, "No se encontró el archivo", "Ez da aurkitu fitxategia"},
        {ENOTDIR, 76, "una parte de la ruta es un archivo y no una carpeta", "bideko zati bat fitxategi bat da"},
        {ECONNREFUSED, 75, "El servidor ha rechazado la conexión", "Zerbitzariak konexioa baztertu du"},
        {ETIMEDOUT, 75, "Se ha agotado el tiempo de espera", "Itxaronaldia agortu da"},
        {EFBIG, 61, "El archivo es demasiado grande", "Fitxategia handiegia da"},
        {EHWPOISON, 75, "(error del sistema 133)", "(sistemaren 133 akatsa)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errnum);
        // The expected texts are looked for as parts, so a cause may say more than the table does.
        // The last row has no wording of its own and shows its number, 133, instead.
        EXPECT_NE(platform::causeOfSystemErrorIn("C", c.errnum).find(c.castilian), std::string::npos);
        EXPECT_NE(platform::causeOfSystemErrorIn("E", c.errnum).find(c.basque), std::string::npos);
        // The number depends on the error and not on the path, so an empty path will do.
        EXPECT_EQ(platform::fileFailure(c.errnum, "").number(), c.runtimeNumber);
    }
    // This form names no language and uses the current one. It takes a std::error_code, and here
    // the whole text is compared.
    EXPECT_EQ(platform::causeOfSystemError(std::make_error_code(std::errc::no_space_on_device)), "Disco lleno");
}

}  // namespace
