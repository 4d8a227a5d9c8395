/*
 * Holds the values of a barcode symbol and paints them on an off-screen image, which is then
 * copied to the screen or encoded as a BMP file. Setters store a value and pass through afterSet,
 * which repaints in design mode and tells the host. Both paintBarcode and paintEvent go through
 * drawSurface, which has the core compute bars and texts from p_ and layout_ and draws them on
 * surface_. ReadProperties and WriteProperties exchange the values with the host's store under
 * matching keys, and loading holds back the design mode repaints.
 */
#include "barcodes/ui/XuqBarCodeX.h"

#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "platform/TempFile.h"
#include "runtime/SystemTexts.h"
#include "runtime/Text.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <vector>

namespace {

// As a signed 32-bit number this is the sign bit, so system colours are negative values.
constexpr std::int32_t kSystemColour = static_cast<std::int32_t>(0x80000000u);

// Packs a colour with red in the lowest byte and drops its alpha: red 255, green 128, blue 0 gives
// 255 + 128 * 256 = 33023.
std::int32_t valueOf(const QColor& colour) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(colour.red()) |
                                     (static_cast<std::uint32_t>(colour.green()) << 8) |
                                     (static_cast<std::uint32_t>(colour.blue()) << 16));
}

// The texts of the supplement switches in the program's language.
std::string booleanText(bool value) {
    return value ? runtime::systemText("barcodes.verdadero") : runtime::systemText("barcodes.falso");
}

// A switch's text: the words of either language for true and false, or a
// number (zero is false); anything else is the runtime's type mismatch.
bool booleanOf(const std::string& text) {
    // Both sides are trimmed and put in upper case, so case and surrounding blanks do not matter.
    const std::string t = runtime::trimUpper(text);
    // Both languages are tried whatever the current one is, so a text stored under one language
    // can still be read under the other.
    for (const char* language : {"C", "E"}) {
        if (t == runtime::trimUpper(runtime::systemTextIn(language, "barcodes.verdadero"))) return true;
        if (t == runtime::trimUpper(runtime::systemTextIn(language, "barcodes.falso"))) return false;
    }
    bool value = false;
    runtime::Error error;
    if (!runtime::Variant(text).toBoolean(value, &error)) platform::raiseFailure(error);
    return value;
}

}  // namespace

// The starting colours are copied from the palette as plain RGB values, so a later palette change
// does not alter them.
XuqBarCodeX::XuqBarCodeX(QWidget* parent) : QWidget(parent) {
    backColor_ = valueOf(palette().color(QPalette::Window));
    foreColor_ = valueOf(palette().color(QPalette::WindowText));
}

QColor XuqBarCodeX::colourOf(std::int32_t value) {
    if ((value & kSystemColour) != 0) {
        // The system colours the forms use, by their index.
        const QPalette palette;
        // Only the low byte selects the colour: 0x80000005 gives index 5, the palette's Base. An
        // index not listed here is shown as WindowText.
        switch (value & 0xFF) {
        case 5: return palette.color(QPalette::Base);
        case 8: return palette.color(QPalette::Text);
        case 15: return palette.color(QPalette::Button);
        case 18: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::WindowText);
        }
    }
    const auto v = static_cast<std::uint32_t>(value);
    // The reverse of valueOf: 33023 is 0x0080FF, so red is 255, green 128 and blue 0.
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

// Runs after the value is stored. Stand-alone mode suppresses both the repaint and the notice. A
// failed repaint is swallowed, so a symbol that cannot be drawn yet does not stop the host from
// setting the remaining values. Loading holds back the repaint but not the notice.
void XuqBarCodeX::afterSet(const char* name, bool notify) {
    if (standAlone_) return;
    if (designMode_ && !propertiesLoading_) platform::quietly([&] { paintBarcode(); });
    if (notify && changed_) changed_(name);
}

// The colour is kept twice: backColor_ holds the raw value that drawSurface and the store use,
// while the palette holds the resolved colour with which Qt fills the widget itself.
void XuqBarCodeX::barBackColor(std::int32_t value) {
    backColor_ = value;
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colourOf(value));
    setPalette(palette);
    afterSet("barBackColor", true);
}

void XuqBarCodeX::barForeColor(std::int32_t value) { set(foreColor_, value, "barForeColor"); }

// Does not pass through afterSet: the host gets no notice, and stand-alone mode does not hold back
// the repaint.
void XuqBarCodeX::Lsize(std::int16_t value) {
    p_.Lsize = value;
    if (designMode_ && !propertiesLoading_) platform::quietly([&] { paintBarcode(); });
}

