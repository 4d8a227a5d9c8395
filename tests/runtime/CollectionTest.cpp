// The keyed Collection: positions from 1, keys without regard to case, the
// failures of duplicate and missing keys and positions, and order kept through
// insertions and removals.
#include "runtime/Collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <random>
#include <string>
#include <utility>
#include <vector>

using runtime::Collection;
using runtime::CollectionPtr;
using runtime::Error;
using runtime::Variant;
namespace err = runtime::err;

namespace {

// The items of a collection of texts, in order, joined by spaces.
std::string itemsOf(const Collection& col)
{
    std::string text;
    for (const Variant& v : col) {
        if (!text.empty()) text += ' ';
        text += *v.stringPtr();
    }
    return text;
}

std::string textAt(const Collection& col, const Collection::Index& where)
{
    const Variant* v = col.find(where);
    return v && v->isString() ? *v->stringPtr() : "<missing>";
}

std::string numberedKey(int n)
{
    std::string key = "K";
    key += std::to_string(n);
    return key;
}

Collection abcd()
{
    Collection col;
    EXPECT_TRUE(col.add("a", "KA"));
    EXPECT_TRUE(col.add("b", "KB"));
    EXPECT_TRUE(col.add("c"));
    EXPECT_TRUE(col.add("d", "KD"));
    return col;
}

}  // namespace

TEST(Collection, ReadsByPositionFromOneAndByKeyWithoutRegardToCase)
{
    Collection col = abcd();
    EXPECT_EQ(col.count(), 4);
    EXPECT_EQ(itemsOf(col), "a b c d");
    Variant v;
    ASSERT_TRUE(col.item(1, v));
    EXPECT_EQ(v, Variant("a"));
    EXPECT_EQ(textAt(col, 4), "d");
    EXPECT_EQ(textAt(col, "kb"), "b");
    EXPECT_EQ(textAt(col, std::string("Kd")), "d");
    EXPECT_TRUE(col.contains("ka"));
    EXPECT_FALSE(col.contains("KA "));  // blanks are part of the key
    EXPECT_EQ(*col.keyAt(2), "KB");
    EXPECT_EQ(col.keyAt(3), nullptr);
    EXPECT_EQ(col.keyAt(5), nullptr);
}

TEST(Collection, AddingAPresentKeyFailsAndChangesNothing)
{
    Collection col = abcd();
    for (const char* key : {"KA", "ka", "kD"}) {
        Error error;
        EXPECT_FALSE(col.add("x", key, &error)) << key;
        EXPECT_EQ(error.number, err::KeyAlreadyAssociated);
        EXPECT_EQ(error.description, "Esta clave ya está asociada a un elemento de esta colección");
        EXPECT_FALSE(col.addBefore(1, "x", key)) << key;
        EXPECT_FALSE(col.addAfter("KB", "x", key)) << key;
    }
    EXPECT_EQ(itemsOf(col), "a b c d");
    // Accented capitals fold too, and the empty text is a key like any other.
    EXPECT_TRUE(col.add("n", "AÑO"));
    EXPECT_FALSE(col.add("n", "año"));
    EXPECT_TRUE(col.add("e", ""));
    EXPECT_FALSE(col.add("e", ""));
    EXPECT_EQ(textAt(col, ""), "e");
}

TEST(Collection, MissingKeysAndPositionsFail)
{
    Collection col = abcd();
    struct Case {
        Collection::Index where;
        long number;
    } cases[] = {
        {0, err::SubscriptOutOfRange}, {5, err::SubscriptOutOfRange}, {-1, err::SubscriptOutOfRange},
        {"KC", err::InvalidCall},      {"1", err::InvalidCall},  // "1" is a key, not position 1
        {"", err::InvalidCall},
    };
    for (const Case& c : cases) {
        Variant v("unchanged");
        Error error;
        EXPECT_FALSE(col.item(c.where, v, &error));
        EXPECT_EQ(error.number, c.number);
        EXPECT_EQ(v, Variant("unchanged"));
        EXPECT_EQ(col.find(c.where), nullptr);
        error.clear();
        EXPECT_FALSE(col.remove(c.where, &error));
        EXPECT_EQ(error.number, c.number);
        EXPECT_FALSE(col.addBefore(c.where, "x"));
        EXPECT_FALSE(col.addAfter(c.where, "x"));
    }
    EXPECT_EQ(itemsOf(col), "a b c d");

    Collection empty;
    Error error;
    Variant v;
    EXPECT_FALSE(empty.item(1, v, &error));
    EXPECT_EQ(error.number, err::SubscriptOutOfRange);
    EXPECT_FALSE(empty.remove("K"));
}

