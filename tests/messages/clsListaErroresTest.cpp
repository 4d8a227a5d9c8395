// Error lists over the fixture catalogue: registration, limits, counts, the
// first finding of a kind and the listings.
#include "messages/clsListaErrores.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MessagesFixture.h"
#include "messages/clsDefObjeto.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsPropiedadesError.h"
#include "messages/clsRegError.h"

namespace {

using messagestest::answerOk;

// Codes of the fixture catalogue.
constexpr std::int32_t kGrave10 = 1, kGrave20 = 2, kAviso30 = 3, kAviso40 = 4, kMensaje = 5, kGrave10b = 6;

// Gives each test its own manager with the fixture catalogue loaded, and a list obtained from that
// manager. The tests register findings through the list and then read them back from it.
// Complaints arrive as message boxes, which the scripted UI records, so a test can check both the
// result and what the user would have been told.
struct ListTest : ::testing::Test {
    std::shared_ptr<clsGestorErrores> manager = messagestest::loadedManager();
    // Members are initialised in the order they are declared, so manager has to stay above list.
    std::shared_ptr<clsListaErrores> list = manager->objCrearListaErrores();

    // A refused or failed call leaves a recorded box behind, so an empty record means that nothing
    // before this point complained.
    void expectNoBoxes() { EXPECT_TRUE(testsupport::ui().boxes().empty()); }
};

TEST_F(ListTest, RefusesWhatTheCatalogueDoesNotDefine)
{
    // The title tells which lookup refused the finding: code, object or field. IMPORTE is a field
    // of FACTURA, so the fourth row fails although the catalogue knows the name. The last row has
    // a good main field and is refused for its additional one.
    struct Case {
        const char* what;
        std::int32_t code;
        const char* object;
        const char* field;
        const char* additional;
        const char* title;  // the catalogue's box
    } cases[] = {
        {"unknown code", 77, "DECLARANTE", "NIF", "", "Propiedad Obtener Error"},
        {"unknown object", kGrave10, "NADA", "NIF", "", "Propiedad Obtener Objeto"},
        {"blank field", kGrave10, "DECLARANTE", "  ", "", "Propiedad Obtener Campo"},
        {"field of another object", kGrave10, "DECLARANTE", "IMPORTE", "", "Propiedad Obtener Campo"},
        {"pseudo-field as additional", kGrave10, "DECLARANTE", "NIF", "$GENERAL", "Propiedad Obtener Campo"},
    };
    for (const Case& c : cases) {
        // Boxes pile up over a test; without this the size check below would also count those of
        // the earlier rows.
        testsupport::ui().clear();
        answerOk(1);
        EXPECT_FALSE(list->booAgregarError(c.code, c.object, 1, c.field, c.additional)) << c.what;
        // Has to be an ASSERT, because the next line indexes the first box.
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u) << c.what;
        EXPECT_EQ(testsupport::ui().boxes()[0].title, c.title) << c.what;
    }
    // A refusal leaves no trace in the list: neither the total, nor the quick count of serious
    // errors, nor the count of hidden findings moves.
    EXPECT_EQ(list->lngNumErrores(), 0);
    EXPECT_EQ(list->lng_NumErroresGraves_Rapida(), 0);
    EXPECT_EQ(list->lngNumElementosNoMostrados(), 0);
}

