// What the entry-form tests share: a copy of the book database template
// with a return's declarant and header, the return validation engine and the
// error catalogue of the shipped reference database, and a stand-in for the
// books window that opens the form.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <QPixmap>
#include <QString>

#include "InvoiceFormsFixture.h"

#include "base/ui/ctlTextBox.h"
#include "books/clsLibroFacturas.h"
#include "bookswindow/ui/F_FACTURA.h"
#include "runtime/Collection.h"
#include "runtime/Currency.h"

namespace bookswindowtest {

runtime::Currency cur(const char* text);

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
    std::string strTituloApartado() override;
    QPixmap imgApartado() override { return QPixmap(); }
    void Siguiente(std::int32_t number) override { move(number, +1, "Siguiente"); }
    void Anterior(std::int32_t number) override { move(number, -1, "Anterior"); }
    void DatosElementoSeleccionado(std::string& o, std::int32_t& n, bool& i) override;
    books::clsLibroFacturas* objLF() override { return book; }

private:
    void move(std::int32_t number, int step, const char* name);
};

class InvoiceEntryTest : public InvoiceFormsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    runtime::CollectionPtr instance(const std::string& object);
    static void set(runtime::Collection& inst, const std::string& object, const std::string& property,
                    const runtime::Variant& value);
    static void set(const runtime::CollectionPtr& data, const std::string& object, const std::string& property,
                    const runtime::Variant& value);
    static std::string read(const runtime::Collection& data, const std::string& object, const std::string& property);

    // A clean record of the window's book with that number, saved in the book.
    void store(std::int32_t number, const char* name = "PEREZ LOPEZ JUAN");
    // The record of that number as the book holds it.
    runtime::CollectionPtr stored(std::int32_t number);
    // Opens the form on record n (0: a new record numbered next).
    void open(bookswindowui::F_FACTURA& form, std::int32_t number, std::int32_t next = 0);
    ctlTextBox* box(bookswindowui::F_FACTURA& form, int index) { return control<ctlTextBox>(form, "txt", index); }
    // Selects the box's text, types over it and leaves the box.
    void retype(bookswindowui::F_FACTURA& form, int index, const QString& text);
    // With OSTRELO_SHOTS set to a folder, the form as drawn, for looking at it
    // (OSTRELO_SHOTS_LANGUAGE "E" draws it in Basque).
    static void keepShot(QWidget& form, const std::string& name);
    static std::int32_t fore(const QWidget* label);

    books::clsLibroFacturas book;
    StandInWindow window;
};

}  // namespace bookswindowtest
