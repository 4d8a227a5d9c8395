// The PoDoFo side of the PDF check. PoDoFo reports by exception; nothing of it
// leaves this file.
#include "platform/pdf/PdfOutput.h"

#include "platform/TempFile.h"

#include <podofo/podofo.h>

#include <exception>
#include <filesystem>

namespace pdf {

bool checkPdfOutput(std::string* error)
{
    platform::TempFile file;
    if (!file.create("PDF", ".PDF", {}, error)) return false;
    try {
        PoDoFo::PdfMemDocument document;
        document.CreatePage(PoDoFo::PdfPage::CreateStandardPageSize(PoDoFo::ePdfPageSize_A4));
        document.Write(file.path().c_str());
    } catch (const PoDoFo::PdfError& failure) {
        const char* reason = PoDoFo::PdfError::ErrorMessage(failure.GetError());
        if (!reason) reason = PoDoFo::PdfError::ErrorName(failure.GetError());
        if (error) *error = reason ? reason : "PoDoFo";
        return false;
    } catch (const std::exception& failure) {
        if (error) *error = failure.what();
        return false;
    }
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(file.path(), sizeError);
    if (sizeError || size == 0) {
        if (error) *error = file.path();
        return false;
    }
    return true;
}

}  // namespace pdf
