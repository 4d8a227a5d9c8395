// The letters' form tests' environment.
#include "DocumentFormsFixture.h"

namespace documentstest {

// The form environment comes up before the letter's world, and TearDown() undoes them in the
// reverse order. kind() and language() are virtual and are read here rather than in a constructor,
// so a derived fixture's choice takes effect.
void DocumentFormsTest::SetUp()
{
    FormTest::SetUp();
    setUpWorld(kind(), language());
}

void DocumentFormsTest::TearDown()
{
    tearDownWorld();
    FormTest::TearDown();
}

void DocumentFormsTest::storeReply(int number, const std::string& nif, const std::string& name)
{
    // A person already stored is left as it is, so several replies can share a taxpayer; the first
    // name given stays.
    execute("INSERT OR IGNORE INTO DA_PERSONAS (NIF, NOMBRE) VALUES ('" + nif + "', '" + name + "')");
    execute("INSERT INTO DA_REQUERIMIENTO (SECUENCIA, MODELO, CONC_IMP, EJERCICIO, PERIODO, CON_NIF) VALUES (" +
            std::to_string(number) + ", '340', 'IVA', 2014, '6', '" + nif + "')");
}

namespace {
// Wraps a text as an SQL literal and doubles the quotes inside it: d'Or becomes 'd''Or'. The
// allegations and documents pass through here because a test may put quotes in them.
std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}
}  // namespace

void DocumentFormsTest::storeWholeLetter(int number, const std::string& allegations, const std::string& documents)
{
    // Taxpayer and representative are fixed, so the second letter stored in a test finds them
    // already there and skips the insert. Their NIFs differ and are both valid, as the checks on
    // the representative demand.
    execute("INSERT OR IGNORE INTO DA_PERSONAS (NIF, NOMBRE, VIA, NUMERO, PISO, ESCALERA, PUERTA, CPO, MUNICIPIO, "
            "PROVINCIA, TELEFONO, EMAIL) VALUES ('B48123459', 'ZUBIA ERAIKUNTZAK SL', 'CALLE MAYOR', '12', '3', 'A', "
            "'D', '48001', 'BILBAO', 'BIZKAIA', '944000000', 'zubia@example.com')");
    execute("INSERT OR IGNORE INTO DA_PERSONAS (NIF, NOMBRE, VIA, NUMERO, CPO, MUNICIPIO, PROVINCIA) VALUES "
            "('12345678Z', 'GARCIA LOPEZ, ANA', 'PLAZA NUEVA', '1', '48005', 'BILBAO', 'BIZKAIA')");
    const std::string n = std::to_string(number);
    // The kind chosen by the fixture decides the table. Each has its own columns, and the values
    // must follow the order of the column list.
    switch (kind()) {
    case documents::TipoDocumento::Requerimiento:
        execute("INSERT INTO DA_REQUERIMIENTO (SECUENCIA, MODELO, CONC_IMP, EJERCICIO, PERIODO, ORGANO, NUM_REQ, "
                "CON_NIF, REP_NIF, ALEGACION, DOCUMENTACION) VALUES (" + n + ", '340', 'Impuesto sobre el Valor Añadido - Libros registro (modelo 340)', 2014, '6', '1', "
                "'RQ-2014/0815', 'B48123459', '12345678Z', " + quoted(allegations) + ", " + quoted(documents) + ")");
        break;
    case documents::TipoDocumento::Rectificacion:
        execute("INSERT INTO DA_RECTIFICACION (SECUENCIA, MODELO, CONC_IMP, EJERCICIO, PERIODO, ORGANO, CON_NIF, "
                "REP_NIF, ALEGACION, DOCUMENTACION) VALUES (" + n + ", '340', 'Impuesto sobre el Valor Añadido - Libros registro (modelo 340)', 2014, '6', '1', 'B48123459', "
                "'12345678Z', " + quoted(allegations) + ", " + quoted(documents) + ")");
        break;
    case documents::TipoDocumento::Recurso:
        // Among the appealed acts only SANCION is 'S', because a letter with none or with two
        // fails the check. AVAL is the one guarantee marked.
        execute("INSERT INTO DA_RECURSO (SECUENCIA, MODELO, CONC_IMP, EJERCICIO, PERIODO, ORGANO, NUM_LIQ, IMPORTE, "
                "LIQ_ING_DEV, PROV_APRE, EMBARGOS, VALORACION, COMPENSA, SANCION, OTROS, DEPOSITO, AVAL, FIANZA, "
                "SEGURO, CON_NIF, REP_NIF, ALEGACION, DOCUMENTACION) VALUES (" + n + ", '340', 'Impuesto sobre el Valor Añadido - Libros registro (modelo 340)', 2014, '6', '1', "
                "'LQ-2014/77', 1250.5, 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'N', 'S', 'N', 'N', 'B48123459', "
                "'12345678Z', " + quoted(allegations) + ", " + quoted(documents) + ")");
        break;
    }
}

}  // namespace documentstest
