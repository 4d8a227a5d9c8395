// The part of the PDF layer that calls PoDoFo, built as a module of its own
// that the layer loads the first time a PDF is asked for: PoDoFo and what it
// pulls in (cryptography, image formats) are then not mapped and relocated at
// every start of the program. PoDoFo reports by exception; nothing of it
// leaves this file.
#include "platform/pdf/BmpReader.h"
#include "platform/pdf/PdfComponent.h"

#include <podofo/podofo.h>

#include <array>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace PoDoFo;

constexpr double kPointsPerMm = 72.0 / 25.4;

template <typename Body>
bool attempt(std::string& error, Body&& body)
{
    try {
        body();
        return true;
    } catch (const PdfError& failure) {
        // The error's name, which the layer turns into the user's text.
        const char* name = PdfError::ErrorName(failure.GetError());
        error = name ? name : "PoDoFo";
    } catch (const std::bad_alloc&) {
        error = "ePdfError_OutOfMemory";
    } catch (const std::exception&) {
        error = "PoDoFo";
    }
    return false;
}

// Characters that Windows-1252 cannot hold become "?", so that the base-14
// fonts (which carry that encoding here) never meet a character they lack.
std::string windows1252Only(const std::string& text)
{
    static const char32_t upper[] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out += '?';
            ++i;
            continue;
        }
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        bool kept = valid && (code < 0x80 || (code >= 0xA0 && code <= 0xFF));
        for (char32_t allowed : upper)
            if (valid && allowed != 0 && code == allowed) kept = true;
        if (kept)
            out.append(text, i, length);
        else
            out += '?';
        i += valid ? length : 1;
    }
    return out;
}

class PodofoComponent final : public pdf::PdfComponent {
public:
    PodofoComponent()
    {
        // PoDoFo writes its tracing to the standard output otherwise.
        PdfError::EnableDebug(false);
        PdfError::EnableLogging(false);
    }

    bool openSource(const std::string& path, std::string& error) override
    {
        return attempt(error, [&] {
            auto source = std::make_unique<PdfMemDocument>();
            source->Load(path.c_str());
            m_imported.clear();
            m_sourceFirst = -1;
            m_source = std::move(source);
        });
    }

    bool addPage(int orientation, std::string& error) override
    {
        return attempt(error, [&] {
            finishPage();
            m_page = m_document.CreatePage(PdfPage::CreateStandardPageSize(ePdfPageSize_A4, orientation == 2));
            m_pageHeight = m_page->GetPageSize().GetHeight();
            m_painter.SetPage(m_page);
            m_painting = true;
            if (m_font) m_painter.SetFont(m_font);
            applyColour();
        });
    }

    bool importPage(int page, int& handle, std::string& error) override
    {
        return attempt(error, [&] {
            if (!m_source) PODOFO_RAISE_ERROR_INFO(ePdfError_InvalidHandle, "no source file open");
            if (page < 1 || page > m_source->GetPageCount())
                PODOFO_RAISE_ERROR_INFO(ePdfError_PageNotFound, "no such page in the source file");
            auto found = m_imported.find(page);
            if (found == m_imported.end()) {
                // The source's objects are copied into the document once; its
                // pages stand at the end of the page list until the save takes
                // them out, and each page asked for becomes a form object.
                if (m_sourceFirst < 0) {
                    finishPage();
                    m_sourceFirst = m_document.GetPageCount();
                    m_document.Append(*m_source, true);
                    m_sourceCount = m_document.GetPageCount() - m_sourceFirst;
                }
                m_forms.push_back(std::make_unique<PdfXObject>(&m_document, m_sourceFirst + page - 1));
                found = m_imported.emplace(page, static_cast<int>(m_forms.size())).first;
            }
            handle = found->second;
        });
    }

    bool layImportedPage(int handle, std::string& error) override
    {
        return attempt(error, [&] {
            if (handle < 1 || handle > static_cast<int>(m_forms.size()))
                PODOFO_RAISE_ERROR_INFO(ePdfError_InvalidHandle, "no such imported page");
            painter().DrawXObject(0, 0, m_forms[static_cast<std::size_t>(handle - 1)].get());
        });
    }

