// The declarant list window: the name range chosen in its boxes, the
// commands New, Modify, Delete, Modify NIF and Returns with the locks they
// take and give back, against another running program that holds a lock.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "DeclarantFormsFixture.h"
#include "app/TQ340_MAIN.h"
#include "app/clsGestorRed.h"
#include "base/ui/ctlTextBox.h"
#include "declarants/ui/F_DECLARANTE.h"
#include "declarants/ui/F_DECLARANTE_LISTA.h"
#include "declarants/ui/F_NIF.h"
#include "objects/clsgestorObjetos.h"
#include "lists/ui/ctrlLista.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"

namespace declarantstest {
namespace {

namespace fs = std::filesystem;

// Runs the declarant list window on the test's own database and, where locks matter, on a network
// database shared with a forked second process. Rows are stored first, open() shows the list,
// select() and choose() act on it, and Cmd_Click runs a command. New, Modify and Modify NIF wait
// inside Cmd_Click for the window they open, so the test sets up its part with whenShown()
// beforehand. connectNetwork() must come before otherProgramHolds() and locks(), which use the
// files and folder it prepares.
class ListWindow : public DeclarantFormsTest {
protected:
    void TearDown() override
    {
        // The window goes first, while the managers and the database it works with still stand.
        window.reset();
        // The children sleep for ever, so they are killed, and waited for so that none is still
        // running, or left as a zombie, when the world is torn down.
        for (pid_t child : children) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        DeclarantFormsTest::TearDown();
    }

    void open(const std::string& language = "C")
    {
        window = std::make_unique<F_DECLARANTE_LISTA>();
        window->strIdioma = language;
        show(*window);
    }
    ctrlLista& list() { return *window->grdDeclarantes(); }
    // The names the list shows, in order.
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        QTreeWidget* view = list().lsvLista();
        // Column 1 holds the name. The rows are read from the widget, so a list that was not
        // refreshed after a command shows up here.
        for (int i = 0; i < view->topLevelItemCount(); ++i) out.push_back(view->topLevelItem(i)->text(1).toStdString());
        return out;
    }
    std::string selectedNif()
    {
        // Without a selected row the NIF is not found and the result is an empty string.
        const runtime::Variant* nif = list().colElementoSeleccionado()->find("C010_NIF");
        std::string text;
        if (nif) nif->toString(text);
        return text;
    }
    void select(const std::string& nif)
    {
        auto selection = runtime::Collection::create();
        list().InicializarColeccionSeleccion(*selection);
        // Only the NIF is filled in; Posicionar() has to find the row from that field alone.
        ctrlLista::ModificarCampoElementoSel(*selection, "C010_NIF", nif);
        list().Posicionar(selection);
        // Checked here because a command run on another row would make the test's later failures
        // misleading. It leaves select() only, not the test.
        ASSERT_EQ(selectedNif(), nif);
    }
    // A letter chosen in a box, as the user chooses it.
    void choose(int box, const QString& entry)
    {
        auto* combo = control<QComboBox>(*window, "Cbo", box);
        const int index = combo->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        // setCurrentIndex() does not emit Qt's activated signal, which is kept for a user's
        // choice, so the handler is called by hand.
        combo->setCurrentIndex(index);
        window->Cbo_Click(box);
    }

