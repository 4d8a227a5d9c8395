// Draws what the payment-document barcodes make, for looking at under X and
// scanning with zbarimg: every symbology of the barcode control (with its
// text), the three payment bitmaps of a sample return and the PDF417 blocks
// of a small file, all written to the folder given, then shown in one window
// beside the barcode form, for the seconds given.
// Usage: barcodes_look <C|E> <folder> [seconds] [pdf]: with "pdf" the
// window shows the PDF417 blocks instead of the 1-D pictures.
#include "barcodes/clsPDF.h"
#include "barcodes/clsXuqCode1D.h"
#include "barcodes/ui/F_BARCODE.h"
#include "barcodes/ui/XuqBarCodeX.h"
#include "platform/UserInterface.h"
#include "platform/ui/QtUserInterface.h"
#include "runtime/Currency.h"
#include "runtime/SystemTexts.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 3) return 2;
    runtime::setSystemLanguage(argv[1]);
    platform::installUserInterface(std::make_unique<platform::QtUserInterface>());
    barcodesui::registerComponents();
    const fs::path folder = argv[2];
    fs::create_directories(folder);
    const int seconds = argc > 3 ? std::stoi(argv[3]) : 30;
    const bool pdfOnly = argc > 4 && std::string(argv[4]) == "pdf";

    struct Sample {
        int type;
        const char* name;
        const char* text;
    };
    const std::vector<Sample> samples{
        {barcodes::kCode39, "Code 39", "CODE39"},         {barcodes::kCode39Ext, "Code 39 ASCII", "Ab-1"},
        {barcodes::kInterleaved25, "ITF", "1234"},        {barcodes::kCode11, "Code 11", "123-45"},
        {barcodes::kCodabar, "Codabar", "40156"},         {barcodes::kMSI, "MSI", "1234"},
        {barcodes::kUPCA, "UPC-A", "03600029145"},        {barcodes::kIndustrial25, "2/5 ind.", "123"},
        {barcodes::kMatrix25, "2/5 matrix", "123"},       {barcodes::kCode93, "Code 93", "TEST93"},
        {barcodes::kEAN13, "EAN-13", "400638133393"},     {barcodes::kEAN8, "EAN-8", "9638507"},
        {barcodes::kUPCE, "UPC-E", "042100005264"},       {barcodes::kCode128, "Code 128", "Hello 128"},
        {barcodes::kCode93Ext, "Code 93 ASCII", "Ab-1"},  {barcodes::kPOSTNET, "POSTNET", "12345"},
        {barcodes::kEAN128, "EAN-128", "900167502412345678ZFRAN"},
    };
    QWidget window;
    window.setWindowTitle(QString::fromStdString(runtime::systemText("barcodes.formulario")));
    auto* grid = new QGridLayout;
    int row = 0;
    for (const Sample& s : samples) {
        XuqBarCodeX control;
        // The EAN-128 sample is the longest: narrower, its end would be cut.
        control.resize(s.type == barcodes::kEAN128 ? 640 : 420, 72);
        control.barBackColor(16777215);
        control.barForeColor(0);
        control.Xsize(2);
        control.barHeight(40);
        control.bartopMargin(6);
        control.barleftMargin(30);
        control.barUPCESytem(0);
        control.barType(s.type);
        control.barcode(s.text);
        // The supplement with the gap of ten modules a scanner asks for.
        if (s.type == barcodes::kEAN13) {
            control.barUPCEANSupplement2("1");
            control.barsupplement("12");
            control.barsupSeparation(20);
        }
        const fs::path base = folder / ("type" + std::to_string(s.type));
        control.saveToBMP(base.string());
        auto* label = new QLabel(QString::fromUtf8(s.name));
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap(QString::fromStdString(base.string() + ".bmp")));
        if (!pdfOnly) {
            grid->addWidget(label, row / 2, (row % 2) * 2);
            grid->addWidget(picture, row / 2, (row % 2) * 2 + 1);
        } else {
            delete label;
            delete picture;
        }
        ++row;
    }
    // The payment bitmaps of a sample return, its name code with an Ñ.
    runtime::Currency amount;
    runtime::Currency::fromDouble(1234.56, amount);
    clsXuqCode1D code;
    std::string r1, b1, r2, b2, r3, b3;
    code.booGenerarEtiquetas("340", "12345678Z", true, "MUÑOZ GARCIA ANA", 2014, "1T", amount, r1, b1, r2, b2, r3, b3);
    int paymentRow = (row + 1) / 2;
    for (const std::string& bmp : {b1, b2, b3}) {
        const fs::path copy = folder / fs::path(bmp).filename();
        fs::copy_file(bmp, copy, fs::copy_options::overwrite_existing);
        fs::remove(bmp);
        if (pdfOnly) continue;
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap(QString::fromStdString(copy.string())));
        grid->addWidget(new QLabel(QString::fromStdString(copy.filename().string())), paymentRow, 0);
        grid->addWidget(picture, paymentRow++, 1, 1, 3);
    }
    // A PDF417 block set of a small file.
    {
        const fs::path source = folder / "sample.txt";
        std::ofstream(source, std::ios::binary) << std::string(2500, 'x') + "3402014B48123459\r\n";
        clsPDF pdf;
        pdf.intNum_Maximo_Bloques(10);
        pdf.booBorrarBMPsCreados(false);
        pdf.strNF_Origen(source.string());
        pdf.booGenerar();
        auto* blocks = new QHBoxLayout;
        for (std::int16_t i = 1; i <= pdf.intNum_Bloques(); ++i) {
            const fs::path copy = folder / ("pdf417_" + std::to_string(i) + ".bmp");
            fs::copy_file(pdf.strNF_Bloque(i), copy, fs::copy_options::overwrite_existing);
            if (!pdfOnly) continue;
            auto* picture = new QLabel;
            picture->setPixmap(QPixmap(QString::fromStdString(copy.string())));
            blocks->addWidget(picture);
        }
        if (pdfOnly) grid->addLayout(blocks, 0, 0);
        else delete blocks;
    }
    window.setLayout(grid);
    window.move(0, 0);
    window.show();

    // The hidden form, shown here to be looked at with the payment record.
    F_BARCODE form;
    form.xuqBarCode()->barcode(r1);
    form.move(0, pdfOnly ? 700 : 900);
    form.show();
    form.xuqBarCode()->update();

    QTimer::singleShot(seconds * 1000, &application, &QApplication::quit);
    return application.exec();
}
