// The failure helper: a failed step is shown once, with the operation's title.
#include "platform/Failure.h"

#include "platform/IniDocument.h"
#include "runtime/Collection.h"
#include "runtime/SystemTexts.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

namespace vb = platform::vb;
using platform::Failure;

// Runs small steps that fail in different ways and checks what reaches the user. guarded catches
// what a step throws, shows it in one box under the given title and returns false; quietly and
// catchFailure also catch but show nothing, the latter handing the failure to its caller.
// failureOf, raiseFailure and check turn a runtime error record into the same Failure type. The
// test interface records the boxes and takes its answers from a queue, so an answer has to be
// queued before each step that will show a box.
TEST(Failure, GuardedShowsTheDescriptionWithTheTitle) {
    auto& ui = testsupport::ui();
    ui.answerMessage(vb::OK);
    ui.answerMessage(vb::OK);
    ui.answerMessage(vb::OK);
    EXPECT_FALSE(platform::guarded("Carga Formatos", [] { throw Failure("No existe el formato", 3021); }));
    // A standard exception that is not a Failure gives its what() as the text. The third argument
    // sets the box's style; the call above leaves it out and gets Information.
    EXPECT_FALSE(platform::guarded("MEM->BAS (currency)", [] { throw std::overflow_error("Desbordamiento"); },
                                   vb::Critical));
    // Something thrown that is no exception class carries no text. It must still be caught, and
    // the box must still say something.
    EXPECT_FALSE(platform::guarded("Otra", [] { throw 42; }, vb::OKOnly));

    const auto& boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "No existe el formato");
    EXPECT_EQ(boxes[0].title, "Carga Formatos");
    EXPECT_EQ(boxes[0].style, vb::Information);
    EXPECT_EQ(boxes[1].text, "Desbordamiento");
    EXPECT_EQ(boxes[1].style, vb::Critical);
    EXPECT_FALSE(boxes[2].text.empty());
}

// A name of the code never titles a box: it goes to the log, and the box is
// titled as the program is; a title in words stays.
TEST(Failure, ANameOfTheCodeNeverTitlesTheBox) {
    struct Title {
        const char* title;
        // True where the title is taken for a name in the code. "Initialize" shows that a single
        // capitalised word is not enough for that.
        bool code;
    };
    const Title titles[] = {{"booGenerarRegistrosLibro", true}, {"booVerificarRegistro_Extendida", true},
                            {"booCALCULAR", true},           {"cmd_Click", true},
                            {"MDI:Load", true},              {"PAN->MEM", true},
                            {"Facturas Emitidas", false},    {"Ardenako Kontseilua", false},
                            {"Carga Formatos", false},       {"Initialize", false},
                            {"", false}};
    auto& ui = testsupport::ui();
    for (const Title& t : titles) {
        SCOPED_TRACE(t.title);
        EXPECT_EQ(platform::looksLikeOperationName(t.title), t.code);
        // Each title starts with an empty record, so the count of one below belongs to this title
        // alone.
        ui.clear();
        ui.answerMessage(vb::OK);
        EXPECT_FALSE(platform::guarded(t.title, [] { throw Failure("No se pudo", 5); }));
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, "No se pudo");
        // An empty title stands for the program's own, so the last row, empty from the start,
        // expects the same as the code names.
        EXPECT_EQ(ui.boxes()[0].title, t.code ? "" : t.title);
    }
    ui.clear();
}

