// A persons-form store whose writes the disk refuses: the persons stored
// before in the same store are not kept either.
#include <gtest/gtest.h>

#include "documents/DocumentsFixture.h"
#include "documents/PRINCIPAL.h"
#include "platform/UserInterface.h"
#include "platform/db/FaultInjection.h"

namespace {

using db::testing::FaultKind;
using db::testing::FaultPoint;

class DocumentsFaultTest : public documentstest::DocumentsTest {
protected:
    static void SetUpTestSuite() { db::testing::installFaultInjection(); }
};

TEST_F(DocumentsFaultTest, AFullDiskWhileStoringTheLetterKeepsNoPersonChanged)
{
    execute("INSERT INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('B48123459', 'COMO ESTABA')");
    auto data = this->data();
    set(*data, "CONT_CON_NIF", runtime::Variant(std::string("B48123459")));
    set(*data, "CONT_CON_NOM", runtime::Variant(std::string("NOMBRE NUEVO")));
    set(*data, "CONT_REP_NIF", runtime::Variant(std::string("12345678Z")));
    set(*data, "CONT_REP_NOM", runtime::Variant(std::string("ORDEZKARIA")));
    {
        // The persons' statements run; the writes of the store, the letter's
        // among them, reach the disk only when it is committed.
        db::testing::ScopedFault full(FaultPoint::Write, 1, FaultKind::DiskFull);
        testsupport::ui().answerMessage(platform::vb::OK);
        EXPECT_FALSE(documents::PRINCIPAL::booGuardarPersonas(
            *letter, *data, "C", "PERSONA_CONTRIBUYENTE_REQ", "PERSONA_REPRESENTANTE_REQ",
            "CONTESTACION_REQUERIMIENTO", "CONT_CON_", "CONT_REP_", true));
        EXPECT_TRUE(full.fired());
    }
    EXPECT_EQ(rows("SELECT NIF, NOMBRE FROM DA_PERSONAS"), std::vector<std::string>{"B48123459|COMO ESTABA"});
    EXPECT_TRUE(rows("SELECT SECUENCIA FROM DA_REQUERIMIENTO").empty());
    EXPECT_EQ(letter->lngSecuencia, 0);
}

}  // namespace
