#include "InvoiceEntryFixture.h"

#include "bookswindow/InvoicesFixture.h"

#include "books/BookServices.h"
#include "books/clsControlTiposRecargo.h"
#include "books/clsFactura.h"
#include "bookswindow/ui/ShellServices.h"
#include "bookswindow/ui/clsControlCampos.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "objects/clsgestorObjetos.h"
#include "rules/ValidationEngineInstall.h"

namespace bookswindowtest {

runtime::Currency cur(const char* text)
{
    runtime::Currency value;
    EXPECT_TRUE(runtime::Currency::fromText(text, value)) << text;
    return value;
}

// Any object not named here, LF_EXP among them, gets the issued invoices title. Tests compare it
// with the title of the form's message boxes.
std::string StandInWindow::strTituloApartado()
{
    if (object == "LF_REC") return "Facturas Recibidas";
    if (object == "LF_BIN") return "Bienes de Inversión";
    if (object == "LF_OPI") return "Operaciones Intracomunitarias";
    return "Facturas Emitidas";
}

// With nothing selected the object is empty and the number 0, but the igic flag is still handed
// over.
void StandInWindow::DatosElementoSeleccionado(std::string& o, std::int32_t& n, bool& i)
{
    o = selected < 0 ? std::string() : object;
    n = selected < 0 ? 0 : rows[selected];
    i = igic;
}

// The step counts from the row holding the given number, not from the current selection. With rows
// 1 and 2, Siguiente 1 selects index 1; Siguiente 2 aims at index 2, past the end, and leaves the
// selection alone. The call is recorded either way, so a test can see a request that moved
// nothing.
void StandInWindow::move(std::int32_t number, int step, const char* name)
{
    calls.push_back(std::string(name) + " " + std::to_string(number));
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r] == number) {
            // The index is made signed before the step is added, so that going back from row 0
            // gives -1 and fails the range check.
            const int target = static_cast<int>(r) + step;
            if (target >= 0 && target < static_cast<int>(rows.size())) selected = target;
        }
}

void InvoiceEntryTest::SetUp()
{
    InvoiceFormsTest::SetUp();
    const std::string reference = (testsupport::programFolder() / "TQ340R14.MDB").string();
    // This connection is local to SetUp, so the relations are loaded from it here, while it is
    // open.
    data::clsInterfazAlmacDAO36 storage;
    ASSERT_TRUE(storage.booConectar(reference, false, true, 2014));
    books::bookServices().recargos = std::make_shared<books::clsControlTiposRecargo>();
    ASSERT_TRUE(books::bookServices().recargos->booCargarRelaciones(*storage.Dtb));
    ASSERT_TRUE(rules::installValidationEngine());
    auto errors = clsGestorErrores::forProgramTables(reference);
    ASSERT_TRUE(errors->booInicializar(2014));
    bookswindowui::shellServices().errores = errors;

    ASSERT_TRUE(book.booAbrir(copyTemplate("D340_2014_ENTRADA.MDB")));
    // The year set here agrees with the 2014 given to the form in open and with the invoice date
    // that store writes.
    book.colDatosDeclarante = instance("DECLARANTE");
    set(*book.colDatosDeclarante, "DECLARANTE", "NIF", runtime::Variant("B12345674"));
    book.colDatosDeclaracion = instance("DECLARACION");
    set(*book.colDatosDeclaracion, "DECLARACION", "EJERCICIO", runtime::Variant::makeLong(2014));
    set(*book.colDatosDeclaracion, "DECLARACION", "PERIODO", runtime::Variant("1T"));
    window.book = &book;
    if (const char* language = std::getenv("OSTRELO_SHOTS_LANGUAGE")) setLanguage(language);
}

void InvoiceEntryTest::TearDown()
{
    // The book is closed before the base class tears down its part.
    book.Cerrar();
    InvoiceFormsTest::TearDown();
}

// Failures are reported with EXPECT, since the ASSERT macros return without a value and cannot be
// used in a function that returns one.
runtime::CollectionPtr InvoiceEntryTest::instance(const std::string& object)
{
    auto values = runtime::Collection::create();
    EXPECT_TRUE(books::bookServices().objetos->booCrearObjeto(object, *values)) << object;
    return values;
}

void InvoiceEntryTest::set(runtime::Collection& inst, const std::string& object, const std::string& property,
                           const runtime::Variant& value)
{
    EXPECT_TRUE(books::bookServices().objetos->AsignarValor(object, property, value, inst))
        << object << "." << property;
}

// The object must already be in the data, as it is after booBAS_MEM; this overload looks it up and
// does not create it.
void InvoiceEntryTest::set(const runtime::CollectionPtr& data, const std::string& object,
                           const std::string& property, const runtime::Variant& value)
{
    set(*data->find(object)->collectionPtr(), object, property, value);
}

// Converts whatever type the property holds to text, so numbers and strings are compared alike: a
// record number of 1 reads as "1".
std::string InvoiceEntryTest::read(const runtime::Collection& data, const std::string& object,
                                   const std::string& property)
{
    runtime::Variant value;
    EXPECT_TRUE(data.find(object)->collectionPtr()->item(property, value)) << object << "." << property;
    std::string text;
    value.toString(text);
    return text;
}

// Reading record 0 with a number as the last argument gives a blank record with that number, which
// is then filled and saved. The amounts agree with each other: 21 % of 100 is 21, and the total is
// 121. The number is appended to the window's rows only after a successful save, so store records
// in ascending order to keep the rows sorted.
void InvoiceEntryTest::store(std::int32_t number, const char* name)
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

runtime::CollectionPtr InvoiceEntryTest::stored(std::int32_t number)
{
    auto data = runtime::Collection::create();
    EXPECT_TRUE(books::clsFactura().booBAS_MEM(window.object, window.igic, number, *book.Dtb(), *data));
    return data;
}

void InvoiceEntryTest::open(bookswindowui::F_FACTURA& form, std::int32_t number, std::int32_t next)
{
    auto data = runtime::Collection::create();
    books::clsFactura().booBAS_MEM(window.object, window.igic, number, *book.Dtb(), *data, next);
    // Number 0 marks a new record, and next then supplies its number. The form's fields are all
    // set before it is shown.
    form.booAlta = number == 0;
    form.Datos = data;
    form.frmFacturas = &window;
    form.lngEjercicio = 2014;
    show(form);
}

void InvoiceEntryTest::retype(bookswindowui::F_FACTURA& form, int index, const QString& text)
{
    ctlTextBox* target = box(form, index);
    target->innerBox()->setFocus(Qt::TabFocusReason);
    target->innerBox()->selectAll();
    // Typing an empty text would send no keys and leave the selected text in place, so the box is
    // emptied directly.
    if (text.isEmpty())
        target->setText("");
    else
        type(target, text);
    // Leaving the box matters as much as typing: the tests look for completed identifiers and new
    // findings after this point.
    leave(target);
}

// Does nothing unless the variable is set. The language is part of the file name, so shots in two
// languages do not overwrite each other. The folder must exist, as saving does not create it.
void InvoiceEntryTest::keepShot(QWidget& form, const std::string& name)
{
    if (const char* folder = std::getenv("OSTRELO_SHOTS"))
        form.grab().save(QString::fromStdString(std::string(folder) + "/" + name + "-" + books::bookServices().idioma +
                                                ".png"));
}

// Gives the colour in the same form as ColorGrave and ColorAviso, so that tests can compare them
// directly.
std::int32_t InvoiceEntryTest::fore(const QWidget* label) { return bookswindowui::clsControlCampos::lngColor(label, false); }

}  // namespace bookswindowtest
