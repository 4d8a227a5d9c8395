// Field marking by the worst finding of a validation: grave dark red and
// underlined whatever the order of findings, warnings orange brown, messages
// and correct fields in the look they had when they were registered.
#include <QLabel>

#include "bookswindow/ui/clsControlCampos.h"
#include "messages/MessagesFixture.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "support/FormTest.h"

namespace {

class ControlCamposTest : public testsupport::FormTest {
protected:
    // The window is the label's parent and deletes it, so tests keep plain pointers. Bold and
    // italic can be preset to show that marking leaves them alone.
    QLabel* label(const char* name, bool bold = false, bool italic = false)
    {
        auto* caption = new QLabel(name, &window);
        QFont font = caption->font();
        font.setBold(bold);
        font.setItalic(italic);
        caption->setFont(font);
        return caption;
    }
    // The colour number carries red in its lowest byte: 192 is red 192 alone, and 16576 is 64 *
    // 256 + 192, red 192 with green 64.
    static std::int32_t fore(const QLabel* l) { return bookswindowui::clsControlCampos::lngColor(l, false); }

    QWidget window;
};

// One marks object serves all the cases in turn, so each case also checks that the marks of the
// one before are gone: the third expects no underline on the label that the second had underlined.
TEST_F(ControlCamposTest, EachFieldTakesItsWorstFinding)
{
    const auto manager = messagestest::loadedManager();
    QLabel* nif = label("nif", true, true);
    QLabel* nombre = label("nombre");
    QLabel* otro = label("otro");
    QPalette green = otro->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));  // registered while coloured
    otro->setPalette(green);
    // Read before any marking, as the reference for both labels that keep the default palette.
    const std::int32_t normal = fore(nombre);

    bookswindowui::clsControlCampos marks;
    // The names differ in case and outer spaces from those in the findings below, which must still
    // reach these labels.
    marks.AgregarRelaccion(" declarante ", "nif", nif);
    marks.AgregarRelaccion("DECLARANTE", "NOMBRE ", nombre);
    marks.AgregarRelaccion("FACTURA", "IMPORTE", otro);

    struct Finding {
        int code;
        const char* object;
        const char* field;
    };
    struct Case {
        const char* name;
        std::vector<Finding> findings;
        std::int32_t nif, nombre, otro;
        bool nifUnderlined;
    } cases[] = {
        {"grave then warning", {{2, "DECLARANTE", "NIF"}, {3, "DECLARANTE", "NIF"}}, 192, normal, 0x008000, true},
        {"warning then grave", {{3, "DECLARANTE", "NIF"}, {2, "DECLARANTE", "NIF"}}, 192, normal, 0x008000, true},
        {"warning and message", {{5, "DECLARANTE", "NIF"}, {4, "DECLARANTE", "NIF"}, {5, "DECLARANTE", "NOMBRE"}},
         16576, normal, 0x008000, false},
        {"field without control", {{1, "DECLARANTE", "$GENERAL"}, {3, "FACTURA", "IMPORTE"}}, normal, normal, 16576,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each case keeps findings from piling up; only the marks object carries
        // state over.
        auto list = manager->objCrearListaErrores();
        for (const Finding& f : c.findings) ASSERT_TRUE(list->booAgregarError(f.code, f.object, 0, f.field));
        marks.ConfigurarElementos(list.get(), manager.get(), "C");
        EXPECT_EQ(fore(nif), c.nif);
        EXPECT_EQ(nif->font().underline(), c.nifUnderlined);
        EXPECT_TRUE(nif->font().bold());
        EXPECT_TRUE(nif->font().italic());
        EXPECT_EQ(fore(nombre), c.nombre);
        EXPECT_EQ(fore(otro), c.otro);
    }
    // No list: every control back to its registered look.
    marks.ConfigurarElementos(nullptr, manager.get(), "C");
    EXPECT_EQ(fore(nif), normal);
    EXPECT_FALSE(nif->font().underline());
    EXPECT_EQ(fore(otro), 0x008000);
    EXPECT_TRUE(testsupport::ui().boxes().empty());

    // The answer is queued first because the repeated registration raises a message box.
    testsupport::ui().answerMessage(platform::vb::OK);
    marks.AgregarRelaccion("declarante", "NIF", nombre);  // the first registration stays
    EXPECT_EQ(testsupport::ui().boxes().back().title, "");
    auto list = manager->objCrearListaErrores();
    // A grave finding on the field registered twice tells which label it belongs to: the first
    // turns 192 and the second stays normal.
    ASSERT_TRUE(list->booAgregarError(2, "DECLARANTE", 0, "NIF"));
    marks.ConfigurarElementos(list.get(), manager.get(), "C");
    EXPECT_EQ(fore(nif), 192);
    EXPECT_EQ(fore(nombre), normal);
}

}  // namespace
