// Marks kept under text keys.
#include "base/ClsAlmacenarMarcas.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Checks that a ClsAlmacenarMarcas store finds keys whatever their case, keeps the first mark when
// a key comes twice, and can be filled again after Vaciar.
TEST(ClsAlmacenarMarcas, KeepsTheFirstMarkOfAKeyWithoutRegardToCase) {
    ClsAlmacenarMarcas marks;
    marks.AsignarMarca("Factura", "F");
    // The repeated key is refused with a box, so its answer has to be queued before the second
    // AsignarMarca.
    testsupport::ui().answerMessage(platform::vb::OK);
    marks.AsignarMarca("FACTURA", "G");
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Asignar Marca");
    EXPECT_EQ(testsupport::ui().boxes()[0].style, platform::vb::Information);

    std::string mark;
    EXPECT_TRUE(marks.booRecuperarMarca("factura", mark));
    EXPECT_EQ(mark, "F");
}

TEST(ClsAlmacenarMarcas, AnAbsentKeyGivesFalseAndOneSpace) {
    ClsAlmacenarMarcas marks;
    marks.Vaciar();  // on an empty store: nothing happens, nothing is shown
    // Starting from "old" shows that a failed lookup overwrites the caller's text with the space.
    std::string mark = "old";
    EXPECT_FALSE(marks.booRecuperarMarca("none", mark));
    EXPECT_EQ(mark, " ");

    marks.AsignarMarca("a", "1");
    marks.Vaciar();
    EXPECT_FALSE(marks.booRecuperarMarca("a", mark));
    marks.AsignarMarca("a", "2");  // a fresh key again after emptying
    EXPECT_TRUE(marks.booRecuperarMarca("a", mark));
    EXPECT_EQ(mark, "2");
}

}  // namespace
