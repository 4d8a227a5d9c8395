// Shared pieces of the data-access tests: a database file made in the test's
// own tree, a small object dictionary, and reading texts out of rows.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "support/TestEnvironment.h"
#include "data/ObjectDictionary.h"
#include "platform/db/Database.h"
#include "runtime/Collection.h"
#include "runtime/Object.h"

namespace datatest {

// Creates a database file in the test's tree with the given SQLite script.
inline std::string makeDatabase(const std::string& name, const std::string& script)
{
    const std::string path = (testsupport::tempRoot() / name).string();
    db::Database database;
    db::Error error;
    EXPECT_TRUE(database.create(path, error)) << error.description;
    EXPECT_TRUE(database.executeNative(script, error)) << error.description << "\n" << script;
    database.close();
    return path;
}

inline std::string text(const runtime::Collection& collection, const runtime::Collection::Index& where)
{
    std::string out;
    if (const runtime::Variant* item = collection.find(where)) item->toString(out);
    return out;
}

inline const runtime::Collection& sub(const runtime::Collection& collection, const runtime::Collection::Index& where)
{
    static runtime::Collection none;
    const runtime::Variant* item = collection.find(where);
    return item && item->collectionPtr() ? *item->collectionPtr() : none;
}

inline runtime::CollectionPtr list(std::initializer_list<const char*> names)
{
    auto out = runtime::Collection::create();
    for (const char* name : names) out->add(runtime::Variant(name));
    return out;
}

inline void answerBoxes(int count, int answer = platform::vb::OK)
{
    for (int i = 0; i < count; ++i) testsupport::ui().answerMessage(answer);
}

inline std::size_t boxCount() { return testsupport::ui().boxes().size(); }
inline const platform::ScriptedUserInterface::Box& box(std::size_t i) { return testsupport::ui().boxes().at(i); }

// A dictionary of a few properties: memory type and length by object and
// property; values are replaced in the instance under the property's code.
class FakeDictionary : public runtime::Object, public data::ObjectDictionary {
public:
    void define(const std::string& objeto, const std::string& propiedad, const std::string& tipo, int length)
    {
        properties[{objeto, propiedad}] = {tipo, length};
    }
    std::string strTipoMemoria(const std::string& o, const std::string& p) override
    {
        auto found = properties.find({o, p});
        return found == properties.end() ? std::string() : found->second.first;
    }
    std::int32_t lngNumero(const std::string& o, const std::string& p) override
    {
        auto found = properties.find({o, p});
        return found == properties.end() ? 0 : found->second.second;
    }
    bool AsignarValor(const std::string&, const std::string& p, const runtime::Variant& value,
                      runtime::Collection& instance) override
    {
        if (!instance.contains(p)) return false;
        instance.remove(p);
        return instance.add(value, p);
    }

    std::map<std::pair<std::string, std::string>, std::pair<std::string, int>> properties;
};

}  // namespace datatest
