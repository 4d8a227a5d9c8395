// The field-position dialog: its texts from the manager's messages and its
// boxes, which keep only the number they begin with.
#include "ImportFixture.h"

#include "importer/ui/F_MOD_CAMPO.h"
#include "support/FormTest.h"

#include <QLabel>
#include <QLineEdit>

using namespace importtest;

namespace {

class FieldDialog : public testsupport::FormTest {};

TEST_F(FieldDialog, TakesItsTextsFromTheManagerAndKeepsLeadingNumbers)
{
    F_MOD_CAMPO d;
    d.objGestorImportacion = crearGestor(crearDefiniciones(testsupport::tempRoot().string()), std::make_shared<Caller>(),
                                         "E");
    show(d);
    EXPECT_EQ(text(control(d, "lbl", 3)), "Luzera");
    EXPECT_EQ(text(control(d, "cmd", 1)), "&Utzi");
    for (const auto& [tecleado, queda] : std::vector<std::pair<QString, std::string>>{
             {"12ab", "12"}, {"abc", "0"}, {"007", "7"}}) {
        auto* txt = control<QLineEdit>(d, "txt", 1);
        txt->clear();
        type(txt, tecleado);
        leave(txt);
        EXPECT_EQ(text(txt), queda) << tecleado.toStdString();
    }
}

}  // namespace
