// The Qt windows of the filing manager behind its windows seam. The program
// installs them once its QApplication exists; the payment and online-service
// windows are QtPresentationWindows'.
#pragma once

#include "filing/FilingWindows.h"

namespace filingui {

class QtFilingWindows : public filing::FilingWindows {
public:
    void showPrintOptions(filing::PrintOptions& p_Opciones) override;
    std::unique_ptr<filing::ProgressWindow> createProgressWindow() override;
    bool choosePrinter(const std::string& p_strIdioma, std::string& p_strTitulo, std::string& p_strImpresora,
                       std::int32_t& p_lngCopias) override;
    void showTextFile(const std::string& p_strFichero) override;
    std::unique_ptr<filing::SelectionScreen> createSelectionScreen(clsGesPresentacion& p_Gestor) override;
    void processEvents() override;
    void setBusy(bool p_booOcupado) override;
};

// Installs QtFilingWindows; the previous implementation is dropped.
void installQtFilingWindows();

}  // namespace filingui
