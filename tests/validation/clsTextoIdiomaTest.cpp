// Texts by language and the empty observer interfaces.
#include "validation/clsTextoIdioma.h"
#include "validation/iObservable.h"

#include <gtest/gtest.h>

TEST(clsTextoIdioma, FirstTextOfALanguageStays)
{
    validation::clsTextoIdioma texts;
    EXPECT_EQ(texts.intCount(), 0);
    EXPECT_EQ(texts.strTexto("C"), "");
    // Blanks around the text are dropped on storing, so the lookup below gives "Kaixo".
    texts.Add("E", "  Kaixo  ");
    texts.Add("C", "Hola");
    // Language codes ignore case: "c" is the same language as "C", so this text is dropped and the
    // count stays at 2.
    texts.Add("c", "Adiós");
    EXPECT_EQ(texts.intCount(), 2);
    EXPECT_EQ(texts.strTexto("e"), "Kaixo");
    EXPECT_EQ(texts.strTexto("C"), "Hola");
    EXPECT_EQ(texts.strTexto("F"), "");
}

TEST(iObservable, TheLibrarysClassesKeepNoObservers)
{
    validation::iObservable observable;
    auto observer = std::make_shared<validation::iObserver>();
    observable.addObserver(observer, "A");
    observable.addObserver(observer, "B");
    // These calls have no effect: after two additions the count is still 0, and the change flag is
    // not raised.
    observable.setChanged();
    observable.notifyObservers();
    observer->obsUpdate();
    EXPECT_EQ(observable.countObserver(), 0);
    EXPECT_FALSE(observable.hasChanged());
}
