// A write failure injected at any write of a paste, in the two statements
// that make room or in the insert, leaves the book as it was: no record
// shifted without the pasted one, no gap at the new number.
#include <gtest/gtest.h>

#include <vector>

#include "books/clsLibroFacturas.h"
#include "bookswindow/BooksPanels.h"
#include "bookswindow/InvoicesFixture.h"
#include "platform/db/Database.h"
#include "platform/db/FaultInjection.h"
#include "support/TestEnvironment.h"

namespace {

// Gives each record as "number name", in number order, so that one comparison covers gaps, shifted
// numbers and the name that belongs to each number.
std::vector<std::string> names(db::Database& database)
{
    db::Error error;
    db::Recordset rs;
    EXPECT_TRUE(database.openRecordset("SELECT COM_NUM_REGISTRO, COM_NOMBRE FROM XUQTDAT_LF_EXP ORDER BY 1", rs, error));
    std::vector<std::string> found;
    for (; !rs.isEOF(); rs.moveNext(error)) {
        std::string n, name;
        rs.field(0).toString(n);
        rs.field(1).toString(name);
        found.push_back(n + " " + name);
    }
    return found;
}

// Each round makes a later write fail, from the first to the twelfth. Once `nth` is beyond the
// writes that the paste makes, the fault does not fire and the round checks the successful result
// instead, so both outcomes are compared with a full listing.
TEST(PasteFault, AFailingPasteLeavesTheBookAsItWas)
{
    db::testing::installFaultInjection();
    const std::vector<std::string> before = {"1 A", "2 B", "3 C", "4 D"};
    const std::vector<std::string> after = {"1 A", "2 B", "3 B", "4 C", "5 D"};
    int failures = 0;
    for (int nth = 1; nth <= 12; ++nth) {
        SCOPED_TRACE(nth);
        books::clsLibroFacturas book;
        // Every round starts from its own copy of the template, so a paste that succeeded or
        // failed earlier cannot affect the next one.
        ASSERT_TRUE(book.booAbrir(bookswindowtest::copyTemplate("libro" + std::to_string(nth) + ".mdb")));
        db::Database& database = *book.Dtb();
        db::Error error;
        const char* letters[] = {"A", "B", "C", "D"};
        for (int n = 1; n <= 4; ++n)
            ASSERT_TRUE(database.execute("INSERT INTO XUQTDAT_LF_EXP (COM_NUM_REGISTRO, COM_TIPO_LIBRO, COM_CLAVE_ID, "
                                         "COM_NOMBRE) VALUES (" + std::to_string(n) + ", 'E', 1, '" + letters[n - 1] + "')",
                                         error));
        const runtime::CollectionPtr copied = bookswindow::colRegistroCompleto(database, "XUQTDAT_LF_EXP", 2);
        ASSERT_TRUE(copied);
        // The copy of record 2 gets the number 3 in place of its own. On success B therefore
        // stands at 2 and 3, while the old 3 and 4 become 4 and 5.
        copied->remove("COM_NUM_REGISTRO");
        copied->add(runtime::Variant::makeLong(3), "COM_NUM_REGISTRO");
        bool pasted = false;
        {
            // The fault lives only in this block: the inserts above are made before it exists, and
            // the listing below is read after it is gone.
            db::testing::ScopedFault fault(db::testing::FaultPoint::Write, nth, db::testing::FaultKind::IoError);
            testsupport::ui().answerMessage(platform::vb::OK);
            pasted = bookswindow::booPegarRegistro(database, *book.colDiseñoBD(), "XUQTDAT_LF_EXP", 4,
                                                   bookswindow::destinoPegado(2, 4, 1), *copied);
            // The paste must report failure exactly when the fault fired; swallowing the error
            // would break this line.
            EXPECT_EQ(pasted, !fault.fired());
        }
        // Resets the simulated interface, so an OK left unused by a successful paste does not
        // carry over to the next round.
        testsupport::ui().clear();
        if (!pasted) ++failures;
        EXPECT_EQ(names(database), pasted ? after : before);
    }
    // At least three different writes must have failed. Without this check the loop would also
    // pass if no fault ever fired.
    EXPECT_GT(failures, 2);
}

}  // namespace