TEST(Collection, KeepsOrderThroughInsertionsAndRemovals)
{
    struct Step {
        const char* what;
        bool (*apply)(Collection&);
        const char* after;
    } steps[] = {
        {"remove 2", [](Collection& c) { return c.remove(2); }, "a c d"},
        {"remove kd", [](Collection& c) { return c.remove("kd"); }, "a c"},
        {"before 1", [](Collection& c) { return c.addBefore(1, "z", "KZ"); }, "z a c"},
        {"after KA", [](Collection& c) { return c.addAfter("KA", "y"); }, "z a y c"},
        {"before KZ", [](Collection& c) { return c.addBefore("kz", "x", "KX"); }, "x z a y c"},
        {"after last", [](Collection& c) { return c.addAfter(5, "w"); }, "x z a y c w"},
        {"remove 1", [](Collection& c) { return c.remove(1); }, "z a y c w"},
        {"remove 1 again", [](Collection& c) { return c.remove(1); }, "a y c w"},
        {"before 1 reuses room", [](Collection& c) { return c.addBefore(1, "v", "KV"); }, "v a y c w"},
        {"remove last", [](Collection& c) { return c.remove(5); }, "v a y c"},
    };
    Collection col = abcd();
    for (const Step& s : steps) {
        ASSERT_TRUE(s.apply(col)) << s.what;
        EXPECT_EQ(itemsOf(col), s.after) << s.what;
    }
    // Keys still lead to their items after all the moving about.
    EXPECT_EQ(textAt(col, "KV"), "v");
    EXPECT_EQ(textAt(col, "KA"), "a");
    EXPECT_FALSE(col.contains("KX"));
    EXPECT_FALSE(col.contains("KZ"));
    ASSERT_TRUE(col.remove("ka"));
    EXPECT_EQ(itemsOf(col), "v y c");
    EXPECT_TRUE(col.add("a2", "KA"));  // a removed key can be used again
    EXPECT_EQ(textAt(col, 4), "a2");
}

TEST(Collection, BehavesAsASimpleListUnderRandomChanges)
{
    // A plain vector of (value, key) is the model; every step must agree.
    struct Item {
        int value;
        std::string key;
    };
    std::vector<Item> model;
    Collection col;
    std::mt19937 random(20140101);
    int next = 0;
    for (int step = 0; step < 4000; ++step) {
        const int n = static_cast<int>(model.size());
        const int op = static_cast<int>(random() % 6);
        const std::string key = numberedKey(next);
        if (op <= 1 || n == 0) {
            ASSERT_TRUE(col.add(Variant(next), key));
            model.push_back({next, key});
        } else if (op == 2) {
            const int pos = static_cast<int>(random() % n) + 1;
            ASSERT_TRUE(col.addBefore(pos, Variant(next), key));
            model.insert(model.begin() + pos - 1, {next, key});
        } else if (op == 3) {
            const int pos = static_cast<int>(random() % n) + 1;
            const bool byKey = !model[pos - 1].key.empty();
            ASSERT_TRUE(byKey ? col.addAfter(model[pos - 1].key, Variant(next))
                              : col.addAfter(pos, Variant(next)));
            model.insert(model.begin() + pos, {next, ""});
        } else if (op == 4) {
            const int pos = (random() % 3 == 0) ? 1 : static_cast<int>(random() % n) + 1;
            ASSERT_TRUE(col.remove(pos));
            model.erase(model.begin() + pos - 1);
        } else {
            const int pos = static_cast<int>(random() % n) + 1;
            if (model[pos - 1].key.empty()) continue;
            std::string lower = model[pos - 1].key;
            lower[0] = 'k';
            ASSERT_TRUE(col.remove(lower));
            model.erase(model.begin() + pos - 1);
        }
        ++next;
        ASSERT_EQ(col.count(), static_cast<int>(model.size()));
        if (step % 50 == 0) {
            for (int i = 0; i < static_cast<int>(model.size()); ++i) {
                std::int32_t value = -1;
                ASSERT_TRUE(col.find(i + 1)->tryGetLong(value));
                ASSERT_EQ(value, model[i].value) << "step " << step << " position " << i + 1;
                if (!model[i].key.empty()) {
                    ASSERT_TRUE(col.find(model[i].key)->tryGetLong(value));
                    ASSERT_EQ(value, model[i].value);
                }
            }
        }
    }
}

