// The invoice entry form: one record of the book current in the books window,
// new or existing, with the fields its book and operation key allow. The
// books window creates it, sets booAlta, Datos, frmFacturas and lngEjercicio,
// shows it modally (exec) and afterwards reads DatosGrabados: null when
// nothing was saved by the Accept that closed it, else the saved record.
//
//     F_FACTURA form(this);
//     form.booAlta = number == 0;
//     form.Datos = record;            // as booBAS_MEM of clsFactura made it
//     form.frmFacturas = this;        // an InvoiceBooksWindow
//     form.lngEjercicio = year;
//     form.exec();
//     if (form.DatosGrabados) ...
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QDialog>
#include <QPixmap>

#include "runtime/Collection.h"

namespace books {
class clsLibroFacturas;
}

namespace bookswindowui {

// What the entry form asks of the books window that opened it. Every
// question is about the window's current panel.
class InvoiceBooksWindow {
public:
    virtual ~InvoiceBooksWindow() = default;

    // The generic book object ("LF_EXP", "LF_REC", "LF_BIN", "LF_OPI") and
    // IGIC flag of the panel; -1 is the current panel.
    virtual std::string strObjeto(std::int32_t p_lngApartado = -1) = 0;
    virtual bool booIGIC(std::int32_t p_lngApartado = -1) = 0;
    // The current section tab, 1 to 4 (issued, received, investment goods,
    // intra-community), and the caption and picture of that tab.
    virtual std::int32_t lngApartadoGenerico() = 0;
    virtual std::string strTituloApartado() = 0;
    virtual QPixmap imgApartado() = 0;

    // Forget the cached state of the record left and move the list's
    // selection to the row after (before) the record of that number.
    virtual void Siguiente(std::int32_t p_lngNumRegistro) = 0;
    virtual void Anterior(std::int32_t p_lngNumRegistro) = 0;
    // The selected row's generic object, record number and IGIC flag; an
    // empty object or number 0 when no row is selected.
    virtual void DatosElementoSeleccionado(std::string& p_strObjeto, std::int32_t& p_lngNumRegistro,
                                           bool& p_booIGIC) = 0;
    // The open book database of the return.
    virtual books::clsLibroFacturas* objLF() = 0;
};

class F_FACTURA : public QDialog {
public:
    explicit F_FACTURA(QWidget* parent = nullptr);
    ~F_FACTURA() override;

    bool booAlta = false;
    std::string strNombre;                      // "F_FACTURA" once loaded
    runtime::CollectionPtr Datos;               // the record: "LF_COM" and the book's object
    runtime::CollectionPtr DatosGrabados;       // set only by a successful save
    InvoiceBooksWindow* frmFacturas = nullptr;  // not owned
    std::int32_t lngEjercicio = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace bookswindowui
