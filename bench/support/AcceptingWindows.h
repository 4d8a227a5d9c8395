// The filing's windows answered as a user filing into PDF answers them, for
// the programs that file returns without a screen (the filing benchmark and
// the differential driver). Header only: bench_support itself links no filing.
#pragma once

#include <string>

#include "filing/FilingWindows.h"
#include "filing/PrintOptions.h"

namespace benchsupport {

class AcceptingWindows final : public filing::FilingWindows {
public:
    // The print options dialog accepted: one copy for the taxpayer, one for
    // the administration, the forms in the PDF file the dialog proposes.
    void showPrintOptions(filing::PrintOptions& options) override
    {
        options.booAceptarPulsado = true;
        options.strValorParametro("INT", "1");
        options.strValorParametro("ADM", "1");
        options.strValorParametro("IMP", "");
        options.strValorParametro("FICPDF", options.strFicPDF);
        options.strValorParametro("ABRIRPDF", "N");
        pdf = options.strFicPDF;
        internet = options.strValorParametro("FIN");
    }
    // Only a log with grave findings is shown.
    void showTextFile(const std::string&) override { shownLog = true; }
    bool askOnlineService(const std::string&, const std::string&, const std::string&, const std::string&,
                          const std::string&) override
    {
        return false;
    }
    std::string pdf, internet;  // the files the last filing was told to make
    bool shownLog = false;
};

}  // namespace benchsupport
