// The one place that makes PDF print managers.
#include "printengine/clsGestorImpresionPDF.h"

namespace printengine {

namespace {

PdfPrintManagerFactory& factory()
{
    static PdfPrintManagerFactory current;
    return current;
}

}  // namespace

PdfPrintManagerFactory installPdfPrintManager(PdfPrintManagerFactory next)
{
    PdfPrintManagerFactory previous = std::move(factory());
    factory() = std::move(next);
    return previous;
}

std::shared_ptr<clsGestorImpresionPDF> newPdfPrintManager()
{
    if (factory()) return factory()();
    return std::make_shared<clsGestorImpresionPDF>();
}

}  // namespace printengine
