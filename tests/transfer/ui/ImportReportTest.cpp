// The official-file import through its own window, as the program installs
// it: a file cut inside its last record, and one whose short last record
// ends with a line end, analysed up to the report window, which names that
// record under the rejected row in the user's language. The user cancels:
// nothing is stored. With OSTRELO_SHOTS naming a folder under a display, the
// report is saved there for a person to look at.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/TQ340_MAIN.h"
#include "books/BookServices.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "returns/ReturnsFixture.h"
#include "screens/clsGestorPantallas.h"
#include "support/FormTest.h"
#include "transfer/ui/F_IMP340.h"
#include "transfer/ui/QtImportWindows.h"
#include "transfer/ui/TransferWindows.h"

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

// The form-test fixture's application and steps, held by a returns test.
struct ReportSteps : testsupport::FormTest {
    void TestBody() override {}
    using FormTest::click;
    using FormTest::control;
    using FormTest::show;
    using FormTest::text;
};

class ImportReport : public returnstest::ReturnsTest {
protected:
    // The windows take their texts from the screen definitions, as at start-up.
    void SetUp() override
    {
        ReturnsTest::SetUp();
        auto& g = TQ340_MAIN::globales();
        g.gobjGestorPantallas = std::make_shared<clsGestorPantallas>();
        ASSERT_TRUE(g.gobjGestorPantallas->booCargarGestorPantallas(runtime::Variant(g.gobjBDLectura), 2014));
    }
    void TearDown() override
    {
        TQ340_MAIN::globales().gobjGestorPantallas.reset();
        books::bookServices().idioma = "C";
        ReturnsTest::TearDown();
    }
    std::string record(const std::string& format, const std::map<std::string, std::string>& fields)
    {
        std::string line(500, ' ');
        for (const auto& [name, value] : fields)
            EXPECT_TRUE(books::bookServices().formatos->booFTO_AsignarValor(line, value, name, "", 0, format, false, nullptr))
                << name;
        return line;
    }
    std::string invoice(const std::string& id)
    {
        return record("2", {{"TIPO_REG", "2"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", "B48123459"},
                            {"CLAVE_LIBRO", "E"}, {"NOMBRE", "ZUBIRI SA"}, {"FECHA_EXPED", "20140315"},
                            {"ID_FACTURA", id}, {"IMP_FACTURA", "0000000126200"}});
    }
    ReportSteps steps;
};

TEST_F(ImportReport, TheReportWindowNamesTheLastRecordCutOrPadded)
{
    ASSERT_TRUE(transferui::registerTransferComponents());
    const std::string head =
        record("1", {{"TIPO_REG", "1"}, {"MODELO", "340"}, {"EJERCICIO", "2014"}, {"NIF_DECLARANTE", "B48123459"},
                     {"NOM_DECLARANTE", "GARAI HIJOS SL"}, {"TELF_CONTACTO", "944000000"},
                     {"NOM_CONTACTO", "GARAI URIARTE JON"}, {"PERIODO", "1T"}}) +
        "\r\n" + invoice("F-1") + "\r\n";
    const std::string cut = invoice("F-2").substr(0, 250);
    const struct {
        const char* name;
        const char* language;
        std::string tail;
        std::int32_t rejected, warnings;
        const char* note;
    } cases[] = {
        {"cut", "C", cut, 1, 0,
         "El fichero termina dentro del registro 3, que tiene 250 caracteres y ningún fin de línea: el fichero está "
         "cortado y ese registro se ha rechazado."},
        {"cut", "E", cut, 1, 0,
         "Fitxategia 3. erregistroaren barruan amaitzen da (erregistro horrek 250 karaktere ditu eta ez du "
         "lerro-amaierarik): fitxategia moztuta dago, eta erregistro hori baztertu egin da."},
        {"padded", "C", cut + "\r\n", 0, 1,
         "El registro 3 tiene 250 caracteres y acaba en un fin de línea: se ha completado con blancos hasta 500."},
        {"padded", "E", cut + "\r\n", 0, 1,
         "3. erregistroak 250 karaktere ditu eta lerro-amaiera batekin amaitzen da: zuriuneekin bete da, 500 "
         "karaktere izan arte."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.language);
        testsupport::ui().clear();
        books::bookServices().idioma = c.language;
        const std::string file = (testsupport::tempRoot() / "CORTADO.340").string();
        std::ofstream(file, std::ios::binary) << head << c.tail;

        auto* window = new transferui::F_IMP340;
        steps.show(*window);
        auto* path = steps.control<QLineEdit>(*window, "txt", 0);
        ASSERT_NE(path, nullptr);
        path->setText(QString::fromStdString(file));
        testsupport::ui().answerMessage(platform::vb::Yes);
        bool seen = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* report = dynamic_cast<transferui::F_INFORME_IMPORTACION*>(QApplication::activeModalWidget());
            if (!report || !report->isVisible()) return;
            watch.stop();
            seen = true;
            // Whatever is found, the user cancels.
            QTimer::singleShot(0, report, [&, report] { steps.click(steps.control(*report, "cmd", 1)); });
            EXPECT_EQ(report->lngRechazados, c.rejected);
            // The validation's own warnings come with the padding's.
            EXPECT_GE(report->lngAvisos, c.warnings);
            const QWidget* note = steps.control(*report, "lbl", 6);
            ASSERT_NE(note, nullptr);
            EXPECT_TRUE(note->isVisible());
            EXPECT_EQ(ReportSteps::text(note), c.note);
            // The note is read whole: the buttons stand below it.
            EXPECT_LE(note->geometry().bottom(), steps.control(*report, "cmd", 1)->geometry().top());
            if (const char* folder = std::getenv("OSTRELO_SHOTS"))
                report->grab().save(QString::fromStdString(std::string(folder) + "/F_INF_IMPORTACION-" + c.name +
                                                           "-" + c.language + ".png"));
        });
        watch.start(20);
        steps.click(steps.control(*window, "cmd", 1));
        EXPECT_TRUE(seen);
        EXPECT_TRUE(rows("SELECT IDENTIFICATIVO FROM DECLARACIONES").empty());
        delete window;
    }
}

}  // namespace
