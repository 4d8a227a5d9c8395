// The column report and its text procedures, printed on a surface that
// records every line with its sheet.
#include "documents/ui/clsInformeBase.h"

#include "platform/Clock.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using documentsui::clsInformeBase;
namespace fi = documentsui::FInformes;
using runtime::Collection;
using runtime::Variant;

// The report prints through an abstract surface, and this one keeps every line with its sheet,
// weight, size and whether it was placed at a position. A test gives a report the surface, its
// columns and its rows, calls Inicializar to print, and then reads the recorded lines, sheets and
// footers. The clock is fixed for the fixture's tests, so the date in the footers is known. The
// text procedures that fit and format values are checked directly, without a surface.
class Registro : public documentsui::SuperficieInforme {
public:
    struct Impresa {
        int hoja;
        bool negrita;
        std::string texto;
        int tamano;
        bool situada;
    };
    std::vector<std::string> Impresoras() override { return impresoras; }
    void EstablecerImpresora(const std::string& p_strNombre) override { actual = p_strNombre; }
    bool booOrientacion(std::int32_t o) override
    {
        // An orientation other than 1 or 2 is refused and the earlier one stays; a test uses this
        // to make a report fail at its start.
        if (o != 1 && o != 2) return false;
        orientacion = o;
        return true;
    }
    std::int32_t Orientacion() override { return orientacion; }
    void Linea(bool n, const std::string& t, std::int32_t s) override { lineas.push_back({hoja, n, t, s, false}); }
    void LineaEn(std::int32_t, std::int32_t, bool n, const std::string& t, std::int32_t s) override
    {
        lineas.push_back({hoja, n, t, s, true});
    }
    // Counting starts at sheet 1, so after printing hoja is also the number of sheets.
    void NuevaPagina() override { ++hoja; }
    void FinDocumento() override { ++documentos; }

    // The footer texts, in order.
    std::vector<std::string> pies() const
    {
        std::vector<std::string> out;
        for (const auto& l : lineas)
            if (l.situada && l.texto.find("___") == std::string::npos) out.push_back(l.texto);
        return out;
    }
    std::vector<std::string> impresoras{"Oficina", "Sala"};
    std::string actual;
    int orientacion = 1;
    int hoja = 1;
    int documentos = 0;
    std::vector<Impresa> lineas;
};

class ColumnReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtime::Date hoy;
        // The parts go day, month, year and then the time: 5 March 2014, 09:07:02.
        ASSERT_TRUE(runtime::Date::fromParts(5, 3, 2014, 9, 7, 2, hoy));
        // installClock hands back the clock it replaces; it is kept so that TearDown can restore
        // it.
        reloj = platform::installClock(std::make_unique<platform::FixedClock>(hoy));
        informe.usarSuperficie(&impresora);
        informe.AddCol("Concepto", 20, fi::AlinIzquierda, fi::TipoTexto, 0, false);
        // The last argument makes the column add up into the total line; the text column above
        // does not.
        informe.AddCol("Importe", 12, fi::AlinDerecha, fi::TipoDosDecimales, 0, true);
    }
    void TearDown() override { platform::installClock(std::move(reloj)); }
    runtime::CollectionPtr filas(int n)
    {
        auto rows = Collection::create();
        for (int i = 1; i <= n; ++i) {
            auto row = Collection::create();
            row->add("fila " + std::to_string(i));
            row->add(1.0);
            rows->add(row);
        }
        return rows;
    }
    // The sheet on which the row's line was printed.
    int hojaDe(const std::string& texto) const
    {
        for (const auto& l : impresora.lineas)
            if (l.texto.rfind(texto + " ", 0) == 0) return l.hoja;
        return 0;
    }
    std::unique_ptr<platform::Clock> reloj;
    Registro impresora;
    clsInformeBase informe;
};

