// The user interface of runs without a screen: every box is written to a log
// sink (standard error unless another is given) and answered with its default
// button, except that a box offering Retry is answered Cancel (or its other
// way out); input boxes take their proposed value, file and folder choices are
// cancelled so that nothing is written where nobody chose.
#pragma once

#include "platform/UserInterface.h"

#include <functional>
#include <string>

namespace platform {

class BatchUserInterface : public UserInterface {
public:
    using Sink = std::function<void(const std::string& line)>;

    BatchUserInterface();                 // logs to standard error
    explicit BatchUserInterface(Sink sink);
    // Appends to a log file (UTF-8, one line per box); falls back to standard
    // error when the file cannot be opened.
    static BatchUserInterface toFile(const std::string& path);

    int messageBox(const MessageBoxRequest& request) override;
    bool inputBox(const InputBoxRequest& request, std::string& answer) override;
    bool chooseFile(const FileChoiceRequest& request, std::string& path) override;
    bool chooseFolder(const FolderChoiceRequest& request, std::string& path) override;

private:
    void log(const std::string& line) const;
    Sink sink_;
};

}  // namespace platform