TEST_F(ListTest, NormalisesWhatItStores)
{
    // This overload takes the finding by reference and writes the normalised names and text back
    // into it, so the caller's own struct is checked first.
    clsListaErrores::ErrorFinding h;
    h.lngCodigo = kGrave10;
    h.strObjeto = " declarante ";
    h.strCampo = " $general";
    h.strValorCampo = " abc ";
    h.strTextoComplementario = "  Texto Mixto ";
    ASSERT_TRUE(list->booAgregarError(h));
    EXPECT_EQ(h.strObjeto, "DECLARANTE");
    EXPECT_EQ(h.strCampo, "$GENERAL");
    EXPECT_EQ(h.strTextoComplementario, "TEXTO MIXTO");
    // The last argument keeps the letter case of the complementary text: " Mixto " is only
    // trimmed, to "Mixto", while the first finding's text became capitals. The values are still
    // put in capitals, so " x " is stored as "X".
    ASSERT_TRUE(list->booAgregarError(kAviso30, "factura", 2, "importe", "fecha", 3, 4, "1,5", " x ", " Mixto ", nullptr,
                                      true, true));
    // Positions in a list start at 1, so the second finding registered is number 2.
    const auto entry = list->objRegistro(2);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->strTextoComplementario, "Mixto");
    EXPECT_EQ(entry->objCampoAdicional->strNombre, "FECHA");
    EXPECT_EQ(entry->objCampoAdicional->strValor, "X");
    EXPECT_EQ(list->objRegistro(1)->objCampo->strValor, "ABC");
    expectNoBoxes();
}

// A list keeps the catalogue's answers for the findings it registered last;
// a list made anew looks everything up. Both must answer alike as the
// catalogue loses and regains codes, objects and fields, or is replaced,
// each finding asked twice so that the second meets the kept answer.
TEST_F(ListTest, KeptCatalogueAnswersFollowTheCatalogue)
{
    // Accepted and refused findings are mixed, with code 77 and object NADA unknown from the
    // start, so that a kept refusal is tested as well as a kept acceptance. Some names carry small
    // letters or a blank, to show that spelling does not upset the comparison.
    struct Finding {
        std::int32_t code;
        const char* object;
        const char* field;
    } findings[] = {{kGrave10, "DECLARANTE", "NIF"}, {kGrave20, "declarante", " nif"}, {kAviso30, "FACTURA", "IMPORTE"},
                    {kMensaje, "FACTURA", "FECHA"},  {kGrave20, "FACTURA", "NIF"},       {kAviso40, "VACIO", "$AVISO"},
                    {77, "DECLARANTE", "NIF"},       {kGrave10b, "NADA", "NIF"},         {kGrave10, "DECLARANTE", "NOMBRE"}};
    runtime::Collection& errors = *manager->colErrores();
    runtime::Collection& objects = *manager->colObjetos();
    // Copied by value, because the pointer that find returns is of no use once the item has been
    // removed. The later steps add these same variants back under the same keys.
    const runtime::Variant code2 = *errors.find("2");
    const runtime::Variant invoice = *objects.find("FACTURA");
    // The reference stays good because no step removes DECLARANTE itself, only its field NIF.
    runtime::Collection& declarantFields = *objects.find("DECLARANTE")->objectAs<clsDefObjeto>()->colCampos;
    const runtime::Variant nif = *declarantFields.find("NIF");
    // Holding this pointer keeps the first collection alive while another one stands in its place;
    // the reference errors above depends on that too.
    const runtime::CollectionPtr allErrors = manager->colErrores();
    const std::shared_ptr<clsGestorErrores> other = messagestest::loadedManager();
    // The steps build on each other, and each removal or replacement is undone by a later step.
    // The sequence must end with the catalogue whole and the list bound to its first manager,
    // because the loop below runs it again for the next finding. The first step changes nothing
    // and serves as a baseline.
    const std::function<void()> changes[] = {
        [] {},
        [&] { ASSERT_TRUE(errors.remove("2")); },
        [&] { ASSERT_TRUE(errors.add(code2, "2")); },
        [&] { ASSERT_TRUE(declarantFields.remove("NIF")); },
        [&] { ASSERT_TRUE(declarantFields.add(nif, "NIF")); },
        [&] { ASSERT_TRUE(objects.remove("FACTURA")); },
        [&] { ASSERT_TRUE(objects.add(invoice, "FACTURA")); },
        // Another catalogue of codes without code 1, then the first again.
        [&] {
            // The clone loses the code, not the original, so that the next step can put allErrors
            // back complete.
            runtime::CollectionPtr fewer = allErrors->clone();
            ASSERT_TRUE(fewer->remove("1"));
            manager->colErrores(fewer);
        },
        [&] { manager->colErrores(allErrors); },
        // The list bound to another manager, and then a field of the first gone.
        [&] { list->objGestorErrores(other); },
        [&] { ASSERT_TRUE(declarantFields.remove("NIF")); },
        [&] { list->objGestorErrores(manager); },
        [&] { ASSERT_TRUE(declarantFields.add(nif, "NIF")); },
    };
    const auto compare = [&](const Finding& f, int stage) {
        // Two answers, since a refused finding opens one box from the new list and one from the
        // old.
        answerOk(2);
        // Taken from the manager the list is bound to at this moment, not from the fixture's,
        // because some steps bind the list to another one.
        const auto fresh = list->objGestorErrores()->objCrearListaErrores();
        const bool expected = fresh->booAgregarError(f.code, f.object, 1, f.field);
        EXPECT_EQ(list->booAgregarError(f.code, f.object, 1, f.field), expected)
            << stage << " " << f.code << " " << f.object << " " << f.field;
        // The count must be even: 0 when both lists accept, 2 when both refuse. An odd count would
        // mean that a kept answer refused in silence, or complained where the lookup did not.
        EXPECT_EQ(testsupport::ui().boxes().size() % 2, 0u) << stage << " " << f.code << " " << f.field;
        testsupport::ui().clear();
    };
    // Each finding is registered just before each change and again after it,
    // then all of them (more than a list keeps answers for).
    for (const Finding& asked : findings) {
        // Stage n is the state after n changes, so a failure message shows which step broke the
        // agreement.
        int stage = 0;
        for (const auto& change : changes) {
            compare(asked, stage);
            change();
            ++stage;
            compare(asked, stage);
            for (const Finding& f : findings) compare(f, stage);
        }
    }
}

