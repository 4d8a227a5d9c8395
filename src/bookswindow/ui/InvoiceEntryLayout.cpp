// The entry form as it was drawn: places and sizes in twips within each
// frame, design captions in Castilian (the screen definition replaces those
// ending in "_" by the user's language when the form loads).
#include "bookswindow/ui/InvoiceEntryLayout.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "base/QLG_FOR.h"
#include "base/RegionalForms.h"
#include "base/ui/ControlNames.h"
#include "base/ui/ctlTextBox.h"
#include "books/clsControlTiposRecargo.h"
#include "runtime/Text.h"
#include "runtime/TextCase.h"

namespace bookswindowui {

namespace {

// The system's colours are 0x00BBGGRR.
QColor vbColour(std::uint32_t value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// In 0x00BBGGRR order 0x800000 has blue 0x80 and no green or red, which gives QColor(0, 0, 128).
const QColor Navy = vbColour(0x800000);

// Names the frame a control is drawn in; the coordinates of the tables below are relative to it.
// Areas are turned into widgets by areaOf in buildInvoiceEntryForm, so a new one needs a case
// there, or its controls land on the form itself.
enum Area { Counterpart, Invoice, Issued, IssuedCash, Received, ReceivedCash, Investment, Intra, IntraType, Header };

// One row yields a caption and, unless box is -1, its text box. Labels and boxes are numbered
// independently: the caption lbl(3) belongs to the box txt(13). The order of the rows matters as
// well, since the tab order is taken from it.
struct Field {
    Area area;
    std::int32_t label;  // lbl(label)
    std::int32_t lx, ly, lw, lh;
    const char* caption;
    std::int32_t box;  // txt(box); -1: none
    // Left, top and width only; the height is 225 twips for all boxes.
    std::int32_t bx, by, bw;
};

// Every caption label with its field, as drawn. Heights of 420 are two lines.
constexpr Field kFields[] = {
    {Header, 15, 5610, 330, 1755, 225, "Número de registro _", -1, 0, 0, 0},
    {Counterpart, 3, 300, 465, 1590, 225, "Clave identificación _", 13, 1920, 465, 585},
    {Counterpart, 0, 300, 900, 1590, 225, "Nif _", 0, 1920, 900, 1755},
    {Counterpart, 1, 300, 1170, 1590, 225, "Nif representante _", 1, 1920, 1170, 1755},
    {Counterpart, 5, 3975, 900, 2340, 225, "País _", 3, 6345, 900, 585},
    {Counterpart, 4, 3975, 1200, 2340, 420, "Número de identificación fiscal en el país de residencia _", 2, 6345,
     1305, 3765},
    {Counterpart, 2, 300, 1740, 3600, 225, "Apellidos y nombre o razón social _", 4, 3930, 1740, 4950},
    {Invoice, 6, 855, 240, 1650, 225, "Clave de operación _", 14, 2535, 225, 585},
    {Invoice, 43, 855, 675, 5325, 225, "Identificación de la factura _", 5, 855, 915, 5355},
    {Invoice, 8, 6210, 690, 1965, 225, "Fecha expedición _", 6, 6225, 915, 1965},
    {Invoice, 7, 8190, 690, 2010, 225, "Fecha operación _", 7, 8205, 915, 1935},
    {Invoice, 9, 855, 1290, 1965, 225, "Base imponible _", 8, 855, 1500, 1965},
    {Invoice, 10, 2820, 1290, 1380, 225, "Tipo impositivo _", 9, 2835, 1500, 1080},
    {Invoice, 11, 4200, 1290, 2010, 225, "Cuota impuesto _", 10, 4215, 1500, 1980},
    {Invoice, 12, 6225, 1290, 1965, 225, "Importe total _", 11, 6210, 1500, 1965},
    {Invoice, 13, 8190, 1290, 2250, 225, "Base imponible coste _", 12, 8190, 1500, 1965},
    {Issued, 21, 2850, 20, 1065, 225, "Tipo _", 106, 2850, 260, 1065},
    {Issued, 17, 4335, 20, 1965, 225, "Cuota _", 107, 4335, 260, 1965},
    {IssuedCash, 54, 1440, 120, 1290, 225, "Fecha de cobro _", 15, 1440, 360, 1065},
    {IssuedCash, 53, 2760, 120, 1890, 225, "Importes cobrados_", 16, 2760, 360, 1725},
    {IssuedCash, 55, 4680, 120, 2610, 225, "Medio de cobros_", 17, 4680, 360, 285},
    {IssuedCash, 56, 7320, 120, 3300, 225, "Cuenta bancaria o medio de cobro_", 18, 7320, 360, 3165},
    {Issued, 45, 720, 1440, 2130, 225, "Situación del inmueble _", 108, 2880, 1440, 345},
    {Issued, 46, 720, 1920, 2130, 225, "Referencia Catastral _", 109, 2880, 1920, 3165},
    {Issued, 47, 480, 2280, 1530, 420, "Importe percibido en metálico _", 110, 2040, 2400, 1755},
    {Issued, 48, 3960, 2400, 690, 225, "Ejercicio _", 111, 4680, 2400, 795},
    {Issued, 49, 5640, 2280, 2850, 420, "Importe percibido por transmisiones de inmuebles sujetas a IVA _", 112, 8520,
     2400, 1755},
    {Issued, 19, 480, 2835, 1860, 420, "Número de facturas o tickets acumulados _", 101, 2370, 2940, 1515},
    {Issued, 23, 4410, 2790, 1560, 225, "Primer número _", 102, 6000, 2790, 4305},
    {Issued, 22, 4410, 3090, 1560, 225, "Último número _", 103, 6000, 3090, 4305},
    {Issued, 18, 480, 3375, 4155, 225, "Número de registros (Factura con varios asientos) _", 104, 4665, 3375, 1965},
    {Issued, 14, 480, 3690, 4155, 225, "Identificación de la factura rectificada _", 105, 4665, 3690, 4305},
    {ReceivedCash, 59, 1440, 120, 1290, 225, "Fecha de cobro _", 19, 1440, 360, 1065},
    {ReceivedCash, 60, 2760, 120, 1890, 225, "Importes cobrados_", 20, 2760, 360, 1725},
    {ReceivedCash, 58, 4680, 120, 2610, 225, "Medio de cobros_", 21, 4680, 360, 285},
    {ReceivedCash, 57, 7320, 120, 3300, 225, "Cuenta bancaria o medio de cobro_", 22, 7320, 360, 3165},
    {Received, 30, 2130, 825, 2070, 225, "Cuota deducible _", 205, 4230, 810, 1965},
    {Received, 27, 585, 1245, 1755, 420, "Número de facturas o tickets acumulados _", 201, 2370, 1350, 1515},
    {Received, 24, 4410, 1245, 1560, 225, "Primer número _", 202, 6000, 1245, 4305},
    {Received, 25, 4410, 1500, 1560, 225, "Último número _", 203, 6000, 1500, 4305},
    {Received, 28, 585, 1845, 4050, 225, "Número de registros (Factura con varios asientos) _", 204, 4665, 1875, 1965},
    {Investment, 20, 885, 135, 4320, 225, "Prorrata anual definitiva _", 301, 5235, 135, 1965},
    {Investment, 26, 885, 405, 4320, 225, "Regularización anual de la deducción _", 302, 5235, 405, 1965},
    {Investment, 29, 885, 675, 4320, 225, "Identificación de la entrega _", 303, 5235, 675, 3600},
    {Investment, 31, 885, 945, 4320, 225, "Regularización de la deducción efectuada (transmisiones) _", 304, 5235, 945,
     1965},
    {Investment, 32, 885, 1230, 4320, 225, "Fecha de inicio de la utilización _", 305, 5235, 1230, 1965},
    {Investment, 33, 885, 1500, 4320, 225, "Identificación del bien _", 306, 5235, 1500, 3600},
    {IntraType, 40, 120, 180, 2400, 225, "Tipo de operación _", -1, 0, 0, 0},
    {Intra, 41, 2220, 930, 3150, 225, "Clave declarado _", -1, 0, 0, 0},
    {Intra, 39, 2220, 1245, 3150, 225, "Código del estado miembro _", 401, 5415, 1245, 630},
    {Intra, 38, 2220, 1500, 3150, 225, "Plazo de la operación _", 402, 5415, 1500, 1965},
    {Intra, 37, 2220, 1755, 3150, 225, "Descripción de los bienes _", 403, 5415, 1755, 3600},
    {Intra, 36, 2220, 2010, 3150, 225, "Domicilio _", 404, 5415, 2010, 3600},
    {Intra, 35, 2220, 2265, 3150, 225, "Población _", 405, 5415, 2265, 1965},
    {Intra, 34, 2220, 2520, 3150, 225, "Código postal _", 406, 5415, 2520, 1965},
    {Intra, 42, 2220, 2775, 3150, 225, "Otras facturas o documentación _", 407, 5415, 2775, 3600},
};

struct Button {
    Area area;
    std::int32_t index;  // cmdSel(index)
    std::int32_t x, y;
};

// The index is normally that of the text box the button stands beside. The exceptions are 1 and 2,
// which stand beside the rates in txt(9) and txt(106): for the first, the box ends at 2835 + 1080
// = 3915 and the button starts at 3945.
constexpr Button kPickButtons[] = {
    {Counterpart, 13, 2565, 465}, {Counterpart, 3, 6975, 900}, {Invoice, 14, 3180, 225}, {Invoice, 1, 3945, 1500},
    {Issued, 2, 3945, 260},       {IssuedCash, 17, 5040, 360}, {Issued, 108, 3375, 1440}, {ReceivedCash, 21, 5040, 360},
    {Intra, 401, 6090, 1245},
};

// A text shown to the right of a pick button, under the same index as that button.
struct Description {
    Area area;
    std::int32_t index;  // lblDescripcion(index)
    std::int32_t x, y, w, h;
    const char* caption;
};

// The captions in brackets are design texts, and the two empty ones start blank. Buttons 1, 2 and
// 401 have no description, so lblDescripcion must not be expected to hold those indexes.
constexpr Description kDescriptions[] = {
    {Counterpart, 13, 2910, 465, 7275, 210, "(Clave identificación)"},
    {Counterpart, 3, 7305, 900, 3195, 375, "(Descripción país)"},
    {Invoice, 14, 3480, 120, 6960, 675, ""},
    {IssuedCash, 17, 5400, 360, 1800, 255, "(Medio de cobro)"},
    {Issued, 108, 3720, 1425, 6600, 435, ""},
    {ReceivedCash, 21, 5400, 360, 1800, 255, "(Medio de pago )"},
};

// The parent owns the frame, and places inside it count from its own corner. The colour is given
// in 0x00BBGGRR order: 0xC0E0FF means red 255, green 224, blue 192.
QWidget* frame(QWidget* parent, const QString& name, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
               std::uint32_t back)
{
    auto* area = new QWidget(parent);
    area->setObjectName(name);
    baseui::setBackColour(area, vbColour(back));
    baseui::setTwipsGeometry(area, x, y, w, h);
    return area;
}

// The height decides the style. Above 300 twips the caption is taken as two lines, wrapped and
// aligned to the top; up to 300 it is one line, centred vertically. So a height of 225 never
// wraps, and one of 420 does.
QLabel* label(QWidget* parent, const QString& name, const char* text, std::int32_t x, std::int32_t y,
              std::int32_t w, std::int32_t h, double points = 8.25, bool bold = false)
{
    auto* caption = new QLabel(QString::fromUtf8(text), parent);
    caption->setObjectName(name);
    caption->setFont(baseui::formFont(points, bold));
    caption->setWordWrap(h > 300);
    caption->setAlignment(Qt::AlignLeft | (h > 300 ? Qt::AlignTop : Qt::AlignVCenter));
    baseui::setTwipsGeometry(caption, x, y, w, h);
    return caption;
}

// Changes a copy of the control's own palette, and in it only the text colour, so a background set
// earlier is kept.
void paintNavy(QWidget* control)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, Navy);
    control->setPalette(palette);
}

// A small picture drawn in place of the program's image files.
QPixmap badge(int width, int height, const QColor& colour, const QString& text, double points)
{
    QPixmap pixmap(width, height);
    // A new pixmap has undefined contents; the transparent fill also lets the header show around
    // the rounded corners.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(140));
    // The half-pixel inset puts the one-pixel pen on whole pixels, which keeps the smoothed border
    // sharp and inside the picture: for a width of 28 it runs from 0.5 to 27.5.
    painter.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 3, 3);
    painter.setPen(Qt::white);
    painter.setFont(baseui::formFont(points, true));
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter | Qt::TextWordWrap, text);
    return pixmap;
}

