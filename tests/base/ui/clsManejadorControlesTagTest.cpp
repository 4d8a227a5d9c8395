// The print module's binder: its store's declarations and the Tag index.
#include "base/ui/clsManejadorControles.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include "base/ui/CargarMensajes.h"
#include "support/FormTest.h"

namespace {

using testsupport::ui;

// Checks the print variant of the control binder: the property declarations in its store, and
// reading and writing controls through their tags. RecuperarTagControles builds the index from a
// window, and strValorControl then reads with one argument and writes with two. Each test has its
// own binder and, where controls are needed, a local window that is destroyed before it. A box
// needs its answer queued beforehand, and the boxes counted at the end show which calls
// complained.
class TagIndex : public testsupport::FormTest {
protected:
    clsManejadorControles binder{clsMiniGesObj::Variante::Impresion};
};

TEST_F(TagIndex, SeparatorsAreLeftToTheType)
{
    clsMiniGesObj& store = binder.objAlmacen();
    EXPECT_EQ(store.strPropiedadSeparadorBD("OBJ1", "STRNOMBRE"), "'");
    // A yes/no property is quoted like a text; the numeric ones below have no separator.
    EXPECT_EQ(store.strPropiedadSeparadorBD("OBJ1", "BOOCONTROLANCHO"), "'");
    EXPECT_EQ(store.strPropiedadSeparadorBD("OBJ1", "LNGLEFT"), "");
    EXPECT_EQ(store.strPropiedadSeparadorBD("OBJ2", "LNGINDEX"), "");
    EXPECT_EQ(store.strPropiedadValorDefecto("OBJ1", "BOOCONTROLALTO"), "False");
    EXPECT_TRUE(ui().boxes().empty());
}

TEST_F(TagIndex, ARepeatedTagIsShownOnceAndTheFirstControlKeepsIt)
{
    QDialog window;
    auto* first = new QLineEdit(QStringLiteral("  primero  "), &window);
    baseui::setTag(first, "nif");
    auto* second = new QLineEdit(QStringLiteral("segundo"), &window);
    // Blanks and case are dropped when tags are compared, so this one equals "nif" above and the
    // box names it as 'NIF'.
    baseui::setTag(second, " NIF ");
    auto* label = new QLabel(QStringLiteral(" etiqueta "), &window);
    baseui::setTag(label, "Nombre");
    // A control without a tag stays out of the index and raises no box.
    new QLineEdit(QStringLiteral("sin tag"), &window);
    ui().answerMessage(platform::vb::OK);
    binder.RecuperarTagControles(&window);
    ASSERT_EQ(ui().boxes().size(), 1u);
    EXPECT_EQ(ui().boxes()[0].text, "Hay valor de Tag duplicado: 'NIF'.");
    EXPECT_EQ(ui().boxes()[0].style, platform::vb::OKOnly);

    // Reading trims the text, "  primero  " to "primero", while the write further down keeps its
    // blanks.
    EXPECT_EQ(binder.strValorControl("Nif"), "primero");
    EXPECT_EQ(binder.strValorControl("nombre"), "etiqueta");
    binder.strValorControl("NIF", "  con blancos ");
    EXPECT_EQ(first->text().toStdString(), "  con blancos ");
    binder.strValorControl("NOMBRE", "Otra");
    EXPECT_EQ(label->text().toStdString(), "Otra");
    // The write to "NIF" went to the first control only, so the duplicate still has its own text.
    EXPECT_EQ(second->text().toStdString(), "segundo");
}

TEST_F(TagIndex, UnknownAndEmptyTags)
{
    QDialog window;
    auto* edit = new QLineEdit(&window);
    baseui::setTag(edit, "NIF");
    // Before the index is built nothing is found.
    ui().answerMessage(platform::vb::OK);
    // The tag is already on the control, but lookups use only the index, so this read opens a box
    // and gives "".
    EXPECT_EQ(binder.strValorControl("NIF"), "");
    binder.RecuperarTagControles(&window);
    // An empty tag is ignored in silence when writing, while the read below reports it, so the
    // three boxes come from two reads and one write.
    binder.strValorControl("", "nada");  // no box, no effect
    ui().answerMessage(platform::vb::OK);
    EXPECT_EQ(binder.strValorControl(""), "");
    ui().answerMessage(platform::vb::OK);
    binder.strValorControl("OTRO", "x");
    EXPECT_EQ(ui().messageTexts(), (std::vector<std::string>{"No se pudo encontrar ningún control con el TAG: 'NIF'",
                                                             "No se pudo encontrar ningún control con el TAG: ''",
                                                             "No se pudo encontrar ningún control con el TAG: 'OTRO'"}));
    EXPECT_EQ(edit->text().toStdString(), "");
}

// The index follows the controls' lifetime: one deleted after the index was
// built is passed over without a box, read as "" and written as nothing,
// while the others answer as before.
TEST_F(TagIndex, AControlDeletedAfterTheIndexWasBuiltIsPassedOver)
{
    QDialog window;
    auto* edit = new QLineEdit(QStringLiteral("valor"), &window);
    baseui::setTag(edit, "NIF");
    auto* label = new QLabel(QStringLiteral("etiqueta"), &window);
    baseui::setTag(label, "NOMBRE");
    auto* kept = new QLineEdit(QStringLiteral(" sigue "), &window);
    baseui::setTag(kept, "OTRO");
    binder.RecuperarTagControles(&window);
    // Deleted while the index still holds their tags; the binder must notice that they are gone
    // and not use the old pointers.
    delete edit;
    delete label;
    for (const char* tag : {"NIF", "nombre"}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(binder.strValorControl(tag), "");
        binder.strValorControl(tag, "nuevo");
    }
    EXPECT_EQ(binder.strValorControl("OTRO"), "sigue");
    // No answer was queued in this test, as no call in it may open a box; a deleted control is
    // thus told apart from an unknown tag, which does.
    EXPECT_TRUE(ui().boxes().empty());
}

}  // namespace
