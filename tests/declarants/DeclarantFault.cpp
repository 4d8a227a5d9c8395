// A write that fails midway through a save or a deletion leaves the user
// database as it was.
#include "declarants/clsDeclarante.h"

#include "declarants/DeclarantsFixture.h"

#include "platform/UserInterface.h"
#include "platform/db/FaultInjection.h"

namespace {

using declarants::clsDeclarante;
// Adds fault injection to the shared fixture, so a test here can make database writes fail on
// demand.
class DeclaranteFault : public declarantstest::DeclarantsTest {
protected:
    void SetUp() override
    {
        // Installed before the base fixture does any of its own setup.
        db::testing::installFaultInjection();
        DeclarantsTest::SetUp();
    }
};

TEST_F(DeclaranteFault, AFailingWriteLosesNothing)
{
    clsDeclarante service;
    ASSERT_TRUE(service.booGUARDAR(*declarant("11111111H", "ONE"), true, "C"));
    addReturn("11111111H", "11111111H_20140101000000_001");
    {
        // The fault lasts only for this block; the checks after it read the database with writes
        // working again.
        db::testing::ScopedFault fault(db::testing::FaultPoint::Write, 1, db::testing::FaultKind::IoError);
        // One answer for each of the two failing calls, the deletion and the save.
        testsupport::ui().answerMessage(platform::vb::OK);
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(service.booELIMINAR_NIF("11111111H"));
        EXPECT_FALSE(service.booGUARDAR(*declarant("22222222J", "TWO"), true, "C"));
        // Without this, calls that failed for some other reason would pass for the case meant
        // here.
        EXPECT_TRUE(fault.fired());
        testsupport::ui().clear();
    }
    EXPECT_EQ(rows("SELECT NIF FROM PERSONAS"), std::vector<std::string>{"11111111H"});
    EXPECT_EQ(rows("SELECT NIF FROM DECLARANTES"), std::vector<std::string>{"11111111H"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DECLARACIONES"), std::vector<std::string>{"1"});
    // The deletion must not have removed the return's file on disk either.
    EXPECT_TRUE(std::filesystem::exists(bookFile("11111111H_20140101000000_001")));
    runtime::Collection loaded;
    EXPECT_TRUE(service.booCargar(loaded, "11111111H"));
    EXPECT_EQ(value(loaded, "DECLARANTE", "NOM"), "ONE");
}

}  // namespace
