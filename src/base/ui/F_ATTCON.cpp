// The support contact window. Controls are placed at the system's twip
// positions; texts come from the message table and the contact settings, and
// every link opens through the desktop's associated program ("http://" before
// a web address, "mailto:" before the mail address without its note).
#include "base/ui/F_ATTCON.h"

#include <QApplication>
#include <QFrame>
#include <QScreen>
#include <QStyle>

#include "base/B_API.h"
#include "runtime/Text.h"
#include "base/QLG_BAS.h"
#include "base/QLG_FIC.h"
#include "base/clsGesMsgSencillo.h"
#include "base/clsGestorMsgLargos.h"
#include "base/ui/ControlNames.h"
#include "base/ui/LinkLabel.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "runtime/Collection.h"
#include "runtime/SystemTexts.h"

namespace {

// The name under which the texts are registered and loaded, also used as the object name of the
// dialog.
constexpr const char* Screen = "F_ATTCON";
const QColor Grey(224, 224, 224);
const QColor Navy(0, 0, 128);
const QColor DarkGreen(0, 64, 0);
const QColor Green(0, 128, 0);
const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);

// One key of [Contacto] with the value contactSetting hands to the INI reader as its default.
struct Setting {
    const char* key;
    const char* fallback;
};

// The contact data of the treasury, overridable in [Contacto] of Ostrelo.INI.
constexpr Setting Settings[] = {
    {"TELEFONO_FISCAL", "900 340 100"},
    {"TELEFONO_PROGRAMA", "900 340 200"},
    {"EMAIL", "soporte340@ogasuna.ardena.eus"},
    {"WEB_FORMULARIO_CAS", "www.ogasuna.ardena.eus/es/consultas"},
    {"WEB_FORMULARIO_EUS", "www.ogasuna.ardena.eus/eu/kontsultak"},
    {"WEB_DEPARTAMENTO", "www.ogasuna.ardena.eus"},
    {"WEB_INFORMACION_CAS", "www.zergak.ardena.eus/es"},
    {"WEB_INFORMACION_EUS", "www.zergak.ardena.eus/eu"},
    {"WEB_HORARIOS_CAS", "www.ogasuna.ardena.eus/es/horarios"},
    {"WEB_HORARIOS_EUS", "www.ogasuna.ardena.eus/eu/ordutegiak"},
    {"NOMBRE_DEPARTAMENTO_CAS", "Hacienda de Ardena"},
    {"NOMBRE_DEPARTAMENTO_EUS", "Ardenako Ogasunaren"},
    {"NOMBRE_INFORMACION_CAS", "Información Tributaria"},
    {"NOMBRE_INFORMACION_EUS", "Zerga Informazioaren"},
};

// Chooses the look in paintLabel. Data and Link stand on white, the others on grey; only Link is
// underlined; Link and SiteLink show the pointing hand. Caption, Heading and Note are painted
// alike there, so they differ only by the font, colour and alignment of their own rows.
enum class Style { Caption, Heading, Data, Link, SiteLink, Note };

// One visible label. The pair of array and index identifies the control: "Lbl" 3 and "LblDat" 3
// are two different labels, the first shown and clickable, the second hidden with the address that
// the first opens.
struct LabelLayout {
    const char* array;  // "Lbl" or "LblDat"
    int index;
    int left, top, width, height;  // twips
    Style style;
    double points;
    QColor colour;
    Qt::Alignment alignment;
    bool bold;
};

