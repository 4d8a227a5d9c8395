// The renumbering dialog on a book table: the present first number offered,
// the choice refused below 1, the same number changing nothing, and a
// renumbering that keeps order and gaps.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "InvoiceFormsFixture.h"
#include "bookswindow/ui/F_CAMB_NUM.h"
#include "platform/db/Database.h"

namespace {

class CambNumTest : public bookswindowtest::InvoiceFormsTest {
protected:
    // Must run before the dialog is shown, since it gives the dialog its database and table. The
    // table has no column but the number, which is all these tests look at.
    void make(const std::vector<int>& numbers)
    {
        db::Error error;
        ASSERT_TRUE(database.create((testsupport::tempRoot() / "libro.db").string(), error));
        ASSERT_TRUE(database.executeNative("CREATE TABLE LIBRO (COM_NUM_REGISTRO INTEGER NOT NULL PRIMARY KEY)", error));
        for (int n : numbers)
            ASSERT_TRUE(database.executeNative("INSERT INTO LIBRO VALUES (" + std::to_string(n) + ")", error));
        dialog.Dtb = &database;
        dialog.strTabla = "LIBRO";
    }
    std::vector<int> numbers()
    {
        std::vector<int> out;
        db::Recordset rs;
        db::Error error;
        EXPECT_TRUE(database.openRecordset("SELECT COM_NUM_REGISTRO FROM LIBRO ORDER BY 1", rs, error));
        for (; !rs.isEOF(); rs.moveNext(error)) {
            std::int64_t n = 0;
            rs.int64(0, n);
            out.push_back(static_cast<int>(n));
        }
        return out;
    }
    // Types the number and accepts; whether the dialog was still open afterwards.
    bool enter(const QString& number)
    {
        // Read inside the callback, while the modal run is still going on; afterwards the dialog's
        // visibility would no longer tell whether the click closed it.
        bool open = false;
        runModal(dialog, [&] {
            auto* box = control<QLineEdit>(dialog, "txtNumero");
            // Selecting the offered number lets the typed one replace it: with 1 offered, typing
            // 10 must give 10 and not a mix of both.
            box->selectAll();
            type(box, number);
            click(control(dialog, "cmd", 0));
            open = dialog.isVisible();
        });
        return open;
    }

    // Declared before the dialog, which holds a plain pointer to it: members are destroyed in
    // reverse order, so the database outlives the dialog.
    db::Database database;
    F_CAMB_NUM dialog;
};

TEST_F(CambNumTest, RenumbersFromTheChosenNumberKeepingOrderAndGaps)
{
    make({1, 2, 5});
    std::string offered;
    runModal(dialog, [&] { offered = text(control(dialog, "txtNumero")); });
    EXPECT_EQ(offered, "1");
    EXPECT_FALSE(enter("10"));
    EXPECT_TRUE(dialog.booAceptar);
    // Every number moves by the same distance, 10 - 1 = 9: 1 becomes 10, 2 becomes 11 and 5
    // becomes 14, so the gap after the second record stays.
    EXPECT_EQ(numbers(), (std::vector<int>{10, 11, 14}));
}

TEST_F(CambNumTest, NumbersBelowOneAreRefusedAndTheSameNumberChangesNothing)
{
    make({100, 101, 120});
    // Text that is no number gets the same message as 0 and negative numbers, and the dialog stays
    // open for another try.
    for (const char* refused : {"0", "-3", "abc"}) {
        SCOPED_TRACE(refused);
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_TRUE(enter(refused));
        EXPECT_EQ(testsupport::ui().boxes().back().text, "El número inicial debe ser mayor o igual a 1");
        EXPECT_EQ(testsupport::ui().boxes().back().title, "Ardenako Kontseilua");
        EXPECT_FALSE(dialog.booAceptar);
    }
    // The present first number closes the dialog like a valid choice, but booAceptar stays false,
    // so a caller can tell that nothing was renumbered.
    EXPECT_FALSE(enter("100"));
    EXPECT_FALSE(dialog.booAceptar);
    EXPECT_EQ(numbers(), (std::vector<int>{100, 101, 120}));
    // "7.4" counts as 7. The shift is 7 - 100 = -93, which takes 101 to 8 and 120 to 27.
    EXPECT_FALSE(enter("7.4"));
    EXPECT_TRUE(dialog.booAceptar);
    EXPECT_EQ(numbers(), (std::vector<int>{7, 8, 27}));
}

TEST_F(CambNumTest, AnEmptyBookCanOnlyBeCancelled)
{
    make({});
    runModal(dialog, [&] {
        // With no records there is no first number to read, so 1 is shown, but both the box and
        // the accept button are disabled.
        EXPECT_EQ(text(control(dialog, "txtNumero")), "1");
        EXPECT_FALSE(control(dialog, "txtNumero")->isEnabled());
        EXPECT_FALSE(control(dialog, "cmd", 0)->isEnabled());
        click(control(dialog, "cmd", 1));
    });
    EXPECT_FALSE(dialog.booAceptar);
}

TEST_F(CambNumTest, CaptionsComeFromTheScreenDefinitionInBasque)
{
    setLanguage("E");
    make({1});
    runModal(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Zenbakikuntza-aldaketa");
        // The ampersand is part of the caption: Qt reads it as the mark of the access key.
        EXPECT_EQ(text(control(dialog, "cmd", 0)), "&Onartu");
        EXPECT_EQ(text(control(dialog, "lbl", 0)), "Liburuaren hasierako zenbakia ezartzea");
    });
}

}  // namespace
