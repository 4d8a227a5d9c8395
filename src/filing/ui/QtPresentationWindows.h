// The filing windows with the error tree window, the payment-form notice,
// the change of payment form and the online-filing question behind their seams. The program installs them once its
// QApplication exists, in place of installQtFilingWindows.
#pragma once

#include "filing/ui/QtFilingWindows.h"

namespace filingui {

class QtPresentationWindows : public QtFilingWindows {
public:
    bool askOnlineService(const std::string& p_strIdioma, const std::string& p_strPregunta,
                          const std::string& p_strCheck, const std::string& p_strAviso,
                          const std::string& p_strFicheroIni) override;
    void showPaymentNotice(filing::AvisoFormaPago& p_Aviso) override;
    void showChangePaymentForm(filing::CambioFormaPago& p_Cambio) override;
};

void installQtPresentationWindows();

}  // namespace filingui
