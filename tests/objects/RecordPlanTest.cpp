// The record plan reads and writes a record's values at their places, and
// gives exactly what the dictionary's reads and writes by the names give,
// boxes included, whatever the shape of the instances, the kind of the
// values held and the changes of the dictionary between records.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DictionaryFixture.h"
#include "objects/RecordPlan.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/clsgestorObjetos.h"

namespace {

using objects::RecordPlan;
using objtest::cur;
using runtime::Collection;
using runtime::CollectionPtr;
using runtime::Variant;

// The boxes a step shows, each answered with OK (every box these reads show is an OK box).
std::vector<std::string> boxesOf(const std::function<void()>& p_Step)
{
    for (int i = 0; i < 4; ++i) testsupport::ui().answerMessage(platform::vb::OK);
    const std::size_t before = testsupport::ui().boxes().size();
    p_Step();
    std::vector<std::string> shown;
    for (std::size_t i = before; i < testsupport::ui().boxes().size(); ++i)
        shown.push_back(testsupport::ui().boxes()[i].title + "|" + testsupport::ui().boxes()[i].text);
    testsupport::ui().clear();  // the answers not taken too
    return shown;
}

class Plan : public ::testing::Test {
protected:
    void SetUp() override
    {
        objtest::loadQuietly(manager, {{.objeto = "ENT", .orden = 1, .campo = "Num", .tipo = "LNG", .valDef = "3"},
                                       {.objeto = "ENT", .orden = 2, .campo = "Imp", .tipo = "CUR"},
                                       {.objeto = "ENT", .orden = 3, .campo = "Flag", .tipo = "BOO"},
                                       {.objeto = "ENT", .orden = 4, .campo = "Txt", .tipo = "STR", .valDef = "ab"},
                                       {.objeto = "OTRA", .orden = 1, .campo = "X", .tipo = "STR", .valDef = "x"}});
    }
    // A record's data: the instances keyed by entity, ENT made from its definition.
    CollectionPtr record(const std::string& p_strTexto = "ab")
    {
        auto data = Collection::create();
        auto ent = Collection::create();
        auto otra = Collection::create();
        EXPECT_TRUE(manager.booCrearObjeto("ENT", *ent));
        EXPECT_TRUE(manager.booCrearObjeto("OTRA", *otra));
        EXPECT_TRUE(manager.AsignarValor("ENT", "Txt", Variant(p_strTexto), *ent));
        data->add(Variant(otra), "OTRA");
        data->add(Variant(ent), "ENT");
        return data;
    }
    // Every field read through the plan and by name from the same instance:
    // the same results, values and boxes.
    void expectReadsAsByName(RecordPlan& plan, const Collection& data, const std::string& where)
    {
        plan.start(manager, data);
        for (RecordPlan::Field f = 0; f < plan.size(); ++f) {
            const objects::PropiedadObjeto& p = plan.property(f);
            if (!plan.instance(f)) {
                EXPECT_EQ(p.objeto(), "NADA") << where;  // the only entity some data lack
                continue;
            }
            Collection& instance = *plan.instance(f);
            std::string planned, named;
            bool plannedOk = false, namedOk = false;
            const auto plannedBoxes = boxesOf([&] { plannedOk = readAsText(plan, f, planned); });
            const auto namedBoxes = boxesOf([&] { namedOk = readByName(p, instance, named); });
            EXPECT_EQ(plannedOk, namedOk) << where << " " << p.propiedad();
            EXPECT_EQ(planned, named) << where << " " << p.propiedad();
            EXPECT_EQ(plannedBoxes, namedBoxes) << where << " " << p.propiedad();
            if (f < 3) continue;
            // A text only looked at: the same text, result and boxes.
            std::string_view seen;
            std::string room;
            bool seenOk = false;
            const auto seenBoxes = boxesOf([&] { seenOk = plan.see(f, seen, room); });
            EXPECT_EQ(seenOk, namedOk) << where << " " << p.propiedad();
            EXPECT_EQ(seen, named) << where << " " << p.propiedad();
            EXPECT_EQ(seenBoxes, namedBoxes) << where << " " << p.propiedad();
        }
    }
    // Read as the field's own kind and shown as a text.
    static bool readAsText(RecordPlan& plan, RecordPlan::Field f, std::string& out)
    {
        std::int32_t n = -1;
        runtime::Currency c;
        bool b = false;
        switch (f) {
        case 0: return plan.read(f, n) && (out = std::to_string(n), true);
        case 1: return plan.read(f, c) && (out = c.toText(), true);
        case 2: return plan.read(f, b) && (out = b ? "T" : "F", true);
        default: return plan.read(f, out);
        }
    }
    bool readByName(const objects::PropiedadObjeto& p, const Collection& instance, std::string& out)
    {
        std::int32_t n = -1;
        runtime::Currency c;
        bool b = false;
        const std::string& e = p.objeto();
        const std::string& q = p.propiedad();
        if (q == "Num") return manager.RecuperarValor(std::string_view(e), q, n, instance) && (out = std::to_string(n), true);
        if (q == "Imp") return manager.RecuperarValor(std::string_view(e), q, c, instance) && (out = c.toText(), true);
        if (q == "Flag") return manager.RecuperarValor(std::string_view(e), q, b, instance) && (out = b ? "T" : "F", true);
        return manager.RecuperarValor(std::string_view(e), std::string_view(q), out, instance);
    }

