// Lines printed one under the other, a new sheet when the next does not fit.
#include "base/ui/QLG_IMP.h"

#include "support/FormTest.h"
#include "support/TestEnvironment.h"

#include <QFontInfo>
#include <QPdfWriter>

#include <filesystem>

namespace {

class LinePrinter : public testsupport::FormTest {
protected:
    void TearDown() override
    {
        QLG_IMP::CancelarDocumento();
        QLG_IMP::usarDispositivo(nullptr);
        FormTest::TearDown();
    }
};

TEST_F(LinePrinter, FillsSheetsLineByLine)
{
    const std::string path = (testsupport::tempFolder() / "lineas.pdf").string();
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));  // 842 points high, no margins
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QLG_IMP::usarDispositivo(&writer);
    const int perSheet = writer.height() / QFontMetrics(QLG_IMP::fuenteLinea(10, false), &writer).height();
    ASSERT_GT(perSheet, 10);
    for (int i = 0; i < perSheet; ++i) QLG_IMP::ImprimirCadena(false, "linea " + std::to_string(i), 10);
    EXPECT_EQ(QLG_IMP::intPaginas(), 1);
    // An empty text is a line too: this one no longer fits the first sheet.
    QLG_IMP::ImprimirCadena(false, "", 10);
    EXPECT_EQ(QLG_IMP::intPaginas(), 2);
    QLG_IMP::NuevaPagina();
    QLG_IMP::ImprimirCadena(false, "última", 10);
    EXPECT_EQ(QLG_IMP::intPaginas(), 3);
    EXPECT_TRUE(QLG_IMP::FinDocumento());
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    // Nothing printed since: no job to end.
    EXPECT_FALSE(QLG_IMP::FinDocumento());
}

TEST_F(LinePrinter, UsesAFixedPitchFace)
{
    const QFont font = QLG_IMP::fuenteLinea(8, true);
    const QFontInfo info(font);
    EXPECT_TRUE(info.family().toUpper().startsWith("COURIER NEW") || info.fixedPitch()) << info.family().toStdString();
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pointSize(), 8);
}

}  // namespace
