// Reading a book's rows ahead on a thread of their own: the rows come as the
// store reads them from the recordset, over several blocks, with a failure
// at the row it belongs to, and a reader left midway stops.
#include "BooksFixture.h"

#include "books/BookRecordStore.h"
#include "books/BookRowReader.h"
#include "platform/db/ScopedTransaction.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using bookstest::cur;
using runtime::Variant;

class RowReader : public bookstest::BooksTest {
protected:
    // A surcharge book of `rows` records, each with values of its own.
    void fill(int rows)
    {
        if (!book) book = newBook();
        ASSERT_NE(book, nullptr);
        db::Error error;
        ASSERT_TRUE(store.booPreparar(*book->Dtb(), "LF_REC", false, error)) << error.description;
        const auto data = record("S", 1);
        db::ScopedTransaction transaction(*book->Dtb(), error);
        for (int n = 1; n <= rows; ++n) {
            set(*data, "LF_COM", "COM_NUM_REGISTRO", Variant::makeLong(n));
            set(*data, "LF_COM", "COM_NOMBRE", Variant(n % 7 ? "NAME " + std::to_string(n) : std::string()));
            set(*data, "LF_COM", "COM_BASE_IMPONIBLE", Variant(cur((std::to_string(n) + ".25").c_str())));
            set(*data, "LF_COM", "COM_FECHA_OPERACION",
                Variant(n % 5 ? (n % 28 < 9 ? "0" : "") + std::to_string(n % 28 + 1) + "-03-2014" : std::string()));
            set(*data, "LF_REC", "REC_NUM_FACTURAS", Variant::makeLong(n * 3));
            ASSERT_TRUE(store.booInsertar(*data, error)) << error.description;
        }
        ASSERT_TRUE(transaction.commit(error));
    }
    std::vector<Variant> values(const runtime::Collection& data)
    {
        return {get(data, "LF_COM", "COM_NUM_REGISTRO"), get(data, "LF_COM", "COM_NOMBRE"),
                get(data, "LF_COM", "COM_BASE_IMPONIBLE"), get(data, "LF_COM", "COM_FECHA_OPERACION"),
                get(data, "LF_REC", "REC_NUM_FACTURAS")};
    }

    // Each instance's items of the record data, in order, as their debug texts.
    static std::vector<std::string> everyItem(const runtime::Collection& data)
    {
        std::vector<std::string> items;
        for (const Variant& part : data) {
            const runtime::Collection* values = part.collectionPtr();
            if (!values) continue;
            for (const Variant& value : *values) items.push_back(value.debugText());
        }
        return items;
    }
    // The changes() of each instance of the record data, in order.
    static std::vector<std::uint64_t> changes(const runtime::Collection& data)
    {
        std::vector<std::uint64_t> counts;
        for (const Variant& part : data)
            if (const runtime::Collection* values = part.collectionPtr()) counts.push_back(values->changes());
        return counts;
    }

    // The rows to read ahead, and the same rows to read the plain way, by a
    // second store on a second recordset.
    void openBoth()
    {
        db::Error error;
        ASSERT_TRUE(plainStore.booPreparar(*book->Dtb(), "LF_REC", false, error));
        ASSERT_TRUE(plainStore.booAbrirLectura(expectedRows, error)) << error.description;
        ASSERT_TRUE(store.booAbrirLectura(aheadRows, error)) << error.description;
    }

    std::shared_ptr<books::clsLibroFacturas> book;
    books::BookRecordStore store;
    books::BookRecordStore plainStore;
    db::Recordset expectedRows, aheadRows;
};

