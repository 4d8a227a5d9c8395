// The print-selection dialog of the main program: the printer and the number
// of copies a list is printed with. Its texts are messages "IMP" 1 to 5 in
// the caller's language; the printer first selected is the one the listings
// print on.
#pragma once

#include <string>

#include "base/ui/SeleccionImpresora.h"
#include "runtime/Object.h"

class F_IMP_SEL : public baseui::SeleccionImpresora, public runtime::Object {
    Q_OBJECT
public:
    explicit F_IMP_SEL(QWidget* parent = nullptr);
    std::string typeName() const override { return "F_IMP_SEL"; }

protected:
    Textos textos() const override;
    std::string strCeroCopias() const override;
    QString strImpresoraActual() const override;
};
