// The shipped reference database read through the program's own loaders: the
// dictionary and the SQL mappings load without a box, and a declarant record
// goes into a copy of the user database and comes back through them.
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using runtime::Collection;
using runtime::Variant;

// Carries one declarant record through the whole path between memory and database. The dictionary
// and the generator are filled from the reference database, the generator turns the record into
// INSERT statements for a copy of the user database, and a generated SELECT fetches the row for
// booBAS_MEM to map into a second instance. Each step needs the one before it, so the setup steps
// use ASSERT and end the test at the first failure.
TEST(ReferenceConnections, LoadAndCarryADeclarantThroughTheUserDatabase)
{
    auto reference = std::make_shared<data::clsInterfazAlmacDAO36>();
    ASSERT_TRUE(reference->booConectar((testsupport::programFolder() / "TQ340R14.MDB").string(), false, true, 2014));
    objects::clsgestorObjetos dictionary;
    ASSERT_TRUE(dictionary.booCargarGestorObjetos(reference->Dtb.get(), "OBJETOS"));
    data::clsGestorConexSQL generator;
    ASSERT_TRUE(generator.booCargarConexiones(Variant(reference)));
    EXPECT_GE(generator.conexiones().size(), 7u);
    ASSERT_TRUE(testsupport::ui().boxes().empty());

    const std::filesystem::path userDatabase = testsupport::installFolder() / "TQ340W14.MDB";
    // Without an overwrite option copy_file throws when the target exists, so the install folder
    // must not hold this database yet.
    std::filesystem::copy_file(testsupport::programFolder() / "TQ340W14VB.MDB", userDatabase);
    data::clsInterfazAlmacDAO36 user;
    ASSERT_TRUE(user.booConectar(userDatabase.string(), false, false, 2014));

    auto persona = runtime::Collection::create();
    ASSERT_TRUE(dictionary.booCrearObjeto("DECLARANTE", *persona));
    ASSERT_TRUE(dictionary.AsignarValor("DECLARANTE", "NIF", Variant("12345678Z"), *persona));
    // The apostrophe would end a quoted SQL text early unless the generator escapes it, so this
    // name tests the quoting in both directions.
    ASSERT_TRUE(dictionary.AsignarValor("DECLARANTE", "NOM", Variant("O'Donnell, Ane"), *persona));
    Collection record;
    record.add(Variant(persona), "DECLARANTE");

    Collection statements;
    ASSERT_TRUE(generator.booGenerarINSERT("DEC_DATOS_PERSONA", record, dictionary, statements));
    ASSERT_GE(statements.count(), 1);
    for (const Variant& statement : statements)
        ASSERT_TRUE(user.booEjecutarSQL(*statement.stringPtr(), true, true)) << *statement.stringPtr();

    Collection selects;
    ASSERT_TRUE(generator.booGenerarSELECT("DEC_DATOS_PERSONA", record, dictionary, selects));
    ASSERT_EQ(selects.count(), 1);
    Collection rows;
    ASSERT_TRUE(user.booRecuperarDatosSQL(*selects.find(1)->stringPtr(), rows));
    ASSERT_EQ(rows.count(), 1);

    // A second instance, so the values compared below can only come from the row. The record
    // shares it by pointer, which is why what booBAS_MEM writes through readBack shows up in copy.
    auto copy = runtime::Collection::create();
    ASSERT_TRUE(dictionary.booCrearObjeto("DECLARANTE", *copy));
    Collection readBack;
    readBack.add(Variant(copy), "DECLARANTE");
    ASSERT_TRUE(generator.booBAS_MEM("DEC_DATOS_PERSONA", *rows.find(1)->collectionPtr(), readBack, dictionary));
    EXPECT_EQ(*copy->find("NIF"), Variant("12345678Z"));
    EXPECT_EQ(*copy->find("NOM"), Variant("O'Donnell, Ane"));
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

}  // namespace
