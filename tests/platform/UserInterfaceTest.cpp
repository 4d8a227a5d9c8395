// The user-interface seam: the scripted implementation of the tests and the
// batch one of runs without a screen.
#include "platform/BatchUserInterface.h"
#include "platform/MessageBoxCount.h"
#include "platform/ScriptedUserInterface.h"
#include "platform/UserInterface.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using platform::ScriptedUserInterface;
namespace vb = platform::vb;

// The default answer follows the default-button bits, while the stop answer depends on the set of
// buttons alone: OKCancel with Question gives OK and Cancel, and adding DefaultButton2 instead
// moves just the default, to Cancel. A box with a single OK has that as its answer to both.
TEST(MessageBoxStyle, AnswersOfEachStyle) {
    struct Case {
        int style;
        int defaultAnswer;
        int stopAnswer;
    } cases[] = {
        {vb::OKOnly, vb::OK, vb::OK},
        {vb::OKCancel | vb::Question, vb::OK, vb::Cancel},
        {vb::OKCancel | vb::DefaultButton2, vb::Cancel, vb::Cancel},
        {vb::YesNo | vb::DefaultButton2, vb::No, vb::No},
        {vb::YesNoCancel | vb::DefaultButton3, vb::Cancel, vb::Cancel},
        {vb::AbortRetryIgnore | vb::DefaultButton2, vb::Retry, vb::Abort},
        {vb::RetryCancel, vb::Retry, vb::Cancel},
        {vb::YesNo | vb::DefaultButton3, vb::Yes, vb::No},  // no third button: the first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::defaultAnswer(c.style), c.defaultAnswer) << c.style;
        EXPECT_EQ(platform::stopAnswer(c.style), c.stopAnswer) << c.style;
    }
}

TEST(ScriptedUserInterface, AnswersFromTheQueueAndRecordsEveryBox) {
    // This is the instance behind platform::userInterface(), so answers queued here serve the free
    // functions MsgBox and InputBox as well as the direct calls.
    auto& ui = testsupport::ui();
    // Answers are taken in the order queued, and the boxes below are opened in that same order of
    // kinds: message, input, input, file, folder.
    ui.answerMessage(vb::No);
    ui.answerInput(std::string("B12345678"));
    ui.answerInput(std::nullopt);
    ui.answerFile(std::string("/datos/a.txt"));
    ui.answerFolder(std::nullopt);

    EXPECT_EQ(platform::MsgBox("¿Borrar?", vb::YesNo | vb::Question, "Declarantes"), vb::No);
    EXPECT_EQ(platform::InputBox("NIF", "Alta", "X"), "B12345678");
    EXPECT_EQ(platform::InputBox("NIF", "Alta", "X"), "");  // cancelled
    // The starting text shows that the chooser really writes its result; the cancelled folder box
    // further down must empty the same variable.
    std::string path = "unchanged";
    EXPECT_TRUE(platform::userInterface().chooseFile({"Abrir", "/datos", "", {"Texto|*.txt"}, false}, path));
    EXPECT_EQ(path, "/datos/a.txt");
    EXPECT_FALSE(platform::userInterface().chooseFolder({"Carpeta", "/"}, path));
    EXPECT_EQ(path, "");

    const auto& boxes = ui.boxes();
    // Cancelled boxes are recorded too: index 0 is the message, 1 and 2 the inputs, 3 the file and
    // 4 the folder.
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0].kind, ScriptedUserInterface::Kind::Message);
    EXPECT_EQ(boxes[0].text, "¿Borrar?");
    EXPECT_EQ(boxes[0].title, "Declarantes");
    EXPECT_EQ(boxes[0].style, vb::YesNo | vb::Question);
    EXPECT_EQ(boxes[0].answer, vb::No);
    EXPECT_EQ(boxes[1].defaultValue, "X");
    // The record keeps a cancelled input as nullopt, although InputBox returned an empty text for
    // it.
    EXPECT_EQ(boxes[2].textAnswer, std::nullopt);
    EXPECT_EQ(boxes[3].filters, std::vector<std::string>{"Texto|*.txt"});
    EXPECT_EQ(ui.messageTexts(), std::vector<std::string>{"¿Borrar?"});
    EXPECT_EQ(ui.pendingAnswers(), 0u);
}

