// The invoice entry form over a copy of the book database template, with the
// return validation engine behind it and a stand-in for the books window:
// layout by book, a record shown, edited, refused with its message and
// accepted, moving to the next record, the identifiers normalised on leaving
// a box, the rate pick list, and the labels coloured by severity.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "InvoiceEntryFixture.h"

#include "bookswindow/ui/BooksWindowSeams.h"
#include "bookswindow/ui/InvoiceEntryLayout.h"
#include "bookswindow/ui/clsControlCampos.h"
#include "messages/clsListaErrores.h"
#include "messages/clsRegError.h"
#include "messages/clsPropiedadesError.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "rules/UnreadableFindings.h"
#include "bookswindow/ui/ShellServices.h"

namespace bookswindowtest {
namespace {

using bookswindowui::F_FACTURA;

TEST_F(InvoiceEntryTest, EachBookShowsItsFrameAndFitsTheFormToIt)
{
    struct Case {
        const char* object;
        std::int32_t tab;
        int heightChange;  // twips
        bool operationKey;
    } cases[] = {
        {"LF_EXP", 1, 15, true},
        {"LF_REC", 2, -1695, true},
        {"LF_BIN", 3, -2130, true},
        {"LF_OPI", 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        window.object = c.object;
        window.tab = c.tab;
        F_FACTURA form;
        const int designHeight = form.height();
        const int designButtons = control(form, "fraBotones")->y();
        open(form, 0, 1);
        EXPECT_EQ(form.strNombre, "F_FACTURA");
        for (int frame = 1; frame <= 4; ++frame)
            EXPECT_EQ(control(form, "fraParticular", frame)->isVisible(), frame == c.tab) << frame;
        EXPECT_NEAR(form.height() - designHeight, c.heightChange / 15, 1);
        EXPECT_NEAR(control(form, "fraBotones")->y() - designButtons, c.heightChange / 15, 1);
        EXPECT_EQ(box(form, 14)->innerBox()->isEnabled(), c.operationKey);
        EXPECT_EQ(control(form, "cmdSel", 14)->isEnabled(), c.operationKey);
        // A new record offers no moving to other records.
        EXPECT_FALSE(control(form, "cmdMover", 0)->isVisible());
        EXPECT_FALSE(control(form, "cmdMover", 1)->isVisible());
        EXPECT_EQ(text(control(form, "lblDescripcion", 14)), "Operación habitual");
        keepShot(form, std::string("new-") + c.object);
        // Enter moves on to the next field and types nothing; Esc is Cancel.
        ctlTextBox* name = box(form, 4);
        name->innerBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(name->innerBox(), Qt::Key_Return);
        EXPECT_FALSE(name->innerBox()->hasFocus());
        EXPECT_EQ(text(name), "");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.DatosGrabados, nullptr);
    }
    EXPECT_TRUE(testsupport::ui().boxes().empty()) << testsupport::ui().boxes().front().title << ": "
                                                   << testsupport::ui().boxes().front().text;
}

TEST_F(InvoiceEntryTest, ARecordRefusedWithItsMessageIsSavedOnceCorrected)
{
    store(1);
    F_FACTURA form;
    open(form, 1);
    EXPECT_TRUE(control(form, "cmdMover", 1)->isVisible());
    EXPECT_EQ(text(box(form, 0)), "12345678Z");
    EXPECT_EQ(text(box(form, 9)), "21,00");
    EXPECT_EQ(text(control(form, "lblErrores", 0)), "0");

    // No name: a grave finding, shown as the label's colour.
    retype(form, 4, "");
    EXPECT_EQ(text(control(form, "lblErrores", 0)), "1");
    QLabel* records = control<QLabel>(form, "lbl", 2);
    EXPECT_EQ(fore(records), bookswindowui::clsControlCampos::ColorGrave);
    EXPECT_TRUE(records->font().underline());
    keepShot(form, "grave-LF_EXP");
    EXPECT_TRUE(control(form, "cmdMensajes", 0)->isEnabled());

    testsupport::ui().answerMessage(platform::vb::OK);
    click(control(form, "cmd", 0));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    const auto& refusal = testsupport::ui().boxes().back();
    EXPECT_FALSE(refusal.text.empty());
    EXPECT_EQ(refusal.style, platform::vb::OKOnly | platform::vb::Critical);
    EXPECT_EQ(refusal.title, "Facturas Emitidas");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.DatosGrabados, nullptr);
    EXPECT_EQ(read(*stored(1), "LF_COM", "COM_MODIFICADO_PAN"), "");