TEST_F(RowReader, RowsComeInOrderOverSeveralBlocksAsTheStoreReadsThem)
{
    const int total = static_cast<int>(2 * books::BookRowReader::kRowsPerBlock + 44);
    fill(total);
    db::Error error;
    ASSERT_NO_FATAL_FAILURE(openBoth());
    const auto expected = record("S", 0);
    const auto read = record("S", 0);
    int rows = 0;
    {
        books::BookRowReader reader(store, aheadRows);
        while (reader.atRow()) {
            ASSERT_FALSE(expectedRows.isEOF());
            ASSERT_TRUE(plainStore.booLeer(expectedRows, *expected, error)) << error.description;
            ASSERT_TRUE(reader.put(*read, error)) << error.description;
            ++rows;
            ASSERT_EQ(values(*read), values(*expected)) << "row " << rows;
            ASSERT_TRUE(expectedRows.moveNext(error));
            ASSERT_TRUE(reader.moveNext(error)) << error.description;
        }
        EXPECT_TRUE(expectedRows.isEOF());
        // Past the end there is no row, as for the recordset.
        EXPECT_FALSE(reader.put(*read, error));
        EXPECT_EQ(error.number, db::jet::NoCurrentRecord);
        EXPECT_FALSE(reader.moveNext(error));
    }
    EXPECT_EQ(rows, total);
    EXPECT_EQ(get(*read, "LF_COM", "COM_NUM_REGISTRO"), Variant::makeLong(total));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

// Rows taken away and kept past moveNext, as the official file keeps them
// for its workers, are the rows the store reads, though the reader goes on
// reading into the memory of rows given back in exchange, texts of other
// lengths and empty ones among them.
TEST_F(RowReader, RowsTakenAwayAreTheRowsTheStoreReads)
{
    const int total = static_cast<int>(3 * books::BookRowReader::kRowsPerBlock + 17);
    fill(total);
    db::Error error;
    ASSERT_NO_FATAL_FAILURE(openBoth());
    const auto expected = record("S", 0);
    const auto put = record("S", 0);
    // Fewer kept rows than a block holds, so that each is given back and
    // filled again many times over.
    std::vector<books::BookRecordStore::Row> kept(5);
    int rows = 0;
    {
        books::BookRowReader reader(store, aheadRows);
        while (reader.atRow()) {
            books::BookRecordStore::Row& row = kept[static_cast<std::size_t>(rows) % kept.size()];
            ASSERT_TRUE(reader.takeRow(row));
            ASSERT_TRUE(reader.moveNext(error)) << error.description;
            ++rows;
            ASSERT_TRUE(plainStore.booLeer(expectedRows, *expected, error)) << error.description;
            ASSERT_TRUE(store.putRow(row, *put, error)) << error.description;
            ASSERT_EQ(values(*put), values(*expected)) << "row " << rows;
            ASSERT_TRUE(expectedRows.moveNext(error));
        }
        books::BookRecordStore::Row none;
        EXPECT_FALSE(reader.takeRow(none));
    }
    EXPECT_EQ(rows, total);
}

TEST_F(RowReader, RowsPutWithKeptPlacesFindTheInstancesOfEveryShapeByName)
{
    // One row after another into records of different shapes, with one set
    // of places kept throughout, and now and then an instance whose items
    // moved in between, or a new instance in the place of one: the values,
    // failures and changes of the instances are those of a put that has no
    // place to start from.
    fill(40);
    db::Error error;
    ASSERT_NO_FATAL_FAILURE(openBoth());
    const auto shape = [&](int kind) {
        auto data = runtime::Collection::create();
        const auto common = instance("LF_COM"), received = instance("LF_REC");
        switch (kind) {
        case 0: // as the books window makes it
            data->add(Variant(common), "LF_COM");
            data->add(Variant(received), "LF_REC");
            break;
        case 1: // the book's part first, after an item of no key
            data->add(Variant("other"));
            data->add(Variant(received), "LF_REC");
            data->add(Variant(common), "LF_COM");
            break;
        case 2: // the names in other capitals
            data->add(Variant(common), "lf_com");
            data->add(Variant(received), "Lf_Rec");
            break;
        case 3: { // the common part's items in the other order, added one by one as any instance's
            auto reversed = runtime::Collection::create();
            for (std::int32_t at = common->count(); at >= 1; --at) reversed->add(*common->find(at), *common->keyAt(at));
            // As many changes of its items as the other common parts have had, with fillers of no key.
            while (reversed->keyChanges() < common->keyChanges()) reversed->add(Variant());
            EXPECT_EQ(reversed->keyChanges(), common->keyChanges());
            data->add(Variant(reversed), "LF_COM");
            data->add(Variant(received), "LF_REC");
            break;
        }
        default: // no book's part
            data->add(Variant(common), "LF_COM");
            break;
        }
        return data;
    };
    constexpr int kShapes = 5;
    std::vector<runtime::CollectionPtr> kept, fresh;
    for (int kind = 0; kind < kShapes; ++kind) {
        kept.push_back(shape(kind));
        fresh.push_back(shape(kind));
    }
    // The first item of an instance taken out and put back last: the same
    // keys, each at another place.
    const auto rotate = [](runtime::Collection& data, const char* object) {
        runtime::Collection& values = *data.find(object)->collectionPtr();
        const runtime::Variant first = *values.find(1);
        const std::string key = *values.keyAt(1);
        ASSERT_TRUE(values.remove(1));
        ASSERT_TRUE(values.add(first, key));
    };
    books::BookRecordStore::PutPlaces places;
    books::BookRowReader reader(store, aheadRows);
    for (int n = 0; reader.atRow(); ++n) {
        const books::BookRecordStore::Row* row = reader.row();
        ASSERT_NE(row, nullptr);
        // The shapes in an order that does not repeat with the rows, the
        // first one several rows running.
        const std::size_t kind = n < 12 ? 0 : static_cast<std::size_t>((n * n + n / 3) % kShapes);
        if (n % 5 == 3 && kind != 4) {
            rotate(*kept[kind], n % 2 ? "LF_COM" : "LF_REC");
            rotate(*fresh[kind], n % 2 ? "LF_COM" : "LF_REC");
        }
        if (n % 7 == 6) {
            // A new instance of the common part in the place of the old one.
            kept[kind]->replace(kind == 1 ? 3 : 1, Variant(instance("LF_COM")));
            fresh[kind]->replace(kind == 1 ? 3 : 1, Variant(instance("LF_COM")));
        }
        db::Error keptError, freshError;
        books::BookRecordStore::PutPlaces none;
        const std::vector<std::uint64_t> keptBefore = changes(*kept[kind]), freshBefore = changes(*fresh[kind]);
        const bool keptDone = store.putRow(*row, *kept[kind], keptError, places);
        const bool freshDone = store.putRow(*row, *fresh[kind], freshError, none);
        ASSERT_EQ(keptDone, freshDone) << "row " << n + 1;
        EXPECT_EQ(keptDone, kind != 4) << "row " << n + 1;
        EXPECT_EQ(keptError.number, freshError.number) << "row " << n + 1;
        // Every item as a put with no places leaves it, and as many changes of each instance.
        EXPECT_EQ(everyItem(*kept[kind]), everyItem(*fresh[kind])) << "row " << n + 1;
        std::vector<std::uint64_t> keptAdded = changes(*kept[kind]), freshAdded = changes(*fresh[kind]);
        for (std::size_t i = 0; i < keptAdded.size(); ++i) {
            keptAdded[i] -= keptBefore[i];
            freshAdded[i] -= freshBefore[i];
        }
        EXPECT_EQ(keptAdded, freshAdded) << "row " << n + 1;
        if (keptDone) {
            EXPECT_EQ(values(*kept[kind]), values(*fresh[kind])) << "row " << n + 1;
            EXPECT_EQ(get(*kept[kind], "LF_COM", "COM_NUM_REGISTRO"), Variant::makeLong(n + 1)) << "row " << n + 1;
        }
        ASSERT_TRUE(reader.moveNext(error)) << error.description;
    }
}

TEST_F(RowReader, AnEmptyBookHasNoRow)
{
    fill(0);
    db::Error error;
    db::Recordset rs;
    ASSERT_TRUE(store.booAbrirLectura(rs, error));
    books::BookRowReader reader(store, rs);
    EXPECT_FALSE(reader.atRow());
}

TEST_F(RowReader, AReaderLeftMidwayStops)
{
    fill(static_cast<int>((books::BookRowReader::kBlocks + 1) * books::BookRowReader::kRowsPerBlock));
    db::Error error;
    db::Recordset rs;
    ASSERT_TRUE(store.booAbrirLectura(rs, error));
    const auto read = record("S", 0);
    {
        // The reading thread fills every block and waits for room; leaving
        // the reader then must not hang.
        books::BookRowReader reader(store, rs);
        for (int n = 0; n < 5; ++n) {
            ASSERT_TRUE(reader.put(*read, error)) << error.description;
            ASSERT_TRUE(reader.moveNext(error));
        }
    }
    EXPECT_EQ(get(*read, "LF_COM", "COM_NUM_REGISTRO"), Variant::makeLong(5));
}

// A stored value its property cannot take fails the put of its own row,
// with the store's own error, after every row before it went through.
TEST_F(RowReader, AValueOutOfRangeFailsAtItsOwnRow)
{
    const int bad = static_cast<int>(books::BookRowReader::kRowsPerBlock + 3);
    fill(bad + 10);
    db::Error error;
    ASSERT_TRUE(book->Dtb()->executeNative("UPDATE XUQTDAT_LF_REC SET REC_NUM_FACTURAS = 9999999999 WHERE "
                                           "COM_NUM_REGISTRO = " + std::to_string(bad),
                                           error))
        << error.description;
    db::Recordset rs;
    ASSERT_TRUE(store.booAbrirLectura(rs, error));
    const auto read = record("S", 0);
    int rows = 0;
    {
        books::BookRowReader reader(store, rs);
        while (reader.atRow()) {
            if (!reader.put(*read, error)) break;
            ++rows;
            ASSERT_TRUE(reader.moveNext(error));
        }
    }
    EXPECT_EQ(rows, bad - 1);
    EXPECT_EQ(error.number, db::jet::InvalidArgument);
    // The same failure the store gives reading that row itself.
    db::Recordset plain;
    db::Error expected;
    ASSERT_TRUE(store.booAbrirLectura(plain, expected));
    for (int n = 1; n < bad; ++n) ASSERT_TRUE(plain.moveNext(expected));
    EXPECT_FALSE(store.booLeer(plain, *record("S", 0), expected));
    EXPECT_EQ(error.description, expected.description);
}

}  // namespace

