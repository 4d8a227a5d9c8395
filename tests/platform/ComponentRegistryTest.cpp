// Creation by class identifier and calls by operation name.
#include "platform/ComponentRegistry.h"
#include "platform/Dispatchable.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using platform::Arguments;
using platform::ComponentRegistry;

// Exercises two ways of reaching code by text: making an object from a registered class name, and
// calling an operation on an object by its name. The registry is used through static calls, so a
// class has to be registered before it can be created, and it stays registered until it is
// removed. callByName takes a variant holding an object, and Storage hands such a call on to its
// own Dispatcher, which finds the operation and runs its handler. Failures come back as false with
// a number in the error record.
class Greeter : public runtime::Object {
public:
    virtual std::string greet() const { return "hola"; }
};

// A storage-like object called by name: fills its caller's argument.
class Storage : public runtime::Object, public platform::Dispatchable {
public:
    Storage() {
        // The 2 is the number of arguments the operation takes. A call with one is refused with
        // 450, so the handler can use args[1] without checking the size.
        operations_.add("booRecuperarDatos", 2, [](Arguments& args, runtime::Variant& result, runtime::Error*) {
            std::string query;
            args[0].tryGetString(query);
            // The arguments come by reference, so what is stored here is what the caller finds in
            // its own list after the call.
            args[1] = runtime::Variant("filas de " + query);
            result = runtime::Variant(true);
            return true;
        });
    }
    bool invoke(const std::string& operation, Arguments& arguments, runtime::Variant& result,
                runtime::Error* error) override {
        return operations_.invoke(operation, arguments, result, error);
    }

private:
    platform::Dispatcher operations_;
};

TEST(ComponentRegistry, CreatesUnderEveryDeliverableName) {
    ASSERT_TRUE(ComponentRegistry::registerClass<Greeter>({"Quorin.clsGreeter", "Mequor.clsGreeter",
                                                          "{11111111-2222-3333-4444-555555555555}"}));
    // Lookup ignores case and surrounding blanks: the second name is in capitals and the third has
    // a space at either end.
    for (const char* name : {"Quorin.clsGreeter", "MEQUOR.CLSGREETER", " {11111111-2222-3333-4444-555555555555} "}) {
        std::shared_ptr<Greeter> object;
        ASSERT_TRUE(ComponentRegistry::createAs(name, object)) << name;
        EXPECT_EQ(object->greet(), "hola");
    }
    // Each creation is a new object.
    runtime::ObjectPtr a, b;
    ASSERT_TRUE(ComponentRegistry::create("Quorin.clsGreeter", a));
    ASSERT_TRUE(ComponentRegistry::create("Quorin.clsGreeter", b));
    EXPECT_NE(a, b);

    runtime::Error error;
    runtime::ObjectPtr none;
    EXPECT_FALSE(ComponentRegistry::create("Dobrel.clsGreeter", none, &error));
    EXPECT_EQ(error.number, 429);
    EXPECT_EQ(none, nullptr);
    std::shared_ptr<Storage> wrong;
    // The name is registered, but its object is not a Storage. This is told as a type mismatch and
    // so differs from the 429 of an unknown name.
    EXPECT_FALSE(ComponentRegistry::createAs("Quorin.clsGreeter", wrong, &error));
    EXPECT_EQ(error.number, runtime::err::TypeMismatch);

    // A factory that throws must not let its exception out of create: the caller sees false and
    // 429, as for an unknown name.
    ASSERT_TRUE(ComponentRegistry::registerClass({"Tardel.clsFails"}, []() -> runtime::ObjectPtr {
        throw std::runtime_error("no");
    }));
    EXPECT_FALSE(ComponentRegistry::create("Tardel.clsFails", none, &error));
    EXPECT_EQ(error.number, 429);
    EXPECT_TRUE(ComponentRegistry::unregisterClass("tardel.clsfails"));
    EXPECT_FALSE(ComponentRegistry::isRegistered("Tardel.clsFails"));
    // A registration without a single name is refused, whatever its factory.
    EXPECT_FALSE(ComponentRegistry::registerClass({}, [] { return runtime::ObjectPtr(); }));
}

TEST(Dispatchable, CallsByOperationName) {
    runtime::Variant storage(std::make_shared<Storage>());
    Arguments args{runtime::Variant("DECLARANTES"), runtime::Variant()};
    runtime::Variant result;
    ASSERT_TRUE(platform::callByName(storage, "BOORECUPERARDATOS", args, result));
    EXPECT_EQ(result, runtime::Variant(true));
    EXPECT_EQ(args[1], runtime::Variant("filas de DECLARANTES"));

    struct Case {
        runtime::Variant target;
        const char* operation;
        std::size_t argumentCount;
        long error;
    } cases[] = {
        {storage, "booNoExiste", 2, 438},
        {storage, "booRecuperarDatos", 1, 450},
        {runtime::Variant(std::make_shared<Greeter>()), "greet", 0, 438},
        {runtime::Variant::makeNothing(), "x", 0, runtime::err::ObjectNotSet},
        {runtime::Variant("texto"), "x", 0, runtime::err::ObjectNotSet},
    };
    for (const Case& c : cases) {
        // The list holds empty variants; just its size matters to these rows.
        Arguments some(c.argumentCount);
        runtime::Error error;
        EXPECT_FALSE(platform::callByName(c.target, c.operation, some, result, &error)) << c.operation;
        EXPECT_EQ(error.number, c.error) << c.operation;
        // The result still held true from the successful call above, so the first row shows that a
        // failed call empties it.
        EXPECT_TRUE(result.isEmpty());
    }
}

}  // namespace
