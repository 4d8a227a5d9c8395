// The toolkit's texts in the program's language. Qt has no Basque translation,
// so the stock texts the program shows are a table of ours, compiled in; the
// same table gives the few Castilian texts that Qt's own file lacks. One
// translator at a time is installed, and switching replaces it. The default
// locale follows too: Qt's dialogs take the descriptions of file types from
// the system's MIME database in its language.
#include "platform/ui/QtStockTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace platform {

namespace {

const char* const kTable =
#include "platform/ui/QtStockTexts.tsv"
    ;

struct Table {
    QHash<QString, QString> texts;      // context + '\x1f' + source -> Basque
    QHash<QString, QString> castilian;  // the same key -> Castilian, where Qt's file lacks it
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
            QString context, source, basque, castilian;
            if ((fields.size() != 3 && fields.size() != 4) || !decode(fields[0], context) ||
                !decode(fields[1], source) || !decode(fields[2], basque) || context.isEmpty() || source.isEmpty() ||
                basque.isEmpty() || (fields.size() == 4 && (!decode(fields[3], castilian) || castilian.isEmpty()))) {
                t.problems << QStringLiteral("line %1: %2").arg(n + 1).arg(line);
                continue;
            }
            const QString key = context + QChar(0x1f) + source;
            if (t.texts.contains(key)) {
                t.problems << QStringLiteral("line %1: repeated %2").arg(n + 1).arg(source);
                continue;
            }
            t.texts.insert(key, basque);
            if (!castilian.isEmpty()) t.castilian.insert(key, castilian);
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

// Qt's Castilian file, and our table for the texts it has not caught up with
// (Qt 6 moved some of the file dialog's texts to contexts of their own).
class CastilianStockTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool loadQtFile()
    {
        return m_qt.load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        if (!context || !sourceText) return {};
        const QString fromQt = m_qt.translate(context, sourceText, disambiguation, n);
        return fromQt.isEmpty() ? table().castilian.value(keyOf(context, sourceText)) : fromQt;
    }
    bool isEmpty() const override { return false; }

private:
    QTranslator m_qt;
};

QPointer<QTranslator> g_installed;
int g_language = -1;  // -1 none, 0 Castilian, 1 Basque

}  // namespace

void setQtLanguage(bool basque)
{
    QLocale::setDefault(QLocale(basque ? QLocale::Basque : QLocale::Spanish, QLocale::Spain));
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
        auto* castilian = new CastilianStockTranslator(application);
        if (castilian->loadQtFile()) {
            translator = castilian;
        } else {
            delete castilian;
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

QString castilianStockText(const char* context, const char* source)
{
    return table().castilian.value(keyOf(context, source));
}

QStringList stockTextProblems() { return table().problems; }

}  // namespace platform
