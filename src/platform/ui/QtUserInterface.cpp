// Qt dialogs behind the user-interface seam.
#include "platform/ui/QtUserInterface.h"

#include "platform/Folders.h"
#include "runtime/SystemTexts.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringList>

#include <utility>
#include <vector>

namespace platform {

namespace {

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string toUtf8(const QString& text) { return text.toUtf8().toStdString(); }

QString captionOf(int answer) {
    switch (answer) {
    case vb::OK: return fromUtf8(runtime::systemText("button.ok"));
    case vb::Cancel: return fromUtf8(runtime::systemText("button.cancel"));
    case vb::Abort: return fromUtf8(runtime::systemText("button.abort"));
    case vb::Retry: return fromUtf8(runtime::systemText("button.retry"));
    case vb::Ignore: return fromUtf8(runtime::systemText("button.ignore"));
    case vb::Yes: return fromUtf8(runtime::systemText("button.yes"));
    case vb::No: return fromUtf8(runtime::systemText("button.no"));
    default: return QStringLiteral("?");
    }
}

QMessageBox::ButtonRole roleOf(int answer) {
    switch (answer) {
    case vb::OK: case vb::Yes: case vb::Retry: return QMessageBox::AcceptRole;
    case vb::No: return QMessageBox::NoRole;
    case vb::Cancel: case vb::Abort: return QMessageBox::RejectRole;
    default: return QMessageBox::ActionRole;
    }
}

QMessageBox::Icon iconOf(int style) {
    switch (style & 0xF0) {
    case vb::Critical: return QMessageBox::Critical;
    case vb::Question: return QMessageBox::Question;
    case vb::Exclamation: return QMessageBox::Warning;
    case vb::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A box is made at least as wide as its title, so that the title bar shows
// it whole: a message box sizes itself by its text alone. The allowance is
// for the title bar's icon and buttons.
void widenForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    const int wanted = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 160;
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The file list's dates as numbers, day first: the toolkit would write them
// in the machine's locale, whatever the program's language.
class DayFirstDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        if (index.column() == 3 && role == Qt::DisplayRole) {
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                const QDateTime modified = files->lastModified(mapToSource(index));
                if (modified.isValid()) return modified.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Without a title of its own a file dialog keeps the toolkit's, "Abrir" or
// "Guardar como" in the program's language, rather than the program's name.
QString chooserTitle(const std::string& title) { return fromUtf8(title); }

}  // namespace

QtUserInterface::QtUserInterface(QWidget* parent, QString programTitle)
    : parent_(parent), programTitle_(std::move(programTitle)) {}

QString QtUserInterface::titleOf(const std::string& title) const {
    return title.empty() ? programTitle_ : fromUtf8(title);
}

QString QtUserInterface::qtFilter(const std::string& filter) {
    const QString text = fromUtf8(filter);
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0) return text;
    QStringList patterns = text.mid(bar + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) pattern = pattern.trimmed();
    return text.left(bar).trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

int QtUserInterface::messageBox(const MessageBoxRequest& request) {
    QMessageBox box(iconOf(request.style), titleOf(request.title), fromUtf8(request.text), QMessageBox::NoButton,
                    parent_);
    const std::vector<int> answers = messageBoxAnswers(request.style);
    const int defaultButton = defaultAnswer(request.style);
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (int answer : answers) {
        QPushButton* button = box.addButton(captionOf(answer), roleOf(answer));
        buttons.emplace_back(button, answer);
        if (answer == defaultButton) box.setDefaultButton(button);
    }
    // Escape closes the box with its stop answer where it has one, as the
    // system's boxes with a Cancel button do.
    const int escapeAnswer = stopAnswer(request.style);
    for (const auto& [button, answer] : buttons) {
        if (answer == escapeAnswer) box.setEscapeButton(button);
    }
    widenForTitle(box);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, answer] : buttons) {
        if (button == clicked) return answer;
    }
    return escapeAnswer;
}

bool QtUserInterface::inputBox(const InputBoxRequest& request, std::string& answer) {
    bool accepted = false;
    const QString text = QInputDialog::getText(parent_, titleOf(request.title), fromUtf8(request.prompt),
                                               QLineEdit::Normal, fromUtf8(request.defaultValue), &accepted);
    answer = accepted ? toUtf8(text) : std::string();
    return accepted;
}

bool QtUserInterface::chooseFile(const FileChoiceRequest& request, std::string& path) {
    QStringList filters;
    for (const std::string& filter : request.filters) filters << qtFilter(filter);
    // A dialog without a folder of its own starts in the installation
    // folder, not wherever the program happened to be started.
    QString start = fromUtf8(request.initialFolder.empty() ? installationFolder() : request.initialFolder);
    if (!request.initialName.empty()) {
        start = start.isEmpty() ? fromUtf8(request.initialName) : start + QLatin1Char('/') + fromUtf8(request.initialName);
    }
    QFileDialog dialog(parent_, chooserTitle(request.title), start, filters.join(QStringLiteral(";;")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new DayFirstDates(&dialog));
    dialog.setAcceptMode(request.forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (request.selectedFilter < static_cast<std::size_t>(filters.size()))
        dialog.selectNameFilter(filters[static_cast<qsizetype>(request.selectedFilter)]);
    const QStringList chosen = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    path = chosen.isEmpty() ? std::string() : toUtf8(chosen.front());
    return !path.empty();
}

bool QtUserInterface::chooseFolder(const FolderChoiceRequest& request, std::string& path) {
    const QString chosen =
        QFileDialog::getExistingDirectory(parent_, chooserTitle(request.title),
                                          fromUtf8(request.initialFolder.empty() ? installationFolder()
                                                                                 : request.initialFolder));
    path = toUtf8(chosen);
    return !chosen.isEmpty();
}

}  // namespace platform
