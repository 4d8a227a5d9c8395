// The rules of the book of intra-community operations.
#include "RulesFixture.h"

namespace rulestest {
namespace {

// Adds just a suite name to RulesTest; the rows run on book letter U.
class OPITest : public RulesTest {};

TEST_F(OPITest, OperationPartyStateTermGoodsAndAddress)
{
    // The fields differ in how strictly they are read. Type and key are compared as stored, so "a"
    // and "d" fail, while " fr " is trimmed and put in capitals before the lookup. The term is
    // wrong when 0, not when negative, and a description of one space counts as filled. The last
    // row empties eight fields and expects eight findings, so an earlier finding must not stop the
    // later rules.
    const BookCase cases[] = {
        {"clean record", "U", {}, {}},
        {"type B and key R", "U", {{"LF_OPI.OPI_TIPO_OPERACION", "B"}, {"LF_OPI.OPI_CLAVE_DECLARADO", "R"}}, {}},
        {"a small a is no type", "U", {{"LF_OPI.OPI_TIPO_OPERACION", "a"}}, {{239, "OPI_TIPO_OPERACION"}}},
        {"a small d is no key", "U", {{"LF_OPI.OPI_CLAVE_DECLARADO", "d"}}, {{240, "OPI_CLAVE_DECLARADO"}}},
        {"a state looked up in capitals", "U", {{"LF_OPI.OPI_CODIGO_ESTADO", " fr "}}, {}},
        {"a state outside the Union", "U", {{"LF_OPI.OPI_CODIGO_ESTADO", "US"}}, {{241, "OPI_CODIGO_ESTADO"}}},
        {"a term of -1", "U", {{"LF_OPI.OPI_PLAZO_OP", runtime::Variant::makeLong(-1)}}, {}},
        {"a description of one space", "U", {{"LF_OPI.OPI_DESCRIPCION_BIEN", " "}}, {}},
        {"an empty part", "U",
         {{"LF_OPI.OPI_TIPO_OPERACION", ""}, {"LF_OPI.OPI_CLAVE_DECLARADO", ""}, {"LF_OPI.OPI_CODIGO_ESTADO", ""},
          {"LF_OPI.OPI_PLAZO_OP", runtime::Variant::makeLong(0)}, {"LF_OPI.OPI_DESCRIPCION_BIEN", ""},
          {"LF_OPI.OPI_DIR_DOMICILIO", ""}, {"LF_OPI.OPI_DIR_POBLACION", ""}, {"LF_OPI.OPI_DIR_CP", ""}},
         {{239, "OPI_TIPO_OPERACION"}, {240, "OPI_CLAVE_DECLARADO"}, {241, "OPI_CODIGO_ESTADO"}, {242, "OPI_PLAZO_OP"},
          {243, "OPI_DESCRIPCION_BIEN"}, {244, "OPI_DIR_DOMICILIO"}, {245, "OPI_DIR_POBLACION"}, {246, "OPI_DIR_CP"}}},
    };
    for (const BookCase& c : cases) checkBookRules(c);
}

}  // namespace
}  // namespace rulestest
