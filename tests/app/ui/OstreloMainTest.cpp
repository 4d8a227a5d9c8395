#include "app/ui/Mdi.h"
#include "app/ui/OstreloMain.h"

#include <gtest/gtest.h>

#include <QMdiArea>

TEST(Ostrelo, StartsShowsTheMainWindowAndQuitsWhenItCloses) {
    char name[] = "Ostrelo";
    char* argv[] = {name, nullptr};
    bool shown = false;
    int code = runOstrelo(1, argv, [&shown](Mdi& window) {
        shown = window.isVisible() && window.area() != nullptr;
        window.close();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(code, 0);
}
