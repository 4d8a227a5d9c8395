// pdf_library <library.pdf> <forms folder> <pages table .tsv> <library code>
//
// Writes the PDF library of blank forms: for each row of the pages table of
// that library, in page order, the form named by FICHERO_WMF (found in the
// folder without regard to case) drawn on an A4 page with its top left
// corner at (6 mm, 9 mm), where the printer's printable area begins, so that
// printer and PDF place the boxes alike. The file is written to a new name
// and renamed when complete. The texts of a form are drawn by the painter in
// an embedded font; only its lines and boxes go through the SVG renderer,
// which would turn every letter into a path and the library into megabytes.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <map>

namespace {

constexpr double kLeftMm = 6.0;
constexpr double kTopMm = 9.0;
constexpr double kWidthMm = 190.0;
constexpr double kHeightMm = 277.0;

int fail(const QString& text)
{
    std::fprintf(stderr, "pdf_library: %s\n", qPrintable(text));
    return 1;
}

struct FormText {
    double x = 0;
    double y = 0;
    double size = 3;
    bool bold = false;
    QString anchor;
    QColor colour = Qt::black;
    QString family;
    QString text;
};

// The form without its text elements, and the texts apart.
bool splitForm(const QString& path, QByteArray& shapes, std::vector<FormText>& texts)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader in(&file);
    QXmlStreamWriter out(&shapes);
    while (!in.atEnd()) {
        in.readNext();
        if (in.isStartElement() && in.name() == QLatin1String("text")) {
            const QXmlStreamAttributes a = in.attributes();
            FormText t;
            t.x = a.value("x").toDouble();
            t.y = a.value("y").toDouble();
            t.size = a.value("font-size").toDouble();
            t.bold = a.value("font-weight") == QLatin1String("bold");
            t.anchor = a.value("text-anchor").toString();
            if (a.hasAttribute("fill")) t.colour = QColor(a.value("fill").toString());
            t.family = a.value("font-family").toString().split(',').first().trimmed();
            t.text = in.readElementText();
            texts.push_back(t);
            continue;
        }
        if (in.isComment()) continue;
        out.writeCurrentToken(in);
    }
    return !in.hasError();
}

void drawTexts(QPainter& painter, const std::vector<FormText>& texts, double dotsPerMm)
{
    for (const FormText& t : texts) {
        QFont font(t.family);
        font.setPixelSize(std::max(1, qRound(t.size * dotsPerMm)));
        font.setBold(t.bold);
        painter.setFont(font);
        painter.setPen(t.colour);
        const QFontMetricsF metrics(font, painter.device());
        double x = (kLeftMm + t.x) * dotsPerMm;
        if (t.anchor == QLatin1String("middle")) x -= metrics.horizontalAdvance(t.text) / 2;
        painter.drawText(QPointF(x, (kTopMm + t.y) * dotsPerMm), t.text);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 5) return fail("usage: pdf_library <library.pdf> <forms folder> <pages .tsv> <library code>");
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QDir forms(QString::fromLocal8Bit(argv[2]));
    const QString code = QString::fromLocal8Bit(argv[4]);

    QFile table(QString::fromLocal8Bit(argv[3]));
    if (!table.open(QIODevice::ReadOnly)) return fail("cannot read " + table.fileName());
    QTextStream in(&table);
    const QStringList header = in.readLine().split('\t');
    const qsizetype library = header.indexOf("BIBLIOTECA");
    const qsizetype number = header.indexOf("NUM_PAGINA");
    const qsizetype image = header.indexOf("FICHERO_WMF");
    if (library < 0 || number < 0 || image < 0) return fail("the pages table lacks its columns");
    std::map<int, QString> pages;
    while (!in.atEnd()) {
        const QStringList row = in.readLine().split('\t');
        if (row.size() <= std::max({library, number, image})) continue;
        if (row[library].compare(code, Qt::CaseInsensitive) != 0) continue;
        pages[row[number].toInt()] = row[image].trimmed();
    }
    if (pages.empty()) return fail("no pages for library " + code);

    std::map<QString, QString> files;  // names in capitals
    for (const QString& name : forms.entryList(QDir::Files)) files[name.toUpper()] = forms.filePath(name);

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return fail("cannot write " + target);
    QPdfWriter writer(&out);
    writer.setCreator("Ostrelo");
    writer.setTitle(code);
    writer.setResolution(1440);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    const double dotsPerMm = writer.resolution() / 25.4;
    int expected = 1;
    for (const auto& [n, name] : pages) {
        if (n != expected) return fail(QString("page %1 comes before page %2").arg(n).arg(expected));
        ++expected;
        const auto found = files.find(name.toUpper());
        if (found == files.end()) return fail("form not found: " + name);
        QByteArray shapes;
        std::vector<FormText> texts;
        if (!splitForm(found->second, shapes, texts)) return fail("not a usable SVG: " + found->second);
        QSvgRenderer renderer(shapes);
        if (!renderer.isValid()) return fail("not a usable SVG: " + found->second);
        if (n > 1) writer.newPage();
        renderer.render(&painter, QRectF(kLeftMm * dotsPerMm, kTopMm * dotsPerMm, kWidthMm * dotsPerMm,
                                         kHeightMm * dotsPerMm));
        drawTexts(painter, texts, dotsPerMm);
    }
    painter.end();
    if (!out.commit()) return fail("cannot write " + target);
    return 0;
}