// The data column is wider than it was drawn (5715 twips instead of 5025,
// up to the window's right margin): the Basque hours of the program line
// need it.
const LabelLayout Labels[] = {
    {"Lbl", 0, 240, 120, 8745, 465, Style::Note, 9, Black, Qt::AlignHCenter, false},
    {"Lbl", 4, 330, 810, 5055, 240, Style::Heading, 9, Navy, Qt::AlignLeft, true},
    {"Lbl", 5, 75, 1170, 2595, 240, Style::Caption, 9, Black, Qt::AlignRight, false},
    {"LblDat", 0, 3330, 1170, 5715, 195, Style::Data, 8.25, Navy, Qt::AlignHCenter, false},
    {"Lbl", 12, 75, 1455, 2595, 240, Style::Caption, 9, Black, Qt::AlignRight, false},
    {"LblDat", 8, 3330, 1440, 5715, 195, Style::Data, 8.25, Navy, Qt::AlignHCenter, false},
    {"Lbl", 2, 330, 1710, 2955, 195, Style::Caption, 9, Black, Qt::AlignRight, false},
    {"LblDat", 2, 3330, 1710, 5715, 195, Style::Data, 8.25, Navy, Qt::AlignHCenter, false},
    {"Lbl", 6, 330, 1980, 2955, 240, Style::Caption, 9, Black, Qt::AlignRight, false},
    {"Lbl", 3, 3330, 1980, 5715, 195, Style::Link, 8.25, Navy, Qt::AlignHCenter, true},
    {"Lbl", 7, 330, 2640, 5055, 225, Style::Heading, 9, DarkGreen, Qt::AlignLeft, true},
    {"Lbl", 9, 75, 3060, 2595, 240, Style::Caption, 9, Black, Qt::AlignRight, false},
    {"LblDat", 4, 3330, 3060, 5715, 195, Style::Data, 8.25, DarkGreen, Qt::AlignHCenter, false},
    {"Lbl", 13, 75, 3330, 2595, 240, Style::Caption, 9, Black, Qt::AlignRight, false},
    {"LblDat", 9, 3330, 3330, 5715, 195, Style::Data, 8.25, DarkGreen, Qt::AlignHCenter, false},
    {"Lbl", 11, 330, 3600, 2955, 195, Style::Caption, 9, Black, Qt::AlignRight, false},
    {"LblDat", 6, 3330, 3600, 5715, 195, Style::Data, 8.25, DarkGreen, Qt::AlignHCenter, false},
    {"Lbl", 10, 330, 3870, 2955, 195, Style::Caption, 9, Black, Qt::AlignRight, false},
    {"LblDat", 7, 3330, 3870, 5715, 195, Style::Link, 8.25, Green, Qt::AlignHCenter, true},
    {"Lbl", 14, 330, 4320, 1425, 195, Style::Heading, 9, Black, Qt::AlignLeft, true},
    // The link texts reach down to the separator below them: in Basque they
    // take a line more than the Castilian ones.
    {"Lbl", 15, 675, 5520, 1935, 660, Style::SiteLink, 9, Navy, Qt::AlignHCenter, true},
    {"Lbl", 16, 3412, 5520, 2010, 660, Style::SiteLink, 9, Navy, Qt::AlignHCenter, true},
    {"Lbl", 17, 6225, 5520, 2460, 660, Style::SiteLink, 9, Navy, Qt::AlignHCenter, true},
    {"Lbl", 1, 3375, 6330, 2655, 195, Style::Note, 8.25, Black, Qt::AlignLeft, false},
    {"LblDat", 11, 120, 6690, 8955, 405, Style::Note, 8.25, Black, Qt::AlignLeft, false},
};

// One clickable picture. Its index also settles which address a click opens, see the constructor.
struct ImageLayout {
    int index;
    int left, top, width, height;
    QStyle::StandardPixmap picture;
};

const ImageLayout Images[] = {
    {1, 2835, 1230, 315, 345, QStyle::SP_MessageBoxInformation},
    {0, 2835, 3120, 315, 345, QStyle::SP_MessageBoxInformation},
    {15, 1350, 4778, 585, 555, QStyle::SP_DirHomeIcon},
    {16, 4125, 4778, 585, 555, QStyle::SP_FileDialogInfoView},
    {17, 7215, 4815, 480, 480, QStyle::SP_MessageBoxInformation},
};

