// The import manager: its defaults, the entities in either language with
// their associations, the formats keyed by name, and a manager without
// entities that opens no wizard.
#include "ImportFixture.h"

#include "platform/ComponentRegistry.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace importtest;

namespace {

// Flattens a collection into plain strings in its own order, so that a whole list can be compared
// in one expectation.
std::vector<std::string> nombres(const runtime::Collection& c)
{
    std::vector<std::string> out;
    for (const runtime::Variant& v : c) out.push_back(importer::asText(v));
    return out;
}

TEST(ImportManager, StartsWithItsDefaultsAndIsCreatedByName)
{
    // The registration has to come first: createAs looks the class up by its name and hands back
    // the shared pointer that the checks below use.
    importer::registerImportManager();
    std::shared_ptr<clsGesImportacion> g;
    ASSERT_TRUE(platform::ComponentRegistry::createAs("Rutvel.clsGesImportacion", g));
    EXPECT_EQ(g->strIdioma, "C");
    EXPECT_EQ(g->strNombre, "IMPORTACION");
    EXPECT_EQ(g->StrFicheroINI, (testsupport::settingsFolder() / "Gestor Importaciones.INI").string());
    EXPECT_TRUE(g->BooHabilitarOpt0);
    EXPECT_TRUE(g->BooHabilitarButonLErrores);
    EXPECT_TRUE(g->colEntidades->isEmpty());
    EXPECT_TRUE(g->objAppImportacion.isNothing());
}

TEST(ImportManager, LoadsEntitiesInTheirLanguageWithAssociationsBothWays)
{
    const std::string defs = crearDefiniciones(testsupport::tempRoot().string(), {"A", "B", "C"}, "-");
    // The same definitions are loaded once per language by a fresh manager, so nothing read for C
    // can linger when E is checked.
    for (const auto& [idioma, plural, mensaje] :
         std::vector<std::tuple<std::string, std::string, std::string>>{{"C", "Personas", "Otros"},
                                                                       {"E", "Pertsonak", "Besteak"}}) {
        clsGesImportacion g;
        g.strIdioma = idioma;
        ASSERT_TRUE(g.booInicializar(defs));
        ASSERT_EQ(g.colEntidades->count(), 3);
        EXPECT_EQ(g.entidad(0)->strDescripcionPlural, plural);
        EXPECT_EQ(g.strTextoMensaje("M_OTROS"), mensaje);
        // The definitions were made with "-" as the Spanish phrase, which switches the existence
        // check off for C. The phrase for E is another one, so there the check stays on.
        EXPECT_EQ(g.entidad(0)->booComprobarExistencia(), idioma == "E");  // FRASE1_CAS "-"
        const clsEntidad& c = *g.entidad(2);
        // C names A and B as its associated entities. The manager also fills in the reverse
        // direction, so A and B each list C as dependent on them.
        EXPECT_EQ(nombres(*c.colEntidadesAsociadas), (std::vector<std::string>{"A", "B"}));
        EXPECT_TRUE(c.booEsEntidadAsociada("b"));
        EXPECT_EQ(nombres(*g.entidad(0)->colEntidadesDependientes), std::vector<std::string>{"C"});
        EXPECT_EQ(nombres(*g.entidad(1)->colEntidadesDependientes), std::vector<std::string>{"C"});
        // The number counts from 1 and 0 means not found, while entidad() counts from 0: " b "
        // gives 2, and the same entity is entidad(1). Blanks and case are ignored.
        EXPECT_EQ(g.lngNumeroEntidad(" b "), 2);
        EXPECT_EQ(g.lngNumeroEntidad("Z"), 0);
    }
    // Definitions made without the "-" phrase: the check is on in the default language too.
    clsGesImportacion g;
    ASSERT_TRUE(g.booInicializar(crearDefiniciones(testsupport::tempRoot().string())));
    EXPECT_TRUE(g.entidad(0)->booComprobarExistencia());
}

TEST(ImportManager, ASecondFormatOfTheSameNameIsRefusedWithTwoMessages)
{
    const std::string defs = crearDefiniciones(testsupport::tempRoot().string());
    clsGesImportacion g;
    ASSERT_TRUE(g.booAgregarFormato("Fto", defs, "FTO", "Uno", false, ""));
    // One answer is queued for each of the two boxes that the refused format brings up.
    testsupport::ui().answerMessage(1);
    testsupport::ui().answerMessage(1);
    // The key is compared trimmed and without regard to case, so " fTO " clashes with "Fto". The
    // message still shows the name as it was passed, blanks included.
    EXPECT_FALSE(g.booAgregarFormato(" fTO ", defs, "FTO", "Dos", false, ""));
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Agregar Formato");
    EXPECT_EQ(testsupport::ui().boxes()[1].text, "Error al agregar el formato 'Dos' -  fTO .->FTO");
    EXPECT_EQ(g.colFormatosImportacion->count(), 1);
}

TEST(ImportManager, AManagerWithoutEntitiesOpensNoWizard)
{
    bool abierto = false;
    // The runner is replaced for the whole process and the former one is returned. It is put back
    // at the end because this lambda refers to a local variable of the test.
    auto previo = importer::installWizardRunner([&](clsGesImportacion&) { abierto = true; });
    clsGesImportacion g;
    testsupport::ui().answerMessage(1);
    g.MostrarVentana();
    EXPECT_FALSE(abierto);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text,
              "La importación no tiene ninguna entidad definida: no hay datos que importar.");
    importer::installWizardRunner(std::move(previo));
}

}  // namespace

namespace {

TEST(ImportManager, CodeListsAreKeyedOnceAndAskingNeedsAnOpenWizard)
{
    clsGesImportacion g;
    auto lista = runtime::Collection::create();
    // The key is trimmed and compared without case, so "PAISES" below meets " paises " and is
    // refused, although the collection offered is the very same.
    EXPECT_TRUE(g.booAgregarListaCOL(lista, " paises "));
    testsupport::ui().answerMessage(1);
    testsupport::ui().answerMessage(1);
    EXPECT_FALSE(g.booAgregarListaCOL(lista, "PAISES"));
    ASSERT_EQ(testsupport::ui().boxes().size(), 2u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Agregar Lista COL");
    EXPECT_EQ(testsupport::ui().boxes()[1].text, "Error al agregar la lista 'PAISES'");
    EXPECT_EQ(g.colListas->count(), 1);
    // With no wizard open there is nobody to ask: the answer is 0, and none is queued for it here.
    EXPECT_EQ(g.PreguntaSiNo("¿Seguro?"), 0);

    const std::string defs = crearDefiniciones(testsupport::tempRoot().string());
    // The pattern uses * as its wildcard. The eight messages it finds become a list stored under
    // "Pasos" and found as "PASOS".
    ASSERT_TRUE(g.booAgregarListaSQL("SELECT CODIGO, DES_CAS FROM IMPORTACION_MENSAJES WHERE CODIGO LIKE 'M_MSG*'",
                                     defs, "Pasos"));
    const runtime::Variant* pasos = g.colListas->find("PASOS");
    ASSERT_TRUE(pasos && pasos->collectionPtr());
    EXPECT_EQ(pasos->collectionPtr()->count(), 8);
    // A list from SQL is a collection of rows, each row itself a collection keyed by column name.
    // Rows are numbered from 1, so find(1) is the first one.
    EXPECT_EQ(importer::asText(*pasos->collectionPtr()->find(1)->collectionPtr()->find("CODIGO")),
              "M_MSG_PASO_0_TITULO");
}

}  // namespace