// Repaints in design mode like the other values, but sends the host no notice.
void XuqBarCodeX::bardrawText(bool value) {
    p_.bardrawText = value;
    afterSet("bardrawText", false);
}

// The widget's own font is the only copy; painting and the property store both read it through
// font().
void XuqBarCodeX::barFont(const QFont& value) {
    setFont(value);
    afterSet("barFont", true);
}

std::string XuqBarCodeX::barUPCEANSupplement2() const { return booleanText(p_.barUPCEANSupplement2); }
void XuqBarCodeX::barUPCEANSupplement2(const std::string& value) {
    set(p_.barUPCEANSupplement2, booleanOf(value), "barUPCEANSupplement2");
}
std::string XuqBarCodeX::barUPCEANSupplement5() const { return booleanText(p_.barUPCEANSupplement5); }
void XuqBarCodeX::barUPCEANSupplement5(const std::string& value) {
    set(p_.barUPCEANSupplement5, booleanOf(value), "barUPCEANSupplement5");
}

// The value is kept as text in p_ and converted at each call; a text that does not convert raises
// the failure.
std::int32_t XuqBarCodeX::barUPCESytem() const {
    std::int32_t value = 0;
    runtime::Error error;
    if (!runtime::Variant(p_.barUPCESytem).toLong(value, &error)) platform::raiseFailure(error);
    return value;
}

void XuqBarCodeX::setSize(std::int16_t width, std::int16_t height) {
    // The other side is passed on in pixels as it stands, so only the new measure goes through the
    // twips conversion.
    resize(this->width(), baseui::pixels(height));
    resize(baseui::pixels(width), this->height());
}

void XuqBarCodeX::paintBarcode() {
    drawSurface();
    // Only queues a paintEvent, which draws the surface afresh before it copies it to the screen.
    update();
}

// Draws background, bars and texts in that order, from the current values. A failure while
// computing the symbol is held until the bars obtained before it are on the surface, then thrown.
void XuqBarCodeX::drawSurface() {
    // A QImage with a zero side is null and cannot be painted on, so each side is at least one
    // pixel: a control of 0 by 40 gets a surface of 1 by 40.
    if (surface_.size() != size()) surface_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    surface_.fill(colourOf(backColor_));
    std::vector<barcodes::BarElement> elements;
    // Room to start with, not a limit; the vector grows beyond it.
    elements.reserve(512);
    platform::Failure failure;
    const bool drawn = platform::catchFailure([&] { barcodes::paintSymbol(p_, layout_, elements); }, failure);
    {
        // The block ends the painter before the held failure is thrown.
        QPainter painter(&surface_);
        const QColor fore = colourOf(foreColor_);
        const QColor back = colourOf(backColor_);
        // The order counts: a later element covers an earlier one, and one that is not black
        // paints the background colour over it.
        for (const barcodes::BarElement& e : elements)
            painter.fillRect(e.x, e.y, e.width, e.height, e.black ? fore : back);
        // Texts are placed from layout_, which paintSymbol receives just before, so they are left
        // out when it failed.
        if (drawn && p_.bardrawText) {
            painter.setFont(font());
            painter.setPen(colourOf(fontColor_));
            const QFontMetrics metrics(font());
            // The size of a single "X" in the current font is the measure layoutTexts gets for
            // placing the texts.
            const int h = metrics.boundingRect(QStringLiteral("X")).height();
            const int charWidth = metrics.horizontalAdvance(QStringLiteral("X"));
            // With left and top alignment and no clipping, x and y alone fix where a text appears;
            // the width and height of the rectangle do not cut it off.
            for (const barcodes::BarText& text : barcodes::layoutTexts(p_, layout_, h, charWidth))
                painter.drawText(QRect(text.x, text.y, 32767, h * 2), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                                 QString::fromStdString(text.text));
        }
    }
    if (!drawn) throw failure;
}