namespace {

// Two reading threads taking turns over ranges of record numbers give the
// rows one reader gives, in the same order, whatever ranges the gaps of the
// numbers leave empty, and a failure at the row it belongs to, in a range
// of either thread.
TEST_F(RowReader, RowsReadInRangesByTwoThreadsComeAsFromOne)
{
    constexpr int k = static_cast<int>(books::BookRowReader::kRangeNumbers);
    struct Case {
        const char* what;
        int rows;
        std::vector<std::pair<int, int>> removed;  // record numbers, both ends kept out
        int bad;                                   // a row whose value fails it, or 0
    };
    const Case cases[] = {
        {"ranges in turn, the last one short", 3 * k + 100, {}, 0},
        {"the second thread's first range empty", 4 * k, {{k + 1, 2 * k}}, 0},
        {"empty ranges before the last row", 4 * k + 5, {{2 * k - 3, 4 * k + 4}}, 0},
        {"the first row late in the first range", 2 * k + 1, {{1, k - 2}}, 0},
        {"a failure in the second thread's range", 3 * k, {}, k + 10},
        {"a failure after an empty range", 4 * k, {{2 * k + 1, 3 * k}}, 3 * k + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(c.rows);
        db::Error error;
        for (const auto& [from, to] : c.removed) {
            ASSERT_TRUE(book->Dtb()->executeNative("DELETE FROM XUQTDAT_LF_REC WHERE COM_NUM_REGISTRO BETWEEN " +
                                                       std::to_string(from) + " AND " + std::to_string(to),
                                                   error))
                << error.description;
        }
        if (c.bad) {
            ASSERT_TRUE(book->Dtb()->executeNative("UPDATE XUQTDAT_LF_REC SET REC_NUM_FACTURAS = 9999999999 WHERE "
                                                   "COM_NUM_REGISTRO = " + std::to_string(c.bad),
                                                   error))
                << error.description;
        }
        std::int64_t lowest = 0, highest = 0;
        ASSERT_TRUE(store.recordNumberRange(lowest, highest, error)) << error.description;
        std::array<db::Database, 2> besides;
        std::array<db::Statement, 2> ranges;
        for (std::size_t n = 0; n < 2; ++n) {
            ASSERT_TRUE(book->Dtb()->openBeside(besides[n], error)) << error.description;
            ASSERT_TRUE(store.prepareRangeReading(besides[n], ranges[n], error)) << error.description;
        }
        db::Recordset plain;
        ASSERT_TRUE(plainStore.booPreparar(*book->Dtb(), "LF_REC", false, error));
        ASSERT_TRUE(plainStore.booAbrirLectura(plain, error)) << error.description;
        const auto expected = record("S", 0);
        const auto read = record("S", 0);
        int rows = 0;
        db::Error readError, plainError;
        {
            books::BookRowReader reader(store, besides[0], ranges[0], besides[1], ranges[1], lowest, highest);
            while (reader.atRow()) {
                ASSERT_FALSE(plain.isEOF()) << "row " << rows + 1;
                const bool plainRead = plainStore.booLeer(plain, *expected, plainError);
                const bool put = reader.put(*read, readError);
                ASSERT_EQ(put, plainRead) << "row " << rows + 1;
                if (!put) break;
                ++rows;
                ASSERT_EQ(values(*read), values(*expected)) << "row " << rows;
                ASSERT_TRUE(plain.moveNext(error));
                ASSERT_TRUE(reader.moveNext(error)) << error.description;
            }
            if (!c.bad) {
                EXPECT_TRUE(plain.isEOF());
                EXPECT_FALSE(reader.put(*read, error));
                EXPECT_EQ(error.number, db::jet::NoCurrentRecord);
            }
        }
        // The rows before the failing one, or all that are left.
        const int end = c.bad ? c.bad - 1 : c.rows;
        int kept = end;
        for (const auto& [from, to] : c.removed) kept -= std::max(0, std::min(to, end) - from + 1);
        EXPECT_EQ(rows, kept);
        if (c.bad) {
            EXPECT_EQ(readError.number, db::jet::InvalidArgument);
            EXPECT_EQ(readError.description, plainError.description);
        }
        plain.close();
        ranges = {};
        besides = {};
        ASSERT_TRUE(book->Dtb()->executeNative("DELETE FROM XUQTDAT_LF_REC", error)) << error.description;
    }
}

}  // namespace
