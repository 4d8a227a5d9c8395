// The part of the PDF layer that calls PoDoFo, built as a module of its own
// that the layer loads the first time a PDF is asked for: PoDoFo and what it
// pulls in (cryptography, image formats) are then not mapped and relocated at
// every start of the program. PoDoFo reports by exception; nothing of it
// leaves this file.
#include <podofo/podofo.h>

#include <exception>
#include <string>

extern "C" __attribute__((visibility("default"))) bool ostreloPdfWriteOnePage(const char* path, std::string* error)
{
    try {
        PoDoFo::PdfMemDocument document;
        document.CreatePage(PoDoFo::PdfPage::CreateStandardPageSize(PoDoFo::ePdfPageSize_A4));
        document.Write(path);
    } catch (const PoDoFo::PdfError& failure) {
        const char* reason = PoDoFo::PdfError::ErrorMessage(failure.GetError());
        if (!reason) reason = PoDoFo::PdfError::ErrorName(failure.GetError());
        if (error) *error = reason ? reason : "PoDoFo";
        return false;
    } catch (const std::exception& failure) {
        if (error) *error = failure.what();
        return false;
    }
    return true;
}
