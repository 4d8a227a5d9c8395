// Creation of the library's classes by class identifier.
#include "messages/MessagesComponents.h"

#include <gtest/gtest.h>

#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "messages/clsListaErrores.h"
#include "platform/ComponentRegistry.h"

namespace {

// Each class answers to the prefix of its own deliverable: the message manager to Plavin and
// rovan, the error classes to Brisko.
TEST(MessagesComponents, RegistersUnderEachDeliverable)
{
    ASSERT_TRUE(messages::registerMessagesComponents());
    // Registering a second time must succeed too, so callers need not know whether it was done
    // before.
    ASSERT_TRUE(messages::registerMessagesComponents());
    for (const char* name : {"Plavin.clsGestorMensajes", "rovan.clsGestorMensajes"}) {
        std::shared_ptr<clsGestorMensajes> manager;
        EXPECT_TRUE(platform::ComponentRegistry::createAs(name, manager)) << name;
        EXPECT_TRUE(manager) << name;
    }
    std::shared_ptr<clsGestorErrores> errors;
    ASSERT_TRUE(platform::ComponentRegistry::createAs("Brisko.clsGestorErrores", errors));
    std::shared_ptr<clsListaErrores> list;
    EXPECT_TRUE(platform::ComponentRegistry::createAs("Brisko.clsListaErrores", list));
    // A manager made by class identifier can hand out its lists.
    EXPECT_TRUE(errors->objCrearListaErrores());
    // The prefix counts as part of the identifier: a class known under other prefixes stays
    // unknown under this one.
    EXPECT_FALSE(platform::ComponentRegistry::isRegistered("Brisko.clsGestorMensajes"));
}

}  // namespace
