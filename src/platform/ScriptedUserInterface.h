// The user interface that tests install: it records every box it is shown and
// answers from queues set up beforehand. A box that finds no queued answer of
// its kind (or a queued button the box does not have) calls the failure
// callback, which the test support turns into a test failure, and gets the
// "stop" answer: Cancel where the box has it, else No, Abort or OK.
#pragma once

#include "platform/UserInterface.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ScriptedUserInterface : public UserInterface {
public:
    enum class Kind { Message, Input, File, Folder };

    // One box as it was shown.
    struct Box {
        Kind kind = Kind::Message;
        std::string text;   // message text or input prompt; empty for file/folder choices
        std::string title;
        int style = vb::OKOnly;  // message boxes only
        std::string defaultValue;  // input boxes: the proposed value
        std::string initialFolder;  // file and folder choices
        std::string initialName;    // file choices
        std::vector<std::string> filters;  // file choices
        bool forSaving = false;     // file choices
        int answer = 0;             // message boxes: the answer given
        std::optional<std::string> textAnswer;  // other boxes: the answer given, nullopt = cancelled
        bool expected = true;       // false when no queued answer of its kind was there
    };

    using FailureCallback = std::function<void(const std::string&)>;

    ScriptedUserInterface();
    explicit ScriptedUserInterface(FailureCallback onUnexpected);

    // Queue the next answer of each kind. Answers are consumed in order; a box
    // of another kind than the front answer is unexpected.
    void answerMessage(int answer);
    void answerInput(std::optional<std::string> answer);  // nullopt = Cancel
    void answerFile(std::optional<std::string> path);     // nullopt = Cancel
    void answerFolder(std::optional<std::string> path);   // nullopt = Cancel

    void setFailureCallback(FailureCallback onUnexpected);

    const std::vector<Box>& boxes() const { return boxes_; }
    // Only the message boxes' texts, in order (a convenience for checks).
    std::vector<std::string> messageTexts() const;
    std::size_t pendingAnswers() const { return answers_.size(); }
    void clear();  // forgets boxes and pending answers

    int messageBox(const MessageBoxRequest& request) override;
    bool inputBox(const InputBoxRequest& request, std::string& answer) override;
    bool chooseFile(const FileChoiceRequest& request, std::string& path) override;
    bool chooseFolder(const FolderChoiceRequest& request, std::string& path) override;

    static const char* kindName(Kind kind);

private:
    struct Answer {
        Kind kind;
        int button = 0;
        std::optional<std::string> text;
    };

    // Takes the front answer when it is of the given kind; otherwise reports
    // the box as unexpected and returns nullopt.
    std::optional<Answer> take(Kind kind, const Box& box);

    std::deque<Answer> answers_;
    std::vector<Box> boxes_;
    FailureCallback onUnexpected_;
};

}  // namespace platform
