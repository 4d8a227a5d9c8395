// Inserting a book's records on a thread of their own: rows arrive in order
// over several blocks, a record that cannot be taken fails at once, and the
// first insert that fails ends the writing with its own failure.
#include "BooksFixture.h"

#include "books/BookRecordStore.h"
#include "books/BookRowWriter.h"
#include "platform/db/ScopedTransaction.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using runtime::Variant;

class RowWriter : public bookstest::BooksTest {
protected:
    void SetUp() override
    {
        bookstest::BooksTest::SetUp();
        book = newBook();
        ASSERT_NE(book, nullptr);
        db::Error error;
        ASSERT_TRUE(store.booPreparar(*book->Dtb(), "LF_REC", false, error)) << error.description;
        data = record("S", 1);
    }
    void number(std::int32_t n)
    {
        set(*data, "LF_COM", "COM_NUM_REGISTRO", Variant::makeLong(n));
        set(*data, "LF_COM", "COM_NOMBRE", Variant("NAME " + std::to_string(n)));
    }
    // "number:name" of every stored row, in record-number order.
    std::vector<std::string> stored()
    {
        std::vector<std::string> rows;
        db::Error error;
        db::Recordset rs;
        EXPECT_TRUE(store.booAbrirLectura(rs, error)) << error.description;
        const auto read = record("S", 0);
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext(error)) {
            EXPECT_TRUE(store.booLeer(rs, *read, error));
            std::int32_t n = 0;
            get(*read, "LF_COM", "COM_NUM_REGISTRO").tryGetLong(n);
            std::string name;
            get(*read, "LF_COM", "COM_NOMBRE").tryGetString(name);
            rows.push_back(std::to_string(n) + ":" + name);
        }
        return rows;
    }
    static std::vector<std::string> expected(std::int32_t first, std::int32_t last)
    {
        std::vector<std::string> rows;
        for (std::int32_t n = first; n <= last; ++n) rows.push_back(std::to_string(n) + ":NAME " + std::to_string(n));
        return rows;
    }

    std::shared_ptr<books::clsLibroFacturas> book;
    books::BookRecordStore store;
    runtime::CollectionPtr data;
};

TEST_F(RowWriter, RowsArriveInOrderOverSeveralBlocks)
{
    const auto total = static_cast<std::int32_t>(2 * books::BookRowWriter::kRowsPerBlock + 7);
    db::Error error;
    {
        db::ScopedTransaction transaction(*book->Dtb(), error);
        books::BookRowWriter writer;
        for (std::int32_t n = 1; n <= total; ++n) {
            number(n);
            ASSERT_TRUE(writer.add(store, *data, error)) << error.description;
        }
        ASSERT_TRUE(writer.flush(error)) << error.description;
        ASSERT_TRUE(transaction.commit(error));
    }
    EXPECT_EQ(stored(), expected(1, total));
}

// A long transaction's pages go to the file while it runs, not all at its
// commit, even where the cache could hold them all: the commit, and the sync
// after it, have little left to wait for. The rows are all there once it is
// committed.
TEST_F(RowWriter, PagesReachTheFileWhileTheTransactionRuns)
{
    const auto total = static_cast<std::int32_t>(books::BookRowWriter::kRowsBetweenPageWrites);
    db::Error error;
    ASSERT_TRUE(book->Dtb()->executeNative("PRAGMA cache_size = -262144", error)) << error.description;
    const std::string path = book->Dtb()->path();
    const auto onDisk = [&] {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(path);
        const std::uintmax_t log = std::filesystem::file_size(path + "-wal", ec);
        return ec ? size : size + log;
    };
    {
        db::ScopedTransaction transaction(*book->Dtb(), error);
        const std::uintmax_t before = onDisk();
        books::BookRowWriter writer;
        for (std::int32_t n = 1; n <= total; ++n) {
            number(n);
            ASSERT_TRUE(writer.add(store, *data, error)) << error.description;
        }
        ASSERT_TRUE(writer.flush(error)) << error.description;
        // Without the writes on the way, the file would not have grown by a page.
        EXPECT_GT(onDisk(), before + 256 * 1024);
        ASSERT_TRUE(transaction.commit(error));
    }
    EXPECT_EQ(stored(), expected(1, total));
}

// A record that cannot be taken fails its own add, and the writing goes on.
TEST_F(RowWriter, ARecordMissingAnInstanceFailsAtOnce)
{
    db::Error error;
    books::BookRowWriter writer;
    number(1);
    ASSERT_TRUE(writer.add(store, *data, error));
    const auto partial = runtime::Collection::create();
    partial->add(*data->find("LF_COM"), "LF_COM");
    EXPECT_FALSE(writer.add(store, *partial, error));
    EXPECT_EQ(error.number, db::jet::ItemNotFound);
    EXPECT_FALSE(writer.failed());
    number(2);
    ASSERT_TRUE(writer.add(store, *data, error)) << error.description;
    ASSERT_TRUE(writer.flush(error)) << error.description;
    EXPECT_EQ(stored(), expected(1, 2));
}

// A number stored twice fails that insert: the rows before it are stored,
// none after it, and every later add and the flush give its failure, the
// one the store gives inserting it itself.
TEST_F(RowWriter, TheFirstFailedInsertEndsTheWriting)
{
    const auto failing = static_cast<std::int32_t>(books::BookRowWriter::kRowsPerBlock + 9);
    db::Error error;
    books::BookRowWriter writer;
    bool refused = false;
    for (std::int32_t n = 1; n <= failing + 600 && !refused; ++n) {
        number(n == failing ? 1 : n);
        refused = !writer.add(store, *data, error);
    }
    if (refused) {
        EXPECT_TRUE(writer.failed());
    }
    EXPECT_FALSE(writer.flush(error));
    EXPECT_TRUE(writer.failed());
    const db::Error failure = error;
    number(failing + 1000);
    EXPECT_FALSE(writer.add(store, *data, error));
    EXPECT_EQ(error.description, failure.description);

    number(1);
    db::Error direct;
    EXPECT_FALSE(store.booInsertar(*data, direct));
    EXPECT_EQ(failure.number, direct.number);
    EXPECT_EQ(failure.description, direct.description);
    EXPECT_EQ(stored(), expected(1, failing - 1));
}

// A writer that sets refused rows aside keeps the one a key refuses, with
// its tag and text, and writes every row after it; a storage failure would
// still end it.
TEST_F(RowWriter, ARefusedRowIsSetAsideAndTheWritingGoesOn)
{
    const auto total = static_cast<std::int32_t>(books::BookRowWriter::kRowsPerBlock + 9);
    db::Error error;
    books::BookRowWriter writer(books::BookRowWriter::Refused::SetAside);
    for (std::int32_t n = 1; n <= total; ++n) {
        number(n == total - 1 ? 1 : n);
        ASSERT_TRUE(writer.add(store, *data, error, n, "record " + std::to_string(n))) << error.description;
    }
    ASSERT_TRUE(writer.flush(error)) << error.description;
    EXPECT_FALSE(writer.failed());
    const std::vector<books::BookRowWriter::RefusedRow> refused = writer.takeRefused();
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].store, &store);
    EXPECT_EQ(refused[0].tag, total - 1);
    EXPECT_EQ(refused[0].text, "record " + std::to_string(total - 1));
    EXPECT_EQ(refused[0].error.number, db::jet::DuplicateKey);
    EXPECT_TRUE(writer.takeRefused().empty());
    std::vector<std::string> rows = expected(1, total - 2);
    rows.push_back(std::to_string(total) + ":NAME " + std::to_string(total));
    EXPECT_EQ(stored(), rows);
}

}  // namespace