// The picture is stretched to the size given here whatever its own size, so one put in later needs
// no new geometry.
QLabel* picture(QWidget* parent, const QString& name, const QPixmap& pixmap, std::int32_t x, std::int32_t y,
                std::int32_t w, std::int32_t h)
{
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setPixmap(pixmap);
    image->setScaledContents(true);
    baseui::setTwipsGeometry(image, x, y, w, h);
    return image;
}

QPushButton* button(QWidget* parent, const QString& name, const char* caption, std::int32_t x, std::int32_t y,
                    std::int32_t w, std::int32_t h)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them.
    b->setAutoDefault(false);
    b->setFont(baseui::formFont(8.25));
    baseui::setTwipsGeometry(b, x, y, w, h);
    return b;
}

}  // namespace

// Creates the whole form and records its controls in c by their numbers. The frames come first
// because everything else is placed in them, and the tab order last because it needs the text
// boxes. The form owns all the widgets through their parents; c holds plain pointers that are
// valid only while the form lives. No signals are connected here.
void buildInvoiceEntryForm(QDialog* form, InvoiceEntryControls& c)
{
    form->setObjectName("F_FACTURA");
    form->setWindowTitle(QStringLiteral(" "));
    // With CustomizeWindowHint only the listed parts of the title bar are kept, so the window has
    // a title but no close button.
    form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    form->setFont(baseui::formFont(8.25));
    form->setFixedSize(baseui::pixels(10650), baseui::pixels(9585));

    // Header.
    c.fra[1] = frame(form, baseui::controlObjectName("fra", 1), -15, 0, 10665, 645, 0xFFFFFF);
    // Starts with a null pixmap, so nothing is drawn there until a picture is set.
    c.imgTitulo = picture(c.fra[1], "imgTitulo", QPixmap(), 240, 195, 240, 240);
    c.lblTitulo = label(c.fra[1], "lblTitulo", "Facturas Emitidas", 570, 180, 5010, 345, 12, true);
    paintNavy(c.lblTitulo);
    c.lblNumero0 = new QLabel(QStringLiteral("0"), c.fra[1]);
    c.lblNumero0->setObjectName(baseui::controlObjectName("lblNumero", 0));
    c.lblNumero0->setAlignment(Qt::AlignCenter);
    c.lblNumero0->setFrameShape(QFrame::Box);
    c.lblNumero0->setAutoFillBackground(true);
    baseui::setBackColour(c.lblNumero0, vbColour(0xE0E0E0));
    baseui::setTwipsGeometry(c.lblNumero0, 7380, 315, 2235, 255);
    QLabel* group = label(c.fra[1], baseui::controlObjectName("lbl", 44), "<Libros Generales>", 7470, 60, 2025, 255,
                          8.25, true);
    group->setAlignment(Qt::AlignCenter);
    paintNavy(group);
    // Captions made outside kFields have to be entered in the map by hand. This one is required:
    // fitInvoiceEntryCaptions fetches 44 with at(), which throws if it is absent.
    c.lbl[44] = group;
    // The two badges lie over each other in the same corner, so only one should be visible at a
    // time. They are drawn at their natural size for 15 twips to the pixel: 28 x 15 = 420 and 33 x
    // 15 = 495 here, 21 x 15 = 315 and 31 x 15 = 465 for the next one.
    c.imgXUQ = picture(c.fra[1], "imgXUQ", badge(28, 33, QColor(0, 90, 60), QStringLiteral("A"), 11), 10140, 90,
                       420, 495);
    c.imgIGIC = picture(c.fra[1], "imgIGIC", badge(21, 31, QColor(200, 120, 0), QStringLiteral("IG\nIC"), 5.5),
                        10200, 60, 315, 465);
    c.imgIGIC->setToolTip(QStringLiteral("IGIC"));

    // The counterpart, the invoice and the four frames of the books.
    c.frmElemento = frame(form, "frmElemento", 0, 645, 10710, 2100, 0xE0E0E0);
    c.fra[0] = frame(form, baseui::controlObjectName("fra", 0), -15, 2745, 10710, 2145, 0xC0C0C0);
    // These four share the space under the invoice frame and overlap. None is hidden here, and
    // with all of them visible the later ones cover the earlier. The tallest ends at 4890 + 4005 =
    // 8895, just above the button bar at 8940.
    c.fraParticular[1] = frame(form, baseui::controlObjectName("fraParticular", 1), -15, 4890, 10695, 4005, 0xC0E0FF);
    c.fraParticular[2] = frame(form, baseui::controlObjectName("fraParticular", 2), -15, 4875, 10695, 2295, 0xFFC0FF);
    c.fraParticular[3] = frame(form, baseui::controlObjectName("fraParticular", 3), -15, 5835, 10665, 1860, 0xC0FFC0);
    c.fraParticular[4] = frame(form, baseui::controlObjectName("fraParticular", 4), 0, 4875, 10665, 3990, 0xE0E0E0);
    c.fraBotones = frame(form, "fraBotones", 15, 8940, 10605, 585, 0xF0F0F0);
    // Turns off the fill, so the form's own background shows behind the buttons.
    c.fraBotones->setAutoFillBackground(false);
    // The two cash frames sit inside the issued and received frames and are hidden and shown along
    // with them. Their places are relative too: top 600 in a frame at 4890 is 5490 on the form.
    c.Frame1[0] = frame(c.fraParticular[1], baseui::controlObjectName("Frame1", 0), 0, 600, 10815, 735, 0xC0C0C0);
    c.Frame1[1] = frame(c.fraParticular[2], baseui::controlObjectName("Frame1", 1), 0, 0, 10815, 735, 0xE0E0E0);
    auto* line = new QFrame(c.Frame1[1]);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    baseui::setTwipsGeometry(line, 0, 720, 10815, 15);
    // A parent of its own keeps the operation type options apart from the declared role options.
    // Qt makes radio buttons exclusive among those with the same parent, so in one frame all four
    // would form a single choice.
    auto* typeGroup = new QGroupBox(c.fraParticular[4]);
    typeGroup->setObjectName(baseui::controlObjectName("fra", 2));
    baseui::setTwipsGeometry(typeGroup, 45, 45, 10545, 720);
    c.fra[2] = typeGroup;

    // Reads the frames out of c at the time of the call, so it can be used only once they have all
    // been created.
    auto areaOf = [&](Area area) -> QWidget* {
        switch (area) {
        case Counterpart: return c.frmElemento;
        case Invoice: return c.fra[0];
        case Issued: return c.fraParticular[1];
        case IssuedCash: return c.Frame1[0];
        case Received: return c.fraParticular[2];
        case ReceivedCash: return c.Frame1[1];
        case Investment: return c.fraParticular[3];
        case Intra: return c.fraParticular[4];
        case IntraType: return c.fra[2];
        case Header: return c.fra[1];
        }
        return form;
    };

    // Captions without a box, numbers 15, 40 and 41, stop halfway through the loop; they belong to
    // the record number and to the two option pairs, which are built separately.
    for (const Field& f : kFields) {
        QWidget* parent = areaOf(f.area);
        c.lbl[f.label] = label(parent, baseui::controlObjectName("lbl", f.label), f.caption, f.lx, f.ly, f.lw, f.lh);
        if (f.box < 0) continue;
        auto* box = new ctlTextBox(parent);
        box->setObjectName(baseui::controlObjectName("txt", f.box));
        baseui::setTwipsGeometry(box, f.bx, f.by, f.bw, 225);
        c.txt[f.box] = box;
    }
    // Aligned right so that it ends next to the record number: the caption reaches 5610 + 1755 =
    // 7365 and the number box starts at 7380.
    c.lbl.at(15)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const Button& b : kPickButtons) {
        auto* pick = button(areaOf(b.area), baseui::controlObjectName("cmdSel", b.index), "...", b.x, b.y, 225, 225);
        pick->setFont(baseui::formFont(6.75));
        // Without focus the button is left out of the tab order, and clicking it leaves the focus
        // in the box being edited.
        pick->setFocusPolicy(Qt::NoFocus);
        c.cmdSel[b.index] = pick;
    }
    for (const Description& d : kDescriptions) {
        QLabel* description = label(areaOf(d.area), baseui::controlObjectName("lblDescripcion", d.index), d.caption,
                                    d.x, d.y, d.w, d.h);
        // Needed because label() turned wrapping off for the descriptions of 210 and 255 twips,
        // and a long text would otherwise be cut instead of continuing on a second line.
        description->setWordWrap(true);
        paintNavy(description);
        c.lblDescripcion[d.index] = description;
    }

    // Headings and hints.
    QLabel* surcharge = label(c.fraParticular[1], baseui::controlObjectName("lbl", 16), "Recargo de equivalencia _",
                              360, 260, 2430, 225, 8.25, true);
    c.lbl[16] = surcharge;
    c.lbl[52] = label(c.Frame1[0], baseui::controlObjectName("lbl", 52), "Criterio Caja _", 120, 240, 1290, 255,
                      8.25, true);
    c.lbl[61] = label(c.Frame1[1], baseui::controlObjectName("lbl", 61), "Criterio Caja _", 120, 240, 1290, 255,
                      8.25, true);
    // This caption has no "_" at its end, so by the rule above it keeps its design text in every
    // language.
    QLabel* hint = label(c.fraParticular[1], baseui::controlObjectName("lbl", 50),
                         "(Número fijo en inmuebles sitos en Ardena)", 6120, 1920, 4440, 255);
    paintNavy(hint);
    c.lbl[50] = hint;
    // Not entered in c.lbl, so fitInvoiceEntryCaptions leaves it at 6.75 points.
    c.lblComposicionNif = label(c.frmElemento, "lblComposicionNif", "", 6420, 1530, 4155, 195, 6.75);
    paintNavy(c.lblComposicionNif);

    // The search of counterparts already used.
    c.fraBDI = frame(c.frmElemento, "fraBDI", 300, 90, 1305, 285, 0xE0E0E0);
    // The icon and the word beside it are both links with the same hand cursor, so the pair looks
    // like one control; whoever handles the search has to listen to both.
    c.Image1 = new LinkLabel(c.fraBDI);
    c.Image1->setObjectName("Image1");
    c.Image1->setPixmap(form->style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16));
    c.Image1->setCursor(Qt::PointingHandCursor);
    baseui::setTwipsGeometry(c.Image1, 60, 30, 210, 240);
    c.lbl51 = new LinkLabel(QString::fromUtf8("Buscar _"), c.fraBDI);
    c.lbl51->setObjectName(baseui::controlObjectName("lbl", 51));
    c.lbl51->setFont(baseui::formFont(8.25, true));
    c.lbl51->setAlignment(Qt::AlignCenter);
    c.lbl51->setCursor(Qt::PointingHandCursor);
    paintNavy(c.lbl51);
    baseui::setTwipsGeometry(c.lbl51, 240, 45, 1035, 240);
    // Held twice, as a link for its clicks and in the map as an ordinary caption, which is why the
    // fitting loop has to pass over 51.
    c.lbl[51] = c.lbl51;

    // Disbursements, the manual deductible quota and the two option pairs.
    c.chkEsp0 = new QCheckBox(QString::fromUtf8("No tiene existencias_"), c.fra[0]);
    c.chkEsp0->setObjectName(baseui::controlObjectName("chkEsp", 0));
    baseui::setTwipsGeometry(c.chkEsp0, 840, 1800, 8535, 255);
    // Carries the number of the box it governs, txt(205), and stands on the same row: that box
    // ends at 4230 + 1965 = 6195 and the check box starts at 6300.
    c.chkMC205 = new QCheckBox(QString::fromUtf8("Introducir valor manualmente _"), c.fraParticular[2]);
    c.chkMC205->setObjectName(baseui::controlObjectName("chkMC", 205));
    baseui::setTwipsGeometry(c.chkMC205, 6300, 810, 4215, 255);
    const char* typeCaptions[] = {"Envío o recepción de bienes para la realización de informes periciales o trabajos. _",
                                  "Transferencias y adquisiciones intracomunitarias de bienes. _"};
    const char* typeTags[] = {"A", "B"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(typeCaptions[i]), c.fra[2]);
        option->setObjectName(baseui::controlObjectName("OptTOI", i));
        // The tag keeps the option's letter apart from its caption, which changes with the
        // language. Code that needs the value should read the tag, never the text.
        option->setProperty("Tag", QString::fromLatin1(typeTags[i]));
        baseui::setTwipsGeometry(option, 2565, 180 + 240 * i, 7845, 225);
        c.OptTOI[i] = option;
    }
    const char* roleCaptions[] = {"Destinatario _", "Remitente _"};
    const char* roleTags[] = {"D", "R"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(roleCaptions[i]), c.fraParticular[4]);
        option->setObjectName(baseui::controlObjectName("OptClaveDeclarado", i));
        option->setProperty("Tag", QString::fromLatin1(roleTags[i]));
        // The pair stands side by side on the row of lbl(41), at 5415 and 5415 + 1485 = 6900; with
        // a width of 1425 that leaves 60 twips between them.
        baseui::setTwipsGeometry(option, 5415 + 1485 * i, 930, 1425, 225);
        c.OptClaveDeclarado[i] = option;
    }

    // Buttons and counters.
    c.cmdMensajes0 = button(c.fraBotones, baseui::controlObjectName("cmdMensajes", 0), "Mensajes _", 75, 45, 1455, 495);
    // Starts disabled, in line with both counters beginning at "0".
    c.cmdMensajes0->setEnabled(false);
    c.imgError = picture(c.fraBotones, "imgError",
                         form->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(16, 16), 1635, 45, 240, 240);
    c.imgAvisos = picture(c.fraBotones, "imgAvisos",
                          form->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16), 1635, 315, 240, 240);
    // Counter 0 stands beside the error icon and counter 1 beside the warning icon, 270 twips
    // lower, the same step as between the icons.
    for (int i = 0; i < 2; ++i) {
        c.lblErrores[i] = label(c.fraBotones, baseui::controlObjectName("lblErrores", i), "0", 1980, 60 + 270 * i,
                                600, 210, 6.75);
    }
    c.cmdMover[0] = button(c.fraBotones, baseui::controlObjectName("cmdMover", 0), "< &Anterior", 4875, 45, 1290, 495);
    c.cmdMover[1] = button(c.fraBotones, baseui::controlObjectName("cmdMover", 1), "&Siguiente > _", 6150, 45, 1260, 495);
    c.cmdMover[0]->setIcon(form->style()->standardIcon(QStyle::SP_ArrowBack));
    c.cmdMover[1]->setIcon(form->style()->standardIcon(QStyle::SP_ArrowForward));
    c.cmd[0] = button(c.fraBotones, baseui::controlObjectName("cmd", 0), "Ace&ptar _", 8145, 45, 1215, 495);
    c.cmd[1] = button(c.fraBotones, baseui::controlObjectName("cmd", 1), "&Cancelar _", 9345, 45, 1215, 495);
    // A copy of the caption as it is now, "Mensajes _"; later changes to the button's text do not
    // reach it.
    c.strTagMensajes = c.cmdMensajes0->text();

    // The tab order follows the fields as drawn, top to bottom.
    QWidget* previous = nullptr;
    // Links each box to the one before it, so the chain follows the rows of kFields: txt(13), 0,
    // 1, 3, 2, 4 and so on. Moving a row in the table therefore moves its field in the tab order,
    // wherever it is drawn.
    for (const Field& f : kFields) {
        if (f.box < 0) continue;
        // The inner box is used because it, not the surrounding ctlTextBox, is where the user
        // types.
        QWidget* next = c.txt.at(f.box)->innerBox();
        if (previous) QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

// Adjusts the captions to the texts they hold at the time of the call, so it belongs after the
// user's language has been applied, and again after any change of texts. The form must have been
// built first.
void fitInvoiceEntryCaptions(InvoiceEntryControls& c)
{
    for (auto& [index, caption] : c.lbl) {
        // These two are fitted after the loop with an explicit 6.5 in place of the default;
        // fitting them here as well would apply both settings.
        if (index == 44 || index == 51) continue;
        baseui::fitLabelText(caption);
    }
    baseui::fitLabelText(c.lbl51, 6.5);
    baseui::fitLabelText(c.lbl.at(44), 6.5);
}

// Ties each property of a record to the number of its caption, so that a property can be matched
// to its lbl without knowing the layout. The number is the label's, not the box's: COM_PAIS gives
// 5, while its box is txt(3). Each caption of kFields appears here once, so renumbering one there
// means changing it here. The list is built on the first call and the reference stays valid
// afterwards.
const std::vector<InvoiceFieldLabel>& invoiceFieldLabels()
{
    static const std::vector<InvoiceFieldLabel> pairs = {
        {"LF_COM", "COM_NUM_REGISTRO", 15},
        {"LF_COM", "COM_CLAVE_ID", 3},
        {"LF_COM", "COM_NIF", 0},
        {"LF_COM", "COM_NIF_REPRESENTANTE", 1},
        {"LF_COM", "COM_PAIS", 5},
        {"LF_COM", "COM_NUM_ID", 4},
        {"LF_COM", "COM_NOMBRE", 2},
        {"LF_COM", "COM_CLAVE_OPERACION", 6},
        {"LF_COM", "COM_ID_FACTURA", 43},
        {"LF_COM", "COM_FECHA_EXPEDICION", 8},
        {"LF_COM", "COM_FECHA_OPERACION", 7},
        {"LF_COM", "COM_BASE_IMPONIBLE", 9},
        {"LF_COM", "COM_TIPO_IMPOSITIVO", 10},
        {"LF_COM", "COM_CUOTA_IMPUESTO", 11},
        {"LF_COM", "COM_IMPORTE_TOTAL_FACTURA", 12},
        {"LF_COM", "COM_BASE_IMPONIBLE_COSTE", 13},
        {"LF_EXP", "EXP_RECARGO_EQ_TIPO", 21},
        {"LF_EXP", "EXP_RECARGO_EQ_CUOTA", 17},
        {"LF_EXP", "EXP_FECHA_COBRO", 54},
        {"LF_EXP", "EXP_IMPTES_COBRADOS", 53},
        {"LF_EXP", "EXP_COD_MEDIO", 55},
        {"LF_EXP", "EXP_MEDIO", 56},
        {"LF_EXP", "EXP_SITUACION", 45},
        {"LF_EXP", "EXP_REFERENCIA", 46},
        {"LF_EXP", "EXP_IMPTE_METALICO", 47},
        {"LF_EXP", "EXP_EJ_METALICO", 48},
        {"LF_EXP", "EXP_IMPTE_TRANSMISIONES", 49},
        {"LF_EXP", "EXP_NUM_FACTURAS", 19},
        {"LF_EXP", "EXP_INTERVALO_INICIO", 23},
        {"LF_EXP", "EXP_INTERVALO_FIN", 22},
        {"LF_EXP", "EXP_NUM_REGISTROS", 18},
        {"LF_EXP", "EXP_ID_RECTIFICADA", 14},
        {"LF_REC", "REC_FECHA_PAGO", 59},
        {"LF_REC", "REC_IMPTES_PAGADOS", 60},
        {"LF_REC", "REC_COD_MEDIO", 58},
        {"LF_REC", "REC_MEDIO", 57},
        {"LF_REC", "REC_CUOTA_DEDUCIBLE", 30},
        {"LF_REC", "REC_NUM_FACTURAS", 27},
        {"LF_REC", "REC_INTERVALO_INICIO", 24},
        {"LF_REC", "REC_INTERVALO_FIN", 25},
        {"LF_REC", "REC_NUM_REGISTROS", 28},
        {"LF_BIN", "BIN_PRORRATA_ANUAL", 20},
        {"LF_BIN", "BIN_REGUL_ANUAL", 26},
        {"LF_BIN", "BIN_ID_ENTREGA", 29},
        {"LF_BIN", "BIN_REGUL_DEDUCCION", 31},
        {"LF_BIN", "BIN_FECHA_INICIO_UTIL", 32},
        {"LF_BIN", "BIN_ID_BIEN", 33},
        {"LF_OPI", "OPI_TIPO_OPERACION", 40},
        {"LF_OPI", "OPI_CLAVE_DECLARADO", 41},
        {"LF_OPI", "OPI_CODIGO_ESTADO", 39},
        {"LF_OPI", "OPI_PLAZO_OP", 38},
        {"LF_OPI", "OPI_DESCRIPCION_BIEN", 37},
        {"LF_OPI", "OPI_DIR_DOMICILIO", 36},
        {"LF_OPI", "OPI_DIR_POBLACION", 35},
        {"LF_OPI", "OPI_DIR_CP", 34},
        {"LF_OPI", "OPI_OTROS", 42},
    };
    return pairs;
}

// Judges the text the label holds now, so set the text first and call this each time it changes.
// Above 200 characters it takes the smaller font and moves up to 30 twips to make room; exactly
// 200 still counts as short and stays at 230. Only the top changes, never the left edge.
void layOutOperationDescription(QLabel* p_lblDescripcion)
{
    const bool lengthy = p_lblDescripcion->text().size() > 200;
    p_lblDescripcion->setFont(lengthy ? baseui::formFont(7) : baseui::formFont(8));
    // Only a property for others to read; the font actually drawn is the one set on the line
    // above.
    p_lblDescripcion->setProperty("FontName", lengthy ? QStringLiteral("Small Font") : QStringLiteral("Arial"));
    p_lblDescripcion->move(p_lblDescripcion->x(), baseui::pixels(lengthy ? 30 : 230));
}

// Picks the name of the rate list for a book and an operation key. "LF_EXP" with IGIC and key "J"
// gives LISTA_TIPOS_IMPOSITIVOS_IGIC_BJ; "LF_BIN" without IGIC gives LISTA_TIPOS_IMPOSITIVOS_XUQ
// whatever the key, as only issued and received invoices have lists of their own for B, J and 5.
std::string invoiceRateList(const std::string& p_strObjeto, bool p_booIGIC, const std::string& p_strClaveOperacion)
{
    const bool bj5 = p_strClaveOperacion == "B" || p_strClaveOperacion == "J" || p_strClaveOperacion == "5";
    // General received invoices have their own pair of lists and must be settled first; the next
    // test would otherwise give them the list of the issued ones for B, J and 5.
    if (!p_booIGIC && p_strObjeto == "LF_REC")
        return bj5 ? "LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS_BJ" : "LISTA_TIPOS_IMPOSITIVOS_XUQ_RECIBIDAS";
    // "LF_REC" gets this far only for IGIC, where received and issued invoices share one list.
    if (bj5 && (p_strObjeto == "LF_REC" || p_strObjeto == "LF_EXP"))
        return p_booIGIC ? "LISTA_TIPOS_IMPOSITIVOS_IGIC_BJ" : "LISTA_TIPOS_IMPOSITIVOS_XUQ_BJ";
    return p_booIGIC ? "LISTA_TIPOS_IMPOSITIVOS_IGIC" : "LISTA_TIPOS_IMPOSITIVOS_XUQ";
}

// Turns a rate code, "T" and six digits in thousandths of a percent, into its screen text:
// "T005200" is 5200 / 1000 = 5.2, shown with two decimals. p_booSinTipo tells the caller whether
// the code stands for no rate at all.
std::string invoiceRateText(const std::string& p_strCodigo, bool& p_booSinTipo)
{
    // A code of another shape gives an empty text and leaves p_booSinTipo as the caller had it, so
    // it should be given a value before the call.
    if (p_strCodigo.size() != 7 || p_strCodigo[0] != 'T') return {};
    const std::string digits = p_strCodigo.substr(1);
    // Must be tested before the division, or the mark for no rate would be shown as 999.999
    // percent.
    if (digits == "999999") {
        p_booSinTipo = true;
        return "ST";
    }
    p_booSinTipo = false;
    const double rate = regional::Val(digits) / 1000.0;
    if (rate == 0) return {};  // zero has no screen text
    return QLG_FOR::strDoubleVAL_PAN(rate, 2, false);
}

// The way back from screen text to code. Surrounding blanks are ignored and "st" counts as "ST".
// The two functions do not mirror each other at zero: "T000000" is shown as an empty text, and an
// empty text gives an empty code, not "T000000".
std::string invoiceRateCode(const std::string& p_strTexto)
{
    const std::string text = runtime::trim(p_strTexto);
    if (runtime::equalsNoCase(text, "ST")) return "T999999";
    double rate = 0;
    runtime::Currency amount;
    // The tests run from left to right, each relying on the one before: there is text, it reads as
    // a number, and the number fits a Currency. The first to fail returns an empty code, so amount
    // is used only once it has been set.
    if (text.empty() || !regional::readNumber(text, rate) || !runtime::Currency::fromDouble(rate, amount)) return {};
    return books::clsControlTiposRecargo::strCodigoTipo(amount);
}

}  // namespace bookswindowui