// Twips from the top of the window. Each line must fall in the gap between two groups of Labels:
// the last one, at 6210, lies just under the link texts, which end at 5520 + 660 = 6180.
constexpr int SeparatorTops[] = {690, 2430, 4200, 6210};

// The hidden labels that hold what the links open.
constexpr int AddressLabels[] = {3, 15, 16, 17};

// A screen text: a message of the table (code 0: none), with the contact
// setting composed around it where the window shows both.
enum class Compose { Message, TaxPhone, ProgramPhone, Mail, Department, Information, Address };

// The source of one control's text in both languages. A code other than 0 must exist in the
// message table, or the entry fails to load. The two setting names are read only for Address,
// where neither may be null because contactSetting takes a std::string.
struct ScreenText {
    const char* control;
    int index;
    int code;
    Compose compose;
    const char* settingCas;  // Address: the settings of each language
    const char* settingEus;
};

// The rows for LBLDAT 3, 15, 16 and 17 fill the hidden labels, so a new link needs a row here as
// well as its index in AddressLabels and in the constructor's click test.
const ScreenText Texts[] = {
    {"", 0, 1, Compose::Message, nullptr, nullptr},
    {"LBL", 0, 100, Compose::Message, nullptr, nullptr},
    {"LBL", 1, 101, Compose::Message, nullptr, nullptr},
    {"LBL", 2, 102, Compose::Message, nullptr, nullptr},
    {"LBL", 3, 103, Compose::Message, nullptr, nullptr},
    {"LBL", 4, 104, Compose::Message, nullptr, nullptr},
    {"LBL", 5, 105, Compose::Message, nullptr, nullptr},
    {"LBL", 6, 106, Compose::Message, nullptr, nullptr},
    {"LBL", 7, 107, Compose::Message, nullptr, nullptr},
    {"LBL", 9, 109, Compose::Message, nullptr, nullptr},
    {"LBL", 10, 110, Compose::Message, nullptr, nullptr},
    {"LBL", 11, 111, Compose::Message, nullptr, nullptr},
    {"LBL", 12, 112, Compose::Message, nullptr, nullptr},
    {"LBL", 13, 113, Compose::Message, nullptr, nullptr},
    {"LBL", 14, 114, Compose::Message, nullptr, nullptr},
    {"LBL", 15, 115, Compose::Department, nullptr, nullptr},
    {"LBL", 16, 116, Compose::Information, nullptr, nullptr},
    {"LBL", 17, 117, Compose::Message, nullptr, nullptr},
    {"LBLDAT", 0, 200, Compose::Message, nullptr, nullptr},
    {"LBLDAT", 2, 0, Compose::TaxPhone, nullptr, nullptr},
    {"LBLDAT", 3, 0, Compose::Address, "WEB_FORMULARIO_CAS", "WEB_FORMULARIO_EUS"},
    {"LBLDAT", 4, 204, Compose::Message, nullptr, nullptr},
    {"LBLDAT", 6, 0, Compose::ProgramPhone, nullptr, nullptr},
    {"LBLDAT", 7, 207, Compose::Mail, nullptr, nullptr},
    {"LBLDAT", 8, 208, Compose::Message, nullptr, nullptr},
    {"LBLDAT", 9, 209, Compose::Message, nullptr, nullptr},
    {"LBLDAT", 11, 211, Compose::Message, nullptr, nullptr},
    {"LBLDAT", 15, 0, Compose::Address, "WEB_DEPARTAMENTO", "WEB_DEPARTAMENTO"},
    {"LBLDAT", 16, 0, Compose::Address, "WEB_INFORMACION_CAS", "WEB_INFORMACION_EUS"},
    {"LBLDAT", 17, 0, Compose::Address, "WEB_HORARIOS_CAS", "WEB_HORARIOS_EUS"},
};

QRect twipRect(int left, int top, int width, int height)
{
    return QRect(baseui::pixels(left), baseui::pixels(top), baseui::pixels(width), baseui::pixels(height));
}

