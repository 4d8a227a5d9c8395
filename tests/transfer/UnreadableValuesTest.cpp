// Values of an imported book that the program cannot read, put there as a
// damaged or hand-edited file holds them: the official file's generation
// tells each as a grave finding of its record and goes on with the next,
// and a book whose structure is missing a table or a column is told once.
#include "transfer/RoundTripFixture.h"

#include <string>
#include <vector>

#include "books/BookServices.h"
#include "messages/clsListaErrores.h"
#include "messages/clsPropiedadesError.h"
#include "rules/UnreadableFindings.h"

namespace {

using namespace transfertest;

struct UnreadableCase {
    const char* what;
    const char* table;
    const char* column;
    const char* stored;  // SQL of the value put into record 1
    const char* shown;   // the stored bytes as the finding shows them
    const char* next;    // the invoice identifier of the record after it
};

// Record 1 of the book gets the value; record 2 is the one after it.
const UnreadableCase kCases[] = {
    {"invalid UTF-8 in a name", "XUQTDAT_LF_EXP", "COM_NOMBRE", "CAST(X'50524F5645B3' AS TEXT)", "PROVE\\xB3", "E-2"},
    {"invalid UTF-8 in an invoice identifier", "XUQTDAT_LF_REC", "COM_ID_FACTURA", "CAST(X'462D30B331' AS TEXT)",
     "F-0\\xB31", "R-2"},
    {"text in an amount", "XUQTDAT_LF_EXP", "COM_BASE_IMPONIBLE", "'500 EUR'", "500 EUR", "E-2"},
    {"text in a whole number", "XUQTDAT_LF_REC", "REC_NUM_REGISTROS", "'uno'", "uno", "R-2"},
    {"a fraction in a whole number", "XUQTDAT_LF_REC", "REC_NUM_REGISTROS", "1.5", "1.5", "R-2"},
    {"a whole number out of range", "XUQTDAT_LF_REC", "REC_NUM_REGISTROS", "4294967296", "4294967296", "R-2"},
    {"an empty book letter", "XUQTDAT_LF_EXP", "COM_TIPO_LIBRO", "''", "", "E-2"},
    {"a NULL book letter", "XUQTDAT_LF_BIN", "COM_TIPO_LIBRO", "NULL", "", "I-2"},
    {"an unknown book letter", "XUQTDAT_LF_OPI", "COM_TIPO_LIBRO", "'X'", "X", "U-2"},
    {"two book letters", "XUQTDAT_LF_OPI", "COM_TIPO_LIBRO", "' UE '", " UE ", "U-2"},
    {"a date that is no date", "XUQTDAT_LF_EXP", "COM_FECHA_EXPEDICION", "'2014-1-5'", "2014-1-5", "E-2"},
    {"a date stored as bytes", "XUQTDAT_LF_EXP", "COM_FECHA_EXPEDICION", "X'32303134'", "2014", "E-2"},
    {"bytes in an amount", "XUQTDAT_LF_EXP", "COM_BASE_IMPONIBLE", "X'3530'", "50", "E-2"},
    {"an amount beyond any amount", "XUQTDAT_LF_EXP", "COM_BASE_IMPONIBLE", "1e300", "1.0e+300", "E-2"},
    {"bytes in a whole number", "XUQTDAT_LF_REC", "REC_NUM_REGISTROS", "X'7A'", "z", "R-2"},
};

class UnreadableValues : public RoundTrip {
protected:
    void SetUp() override
    {
        RoundTrip::SetUp();
        bool changed = false;
        testsupport::ui().answerMessage(platform::vb::No);
        ASSERT_TRUE(transfer::clsImportador340().booImportar(original, nullptr, changed, newDeclarant, newHeader));
        imported = books::clsGestorLibros().objLibroFacturas(newDeclarant, newHeader, false);
        ASSERT_TRUE(imported && imported->Dtb());
        target = (workFolder / "XUQ340.TMP").string();
        testsupport::ui().clear();
    }
    void TearDown() override
    {
        imported.reset();
        RoundTrip::TearDown();
    }
    void sql(const std::string& statement)
    {
        db::Error error;
        ASSERT_TRUE(imported->Dtb()->executeNative(statement, error)) << statement << ": " << error.description;
    }
    bool generate(clsListaErrores& list, int workers = 0)
    {
        returns::clsDeclaracion340 record;
        if (workers > 0) record.workerSettings = {workers, 1, 1};
        return record.booGenerarFicheroDeclaracion(*imported->Dtb(), *dataOf(newDeclarant, newHeader), target, list);
    }
    std::vector<std::shared_ptr<clsPropiedadesError>> findings(clsListaErrores& list, std::int32_t code,
                                                               const std::string& language = "C")
    {
        std::vector<std::shared_ptr<clsPropiedadesError>> out;
        for (std::int32_t n = 1; n <= list.lngNumErrores(); ++n) {
            auto entry = list.objPropiedadesRegistro(n, TQ340_MAIN::globales().gobjGestorErrores.get(), language);
            if (entry && entry->strError_Codigo == code) out.push_back(entry);
        }
        return out;
    }

