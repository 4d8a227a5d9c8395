// The one seam through which the program shows message boxes, input boxes and
// file or folder choices. The GUI installs a Qt implementation at start-up,
// tests install a scripted one, and the default batch implementation writes
// every box to the log and answers with its default button.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Message box styles and answers, with the values of the system's MsgBox, so
// that a style is written as buttons + icon + default button.
namespace vb {
inline constexpr int OKOnly = 0;
inline constexpr int OKCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton1 = 0;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;

inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace vb

struct MessageBoxRequest {
    std::string text;
    std::string title;
    int style = vb::OKOnly;  // buttons + icon + default button

    int buttons() const { return style & 0x0F; }
    int icon() const { return style & 0xF0; }
    int defaultButton() const { return (style & 0xF00) >> 8; }  // 0-based
};

struct InputBoxRequest {
    std::string prompt;
    std::string title;
    std::string defaultValue;
};

struct FileChoiceRequest {
    std::string title;
    std::string initialFolder;
    std::string initialName;
    std::vector<std::string> filters;  // "Description|*.ext;*.ext2"
    bool forSaving = false;
    std::size_t selectedFilter = 0;    // the filter chosen at first, from 0
};

struct FolderChoiceRequest {
    std::string title;
    std::string initialFolder;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Returns one of the vb:: answers.
    virtual int messageBox(const MessageBoxRequest& request) = 0;
    // False when the user cancels; the system's InputBox then gives "".
    virtual bool inputBox(const InputBoxRequest& request, std::string& answer) = 0;
    // False when the user cancels.
    virtual bool chooseFile(const FileChoiceRequest& request, std::string& path) = 0;
    virtual bool chooseFolder(const FolderChoiceRequest& request, std::string& path) = 0;
};

// The answers a box of the given style offers, in button order (OKOnly: OK;
// YesNoCancel: Yes, No, Cancel; ...), and the answer of its default button
// (the first button when the style names a button the box does not have).
std::vector<int> messageBoxAnswers(int style);
int defaultAnswer(int style);
// The answer that stops what the box asks: Cancel where the box has it, else
// No, Abort, or OK for a box with one button.
int stopAnswer(int style);

// The installed implementation; the batch one until another is installed.
UserInterface& userInterface();
// Installs an implementation and returns the previous one (may be null when it
// was the built-in batch default).
std::unique_ptr<UserInterface> installUserInterface(std::unique_ptr<UserInterface> implementation);

// The system's MsgBox: text, style, title. A title that is a name of the
// code (see looksLikeOperationName) is never a box's: it is written to the
// log with the text, and the box is titled as the program is.
int MsgBox(const std::string& text, int style = vb::OKOnly, const std::string& title = {});
// A word of the code, not of the user: no blank, and a capital after a small
// letter ("booCALCULAR"), an underscore ("cmd_Click") or one of the marks the
// code's own names use ("MDI:Load", "PAN->MEM").
bool looksLikeOperationName(std::string_view title);
// The system's InputBox: the answer, or "" when cancelled.
std::string InputBox(const std::string& prompt, const std::string& title = {}, const std::string& defaultValue = {});

}  // namespace platform