TEST_F(ListTest, LimitsKeepTheFirstOfEachKind)
{
    // In the first row the 251st warning goes over the limit of 250: 250 are kept and the flag
    // goes up. A limit of 0 or -1 means no limit, as rows two and three show. In the last row 2
    // findings meet a limit of 2 and the flag stays down, so it takes a finding beyond the limit
    // to raise it.
    struct Case {
        std::int32_t maxErrores, maxAvisos;
        std::int32_t graves, avisos;  // registered
        std::int32_t keptGraves, keptAvisos;
        bool tooManyGraves, tooManyAvisos;
    } cases[] = {
        {250, 250, 3, 251, 3, 250, false, true},
        {250, 0, 251, 300, 250, 300, true, false},
        {0, -1, 260, 260, 260, 260, false, false},
        {2, 2, 2, 2, 2, 2, false, false},
    };
    for (const Case& c : cases) {
        auto l = manager->objCrearListaErrores();
        l->lngNumMax_Errores(c.maxErrores);
        l->lngNumMax_Avisos(c.maxAvisos);
        // The call returns true even for the findings dropped over the limit, so true does not
        // mean that an entry was stored.
        for (int i = 0; i < c.avisos; ++i) ASSERT_TRUE(l->booAgregarError(kAviso30, "DECLARANTE", i, "NOMBRE"));
        // The serious errors come after the warnings have filled their quota, which shows that the
        // two limits are counted apart.
        for (int i = 0; i < c.graves; ++i) ASSERT_TRUE(l->booAgregarError(kGrave20, "DECLARANTE", i, "NIF"));
        // A message falls under neither limit. It is stored even when both others are full, and
        // adds the 1 in the total below: 3 + 250 + 1 = 254 for the first row.
        ASSERT_TRUE(l->booAgregarError(kMensaje, "DECLARANTE", 0, "$AVISO"));
        EXPECT_EQ(l->lng_NumErroresGraves_Rapida(), c.keptGraves);
        EXPECT_EQ(l->lng_NumAvisos_Rapida(), c.keptAvisos);
        // The running counters and the counts made with a manager must agree, also after findings
        // were dropped.
        EXPECT_EQ(l->lngNumErroresGraves(manager.get()), c.keptGraves);
        EXPECT_EQ(l->lngNumAvisos(manager.get()), c.keptAvisos);
        EXPECT_EQ(l->lng_NumMensajes_Rapida(), 1);
        EXPECT_EQ(l->lngNumErrores(), c.keptGraves + c.keptAvisos + 1);
        EXPECT_EQ(l->booDemasiados_ErroresGraves(), c.tooManyGraves);
        EXPECT_EQ(l->booDemasiados_Avisos(), c.tooManyAvisos);
    }
    expectNoBoxes();
}

