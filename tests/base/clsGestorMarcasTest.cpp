// Marks kept by error code, with a default mark.
#include "base/clsGestorMarcas.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(clsGestorMarcas, GivesTheCodesMarkOrTheDefault) {
    clsGestorMarcas marks;
    EXPECT_EQ(marks.strObtenerMarca(7), "@");
    EXPECT_EQ(marks.strObtenerMarca(-5), "@");
    marks.AgregarMarca(7, "*");
    marks.AgregarMarca(-5, "N");
    EXPECT_EQ(marks.strObtenerMarca(7), "*");
    EXPECT_EQ(marks.strObtenerMarca(8), "@");
    EXPECT_EQ(marks.strObtenerMarca(-5), "N");
    EXPECT_EQ(marks.strObtenerMarca(5), "@");  // K_-5 is not K_5
    marks.strMarcaDefecto = "#";
    EXPECT_EQ(marks.strObtenerMarca(8), "#");
    EXPECT_EQ(marks.strObtenerMarca(7), "*");
}

TEST(clsGestorMarcas, ASecondMarkForACodeIsShownWithAnEmptyTitleAndDropped) {
    clsGestorMarcas marks;
    marks.AgregarMarca(7, "*");
    testsupport::ui().answerMessage(platform::vb::OK);
    marks.AgregarMarca(7, "+");
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "");
    EXPECT_EQ(testsupport::ui().boxes()[0].style, platform::vb::Information);
    EXPECT_EQ(marks.strObtenerMarca(7), "*");
}

}  // namespace
