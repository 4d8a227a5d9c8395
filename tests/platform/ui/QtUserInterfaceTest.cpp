// The Qt user interface builds and converts what it is given, and its boxes
// carry their buttons in the program's language.
#include "platform/ui/QtUserInterface.h"

#include "platform/ui/ProgramStyle.h"
#include "platform/ui/QtStockTexts.h"

#include "runtime/SystemTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Application {
    int argc = 1;
    char name[18] = "platform_ui_tests";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
};

TEST(QtUserInterface, BoxButtonsFollowTheLanguage) {
    Application application;
    platform::QtUserInterface ui;
    struct Case {
        const char* language;
        QStringList captions;
    } cases[] = {{"C", {"Sí", "No", "Cancelar"}}, {"E", {"Bai", "Ez", "Utzi"}}};
    for (const Case& c : cases) {
        runtime::setSystemLanguage(c.language);
        QStringList shown;
        // The box is modal: read it and answer No once it is on screen.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            QAbstractButton* no = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                shown << button->text();
                if (button->text() == c.captions[1]) no = button;
            }
            if (no) no->click();
            else box->reject();
        });
        const int answer = ui.messageBox({"¿Desea continuar?", "Prueba", platform::vb::YesNoCancel});
        EXPECT_EQ(answer, platform::vb::No) << c.language;
        shown.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(shown, expected) << c.language;
    }
}

TEST(QtUserInterface, ABoxIsWideEnoughForItsTitle) {
    Application application;
    platform::QtUserInterface ui;
    const QString title = QStringLiteral("Ardenako Kontseilua - Modelo 340 - Ejercicio 2014");
    int width = 0, needed = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        width = box->width();
        needed = box->fontMetrics().horizontalAdvance(title);
        box->buttons().front()->click();
    });
    ui.messageBox({"Sí", title.toStdString(), platform::vb::OK});
    // Room beyond the title for the title bar's icon and its three buttons,
    // which the toolkit's own allowance of 50 pixels does not leave.
    EXPECT_GT(needed, 0);
    EXPECT_GE(width, needed + 120);
}

// A file dialog asked without a title has the toolkit's own in the program's
// language, not the program's name, and its dates are written day first in
// figures, never with the month's English name.
TEST(QtUserInterface, FileDialogsHaveARealTitleAndDatesInFigures) {
    Application application;
    platform::QtUserInterface ui;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("datos.txt");
    {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* language;
        bool saving;
        QString title;
    } cases[] = {{"E", false, "Ireki"}, {"E", true, "Gorde honela"}, {"C", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.saving ? " save" : " open"));
        runtime::setSystemLanguage(c.language);
        platform::setQtLanguage(std::string(c.language) == "E");
        QString title, date;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            title = dialog->windowTitle();
            if (auto* files = dialog->findChild<QFileSystemModel*>()) {
                const QModelIndex source = files->index(file, 3);
                date = dialog->proxyModel()->mapFromSource(source).data().toString();
            }
            dialog->reject();
        });
        platform::FileChoiceRequest request;
        request.initialFolder = folder.path().toStdString();
        request.forSaving = c.saving;
        std::string path;
        EXPECT_FALSE(ui.chooseFile(request, path));
        EXPECT_FALSE(title.isEmpty());
        EXPECT_NE(title, ui.programTitle());
        if (!c.title.isEmpty()) {
            EXPECT_EQ(title, c.title);
        }
        EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$").match(date).hasMatch())
            << date.toStdString();
    }
    runtime::setSystemLanguage("C");
}

// The program's language is the locale of the toolkit, so the file dialog
// names the types of files in it: a folder, a text file and a database as the
// system's description of each type says them in Castilian and in Basque.
TEST(QtUserInterface, FileDialogsNameTheTypesInTheProgramsLanguage) {
    Application application;
    platform::QtUserInterface ui;
    runtime::setSystemLanguageListener(&platform::setQtLanguage);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Soportes")));
    const QStringList files = {folder.filePath("Soportes"), folder.filePath("LEEME.TXT"),
                               folder.filePath("TQ340R14.MDB")};
    for (const QString& file : files.mid(1)) {
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("340\r\n");
    }
    struct Case {
        const char* language;
        QLocale::Language locale;
        QStringList types;
    } cases[] = {
        {"C", QLocale::Spanish, {"Carpeta", "documento de texto sencillo", "base de datos JET"}},
        {"E", QLocale::Basque, {"Karpeta", "testu soileko dokumentua", "JET datu-basea"}},
        {"C", QLocale::Spanish, {"Carpeta", "documento de texto sencillo", "base de datos JET"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        runtime::setSystemLanguage(c.language);
        EXPECT_EQ(QLocale().language(), c.locale);
        QStringList types;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            auto* model = dialog->findChild<QFileSystemModel*>();
            for (const QString& file : files) {
                QString type;
                // The model learns about the files in a thread of its own.
                for (int wait = 0; model && type.isEmpty() && wait < 500; ++wait) {
                    const QModelIndex source = model->index(file, 2);
                    type = dialog->proxyModel()->mapFromSource(source).data().toString();
                    if (type.isEmpty()) QApplication::processEvents(QEventLoop::AllEvents, 10);
                }
                types << type;
            }
            dialog->reject();
        });
        platform::FileChoiceRequest request;
        request.initialFolder = folder.path().toStdString();
        std::string path;
        EXPECT_FALSE(ui.chooseFile(request, path));
        EXPECT_EQ(types.join(" | ").toStdString(), c.types.join(" | ").toStdString());
    }
    runtime::setSystemLanguageListener(nullptr);
    runtime::setSystemLanguage("C");
}

// The programs' style opens a drop-down list under its box, also with no item
// chosen, where a menu-like popup would cover the box with its first row.
TEST(QtUserInterface, DropDownListsOpenBelowTheirBox) {
    Application application;
    platform::installProgramStyle();
    QWidget window;
    window.setGeometry(100, 100, 300, 300);
    auto* box = new QComboBox(&window);
    box->setGeometry(20, 100, 150, 24);
    box->addItem("2014");
    box->setCurrentIndex(-1);
    window.show();
    box->showPopup();
    QWidget* popup = box->view()->window();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_GE(popup->geometry().top(), box->mapToGlobal(QPoint(0, box->height())).y() - 1);
    box->hidePopup();
}

TEST(QtUserInterface, ConstructsAndConvertsFilters) {
    Application application;
    QWidget window;
    platform::QtUserInterface ui(&window);
    EXPECT_EQ(ui.parent(), &window);
    EXPECT_EQ(ui.programTitle(), QStringLiteral("Ostrelo"));
    struct Case {
        const char* filter;
        const char* expected;
    } cases[] = {
        {"Ficheros de texto|*.txt;*.TXT", "Ficheros de texto (*.txt *.TXT)"},
        {"Todos (*.*)|*.*", "Todos (*.*) (*.*)"},
        {"*.ini", "*.ini"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::QtUserInterface::qtFilter(c.filter).toStdString(), c.expected);
}

}  // namespace