// Turns a failure of painting, encoding or writing into a number, so callers test the result
// instead of catching. Painting comes first, so the file shows the current values even if nothing
// was painted before.
std::int16_t XuqBarCodeX::saveToBMP(const std::string& p_strNombre) {
    std::int16_t number = 0;
    platform::Failure failure;
    if (!platform::catchFailure(
            [&] {
                paintBarcode();
                // Encoded in memory first: the image writer does not tell a
                // failed write of the file, our own writing does.
                QByteArray bytes;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                if (!surface_.save(&buffer, "BMP")) platform::raiseFailure(75L);
                std::string error;
                if (!platform::replaceFileWith(p_strNombre + ".bmp",
                                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                               error, platform::FileFlush::None))
                    throw platform::Failure(error, 75);
                // The surface is blank once the file is written, so surface() shows just the
                // background until the next paint draws the symbol again.
                surface_.fill(colourOf(backColor_));
                update();
            },
            failure))
        number = static_cast<std::int16_t>(failure.number() != 0 ? failure.number() : 75);
    return number;
}

void XuqBarCodeX::paintEvent(QPaintEvent*) {
    // Nobody to tell of a failure here: what was drawn before it shows.
    platform::quietly([&] { drawSurface(); });
    // Opened after drawSurface, which may have replaced surface_ with an image of the new size.
    QPainter painter(this);
    painter.drawImage(0, 0, surface_);
}

// Reads each value with a default for a missing key, mostly the current value, and applies it
// through its setter, so the host is notified as for any other change. A setter that fails is
// ignored and loading goes on with the next value.
void XuqBarCodeX::ReadProperties(const barcodes::PropertyStore& store) {
    // Without this flag a control in design mode would repaint after each value, with a
    // half-loaded set.
    propertiesLoading_ = true;
    using runtime::Variant;
    // A value that cannot be read as the property's type leaves it as it is.
    auto text = [&](const char* key, const std::string& current, auto apply) {
        std::string v;
        // The conversion is tested first, so apply never sees a value that was not read.
        if (store.ReadProperty(key, Variant(current)).toString(v)) platform::quietly([&] { apply(v); });
    };
    auto int16 = [&](const char* key, std::int16_t current, auto apply) {
        std::int16_t v;
        if (store.ReadProperty(key, Variant(current)).toInteger(v)) platform::quietly([&] { apply(v); });
    };
    auto int32 = [&](const char* key, std::int32_t current, auto apply) {
        std::int32_t v;
        if (store.ReadProperty(key, Variant(current)).toLong(v)) platform::quietly([&] { apply(v); });
    };
    auto flag = [&](const char* key, bool current, auto apply) {
        bool v;
        if (store.ReadProperty(key, Variant(current)).toBoolean(v)) platform::quietly([&] { apply(v); });
    };
    // This value and the height go straight into p_, without a notice. Their defaults, like those
    // of the two margins, are fixed and not the current values.
    text("barCode", "012345678912", [&](const std::string& v) { p_.barcode = v; });
    int16("barHeight", 0, [&](std::int16_t v) { p_.barHeight = v; });
    int16("barleftMargin", 10, [&](std::int16_t v) { barleftMargin(v); });
    int16("bartopMargin", 10, [&](std::int16_t v) { bartopMargin(v); });
    int32("barbackColor", backColor_, [&](std::int32_t v) { barBackColor(v); });
    int32("barForeColor", foreColor_, [&](std::int32_t v) { barForeColor(v); });
    int32("barFontColor", fontColor_, [&](std::int32_t v) { barFontColor(v); });
    text("barFont", font().toString().toStdString(), [&](const std::string& v) {
        QFont f;
        // A text that does not describe a font leaves the present one in place.
        if (f.fromString(QString::fromStdString(v))) barFont(f);
    });
    flag("barguardBars", p_.barguardBars, [&](bool v) { barguardBars(v); });
    text("barCODABARStopChar", p_.barCODABARStopChar, [&](const std::string& v) { barCODABARStopChar(v); });
    text("barCODABARStartChar", p_.barCODABARStartChar, [&](const std::string& v) { barCODABARStartChar(v); });
    flag("barcheckCharacter", p_.barcheckCharacter, [&](bool v) { barcheckCharacter(v); });
    int16("barsupHeight", p_.barsupHeight, [&](std::int16_t v) { barsupHeight(v); });
    int32("barCode128Set", p_.barCode128Set, [&](std::int32_t v) { barCode128Set(v); });
    flag("bardrawText", p_.bardrawText, [&](bool v) { bardrawText(v); });
    int16("barsuplementTopMargin", p_.barsuplementTopMargin, [&](std::int16_t v) { barsuplementTopMargin(v); });
    int16("barextraHeight", p_.barextraHeight, [&](std::int16_t v) { barextraHeight(v); });
    int16("Xsize", p_.Xsize, [&](std::int16_t v) { Xsize(v); });
    {
        double v;
        if (store.ReadProperty("Hsize", Variant(p_.Hsize)).toDouble(v)) Hsize(v);
    }
    int16("Isize", p_.Isize, [&](std::int16_t v) { Isize(v); });
    int16("Nsize", p_.Nsize, [&](std::int16_t v) { Nsize(v); });
    int16("barsupSeparation", p_.barsupSeparation, [&](std::int16_t v) { barsupSeparation(v); });
    flag("bartextOnTop", p_.bartextOnTop, [&](bool v) { bartextOnTop(v); });
    int32("barType", p_.barType, [&](std::int32_t v) { barType(v); });
    // The switches travel as words; booleanOf also accepts a number here.
    text("barUPCEANSupplement2", barUPCEANSupplement2(), [&](const std::string& v) { barUPCEANSupplement2(v); });
    text("barUPCEANSupplement5", barUPCEANSupplement5(), [&](const std::string& v) { barUPCEANSupplement5(v); });
    int32("barUPCESytem", barUPCESytem(), [&](std::int32_t v) { barUPCESytem(v); });
    int16("barpostnetHeightShortBar", p_.barpostnetHeightShortBar,
          [&](std::int16_t v) { barpostnetHeightShortBar(v); });
    int16("barpostnetHeightTallBar", p_.barpostnetHeightTallBar, [&](std::int16_t v) { barpostnetHeightTallBar(v); });
    // No paintBarcode follows; the loaded values show at the next paint.
    propertiesLoading_ = false;
}

