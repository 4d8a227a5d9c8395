// A failure of the database layer turned into the failure that an
// operation's guarded step shows.
#include "platform/db/DbFailure.h"

#include <gtest/gtest.h>

namespace {

using db::Error;

// The layer's own errors become failures with the engine's number, and its
// text for the number when the error carries none.
TEST(DbFailure, DatabaseErrorsBecomeFailuresWithTheirNumber)
{
    Error full;
    db::fail(full, db::jet::DiskFull);
    Error bare;
    bare.number = db::jet::Locked;
    const struct {
        const Error& error;
        long number;
        const char* shown;
    } cases[] = {
        {full, db::jet::DiskFull, "No hay suficiente espacio en el disco."},
        {bare, db::jet::Locked, "No se pudo actualizar; bloqueado actualmente."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::failureOf(c.error).number(), c.number);
        EXPECT_EQ(platform::failureOf(c.error).description(), c.shown);
        platform::Failure caught;
        EXPECT_FALSE(platform::catchFailure([&] { platform::check(false, c.error); }, caught));
        EXPECT_EQ(caught.description(), c.shown);
    }
}

}  // namespace
