// The about window and the progress panel.
#include "app/ui/F_ESCUDO.h"
#include "app/ui/F_MENSAJES.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "support/FormTest.h"

namespace {

class SmallWindows : public testsupport::FormTest {};

TEST_F(SmallWindows, AboutWindowShowsItsPlaceholdersAndClosesByItsButtonOnly)
{
    F_ESCUDO about;
    const int result = runModal(about, [&] {
        EXPECT_EQ(text(control(about, "lblTitulo", 0)), "Ereduaren Descripzioa - XXX");
        EXPECT_EQ(text(control(about, "lblTitulo", 1)), "Descripción Modelo - XXX");
        EXPECT_EQ(text(control(about, "lblMsg", 2)),
                  "Este programa ha sido elaborado con la finalidad de facilitarle la confección de su declaración "
                  "de .... - Modelo ....");
        EXPECT_EQ(text(control(about, "lblMsg", 4)),
                  "Beharrezkoa da eskuragarri dagoen programaren azken bertsioarekin eguneratzea, arazoak eta "
                  "erroreak ekiditeko.");
        about.reject();  // Escape
        EXPECT_TRUE(about.isVisible());
        click(control(about, "cmd"));
    });
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(SmallWindows, ProgressPanelShowsItsMessageAndAdvancesOneStepAtATime)
{
    F_MENSAJES panel;
    panel.strMensaje("Copiando");
    panel.lngMaximo(3);
    show(panel);
    auto* bar = control<QProgressBar>(panel, "pgb");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 0);
    panel.Incrementar();
    panel.Incrementar();
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(text(control(panel, "lbl", 0)), "Copiando");
}

}  // namespace