TEST(Failure, RuntimeAndPlatformFailuresShowTheirBasqueText) {
    runtime::setSystemLanguage("E");
    auto& ui = testsupport::ui();
    // One answer for each of the three guarded steps below.
    for (int i = 0; i < 3; ++i) ui.answerMessage(vb::OK);

    // A runtime failure: a key that a collection already holds.
    EXPECT_FALSE(platform::guarded("Agregar", [] {
        runtime::Collection items;
        runtime::Error error;
        items.add(runtime::Variant(1), "K_1", &error);
        // Keys are compared without regard to case, so "k_1" meets the "K_1" added before. add
        // reports this by returning false and filling the error, not by throwing, so the step has
        // to throw for guarded to show it.
        if (!items.add(runtime::Variant(2), "k_1", &error)) throw Failure(error.description, error.number);
    }));
    // A platform failure: a folder where the INI file should be cannot be read.
    const std::string folder = testsupport::tempRoot().string();
    EXPECT_FALSE(platform::guarded("Leer INI", [&] {
        platform::IniDocument document;
        std::string error;
        if (!document.load(folder, &error)) throw Failure(error);
    }));
    // The platform's own conversion of what it catches.
    EXPECT_FALSE(platform::guarded("Memoria", []() -> bool { throw std::bad_alloc(); }));

    const auto& boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Gako hau bilduma honetako elementu bati lotuta dago jada");
    EXPECT_EQ(boxes[0].title, "Agregar");
    EXPECT_EQ(boxes[1].text, "Ezin da fitxategia irakurri " + folder);
    EXPECT_EQ(boxes[2].text, "Ez dago memoria nahikorik");
}

TEST(Failure, StepsThatSucceedShowNothing) {
    int runs = 0;
    // A step without a result succeeds by returning at all.
    EXPECT_TRUE(platform::guarded("T", [&] { ++runs; }));
    // A step with a result hands it on: runs goes from 1 to 2 here, the comparison holds and
    // guarded returns true.
    EXPECT_TRUE(platform::guarded("T", [&] { return ++runs == 2; }));
    EXPECT_FALSE(platform::guarded("T", [&] { return false; }));  // a false result is no failure to show
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST(Failure, QuietlyAndCatchFailureShowNothing) {
    EXPECT_FALSE(platform::quietly([] { throw Failure("x"); }));
    EXPECT_TRUE(platform::quietly([] {}));
    Failure caught;
    EXPECT_FALSE(platform::catchFailure([] { throw Failure("Registro bloqueado", 3260); }, caught));
    EXPECT_EQ(caught.number(), 3260);
    EXPECT_EQ(caught.description(), "Registro bloqueado");
    // The same variable is used again, so the 7 below also shows that a new failure replaces the
    // old one.
    EXPECT_FALSE(platform::catchFailure([]() -> bool { throw std::bad_alloc(); }, caught));
    EXPECT_EQ(caught.number(), 7);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

}  // namespace

namespace {

// A runtime error record becomes the failure the guarded step shows: its own
// description, or the runtime's standard one when it carries none.
TEST(Failure, RuntimeErrorsBecomeFailuresWithTheirNumber) {
    struct Case {
        long number;
        const char* description;
        // What the failure should say: the record's own text if it has one, otherwise the standard
        // text for its number. Number 0 has no such text and stays empty.
        const char* shown;
    };
    const Case cases[] = {
        {runtime::err::TypeMismatch, "", "No coinciden los tipos"},
        {runtime::err::KeyAlreadyAssociated, "Clave repetida: NIF", "Clave repetida: NIF"},
        {0, "", ""},
    };
    for (const Case& c : cases) {
        runtime::Error error;
        error.number = c.number;
        error.description = c.description;
        const Failure failure = platform::failureOf(error);
        EXPECT_EQ(failure.number(), c.number);
        EXPECT_EQ(failure.description(), c.shown);

        Failure caught;
        EXPECT_FALSE(platform::catchFailure([&] { platform::raiseFailure(error); }, caught));
        EXPECT_EQ(caught.description(), c.shown);
        // The condition alone decides: with true nothing is thrown, although the record still
        // holds its number and text.
        EXPECT_TRUE(platform::catchFailure([&] { platform::check(true, error); }, caught));
        EXPECT_FALSE(platform::catchFailure([&] { platform::check(false, error); }, caught));
        EXPECT_EQ(caught.number(), c.number);
    }
    Failure caught;
    // Raised from a bare number, without a record, the failure takes the runtime's standard text
    // for it.
    EXPECT_FALSE(platform::catchFailure([] { platform::raiseFailure(runtime::err::Overflow); }, caught));
    EXPECT_EQ(caught.number(), runtime::err::Overflow);
    EXPECT_EQ(caught.description(), "Desbordamiento");
}

}  // namespace