    // This program and the network database of its work folder.
    void connectNetwork()
    {
        // Locks are written to a copy, so the file in the program folder stays as it is and each
        // test starts with the same one.
        fs::copy_file(testsupport::programFolder() / "TQ340N14.MDB", workFolder / "TQ340N14.MDB");
        users = (workFolder / "_Usuarios").string();
        auto red = std::make_shared<clsGestorRed>();
        std::string folder = users;
        ASSERT_TRUE(red->booInicializar(folder));
        red->strBD_RED = (workFolder / "TQ340N14.MDB").string();
        ASSERT_TRUE(red->booConectarAccesoCompartido());
        // Published only once connected, so a failed step above leaves the global manager unset.
        TQ340_MAIN::globales().gobjGestorRed = red;
    }
    // Another running program that holds the declarant's lock.
    void otherProgramHolds(const std::string& nif)
    {
        // The child reports through this pipe whether it has the lock; otherwise the test could go
        // on before the lock is taken.
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // fork() hands down every descriptor the parent has open. The child closes all but the
            // standard ones and its end of the pipe, and opens the network database for itself.
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != channel[1]) ::close(fd);
            clsGestorRed red;
            std::string folder = users;
            // Stays '-' unless every step, the lock included, succeeds.
            char answer = '-';
            if (red.booInicializar(folder)) {
                red.strBD_RED = (workFolder / "TQ340N14.MDB").string();
                if (red.booConectarAccesoCompartido() && red.booBloquear("DECLARANTE", nif)) answer = '+';
            }
            // _exit() ends the child without running the exit handlers it inherited from the test
            // program.
            if (::write(channel[1], &answer, 1) < 0) ::_exit(2);
            // The child must neither return into the test code nor end, since the lock has to
            // belong to a program still running. TearDown() kills it.
            for (;;) ::pause();
        }
        ::close(channel[1]);
        // Noted before the checks below, so that TearDown() ends the child even when one of them
        // fails.
        children.push_back(child);
        char answer = 0;
        // Blocks until the child answers. The parent has closed its own writing end, so if the
        // child dies early read() returns 0 and the test fails instead of hanging.
        ASSERT_EQ(::read(channel[0], &answer, 1), 1);
        ::close(channel[0]);
        ASSERT_EQ(answer, '+');
    }
    // The lock rows, "OBJETO/VALOR".
    std::vector<std::string> locks()
    {
        db::Database database;
        db::Error error;
        std::vector<std::string> out;
        // A database that cannot be opened gives a row of its own; an empty result would pass for
        // "no locks".
        if (!database.open((workFolder / "TQ340N14.MDB").string(), {false, true}, error)) return {"unreadable"};
        db::Recordset rs;
        database.openRecordset("SELECT OBJETO, VALOR FROM BLOQUEOS ORDER BY OBJETO, VALOR", rs, error);
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext(error)) {
            std::string o, v;
            rs.text(0, o);
            rs.text(1, v);
            out.push_back(o + "/" + v);
        }
        return out;
    }

    std::unique_ptr<F_DECLARANTE_LISTA> window;
    // Set by connectNetwork(); the child registers in this same folder, as a second user of it.
    std::string users;
    std::vector<pid_t> children;
};

TEST_F(ListWindow, TheBoxesNarrowTheListToARangeOfInitialLetters)
{
    store("11111111H", "ALVAREZ ROS ANA");
    store("22222222J", "CASTRO GIL LUIS");
    store("12345678Z", "FERNANDEZ MAS EVA");
    // The bare letter marks the edge of the range: with F as the last letter, "G" is still listed
    // and "GOMEZ SA" is not.
    store("00000000T", "G");
    store("B12345674", "GOMEZ SA");
    store("01234567L", "ZUBIA SL");
    open();
    auto* from = control<QComboBox>(*window, "Cbo", 0);
    EXPECT_EQ(from->itemText(0).toStdString(), "(Todos)");
    EXPECT_EQ(from->itemText(1).toStdString(), "A");
    EXPECT_EQ(names().size(), 6u);

    choose(0, "C");
    choose(1, "F");
    EXPECT_EQ(names(), (std::vector<std::string>{"CASTRO GIL LUIS", "FERNANDEZ MAS EVA", "G"}));
    // Z sets no upper bound.
    choose(1, "Z");
    // Only ALVAREZ falls out, being before C. ZUBIA SL sorts after a bare "Z" and must still be
    // there.
    EXPECT_EQ(names().size(), 5u);
    choose(0, "(Todos)");
    choose(1, "(Todos)");
    EXPECT_EQ(names().size(), 6u);
}

TEST_F(ListWindow, TheAllEntryIsInTheWindowsLanguage)
{
    open("E");
    EXPECT_EQ(control<QComboBox>(*window, "Cbo", 1)->itemText(0).toStdString(), "(Guztiak)");
    EXPECT_EQ(text(control(*window, "Cmd", 0)), "&Berria");
}