TEST_F(ListTest, FlagsStayUpWhileTheirLimitHolds)
{
    list->lngNumMax_Avisos(1);
    list->booAgregarError(kAviso30, "DECLARANTE", 1, "NIF");
    // The trailing false marks the finding as not to be shown. It is the second warning against a
    // limit of 1, so it is dropped and raises the flag.
    list->booAgregarError(kAviso40, "DECLARANTE", 1, "NIF", "", 0, 0, "", "", "", nullptr, false);
    EXPECT_TRUE(list->booDemasiados_Avisos());
    // The refused hidden finding is counted as not shown, not as registered.
    EXPECT_EQ(list->lngNumElementosNoMostrados(), 1);
    EXPECT_EQ(list->lngNumElementosRegistrados(), 1);
    // Making room again does not lower the flag: one warning is stored and five would fit, yet it
    // stays up. Only taking the limit away with 0 brings it down here.
    list->lngNumMax_Avisos(5);
    EXPECT_TRUE(list->booDemasiados_Avisos());
    list->lngNumMax_Avisos(0);
    EXPECT_FALSE(list->booDemasiados_Avisos());
}

TEST_F(ListTest, FirstFindingFollowsTheCatalogueOrders)
{
    struct Finding {
        std::int32_t code;
        const char* object;
        const char* field;
    };
    // The criteria apply in turn: object order, real fields before pseudo-fields, field order,
    // error order, and at last the order of registration. In the first row the second finding wins
    // through its object, although its error order is larger, so position 1 is expected. Between
    // two pseudo-fields the error order is not consulted: the $AVISO finding was registered first
    // and wins.
    struct Case {
        const char* what;
        std::vector<Finding> findings;
        std::size_t expected;  // 0-based position of the first serious error
    } cases[] = {
        {"smaller object order wins over error order",
         {{kGrave10, "FACTURA", "IMPORTE"}, {kGrave20, "DECLARANTE", "NOMBRE"}}, 1},
        {"real field before the pseudo-fields",
         {{kGrave10, "DECLARANTE", "$GENERAL"}, {kGrave20, "DECLARANTE", "NOMBRE"}, {kGrave10, "DECLARANTE", "$AVISO"}},
         1},
        {"smaller field order", {{kGrave10, "DECLARANTE", "NOMBRE"}, {kGrave20, "DECLARANTE", "NIF"}}, 1},
        {"smaller error order on the same field",
         {{kGrave20, "DECLARANTE", "NIF"}, {kGrave10, "DECLARANTE", "NIF"}}, 1},
        {"equal error orders keep the earlier one",
         {{kGrave10b, "DECLARANTE", "NIF"}, {kGrave10, "DECLARANTE", "NIF"}}, 0},
        {"first of two pseudo-fields", {{kGrave20, "DECLARANTE", "$AVISO"}, {kGrave10, "DECLARANTE", "$GENERAL"}}, 0},
        {"warnings do not count", {{kAviso30, "DECLARANTE", "NIF"}, {kGrave20, "FACTURA", "FECHA"}}, 1},
    };
    for (const Case& c : cases) {
        auto l = manager->objCrearListaErrores();
        for (const Finding& f : c.findings) ASSERT_TRUE(l->booAgregarError(f.code, f.object, 0, f.field));
        const auto first = l->objPrimerError();
        ASSERT_TRUE(first) << c.what;
        // Compares the pointers, so the very entry held by the list must come back, not an equal
        // one. The + 1 turns the table's 0-based position into a list position.
        EXPECT_EQ(first, l->objRegistro(static_cast<std::int32_t>(c.expected) + 1)) << c.what;
    }
    expectNoBoxes();
}