// Stores the current values under the keys that ReadProperties looks up, so a key changed here
// must be changed there too. The spelling can differ from the name given in the change notice:
// "barCode" here, "barcode" there.
void XuqBarCodeX::WriteProperties(barcodes::PropertyStore& store) const {
    using runtime::Variant;
    store.WriteProperty("barCode", Variant(p_.barcode));
    store.WriteProperty("barHeight", Variant(p_.barHeight));
    store.WriteProperty("barleftMargin", Variant(p_.barleftMargin));
    store.WriteProperty("bartopMargin", Variant(p_.bartopMargin));
    // Colours are stored as raw numbers, so a system colour stays one and is resolved again when
    // painted.
    store.WriteProperty("barbackColor", Variant(backColor_));
    store.WriteProperty("barForeColor", Variant(foreColor_));
    store.WriteProperty("barFontColor", Variant(fontColor_));
    store.WriteProperty("barFont", Variant(font().toString().toStdString()));
    store.WriteProperty("barguardBars", Variant(p_.barguardBars));
    store.WriteProperty("barCODABARStopChar", Variant(p_.barCODABARStopChar));
    store.WriteProperty("barCODABARStartChar", Variant(p_.barCODABARStartChar));
    store.WriteProperty("barcheckCharacter", Variant(p_.barcheckCharacter));
    store.WriteProperty("barsupHeight", Variant(p_.barsupHeight));
    store.WriteProperty("barCode128Set", Variant(p_.barCode128Set));
    store.WriteProperty("bardrawText", Variant(p_.bardrawText));
    store.WriteProperty("barsuplementTopMargin", Variant(p_.barsuplementTopMargin));
    store.WriteProperty("barextraHeight", Variant(p_.barextraHeight));
    store.WriteProperty("Xsize", Variant(p_.Xsize));
    store.WriteProperty("Hsize", Variant(p_.Hsize));
    store.WriteProperty("Isize", Variant(p_.Isize));
    store.WriteProperty("Nsize", Variant(p_.Nsize));
    store.WriteProperty("barsupSeparation", Variant(p_.barsupSeparation));
    store.WriteProperty("bartextOnTop", Variant(p_.bartextOnTop));
    store.WriteProperty("barType", Variant(p_.barType));
    // Written as the word of the current language; booleanOf reads it back under either.
    store.WriteProperty("barUPCEANSupplement2", Variant(barUPCEANSupplement2()));
    store.WriteProperty("barUPCEANSupplement5", Variant(barUPCEANSupplement5()));
    // The getter turns the text kept in p_ into a number, the type that ReadProperties asks for.
    store.WriteProperty("barUPCESytem", Variant(barUPCESytem()));
    store.WriteProperty("barpostnetHeightShortBar", Variant(p_.barpostnetHeightShortBar));
    store.WriteProperty("barpostnetHeightTallBar", Variant(p_.barpostnetHeightTallBar));
}
