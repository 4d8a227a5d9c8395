// A write failure injected while a deletion renumbers the book leaves every
// record and every number as it was. Built only where the database layer's
// failure-injection seam exists.
#include "BooksFixture.h"

#include "books/clsGestorLibros.h"
#include "platform/db/FaultInjection.h"

namespace {

class RenumberFault : public bookstest::BooksTest {};

TEST_F(RenumberFault, FailureInjectedInTheRenumberingLeavesAllEight)
{
    db::testing::installFaultInjection();
    auto book = newBook();
    ASSERT_NE(book, nullptr);
    bookstest::fillNumbered(*book, "XUQTDAT_LF_EXP", 8);
    const std::string path = book->strNombreBD();
    runtime::Collection row;
    row.add(runtime::Variant::makeLong(5), "COM_NUM_REGISTRO");
    {
        db::testing::ScopedFault fault(db::testing::FaultPoint::Write, 1, db::testing::FaultKind::IoError);
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(book->booBorrar("XUQTDAT_LF_EXP", row));
        EXPECT_TRUE(fault.fired());
        EXPECT_EQ(testsupport::ui().boxes().size(), 1u);
        book->Cerrar();
    }
    ASSERT_TRUE(book->booAbrir(path));
    EXPECT_EQ(bookstest::numbered(*book, "XUQTDAT_LF_EXP"),
              (std::vector<std::string>{"1:F1", "2:F2", "3:F3", "4:F4", "5:F5", "6:F6", "7:F7", "8:F8"}));
}

}  // namespace