TEST_F(ListTest, FirstOfAMissingKind)
{
    ASSERT_TRUE(list->booAgregarError(kMensaje, "DECLARANTE", 0, "NIF"));
    // A missing warning is a normal answer: null and no box. The two text forms below also stay
    // silent, returning an empty string, even for a missing serious error.
    EXPECT_FALSE(list->objPrimerAviso());
    EXPECT_EQ(list->strMensajePrimerAviso(manager.get(), "C"), "");
    EXPECT_EQ(list->strMensajePrimerError(manager.get(), "C"), "");
    expectNoBoxes();
    answerOk(1);
    // Asking for the entry of a missing serious error does complain, unlike the calls above, so
    // the caller needs to know beforehand that there is one.
    EXPECT_FALSE(list->objPrimerError());
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text,
              "No se pudo encontrar ningún registro del tipo 'GRAVE' en la lista de errores.");
    EXPECT_TRUE(list->objPrimerMensaje());
}

TEST_F(ListTest, ListingsAndAccessByPosition)
{
    ASSERT_TRUE(list->booAgregarError(kGrave10, "DECLARANTE", 0, "NIF", "", 0, 0, "", "", "falta"));
    // Registered as hidden. It still appears in the warnings listing and in the generic one, where
    // MOSTRAR carries the flag.
    ASSERT_TRUE(list->booAgregarError(kAviso30, "DECLARANTE", 0, "$AVISO", "", 0, 0, "", "", "", nullptr, false));
    ASSERT_TRUE(list->booAgregarError(kGrave20, "FACTURA", 0, "$GENERAL"));

    const auto errors = list->colListadoErrores(manager.get(), "C");
    ASSERT_TRUE(errors);
    ASSERT_EQ(errors->count(), 2);
    runtime::Variant text;
    ASSERT_TRUE(errors->item(1, text));
    // This listing keeps the carriage return after the field label; the generic listing below has
    // a blank in its place. The complement "falta" was put in capitals when it was registered.
    EXPECT_EQ(*text.stringPtr(), "Campo: NIF\rDato obligatorio. FALTA");
    ASSERT_EQ(list->colListadoAvisos(manager.get(), "E")->count(), 1);

    const auto generic = list->colListadoGenerico(manager.get(), "C");
    ASSERT_TRUE(generic);
    ASSERT_EQ(generic->count(), 3);
    // For a pseudo-field DES_CAMPO is empty, and the full text opens with "Aviso:" or "Error:"
    // instead of a field label.
    struct Row {
        const char* tipo;
        const char* completo;
        const char* desCampo;
        const char* desError;
        bool mostrar;
    } rows[] = {
        {"GRAVE", "Campo: NIF Dato obligatorio. FALTA", "NIF", "Dato obligatorio. FALTA", true},
        {"AVISO", "Aviso: Nombre dudoso en 2014", "", "Nombre dudoso en 2014", false},
        {"GRAVE", "Error: NIF incorrecto", "", "NIF incorrecto", true},
    };
    for (int i = 0; i < 3; ++i) {
        runtime::Variant record;
        ASSERT_TRUE(generic->item(i + 1, record));
        const runtime::Collection& r = *record.collectionPtr();
        EXPECT_EQ(*r.find("TIPO")->stringPtr(), rows[i].tipo);
        EXPECT_EQ(*r.find("MENSAJE_COMPLETO")->stringPtr(), rows[i].completo);
        EXPECT_EQ(*r.find("DES_CAMPO")->stringPtr(), rows[i].desCampo);
        EXPECT_EQ(*r.find("DES_ERROR")->stringPtr(), rows[i].desError);
        EXPECT_EQ(*r.find("MOSTRAR"), runtime::Variant(rows[i].mostrar));
    }

    // The list has three entries, so valid positions run from 1 to 3, and these lie just outside
    // or below. The outputs start as "x" to prove that the call empties them and does not merely
    // leave them alone. Nothing is boxed either.
    for (std::int32_t position : {0, -1, 4}) {
        std::string field = "x", error = "x", kind = "x";
        list->ObtenerPartesError(manager.get(), position, "C", field, error, kind);
        EXPECT_EQ(field + error + kind, "") << position;
        EXPECT_FALSE(list->objPropiedadesRegistro(position, manager.get(), "C")) << position;
    }
    std::string field, error, kind;
    list->ObtenerPartesError(manager.get(), 1, "E", field, error, kind);
    EXPECT_EQ(field, "IFZ");
    EXPECT_EQ(error, "Derrigorrezko datua. FALTA");
    EXPECT_EQ(kind, "GRAVE");
    EXPECT_TRUE(list->booHayErroresGraves());
    EXPECT_TRUE(list->booHayAvisos());
    EXPECT_FALSE(list->booHayMensajes());
    expectNoBoxes();
}