    retype(form, 4, "GOMEZ RUIZ ANA");
    click(control(form, "cmd", 0));
    EXPECT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_FALSE(form.isVisible());
    ASSERT_NE(form.DatosGrabados, nullptr);
    EXPECT_EQ(read(*form.DatosGrabados, "LF_COM", "COM_NUM_REGISTRO"), "1");
    const auto saved = stored(1);
    EXPECT_EQ(read(*saved, "LF_COM", "COM_NOMBRE"), "GOMEZ RUIZ ANA");
    EXPECT_EQ(read(*saved, "LF_COM", "COM_MODIFICADO_PAN"), "X");
}

TEST_F(InvoiceEntryTest, NextWithAGraveFindingStaysOnOKAndDropsTheEditsOnCancel)
{
    store(1);
    store(2, "SEGUNDO CLIENTE SL");
    window.selected = 0;
    {
        // OK: the form stays on the record with its edits, nothing saved.
        F_FACTURA form;
        open(form, 1);
        retype(form, 5, "F-EDITADA");
        retype(form, 4, "");
        testsupport::ui().answerMessage(platform::vb::OK);
        click(control(form, "cmdMover", 1));
        ASSERT_FALSE(testsupport::ui().boxes().empty());
        EXPECT_EQ(testsupport::ui().boxes().back().style, platform::vb::OKCancel | platform::vb::Critical);
        EXPECT_TRUE(window.calls.empty());
        EXPECT_EQ(text(box(form, 5)), "F-EDITADA");
        EXPECT_EQ(text(box(form, 4)), "");
        EXPECT_EQ(read(*form.Datos, "LF_COM", "COM_NUM_REGISTRO"), "1");
        EXPECT_EQ(read(*stored(1), "LF_COM", "COM_NOMBRE"), "PEREZ LOPEZ JUAN");
        EXPECT_TRUE(control(form, "cmd", 0)->isEnabled());
        form.close();
    }
    {
        // Cancel: the edits are dropped unsaved and the next record is shown.
        testsupport::ui().clear();
        F_FACTURA form;
        open(form, 1);
        retype(form, 5, "F-EDITADA");
        retype(form, 4, "");
        testsupport::ui().answerMessage(platform::vb::Cancel);
        click(control(form, "cmdMover", 1));
        EXPECT_EQ(testsupport::ui().boxes().size(), 1u);
        EXPECT_EQ(window.calls, std::vector<std::string>{"Siguiente 1"});
        EXPECT_EQ(read(*form.Datos, "LF_COM", "COM_NUM_REGISTRO"), "2");
        EXPECT_EQ(text(control(form, "lblNumero", 0)), "2");
        EXPECT_EQ(text(box(form, 4)), "SEGUNDO CLIENTE SL");
        EXPECT_EQ(text(control(form, "lblErrores", 0)), "0");
        const auto first = stored(1);
        EXPECT_EQ(read(*first, "LF_COM", "COM_NOMBRE"), "PEREZ LOPEZ JUAN");
        EXPECT_EQ(read(*first, "LF_COM", "COM_ID_FACTURA"), "F1");
        EXPECT_TRUE(control(form, "cmd", 0)->isEnabled());
        form.close();
        window.calls.clear();
        window.selected = 0;
        testsupport::ui().clear();
    }

    // Corrected, the record is saved and the next one is shown.
    F_FACTURA form;
    open(form, 1);
    retype(form, 4, "NOMBRE EDITADO");
    click(control(form, "cmdMover", 1));
    EXPECT_EQ(window.calls, std::vector<std::string>{"Siguiente 1"});
    EXPECT_EQ(read(*stored(1), "LF_COM", "COM_NOMBRE"), "NOMBRE EDITADO");
    EXPECT_EQ(text(box(form, 4)), "SEGUNDO CLIENTE SL");
    EXPECT_EQ(text(control(form, "lblNumero", 0)), "2");
    // The last row: the form stays on the record it saved.
    click(control(form, "cmdMover", 1));
    EXPECT_EQ(window.calls.back(), "Siguiente 2");
    EXPECT_EQ(text(control(form, "lblNumero", 0)), "2");
    // Cancel closes without handing back the records saved on the way.
    click(control(form, "cmd", 1));
    EXPECT_EQ(form.DatosGrabados, nullptr);
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(InvoiceEntryTest, LeavingAChangedBoxCompletesTheTaxIdentifiers)
{
    store(1);
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {{"123T", "00000123T"}, {"X123T", "X0000123T"}, {"", ""}};
    F_FACTURA form;
    open(form, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        retype(form, 0, QString::fromLatin1(c.typed));
        EXPECT_EQ(text(box(form, 0)), c.shown);
        retype(form, 1, QString::fromLatin1(c.typed));
        EXPECT_EQ(text(box(form, 1)), c.shown);
    }
}

// Picks the code in the pick list once it is open.
// Picks the code once the list is up; the code of the row it opened on is
// kept in openedOn when given.
void pickWhenOpen(const QString& code, QString* openedOn = nullptr)
{
    QTimer::singleShot(0, [code, openedOn] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* grid = dialog->findChild<QTableWidget*>();
        ASSERT_NE(grid, nullptr);
        if (openedOn && grid->item(grid->currentRow(), 0)) *openedOn = grid->item(grid->currentRow(), 0)->text();
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, 0) && grid->item(row, 0)->text() == code) grid->setCurrentCell(row, 0);
        dialog->findChild<QPushButton*>("cmd(0)")->click();
    });
}

