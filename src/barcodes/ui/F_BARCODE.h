// The hidden form that turns a record into an EAN-128 picture file: one
// barcode control set for the payment documents, a new form per picture.
#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

class XuqBarCodeX;
class clsXuqCode1D;

class F_BARCODE : public QDialog {
    Q_OBJECT

public:
    explicit F_BARCODE(QWidget* parent = nullptr);

    // Draws the record on a control `p_lngAncho` twips wide and writes it to
    // the folder and name of p_strBMP with the extension ".bmp".
    bool booObtenerCodigoBarras(const std::string& p_strRegistro, const std::string& p_strBMP,
                                std::int32_t p_lngAncho);
    // Unloads the form, ignoring any failure.
    void Cerrar();

    XuqBarCodeX* xuqBarCode() const { return xuqBarCode_; }

private:
    XuqBarCodeX* xuqBarCode_;
};

namespace barcodesui {
// Registers the barcode classes and has clsXuqCode1D draw its bitmaps with
// F_BARCODE. Needs the application object.
void registerComponents();
}  // namespace barcodesui
