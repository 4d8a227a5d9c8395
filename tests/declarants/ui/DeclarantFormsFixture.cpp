// The declarant form tests' environment.
#include "DeclarantFormsFixture.h"

#include "app/TQ340_MAIN.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "declarants/clsDeclarante.h"
#include "lists/ListServices.h"
#include "screens/clsGestorPantallas.h"

namespace declarantstest {

// Surrounds each form test with the declarant world and a loaded screen manager, then takes them
// down in the reverse order. A failed load ends SetUp, and gtest then skips the test body but
// still runs TearDown.
void DeclarantFormsTest::SetUp()
{
    FormTest::SetUp();
    setUpWorld();
    auto& g = TQ340_MAIN::globales();
    g.gobjGestorPantallas = std::make_shared<clsGestorPantallas>();
    ASSERT_TRUE(g.gobjGestorPantallas->booCargarGestorPantallas(runtime::Variant(g.gobjBDLectura), 2014));
}

void DeclarantFormsTest::TearDown()
{
    lists::installListServices({});
    TQ340_MAIN::globales().gobjGestorPantallas.reset();
    // Set by the tests that need locks, not by SetUp; reset here so the next test starts without
    // it.
    TQ340_MAIN::globales().gobjGestorRed.reset();
    tearDownWorld();
    FormTest::TearDown();
}

void DeclarantFormsTest::store(const std::string& nif, const std::string& name, const std::string& representative)
{
    auto data = declarant(nif, name, "D", "", "944000000");
    set(*data, "DECLARANTE", "NIF_REPR", runtime::Variant(representative));
    // A failure leaves only store(); the calling test runs on, marked as failed.
    ASSERT_TRUE(declarants::clsDeclarante().booGUARDAR(*data, true, "C")) << nif;
}

std::vector<std::string> DeclarantFormsTest::declarants()
{
    return rows("SELECT P.NIF, P.NOMBRE FROM PERSONAS AS P JOIN DECLARANTES AS D ON D.NIF = P.NIF ORDER BY P.NIF");
}

}  // namespace declarantstest
