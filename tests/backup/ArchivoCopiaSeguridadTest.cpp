// The archive's fields and the reader's checks of an index.
#include "backup/ArchivoCopiaSeguridad.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(ArchivoCopiaSeguridad, FieldsAreTrimmedPaddedAndCut)
{
    EXPECT_EQ(backup::strAjustar("  120 ", 10), "120       ");
    EXPECT_EQ(backup::strAjustar("abcdef", 3), "abc");
    EXPECT_EQ(backup::strAjustar("año", 4), "año ");
    EXPECT_EQ(backup::strAjustar("", 2), "  ");
}

TEST(ArchivoCopiaSeguridad, TextPartIsOneBytePerCharacter)
{
    std::string text;
    std::string reason;
    ASSERT_TRUE(backup::booTextoCabeceras("Clave", "01/02/2014", "10:20:30", {{"sub", "Año", 7, 9}}, text, reason));
    EXPECT_EQ(text.size(), 185u);
    EXPECT_EQ(text.substr(150, 3), "A\xF1o");
    EXPECT_FALSE(backup::booTextoCabeceras("€€ \xE2\x82", "", "", {}, text, reason));
}

TEST(ArchivoCopiaSeguridad, ReaderGivesTheIndexBack)
{
    std::string text;
    std::string reason;
    ASSERT_TRUE(backup::booTextoCabeceras("Clave", "01/02/2014", "10:20:30",
                                          {{"", "UNO", 3, 9}, {"a/b", "Año", 2, 1}}, text, reason));
    std::istringstream in(text + "12345");
    backup::IndiceCopia index;
    ASSERT_TRUE(backup::booLeerIndice(in, text.size() + 5, index, reason)) << reason;
    EXPECT_EQ(index.strClave, "Clave");
    EXPECT_EQ(index.lngInicioDatos, 250u);
    ASSERT_EQ(index.entradas.size(), 2u);
    EXPECT_EQ(index.entradas[1].strSubRuta, "a/b");
    EXPECT_EQ(index.entradas[1].strNombre, "Año");
    EXPECT_EQ(index.entradas[1].lngTamComp, 2u);
    // A byte more or less than the parts is refused.
    std::istringstream longer(text + "123456");
    EXPECT_FALSE(backup::booLeerIndice(longer, text.size() + 6, index, reason));
    EXPECT_TRUE(index.entradas.empty());
}

TEST(ArchivoCopiaSeguridad, SubFoldersStayInside)
{
    struct Case {
        const char* sub;
        bool safe;
        const char* relative;
    } cases[] = {{"", true, ""},         {"a\\b", true, "a/b"}, {"a//b/", true, "a/b"}, {"..", false, ""},
                 {"a/../b", false, ""},  {"/etc", false, ""},   {"\\x", false, ""},     {"C:x", false, ""},
                 {"a/./b", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        std::string relative;
        EXPECT_EQ(backup::booSubRutaSegura(c.sub, relative), c.safe);
        if (c.safe) {
            EXPECT_EQ(relative, c.relative);
        }
    }
    EXPECT_FALSE(backup::booNombreSeguro(".."));
    EXPECT_FALSE(backup::booNombreSeguro("a\\b"));
    EXPECT_TRUE(backup::booNombreSeguro("TQ340W14.MDB"));
}

}  // namespace
