// The PDF check over the PDF layer, and its incident record.
#include "filing/B_IMPRESION_PDF.h"

#include "base/QLG_FIC.h"
#include "base/QLG_FINI.h"
#include "platform/Clock.h"
#include "platform/pdf/PdfOutput.h"
#include "runtime/SystemTexts.h"

#include <cstdio>

namespace B_IMPRESION_PDF {

namespace {

std::string twoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

bool booComprobarObjetoPdf()
{
    std::string reason;
    if (pdf::checkPdfOutput(&reason)) return true;
    RegistrarPdfcom(reason);
    return pdf::checkPdfOutput();
}

void RegistrarPdfcom(const std::string& p_strMotivo)
{
    RegistrarIncidenciaPdf(runtime::systemText("filing.pdfUnavailable", {p_strMotivo}));
}

void RegistrarIncidenciaPdf(const std::string& p_strError)
{
    const std::string file = QLG_FIC::strComponerRuta(QLG_FIC::strDirectorioWindows(), "XUQ.INI");
    const runtime::Date now = platform::clock().now();
    QLG_FINI::EscribirClaveIni(file, "ImpresionPDF", "Fecha",
                               std::to_string(now.year()) + "/" + twoDigits(now.month()) + "/" + twoDigits(now.day()));
    // The time is read again: it is the moment of this write, as the record says.
    const runtime::Date moment = platform::clock().now();
    QLG_FINI::EscribirClaveIni(file, "ImpresionPDF", "Hora",
                               twoDigits(moment.hour()) + ":" + twoDigits(moment.minute()) + ":" +
                                   twoDigits(moment.second()));
    QLG_FINI::EscribirClaveIni(file, "ImpresionPDF", "Error", p_strError);
}

}  // namespace B_IMPRESION_PDF
