// The about window, laid out in twips as drawn, the council's emblem on top.
#include "app/ui/F_ESCUDO.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/ui/ProgramEmblem.h"
#include "base/ui/ControlNames.h"

namespace {

using baseui::pixels;

// The dialog builds its fixed layout in the constructor but fills in the texts on first show, so
// callers can change the public strings in between. Here twip measures become a pixel rectangle,
// which label combines with the look shared by titles and messages. showEvent runs Form_Load and
// centres the window once, and the empty reject leaves accept, wired to the button, as the way to
// finish the dialog.
QRect area(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

// The title flag decides both the font variant and the alignment: titles are centred, messages
// start at the top left.
QLabel* label(QWidget* parent, const QString& name, const QRect& place, bool title)
{
    auto* made = new QLabel(parent);
    made->setObjectName(name);
    made->setGeometry(place);
    made->setWordWrap(true);
    made->setAttribute(Qt::WA_TranslucentBackground);
    made->setFont(baseui::formFont(8.25, title));
    made->setAlignment(title ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    return made;
}

}  // namespace

F_ESCUDO::F_ESCUDO(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("F_ESCUDO");
    setFixedSize(pixels(9090), pixels(6915));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(colours);

    auto* picture = new QLabel(this);
    picture->setObjectName("Picture2");
    picture->setGeometry(area(2490, 90, 4470, 3570));
    picture->setPixmap(appui::councilEmblem(picture->size()));

    lblTitulo[0] = label(this, baseui::controlObjectName("lblTitulo", 0), area(30, 3705, 4515, 315), true);
    lblTitulo[1] = label(this, baseui::controlObjectName("lblTitulo", 1), area(4590, 3705, 4395, 315), true);
    QFrame* panels[2];
    const QRect panelAreas[2] = {area(30, 4005, 4515, 2205), area(4560, 4005, 4425, 2205)};
    for (int i = 0; i < 2; ++i) {
        panels[i] = new QFrame(this);
        panels[i]->setObjectName(baseui::controlObjectName("Picture1", i));
        panels[i]->setGeometry(panelAreas[i]);
        panels[i]->setFrameShape(QFrame::Panel);
        panels[i]->setFrameShadow(QFrame::Sunken);
    }
    struct Place {
        int panel, left, top, width, height;
    };
    // The position in this table is the lblMsg index, and the coordinates are relative to the
    // panel that becomes the label's parent. Indexes 4 and 5 are the third labels of the left and
    // right panels, so index order is not reading order.
    const Place places[6] = {{0, 90, 120, 4305, 1125}, {0, 90, 1200, 4305, 525}, {1, 90, 105, 4245, 1035},
                             {1, 90, 1215, 4245, 435}, {0, 90, 1680, 4305, 525}, {1, 90, 1680, 4305, 525}};
    for (int i = 0; i < 6; ++i)
        lblMsg[i] = label(panels[places[i].panel], baseui::controlObjectName("lblMsg", i),
                          area(places[i].left, places[i].top, places[i].width, places[i].height), false);
    // The palette is copied, changed in one role and set back, which keeps the label's other
    // colours.
    for (int blue : {4, 5}) {
        QPalette text = lblMsg[blue]->palette();
        text.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));
        lblMsg[blue]->setPalette(text);
    }

    auto* button = new QPushButton("Onartu/Aceptar", this);
    button->setObjectName("cmd");
    button->setGeometry(area(3540, 6300, 2055, 495));
    button->setDefault(true);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
}

void F_ESCUDO::Form_Load()
{
    // Each pair ties a label to its string by address, so the current member values are read. The
    // third Basque text goes to lblMsg[4], not lblMsg[2], which belongs to the right panel.
    const std::pair<QLabel*, const std::string*> texts[] = {
        {lblTitulo[0], &strTituloEus}, {lblMsg[0], &strMsgEus1}, {lblMsg[1], &strMsgEus2}, {lblMsg[4], &strMsgEus3},
        {lblTitulo[1], &strTituloCas}, {lblMsg[2], &strMsgCas1}, {lblMsg[3], &strMsgCas2}, {lblMsg[5], &strMsgCas3}};
    for (const auto& [target, text] : texts) {
        target->setText(QString::fromStdString(*text));
        baseui::fitLabelText(target);
    }
}

void F_ESCUDO::showEvent(QShowEvent* event)
{
    // Strings changed after the first show have no effect, and a window the user has moved is not
    // centred again.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
        if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
            const QRect whole = screen->geometry();
            // The screen's own origin has to be added on a desktop with several screens. For a
            // screen starting at x 1920 and 1920 wide, a window 600 wide goes to 1920 + 660 =
            // 2580.
            move(whole.x() + (whole.width() - width()) / 2, whole.y() + (whole.height() - height()) / 2);
        }
    }
    QDialog::showEvent(event);
}

// QDialog also sends close requests through reject and ignores them while the dialog stays
// visible, so closing from the keyboard or the system has no effect either.
void F_ESCUDO::reject()
{
    // No close box and no Escape: only the button closes the window.
}