// The main window switches the language of an open list by calling its slot
// by name; a column the user moved and widened keeps its place and width.
TEST_F(ListWindow, ALanguageSwitchRetitlesTheColumnsWhereverTheyStand)
{
    store("11111111H", "ALVAREZ ROS ANA");
    store("22222222J", "CASTRO GIL LUIS");
    open();
    // A choice made before the switch shows whether changing the texts disturbs the filter.
    choose(0, "C");
    QTreeWidget* view = list().lsvLista();
    QHeaderView* header = view->header();
    header->moveSection(0, 2);  // the NIF after the representative's NIF
    header->resizeSection(0, 173);

    // invokeMethod() returns false if there is no slot of that name and signature, which the
    // compiler would not notice. The direct connection runs it before the checks below.
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "CambiarIdioma", Qt::DirectConnection, Q_ARG(QString, "E")));

    std::vector<std::string> titles;
    // Header texts go by logical column, so the NIF's title is still expected first although the
    // column now stands last.
    for (int c = 0; c < 3; ++c) titles.push_back(view->headerItem()->text(c).toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"IFZ", "Izena / Sozietate-izena", "Ordezkariaren IFZ"}));
    EXPECT_EQ(header->visualIndex(0), 2);
    EXPECT_EQ(header->sectionSize(0), 173);
    for (int box = 0; box < 2; ++box)
        EXPECT_EQ(control<QComboBox>(*window, "Cbo", box)->itemText(0).toStdString(), "(Guztiak)") << box;
    // The choice made and the rows it leaves stay.
    EXPECT_EQ(control<QComboBox>(*window, "Cbo", 0)->currentText().toStdString(), "C");
    EXPECT_EQ(names(), (std::vector<std::string>{"CASTRO GIL LUIS"}));
    EXPECT_EQ(text(control(*window, "Cmd", 0)), "&Berria");
    EXPECT_EQ(window->strIdioma, "E");
}

TEST_F(ListWindow, WithoutRowsTheCommandsOnARowDoNothing)
{
    open();
    for (int index : {1, 2, 3, 5}) {
        EXPECT_FALSE(control(*window, "Cmd", index)->isEnabled()) << index;
        // Called although the button is disabled, so the command's own check for a selected row is
        // tested as well.
        window->Cmd_Click(index);
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    EXPECT_TRUE(control(*window, "Cmd", 0)->isEnabled());
}

TEST_F(ListWindow, NewStoresTheDeclarantAndPositionsTheListOnIt)
{
    store("11111111H", "ALVAREZ ROS ANA");
    open();
    // Prepared before Cmd_Click(0), which returns only when the entry form closes; the timer fires
    // while it waits.
    whenShown<F_DECLARANTE>([this](F_DECLARANTE& form) {
        control<ctlTextBox>(form, "txt", 0)->setText("B12345674");
        control<ctlTextBox>(form, "txt", 1)->setText("TALLERES ARDENA SL");
        // The option is chosen before the contact's name and phone, because changing it empties
        // both boxes.
        click(control(form, "Opt", 2));
        control<ctlTextBox>(form, "txt", 3)->setText("PEREZ LOPEZ ANA");
        control<ctlTextBox>(form, "txt", 4)->setText("944123456");
        form.cmd_Click(0);
    });
    window->Cmd_Click(0);
    EXPECT_EQ(names(), (std::vector<std::string>{"ALVAREZ ROS ANA", "TALLERES ARDENA SL"}));
    EXPECT_EQ(selectedNif(), "B12345674");
}

// Opened for a new declarant as the main window opens it, a maximised child,
// and closed by the user while the entry form is still open: the list goes
// away for good and the entry form closes after it.
TEST_F(ListWindow, ClosedWhileItsNewDeclarantFormIsOpenItGoesAway)
{
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    // Not kept in the window field: the list is deleted when it closes, and a unique_ptr would
    // delete it a second time.
    auto* list = new F_DECLARANTE_LISTA;
    list->strIdioma = "C";
    list->booNUEVO = true;
    list->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* frame = area.addSubWindow(list);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // QPointer turns null when its object is destroyed, which is how the timer and the final wait
    // learn that the list is gone.
    const QPointer<F_DECLARANTE_LISTA> alive(list);
    QPointer<F_DECLARANTE> entry;
    QTimer user;
    user.setInterval(10);
    // Plays the user in two stages: with the entry form visible it closes the list's frame, and
    // once the list is destroyed it cancels the entry form.
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!entry) {
            entry = area.findChild<F_DECLARANTE*>();
            if (entry && entry->isVisible() && frame) frame->close();
        } else if (!alive) {
            // Stopped before the cancel, so that no further tick acts on a form that is closing.
            user.stop();
            entry->cmd_Click(1);  // its cancel, nothing typed
        }
    });
    user.start();
    frame->showMaximized();
    // Processes events for up to five seconds, which also lets pending deletions take place. The
    // stopped timer shows that the cancel was reached.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alive && !entry && !user.isActive(); }, 5000))
        << "list " << !alive << ", entry form " << !entry;
}

