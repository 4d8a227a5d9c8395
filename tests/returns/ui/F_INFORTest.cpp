// The information screen: when the returns list shows it, and what its check
// box stores.
#include <QCheckBox>
#include <QPushButton>

#include "app/TQ340_MAIN.h"
#include "base/QLG_FINI.h"
#include "returns/ui/F_INFOR.h"
#include "returns/ui/ReturnsFormsFixture.h"

namespace returnsuitest {
namespace {

// Drives the screen through one INI key, Mostrar in section Instalacion, which the tests and the
// screen share. A test writes the key with store, lets booMostrar or a click act on it, and reads
// the result back with stored.
class InformationScreenTest : public ReturnsFormsTest {
protected:
    static std::string stored()
    {
        // The last argument comes back when the key is absent, so "<missing>" tells an unwritten
        // key from one stored as an empty text.
        return QLG_FINI::strLeerClaveIni(TQ340_MAIN::strFicheroINI(), "Instalacion", "Mostrar", "<missing>");
    }
    static void store(const std::string& value)
    {
        QLG_FINI::EscribirClaveIni(TQ340_MAIN::strFicheroINI(), "Instalacion", "Mostrar", value);
    }
};

TEST_F(InformationScreenTest, ShownOnlyWhenTheSettingReadsS)
{
    // Has to come before the first store, while the key does not exist yet.
    EXPECT_FALSE(F_INFOR::booMostrar()) << "missing key";
    // Case and surrounding blanks do not count, but the whole value must match: "  s " shows the
    // screen, "SI" does not.
    const std::pair<const char*, bool> cases[] = {{"S", true}, {"s", true}, {"  s ", true}, {"N", false},
                                                  {"", false}, {"SI", false}};
    for (const auto& [value, shown] : cases) {
        store(value);
        EXPECT_EQ(F_INFOR::booMostrar(), shown) << "'" << value << "'";
    }
}

TEST_F(InformationScreenTest, EveryClickOfTheBoxStoresTheSetting)
{
    store("S");
    F_INFOR screen;
    screen.strIdioma = "E";
    show(screen);
    auto* box = control<QCheckBox>(screen, "chk", 0);
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(text(box), "Ez erakutsi berriro pantaila hau");
    // The box means "do not show again", so ticking it stores N and clearing it stores S.
    click(box);
    EXPECT_EQ(stored(), "N");
    click(box);
    EXPECT_EQ(stored(), "S");
    click(box);
    // Closing with the close box keeps what the last click stored.
    screen.close();
    EXPECT_EQ(stored(), "N");
    EXPECT_FALSE(F_INFOR::booMostrar());
}

TEST_F(InformationScreenTest, AcceptClosesWithoutTouchingTheSetting)
{
    F_INFOR screen;
    show(screen);
    EXPECT_EQ(text(control(screen, "cmd", 0)), "&Aceptar");
    click(control(screen, "cmd", 0));
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(stored(), "<missing>");
}

}  // namespace
}  // namespace returnsuitest
