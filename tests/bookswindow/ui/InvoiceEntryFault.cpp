// A save of the entry form that fails at a write of the book database
// leaves the stored record as it was and the edits on the screen, so that a
// second Accept saves them: a program of its own, as the failure-injection
// VFS becomes the default of its process.
#include "InvoiceEntryFixture.h"

#include "platform/UserInterface.h"
#include "platform/db/FaultInjection.h"

namespace bookswindowtest {
namespace {

class InvoiceEntryFault : public InvoiceEntryTest {
protected:
    void SetUp() override
    {
        db::testing::installFaultInjection();
        InvoiceEntryTest::SetUp();
    }
};

TEST_F(InvoiceEntryFault, AFailingSaveLosesNeitherTheRecordNorTheEdits)
{
    store(1);
    bookswindowui::F_FACTURA form;
    open(form, 1);
    retype(form, 4, "NOMBRE NUEVO");
    {
        db::testing::ScopedFault fault(db::testing::FaultPoint::Write, 1, db::testing::FaultKind::IoError);
        testsupport::ui().answerMessage(platform::vb::OK);
        click(control(form, "cmd", 0));
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(testsupport::ui().boxes().size(), 1u);
    testsupport::ui().clear();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.DatosGrabados, nullptr);
    EXPECT_EQ(text(box(form, 4)), "NOMBRE NUEVO");
    EXPECT_EQ(read(*stored(1), "LF_COM", "COM_NOMBRE"), "PEREZ LOPEZ JUAN");

    click(control(form, "cmd", 0));
    ASSERT_NE(form.DatosGrabados, nullptr);
    EXPECT_EQ(read(*stored(1), "LF_COM", "COM_NOMBRE"), "NOMBRE NUEVO");
}

}  // namespace
}  // namespace bookswindowtest