    objects::clsgestorObjetos manager;
    static constexpr RecordPlan::Name kNames[] = {
        {"ENT", "Num"}, {"ENT", "Imp"}, {"ENT", "Flag"}, {"ENT", "Txt"}, {"OTRA", "X"}, {"ENT", "Nada"}, {"NADA", "Y"},
    };
};

TEST_F(Plan, ReadsWhatTheNamesReadWhateverTheShape)
{
    RecordPlan plan(kNames);
    // Records of the definition's shape, one after the other.
    for (const char* text : {"ab", "cd", "ef"}) {
        const CollectionPtr data = record(text);
        std::string read;
        plan.start(manager, *data);
        ASSERT_TRUE(plan.read(3, read));
        EXPECT_EQ(read, text);
        ASSERT_NE(plan.heldText(3), nullptr);
        EXPECT_EQ(*plan.heldText(3), text);
        // Seen where the instance holds it, its room untouched.
        std::string_view seen;
        std::string room = "room";
        ASSERT_TRUE(plan.see(3, seen, room));
        EXPECT_EQ(seen.data(), plan.heldText(3)->data());
        EXPECT_EQ(room, "room");
    }
    // The missing property and the missing entity: the checked way, with its
    // boxes; the entity the data lack has no instance.
    CollectionPtr data = record();
    data->add(Variant(Collection::create()), "NADA");
    expectReadsAsByName(plan, *data, "as made");

    // The same instance with its items in another order, then with one taken
    // out, and an amount held as a text: read by key, converted, or refused
    // as by name.
    Collection& ent = *data->find("ENT")->collectionPtr();
    ASSERT_TRUE(ent.remove("Num"));
    ASSERT_TRUE(ent.add(Variant(std::int32_t(7)), "Num"));
    expectReadsAsByName(plan, *data, "reordered");
    ASSERT_TRUE(ent.remove("Flag"));
    ASSERT_TRUE(ent.replace("Imp", Variant("12,5")));
    expectReadsAsByName(plan, *data, "one missing");
    ASSERT_TRUE(ent.replace("Imp", Variant("no")));
    ASSERT_TRUE(ent.replace("Txt", Variant(std::int32_t(4))));
    expectReadsAsByName(plan, *data, "other kinds");

    // Another instance in the data, and the data in another order.
    auto other = record("zz");
    data = Collection::create();
    data->add(Variant(Collection::create()), "NADA");
    data->add(other->find("ENT")->collectionPtr()->clone(), "ENT");
    data->add(other->find("OTRA")->collectionPtr()->clone(), "OTRA");
    expectReadsAsByName(plan, *data, "other data");
}

// A run of an entity's fields read at once: each the instance's own item for
// the property wherever it stands in it, of whatever kind, null where it holds
// none, and nothing shown; whatever the record's data and the instance became
// since the last record.
TEST_F(Plan, ReadsARunOfFieldsAsTheInstanceHoldsThem)
{
    static constexpr RecordPlan::Name kRun[] = {
        {"ENT", "Num"}, {"ENT", "Imp"}, {"ENT", "Nada"}, {"ENT", "Txt"}, {"ENT", "Flag"}, {"OTRA", "X"},
    };
    RecordPlan plan(kRun);
    CollectionPtr data = record();
    auto ent = [&]() -> Collection& { return *data->find("ENT")->collectionPtr(); };
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as made", [] {}},
        {"the same again", [] {}},
        {"the next record's data, made alike", [&] { data = record("cd"); }},
        {"another instance put in the entity's place", [&] {
             auto other = record("ef");
             ASSERT_TRUE(data->replace("ENT", Variant(other->find("ENT")->collectionPtr()->clone())));
         }},
        {"an item the dictionary does not know, added", [&] { ASSERT_TRUE(ent().add(Variant("n"), "Nada")); }},
        {"a number put back last", [&] {
             ASSERT_TRUE(ent().remove("Num"));
             ASSERT_TRUE(ent().add(Variant(std::int32_t(7)), "Num"));
         }},
        {"a flag taken out, an amount held as a text", [&] {
             ASSERT_TRUE(ent().remove("Flag"));
             ASSERT_TRUE(ent().replace("Imp", Variant("12,5")));
         }},
        {"the data in another order", [&] {
             auto other = record("gh");
             data = Collection::create();
             data->add(other->find("ENT")->collectionPtr()->clone(), "ENT");
             data->add(other->find("OTRA")->collectionPtr()->clone(), "OTRA");
         }},
        {"the data in the first order again", [&] { data = record("ij"); }},
        {"the entity missing", [&] { ASSERT_TRUE(data->remove("ENT")); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const auto shown = boxesOf([&] {
            plan.start(manager, *data);
            const Variant* values[5] = {};
            plan.readRun(0, 5, values);
            const Variant* item = data->find("ENT");
            const Collection* instance = item ? item->collectionPtr() : nullptr;
            for (RecordPlan::Field f = 0; f < 5; ++f) {
                const Variant* expected = instance ? instance->find(plan.property(f).propiedad()) : nullptr;
                EXPECT_EQ(values[f], expected) << plan.property(f).propiedad();
            }
            const Variant* x = nullptr;
            plan.readRun(5, 6, &x);
            EXPECT_EQ(x, data->find("OTRA")->collectionPtr()->find("X"));
        });
        EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
    }
}

TEST_F(Plan, FollowsTheDictionary)
{
    RecordPlan plan(kNames);
    const CollectionPtr data = record("cd");
    expectReadsAsByName(plan, *data, "before");
    // Another row put in the property's place, of another memory type: the
    // text is refused now, as by name.
    Collection& rows = *manager.definicion("ENT")->Propiedades;
    CollectionPtr row = rows.find("Txt")->collectionPtr()->clone();
    ASSERT_TRUE(row->replace("TIPO", Variant("LNG")));
    ASSERT_TRUE(rows.replace("Txt", Variant(row)));
    expectReadsAsByName(plan, *data, "type changed");
#ifndef NDEBUG
    // A row changed in place, which nothing does while books are worked
    // through, stops a debug build rather than leave the plan out of date.
    ASSERT_TRUE(row->replace("TIPO", Variant("STR")));
    EXPECT_DEATH(plan.start(manager, *data), "a property's row changed in place");
    ASSERT_TRUE(row->replace("TIPO", Variant("LNG")));
#endif
    // Loaded again in another order: an instance made now has other places.
    objtest::loadQuietly(manager, {{.objeto = "ENT", .orden = 1, .campo = "Txt", .tipo = "STR", .valDef = "t"},
                                   {.objeto = "ENT", .orden = 2, .campo = "Num", .tipo = "LNG", .valDef = "9"},
                                   {.objeto = "OTRA", .orden = 1, .campo = "X", .tipo = "STR"}});
    auto fresh = Collection::create();
    ASSERT_TRUE(manager.booCrearObjeto("ENT", *fresh));
    data->replace("ENT", Variant(fresh));
    expectReadsAsByName(plan, *data, "loaded again");
    std::int32_t number = 0;
    plan.start(manager, *data);
    ASSERT_TRUE(plan.read(0, number));
    EXPECT_EQ(number, 9);
}

TEST_F(Plan, WritesWhatTheNamesWrite)
{
    RecordPlan plan(kNames);
    const CollectionPtr data = record();
    plan.start(manager, *data);
    Collection& ent = *plan.instance(0);
    const std::uint64_t changes = ent.changes();
    ASSERT_TRUE(plan.write(0, Variant::makeLong(41)));
    ASSERT_TRUE(plan.write(3, Variant(std::string(40, 'w'))));  // longer than the text held
    ASSERT_TRUE(plan.write(1, Variant(cur("-2.5"))));
    EXPECT_GT(ent.changes(), changes);  // a reader that took a value from it can tell
    std::int32_t number = 0;
    std::string text;
    runtime::Currency amount;
    ASSERT_TRUE(manager.RecuperarValor(std::string_view("ENT"), "Num", number, ent));
    ASSERT_TRUE(manager.RecuperarValor(std::string_view("ENT"), "Txt", text, ent));
    ASSERT_TRUE(manager.RecuperarValor(std::string_view("ENT"), "Imp", amount, ent));
    EXPECT_EQ(number, 41);
    EXPECT_EQ(text, std::string(40, 'w'));
    EXPECT_EQ(amount, cur("-2.5"));
    EXPECT_EQ(objtest::keysOf(ent), (std::vector<std::string>{"Num", "Imp", "Flag", "Txt"}));
    // A value of another kind, and a property the entity lacks: the named way's boxes.
    for (RecordPlan::Field f : {RecordPlan::Field{0}, RecordPlan::Field{5}}) {
        const objects::PropiedadObjeto& p = plan.property(f);
        const Variant wrong("x");
        bool byPlan = true, byName = true;
        const auto planBoxes = boxesOf([&] { byPlan = plan.write(f, wrong); });
        const auto nameBoxes = boxesOf([&] { byName = manager.AsignarValor(p.objeto(), p.propiedad(), wrong, ent); });
        EXPECT_FALSE(byPlan);
        EXPECT_EQ(byPlan, byName);
        EXPECT_EQ(planBoxes, nameBoxes);
        EXPECT_FALSE(planBoxes.empty());
    }
}

// A caller may fill the instance of the last record again when nobody else
// holds it: the plan leaves a record's instances to its data, and still
// knows one again, at its places, while it lives.
TEST_F(Plan, LeavesTheInstancesToTheRecordsData)
{
    RecordPlan plan(kNames);
    const CollectionPtr data = record();
    CollectionPtr ent;
    ASSERT_TRUE(data->find("ENT")->tryGetCollection(ent));
    const long owners = ent.use_count();
    std::int32_t number = 0;
    plan.start(manager, *data);
    ASSERT_TRUE(plan.read(0, number));
    EXPECT_EQ(ent.use_count(), owners);
    // The same instance filled again for the next record is read again.
    ASSERT_TRUE(manager.AsignarValor("ENT", "Num", Variant::makeLong(8), *ent));
    plan.start(manager, *data);
    ASSERT_TRUE(plan.read(0, number));
    EXPECT_EQ(number, 8);
    EXPECT_EQ(ent.use_count(), owners);
    // Let go by its data, it is freed.
    const std::weak_ptr<Collection> seen = ent;
    ent.reset();
    ASSERT_TRUE(data->remove("ENT"));
    EXPECT_TRUE(seen.expired());
    plan.start(manager, *data);
    EXPECT_EQ(plan.instance(0), nullptr);
}

// Data made again at the same address, filled alike (the same change count)
// but with other instances, and data kept whose instance is put in another's
// place: each record is read from the instances its data hold now.
TEST_F(Plan, ReadsTheInstancesTheDataHoldNow)
{
    struct Set {
        CollectionPtr ent, otra;
        std::int32_t number;
        std::string text;
    };
    std::vector<Set> sets;
    for (const std::int32_t number : {1, 2}) {
        const CollectionPtr made = record("t" + std::to_string(number));
        Set set{.number = number, .text = "t" + std::to_string(number)};
        ASSERT_TRUE(made->find("ENT")->tryGetCollection(set.ent));
        ASSERT_TRUE(made->find("OTRA")->tryGetCollection(set.otra));
        ASSERT_TRUE(manager.AsignarValor("ENT", "Num", Variant::makeLong(number), *set.ent));
        sets.push_back(set);
    }
    RecordPlan plan(kNames);
    const auto expectReadsOf = [&](const Collection& data, const Set& set, const std::string& round) {
        plan.start(manager, data);
        std::int32_t number = 0;
        std::string text;
        ASSERT_TRUE(plan.read(0, number)) << round;
        ASSERT_TRUE(plan.read(3, text)) << round;
        EXPECT_EQ(number, set.number) << round;
        EXPECT_EQ(text, set.text) << round;
        EXPECT_EQ(plan.instance(4), set.otra.get()) << round;
    };
    std::optional<Collection> data;
    std::uint64_t changes = 0;
    for (int round = 0; round < 4; ++round) {
        const Set& set = sets[static_cast<std::size_t>(round % 2)];
        data.emplace();
        data->add(Variant(set.otra), "OTRA");
        data->add(Variant(set.ent), "ENT");
        if (round > 0) {
            EXPECT_EQ(data->changes(), changes);
        }
        changes = data->changes();
        expectReadsOf(*data, set, "made again, round " + std::to_string(round));
    }
    for (int round = 0; round < 4; ++round) {
        const Set& set = sets[static_cast<std::size_t>(round % 2)];
        ASSERT_TRUE(data->replace("ENT", Variant(set.ent)));
        ASSERT_TRUE(data->replace("OTRA", Variant(set.otra)));
        expectReadsOf(*data, set, "kept, round " + std::to_string(round));
    }
}

// A text written as a view gives what the text written as a value gives:
// in the room the instance holds when it fits, the named way otherwise.
TEST_F(Plan, WritesATextViewAsTheTextsValue)
{
    RecordPlan plan(kNames);
    const CollectionPtr byView = record("abcdefgh"), byValue = record("abcdefgh");
    const std::string longer(40, 'w');
    for (const std::string_view text : {std::string_view("xyz"), std::string_view(), std::string_view(longer)}) {
        plan.start(manager, *byView);
        Collection& ent = *plan.instance(3);
        const char* room = plan.heldText(3)->data();
        const std::uint64_t changes = ent.changes();
        ASSERT_TRUE(plan.writeText(3, text));
        EXPECT_GT(ent.changes(), changes);
        if (text.size() <= 8) {
            EXPECT_EQ(plan.heldText(3)->data(), room) << text;
        }
        plan.start(manager, *byValue);
        ASSERT_TRUE(plan.write(3, Variant(std::string(text))));
        const Collection& viewed = *byView->find("ENT")->collectionPtr();
        const Collection& valued = *byValue->find("ENT")->collectionPtr();
        std::string viewedText, valuedText;
        ASSERT_TRUE(manager.RecuperarValor(std::string_view("ENT"), "Txt", viewedText, viewed));
        ASSERT_TRUE(manager.RecuperarValor(std::string_view("ENT"), "Txt", valuedText, valued));
        EXPECT_EQ(viewedText, text);
        EXPECT_EQ(viewedText, valuedText);
        EXPECT_EQ(objtest::keysOf(viewed), objtest::keysOf(valued));
    }
    // A property of another memory type, and one the entity lacks: the same results and boxes.
    for (RecordPlan::Field f : {RecordPlan::Field{0}, RecordPlan::Field{5}}) {
        bool viewed = true, valued = true;
        plan.start(manager, *byView);
        const auto viewBoxes = boxesOf([&] { viewed = plan.writeText(f, "x"); });
        plan.start(manager, *byValue);
        const auto valueBoxes = boxesOf([&] { valued = plan.write(f, Variant("x")); });
        EXPECT_EQ(viewed, valued);
        EXPECT_EQ(viewBoxes, valueBoxes);
        EXPECT_FALSE(viewBoxes.empty());
    }
}

// An amount or a whole number written as it is gives what the same written
// as a value gives: in place at a field of its kind, converted by the named
// way at a field of another memory type, the same boxes where it cannot be.
TEST_F(Plan, WritesAnAmountOrAWholeNumberAsItsValue)
{
    RecordPlan plan(kNames);
    const CollectionPtr asItIs = record(), asValue = record();
    const auto textsOf = [&](const Collection& data) {
        const Collection& ent = *data.find("ENT")->collectionPtr();
        std::vector<std::string> texts;
        for (RecordPlan::Field f = 0; f < 4; ++f) {
            std::string text;
            EXPECT_TRUE(readByName(plan.property(f), ent, text));
            texts.push_back(text);
        }
        return texts;
    };
    for (RecordPlan::Field f = 0; f < plan.size() - 1; ++f) {
        for (const bool amount : {true, false}) {
            bool written = false, valued = false;
            plan.start(manager, *asItIs);
            ASSERT_NE(plan.heldText(3), nullptr);  // its places seen, as a record's first read sees them
            const auto writtenBoxes = boxesOf([&] {
                written = amount ? plan.write(f, cur("-2.5")) : plan.write(f, std::int32_t{41});
            });
            plan.start(manager, *asValue);
            const auto valueBoxes = boxesOf([&] {
                valued = plan.write(f, amount ? Variant(cur("-2.5")) : Variant::makeLong(41));
            });
            EXPECT_EQ(written, valued) << f << amount;
            EXPECT_EQ(writtenBoxes, valueBoxes) << f << amount;
            EXPECT_EQ(textsOf(*asItIs), textsOf(*asValue)) << f << amount;
        }
    }
    // Each memory type takes only its own kind: the whole number and the amount where they belong.
    EXPECT_EQ(textsOf(*asItIs), (std::vector<std::string>{"41", "-2.5", "F", "ab"}));
}

}  // namespace