TEST_F(ListWindow, ModifyHoldsTheLockWhileTheFormIsOpenAndThenGivesItBack)
{
    connectNetwork();
    store("11111111H", "ALVAREZ ROS ANA");
    store("22222222J", "CASTRO GIL LUIS");
    open();
    select("22222222J");
    std::vector<std::string> whileOpen;
    whenShown<F_DECLARANTE>([&](F_DECLARANTE& form) {
        // Read inside the callback, the one moment when the form is open and the command has not
        // yet returned.
        whileOpen = locks();
        control<ctlTextBox>(form, "txt", 1)->setText("CASTRO GIL LUISA");
        form.cmd_Click(0);
    });
    window->Cmd_Click(1);
    EXPECT_EQ(whileOpen, std::vector<std::string>{"DECLARANTE/22222222J"});
    EXPECT_TRUE(locks().empty());
    EXPECT_EQ(names(), (std::vector<std::string>{"ALVAREZ ROS ANA", "CASTRO GIL LUISA"}));
    EXPECT_EQ(selectedNif(), "22222222J");
}

TEST_F(ListWindow, ADeclarantAnotherProgramHoldsCannotBeModifiedOrDeleted)
{
    connectNetwork();
    store("22222222J", "CASTRO GIL LUIS");
    otherProgramHolds("22222222J");
    open();
    select("22222222J");
    // Modify, Delete and Returns each need the declarant's lock, so each must stop at the same
    // message.
    for (int index : {1, 2, 3}) {
        testsupport::ui().clear();
        testsupport::ui().answerMessage(platform::vb::OK);
        window->Cmd_Click(index);
        ASSERT_EQ(testsupport::ui().boxes().size(), 1u) << index;
        EXPECT_EQ(testsupport::ui().boxes()[0].text, "El declarante seleccionado está siendo utilizado por otro usuario.");
        EXPECT_EQ(testsupport::ui().boxes()[0].title, "Lista de declarantes");
    }
    // topLevelWidgets() includes hidden windows, so an entry form that was created but not shown
    // would be found too.
    for (QWidget* top : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<F_DECLARANTE*>(top));
    EXPECT_EQ(declarants(), std::vector<std::string>{"22222222J|CASTRO GIL LUIS"});

    // Nor its NIF changed while the other program runs.
    testsupport::ui().clear();
    testsupport::ui().answerMessage(platform::vb::OK);
    window->Cmd_Click(5);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    // Changing the NIF has its own wording, so only the part about another user is looked for.
    EXPECT_NE(testsupport::ui().boxes()[0].text.find("otro usuario"), std::string::npos);
}