// The form has no close box; a closing request of the desktop's (Alt+F4)
// is the Cancel button: closed, nothing saved, nothing handed back.
TEST_F(InvoiceEntryTest, AClosingRequestIsTheCancelButton)
{
    store(1);
    F_FACTURA form;
    open(form, 1);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    retype(form, 4, "NOMBRE EDITADO");
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.DatosGrabados, nullptr);
    EXPECT_NE(read(*stored(1), "LF_COM", "COM_NOMBRE"), "NOMBRE EDITADO");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(InvoiceEntryTest, APickedRateShowsAsTheRateOrAsNoRate)
{
    store(1);
    F_FACTURA form;
    open(form, 1);
    pickWhenOpen("T021000");
    click(control(form, "cmdSel", 1));
    EXPECT_EQ(text(box(form, 9)), "21,00");
    EXPECT_EQ(box(form, 9)->strCodigo(), "T021000");

    // The list opens on the rate the box shows.
    QString openedOn;
    pickWhenOpen("T999999", &openedOn);
    click(control(form, "cmdSel", 1));
    EXPECT_EQ(openedOn, "T021000");
    EXPECT_EQ(text(box(form, 9)), "ST");
    pickWhenOpen("T999999", &openedOn);
    click(control(form, "cmdSel", 1));
    EXPECT_EQ(openedOn, "T999999");
    EXPECT_TRUE(testsupport::ui().boxes().empty());
}

TEST_F(InvoiceEntryTest, RateCodesAndListsFollowTheBookAndTheOperationKey)
{
    struct Text {
        const char* code;
        const char* shown;
        bool sinTipo;  // after the pick, starting from true
    } texts[] = {{"T021000", "21,00", false}, {"T999999", "ST", true}, {"T000000", "", false},
                 {"T04000", "", true},        {"X021000", "", true},   {"T005200", "5,20", false}};
    for (const Text& t : texts) {
        bool sinTipo = true;
        EXPECT_EQ(bookswindowui::invoiceRateText(t.code, sinTipo), t.shown) << t.code;
        EXPECT_EQ(sinTipo, t.sinTipo) << t.code;
    }
    // A rate box's text back to the code its list opens on.
    const std::pair<const char*, const char*> codes[] = {
        {"21,00", "T021000"}, {" st ", "T999999"}, {"5,2", "T005200"}, {"", ""}, {"abc", ""}};
    for (const auto& [shown, code] : codes) EXPECT_EQ(bookswindowui::invoiceRateCode(shown), code) << shown;
    struct List {
        const char* object;
        bool igic;
        const char* key;
        const char* list;
    } lists[] = {
        {"LF_REC", false, "", "LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS"},
        {"LF_REC", false, "J", "LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS_BJ"},
        {"LF_REC", true, "J", "LISTA_TIPOS_IMPOSITIVOS_IGIC_BJ"},
        {"LF_EXP", false, "5", "LISTA_TIPOS_IMPOSITIVOS_XUQ_BJ"},
        {"LF_EXP", false, "b", "LISTA_TIPOS_IMPOSITIVOS_XUQ"},
        {"LF_BIN", false, "B", "LISTA_TIPOS_IMPOSITIVOS_XUQ"},
        {"LF_BIN", true, "J", "LISTA_TIPOS_IMPOSITIVOS_IGIC"},
    };
    for (const List& l : lists)
        EXPECT_EQ(bookswindowui::invoiceRateList(l.object, l.igic, l.key), l.list) << l.object << " " << l.key;
}

