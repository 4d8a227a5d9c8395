// Laid out in twips as drawn, on a light grey frame; its texts are its own.
#include "viewer/ui/F_IMP_SEL.h"

#include <QColor>
#include <QFrame>
#include <QLabel>

#include "base/ui/ControlNames.h"
#include "base/ui/PrinterList.h"

namespace viewerui {

namespace {

const baseui::SeleccionImpresora::Disposicion kDisposicion{
    .ancho = 4650,
    .alto = 1860,
    .fra = {0, 0, 4635, 1245},
    .lbl0 = {360, 120, 4125, 225},
    .cbo = {360, 360, 3735, 330},
    .lbl1 = {915, 870, 1845, 225},
    .txt1 = {2550, 810, 630, 300},
    .lbl4 = {3195, 855, 1005, 195},
    .cmd0 = {2385, 1395, 1095, 375},
    .cmd1 = {3510, 1395, 1095, 375},
};

bool euskera(const std::string& p_strIdioma) { return p_strIdioma == "E"; }

}  // namespace

F_IMP_SEL::F_IMP_SEL(QWidget* parent) : baseui::SeleccionImpresora(kDisposicion, parent)
{
    baseui::setBackColour(Fra0, QColor(0xE0, 0xE0, 0xE0));
}

baseui::SeleccionImpresora::Textos F_IMP_SEL::textos() const
{
    if (euskera(strIdioma))
        return {"Onartu", "Utzi", "Kopiak", "Datuak inprimatzeko erabili nahi duzun inprimagailua aukeratu"};
    return {"Aceptar", "Cancelar", "Copias", "Seleccione la impresora en la que desea imprimir los datos"};
}

std::string F_IMP_SEL::strCeroCopias() const
{
    return euskera(strIdioma) ? "0 aldaki inprimatzeko eskatu duzu" : "El número de copias no puede ser 0";
}

QString F_IMP_SEL::strImpresoraActual() const { return baseui::currentPrinter(); }

void F_IMP_SEL::TextosPuestos()
{
    // The drawn dialog's face is of 6.75 points: the prompt goes down to it
    // only where it would not fit otherwise.
    baseui::fitLabelText(Lbl[0], 6.75);
}

}  // namespace viewerui
