/*
 * Tables of inputs and expected results pin the paging arithmetic and the rules of the page box;
 * no database or window is involved. Positions, pages and rows within a page count from 1, and 0
 * stands for no page.
 */
#include "lists/ListPaging.h"

#include <gtest/gtest.h>

namespace {

using namespace lists::paging;

TEST(ListPaging, PagesOfAResultWithTwentyFiveRowsAPage)
{
    // A page holds 25 rows, but up to 27 stay together on a single page. With 28 the normal size
    // applies again: 28 - 25 leaves 3 on the second.
    struct Case {
        std::int32_t rows, pages, lastPageRows;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {27, 1, 27}, {28, 2, 3}, {50, 2, 25}, {51, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(lngNumPaginas(c.rows, 25), c.pages);
        if (c.pages == 0) continue;
        const std::int32_t size = lngTamanoPagina(c.rows, 25);
        EXPECT_EQ(c.rows - (c.pages - 1) * size, c.lastPageRows);
    }
    EXPECT_TRUE(booPaginaUnica(27, 25));
    EXPECT_FALSE(booPaginaUnica(28, 25));
}

TEST(ListPaging, PlaceOfAPosition)
{
    // Position 27 is row 27 of the single page when the list has 27 rows, but row 27 - 25 = 2 of
    // page 2 when it has 28.
    struct Case {
        std::int32_t position, rows, page, row;
    } cases[] = {{27, 27, 1, 27}, {27, 28, 2, 2}, {50, 100, 2, 25}, {1, 28, 1, 1}, {26, 60, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const Lugar place = lugarDe(c.position, c.rows, 25);
        EXPECT_EQ(place.pagina, c.page);
        EXPECT_EQ(place.fila, c.row);
    }
}

TEST(ListPaging, RowsPerPageNeverBelowOne)
{
    EXPECT_EQ(lngFilasVisibles(25, 1700, 7000, 9000), 25);
    // A first argument of 0 has the number worked out from the other three. With the same three,
    // -4 gives 1 and not 7.
    EXPECT_EQ(lngFilasVisibles(0, 1700, 7000, 5000), 7);
    EXPECT_EQ(lngFilasVisibles(0, 1700, 7000, 9000), 6);
    EXPECT_EQ(lngFilasVisibles(-4, 1700, 7000, 5000), 1);
    EXPECT_EQ(lngFilasVisibles(0, 100, 7000, 5000), 1);
    EXPECT_EQ(lngFilasVisibles(0, 0, 0, 9000), 1);
}

TEST(ListPaging, PageBoxAsksForAPage)
{
    // The number before the slash counts. Too high a page is brought down to the last, so "7" of 5
    // gives 5.
    struct Case {
        const char* text;
        std::int32_t page;
    } cases[] = {{"7", 5}, {"2 / 5", 2}, {"3", 3}, {"0", 0}, {"", 0}, {"/3", 0}, {" 4", 4}, {"5/", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lngPaginaPedida(c.text, 5), c.page);
    }
    EXPECT_EQ(strTextoPagina(1, 2), "1 / 2");
}

TEST(ListPaging, PageBoxTakesDigitsAndOneSlash)
{
    EXPECT_TRUE(booTeclaAdmitida(U'0', "12"));
    EXPECT_TRUE(booTeclaAdmitida(U'9', ""));
    EXPECT_TRUE(booTeclaAdmitida(8, "1/"));
    EXPECT_TRUE(booTeclaAdmitida(U'/', "2"));
    EXPECT_FALSE(booTeclaAdmitida(U'/', "2/"));
    EXPECT_FALSE(booTeclaAdmitida(U'a', ""));
    // The blanks in "1 / 2" come from strTextoPagina; they cannot be typed.
    EXPECT_FALSE(booTeclaAdmitida(U' ', "1"));
}

}  // namespace
