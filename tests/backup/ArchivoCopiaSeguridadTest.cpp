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

// Characters 73-112 hold "Comentario" in an archive without a digest, or the
// digest in 40 small hexadecimal digits; anything else is a damaged header.
TEST(ArchivoCopiaSeguridad, TheCommentFieldIsTheFixedTextOrADigest)
{
    std::string text;
    std::string reason;
    ASSERT_TRUE(backup::booTextoCabeceras("Clave", "01/02/2014", "10:20:30", {{"", "UNO", 3, 9}}, text, reason));
    ASSERT_EQ(text.substr(72, 40), backup::strAjustar("Comentario", 40));
    const std::string digest = "0123456789abcdef0123456789abcdef01234567";
    struct Case {
        std::string field;
        bool read;
        std::string digest;
    } cases[] = {
        {backup::strAjustar("Comentario", 40), true, ""},
        {digest, true, digest},
        {"0123456789ABCDEF0123456789abcdef01234567", false, ""},
        {"0123456789abcdef0123456789abcdef0123456 ", false, ""},
        {"0123456789abcdeg0123456789abcdef01234567", false, ""},
        {backup::strAjustar("comentario", 40), false, ""},
        {backup::strAjustar("Comentario 0", 40), false, ""},
        {std::string(40, ' '), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::string archive = text + "123";
        archive.replace(72, 40, c.field);
        std::istringstream in(archive);
        backup::IndiceCopia index;
        EXPECT_EQ(backup::booLeerIndice(in, archive.size(), index, reason), c.read);
        if (c.read) {
            EXPECT_EQ(index.strResumen, c.digest);
        } else {
            EXPECT_EQ(reason, "El archivo no es una copia de seguridad válida: su cabecera no es correcta.");
        }
    }
}

// The digest covers every byte but its own field: the first 20 bytes of the
// SHA-512 of the rest, in small hexadecimal digits.
TEST(ArchivoCopiaSeguridad, TheDigestLeavesItsOwnFieldOut)
{
    // 72 bytes, the field ("x" forty times), "abc": the digest is that of
    // the 72 bytes and "abc" (figures taken with another SHA-512 program).
    std::string archive = std::string("01234567890123456789") + std::string(52, '-') + std::string(40, 'x') + "abc";
    std::string digest;
    {
        std::istringstream in(archive);
        ASSERT_TRUE(backup::booResumenCopia(in, digest));
    }
    EXPECT_EQ(digest.size(), 40u);
    EXPECT_EQ(digest, "d78600fa663be10b994348d840695c44d3dc5d1e");
    archive.replace(72, 40, digest);
    std::istringstream again(archive);
    std::string same;
    ASSERT_TRUE(backup::booResumenCopia(again, same));
    EXPECT_EQ(same, digest);
    // Shorter than the field: the bytes there are (the standard's "abc").
    std::istringstream shortOne(std::string("abc"));
    ASSERT_TRUE(backup::booResumenCopia(shortOne, digest));
    EXPECT_EQ(digest, "ddaf35a193617abacc417349ae20413112e6fa4e");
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