TEST(Collection, EmptiesFromTheFrontAndStaysUsable)
{
    Collection col;
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(col.add(Variant(i), numberedKey(i)));
    for (int first = 1; col.count() > 0; ++first) {
        ASSERT_TRUE(col.remove(1));
        // The keys of what is left still find their items (the room in
        // front is given back along the way).
        if (first % 97 == 0 && col.count() > 0) {
            std::int32_t value = -1;
            ASSERT_TRUE(col.find(numberedKey(first))->tryGetLong(value));
            ASSERT_EQ(value, first);
            ASSERT_TRUE(col.find(numberedKey(999))->tryGetLong(value));
            ASSERT_EQ(value, 999);
        }
    }
    EXPECT_TRUE(col.isEmpty());
    EXPECT_FALSE(col.contains("K5"));
    EXPECT_TRUE(col.add("again", "K5"));
    EXPECT_EQ(textAt(col, 1), "again");
    col.clear();
    EXPECT_EQ(col.count(), 0);
    EXPECT_EQ(col.begin(), col.end());
    EXPECT_TRUE(col.add("after clear", "K5"));
}

TEST(Collection, NestedCollectionsAreSharedReferences)
{
    CollectionPtr record = Collection::create();
    CollectionPtr instance = Collection::create();
    ASSERT_TRUE(record->add(instance, "DECLARANTE"));
    ASSERT_TRUE(instance->add("B12345678", "COM_NIF"));  // changed after it was added

    CollectionPtr read;
    ASSERT_TRUE(record->find("declarante")->tryGetCollection(read));
    EXPECT_EQ(read, instance);
    EXPECT_EQ(textAt(*read, "com_nif"), "B12345678");
    EXPECT_TRUE(record->find(1)->isObject());
    EXPECT_EQ(record->find(1)->varType(), 9);

    // A clone has its own items; the objects in them are still shared.
    CollectionPtr copy = record->clone();
    ASSERT_TRUE(copy->add("extra", "EXTRA"));
    EXPECT_EQ(record->count(), 1);
    EXPECT_EQ(copy->count(), 2);
    EXPECT_EQ(copy->find("DECLARANTE")->collectionPtr(), instance.get());
    EXPECT_FALSE(copy->add("dup", "declarante"));

    // Moving hands the items over and leaves an empty, usable collection.
    Collection source = abcd();
    Collection target = std::move(source);
    EXPECT_EQ(itemsOf(target), "a b c d");
    EXPECT_EQ(source.count(), 0);  // NOLINT(bugprone-use-after-move)
    EXPECT_FALSE(source.contains("KA"));
    EXPECT_TRUE(source.add("new", "KA"));
}

