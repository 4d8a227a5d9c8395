/*
 * Prints lines of text through a single static job, which begins by itself at the first line or
 * page asked for and lasts until it is finished, cancelled or given another device. An active
 * painter is what marks the job as open. The lines go to the caller's device or, with none, to a
 * printer made for the job and dropped with it. Orientation and copies are kept apart from the
 * job, so they carry over to the next one.
 */
#include "base/ui/QLG_IMP.h"

#include "base/ui/PrinterList.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <memory>

namespace QLG_IMP {

namespace {

// The painter is declared after the printer it may draw on, so it is destroyed first.
struct Job {
    QPagedPaintDevice* device = nullptr;     // the caller's, when set
    std::unique_ptr<QPrinter> ownPrinter;    // the current printer otherwise
    QPainter painter;
    int y = 0;                               // top of the next line, in device pixels
    int pages = 0;
};

struct Settings {
    std::int32_t orientation = 1;
    std::int32_t copies = 1;
};

Settings& settings()
{
    static Settings current;
    return current;
}

// Called just before painting starts, so an orientation changed in the middle of a job waits for
// the next one.
void applySettings(QPagedPaintDevice& device)
{
    device.setPageOrientation(settings().orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

Job& job()
{
    static Job current;
    return current;
}

QPagedPaintDevice* usedDevice(Job& state)
{
    if (state.device) return state.device;
    if (!state.ownPrinter) {
        // Made once and kept until endJob(), so every page of the job goes to the same printer.
        // The copies are read here and not again during the job.
        state.ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const QString name = baseui::currentPrinter();
        if (!name.isEmpty()) state.ownPrinter->setPrinterName(name);
        state.ownPrinter->setCopyCount(settings().copies);
    }
    return state.ownPrinter.get();
}

bool begun(Job& state)
{
    if (state.painter.isActive()) return true;
    QPagedPaintDevice* device = usedDevice(state);
    applySettings(*device);
    // On failure the line is dropped and the next one tries to begin again.
    if (!state.painter.begin(device)) return false;
    state.painter.setBackgroundMode(Qt::TransparentMode);
    state.y = 0;
    state.pages = 1;
    return true;
}

// Call it with the painter already ended: it destroys the printer the painter may be drawing on.
void endJob(Job& state)
{
    state.ownPrinter.reset();
    state.y = 0;
    state.pages = 0;
}

}  // namespace

QFont fuenteLinea(std::int32_t p_lngTamaño, bool p_booNegrita)
{
    // Liberation Mono is Courier New's metric twin where Courier New is not
    // installed: lines keep the height and width the reports were laid out for.
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    // Qt takes only point sizes above 0, so 0 or less becomes 1.
    font.setPointSize(std::max<std::int32_t>(1, p_lngTamaño));
    font.setBold(p_booNegrita);
    // QFontInfo gives the family really found, which may differ from the one asked for.
    const QString family = QFontInfo(font).family().trimmed().toUpper();
    if (!family.startsWith(QStringLiteral("COURIER NEW")) && !family.startsWith(QStringLiteral("LIBERATION MONO"))) {
        font = QFont(QStringLiteral("Courier"));
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        font.setPointSize(std::max<std::int32_t>(1, p_lngTamaño));
        font.setBold(p_booNegrita);
    }
    return font;
}

void ImprimirCadena(bool p_booNegrita, const std::string& p_strTexto, std::int32_t p_lngTamaño)
{
    Job& state = job();
    if (!begun(state)) return;
    const QFont font = fuenteLinea(p_lngTamaño, p_booNegrita);
    state.painter.setFont(font);
    // Measured for the device, so that heights are in the same pixels as y.
    const QFontMetrics metrics(font, state.painter.device());
    const int pageHeight = state.painter.device()->height();
    // On a page of 1000 pixels, lines of 300 start at 0, 300 and 600; the fourth would end at 1200
    // and goes to a new sheet. A line taller than the page is printed at the top, without a blank
    // sheet before it.
    if (state.y > 0 && state.y + metrics.height() > pageHeight) NuevaPagina();
    state.painter.drawText(0, state.y + metrics.ascent(), QString::fromStdString(p_strTexto));
    state.y += metrics.height();
}

void ImprimirCadenaEn(std::int32_t p_lngX, std::int32_t p_lngY, bool p_booNegrita, const std::string& p_strTexto,
                      std::int32_t p_lngTamaño)
{
    Job& state = job();
    if (!begun(state)) return;
    const QFont font = fuenteLinea(p_lngTamaño, p_booNegrita);
    state.painter.setFont(font);
    const QPaintDevice* device = state.painter.device();
    const QFontMetrics metrics(font, device);
    // An inch has 1440 twips: 720 twips at 600 dpi give 300 pixels. The product is taken in 64
    // bits so that it cannot overflow before the division.
    const int x = static_cast<int>(static_cast<std::int64_t>(p_lngX) * device->logicalDpiX() / 1440);
    const int y = static_cast<int>(static_cast<std::int64_t>(p_lngY) * device->logicalDpiY() / 1440);
    state.painter.drawText(x, y + metrics.ascent(), QString::fromStdString(p_strTexto));
}

void NuevaPagina()
{
    Job& state = job();
    if (!begun(state)) return;
    if (usedDevice(state)->newPage()) ++state.pages;
    state.y = 0;
}

bool FinDocumento()
{
    Job& state = job();
    const bool printed = state.painter.isActive() && state.painter.end();
    endJob(state);
    return printed;
}

void CancelarDocumento()
{
    Job& state = job();
    if (state.painter.isActive()) {
        // Must come before end(), which would hand the job to the printer.
        if (state.ownPrinter) state.ownPrinter->abort();
        state.painter.end();
    }
    endJob(state);
}

int intPaginas() { return job().pages; }

void Orientacion(std::int32_t p_lngOrientacion) { settings().orientation = p_lngOrientacion == 2 ? 2 : 1; }
std::int32_t Orientacion() { return settings().orientation; }
void Copias(std::int32_t p_lngCopias) { settings().copies = std::max<std::int32_t>(1, p_lngCopias); }
std::int32_t Copias() { return settings().copies; }

void usarDispositivo(QPagedPaintDevice* p_Dispositivo)
{
    Job& state = job();
    // The painter is tied to the old device, so an open job is finished before the change.
    if (state.painter.isActive()) state.painter.end();
    endJob(state);
    state.device = p_Dispositivo;
}

}  // namespace QLG_IMP