TEST_F(ListWindow, DeleteAsksWithTheNumberOfReturnsAndGivesItsLockBack)
{
    connectNetwork();
    store("11111111H", "ALVAREZ ROS ANA");
    store("22222222J", "CASTRO GIL LUIS");
    // Two returns, so that the count in the question can be told from a mere yes or no.
    addReturn("22222222J", "22222222J_20140301101010_001");
    addReturn("22222222J", "22222222J_20140401101010_002");
    open();
    select("22222222J");

    // No must leave both declarants and still release the lock taken before the question.
    testsupport::ui().answerMessage(platform::vb::No);
    window->Cmd_Click(2);
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes()[0].text,
              "Se dispone a eliminar el declarante seleccionado y todas sus declaraciones. ¿Desea continuar?\n\n"
              "Número de declaraciones: 2");
    EXPECT_EQ(testsupport::ui().boxes()[0].title, "Eliminar declarante");
    EXPECT_EQ(testsupport::ui().boxes()[0].style, platform::vb::YesNo | platform::vb::Question);
    EXPECT_EQ(declarants().size(), 2u);
    EXPECT_TRUE(locks().empty());

    testsupport::ui().answerMessage(platform::vb::Yes);
    window->Cmd_Click(2);
    EXPECT_EQ(declarants(), std::vector<std::string>{"11111111H|ALVAREZ ROS ANA"});
    EXPECT_TRUE(rows("SELECT IDENTIFICATIVO FROM DECLARACIONES").empty());
    // The files of the returns have to go along with their rows.
    EXPECT_FALSE(fs::exists(bookFile("22222222J_20140301101010_001")));
    EXPECT_FALSE(fs::exists(bookFile("22222222J_20140401101010_002")));
    EXPECT_TRUE(locks().empty());
    EXPECT_EQ(names(), std::vector<std::string>{"ALVAREZ ROS ANA"});
}

TEST_F(ListWindow, ModifyNifChangesItWithTheReturnsAndPositionsOnTheNewNif)
{
    connectNetwork();
    store("11111111H", "ALVAREZ ROS ANA");
    store("12345678Z", "BAROJA SAN PIO");
    addReturn("11111111H", "11111111H_20140301101010_001");
    open();
    select("11111111H");
    whenShown<F_NIF>([this](F_NIF& dialog) {
        auto* box = control(dialog, "txt", 0);
        type(box, "22222222J");
        // Leaving the box lets the dialog do its work on the typed NIF before it is accepted.
        leave(box);
        dialog.Cmd_Click(0);
    });
    window->Cmd_Click(5);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
    // declarants() sorts by NIF, so ALVAREZ moves from first to last: 11111111H came before
    // 12345678Z, 22222222J comes after it.
    EXPECT_EQ(declarants(), (std::vector<std::string>{"12345678Z|BAROJA SAN PIO", "22222222J|ALVAREZ ROS ANA"}));
    // Only the NIF at the start of the identifier changes; the date and number after it stay, and
    // the file is renamed to match.
    EXPECT_EQ(rows("SELECT IDENTIFICATIVO FROM DECLARACIONES"),
              std::vector<std::string>{"22222222J_20140301101010_001"});
    EXPECT_TRUE(fs::exists(bookFile("22222222J_20140301101010_001")));
    EXPECT_EQ(selectedNif(), "22222222J");
    EXPECT_TRUE(locks().empty());
}

TEST_F(ListWindow, ReturnsHandsTheLockToTheReturnsListOrGivesItBack)
{
    connectNetwork();
    store("22222222J", "CASTRO GIL LUIS");
    open();
    select("22222222J");
    // ListaDeclaraciones is not set yet, so nobody can take the lock over: the command gives it
    // back and the list stays on screen.
    window->Cmd_Click(3);  // no returns list in this build
    EXPECT_TRUE(locks().empty());
    EXPECT_TRUE(window->isVisible());

    std::string handedOver;
    window->ListaDeclaraciones = [&](runtime::CollectionPtr declarant) {
        std::string nif;
        TQ340_MAIN::gobjGestorObjetos()->RecuperarValor("DECLARANTE", "NIF", nif, *declarant);
        handedOver = nif;
        // True tells the list that the declarant was taken over. The lock then outlives the
        // command and the list hides itself.
        return true;
    };
    window->Cmd_Click(3);
    EXPECT_EQ(handedOver, "22222222J");
    EXPECT_EQ(locks(), std::vector<std::string>{"DECLARANTE/22222222J"});
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace declarantstest
