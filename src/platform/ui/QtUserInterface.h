// The user interface of the GUI: message boxes, input boxes and file and
// folder choices as Qt dialogs, modal on the given parent window. Buttons
// carry the system's captions in the program's language; a box without a
// title takes the program's name, as the system does.
#pragma once

#include "platform/UserInterface.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace platform {

class QtUserInterface : public UserInterface {
public:
    explicit QtUserInterface(QWidget* parent = nullptr, QString programTitle = QStringLiteral("Ostrelo"));

    void setParent(QWidget* parent) { parent_ = parent; }
    QWidget* parent() const { return parent_; }
    const QString& programTitle() const { return programTitle_; }

    int messageBox(const MessageBoxRequest& request) override;
    bool inputBox(const InputBoxRequest& request, std::string& answer) override;
    bool chooseFile(const FileChoiceRequest& request, std::string& path) override;
    bool chooseFolder(const FolderChoiceRequest& request, std::string& path) override;

    // "Description|*.a;*.b" as a Qt filter, "Description (*.a *.b)".
    static QString qtFilter(const std::string& filter);

private:
    QString titleOf(const std::string& title) const;

    QPointer<QWidget> parent_;
    QString programTitle_;
};

}  // namespace platform
