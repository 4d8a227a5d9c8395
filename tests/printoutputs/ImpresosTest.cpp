// The paper route's forms: cover sheets, labels and their defaults, and the
// copies of each kind as print jobs or pages of the one PDF.
#include "PresentacionFixture.h"

#include "base/PrinterSeam.h"
#include "platform/UserInterface.h"
#include "prelmo/clsPresentador.h"
#include "support/TestEnvironment.h"

namespace printoutputstest {
namespace {

using Impresos = PresentacionTest;

// Box keys of the print dictionary's counters the tests read.
constexpr const char* kSoporteIndividual = "K_3503";
constexpr const char* kSoporteColDecl = "K_3505";
constexpr const char* kDecSustitutiva = "K_3509";
constexpr const char* kFechaImpresion = "K_3511";
constexpr const char* kVersion = "K_3514";
constexpr const char* kBaseImponible = "K_3515";
constexpr const char* kCodPostal = "K_3115";
constexpr const char* kTotalOperaciones = "K_3309";
constexpr const char* kTotalRegistros = "K_3310";
constexpr const char* kImpTotalBase = "K_3311";

// Checks how the presenter's raw fields become printed text, and that a filing with a presenter
// marks its declarant sheet as collective.
TEST_F(Impresos, PresenterSheetSignatureLineAndPostalCode)
{
    struct Caso {
        const char* dia;
        const char* postal;
        const char* fecha;
        const char* cinco;
    };
    // Day 0 empties the whole signature line, although town, month and year are still given. A
    // postal code is filled up to five digits, 1234 to 01234, while 0 prints as nothing.
    const Caso casos[] = {{"5", "1234", "Villanueva, 5 de marzo de 2014", "01234"}, {"0", "0", "", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dia);
        // The same p serves every case, so the recorded pages, the declarations, the presenter's
        // records and the DEC340 entry are cleared by hand. Left in place, they would carry the
        // first case into the second.
        g.paginas.clear();
        p->colDeclaraciones.clear();
        p->objPresentador->colRegistros.clear();
        p->colOtros.remove("DEC340");
        Presentador({{"FIRMA_LOCALIDAD_ADIC", "Villanueva"},
                     {"FIRMA_FECHA_DIA_ADIC", c.dia},
                     {"FIRMA_FECHA_MES_ADIC", "marzo"},
                     {"FIRMA_FECHA_ANO_ADIC", "2014"},
                     {"COD_POSTAL_REPR", c.postal},
                     {"TOT_DECLARANTES", "1"}});
        Declaraciones(1);
        // Without administration copies only the interested party's pages are composed, so the
        // indexes below are fixed.
        Parametro("COP_ADM", "0");
        ASSERT_TRUE(p->booObtenerSalidas("/d/FAC2014_T01c"));
        // The presenter's sheet 34011 comes before the declarant's 34001. This is an ASSERT
        // because the next lines index both pages.
        ASSERT_EQ(paginas("I"), (std::vector<std::string>{"34011", "34001"}));
        EXPECT_EQ(g.paginas[0].datos.at(kFechaImpresion), c.fecha);
        EXPECT_EQ(g.paginas[0].datos.at(kCodPostal), c.cinco);
        EXPECT_EQ(g.paginas[0].titulo, "Ejemplar Interesado Mod.340");
        // A collective filing's declarant sheet.
        EXPECT_EQ(g.paginas[1].datos.at(kSoporteColDecl), "X");
        EXPECT_EQ(g.paginas[1].datos.at(kSoporteIndividual), "");
    }
}

TEST_F(Impresos, DeclarantSheetsOfAnIndividualFiling)
{
    // The replacement mark is compared as read: only a capital S marks the form.
    const std::pair<const char*, const char*> marcas[] = {{"S", "X"}, {"s", ""}, {"N", ""}, {"", ""}};
    // Declaration and DEC340 entry are renewed for every mark, so each pass prints exactly one
    // declarant.
    for (const auto& [sustitutiva, marca] : marcas) {
        SCOPED_TRACE(sustitutiva);
        g.paginas.clear();
        p->colDeclaraciones.clear();
        p->colOtros.remove("DEC340");
        Declaracion({{"EJERCICIO", "2014"},
                     {"PERIODO", "1T"},
                     {"NIF_DECLARANTE", "11111111H"},
                     {"DECL_SUSTITUTIVA", sustitutiva},
                     {"IMP_BASE_IMPONIBLE", "1234567.80"}});
        Parametro("COP_ADM", "0");
        ASSERT_TRUE(p->booObtenerSalidas("/d/FAC2014_T01i11111111"));
        // With no presenter there is no 34011; the declarant's sheet stands alone.
        ASSERT_EQ(paginas("I"), std::vector<std::string>{"34001"});
        const Valores& hoja = g.paginas[0].datos;
        EXPECT_EQ(hoja.at(kSoporteIndividual), "X");
        EXPECT_EQ(hoja.at(kSoporteColDecl), "");
        EXPECT_EQ(hoja.at(kDecSustitutiva), marca);
        // Read with a decimal point, printed with dots between the thousands and a decimal comma.
        EXPECT_EQ(hoja.at(kBaseImponible), "1.234.567,80");
        EXPECT_EQ(hoja.at(kVersion), "OV1.2 2-2011");
        EXPECT_EQ(hoja.at("K_1"), "11111111H");
    }
}

TEST_F(Impresos, LabelDefaultsFollowTheRoute)
{
    struct Caso {
        const char* xuq;
        const char* internet;
        std::vector<std::pair<const char*, const char*>> esperado;
    };
    // In the second case letter and number of the box together spell INTERNET. It leaves out
    // VERSION and SUBVERSION, which are therefore not checked there. The first case passes two
    // blanks for F_INTERNET, not an empty text.
    const Caso casos[] = {
        {"N", "  ", {{"ETIQUETA", "O"}, {"ORIGEN_GRABACION_PDF", "2"}, {"ORIGEN_GRABACION", "3"},
                     {"LETRA_CAJA", "G"}, {"NUMERO_CAJA", "9999999"}, {"VERSION", "01"}, {"SUBVERSION", "02"}}},
        {"S", "D.XML", {{"ETIQUETA", "I"}, {"ORIGEN_GRABACION_PDF", "1"}, {"ORIGEN_GRABACION", "2"},
                        {"LETRA_CAJA", "I"}, {"NUMERO_CAJA", "NTERNET"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.internet);
        Ini("XUQ", c.xuq);
        Parametro("F_INTERNET", c.internet);
        ASSERT_TRUE(p->booAsignarValoresPorDefecto());
        for (const auto& [campo, v] : c.esperado) EXPECT_EQ(etiqueta(campo), v) << campo;
        // Only the length is checked, not the value.
        EXPECT_EQ(etiqueta("FECHA_PRESENTACION").size(), 8u);
    }
}

// Runs a collective filing of three declarants and an individual one through the administration
// copy, whose last page holds the labels.
TEST_F(Impresos, LabelsCountOperationsAndRecords)
{
    struct Caso {
        bool colectiva;
        const char* operaciones;
        const char* totalOperaciones;
        const char* totalRegistros;
    };
    // The collective total of 124 fits 120 operations plus three declarants plus the presenter;
    // the individual 1 fits no operations plus one declarant.
    for (const Caso& c : {Caso{true, "120", "120", "124"}, Caso{false, "0", "", "1"}}) {
        SCOPED_TRACE(c.colectiva);
        g = Grabacion();
        p->colDeclaraciones.clear();
        p->objPresentador->colRegistros.clear();
        p->colOtros.remove("DEC340");
        if (c.colectiva) Presentador({{"TOT_RELACIONES", c.operaciones}, {"TOT_DECLARANTES", "3"}});
        // The amounts are 1.00, 2.00 and 3.00. The label is expected to show 3,00, so a sum of
        // 6,00 would fail.
        for (int i = 1; i <= (c.colectiva ? 3 : 1); ++i)
            Declaracion({{"NIF_DECLARANTE", std::to_string(i) + "1111111H"},
                         {"NUM_REGISTROS", c.operaciones},
                         {"IMP_BASE_IMPONIBLE", std::to_string(i) + ".00"}});
        // No copies for the interested party, so every recorded page belongs to the
        // administration.
        Parametro("COP_INT", "0");
        ASSERT_TRUE(p->booObtenerSalidas("/d/FAC2014_T01c"));
        // Must hold before back() is called, which is undefined on an empty vector.
        ASSERT_FALSE(g.paginas.empty());
        const Pagina& etiquetas = g.paginas.back();
        EXPECT_EQ(etiquetas.codigo, "34003");
        EXPECT_EQ(etiquetas.titulo, "Etiquetas Modelo 340");
        // ENTERO values print empty at 0.
        EXPECT_EQ(etiquetas.datos.at(kTotalOperaciones), c.totalOperaciones);
        EXPECT_EQ(etiquetas.datos.at(kTotalRegistros), c.totalRegistros);
        // The amounts of the last declarant sheet printed.
        EXPECT_EQ(etiquetas.datos.at(kImpTotalBase), c.colectiva ? "3,00" : "1,00");
        // Every administration sheet also carries the presenter's boxes.
        EXPECT_EQ(g.paginas[c.colectiva ? 1 : 0].datos.count("K_3102"), 1u);
    }
}

TEST_F(Impresos, CopiesOfEachKindAsPrintJobs)
{
    struct Caso {
        const char* interesado;
        const char* administracion;
        const char* solo;
        std::vector<std::string> titulos;
        int finImpresion;
    };
    // The interested party's count is the number of jobs, numbered _1 and _2 only when there are
    // several. Any administration count above zero gives one job, as the 5 shows. A capital X
    // makes all copies share one title and end in a single closing call; a small x counts as not
    // set.
    const Caso casos[] = {
        {"2", "1", "", {"C2014_T02i12345678_INT_1", "C2014_T02i12345678_INT_2", "C2014_T02i12345678_ADM"}, 0},
        {"1", "5", "x", {"C2014_T02i12345678_INT", "C2014_T02i12345678_ADM"}, 0},
        {"2", "1", "X", {"C2014_T02i12345678", "C2014_T02i12345678", "C2014_T02i12345678"}, 1},
        {"2", "0", "X", {"C2014_T02i12345678", "C2014_T02i12345678"}, 1},
        {"0", "0", "", {}, 0},
    };
    // Added once, outside the loop, since the loop does not clear the declarations; inside it,
    // each case would add another declarant.
    Declaracion({{"NIF_DECLARANTE", "12345678Z"}, {"PERIODO", "2T"}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.interesado) + c.administracion + c.solo);
        g = Grabacion();
        // Has to go before each new run on the same p, while the declaration itself stays.
        p->colOtros.remove("DEC340");
        Parametro("COP_INT", c.interesado);
        Parametro("COP_ADM", c.administracion);
        Parametro("SOLO_UN_DOC", c.solo);
        EXPECT_TRUE(p->booObtenerSalidas("A:/FAC2014_T02i12345678"));
        // The titles are the file name from its third character on: FAC2014_T02i12345678 becomes
        // C2014_T02i12345678, plus the suffix of the copy. With both counts at 0 there is no job,
        // and the call still succeeds.
        EXPECT_EQ(titulos(), c.titulos);
        EXPECT_EQ(g.intFinImpresion, c.finImpresion);
        // Each copy kind is composed once; the labels only for the administration.
        EXPECT_EQ(paginas("I").size(), std::string(c.interesado) == "0" ? 0u : 1u);
        const std::vector<std::string> adm = std::string(c.administracion) == "0"
                                                 ? std::vector<std::string>{}
                                                 : std::vector<std::string>{"34001", "34003"};
        EXPECT_EQ(paginas("A"), adm);
        // A copy closes its own document unless all copies are to form one.
        for (const Trabajo& t : g.trabajos) EXPECT_EQ(t.booFinDoc, std::string(c.solo) != "X");
        EXPECT_TRUE(g.pdf.empty());
    }
}

TEST_F(Impresos, WithAPdfFileEveryCopyGoesIntoItAndNothingToThePrinter)
{
    // No printer is named, and none is asked for.
    int preguntas = 0;
    // Counts the times a printer is asked for; the count must still be 0 at the end.
    base::installPrinterSource([&] {
        ++preguntas;
        return base::PrinterSet{{"Planta 2"}, "Planta 2"};
    });
    ValoresDeLaPrueba(false);
    Declaraciones(1);
    Parametro("COP_INT", "2");
    Parametro("F_PDF", "/tmp/salida.pdf");
    Ini("AbrirPDF", "S");
    Ini("ORIGENGRABACION", "1");
    EXPECT_TRUE(p->booObtenerSalidas("/d/FAC2014_T01i10000001"));
    EXPECT_TRUE(g.trabajos.empty());
    // Both copies for the interested party go in first, then the one for the administration.
    EXPECT_EQ(g.pdf, (std::vector<std::string>{"I", "I", "A"}));
    EXPECT_EQ(g.strPdfGuardado, "/tmp/salida.pdf");
    EXPECT_TRUE(g.booPdfAbierto);
    EXPECT_EQ(preguntas, 0);
}

TEST_F(Impresos, AFailedPrintJobOrPdfFailsTheOutputsAndSaysWhich)
{
    Declaraciones(1);
    g.booFallarTrabajos = true;
    EXPECT_FALSE(p->booObtenerSalidas("/d/FAC2014_T01i10000001"));
    // The text names the failed job by its title, in brackets; for a PDF, further down, it is the
    // file's path.
    EXPECT_EQ(p->strFalloSalidas(), "(C2014_T01i10000001_INT)");
    // The administration copy is not printed after a failed one.
    EXPECT_EQ(titulos(), std::vector<std::string>{"C2014_T01i10000001_INT"});

    // A new recorder also takes back the failing print jobs, so only the PDF can fail in the
    // second half.
    g = Grabacion();
    g.booFallarPdf = true;
    p->colOtros.remove("DEC340");
    Parametro("F_PDF", "/tmp/salida.pdf");
    EXPECT_FALSE(p->booObtenerSalidas("/d/FAC2014_T01i10000001"));
    EXPECT_EQ(p->strFalloSalidas(), "(/tmp/salida.pdf)");
}

TEST_F(Impresos, ProgressOfTheCopiesWithoutDeclarations)
{
    // No declaration: nothing to share the progress over, and no failure
    // (the labels need a declarant).
    Parametro("COP_ADM", "0");
    EXPECT_TRUE(p->booObtenerSalidas("/d/FAC2014_A00c"));
    // Printing is started even though no page follows.
    EXPECT_TRUE(g.booIniciado);
    EXPECT_EQ(g.strCarpetaWMF, "/programa/VEXDIR/_WMF");
    EXPECT_EQ(m_Progreso.textos.front(), "Preparando los impresos");
}

// The text cannot be turned into a number, which ends in a message box and a false result, not in
// an exception reaching the caller.
TEST_F(Impresos, ACopyCountThatIsNotANumberFailsTheOutputs)
{
    Declaraciones(1);
    Parametro("COP_INT", "dos");
    // The answer is queued before the call, because the box opens while booObtenerSalidas is
    // running.
    testsupport::ui().answerMessage(platform::vb::OK);
    EXPECT_FALSE(p->booObtenerSalidas("/d/FAC2014_T01i10000001"));
    ASSERT_FALSE(testsupport::ui().boxes().empty());
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Obtener Salidas");
}

}  // namespace
}  // namespace printoutputstest
