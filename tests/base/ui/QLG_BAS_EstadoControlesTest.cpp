// A window's controls disabled around an operation and given back their state.
#include "base/ui/QLG_BAS_EstadoControles.h"

#include "base/ui/ControlNames.h"
#include "support/FormTest.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Checks that a form's controls can be recorded, disabled and later put back as they were,
// whichever of them were disabled beforehand. The fixture builds two line edits that form an
// array, an accept button and a help button that starts disabled. GuardarEstadoControles fills the
// shared list of states, and EstablecerEstadoControles then reads that list, so a save has to come
// before a restore.
std::string textOf(const runtime::Variant& value)
{
    std::string text;
    value.toString(text);
    return text;
}

class ControlStates : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            auto* field = new QLineEdit(&form);
            // The object name carries both the base name and the index, which the saved entry
            // gives back separately as "txt" and "0".
            field->setObjectName(baseui::controlObjectName("txt", i));
            fields[i] = field;
        }
        accept = new QPushButton(&form);
        accept->setObjectName("cmdAceptar");
        help = new QPushButton(&form);
        help->setObjectName("cmdAyuda");
        // Disabled from the start, so that restoring the saved state and enabling everything give
        // different results for this button.
        help->setEnabled(false);
    }
    QWidget form;
    QLineEdit* fields[2] = {};
    QPushButton* accept = nullptr;
    QPushButton* help = nullptr;
    runtime::Collection states;
};

TEST_F(ControlStates, SavesEachControlAndGivesItsStateBack)
{
    QLG_BAS::GuardarEstadoControles(&form, states, false);
    // Saving alone changes nothing.
    EXPECT_TRUE(accept->isEnabled());
    // Two fields and two buttons, in the order in which they were created: entry 1 is the first
    // field and entry 3 the accept button.
    ASSERT_EQ(states.count(), 4);
    runtime::Variant first, name, index, enabled;
    states.item(1, first);
    first.collectionPtr()->item("NAME", name);
    first.collectionPtr()->item("INDEX", index);
    EXPECT_EQ(textOf(name), "txt");
    EXPECT_EQ(textOf(index), "0");
    states.item(3, first);
    first.collectionPtr()->item("INDEX", index);
    first.collectionPtr()->item("ENABLED", enabled);
    // A control outside any array is recorded with index -1.
    EXPECT_EQ(textOf(index), "-1");

    QLG_BAS::GuardarEstadoControles(&form, states, true);
    EXPECT_EQ(states.count(), 4);  // a second save replaces the list
    for (QWidget* control : {static_cast<QWidget*>(fields[0]), static_cast<QWidget*>(fields[1]),
                             static_cast<QWidget*>(accept)})
        EXPECT_FALSE(control->isEnabled());

    fields[1]->setEnabled(false);
    QLG_BAS::EstablecerEstadoControles(&form, states, QLG_BAS::EstadoGuardado);
    EXPECT_TRUE(fields[0]->isEnabled());
    EXPECT_TRUE(fields[1]->isEnabled());  // each member of the array by its own index
    EXPECT_TRUE(accept->isEnabled());
    EXPECT_FALSE(help->isEnabled());      // disabled before the save: stays so
    QLG_BAS::EstablecerEstadoControles(&form, states, QLG_BAS::HabilitarTodos);
    EXPECT_TRUE(help->isEnabled());
    // All four are enabled by now while the saved state has help disabled, so help staying enabled
    // shows that the saved state was not applied.
    QLG_BAS::EstablecerEstadoControles(&form, states, 7);  // any other mode: nothing
    EXPECT_TRUE(help->isEnabled());
}

TEST_F(ControlStates, AControlRemovedMeanwhileIsPassedOver)
{
    QLG_BAS::GuardarEstadoControles(&form, states, true);
    // The list still holds an entry for this button. Deleting a child also takes it off the form,
    // so the form does not delete it again.
    delete accept;
    accept = nullptr;
    QLG_BAS::EstablecerEstadoControles(&form, states, QLG_BAS::EstadoGuardado);
    EXPECT_TRUE(fields[0]->isEnabled());
    EXPECT_TRUE(fields[1]->isEnabled());
    EXPECT_FALSE(help->isEnabled());
}

}  // namespace
