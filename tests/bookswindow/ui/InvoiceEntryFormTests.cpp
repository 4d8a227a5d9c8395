// The invoice entry form over a copy of the book database template, with the
// return validation engine behind it and a stand-in for the books window:
// layout by book, a record shown, edited, refused with its message and
// accepted, moving to the next record, the identifiers normalised on leaving
// a box, the rate pick list, and the labels coloured by severity.
#include <cstdlib>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "InvoiceFormsFixture.h"
#include "bookswindow/InvoicesFixture.h"

#include "books/BookServices.h"
#include "books/clsControlTiposRecargo.h"
#include "books/clsFactura.h"
#include "books/clsGestorLibros.h"
#include "books/clsLibroFacturas.h"
#include "bookswindow/ui/F_FACTURA.h"
#include "bookswindow/ui/InvoiceEntryLayout.h"
#include "bookswindow/ui/ShellServices.h"
#include "bookswindow/ui/clsControlCampos.h"
#include "base/ui/ctlTextBox.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UserInterface.h"
#include "platform/db/Database.h"
#include "rules/ValidationEngineInstall.h"
#include "runtime/Currency.h"

namespace {

using bookswindowui::F_FACTURA;

runtime::Currency cur(const char* text)
{
    runtime::Currency value;
    runtime::Currency::fromText(text, value);
    return value;
}

// The books window as the form sees it: one panel of one book, its rows in
// number order, the selection moved by Siguiente and Anterior.
class StandInWindow : public bookswindowui::InvoiceBooksWindow {
public:
    std::string object = "LF_EXP";
    bool igic = false;
    std::int32_t tab = 1;
    std::vector<std::int32_t> rows;
    int selected = -1;
    std::vector<std::string> calls;
    books::clsLibroFacturas* book = nullptr;

    std::string strObjeto(std::int32_t) override { return object; }
    bool booIGIC(std::int32_t) override { return igic; }
    std::int32_t lngApartadoGenerico() override { return tab; }
    std::string strTituloApartado() override { return "Facturas Emitidas"; }
    QPixmap imgApartado() override { return QPixmap(); }
    void Siguiente(std::int32_t number) override { move(number, +1, "Siguiente"); }
    void Anterior(std::int32_t number) override { move(number, -1, "Anterior"); }
    void DatosElementoSeleccionado(std::string& o, std::int32_t& n, bool& i) override
    {
        o = selected < 0 ? std::string() : object;
        n = selected < 0 ? 0 : rows[selected];
        i = igic;
    }
    books::clsLibroFacturas* objLF() override { return book; }

private:
    void move(std::int32_t number, int step, const char* name)
    {
        calls.push_back(std::string(name) + " " + std::to_string(number));
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r] == number) {
                const int target = static_cast<int>(r) + step;
                if (target >= 0 && target < static_cast<int>(rows.size())) selected = target;
            }
    }
};

class InvoiceEntryTest : public bookswindowtest::InvoiceFormsTest {
protected:
    void SetUp() override
    {
        InvoiceFormsTest::SetUp();
        const std::string reference = (testsupport::programFolder() / "TQ340R14.MDB").string();
        data::clsInterfazAlmacDAO36 storage;
        ASSERT_TRUE(storage.booConectar(reference, false, true, 2014));
        books::bookServices().recargos = std::make_shared<books::clsControlTiposRecargo>();
        ASSERT_TRUE(books::bookServices().recargos->booCargarRelaciones(*storage.Dtb));
        ASSERT_TRUE(rules::installValidationEngine());
        auto errors = std::make_shared<clsGestorErrores>();
        errors->strTablaErrores("LISTA_ERRORES");
        errors->strTablaMaestroObjetos("MAESTRO_OBJETOS");
        errors->strTablaObjetos("OBJETOS");
        errors->strBDL(reference);
        ASSERT_TRUE(errors->booInicializar(2014));
        bookswindowui::shellServices().errores = errors;

        ASSERT_TRUE(book.booAbrir(bookswindowtest::copyTemplate("D340_2014_ENTRADA.MDB")));
        book.colDatosDeclarante = instance("DECLARANTE");
        set(*book.colDatosDeclarante, "DECLARANTE", "NIF", runtime::Variant("B12345674"));
        book.colDatosDeclaracion = instance("DECLARACION");
        set(*book.colDatosDeclaracion, "DECLARACION", "EJERCICIO", runtime::Variant::makeLong(2014));
        set(*book.colDatosDeclaracion, "DECLARACION", "PERIODO", runtime::Variant("1T"));
        window.book = &book;
        if (const char* language = std::getenv("OSTRELO_SHOTS_LANGUAGE")) setLanguage(language);
    }
    void TearDown() override
    {
        book.Cerrar();
        InvoiceFormsTest::TearDown();
    }