// Applies a layout row to a label apart from its position and text. Of the heights used in Labels,
// 405, 465 and 660 twips pass the limit of 400 and wrap; the rows of 195 to 240 stay on one line.
void paintLabel(QLabel* label, const LabelLayout& entry)
{
    QFont font = baseui::formFont(entry.points, entry.bold);
    font.setUnderline(entry.style == Style::Link);
    label->setFont(font);
    label->setAlignment(entry.alignment | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, entry.colour);
    const bool onWhite = entry.style == Style::Data || entry.style == Style::Link;
    palette.setColor(QPalette::Window, onWhite ? White : Grey);
    label->setPalette(palette);
    // The window colour of the palette is painted only when the label fills its background.
    // SiteLink labels do not, so the grey of the dialog shows through.
    label->setAutoFillBackground(entry.style != Style::SiteLink);
    // Texts come from a table and an INI file: as plain text, a "<" or "&" in them is shown as
    // written and not read as markup.
    label->setTextFormat(Qt::PlainText);
    // Labels two lines high or more wrap their text.
    label->setWordWrap(entry.height >= 400);
    if (entry.style == Style::Link || entry.style == Style::SiteLink) label->setCursor(Qt::PointingHandCursor);
}

// Reads one column of a message row as text. A column that is not there becomes a Failure carrying
// the collection's own error, which the guard around the entry in CargarMensajesPantalla receives.
std::string itemText(const runtime::Collection& record, const char* key)
{
    runtime::Variant value;
    runtime::Error error;
    if (!record.item(key, value, &error)) throw platform::Failure(error.description, int(error.number));
    std::string text;
    value.toString(text);
    return text;
}

}  // namespace

// Builds every control without its text. The texts wait for the first showing, because strIdioma
// is set between construction and that moment. Each control gets an object name here, since the
// later lookups go by array name and index. The dialog is the Qt parent of all of them and deletes
// them.
F_ATTCON::F_ATTCON(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QString::fromLatin1(Screen));
    setModal(true);
    setFixedSize(baseui::pixels(9165), baseui::pixels(7170));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Grey);
    setPalette(palette);
    setAutoFillBackground(true);

    for (const LabelLayout& entry : Labels) {
        auto* label = new LinkLabel(this);
        label->setObjectName(baseui::controlObjectName(entry.array, entry.index));
        label->setGeometry(twipRect(entry.left, entry.top, entry.width, entry.height));
        paintLabel(label, entry);
        // Copied by value into the handler, which runs long after the loop variable is gone.
        const int index = entry.index;
        // A "Lbl" link opens the address kept in the "LblDat" label of the same index, so Lbl 15
        // reads LblDat 15. The mail link differs: LblDat 7 shows the address itself and is its own
        // source.
        if (std::string_view(entry.array) == "Lbl") {
            if (index == 3 || index == 15 || index == 16 || index == 17)
                connect(label, &LinkLabel::clicked, this, [this, index] { openAddress(index); });
        } else if (index == 7) {
            connect(label, &LinkLabel::clicked, this, [this] { openMail(); });
        }
    }
    for (int index : AddressLabels) {
        auto* hidden = new QLabel(this);
        hidden->setTextFormat(Qt::PlainText);
        hidden->setObjectName(baseui::controlObjectName("LblDat", index));
        // Hidden explicitly, as Qt would otherwise show these children together with the dialog.
        // It also keeps them out of the text fitting at the end of the load.
        hidden->setVisible(false);
    }
    for (const ImageLayout& entry : Images) {
        auto* image = new LinkLabel(this);
        image->setObjectName(baseui::controlObjectName("img", entry.index));
        const QRect place = twipRect(entry.left, entry.top, entry.width, entry.height);
        image->setGeometry(place);
        image->setPixmap(style()->standardIcon(entry.picture).pixmap(place.size()));
        // An icon may deliver a smaller pixmap than the size asked for. The pictures are stretched
        // to fill their place, except number 17, which keeps its size and is centred by the
        // alignment.
        image->setScaledContents(entry.index != 17);
        image->setAlignment(Qt::AlignCenter);
        image->setCursor(Qt::PointingHandCursor);
        // Pictures 0 and 1, beside the two lines of office hours, both open the page of hours,
        // address 17. Pictures 15, 16 and 17 open the address of their own index.
        const int target = entry.index <= 1 ? 17 : entry.index;
        connect(image, &LinkLabel::clicked, this, [this, target] { openAddress(target); });
    }
    int line = 1;
    for (int top : SeparatorTops) {
        auto* separator = new QFrame(this);
        separator->setObjectName(QStringLiteral("Line%1").arg(line++));
        separator->setFrameShape(QFrame::HLine);
        separator->setFrameShadow(QFrame::Sunken);
        // The frame is three pixels high and starts one pixel above the given top, so that its
        // middle row lies on it. It runs from twip 150 to twip 9100.
        separator->setGeometry(baseui::pixels(150), baseui::pixels(top) - 1, baseui::pixels(9100 - 150), 3);
    }
}

