// Controls found by their system name and index, and the captions of a test
// form put on by the simple-message table in Castilian and in Basque.
#include "base/ui/ControlNames.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/clsGesMsgSencillo.h"
#include "support/FormTest.h"

namespace {

using platform::vb::Information;
using platform::vb::OK;

class ControlNamesTest : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            auto* label = new QLabel(&form);
            label->setObjectName(baseui::controlObjectName("Lbl", i));
        }
        auto* accept = new QPushButton(&form);
        accept->setObjectName(baseui::controlObjectName("cmdAceptar"));
        auto* remember = new QCheckBox(&form);
        remember->setObjectName(QStringLiteral("chk(3)"));
        auto* field = new QLineEdit(&form);
        field->setObjectName(QStringLiteral("txtNombre"));

        const char* screen = "F_PRUEBA";
        messages.booAgregarMensajePantalla(screen, "", 0, "Datos del declarante", "Aitortzailearen datuak");
        messages.booAgregarMensajePantalla(screen, "LBL", 0, "Nombre", "Izena");
        messages.booAgregarMensajePantalla(screen, "lbl", 1, "Ejercicio", "Ekitaldia");
        messages.booAgregarMensajePantalla(screen, "CMDACEPTAR", -1, "Aceptar", "Onartu");
        messages.booAgregarMensajePantalla(screen, "chk", 3, "Recordar", "Gogoratu");
        messages.booAgregarMensajePantalla(screen, "txtNombre", -1, "no", "ez");  // no caption: skipped
        messages.booAgregarMensajePantalla(screen, "Lbl", 2, "Falta", "Falta");
    }

    QWidget form;
    clsGesMsgSencillo messages;
};

TEST_F(ControlNamesTest, FindsControlsByNameAndIndexWithoutRegardToCase)
{
    EXPECT_EQ(baseui::findControl(&form, "lbl", 1), form.findChild<QLabel*>(QStringLiteral("Lbl(1)")));
    EXPECT_NE(baseui::findControl(&form, "CMDACEPTAR"), nullptr);
    EXPECT_EQ(baseui::findControl(&form, "Lbl"), nullptr);  // an array member is not found by name alone
    EXPECT_EQ(baseui::findControl(&form, "cmdAceptar", 0), nullptr);
    const baseui::ControlId id = baseui::controlId(form.findChild<QWidget*>(QStringLiteral("chk(3)")));
    EXPECT_EQ(id.name, "chk");
    EXPECT_EQ(id.index, 3);
    EXPECT_EQ(baseui::controlId(form.findChild<QWidget*>(QStringLiteral("txtNombre"))).index, -1);
    EXPECT_EQ(baseui::windowControls(&form).size(), 5u);
}

TEST_F(ControlNamesTest, CaptionsOfATestFormInBothLanguages)
{
    struct Case {
        const char* language;
        std::vector<std::string> captions;  // window, Lbl(0), Lbl(1), cmdAceptar, chk(3)
    };
    const Case cases[] = {
        {"C", {"Datos del declarante", "Nombre", "Ejercicio", "Aceptar", "Recordar"}},
        {"E", {"Aitortzailearen datuak", "Izena", "Ekitaldia", "Onartu", "Gogoratu"}},
    };
    for (const Case& c : cases) {
        messages.strIdioma = c.language;
        baseui::WidgetCaptions captions(&form);
        testsupport::ui().answerMessage(OK);
        messages.Pantalla_CargarMensajes(captions, "f_prueba");
        const std::vector<std::string> shown = {form.windowTitle().toStdString(), text(control(form, "Lbl", 0)),
                                                text(control(form, "Lbl", 1)), text(control(form, "cmdAceptar")),
                                                text(control(form, "chk", 3))};
        EXPECT_EQ(shown, c.captions) << c.language;
        EXPECT_EQ(text(control(form, "txtNombre")), "");
        const auto& box = testsupport::ui().boxes().back();
        EXPECT_EQ(box.text, "No se encuentra el control Lbl(2) de la pantalla 'F_PRUEBA'.");
        EXPECT_EQ(box.style, Information);
    }
}

// The font a label is given is the first quarter point, from its own size
// down, at which its text fits: every size above it was too big.
TEST_F(ControlNamesTest, FitLabelTextTakesTheLargestQuarterPointAtWhichTheTextFits)
{
    struct Case {
        int width, height;
        bool wrap;
        double points;
        const char* text;
    };
    const Case cases[] = {
        {269, 24, false, 18, "Ardenako Kontseilua"},
        {269, 122, true, 14.25,
         "Declaración informativa sobre oper. incluidas en los libros registro del IVA y otras oper.\n\nModelo 340\n"},
        {287, 35, true, 8.25, "Beharrezkoa da eskuragarri dagoen programaren azken bertsioarekin eguneratzea, arazoak eta "
                              "erroreak ekiditeko."},
        {120, 20, false, 12, "Una etiqueta demasiado larga para su sitio"},
        {40, 10, true, 8, "Nunca cabe en tan poco sitio"},
    };
    const auto fits = [](const QLabel& label, double points) {
        QFont font = label.font();
        font.setPointSizeF(points);
        const QRect room = label.contentsRect();
        const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = QFontMetrics(font).boundingRect(room, flags, label.text());
        return needed.width() <= room.width() && (!label.wordWrap() || needed.height() <= room.height());
    };
    for (const Case& c : cases) {
        QLabel label;
        label.setGeometry(0, 0, c.width, c.height);
        label.setWordWrap(c.wrap);
        label.setFont(baseui::formFont(c.points));
        label.setText(QString::fromUtf8(c.text));
        baseui::fitLabelText(&label);
        const double chosen = label.font().pointSizeF();
        EXPECT_TRUE(fits(label, chosen) || chosen <= 6.5) << c.text;
        for (double larger = chosen + 0.25; larger <= c.points; larger += 0.25)
            EXPECT_FALSE(fits(label, larger)) << c.text << " at " << larger;
    }
}

TEST(PlainCaption, DropsTheAccessKeyMarksAndKeepsADoubledOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&Importar", "Importar"}, {"I&nportatu", "Inportatu"}, {"Altas && bajas", "Altas & bajas"},
        {"Sin marca", "Sin marca"}, {"Final&", "Final"}, {"", ""},
    };
    for (const auto& [caption, plain] : cases)
        EXPECT_EQ(baseui::plainCaption(QString::fromUtf8(caption)).toStdString(), plain) << caption;
}

}  // namespace