    bool selectFont(const std::string& family, const std::string& style, double size, std::string& error) override
    {
        return attempt(error, [&] {
            const bool bold = style.find('B') != std::string::npos || style.find('b') != std::string::npos;
            const bool italic = style.find('I') != std::string::npos || style.find('i') != std::string::npos;
            PdfFont* font = m_document.CreateFont(family.c_str(), bold, italic, false,
                                                  PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                                                  PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
            if (!font) PODOFO_RAISE_ERROR_INFO(ePdfError_InvalidFontFile, "font not available");
            font->SetFontSize(static_cast<float>(size));
            m_font = font;
            if (m_painting) m_painter.SetFont(m_font);
        });
    }

    bool writeText(double x, double y, const std::string& text, std::string& error) override
    {
        return attempt(error, [&] {
            PdfPainter& on = painter();
            on.DrawText(x * kPointsPerMm, m_pageHeight - y * kPointsPerMm - ascent(), pdfText(text));
        });
    }

    bool writeRotatedText(double x, double y, const std::string& text, double angle, std::string& error) override
    {
        return attempt(error, [&] {
            PdfPainter& on = painter();
            const double radians = angle * M_PI / 180.0;
            const double c = std::cos(radians);
            const double s = std::sin(radians);
            on.Save();
            on.SetTransformationMatrix(c, s, -s, c, x * kPointsPerMm, m_pageHeight - y * kPointsPerMm);
            on.DrawText(0, -ascent(), pdfText(text));
            on.Restore();
        });
    }

    bool setTextColour(int red, int green, int blue, std::string& error) override
    {
        return attempt(error, [&] {
            m_colour = {red, green, blue};
            if (m_painting) applyColour();
        });
    }

    bool drawImage(const pdf::BmpImage& image, double x, double y, double width, double height,
                   std::string& error) override
    {
        return attempt(error, [&] {
            PdfPainter& on = painter();
            if (image.width <= 0 || image.height <= 0 || width <= 0 || height <= 0) return;
            PdfImage picture(&m_document);
            picture.SetImageColorSpace(ePdfColorSpace_DeviceRGB);
            PdfMemoryInputStream pixels(reinterpret_cast<const char*>(image.rgb.data()),
                                        static_cast<pdf_long>(image.rgb.size()));
            picture.SetImageData(static_cast<unsigned>(image.width), static_cast<unsigned>(image.height), 8,
                                 &pixels);
            const double w = width * kPointsPerMm;
            const double h = height * kPointsPerMm;
            on.DrawImage(x * kPointsPerMm, m_pageHeight - y * kPointsPerMm - h, &picture, w / image.width,
                         h / image.height);
        });
    }

    bool save(std::string& bytes, std::string& error) override
    {
        return attempt(error, [&] {
            finishPage();
            takeOutSourcePages();
            m_document.SetWriteMode(ePdfWriteMode_Compact);
            PdfRefCountedBuffer buffer;
            PdfOutputDevice device(&buffer);
            m_document.Write(&device);
            bytes.assign(buffer.GetBuffer(), device.GetLength());
        });
    }

    int pageCount() const override
    {
        return m_document.GetPageCount() - (m_sourceFirst < 0 ? 0 : m_sourceCount);
    }

    ~PodofoComponent() override
    {
        try {
            finishPage();
        } catch (...) {
        }
    }

private:
    // A new page's painter starts black.
    void applyColour() { m_painter.SetColor(m_colour[0] / 255.0, m_colour[1] / 255.0, m_colour[2] / 255.0); }

    PdfPainter& painter()
    {
        if (!m_page) PODOFO_RAISE_ERROR_INFO(ePdfError_InvalidHandle, "no current page");
        if (!m_painting) {
            // Written again after a save: the page's contents are appended to.
            m_painter.SetPage(m_page);
            if (m_font) m_painter.SetFont(m_font);
            m_painting = true;
            applyColour();
        }
        return m_painter;
    }

    // The copied source pages leave the page list (their objects stay, for
    // the form objects use them); a later import copies the source again.
    void takeOutSourcePages()
    {
        if (m_sourceFirst < 0) return;
        m_document.DeletePages(m_sourceFirst, m_sourceCount);
        m_sourceFirst = -1;
        m_sourceCount = 0;
        m_imported.clear();
    }

    void finishPage()
    {
        if (m_painting) m_painter.FinishPage();
        m_painting = false;
    }

    // The height of the font above its baseline, in points: texts are placed
    // by the top of their characters, as the printer places them.
    double ascent() const
    {
        if (!m_font) PODOFO_RAISE_ERROR_INFO(ePdfError_InvalidFontFile, "no font selected");
        return m_font->GetFontMetrics()->GetAscent();
    }

    static PdfString pdfText(const std::string& text)
    {
        const std::string kept = windows1252Only(text);
        return PdfString(reinterpret_cast<const pdf_utf8*>(kept.c_str()));
    }

    PdfMemDocument m_document;
    std::unique_ptr<PdfMemDocument> m_source;
    std::vector<std::unique_ptr<PdfXObject>> m_forms;
    std::map<int, int> m_imported;
    int m_sourceFirst = -1;
    int m_sourceCount = 0;
    PdfPage* m_page = nullptr;
    double m_pageHeight = 0;
    PdfPainter m_painter;
    bool m_painting = false;
    PdfFont* m_font = nullptr;
    std::array<int, 3> m_colour{0, 0, 0};
};

}  // namespace

extern "C" __attribute__((visibility("default"))) pdf::PdfComponent* ostreloPdfNewComponent(std::string* error)
{
    try {
        return new PodofoComponent();
    } catch (...) {
        if (error) *error = "PoDoFo";
    }
    return nullptr;
}

extern "C" __attribute__((visibility("default"))) bool ostreloPdfWriteOnePage(const char* path, std::string* error)
{
    std::string reason;
    const bool written = attempt(reason, [&] {
        PdfMemDocument document;
        document.CreatePage(PdfPage::CreateStandardPageSize(ePdfPageSize_A4));
        document.Write(path);
    });
    if (!written && error) *error = reason;
    return written;
}