    runtime::CollectionPtr instance(const std::string& object)
    {
        auto values = runtime::Collection::create();
        EXPECT_TRUE(books::bookServices().objetos->booCrearObjeto(object, *values)) << object;
        return values;
    }
    static void set(runtime::Collection& inst, const std::string& object, const std::string& property,
                    const runtime::Variant& value)
    {
        EXPECT_TRUE(books::bookServices().objetos->AsignarValor(object, property, value, inst))
            << object << "." << property;
    }
    static void set(const runtime::CollectionPtr& data, const std::string& object, const std::string& property,
                    const runtime::Variant& value)
    {
        set(*data->find(object)->collectionPtr(), object, property, value);
    }
    static std::string read(const runtime::Collection& data, const std::string& object, const std::string& property)
    {
        runtime::Variant value;
        EXPECT_TRUE(data.find(object)->collectionPtr()->item(property, value)) << object << "." << property;
        std::string text;
        value.toString(text);
        return text;
    }

    // A clean record of the window's book with that number, saved in the book.
    void store(std::int32_t number, const char* name = "PEREZ LOPEZ JUAN")
    {
        auto data = runtime::Collection::create();
        books::clsFactura factura;
        ASSERT_TRUE(factura.booBAS_MEM(window.object, window.igic, 0, *book.Dtb(), *data, number));
        set(data, "LF_COM", "COM_CLAVE_ID", runtime::Variant::makeLong(1));
        set(data, "LF_COM", "COM_NIF", runtime::Variant("12345678Z"));
        set(data, "LF_COM", "COM_NOMBRE", runtime::Variant(name));
        set(data, "LF_COM", "COM_FECHA_EXPEDICION", runtime::Variant("15-02-2014"));
        set(data, "LF_COM", "COM_ID_FACTURA", runtime::Variant("F" + std::to_string(number)));
        set(data, "LF_COM", "COM_TIPO_IMPOSITIVO", runtime::Variant(cur("21")));
        set(data, "LF_COM", "COM_BASE_IMPONIBLE", runtime::Variant(cur("100")));
        set(data, "LF_COM", "COM_CUOTA_IMPUESTO", runtime::Variant(cur("21")));
        set(data, "LF_COM", "COM_IMPORTE_TOTAL_FACTURA", runtime::Variant(cur("121")));
        ASSERT_TRUE(factura.booMEM_BAS(true, window.object, window.igic, *data, *book.Dtb()));
        window.rows.push_back(number);
    }
    // The record of that number as the book holds it.
    runtime::CollectionPtr stored(std::int32_t number)
    {
        auto data = runtime::Collection::create();
        EXPECT_TRUE(books::clsFactura().booBAS_MEM(window.object, window.igic, number, *book.Dtb(), *data));
        return data;
    }
    // Opens the form on record n (0: a new record numbered next).
    void open(F_FACTURA& form, std::int32_t number, std::int32_t next = 0)
    {
        auto data = runtime::Collection::create();
        books::clsFactura().booBAS_MEM(window.object, window.igic, number, *book.Dtb(), *data, next);
        form.booAlta = number == 0;
        form.Datos = data;
        form.frmFacturas = &window;
        form.lngEjercicio = 2014;
        show(form);
    }
    ctlTextBox* box(F_FACTURA& form, int index) { return control<ctlTextBox>(form, "txt", index); }
    void retype(F_FACTURA& form, int index, const QString& text)
    {
        ctlTextBox* target = box(form, index);
        target->innerBox()->setFocus(Qt::TabFocusReason);
        target->innerBox()->selectAll();
        if (text.isEmpty())
            target->setText("");
        else
            type(target, text);
        leave(target);
    }
    // With OSTRELO_SHOTS set to a folder, the form as drawn, for looking at it
    // (OSTRELO_SHOTS_LANGUAGE "E" draws it in Basque).
    static void keepShot(QWidget& form, const std::string& name)
    {
        if (const char* folder = std::getenv("OSTRELO_SHOTS"))
            form.grab().save(QString::fromStdString(std::string(folder) + "/" + name + "-" +
                                                    books::bookServices().idioma + ".png"));
    }
    static std::int32_t fore(const QWidget* label) { return bookswindowui::clsControlCampos::lngColor(label, false); }

    books::clsLibroFacturas book;
    StandInWindow window;
};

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
        EXPECT_EQ(text(control(form, "lblDescripcion", 14)), c.operationKey ? "Operación habitual" : "Operación habitual");
        form.close();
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

TEST_F(InvoiceEntryTest, NextWithAGraveFindingKeepsTheEditsWhicheverTheAnswer)
{
    store(1);
    store(2, "SEGUNDO CLIENTE SL");
    window.selected = 0;
    for (const int answer : {platform::vb::OK, platform::vb::Cancel}) {
        SCOPED_TRACE(answer);
        F_FACTURA form;
        open(form, 1);
        retype(form, 5, "F-EDITADA");
        retype(form, 4, "");
        testsupport::ui().answerMessage(answer);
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
    EXPECT_EQ(testsupport::ui().boxes().size(), 2u);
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
void pickWhenOpen(const QString& code)
{
    QTimer::singleShot(0, [code] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* grid = dialog->findChild<QTableWidget*>();
        ASSERT_NE(grid, nullptr);
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, 0) && grid->item(row, 0)->text() == code) grid->setCurrentCell(row, 0);
        dialog->findChild<QPushButton*>("cmd(0)")->click();
    });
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

    pickWhenOpen("T999999");
    click(control(form, "cmdSel", 1));
    EXPECT_EQ(text(box(form, 9)), "ST");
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

}  // namespace
