// The installed user interface and the system's MsgBox and InputBox on top of
// it. Until the GUI or a test installs another, boxes go to the batch
// implementation, which logs them to standard error.
#include "platform/UserInterface.h"

#include "platform/BatchUserInterface.h"
#include "platform/MessageBoxCount.h"

#include <atomic>
#include <cctype>
#include <iostream>
#include <utility>

namespace platform {

namespace {

UserInterface& batchDefault() {
    static BatchUserInterface instance;
    return instance;
}

std::unique_ptr<UserInterface>& installed() {
    static std::unique_ptr<UserInterface> implementation;
    return implementation;
}

}  // namespace

// The low four bits are the buttons: 292 (4 + 32 + 256) gives 4, Yes and No. An unknown number
// falls to OK alone, so the list is never empty and front() is valid for its callers.
std::vector<int> messageBoxAnswers(int style) {
    switch (style & 0x0F) {
    case vb::OKCancel: return {vb::OK, vb::Cancel};
    case vb::AbortRetryIgnore: return {vb::Abort, vb::Retry, vb::Ignore};
    case vb::YesNoCancel: return {vb::Yes, vb::No, vb::Cancel};
    case vb::YesNo: return {vb::Yes, vb::No};
    case vb::RetryCancel: return {vb::Retry, vb::Cancel};
    default: return {vb::OK};
    }
}

int defaultAnswer(int style) {
    const std::vector<int> answers = messageBoxAnswers(style);
    // Buttons count from 0: 292 gives 1, hence No. With 512 on the same two buttons, index 2 is
    // past the end and the first answer, Yes, is taken.
    const std::size_t index = static_cast<std::size_t>((style & 0xF00) >> 8);
    return index < answers.size() ? answers[index] : answers.front();
}

int stopAnswer(int style) {
    const std::vector<int> answers = messageBoxAnswers(style);
    // The outer loop runs over the wishes, so their order decides and not that of the buttons:
    // Yes, No, Cancel gives Cancel, though No comes earlier.
    for (int wanted : {vb::Cancel, vb::No, vb::Abort}) {
        for (int answer : answers) {
            if (answer == wanted) return answer;
        }
    }
    return answers.front();
}

UserInterface& userInterface() {
    if (installed()) return *installed();
    return batchDefault();
}

// The caller owns what comes back, and a reference taken earlier from userInterface() dies with
// it. Passing null brings the batch default back.
std::unique_ptr<UserInterface> installUserInterface(std::unique_ptr<UserInterface> implementation) {
    return std::exchange(installed(), std::move(implementation));
}

namespace {
std::atomic<std::uint64_t> g_boxesShown{0};
thread_local std::uint64_t* t_held = nullptr;
thread_local std::string t_lastText;
}

// The counter stays the caller's and must outlive the hold; null ends it. Other threads keep
// showing their boxes.
void holdBoxesOnThisThread(std::uint64_t* held) { t_held = held; }

bool looksLikeOperationName(std::string_view title) {
    if (title.empty() || title.find(' ') != std::string_view::npos) return false;
    if (title.find_first_of("_:>") != std::string_view::npos) return true;
    // Starts at 1 because each letter is compared with the one before it: "Aviso" has no small
    // letter followed by a capital.
    for (std::size_t i = 1; i < title.size(); ++i)
        if (std::islower(static_cast<unsigned char>(title[i - 1])) && std::isupper(static_cast<unsigned char>(title[i])))
            return true;
    return false;
}

int MsgBox(const std::string& text, int style, const std::string& title) {
    // Counted ahead of the held branch, so a box that is answered unseen counts too.
    g_boxesShown.fetch_add(1, std::memory_order_relaxed);
    t_lastText = text;
    if (t_held) {
        ++*t_held;
        return stopAnswer(style);
    }
    // The operation's own name is the developer's: the log has it.
    if (looksLikeOperationName(title)) {
        std::clog << title << ": " << text << '\n';
        return userInterface().messageBox(MessageBoxRequest{text, std::string(), style});
    }
    return userInterface().messageBox(MessageBoxRequest{text, title, style});
}

std::uint64_t messageBoxesShown() { return g_boxesShown.load(std::memory_order_relaxed); }

const std::string& lastMessageBoxText() { return t_lastText; }

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultValue) {
    // A held prompt gives the same empty string as a cancelled one, without reaching the installed
    // implementation.
    if (t_held) {
        g_boxesShown.fetch_add(1, std::memory_order_relaxed);
        ++*t_held;
        return {};
    }
    std::string answer;
    if (!userInterface().inputBox(InputBoxRequest{prompt, title, defaultValue}, answer)) return {};
    return answer;
}

}  // namespace platform