TEST_F(InvoiceEntryTest, AWarningColoursItsLabelAndStillSaves)
{
    struct Case {
        const char* object;
        std::int32_t tab;
    } cases[] = {{"LF_EXP", 1}, {"LF_REC", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        window.object = c.object;
        window.tab = c.tab;
        window.rows.clear();
        store(static_cast<std::int32_t>(c.tab));
        F_FACTURA form;
        open(form, c.tab);
        // A tax identifier whose check character is wrong is only a warning.
        retype(form, 0, "12345678A");
        EXPECT_EQ(text(control(form, "lblErrores", 0)), "0");
        EXPECT_NE(text(control(form, "lblErrores", 1)), "0");
        QLabel* nif = control<QLabel>(form, "lbl", 0);
        EXPECT_EQ(fore(nif), bookswindowui::clsControlCampos::ColorAviso);
        EXPECT_FALSE(nif->font().underline());
        EXPECT_EQ(fore(control(form, "lbl", 2)), fore(control(form, "lbl", 3)));
        EXPECT_NE(text(control(form, "cmdMensajes", 0)).find(": "), std::string::npos);
        keepShot(form, std::string("warning-") + c.object);

        const bool received = std::string(c.object) == "LF_REC";
        if (received) control<QCheckBox>(form, "chkMC", 205)->setChecked(true);
        click(control(form, "cmd", 0));
        EXPECT_TRUE(testsupport::ui().boxes().empty());
        ASSERT_NE(form.DatosGrabados, nullptr);
        const auto saved = stored(c.tab);
        EXPECT_EQ(read(*saved, "LF_COM", "COM_NIF"), "12345678A");
        if (received) {
            EXPECT_EQ(read(*saved, "LF_REC", "REC_CUOTA_DEDUCIBLE_MANUAL"), "S");
        }
    }
}

// The messages button hands the last validation's list to the errors
// window the program installs, the form as its owner.
TEST_F(InvoiceEntryTest, TheMessagesButtonShowsTheLastValidationsFindings)
{
    store(1);
    std::vector<std::pair<QWidget*, std::shared_ptr<clsListaErrores>>> shownLists;
    bookswindowui::booksWindowServices().mostrarMensajesFactura = [&](QWidget* owner,
                                                                      std::shared_ptr<clsListaErrores> list) {
        shownLists.emplace_back(owner, std::move(list));
    };
    F_FACTURA form;
    open(form, 1);
    QWidget* messages = control(form, "cmdMensajes", 0);
    EXPECT_FALSE(messages->isEnabled());
    retype(form, 4, "");
    ASSERT_TRUE(messages->isEnabled());
    click(messages);
    ASSERT_EQ(shownLists.size(), 1u);
    EXPECT_EQ(shownLists[0].first, &form);
    ASSERT_TRUE(shownLists[0].second && shownLists[0].second->colErrores());
    EXPECT_EQ(text(messages).substr(text(messages).rfind(' ') + 1),
              std::to_string(shownLists[0].second->colErrores()->count()));
    EXPECT_GE(shownLists[0].second->lng_NumErroresGraves_Rapida(), 1);
    bookswindowui::booksWindowServices().mostrarMensajesFactura = nullptr;
    form.close();
}

// An impossible date typed in a date box stays as typed when the box is
// left, and the finding is the date's own, not a missing value.
TEST_F(InvoiceEntryTest, AnImpossibleDateIsKeptWithItsOwnFinding)
{
    store(1);
    std::shared_ptr<clsListaErrores> findings;
    bookswindowui::booksWindowServices().mostrarMensajesFactura = [&](QWidget*, std::shared_ptr<clsListaErrores> list) {
        findings = std::move(list);
    };
    F_FACTURA form;
    open(form, 1);
    retype(form, 6, "31/02/2014");
    EXPECT_EQ(text(box(form, 6)), "31/02/2014");
    EXPECT_EQ(text(control(form, "lblErrores", 0)), "1");
    click(control(form, "cmdMensajes", 0));
    ASSERT_TRUE(findings);
    std::vector<std::pair<std::int32_t, std::string>> codes;
    for (std::int32_t i = 1; i <= findings->lngNumElementosRegistrados(); ++i)
        if (const auto entry = findings->objRegistro(i)) codes.emplace_back(entry->lngCodigo, entry->objCampo->strNombre);
    EXPECT_EQ(codes, (std::vector<std::pair<std::int32_t, std::string>>{{105, "COM_FECHA_EXPEDICION"}}));

    // Accept refuses it with that message; nothing is saved.
    testsupport::ui().answerMessage(platform::vb::OK);
    click(control(form, "cmd", 0));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_NE(testsupport::ui().boxes().back().text.find("dd/mm/aaaa"), std::string::npos)
        << testsupport::ui().boxes().back().text;
    EXPECT_EQ(text(box(form, 6)), "31/02/2014");
    EXPECT_EQ(read(*stored(1), "LF_COM", "COM_FECHA_EXPEDICION"), read(*form.Datos, "LF_COM", "COM_FECHA_EXPEDICION"));
    bookswindowui::booksWindowServices().mostrarMensajesFactura = nullptr;
    form.close();
}

TEST_F(InvoiceEntryTest, DisbursementsAreSavedWithoutAmounts)
{
    store(1);
    F_FACTURA form;
    open(form, 1);
    auto* disbursements = control<QCheckBox>(form, "chkEsp", 0);
    ASSERT_TRUE(disbursements->isEnabled());
    disbursements->setChecked(true);
    EXPECT_FALSE(box(form, 8)->innerBox()->isEnabled());
    EXPECT_FALSE(control(form, "cmdSel", 1)->isEnabled());
    click(control(form, "cmd", 0));
    ASSERT_NE(form.DatosGrabados, nullptr) << (testsupport::ui().boxes().empty() ? "" : testsupport::ui().boxes().back().text);
    const auto saved = stored(1);
    EXPECT_EQ(read(*saved, "LF_COM", "COM_SUPLIDOS"), "X");
    for (const char* amount : {"COM_BASE_IMPONIBLE", "COM_TIPO_IMPOSITIVO", "COM_CUOTA_IMPUESTO",
                               "COM_IMPORTE_TOTAL_FACTURA", "COM_BASE_IMPONIBLE_COSTE"})
        EXPECT_EQ(read(*saved, "LF_COM", amount), "0") << amount;
}

// A stored value the program cannot read is the form's grave finding of its
// field, as the generation of the official file tells it, until the field
// shows something else; the next record is the next record's own.
TEST_F(InvoiceEntryTest, AValueThatCannotBeReadIsAGraveFindingOfItsField)
{
    struct Case {
        const char* what;
        const char* column;
        const char* stored;
        const char* shown;  // the bytes as the finding shows them
    };
    const Case cases[] = {
        {"invalid UTF-8 in a name", "COM_NOMBRE", "CAST(X'50524F5645B3' AS TEXT)", "PROVE\\xB3"},
        {"invalid UTF-8 in an invoice identifier", "COM_ID_FACTURA", "CAST(X'462D30B331' AS TEXT)", "F-0\\xB31"},
        {"text in an amount", "COM_BASE_IMPONIBLE", "'500 EUR'", "500 EUR"},
        {"text in a whole number", "EXP_NUM_FACTURAS", "'uno'", "uno"},
        {"an empty book letter", "COM_TIPO_LIBRO", "''", ""},
        {"an unknown book letter", "COM_TIPO_LIBRO", "'X'", "X"},
        {"a date that is no date", "COM_FECHA_EXPEDICION", "'2014-1-5'", "2014-1-5"},
    };
    store(1);
    store(2);
    std::shared_ptr<clsListaErrores> shown;
    bookswindowui::booksWindowServices().mostrarMensajesFactura = [&](QWidget*, std::shared_ptr<clsListaErrores> list) {
        shown = std::move(list);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::Error error;
        ASSERT_TRUE(book.Dtb()->executeNative("SAVEPOINT damage", error));
        ASSERT_TRUE(book.Dtb()->executeNative(std::string("UPDATE XUQTDAT_LF_EXP SET ") + c.column + " = " + c.stored +
                                                  " WHERE COM_NUM_REGISTRO = 1",
                                              error));
        window.selected = 0;
        F_FACTURA form;
        open(form, 1);
        EXPECT_NE(text(control(form, "lblErrores", 0)), "0");
        shown.reset();
        click(control(form, "cmdMensajes", 0));
        ASSERT_TRUE(shown);
        std::shared_ptr<clsPropiedadesError> finding;
        for (std::int32_t n = 1; n <= shown->lngNumErrores(); ++n) {
            auto entry = shown->objPropiedadesRegistro(n, bookswindowui::shellServices().errores.get(), "C");
            if (entry && entry->strError_Codigo == rules::kErrorValorIlegible) finding = entry;
        }
        ASSERT_TRUE(finding);
        EXPECT_EQ(finding->strObjeto_Index, "1");
        EXPECT_EQ(finding->strCampo_Nombre, c.column);
        EXPECT_EQ(finding->strTextoComplementario, std::string("Valor guardado: \"") + c.shown + "\"");
        // Next refuses the record with that finding; Cancel moves on, and the
        // next record is read as it is.
        // The book letter is not on the form: saving writes the book's own,
        // so Next saves the record without a box.
        const bool letter = std::string(c.column) == "COM_TIPO_LIBRO";
        if (!letter) testsupport::ui().answerMessage(platform::vb::Cancel);
        click(control(form, "cmdMover", 1));
        ASSERT_EQ(testsupport::ui().boxes().size(), letter ? 0u : 1u);
        if (!letter) {
            EXPECT_NE(testsupport::ui().boxes()[0].text.find(std::string("\"") + c.shown + "\""), std::string::npos)
                << testsupport::ui().boxes()[0].text;
        }
        EXPECT_EQ(read(*form.Datos, "LF_COM", "COM_NUM_REGISTRO"), "2");
        EXPECT_EQ(text(control(form, "lblErrores", 0)), "0");
        form.close();
        ASSERT_TRUE(book.Dtb()->executeNative("ROLLBACK TO damage", error));
        ASSERT_TRUE(book.Dtb()->executeNative("RELEASE damage", error));
        testsupport::ui().clear();
    }
    bookswindowui::booksWindowServices().mostrarMensajesFactura = nullptr;
}

// Retyped, the field no longer holds what could not be read: the record saves.
TEST_F(InvoiceEntryTest, AnUnreadableValueRetypedSavesTheRecord)
{
    store(1);
    db::Error error;
    ASSERT_TRUE(book.Dtb()->executeNative(
        "UPDATE XUQTDAT_LF_EXP SET COM_NOMBRE = CAST(X'50524F5645B3' AS TEXT) WHERE COM_NUM_REGISTRO = 1", error));
    F_FACTURA form;
    open(form, 1);
    EXPECT_NE(text(control(form, "lblErrores", 0)), "0");
    testsupport::ui().answerMessage(platform::vb::OK);
    click(control(form, "cmd", 0));
    ASSERT_EQ(testsupport::ui().boxes().size(), 1u);
    EXPECT_EQ(testsupport::ui().boxes().back().title, "Facturas Emitidas");
    EXPECT_NE(testsupport::ui().boxes().back().text.find("se puede leer"), std::string::npos);
    EXPECT_TRUE(form.isVisible());
    retype(form, 4, "PROVEEDOR SA");
    EXPECT_EQ(text(control(form, "lblErrores", 0)), "0");
    click(control(form, "cmd", 0));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(read(*stored(1), "LF_COM", "COM_NOMBRE"), "PROVEEDOR SA");
}

}  // namespace
}  // namespace bookswindowtest
