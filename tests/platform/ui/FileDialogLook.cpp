// The program's file dialog in either language, for a look under a display:
// opened as the official file's import opens it (all files, text files) on a
// folder with a sub-folder, an official file, a text file and a database, in
// the detail view, and a picture of it written. Built, not run by ctest.
// Usage: DISPLAY=:N file_dialog_look <C|E> <folder>
#include "platform/ui/ProgramStyle.h"
#include "platform/ui/QtStockTexts.h"
#include "platform/ui/QtUserInterface.h"
#include "runtime/SystemTexts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: file_dialog_look <C|E> <folder>\n");
        return 2;
    }
    QApplication application(argc, argv);
    platform::installProgramStyle();
    runtime::setSystemLanguageListener(&platform::setQtLanguage);
    runtime::setSystemLanguage(argv[1]);
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("Soportes"));
    for (const char* name : {"2014T01iB4812345.TXT", "LEEME.TXT", "TQ340R14.MDB"}) {
        QFile made(folder.filePath(QString::fromLatin1(name)));
        if (made.open(QIODevice::WriteOnly)) made.write("1340201400000000000000000000000000000\r\n");
    }
    const QString picture = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/file-dialog-%1.png").arg(argv[1]);
    bool saved = false;
    QTimer::singleShot(300, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->setViewMode(QFileDialog::Detail);
        dialog->resize(900, 420);
        // The type column as wide as its longest name, for the picture.
        if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) list->header()->resizeSection(2, 200);
        QTimer::singleShot(1200, dialog, [&, dialog] {
            saved = dialog->grab().save(picture);
            dialog->reject();
        });
    });
    platform::QtUserInterface ui;
    platform::FileChoiceRequest request;
    request.initialFolder = folder.path().toStdString();
    request.filters = {"Todos (*.*)|*.*", "Archivos de texto(*.txt)|*.txt"};
    std::string path;
    ui.chooseFile(request, path);
    runtime::setSystemLanguageListener(nullptr);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", picture.toLocal8Bit().constData());
    return saved ? 0 : 1;
}
