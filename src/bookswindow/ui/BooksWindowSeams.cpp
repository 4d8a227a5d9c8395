// The books window's seams.
#include "bookswindow/ui/BooksWindowSeams.h"

#include <utility>

#include <QLabel>
#include <QStyle>

#include "bookswindow/ui/F_FACTURA.h"
#include "bookswindow/ui/F_FACTURAS.h"

namespace bookswindowui {

// Keeps the one set of callbacks through which the books window reaches other windows, and opens
// the entry form on a record. The set is a static built empty on first use; installing replaces it
// whole, so a part missing from the new set becomes empty. For an opening, the books window is
// wrapped in an adapter that forwards the form's calls to it.
BooksWindowServices& booksWindowServices()
{
    static BooksWindowServices services;
    return services;
}

void installBooksWindowServices(BooksWindowServices services) { booksWindowServices() = std::move(services); }

namespace {

// The entry form's view of the books window that opened it.
class VentanaLibros : public InvoiceBooksWindow {
public:
    explicit VentanaLibros(F_FACTURAS& p_Ventana) : m_Ventana(p_Ventana) {}
    std::string strObjeto(std::int32_t p_lngApartado) override { return m_Ventana.strObjeto(p_lngApartado); }
    bool booIGIC(std::int32_t p_lngApartado) override { return m_Ventana.booIGIC(p_lngApartado); }
    std::int32_t lngApartadoGenerico() override { return m_Ventana.lngApartadoGenerico(); }
    std::string strTituloApartado() override
    {
        // Only tabs 1 to 4 have a caption to read; another value gives an empty title without
        // calling lbl.
        const std::int32_t tab = m_Ventana.lngApartadoGenerico();
        return tab >= 1 && tab <= 4 ? m_Ventana.lbl(tab)->text().toStdString() : std::string();
    }
    QPixmap imgApartado() override { return m_Ventana.style()->standardIcon(QStyle::SP_FileIcon).pixmap(32, 32); }
    void Siguiente(std::int32_t p_lngNumRegistro) override { m_Ventana.Siguiente(p_lngNumRegistro); }
    void Anterior(std::int32_t p_lngNumRegistro) override { m_Ventana.Anterior(p_lngNumRegistro); }
    void DatosElementoSeleccionado(std::string& p_strObjeto, std::int32_t& p_lngNumRegistro, bool& p_booIGIC) override
    {
        m_Ventana.DatosElementoSeleccionado(p_strObjeto, p_lngNumRegistro, p_booIGIC);
    }
    // A borrowed pointer: the books window keeps ownership.
    books::clsLibroFacturas* objLF() override { return m_Ventana.objLF.get(); }

private:
    F_FACTURAS& m_Ventana;
};

}  // namespace

runtime::CollectionPtr AbrirFacturaEnFormulario(AperturaFactura& p_Apertura)
{
    // Must outlive the form, which holds its address; exec returns only once the form has closed.
    // The request's frmFacturas is dereferenced here and must not be null.
    VentanaLibros window(*p_Apertura.frmFacturas);
    F_FACTURA form(p_Apertura.frmFacturas);
    form.booAlta = p_Apertura.booAlta;
    form.Datos = p_Apertura.Datos;
    form.frmFacturas = &window;
    form.lngEjercicio = p_Apertura.lngEjercicio;
    form.exec();
    return form.DatosGrabados;
}

}  // namespace bookswindowui
