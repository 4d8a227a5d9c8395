// Scripted user interface of the tests: records boxes, answers from a queue,
// and reports every box that the test did not expect.
#include "platform/ScriptedUserInterface.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

// Answers each box from a queue filled beforehand and records the box for the test to look at. The
// answer calls append to answers_; a box call fills a Box, lets take() fetch the front answer and
// then appends the Box to boxes_, whether answered or not. A box without a fitting answer is told
// to onUnexpected_ and gets a fallback reply, so the calling code goes on if the callback returns.
void reportToStderr(const std::string& message) {
    std::fprintf(stderr, "ScriptedUserInterface: %s\n", message.c_str());
}

std::string describe(const ScriptedUserInterface::Box& box) {
    std::string text = std::string(ScriptedUserInterface::kindName(box.kind)) + " \"" + box.title + "\"";
    if (!box.text.empty()) text += ": \"" + box.text + "\"";
    if (box.kind == ScriptedUserInterface::Kind::Message) text += " (style " + std::to_string(box.style) + ")";
    return text;
}

}  // namespace

ScriptedUserInterface::ScriptedUserInterface() : onUnexpected_(reportToStderr) {}

// An empty callback is replaced by the stderr report, because calling an empty std::function
// throws.
ScriptedUserInterface::ScriptedUserInterface(FailureCallback onUnexpected)
    : onUnexpected_(onUnexpected ? std::move(onUnexpected) : FailureCallback(reportToStderr)) {}

void ScriptedUserInterface::setFailureCallback(FailureCallback onUnexpected) {
    onUnexpected_ = onUnexpected ? std::move(onUnexpected) : FailureCallback(reportToStderr);
}

// The button is not checked here: which ones are offered depends on the style of the box that
// later takes the answer.
void ScriptedUserInterface::answerMessage(int answer) { answers_.push_back({Kind::Message, answer, {}}); }

// nullopt is an answer too: it queues a cancelled box, which is not the same as having no answer
// queued.
void ScriptedUserInterface::answerInput(std::optional<std::string> answer) {
    answers_.push_back({Kind::Input, 0, std::move(answer)});
}

void ScriptedUserInterface::answerFile(std::optional<std::string> path) {
    answers_.push_back({Kind::File, 0, std::move(path)});
}

void ScriptedUserInterface::answerFolder(std::optional<std::string> path) {
    answers_.push_back({Kind::Folder, 0, std::move(path)});
}

std::vector<std::string> ScriptedUserInterface::messageTexts() const {
    std::vector<std::string> texts;
    for (const Box& box : boxes_) {
        if (box.kind == Kind::Message) texts.push_back(box.text);
    }
    return texts;
}

void ScriptedUserInterface::clear() {
    // Answers not yet used go as well; the failure callback stays.
    boxes_.clear();
    answers_.clear();
}

const char* ScriptedUserInterface::kindName(Kind kind) {
    switch (kind) {
    case Kind::Message: return "message box";
    case Kind::Input: return "input box";
    case Kind::File: return "file choice";
    case Kind::Folder: return "folder choice";
    }
    // Reached only by a value outside the enumerators.
    return "box";
}

std::optional<ScriptedUserInterface::Answer> ScriptedUserInterface::take(Kind kind, const Box& box) {
    if (answers_.empty()) {
        // The box is recorded only after take() returns, so a callback that throws leaves it out
        // of boxes_.
        onUnexpected_("unexpected " + describe(box) + ": no answer queued");
        return std::nullopt;
    }
    // An answer of the wrong kind stays at the front. Later boxes of other kinds are reported as
    // well, until one of its kind takes it or clear() drops it.
    if (answers_.front().kind != kind) {
        onUnexpected_("unexpected " + describe(box) + ": the next queued answer is for a " +
                      kindName(answers_.front().kind));
        return std::nullopt;
    }
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

int ScriptedUserInterface::messageBox(const MessageBoxRequest& request) {
    Box box;
    box.kind = Kind::Message;
    box.text = request.text;
    box.title = request.title;
    box.style = request.style;
    std::optional<Answer> answer = take(Kind::Message, box);
    // The reply when no answer fits; a queued button replaces it only if the style offers that
    // button.
    int button = stopAnswer(request.style);
    if (answer) {
        const std::vector<int> offered = messageBoxAnswers(request.style);
        if (std::find(offered.begin(), offered.end(), answer->button) != offered.end()) {
            button = answer->button;
        } else {
            onUnexpected_("queued answer " + std::to_string(answer->button) + " is not a button of " + describe(box));
            // The refused answer has already left the queue; dropping it here makes the box count
            // as unexpected.
            answer.reset();
        }
    }
    box.answer = button;
    box.expected = answer.has_value();
    boxes_.push_back(std::move(box));
    return button;
}

bool ScriptedUserInterface::inputBox(const InputBoxRequest& request, std::string& result) {
    Box box;
    box.kind = Kind::Input;
    box.text = request.prompt;
    box.title = request.title;
    box.defaultValue = request.defaultValue;
    std::optional<Answer> answer = take(Kind::Input, box);
    box.expected = answer.has_value();
    if (answer) box.textAnswer = answer->text;
    // Copied rather than moved, since textAnswer is still read below.
    boxes_.push_back(box);
    // result is overwritten on a cancel too, with an empty text; only the return value tells that
    // from an empty text entered.
    result = box.textAnswer.value_or(std::string());
    return box.textAnswer.has_value();
}

bool ScriptedUserInterface::chooseFile(const FileChoiceRequest& request, std::string& path) {
    Box box;
    box.kind = Kind::File;
    box.title = request.title;
    box.initialFolder = request.initialFolder;
    box.initialName = request.initialName;
    box.filters = request.filters;
    box.forSaving = request.forSaving;
    // The queued path is handed on as it is: nothing checks it against the filters or looks for
    // the file.
    std::optional<Answer> answer = take(Kind::File, box);
    box.expected = answer.has_value();
    if (answer) box.textAnswer = answer->text;
    boxes_.push_back(box);
    path = box.textAnswer.value_or(std::string());
    return box.textAnswer.has_value();
}

bool ScriptedUserInterface::chooseFolder(const FolderChoiceRequest& request, std::string& path) {
    Box box;
    box.kind = Kind::Folder;
    box.title = request.title;
    box.initialFolder = request.initialFolder;
    std::optional<Answer> answer = take(Kind::Folder, box);
    // Says that an answer was queued, not that a folder was chosen: a queued nullopt gives
    // expected true while the call returns false.
    box.expected = answer.has_value();
    if (answer) box.textAnswer = answer->text;
    boxes_.push_back(box);
    path = box.textAnswer.value_or(std::string());
    return box.textAnswer.has_value();
}

}  // namespace platform
