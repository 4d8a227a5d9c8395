// The library's classes are created by class identifier under each of the
// names it is built as.
#include "validation/ValidationComponents.h"

#include "platform/ComponentRegistry.h"
#include "validation/clsValNIF.h"

#include <gtest/gtest.h>

TEST(ValidationComponents, EveryClassUnderEveryDeliverableName)
{
    // Nothing can be created by identifier until this has run, so the test stops here if it fails.
    ASSERT_TRUE(validation::registerValidationComponents());
    const char* classes[] = {"clsValNIF",     "ClsValNifIntra",  "clsValFecha",        "clsValNumero",
                             "clsValNumFijo", "clsValBanco",     "clsValCodISIN",      "clsValMatricula",
                             "General",       "clsFicheroTemporal", "clsFicheroUnico", "clsColeccion",
                             "clsColPropiedades", "clsTextoIdioma", "iObserver",        "iObservable"};
    // Three library names by 16 classes make 48 identifiers of the form "Valkor.General".
    for (const std::string deliverable : {"Valkor", "Mervok", "Davrok"}) {
        for (const std::string name : classes) {
            runtime::ObjectPtr object;
            // Asserted rather than expected, because the next line uses the object.
            ASSERT_TRUE(platform::ComponentRegistry::create(deliverable + "." + name, object)) << deliverable << name;
            // The type name is the bare class name, whichever library name was asked for.
            EXPECT_EQ(object->typeName(), name);
        }
    }
    std::shared_ptr<validation::clsValNIF> nif;
    // Identifiers ignore case, and createAs hands back the concrete class so its own methods can
    // be called.
    ASSERT_TRUE(platform::ComponentRegistry::createAs("valkor.CLSVALNIF", nif));
    // A valid number: 12345678 leaves 14 when divided by 23, and that remainder stands for Z.
    nif->strValor("12345678Z");
    EXPECT_TRUE(nif->booVal_Correcto());
    EXPECT_TRUE(validation::registerValidationComponents()) << "registering again is harmless";
}
