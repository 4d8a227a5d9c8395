// The toolkit's texts in the program's language. Qt has no Basque translation,
// so the stock texts the program shows are a table of ours, compiled in; one
// translator at a time is installed, and switching replaces it.
#include "platform/ui/QtStockTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace platform {

namespace {

const char* const kTable =
#include "platform/ui/QtStockTexts.tsv"
    ;

struct Table {
    QHash<QString, QString> texts;  // context + '\x1f' + source -> Basque
    QStringList problems;
};

QString keyOf(const char* context, const char* source)
{
    return QString::fromUtf8(context) + QChar(0x1f) + QString::fromUtf8(source);
}

// "\n" in a field stands for a line break, "\\" for a backslash.
bool decode(const QString& field, QString& out)
{
    out.clear();
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size()) return false;
        if (field[i] == 'n') out += '\n';
        else if (field[i] == '\\') out += '\\';
        else return false;
    }
    return true;
}

const Table& table()
{
    static const Table loaded = [] {
        Table t;
        const QStringList lines = QString::fromUtf8(kTable).split('\n');
        for (qsizetype n = 0; n < lines.size(); ++n) {
            const QString& line = lines[n];
            if (line.isEmpty() || line.startsWith('#') || line.startsWith(QLatin1String("CONTEXTO\t"))) continue;
            const QStringList fields = line.split('\t');
            QString context, source, basque;
            if (fields.size() != 3 || !decode(fields[0], context) || !decode(fields[1], source) ||
                !decode(fields[2], basque) || context.isEmpty() || source.isEmpty() || basque.isEmpty()) {
                t.problems << QStringLiteral("line %1: %2").arg(n + 1).arg(line);
                continue;
            }
            const QString key = context + QChar(0x1f) + source;
            if (t.texts.contains(key)) {
                t.problems << QStringLiteral("line %1: repeated %2").arg(n + 1).arg(source);
                continue;
            }
            t.texts.insert(key, basque);
        }
        return t;
    }();
    return loaded;
}

class BasqueStockTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        if (!context || !sourceText) return {};
        return table().texts.value(keyOf(context, sourceText));
    }
    bool isEmpty() const override { return false; }
};

QPointer<QTranslator> g_installed;
int g_language = -1;  // -1 none, 0 Castilian, 1 Basque

}  // namespace

void setQtLanguage(bool basque)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    // A new application object starts without translators.
    if (!g_installed) g_language = -1;
    if (g_language == (basque ? 1 : 0)) return;
    if (g_installed) {
        QCoreApplication::removeTranslator(g_installed);
        delete g_installed;
    }
    QTranslator* translator = nullptr;
    if (basque) {
        translator = new BasqueStockTranslator(application);
    } else {
        translator = new QTranslator(application);
        if (!translator->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            translator = nullptr;
        }
    }
    if (translator) QCoreApplication::installTranslator(translator);
    g_installed = translator;
    g_language = basque ? 1 : 0;
}

QString basqueStockText(const char* context, const char* source)
{
    return table().texts.value(keyOf(context, source));
}

QStringList stockTextProblems() { return table().problems; }

}  // namespace platform