TEST_F(ListTest, GenericListingWritesEachFullTextOnOneLine)
{
    ASSERT_TRUE(list->booAgregarError(kGrave10, "DECLARANTE", 0, "NIF", "", 0, 0, "", "", "Línea uno\r\nLínea dos",
                                      nullptr, true, true));
    const auto generic = list->colListadoGenerico(manager.get(), "E");
    ASSERT_TRUE(generic);
    runtime::Variant record;
    ASSERT_TRUE(generic->item(1, record));
    // The carriage return after the label turns into a blank, and the line break inside the
    // complement into a blank and a full stop, so no break is left in the full text.
    EXPECT_EQ(*record.collectionPtr()->find("MENSAJE_COMPLETO")->stringPtr(),
              "Eremua: IFZ Derrigorrezko datua. Línea uno .Línea dos");
    // The parts keep the text as it was registered.
    EXPECT_EQ(*record.collectionPtr()->find("DES_ERROR")->stringPtr(), "Derrigorrezko datua. Línea uno\r\nLínea dos");
    expectNoBoxes();
}

TEST_F(ListTest, KindsAreComparedExactlyExceptInTheCounts)
{
    // A catalogue whose kind is written in small letters with a blank.
    auto definition = manager->objDefError(kGrave20);
    // The definition is shared with the catalogue, so this assignment changes what the list finds
    // there from now on.
    definition->strTipo = "grave ";
    ASSERT_TRUE(list->booAgregarError(kGrave20, "DECLARANTE", 0, "NIF"));
    // Both counts ignore case and outer blanks, so "grave " counts as GRAVE.
    EXPECT_EQ(list->lng_NumErroresGraves_Rapida(), 1);
    EXPECT_EQ(list->lngNumErroresGraves(manager.get()), 1);
    // The yes/no question and the listing of errors compare the kind as it is written and
    // therefore miss this entry; the generic listing still includes it, but with an empty TIPO.
    EXPECT_FALSE(list->booHayErroresGraves());
    EXPECT_EQ(list->colListadoErrores(manager.get(), "C")->count(), 0);
    runtime::Variant record;
    ASSERT_TRUE(list->colListadoGenerico(manager.get(), "C")->item(1, record));
    EXPECT_EQ(*record.collectionPtr()->find("TIPO")->stringPtr(), "");
    // The three-letter codes of the catalogue are named in full.
    definition->strTipo = "MEN";
    // Nothing is registered again here: the listing takes the kind from the catalogue when it is
    // asked, so the existing entry follows the new definition.
    ASSERT_TRUE(list->colListadoGenerico(manager.get(), "C")->item(1, record));
    EXPECT_EQ(*record.collectionPtr()->find("TIPO")->stringPtr(), "MENSAJE");
    definition->strTipo = "GRV";
    ASSERT_TRUE(list->colListadoGenerico(manager.get(), "C")->item(1, record));
    EXPECT_EQ(*record.collectionPtr()->find("TIPO")->stringPtr(), "GRAVE");
}