TEST(ScriptedUserInterface, ReportsUnexpectedBoxesAndStops) {
    std::vector<std::string> failures;
    // A separate instance with its own failure callback: the reports are collected in a vector, so
    // the provoked ones can be checked without failing the test.
    ScriptedUserInterface ui([&](const std::string& what) { failures.push_back(what); });

    // No answer queued.
    EXPECT_EQ(ui.messageBox({"¿Seguir?", "T", vb::YesNoCancel}), vb::Cancel);
    // A box with nothing but OK still counts as unexpected when no answer is queued, even though
    // its result could not be otherwise.
    EXPECT_EQ(ui.messageBox({"Hecho", "T", vb::OKOnly}), vb::OK);
    // An answer of another kind stays queued for the box it was meant for.
    ui.answerInput(std::string("x"));
    // The queued input answer does not fit a message box, so the stop answer No is returned and
    // the queue keeps its one entry.
    EXPECT_EQ(ui.messageBox({"¿Seguir?", "T", vb::YesNo}), vb::No);
    EXPECT_EQ(ui.pendingAnswers(), 1u);
    std::string answer;
    EXPECT_TRUE(ui.inputBox({"p", "t", ""}, answer));
    EXPECT_EQ(answer, "x");
    // A button the box does not have.
    ui.answerMessage(vb::Yes);
    // Yes is not a button of OKCancel: the mismatch is reported and the stop answer Cancel is
    // given.
    EXPECT_EQ(ui.messageBox({"Aviso", "T", vb::OKCancel}), vb::Cancel);
    EXPECT_FALSE(ui.chooseFile({}, answer));

    // Five reports: two message boxes with an empty queue, one facing an answer of another kind,
    // one given a wrong button, and the file chooser. The input box got its answer and adds none.
    ASSERT_EQ(failures.size(), 5u);
    EXPECT_NE(failures[0].find("¿Seguir?"), std::string::npos);
    EXPECT_NE(failures[2].find("input box"), std::string::npos);
    EXPECT_FALSE(ui.boxes()[0].expected);
    // Index 3 is the input box, the one box here that the queue answered properly.
    EXPECT_TRUE(ui.boxes()[3].expected);
}

TEST(BatchUserInterface, LogsEveryBoxAndAnswersTheDefault) {
    std::vector<std::string> lines;
    platform::BatchUserInterface ui([&](const std::string& line) { lines.push_back(line); });
    // The style is logged as a number, YesNo (4) plus DefaultButton2 (256) making 260, and the CR
    // LF inside the text becomes " | " so that each box stays on one log line.
    EXPECT_EQ(ui.messageBox({"Línea 1\r\nLínea 2", "Título", vb::YesNo | vb::DefaultButton2}), vb::No);
    std::string answer;
    EXPECT_TRUE(ui.inputBox({"Año", "Ejercicio", "2014"}, answer));
    EXPECT_EQ(answer, "2014");
    // A proposed file name is not taken as an answer: with nobody to choose, file and folder boxes
    // come back as cancelled, yet each is still logged.
    EXPECT_FALSE(ui.chooseFile({"Guardar", "", "a.txt", {}, true}, answer));
    EXPECT_FALSE(ui.chooseFolder({"Carpeta", ""}, answer));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[MsgBox] Título: Línea 1 | Línea 2 (style 260) -> No");
    EXPECT_EQ(lines[1], "[InputBox] Ejercicio: Año -> \"2014\"");
}

// Nobody is there to mend what a Retry box reports: its default would repeat
// the failure for ever.
TEST(BatchUserInterface, AnswersARetryBoxWithItsWayOut) {
    platform::BatchUserInterface ui([](const std::string&) {});
    EXPECT_EQ(ui.messageBox({"Disco lleno", "Generar Ficheros", vb::RetryCancel | vb::Critical}), vb::Cancel);
    EXPECT_EQ(ui.messageBox({"Error", "", vb::AbortRetryIgnore}), vb::Abort);
    // Even an explicit default of Retry (the second button) gives way to Abort.
    EXPECT_EQ(ui.messageBox({"Error", "", vb::AbortRetryIgnore | vb::DefaultButton2}), vb::Abort);
}

TEST(BatchUserInterface, WritesToALogFile) {
    const std::string path = (testsupport::tempFolder() / "boxes.log").string();
    {
        // The inner scope destroys the interface before the file is read back, so the text
        // compared is what remains once logging has ended.
        platform::BatchUserInterface ui = platform::BatchUserInterface::toFile(path);
        ui.messageBox({"Uno", "A", vb::OKOnly});
        ui.messageBox({"Dos", "B", vb::OKCancel});
    }
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "[MsgBox] A: Uno (style 0) -> OK\n[MsgBox] B: Dos (style 1) -> OK\n");
}

TEST(UserInterface, InstallingNullRestoresTheBatchDefault) {
    // Installing hands back the interface that was in place. The test keeps it and reinstalls it
    // at the end, since later tests in the process rely on the scripted one.
    auto test = platform::installUserInterface(nullptr);
    ASSERT_NE(test, nullptr);
    // The batch default answers on its own (its log line goes to stderr).
    EXPECT_EQ(platform::MsgBox("sin pantalla", vb::OKCancel | vb::DefaultButton2), vb::Cancel);
    // The batch default is not handed out as a previous interface: the result is null.
    EXPECT_EQ(platform::installUserInterface(std::move(test)), nullptr);
}

TEST(UserInterface, CountsEveryMessageBoxShown) {
    auto test = platform::installUserInterface(nullptr);
    // The counter runs for the whole process and other tests raise it, so only the difference from
    // this reading is meaningful.
    const std::uint64_t before = platform::messageBoxesShown();
    platform::MsgBox("uno");
    platform::MsgBox("dos", vb::YesNo);
    EXPECT_EQ(platform::messageBoxesShown(), before + 2);
    // Other boxes are not message boxes.
    platform::InputBox("Año", "Ejercicio", "2014");
    EXPECT_EQ(platform::messageBoxesShown(), before + 2);
    platform::installUserInterface(std::move(test));
}

}  // namespace
