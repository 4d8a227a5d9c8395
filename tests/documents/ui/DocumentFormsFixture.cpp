// The letters' form tests' environment.
#include "DocumentFormsFixture.h"

namespace documentstest {

void DocumentFormsTest::SetUp()
{
    FormTest::SetUp();
    setUpWorld(kind());
}

void DocumentFormsTest::TearDown()
{
    tearDownWorld();
    FormTest::TearDown();
}

void DocumentFormsTest::storeReply(int number, const std::string& nif, const std::string& name)
{
    execute("INSERT OR IGNORE INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('" + nif + "', '" + name + "')");
    execute("INSERT INTO DA_REQUERIMIENTO (SECUENCIA, MODELO, CONC_IMP, EJERCICIO, PERIODO, CON_NIF) VALUES (" +
            std::to_string(number) + ", '340', 'IVA', 2014, '6', '" + nif + "')");
}

}  // namespace documentstest
