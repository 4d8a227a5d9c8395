// Laid out in twips as drawn; the texts are the message table's.
#include "listings/ui/F_IMP_SEL.h"

#include <QComboBox>
#include <QLabel>

#include "books/BookServices.h"
#include "listings/ui/ListingPrinter.h"
#include "messages/clsGestorMensajes.h"
#include "platform/Failure.h"

namespace {

// Each rectangle is left, top, width, height. Those from lbl0 to txt1 count from the corner of
// fra, the buttons from the dialog's: cmd1 ends at 3990 + 1290 = 5280, level with fra's right edge
// at 120 + 5160.
const baseui::SeleccionImpresora::Disposicion kDisposicion{
    .ancho = 5400,
    .alto = 2160,
    .fra = {120, 60, 5160, 1440},
    .lbl0 = {0, 60, 5160, 420},
    .cbo = {0, 540, 5160, 330},
    .lbl1 = {0, 1050, 1200, 300},
    .txt1 = {1260, 1005, 540, 330},
    .lbl4 = {0, 0, 0, 0},
    .cmd0 = {2520, 1620, 1290, 390},
    .cmd1 = {3990, 1620, 1290, 390},
};

}  // namespace

// While the base constructor runs, virtual calls do not yet reach the overrides below.
F_IMP_SEL::F_IMP_SEL(QWidget* parent) : baseui::SeleccionImpresora(kDisposicion, parent)
{
    setWindowTitle("#");
    Lbl[0]->setWordWrap(true);
    cboImpresoras->setProperty("Tag", "IMPRESORA");
}

baseui::SeleccionImpresora::Textos F_IMP_SEL::textos() const
{
    const auto& messages = books::bookServices().mensajes;
    // Without the message table this raises a failure, whereas strCeroCopias falls back to an
    // empty text.
    if (!messages) platform::raiseFailure(runtime::err::ObjectNotSet);
    const auto text = [&](int p_intNumero) {
        return QString::fromStdString(messages->strMensaje("IMP", p_intNumero, strIdioma));
    };
    // Filled by position, so the order must follow the members of Textos.
    return {text(1), text(2), text(3), text(4)};
}

std::string F_IMP_SEL::strCeroCopias() const
{
    const auto& messages = books::bookServices().mensajes;
    return messages ? messages->strMensaje("IMP", 5, strIdioma) : std::string();
}

QString F_IMP_SEL::strImpresoraActual() const
{
    return QString::fromStdString(listingsui::currentPrinterName());
}