// The message object has no Qt parent, so it is deleted by hand; it is null if the window was
// never shown. The destructor stands here because the header only declares clsGesMsgSencillo.
F_ATTCON::~F_ATTCON() { delete m_messages; }

std::string F_ATTCON::programIni()
{
    return QLG_FIC::strComponerRuta(platform::installationFolder(), "Ostrelo.INI");
}

// Only keys listed in Settings are looked up. Any other key gives an empty string, even if the INI
// file has a value for it.
std::string F_ATTCON::contactSetting(const std::string& key)
{
    for (const Setting& setting : Settings)
        if (key == setting.key) return platform::IniFile::readString(programIni(), "Contacto", key, setting.fallback);
    return {};
}

void F_ATTCON::showEvent(QShowEvent* event)
{
    // Loading comes before the base handler and happens once. Showing the window again keeps the
    // texts, so a change of strIdioma after the first showing has no effect.
    if (!m_loaded) Form_Load();
    QDialog::showEvent(event);
}

void F_ATTCON::Form_Load()
{
    // Set before the work, so a load with failed messages is not repeated at the next showing.
    m_loaded = true;
    // Subtracting the centre of the window from the centre of the screen gives the top left
    // corner. On a 1920 by 1080 screen at the origin, a 600 by 400 window goes to 959 - 299 = 660
    // and 539 - 199 = 340.
    if (const QScreen* screen = QApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
    CargarMensajesPantalla();
}

// Works in three steps whose order matters: read the message rows, compose and register the text
// of each control, then put all captions on the window and fit them.
void F_ATTCON::CargarMensajesPantalla()
{
    constexpr const char* Title = "CargarMensajesPantalla";
    delete m_messages;
    m_messages = new clsGesMsgSencillo;
    // The language goes in before the captions are loaded at the end; until then both languages
    // are carried side by side.
    m_messages->strIdioma = strIdioma;
    runtime::Collection rows;
    // If the query fails, the load goes on with no rows. Entries with a code then fail one by one,
    // while telephones and addresses, whose code is 0, still get their texts from the settings.
    platform::guarded(Title, [&] {
        if (!referenceDatabase()) throw platform::Failure(runtime::systemText("base.referenceNotOpen"), 91);
        QLG_BAS::booConsultaBaseDatos(referenceDatabase(), rows,
                                      "SELECT CODIGO, TXT_CAS, TXT_EUS FROM MENSAJES WHERE OBJETO = 'F_ATTCON'", 0,
                                      "CODIGO");
    });
    for (const ScreenText& entry : Texts) {
        // A guard for each entry: one missing message costs only its own control, and the loop
        // continues with the next.
        platform::guarded(Title, [&] {
            std::string cas, eus;
            if (entry.code != 0) {
                // The rows are keyed by CODIGO as text, so code 115 is looked up as "115". Each
                // value found is itself a collection of columns.
                const runtime::Variant* row = rows.find(std::to_string(entry.code));
                if (!row || !row->collectionPtr())
                    throw platform::Failure(
                        runtime::systemText("base.screenMessageMissing", {Screen, std::to_string(entry.code)}), 5);
                cas = itemText(*row->collectionPtr(), "TXT_CAS");
                eus = itemText(*row->collectionPtr(), "TXT_EUS");
            }
            switch (entry.compose) {
            case Compose::Message: break;
            case Compose::TaxPhone: cas = eus = contactSetting("TELEFONO_FISCAL") + " (*)"; break;
            case Compose::ProgramPhone: cas = eus = contactSetting("TELEFONO_PROGRAMA") + " (*) (**)"; break;
            // The address comes first, then one blank, then the note. openMail depends on this
            // order to cut the note off.
            case Compose::Mail: {
                const std::string mail = contactSetting("EMAIL");
                cas = mail + " " + cas;
                eus = mail + " " + eus;
                break;
            }
            // The Castilian name follows the message and the Basque name goes before it, as the
            // word order of each language asks.
            case Compose::Department:
                cas = cas + " " + contactSetting("NOMBRE_DEPARTAMENTO_CAS");
                eus = contactSetting("NOMBRE_DEPARTAMENTO_EUS") + " " + eus;
                break;
            case Compose::Information:
                cas = cas + " " + contactSetting("NOMBRE_INFORMACION_CAS");
                eus = contactSetting("NOMBRE_INFORMACION_EUS") + " " + eus;
                break;
            case Compose::Address:
                cas = contactSetting(entry.settingCas);
                eus = contactSetting(entry.settingEus);
                break;
            }
            m_messages->booAgregarMensajePantalla(Screen, entry.control, entry.index, cas, eus);
        });
    }
    baseui::WidgetCaptions captions(this);
    m_messages->Pantalla_CargarMensajes(captions, Screen);
    // Fitting needs the final texts, so it comes last. isVisibleTo is asked because the dialog
    // itself is not yet on screen and isVisible would be false for every label. Pictures are
    // labels too and are left out by their pixmap.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->isVisibleTo(this) && label->pixmap().isNull()) baseui::fitLabelText(label);
}

// The index is that of the hidden "LblDat" label. If the control is missing, the guard returns
// false and nothing is opened.
void F_ATTCON::openAddress(int index)
{
    std::string address;
    if (!platform::guarded("Etiqueta_Click", [&] {
            auto* label = qobject_cast<QLabel*>(baseui::findControl(this, "LblDat", index));
            if (!label) baseui::raiseMissingControl("LblDat", index);
            address = "http://" + label->text().toStdString();
        }))
        return;
    B_API::booAbrirConProgramaAsociado(address);
}

void F_ATTCON::openMail()
{
    std::string text;
    if (!platform::guarded("Etiqueta_Click", [&] {
            auto* label = qobject_cast<QLabel*>(baseui::findControl(this, "LblDat", 7));
            if (!label) baseui::raiseMissingControl("LblDat", 7);
            text = label->text().toStdString();
            // The address alone: the note after it (" (recomendado)") goes.
            const std::size_t at = text.find('@');
            // The search for the blank starts at the "@". In "a@b (nota)" the "@" is at 1 and the
            // blank at 3, so the text is cut to its first three characters, "a@b". Without an "@"
            // or a later blank the text stays whole.
            if (at != std::string::npos) {
                const std::size_t blank = text.find(' ', at);
                if (blank != std::string::npos) text.resize(blank);
            }
        }))
        return;
    // With no text in the label there is no address to write to, so the mail program is not
    // started.
    if (runtime::trim(text).empty()) return;
    B_API::booAbrirConProgramaAsociado("mailto:" + text);
}
