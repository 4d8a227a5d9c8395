// The support contact window in both languages: its texts from the message
// table, the contact settings of the program INI, and what each click opens.
#include "base/ui/F_ATTCON.h"

#include <QLabel>

#include "base/clsGestorMsgLargos.h"
#include "platform/IniFile.h"
#include "platform/db/Database.h"
#include "support/FormTest.h"

namespace {

class F_ATTCONTest : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        db::Error error;
        ASSERT_TRUE(reference.open((testsupport::programFolder() / "TQ340R14.MDB").string(), {false, true}, error))
            << error.description;
        setReferenceDatabase(&reference);
    }
    void TearDown() override
    {
        setReferenceDatabase(nullptr);
        FormTest::TearDown();
    }
    std::string caption(const QWidget& form, const char* name, int index)
    {
        return text(control(form, name, index));
    }

    db::Database reference;
};

TEST_F(F_ATTCONTest, TextsInCastilianForAnyLanguageButE)
{
    for (const char* language : {"C", "", "e", "X"}) {
        F_ATTCON window;
        window.strIdioma = language;
        show(window);
        EXPECT_EQ(window.windowTitle().toStdString(), "Atención a consultas") << language;
        EXPECT_EQ(caption(window, "Lbl", 4), "Fiscales (Relacionadas con el impuesto)");
        EXPECT_EQ(caption(window, "Lbl", 5), "Horario de invierno");
        EXPECT_EQ(caption(window, "LblDat", 0), "De lunes a viernes  8:30h. a 19:00h.");
        EXPECT_EQ(caption(window, "LblDat", 2), "900 340 100 (*)");
        EXPECT_EQ(caption(window, "LblDat", 6), "900 340 200 (*) (**)");
        EXPECT_EQ(caption(window, "LblDat", 7), "soporte340@ogasuna.ardena.eus (recomendado)");
        EXPECT_EQ(caption(window, "Lbl", 15), "Acceso a la Web de Hacienda de Ardena");
        EXPECT_EQ(caption(window, "LblDat", 3), "www.ogasuna.ardena.eus/es/consultas");
    }
}

TEST_F(F_ATTCONTest, TextsInBasque)
{
    F_ATTCON window;
    window.strIdioma = "E";
    show(window);
    EXPECT_EQ(window.windowTitle().toStdString(), "Kontsulten argibideak");
    EXPECT_EQ(caption(window, "Lbl", 7), "Teknikoak (Programaren funtzionamendua)");
    EXPECT_EQ(caption(window, "Lbl", 14), "Web estekak:");
    EXPECT_EQ(caption(window, "LblDat", 8), "Astelehenetik ostiralera 8:30etatik 14:30etara");
    EXPECT_EQ(caption(window, "LblDat", 7), "soporte340@ogasuna.ardena.eus (gomendatua)");
    EXPECT_EQ(caption(window, "Lbl", 15), "Ardenako Ogasunaren webgunera sarbidea");
    EXPECT_EQ(caption(window, "LblDat", 17), "www.ogasuna.ardena.eus/eu/ordutegiak");
    EXPECT_EQ(caption(window, "LblDat", 2), "900 340 100 (*)");
}

TEST_F(F_ATTCONTest, ClicksOpenTheirAddressesAndTheMailWithoutItsNote)
{
    F_ATTCON window;
    show(window);
    for (auto [name, index] : std::initializer_list<std::pair<const char*, int>>{
             {"img", 0}, {"img", 1}, {"img", 15}, {"img", 16}, {"img", 17}, {"Lbl", 3}, {"Lbl", 15},
             {"Lbl", 16}, {"Lbl", 17}, {"LblDat", 7}, {"Lbl", 2}, {"Lbl", 4}, {"LblDat", 0}, {"LblDat", 2}})
        click(control(window, name, index));
    const std::vector<std::string> expected = {
        "http://www.ogasuna.ardena.eus/es/horarios", "http://www.ogasuna.ardena.eus/es/horarios",
        "http://www.ogasuna.ardena.eus",             "http://www.zergak.ardena.eus/es",
        "http://www.ogasuna.ardena.eus/es/horarios", "http://www.ogasuna.ardena.eus/es/consultas",
        "http://www.ogasuna.ardena.eus",             "http://www.zergak.ardena.eus/es",
        "http://www.ogasuna.ardena.eus/es/horarios", "mailto:soporte340@ogasuna.ardena.eus",
    };
    EXPECT_EQ(openedLinks(), expected);
}

TEST_F(F_ATTCONTest, MailLinkKeepsTheAddressBeforeTheFirstBlankAfterTheAtSign)
{
    struct Case {
        const char* caption;
        const char* opened;  // null: nothing opens
    };
    const Case cases[] = {
        {"ayuda@ardena.eus (recomendado)", "mailto:ayuda@ardena.eus"},
        {"ayuda@ardena.eus", "mailto:ayuda@ardena.eus"},  // no blank after the at sign: whole
        {"sin arroba", "mailto:sin arroba"},              // no at sign: whole
        {"   ", nullptr},
        {"", nullptr},
    };
    F_ATTCON window;
    show(window);
    auto* mail = control<QLabel>(window, "LblDat", 7);
    ASSERT_TRUE(mail);
    for (const Case& c : cases) {
        mail->setText(QString::fromUtf8(c.caption));
        const std::size_t before = openedLinks().size();
        click(mail);
        if (!c.opened) {
            EXPECT_EQ(openedLinks().size(), before) << c.caption;
            continue;
        }
        ASSERT_EQ(openedLinks().size(), before + 1) << c.caption;
        EXPECT_EQ(openedLinks().back(), c.opened);
    }
}

TEST_F(F_ATTCONTest, ContactSettingsComeFromTheProgramIni)
{
    const std::string ini = F_ATTCON::programIni();
    platform::IniFile::writeString(ini, "Contacto", "TELEFONO_FISCAL", "945 000 111");
    platform::IniFile::writeString(ini, "Contacto", "WEB_HORARIOS_EUS", "ordutegiak.example");
    F_ATTCON window;
    window.strIdioma = "E";
    show(window);
    EXPECT_EQ(caption(window, "LblDat", 2), "945 000 111 (*)");
    click(control(window, "img", 1));
    EXPECT_EQ(openedLinks(), (std::vector<std::string>{"http://ordutegiak.example"}));
}

}  // namespace
