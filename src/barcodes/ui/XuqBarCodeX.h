// The one-dimensional barcode control: its values, their storage in the
// host's property store, and its surface, painted from the bars and texts
// the core computes and saved as a BMP file. Colours are 0x00BBGGRR, or a
// system colour by index with the top bit set.
#pragma once

#include "barcodes/BarcodeDrawing.h"
#include "barcodes/PropertyStore.h"

#include <QFont>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class XuqBarCodeX : public QWidget {
    Q_OBJECT

public:
    explicit XuqBarCodeX(QWidget* parent = nullptr);

    // ---- drawing
    // Clears the surface and draws the symbol with its text. A failure of the
    // drawing is raised after what was drawn before it is on the surface.
    void paintBarcode();
    // Paints and writes the surface to name + ".bmp": 0, or the number of the
    // failure that stopped it.
    std::int16_t saveToBMP(const std::string& p_strNombre);
    // Height, then width, in the host's twips.
    void setSize(std::int16_t width, std::int16_t height);
    const QImage& surface() const { return surface_; }

    // ---- host
    void ReadProperties(const barcodes::PropertyStore& store);
    void WriteProperties(barcodes::PropertyStore& store) const;
    // A host in design mode has every change repainted at once.
    void setDesignMode(bool on) { designMode_ = on; }
    // Told the name of each changed value.
    void setPropertyChanged(std::function<void(const std::string&)> notice) { changed_ = std::move(notice); }

    // ---- values
    std::int32_t barBackColor() const { return backColor_; }
    void barBackColor(std::int32_t value);
    std::int32_t barForeColor() const { return foreColor_; }
    void barForeColor(std::int32_t value);
    std::int16_t bartopMargin() const { return p_.bartopMargin; }
    void bartopMargin(std::int16_t value) { set(p_.bartopMargin, value, "bartopMargin"); }
    std::int16_t barleftMargin() const { return p_.barleftMargin; }
    void barleftMargin(std::int16_t value) { set(p_.barleftMargin, value, "barleftMargin"); }
    const std::string& barcode() const { return p_.barcode; }
    void barcode(const std::string& value) { set(p_.barcode, value, "barcode"); }
    std::int16_t barHeight() const { return p_.barHeight; }
    void barHeight(std::int16_t value) { set(p_.barHeight, value, "barHeight"); }
    std::int32_t barType() const { return p_.barType; }
    void barType(std::int32_t value) { set(p_.barType, value, "barType"); }
    std::int16_t barpostnetHeightTallBar() const { return p_.barpostnetHeightTallBar; }
    void barpostnetHeightTallBar(std::int16_t value) { set(p_.barpostnetHeightTallBar, value, "barpostnetHeightTallBar"); }
    std::int16_t barpostnetHeightShortBar() const { return p_.barpostnetHeightShortBar; }
    void barpostnetHeightShortBar(std::int16_t value) { set(p_.barpostnetHeightShortBar, value, "barpostnetHeightShortBar"); }
    std::int16_t barsuplementTopMargin() const { return p_.barsuplementTopMargin; }
    void barsuplementTopMargin(std::int16_t value) { set(p_.barsuplementTopMargin, value, "barsuplementTopMargin"); }
    std::int16_t barextraHeight() const { return p_.barextraHeight; }
    void barextraHeight(std::int16_t value) { set(p_.barextraHeight, value, "barextraHeight"); }
    std::int16_t Xsize() const { return p_.Xsize; }
    void Xsize(std::int16_t value) { set(p_.Xsize, value, "Xsize"); }
    double Hsize() const { return p_.Hsize; }
    void Hsize(double value) { set(p_.Hsize, value, "Hsize"); }
    std::int16_t Isize() const { return p_.Isize; }
    void Isize(std::int16_t value) { set(p_.Isize, value, "Isize"); }
    std::int16_t Nsize() const { return p_.Nsize; }
    void Nsize(std::int16_t value) { set(p_.Nsize, value, "Nsize"); }
    std::int16_t Lsize() const { return p_.Lsize; }
    void Lsize(std::int16_t value);
    std::int16_t barsupSeparation() const { return p_.barsupSeparation; }
    void barsupSeparation(std::int16_t value) { set(p_.barsupSeparation, value, "barsupSeparation"); }
    std::int16_t barsupHeight() const { return p_.barsupHeight; }
    void barsupHeight(std::int16_t value) { set(p_.barsupHeight, value, "barsupHeight"); }
    std::int32_t barCode128Set() const { return p_.barCode128Set; }
    void barCode128Set(std::int32_t value) { set(p_.barCode128Set, value, "barCode128Set"); }
    // The two switches read and written as text ("Falso" in Castilian); a text
    // that is no Boolean raises the conversion failure and changes nothing.
    std::string barUPCEANSupplement2() const;
    void barUPCEANSupplement2(const std::string& value);
    std::string barUPCEANSupplement5() const;
    void barUPCEANSupplement5(const std::string& value);
    const std::string& barCODABARStopChar() const { return p_.barCODABARStopChar; }
    void barCODABARStopChar(const std::string& value) { set(p_.barCODABARStopChar, value, "barCODABARStopChar"); }
    const std::string& barCODABARStartChar() const { return p_.barCODABARStartChar; }
    void barCODABARStartChar(const std::string& value) { set(p_.barCODABARStartChar, value, "barCODABARStartChar"); }
    std::int32_t barUPCESytem() const;
    void barUPCESytem(std::int32_t value) { set(p_.barUPCESytem, std::to_string(value), "barUPCESytem"); }
    const std::string& barsupplement() const { return p_.barsupplement; }
    void barsupplement(const std::string& value) { set(p_.barsupplement, value, "barsupplement"); }
    bool bartextOnTop() const { return p_.bartextOnTop; }
    void bartextOnTop(bool value) { set(p_.bartextOnTop, value, "bartextOnTop"); }
    bool bardrawText() const { return p_.bardrawText; }
    void bardrawText(bool value);
    std::int32_t barFontColor() const { return fontColor_; }
    void barFontColor(std::int32_t value) { set(fontColor_, value, "barFontColor"); }
    QFont barFont() const { return font(); }
    void barFont(const QFont& value);
    bool barcheckCharacter() const { return p_.barcheckCharacter; }
    void barcheckCharacter(bool value) { set(p_.barcheckCharacter, value, "barcheckCharacter"); }
    void standAlone(bool value) { standAlone_ = value; }
    bool standAlone() const { return standAlone_; }
    bool barguardBars() const { return p_.barguardBars; }
    void barguardBars(bool value) { set(p_.barguardBars, value, "barguardBars"); }

    // The places and texts of the last paint, for tests and the look-around.
    const barcodes::BarLayout& layout() const { return layout_; }

    // A colour value as the screen shows it.
    static QColor colourOf(std::int32_t value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <class T>
    void set(T& member, const T& value, const char* name) {
        member = value;
        afterSet(name, true);
    }
    void afterSet(const char* name, bool notify);
    void drawSurface();

    barcodes::BarcodeProps p_;
    barcodes::BarLayout layout_;
    std::int32_t backColor_ = 0;
    std::int32_t foreColor_ = 0;
    std::int32_t fontColor_ = 0;
    bool standAlone_ = false;
    bool designMode_ = false;
    bool propertiesLoading_ = false;
    std::function<void(const std::string&)> changed_;
    QImage surface_;
};
