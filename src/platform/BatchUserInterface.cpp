// Batch user interface: one log line per box, answered without a user.
#include "platform/BatchUserInterface.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform {

namespace {

// The name serves only the log line; a code outside these seven is logged as "?" and still
// returned to the caller unchanged.
const char* answerName(int answer) {
    switch (answer) {
    case vb::OK: return "OK";
    case vb::Cancel: return "Cancel";
    case vb::Abort: return "Abort";
    case vb::Retry: return "Retry";
    case vb::Ignore: return "Ignore";
    case vb::Yes: return "Yes";
    case vb::No: return "No";
    default: return "?";
    }
}

// Line breaks inside a box's text would split its log line.
std::string oneLine(const std::string& text) {
    // A Windows line end gives one mark, not two, because the "\r" is dropped and only the "\n" is
    // replaced: "a\r\nb" becomes "a | b".
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') line += " | ";
        else line += c;
    }
    return line;
}

void writeToStderr(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace

BatchUserInterface::BatchUserInterface() : sink_(writeToStderr) {}

// Calling an empty std::function throws, so an empty sink is swapped for standard error here. That
// lets log() call sink_ without testing it.
BatchUserInterface::BatchUserInterface(Sink sink) : sink_(sink ? std::move(sink) : Sink(writeToStderr)) {}

BatchUserInterface BatchUserInterface::toFile(const std::string& path) {
    // The handle is shared because a std::function must be copyable: each copy of the sink keeps
    // the file open, and the last one to go closes it. A shared_ptr runs its deleter for a null
    // pointer too, hence the test before fclose.
    std::shared_ptr<std::FILE> file(std::fopen(path.c_str(), "a"), [](std::FILE* f) {
        if (f) std::fclose(f);
    });
    if (!file) return BatchUserInterface();
    return BatchUserInterface([file](const std::string& line) {
        std::fprintf(file.get(), "%s\n", line.c_str());
        // Flushed after each line, so that the lines already logged are in the file even if the
        // run ends abruptly.
        std::fflush(file.get());
    });
}

void BatchUserInterface::log(const std::string& line) const { sink_(line); }

int BatchUserInterface::messageBox(const MessageBoxRequest& request) {
    // Nobody can mend what a Retry box reports: retrying would only meet the
    // same failure again, for ever.
    const std::vector<int> buttons = messageBoxAnswers(request.style);
    const bool retry = std::find(buttons.begin(), buttons.end(), vb::Retry) != buttons.end();
    // The style alone decides the answer: the text of the box plays no part, and the log line
    // shows the style next to the answer it led to.
    const int answer = retry ? stopAnswer(request.style) : defaultAnswer(request.style);
    log("[MsgBox] " + oneLine(request.title) + ": " + oneLine(request.text) + " (style " +
        std::to_string(request.style) + ") -> " + answerName(answer));
    return answer;
}

bool BatchUserInterface::inputBox(const InputBoxRequest& request, std::string& answer) {
    answer = request.defaultValue;
    log("[InputBox] " + oneLine(request.title) + ": " + oneLine(request.prompt) + " -> \"" +
        oneLine(answer) + "\"");
    return true;
}

bool BatchUserInterface::chooseFile(const FileChoiceRequest& request, std::string& path) {
    // Emptied so that a path left in the caller's variable from an earlier choice can't be taken
    // for this one.
    path.clear();
    log(std::string(request.forSaving ? "[SaveFile] " : "[OpenFile] ") + oneLine(request.title) +
        " -> Cancel");
    return false;
}

bool BatchUserInterface::chooseFolder(const FolderChoiceRequest& request, std::string& path) {
    path.clear();
    log("[ChooseFolder] " + oneLine(request.title) + " -> Cancel");
    return false;
}

}  // namespace platform