TEST_F(ListTest, AListMadeOutsideTheManagerKnowsNoCode)
{
    // Built directly, the list has no manager to ask, so even a code that the fixture catalogue
    // defines is refused. The names of the kinds do not depend on a manager.
    clsListaErrores own;
    answerOk(1);
    EXPECT_FALSE(own.booAgregarError(kGrave10, "DECLARANTE", 0, "NIF"));
    EXPECT_EQ(own.lngNumErrores(), 0);
    EXPECT_EQ(own.strCodigoAVISO(), "AVISO");
}

TEST_F(ListTest, AFailedSearchForTheFirstFindingGivesNone)
{
    // Entries handed in from elsewhere: the second names an object this
    // catalogue lacks, so the search fails part-way and must not answer
    // with the entry it had found before.
    auto known = std::make_shared<clsRegError>();
    known->lngCodigo = kGrave10;
    known->strObjeto = "DECLARANTE";
    known->objCampo->strNombre = "NIF";
    // Copied from the first entry, so that the object name is the one thing that makes the search
    // fail.
    auto foreign = std::make_shared<clsRegError>(*known);
    foreign->strObjeto = "NADA";
    auto entries = runtime::Collection::create();
    entries->add(runtime::Variant(std::shared_ptr<runtime::Object>(known)));
    entries->add(runtime::Variant(std::shared_ptr<runtime::Object>(foreign)));
    // Setting the collection bypasses the checks of booAgregarError, which would have refused the
    // object NADA.
    list->colErrores(entries);
    answerOk(3);
    EXPECT_FALSE(list->objPrimerError());
    std::vector<std::string> titles;
    for (const auto& box : testsupport::ui().boxes()) titles.push_back(box.title);
    // The one failure is reported three times, first by the object lookup, then by the search, and
    // last under an empty title; hence the three answers prepared above.
    EXPECT_EQ(titles, (std::vector<std::string>{"Propiedad Obtener Objeto", "Primer Objeto Erróneo", ""}));
}

TEST_F(ListTest, ItemsThatAreNotEntriesArePassedOver)
{
    auto foreign = runtime::Collection::create();
    // A plain text where an entry is expected. The questions below must skip it without failing,
    // and asking for position 1 gives null although the collection has an item there.
    foreign->add(runtime::Variant("texto"));
    list->colErrores(foreign);
    EXPECT_FALSE(list->booHayErroresGraves());
    EXPECT_EQ(list->lngNumAvisos(manager.get()), 0);
    EXPECT_FALSE(list->objPropiedadesRegistro(1, manager.get(), "C"));
    EXPECT_EQ(list->colListadoGenerico(manager.get(), "C")->count(), 0);
    // A null collection reads as an empty list, and the list can still take findings afterwards.
    list->colErrores(nullptr);
    EXPECT_EQ(list->lngNumErrores(), 0);
    EXPECT_FALSE(list->booHayAvisos());
    ASSERT_TRUE(list->booAgregarError(kGrave10, "DECLARANTE", 0, "NIF"));
    EXPECT_EQ(list->lngNumErrores(), 1);
}