TEST(Collection, ACloneFindsEachItemUnderItsKeyAndKeepsItsOwnIndex)
{
    // Sources whose items start at the first place of their storage, and
    // ones whose first items were taken out, which leaves room in front.
    const struct {
        const char* name;
        void (*shape)(Collection&);
        const char* items;
    } cases[] = {
        {"as added", [](Collection&) {}, "a b c d"},
        {"first taken out", [](Collection& c) { ASSERT_TRUE(c.remove(1)); }, "b c d"},
        {"first two taken out", [](Collection& c) { ASSERT_TRUE(c.remove(1) && c.remove(1)); }, "c d"},
        {"one put in front", [](Collection& c) { ASSERT_TRUE(c.remove(1) && c.addBefore(1, "z", "KZ")); }, "z b c d"},
        {"middle taken out", [](Collection& c) { ASSERT_TRUE(c.remove("KB")); }, "a c d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Collection source = abcd();
        c.shape(source);
        const CollectionPtr copy = source.clone();
        EXPECT_EQ(itemsOf(*copy), c.items);
        for (const char* key : {"KA", "KB", "KD", "KZ"}) {
            EXPECT_EQ(textAt(*copy, key), textAt(source, key)) << key;
            EXPECT_EQ(copy->positionOf(key, Collection::keyHash(key)), source.positionOf(key, Collection::keyHash(key)))
                << key;
        }
        EXPECT_FALSE(copy->add("again", "kd"));
        // The copy's keys are its own: one added to it, or taken out of it, leaves the source as it was.
        ASSERT_TRUE(copy->add("new", "KN"));
        ASSERT_TRUE(copy->remove("KD"));
        EXPECT_EQ(textAt(*copy, "KN"), "new");
        EXPECT_FALSE(source.contains("KN"));
        EXPECT_EQ(textAt(source, "KD"), "d");
    }
}

TEST(Collection, AnItemAtItsPlaceIsFoundOnlyUnderExactlyItsKey)
{
    Collection col = abcd();
    const std::size_t hashB = Collection::keyHash("KB");
    ASSERT_NE(col.findAt(2, "KB", hashB), nullptr);
    EXPECT_EQ(*col.findAt(2, "KB", hashB)->stringPtr(), "b");
    EXPECT_EQ(Collection::keyHash("kb"), hashB);
    EXPECT_EQ(col.findAt(2, "kb", hashB), nullptr);                    // another case
    EXPECT_EQ(col.findAt(2, "KB", hashB + 1), nullptr);                // another hash
    EXPECT_EQ(col.findAt(1, "KB", hashB), nullptr);                    // another place
    EXPECT_EQ(col.findAt(3, "", Collection::keyHash("")), nullptr);    // no key there
    EXPECT_EQ(col.findAt(0, "KB", hashB), nullptr);
    EXPECT_EQ(col.findAt(5, "KB", hashB), nullptr);
    const std::string longKey = "A key longer than sixteen bytes";
    ASSERT_TRUE(col.add("e", longKey));
    EXPECT_NE(col.findAt(5, longKey, Collection::keyHash(longKey)), nullptr);
    std::string other = longKey;
    other[20] = 'X';
    EXPECT_EQ(col.findAt(5, other, Collection::keyHash(longKey)), nullptr);

    const std::uint64_t before = col.changes();
    Variant* b = col.replaceable(2, "KB", hashB);
    ASSERT_NE(b, nullptr);
    *b = Variant("B");
    EXPECT_GT(col.changes(), before);
    EXPECT_EQ(itemsOf(col), "a B c d e");
    EXPECT_EQ(col.replaceable(2, "kb", hashB), nullptr);
}

// Values given in place leave the count of key changes as it was; every
// step that adds or takes out an item, moves included, makes it grow. An item
// written by its place counts as a change of the items.
TEST(Collection, CountsKeyChangesApartFromValues)
{
    Collection col = abcd();
    const auto sameKeys = [&](const char* what, const std::function<void()>& step) {
        const std::uint64_t before = col.keyChanges();
        step();
        EXPECT_EQ(col.keyChanges(), before) << what;
    };
    const auto newKeys = [&](const char* what, const std::function<void()>& step) {
        const std::uint64_t before = col.keyChanges();
        step();
        EXPECT_GT(col.keyChanges(), before) << what;
    };
    const std::size_t hashB = Collection::keyHash("KB");
    sameKeys("replace", [&] { ASSERT_TRUE(col.replace("KB", "B")); });
    sameKeys("replaceable by place", [&] { *col.replaceable(2, "KB", hashB) = Variant("b2"); });
    sameKeys("replaceable by key", [&] { *col.replaceable("kb", hashB) = Variant("b3"); });
    sameKeys("a failed add", [&] { EXPECT_FALSE(col.add("x", "ka")); });
    newKeys("add at the end", [&] { ASSERT_TRUE(col.add("e", "KE")); });
    newKeys("add without a key", [&] { ASSERT_TRUE(col.add("f")); });
    newKeys("add before", [&] { ASSERT_TRUE(col.addBefore(1, "z", "KZ")); });
    newKeys("add in the room in front", [&] {
        ASSERT_TRUE(col.remove(1));
        ASSERT_TRUE(col.addBefore(1, "y", "KY"));
    });
    newKeys("remove", [&] { ASSERT_TRUE(col.remove("KD")); });
    newKeys("clear", [&] { col.clear(); });
    Collection other = abcd();
    newKeys("moved into", [&] { col = std::move(other); });
    std::uint64_t before = col.keyChanges();
    Collection moved(std::move(col));
    EXPECT_GT(moved.keyChanges(), before);
    EXPECT_EQ(itemsOf(moved), "a b c d");

    before = moved.changes();
    const std::uint64_t keysBefore = moved.keyChanges();
    Variant* second = moved.replaceableAt(2);
    ASSERT_NE(second, nullptr);
    *second = Variant("B");
    EXPECT_GT(moved.changes(), before);
    EXPECT_EQ(moved.keyChanges(), keysBefore);
    EXPECT_EQ(itemsOf(moved), "a B c d");
    EXPECT_EQ(*moved.keyAt(2), "KB");
    for (const std::int32_t outside : {0, 5, -1}) EXPECT_EQ(moved.replaceableAt(outside), nullptr) << outside;

    // Refilled in place in order, up to the item the filler refuses: each
    // item offered counts as a change, and the keys stay.
    Collection run = abcd();
    ASSERT_TRUE(run.remove(1));
    ASSERT_TRUE(run.add("e", "KE"));
    before = run.changes();
    const std::uint64_t runKeys = run.keyChanges();
    std::string offered;
    EXPECT_FALSE(run.refillInPlace([&](std::int32_t index, Variant& value) {
        offered += std::to_string(index);
        if (index == 2) return false;
        value = Variant(std::string(1, static_cast<char>('V' + index)));
        return true;
    }));
    EXPECT_EQ(offered, "012");
    EXPECT_EQ(run.changes(), before + 3);
    EXPECT_EQ(itemsOf(run), "V W d e");
    EXPECT_TRUE(run.refillInPlace([](std::int32_t, Variant& value) {
        value = Variant("x");
        return true;
    }));
    EXPECT_EQ(run.changes(), before + 7);
    EXPECT_EQ(run.keyChanges(), runKeys);
    EXPECT_EQ(itemsOf(run), "x x x x");
    EXPECT_EQ(*run.keyAt(4), "KE");
}

// Read by place, an item is the one there whatever its key or the lack of
// one, and reading changes nothing; outside the items there is none.
TEST(Collection, ReadsAnItemByPlace)
{
    Collection col = abcd();
    ASSERT_TRUE(col.remove(1));
    ASSERT_TRUE(col.add("e"));
    const std::uint64_t before = col.changes();
    const std::uint64_t keysBefore = col.keyChanges();
    const struct {
        std::int32_t place;
        const char* want;  // null: none
    } cases[] = {{1, "b"}, {3, "d"}, {4, "e"}, {0, nullptr}, {5, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        const Variant* got = std::as_const(col).valueAt(c.place);
        if (!c.want) {
            EXPECT_EQ(got, nullptr) << c.place;
            continue;
        }
        ASSERT_NE(got, nullptr) << c.place;
        EXPECT_EQ(*got, Variant(c.want)) << c.place;
    }
    EXPECT_EQ(col.changes(), before);
    EXPECT_EQ(col.keyChanges(), keysBefore);
}

// The place of a key, in any case, follows the items as they move; a key
// that is not there (or an item without one) has none.
TEST(Collection, TellsThePlaceOfAKey)
{
    Collection col = abcd();
    const struct {
        const char* key;
        std::int32_t place;
    } cases[] = {{"KA", 1}, {"kb", 2}, {"KD", 4}, {"KC", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(col.positionOf(c.key, Collection::keyHash(c.key)), c.place) << c.key;
    ASSERT_TRUE(col.remove(1));
    ASSERT_TRUE(col.addBefore(1, "z", "KZ"));
    ASSERT_TRUE(col.remove("KZ"));
    EXPECT_EQ(col.positionOf("KD", Collection::keyHash("KD")), 3);
    EXPECT_EQ(col.positionOf("KA", Collection::keyHash("KA")), 0);
    EXPECT_EQ(Collection().positionOf("KA", Collection::keyHash("KA")), 0);
}

// Replacing an item leaves it where it was under the key as first spelled;
// a missing key or position fails as reading does and changes nothing.
TEST(Collection, ReplacesAnItemInItsPlaceKeepingItsKey)
{
    Collection col = abcd();
    ASSERT_TRUE(col.add("e", "Año"));
    std::uint64_t before = col.changes();
    ASSERT_TRUE(col.replace("kb", "B"));
    ASSERT_TRUE(col.replace(3, "C"));        // an item without a key
    ASSERT_TRUE(col.replace("AÑO", "E"));    // a capital beyond ASCII
    EXPECT_GT(col.changes(), before);
    EXPECT_EQ(itemsOf(col), "a B C d E");
    EXPECT_EQ(*col.keyAt(2), "KB");
    EXPECT_EQ(col.keyAt(3), nullptr);
    EXPECT_EQ(*col.keyAt(5), "Año");
    EXPECT_EQ(textAt(col, "Kb"), "B");
    EXPECT_EQ(textAt(col, "año"), "E");

    struct Case {
        Collection::Index where;
        long number;
    } cases[] = {{"KC", err::InvalidCall}, {"", err::InvalidCall}, {0, err::SubscriptOutOfRange},
                 {6, err::SubscriptOutOfRange}};
    for (const Case& c : cases) {
        Error error;
        EXPECT_FALSE(col.replace(c.where, "x", &error));
        EXPECT_EQ(error.number, c.number);
    }
    EXPECT_EQ(itemsOf(col), "a B C d E");

    // In place through the key's hash: a hint elsewhere still finds it, in any case.
    const std::size_t hashD = Collection::keyHash("KD");
    before = col.changes();
    for (const std::int32_t hint : {4, 1, 0, 99}) {
        Variant* d = col.replaceable("kd", hashD, hint);
        ASSERT_NE(d, nullptr) << hint;
        *d = Variant(std::to_string(hint));
    }
    EXPECT_GT(col.changes(), before);
    EXPECT_EQ(itemsOf(col), "a B C 99 E");
    EXPECT_EQ(*col.keyAt(4), "KD");
    EXPECT_EQ(col.replaceable("KC", Collection::keyHash("KC"), 3), nullptr);
}

// Collections whose keys are alike place by place have one shape; any
// other order, key, count or keyless item gives another, and a change of the
// keys is seen.
TEST(Collection, TellsItsShapeFromItsKeysInOrder)
{
    const auto made = [](std::vector<const char*> keys) {
        Collection c;
        for (const char* key : keys)
            if (key) EXPECT_TRUE(c.add(Variant(1), key));
            else EXPECT_TRUE(c.add(Variant(1)));
        return c.shape();
    };
    const std::uint64_t shape = made({"NUM", "IMP", "TXT"});
    EXPECT_EQ(made({"num", "Imp", "TXT"}), shape);  // keys compare without regard to case
    for (const auto& other : std::vector<std::vector<const char*>>{
             {"IMP", "NUM", "TXT"}, {"NUM", "IMP"}, {"NUM", "IMP", "TXT", "X"}, {"NUM", "IMP", "TXY"},
             {"NUM", "IMP", nullptr}, {}})
        EXPECT_NE(made(other), shape) << other.size();

    Collection c;
    for (const char* key : {"NUM", "IMP", "TXT"}) ASSERT_TRUE(c.add(Variant(1), key));
    EXPECT_EQ(c.shape(), shape);
    ASSERT_TRUE(c.replace("IMP", Variant(2)));  // values are not the shape
    EXPECT_EQ(c.shape(), shape);
    ASSERT_TRUE(c.remove("NUM"));
    ASSERT_TRUE(c.addBefore("IMP", Variant(1), "NUM"));
    EXPECT_EQ(c.shape(), shape);
    ASSERT_TRUE(c.remove("TXT"));
    EXPECT_NE(c.shape(), shape);
}

// A collection made at the address of one gone, and filled alike, is told
// from it by its identity; so is one whose items were replaced all at once.
// Changes in place keep it.
TEST(Collection, HasAnIdentityOfItsOwn)
{
    std::optional<Collection> at;
    at.emplace(abcd());
    const std::uint64_t first = at->identity();
    const std::uint64_t firstChanges = at->changes();
    at.emplace(abcd());
    EXPECT_EQ(at->changes(), firstChanges);
    EXPECT_NE(at->identity(), first) << "made again at the same address";

    Collection col = abcd();
    std::uint64_t kept = col.identity();
    ASSERT_TRUE(col.replace("KB", "B"));
    ASSERT_TRUE(col.add("e", "KE"));
    ASSERT_TRUE(col.remove("KE"));
    *col.replaceableAt(1) = Variant("A");
    EXPECT_EQ(col.identity(), kept) << "changed item by item";

    const auto renews = [&](const char* what, const std::function<void()>& step) {
        const std::uint64_t before = col.identity();
        step();
        EXPECT_NE(col.identity(), before) << what;
        EXPECT_NE(col.identity(), 0u) << what;
    };
    renews("cleared", [&] { col.clear(); });
    Collection other = abcd();
    renews("moved into", [&] { col = std::move(other); });
    EXPECT_NE(other.identity(), col.identity()) << "the one moved from";
    kept = col.identity();
    Collection moved(std::move(col));
    EXPECT_NE(moved.identity(), kept);
    EXPECT_NE(col.identity(), kept) << "the one moved from";
    EXPECT_NE(moved.clone()->identity(), moved.identity());
}