    runtime::CollectionPtr newDeclarant, newHeader;
    std::shared_ptr<books::clsLibroFacturas> imported;
    std::string target;
};

TEST_F(UnreadableValues, EachIsAGraveFindingOfItsRecordAndTheRunGoesOn)
{
    for (const int workers : {0, 2}) {
        for (const UnreadableCase& c : kCases) {
            SCOPED_TRACE(std::string(c.what) + (workers ? " (workers)" : ""));
            sql("SAVEPOINT damage");
            sql(std::string("UPDATE ") + c.table + " SET " + c.column + " = " + c.stored +
                " WHERE COM_NUM_REGISTRO = 1");
            auto list = errorList();
            EXPECT_TRUE(generate(*list, workers));
            EXPECT_TRUE(testsupport::ui().boxes().empty());
            EXPECT_TRUE(list->booHayErroresGraves());
            const auto told = findings(*list, rules::kErrorValorIlegible);
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0]->strObjeto_Index, "1");
            EXPECT_EQ(told[0]->strCampo_Nombre, c.column);
            EXPECT_FALSE(told[0]->strCampo_Descripcion.empty());
            EXPECT_EQ(told[0]->strError_Tipo, "GRAVE");
            EXPECT_EQ(told[0]->strTextoComplementario, std::string("Valor guardado: \"") + c.shown + "\"");
            // The record is not in the file; the ones after it are, each once.
            const std::string file = fileText(target);
            EXPECT_EQ(file.size(), 14u * 502u);
            EXPECT_NE(file.find(std::string(c.next) + " "), std::string::npos);
            sql("ROLLBACK TO damage");
            sql("RELEASE damage");
            testsupport::ui().clear();
        }
    }
}

TEST_F(UnreadableValues, TheFindingTellsItsFieldAndStoredBytesInBothLanguages)
{
    sql("UPDATE XUQTDAT_LF_REC SET COM_ID_FACTURA = CAST(X'462D30B331' AS TEXT) WHERE COM_NUM_REGISTRO = 1");
    sql("UPDATE XUQTDAT_LF_EXP SET COM_ID_FACTURA = CAST(X'452DB332' AS TEXT) WHERE COM_NUM_REGISTRO = 2");
    auto list = errorList();
    // Registered in Basque: the stored bytes are told in the user's language.
    books::bookServices().idioma = "E";
    EXPECT_TRUE(generate(*list));
    books::bookServices().idioma = "C";
    const auto castilian = findings(*list, rules::kErrorValorIlegible, "C");
    const auto basque = findings(*list, rules::kErrorValorIlegible, "E");
    ASSERT_EQ(castilian.size(), 2u);
    ASSERT_EQ(basque.size(), 2u);
    // Books in file order: the issued book's record 2, then the received book's record 1.
    EXPECT_EQ(castilian[0]->strObjeto_Index, "2");
    EXPECT_EQ(castilian[1]->strObjeto_Index, "1");
    EXPECT_NE(castilian[1]->strError_Descripcion.find("se puede leer el valor guardado"), std::string::npos);
    EXPECT_NE(basque[1]->strError_Descripcion.find("ezin da irakurri"), std::string::npos);
    EXPECT_EQ(basque[1]->strTextoComplementario, "Gordetako balioa: \"F-0\\xB31\"");
    EXPECT_EQ(basque[0]->strTextoComplementario, "Gordetako balioa: \"E-\\xB32\"");
    EXPECT_NE(castilian[1]->strCampo_Descripcion, basque[1]->strCampo_Descripcion);
    // Two of fourteen records left out.
    EXPECT_EQ(fileText(target).size(), 13u * 502u);
}

// A NULL amount is the zero the program itself stores for a blank amount:
// it reads as zero and is left to the rules.
TEST_F(UnreadableValues, ANullAmountReadsAsTheZeroTheProgramStoresForABlankOne)
{
    sql("UPDATE XUQTDAT_LF_EXP SET COM_BASE_IMPONIBLE_COSTE = NULL WHERE COM_NUM_REGISTRO = 1");
    auto list = errorList();
    EXPECT_TRUE(generate(*list));
    EXPECT_TRUE(findings(*list, rules::kErrorValorIlegible).empty());
    EXPECT_EQ(fileText(target), fileText(original));
}

// A book letter is read in either case and with blanks around it.
TEST_F(UnreadableValues, ABookLetterInSmallLettersOrBetweenBlanksIsRead)
{
    for (const char* stored : {"'e'", "' E '", "'e '"}) {
        SCOPED_TRACE(stored);
        sql("SAVEPOINT letter");
        sql(std::string("UPDATE XUQTDAT_LF_EXP SET COM_TIPO_LIBRO = ") + stored + " WHERE COM_NUM_REGISTRO = 1");
        auto list = errorList();
        EXPECT_TRUE(generate(*list, 2));
        EXPECT_TRUE(findings(*list, rules::kErrorValorIlegible).empty());
        sql("ROLLBACK TO letter");
        sql("RELEASE letter");
    }
}

TEST_F(UnreadableValues, AMissingColumnOrTableIsToldOnceWithTheFileTableAndColumn)
{
    struct Structure {
        const char* change;
        std::vector<std::string> named;
    };
    const Structure cases[] = {
        {"ALTER TABLE XUQTDAT_LF_REC DROP COLUMN COM_NOMBRE", {"XUQTDAT_LF_REC", "COM_NOMBRE"}},
        {"DROP TABLE XUQTDAT_LF_BIN", {"XUQTDAT_LF_BIN"}},
    };
    for (const Structure& c : cases) {
        SCOPED_TRACE(c.change);
        sql("SAVEPOINT damage");
        sql(c.change);
        testsupport::ui().answerMessage(platform::vb::OK);
        auto list = errorList();
        EXPECT_FALSE(generate(*list));
        const auto& boxes = testsupport::ui().boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Ardenako Kontseilua");
        EXPECT_NE(boxes[0].text.find(imported->Dtb()->path()), std::string::npos) << boxes[0].text;
        for (const std::string& name : c.named) EXPECT_NE(boxes[0].text.find(name), std::string::npos) << boxes[0].text;
        // A whole file: nothing says Compactar would mend it.
        EXPECT_EQ(boxes[0].text.find("Compactar"), std::string::npos);
        sql("ROLLBACK TO damage");
        sql("RELEASE damage");
        testsupport::ui().clear();
    }
}

}  // namespace
