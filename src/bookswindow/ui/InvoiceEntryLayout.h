// Inside the invoice entry form (not for callers): its controls, laid out
// in twips as the form was drawn, the caption label of each field that the
// severity marking colours, and the small rules of its pick lists.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <QLabel>
#include <QString>

#include "base/ui/LinkLabel.h"

class QCheckBox;
class QDialog;
class QPushButton;
class QRadioButton;
class ctlTextBox;

namespace bookswindowui {

struct InvoiceEntryControls {
    std::map<std::int32_t, ctlTextBox*> txt;
    std::map<std::int32_t, QPushButton*> cmdSel;
    std::map<std::int32_t, QLabel*> lblDescripcion;
    std::map<std::int32_t, QLabel*> lbl;
    QWidget* fra[3] = {};  // fra(0) the invoice, fra(1) the header, fra(2) the operation type
    QWidget* frmElemento = nullptr;
    QWidget* fraParticular[5] = {};  // 1 to 4, by the book's section
    QWidget* Frame1[2] = {};         // the cash-basis bands of the issued and received books
    QWidget* fraBotones = nullptr;
    QWidget* fraBDI = nullptr;
    QLabel* imgTitulo = nullptr;
    QLabel* lblTitulo = nullptr;
    QLabel* lblNumero0 = nullptr;
    QLabel* imgXUQ = nullptr;
    QLabel* imgIGIC = nullptr;
    QLabel* lblComposicionNif = nullptr;
    QLabel* imgError = nullptr;
    QLabel* imgAvisos = nullptr;
    QLabel* lblErrores[2] = {};
    LinkLabel* Image1 = nullptr;
    LinkLabel* lbl51 = nullptr;
    QCheckBox* chkEsp0 = nullptr;
    QCheckBox* chkMC205 = nullptr;
    QRadioButton* OptTOI[2] = {};
    QRadioButton* OptClaveDeclarado[2] = {};
    QPushButton* cmdMensajes0 = nullptr;
    QPushButton* cmdMover[2] = {};
    QPushButton* cmd[2] = {};
    QString strTagMensajes;  // the messages button's caption in the current language
};

// Creates every control of the form on it, with its design caption.
void buildInvoiceEntryForm(QDialog* form, InvoiceEntryControls& c);
// Shrinks the captions that do not fit their place in the current language.
void fitInvoiceEntryCaptions(InvoiceEntryControls& c);

struct InvoiceFieldLabel {
    const char* object;
    const char* property;
    std::int32_t label;  // lbl(label)
};
// Every field with a caption label, object by object.
const std::vector<InvoiceFieldLabel>& invoiceFieldLabels();

// A long operation-key description moves up and takes a smaller face.
void layOutOperationDescription(QLabel* p_lblDescripcion);

// The tax-rate list the rate button offers for the book and operation key.
std::string invoiceRateList(const std::string& p_strObjeto, bool p_booIGIC, const std::string& p_strClaveOperacion);
// The text a picked rate code shows: "T" + six digits (the rate x 1000) as
// the rate with 2 decimals, "ST" for T999999 (no rate, which sets the flag);
// any other code shows nothing and leaves the flag.
std::string invoiceRateText(const std::string& p_strCodigo, bool& p_booSinTipo);
// Back the other way: the rate code of a rate box's text ("ST" is T999999);
// empty when the text is no rate.
std::string invoiceRateCode(const std::string& p_strTexto);

}  // namespace bookswindowui
