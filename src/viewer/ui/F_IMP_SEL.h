// The viewer's print-selection dialog: the printer and the number of copies
// before the viewer prints, with its own texts in both languages. It prints
// nothing itself; the viewer reads the choice once it has closed.
#pragma once

#include <string>

#include "base/ui/SeleccionImpresora.h"

namespace viewerui {

class F_IMP_SEL : public baseui::SeleccionImpresora {
    Q_OBJECT
public:
    explicit F_IMP_SEL(QWidget* parent = nullptr);

protected:
    Textos textos() const override;
    std::string strCeroCopias() const override;
    QString strImpresoraActual() const override;
    void TextosPuestos() override;
};

}  // namespace viewerui