// The cases show the rules by code. Alignment 10 pads on the left, 11 on the right, and 12 on both
// sides with the odd blank on the right, so "abc" in 6 becomes " abc  ". Text that is too long
// keeps its start under 11, while the number "567" in 2 keeps its end, "67". Alignment 0 returns
// the text as it is, and width 0 gives an empty text.
TEST(ReportText, FitsTextsToTheirWidth)
{
    struct Case {
        const char* texto;
        int tipo, alin, ancho;
        const char* esperado;
    } cases[] = {
        {"abc", 31, 10, 6, "   abc"},     {"abc", 31, 11, 6, "abc   "},  {"abc", 31, 12, 6, " abc  "},
        {"abcdefgh", 31, 11, 5, "abcde"}, {"567", 33, 10, 2, "67"},      {"-5", 33, 10, 3, "005"},
        {"7", 33, 12, 3, "070"},          {"abc   ", 31, 11, 3, "abc"},  {"  ab", 31, 11, 6, "  ab  "},
        {"  abcdef", 31, 11, 4, "ab  "},  {"abc", 31, 0, 6, "abc"},      {"abc", 31, 11, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fi::strJustificar(c.texto, c.tipo, c.alin, c.ancho), c.esperado) << c.texto << " " << c.ancho;
    // A negative width brings up a message box, and the text comes back trimmed but not fitted.
    testsupport::ui().answerMessage(1);
    EXPECT_EQ(fi::strJustificar(" abcdef ", 31, 11, -1), "abcdef");
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Imprimir Informe: strJustificar");
}

// A zero gives an empty text unless the flag asks for it, and a negative amount is printed with
// type 34 but left empty with 33 and 35. Halves differ by type: 2.5 without decimals gives "2",
// while 2.25 with one decimal gives "2,3". Text with a decimal comma is read as a number, and text
// that is no number gives an empty result.
TEST(ReportText, FormatsValuesByType)
{
    struct Case {
        int tipo;
        Variant valor;
        bool cero;
        const char* esperado;
    } cases[] = {
        {34, Variant(0.0), false, ""},          {34, Variant(-5.0), false, "-5,00"}, {33, Variant(-5.0), false, ""},
        {35, Variant(-5.0), false, ""},         {33, Variant(1234567.0), false, "1.234.567"},
        {33, Variant(0.0), true, "0"},          {32, Variant(""), true, ""},      {31, Variant("texto"), false, "texto"},
        {34, Variant("3,25"), false, "3,25"},   {35, Variant(2.25), false, "2,3"}, {38, Variant(1.5), false, "1,50000"},
        {33, Variant(2.5), false, "2"},         {33, Variant("x"), false, ""},      {32, Variant("05/03/2014"), false, "05/03/2014"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fi::strFormatearValor(c.tipo, c.valor, c.cero), c.esperado) << c.tipo << " " << c.valor.debugText();
}

TEST_F(ColumnReport, PaginatesByTheRowsThatFit)
{
    struct Case {
        int orientacion, filas, hojas;
    } cases[] = {{1, 33, 1}, {1, 34, 2}, {1, 66, 2}, {1, 67, 3}, {2, 20, 1}, {2, 21, 2}};
    for (const Case& c : cases) {
        // A new surface for each case, because sheets and lines would otherwise add up. It is
        // declared before the report that holds its address, so it outlives it.
        Registro registro;
        clsInformeBase otro;
        otro.usarSuperficie(&registro);
        otro.AddCol("Concepto", 20, fi::AlinIzquierda, fi::TipoTexto, 0, false);
        otro.Orientacion = c.orientacion;
        otro.Datos(filas(c.filas));
        otro.Inicializar();
        EXPECT_EQ(registro.hoja, c.hojas) << c.filas;
        ASSERT_EQ(registro.pies().size(), static_cast<std::size_t>(c.hojas)) << c.filas;
        const std::string total = " / " + std::to_string(c.hojas);
        // Each footer ends in the total number of sheets, so the report has to know it before it
        // prints the first one.
        for (const std::string& pie : registro.pies()) EXPECT_EQ(pie.substr(pie.size() - total.size()), total);
        EXPECT_EQ(registro.documentos, 1);
    }
}

TEST_F(ColumnReport, FootersInBothLanguages)
{
    informe.Datos(filas(34));
    informe.Inicializar();
    EXPECT_EQ(hojaDe("fila 33"), 1);
    EXPECT_EQ(hojaDe("fila 34"), 2);
    ASSERT_EQ(impresora.pies().size(), 2u);
    // Orientation 1 puts 80 blanks between date and page; orientation 2, being wider, puts 125. In
    // Basque the year comes first.
    EXPECT_EQ(impresora.pies()[0], "05/03/2014" + std::string(80, ' ') + "Pág. 1 / 2");

    Registro vasco;
    clsInformeBase otro;
    otro.usarSuperficie(&vasco);
    otro.strIdioma = "EUS";
    otro.Orientacion = 2;
    otro.AddCol("Kontzeptua", 20, fi::AlinIzquierda, fi::TipoTexto, 0, false);
    otro.Datos(filas(21));
    otro.Inicializar();
    ASSERT_EQ(vasco.pies().size(), 2u);
    EXPECT_EQ(vasco.pies()[1], "2014/03/05" + std::string(125, ' ') + "Orr. 2 / 2");
    // A footer text of its own takes the place of date and pages.
    Registro fijo;
    clsInformeBase tercero;
    tercero.usarSuperficie(&fijo);
    tercero.strLineaPie = "Documento de prueba";
    tercero.Datos(filas(1));
    tercero.Inicializar();
    EXPECT_EQ(fijo.pies(), std::vector<std::string>{"Documento de prueba"});
}

TEST_F(ColumnReport, AddsTheTotalsAndCentresTheLabel)
{
    auto rows = Collection::create();
    // The third amount is text with a decimal comma and still enters the sum: 1.5 + 2 + 3.25 =
    // 6.75.
    for (Variant v : {Variant(1.5), Variant(2.0), Variant("3,25")}) {
        auto row = Collection::create();
        row->add("concepto");
        row->add(v);
        rows->add(row);
    }
    informe.Literal_Total = "TOTAL";
    informe.Datos(rows);
    informe.Inicializar();
    EXPECT_EQ(informe.Pos_Total, 1);
    // The label is centred in the 20 characters of its column: 15 blanks are left, 7 before and 8
    // after. A blank follows each column, and the total stands at the right of its 12 characters
    // after 8 blanks.
    const std::string esperado = std::string(7, ' ') + "TOTAL" + std::string(8, ' ') + " " + std::string(8, ' ') + "6,75 ";
    bool visto = false;
    for (const auto& l : impresora.lineas)
        if (l.texto == esperado) visto = l.negrita && l.tamano == 9;
    EXPECT_TRUE(visto);
}

TEST_F(ColumnReport, NothingReachesThePrinterWithoutRowsOrPrinters)
{
    informe.Inicializar();  // rows never handed over
    EXPECT_TRUE(impresora.lineas.empty());
    EXPECT_EQ(impresora.documentos, 0);
    impresora.impresoras.clear();
    informe.Datos(filas(3));
    informe.Inicializar();
    EXPECT_TRUE(impresora.lineas.empty());
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    // The printers are back, so the refused orientation is the only reason left for printing
    // nothing, and unlike the earlier cases it is told in a box.
    impresora.impresoras = {"Oficina", "Sala"};
    informe.Orientacion = 3;
    testsupport::ui().answerMessage(1);
    informe.Inicializar();
    EXPECT_TRUE(impresora.lineas.empty());
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Inicializar Informe");
    // A printer named in another case and with blanks is found.
    informe.Orientacion = 1;
    informe.strImpresora = "  sala ";
    informe.Inicializar();
    // The printer is selected by the name the surface lists, not by the text that was typed.
    EXPECT_EQ(impresora.actual, "Sala");
}

TEST_F(ColumnReport, TextModeBreaksAtLineEndsBlanksAndTheWidth)
{
    informe.ModoTexto = true;
    // The run of 120 letters has no blank to break at, so it is cut at the width of 100 and the
    // other 20 go on the next line.
    informe.m_Texto = "one\r\ntwo\r\n" + std::string(120, 'w') + "\r\ncorta con blancos al final";
    informe.Inicializar();
    std::vector<std::string> texto;
    for (const auto& l : impresora.lineas)
        if (!l.negrita && !l.situada) texto.push_back(l.texto);
    EXPECT_EQ(texto, (std::vector<std::string>{"one", "two", std::string(100, 'w'), std::string(20, 'w'),
                                               "corta con blancos al final"}));
    std::string resto = std::string(95, 'a') + " " + std::string(20, 'b');
    // The call takes the line off the front of its argument. Of the 116 characters the first 100
    // hold a blank at the 96th, so the break comes there; the blank stays with the line and the
    // rest starts with the next word.
    EXPECT_EQ(clsInformeBase::strSiguienteLinea(resto, 100), std::string(95, 'a') + " ");
    EXPECT_EQ(resto, std::string(20, 'b'));
    EXPECT_EQ(impresora.pies(), std::vector<std::string>{"05/03/2014" + std::string(80, ' ') + "Pág. 1 / 1"});
}

TEST(ReportText, AHeaderItemNeedsAHeaderLine)
{
    Collection lineas;
    // With no header line to hold it the item is dropped without an error; once a line exists, the
    // item goes into that line's own collection.
    fi::AgregarItemCabecera("x", 3, lineas);
    EXPECT_EQ(lineas.count(), 0);
    fi::AgregarLineaCabecera(lineas);
    fi::AgregarItemCabecera("x", 3, lineas);
    ASSERT_EQ(lineas.count(), 1);
    EXPECT_EQ(lineas.find(1)->collectionPtr()->count(), 1);
}

}  // namespace