// A list emptied after each run of findings (as the import checks record
// after record) must answer every question as a list made for that run:
// entries, counts, limits and their flags, hidden findings, the first
// finding and the listings. An entries collection someone else still holds
// keeps what it had.
TEST_F(ListTest, AnEmptiedListAnswersAsANewOne)
{
    struct Finding {
        std::int32_t code;
        const char* object;
        const char* field;
        bool shown;
    };
    struct Run {
        std::int32_t maxErrores, maxAvisos;
        std::vector<Finding> findings;
    };
    // The runs are ordered so that a leftover would show: an empty one follows a filled one, and
    // the one that exceeds both limits of 1 is followed by one without limits. Code 77 is refused
    // and must leave nothing behind.
    const std::vector<Run> runs = {
        {0, 0, {{kGrave10, "DECLARANTE", "NIF", true}, {kAviso30, "DECLARANTE", "$AVISO", false}}},
        {0, 0, {}},
        {1, 1, {{kAviso30, "DECLARANTE", "NOMBRE", true}, {kAviso40, "DECLARANTE", "NIF", false},
                {kGrave20, "FACTURA", "$GENERAL", true}, {kGrave10, "DECLARANTE", "NIF", true}}},
        {0, 0, {{kMensaje, "DECLARANTE", "$AVISO", true}, {77, "DECLARANTE", "NIF", true},
                {kGrave20, "FACTURA", "NIF", true}}},
        {0, 2, {{kAviso40, "DECLARANTE", "NIF", true}, {kGrave10b, "DECLARANTE", "NOMBRE", true}}},
        {0, 0, {{kGrave20, "FACTURA", "$GENERAL", true}}},
    };
    const auto fill = [&](clsListaErrores& l, const Run& run) {
        // The limits have to be set before the findings, since they act while a finding is being
        // registered.
        l.lngNumMax_Errores(run.maxErrores);
        l.lngNumMax_Avisos(run.maxAvisos);
        for (const Finding& f : run.findings) {
            // An answer is ready for each finding because a refusal opens a box. The result of the
            // call is ignored on purpose, as refusals belong to the run.
            answerOk(1);
            l.booAgregarError(f.code, f.object, 1, f.field, "", 0, 0, "", "", "", nullptr, f.shown);
        }
    };
    // What a check run reads of a list, as one text.
    const auto answers = [&](clsListaErrores& l) {
        // The slashes keep neighbouring counts apart; without them 1 and 11 would read the same as
        // 11 and 1.
        std::string text = std::to_string(l.lngNumErrores()) + "/" + std::to_string(l.lng_NumErroresGraves_Rapida()) +
                           "/" + std::to_string(l.lng_NumAvisos_Rapida()) + "/" +
                           std::to_string(l.lng_NumMensajes_Rapida()) + "/" +
                           std::to_string(l.lngNumElementosNoMostrados()) + "/" +
                           std::to_string(l.lngNumErroresGraves(manager.get())) + "/" +
                           std::to_string(l.lngNumAvisos(manager.get())) + "/" +
                           std::to_string(l.booDemasiados_ErroresGraves()) +
                           std::to_string(l.booDemasiados_Avisos()) + std::to_string(l.lngNumMax_Errores()) +
                           std::to_string(l.lngNumMax_Avisos());
        for (std::int32_t i = 1; i <= l.lngNumErrores(); ++i) {
            const auto entry = l.objPropiedadesRegistro(i, manager.get(), "C");
            text += "|" + (entry ? entry->strError_Tipo + ":" + entry->strCampo_Descripcion + ":" +
                                       entry->strError_Descripcion
                                 : std::string("none"));
        }
        return text;
    };
    // Twice over, so that each run follows every other kind of run.
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // The same list serves all twelve passes. Only the second round puts the first run
            // after the last one.
            list->Vaciar();
            fill(*list, runs[i]);
            auto fresh = manager->objCrearListaErrores();
            fill(*fresh, runs[i]);
            EXPECT_EQ(answers(*list), answers(*fresh)) << round << " " << i;
        }
    testsupport::ui().clear();

    // A second holder of the entries, which has the single finding of the last run.
    const runtime::CollectionPtr held = list->colErrores();
    ASSERT_EQ(held->count(), 1);
    // The list must let go of the shared collection instead of clearing it in place, or the holder
    // would lose its entry.
    list->Vaciar();
    EXPECT_EQ(held->count(), 1);
    EXPECT_EQ(list->lngNumErrores(), 0);
    // Nor may the next finding land in the held collection: both counts are 1 here, but for
    // different entries.
    ASSERT_TRUE(list->booAgregarError(kGrave10, "DECLARANTE", 0, "NIF"));
    EXPECT_EQ(held->count(), 1);
    EXPECT_EQ(list->lngNumErrores(), 1);
}

}  // namespace
