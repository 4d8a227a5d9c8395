/*
 * Turns a record into a BMP file through a dialog that holds one barcode control.
 * registerComponents installs FormRenderer in clsXuqCode1D; each request then builds a form of its
 * own, whose constructor sets up the control, draws and saves with it, and closes it. No setting
 * carries over from one picture to the next.
 */
#include "barcodes/ui/F_BARCODE.h"

#include "barcodes/clsPDF.h"
#include "barcodes/clsXuqCode1D.h"
#include "barcodes/ui/XuqBarCodeX.h"
#include "base/QLG_FIC.h"
#include "base/ui/ControlNames.h"
#include "platform/Failure.h"
#include "runtime/SystemTexts.h"

namespace {

constexpr const char* kTitle = "booObtenerCodigoBarras";

class FormRenderer : public clsXuqCode1D::Renderer {
public:
    bool booObtenerCodigoBarras(const std::string& p_strRegistro, const std::string& p_strBMP,
                                std::int32_t p_lngAncho) override {
        F_BARCODE form;
        // The result is kept so that the form is closed whether or not the drawing worked.
        const bool ok = form.booObtenerCodigoBarras(p_strRegistro, p_strBMP, p_lngAncho);
        form.Cerrar();
        return ok;
    }
};

}  // namespace

F_BARCODE::F_BARCODE(QWidget* parent) : QDialog(parent), xuqBarCode_(new XuqBarCodeX(this)) {
    setObjectName("F_BARCODE");
    setWindowTitle(QString::fromStdString(runtime::systemText("barcodes.formulario")));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(baseui::pixels(17775), baseui::pixels(1530));
    xuqBarCode_->setObjectName("xuqBarCode");
    baseui::setTwipsGeometry(xuqBarCode_, 0, 0, 17595, 675);
    XuqBarCodeX& c = *xuqBarCode_;
    // The control is not in design mode, so these setters store values without painting the
    // symbol.
    c.barType(barcodes::kEAN128);
    c.barCode128Set(2);
    c.barcheckCharacter(true);
    c.bardrawText(false);
    c.barHeight(35);
    c.barleftMargin(10);
    c.bartopMargin(2);
    c.Xsize(2);
    c.Nsize(2);
    c.Isize(1);
    c.Hsize(1);
    c.barextraHeight(10);
    c.barguardBars(true);
    c.barBackColor(16777215);
    // The top bit marks a system colour: -2147483630 is 0x80000012, index 18, which colourOf turns
    // into the palette's button text colour.
    c.barForeColor(-2147483630);
    c.barFontColor(0);
    c.barFont(baseui::formFont(8.25));
    c.bartextOnTop(false);
    c.barsupHeight(1);
    c.barsupSeparation(5);
    c.barsuplementTopMargin(0);
    c.barUPCEANSupplement2(runtime::systemText("barcodes.falso"));
    c.barUPCEANSupplement5(runtime::systemText("barcodes.falso"));
    c.barUPCESytem(1);
    c.barCODABARStartChar("A");
    c.barCODABARStopChar("B");
    c.barpostnetHeightShortBar(10);
    c.barpostnetHeightTallBar(20);
    c.barcode("123456789012");
}

bool F_BARCODE::booObtenerCodigoBarras(const std::string& p_strRegistro, const std::string& p_strBMP,
                                       std::int32_t p_lngAncho) {
    // The picture replaces the file at p_strBMP in one rename, so the name
    // the caller made stays taken until then.
    std::string folder;
    std::string base;
    bool ok = platform::guarded(kTitle, [&] {
        folder = QLG_FIC::strExtraerRuta(p_strBMP, false);
        base = QLG_FIC::strExtraerNombreSinExtension(p_strBMP);
    });
    // The call stands before "&& ok" so that it runs even after a failure above, which ok still
    // remembers.
    ok = platform::guarded(kTitle, [&] {
             xuqBarCode_->resize(baseui::pixels(p_lngAncho), xuqBarCode_->height());
             xuqBarCode_->barcode(p_strRegistro);
             // saveToBMP paints again but returns only a number; painting here first lets a
             // drawing failure reach guarded with its own details.
             xuqBarCode_->paintBarcode();
         }) && ok;
    if (ok) {
        // saveToBMP appends ".bmp" itself, so it gets the name without its extension.
        const std::int16_t number = xuqBarCode_->saveToBMP(QLG_FIC::strComponerRuta(folder, base));
        ok = platform::guarded(kTitle, [&] {
            // The number becomes a failure again so that guarded handles it like the others.
            if (number != 0) platform::raiseFailure(static_cast<long>(number));
        });
    }
    return ok;
}

void F_BARCODE::Cerrar() {
    platform::quietly([&] { close(); });
}

namespace barcodesui {

void registerComponents() {
    barcodes::registerComponents();
    clsXuqCode1D::installRenderer(std::make_shared<FormRenderer>());
}

}  // namespace barcodesui
