// Qt's own menus and dialogs speak the program's language: Castilian from Qt's
// translations, Basque from our table, and a switch of the language reaches
// the dialogs already open.
#include "platform/ui/QtStockTexts.h"

#include "runtime/SystemTexts.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The members are in the order they must be built: QApplication takes argc by reference and uses
// argv for as long as it lives, so both come before app and are destroyed after it. The name fills
// its 18 chars exactly, 17 letters and the closing null.
struct Application {
    int argc = 1;
    char name[18] = "platform_ui_tests";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
};

// The captions of an entry box's context menu, without their shortcuts.
QStringList contextMenuOf(QLineEdit& box)
{
    // The caller owns the menu Qt makes here. It is built afresh on each call, so its captions are
    // in the language set at that moment.
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList captions;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) captions << action->text().section('\t', 0, 0);
    return captions;
}

QString labelText(const QFileDialog& dialog, const char* name)
{
    // A missing label yields a text such as "(no lookInLabel)", so the comparison fails and names
    // it rather than reading through a null pointer.
    const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("(no %1)").arg(QString::fromLatin1(name));
}

TEST(QtStockTexts, TableIsWhole)
{
    // One failure for each problem, so a single run lists them all.
    for (const QString& problem : platform::stockTextProblems()) ADD_FAILURE() << problem.toStdString();
    EXPECT_EQ(platform::basqueStockText("QLineEdit", "&Copy"), QStringLiteral("&Kopiatu"));
    EXPECT_EQ(platform::basqueStockText("QFileDialog", "%1 already exists.\nDo you want to replace it?"),
              QStringLiteral("%1 badago jada.\nOrdeztu nahi duzu?"));
    EXPECT_TRUE(platform::basqueStockText("QLineEdit", "not a text of Qt").isEmpty());
    // Castilian only where Qt's own file lacks the text.
    EXPECT_EQ(platform::castilianStockText("QAbstractFileIconProvider", "Folder"), QStringLiteral("Carpeta"));
    EXPECT_TRUE(platform::castilianStockText("QLineEdit", "&Copy").isEmpty());
}

TEST(QtStockTexts, EntryBoxMenuFollowsTheLanguage)
{
    Application application;
    struct Case {
        bool basque;
        QStringList captions;
    } cases[] = {
        {false, {"&Deshacer", "&Rehacer", "Cor&tar", "&Copiar", "&Pegar", "Borrar", "Seleccionar todo"}},
        {true, {"&Desegin", "&Berregin", "&Ebaki", "&Kopiatu", "&Itsatsi", "Ezabatu", "Hautatu guztiak"}},
        {false, {"&Deshacer", "&Rehacer", "Cor&tar", "&Copiar", "&Pegar", "Borrar", "Seleccionar todo"}},
    };
    // One box lives through all three cases; the last goes back to Castilian to show that no
    // Basque caption stays behind.
    QLineEdit box;
    for (const Case& c : cases) {
        platform::setQtLanguage(c.basque);
        const QStringList shown = contextMenuOf(box);
        EXPECT_EQ(shown, c.captions) << (c.basque ? "E" : "C");
        // One key for each item of the menu.
        QSet<QChar> keys;
        for (const QString& caption : shown) {
            const qsizetype at = caption.indexOf('&');
            // A caption without an ampersand, such as "Borrar", has no key to compare.
            if (at < 0 || at + 1 >= caption.size()) continue;
            // Compared in lower case, since menu keys ignore it: "Cor&tar" gives t and "&Copiar"
            // gives c.
            EXPECT_FALSE(keys.contains(caption[at + 1].toLower())) << caption.toStdString();
            keys.insert(caption[at + 1].toLower());
        }
    }
}

TEST(QtStockTexts, OpenFileDialogSwitchesWithTheProgramLanguage)
{
    Application application;
    // Set before the language, because this test reaches Qt only through the listener.
    runtime::setSystemLanguageListener(&platform::setQtLanguage);
    runtime::setSystemLanguage("C");
    QFileDialog dialog(nullptr, QStringLiteral("Abrir"));
    // A native dialog would not have the child labels that labelText looks up.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(labelText(dialog, "lookInLabel"), QStringLiteral("Ver en:"));
    EXPECT_EQ(labelText(dialog, "fileTypeLabel"), QStringLiteral("Ficheros de tipo:"));

    runtime::setSystemLanguage("E");
    // Qt passes a language change to open windows through posted events, so the labels are read
    // after these have run.
    QApplication::processEvents();
    EXPECT_EQ(labelText(dialog, "lookInLabel"), QStringLiteral("Begiratu hemen:"));
    EXPECT_EQ(labelText(dialog, "fileNameLabel"), QStringLiteral("Fitxategi-&izena:"));
    EXPECT_EQ(labelText(dialog, "fileTypeLabel"), QStringLiteral("Fitxategi mota:"));

    // The listener goes first, so that the return to C no longer calls setQtLanguage.
    runtime::setSystemLanguageListener(nullptr);
    runtime::setSystemLanguage("C");
}

}  // namespace
